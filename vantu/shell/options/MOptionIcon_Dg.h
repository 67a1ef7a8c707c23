#pragma once

#include "vantu/shell/options/MOptionIconModel.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace vantu {

class TIniParams;
class TSpinPub;

// "Options": measurement unit, recent documents, start-up, default folders, and one button
// per module for its own options.
class TOptionIcon_DG : public QDialog {
    Q_OBJECT

public:
    explicit TOptionIcon_DG(QWidget* parent = nullptr);
    ~TOptionIcon_DG() override;

    TOptionIconModel& model() { return *m_model; }
    // The number of last opened files after OK.
    int32_t LastOpenedFiles() const { return m_model->LastOpenedValue(); }

    QTabWidget* PageControl;
    QWidget *tsGeneral, *tsDirectories, *tsModules;
    QRadioButton *rbInch, *rbCm, *rbMM;
    QCheckBox* ckbLastOpenedFile;
    TSpinPub* spLastOpenedFile;
    QCheckBox *ckbOpenLastDoc, *chbLastModule;
    QLabel* lbLanguages;
    QPushButton* btnLanguages;
    std::array<QLabel*, TOptionIconModel::DirectoryCount> lbDirs{};
    std::array<QComboBox*, TOptionIconModel::DirectoryCount> cbDirs{};
    std::array<QToolButton*, TOptionIconModel::DirectoryCount> btnDirs{};
    QPushButton *btnDesign, *btnPrint, *btnDatabase, *btnVariableFields, *btnFormulary, *btnAdmin,
        *btnPrintingServices, *btnDownload;
    QPushButton *btnOk, *btnCancel, *btnHelp;

    // The folder dialog of a row's "..."; tests replace it. Gets the selected folder,
    // answers the chosen one or empty.
    std::function<QString(const QString&)> chooseFolder;
    // The module dialogs; tests replace them. The argument is the module's button.
    std::function<void(QPushButton*)> runModuleDialog;

public slots:
    void OkClick();
    void LanguagesClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildGeneral();
    QWidget* buildDirectories();
    QWidget* buildModules();
    void showRow(int row);
    void openModule(QPushButton* button);
    TMetricsUnit checkedUnit() const;

    std::unique_ptr<TOptionIconModel> m_model;
    std::unique_ptr<TIniParams> m_params;
};

} // namespace vantu
