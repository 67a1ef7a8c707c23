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

TValueListdlg::TValueListdlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlg(std::make_unique<TValueListDlgCore>(Server, Mode, Reload),
                 translated("\"Value List input\" properties")) {
    setObjectName(QStringLiteral("TValueListdlg"));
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
    sgValueList = named(new QTableWidget(1, 1), "sgValueList");
    sgValueList->setHorizontalHeaderLabels({translated("Value")});
    sgValueList->horizontalHeader()->setStretchLastSection(true);
    sgValueList->setSelectionMode(QAbstractItemView::SingleSelection);
    sgValueList->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgValueList->setTabKeyNavigation(true);
    sgValueList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto action = [this](const char* Text, const char* Name) {
        auto* a = named(new QAction(translated(Text), sgValueList), Name);
        sgValueList->addAction(a);
        return a;
    };
    pmAdd = action("Add", "pmAdd");
    pmDelete = action("Delete", "pmDelete");
    pmInsert = action("Insert", "pmInsert");
    auto* separator = new QAction(sgValueList);
    separator->setSeparator(true);
    sgValueList->addAction(separator);
    pmMoveUp = action("Move Up", "pmMoveUp");
    pmMoveDown = action("Move Down", "pmMoveDown");
    box->addWidget(sgValueList, 1);
    insertPage(1, page, translated("Check"));

    connect(pmAdd, &QAction::triggered, this, [this] { showRows(list().Add()); });
    connect(pmDelete, &QAction::triggered, this, [this] { command(&TValueListDlgCore::Delete); });
    connect(pmInsert, &QAction::triggered, this, [this] { command(&TValueListDlgCore::Insert); });
    connect(pmMoveUp, &QAction::triggered, this, [this] { command(&TValueListDlgCore::MoveUp); });
    connect(pmMoveDown, &QAction::triggered, this,
            [this] { command(&TValueListDlgCore::MoveDown); });
    connect(sgValueList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
        if (m_filling)
            return;
        list().Rows[Item->row()] = Item->text();
        list().RowsEdited();
        showChoices();
    });
    connect(cbDefaultValue, &QComboBox::activated, this,
            [this] { list().DefaultChoice = cbDefaultValue->currentText(); });
    connect(edCurrentValueList, &QComboBox::activated, this,
            [this] { list().CurrentChoice = edCurrentValueList->currentText(); });
    connect(rbManual, &QRadioButton::toggled, this, [this] { currentValueBox(); });
    sgValueList->installEventFilter(this);
    showRows(0);
    currentValueBox();
}

void TValueListdlg::command(int (TValueListDlgCore::*Command)(int)) {
    const int row = (list().*Command)(sgValueList->currentRow());
    list().RowsEdited();
    showRows(row);
}

void TValueListdlg::showRows(int Row) {
    m_filling = true;
    const QStringList& rows = list().Rows;
    sgValueList->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        if (sgValueList->item(r, 0) == nullptr)
            sgValueList->setItem(r, 0, new QTableWidgetItem);
        sgValueList->item(r, 0)->setText(rows[r]);
    }
    m_filling = false;
    sgValueList->setCurrentCell(Row, 0);
    showChoices();
}

void TValueListdlg::showChoices() {
    const TValueListDlgCore& core = list();
    for (QComboBox* box : {cbDefaultValue, edCurrentValueList}) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(core.Rows);
    }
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
    if (edCurrentValueList != nullptr)
        currentValueBox();
}

bool TValueListdlg::eventFilter(QObject* Watched, QEvent* Event) {
    // Enter in the grid adds a row and moves to it.
    if (Watched == sgValueList && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showRows(list().Add());
            return true;
        }
    }
    return TDefautDlg::eventFilter(Watched, Event);
}

void TValueListdlg::loadPages() {
    showRows(0);
    currentValueBox();
}

void TValueListdlg::readPages() {
    list().DefaultChoice = cbDefaultValue->currentText();
    list().CurrentChoice = edCurrentValueList->currentText();
}

} // namespace vantu::data
