#pragma once

#include <QString>

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantu {

// A 128-bit identifier of classes and interfaces, laid out as the system's own GUID record
// (one 32-bit, two 16-bit and eight byte fields) so its bytes match files written elsewhere.
struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::array<std::uint8_t, 8> D4{};

    // Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hexadecimal digits in either case);
    // anything else gives nothing.
    static constexpr std::optional<TGUID> fromString(std::string_view text) noexcept;
    static std::optional<TGUID> fromString(const QString& text);
    static constexpr std::optional<TGUID> fromString(const char* text) noexcept {
        return fromString(std::string_view(text));
    }
    // For identifiers written in the code: a malformed literal stops the compilation.
    static consteval TGUID literal(const char* text);

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with capital hexadecimal digits.
    QString toString() const;
    std::string toStdString() const;

    // The 16 bytes as stored on disk: the three first fields little-endian, then D4.
    std::array<std::uint8_t, 16> toBytes() const noexcept;
    static TGUID fromBytes(const std::uint8_t* bytes) noexcept;

    constexpr bool isNull() const noexcept { return *this == TGUID{}; }

    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
    friend constexpr std::strong_ordering operator<=>(const TGUID&, const TGUID&) = default;
};

namespace guid_detail {

constexpr int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads `count` hexadecimal digits at `pos`; false when one is not a digit.
constexpr bool readHex(std::string_view text, std::size_t pos, std::size_t count,
                       std::uint32_t& value) noexcept {
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = hexValue(text[pos + i]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

} // namespace guid_detail

constexpr std::optional<TGUID> TGUID::fromString(std::string_view text) noexcept {
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        return std::nullopt;
    TGUID g;
    std::uint32_t v = 0;
    if (!guid_detail::readHex(text, 1, 8, v))
        return std::nullopt;
    g.D1 = v;
    if (!guid_detail::readHex(text, 10, 4, v))
        return std::nullopt;
    g.D2 = static_cast<std::uint16_t>(v);
    if (!guid_detail::readHex(text, 15, 4, v))
        return std::nullopt;
    g.D3 = static_cast<std::uint16_t>(v);
    constexpr std::size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (std::size_t i = 0; i < 8; ++i) {
        if (!guid_detail::readHex(text, bytePos[i], 2, v))
            return std::nullopt;
        g.D4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
}

consteval TGUID TGUID::literal(const char* text) {
    const auto g = fromString(std::string_view(text));
    if (!g)
        throw std::invalid_argument("malformed GUID literal");
    return *g;
}

// The text form; StringToGUID raises EConvertError "'<text>' is not a valid GUID value" for
// anything fromString refuses.
QString GUIDToString(const TGUID& g);
TGUID StringToGUID(const QString& text);

// For QHash and QSet keys.
std::size_t qHash(const TGUID& g, std::size_t seed = 0) noexcept;

} // namespace vantu

template <> struct std::hash<vantu::TGUID> {
    std::size_t operator()(const vantu::TGUID& g) const noexcept;
};
