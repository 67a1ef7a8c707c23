#pragma once
// RSS-14 (GS1 DataBar Omnidirectional) and RSS-14 Stacked.

#include "barcode/linear/Linearcode.h"
#include "barcode/linear/uBCPriv.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantu::linearcode::rss14 {

using Characters = std::array<TRss14DataCharacter, 4>;

bool isValid(std::string_view data);
Characters dataCharacters(std::string_view data);
int32_t modulo79(const TRss14DataCharacter* characters);
std::string check(std::string_view data);

MonoRaster singleLine(std::string_view data);
MonoRaster topLines(std::string_view data);
MonoRaster bottomLines(std::string_view data);
MonoRaster stackedLines(std::string_view data, int32_t separatorHeight);
// The 50 pixels of a stacked row, pixel x at bit 63 - x (1 black).
using Row = uint64_t;
// Separator between two given rows.
MonoRaster separator(Row above, Row below, int32_t height);

} // namespace vantu::linearcode::rss14
