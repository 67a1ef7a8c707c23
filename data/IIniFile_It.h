#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vantu {

// One settings file held in memory and shared by every library of the process that asks the
// Data library's GetIni for the same file name. Reads answer from memory and writes change
// memory only; UpdateFile writes the file. Sections and keys are compared without regard to
// letter case. Dates and times are days since 30 December 1899.
class IIniFile_It : public IInterface {
public:
    VANTU_INTERFACE(IIniFile_It, IInterface, "{A17B8836-AF1E-44E9-96EB-62960D66E021}");

    // An empty section counts as absent.
    virtual bool SectionExists(const QString& Section) = 0;
    virtual bool ValueExists(const QString& Section, const QString& Ident) = 0;
    virtual QString ReadString(const QString& Section, const QString& Ident,
                               const QString& Default) = 0;
    // Decimal, or hexadecimal after "0x"; Default when missing or not a number.
    virtual int32_t ReadInteger(const QString& Section, const QString& Ident, int32_t Default) = 0;
    virtual bool ReadBool(const QString& Section, const QString& Ident, bool Default) = 0;
    virtual double ReadDate(const QString& Section, const QString& Ident, double Default) = 0;
    virtual double ReadDateTime(const QString& Section, const QString& Ident, double Default) = 0;
    // Accepts "." or "," as the decimal separator.
    virtual double ReadFloat(const QString& Section, const QString& Ident, double Default) = 0;
    virtual double ReadTime(const QString& Section, const QString& Ident, double Default) = 0;
    virtual QString GetFileName() = 0;
    // The three listings add to what Strings already holds.
    virtual void ReadSections(QStringList& Strings) = 0;
    virtual void ReadSection(const QString& Section, QStringList& Strings) = 0;
    virtual void ReadSectionValues(const QString& Section, QStringList& Strings) = 0;
    virtual void EraseSection(const QString& Section) = 0;
    virtual void DeleteKey(const QString& Section, const QString& Ident) = 0;
    virtual void WriteString(const QString& Section, const QString& Ident,
                             const QString& Value) = 0;
    virtual void WriteInteger(const QString& Section, const QString& Ident, int32_t Value) = 0;
    virtual void WriteBool(const QString& Section, const QString& Ident, bool Value) = 0;
    virtual void WriteDate(const QString& Section, const QString& Ident, double Value) = 0;
    virtual void WriteDateTime(const QString& Section, const QString& Ident, double Value) = 0;
    // General format, 15 significant digits, "." as the decimal separator.
    virtual void WriteFloat(const QString& Section, const QString& Ident, double Value) = 0;
    virtual void WriteTime(const QString& Section, const QString& Ident, double Value) = 0;
    // The methods below return false when the file could not be read or written; the
    // contents in memory stay as they were.
    virtual bool Rename(const QString& FileName, bool Reload) = 0;
    virtual bool UpdateFile() = 0;
    virtual bool Reload() = 0;
    virtual void Clear() = 0;
    // Why the last Rename, UpdateFile or Reload failed, in the system's words ("Permission
    // denied", "No space left on device"); empty after one that succeeded.
    virtual QString LastError() = 0;
    // Reads the file again when another process wrote, replaced or removed it since this
    // object last read or wrote it; what memory held and had not written is dropped then.
    // Kept in memory when the file is as it was, or when the contents came to this object
    // under a new name (Rename without reload) and were not written yet.
    virtual bool Refresh() = 0;
};

// The Data library's export, looked up by this name in the loaded library: stores in *Ini
// an AddRef'd reference of the shared object for FileName (compared with case), creating
// it on first use. False, with *Ini null, when an existing file could not be read.
using TGetIniProc = bool (*)(const QString& FileName, IIniFile_It** Ini);
inline constexpr const char* GetIniExportName = "GetIni";

} // namespace vantu
