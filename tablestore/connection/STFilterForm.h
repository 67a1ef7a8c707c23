#pragma once

#include "tablestore/connection/STFilterDlg.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace vantu::tablestore {

// "Edit a Filter": the window of TFilterDlgMediator. It shows the mediator's state and hands
// it every action; the mediator decides.
class TFilterDlgForm : public QDialog {
public:
    TFilterDlgForm(TFilterDlgMediator& Mediator, QWidget* Owner = nullptr);

    // Shows the criteria, the table's fields and whether the table may change.
    void Refresh();

    QLineEdit* edFilterName = nullptr;
    QComboBox* cbTables = nullptr;
    QListWidget* lbFields = nullptr;
    QPlainTextEdit* Comment = nullptr;
    QTabBar* Tabs = nullptr;
    QLabel* lblExpression = nullptr;
    QTableWidget* dbgCriters = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void cellEdited(int Row);
    void tabChanged(int Index);

    TFilterDlgMediator& m_mediator;
    bool m_filling = false;
};

// Gives the filter editor its window wherever one can be answered.
void InstallFilterForm();

} // namespace vantu::tablestore
