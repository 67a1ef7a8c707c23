/*
 * Forwards settings-file requests to the server object that currentIniFile() hands out. Each
 * function asks for it again on its own call and holds it only for that call; a null answer ends
 * the call and leaves the caller's list untouched.
 */
#include "data/DIniFileAccess.h"

#include "common/IniFileInterface.h"

namespace vantu::data {

void DeleteIniKey(const QString& Section, const QString& Ident) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->DeleteKey(Section, Ident);
}

void ClearIniFile() {
    ComPtr<IIniFile_It> ini = currentIniFile();
    if (!ini)
        return;
    // The names go into a separate list first, so the loop does not walk something that
    // EraseSection is changing.
    QStringList sections;
    ini->ReadSections(sections);
    for (const QString& section : sections)
        ini->EraseSection(section);
}

void ReadIniSections(QStringList& Names) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->ReadSections(Names);
}

void ReadIniSection(const QString& Section, QStringList& Names) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->ReadSection(Section, Names);
}

void ReloadIniFile() {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->Reload();
}

} // namespace vantu::data
