#pragma once

#include "drivers/engine/dialogs/CommandList.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/DrvDialog.h"
#include "drivers/engine/dialogs/RotationPicker.h"
#include "drivers/engine/dialogs/VariantApplier.h"

#include <memory>

namespace Ui {
class TDLG_DPL;
}

// The settings dialog of every DPL printer: it shows the printer data of its model, keeps its
// controls' states per model and printer, keeps a catalogue of printer commands and, on OK,
// writes the printer data and saves it.
namespace vantu::datamax {

class TDplModel;

class TDLG_DPL : public drvdialogs::TDrvDialog {
    Q_OBJECT

public:
    // Builds the form for the model and its variant (Changes): the kept states of its model
    // and printer restored, the issue mode, tag rotation and character set of its printer
    // data shown.
    TDLG_DPL(TDplModel& Model, const drvdialogs::TControlChanges& Changes,
             QWidget* Parent = nullptr);
    ~TDLG_DPL() override;

    // The model's adaptation before showing: the label-format choice, the driver name and
    // version, the caption, the variant and speed lists; then every speed list (and the
    // line-end list) on its stored entry.
    void prepare(bool AllowFormatChoice, const QString& Caption);
    bool confirm() override;

private:
    void updateCutterControls();
    void selectStoredEntries();

    TDplModel& m_model;
    drvdialogs::TControlChanges m_changes;
    std::unique_ptr<Ui::TDLG_DPL> m_ui;
    drvdialogs::TControlStore m_store;
    drvdialogs::TCommandList* m_commands;
    drvdialogs::TRotationPicker* m_rotation;
};

} // namespace vantu::datamax
