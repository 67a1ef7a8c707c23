/*
 * Reads and writes the program's label defaults, paper list and picture histories. The wrappers
 * for reading and writing call useProgramFile first, which points the shared CurrentIniFileName at
 * the program's ini file; if no such file is named, reads give their defaults and writes are
 * dropped. The four kinds share one set of keys such as "Width", and the stored "Format" text
 * tells which kind the values belong to. The getters for a kind therefore go through ofKind, which
 * checks that text before it reads the value.
 */
#include "format/OFormatSettings.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "vantu/shell/startup/zRecentList.h"

#include <array>

namespace vantu::format {

namespace {

const QString LabelDefault = QStringLiteral("Label default");

// Has a side effect: CurrentIniFileName is shared state and stays set after the call. Setting it
// again before each access means a change made elsewhere in between does no harm here.
bool useProgramFile() {
    if (programState().ApplicationIniFile.isEmpty())
        return false;
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    return true;
}

double readFloat(const QString& Key, double Default) {
    return useProgramFile() ? ReadIniFloat(LabelDefault, Key, Default) : Default;
}

int32_t readInt(const QString& Key, int32_t Default) {
    return useProgramFile() ? ReadIniInteger(LabelDefault, Key, Default) : Default;
}

// A value remembered for one kind only: another kind's value is not this kind's.
double ofKind(uint8_t Kind, const QString& Key, double Default) {
    return GetDefaultFormatKind() == Kind ? readFloat(Key, Default) : Default;
}

// With no program file GetDefaultFormatKind returns 1, and readInt then falls back in turn, so
// kind 1 also gets its default.
int32_t ofKind(uint8_t Kind, const QString& Key, int32_t Default) {
    return GetDefaultFormatKind() == Kind ? readInt(Key, Default) : Default;
}

void writeFloat(const QString& Key, double Value) {
    if (useProgramFile())
        WriteIniFloat(LabelDefault, Key, Value);
}

void writeInt(const QString& Key, int32_t Value) {
    if (useProgramFile())
        WriteIniInteger(LabelDefault, Key, Value);
}

void writeString(const QString& Section, const QString& Key, const QString& Value) {
    if (useProgramFile())
        WriteIniString(Section, Key, Value);
}

// The Windows paper constants 1 to 41, by value; 30 is not offered.
constexpr std::array<const char*, 41> PaperNames = {"DMPAPER_LETTER",
                                                    "DMPAPER_LETTERSMALL",
                                                    "DMPAPER_TABLOID",
                                                    "DMPAPER_LEDGER",
                                                    "DMPAPER_LEGAL",
                                                    "DMPAPER_STATEMENT",
                                                    "DMPAPER_EXECUTIVE",
                                                    "DMPAPER_A3",
                                                    "DMPAPER_A4",
                                                    "DMPAPER_A4SMALL",
                                                    "DMPAPER_A5",
                                                    "DMPAPER_B4",
                                                    "DMPAPER_B5",
                                                    "DMPAPER_FOLIO",
                                                    "DMPAPER_QUARTO",
                                                    "DMPAPER_10X14",
                                                    "DMPAPER_11X17",
                                                    "DMPAPER_NOTE",
                                                    "DMPAPER_ENV_9",
                                                    "DMPAPER_ENV_10",
                                                    "DMPAPER_ENV_11",
                                                    "DMPAPER_ENV_12",
                                                    "DMPAPER_ENV_14",
                                                    "DMPAPER_CSHEET",
                                                    "DMPAPER_DSHEET",
                                                    "DMPAPER_ESHEET",
                                                    "DMPAPER_ENV_DL",
                                                    "DMPAPER_ENV_C5",
                                                    "DMPAPER_ENV_C3",
                                                    nullptr,
                                                    "DMPAPER_ENV_C6",
                                                    "DMPAPER_ENV_C65",
                                                    "DMPAPER_ENV_B4",
                                                    "DMPAPER_ENV_B5",
                                                    "DMPAPER_ENV_B6",
                                                    "DMPAPER_ENV_ITALY",
                                                    "DMPAPER_ENV_MONARCH",
                                                    "DMPAPER_ENV_PERSONAL",
                                                    "DMPAPER_FANFOLD_US",
                                                    "DMPAPER_FANFOLD_STD_GERMAN",
                                                    "DMPAPER_FANFOLD_LGL_GERMAN"};

QStringList paperLines() {
    QStringList lines;
    if (useProgramFile())
        ReadIniSectionValues(QStringLiteral("Paper Size"), lines);
    return lines;
}

int32_t roundedMillimetres(const QString& Text, bool& Ok) {
    double value = 0;
    Ok = TryIniStrToFloat(Text.trimmed(), value);
    return Ok ? RoundToInt(value) : 0;
}

} // namespace

// These texts are the stored form of the kind and are matched exactly by GetDefaultFormatKind;
// after a change here, settings already saved fall back to kind 1. They are not the names of
// FormatKindName, where kind 1 is "Simple".
QString DefaultKindText(uint8_t Kind) {
    switch (Kind) {
    case 1:
        return QStringLiteral("Roll simple column");
    case 2:
        return QStringLiteral("Roll multicolumn");
    case 3:
        return QStringLiteral("Page");
    case 4:
        return QStringLiteral("Plastic card");
    default:
        return QString();
    }
}

// Compares the stored text with DefaultKindText for 1 to 4, so "Page" gives 3. A missing key, an
// unknown text or no program file gives 1, so the result is always a valid kind.
uint8_t GetDefaultFormatKind() {
    if (!useProgramFile())
        return 1;
    const QString text = ReadIniString(LabelDefault, QStringLiteral("Format"), QString());
    for (uint8_t kind = 1; kind <= 4; ++kind)
        if (text == DefaultKindText(kind))
            return kind;
    return 1;
}

// Only the "Format" text changes: a "Width" already stored counts from then on as the new kind's
// width.
void SetDefaultFormatKind(uint8_t Kind) {
    writeString(LabelDefault, QStringLiteral("Format"), DefaultKindText(Kind));
}

// With "Format" stored as "Page" and "Width" as 70, GetPageWidth returns 70 while this returns its
// default of 80, because ofKind finds kind 3 and not 1.
double GetSimpleWidth() {
    return ofKind(1, QStringLiteral("Width"), 80.0);
}
double GetSimpleHeight() {
    return ofKind(1, QStringLiteral("Height"), 60.0);
}
double GetSimpleVGap() {
    return ofKind(1, QStringLiteral("Vertical gap"), 2.0);
}
double GetMultipleWidth() {
    return ofKind(2, QStringLiteral("Width"), 50.0);
}
double GetMultipleHeight() {
    return ofKind(2, QStringLiteral("Height"), 40.0);
}
double GetMultipleHGap() {
    return ofKind(2, QStringLiteral("Horizontal gap"), 10.0);
}
double GetMultipleVGap() {
    return ofKind(2, QStringLiteral("Vertical gap"), 10.0);
}
// The int32_t default selects the integer overload of ofKind, and with it readInt.
int32_t GetMultipleAcross() {
    return ofKind(2, QStringLiteral("Label across"), int32_t(2));
}
double GetPageWidth() {
    return ofKind(3, QStringLiteral("Width"), 95.0);
}
double GetPageHeight() {
    return ofKind(3, QStringLiteral("Height"), 60.0);
}
double GetPageHGap() {
    return ofKind(3, QStringLiteral("Horizontal gap"), 6.0);
}
double GetPageVGap() {
    return ofKind(3, QStringLiteral("Vertical gap"), 14.0);
}
double GetPageLeftMargin() {
    return ofKind(3, QStringLiteral("Left margin"), 1.0);
}
double GetPageTopMargin() {
    return ofKind(3, QStringLiteral("Top margin"), 1.0);
}
int32_t GetPageAcross() {
    return ofKind(3, QStringLiteral("Label across"), int32_t(2));
}
int32_t GetPageDown() {
    return ofKind(3, QStringLiteral("Label Down"), int32_t(4));
}
double GetCardWidth() {
    return ofKind(4, QStringLiteral("Width"), 86.0);
}
double GetCardHeight() {
    return ofKind(4, QStringLiteral("Height"), 54.0);
}
// Not tied to a kind, so the stored value applies whichever kind is the default. The fallback of
// 210 by 297 is A4 in millimetres, whereas TFormatGen keeps tenths (2100 by 2970).
double GetSupportWidth() {
    return readFloat(QStringLiteral("Support Width"), 210.0);
}
double GetSupportHeight() {
    return readFloat(QStringLiteral("Support height"), 297.0);
}
int32_t GetDefaultPaper() {
    return readInt(QStringLiteral("Paper"), 9);
}

// Skips the check ofKind makes, so a stored value comes back even if it was saved for another
// kind.
double ReadLabelDefault(const QString& Key, double Default) {
    return readFloat(Key, Default);
}

// No kind is recorded with the value: SetDefaultFormatKind has to name the kind this width is
// meant for, or that kind's getter returns its default.
void SetDefaultWidth(double Value) {
    writeFloat(QStringLiteral("Width"), Value);
}
void SetDefaultHeight(double Value) {
    writeFloat(QStringLiteral("Height"), Value);
}
void SetDefaultHGap(double Value) {
    writeFloat(QStringLiteral("Horizontal gap"), Value);
}
void SetDefaultVGap(double Value) {
    writeFloat(QStringLiteral("Vertical gap"), Value);
}
void SetDefaultLeftMargin(double Value) {
    writeFloat(QStringLiteral("Left margin"), Value);
}
void SetDefaultTopMargin(double Value) {
    writeFloat(QStringLiteral("Top margin"), Value);
}
void SetDefaultSupportWidth(double Value) {
    writeFloat(QStringLiteral("Support Width"), Value);
}
void SetDefaultSupportHeight(double Value) {
    writeFloat(QStringLiteral("Support height"), Value);
}
void SetDefaultAcross(int32_t Value) {
    writeInt(QStringLiteral("Label across"), Value);
}
void SetDefaultDown(int32_t Value) {
    writeInt(QStringLiteral("Label Down"), Value);
}
void SetDefaultPaper(int32_t Value) {
    writeInt(QStringLiteral("Paper"), Value);
}
void SetDefaultFormatName(const QString& Value) {
    writeString(LabelDefault, QStringLiteral("Default format name"), Value);
}

// An empty name or a single space is ignored, so the library name already stored stays in place.
void SetLabelsLibraryName(const QString& Value) {
    if (Value.isEmpty() || Value == QLatin1String(" "))
        return;
    writeString(QStringLiteral("Labels Library"), QStringLiteral("Labels Library Name"), Value);
}

bool UpdateProgramSettings() {
    if (!useProgramFile())
        return false;
    // Turns an EVantuError from the update into false; an exception of an unrelated type still
    // reaches the caller.
    try {
        UpdateIniFile();
        return true;
    } catch (const EVantuError&) {
        return false;
    }
}

void EraseIniSection(const QString& Section) {
    if (!useProgramFile())
        return;
    if (ComPtr<IIniFile_It> ini = GetIniFile(programState().CurrentIniFileName))
        ini->EraseSection(Section);
}

// The code is the table index plus 1: DMPAPER_A4 is at index 8 and gives 9. The match is case
// sensitive, the null entry is skipped, and a name not in the table gives 0.
int16_t GetPaperCode(const QString& Name) {
    for (size_t i = 0; i < PaperNames.size(); ++i)
        if (PaperNames[i] != nullptr && Name == QLatin1String(PaperNames[i]))
            return static_cast<int16_t>(i + 1);
    return 0;
}

// At least 1, to agree with ReadPaperSizes, which returns one built-in paper when there are no
// lines.
int32_t GetPaperSizeCount() {
    return std::max<int32_t>(1, static_cast<int32_t>(paperLines().size()));
}

std::vector<TPaperSize> ReadPaperSizes() {
    std::vector<TPaperSize> papers;
    for (const QString& line : paperLines()) {
        const qsizetype equal = line.indexOf(QLatin1Char('='));
        // For "DMPAPER_A4=A4 Sheet;210;297" the part before the equals sign gives code 9, and the
        // fields are name, width and height. Without the sign, equal is -1, and mid(0) and
        // left(-1) both take the whole line.
        const QStringList fields = line.mid(equal + 1).split(QLatin1Char(';'));
        TPaperSize paper;
        paper.Code = GetPaperCode(line.left(equal));
        paper.Name = fields.value(0);
        bool widthOk = false, heightOk = false;
        // value() gives an empty string past the end of the list, so a line with too few fields
        // cannot index out of range.
        paper.Width = roundedMillimetres(fields.value(1), widthOk);
        paper.Height = roundedMillimetres(fields.value(2), heightOk);
        // One measure that is not a number clears both, so a paper never keeps half a size; the
        // entry stays in the list.
        if (!widthOk || !heightOk)
            paper.Width = paper.Height = 0;
        papers.push_back(paper);
    }
    // Keeps the result non-empty, so a caller may take the first entry; its code is 0, as for a
    // name GetPaperCode does not find.
    if (papers.empty())
        papers.push_back({0, QStringLiteral("A4 Sheet"), 210, 297});
    return papers;
}

// The section name must equal the one in SaveWizardImages, or the saved list is not found. The
// properties dialog uses another name, which keeps the two histories apart.
void LoadWizardImages(QStringList& Strings, int32_t& Selected) {
    LoadRecentList(QStringLiteral("WF Background image"), Strings, Selected);
}
void SaveWizardImages(const QStringList& Strings, int32_t Selected) {
    SaveRecentList(QStringLiteral("WF Background image"), Strings, Selected);
}
void LoadPropertiesImages(QStringList& Strings, int32_t& Selected) {
    LoadRecentList(QStringLiteral("Properties Format Dialog History"), Strings, Selected);
}
void SavePropertiesImages(const QStringList& Strings, int32_t Selected) {
    SaveRecentList(QStringLiteral("Properties Format Dialog History"), Strings, Selected);
}

} // namespace vantu::format
