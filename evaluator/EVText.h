#pragma once

#include <QString>

#include <string>

namespace vantu::evaluator {

// The analyser's Windows-1252 text and the interface's wide text, both ways.
std::string ToAnsi(const QString& Text);
QString FromAnsi(const std::string& Text);

// A real as the user writes it: up to 15 significant digits, the user's decimal separator.
std::string RealText(double Value);

// The letters a to z changed to A to Z (or back); every other character stays.
inline char UpperAscii(char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}
std::string UpperAscii(std::string Text);
std::string LowerAscii(std::string Text);

} // namespace vantu::evaluator
