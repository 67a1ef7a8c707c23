#pragma once

#include "drivers/engine/dialogs/CommandList.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/DrvDialog.h"
#include "drivers/engine/dialogs/RotationPicker.h"
#include "drivers/epl/EplDialogRules.h"

#include <memory>

class QComboBox;
class QSpinBox;

namespace Ui {
class TDLG_COMP;
class TDLG_P;
class TDLG_QB;
class TDLG_TLP;
} // namespace Ui

// The settings dialogs of the EPL2 families. Each edits the printer data of its model and the
// engine's tag rotation; its controls start from the dialog's own store, kept per model and
// printer, while the command catalogue is one per form.
namespace vantu::epl {

class TEplModel;

// What every form shares: the two stores, the command catalogue, the rotation, the About page.
class TEplDialog : public drvdialogs::TDrvDialog {
    Q_OBJECT

public:
    // The caption with the model's name, once the model made its changes.
    void prepare();

protected:
    TEplDialog(TEplModel& Model, const QString& FormSection, const QStringList& Controls);
    // The creation steps once the form is built; the kept controls take their stored values,
    // within the model's Limits.
    void create(const drvdialogs::TControlChanges& Limits = {});
    // The issue-mode list filled from the printer data.
    void fillIssueModes(QComboBox& List);
    // The first steps of OK common to every form: the adjustments, the rotation, the command.
    // False, with nothing stored, for a command the printer's code page cannot hold.
    bool storeCommon();
    // What OK of the P, QB and TLP forms stores alike: the issue and work modes, the media
    // options and the label type (a new issue mode or label type is a change of the printer).
    void storeMediaOptions();
    // The last steps of OK: the settings file, the catalogue and the controls written. False,
    // the person told which file could not be written, keeps the dialog open.
    bool finish();

    TEplModel& m_model;

private:
    drvdialogs::TControlStore m_store;
    drvdialogs::TControlStore m_commandStore;
    drvdialogs::TCommandList* m_commands = nullptr;
    drvdialogs::TRotationPicker* m_rotation = nullptr;
};

class TDLG_COMP : public TEplDialog {
    Q_OBJECT

public:
    explicit TDLG_COMP(TEplModel& Model);
    ~TDLG_COMP() override;
    bool confirm() override;

private:
    std::unique_ptr<Ui::TDLG_COMP> m_ui;
};

class TDLG_P : public TEplDialog {
    Q_OBJECT

public:
    explicit TDLG_P(TEplModel& Model);
    ~TDLG_P() override;
    bool confirm() override;

    // The printer's memory in KB, which the three partition fields share.
    int32_t TotalMemory = 768;

private:
    void partitionChanged(QSpinBox& Field);

    std::unique_ptr<Ui::TDLG_P> m_ui;
    bool m_memoryChanged = false;
    bool m_loading = true;
};

class TDLG_QB : public TEplDialog {
    Q_OBJECT

public:
    explicit TDLG_QB(TEplModel& Model);
    ~TDLG_QB() override;
    bool confirm() override;

    // Only with the memory card may labels be stored and pictures kept on it.
    void ApplyMemoryCardState();

private:
    void applyEnabling();
    void setLaser(bool On);
    bool laserOff() const;

    std::unique_ptr<Ui::TDLG_QB> m_ui;
};

class TDLG_TLP : public TEplDialog {
    Q_OBJECT

public:
    // The model's limits apply before the kept values come back, its other changes with
    // adapt().
    TDLG_TLP(TEplModel& Model, const TTlpDialogVariant& Variant);
    ~TDLG_TLP() override;
    // The model's speed and memory choices, captions and limits.
    void adapt();
    bool confirm() override;

private:
    // The memory of the checked total-memory choice, in KB.
    int32_t MemoryCapacity() const;
    // The defaults of the checked total-memory choice into the four fields.
    void DefaultMemBtnClick();
    void memoryFieldChanged(QSpinBox& Field);
    void totalMemoryClicked();
    void autoMemoryClicked();
    // The page with the automatic memory: the partition is the printer's.
    void applyAutoMemory(bool Automatic);
    int totalMemoryIndex() const;
    QList<QSpinBox*> memoryFields() const;

    std::unique_ptr<Ui::TDLG_TLP> m_ui;
    TTlpDialogVariant m_variant;
    bool m_loading = true;
    bool m_memoryChanged = false;
    bool m_autoMemoryConfirmed = false;
};

// The direct command OK stores: a text of fewer than two characters is none.
QString eplDirectCommand(const QString& Text);

} // namespace vantu::epl
