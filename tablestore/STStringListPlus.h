#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantu::tablestore {

// What an owning string list carries: the model's definitions and the contexts. The list frees
// them through this base.
class TListObject {
public:
    TListObject() = default;
    virtual ~TListObject() = default;
    TListObject(const TListObject&) = delete;
    TListObject& operator=(const TListObject&) = delete;
};

// A list of strings, each of which may carry an object that the list owns. Entries keep their
// insertion order, duplicates are allowed, and names are found without regard to letter case.
class TStringListPlus {
public:
    TStringListPlus() = default;
    virtual ~TStringListPlus();
    TStringListPlus(const TStringListPlus&) = delete;
    TStringListPlus& operator=(const TStringListPlus&) = delete;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(m_entries.size()); }
    const QString& Strings(std::int32_t index) const;
    void SetString(std::int32_t index, const QString& text);
    // The object the entry carries, null when none; the list keeps it.
    TListObject* Objects(std::int32_t index) const;
    // The strings alone, in order.
    QStringList Texts() const;

    // Index of the new entry.
    std::int32_t Add(const QString& text);
    std::int32_t AddObject(const QString& text, std::unique_ptr<TListObject> object);
    // index may be Count (appends).
    void Insert(std::int32_t index, const QString& text,
                std::unique_ptr<TListObject> object = nullptr);
    // Removes the entry and frees its object.
    void Delete(std::int32_t index);
    // Removes the entry and hands its object over.
    std::unique_ptr<TListObject> Extract(std::int32_t index);
    // Frees every object, then empties the list.
    void Clear();

    // Index of the first entry of that text, letter case ignored as the settings files ignore
    // it (SameIniName); -1 when none.
    std::int32_t IndexOf(const QString& text) const;
    // The value of the first "name=value" line whose name is Name (letter case ignored);
    // empty when there is none.
    QString Values(const QString& name) const;

    // This list's entries become those of Other: the strings are copied and the objects move
    // over, so Other keeps its strings with empty object slots. This list's former objects are
    // freed.
    void TakeFrom(TStringListPlus& other);

private:
    struct Entry {
        QString text;
        std::unique_ptr<TListObject> object;
    };
    void check(std::int32_t index) const;

    std::vector<Entry> m_entries;
};

// Appends every string of Source to Target, in order; strings only.
void AppendStrings(TStringListPlus& target, const TStringListPlus& source);
void AppendStrings(QStringList& target, const TStringListPlus& source);

} // namespace vantu::tablestore
