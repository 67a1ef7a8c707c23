#pragma once

#include <QString>

#include <bitset>
#include <cstdint>

// The checks of entered values and of names, for the free entry and for the field and format
// dialogs. Messages are in the user's language.
namespace vantu::data {

// A set of Windows-1252 characters, by byte value.
using TCharSet = std::bitset<256>;

// The sets the dialogs check numbers, letters and captions with.
// - 0..9 and the decimal separator of the locale
TCharSet numberCharSet();
// A..Z a..z
TCharSet letterCharSet();
// blank - 0..9 A..Z _ a..z
TCharSet captionCharSet();

// Every character is one of A to Z or a to z; else "Value is not alphabetic".
bool IsAlphabetical(const QString& Text, QString& Message);
// Every character has a code of 32 or more; else "Value is not alphanumeric".
bool IsAlphanumerical(const QString& Text, QString& Message);
// Text is a number with the locale's decimal separator; else "Value is not numeric".
bool IsNumericValue(const QString& Text, QString& Message);
// The length lies within the limits that are checked; the maximum's message wins.
bool CheckLength(const QString& Text, QString& Message, bool CheckMax, bool CheckMin, int32_t Max,
                 int32_t Min);
// Text lies within the limits, compared character by character in the code page's byte order
// (0..9 < A..Z < a..z), characters outside the code page after all others, by their code.
bool CheckStringLimits(const QString& Text, QString& Message, bool CheckMax, bool CheckMin,
                       const QString& MaxValue, const QString& MinValue);
// Value lies within the limits that are checked.
bool CheckNumberLimits(QString& Message, bool CheckMin, bool CheckMax, double Max, double Min,
                       double Value);
// Text holds a character a field or format name may not hold: ! " # & ( ) * + , - . / : ; <
// = > ? [ ] ^ ` { | } ~ or the Windows-1252 characters £ § ° ².
bool HasInvalidNameChar(const QString& Text);
// Every character is a blank (also for the empty text).
bool IsAllSpaces(const QString& Text);
// False, with a warning naming the characters outside Allowed, when there are any.
bool CheckValidChars(const QString& Text, const TCharSet& Allowed);
// The characters of a variable's name: the letters and digits of every script, the marks that
// join a letter (never first), and , - . @ _. Names are kept in any script everywhere they are
// stored.
bool IsNameChar(char32_t Ch, bool First);
// False, with a warning that names the refused characters in words ("Space", "Backslash", a
// visible one between quotes, an invisible one by its code), when the name holds any.
bool CheckNameChars(const QString& Name);
// A field name made from Text: no leading "$", digit or character a name may not begin with;
// after the first character only those of IsNameChar; "Field" when nothing is left.
QString MakeValidName(const QString& Text);

} // namespace vantu::data
