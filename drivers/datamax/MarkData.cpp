/*
 * One key table drives Reset, Load and Save, so a stored value's key, member and default stand in
 * a single row. Load reads the table's values, replaces those the commands cannot carry, and
 * derives the lead characters last because they depend on the checked control code. Reset touches
 * only the table's values: the lead characters keep what they held until Load or
 * DeriveLeadCharacters runs.
 */
#include "drivers/datamax/MarkData.h"

#include "common/zErrorMg.h"
#include "data/IIniFile_It.h"
#include "drivers/datamax/DplText.h"
#include "drivers/engine/SettingsRecord.h"

#include <type_traits>

namespace vantu::datamax {

namespace {

using drvengine::TSettingKey;
using K = TSettingKey<TMarkData>;

// The stored values in their order, with their keys and defaults.
const K Keys[] = {
    {"Issue Mode", &TMarkData::IssueMode, 'C'},
    {"Ribbon", &TMarkData::Ribbon, 1},
    {"Cutter", &TMarkData::Cutter, false},
    {"Cut at end", &TMarkData::CutAtEnd, false},
    {"Cutter Quantity", &TMarkData::CutterQuantity, 0},
    {"Head Voltage", &TMarkData::HeadVoltage, 0},
    {"Ajust X Avance", &TMarkData::AdjustX, 0},
    {"Ajust Y Avance", &TMarkData::AdjustY, 0},
    {"Speed", &TMarkData::PrintSpeed, 67},
    {"Feed Speed", &TMarkData::FeedSpeed, 67},
    {"BackUp Speed", &TMarkData::BackupSpeed, 67},
    {"Page Feed Speed", &TMarkData::PageFeedSpeed, 67},
    {"Sensor", &TMarkData::Sensor, 0},
    {"Image buffer", &TMarkData::ImageBuffer, 100},
    {"Partition Memory", &TMarkData::PartitionMemory, false},
    {"Label Memory", &TMarkData::LabelMemory, 5},
    {"graphic Memory", &TMarkData::GraphicMemory, 105},
    {"total Memory", &TMarkData::TotalMemory, 0},
    {"Auto Memory Settings", &TMarkData::AutoMemorySettings, false},
    {"Systematic Memory Format", &TMarkData::SystematicMemoryFormat, false},
    {"Retrait", &TMarkData::Retract, false},
    {"Black Mark Perforation Distance", &TMarkData::BlackMarkDistance, 0},
    {"Perforation Position", &TMarkData::PerforationPosition, false},
    {"Label type", &TMarkData::LabelType, 0},
    {"Work Mode", &TMarkData::WorkMode, 0},
    {"Set Printer Clock", &TMarkData::CommandList, ""},
    {"Printer Change Option", &TMarkData::PrinterChangeOption, 0},
    {"Cut Adjust position", &TMarkData::CutAdjustPosition, 100},
    {"Format Operation", &TMarkData::FormatOperation, 1},
    {"Feed Label", &TMarkData::FeedLabel, true},
    {"Status Response", &TMarkData::StatusResponse, 0},
    {"Double Buffer", &TMarkData::DoubleBuffer, "s"},
    {"Pause Each Label", &TMarkData::PauseEachLabel, false},
    {"Zero Check", &TMarkData::ZeroCheck, true},
    {"Control Code", &TMarkData::ControlCode, 0},
    {"dwSize", &TMarkData::DotWidth, 1},
    {"dhSize", &TMarkData::DotHeight, 1},
    {"Used GraphForm", &TMarkData::GraphicFormat, 2},
    {"Memory Module", &TMarkData::MemoryModule, 65},
    {"Clear Memory", &TMarkData::ClearMemory, false},
    {"Clear All Memory", &TMarkData::ClearAllMemory, false},
    {"Top of Form", &TMarkData::TopOfForm, 220},
    {"Form Stop Position", &TMarkData::FormStopPosition, 200},
    {"Caracter Set", &TMarkData::CharacterSet, 4},
};

// The error is logged as Continuable, and loading goes on with the replacement. All the texts go
// into a single arg call, which substitutes them in one pass, so a stored value that itself
// contains "%1" is shown as it is.
void logDefaulted(IIniFile_It& Ini, const QString& Section, const QString& Key,
                  const QString& Stored, const QString& Used) {
    LogError(QStringLiteral("MarkData"), QStringLiteral("TMarkData"), QStringLiteral("Load"),
             QStringLiteral("\"%1\" of [%2] in %3 holds \"%4\", which the printer cannot use; "
                            "%5 is used.")
                 .arg(Key, Section, Ini.GetFileName(), Stored, Used),
             nullptr, Continuable);
}

// Speeds and the memory module are stored as character codes, so the range is 65 to 90; the
// default speed 67 is 'C'.
bool isUpperLetter(int32_t Value) {
    return Value >= 'A' && Value <= 'Z';
}

// A value the settings file holds that its command field cannot take takes its default,
// logged.
template <class T, class F>
void keepIfTaken(IIniFile_It& Ini, const QString& Section, const char* Key, T& Value, T Default,
                 F Taken) {
    if (Taken(Value))
        return;
    // The one template serves both numbers and strings; the compile-time branch is needed because
    // QString::number has no form for a QString.
    const auto text = [](const auto& V) {
        if constexpr (std::is_same_v<std::decay_t<decltype(V)>, QString>)
            return V;
        else
            return QString::number(V);
    };
    // Logging comes before the assignment, as the message must show the value that was refused.
    logDefaulted(Ini, Section, QString::fromLatin1(Key), text(Value), text(Default));
    Value = Default;
}

} // namespace

// All callers share one array built on the first call. The five unfilled places have code 0 and an
// empty text, so a loop over the modes should stop at IssueModeCount.
const std::array<TIssueMode, 7>& issueModes() {
    static const std::array<TIssueMode, 7> modes = {
        {{'C', "Mode continu"}, {'N', "Mode distributeur"}, {}, {}, {}, {}, {}}};
    return modes;
}

void TMarkData::Reset() {
    drvengine::ResetSettingKeys<TMarkData>(Keys, *this);
}

// The checks run after the whole section is read, and each works on a single value, so one bad
// entry leaves the others as stored. The defaults passed to the checks repeat those of the key
// table and must be changed together with them.
void TMarkData::Load(IIniFile_It& Ini, const QString& Section) {
    drvengine::LoadSettingKeys<TMarkData>(Ini, Section, Keys, *this);
    // A control code out of range would leave the commands without their lead character.
    if (ControlCode != 0 && ControlCode != 1) {
        // A stored 7, for example, is logged and becomes 0, which then yields the lead characters
        // 0x01 and 0x02.
        logDefaulted(Ini, Section, QStringLiteral("Control Code"), QString::number(ControlCode),
                     QStringLiteral("0"));
        ControlCode = 0;
    }
    // The values the commands carry as they are, each checked against what its command field
    // takes: a CR as a speed letter would end the P record early, a number for "A" or "yS"
    // would write a command the printer does not know.
    keepIfTaken(Ini, Section, "Speed", PrintSpeed, int32_t('C'), isUpperLetter);
    keepIfTaken(Ini, Section, "Feed Speed", FeedSpeed, int32_t('C'), isUpperLetter);
    keepIfTaken(Ini, Section, "BackUp Speed", BackupSpeed, int32_t('C'), isUpperLetter);
    keepIfTaken(Ini, Section, "Page Feed Speed", PageFeedSpeed, int32_t('C'), isUpperLetter);
    // The module is sent as one character in the download and clear commands, hence the same
    // letter test as for the speeds.
    keepIfTaken(Ini, Section, "Memory Module", MemoryModule, int32_t('A'), isUpperLetter);
    // WriteB sends this text whole after the lead character. The comparison is case-sensitive, so
    // a stored "D" falls back to "s".
    keepIfTaken(
        Ini, Section, "Double Buffer", DoubleBuffer, QStringLiteral("s"),
        [](const QString& V) { return V == QLatin1String("d") || V == QLatin1String("s"); });
    // WriteM puts the number straight after "A"; 4 is not among the accepted operations, so it
    // becomes 1.
    keepIfTaken(Ini, Section, "Format Operation", FormatOperation, 1,
                [](int32_t V) { return V == 1 || V == 2 || V == 3 || V == 5; });
    // WriteN3 sends what symbolSet returns, so a number counts as valid exactly when that lookup
    // gives a text.
    keepIfTaken(Ini, Section, "Caracter Set", CharacterSet, 4,
                [](int32_t V) { return !symbolSet(V).isEmpty(); });
    // The same three formats as the cases of TMarkBitmapField::encode; a format added there must
    // be let through here too.
    keepIfTaken(Ini, Section, "Used GraphForm", GraphicFormat, 2,
                [](int32_t V) { return V >= 0 && V <= 2; });
    DeriveLeadCharacters();
}

// It walks the same table as Load, so the derived lead characters are not written.
bool TMarkData::Save(IIniFile_It& Ini, const QString& Section) const {
    return drvengine::SaveSettingKeys<TMarkData>(Ini, Section, Keys, *this);
}

// A control code other than 0 or 1 leaves both characters unchanged. After changing ControlCode in
// memory, call this again, or commands keep the old lead characters.
void TMarkData::DeriveLeadCharacters() {
    if (ControlCode == 0) {
        SohChar = 0x01;
        StxChar = 0x02;
    } else if (ControlCode == 1) {
        SohChar = '^';
        StxChar = '~';
    }
}

} // namespace vantu::datamax
