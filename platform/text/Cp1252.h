#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>

namespace vantu {

// The one codec between in-memory text and the 8-bit Windows-1252 bytes that files and
// interfaces hold. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) pass through as the control characters of the same value, as Windows does, so
// every byte survives a round trip. Characters the code page cannot hold become '?': a writer
// checks fitsCp1252 first and keeps such text otherwise (toTextFileBytes, a wide string) or
// refuses it with a message naming it.
QByteArray toCp1252(const QString& text);
// The same bytes into Out, which keeps its storage for the next text.
void toCp1252(QStringView text, std::string& out);
QString fromCp1252(const QByteArray& bytes);
QString fromCp1252(const char* data, qsizetype size);
// Whether the code page holds every character of Text, so that it comes back unchanged.
bool fitsCp1252(QStringView text);
// The first character of Text the code page cannot hold (both halves of a surrogate pair), for
// a message that names it; empty when it holds them all.
QString firstOutsideCp1252(QStringView text);

// The bytes of a text file of ours (settings files, lists, logs): Windows-1252 when the code
// page holds the whole text, so that such files stay byte for byte what they always were;
// otherwise UTF-8 behind its byte-order mark, so that no character is lost.
QByteArray toTextFileBytes(const QString& text);
// The text of such bytes: UTF-8 when they start with the byte-order mark, else Windows-1252.
QString fromTextFileBytes(const QByteArray& bytes);
// The UTF-8 byte-order mark, and whether bytes start with it.
QByteArray utf8ByteOrderMark();
bool startsWithUtf8Mark(const QByteArray& bytes);

} // namespace vantu
