#pragma once

#include <QByteArray>

#include <cstdint>

// Hand encoding of component-stream values for fixtures: each helper lays the bytes out
// field by field, independently of the writer under test.
namespace vantu::document::testing {

inline QByteArray bytes(std::initializer_list<uint8_t> b) {
    QByteArray a;
    for (uint8_t x : b)
        a.append(char(x));
    return a;
}

// A short string: length byte, then the characters.
inline QByteArray str(const char* s) {
    QByteArray a(s);
    return char(a.size()) + a;
}

// A property name followed by a value.
inline QByteArray prop(const char* name, const QByteArray& value) {
    return str(name) + value;
}

inline QByteArray int8(int8_t v) {
    return bytes({2, uint8_t(v)});
}
inline QByteArray int16(int16_t v) {
    return bytes({3, uint8_t(v), uint8_t(uint16_t(v) >> 8)});
}
inline QByteArray int32(int32_t v) {
    const auto u = uint32_t(v);
    return bytes({4, uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)});
}
inline QByteArray ident(const char* s) {
    return char(7) + str(s);
}
inline QByteArray string(const char* s) {
    return char(6) + str(s);
}
inline QByteArray boolean(bool b) {
    return bytes({uint8_t(b ? 9 : 8)});
}

// tagExtended with an explicit 64-bit mantissa (integer bit included) and the biased exponent.
inline QByteArray extended(uint64_t mantissa, uint16_t exponent) {
    QByteArray a(1, char(5));
    for (int i = 0; i < 8; ++i)
        a.append(char(uint8_t(mantissa >> (8 * i))));
    a.append(char(uint8_t(exponent)));
    a.append(char(uint8_t(exponent >> 8)));
    return a;
}
// A few exact values: v = mantissa / 2^63 * 2^(exponent - 16383).
inline QByteArray ext1() {
    return extended(0x8000000000000000ull, 0x3FFF);
}
inline QByteArray ext2_5() {
    return extended(0xA000000000000000ull, 0x4000);
}
inline QByteArray ext10() {
    return extended(0xA000000000000000ull, 0x4002);
}
inline QByteArray ext20() {
    return extended(0xA000000000000000ull, 0x4003);
}
inline QByteArray ext30() {
    return extended(0xF000000000000000ull, 0x4003);
}
inline QByteArray ext40() {
    return extended(0xA000000000000000ull, 0x4004);
}
inline QByteArray ext100() {
    return extended(0xC800000000000000ull, 0x4005);
}
inline QByteArray ext3() {
    return extended(0xC000000000000000ull, 0x4000);
}
inline QByteArray ext6() {
    return extended(0xC000000000000000ull, 0x4001);
}
inline QByteArray ext12() {
    return extended(0xC000000000000000ull, 0x4002);
}
inline QByteArray ext50() {
    return extended(0xC800000000000000ull, 0x4004);
}

// tagWString: the count of UTF-16 units, then the units, low byte first.
inline QByteArray wstring(const char16_t* s) {
    QByteArray units;
    for (; *s; ++s)
        units += bytes({uint8_t(*s), uint8_t(*s >> 8)});
    const auto n = uint32_t(units.size() / 2);
    return bytes({18, uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)}) + units;
}
// tagSet: the member names, then an empty name.
inline QByteArray set(std::initializer_list<const char*> members) {
    QByteArray a(1, char(11));
    for (const char* m : members)
        a += str(m);
    return a + char(0);
}
// tagList, the values, tagEnd.
inline QByteArray list(const QByteArray& values = {}) {
    return char(1) + values + char(0);
}

// A root component: signature, class name, empty name, properties, two ends.
inline QByteArray component(const char* className, const QByteArray& properties) {
    return QByteArray("TPF0") + str(className) + str("") + properties + bytes({0, 0});
}

} // namespace vantu::document::testing
