/*
 * Turns a dialog state or a model's row into plain values, so the window code only has to apply
 * them. The enabling, the help topic and the question each depend on their arguments alone or on
 * the translation; zplDialogChanges builds on speedItems and dialogAdjustments and returns one
 * ordered list of form changes.
 */
#include "drivers/zebra/ZplDialogRules.h"

#include "common/zUtils.h"

namespace vantu::zebra {

using drvdialogs::TControlChange;

TZplEnabling zplEnabling(char IssueMode, int BackFeedItem, bool CutAtEnd) {
    const bool cutter = IssueMode == 'A';
    const bool peel = IssueMode == 'P';
    TZplEnabling e;
    e.BackFeed = cutter || peel;
    // Mode 'P' with item 3 enables both the back feed and the percent; with item 2 the back feed
    // alone.
    e.Percent = (cutter || peel) && BackFeedItem == 3;
    e.CutAtEnd = cutter;
    e.Quantity = cutter ? !CutAtEnd : true;
    return e;
}

int32_t zplHelpTopic(int32_t ModelGroup) {
    switch (ModelGroup) {
    case 10:
        return 200;
    case 20:
        return 300;
    case 30:
        return 400;
    default:
        return 100;
    }
}

QString zplMemoryQuestion() {
    return TranslateText(QStringLiteral("Printer setup operations need a new memory partition.")) +
           QStringLiteral("\n\r") +
           TranslateText(QStringLiteral(
               "This new partition will delete all the labels present in the printer memory.")) +
           QStringLiteral("\n\r") +
           TranslateText(QStringLiteral("Are you sure to make this change?"));
}

drvdialogs::TControlChanges zplDialogChanges(const TZplModel& Model) {
    drvdialogs::TControlChanges changes;
    const QString speed = QStringLiteral("id_Speed");
    changes.append({speed, TControlChange::Items, 0, speedItems(Model)});
    // Zero columns stands for a hidden speed group, so it becomes a Hide and never a Columns
    // change of 0.
    if (Model.SpeedColumns == 0)
        changes.append({speed, TControlChange::Hide});
    else
        changes.append({speed, TControlChange::Columns, Model.SpeedColumns});
    const TDialogAdjustments adjustments = dialogAdjustments(Model);
    for (const QString& control : adjustments.Hidden)
        changes.append({control, TControlChange::Hide});
    // Three is the default of DetectionItems, so a model that keeps it adds no change here.
    if (adjustments.DetectionItems < 3)
        changes.append({QStringLiteral("id_Detection"), TControlChange::FirstItems,
                        adjustments.DetectionItems});
    return changes;
}

} // namespace vantu::zebra
