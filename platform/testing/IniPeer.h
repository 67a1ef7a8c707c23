#pragma once

#include <QString>
#include <QStringList>

namespace vantu::testing {

// A settings file as Python's configparser reads it (no interpolation, duplicates allowed, keys
// as written), as UTF-8 behind its byte-order mark or as Windows-1252: "section|key=value" per
// key, in file order. Sections are told apart by their exact letter case.
QStringList configparserLines(const QString& Path);

// The value of a key as crudini reads it ("crudini --get"), blanks around it trimmed; empty
// for a missing key.
QString crudiniValue(const QString& Path, const QString& Section, const QString& Key);

} // namespace vantu::testing
