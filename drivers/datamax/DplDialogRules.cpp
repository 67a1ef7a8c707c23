/*
 * Turns dialog state and a model's row into plain values. The cutter functions work from the two
 * check boxes, the format and caption functions each map a single choice, and dplDialogChanges
 * builds an ordered list of form changes: first the variant's, then the voltage limit, then the
 * speed lists. No state is kept between calls.
 */
#include "drivers/datamax/DplDialogRules.h"

#include "common/zUtils.h"

namespace vantu::datamax {

using drvdialogs::TControlChange;
using drvdialogs::TControlChanges;

TDplCutterState dplCutterState(bool Cutter, bool CutAtEnd) {
    // The quantity is open only for Cutter true and CutAtEnd false; the CutAtEnd control depends
    // on Cutter alone.
    return {Cutter, Cutter && !CutAtEnd};
}

TDplCutterValues dplCutterValues(bool Cutter, bool CutAtEnd, int32_t Quantity) {
    if (!Cutter)
        return {false, false, 0};
    // Cutting at the end drops the quantity: (true, true, 5) gives 0, while (true, false, 5) keeps
    // 5.
    return {true, CutAtEnd, CutAtEnd ? 0 : Quantity};
}

int32_t dplFormatOperation(int Item, int32_t Current) {
    static const int32_t Codes[] = {1, 2, 3, 5};
    // The codes skip 4, so the item index cannot stand in for the code: item 3 gives 5, and -1
    // returns Current.
    return Item >= 0 && Item < 4 ? Codes[Item] : Current;
}

QString dplCaption(TCaptionForm Form, const QString& FormCaption, const QString& DriverName) {
    const QString head =
        Form == TCaptionForm::A ? FormCaption : QStringLiteral("Printer parameters");
    return TranslateText(head) + QLatin1Char(' ') + DriverName;
}

TControlChanges dplDialogChanges(const TDplDialogRow& Row) {
    TControlChanges changes;
    const auto add = [&](const char* Control, TControlChange::TKind Kind, int Value = 0,
                         const QStringList& Texts = {}) {
        changes.append({QLatin1String(Control), Kind, Value, Texts});
    };
    switch (Row.Variant) {
    case TDialogVariant::Standard:
        add("FormatOperationRG", TControlChange::Enable);
        break;
    case TDialogVariant::Prodigy:
        add("DoubleBufCheckBox", TControlChange::Hide);
        add("MemModRadioGroup", TControlChange::Columns, 1);
        for (const char* control :
             {"AdjustFeedPosEdit", "Label13", "Label18", "id_Detection", "id_FeedLabel"})
            add(control, TControlChange::Hide);
        // The form's own step for printers without a cutter.
        add("id_Cutter", TControlChange::Hide);
        add("id_Cutter", TControlChange::Uncheck);
        for (const char* control : {"id_CutAtEnd", "id_QuantityToCut", "LblQuantityToCut"})
            add(control, TControlChange::Hide);
        // Prodigy takes Allegro's changes as well; a break here would leave out the hiding of
        // FormatOperationRG and the two id_TagRot controls.
        [[fallthrough]];
    case TDialogVariant::Allegro:
        for (const char* control : {"id_TagRot0", "id_TagRot2", "FormatOperationRG"})
            add(control, TControlChange::Hide);
        add("MemModRadioGroup", TControlChange::RemoveItem, 3);
        break;
    }
    if (Row.Voltage30)
        add("id_Voltage", TControlChange::Maximum, 30);
    add("PrintingSpeedCBox", TControlChange::Items, 0, Row.Print.Entries());
    add("FeedSpeedCBox", TControlChange::Items, 0, Row.Feed.Entries());
    add("BackupSpeedCBox", TControlChange::Items, 0, Row.Backup.Entries());
    if (Row.PageFeed.First != 0)
        add("PageFeedSpeedCBox", TControlChange::Items, 0, Row.PageFeed.Entries());
    return changes;
}

} // namespace vantu::datamax
