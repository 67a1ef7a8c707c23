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
// ZBar's lines, the last line break dropped; `options` go to zbarimg as they are.
std::optional<std::string> readWithZBar(const Line& line, int pixelsPerModule,
                                        const std::string& options = "");
// What ZXing (through its Python binding) reads when it must find an EAN/UPC add-on: the
// main symbol's digits, a space and the add-on's digits; nothing without an add-on.
std::optional<std::string> readWithZXingAddOn(const Line& line, int pixelsPerModule);

} // namespace lctest
