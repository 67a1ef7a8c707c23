#pragma once
// zint as the reference for bar and module patterns and for the human-readable text.

#include <string>
#include <vector>

namespace vantu::testing {

// The module rows zint draws for a symbol: `zint --dump` with the given arguments (quote the
// data with shellQuoted), each row as '0'/'1' characters, one per module. zint pads a row to
// whole hexadecimal digits; callers cut it to the symbol's width.
std::vector<std::string> zintDumpRows(const std::string& arguments);

// The rows for a symbology (zint's name, "CODE128") and data; empty when zint refuses it.
std::vector<std::string> zintRows(const std::string& symbology, const std::string& data,
                                  const std::string& options = "");

// The human-readable text zint prints under the symbol (its text elements joined).
std::string zintText(const std::string& symbology, const std::string& data,
                     const std::string& options = "");

// The modules of a row up to its last black one.
int rowWidth(const std::string& row);

// A row's bars and spaces as N (narrow) or W (wide), quiet zones dropped: for symbologies drawn
// at another wide-to-narrow ratio than zint's.
std::string narrowWide(const std::string& row);

} // namespace vantu::testing
