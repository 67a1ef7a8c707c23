/*
 * Shows the filter editor in a Qt dialog and passes the user's actions on to the mediator, which
 * holds the state. Installing the form registers a function that makes the modal runner, and the
 * runner builds the dialog for one execution. In the dialog a slot typically calls the mediator
 * and then Refresh, which redraws the widgets from the mediator, so the grid is a picture of the
 * working list and not a second store. Refresh raises m_filling while it writes cells, so that its
 * own writes are not taken for edits. The Table and View tabs swap the criteria grid and the
 * filtered records in the same place.
 */
#include "tablestore/connection/STFilterForm.h"

#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"
#include "tablestore/connection/STConnectForms.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantu::tablestore {
namespace {

// Hands the widget back with its own type, so that creating, naming and assigning fit in one
// expression.
template <typename W> W* named(W* Widget, const QString& Name) {
    Widget->setObjectName(Name);
    return Widget;
}

QString tr_(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

// The field list hands its field's name as plain text, so the criteria grid reads a drop
// without knowing the list's own format.
class TFieldList : public QListWidget {
protected:
    // Only the first item travels. With no items the data has no text, which the grid's hasText
    // checks refuse. The caller owns the returned object.
    QMimeData* mimeData(const QList<QListWidgetItem*>& Items) const override {
        auto* data = new QMimeData;
        if (!Items.isEmpty())
            data->setText(Items.first()->text());
        return data;
    }
};

// The columns of the criteria grid, in the working list's order.
enum TCriterColumn { ccNo, ccOpGrp, ccFieldName, ccCondition, ccSort, ccValue };

class TFilterForm : public IFilterDlgForm {
public:
    // The dialog lives on the stack for one run. Any result other than Accepted, such as Escape or
    // closing the window, becomes mrCancel.
    int Execute(TFilterDlgMediator& Mediator) override {
        TFilterDlgForm form(Mediator, QApplication::activeWindow());
        return RunConnectionDialog(form) == QDialog::Accepted ? mrOk : mrCancel;
    }
};

// Whether windows can be shown is asked at each call and not when the source is installed.
std::unique_ptr<IFilterDlgForm> filterForm() {
    if (!ConnectionWindowsAvailable())
        return nullptr;
    return std::make_unique<TFilterForm>();
}

} // namespace

// Only the function pointer is registered here; no widget exists until the source is called and
// its form executed.
void InstallFilterForm() {
    SetFilterDlgFormSource(&filterForm);
}

// The signals are connected after the widgets hold their first contents, and the closing Refresh
// then brings in the fields and criteria.
TFilterDlgForm::TFilterDlgForm(TFilterDlgMediator& Mediator, QWidget* Owner)
    : QDialog(Owner), m_mediator(Mediator) {
    setObjectName(QStringLiteral("FilterDlg"));
    setWindowTitle(tr_("Edit a Filter"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    edFilterName = named(new QLineEdit(m_mediator.FilterName), QStringLiteral("edFilterName"));
    edFilterName->setMaxLength(30);
    cbTables = named(new QComboBox, QStringLiteral("cbTables"));
    cbTables->addItems(m_mediator.TableNames);
    cbTables->setCurrentText(m_mediator.TableName);
    lbFields = named(new TFieldList, QStringLiteral("lbFields"));
    lbFields->setDragEnabled(true);
    // The list gives fields away but takes no drops, so its order cannot be changed by dragging.
    lbFields->setDragDropMode(QAbstractItemView::DragOnly);
    btnOk = named(new QPushButton(tr_("OK")), QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = named(new QPushButton(tr_("Cancel")), QStringLiteral("btnCancel"));
    Comment = named(new QPlainTextEdit, QStringLiteral("Comment"));
    Comment->setReadOnly(true);
    // the hint takes a few lines; the criteria grid below gets the room
    Comment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Room for four text lines plus 12 pixels: a line spacing of 16 gives 76.
    Comment->setMaximumHeight(Comment->fontMetrics().lineSpacing() * 4 + 12);
    Comment->setPlainText(tr_("To Create a new Filter or add a Criter in an existing one, you must "
                              "first select a table in the upper combo list.") +
                          u'\n' +
                          tr_("Then choose a field in the list beside, keep the left mouse button "
                              "pressed and drag it in the grid below."));
    lblExpression = named(new QLabel, QStringLiteral("lblExpression"));
    lblExpression->setWordWrap(true);
    // A < in a condition or value must appear as typed; the label's default format could take such
    // text for markup.
    lblExpression->setTextFormat(Qt::PlainText);
    lblExpression->hide();
    // Adding the first tab makes it current and emits currentChanged. The slot is connected
    // further down, so tabChanged does not run during construction.
    Tabs = named(new QTabBar, QStringLiteral("Tabs"));
    Tabs->addTab(tr_("Table"));
    Tabs->addTab(tr_("View"));
    // The six columns follow TCriterColumn. The header labels, the widths and the texts in Refresh
    // are matched by position, so a new column must be added to all of them.
    dbgCriters = named(new QTableWidget(0, 6), QStringLiteral("dbgCriters"));
    dbgCriters->setHorizontalHeaderLabels(
        {QString(), QString(), tr_("Field Name"), tr_("Condition"), tr_("Sort"), tr_("Value")});
    dbgCriters->verticalHeader()->hide();
    dbgCriters->setAlternatingRowColors(true);
    // The widths add up to 683, close to the window's 690. The last is only a start value, as the
    // Value column stretches over the room left.
    const int widths[] = {17, 35, 117, 83, 64, 367};
    for (int c = 0; c < 6; ++c)
        dbgCriters->setColumnWidth(c, widths[c]);
    dbgCriters->horizontalHeader()->setStretchLastSection(true);
    btnInsert = named(new QPushButton(QStringLiteral("+")), QStringLiteral("btnInsert"));
    btnDelete = named(new QPushButton(QStringLiteral("-")), QStringLiteral("btnDelete"));
    btnValues = named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnValues"));
    dbgCriters->setAcceptDrops(true);
    dbgCriters->viewport()->setAcceptDrops(true);
    // Drag and drop events reach the viewport and not the table around it, so the filter sits
    // there. The filter installed last runs first, so eventFilter sees a drop before the table's
    // own handling.
    dbgCriters->viewport()->installEventFilter(this);
    dbgView = named(new QTableView, QStringLiteral("dbgView"));
    dbgView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgView->setAlternatingRowColors(true);
    dbgView->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgView->horizontalHeader()->setStretchLastSection(true);
    dbgView->verticalHeader()->setDefaultSectionSize(dbgView->fontMetrics().lineSpacing() + 6);
    dbgView->hide();
    // As a popup it is a window of its own, outside the layouts, and closes on a click elsewhere.
    // The dialog as its parent still deletes it.
    lbValues = named(new QListWidget(this), QStringLiteral("lbValues"));
    lbValues->setWindowFlags(Qt::Popup);

    auto* upper = new QGridLayout;
    upper->addWidget(new QLabel(tr_("Name")), 0, 0);
    upper->addWidget(edFilterName, 0, 1);
    upper->addWidget(new QLabel(tr_("Select a table from your Connexion Alias")), 1, 0, 1, 2);
    upper->addWidget(cbTables, 2, 0, 1, 2);
    upper->addWidget(lbFields, 0, 2, 4, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    upper->addLayout(buttons, 0, 3, 4, 1);
    auto* navigator = new QHBoxLayout;
    navigator->addWidget(Tabs, 1);
    navigator->addWidget(btnInsert);
    navigator->addWidget(btnDelete);
    navigator->addWidget(btnValues);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(Comment);
    layout->addWidget(lblExpression);
    layout->addLayout(navigator);
    layout->addWidget(dbgCriters, 1);
    layout->addWidget(dbgView, 1);
    resize(690, 502);

    // textActivated comes only from the user's choice, so setting the combo's text in Refresh does
    // not lead back here.
    connect(cbTables, &QComboBox::textActivated, this, [this](const QString& Table) {
        m_mediator.SetTableName(Table);
        Refresh();
    });
    // the name is checked as the edit is left, but for OK, which checks it (Return presses OK,
    // the default button): one attempt tells a taken name once
    auto* name = new TCheckedEdit(*edFilterName, {btnOk}, true);
    connect(edFilterName, &QLineEdit::editingFinished, this, [this, name] {
        if (!name->LeftForButton())
            m_mediator.SetFilterName(edFilterName->text());
    });
    // the grid shows the working list after every change, also one that could not be written
    connect(lbFields, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* Item) {
        m_mediator.AddCriterion(Item->text());
        Refresh();
    });
    // With no current row currentRow is -1, which appends. Without a field to pick, value(0)
    // yields an empty name instead of reading past the list.
    connect(btnInsert, &QPushButton::clicked, this, [this] {
        m_mediator.AddCriterion(m_mediator.PickFieldNames.value(0), dbgCriters->currentRow());
        Refresh();
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        const int row = dbgCriters->currentRow();
        m_mediator.DeleteCriterion(row);
        Refresh();
        // The row that moved up is selected, or the new last one: deleting index 2 of three rows
        // gives min(2, 1) = 1. An emptied grid gives -1, no current cell. After a refused delete
        // the same row stays current.
        dbgCriters->setCurrentCell(std::min(row, dbgCriters->rowCount() - 1), ccValue);
    });
    connect(btnValues, &QPushButton::clicked, this, [this] { ShowValues(); });
    connect(lbValues, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
        const int row = dbgCriters->currentRow();
        lbValues->hide();
        m_mediator.SetValue(row, Item->text());
        Refresh();
        dbgCriters->setCurrentCell(row, ccValue);
    });
    connect(dbgCriters, &QTableWidget::cellChanged, this, [this](int Row, int) {
        if (!m_filling)
            cellEdited(Row);
    });
    connect(Tabs, &QTabBar::currentChanged, this, [this](int Index) { tabChanged(Index); });
    // After a refusal the dialog stays open. The focus goes to the name only if the mediator holds
    // another name than the typed one, compared without outer blanks.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // OK stores what the name edit holds, or nothing
        if (m_mediator.Accept(edFilterName->text()))
            accept();
        else if (m_mediator.FilterName != edFilterName->text().trimmed())
            edFilterName->setFocus();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Refresh();
}

void TFilterDlgForm::Refresh() {
    // setItem emits cellChanged. Without the flag, filling the first cell of a new row would send
    // a row whose field name is still empty back to the working list.
    m_filling = true;
    if (cbTables->currentText() != m_mediator.TableName)
        cbTables->setCurrentText(m_mediator.TableName);
    cbTables->setEnabled(m_mediator.TableComboEnabled());
    lbFields->clear();
    lbFields->addItems(m_mediator.FieldNames);
    // Clearing the list lost its current item, so the mediator's selected field is looked up again
    // by its exact name.
    if (const auto found = lbFields->findItems(m_mediator.SelectedField, Qt::MatchExactly);
        !found.isEmpty())
        lbFields->setCurrentItem(found.first());
    const std::vector<TCriterRow> rows = m_mediator.Criteria();
    dbgCriters->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TCriterRow& row = rows[static_cast<size_t>(r)];
        // In column order: Sort comes before Value here, the reverse of TCriterRow.
        const QString texts[] = {QString::number(row.No), row.OpGrp, row.FieldName,
                                 row.Condition,           row.Sort,  row.Value};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // The number is the row's position, so it cannot be edited.
            if (c == ccNo)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table owns the item and deletes the one it replaces, so the grid need not be
            // cleared before a refill.
            dbgCriters->setItem(r, c, item);
        }
    }
    // the narrow columns keep their design width unless their texts need more
    const QFontMetrics metrics(dbgCriters->font());
    // The row count is the highest number shown. At 7 pixels a digit, 12 rows need 14 + 12 = 26
    // pixels instead of 17.
    dbgCriters->setColumnWidth(
        ccNo, std::max(17, metrics.horizontalAdvance(QString::number(rows.size())) + 12));
    dbgCriters->setColumnWidth(ccOpGrp,
                               std::max(35, metrics.horizontalAdvance(QStringLiteral("AND")) + 16));
    m_filling = false;
}

// Offers the values for the current row in the popup; false when there are none. PickValues
// returns nothing for a row outside the list, so the early return also keeps -1 from indexing
// Criteria below.
bool TFilterDlgForm::ShowValues() {
    const int row = dbgCriters->currentRow();
    const QStringList values = m_mediator.PickValues(row);
    if (values.isEmpty())
        return false;
    lbValues->clear();
    lbValues->addItems(values);
    if (const auto found =
            lbValues->findItems(m_mediator.Criteria()[size_t(row)].Value, Qt::MatchExactly);
        !found.isEmpty())
        lbValues->setCurrentItem(found.first());
    // visualRect counts from the viewport's corner while a popup is placed on the screen, hence
    // mapToGlobal. The list opens under the cell, as wide as it but at least 120 pixels.
    const QRect cell = dbgCriters->visualRect(dbgCriters->model()->index(row, ccValue));
    lbValues->resize(std::max(cell.width(), 120), 200);
    lbValues->move(dbgCriters->viewport()->mapToGlobal(cell.bottomLeft()));
    lbValues->show();
    return true;
}

// True ends an event here, so the table never handles a drag or drop itself; events of other
// objects and other types go on to QDialog.
bool TFilterDlgForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != dbgCriters->viewport())
        return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events both derive from QDropEvent, so one cast serves them.
        auto* drag = static_cast<QDropEvent*>(Event);
        // The field list shows every column, also those that cannot be a criterion; the latter are
        // refused while still being dragged.
        const bool field = drag->mimeData()->hasText() &&
                           m_mediator.PickFieldNames.contains(drag->mimeData()->text());
        // A drag that ends as a move would make the source list remove the item; a copy leaves the
        // field there.
        drag->setDropAction(Qt::CopyAction);
        drag->setAccepted(field);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(Event);
        // the new criterion goes in front of the row it is dropped on, after the last otherwise
        const int at = dbgCriters->rowAt(drop->position().toPoint().y());
        // rowAt gives -1 below the last row, which is what AddCriterion takes for appending.
        if (drop->mimeData()->hasText() && m_mediator.AddCriterion(drop->mimeData()->text(), at)) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            Refresh();
            // Dropped on row 1, the new criterion is row 1. Dropped below three rows, it is the
            // last of four, index 3.
            dbgCriters->setCurrentCell(at < 0 ? dbgCriters->rowCount() - 1 : at, ccValue);
        } else {
            drop->ignore();
            Refresh();
        }
        return true;
    }
    default:
        return QDialog::eventFilter(Watched, Event);
    }
}

// Sends the whole row as the grid now shows it, whichever cell changed. A refused edit is redrawn
// through the event queue because Refresh deletes the item whose change is still being reported.
void TFilterDlgForm::cellEdited(int Row) {
    const auto text = [&](int Column) {
        const QTableWidgetItem* item = dbgCriters->item(Row, Column);
        return item ? item->text().trimmed() : QString();
    };
    TCriterRow row;
    row.No = Row + 1;
    // Anything but OR, in any case and with outer blanks ignored, counts as AND: "or " gives OR,
    // "xor" gives AND.
    row.OpGrp = text(ccOpGrp).toUpper() == QLatin1String("OR") ? QStringLiteral("OR")
                                                               : QStringLiteral("AND");
    row.FieldName = text(ccFieldName);
    row.Condition = text(ccCondition).toUpper();
    row.Sort = text(ccSort).toUpper();
    // Unlike the other cells the value is not trimmed, so blanks typed around it stay part of the
    // comparison.
    row.Value = dbgCriters->item(Row, ccValue) ? dbgCriters->item(Row, ccValue)->text() : QString();
    // an edit the list could not take goes from the grid again; the slot returns first
    if (!m_mediator.UpdateCriterion(Row, row))
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
}

// The other keys must reach QDialog, which handles Return and Escape.
void TFilterDlgForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TFilterDlgForm::tabChanged(int Index) {
    const bool view = Index == 1;
    if (view) {
        if (!m_mediator.ShowView()) {
            // Without the blocker, going back to tab 0 would call tabChanged again and with it
            // ShowTable. The return leaves the Table tab's widgets as they were.
            const QSignalBlocker still(Tabs);
            Tabs->setCurrentIndex(0);
            return;
        }
        lblExpression->setText(m_mediator.Expression);
        // The view does not own its model; the rows remain the mediator's.
        dbgView->setModel(m_mediator.ViewRows());
        dbgView->resizeColumnsToContents();
    } else {
        // the grid lets the rows go before the mediator does
        dbgView->setModel(nullptr);
        m_mediator.ShowTable();
    }
    Comment->setVisible(!view);
    lblExpression->setVisible(view);
    dbgCriters->setVisible(!view);
    dbgView->setVisible(view);
    // the criteria change on the Table tab only
    for (QPushButton* button : {btnInsert, btnDelete, btnValues})
        button->setEnabled(!view);
}

} // namespace vantu::tablestore
