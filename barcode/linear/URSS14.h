#pragma once
// RSS-14 (GS1 DataBar Omnidirectional) and RSS-14 Stacked.

#include "barcode/linear/Linearcode.h"
#include "barcode/linear/uBCPriv.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantu::linearcode::rss14 {

using Characters = std::array<TRss14DataCharacter, 4>;

bool isValid(std::string_view data);
Characters dataCharacters(std::string_view data);
int32_t modulo79(const TRss14DataCharacter* characters);
std::string check(std::string_view data);
// Element widths of the rows (first element a space for the single and the top row).
std::string singleRowWidths(std::string_view data);
std::string topRowWidths(std::string_view data);
std::string bottomRowWidths(std::string_view data);

BitmapLine singleLine(std::string_view data);
BitmapLine topLines(std::string_view data);
BitmapLine bottomLines(std::string_view data);
BitmapLine stackedLines(std::string_view data, int32_t separatorHeight);
// Separator between two given rows of 50 pixels.
BitmapLine separator(const std::vector<bool>& above, const std::vector<bool>& below,
                     int32_t height);

} // namespace vantu::linearcode::rss14
