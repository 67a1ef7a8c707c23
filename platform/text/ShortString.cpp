#include "platform/text/ShortString.h"

#include "platform/text/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace vantu {

QByteArray toShortString(const QString& text) {
    QByteArray bytes = toCp1252(text);
    if (bytes.size() > kShortStringMax)
        bytes.truncate(kShortStringMax);
    bytes.prepend(static_cast<char>(bytes.size()));
    return bytes;
}

QString fromShortString(const uint8_t* p) {
    if (!p)
        return {};
    return fromCp1252(reinterpret_cast<const char*>(p + 1), p[0]);
}

std::string shortStringBytes(const uint8_t* p) {
    if (!p)
        return {};
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

void writeShortString(uint8_t* buf256, std::string_view bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), kShortStringMax);
    buf256[0] = static_cast<uint8_t>(n);
    if (n)
        std::memcpy(buf256 + 1, bytes.data(), n);
}

} // namespace vantu
