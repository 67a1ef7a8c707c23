/*
 * Keeps each string and its owned object together in one vector entry, so inserting or removing an
 * entry cannot part them. Delete is built on Extract and Add on AddObject; indexed access passes
 * through check, while Insert has its own test because it also accepts the end position.
 */
#include "tablestore/STStringListPlus.h"

#include "common/zClasses.h"
#include "platform/inifile/IniText.h"

namespace vantu::tablestore {

TStringListPlus::~TStringListPlus() {
    Clear();
}

void TStringListPlus::check(std::int32_t index) const {
    if (index < 0 || index >= Count())
        raiseListIndexError(index);
}

// The reference points into the vector: adding, inserting or removing entries can invalidate it.
const QString& TStringListPlus::Strings(std::int32_t index) const {
    check(index);
    return m_entries[static_cast<std::size_t>(index)].text;
}

// Only the text changes; the entry keeps its object.
void TStringListPlus::SetString(std::int32_t index, const QString& text) {
    check(index);
    m_entries[static_cast<std::size_t>(index)].text = text;
}

TListObject* TStringListPlus::Objects(std::int32_t index) const {
    check(index);
    return m_entries[static_cast<std::size_t>(index)].object.get();
}

QStringList TStringListPlus::Texts() const {
    QStringList texts;
    texts.reserve(Count());
    for (const Entry& entry : m_entries)
        texts.append(entry.text);
    return texts;
}

std::int32_t TStringListPlus::Add(const QString& text) {
    return AddObject(text, nullptr);
}

std::int32_t TStringListPlus::AddObject(const QString& text, std::unique_ptr<TListObject> object) {
    // The Entry copies the text before the vector grows, so text may refer to a string of this
    // same list.
    m_entries.push_back(Entry{text, std::move(object)});
    return Count() - 1;
}

void TStringListPlus::Insert(std::int32_t index, const QString& text,
                             std::unique_ptr<TListObject> object) {
    if (index < 0 || index > Count())
        raiseListIndexError(index);
    m_entries.insert(m_entries.begin() + index, Entry{text, std::move(object)});
}

// The entry is already gone when reset destroys the object, unlike in Clear, where the object goes
// first.
void TStringListPlus::Delete(std::int32_t index) {
    Extract(index).reset();
}

std::unique_ptr<TListObject> TStringListPlus::Extract(std::int32_t index) {
    check(index);
    // The object is moved out before erase, which would otherwise destroy it along with the entry.
    std::unique_ptr<TListObject> object =
        std::move(m_entries[static_cast<std::size_t>(index)].object);
    m_entries.erase(m_entries.begin() + index);
    return object;
}

void TStringListPlus::Clear() {
    // Last to first, each object before its entry, as the lists of the system free them.
    while (!m_entries.empty()) {
        m_entries.back().object.reset();
        m_entries.pop_back();
    }
}

std::int32_t TStringListPlus::IndexOf(const QString& text) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (SameIniName(m_entries[i].text, text))
            return static_cast<std::int32_t>(i);
    return -1;
}

// The name ends at the first equals sign, so "a=b=c" gives "b=c" for a. Lines without one are
// skipped, and blanks around the name count.
QString TStringListPlus::Values(const QString& name) const {
    for (const Entry& entry : m_entries) {
        const qsizetype equals = entry.text.indexOf(QLatin1Char('='));
        if (equals >= 0 && entry.text.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return entry.text.mid(equals + 1);
    }
    return {};
}

void TStringListPlus::TakeFrom(TStringListPlus& other) {
    // Taking from itself would have Clear destroy the very entries to be taken.
    if (&other == this)
        return;
    Clear();
    m_entries.reserve(other.m_entries.size());
    for (Entry& entry : other.m_entries)
        m_entries.push_back(Entry{entry.text, std::move(entry.object)});
}

void AppendStrings(TStringListPlus& target, const TStringListPlus& source) {
    // Source may be target: only the strings there before the call are appended.
    const std::int32_t count = source.Count();
    for (std::int32_t i = 0; i < count; ++i)
        target.Add(source.Strings(i));
}

// The objects stay with source; target receives copies of the texts after those it already holds.
void AppendStrings(QStringList& target, const TStringListPlus& source) {
    for (std::int32_t i = 0; i < source.Count(); ++i)
        target.append(source.Strings(i));
}

} // namespace vantu::tablestore
