/*
 * Holds a settings file as a list of sections, each with its lines as text, and finds names and
 * keys by scanning those lines at each access. Reads and edits begin with refresh(), which in
 * EveryWrite mode parses the file again when its stamp on disk differs from m_stamp; edits end in
 * changed(), which in that mode writes at once through UpdateFile(). m_stamp ties the two
 * together: load() and UpdateFile() set it, and an unknown stamp makes the next refresh() in that
 * mode read the file. Pointers into m_sections hold until the next load or change of that vector,
 * so refresh() comes before findSection().
 */
#include "platform/inifile/IniFile.h"

#include "platform/error/EVantuError.h"
#include "platform/error/FileWriteFailure.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DelphiFormat.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vantu {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A string of its own: what the file keeps must not point into a caller's constants, which go
// away with a plug-in that is unloaded while the file lives.
QString ownedCopy(const QString& text) {
    // Building from a pointer and a length copies the characters; copying the QString itself would
    // share the caller's data.
    return QString(text.constData(), text.size());
}

// Each break character becomes one space, so CR LF gives two: "a\r\nb" is stored as "a  b". The
// owned copy comes first because replacing nothing would leave the data shared with the caller.
QString withoutLineBreaks(const QString& text) {
    QString owned = ownedCopy(text);
    owned.replace(QLatin1Char('\r'), QLatin1Char(' '));
    owned.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return owned;
}

bool isBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

[[noreturn]] void raiseCreateError(const QString& fileName, const QString& reason) {
    throw EIniWriteError(fileName, reason);
}

} // namespace

// Both texts go into one arg() call, so a file name that itself holds "%2" is not filled with the
// reason.
EIniWriteError::EIniWriteError(const QString& fileName, const QString& reason)
    : EVantuError(
          "EFCreateError",
          QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason).toStdString()),
      m_reason(reason) {}

IniFile::IniFile(const QString& fileName, IniFlush flush, IniSyntax syntax)
    : m_fileName(ownedCopy(fileName)), m_flush(flush), m_syntax(syntax) {
    load();
}

// A missing file also gives a known stamp, with exists false. Two such stamps are equal, so an
// absent file is not loaded again at each access, while a default DiskStamp, whose known is false,
// equals nothing returned here.
IniFile::DiskStamp IniFile::stampOnDisk() const {
    DiskStamp stamp;
    stamp.known = true;
    struct stat st;
    if (::stat(QFile::encodeName(m_fileName).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtimeSec = st.st_mtim.tv_sec;
    stamp.mtimeNsec = st.st_mtim.tv_nsec;
    return stamp;
}

// The stamp is taken before the bytes are read: if another writer changes the file in between, the
// stored stamp is the older one and the next comparison shows the difference. Contents and stamp
// are replaced after the read has succeeded, so an error raised here leaves both as they were.
void IniFile::load() {
    const DiskStamp stamp = stampOnDisk();
    QByteArray bytes;
    if (stamp.exists) {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EVantuError("EFOpenError", QStringLiteral("Cannot open file \"%1\". %2")
                                                 .arg(m_fileName, file.errorString())
                                                 .toStdString());
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw EVantuError("EReadError", QStringLiteral("Cannot read file \"%1\". %2")
                                                .arg(m_fileName, file.errorString())
                                                .toStdString());
    }
    parse(fromTextFileBytes(bytes));
    m_stamp = stamp;
}

void IniFile::parse(const QString& text) {
    m_preamble.clear();
    m_sections.clear();
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and "", and an empty file into one empty string. Kept, that
    // last piece would add an empty line to the file at each rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

        if (m_syntax == IniSyntax::Verbatim) {
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) &&
                line.endsWith(QLatin1Char(']'))) {
                m_sections.push_back({line.mid(1, line.size() - 2), line, {}});
                continue;
            }
            // Before the first section there is nothing to attach a line to, so Verbatim drops it;
            // Profile puts it in m_preamble instead.
            if (!m_sections.empty())
                m_sections.back().lines.append(line);
            continue;
        }

        const QString trimmed = line.trimmed();
        // A section line that ends with "]" is named by all between its outer brackets
        // ("[Size [cm]_Fld]"); on any other line the name ends at the first "]".
        const qsizetype close = trimmed.endsWith(QLatin1Char(']'))
                                    ? trimmed.size() - 1
                                    : trimmed.indexOf(QLatin1Char(']'));
        // For "[a]]" close is 3 and the name "a]"; for "[Cut]off" close is 4 and the name "Cut". A
        // line with "[" but no "]" has close -1 and is kept as an ordinary line. The untrimmed
        // line becomes the header, so text after the bracket survives a rewrite.
        if (trimmed.startsWith(QLatin1Char('[')) && close > 0) {
            m_sections.push_back({trimmed.mid(1, close - 1).trimmed(), line, {}});
            continue;
        }
        if (m_sections.empty())
            m_preamble.append(line);
        else
            m_sections.back().lines.append(line);
    }
}

// The stamp is compared in EveryWrite mode alone: with OnUpdateFile a reload here would throw away
// changes that wait in memory.
void IniFile::refresh() {
    if (m_flush == IniFlush::EveryWrite && !(stampOnDisk() == m_stamp))
        load();
}

void IniFile::changed() {
    if (m_flush != IniFlush::EveryWrite)
        return;
    try {
        UpdateFile();
    } catch (...) {
        // The change never reached the disk: the next access reads the file again.
        m_stamp = DiskStamp{};
        throw;
    }
}

// Splits at the first "=", so a value may hold more of them: "a=b=c" gives key "a" and value
// "b=c". False means the line holds no key, and then neither output is touched; value may be null
// when just the key is wanted.
bool IniFile::lineKey(const QString& line, QString* key, QString* value) const {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (m_syntax == IniSyntax::Verbatim) {
        *key = line.left(eq);
        if (value)
            *value = line.mid(eq + 1);
        return true;
    }
    if (line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    *key = line.left(eq).trimmed();
    if (value) {
        QString v = line.mid(eq + 1).trimmed();
        // The size test keeps a lone quote character from counting as both ends of a pair.
        // Trimming came before, so blanks inside the quotes stay: "  x  " in quotes keeps all
        // four.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
            v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

bool IniFile::isEntry(const QString& line) const {
    if (m_syntax == IniSyntax::Verbatim)
        return true;
    const QString trimmed = line.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';'));
}

// Returns the first section of that name, which is why reads and writes do not reach the lines of
// a later duplicate.
IniFile::Section* IniFile::findSection(const QString& name) {
    for (Section& s : m_sections)
        if (SameIniName(s.name, name))
            return &s;
    return nullptr;
}

qsizetype IniFile::findKey(const Section& section, const QString& ident) const {
    QString key;
    for (qsizetype i = 0; i < section.lines.size(); ++i)
        if (lineKey(section.lines[i], &key, nullptr) && SameIniName(key, ident))
            return i;
    return -1;
}

QString IniFile::ReadString(const QString& section, const QString& ident, const QString& def) {
    refresh();
    const Section* s = findSection(section);
    if (!s)
        return def;
    const qsizetype i = findKey(*s, ident);
    if (i < 0)
        return def;
    QString key, value;
    lineKey(s->lines[i], &key, &value);
    return value;
}

// A missing key reads as an empty text, which is no number, so it takes the same way to def as
// junk such as "12abc".
int32_t IniFile::ReadInteger(const QString& section, const QString& ident, int32_t def) {
    return StrToIntDef(ReadString(section, ident, QString()), def);
}

// The default travels as 1 or 0, so a text that is no number, such as "yes", yields def and not
// true.
bool IniFile::ReadBool(const QString& section, const QString& ident, bool def) {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString& section, const QString& ident, double def) {
    double value = 0;
    return TryIniStrToFloat(ReadString(section, ident, QString()), value) ? value : def;
}

void IniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    refresh();
    const QString name = withoutLineBreaks(section);
    const QString line = withoutLineBreaks(ident) + QLatin1Char('=') + withoutLineBreaks(value);
    Section* s = findSection(name);
    if (!s) {
        // Profile files keep one empty line between sections, as the system's own tools do.
        if (m_syntax == IniSyntax::Profile) {
            QStringList& before = m_sections.empty() ? m_preamble : m_sections.back().lines;
            // An empty line is added when something stands before the new section and does not
            // already end in a blank one; a file that starts with this section gets none. The
            // reference into m_sections must be used before push_back, which may move the
            // sections.
            if ((!m_sections.empty() || !before.isEmpty()) &&
                (before.isEmpty() || !isBlank(before.last())))
                before.append(QString());
        }
        m_sections.push_back({name, QLatin1Char('[') + name + QLatin1Char(']'), {}});
        s = &m_sections.back();
    }
    const qsizetype i = findKey(*s, ident);
    if (i >= 0) {
        // The whole line is replaced, so the key takes the spelling of this call and old padding
        // or quotes go.
        s->lines[i] = line;
    } else {
        // A new key goes after the section's last line that is not empty, so the empty line
        // that separates it from the next section stays in place.
        qsizetype at = s->lines.size();
        // With the lines "a=1" and "", at moves from 2 to 1 and the new key lands between them.
        if (m_syntax == IniSyntax::Profile)
            while (at > 0 && isBlank(s->lines[at - 1]))
                --at;
        s->lines.insert(at, line);
    }
    changed();
}

void IniFile::WriteInteger(const QString& section, const QString& ident, int32_t value) {
    WriteString(section, ident, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteFloat(const QString& section, const QString& ident, double value) {
    WriteString(section, ident, FloatToIniStr(value));
}

QStringList IniFile::ReadSections() {
    refresh();
    QStringList names;
    // Duplicate sections are listed once per header line, unlike the keys in ReadSection.
    for (const Section& s : m_sections)
        names.append(s.name);
    return names;
}

QStringList IniFile::ReadSection(const QString& section) {
    refresh();
    QStringList keys;
    const Section* s = findSection(section);
    if (!s)
        return keys;
    QString key;
    for (const QString& line : s->lines)
        if (lineKey(line, &key, nullptr) &&
            !keys.contains(key, Qt::CaseInsensitive)) // the first of duplicates wins
            keys.append(key);
    return keys;
}

QStringList IniFile::ReadSectionValues(const QString& section) {
    refresh();
    QStringList values;
    const Section* s = findSection(section);
    if (!s)
        return values;
    if (m_syntax == IniSyntax::Verbatim)
        return s->lines;
    for (const QString& key : ReadSection(section))
        values.append(key + QLatin1Char('=') + ReadString(section, key, QString()));
    return values;
}

bool IniFile::SectionExists(const QString& section) {
    refresh();
    const Section* s = findSection(section);
    if (!s)
        return false;
    // A line without "=" counts as content here although it holds no key. Just the first section
    // of that name is looked at.
    for (const QString& line : s->lines)
        if (isEntry(line))
            return true;
    return false;
}

bool IniFile::ValueExists(const QString& section, const QString& ident) {
    refresh();
    const Section* s = findSection(section);
    return s && findKey(*s, ident) >= 0;
}

void IniFile::EraseSection(const QString& section) {
    refresh();
    const auto before = m_sections.size();
    // All duplicates go together; if one stayed, its keys would become readable once the first was
    // gone. When nothing matched, the file is not rewritten.
    std::erase_if(m_sections, [&](const Section& s) { return SameIniName(s.name, section); });
    if (m_sections.size() != before)
        changed();
}

void IniFile::DeleteKey(const QString& section, const QString& ident) {
    refresh();
    bool removed = false;
    for (Section& s : m_sections) {
        if (!SameIniName(s.name, section))
            continue;
        // Removing a line shifts the later ones, so the search starts again from the top until
        // findKey gives -1. With k=1, K=2, other=3 it removes index 0 twice and then stops.
        for (qsizetype i; (i = findKey(s, ident)) >= 0;) {
            s.lines.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        changed();
}

// No refresh() is needed, since whatever the disk holds is discarded anyway.
void IniFile::Clear() {
    m_preamble.clear();
    m_sections.clear();
    changed();
}

void IniFile::Rename(const QString& fileName, bool reload) {
    m_fileName = ownedCopy(fileName);
    if (reload) {
        load();
        return;
    }
    // The contents did not come from the new file. The unknown stamp makes ChangedOnDisk() answer
    // false until a load or a write sets a real one.
    m_stamp = DiskStamp{};
    if (m_flush == IniFlush::EveryWrite)
        UpdateFile();
}

void IniFile::Reload() {
    load();
}

bool IniFile::ChangedOnDisk() const {
    return m_stamp.known && !(stampOnDisk() == m_stamp);
}

QString IniFile::text() const {
    QString out;
    if (m_syntax == IniSyntax::Verbatim) {
        for (const Section& s : m_sections) {
            // The header is built from the name, which in this syntax is exactly what stood
            // between the brackets. Profile writes the stored header instead, as its name was
            // trimmed.
            out += QLatin1Char('[') + s.name + QLatin1Char(']') + kCrLf;
            for (const QString& line : s.lines)
                out += line + kCrLf;
            out += kCrLf;
        }
        return out;
    }
    for (const QString& line : m_preamble)
        out += line + kCrLf;
    for (const Section& s : m_sections) {
        out += s.header + kCrLf;
        for (const QString& line : s.lines)
            out += line + kCrLf;
    }
    return out;
}

void IniFile::UpdateFile() {
    const QByteArray bytes = toTextFileBytes(text());
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        raiseCreateError(m_fileName, file.errorString());
    // Cleared so that an errno left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    // The write goes to the file's buffer; a disk that fills up shows only when the buffer
    // goes out, and the commit would rename the cut file over the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // The reason is taken before cancelWriting(), whose own system calls could change errno.
        const QString reason = fileWriteFailure(file, errno);
        file.cancelWriting();
        raiseCreateError(m_fileName, reason);
    }
    if (!file.commit())
        raiseCreateError(m_fileName, fileWriteFailure(file, errno));
    // The rename puts a different file under the name. Without a new stamp the next refresh()
    // would take this object's own write for another writer's.
    m_stamp = stampOnDisk();
}

} // namespace vantu
