#pragma once

#include <QString>

#include <string>

namespace vantu::evaluator {

// The analyser's Windows-1252 text and the interface's wide text, both ways. ToAnsi takes text
// the code page holds: what comes from outside is checked first (UnfitText, CheckedAnsi).
std::string ToAnsi(const QString& Text);
QString FromAnsi(const std::string& Text);
// A text computed while a formula runs (a date in the user's language, a phrase): raises a
// formula error naming the first character the code page cannot hold, as the formula cannot
// work with it and must not give another text in its place.
std::string CheckedAnsi(const QString& Text);
// The message of a text a formula cannot work with, naming that character; empty when the code
// page holds all of Text.
QString UnfitText(const QString& Text);
// The formula error of reading the variable Name whose text Value the code page cannot hold
// (the character by its code: the formula's messages are Windows-1252); empty when it holds it.
std::string UnfitValue(const QString& Name, const QString& Value);

// A real as the user writes it: up to 15 significant digits, the user's decimal separator.
std::string RealText(double Value);

// The letters a to z changed to A to Z (or back); every other character stays.
inline char UpperAscii(char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}
std::string UpperAscii(std::string Text);
std::string LowerAscii(std::string Text);

} // namespace vantu::evaluator
