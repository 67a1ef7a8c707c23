#pragma once

#include "data/IIniFile_It.h"
#include "platform/com/InterfacedObject.h"
#include "platform/inifile/IniFile.h"

#include <memory>

namespace vantu::data {

// The shared in-memory settings file behind IIniFile_It. Lines are kept as read (keys and
// values untrimmed); comments, empty lines and lines before the first section are dropped.
// Errors of the file layer stay inside: the methods that touch the disk answer false and keep
// the reason for LastError.
class TIniFile_Imp : public TInterfacedObject<IIniFile_It> {
public:
    // Reads the file when it exists; raises EVantuError when it exists but cannot be read.
    explicit TIniFile_Imp(const QString& FileName);
    // Writes the contents back when they changed since the file was read or written: the last
    // holder of a file saves it. A write that fails here is logged: nobody else is left to
    // learn of it.
    ~TIniFile_Imp() override;

    bool SectionExists(const QString& Section) override;
    bool ValueExists(const QString& Section, const QString& Ident) override;
    QString ReadString(const QString& Section, const QString& Ident,
                       const QString& Default) override;
    int32_t ReadInteger(const QString& Section, const QString& Ident, int32_t Default) override;
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) override;
    double ReadDate(const QString& Section, const QString& Ident, double Default) override;
    double ReadDateTime(const QString& Section, const QString& Ident, double Default) override;
    double ReadFloat(const QString& Section, const QString& Ident, double Default) override;
    double ReadTime(const QString& Section, const QString& Ident, double Default) override;
    QString GetFileName() override;
    void ReadSections(QStringList& Strings) override;
    void ReadSection(const QString& Section, QStringList& Strings) override;
    void ReadSectionValues(const QString& Section, QStringList& Strings) override;
    void EraseSection(const QString& Section) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void WriteInteger(const QString& Section, const QString& Ident, int32_t Value) override;
    void WriteBool(const QString& Section, const QString& Ident, bool Value) override;
    void WriteDate(const QString& Section, const QString& Ident, double Value) override;
    void WriteDateTime(const QString& Section, const QString& Ident, double Value) override;
    void WriteFloat(const QString& Section, const QString& Ident, double Value) override;
    void WriteTime(const QString& Section, const QString& Ident, double Value) override;
    bool Rename(const QString& FileName, bool Reload) override;
    bool UpdateFile() override;
    bool Reload() override;
    void Clear() override;
    QString LastError() override;
    bool Refresh() override;

private:
    // Runs a step of the file layer; its error becomes false and the reason is kept.
    template <class Step> bool succeeds(Step step);

    QString m_fileName; // exactly as the caller gave it
    std::unique_ptr<IniFile> m_file;
    // The contents as last read or written.
    QString m_saved;
    QString m_lastError;
};

} // namespace vantu::data
