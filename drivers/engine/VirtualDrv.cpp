/*
 * Gives every printer model its default behaviour: queries are answered from the stored driver
 * data, barcode settings go to the barcode list, and commands go to the spool files. Operations
 * that depend on the printer's fonts, fields or dialog end in abstractCall until a family
 * overrides them. Settings pass through the driver data first and then through the sequence
 * builder's hooks, so the job, with its printer number, and the builder must be in place before
 * LoadSettings runs.
 */
#include "drivers/engine/VirtualDrv.h"

#include "common/IniFileInterface.h"
#include "common/zErrorMg.h"
#include "drivers/engine/DrvMessages.h"
#include "platform/numeric/Rounding.h"

namespace vantu::drvengine {

namespace {

constexpr double InchPerMillimetre = 0.03937;

// Millimetres at a resolution, in dots: the product is taken in integers first.
int32_t dots(int32_t Millimetres, int32_t DotsPerInch) {
    // The 64-bit product cannot overflow for any pair of 32-bit inputs. With the default data, 76
    // mm at 300 dots per inch is 22800 x 0.03937 = 897.636, rounded to 898 dots.
    const int64_t product = static_cast<int64_t>(Millimetres) * DotsPerInch;
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(product) * InchPerMillimetre));
}

} // namespace

// Members are built in declaration order, and m_files comes before m_data: the spool-file manager
// receives an owner whose driver data does not exist yet, and it is destroyed after that data is
// gone. Its constructor and destructor must therefore not read the driver data.
TVirtualDrv::TVirtualDrv(const TDriverPlace& Place, const QString& ModelName,
                         const QString& IniFileName)
    : m_place(Place), m_modelName(ModelName), m_iniFileName(IniFileName),
      m_files(std::make_unique<TVirtualFile>(*this)), m_barcodes(std::make_unique<TListBarCode>()) {
    m_data.SettingsFile = m_place.SettingsFolder + QLatin1Char('/') + m_iniFileName;
}

TVirtualDrv::~TVirtualDrv() = default;

int32_t TVirtualDrv::GetBarcodeItemCount() {
    return m_barcodes->Setting(1);
}

int32_t TVirtualDrv::GetBarcodeRatioCount() {
    return m_barcodes->Setting(2);
}

int32_t TVirtualDrv::GetBarcodeSetting(int32_t Number) {
    return m_barcodes->Setting(Number);
}

void TVirtualDrv::SetBarcodeItemCount(int32_t Value) {
    m_barcodes->SetSetting(1, Value);
}

void TVirtualDrv::SetBarcodeRatioCount(int32_t Value) {
    m_barcodes->SetSetting(2, Value);
}

void TVirtualDrv::SetBarcodeSetting(int32_t Number, int32_t Value) {
    m_barcodes->SetSetting(Number, Value);
}

// Also false while no sequence builder has been set.
bool TVirtualDrv::SequenceHasData() {
    return m_sequence && m_sequence->HasData();
}

// There is no return statement because abstractCall raises the error instead of coming back; the
// other operations left to the family follow the same pattern.
int32_t TVirtualDrv::GetFontMultiplier(int32_t, int32_t) {
    abstractCall("TVirtualDrv.GetFontMultiplier");
}

// A family that supplies only GetFontCellWidth gets this width from it. The cast keeps the
// fraction: size 2 with a cell of 30 at 300 dots per inch gives 0.2, where integer division would
// give 0.
double TVirtualDrv::GetCharWidth(const QString& FontName, int32_t Size) {
    return static_cast<double>(Size) * GetFontCellWidth(FontName) / m_data.ResolutionX;
}

int32_t TVirtualDrv::GetFontCellWidth(const QString&) {
    abstractCall("TVirtualDrv.GetFontCellWidth");
}

int32_t TVirtualDrv::GetFontGap(const QString&) {
    abstractCall("TVirtualDrv.GetFontGap");
}

void TVirtualDrv::LoadSettings() {
    // The values are read before the hook runs, so AfterLoad can adjust what was loaded without
    // being overwritten.
    m_data.LoadSettings(m_label);
    if (m_sequence)
        m_sequence->AfterLoad();
}

bool TVirtualDrv::SaveSettings() {
    m_data.SaveSettings();
    if (m_sequence)
        m_sequence->AfterSave();
    return true;
}

bool TVirtualDrv::WriteSettingsFile() {
    // The values must reach the shared settings object before WriteIniFileNow puts the file on the
    // disk. That call answers with the failure text, empty on success.
    SaveSettings();
    const QString failure = WriteIniFileNow(GetSettingsFile());
    if (failure.isEmpty())
        return true;
    if (!m_writeFailureLogged)
        LogError(QStringLiteral("VirtualDrv"), QStringLiteral("TVirtualDrv"),
                 QStringLiteral("WriteSettingsFile"), failure, nullptr, Continuable);
    // A later successful write does not clear this flag, so a new failure still answers false but
    // is no longer logged.
    m_writeFailureLogged = true;
    return false;
}

int32_t TVirtualDrv::GetDeviceCaps(int32_t Index) {
    switch (Index) {
    case 0:
        return m_data.DriverVersionNumber;
    case 2:
    case 22:
    case 32:
    case 112:
    case 113:
        return 0;
    case 4:
        return m_data.MaxPrintWidth;
    case 6:
        return m_data.MaxLabelLength;
    case 8:
    case 110:
        // Widths use the horizontal resolution and lengths the vertical one, so a model with
        // unequal resolutions gets the right dots for each axis.
        return dots(m_data.MaxPrintWidth, m_data.ResolutionX);
    case 10:
    case 111:
        return dots(m_data.MaxLabelLength, m_data.ResolutionY);
    case 12:
        return m_data.MediaCount;
    case 14:
        return m_data.ColourCount;
    case 16:
        return GetBarcodeItemCount();
    case 18:
        return 200;
    case 20:
    case 37:
        return 1;
    case 24:
    case 26:
        return 2;
    case 28:
        return 47;
    case 30:
        return 15;
    case 36:
        return 16;
    case 88:
        return m_data.ResolutionX;
    case 90:
        return m_data.ResolutionY;
    default:
        // An unknown index answers -1, which keeps it apart from the indexes above whose real
        // answer is 0.
        return -1;
    }
}

int32_t TVirtualDrv::GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) {
    // A refused kind leaves Text and Value as the caller had them; an accepted one clears both,
    // since the base has no command of its own to offer.
    if (Kind != 1 && Kind != 2 && Kind != 4 && Kind != 256)
        return -1;
    Text.clear();
    Value = 0;
    return 0;
}

int32_t TVirtualDrv::GetCharCapability(char Char) {
    if (Char == '"' || Char == ')')
        return 0;
    if (Char == '*')
        return m_data.StarValue;
    return -1;
}

int32_t TVirtualDrv::CheckFormat() {
    int32_t result = 0;
    const int32_t across = m_format.LabelsAcross;
    // Both sides are in tenths of a millimetre, and there is one gap fewer than labels. Two labels
    // of 40 mm with a 3 mm gap make 800 + 30 = 830, over the default limit of 760, so the answer
    // is 4; a format exactly at the limit fits.
    const double width = across * m_format.LabelWidth * 10 + (across - 1) * m_format.AcrossGap * 10;
    if (width > m_data.MaxPrintWidth * 10.0)
        result = 4;
    if (m_format.LabelHeight > m_data.MaxLabelLength)
        result = 3;
    return result;
}

int32_t TVirtualDrv::EndLabel() {
    return m_files->EndLabel();
}

int32_t TVirtualDrv::WriteCommand(char Letter, const QByteArray& Text) {
    // The trailer repeats the bytes the text's storage holds after it: its terminating zero
    // first, then zeros.
    QByteArray bytes = Text;
    if (m_data.TrailerLength > 0)
        bytes.append(QByteArray(m_data.TrailerLength, '\0'));
    // The size is passed explicitly so that zero bytes count: a text of 3 bytes with a trailer
    // length of 2 sends 5 bytes, before any prefix or suffix.
    return m_files->WriteSequence(Letter, bytes.constData(), bytes.size());
}

void TVirtualDrv::ShowSettingsDialog(int32_t, bool) {
    abstractCall("TVirtualDrv.ShowSettingsDialog");
}

int32_t TVirtualDrv::BeginLabel() {
    abstractCall("TVirtualDrv.BeginLabel");
}

void TVirtualDrv::AddField(TDriverFieldRecord&) {
    abstractCall("TVirtualDrv.AddField");
}

void TVirtualDrv::ListPrinterFonts(QStringList&) {
    abstractCall("TVirtualDrv.ListPrinterFonts");
}

void TVirtualDrv::ListFontSizes(const QString&, QStringList&) {
    abstractCall("TVirtualDrv.ListFontSizes");
}

void TVirtualDrv::ListFontStyles(const QString&, QStringList&) {
    abstractCall("TVirtualDrv.ListFontStyles");
}

void TVirtualDrv::GetFontMetrics(const QString&, double&, int32_t&, int32_t&, double&, int32_t&) {
    abstractCall("TVirtualDrv.GetFontMetrics");
}

void TVirtualDrv::GetFontCharCode(const QByteArray&, uint8_t&) {
    abstractCall("TVirtualDrv.GetFontCharCode");
}

int32_t TVirtualDrv::GetFontHeight(const QString&) {
    abstractCall("TVirtualDrv.GetFontHeight");
}

int32_t TVirtualDrv::GetTextOffsetY(int32_t, const QString&) {
    abstractCall("TVirtualDrv.GetTextOffsetY");
}

int32_t TVirtualDrv::GetTextOffsetX(int32_t Size, const QString&) {
    // Halves go to the even number: size 3 gives 4.5 and so 4, size 9 gives 5.5 and so 6.
    return static_cast<int32_t>(RoundHalfEven(Size / 6.0 + 4));
}

bool TVirtualDrv::IsBarCodeTypeNative(int32_t Type) {
    // Any other number passes, even one the model does not know; whether a type is supported is
    // asked through IsBarcodeTypeSupported.
    return Type != 6 && Type != 7 && Type != 8 && Type != 16;
}

// Passes the bytes on as they are, without the trailer that WriteCommand adds.
int32_t TVirtualDrv::WriteSequence(char Letter, const char* Data, qsizetype Length) {
    return m_files->WriteSequence(Letter, Data, Length);
}

int32_t TVirtualDrv::GetMediaInfo(int32_t Index, TMediaInfo& Info) {
    // With the default count of 5, indexes 0 to 4 are valid and share the same values. Info is
    // left untouched when the answer is -1.
    if (Index < 0 || Index >= m_data.MediaCount)
        return -1;
    Info = TMediaInfo{m_data.MediaValue3, m_data.MediaValue3, m_data.MediaValue4,
                      m_data.MediaValue4, m_data.MediaValue2, m_data.MediaValue2};
    return 0;
}

} // namespace vantu::drvengine
