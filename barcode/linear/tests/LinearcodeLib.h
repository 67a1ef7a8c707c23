#pragma once
// Test access to the real Linearcode.so of the program folder: every export is reached
// through LinearcodeProcByOrdinal, looked up by the ordinal our own copy of the table gives.

#include "barcode/MonoBitmap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lctest {

// Ordinal and name of every export, as the callers bind them.
const std::vector<std::pair<int, std::string>>& exportTable();

// A bitmap line as rows of '0' (white) and '1' (black).
struct Line {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    std::vector<std::string> rows;
    bool null = true;
};

// A 256-byte short-string buffer holding the text (cut at 255).
std::vector<uint8_t> shortString(std::string_view text);

class Lib {
public:
    static Lib& get();

    void* handle() const { return m_handle; }
    // The export with this name, through the ordinal table.
    void* proc(std::string_view name) const;
    void* procByOrdinal(int32_t ordinal) const;

    bool valid(std::string_view name, std::string_view data) const;
    std::string text(std::string_view name, std::string_view data) const;
    int32_t integer(std::string_view name, std::string_view data) const;
    Line bitmap(std::string_view name, std::string_view data) const;
    int32_t ratio(std::string_view name, std::string_view data, int32_t nb, int32_t ns, int32_t wb,
                  int32_t ws) const;
    // Converts a returned bitmap and frees it through FreeMonoBitmap.
    Line take(TMonoBitmap* bitmap) const;

private:
    Lib();
    void* m_handle = nullptr;
    void* (*m_byOrdinal)(int32_t) = nullptr;
    void (*m_free)(TMonoBitmap*) = nullptr;
};

// Folder of the running test executable (the program folder).
std::string programFolder();

} // namespace lctest
