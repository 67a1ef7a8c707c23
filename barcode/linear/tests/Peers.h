#pragma once
// The independent tools the bar patterns are checked against: zint's module dump and the
// ZXing and ZBar readers.

#include "barcode/linear/tests/LinearcodeLib.h"
#include "platform/testing/Peer.h"
#include "platform/testing/ZintDump.h"

#include <optional>
#include <string>
#include <vector>

namespace lctest {

using vantu::testing::narrowWide;
using vantu::testing::peerReady;
using vantu::testing::zintRows;

// A row padded with white to whole hexadecimal digits, as zint's dump writes it.
std::string padToNibble(std::string row);

// Renders the line at the given pixels per module with quiet zones, writes a PNG and
// returns what ZXingReader reads (the bytes it reports), or nothing.
std::optional<std::string> readWithZXing(const Line& line, int pixelsPerModule);
std::optional<std::string> readWithZBar(const Line& line, int pixelsPerModule);

} // namespace lctest
