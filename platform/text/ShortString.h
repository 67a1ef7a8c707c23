#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace vantu {

// Pascal short strings at a C boundary: one length byte, then at most 255 bytes of
// Windows-1252 text. Longer text is cut to 255 bytes.
constexpr int kShortStringMax = 255;

// Length byte followed by the encoded text.
QByteArray toShortString(const QString& text);
// Reads p[0] bytes after the length byte. A null pointer reads as empty text.
QString fromShortString(const uint8_t* p);

// Byte-level forms for callers that pass raw bytes and have no use for Qt strings.
std::string shortStringBytes(const uint8_t* p);
// buf256 must hold 256 bytes; the text is cut to 255.
void writeShortString(uint8_t* buf256, std::string_view bytes);

} // namespace vantu
