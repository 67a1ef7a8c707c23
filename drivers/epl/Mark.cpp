/*
 * Supplies what the EPL2 models have in common on top of the engine's driver: default values,
 * barcode table, printer fonts with their measures, settings, and the names of fields and
 * pictures. Font questions go through one name lookup whose index also selects the correction
 * tables, and the text measures combine it with the resolution and the multiplier. The printer
 * data is reset with the defaults, filled from the settings file, and then read by the capability
 * and format checks. A label is written by the installed sequence.
 */
#include "drivers/epl/Mark.h"

#include "common/IniFileInterface.h"
#include "common/zUtils.h"
#include "drivers/epl/EplText.h"
#include "drivers/epl/MarkSequence.h"
#include "platform/text/Cp1252.h"

#include <map>

namespace vantu::epl {

namespace {

using TSizeTable = std::map<int32_t, double>;

// Dots added to the cell width, by font and size in points; others 1.
const TSizeTable WidthCorrection[5] = {
    {{6, 2.5}, {11, 2.5}, {17, 2}, {23, 2}, {28, 0}, {34, 2}, {40, 0.5}, {45, 2}},
    {{8, 2.5}, {16, 2}, {24, 2}, {32, 1.5}, {40, -0.5}, {48, 1.5}, {56, 0}, {64, 2}, {72, 0.5}},
    {{9, 1.75},
     {18, 2.1},
     {28, 1.7},
     {37, 2},
     {46, -0.8},
     {55, 1.9},
     {65, -0.1},
     {74, 1.8},
     {83, 0.3}},
    {{11, 1.8},
     {23, 2},
     {34, 1.8},
     {45, 2},
     {57, -1.2},
     {68, 1.7},
     {79, -0.5},
     {91, 1.7},
     {102, -0.2}},
    {{29, 3},
     {58, 3.43},
     {87, 3.6},
     {116, 3},
     {145, -4},
     {175, 2},
     {204, -2},
     {233, 0},
     {262, -3.2}},
};

// Dots added to a sixth of the size, by font and size; others 2.
const TSizeTable HeightCorrection[5] = {
    {{6, 1}, {11, 1}, {17, 3}, {28, 0}, {34, 4}, {40, 5}, {45, 5}, {51, 5}},
    {{8, 3}, {16, 0}, {24, 1}, {32, 4}, {40, 4}, {48, 6}, {56, 7}, {64, 7}, {72, 9}},
    {{28, 3}, {37, 5}, {46, 5}, {55, 7}, {65, 10}, {74, 10}, {83, 10}},
    {{11, 3}, {34, 3}, {45, 4}, {57, 6}, {68, 10}, {79, 9}, {91, 11}, {102, 11}},
    {{29, 7}, {58, 9}, {87, 17}, {116, 19}, {145, 24}, {175, 30}, {204, 32}, {233, 37}, {262, 41}},
};

// The index also selects the row of both correction tables, so fonts and tables must keep the same
// order. -1 stands for a font that is not one of the printer's.
int fontIndex(const QString& Name) {
    const auto& fonts = eplFonts();
    for (size_t i = 0; i < fonts.size(); ++i)
        if (Name.compare(QLatin1String(fonts[i].Name), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Only an exact size matches; there is no interpolation between neighbours, and an unknown font or
// size gets Other.
double lookup(const TSizeTable* Tables, int Font, int32_t Size, double Other) {
    if (Font < 0)
        return Other;
    const auto found = Tables[Font].find(Size);
    return found == Tables[Font].end() ? Other : found->second;
}

// The barcode table: symbology number, EPL2 code, count of size steps.
struct TEplBarcode {
    uint16_t Type;
    const char* Code;
};

// The order matters: SetModelDefaults gives the first 12 entries three size steps and the
// remaining six ten steps.
const TEplBarcode Barcodes[18] = {
    {1, "E80"}, {11, "E82"}, {12, "E85"}, {2, "E30"},  {4, "E32"},  {5, "E35"},
    {3, "UE0"}, {9, "UE2"},  {10, "UE5"}, {13, "UA0"}, {14, "UA2"}, {15, "UA5"},
    {7, "1"},   {6, "1"},    {8, "9"},    {18, "2"},   {19, "3"},   {20, "K"},
};

} // namespace

const std::array<TEplFont, 5>& eplFonts() {
    static const std::array<TEplFont, 5> fonts = {{
        {"Eltron 1", '1', 8, 16},
        {"Eltron 2", '2', 10, 22.5},
        {"Eltron 3", '3', 12, 26},
        {"Eltron 4", '4', 14, 32},
        {"Eltron 5", '5', 32, 82},
    }};
    return fonts;
}

const TEplFont& eplFont(const QString& Name) {
    static const TEplFont other{"", 'A', 8, 16};
    const int index = fontIndex(Name);
    return index < 0 ? other : eplFonts()[static_cast<size_t>(index)];
}

TMark::TMark(const drvengine::TDriverPlace& Place, const TEplModelRow& Row)
    : TVirtualDrv(Place, QLatin1String(Row.Key), QLatin1String(Row.SettingsFile)), m_row(Row) {
    FamilyName = QStringLiteral("ELTRON");
    FamilyCode = QLatin1String(familyRow(Row.Family).Code);
    SetUnitsPerMillimetre(8.0);
}

TMark::~TMark() = default;

void TMark::InstallSequence(std::unique_ptr<TMarkSequence> Sequence) {
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. It owns
    // nothing and serves BeginLabel, which needs the EPL2 type of the sequence.
    m_markSequence = Sequence.get();
    SetSequence(std::move(Sequence));
}

void TMark::SetModelDefaults() {
    TVirtualDrv::SetModelDefaults();
    // Ten size steps per entry, 18 entries in two groups.
    SetBarcodeSetting(2, 10);
    SetBarcodeSetting(7, 12);
    SetBarcodeSetting(8, 6);
    SetBarcodeSetting(9, 12);
    BarcodeList().Initialise();
    auto& items = BarcodeList().Items;
    // The size of the engine's list bounds the loop as well, so a shorter list is filled only as
    // far as it goes.
    for (size_t i = 0; i < 18 && i < items.size(); ++i) {
        drvengine::TBarCode& item = items[i];
        item.TypeCode = Barcodes[i].Type;
        item.CommandName = Barcodes[i].Code;
        const bool ean = i < 12;
        item.RatioCount = ean ? 3 : 10;
        // The first 12 entries get the widths 2, 3 and 4 and then zeros, matching their count of
        // 3; the others get step + 1, so 1 to 10 for their ten steps. The same width fills the
        // first two places of each ratio.
        for (size_t step = 0; step < item.RatioTable.size(); ++step) {
            uint8_t w = 0;
            if (ean)
                w = step < 3 ? static_cast<uint8_t>(step + 2) : 0;
            else
                w = static_cast<uint8_t>(step + 1);
            item.RatioTable[step] = {w, w, 0, 0, 0, 0};
        }
    }
    SetDriverVersion(QStringLiteral("3.01e"));
    // Uses the units valid at this moment: the constructor's 8.0 gives 552, and units changed
    // later do not alter it.
    SetMaxLineSize(roundDots(GetUnitsPerMillimetre() * 69));
    SetSequenceCount(25);
    SetBarcodeItemCount(18);
    SetBarcodeSetting(3, 100);
    m_printer.Reset();
    m_qb.Reset();
}

int32_t TMark::GetFontMultiplier(int32_t CellHeight, int32_t Size) {
    if (CellHeight <= 0)
        return 1;
    // Size is in points, 72 to the inch. At 203 dpi a cell of 16 dots and size 11 give 203 × 11 /
    // 16 / 72 = 1.94, so 2. A result outside 1 to 10 becomes 1 and not the nearest limit: size 72
    // would give 13 and ends as 1.
    const int32_t m = roundDots(static_cast<double>(GetResolutionY()) * Size / CellHeight / 72.0);
    return m <= 0 || m > 10 ? 1 : m;
}

int32_t TMark::GetFontCellWidth(const QString& FontName) {
    return eplFont(FontName).CellWidth;
}

int32_t TMark::GetFontHeight(const QString& FontName) {
    // Halves go to the even number, so the 22.5 of "Eltron 2" is reported as 22.
    return roundDots(eplFont(FontName).Height);
}

void TMark::GetFontCharCode(const QByteArray& FontName, uint8_t& Code) {
    // For any other font the caller's Code stays untouched.
    if (fontIndex(fromCp1252(FontName)) >= 0)
        Code = '!';
}

void TMark::LoadSettings() {
    TVirtualDrv::LoadSettings();
    // Set after the engine's settings are loaded, so each load ends with CR and LF as terminators,
    // no trailer and no prefix or suffix, whatever was stored.
    SetTerminator1(13);
    SetTerminator2(10);
    SetTrailerLength(0);
    SetPrefixText(false, {});
    SetSuffixText(false, {});
    // Without a settings file object the printer data keeps the values it had. The second data
    // block is read only for QB models.
    if (const ComPtr<IIniFile_It> ini = GetIniFile(GetSettingsFile())) {
        m_printer.Load(*ini, GetIniSection());
        if (m_row.Family == TEplFamily::QB)
            m_qb.Load(*ini, GetIniSection());
    }
}

bool TMark::SaveSettings() {
    TVirtualDrv::SaveSettings();
    const ComPtr<IIniFile_It> ini = GetIniFile(GetSettingsFile());
    if (!ini)
        return false;
    const bool written = m_printer.Save(*ini, GetIniSection());
    // The first result is kept in a variable and tested last, so the QB data is still written when
    // saving the printer data failed; success needs both.
    return (m_row.Family != TEplFamily::QB || m_qb.Save(*ini, GetIniSection())) && written;
}

int32_t TMark::GetDeviceCaps(int32_t Index) {
    if (Index == 6) {
        // The cutter switches to the alternative length. For Orion at 203 dpi that is 203 × 559 /
        // 254, rounded to 447, against 223 from the length of 279 without it.
        const int32_t length = m_printer.Cutter ? GetAltMaxLabelLength() : GetMaxLabelLength();
        return roundDots(static_cast<double>(GetResolutionY()) * length / 254.0);
    }
    if (Index == 36)
        return m_printer.WorkMode == 3 ? 0 : 16;
    return TVirtualDrv::GetDeviceCaps(Index);
}

int32_t TMark::GetCharCapability(char Char) {
    if (Char == ')')
        return m_printer.Cutter ? 1 : 0;
    return TVirtualDrv::GetCharCapability(Char);
}

int32_t TMark::CheckFormat() {
    // The engine's check runs in every case, even when the media kind then decides the result.
    const int32_t engine = TVirtualDrv::CheckFormat();
    // The print engine sends no media kind (0): the sensor stays as the settings have it.
    const uint16_t media = GetFormatMediaKind();
    // Kind 1 conflicts with a sensor setting of 2 or more, kind 2 with setting 1; setting 0
    // conflicts with neither.
    if ((media == 1 && m_printer.Sensor >= 2) || (media == 2 && m_printer.Sensor == 1))
        return 1;
    return engine;
}

int32_t TMark::BeginLabel() {
    // Without an installed sequence there is nothing to write the label, and -1 reports that.
    if (m_markSequence == nullptr)
        return -1;
    return m_markSequence->WriteLabel();
}

void TMark::ListPrinterFonts(QStringList& Strings) {
    for (const TEplFont& font : eplFonts())
        Strings << QString::fromLatin1(font.Name);
}

void TMark::ListFontSizes(const QString& FontName, QStringList& Strings) {
    const double height = eplFont(FontName).Height;
    // Offers the point sizes of the multiples 1 to 9. "Eltron 1" at 203 dpi gives 6, 11, 17 and so
    // on, which are the keys of the correction tables; at 300 dpi the first is 4, which has no
    // entry and takes the general correction.
    for (int32_t i = 1; i <= 9; ++i)
        Strings << QString::number(roundDots(i * height * 72.0 / GetResolutionY()));
}

void TMark::ListFontStyles(const QString& FontName, QStringList& Strings) {
    if (fontIndex(FontName) >= 0)
        Strings << QStringLiteral("1") + TranslateText(QStringLiteral("Bold"));
}

void TMark::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t&,
                           double& Scale, int32_t& Weight) {
    const int index = fontIndex(FontName);
    const TEplFont& font = eplFont(FontName);
    const int32_t m = GetFontMultiplier(roundDots(font.Height), Size);
    const double correction = lookup(WidthCorrection, index, Size, 1);
    // Dots divided by dots per inch give inches. "Eltron 1" in size 11 at 203 dpi has multiplier 2
    // and correction 2.5, so (8 + 2.5) × 2 / 203, about 0.103.
    Width = (font.CellWidth + correction) * m / GetResolutionX();
    Scale = font.Height / font.CellWidth;
    Weight = index >= 0 ? 700 : 400;
}

int32_t TMark::GetTextOffsetY(int32_t Size, const QString& FontName) {
    // "Eltron 1" in size 11 gives 1 + 11 / 6 = 2.83, so 3 dots.
    return roundDots(lookup(HeightCorrection, fontIndex(FontName), Size, 2) + Size / 6.0);
}

int32_t TMark::FindFieldId(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) {
    return m_fieldIds.Find(Key, ObjectCode, Origin);
}

void TMark::RegisterFieldId(const QByteArray& Key, int32_t FieldNumber) {
    m_fieldIds.Register(Key, FieldNumber);
}

bool TMark::IsBarcodeTypeSupported(int32_t Type) {
    switch (Type) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 13:
    case 18:
    case 19:
    case 20:
        return true;
    default:
        return false;
    }
}

QByteArray TMark::PictureName(const QByteArray& Proposed, int32_t X, int32_t Y) {
    const std::pair<int32_t, int32_t> position{X, Y};
    // A position seen before gets its earlier name back, whatever name is proposed now.
    for (const auto& [where, name] : m_pictureNames)
        if (where == position)
            return name;
    // A proposal of more than 8 characters is treated like one already in use and replaced by a
    // numbered name.
    bool taken = Proposed.size() > 8;
    for (const auto& entry : m_pictureNames)
        taken = taken || entry.second == Proposed;
    QByteArray name = Proposed;
    // Counting starts from the number of names held: with one picture "LOGO" stored, a second
    // "LOGO" elsewhere becomes "G2". The loop goes on until the name is free, since a proposed
    // name may itself look like "G2".
    int32_t number = static_cast<int32_t>(m_pictureNames.size());
    while (taken) {
        name = "G" + QByteArray::number(++number);
        taken = false;
        for (const auto& entry : m_pictureNames)
            taken = taken || entry.second == name;
    }
    m_pictureNames.emplace_back(position, name);
    return name;
}

} // namespace vantu::epl
