#pragma once
// Bar patterns as whole words of modules, built at compile time from the tables of the
// standards and written into a row by the row writer.

#include "barcode/MonoRaster.h"

#include <cstdint>
#include <string_view>

namespace vantu::barcode {

// Up to 32 modules: the `count` low bits of `bits`, the first module in the highest, 1 dark.
struct Modules {
    uint32_t bits = 0;
    int count = 0;

    constexpr Modules then(Modules next) const {
        return {(bits << next.count) | next.bits, count + next.count};
    }
};

inline void put(RowWriter& writer, Modules m) {
    writer.put(m.bits, m.count);
}

// A module string ('1' dark, '0' light).
constexpr Modules modules(std::string_view text) {
    Modules m;
    for (char c : text)
        m = m.then({c == '1' ? 1u : 0u, 1});
    return m;
}

// Alternating element widths, dark first unless startWithSpace.
constexpr Modules widthModules(std::string_view widths, bool startWithSpace = false) {
    Modules m;
    bool bar = !startWithSpace;
    for (char w : widths) {
        const int n = w - '0';
        m = m.then({bar ? (1u << n) - 1 : 0u, n});
        bar = !bar;
    }
    return m;
}

// A narrow/wide pattern ("NWN…", dark first) with the given wide width.
constexpr Modules narrowWideModules(std::string_view pattern, int wide) {
    Modules m;
    bool bar = true;
    for (char e : pattern) {
        const int n = e == 'W' ? wide : 1;
        m = m.then({bar ? (1u << n) - 1 : 0u, n});
        bar = !bar;
    }
    return m;
}

} // namespace vantu::barcode
