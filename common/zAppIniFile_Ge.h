#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Typed access to the settings file named by CurrentIniFileName of the program state in use
// (ProgramState.h), through the shared settings object of the Data library. A caller sets
// CurrentIniFileName right before each call. While it is empty, or while no settings server is
// reachable, reads give their Default (a section listing stays as it was) and writes do nothing.
namespace vantu {

// Any integer but 0 is true; a value that is not an integer gives Default and is logged.
bool ReadIniBool(const QString& Section, const QString& Ident, bool Default);
// A value that is not an integer gives Default and is logged.
int32_t ReadIniInteger(const QString& Section, const QString& Ident, int32_t Default);
QString ReadIniString(const QString& Section, const QString& Ident, const QString& Default);
// '.' or ',' as the decimal separator. A missing or empty value gives Default; a value that
// is not a number gives Default too and is logged.
double ReadIniFloat(const QString& Section, const QString& Ident, double Default);
// As ReadIniFloat, but a value that is not a number gives WhenMalformed.
double ReadIniFloat(const QString& Section, const QString& Ident, double Default,
                    double WhenMalformed);
// Adds one "key=value" line per key of the section.
void ReadIniSectionValues(const QString& Section, QStringList& Strings);
// Writes the current file to disk; raises EIniFileError when it cannot be written.
void UpdateIniFile();

void WriteIniBool(const QString& Section, const QString& Ident, bool Value);
void WriteIniInteger(const QString& Section, const QString& Ident, int32_t Value);
void WriteIniString(const QString& Section, const QString& Ident, const QString& Value);
// General format, 15 significant digits, '.' as the decimal separator.
void WriteIniFloat(const QString& Section, const QString& Ident, double Value);

// Notes a value that could not be read and was replaced by its default.
void LogMalformedIniValue(const QString& MethodName, const QString& Section, const QString& Ident,
                          const QString& Text);

} // namespace vantu
