#include "platform/com/Guid.h"

#include "platform/error/EVantuError.h"

#include <QHashFunctions>

#include <cstdio>

namespace vantu {

std::optional<TGUID> TGUID::fromString(const QString& text) {
    const QByteArray latin = text.toLatin1();
    if (latin.size() != text.size())
        return std::nullopt;
    return fromString(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

std::string TGUID::toStdString() const {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", D1,
                  D2, D3, D4[0], D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
    return buffer;
}

QString TGUID::toString() const {
    return QString::fromLatin1(toStdString());
}

std::array<std::uint8_t, 16> TGUID::toBytes() const noexcept {
    std::array<std::uint8_t, 16> b{};
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(D1 >> (8 * i));
    b[4] = static_cast<std::uint8_t>(D2);
    b[5] = static_cast<std::uint8_t>(D2 >> 8);
    b[6] = static_cast<std::uint8_t>(D3);
    b[7] = static_cast<std::uint8_t>(D3 >> 8);
    for (int i = 0; i < 8; ++i)
        b[8 + i] = D4[i];
    return b;
}

TGUID TGUID::fromBytes(const std::uint8_t* b) noexcept {
    TGUID g;
    g.D1 = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
    g.D2 = static_cast<std::uint16_t>(b[4] | b[5] << 8);
    g.D3 = static_cast<std::uint16_t>(b[6] | b[7] << 8);
    for (int i = 0; i < 8; ++i)
        g.D4[i] = b[8 + i];
    return g;
}

QString GUIDToString(const TGUID& g) {
    return g.toString();
}

TGUID StringToGUID(const QString& text) {
    const std::optional<TGUID> g = TGUID::fromString(text);
    if (!g)
        throw EVantuError("EConvertError",
                          ("'" + text + "' is not a valid GUID value").toStdString());
    return *g;
}

std::size_t qHash(const TGUID& g, std::size_t seed) noexcept {
    const auto bytes = g.toBytes();
    return qHashBits(bytes.data(), bytes.size(), seed);
}

} // namespace vantu

std::size_t std::hash<vantu::TGUID>::operator()(const vantu::TGUID& g) const noexcept {
    const auto bytes = g.toBytes();
    return qHashBits(bytes.data(), bytes.size(), 0);
}
