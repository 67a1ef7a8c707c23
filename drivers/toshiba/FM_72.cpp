/*
 * Supplies the defaults, barcode list, font metrics, settings, control commands and status
 * decoding of one printer family on top of the common printer class. Loaded settings feed back
 * into behaviour: they choose the reset letters, answer one capability question and decide how
 * serious one status is. Font sizes are whole multiples of a font's dot height, limited to 8, and
 * the size list and the multiplier calculation must agree on that limit. Requests the family does
 * not handle itself pass to the base class.
 */
#include "drivers/toshiba/FM_72.h"

#include "common/zUtils.h"
#include "drivers/engine/SettingsKeys.h"
#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecFonts.h"
#include "platform/numeric/Rounding.h"

namespace vantu::toshiba {

namespace {

int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

// The single lookup behind the metric getters, the style list and the character code, so they all
// read the same font table.
const TTecFont& fontOf(const QString& Name) {
    return findTecFont(fontsB372(), otherFontB372(), Name);
}

const drvengine::TSettingsKeys<TFM_72>& familyKeys() {
    using R = TFM_72;
    // Built on the first call and used for both loading and saving, which keeps the key names
    // identical in both directions.
    static const drvengine::TSettingsKeys<R> keys = [] {
        drvengine::TSettingsKeys<R> k;
        k.integer("Ajust X Avance", &R::FeedAdjust, 0, -MaxAdjustment, MaxAdjustment)
            .integer("Write In Pause", &R::WriteInPause, 0)
            .boolean("Clear Memory", &R::ClearMemory, false)
            .boolean("Graphic in memory", &R::GraphicInMemory, false)
            .integer("Recover Mode", &R::RecoverMode, 0);
        return k;
    }();
    return keys;
}

struct TBarcodeRow {
    uint16_t Kind;
    const char* Code;
    uint8_t Widths[4];
};
// The rows follow list order, and their number must stay equal to the 21 set in buildBarcodeList.
// The first twelve have three ratios, with 0 in the fourth place.
constexpr TBarcodeRow BarcodeRows[] = {
    {1, "0", {5, 6, 8, 0}},  {11, "I", {5, 6, 8, 0}}, {12, "J", {5, 6, 8, 0}},
    {2, "5", {5, 6, 8, 0}},  {4, "7", {5, 6, 8, 0}},  {5, "8", {5, 6, 8, 0}},
    {3, "6", {5, 6, 8, 0}},  {9, "G", {5, 6, 8, 0}},  {10, "H", {5, 6, 8, 0}},
    {13, "K", {5, 6, 8, 0}}, {14, "L", {5, 6, 8, 0}}, {15, "M", {5, 6, 8, 0}},
    {7, "A", {3, 5, 6, 8}},  {6, "A", {3, 5, 6, 8}},  {16, "N", {3, 5, 6, 8}},
    {8, "C", {3, 5, 6, 8}},  {17, "1", {3, 5, 6, 8}}, {18, "2", {3, 6, 8, 9}},
    {20, "4", {3, 5, 6, 8}}, {19, "3", {3, 3, 5, 8}}, {21, "B", {3, 3, 5, 8}}};

} // namespace

TFM_72::TFM_72(const drvengine::TDriverPlace& Place, const QString& ModelName,
               const QString& IniFileName)
    : TMark(Place, ModelName, IniFileName) {}

void TFM_72::SetModelDefaults() {
    TMark::SetModelDefaults();
    SetMediaCount(20);
    Data().MediaValue4 = 16;
    Data().MediaValue2 = 2;
    SetMaxLineSize(9);
    // A starting value only: LoadSettings sets the letters again from the stored settings.
    SetResetLetters("FH");
    SetFontFileName(QString::fromLatin1(ScreenFontB372));
    SetMaxGraphicAreas(199);
    IssueModes = {{'C', "Continuous mode"}, {'D', "Peel off mode"}};
    // Must equal the number of entries in IssueModes above.
    IssueModeCount = 2;
    buildBarcodeList();
}

void TFM_72::buildBarcodeList() {
    SetBarcodeItemCount(21);
    SetBarcodeSetting(8, 16);
    SetBarcodeSetting(9, 5);
    if (!BarcodeList().Initialise())
        return;
    std::vector<drvengine::TBarCode>& items = BarcodeList().Items;
    // Stops at the shorter of the list and the table, so neither is read past its end.
    for (size_t i = 0; i < items.size() && i < std::size(BarcodeRows); ++i) {
        drvengine::TBarCode& item = items[i];
        item.TypeCode = BarcodeRows[i].Kind;
        item.CommandName = BarcodeRows[i].Code;
        // Ratio indexes start at 1 and the widths at 0; entry 0 keeps its value. For kind 18,
        // index 4 becomes {9, 9, 0, 0, 0, 0}.
        for (size_t n = 1; n < item.RatioTable.size() && n <= 4; ++n) {
            const uint8_t dots = BarcodeRows[i].Widths[n - 1];
            item.RatioTable[n] = {dots, dots, 0, 0, 0, 0};
        }
    }
}

int32_t TFM_72::GetFontMultiplier(int32_t FontHeight, int32_t Size) {
    if (FontHeight <= 0)
        return 1;
    const int32_t m = roundToInt(static_cast<double>(GetResolutionY()) * Size / FontHeight / 72.0);
    // A result above 8 falls back to 1, not to 8: at 300 dots per inch, size 108 with a font 50
    // dots high gives 9 and therefore 1.
    return m <= 0 || m > 8 ? 1 : m;
}

// The answer is in inches, with the correction added to the cell before scaling. Cell 20,
// correction 2 and multiplier 3 at 300 dots per inch give 66 / 300 = 0.22.
double TFM_72::GetCharWidth(const QString& FontName, int32_t Multiplier) {
    return static_cast<double>(GetFontCellWidth(FontName) + GetWidthCorrection(FontName)) *
           Multiplier / GetResolutionX();
}

int32_t TFM_72::GetFontCellWidth(const QString& FontName) {
    return fontOf(FontName).CellWidth;
}

int32_t TFM_72::GetFontGap(const QString& FontName) {
    const TTecFont& font = fontOf(FontName);
    // Exactly 300 dots per inch already takes the second gap.
    return GetResolutionX() < 300 ? font.Gap : font.GapAt300;
}

int32_t TFM_72::GetFontHeight(const QString& FontName) {
    return fontOf(FontName).Height;
}

int32_t TFM_72::GetWidthCorrection(const QString& FontName) {
    return fontOf(FontName).Correction;
}

int32_t TFM_72::GetFontWeight(const QString& FontName) {
    return fontOf(FontName).Weight;
}

void TFM_72::LoadSettings() {
    TMark::LoadSettings();
    familyKeys().Load(*this, GetSettingsFile(), GetIniSection());
    // Has to follow the base's load, as RewriteAllData must hold the stored value by then. It
    // replaces the letters set by SetModelDefaults.
    SetResetLetters(Settings().RewriteAllData ? "GFH" : "FH");
}

bool TFM_72::SaveSettings() {
    // The family keys are saved even when the base reports failure, and the base's result is what
    // the caller gets.
    const bool saved = TMark::SaveSettings();
    familyKeys().Save(*this, GetSettingsFile(), GetIniSection());
    return saved;
}

int32_t TFM_72::GetDeviceCaps(int32_t Index) {
    if (Index == 22)
        return 264;
    if (Index == 28)
        return 63;
    return TMark::GetDeviceCaps(Index);
}

int32_t TFM_72::GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) {
    // Only kinds 4 and 256 are built here; each format takes the three texts passed below.
    const char* format = Kind == 4 ? "%sWR%s%s" : Kind == 256 ? "%sWS%s%s" : nullptr;
    if (format == nullptr)
        return TMark::GetControlCommand(Kind, Text, Value);
    Text = tecFormat(format, P(), T1(), T2());
    // The trailer is counted in the length but is not part of Text.
    Value = static_cast<int32_t>(Text.size()) + GetTrailerLength();
    return 0;
}

int32_t TFM_72::GetCharCapability(char Char) {
    // The apostrophe command depends on the ClearMemory setting; other characters are left to the
    // base.
    if (Char == '\'')
        return ClearMemory ? 1 : 0;
    return TMark::GetCharCapability(Char);
}

// Code and severity are worked out separately from the same number. Status 15 gives code 915 with
// severity 1, and 51 gives 951 with severity 2.
int32_t TFM_72::TranslateStatus(const QByteArray& Reply, TTecStatus& Status) {
    int32_t count = 0;
    // On a refused reply the method leaves before Status is changed.
    if (!readStatusCount(Reply, count))
        return -1;
    Status.Count = count;
    const int32_t n = statusNumber(Reply);
    switch (n) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 25:
    case 40:
    case 41:
    case 43:
    case 44:
    case 45:
    case 50:
    case 51:
    case 54:
    case 55:
        Status.Code = 900 + n;
        break;
    // Numbers without a case keep the caller's Code. Severity is still set if one of the ranges
    // below covers them, as for 3 or 8; 42 changes neither.
    default:
        break;
    }
    // The first matching branch decides, so the single number 4 is handled before the range 1 to 3
    // and the ranges need no exception for it.
    if (n == 0 || n == 5 || n == 40 || n == 41 || n == 55)
        Status.Severity = 0;
    else if (n == 4)
        Status.Severity = WriteInPause == 1 ? 0 : 1;
    else if ((n >= 1 && n <= 3) || (n >= 11 && n <= 25) || n == 45)
        Status.Severity = 1;
    else if ((n >= 6 && n <= 10) || n == 43 || n == 44 || (n >= 50 && n <= 54))
        Status.Severity = 2;
    return 0;
}

void TFM_72::ListPrinterFonts(QStringList& Strings) {
    for (const TTecFont& font : fontsB372())
        Strings << QString::fromLatin1(font.Name);
}

void TFM_72::ListFontSizes(const QString& FontName, QStringList& Strings) {
    const int32_t height = GetFontHeight(FontName);
    // Ends at 8, the largest multiplier GetFontMultiplier accepts; a higher step would list a size
    // that prints at multiplier 1.
    for (int32_t i = 1; i <= 8; ++i)
        Strings << QString::number(
            roundToInt(static_cast<double>(i) * height * 72 / GetResolutionY()));
}

void TFM_72::ListFontStyles(const QString& FontName, QStringList& Strings) {
    const int32_t style = fontOf(FontName).Style;
    Strings << QString::number(style) + TranslateText(QString::fromLatin1(styleName(style)));
}

void TFM_72::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t&,
                            double& Scale, int32_t& Weight) {
    const int32_t height = GetFontHeight(FontName);
    const int32_t m = GetFontMultiplier(height, Size);
    // GetCharWidth has already divided by the horizontal resolution, so the width is not divided
    // again here.
    Width = GetCharWidth(FontName, m);
    Scale = static_cast<double>(height) / GetFontCellWidth(FontName);
    Weight = GetFontWeight(FontName);
}

void TFM_72::GetFontCharCode(const QByteArray& FontName, uint8_t& Code) {
    const TTecFont& font = fontOf(QString::fromLatin1(FontName));
    // A negative CodeByte means the font has no code, and Code then keeps the caller's value.
    if (font.CodeByte >= 0)
        Code = static_cast<uint8_t>(font.CodeByte);
}

int32_t TFM_72::GetTextOffsetY(int32_t Size, const QString& FontName) {
    // Both factors depend on the resolution: the multiplier is computed from it and the gap is
    // chosen by it. Multiplier 2 with a gap of 30 gives 60.
    return GetFontMultiplier(GetFontHeight(FontName), Size) * GetFontGap(FontName);
}

bool TFM_72::IsBarcodeTypeSupported(int32_t Type) {
    // Narrower than the barcode table: kinds 4, 5, 9 to 12 and 14 to 16 have rows there but answer
    // false here.
    return (Type >= 1 && Type <= 3) || (Type >= 6 && Type <= 8) || Type == 13 ||
           (Type >= 17 && Type <= 21);
}

} // namespace vantu::toshiba
