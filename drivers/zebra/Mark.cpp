/*
 * Answers the print engine's questions about a ZPL printer from a fixed table of resident fonts,
 * the settings record and a few values kept for the job. Font queries share one lookup that
 * ignores case and falls back to a default cell, so an unknown name still gets usable metrics.
 * CheckFormat may replace the stored detection for the job, and GetDetection reports the
 * replacement from then on. Field numbers and picture names are remembered so that later requests
 * get the same answer.
 */
#include "drivers/zebra/Mark.h"

#include "common/zUtils.h"
#include "drivers/zebra/MarkSequence.h"
#include "platform/numeric/Rounding.h"

namespace vantu::zebra {

namespace {

// A resident font: its cell in dots, the gap and spacing between characters, its weight and
// the style the designer offers ("0" normal, "1" bold).
struct TZplFont {
    const char* Name;
    int32_t Height;
    int32_t Width;
    int32_t Gap;
    double Spacing;
    int32_t Weight;
    bool Bold;
};

// Values follow the struct's order: Zebra Font D is 22 dots high and 10 wide, with gap 2, spacing
// 2, weight 700 and the bold style. ListPrinterFonts offers the names in this order.
constexpr TZplFont Fonts[] = {
    {"Zebra Font A", 11, 5, 2, 1, 400, false},  {"Zebra Font B", 13, 7, 2, 2, 700, true},
    {"Zebra Font C", 21, 10, 2, 2, 700, true},  {"Zebra Font D", 22, 10, 2, 2, 700, true},
    {"Zebra OCR-B", 33, 15, 2, 4.5, 700, true}, {"Zebra Font F", 31, 13, 2, 4, 400, false},
    {"Zebra Font G", 71, 40, 3, 8, 700, true},  {"Zebra OCR-A", 32, 13, 2, 8, 700, true}};
// Any other name.
constexpr TZplFont OtherFont{"", 9, 5, 2, 1, 700, true};

// Null marks a name outside the table. GetFontCharCode needs that distinction, which fontOf hides
// behind OtherFont.
const TZplFont* findFont(const QString& Name) {
    for (const TZplFont& font : Fonts)
        if (Name.compare(QLatin1String(font.Name), Qt::CaseInsensitive) == 0)
            return &font;
    return nullptr;
}

const TZplFont& fontOf(const QString& Name) {
    const TZplFont* font = findFont(Name);
    return font ? *font : OtherFont;
}

int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

} // namespace

TMark::TMark(const drvengine::TDriverPlace& Place, const QString& ModelName,
             const QString& IniFileName)
    : TVirtualDrv(Place, ModelName, IniFileName), m_settings(*this) {
    FamilyCode = QStringLiteral("ZEBRA");
}

void TMark::SetModelDefaults() {
    SetDriverVersion(QStringLiteral("3.01"));
    SetDataValueF(999999); // the largest cutter quantity
    SetSequenceCount(20);
    SetMaxLineSize(9999);
    SetResetLetters("AKPS");
    IssueModeCount = 4;
}

int32_t TMark::GetFontMultiplier(int32_t FontHeight, int32_t Size) {
    if (FontHeight <= 0)
        return 1;
    // Converts points to dots and divides by the cell height, in floating point so the fraction
    // survives until rounding. At 203 dots per inch, size 12 and height 22 give 1.54, so 2.
    const int32_t m = roundToInt(static_cast<double>(GetResolutionY()) * Size / FontHeight / 72.0);
    // Too large a result is not limited to 10 but falls back to 1, as a zero result does.
    return m <= 0 || m > 10 ? 1 : m;
}

double TMark::GetCharWidth(const QString& FontName, int32_t Multiplier) {
    const TZplFont& font = fontOf(FontName);
    return (font.Width + font.Spacing) * Multiplier;
}

int32_t TMark::GetFontCellWidth(const QString& FontName) {
    return fontOf(FontName).Width;
}

int32_t TMark::GetFontGap(const QString& FontName) {
    return fontOf(FontName).Gap;
}

int32_t TMark::GetFontHeight(const QString& FontName) {
    return fontOf(FontName).Height;
}

void TMark::LoadSettings() {
    TVirtualDrv::LoadSettings();
    m_settings.LoadSettings();
}

bool TMark::SaveSettings() {
    TVirtualDrv::SaveSettings();
    m_settings.SaveSettings();
    return true;
}

int32_t TMark::GetDeviceCaps(int32_t Index) {
    return Index == 36 ? 32 : TVirtualDrv::GetDeviceCaps(Index);
}

int32_t TMark::GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) {
    if (Kind != 256)
        return TVirtualDrv::GetControlCommand(Kind, Text, Value);
    // The request is built from the configured prefix. With "^" it is ^XA^HS^XZ, 9 bytes, and
    // Value becomes 9 plus the trailer length.
    const QByteArray& fp = FormatPrefix();
    Text = fp + "XA" + fp + "HS" + fp + "XZ";
    Value = static_cast<int32_t>(Text.size()) + GetTrailerLength();
    return 0;
}

int32_t TMark::GetCharCapability(char Char) {
    if (Char == '"')
        return m_settings.StatusResponse == 1 ? 1 : 0;
    if (Char == ')')
        return m_settings.Cutter ? 1 : 0;
    return TVirtualDrv::GetCharCapability(Char);
}

int32_t TMark::TranslateStatus(const QByteArray& Answer, TZplStatus& Status) {
    // Status stays untouched when the answer is refused, so it may be read only after a return of
    // 0.
    if (Answer.isEmpty() || Answer[0] != '\x02')
        return -1;
    // Paper out, head up, over-temperature, pause, ribbon out, label waiting.
    struct TFlag {
        qsizetype Offset;
        int32_t Code;
    };
    // The order is the priority: the first flag found set wins, so paper out hides a pause
    // reported in the same answer. Offsets count from the STX at 0.
    static constexpr TFlag Flags[] = {{5, 913}, {43, 901}, {32, 918},
                                      {7, 904}, {45, 914}, {53, 905}};
    Status.Code = 900;
    // A flag beyond the end of a short answer counts as not set.
    for (const TFlag& flag : Flags)
        if (flag.Offset < Answer.size() && Answer[flag.Offset] == '1') {
            Status.Code = flag.Code;
            break;
        }
    Status.State = Status.Code == 900 ? 0 : 1;
    // Four characters such as "0025" give 25; a missing or non-numeric count gives 0.
    Status.Count = Answer.mid(55, 4).toInt();
    return 0;
}

int32_t TMark::CheckFormat() {
    int32_t answer = TVirtualDrv::CheckFormat();
    // A media kind the format gives decides the detection of this job; the print engine's
    // formats say nothing (0), and then the setting stands.
    const uint16_t media = GetFormatMediaKind();
    if (media == 1 || media == 2) {
        const int32_t stored = m_settings.Detection;
        if ((media == 1 && stored == 2) || (media == 2 && stored == 1))
            answer = 1;
        // Set before GetDetection is called below, so the length checks use the job's detection.
        // With a stored 0 and media 1 there is no mismatch answer, yet the job is measured against
        // the expanded length instead of the continuous one.
        m_jobDetection = media;
    }
    const double height = GetLabelHeight();
    const int32_t detection = GetDetection();
    // A height equal to a limit passes. Exceeding one returns 3, which takes precedence over the
    // mismatch answer 1.
    if (m_settings.ExpansionMemory == 0 && height > GetMaxLabelLength())
        return 3;
    if (detection == 0 && height > m_settings.ContinuousLengthLimit)
        return 3;
    if (detection != 0 && height > GetExpandedMaxLabelLength())
        return 3;
    // The base check's own 3 is dropped, because the three length checks above decide that
    // question here.
    return answer == 3 ? 0 : answer;
}

int32_t TMark::BeginLabel() {
    drvengine::TVirtualSequence* sequence = GetSequence(0);
    return sequence ? sequence->WriteLabel() : -1;
}

void TMark::ListPrinterFonts(QStringList& Strings) {
    for (const TZplFont& font : Fonts)
        Strings << QString::fromLatin1(font.Name);
}

void TMark::ListFontSizes(const QString& FontName, QStringList& Strings) {
    const int32_t height = fontOf(FontName).Height;
    // The inverse of GetFontMultiplier: each entry is the point size of one multiplier. Height 22
    // at 203 dots per inch gives 8 for the first entry and 78 for the tenth, and size 8 leads back
    // to multiplier 1.
    for (int32_t i = 1; i <= 10; ++i)
        Strings << QString::number(
            roundToInt(static_cast<double>(i) * height * 72 / GetResolutionY()));
}

void TMark::ListFontStyles(const QString& FontName, QStringList& Strings) {
    const bool bold = fontOf(FontName).Bold;
    // The style's digit comes first and the translated name follows it directly.
    Strings << (bold ? QStringLiteral("1") : QStringLiteral("0")) +
                   TranslateText(bold ? QStringLiteral("Bold") : QStringLiteral("Normal"));
}

void TMark::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t&,
                           double& Scale, int32_t& Weight) {
    const TZplFont& font = fontOf(FontName);
    const int32_t m = GetFontMultiplier(font.Height, Size);
    // Dots divided by dots per inch: Zebra Font D at 12 points and 203 dots per inch has
    // multiplier 2, so 24 / 203, about 0.118 inch.
    Width = GetCharWidth(FontName, m) / GetResolutionX();
    Scale = static_cast<double>(font.Height) / font.Width;
    Weight = font.Weight;
}

void TMark::GetFontCharCode(const QByteArray& FontName, uint8_t& Code) {
    // For another name Code keeps the value the caller put in.
    if (findFont(QString::fromLatin1(FontName)))
        Code = '!';
}

int32_t TMark::GetTextOffsetY(int32_t Size, const QString& FontName) {
    // Dividing by 6.0 keeps the fraction: gap 2 and size 10 give 3.67, so 4, where an integer
    // division would give 3.
    return roundToInt(fontOf(FontName).Gap + Size / 6.0);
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
    case 17:
    case 18:
    case 19:
    case 20:
        return true;
    default:
        return false;
    }
}

bool TMark::IsBarCodeTypeNative(int32_t Type) {
    // Works by exclusion, so it is also true for kinds that IsBarcodeTypeSupported rejects, such
    // as 4.
    return Type != 3 && Type != 6 && Type != 7 && Type != 8 && Type != 16;
}

QByteArray TMark::PictureName(QPoint Origin) {
    const std::pair<int32_t, int32_t> at(Origin.x(), Origin.y());
    // A known origin gets its earlier name back, so the commands that store and recall a picture
    // agree.
    if (const auto found = m_pictureNames.find(at); found != m_pictureNames.end())
        return found->second;
    auto taken = [this](const QByteArray& Name) {
        for (const auto& entry : m_pictureNames)
            if (entry.second == Name)
                return true;
        return false;
    };
    QByteArray name = "G" + QByteArray::number(Origin.y()) + QByteArray::number(Origin.x());
    // Joined numbers can collide: y 45 with x 120 and y 4 with x 5120 both give G45120, so the
    // second origin gets a running number. That number is tested too, since G12 may already stand
    // for y 1 and x 2.
    while (name.size() > 8 || taken(name))
        name = "G" + QByteArray::number(++m_pictureNumber);
    m_pictureNames.emplace(at, name);
    return name;
}

} // namespace vantu::zebra
