#pragma once
// The records in which a reader program of the program folder (AccessReader, ExcelReader)
// answers the database layer: a tag byte, the payload's length in four bytes (little-endian),
// the payload. Each reader names its own tags and payloads (STAccessStream.h,
// STExcelStream.h). No Qt here: the programs link their library alone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantu::tablestore::reader {

// Header bytes of a record.
inline constexpr std::size_t RecordHead = 5;
// The number the layer sends when it asks for none of what the program listed.
inline constexpr std::uint32_t NoChoice = 0xFFFFFFFF;

// A payload being written.
class TPayload {
public:
    TPayload& u8(std::uint8_t Value) {
        m_bytes.push_back(static_cast<char>(Value));
        return *this;
    }
    TPayload& u32(std::uint32_t Value) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
        return *this;
    }
    TPayload& i32(std::int32_t Value) { return u32(static_cast<std::uint32_t>(Value)); }
    TPayload& u64(std::uint64_t Value) {
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
        return *this;
    }
    // Bytes to the end of the payload.
    TPayload& rest(std::string_view Value) {
        m_bytes.append(Value);
        return *this;
    }
    // The whole record; Tag is a reader's tag, an enumeration of char.
    template <class TTag> std::string record(TTag Tag) const {
        std::string out(1, static_cast<char>(Tag));
        TPayload length;
        length.u32(static_cast<std::uint32_t>(m_bytes.size()));
        return out + length.m_bytes + m_bytes;
    }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

// A payload being read: every read fails, leaving nothing, past its end.
class TPayloadReader {
public:
    explicit TPayloadReader(std::string_view Bytes) : m_bytes(Bytes) {}
    bool u8(std::uint8_t& Value) {
        if (m_bytes.empty())
            return false;
        Value = static_cast<std::uint8_t>(m_bytes.front());
        m_bytes.remove_prefix(1);
        return true;
    }
    bool u32(std::uint32_t& Value) {
        if (m_bytes.size() < 4)
            return false;
        Value = 0;
        for (int i = 0; i < 4; ++i)
            Value |= std::uint32_t(static_cast<std::uint8_t>(m_bytes[std::size_t(i)])) << (8 * i);
        m_bytes.remove_prefix(4);
        return true;
    }
    bool i32(std::int32_t& Value) {
        std::uint32_t value = 0;
        if (!u32(value))
            return false;
        Value = static_cast<std::int32_t>(value);
        return true;
    }
    bool u64(std::uint64_t& Value) {
        if (m_bytes.size() < 8)
            return false;
        Value = 0;
        for (int i = 0; i < 8; ++i)
            Value |= std::uint64_t(static_cast<std::uint8_t>(m_bytes[std::size_t(i)])) << (8 * i);
        m_bytes.remove_prefix(8);
        return true;
    }
    bool bytes(std::string_view& Value, std::size_t Length) {
        if (m_bytes.size() < Length)
            return false;
        Value = m_bytes.substr(0, Length);
        m_bytes.remove_prefix(Length);
        return true;
    }
    std::string_view rest() {
        const std::string_view value = m_bytes;
        m_bytes = {};
        return value;
    }
    bool atEnd() const { return m_bytes.empty(); }

private:
    std::string_view m_bytes;
};

} // namespace vantu::tablestore::reader
