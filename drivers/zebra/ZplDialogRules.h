#pragma once

#include "drivers/engine/dialogs/VariantApplier.h"
#include "drivers/zebra/ZebraModels.h"

#include <cstdint>

// What the ZPL settings dialog decides without a window: which controls the issue mode, the
// back feed and "Cut at the end of printing" enable, its help topic, and the changes a model's
// row makes to the form.
namespace vantu::zebra {

struct TZplEnabling {
    bool BackFeed; // the back-feed group and list
    bool Percent;  // the percent spin edit and its label
    bool CutAtEnd;
    bool Quantity; // the cutter-quantity spin edit and its label
};
TZplEnabling zplEnabling(char IssueMode, int BackFeedItem, bool CutAtEnd);

// The help topic of a model group: 10 gives 200, 20 gives 300, 30 gives 400, any other 100.
int32_t zplHelpTopic(int32_t ModelGroup);

// The memory-partition question of OK, its lines translated.
QString zplMemoryQuestion();

// The model's speed list, the controls it hides and its detection items, as changes of the
// form. Positions and widths of the rows are left to the form's layouts.
drvdialogs::TControlChanges zplDialogChanges(const TZplModel& Model);

} // namespace vantu::zebra
