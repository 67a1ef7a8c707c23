#pragma once

#include <QString>
#include <QStringList>

namespace vantu::filer {
class TReader;
class TWriter;
} // namespace vantu::filer

// The list properties of users and profiles: a list marker, the strings, the end marker.
namespace vantu::accesscontrol {

void WriteStringList(filer::TWriter& Writer, const QStringList& Strings);
// Reads the strings into a list of its own and hands them back. When a value of the list is no
// string, the failure goes to the error log under Unit, ClassName and MethodName, what was read
// before it is kept, the rest of the list is stepped over and Whole becomes false; a list that
// cannot be stepped over raises, so the component is lost rather than read wrong.
QStringList ReadStringList(filer::TReader& Reader, const QString& Unit, const QString& ClassName,
                           const QString& MethodName, bool& Whole);

} // namespace vantu::accesscontrol
