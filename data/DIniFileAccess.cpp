#include "data/DIniFileAccess.h"

#include "common/IniFileInterface.h"
#include "common/zAppIniFile_Ge.h"

namespace vantu::data {

namespace {

ComPtr<IIniFile_It> currentIni() {
    if (CurrentIniFileName.isEmpty())
        return nullptr;
    return GetIniFile(CurrentIniFileName);
}

} // namespace

void DeleteIniKey(const QString& Section, const QString& Ident) {
    if (ComPtr<IIniFile_It> ini = currentIni())
        ini->DeleteKey(Section, Ident);
}

void ClearIniFile() {
    ComPtr<IIniFile_It> ini = currentIni();
    if (!ini)
        return;
    QStringList sections;
    ini->ReadSections(sections);
    for (const QString& section : sections)
        ini->EraseSection(section);
}

void ReadIniSections(QStringList& Names) {
    if (ComPtr<IIniFile_It> ini = currentIni())
        ini->ReadSections(Names);
}

void ReadIniSection(const QString& Section, QStringList& Names) {
    if (ComPtr<IIniFile_It> ini = currentIni())
        ini->ReadSection(Section, Names);
}

} // namespace vantu::data
