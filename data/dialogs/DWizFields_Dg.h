#pragma once

#include "data/dialogs/DWizFieldsCore.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace vantu {
class TMaskEdit;
class TStepWizard;
} // namespace vantu

// "Variable Field Wizard": one page per step on the step wizard's button bar, each copying into
// the wizard core (and the core of the chosen kind) as it is left and back as it is shown.
namespace vantu::data {

class TdmSid;
class TDATATreeCreation;
class TValueGrid;

class TWizFieldDlg : public QDialog {
public:
    TWizFieldDlg(QWidget* Parent, TReloadField& Holder, TSvrMngField& Server);
    ~TWizFieldDlg() override;

    TWizFieldCore& core() { return m_core; }

    TStepWizard* FieldWizard = nullptr;
    QStackedWidget* Pages = nullptr;
    // Kind pages.
    QRadioButton* rbInput = nullptr;
    QRadioButton* rbDatabase = nullptr;
    QRadioButton* rbSystem = nullptr;
    QRadioButton* rbStandard = nullptr;
    QRadioButton* rbValueList = nullptr;
    QRadioButton* rbCustomed = nullptr;
    QRadioButton* rbDate = nullptr;
    QRadioButton* rbTime = nullptr;
    // Free input.
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbAlphabetic = nullptr;
    QRadioButton* rbNumeric = nullptr;
    QRadioButton* rbLimits = nullptr;
    QRadioButton* rbMaxiLength = nullptr;
    QCheckBox* cbMinValue = nullptr;
    QCheckBox* cbMaxValue = nullptr;
    // The limits: text boxes, or for the numeric type real spin boxes.
    QLineEdit* edMinValue = nullptr;
    QLineEdit* edMaxValue = nullptr;
    QDoubleSpinBox* seMinValue = nullptr;
    QDoubleSpinBox* seMaxValue = nullptr;
    QCheckBox* cbMinLength = nullptr;
    QCheckBox* cbMaxLength = nullptr;
    QSpinBox* seMinLength = nullptr;
    QSpinBox* seMaxLength = nullptr;
    // Mask.
    QListWidget* MasksListBox = nullptr;
    QLineEdit* InputMask = nullptr;
    QLineEdit* BlankEdit = nullptr;
    QCheckBox* SaveMaskCheck = nullptr;
    TMaskEdit* edMaskTest = nullptr;
    // Value list.
    TValueGrid* SGValueList = nullptr;
    // Database.
    QTreeWidget* tvField = nullptr;
    QLineEdit* ConnexionFieldEdit = nullptr;
    // Date and time.
    QListWidget* lbxFormat[2] = {nullptr, nullptr};
    QLineEdit* edFormatView[2] = {nullptr, nullptr};
    QCheckBox* cbIncrement[2] = {nullptr, nullptr};
    QListWidget* lbIncrement[2] = {nullptr, nullptr};
    QSpinBox* seIncrement[2] = {nullptr, nullptr};
    QLineEdit* edIncrementView[2] = {nullptr, nullptr};
    // The format lists' menus: "Modify" and "Delete" (date: Modifier1, Supprimer1; time:
    // MenuItem1, MenuItem2).
    QAction* miModify[2] = {nullptr, nullptr};
    QAction* miDelete[2] = {nullptr, nullptr};
    // Name.
    QLineEdit* edName = nullptr;
    QLineEdit* edPrompt = nullptr;
    QLabel* lbDefault = nullptr;
    QLineEdit* edDefault = nullptr;
    QComboBox* cbDefault = nullptr;
    // The default value of a mask field, typed through its mask.
    TMaskEdit* edDefaultMask = nullptr;

    void NextClick();
    void BackClick();
    void FieldWizardEndClick();
    // Links the selected node of the data-source tree.
    void Connect();
    void SystemFormatCreateClick(int Time);
    // "Modify" and "Delete" of a format list's menu.
    void SystemFormatModifyClick(int Time);
    void SystemFormatDeleteClick(int Time);
    static constexpr int HelpTopic = 4508;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // Anything dropped on "Linked Field" links the tree's selected node.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* page(const char* Name, const char* Title, QWidget* Body);
    void readPage(int Page);
    void showPage(int Page);
    void showSystem(int Time);
    void buildTree();
    // The mask page and the name page's mask box after the mask changed.
    void showMask();
    // The limit boxes of the character type: spin boxes for numbers, text boxes otherwise.
    void limitStates();

    TReloadField& m_holder;
    TWizFieldCore m_core;
    std::unique_ptr<TdmSid> m_dataModule;
    std::unique_ptr<TDATATreeCreation> m_tree;
    bool m_ended = false;
    // The mask the test box and the name page's mask box were given last.
    QString m_shownMask;
};

} // namespace vantu::data
