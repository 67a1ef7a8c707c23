#pragma once

#include "data/IIniFile_It.h"
#include "format/OFormatGen.h"
#include "platform/com/ComPtr.h"
#include "platform/error/EVantuError.h"

#include <QString>
#include <QStringList>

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

// A library's formats in library order, each with its name; the list owns the formats.
struct TFormatEntry {
    QString Name;
    std::unique_ptr<TFormatGen> Format;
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
// Raises EFormatError when the settings-file server cannot be reached.
class TFileFormat {
public:
    // Takes the name, then CheckDefault(WarnWhenEmpty).
    TFileFormat(const QString& FileName, bool WarnWhenEmpty);

    const QString& FileName() const { return m_fileName; }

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
    // Writes the in-memory copy to the file through a temporary file renamed over it, so a
    // failed write leaves the old file; raises EFormatError then.
    void UpdateFile();
    // Drops what the in-memory copy holds that was not written, reading the file again.
    void Revert();
    bool IsFileName(const QString& Name) const;
    // Moves the shared in-memory copy to Name and reloads it from that file (empty when it
    // does not exist), then CheckDefault(Warn).
    void SetFileName(const QString& Name, bool Warn);
    // Stores a document's format record as a new format, flushed at once, unless the library
    // holds a format of that name (compared without regard to case) or the record has none.
    // The new section takes the first "FORMAT" + number from the count of sections on that no
    // section has. Raises EFormatError for a record whose kind is none of the four format
    // kinds, or whose name the file cannot keep (FormatNameFits).
    void AddFormatData(const TFormatData& Data);
    // Fills the record from the named format; when none, only the record's name is emptied.
    void ReadFormatData(const QString& Name, TFormatData& Data);

private:
    IIniFile_It& ini();
    // The sections of the formats (Type 1 to 4), in file order.
    QStringList formatSections();
    // The section of the first format named Name; empty when none.
    QString findSection(const QString& Name);
    void writeDefault();

    QString m_fileName;
    ComPtr<IIniFile_It> m_ini;
};

} // namespace vantu::format
