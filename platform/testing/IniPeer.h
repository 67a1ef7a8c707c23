#pragma once

#include <QString>
#include <QStringList>

namespace vantu::testing {

// A settings file as Python's configparser reads it (no interpolation, duplicates allowed, keys
// as written), as UTF-8 behind its byte-order mark or as Windows-1252: "section|key=value" per
// key, in file order. Sections are told apart by their exact letter case.
QStringList configparserLines(const QString& Path);

// One key of a settings file as crudini reads it; empty when it is missing.
QString crudiniGet(const QString& Path, const QString& Section, const QString& Key);
// crudini writes one key ("key=value"), another program changing the file; true when it did.
bool crudiniSet(const QString& Path, const QString& Section, const QString& Key,
                const QString& Value);

} // namespace vantu::testing
