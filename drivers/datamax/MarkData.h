#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The printer data of one DPL printer: speeds, cutter, sensor, memory, character set and the
// rest, kept per printer in the model's settings file (section "PRINTER #<n>"), and the two
// lead characters of the commands, derived from the control-code choice.
namespace vantu {
class IIniFile_It;
}

namespace vantu::datamax {

struct TIssueMode {
    char Code = 0;
    const char* Text = "";
};

struct TMarkData {
    char IssueMode = 'C'; // 'C' continuous, 'N' dispenser
    int32_t Ribbon = 1;   // 0 none, 1 ribbon, 2 ribbon with saver
    bool Cutter = false;
    bool CutAtEnd = false;
    int32_t CutterQuantity = 0;
    int32_t HeadVoltage = 0;
    int32_t AdjustX = 0;
    int32_t AdjustY = 0;
    int32_t PrintSpeed = 'C'; // DPL speed letters
    int32_t FeedSpeed = 'C';
    int32_t BackupSpeed = 'C';
    int32_t PageFeedSpeed = 'C';
    int32_t Sensor = 0; // 0 none (continuous), 1 gap, 2 black mark
    int32_t ImageBuffer = 100;
    bool PartitionMemory = false;
    int32_t LabelMemory = 5;
    int32_t GraphicMemory = 105;
    int32_t TotalMemory = 0;
    bool AutoMemorySettings = false;
    bool SystematicMemoryFormat = false;
    bool Retract = false;
    int32_t BlackMarkDistance = 0;
    bool PerforationPosition = false;
    int32_t LabelType = 0;
    int32_t WorkMode = 0;
    QString CommandList; // commands sent once with the next job, separated by '|'
    int32_t PrinterChangeOption = 0;
    int32_t CutAdjustPosition = 100;
    int32_t FormatOperation = 1; // 1 XOR, 2 transparent, 3 opaque, 5 inverse
    bool FeedLabel = true;
    int32_t StatusResponse = 0;
    QString DoubleBuffer = QStringLiteral("s"); // "d" on, "s" off
    bool PauseEachLabel = false;
    bool ZeroCheck = true;
    int32_t ControlCode = 0; // 0 standard, 1 main frame
    int32_t DotWidth = 1;
    int32_t DotHeight = 1;
    int32_t GraphicFormat = 2; // 0 seven-bit ASCII hex, 1 PCX, 2 BMP
    int32_t MemoryModule = 'A';
    bool ClearMemory = false;
    bool ClearAllMemory = false;
    int32_t TopOfForm = 220;
    int32_t FormStopPosition = 200;
    int32_t CharacterSet = 4;
    // Derived at load time, not stored: the immediate and the system command lead characters.
    char SohChar = 0;
    char StxChar = 0;

    // Every stored value back to its default.
    void Reset();
    // Reads the section; a value out of range (a control code other than 0 or 1, an empty
    // issue mode, a speed or memory module that is no letter, a format operation, symbol set,
    // double buffer or picture format the commands do not know) takes its default and is
    // logged. Then derives the lead characters.
    void Load(IIniFile_It& Ini, const QString& Section);
    // Writes every stored value and the file; false when the file could not be written.
    bool Save(IIniFile_It& Ini, const QString& Section) const;
    // 0x01 and 0x02 for the standard control code, '^' and '~' for main frame.
    void DeriveLeadCharacters();
};

// The issue modes the settings offer: two of the seven places are filled.
inline constexpr int32_t IssueModeCount = 2;
const std::array<TIssueMode, 7>& issueModes();

} // namespace vantu::datamax
