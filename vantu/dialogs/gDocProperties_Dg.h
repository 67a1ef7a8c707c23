/*
 * Declares a dialog that holds its model by value and exposes both the model and the widgets to
 * its callers. DocumentFlags and Changed read straight from that model, so the dialog keeps no
 * second copy of either.
 */
#pragma once

#include "vantu/dialogs/gDocPropertiesModel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vantu {

class TChronicleCombo;
class TFichierButton;

// The document properties dialog: file facts, attributes, descriptive texts and the
// document's modify and save permissions.
class TDocPropertiesDg : public QDialog {
    Q_OBJECT

public:
    explicit TDocPropertiesDg(QWidget* parent = nullptr);

    TDocPropertiesModel& model() { return m_model; }
    // Hands out a reference into the model, so a caller can change the flags through it. The
    // reference must not be kept longer than the dialog.
    int32_t& DocumentFlags() { return m_model.DocumentFlags; }
    bool Changed() const { return m_model.Changed; }
    void SetDocProperties(document::TDocDataProperties* properties);

    // These pointers have no initial value here, so the constructor must set each one before it is
    // read.
    QTabWidget* pages;
    QLineEdit* DocNameEdit;
    QLabel *TypeLabel, *PathLabel, *SizeLabel, *CreationLbl, *ModificationLbl, *AccessLbl,
        *ModelLbl, *Image1;
    QCheckBox *ReadOnlyCheck, *ArchiveCheck, *SystemCheck, *HiddenCheck;
    QLineEdit *TitleEdit, *SubjectEdit, *AutorEdit, *ResponsibleEdit, *CompanyEdit, *CategoryEdit,
        *KeyWordsEdit;
    QPlainTextEdit* CommentsMemo;
    QCheckBox *AutorizeCheck, *RecordCheck;
    QLabel *AutorizeLabel, *RecordLabel;
    TChronicleCombo* DataSourceCombo;
    TFichierButton* DataSourceButton;
    QPushButton *OKbtn, *CancelBtn;

public slots:
    void OKbtnClick();
    void CancelBtnClick();

private slots:
    void ReadOnlyCheckClick(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void collect();
    // The model dies with the dialog; copy out what is needed later.
    TDocPropertiesModel m_model;
};

} // namespace vantu
