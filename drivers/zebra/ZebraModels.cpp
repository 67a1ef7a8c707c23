/*
 * Keeps one row of data for each ZPL printer model and works out from a row what its settings
 * dialog shows. A caller takes the whole list from zplModels or one row from findZplModel, then
 * passes the row to speedItems and dialogAdjustments. These two switch on the row's Speeds and
 * Layout values, so a printer that fits an existing speed list and layout needs no more than a row
 * here. The shared lists are constant, and both functions return values of their own that the
 * caller may change.
 */
#include "drivers/zebra/ZebraModels.h"

namespace vantu::zebra {

namespace {

// display name, class, model name, settings file, dialog section, group, dpi, dots per mm,
// print width, maximum length, with expansion memory, without detection, issue modes; speed
// list and its columns, dialog layout, device capability 37 off, sequence, ribbon.
const QList<TZplModel> Models{
    {"105 S (150 dpi)", "TP_S1051", "Z-S1051", "S1051.Ini", "DLG_S1051", 10, 152, 6.0, 104, 660,
     991, 991, 3, TSpeedList::First5, 2, TDialogLayout::OptionsMoved, true, TSequenceKind::Family,
     -1},
    {"105 S (200 dpi)", "TP_S1052", "Z-S1052", "S1052.Ini", "DLG_S1052", 10, 203, 8.0, 104, 381,
     991, 991, 3, TSpeedList::First5, 2, TDialogLayout::OptionsMoved, true, TSequenceKind::Family,
     -1},
    {"105 S (300 dpi)", "TP_S1053", "S-1053", "S1053.Ini", "DLG_S1053", 10, 304, 12.0, 104, 457,
     457, 457, 3, TSpeedList::First3, 1, TDialogLayout::NoExpansionMemory, true,
     TSequenceKind::Family, -1},
    {"105 Se (150 dpi)", "TP_Se151", "Z-Se1051", "Se1051.Ini", "DLG_Se151", 10, 152, 6.0, 104, 660,
     1752, 1752, 4, TSpeedList::First5, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"105 Se (200 dpi)", "TP_Se152", "Z-Se1052", "Se1052.Ini", "DLG_Se152", 10, 203, 8.0, 104, 381,
     991, 991, 4, TSpeedList::First5, 2, TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"105 Se (300 dpi)", "TP_Se153", "Se-1053", "Se1053.Ini", "DLG_Se153", 10, 304, 12.0, 104, 457,
     457, 457, 4, TSpeedList::First3, 1, TDialogLayout::NoExpansionMemoryKeepOptions, false,
     TSequenceKind::Family, -1},
    {"105 SL (200 dpi)", "TP_105SL203", "Z-SL1052", "SL1052.Ini", "DLG_SL1052", 10, 203, 8.0, 104,
     2286, 2286, 2286, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"105 SL (300 dpi)", "TP_105SL300", "Z-SL1053", "SL1053.Ini", "DLG_SL1053", 10, 304, 12.0, 104,
     1651, 1651, 1651, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"110 PAX3 (200 dpi)", "TP_PAX3110203", "PAX3-110203", "110PAX3203.Ini", "DLG_PAX3110203", 10,
     203, 8.0, 104, 990, 990, 13868, 3, TSpeedList::AllFrom24, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"110 PAX3 (300 dpi)", "TP_PAX3110300", "PAX3-110300", "110PAX3300.Ini", "DLG_PAX3110300", 10,
     300, 11.8, 104, 300, 990, 6249, 3, TSpeedList::First7From24, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"110 XiIII Plus (200 dpi)", "TP_Xi3110203Plus", "Xi-3110203-Plus", "110203XiIIIPlus.Ini",
     "DLG_Xi110203Plus", 10, 203, 8.0, 104, 991, 991, 991, 4, TSpeedList::First9, 2,
     TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"110 XiIII Plus (300 dpi)", "TP_Xi3110300Plus", "Xi-3110300-Plus", "3110300XiIIIPlus.Ini",
     "DLG_Xi3110300Plus", 10, 300, 12.0, 104, 991, 991, 991, 4, TSpeedList::First7, 2,
     TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"110 XiIII Plus (600 dpi)", "TP_Xi3110600Plus", "Xi-3110600-Plus", "3110600XiIIIPlus.Ini",
     "DLG_Xi3110600Plus", 10, 600, 23.5, 81, 991, 991, 991, 4, TSpeedList::First3, 2,
     TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"140 XiII (200 dpi)", "TP_Xi214", "Xi-214", "140XiII.Ini", "DLG_Xi214", 10, 203, 8.0, 128, 762,
     991, 3988, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"140 XiIII (200 dpi)", "TP_Xi314", "Xi-314", "140XiIII.Ini", "DLG_Xi314", 10, 203, 8.0, 128,
     991, 991, 3810, 4, TSpeedList::All, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"140 XiIII Plus (200 dpi)", "TP_Xi3140Plus", "Xi-3140-Plus", "140XiIIIPlus.Ini",
     "DLG_Xi314Plus", 10, 203, 8.0, 128, 991, 991, 3810, 4, TSpeedList::All, 2,
     TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"160S (200 dpi)", "TP_Z160S", "Z-160S", "Z160S.Ini", "DLG_Z160S", 10, 203, 8.0, 160, 241, 241,
     241, 3, TSpeedList::First5, 2, TDialogLayout::NoExpansionMemory, true, TSequenceKind::Family,
     -1},
    {"170 PAX (200 dpi)", "TP_PAX170203", "PAX-170203", "170PAX203.Ini", "DLG_PAX170203", 10, 203,
     8.0, 168, 990, 990, 990, 3, TSpeedList::All, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 PAX (300 dpi)", "TP_PAX170300", "PAX-170300", "170PAX300.Ini", "DLG_PAX170300", 10, 304,
     12.0, 168, 990, 990, 990, 3, TSpeedList::First7, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 PAX2 (200 dpi)", "TP_PAX2170203", "PAX2-170203", "170PAX2203.Ini", "DLG_PAX2170203", 10,
     203, 8.0, 168, 508, 990, 6756, 3, TSpeedList::AllFrom24, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 PAX2 (300 dpi)", "TP_PAX2170300", "PAX2-170300", "170PAX2300.Ini", "DLG_PAX2170300", 10,
     304, 12.0, 168, 203, 990, 2971, 3, TSpeedList::First7From24, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 PAX3 (200 dpi)", "TP_PAX3170203", "PAX3-170203", "170PAX3203.Ini", "DLG_PAX3170203", 10,
     203, 8.0, 168, 990, 990, 8585, 3, TSpeedList::AllFrom24, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 PAX3 (300 dpi)", "TP_PAX3170300", "PAX3-170300", "170PAX3300.Ini", "DLG_PAX3170300", 10,
     300, 11.8, 168, 300, 990, 3810, 3, TSpeedList::First7From24, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 XiII (300 dpi)", "TP_Xi217", "Xi-217", "170XiII.Ini", "DLG_Xi217", 10, 304, 12.0, 167,
     254, 991, 2692, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 XiIII (300 dpi)", "TP_Xi317", "Xi-317", "170XiIII.Ini", "DLG_Xi317", 10, 304, 12.0, 168,
     991, 991, 2540, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"170 XiIII Plus (300 dpi)", "TP_Xi3170Plus", "Xi-3170-Plus", "170XiIIIPlus.Ini",
     "DLG_Xi317Plus", 10, 304, 12.0, 168, 991, 991, 2540, 4, TSpeedList::First7, 2,
     TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"220 XiII (200 dpi)", "TP_Xi222", "Xi-222", "220XiII.Ini", "DLG_Xi222", 10, 203, 8.0, 216, 406,
     991, 3810, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"220 XiIII (200 dpi)", "TP_Xi322", "Xi-322", "220XiIII.Ini", "DLG_Xi322", 10, 203, 8.0, 216,
     991, 991, 3810, 4, TSpeedList::First9, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"220 XiIII Plus (200 dpi)", "TP_Xi3220Plus", "Xi-3220-Plus", "220XiIIIPlus.Ini",
     "DLG_Xi322Plus", 10, 203, 8.0, 216, 991, 991, 3810, 4, TSpeedList::First9, 2,
     TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"90 XiII (300 dpi)", "TP_Xi290", "Xi-290", "90XiII.Ini", "DLG_Xi290", 10, 304, 12.0, 87, 508,
     991, 2692, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"90 XiIII (300 dpi)", "TP_Xi390", "Xi-390", "90XiIII.Ini", "DLG_Xi390", 10, 304, 12.0, 86, 991,
     991, 2540, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"90 XiIII Plus (300 dpi)", "TP_Xi390Plus", "Xi-390-Plus", "90XiIIIPlus.Ini", "DLG_Xi390Plus",
     10, 304, 12.0, 86, 991, 991, 2540, 4, TSpeedList::First7, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"96 XiIII (600 dpi)", "TP_Xi396", "Xi-396", "96XiIII.Ini", "DLG_Xi396", 10, 600, 23.5, 86, 508,
     991, 1321, 4, TSpeedList::First3From1, 2, TDialogLayout::Standard, false,
     TSequenceKind::Family, -1},
    {"96 XiIII Plus (600 dpi)", "TP_Xi396Plus", "Xi-396-Plus", "96XiIIIPlus.Ini", "DLG_Xi396Plus",
     10, 600, 23.5, 86, 991, 991, 991, 4, TSpeedList::First3From15, 2, TDialogLayout::Standard,
     false, TSequenceKind::Family, -1},
    {"A300 (200 dpi)", "TP_A300", "A300", "A300.Ini", "DLG_A300", 20, 203, 8.0, 105, 457, 457, 457,
     3, TSpeedList::None, 0, TDialogLayout::A300, true, TSequenceKind::Family, 0},
    {"DA402 (200 dpi)", "TP_DA402", "Z-DA402", "DA402.Ini", "DLG_DA402", 10, 203, 8.0, 104, 559,
     559, 559, 2, TSpeedList::ThreeSlow, 1, TDialogLayout::DA402, false, TSequenceKind::Family, -1},
    {"R140 (200 dpi)", "TP_R140", "R-140", "R140.Ini", "DLG_R140", 10, 203, 8.0, 128, 991, 991,
     3810, 4, TSpeedList::All, 2, TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"Stripe S-300 (200 dpi)", "TP_S300", "S300", "S300.Ini", "DLG_S300", 30, 203, 8.0, 103, 152,
     457, 457, 4, TSpeedList::None, 0, TDialogLayout::StripeS300, true, TSequenceKind::Stripe, -1},
    {"Stripe S-400 (200 dpi)", "TP_S400", "S400", "S400.Ini", "DLG_S400", 30, 203, 8.0, 104, 914,
     914, 914, 4, TSpeedList::First3, 2, TDialogLayout::StripeThreeDetections, false,
     TSequenceKind::Stripe, -1},
    {"Stripe S-500 (150 dpi)", "TP_S501", "S501", "S501.Ini", "DLG_S501", 30, 152, 6.0, 103, 381,
     990, 990, 4, TSpeedList::First5, 2, TDialogLayout::StripeTwoDetections, false,
     TSequenceKind::Stripe, -1},
    {"Stripe S-500 (200 dpi)", "TP_S502", "S502", "S502.Ini", "DLG_S502", 30, 203, 8.0, 104, 381,
     990, 990, 4, TSpeedList::First5, 2, TDialogLayout::StripeTwoDetections, false,
     TSequenceKind::Stripe, -1},
    {"Stripe S-600 (200 dpi)", "TP_S600", "S400", "S400.Ini", "DLG_S400", 30, 203, 8.0, 104, 991,
     991, 991, 4, TSpeedList::First5, 2, TDialogLayout::StripeThreeDetections, false,
     TSequenceKind::Stripe, -1},
    {"T300 (200 dpi)", "TP_T300", "T300", "T300.Ini", "DLG_T300", 20, 203, 8.0, 104, 457, 457, 457,
     4, TSpeedList::None, 0, TDialogLayout::T300, false, TSequenceKind::Family, 1},
    {"T402 (200 dpi)", "TP_T402", "Z-T402", "T402.Ini", "DLG_T402", 10, 203, 8.0, 104, 559, 559,
     559, 4, TSpeedList::ThreeSlow, 1, TDialogLayout::T402, false, TSequenceKind::Family, -1},
    {"Z-4000 (200 dpi)", "TP_Z4000", "Z4000", "Z4000.Ini", "DLG_Z4000", 10, 203, 8.0, 104, 940, 990,
     3454, 4, TSpeedList::First9, 2, TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"Z-4000 (300 dpi)", "TP_Z4300", "Z4300", "Z4300.Ini", "DLG_Z4300", 10, 300, 11.8, 104, 406,
     990, 1549, 4, TSpeedList::First5, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"Z4M (200 dpi)", "TP_Z4M203", "Z4M203", "Z4M203.Ini", "DLG_Z4M203", 10, 203, 8.0, 104, 990,
     990, 3500, 4, TSpeedList::First9, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"Z4M (300 dpi)", "TP_Z4M300", "Z4M300", "Z4M300.Ini", "DLG_Z4M300", 10, 300, 11.8, 104, 406,
     990, 1549, 4, TSpeedList::First5, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"Z-6000 (200 dpi)", "TP_Z6000", "Z6000", "Z6000.Ini", "DLG_Z6000", 10, 203, 8.0, 168, 584, 990,
     2134, 4, TSpeedList::First9, 2, TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"Z-6000 (300 dpi)", "TP_Z6300", "Z6300", "Z6300.Ini", "DLG_Z6300", 10, 300, 11.8, 168, 254,
     584, 584, 4, TSpeedList::First5, 2, TDialogLayout::Standard, false, TSequenceKind::Family, -1},
    {"Z6M (200 dpi)", "TP_Z6M203", "Z6M203", "Z6M203.Ini", "DLG_Z6M203", 10, 203, 8.0, 168, 584,
     990, 2100, 4, TSpeedList::First9, 2, TDialogLayout::Standard, false, TSequenceKind::Family,
     -1},
    {"Z6M (300 dpi)", "TP_Z6M300", "Z6M300", "Z6M300.Ini", "DLG_Z6M300", 10, 300, 11.8, 168, 254,
     737, 965, 4, TSpeedList::First5, 2, TDialogLayout::Standard, false, TSequenceKind::Family, -1},
};

// Ordered from 2 to 12 ips in whole steps, so the item at index i stands for i + 2 ips. speedItems
// cuts its shorter lists from the front by count and relies on that order; an entry added or
// dropped here shifts them. The metric figure is ips times 25.4, rounded: 7 ips is 177.8 and shows
// as 178.
const QStringList FamilySpeeds{
    QStringLiteral("  51  mm/s (2  ips)"), QStringLiteral("  76  mm/s (3  ips)"),
    QStringLiteral("102  mm/s (4  ips)"),  QStringLiteral("127  mm/s (5  ips)"),
    QStringLiteral("152  mm/s (6  ips)"),  QStringLiteral("178  mm/s (7  ips)"),
    QStringLiteral("203  mm/s (8  ips)"),  QStringLiteral("229  mm/s (9  ips)"),
    QStringLiteral("254  mm/s (10 ips)"),  QStringLiteral("279  mm/s (11 ips)"),
    QStringLiteral("305  mm/s (12 ips)")};

// The LED group of the stripe printers.
const QStringList LedControls{QStringLiteral("id_MediaLed"), QStringLiteral("id_RibbonLed"),
                              QStringLiteral("GroupBoxLED")};

// The rotation buttons of a widened rotation group: 0 and 3 at Left, 2 and 1 at Right.
void rotationButtons(TDialogAdjustments& A, int32_t Left, int32_t Right) {
    // An entry is a control's name with its left, top, width and height, where -1 stands for a
    // value not given. With 90 and 255 the two columns, 75 wide, run from 90 to 165 and from 255
    // to 330; in a group 420 wide this leaves 90 on both sides and 90 between them.
    A.Placements += {{"id_TagRot0", Left, -1, 75, -1},
                     {"id_TagRot3", Left, -1, 75, -1},
                     {"id_TagRot2", Right, -1, 75, -1},
                     {"id_TagRot1", Right, -1, 75, -1}};
}

void otherOptionsUp(TDialogAdjustments& A) {
    // Places three options 30 apart. In the table, the layouts that call this are those of the
    // models with device capability 37 off, so a change of that flag in a row calls for a look at
    // its layout too.
    A.Placements += {{"id_GraphicSpeed", -1, 30, -1, -1},
                     {"id_Retrait", -1, 60, -1, -1},
                     {"id_StatusResponse", -1, 90, -1, -1}};
}

void memoryOptionsUp(TDialogAdjustments& A) {
    // Called by the layouts that hide id_ExpMemory, so that the two remaining memory options move
    // up. A new layout that hides that control needs this call as well.
    A.Placements +=
        {{"SystematicFormat", -1, 30, -1, -1}, {"id_NextLabelFormatMemory", -1, 60, -1, -1}};
}

} // namespace

// Hands out the list itself, not a copy, so references into it hold as long as the plug-in stays
// loaded. A static initialiser in another source file must not call this: the order between source
// files is not fixed, and the list may not be built yet.
const QList<TZplModel>& zplModels() {
    return Models;
}

// The display name is the key because the model name is not unique: Stripe S-400 and Stripe S-600
// share the model name S400, its settings file and its dialog section. The comparison is exact and
// counts case, spaces and the resolution in brackets, so "Z4M (200 dpi)" is found and "Z4M" is
// not.
const TZplModel* findZplModel(const QString& DisplayName) {
    // Taken by reference, so that the address returned is that of the row in Models and not of a
    // copy that ends with the loop. The caller does not own the row and must not delete it.
    for (const TZplModel& model : Models)
        if (DisplayName == QLatin1String(model.DisplayName))
            return &model;
    // An unknown or empty name ends here, so the caller has to test the pointer before it reads
    // the row.
    return nullptr;
}

// Starts from the full family list and cuts or changes it by the row's speed kind. There is no
// default case: a kind added to TSpeedList without a case here would offer all eleven speeds. The
// row also gives the number of columns for the list, so a change of its length calls for a check
// of that number.
QStringList speedItems(const TZplModel& Model) {
    // A copy: writing to items[0] below detaches it, and FamilySpeeds stays as it is for the next
    // model.
    QStringList items = FamilySpeeds;
    switch (Model.Speeds) {
    case TSpeedList::All:
        break;
    case TSpeedList::None:
        // The rows of the A300, the T300 and the Stripe S-300 use this, and they also give 0
        // columns.
        items.clear();
        break;
    case TSpeedList::First3:
        // Leaves 2, 3 and 4 ips.
        items = items.mid(0, 3);
        break;
    case TSpeedList::First3From1:
        // The slower speed is added in front, so the list has four entries: 1, 2, 3 and 4 ips.
        items = QStringList{QStringLiteral(" 25 mm/s (1 ips)")} + items.mid(0, 3);
        break;
    case TSpeedList::First3From15:
        // Four entries here as well, with 1.5 ips ahead of 2, 3 and 4.
        items = QStringList{QStringLiteral(" 38 mm/s (1.5 ips)")} + items.mid(0, 3);
        break;
    case TSpeedList::First5:
        // Ends at 6 ips.
        items = items.mid(0, 5);
        break;
    case TSpeedList::First7:
        // Ends at 8 ips.
        items = items.mid(0, 7);
        break;
    case TSpeedList::First7From24:
        // Here 2.4 ips takes the place of 2 ips instead of being added, so the count stays at
        // seven: 2.4 and then 3 to 8 ips.
        items = items.mid(0, 7);
        items[0] = QStringLiteral("  61  mm/s (2.4 ips)");
        break;
    case TSpeedList::First9:
        // Ends at 10 ips.
        items = items.mid(0, 9);
        break;
    case TSpeedList::AllFrom24:
        // The same replacement on the uncut list gives eleven entries, 2.4 and then 3 to 12 ips.
        // The metric figure is 60.96, shown as 61.
        items[0] = QStringLiteral("  61  mm/s (2.4 ips)");
        break;
    case TSpeedList::ThreeSlow:
        // Takes nothing from the family list, as the steps are half an inch: 1.5, 2 and 2.5 ips.
        // dialogAdjustments tests for this same kind to set the width of the speed group.
        items = {QStringLiteral(" 38 mm/s (1.5 ips)"), QStringLiteral(" 51 mm/s (2   ips)"),
                 QStringLiteral(" 63 mm/s (2.5 ips)")};
        break;
    }
    return items;
}

// Collects the changes by control name and applies none itself, so a control renamed in the dialog
// must be renamed here too. Within a layout no control is placed twice, so the order of the
// entries does not decide a position. There is no default case: a layout added without one would
// be treated like Standard.
TDialogAdjustments dialogAdjustments(const TZplModel& Model) {
    TDialogAdjustments a;
    switch (Model.Layout) {
    case TDialogLayout::Standard:
        // The untouched value stands for the dialog as designed; only the test after the switch
        // can still change it.
        break;
    case TDialogLayout::StripeS300:
        // The stripe layouts belong to the rows of sequence kind Stripe, whose sensor command
        // sends no LED values, so these controls would have no effect.
        a.Hidden = LedControls;
        // Set in two of the stripe layouts; the other layouts keep the default of the struct.
        a.DetectionItems = 2;
        // This model has no speed list, so the rotation group can take the wide place from 5 to
        // 425, and its buttons are spread to suit.
        a.Placements += {{"GroupBoxRotation", 5, -1, 420, -1}};
        rotationButtons(a, 90, 255);
        // Goes with the hidden LED group: the three stripe layouts all place the sensor adjustment
        // at 55.
        a.Placements += {{"id_AdjustSensor", -1, 55, -1, -1}};
        otherOptionsUp(a);
        break;
    case TDialogLayout::StripeTwoDetections:
        // The rotation group keeps its place here, since the S-500 models with this layout do have
        // a speed list.
        a.Hidden = LedControls;
        a.DetectionItems = 2;
        a.Placements += {{"id_AdjustSensor", -1, 55, -1, -1}};
        break;
    case TDialogLayout::StripeThreeDetections:
        // Differs from the layout before it in one point: DetectionItems is left at its default.
        a.Hidden = LedControls;
        a.Placements += {{"id_AdjustSensor", -1, 55, -1, -1}};
        break;
    case TDialogLayout::NoExpansionMemory:
        // In the rows with this layout the length limit is the same with and without expansion
        // memory, 457 or 241, so the choice would add no length.
        a.Hidden = QStringList{QStringLiteral("id_ExpMemory")};
        memoryOptionsUp(a);
        otherOptionsUp(a);
        break;
    case TDialogLayout::NoExpansionMemoryKeepOptions:
        // The other options stay where they are, in line with the one row that uses this layout:
        // the 105 Se at 300 dpi does not have capability 37 off.
        a.Hidden = QStringList{QStringLiteral("id_ExpMemory")};
        memoryOptionsUp(a);
        break;
    case TDialogLayout::OptionsMoved:
        // Expansion memory stays on offer, as it matters to the two 105 S rows with this layout:
        // their length limit rises from 660 or 381 to 991.
        otherOptionsUp(a);
        break;
    case TDialogLayout::A300:
    case TDialogLayout::T300:
        // The last value of the row settles the ribbon for these two, 0 for the A300 and 1 for the
        // T300, where the other rows carry -1.
        a.Hidden = QStringList{QStringLiteral("id_Ribbon"), QStringLiteral("id_ExpMemory")};
        // The detection control gets a height and nothing else. The two groups share one left edge
        // and width, so they line up.
        a.Placements += {{"id_Detection", -1, -1, -1, 120},
                         {"GroupBoxOptionsDiverses", 5, -1, 420, -1},
                         {"GroupBoxRotation", 5, -1, 420, -1}};
        rotationButtons(a, 90, 255);
        memoryOptionsUp(a);
        // The one difference between the two layouts: the A300 has capability 37 off and the T300
        // does not.
        if (Model.Layout == TDialogLayout::A300)
            otherOptionsUp(a);
        break;
    case TDialogLayout::DA402:
        // Does its own part and then runs on into the T402 case, so a change made there applies to
        // both printers.
        a.Hidden = QStringList{QStringLiteral("id_Ribbon")};
        a.Placements += {{"GroupBoxOptionsDiverses", 5, -1, 420, -1}};
        [[fallthrough]];
    case TDialogLayout::T402:
        // Both printers have a speed group, set to 150 below, so the rotation group runs from 162
        // to 418 and not over the full width. Its button columns take 40 to 115 and 140 to 215 of
        // the 256.
        a.Placements += {{"GroupBoxRotation", 162, -1, 256, -1}};
        rotationButtons(a, 40, 140);
        break;
    }
    // Tests the speed list and not the layout. In the table ThreeSlow occurs only with the DA402
    // and T402 layouts, which place the rotation group to match; a row that paired it with another
    // layout would get the speed group's width without that placement.
    if (Model.Speeds == TSpeedList::ThreeSlow)
        a.SpeedGroupWidth = 150;
    return a;
}

} // namespace vantu::zebra
