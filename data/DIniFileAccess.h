#pragma once

#include <QString>
#include <QStringList>

// What the Data library adds to the common settings accessors. Each acts on the file named by
// the program state's CurrentIniFileName through the shared settings-file server, does nothing
// while that name is empty, and lets the server's errors pass.
namespace vantu::data {

void DeleteIniKey(const QString& Section, const QString& Ident);
// Erases every section (in memory, until the file is written).
void ClearIniFile();
// Appends the section names in file order.
void ReadIniSections(QStringList& Names);
// Appends the keys of the section in file order.
void ReadIniSection(const QString& Section, QStringList& Names);
// Reads the file from the disk again: what another process wrote since replaces what memory
// holds.
void ReloadIniFile();

} // namespace vantu::data
