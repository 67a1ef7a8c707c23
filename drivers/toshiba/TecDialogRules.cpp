/*
 * Turns the facts of a model's row into plain data that a form can apply, so the decisions need no
 * window. tecDialogChanges walks the row from dialogRow and appends one change per control, in the
 * order they are to be read; a control may get several, such as its items and then Hide. The
 * control names must match those of the form.
 */
#include "drivers/toshiba/TecDialogRules.h"

#include "common/zUtils.h"

namespace vantu::toshiba {

using drvdialogs::TControlChange;

// The count to cut applies just when a cutter is there and does not wait for the end: (true,
// false) gives all three true, (true, true) turns Quantity off, and without a cutter all are
// false.
TTecCutterState tecCutterState(bool Cutter, bool CutAtEnd) {
    return {Cutter, Cutter && !CutAtEnd, Cutter};
}

drvdialogs::TControlChanges tecDialogChanges(const TTecModel& Model) {
    const TDialogRow row = dialogRow(Model);
    drvdialogs::TControlChanges changes;
    const auto add = [&](const char* Control, TControlChange::TKind Kind, int Value = 0,
                         const QStringList& Texts = {}) {
        changes.append({QLatin1String(Control), Kind, Value, Texts});
    };
    add("id_Vitesse", TControlChange::Items, 0, row.SpeedItems);
    if (row.SpeedColumns > 0)
        add("id_Vitesse", TControlChange::Columns, row.SpeedColumns);
    if (row.SpeedHidden)
        add("id_Vitesse", TControlChange::Hide);
    // Ribbon items are translated here, while the speed and detection items go out as the row
    // holds them.
    QStringList ribbons;
    for (const QString& item : row.RibbonItems)
        ribbons << TranslateText(item);
    add("id_Detection", TControlChange::Items, 0, row.DetectionItems);
    add("id_Ribbon", TControlChange::Items, 0, ribbons);
    if (row.RibbonHidden)
        add("id_Ribbon", TControlChange::Hide);
    if (!row.DensityHint.isEmpty())
        add("id_Voltage", TControlChange::Hint, 0, {TranslateText(row.DensityHint)});
    if (row.GraphicSpeedDisabled)
        add("id_GraphicSpeed", TControlChange::Disable);
    if (row.BackspaceShown)
        for (const char* control : {"LabelAjRecul", "id_AjRecul", "LabelAjPoints"})
            add(control, TControlChange::Show);
    if (row.RibbonSavingShown)
        for (const char* control : {"id_WriteInPause", "id_SaveRibon"})
            add(control, TControlChange::Show);
    if (row.RibbonTensionShown)
        for (const char* control : {"Label2", "SpinEditRewindMotor", "SpinEditBackMotor",
                                    "LabelRewindMotor", "LabelBackMotor"}) {
            add(control, TControlChange::Show);
            add(control, TControlChange::Enable);
        }
    if (row.CutterHidden) {
        // The form's own step for printers without a cutter.
        for (const char* control : {"lbAjCutter", "id_AjCutter", "id_Cutter", "id_CutAtEnd",
                                    "LblQuantityToCut", "id_QuantityToCut"})
            add(control, TControlChange::Hide);
        // Hiding and unchecking are separate changes, so the hidden box is cleared explicitly.
        add("id_Cutter", TControlChange::Uncheck);
    }
    return changes;
}

} // namespace vantu::toshiba
