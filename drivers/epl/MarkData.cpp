/*
 * Ties the members of the two settings structures to their key names and defaults. Reset, Load and
 * Save of a structure all walk the same table, so a new setting needs one row here to be reset,
 * read and written. The two job flags of the printer data stand outside the table and are cleared
 * by hand.
 */
#include "drivers/epl/MarkData.h"

#include "data/IIniFile_It.h"
#include "drivers/engine/SettingsRecord.h"

namespace vantu::epl {

namespace {

using K = drvengine::TSettingKey<TMarkData>;
using Q = drvengine::TSettingKey<TQBData>;

// Each row gives the stored key, the member and its default. The key text is what existing
// settings files contain, so its spelling must stay even where it differs from the member, as with
// "Set Printer Clock" for CommandList. The defaults repeat the member initialisers in the header;
// change both together.
const K Keys[] = {
    {"Issue Mode", &TMarkData::IssueMode, 'C'},
    {"Ribbon", &TMarkData::Ribbon, 1},
    {"Cutter", &TMarkData::Cutter, false},
    {"Head Voltage", &TMarkData::HeadVoltage, 0},
    {"Ajust X Avance", &TMarkData::AdjustX, 0},
    {"Ajust Y Avance", &TMarkData::AdjustY, 0},
    {"Speed", &TMarkData::Speed, 2},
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
};

// No key here also occurs in the table above, so both structures can share one section without
// overwriting each other. Some numeric-looking defaults are quoted because their members are
// strings.
const Q QBKeys[] = {
    {"Expansion Memory", &TQBData::ExpansionMemory, 0},
    {"MemoryCard", &TQBData::MemoryCard, 0},
    {"Laser Switch", &TQBData::LaserSwitch, "Laser On"},
    {"Warning Designer", &TQBData::WarningDesigner, 0},
    {"Reject Designer", &TQBData::RejectDesigner, 0},
    {"Ansi Choice", &TQBData::AnsiChoice, "C"},
    {"Void Warming", &TQBData::VoidWarning, "1"},
    {"Complete Analysys", &TQBData::CompleteAnalysis, "10"},
    {"Void Stop", &TQBData::VoidStop, "5"},
    {"Verif Standard", &TQBData::VerifStandard, 0},
    {"Data Match", &TQBData::DataMatch, 0},
    {"Output Status", &TQBData::OutputStatus, 0},
    {"Graphic in memory", &TQBData::GraphicInMemory, false},
};

} // namespace

// Only the first two entries are filled, matching IssueModeCount; the others have code 0 and an
// empty text, so loops should stop at that count.
const std::array<TIssueMode, 7>& issueModes() {
    static const std::array<TIssueMode, 7> modes = {
        {{'C', "Continuous mode"}, {'N', "Peel off mode"}, {}, {}, {}, {}, {}}};
    return modes;
}

// The table does not know the job flags; without the two assignments, marks left by an earlier
// job's fields would survive a reset.
void TMarkData::Reset() {
    drvengine::ResetSettingKeys<TMarkData>(Keys, *this);
    VariablesPresent = false;
    VariablePicture = false;
}

void TMarkData::Load(IIniFile_It& Ini, const QString& Section) {
    VariablesPresent = false;
    VariablePicture = false;
    drvengine::LoadSettingKeys<TMarkData>(Ini, Section, Keys, *this);
}

// Walks the table only, so the job flags never reach the file.
bool TMarkData::Save(IIniFile_It& Ini, const QString& Section) const {
    return drvengine::SaveSettingKeys<TMarkData>(Ini, Section, Keys, *this);
}

// Every member of this structure has a row, so nothing needs clearing by hand.
void TQBData::Reset() {
    drvengine::ResetSettingKeys<TQBData>(QBKeys, *this);
}

void TQBData::Load(IIniFile_It& Ini, const QString& Section) {
    drvengine::LoadSettingKeys<TQBData>(Ini, Section, QBKeys, *this);
}

bool TQBData::Save(IIniFile_It& Ini, const QString& Section) const {
    return drvengine::SaveSettingKeys<TQBData>(Ini, Section, QBKeys, *this);
}

} // namespace vantu::epl
