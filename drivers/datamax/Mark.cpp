/*
 * Answers the driver engine's queries for a DPL printer out of the font table, the bar code table
 * and the printer data in m_printer. SetModelDefaults fills the engine's bar code list and limits
 * and resets the printer data; LoadSettings reads the stored settings into it and SaveSettings
 * writes them back. BeginLabel passes the work to the sequence that InstallSequence must have set
 * before. The field register and the picture names only grow, as nothing here clears them.
 */
#include "drivers/datamax/Mark.h"

#include "common/IniFileInterface.h"
#include "common/zUtils.h"
#include "drivers/datamax/MarkSequence.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/Cp1252.h"

namespace vantu::datamax {

namespace {

int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

using TRatio = std::array<uint8_t, 6>;

// One item of the DPL bar code table: symbology number, identifier, valid ratio entries.
struct TDplBarcode {
    uint16_t Type;
    const char* Identifier;
    std::vector<TRatio> Ratios;
};

const std::vector<TRatio> SameWidths = {{1, 1, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}, {3, 3, 0, 0, 0, 0},
                                        {4, 4, 0, 0, 0, 0}, {6, 6, 0, 0, 0, 0}, {8, 8, 0, 0, 0, 0}};

const std::vector<TDplBarcode>& dplBarcodes() {
    // A row's position becomes its item index in BarcodeList, so reordering the rows changes what
    // GetBarcodeRatio returns for a given index.
    static const std::vector<TDplBarcode> items = {
        {1, "G", SameWidths},
        {2, "F", SameWidths},
        {3, "C", SameWidths},
        {13, "B", SameWidths},
        {7, "E", SameWidths},
        {6, "E", SameWidths},
        {8, "O", SameWidths},
        {20, "I", SameWidths},
        {17, "K", std::vector<TRatio>(6, TRatio{})},
        {18,
         "D",
         {{1, 1, 3, 3, 0, 0},
          {2, 2, 5, 5, 0, 0},
          {4, 4, 10, 10, 0, 0},
          {5, 5, 12, 12, 0, 0},
          {6, 6, 15, 15, 0, 0}}},
        {19,
         "A",
         {{1, 1, 3, 3, 1, 1}, {2, 2, 6, 6, 2, 2}, {3, 3, 9, 9, 3, 3}, {5, 5, 15, 15, 5, 5}}},
    };
    return items;
}

constexpr int32_t RatioEntries = 7;

} // namespace

const std::array<TDplFont, 9>& dplFonts() {
    static const std::array<TDplFont, 9> fonts = {{
        {"Dpl 0", '0', 7, 5, 1, 2, 33},
        {"Dpl 1", '1', 13, 7, 0, -1, 49},
        {"Dpl 2", '2', 18, 10, 3, 4, 33},
        {"Dpl 3", '3', 27, 14, 2, 4, 33},
        {"Dpl 4", '4', 36, 18, 3, 5, 33},
        {"Dpl 5", '5', 52, 18, 3, 5, 33},
        {"Dpl 6", '6', 70, 32, -2, 0, 34},
        {"DPL OCRA I", '7', 32, 15, 6, 0, 97},
        {"DPL OCRA III", '8', 28, 15, 6, 0, 97},
    }};
    return fonts;
}

const TDplFont& dplFont(const QString& Name) {
    // An unknown name gets the height, cell width and offset of "Dpl 0", but a spacing of -1. The
    // negative CharCode makes GetFontCharCode leave the caller's code alone.
    static const TDplFont other{"", '0', 7, 5, -1, 2, -1};
    for (const TDplFont& font : dplFonts())
        if (Name.compare(QLatin1String(font.Name), Qt::CaseInsensitive) == 0)
            return font;
    return other;
}

TMark::TMark(const drvengine::TDriverPlace& Place, const QString& ModelName,
             const QString& IniFileName)
    : TVirtualDrv(Place, ModelName, IniFileName) {
    FamilyName = QStringLiteral("DATAMAX");
    SetUnitsPerMillimetre(4.0);
}

TMark::~TMark() = default;

void TMark::InstallSequence(std::unique_ptr<TMarkSequence> Sequence) {
    // The pointer is taken before the move, which empties the unique_ptr. It is a second,
    // non-owning view of the sequence, so a replacement has to come through this method too, or
    // BeginLabel would use the old object.
    m_markSequence = Sequence.get();
    SetSequence(std::move(Sequence));
}

void TMark::SetModelDefaults() {
    // The base defaults come first, so that the DPL values below replace them.
    TVirtualDrv::SetModelDefaults();
    SetDriverVersion(QStringLiteral("1.8"));
    // Eleven symbologies in seventeen items of seven ratio entries; the last six stay empty.
    SetBarcodeSetting(2, RatioEntries);
    SetBarcodeSetting(8, 7);
    SetBarcodeSetting(9, 10);
    BarcodeList().Initialise();
    const std::vector<TDplBarcode>& table = dplBarcodes();
    // The loops end at the shorter of table and list, so neither can be overrun. The copying
    // follows Initialise, which therefore cannot undo it.
    for (size_t i = 0; i < table.size() && i < BarcodeList().Items.size(); ++i) {
        drvengine::TBarCode& item = BarcodeList().Items[i];
        item.TypeCode = table[i].Type;
        item.CommandName = table[i].Identifier;
        item.RatioCount = static_cast<int32_t>(table[i].Ratios.size());
        for (size_t e = 0; e < table[i].Ratios.size() && e < item.RatioTable.size(); ++e)
            item.RatioTable[e] = table[i].Ratios[e];
    }
    SetBarcodeSetting(3, 100);
    SetResolutionX(203);
    SetResolutionY(203);
    SetMaxLineSize(999);
    SetSequenceCount(25);
    SetResetLetters("IRSU");
    SetFontFileName(QStringLiteral("DPL203.FON"));
    m_printer.Reset();
}

// Size 12 with a font height of 18 at 203 dpi gives 12 / 18 / 72 * 203 = 1.88, so the multiplier
// is 2. A result beyond 10 falls back to 1 and is not clamped to 10. The check for a height of
// zero or less keeps the division valid.
int32_t TMark::GetFontMultiplier(int32_t FontHeight, int32_t Size) {
    if (FontHeight <= 0)
        return 1;
    const int32_t m = roundToInt(static_cast<double>(Size) / FontHeight / 72.0 * GetResolutionY());
    return m >= 1 && m <= 10 ? m : 1;
}

double TMark::GetCharWidth(const QString& FontName, int32_t Multiplier) {
    const TDplFont& font = dplFont(FontName);
    // "Dpl 2" at multiplier 2 and 203 dpi: (10 + 3) * 2 / 203 = 0.128 inch.
    return static_cast<double>(font.CellWidth + font.Spacing) * Multiplier / GetResolutionX();
}

int32_t TMark::GetFontCellWidth(const QString& FontName) {
    return dplFont(FontName).CellWidth;
}

// Gives the font's offset in dots, the figure that GetTextOffsetY scales by the multiplier, and
// not its spacing.
int32_t TMark::GetFontGap(const QString& FontName) {
    return dplFont(FontName).Offset;
}

int32_t TMark::GetFontHeight(const QString& FontName) {
    return dplFont(FontName).Height;
}

void TMark::GetFontCharCode(const QByteArray& FontName, uint8_t& Code) {
    const TDplFont& font = dplFont(fromCp1252(FontName));
    if (font.CharCode >= 0)
        Code = static_cast<uint8_t>(font.CharCode);
}

void TMark::LoadSettings() {
    TVirtualDrv::LoadSettings();
    // Set after the base has loaded, so these values win over stored ones: lines end with CR LF,
    // with no trailer, prefix or suffix.
    SetTerminator1(13);
    SetTerminator2(10);
    SetTrailerLength(0);
    SetPrefixText(false, {});
    SetSuffixText(false, {});
    const ComPtr<IIniFile_It> ini = GetIniFile(GetSettingsFile());
    if (ini)
        m_printer.Load(*ini, GetIniSection());
    else
        m_printer.DeriveLeadCharacters();
}

bool TMark::SaveSettings() {
    TVirtualDrv::SaveSettings();
    const ComPtr<IIniFile_It> ini = GetIniFile(GetSettingsFile());
    // False when there is no settings file or the printer data reports a failed save.
    return ini && m_printer.Save(*ini, GetIniSection());
}

int32_t TMark::GetDeviceCaps(int32_t Index) {
    if (Index == 6) {
        const int32_t length = m_printer.Cutter ? GetAltMaxLabelLength() : GetMaxLabelLength();
        // Dividing by 254 takes the limit as tenths of a millimetre and gives dots: 2540 at 203
        // dpi is 2030. With a cutter the alternative limit applies.
        return roundToInt(static_cast<double>(length) * GetResolutionY() / 254.0);
    }
    if (Index == 36)
        return m_printer.WorkMode == 3 ? 0 : 16;
    return TVirtualDrv::GetDeviceCaps(Index);
}

int32_t TMark::GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Length) {
    char letter = 0;
    switch (Kind) {
    case 1:
    case 2:
        letter = 'B';
        break;
    case 4:
        letter = 'C';
        break;
    case 256:
        letter = 'A';
        break;
    default:
        // An unknown kind leaves Text and Length as the caller had them.
        return -1;
    }
    Text = QByteArray(1, m_printer.SohChar) + letter + "\r\n";
    // Length also counts the trailer, which is not part of Text. LoadSettings sets the trailer
    // length to 0, so the two then agree at four bytes.
    Length = static_cast<int32_t>(Text.size()) + GetTrailerLength();
    return 0;
}

int32_t TMark::GetCharCapability(char Char) {
    if (Char == '"')
        return m_printer.StatusResponse == 1 ? 1 : 0;
    if (Char == ')')
        return m_printer.Cutter ? 1 : 0;
    return TVirtualDrv::GetCharCapability(Char);
}

// A label row that is too wide gives 4 and outranks a media conflict, which gives 1. The engine's
// own result is returned only when neither applies.
int32_t TMark::CheckFormat() {
    const int32_t engine = TVirtualDrv::CheckFormat();
    // The host sends no media kind (0): the sensor is then left as the settings have it.
    bool unfit = false;
    const uint16_t media = GetFormatMediaKind();
    if (media == 1 && m_printer.Sensor >= 2)
        unfit = true;
    else if (media == 2 && m_printer.Sensor == 1)
        unfit = true;
    const int32_t across = GetLabelsAcross();
    // There is one gap fewer than labels: three labels of 30 with gaps of 2 need 3 * 30 + 2 * 2 =
    // 94.
    const double width = across * GetLabelWidth() + (across - 1) * GetAcrossGap();
    if (width > GetMaxPrintWidth())
        return 4;
    return unfit ? 1 : engine;
}

int32_t TMark::BeginLabel() {
    if (m_markSequence == nullptr)
        return -1;
    return m_markSequence->WriteLabel();
}

void TMark::ListPrinterFonts(QStringList& Strings) {
    for (const TDplFont& font : dplFonts())
        Strings << QString::fromLatin1(font.Name);
}

void TMark::ListFontSizes(const QString& FontName, QStringList& Strings) {
    // The reverse of GetFontMultiplier, so that an offered size leads back to its multiplier.
    // Height 18 at 203 dpi and multiplier 2 gives 36 * 72 / 203 = 12.77, listed as 13; size 13
    // then yields 2.04, which is 2 again.
    const int32_t height = dplFont(FontName).Height;
    for (int32_t i = 1; i <= 10; ++i)
        Strings << QString::number(roundToInt(i * height * 72.0 / GetResolutionY()));
}

void TMark::ListFontStyles(const QString&, QStringList& Strings) {
    Strings << QStringLiteral("0") + TranslateText(QStringLiteral("Normal"));
}

void TMark::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t&,
                           double& Scale, int32_t& Weight) {
    // Size is only read, and the unnamed resolution parameter is not written, so the caller must
    // not expect a value in it.
    const TDplFont& font = dplFont(FontName);
    const int32_t multiplier = GetFontMultiplier(font.Height, Size);
    Width = GetCharWidth(FontName, multiplier);
    Scale = static_cast<double>(font.Height) / font.CellWidth;
    Weight = 400;
}

int32_t TMark::GetTextOffsetY(int32_t Size, const QString& FontName) {
    const TDplFont& font = dplFont(FontName);
    return GetFontMultiplier(font.Height, Size) * font.Offset;
}

int32_t TMark::FindFieldId(QByteArray& Name, uint16_t ObjectCode, QPoint Origin) {
    QString key = QString::fromUtf8(Name);
    // A nameless field is looked up by kind and position: a text at 10, 20 has the key
    // "Text:10:20". Other kinds without a name cannot be found.
    if (key.isEmpty()) {
        const QString position =
            QString::number(Origin.x()) + QLatin1Char(':') + QString::number(Origin.y());
        if (ObjectCode == 1)
            key = QStringLiteral("Text:") + position;
        else if (ObjectCode == 2)
            key = QStringLiteral("Barcod:") + position;
        else
            return -1;
    }
    for (const auto& [name, number] : m_fieldIds)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return number;
    return -1;
}

void TMark::RegisterFieldId(const QByteArray& Name, int32_t FieldNumber) {
    const QString key = QString::fromUtf8(Name);
    if (key.isEmpty())
        return;
    // The first number registered for a name stays; later calls with the same name change nothing,
    // which keeps the numbering steady from label to label.
    for (const auto& entry : m_fieldIds)
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
            return;
    m_fieldIds.emplace_back(key, FieldNumber);
}

// These are the type numbers in the table of dplBarcodes; a new symbology has to be added in both
// places.
bool TMark::IsBarcodeTypeSupported(int32_t Type) {
    switch (Type) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 13:
    case 17:
    case 18:
    case 19:
    case 20:
        return true;
    default:
        return false;
    }
}

int32_t TMark::GetBarcodeRatio(int32_t Item, int32_t Entry, std::array<int32_t, 6>& Values) {
    const auto& items = BarcodeList().Items;
    // Entry is checked against the full size of the ratio table, not against RatioCount, so an
    // unused entry also returns 0. On -1 Values is untouched.
    if (Item < 0 || static_cast<size_t>(Item) >= items.size() || Entry < 0 ||
        static_cast<size_t>(Entry) >= items[Item].RatioTable.size())
        return -1;
    const TRatio& b = items[Item].RatioTable[Entry];
    Values = {b[1], b[0], b[3], b[2], b[5], b[5]};
    return 0;
}

QByteArray TMark::PictureName(const QByteArray& Proposed) {
    QByteArray name = Proposed;
    // The counter is shared by all names and never restarts: "LOGO" asked for three times gives
    // "LOGO", "LOGON1" and "LOGON2". The loop goes on because a made-up name may be taken too.
    // Each call reserves a name, so ask once per stored picture.
    while (m_pictureNames.contains(name))
        name = Proposed + 'N' + QByteArray::number(++m_renamedPictures);
    m_pictureNames.insert(name);
    return name;
}

} // namespace vantu::datamax
