#pragma once
// The independent tools the bar patterns are checked against: zint's module dump and the
// ZXing and ZBar readers.

#include "barcode/linear/tests/LinearcodeLib.h"
#include "platform/testing/Command.h"

#include <optional>
#include <string>
#include <vector>

namespace lctest {

using vantu::testing::programAvailable;

// Module rows of zint's --dump for the symbology and data; empty when zint fails.
std::vector<std::string> zintRows(const std::string& symbology, const std::string& data,
                                  const std::string& options = "");
// A row padded with white to whole hexadecimal digits, as zint's dump writes it.
std::string padToNibble(std::string row);
// The row's bars and spaces as narrow (N) or wide (W) elements, quiet zones dropped; for
// symbologies drawn at another wide-to-narrow ratio than zint's.
std::string narrowWide(const std::string& row);

// Renders the line at the given pixels per module with quiet zones, writes a PNG and
// returns what ZXingReader reads (the bytes it reports), or nothing.
std::optional<std::string> readWithZXing(const Line& line, int pixelsPerModule);
std::optional<std::string> readWithZBar(const Line& line, int pixelsPerModule);

} // namespace lctest
