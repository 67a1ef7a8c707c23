#pragma once
// Small helpers shared by the family tests.

#include "barcode/linear/tests/LinearcodeLib.h"
#include "barcode/linear/tests/Peers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lctest {

inline std::vector<int> bytes(const std::string& text) {
    return std::vector<int>(reinterpret_cast<const unsigned char*>(text.data()),
                            reinterpret_cast<const unsigned char*>(text.data()) + text.size());
}

inline std::string chars(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Exact comparison of our row (symbol part only) with zint's dump row.
inline void expectSameModules(const std::string& ours, const std::string& zint,
                              const std::string& what) {
    EXPECT_EQ(padToNibble(ours), zint) << what;
}

} // namespace lctest
