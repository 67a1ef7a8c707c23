#pragma once

#include <string>
#include <vector>

namespace vantu::testing {

// The module rows zint draws for a symbol: `zint --dump` with the given arguments (quote the
// data with shellQuoted), each row as '0'/'1' characters, one per module. zint pads a row to
// whole hexadecimal digits; callers cut it to the symbol's width.
std::vector<std::string> zintDumpRows(const std::string& arguments);

} // namespace vantu::testing
