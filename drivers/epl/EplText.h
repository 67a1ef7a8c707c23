#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The pieces EPL2 commands are made of, and what keeps field data from acting as a command:
// quoted data escapes '"' and '\', a value line may hold neither CR nor LF, a quoted name
// holds neither quotes, backslashes nor control characters.
namespace vantu::epl {

inline constexpr const char* Crlf = "\r\n";

// Nearest whole number, halves to the even one.
int32_t roundDots(double Value);

// Data between double quotes, '"' and '\' escaped with a backslash.
QByteArray quoted(const QByteArray& Data);
// A name between double quotes, with '"', '\' and control characters dropped.
QByteArray quotedName(const QByteArray& Name);
// True when the data would end the value line it is sent on.
bool endsLine(const QByteArray& Data);

// The form name of a job: the file name after the last '/', '\' or ':', without its last four
// characters (the extension), shortened to 8 characters. A name the code page cannot hold keeps
// what it can, a "_" for each other character, and is always shortened, with the sum of its
// UTF-8 codes.
QByteArray formName(const QString& JobName);
// A name of more than 8 characters: its first 6 and the sum of its codes modulo 100.
QByteArray shortenFormName(const QByteArray& Name);

// The smallest count of rows, at least 1, that holds Quantity labels Across per row.
int32_t rowsForQuantity(int32_t Quantity, int32_t Across);

} // namespace vantu::epl
