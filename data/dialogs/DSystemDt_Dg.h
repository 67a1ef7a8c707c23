#pragma once

#include "data/dialogs/DFieldGen_Dg.h"
#include "data/dialogs/DSystemDtCore.h"

class QCheckBox;
class QListWidget;
class QMenu;
class QSpinBox;

// "System date" and "System time" properties: the page "Model" with the models of "Data.ini"
// and their designers, and the page "Options" with the increment; the base pages "Counter" and
// "Options" stay hidden.
namespace vantu::data {

class TSystemFieldDlg : public TDefautDlg {
public:
    TSystemFieldDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload, TFormatKind Kind);

    TSystemFieldCore& system() const { return static_cast<TSystemFieldCore&>(core()); }

    QListWidget* lbxFormat = nullptr;
    QPushButton* btNewFormat = nullptr;
    QPushButton* btProperties = nullptr;
    QLineEdit* edResult = nullptr;
    QCheckBox* cbIncrement = nullptr;
    QListWidget* lbIncrement = nullptr;
    QSpinBox* spIncrement = nullptr;
    QLineEdit* edResultView = nullptr;
    QAction* pmDelete = nullptr;
    QAction* pmModify = nullptr;

    void btNewFormatClick();
    void ModifyClick();
    void DeleteClick();

protected:
    void loadPages() override;

private:
    void showModels();
    void showPreview();
    void showIncrement();

    bool m_filling = false;
};

// "Modify" of the selected model: its designer with the model's name, parts and language; on OK
// the model takes what the designer saved. False when nothing changed.
bool ModifySelectedModel(TSystemFieldCore& Core, QWidget* Owner);

class TSystemFieldDtDlg : public TSystemFieldDlg {
public:
    TSystemFieldDtDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
        : TSystemFieldDlg(Server, Mode, Reload, TFormatKind::Date) {}
};

class TSystemFieldHrDlg : public TSystemFieldDlg {
public:
    TSystemFieldHrDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
        : TSystemFieldDlg(Server, Mode, Reload, TFormatKind::Time) {}
};

} // namespace vantu::data
