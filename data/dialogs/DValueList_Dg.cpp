/*
 * Shows a list of values as a one-column table and lets the user pick a default and a current
 * value from the same list. The grid owns no data: cell edits and menu commands change the bound
 * rows first, then the cells are filled again from them. After each change the grid calls
 * OnRowsEdited, through which the dialog has its core drop outdated choices and then fills both
 * combo boxes again. The core holds the rows and the two choices, so a grid must be bound with
 * setRows before it can change anything.
 */
#include "data/dialogs/DValueList_Dg.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantu::data {

TValueGrid::TValueGrid(QWidget* Parent) : QTableWidget(1, 1, Parent) {
    setHorizontalHeaderLabels({translated("Value")});
    horizontalHeader()->setStretchLastSection(true);
    // The row numbers.
    verticalHeader()->setVisible(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // With the ActionsContextMenu policy the widget's own actions form the context menu, in the
    // order they are added here.
    auto action = [this](const char* Text, const char* Name) {
        auto* a = named(new QAction(translated(Text), this), Name);
        addAction(a);
        return a;
    };
    pmAdd = action("Add", "pmAdd");
    pmDelete = action("Delete", "pmDelete");
    pmInsert = action("Insert", "pmInsert");
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    pmMoveUp = action("Move Up", "pmMoveUp");
    pmMoveDown = action("Move Down", "pmMoveDown");
    connect(pmAdd, &QAction::triggered, this, [this] { command(nullptr); });
    connect(pmDelete, &QAction::triggered, this, [this] { command(&TValueRows::Delete); });
    connect(pmInsert, &QAction::triggered, this, [this] { command(&TValueRows::Insert); });
    connect(pmMoveUp, &QAction::triggered, this, [this] { command(&TValueRows::MoveUp); });
    connect(pmMoveDown, &QAction::triggered, this, [this] { command(&TValueRows::MoveDown); });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
        // Filling the cells raises itemChanged too; m_filling keeps showRows from writing its own
        // text back and reporting it as a user's edit.
        if (m_filling || m_rows == nullptr || Item->row() >= m_rows->Rows.size())
            return;
        m_rows->Rows[Item->row()] = Item->text();
        if (OnRowsEdited)
            OnRowsEdited(true);
    });
}

void TValueGrid::setRows(TValueRows* Rows) {
    m_rows = Rows;
    showRows(0);
}

void TValueGrid::command(int (TValueRows::*Command)(int)) {
    if (m_rows == nullptr)
        return;
    // The text still in an open editor has to reach Rows first, because showRows below overwrites
    // the cells from Rows and would lose it.
    takeEdit();
    // Add takes no row and so does not fit the member pointer; a null pointer stands for it. The
    // other commands get the current row, which is -1 when no cell is current.
    const int row = Command == nullptr ? m_rows->Add() : (m_rows->*Command)(currentRow());
    showRows(row);
    // A new empty row at the end changes no value.
    if (OnRowsEdited)
        OnRowsEdited(Command != nullptr);
}

// Committing the editor stores its text in the cell, which raises itemChanged, and the handler set
// in the constructor copies it into Rows. Without an open editor nothing happens.
void TValueGrid::takeEdit() {
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

void TValueGrid::showRows(int Row) {
    if (m_rows == nullptr)
        return;
    m_filling = true;
    const QStringList& rows = m_rows->Rows;
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // New table rows come without an item, so one is made on first need; rows left from an
        // earlier fill reuse theirs.
        if (item(r, 0) == nullptr)
            setItem(r, 0, new QTableWidgetItem);
        item(r, 0)->setText(rows[r]);
    }
    m_filling = false;
    setCurrentCell(Row, 0);
}

void TValueGrid::keyPressEvent(QKeyEvent* Event) {
    // Enter adds a row and moves to it.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        command(nullptr);
        return;
    }
    QTableWidget::keyPressEvent(Event);
}

TValueListdlg::TValueListdlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlg(std::make_unique<TValueListDlgCore>(Server, Mode, Reload),
                 translated("\"Value List input\" properties")) {
    setObjectName(QStringLiteral("TValueListdlg"));
    setHelpContext(4512);
    // The default value is chosen among the values, not typed.
    cbDefaultValue = named(new QComboBox, "cbDefaultValue");
    replaceEditor(edDefaultValue, cbDefaultValue);
    edCurrentValueList = named(new QComboBox, "edCurrentValueList");
    replaceEditor(edCurrentValue, edCurrentValueList);

    auto* page = named(new QWidget, "tsList");
    auto* box = new QVBoxLayout(page);
    auto* heading = new QLabel(translated("List of value"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    box->addWidget(heading);
    auto* define = new QLabel(translated("Define available values in the list below"));
    define->setWordWrap(true);
    box->addWidget(define);
    sgValueList = named(new TValueGrid, "sgValueList");
    box->addWidget(sgValueList, 1);
    insertPage(1, page, translated("Check"));

    // RowsEdited resets the choices, so it must run before the combo boxes are filled from them.
    // After a plain Add the choices stand and the boxes only gain the empty row.
    sgValueList->OnRowsEdited = [this](bool ValuesChanged) {
        if (ValuesChanged)
            list().RowsEdited();
        showChoices();
    };
    // The activated signal comes from the user's pick alone, so filling the boxes in code does not
    // change the choices.
    connect(cbDefaultValue, &QComboBox::activated, this,
            [this] { list().DefaultChoice = cbDefaultValue->currentText(); });
    connect(edCurrentValueList, &QComboBox::activated, this,
            [this] { list().CurrentChoice = edCurrentValueList->currentText(); });
    connect(rbManual, &QRadioButton::toggled, this, [this] { currentValueBox(); });
    sgValueList->setRows(&list());
    showChoices();
    currentValueBox();
}

void TValueListdlg::showChoices() {
    const TValueListDlgCore& core = list();
    for (QComboBox* box : {cbDefaultValue, edCurrentValueList}) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(core.Rows);
    }
    // An empty choice shows as no selection. Otherwise the first equal row is selected: with rows
    // A, B, A and the choice A, index 0. A text no longer among the rows gives -1 as well.
    cbDefaultValue->setCurrentIndex(core.DefaultChoice.isEmpty()
                                        ? -1
                                        : static_cast<int>(core.Rows.indexOf(core.DefaultChoice)));
    edCurrentValueList->setCurrentIndex(
        core.CurrentChoice.isEmpty() ? -1
                                     : static_cast<int>(core.Rows.indexOf(core.CurrentChoice)));
}

void TValueListdlg::currentValueBox() {
    edCurrentValueList->setEnabled(cbDataCounter->isChecked() && rbAutomatic->isChecked());
}

void TValueListdlg::cbDataCounterClick() {
    TDefautDlg::cbDataCounterClick();
    // The box is null until the constructor has made it; a call before that does the base part
    // only.
    if (edCurrentValueList != nullptr)
        currentValueBox();
}

void TValueListdlg::loadPages() {
    // Filling the grid does not call OnRowsEdited, so the combo boxes have to be refreshed
    // separately.
    sgValueList->showRows(0);
    showChoices();
    currentValueBox();
}

void TValueListdlg::readPages() {
    // A box without a selection has an empty current text, which is how the core marks that
    // nothing is chosen.
    list().DefaultChoice = cbDefaultValue->currentText();
    list().CurrentChoice = edCurrentValueList->currentText();
}

} // namespace vantu::data
