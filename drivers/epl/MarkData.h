#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The printer data of one EPL2 printer, kept per printer in the model's settings file (section
// "PRINTER #<n>"), and the verifier and memory options that the QB printers keep beside it.
namespace vantu {
class IIniFile_It;
}

namespace vantu::epl {

struct TIssueMode {
    char Code = 0;
    const char* Text = "";
};

struct TMarkData {
    char IssueMode = 'C'; // 'C' continuous, 'N' peel off
    int32_t Ribbon = 1;   // 0 direct thermal, 1 ribbon with saver, 2 ribbon
    bool Cutter = false;
    int32_t HeadVoltage = 0; // print density
    int32_t AdjustX = 0;     // millimetres
    int32_t AdjustY = 0;
    int32_t Speed = 2;  // the argument of the speed command
    int32_t Sensor = 0; // 0 none, 1 gap, 2 black mark
    int32_t ImageBuffer = 100;
    bool PartitionMemory = false; // once: the memory is partitioned with the next job
    int32_t LabelMemory = 5;
    int32_t GraphicMemory = 105;
    int32_t TotalMemory = 0; // 0 128 KB ... 3 512 KB
    bool AutoMemorySettings = false;
    bool SystematicMemoryFormat = false;
    bool Retract = false;
    int32_t BlackMarkDistance = 0; // millimetres, -10 to 10
    bool PerforationPosition = false;
    int32_t LabelType = 0; // 0 standard, 1 empty
    int32_t WorkMode = 0;  // 0 store and print, 1 store, 2 print a stored form, 3 no form
    QString CommandList;   // once: the user's commands, separated by '|'
    int32_t PrinterChangeOption = 0;
    int32_t CutAdjustPosition = 100;
    // Not stored: set by the fields of a job.
    bool VariablesPresent = false;
    bool VariablePicture = false;

    void Reset();
    // Reads the section; an empty issue mode takes 'C' and is logged. The two job flags clear.
    void Load(IIniFile_It& Ini, const QString& Section);
    // Writes every stored value and the file; false when the file could not be written.
    bool Save(IIniFile_It& Ini, const QString& Section) const;
};

// The QB printers' verifier and memory options.
struct TQBData {
    int32_t ExpansionMemory = 0;
    int32_t MemoryCard = 0;
    QString LaserSwitch = QStringLiteral("Laser On");
    int32_t WarningDesigner = 0;
    int32_t RejectDesigner = 0;
    QString AnsiChoice = QStringLiteral("C");
    QString VoidWarning = QStringLiteral("1");
    QString CompleteAnalysis = QStringLiteral("10");
    QString VoidStop = QStringLiteral("5");
    int32_t VerifStandard = 0;
    int32_t DataMatch = 0;
    int32_t OutputStatus = 0;
    bool GraphicInMemory = false;

    void Reset();
    void Load(IIniFile_It& Ini, const QString& Section);
    // Writes every stored value and the file; false when the file could not be written.
    bool Save(IIniFile_It& Ini, const QString& Section) const;
};

inline constexpr int32_t IssueModeCount = 2;
const std::array<TIssueMode, 7>& issueModes();

} // namespace vantu::epl
