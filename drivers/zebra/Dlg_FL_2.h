#pragma once

#include "drivers/engine/dialogs/CommandList.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/DrvDialog.h"
#include "drivers/engine/dialogs/RotationPicker.h"
#include "drivers/engine/dialogs/VariantApplier.h"

#include <memory>

namespace Ui {
class TDLG_FL_2;
}

// The settings dialog of every ZPL printer: it edits the settings record and the engine's tag
// rotation, remembers its controls' states per model and printer and keeps a list of printer
// commands.
namespace vantu::zebra {

class TFL_2;

class TDLG_FL_2 : public drvdialogs::TDrvDialog {
    Q_OBJECT

public:
    explicit TDLG_FL_2(TFL_2& Model, QWidget* Parent = nullptr);
    ~TDLG_FL_2() override;

    // The family's and the model's preparation: name and version labels, caption, speed list
    // and the model's changes.
    void prepare(const drvdialogs::TControlChanges& Changes);
    // The activation: the kept states restored and the record shown; the command list is
    // written back at once.
    void activate();
    bool confirm() override;

private:
    void updateEnabling();
    void selectDelimiterCharacter();

    TFL_2& m_model;
    std::unique_ptr<Ui::TDLG_FL_2> m_ui;
    drvdialogs::TControlStore m_store;
    drvdialogs::TCommandList* m_commands;
    drvdialogs::TRotationPicker* m_rotation;
    bool m_memoryFormat = false;
    bool m_delimiterChanged = false;
};

} // namespace vantu::zebra
