#pragma once

#include <cstdint>

// The settings of one TEC printer that the driver engine does not keep itself, from the model's
// settings file, section "PRINTER #" and the printer number. Loading also sets how every
// command is framed: the command prefix, the two terminators and the trailer of the engine,
// and the CR LF the sequence files put after every command. Every field is zero until the
// settings are read.
namespace vantu::toshiba {

class TMark;

// The largest magnitudes the adjustment commands can write: two digits (head voltage, backfeed,
// motor voltages), and the feed and cutter adjustments, which the B-30 family writes ten times
// over in four digits and the B-372 family in three.
inline constexpr int32_t MaxTwoDigits = 99;
inline constexpr int32_t MaxAdjustment = 999;
// "Ribbon" when the settings file has none.
inline constexpr int32_t DefaultRibbon = 1;

class TMarkData {
public:
    explicit TMarkData(TMark& Owner) : m_owner(Owner) {}

    // Reads every key in the printer's section and applies the framing; without the settings
    // server nothing is read and the framing stays as it was.
    void LoadSettings();
    // Writes every key; the framing changes only at the next load.
    void SaveSettings();

    char IssueMode = 0; // 'C' continuous, 'D' peel off, others by model
    int32_t Ribbon = 0;
    bool Cutter = false;
    bool CutAtEnd = false;
    int32_t CutterAdjust = 0; // tenths of a millimetre
    int32_t CutterQuantity = 0;
    int32_t HeadVoltage = 0;
    int32_t BackfeedAdjust = 0;
    int32_t Speed = 0; // 10 is written as the letter A
    bool GraphicHighSpeed = false;
    bool FeedLabel = false;
    int32_t ControlCode = 0; // 0: ESC, LF, NUL framing; other: "{", "|", "}"
    int32_t StatusResponse = 0;
    int32_t Sensor = 0;
    int32_t ExpansionMemory = 0;
    int32_t BeginSequence = 0; // always 0 once read
    int32_t EndSequence = 0;   // not 0: CR LF after every command
    bool RewriteAllData = false;

private:
    void applyFraming();

    TMark& m_owner;
};

} // namespace vantu::toshiba
