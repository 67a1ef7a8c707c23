#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The 52 ZPL printer models, one row each: the display name that selects the model, its
// names, resolution, sizes and limits, and what it changes in the settings dialog (its speed
// list, the controls it hides or moves).
namespace vantu::zebra {

// The speed list of the settings dialog.
enum class TSpeedList {
    All,  // the family's eleven items
    None, // emptied, the speed group hidden
    First3,
    First3From1,  // first 3, " 25 mm/s (1 ips)" before them
    First3From15, // first 3, " 38 mm/s (1.5 ips)" before them
    First5,
    First7,
    First7From24, // first 7, the first replaced by "  61  mm/s (2.4 ips)"
    First9,
    AllFrom24, // all 11, the first replaced by "  61  mm/s (2.4 ips)"
    ThreeSlow, // " 38 mm/s (1.5 ips)", " 51 mm/s (2   ips)", " 63 mm/s (2.5 ips)"
};

// The dialog changes of a group of models (the controls of the settings dialog by name).
enum class TDialogLayout {
    Standard,
    StripeS300,
    StripeTwoDetections,          // S-500 (150 and 200 dpi)
    StripeThreeDetections,        // S-400, S-600
    NoExpansionMemory,            // 160S, 105 S (300 dpi)
    NoExpansionMemoryKeepOptions, // 105 Se (300 dpi)
    OptionsMoved,                 // 105 S (150 and 200 dpi)
    A300,
    T300,
    DA402,
    T402,
};

// The sequence class of the framing.
enum class TSequenceKind { Family, Stripe };

struct TZplModel {
    const char* DisplayName;
    const char* ClassName; // "TP_" and the model's tag
    const char* ModelName;
    const char* IniFile;
    const char* DialogSection;
    int32_t Group;
    int32_t Dpi;
    double UnitsPerMillimetre;
    int32_t PrintWidth;       // mm
    int32_t MaxLength;        // mm, standard memory
    int32_t ExpandedLength;   // mm, expansion memory
    int32_t ContinuousLength; // mm, without detection
    int32_t IssueModes;
    TSpeedList Speeds;
    int32_t SpeedColumns; // 0: the speed group is hidden
    TDialogLayout Layout;
    bool NoCaps37; // device capability 37 answers 0
    TSequenceKind Sequence;
    int32_t Ribbon; // the ribbon the model sets (and keeps at every dialog): -1 none
};

// The rows in the order the names are compared.
const QList<TZplModel>& zplModels();
// The row of a display name, compared exactly; null for any other text.
const TZplModel* findZplModel(const QString& DisplayName);

// The items of the dialog's speed list of the model (the stored speed is the item's index + 2).
QStringList speedItems(const TZplModel& Model);

// A control of the settings dialog moved or resized: -1 leaves a value as it is.
struct TControlPlacement {
    const char* Control;
    int32_t Left = -1;
    int32_t Top = -1;
    int32_t Width = -1;
    int32_t Height = -1;
};
struct TDialogAdjustments {
    QStringList Hidden;
    int32_t DetectionItems = 3;
    int32_t SpeedGroupWidth = -1;
    QList<TControlPlacement> Placements;
};
TDialogAdjustments dialogAdjustments(const TZplModel& Model);

} // namespace vantu::zebra
