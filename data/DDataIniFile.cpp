/*
 * Reads and changes the named constants through the settings accessors, which work on whichever
 * file programState names as current. Each routine therefore selects "Data.ini" before its first
 * accessor call. A change follows a fixed order: note the section in a TDataIniChange, alter it in
 * memory, then Commit, which writes the file or undoes the alteration and raises.
 */
#include "data/DDataIniFile.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "data/DIniFileAccess.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"

namespace vantu::data {

namespace {

void useDataIni() {
    programState().CurrentIniFileName = dataIniFileName();
}

} // namespace

QString dataIniFileName() {
    return dataPath(QStringLiteral("Data.ini"));
}

// Both lists are appended to, not cleared.
void ReadConstants(const QString& Section, QStringList& Names, QStringList* Values) {
    useDataIni();
    QStringList keys;
    ReadIniSection(Section, keys);
    Names.append(keys);
    if (Values == nullptr)
        return;
    for (const QString& key : keys) {
        const QString text = ReadIniString(Section, key, QString());
        if (Section != NumericConstantSection) {
            Values->append(text);
            continue;
        }
        double number = 0;
        // A value that is no number still adds an empty entry, so that the values stay in step
        // with the names.
        Values->append(TryIniStrToFloat(text, number) ? FloatToStr(number) : QString());
    }
}

QString ReadTextConstant(const QString& Name) {
    useDataIni();
    return ReadIniString(TextConstantSection, Name, QStringLiteral(" "));
}

double ReadNumericConstant(const QString& Name) {
    useDataIni();
    return ReadIniFloat(NumericConstantSection, Name, 0.0);
}

// A constant stored with an empty value counts as absent.
bool ConstantExists(const QString& Name, const QString& Section) {
    useDataIni();
    QStringList keys;
    ReadIniSection(Section, keys);
    return !keys.isEmpty() && !ReadIniString(Section, Name, QString()).isEmpty();
}

void WriteNumericConstant(const QString& Name, double Value) {
    useDataIni();
    // Must be made before the write: it notes the values that Commit would put back.
    TDataIniChange change({NumericConstantSection});
    WriteIniFloat(NumericConstantSection, Name, Value);
    change.Commit();
}

void WriteTextConstant(const QString& Name, const QString& Text) {
    useDataIni();
    TDataIniChange change({TextConstantSection});
    WriteIniString(TextConstantSection, Name, Text);
    change.Commit();
}

void DeleteConstant(const QString& Name, const QString& Section) {
    useDataIni();
    TDataIniChange change({Section});
    DeleteIniKey(Section, Name);
    change.Commit();
}

// When the file cannot be had, nothing is noted, and a Commit that cannot get it either raises.
TDataIniChange::TDataIniChange(const QStringList& Sections) {
    const ComPtr<IIniFile_It> ini = GetIniFile(dataIniFileName());
    if (!ini)
        return;
    for (const QString& name : Sections) {
        TSection section{name, {}, {}};
        ini->ReadSection(name, section.Keys);
        for (const QString& key : section.Keys)
            section.Values << ini->ReadString(name, key, QString());
        m_sections.push_back(std::move(section));
    }
}

void TDataIniChange::Commit() {
    const ComPtr<IIniFile_It> ini = GetIniFile(dataIniFileName());
    if (!ini)
        throw EIniFileError(
            QStringLiteral("Cannot write the settings file \"%1\"").arg(dataIniFileName()),
            EIniFileError::isWrite);
    if (ini->UpdateFile())
        return;
    for (const TSection& section : m_sections) {
        // Erasing first removes keys the change added: if C was added to A and B, rewriting A and
        // B alone would leave C in memory. It also brings back a deleted key in its old place.
        ini->EraseSection(section.Name);
        for (qsizetype i = 0; i < section.Keys.size(); ++i)
            ini->WriteString(section.Name, section.Keys[i], section.Values[i]);
    }
    throw EIniFileError(
        QStringLiteral("Cannot write the settings file \"%1\"").arg(dataIniFileName()),
        EIniFileError::isWrite);
}

} // namespace vantu::data
