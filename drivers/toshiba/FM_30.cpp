/*
 * Supplies what the B-30 family adds to the common printer class: defaults, barcode list, resident
 * font metrics, saved feed adjustment, control commands and status decoding. Most overrides run
 * the base version first and then add to its result or replace it. Font questions go through one
 * table lookup, and sizes are expressed as whole multiples of a font's dot height. The size list
 * and the multiplier calculation are inverses of each other and have to keep the same limit.
 */
#include "drivers/toshiba/FM_30.h"

#include "common/zUtils.h"
#include "drivers/engine/SettingsKeys.h"
#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecFonts.h"
#include "platform/numeric/Rounding.h"

#include <cmath>

namespace vantu::toshiba {

namespace {

int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

// The metric getters and the style list all look a font up here, so they answer from the same
// table.
const TTecFont& fontOf(const QString& Name) {
    return findTecFont(fontsB30(), otherFontB30(), Name);
}

const drvengine::TSettingsKeys<TFM_30>& familyKeys() {
    // Built once, on the first call, and shared by loading and saving, so both use the same key
    // name and bounds.
    static const drvengine::TSettingsKeys<TFM_30> keys = [] {
        drvengine::TSettingsKeys<TFM_30> k;
        k.integer("Ajust Y Avance", &TFM_30::FeedAdjust, 0, -MaxAdjustment, MaxAdjustment);
        return k;
    }();
    return keys;
}

// The barcode kinds of the family with their type codes, in list order, and the widths in dots
// of the ratio indexes 1 to 4.
struct TBarcodeRow {
    uint16_t Kind;
    const char* Code;
    uint8_t Widths[4];
};
// The order here is the order of the list, and the 23 rows must match the count set in
// buildBarcodeList. A width of 0 fills the fourth place of rows with only three ratios.
constexpr TBarcodeRow BarcodeRows[] = {
    {1, "0", {3, 4, 5, 0}},  {11, "I", {3, 4, 5, 0}}, {12, "J", {3, 4, 5, 0}},
    {23, "D", {3, 4, 5, 0}}, {2, "5", {3, 4, 5, 0}},  {4, "7", {3, 4, 5, 0}},
    {5, "8", {3, 4, 5, 0}},  {22, "E", {3, 4, 5, 0}}, {3, "6", {3, 4, 5, 0}},
    {9, "G", {3, 4, 5, 0}},  {10, "H", {3, 4, 5, 0}}, {24, "F", {3, 4, 5, 0}},
    {13, "K", {3, 4, 5, 0}}, {14, "L", {3, 4, 5, 0}}, {15, "M", {3, 4, 5, 0}},
    {7, "9", {2, 3, 4, 5}},  {6, "A", {2, 3, 4, 5}},  {8, "C", {2, 3, 4, 5}},
    {17, "1", {2, 3, 4, 5}}, {18, "2", {2, 4, 5, 6}}, {20, "4", {2, 2, 3, 5}},
    {19, "3", {2, 2, 3, 5}}, {21, "B", {2, 2, 3, 5}}};

} // namespace

TFM_30::TFM_30(const drvengine::TDriverPlace& Place, const QString& ModelName,
               const QString& IniFileName)
    : TMark(Place, ModelName, IniFileName) {}

void TFM_30::SetModelDefaults() {
    // The base comes first so that the family's values replace the common ones.
    TMark::SetModelDefaults();
    SetMediaCount(11);
    Data().MediaValue4 = 16;
    SetResetLetters("IJKF");
    SetFontFileName(QString::fromLatin1(ScreenFontB30));
    buildBarcodeList();
}

void TFM_30::buildBarcodeList() {
    SetBarcodeItemCount(23);
    SetBarcodeSetting(8, 18);
    SetBarcodeSetting(9, 5);
    // Without an initialised list there are no items to fill, and the rows are not applied.
    if (!BarcodeList().Initialise())
        return;
    std::vector<drvengine::TBarCode>& items = BarcodeList().Items;
    for (size_t i = 0; i < items.size() && i < std::size(BarcodeRows); ++i) {
        drvengine::TBarCode& item = items[i];
        item.TypeCode = BarcodeRows[i].Kind;
        item.CommandName = BarcodeRows[i].Code;
        // Entry 0 of the ratio table is left alone, and the bound of 4 keeps n - 1 inside Widths.
        // For kind 18, index 2 becomes {4, 4, 0, 0, 0, 0}.
        for (size_t n = 1; n < item.RatioTable.size() && n <= 4; ++n) {
            const uint8_t dots = BarcodeRows[i].Widths[n - 1];
            item.RatioTable[n] = {dots, dots, 0, 0, 0, 0};
        }
    }
}

int32_t TFM_30::GetFontMultiplier(int32_t FontHeight, int32_t Size) {
    if (FontHeight <= 0)
        return 1;
    // A point is 1/72 inch. At 300 dots per inch, size 24 with a font 50 dots high gives 300 x 24
    // / 50 / 72 = 2.
    const int32_t m = roundToInt(static_cast<double>(GetResolutionY()) * Size / FontHeight / 72.0);
    return m <= 0 || m >= 20 ? 1 : m;
}

int32_t TFM_30::GetFontCellWidth(const QString& FontName) {
    return fontOf(FontName).CellWidth;
}

int32_t TFM_30::GetFontGap(const QString& FontName) {
    return fontOf(FontName).Gap;
}

int32_t TFM_30::GetFontHeight(const QString& FontName) {
    return fontOf(FontName).Height;
}

int32_t TFM_30::GetFontWeight(const QString& FontName) {
    return fontOf(FontName).Weight;
}

void TFM_30::LoadSettings() {
    TMark::LoadSettings();
    familyKeys().Load(*this, GetSettingsFile(), GetIniSection());
}

bool TFM_30::SaveSettings() {
    // The answer reports the base's save alone; the family keys are written whatever it was.
    const bool saved = TMark::SaveSettings();
    familyKeys().Save(*this, GetSettingsFile(), GetIniSection());
    return saved;
}

int32_t TFM_30::GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) {
    // Each format takes exactly three texts, matching the arguments passed below. Other kinds go
    // to the base.
    const char* format = Kind == 1   ? "%sXC;B%s%s"
                         : Kind == 2 ? "%sXC;R%s%s"
                         : Kind == 4 ? "%sXC%s%s"
                                     : nullptr;
    if (format == nullptr)
        return TMark::GetControlCommand(Kind, Text, Value);
    Text = tecFormat(format, P(), T1(), T2());
    // The length counts the trailer as well, although Text does not contain it.
    Value = static_cast<int32_t>(Text.size()) + GetTrailerLength();
    return 0;
}

int32_t TFM_30::TranslateStatus(const QByteArray& Reply, TTecStatus& Status) {
    int32_t count = 0;
    // A refused reply leaves Status untouched, and Reply[2] is read only once the reply has been
    // accepted.
    if (!readStatusCount(Reply, count))
        return -1;
    Status.Count = count;
    struct TState {
        char Character;
        int32_t Code;
        int32_t Severity;
    };
    // A character not listed here keeps the Code and Severity the caller passed in, and the method
    // still answers 0. 'P' gives code 907 with severity 2.
    static constexpr TState States[] = {{0, 900, 0},   {'A', 900, 0}, {'H', 901, 1}, {'P', 907, 2},
                                        {'B', 913, 1}, {'D', 914, 1}, {'`', 916, 1}};
    for (const TState& state : States)
        if (Reply[2] == state.Character) {
            Status.Code = state.Code;
            Status.Severity = state.Severity;
            break;
        }
    return 0;
}

int32_t TFM_30::CheckFormat() {
    const int32_t answer = TMark::CheckFormat();
    const double half = std::abs(GetLabelHeight()) / 2;
    // Exactly half still passes: with a height of 100, an adjustment of 50 or -50 is accepted and
    // 51 gives 2. This answer takes the place of whatever the base returned.
    if (std::abs(FeedAdjust) > half || std::abs(Settings().CutterAdjust) > half)
        return 2;
    return answer;
}

void TFM_30::ListPrinterFonts(QStringList& Strings) {
    for (const TTecFont& font : fontsB30())
        Strings << QString::fromLatin1(font.Name);
}

void TFM_30::ListFontSizes(const QString& FontName, QStringList& Strings) {
    const int32_t height = GetFontHeight(FontName);
    // 19 is the largest multiplier GetFontMultiplier accepts. With a height of 50 dots at 300 dots
    // per inch, the first sizes are 12 and 24, which convert back to 1 and 2.
    for (int32_t i = 1; i <= 19; ++i)
        Strings << QString::number(
            roundToInt(static_cast<double>(i) * height * 72 / GetResolutionY()));
}

void TFM_30::ListFontStyles(const QString& FontName, QStringList& Strings) {
    const int32_t style = fontOf(FontName).Style;
    // One entry is appended: the style number followed directly by its translated name.
    Strings << QString::number(style) + TranslateText(QString::fromLatin1(styleName(style)));
}

// Uses the multiplier the size really yields, so the width describes the printable size nearest to
// the one asked for. Size is only read, and the unnamed resolution argument keeps its value.
void TFM_30::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t&,
                            double& Scale, int32_t& Weight) {
    const int32_t height = GetFontHeight(FontName);
    const int32_t m = GetFontMultiplier(height, Size);
    Width = GetCharWidth(FontName, m) / GetResolutionX();
    Scale = static_cast<double>(height) / GetFontCellWidth(FontName);
    Weight = GetFontWeight(FontName);
}

int32_t TFM_30::GetTextOffsetY(int32_t Size, const QString& FontName) {
    const int32_t m = GetFontMultiplier(GetFontHeight(FontName), Size);
    return roundToInt(static_cast<double>(m) * GetFontGap(FontName) / GetResolutionX());
}

bool TFM_30::IsBarcodeTypeSupported(int32_t Type) {
    // Narrower than the barcode table: kinds 22, 23 and 24 have rows there but answer false here.
    return (Type >= 1 && Type <= 15) || (Type >= 17 && Type <= 21);
}

} // namespace vantu::toshiba
