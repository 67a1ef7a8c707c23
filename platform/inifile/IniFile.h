#pragma once

#include "platform/error/EVantuError.h"
#include "platform/inifile/IniText.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vantu {

// When changes reach the disk. The system uses both: small option files are written on every
// change, the shared settings objects keep changes in memory until asked to write them.
enum class IniFlush {
    EveryWrite,  // each write, delete or erase rewrites the file; reads see changes other
                 // writers made to the file since
    OnUpdateFile // changes stay in memory until UpdateFile()
};

// How lines are read.
enum class IniSyntax {
    // As the Windows profile functions read: section names, keys and values are trimmed, a
    // value enclosed in a pair of matching quotes loses them, and comment (';') and empty lines
    // are kept in place when the file is rewritten.
    // Section lines: one ending with ']' is named by all between its outer brackets, so a name
    // may hold ']'; on any other the name ends at the first ']'.
    Profile,
    // Lines are kept exactly as read: the key is the text before the first '=', the value the
    // text after it, neither trimmed. Empty and comment lines and the lines before the first
    // section are dropped on reading; on writing each section ends with one empty line.
    Verbatim
};

// A settings file that could not be written (class name "EFCreateError"): the message names the
// file and gives the reason; reason() is the system's words alone.
class EIniWriteError : public EVantuError {
public:
    EIniWriteError(const QString& fileName, const QString& reason);
    const QString& reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};

// A settings file with Windows INI semantics: Windows-1252 text while the code page holds every
// character of it (the files stay byte for byte what they always were), otherwise UTF-8 behind
// its byte-order mark, read back as such; lines ending CR LF on writing (CR LF or LF on
// reading), section names and keys compared without regard to case, the order of sections and
// keys kept, the first of duplicate sections or keys wins. A line without '=' holds no key; it
// is kept but never matches.
//
// A file that does not exist reads as empty. A file is always written to a temporary file
// in its folder, then renamed over the old one, so a failed write (EVantuError) leaves the old
// file whole and the contents in memory unchanged. Used on one thread.
class IniFile {
public:
    explicit IniFile(const QString& fileName, IniFlush flush = IniFlush::OnUpdateFile,
                     IniSyntax syntax = IniSyntax::Profile);

    const QString& FileName() const { return m_fileName; }
    IniFlush flush() const { return m_flush; }
    IniSyntax syntax() const { return m_syntax; }

    QString ReadString(const QString& section, const QString& ident, const QString& def);
    // Decimal, or hexadecimal after "$" or "0x"; Default when missing or not a number.
    int32_t ReadInteger(const QString& section, const QString& ident, int32_t def);
    // Read as an integer; any value other than 0 is true.
    bool ReadBool(const QString& section, const QString& ident, bool def);
    // '.' or ',' as the decimal separator; Default when missing or not a number.
    double ReadFloat(const QString& section, const QString& ident, double def);

    // Replaces the key's line in place, appends it to its section when missing, and the
    // section to the file when missing. Line breaks inside the texts become spaces: they would
    // otherwise start new lines, keys or sections in the file (a value written as
    // IniCodedValue gives it keeps them).
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int32_t value);
    void WriteBool(const QString& section, const QString& ident, bool value);    // "1" or "0"
    void WriteFloat(const QString& section, const QString& ident, double value); // with '.'

    // Section names in file order.
    QStringList ReadSections();
    // Keys of the section in order, each once; empty when the section is missing.
    QStringList ReadSection(const QString& section);
    // "key=value" per key (Profile: values as ReadString gives them); Verbatim: every line of
    // the section as it stands.
    QStringList ReadSectionValues(const QString& section);
    // True when the section holds at least one key or other line that is not a comment; an
    // empty section counts as absent.
    bool SectionExists(const QString& section);
    bool ValueExists(const QString& section, const QString& ident);

    void EraseSection(const QString& section);                    // every section of that name
    void DeleteKey(const QString& section, const QString& ident); // every line of that key
    void Clear();

    // Gives the object another file. With reload, the contents are those of the new file
    // (empty when it does not exist); otherwise the contents are kept, and written at once to
    // the new file when every write goes to disk.
    void Rename(const QString& fileName, bool reload);
    // Discards the contents, changes not written included, and reads the file again.
    void Reload();
    // True when the file on disk is no longer the one last read or written here: another
    // writer replaced, changed or removed it (device, inode, size or modification time differ).
    // False while that is not known: after Rename without reload, the contents are meant for
    // the file, not read from it.
    bool ChangedOnDisk() const;
    // Writes the contents to the file, replacing it; raises EIniWriteError when it cannot.
    void UpdateFile();

    // The text UpdateFile writes, before conversion to its bytes.
    QString text() const;

private:
    struct Section {
        QString name;
        QString header; // the header line as read, kept on rewrite
        QStringList lines;
    };
    struct DiskStamp {
        bool known = false;
        bool exists = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t mtimeSec = 0;
        int64_t mtimeNsec = 0;
        bool operator==(const DiskStamp&) const = default;
    };

    void load();
    void parse(const QString& text);
    void refresh();
    void changed();
    DiskStamp stampOnDisk() const;

    bool lineKey(const QString& line, QString* key, QString* value) const;
    bool isEntry(const QString& line) const;
    Section* findSection(const QString& name);
    qsizetype findKey(const Section& section, const QString& ident) const;

    QString m_fileName;
    IniFlush m_flush;
    IniSyntax m_syntax;
    QStringList m_preamble; // lines before the first section (Profile only)
    std::vector<Section> m_sections;
    DiskStamp m_stamp; // the file as last read or written, for EveryWrite
};

} // namespace vantu
