#pragma once

#include "data/IIniFile_It.h"
#include "format/OFormatGen.h"
#include "platform/com/ComPtr.h"
#include "platform/error/EVantuError.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace vantu {
class TFormatData;
}

namespace vantu::format {

// A library file could not be reached or written.
class EFormatError : public EVantuError {
public:
    explicit EFormatError(const QString& message)
        : EVantuError("EFormatError", message.toStdString()) {}
};

// Shows the error in an error box (the message service).
void ShowError(const std::exception& E);

// A library's formats in library order, each with its name; the list owns the formats.
struct TFormatEntry {
    QString Name;
    std::unique_ptr<TFormatGen> Format;
    // The format as the library held it when it was read into the list; null for a format
    // added since. A save to that library keeps, of each value the list did not change, what
    // the library holds then.
    std::shared_ptr<const TFormatGen> Read = nullptr;
};
using TFormatList = std::vector<TFormatEntry>;

// The index of the first entry named Name, compared without regard to case; -1 when none.
int FindFormat(const TFormatList& List, const QString& Name);

// A library file keeps a format name as written: one line of Windows-1252 text. Any other name
// reads back as another one, so a lookup never finds it again.
bool FormatNameFits(const QString& Name);
// What the format dialogs answer to such a name.
inline constexpr char SFormatNameDoesNotFit[] =
    "The format library cannot keep this name: write it on one line, in the letters of Western "
    "European languages.";

// One format library file, reached only through the shared settings-file server, which keeps
// one in-memory copy per file name for the whole process: reads after an unflushed write see
// the written values. Every section is a format; the writers name them "FORMAT0" onwards, in
// file order, and the print engine relies on that numbering to write back "Last End". A
// section whose "Type" is not 1 to 4 is listed nowhere, loads as no format, and is kept,
// renumbered after the others, when the library is written.
//
// Raises EFormatError when the settings-file server cannot be reached or cannot read the file.
//
// The shared copy of a library is read once per process, but other processes (a second
// workstation on a shared library, the automation program) change the file too: a library
// opened with a check is read again when it changed on disk since, and the writers that change
// a library in place (AddFormatData, SaveFormats, and the print engine's "Last End") take the
// file's lock, read the file again when it changed, and write their change over what it holds
// then.
class TFileFormat {
public:
    // Takes the name, Refresh, then CheckDefault(WarnWhenEmpty).
    TFileFormat(const QString& FileName, bool WarnWhenEmpty);
    // Takes the name only: the file is read by the first operation that needs it.
    explicit TFileFormat(const QString& FileName);

    const QString& FileName() const { return m_fileName; }

    // Reads the file again when another process wrote, replaced or removed it since this
    // process read or wrote it; what the shared copy held unwritten is dropped then.
    void Refresh();

    // A library without any section gets the default format "Simple Format" as "FORMAT0";
    // with Warn the user is told first, and a library missing on disk is written at once.
    void CheckDefault(bool Warn);

    // Adds the "Name" of every format, in section order (duplicates kept).
    void ReadFormatNames(QStringList& List);
    // Adds one new format per section, of its kind, filled from the library.
    void ReadFormats(TFormatList& List);
    // Fills Format, of the kind the caller created, from the first section whose "Name"
    // equals Name without regard to case; false when none.
    bool LoadFormat(const QString& Name, TFormatGen& Format);
    // The "Type" of the first format named Name; 0 when none.
    uint8_t GetFormatType(const QString& Name);
    // Replaces every format of the in-memory copy by the list, "FORMAT0" onwards. Does not
    // flush.
    void WriteFormats(const TFormatList& List);
    // Writes the list as the library, flushed, under the file's lock. With ReadNames (the names
    // of the library's formats when the list was read from this file) the list is first
    // brought up to the file as another process may have left it since: in each format read
    // from the library, every value the list did not change takes the file's present value;
    // a format the list kept unchanged and the file no longer holds goes, unless the file holds
    // no format at all (removed, or emptied); a format the file gained since (its name neither
    // in ReadNames nor in the list) is appended. The list then holds what was written. Without
    // ReadNames the list replaces the library whole. Raises EFormatError, file and list as they
    // were, when it cannot be written.
    void SaveFormats(TFormatList& List, const QStringList* ReadNames);
    // Writes the in-memory copy to the file through a temporary file renamed over it, so a
    // failed write leaves the old file; raises EFormatError then.
    void UpdateFile();
    bool IsFileName(const QString& Name) const;
    // Takes Name, the shared in-memory copy of that file (empty when it does not exist), read
    // again when another process changed it (Refresh), then CheckDefault(Warn). A file that
    // cannot be read, or a new library that cannot be written, raises before anything changes.
    void SetFileName(const QString& Name, bool Warn);
    // Stores a document's format record as a new format, flushed at once, unless the library
    // holds a format of that name (compared without regard to case) or the record has none.
    // The new section takes the first "FORMAT" + number from the count of sections on that no
    // section has. Raises EFormatError for a record whose kind is none of the four format
    // kinds, or whose name the file cannot keep (FormatNameFits). Names and sections are those
    // of the file as the disk holds it, under its lock (see the class).
    void AddFormatData(const TFormatData& Data);
    // Fills the record from the named format; when none, only the record's name is emptied.
    void ReadFormatData(const QString& Name, TFormatData& Data);

private:
    IIniFile_It& ini();
    // Runs Change on the library as the disk holds it, under its lock, and writes it when
    // Change answers true (ChangeIniFile); raises EFormatError.
    void changeOnDisk(const std::function<bool()>& Change);
    // The list of SaveFormats brought up to the file as it is now.
    TFormatList mergedWithFile(const TFormatList& List, const QStringList& ReadNames);
    // The sections of the formats (Type 1 to 4), in file order.
    QStringList formatSections();
    // The section of the first format named Name; empty when none.
    QString findSection(const QString& Name);
    void writeDefault();

    QString m_fileName;
    ComPtr<IIniFile_It> m_ini;
};

} // namespace vantu::format
