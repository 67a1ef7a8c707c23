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
class QTableView;
class QTableWidget;

namespace vantu::tablestore {

// "Edit a Filter": the window of TFilterDlgMediator. It shows the mediator's state and hands
// it every action; the mediator decides.
class TFilterDlgForm : public QDialog {
public:
    TFilterDlgForm(TFilterDlgMediator& Mediator, QWidget* Owner = nullptr);
    static constexpr int HelpTopic = 4508;

    // Shows the criteria, the table's fields and whether the table may change.
    void Refresh();
    // Opens the value picker under the criteria for the current row; false when it has nothing.
    bool ShowValues();

    QLineEdit* edFilterName = nullptr;
    QComboBox* cbTables = nullptr;
    QListWidget* lbFields = nullptr;
    QPlainTextEdit* Comment = nullptr;
    QTabBar* Tabs = nullptr;
    QLabel* lblExpression = nullptr;
    QTableWidget* dbgCriters = nullptr;
    // The View tab: the table's records the filter keeps, in place of the criteria.
    QTableView* dbgView = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    // "...": the distinct values of the current criterion's field, one click sets its value.
    QPushButton* btnValues = nullptr;
    QListWidget* lbValues = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // A field dragged from the field list onto the criteria grid.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void cellEdited(int Row);
    void tabChanged(int Index);

    TFilterDlgMediator& m_mediator;
    bool m_filling = false;
};

// Gives the filter editor its window wherever one can be answered.
void InstallFilterForm();

} // namespace vantu::tablestore
