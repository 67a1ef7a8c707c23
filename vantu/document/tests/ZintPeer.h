#pragma once
// zint as an independent reference for the barcode tests: its module rows and its
// human-readable text.

#include <string>
#include <vector>

namespace doctest_zint {

bool available();
// Module rows ('1' black) of zint's dump; empty when zint refuses the data.
std::vector<std::string> rows(const std::string& symbology, const std::string& data,
                              const std::string& options = "");
// The human-readable text zint prints under the symbol (its text elements joined).
std::string text(const std::string& symbology, const std::string& data,
                 const std::string& options = "");
// The modules up to the last black one.
int width(const std::string& row);
// Bars and spaces as N (narrow) and W (wide), for symbologies drawn at another ratio.
std::string narrowWide(const std::string& row);

} // namespace doctest_zint
