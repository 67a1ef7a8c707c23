/*
 * Holds one constant row per printer model and derives from a row what its dialog and its issue
 * modes look like. A model is found by its display name, and the pointer handed out leads into the
 * table itself, which is constant, so a holder may keep it or a reference to the row while the
 * program runs. The rows are filled by position, so a value added or moved in TTecModel has to be
 * added or moved in every row. The issue modes follow the row's framing, while the dialog follows
 * its family first and then its model word. The lists below are shared: a model with fewer choices
 * gets a shortened copy.
 */
#include "drivers/toshiba/TecModels.h"

namespace vantu::toshiba {

namespace {

using F = TTecFraming;
// The family selects the dialog's starting lists and the framing selects the issue modes, so a row
// has to name a pair that belongs together.
constexpr TTecFamily B30 = TTecFamily::Bx30;
constexpr TTecFamily B72 = TTecFamily::Bx72;

// The dialog's speed index is the position in these arrays. Here index 0 gives 2 and index 4 gives
// 6; the B-402 row lists its own codes, so index 2 gives 5 there.
constexpr std::array<int32_t, 5> PlusTwo{2, 3, 4, 5, 6};
// All arrays have five places, as many as the longest speed list; -1 fills the places that have no
// code.
constexpr std::array<int32_t, 5> Speeds358{3, 5, 8, -1, -1};
constexpr std::array<int32_t, 5> Speeds3610{3, 6, 10, -1, -1};
// The same caption can mean another code on another model: "127 mm/s" at index 1 is 4 here, for
// the B-672 and B-872, and 5 with Speeds358.
constexpr std::array<int32_t, 5> Speeds348{3, 4, 8, -1, -1};
constexpr std::array<int32_t, 5> Speeds24{2, 4, -1, -1, -1};
// For the B-452HS, whose speed group is hidden; its row forces speed 2 instead.
constexpr std::array<int32_t, 5> NoSpeeds{-1, -1, -1, -1, -1};

// Display name, class, short name, settings file, dialog section, caption word, family,
// framing, resolution x and y, width, lengths (standard, second, expanded), sequence files,
// line size, device version, speed codes, stored dialog values, own keys, area recording,
// forced settings, dialog error.
const QList<TTecModel> Models{
    {"B-30 (200 dpi)", "TP_B30", "B30", "TecB30.Ini", "DLG_B30", "B30", B30, F::B30, 192, 192, 76,
     230, 230, 920, 11, 8, 0, PlusTwo, true, false, false, false, false, {}, "Exception in B30"},
    {"B-65 (200 dpi)", "TP_B65", "B65", "TecB65.Ini", "DLG_B65", "B65", B30, F::B30, 192, 192, 255,
     280, 999, 999, 11, 8, 64, PlusTwo, true, false, false, false, false, {}, "Exception in B65"},
    {"B-402 (200 dpi)", "TP_B402", "B402", "TecB402.Ini", "DLG_B402", "B402", B30, F::B402, 203,
     192, 116, 330, 330, 660, 12, 8, 0, {2, 4, 5, -1, -1}, true, true, false, false, false, {},
     "Execption in B402"},
    {"B-402A (260 dpi)", "TP_B402a", "B402A", "TecB402a.Ini", "DLG_B402A", "B402A", B30, F::B402,
     267, 192, 116, 330, 330, 660, 12, 8, 0, {2, 4, 5, -1, -1}, true, true, false, false, false,
     {}, "Exception in B402A"},
    {"B-602 (200 dpi)", "TP_B602", "B602", "TecB602.Ini", "DLG_B602", "B602", B30, F::B602, 203,
     203, 160, 999, 999, 999, 13, 9, 0, PlusTwo, true, true, true, false, true, {},
     "Execption in B602"},
    {"B-602A (260 dpi)", "TP_B602a", "B602A", "TecB602a.Ini", "DLG_B602A", "B602A", B30, F::B602,
     267, 203, 160, 999, 999, 999, 13, 9, 0, PlusTwo, true, true, true, false, false, {},
     "Exception in B602A"},
    {"B-372 (300 dpi)", "TP_B372", "B372", "TecB372.Ini", "DLG_B372", "B372", B72, F::Bx72, 306,
     306, 79, 256, 994, 995, 8, 9, 0, Speeds358, false, false, false, false, false, {},
     "Execption in B372"},
    {"B-419 (200 dpi)", "TP_B419", "B419", "TecB419.ini", "DLG_B419", "B419", B72, F::Bx72, 203,
     203, 104, 384, 994, 995, 8, 9, 0, Speeds3610, false, false, false, false, false,
     {-1, 0, -1}, "Execption in B419"},
    {"B-431 (200 dpi)", "TP_B431", "B431", "TecB431.Ini", "DLG_B431", "B431", B72, F::Bx72, 203,
     203, 118, 382, 0, 382, 8, 9, 0, {3, 5, -1, -1, -1}, false, false, false, false, false, {},
     "Execption in B431"},
    {"B-452 (300 dpi)", "TP_B452", "B452", "TecB452.Ini", "DLG_B452", "B452", B72, F::Bx72, 300,
     300, 114, 500, 500, 500, 8, 9, 0, Speeds24, false, false, false, false, false, {},
     "Execption in B452"},
    {"B-452HS (600 dpi)", "TP_B452HS", "B452HS", "TecB452HS.ini", "DLG_B452HS", "B452HS", B72,
     F::Bx72, 600, 600, 110, 200, 200, 200, 8, 9, 0, NoSpeeds, false, false, false, false, false,
     {2, 1, -1}, "Execption in B452"},
    {"B-472 (200 dpi)", "TP_B472", "B472", "TecB472.Ini", "DLG_B472", "B472", B72, F::Bx72, 203,
     203, 104, 384, 994, 995, 8, 9, 0, Speeds3610, false, false, false, false, false, {},
     "Execption in B472"},
    {"B-482 (300 dpi)", "TP_b482", "b482", "Tecb482.Ini", "DLG_b482", "B482", B72, F::Bx72, 306,
     306, 104, 2726, 991, 2726, 8, 9, 0, Speeds358, false, false, false, false, false, {},
     "Execption in b482"},
    {"B-492 (300 dpi)", "TP_B492", "B492", "TecB492.Ini", "DLG_B492", "B492", B72, F::Bx72, 306,
     306, 104, 1000, 0, 1000, 8, 9, 0, {1, 8, 10, -1, -1}, false, false, false, true, false, {},
     "Execption in B492"},
    {"B-572 (300 dpi)", "TP_B572", "B572", "TecB572.Ini", "DLG_B572", "B572", B72, F::Bx72, 306,
     306, 127, 298, 991, 995, 8, 9, 0, Speeds358, false, false, false, false, false, {},
     "Execption in B572"},
    {"B-672 (300 dpi)", "TP_B672", "B672", "TecB672.Ini", "DLG_B672", "B672", B72, F::B672, 306,
     306, 170, 298, 981, 998, 9, 9, 0, Speeds348, false, false, false, true, false, {},
     "Execption in B672"},
    {"B-682 (300 dpi)", "TP_B682", "B682", "TecB682.Ini", "DLG_B682", "B682", B72, F::Bx72, 306,
     306, 170, 1705, 991, 1705, 8, 9, 0, Speeds358, false, false, false, false, false, {},
     "Execption in B682"},
    {"B-852 (300 dpi)", "TP_B852", "B852", "TecB852.Ini", "DLG_B852", "B852", B72, F::Bx72, 300,
     300, 216, 640, 640, 640, 8, 9, 0, Speeds24, false, false, false, false, false, {},
     "Execption in B852"},
    {"B-872 (300 dpi)", "TP_B872", "B872", "TecB872.Ini", "DLG_B872", "B872", B72, F::Bx72, 306,
     306, 212, 320, 994, 995, 8, 9, 0, Speeds348, false, false, false, false, false, {},
     "Execption in B872"},
    {"B-882 (300 dpi)", "TP_B882", "B882", "TecB882.Ini", "DLG_B882", "B882", B72, F::Bx72, 306,
     306, 213, 1364, 991, 1364, 8, 9, 0, Speeds358, false, false, false, false, false, {},
     "Execption in B882"},
    {"T9700 (200 dpi)", "TP_T9700", "T9700", "TecT9700.Ini", "DLG_T9700", "T9700", B30, F::B30,
     192, 192, 255, 280, 999, 999, 11, 8, 64, PlusTwo, true, false, false, false, false, {},
     "Exception in B65"},
    {"B-SV4D (200 dpi)", "TP_BSV4D", "BSV4D", "TecBSV4D.ini", "DLG_BSV4D", "BSV4D", B72, F::Bx72,
     203, 203, 108, 609, 991, 609, 8, 9, 0, Speeds3610, false, false, false, false, false,
     {-1, 0, 3}, "Execption in BSV4D"},
    {"B-SX4T (200 dpi)", "TP_BSX4T", "BSX4T", "TecBSX4T.ini", "DLG_BSX4T", "BSX4T", B72, F::Bx72,
     203, 203, 104, 1496, 991, 1498, 8, 9, 0, Speeds3610, false, false, false, false, false,
     {-1, -1, 3}, "Execption in BSX4T"},
    {"B-SX5T (300 dpi)", "TP_BSX5T", "BSX5T", "TecBSX5T.ini", "DLG_BSX5T", "BSX5T", B72, F::Bx72,
     306, 306, 128, 1496, 991, 1498, 8, 9, 0, Speeds358, false, false, false, false, false,
     {-1, -1, 3}, "Execption in BSX5T"},
    {"AG-2408 (200 dpi)", "TP_AG2408", "AG2408", "TAg2408.Ini", "DLG_AG2408", "AG2408", B72,
     F::Bx72, 203, 203, 104, 384, 994, 995, 8, 9, 0, Speeds3610, false, false, false, false, false,
     {}, "Execption in B472"},
    {"AG-2512 (300 dpi)", "TP_AG2512", "AG2512", "TAg2512.Ini", "DLG_AG2512", "AG2512", B72,
     F::Bx72, 306, 306, 127, 298, 991, 995, 8, 9, 0, Speeds358, false, false, false, false, false,
     {}, "Execption in B572"},
};

// An item's position is the index into SpeedCodes, so a model with fewer speeds may only drop
// items from the end. Dropping one from the front would shift every code after it.
const QStringList SpeedsB30{"50 mm/s", "76 mm/s", "110 mm/s", "127 mm/s", "152 mm/s"};
// The position chosen here is what gets stored as the sensor, so this list too is shortened only
// from its end.
const QStringList DetectionB30{"No detection", "Black spot", "Transparence (1)",
                               "Transparence (2)", "Peel off"};
// FormRibbonChoice30 points at the last of these items, so the form's own choice needs the full
// list.
const QStringList RibbonB30{"Without ribbon", "With keyboard mode ribbon",
                            "With transparent ribbon", "With opaque ribbon"};
const QStringList SpeedsB72{"76 mm/s", "127 mm/s", "203 mm/s"};
const QStringList DetectionB72{"Without detection", "Black spot", "Transparence (1)",
                               "Transparence (2)"};
// Position 0 means no ribbon in all three ribbon lists, but 1 and above differ in meaning between
// them.
const QStringList RibbonB72{"Without ribbon", "Ribbon with saving device",
                            "Ribbon without saving device"};
const QStringList TwoRibbons{"Without ribbon", "With ribbon"};

// Compares whole words with case, so "B602" does not match the B-602A. The word compared is the
// caption word, not the short name: the B-482 has "B482" here but "b482" there. Rewording a
// caption therefore also changes which adaptations a model gets.
bool named(const TTecModel& Model, std::initializer_list<const char*> Words) {
    for (const char* word : Words)
        if (QLatin1String(Model.ModelWord) == QLatin1String(word))
            return true;
    return false;
}

} // namespace

const QList<TTecModel>& tecModels() {
    return Models;
}

// The resolution is part of the name: "B-30 (200 dpi)" finds a row, "B-30" gives null. Callers
// have to test for null before they use the row.
const TTecModel* findTecModel(const QString& DisplayName) {
    for (const TTecModel& model : Models)
        if (DisplayName == QLatin1String(model.DisplayName))
            return &model;
    return nullptr;
}

// The list position is the entry's place in the dialog's issue mode box, while the letter is what
// the settings keep. Each list begins with 'C'.
QList<TIssueModeRow> issueModesOf(const TTecModel& Model) {
    const TIssueModeRow continuous{'C', "Mode continu (Arr\u00EAt et coupe,retour arri\u00E8re,"
                                        "\u00E9tiquette finale coup\u00E9e)"};
    switch (Model.Framing) {
    case TTecFraming::B30:
        return {{'C', "Continuous mode"}, {'D', "Peel off mode"}};
    case TTecFraming::B402:
        return {continuous,
                {'F', "Mode continu (Coupe au vol,sans retour arri\u00E8re,\u00E9tiquette finale "
                      "non coup\u00E9e)"},
                {'G', "Mode continu (Coupe au vol,sans retour arri\u00E8re,\u00E9tiquette finale "
                      "coup\u00E9e)"},
                {'D', "Mode distributeur (Sans retour arri\u00E8re)"},
                {'E', "Mode distributeur (Avec retour arri\u00E8re)"}};
    // Two modes more than the B-402 list, put in after the first. 'F' is at position 1 there and
    // at position 3 here, so positions must not be carried from one framing to the other.
    case TTecFraming::B602:
        return {continuous,
                {'H', "Mode continu (Arr\u00EAt et coupe,sans retour arri\u00E8re,\u00E9tiquette "
                      "finale non coup\u00E9e)"},
                {'I', "Mode continu (Arr\u00EAt et coupe,sans retour arri\u00E8re,\u00E9tiquette "
                      "finale coup\u00E9e)"},
                {'F', "Mode continu (Coupe au vol,sans retour arri\u00E8re,\u00E9tiquette finale "
                      "non coup\u00E9e)"},
                {'G', "Mode continu (Coupe au vol,sans retour arri\u00E8re,\u00E9tiquette finale "
                      "coup\u00E9e)"},
                {'D', "Mode distributeur (Sans retour arri\u00E8re)"},
                {'E', "Mode distributeur (Avec retour arri\u00E8re)"}};
    // Takes both framings of the B-372 family, so a row of that family also gets a usable list.
    default:
        return {{'C', "Continuous mode"}, {'D', "Peel off mode"}};
    }
}

// Starts from the family's lists and then changes what differs for the model. What no branch sets
// keeps the default of TDialogRow, which means the family's dialog is left as it is.
TDialogRow dialogRow(const TTecModel& Model) {
    TDialogRow row;
    if (Model.Family == TTecFamily::Bx30) {
        row.SpeedItems = SpeedsB30;
        row.DetectionItems = DetectionB30;
        row.RibbonItems = RibbonB30;
        // The other branch is left with the B-602 and B-602A. A new model of this family goes
        // there too unless its word is added here.
        if (named(Model, {"B30", "B65", "T9700", "B402", "B402A"})) {
            const bool b30 = named(Model, {"B30"});
            const bool b65 = named(Model, {"B65", "T9700"});
            row.DensityHint = b65 ? "Limits : -42 +42" : "Limits : -38 +38";
            row.SpeedColumns = 1;
            // The B-65 and T9700 keep two speeds, codes 2 and 3. The other three models keep
            // three.
            row.SpeedItems = SpeedsB30.mid(0, b65 ? 2 : 3);
            // The B-30 keeps four sensors, the B-65, T9700 and B-402 three; the B-402A matches
            // neither test and keeps all five.
            if (b30)
                row.DetectionItems = DetectionB30.mid(0, 4);
            else if (b65 || named(Model, {"B402"}))
                row.DetectionItems = DetectionB30.mid(0, 3);
            // The form's choice, 3, lies beyond these two items, so the highest choice left is 1.
            row.RibbonItems = TwoRibbons;
            row.GraphicSpeedDisabled = true;
            // Goes with StoresBackfeed in the rows: the control is shown for the models of this
            // family whose backspace is stored.
            row.BackspaceShown = named(Model, {"B402", "B402A"});
        } else {
            row.BackspaceShown = true;
            // Goes with RibbonSavingKeys, which both B-602 rows set.
            row.RibbonSavingShown = true;
            // Without the fifth item, code 6 cannot be chosen on the B-602A.
            if (named(Model, {"B602A"}))
                row.SpeedItems = SpeedsB30.mid(0, 4);
        }
        return row;
    }
    // Models that no branch below names, such as the B-372 and B-572, leave with these lists
    // unchanged.
    row.SpeedItems = SpeedsB72;
    row.DetectionItems = DetectionB72;
    row.RibbonItems = RibbonB72;
    // Two captions for the row's two codes, 3 and 5.
    if (named(Model, {"B431"})) {
        row.RibbonHidden = true;
        row.DetectionWidth = 400;
        row.SpeedItems = {"80 mm/s", "127 mm/s"};
    } else if (named(Model, {"B452"})) {
        row.SpeedItems = {"50 mm/s", "100 mm/s"};
    } else if (named(Model, {"B452HS", "B419", "BSV4D"})) {
        // The rotation group takes the place of the hidden speed group. These three rows also
        // force the ribbon, 1 for the B-452HS and 0 for the other two, so hiding that group takes
        // no working choice away.
        row.SpeedHidden = true;
        row.RotationMoved = true;
        row.RotationButtonsMoved = !named(Model, {"BSV4D"});
        row.RibbonHidden = true;
        row.DetectionWidth = -1;
        if (named(Model, {"B419"})) {
            // Three sensors still include position 2, which the form chooses at first.
            row.DetectionItems = DetectionB72.mid(0, 3);
            row.CutterHidden = true;
            // Filled although the group is hidden, so the captions agree with the codes 3, 6 and
            // 10 of the row.
            row.SpeedItems = {"76 mm/s", "152 mm/s", "254 mm/s"};
        }
    } else if (named(Model, {"B472", "AG2408", "BSX4T"})) {
        row.SpeedItems = {"76 mm/s", "152 mm/s", "254 mm/s"};
    } else if (named(Model, {"B492", "B672"})) {
        row.RibbonItems = TwoRibbons;
        // Goes with MotorKeys, which these two rows alone set.
        row.RibbonTensionShown = true;
        if (named(Model, {"B492"})) {
            // In this order the items give the codes 1, 8 and 10 of the row.
            row.SpeedItems = {"127 mm/s", "203 mm/s", "254 mm/s"};
            row.CutterHidden = true;
        }
    }
    return row;
}

} // namespace vantu::toshiba
