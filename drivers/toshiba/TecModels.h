#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The 26 TEC printer models, one row each: the display name that selects the model, its
// identity, resolution and limits, the framing of its jobs, what it forces or keeps of its
// own, how the settings dialog's choices become settings and how the family's settings dialog
// is adapted to it.
namespace vantu::toshiba {

enum class TTecFamily { Bx30, Bx72 };

// The framing group of a model: its sequence and scenario classes.
enum class TTecFraming {
    B30,  // B-30, B-65, T9700
    B402, // B-402, B-402A
    B602, // B-602, B-602A
    Bx72, // the B-372 family but the B-672
    B672,
};

// Values the model forces after its settings are read; -1 leaves a value as read.
struct TForcedSettings {
    int32_t Speed = -1;
    int32_t Ribbon = -1;
    // "Speed" read again with this default (the family's default is not used); -1 none.
    int32_t SpeedDefault = -1;
};

// The item the B-30 family's form chooses in its ribbon group: "With opaque ribbon".
inline constexpr int32_t FormRibbonChoice30 = 3;

// What the model's settings dialog shows: the final item lists of its groups and the controls
// it shows, hides, disables or moves (the family dialog's defaults when not changed).
struct TDialogRow {
    QStringList SpeedItems;
    int32_t SpeedColumns = 0; // 0: as the family's dialog
    bool SpeedHidden = false;
    QStringList DetectionItems;
    QStringList RibbonItems;
    bool RibbonHidden = false;
    QString DensityHint; // empty: the family's
    bool GraphicSpeedDisabled = false;
    bool BackspaceShown = false;
    bool RibbonSavingShown = false; // "Loading in pause mode" and "Ribbon with saving device"
    bool RibbonTensionShown = false;
    bool CutterHidden = false;
    // The rotation group moved over the speed group and widened; its buttons placed on both
    // sides of its middle too.
    bool RotationMoved = false;
    bool RotationButtonsMoved = false;
    // 0: as designed; -1: as wide as the recovery-mode group; else pixels.
    int32_t DetectionWidth = 0;
};

struct TTecModel {
    const char* DisplayName;
    const char* ClassName; // "TP_" and the model's tag
    const char* ShortName;
    const char* IniFile;
    const char* DialogSection;
    const char* ModelWord; // the caption is "Printer parameters" and this word
    TTecFamily Family;
    TTecFraming Framing;
    int32_t ResolutionX;
    int32_t ResolutionY;
    int32_t PrintWidth;     // mm
    int32_t MaxLength;      // mm
    int32_t AltLength;      // mm
    int32_t ExpandedLength; // mm
    int32_t SequenceFiles;
    int32_t LineSize;
    int32_t DeviceVersion;
    // The settings dialog's speed index to the stored speed code; -1 for no code.
    std::array<int32_t, 5> SpeedCodes;
    // The B-30 family dialog also stores the detection and ribbon, the B-402 the backspace.
    bool StoresDetection;
    bool StoresBackfeed;
    // "Write In Pause" and "Save Ribon" (B-602), "Volt Rewind Motor" and "Volt Back Motor"
    // (B-492, B-672).
    bool RibbonSavingKeys;
    bool MotorKeys;
    // The B-602 records the printed areas of its labels; the B-602A does not.
    bool RecordsAreas;
    TForcedSettings Forced;
    const char* DialogError; // the message of an exception in the settings dialog
};

// The rows in the order the display names are compared.
const QList<TTecModel>& tecModels();
// The row of a display name, compared exactly; null for any other text.
const TTecModel* findTecModel(const QString& DisplayName);
// The issue modes of a B-30 family model, in list order.
struct TIssueModeRow {
    char Letter;
    const char* Caption;
};
QList<TIssueModeRow> issueModesOf(const TTecModel& Model);
// The settings dialog of the model.
TDialogRow dialogRow(const TTecModel& Model);

} // namespace vantu::toshiba
