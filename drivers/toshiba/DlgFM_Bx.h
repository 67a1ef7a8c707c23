#pragma once

#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/DrvDialog.h"
#include "drivers/engine/dialogs/RotationPicker.h"
#include "drivers/engine/dialogs/VariantApplier.h"

#include <memory>

class QComboBox;

namespace Ui {
class TDLG_FM_Bx30;
class TDLG_FM_Bx72;
} // namespace Ui

// The settings dialogs of the two TEC families: the B-30 form and the B-372 form. Each edits
// the printer's settings, the engine's tag rotation and label-format name and, through the
// model, the model's own values; its controls start from the dialog's own store, except the
// issue mode, the label format and the rotation.
namespace vantu::toshiba {

class TMark;
class TModel_Bx30;
class TModel_Bx72;

// What the two forms share: the store, the label-format and issue-mode lists, the rotation.
class TTecDialog : public drvdialogs::TDrvDialog {
    Q_OBJECT

public:
    // The model's caption, driver name and version, and its changes of the form.
    void prepare(bool AllowFormatChoice, const QString& Caption,
                 const drvdialogs::TControlChanges& Changes);

protected:
    TTecDialog(TMark& Model, const QString& FormSection, const QStringList& Controls);
    // The creation steps of both forms once the form is built.
    void create(QComboBox& LabelFormat, QComboBox& IssueMode,
                const QList<QAbstractButton*>& Rotation);
    // The label format, the issue mode and the rotation into the model (OK, first steps).
    void storeFormatIssueAndRotation();

    TMark& m_mark;
    drvdialogs::TControlStore m_store;
    drvdialogs::TRotationPicker* m_rotation = nullptr;
    QComboBox* m_labelFormat = nullptr;
    QComboBox* m_issueMode = nullptr;
};

class TDLG_FM_Bx30 : public TTecDialog {
    Q_OBJECT

public:
    explicit TDLG_FM_Bx30(TModel_Bx30& Model);
    ~TDLG_FM_Bx30() override;
    bool confirm() override;

private:
    TModel_Bx30& m_model;
    std::unique_ptr<Ui::TDLG_FM_Bx30> m_ui;
};

class TDLG_FM_Bx72 : public TTecDialog {
    Q_OBJECT

public:
    explicit TDLG_FM_Bx72(TModel_Bx72& Model);
    ~TDLG_FM_Bx72() override;
    bool confirm() override;

private:
    void updateCutterControls();

    TModel_Bx72& m_model;
    std::unique_ptr<Ui::TDLG_FM_Bx72> m_ui;
};

} // namespace vantu::toshiba
