#pragma once

#include "tablestore/STCmnASCII.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace vantu {
class TLabelPub;
}

namespace vantu::tablestore {

// "Text File Descriptor": edits the schema of one text file, over TCmnASCII. The caller sets
// FileName to the text file and shows the dialog modally: OK means the schema was checked and
// written, Cancel that nothing was written.
class TAsciiSchDlg : public QDialog {
public:
    static constexpr int HelpTopic = 4914;

    explicit TAsciiSchDlg(QWidget* Owner = nullptr);

    // The text file whose schema is edited.
    QString FileName;
    TCmnASCII& cmnASCII() { return m_cmnASCII; }

    QLabel* L_Format;
    QLabel* AsciiFileNameLabel;
    TLabelPub* LabelPub1;
    QLabel* Label2;
    QRadioButton* rbFixed;
    QRadioButton* rbVariable;
    QRadioButton* rbAnsi;
    QRadioButton* rbAscii;
    QLabel* SeparatorLabel;
    QLineEdit* fieldDelimEdit;
    QLabel* DelimitatorLabel;
    QLineEdit* CaracDelimEdit;
    TLabelPub* LabelPub2;
    QLabel* Label1;
    QSpinBox* FieldNbSpinEdit;
    QTableView* FieldsStringGrid;
    QMenu* TypeMenu;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void BindGrid();
    void FormActivate();
    void BitBtnOkClick();
    void FormHelp();
    // The separator and delimiter edits serve delimited records only.
    void updateEdits();
    // The controls show the state of the schema.
    void showState();
    void focusProblem();

    TCmnASCII m_cmnASCII;
    bool m_activated = false;
};

} // namespace vantu::tablestore
