#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>

namespace vantu {

// The one codec between in-memory text and the 8-bit Windows-1252 bytes that files and
// interfaces hold. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) pass through as the control characters of the same value, as Windows does, so
// every byte survives a round trip. Characters the code page cannot hold become '?'.
QByteArray toCp1252(const QString& text);
// The same bytes into Out, which keeps its storage for the next text.
void toCp1252(QStringView text, std::string& out);
QString fromCp1252(const QByteArray& bytes);
QString fromCp1252(const char* data, qsizetype size);
// Whether the code page holds every character of Text, so that it comes back unchanged.
bool fitsCp1252(QStringView text);

} // namespace vantu
