/*
 * Shows the printer grid with its buttons and turns clicks, keys and finished cell edits into
 * calls on the model, the spooler and the host. After a change made through a button, refresh
 * fills the model, has the host rebuild its own list and then selects a row again by name, since
 * row numbers do not survive a refill. m_selectedName carries the choice from one refill to the
 * next and must follow the current row, which is the work of rowChosen. Cell edits take a
 * separate, delayed path from the grid's itemChanged signal to EditEnded.
 */
#include "vantu/shell/printers/MPrinterMg_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MDialogControls.h"
#include "vantu/shell/printers/MAddPrinter_Dg.h"
#include "vantu/shell/printers/MGridPaint.h"
#include "vantu/shell/printers/MPrinterAdminHost.h"
#include "vantu/shell/printers/MSpooler.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu {

namespace {

constexpr int kHelpTopic = 8913;

// The row picture, painted from the row's kind.
class TImageDelegate : public TStripedRows {
public:
    using TStripedRows::TStripedRows;
    // Only cells that carry an ImageRole value get a picture. The base class runs first because it
    // fills in the option that is extended here.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        TStripedRows::initStyleOption(option, index);
        const QVariant image = index.data(TPrinterMgModel::ImageRole);
        if (image.isValid()) {
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->icon = PrinterRowIcon(image.toInt());
            option->decorationSize = QSize(16, 16);
        }
    }
};

// The port cell offers the pick list and takes any text.
class TPortDelegate : public TStripedRows {
public:
    // The ports are held by reference, so an editor opened after a refresh offers the list as it
    // is then. The list has to live as long as editors can be opened.
    TPortDelegate(const QStringList& Ports, QObject* parent)
        : TStripedRows(parent), m_ports(Ports) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(m_ports);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // On an editable combo box this sets the text even when the port is not among the entries.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Writes the shown text only. The StoredRole copy stays as it was, and from the difference
        // the model sees that the port was edited.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    const QStringList& m_ports;
};

} // namespace

// Builds the widgets, lays them out, connects them and fills the grid last, when everything that
// refresh touches exists. The widgets are made without a parent and become the dialog's children
// through the layouts.
TPrinterMg_Dg::TPrinterMg_Dg(ISpooler& Spooler, IPrinterAdminHost& Host, QWidget* parent)
    : QDialog(parent), m_spooler(Spooler), m_host(Host), m_model(Spooler) {
    setObjectName(QStringLiteral("PrinterMg_Dg"));
    setWindowTitle(TranslateText(QStringLiteral("Printers")));

    dxDBPrinters = new QTableView;
    dxDBPrinters->setObjectName(QStringLiteral("dxDBPrinters"));
    dxDBPrinters->setModel(&m_model.Grid);
    dxDBPrinters->setHorizontalHeader(new TGradientHeader(dxDBPrinters));
    dxDBPrinters->verticalHeader()->hide();
    dxDBPrinters->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxDBPrinters->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts with a click on a row already selected or with the edit key. A double click
    // is left out because it opens the properties.
    dxDBPrinters->setEditTriggers(QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed);
    dxDBPrinters->setShowGrid(false);
    dxDBPrinters->setItemDelegate(new TStripedRows(dxDBPrinters));
    dxDBPrinters->setItemDelegateForColumn(TPrinterMgModel::ImageColumn,
                                           new TImageDelegate(dxDBPrinters));
    dxDBPrinters->setItemDelegateForColumn(TPrinterMgModel::PortColumn,
                                           new TPortDelegate(m_model.PortPickList, dxDBPrinters));
    dxDBPrinters->installEventFilter(this);
    dxDBPrinters->setMinimumSize(420, 220);

    btnAdd = new QToolButton;
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(TranslateText(QStringLiteral("Add")));
    // A click on the button opens the menu at once, so only the two menu entries are connected,
    // not the button itself.
    btnAdd->setPopupMode(QToolButton::InstantPopup);
    btnAdd->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnAdd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pmAdd = new QMenu(btnAdd);
    miNative = pmAdd->addAction(TranslateText(QStringLiteral("Native...")));
    miNative->setObjectName(QStringLiteral("miNative"));
    miWindows = pmAdd->addAction(TranslateText(QStringLiteral("Windows...")));
    miWindows->setObjectName(QStringLiteral("miWindows"));
    btnAdd->setMenu(pmAdd);
    btnTcpIp = pushButton("btnTcpIp", "Ajouter TCP/IP");
    btnProperties = pushButton("btnProperties", "Properties...");
    btnDefault = pushButton("btnDefault", "Set as Default");
    btnRemove = pushButton("btnRemove", "Remove");
    btnRemove->setEnabled(false);
    btnClose = pushButton("btnClose", "Close");
    btnHelp = pushButton("btnHelp", "Help");

    auto* side = new QVBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnAdd, btnTcpIp, btnProperties, btnDefault, btnRemove})
        side->addWidget(w);
    side->addStretch(1);
    auto* main = new QHBoxLayout;
    main->addWidget(dxDBPrinters, 1);
    main->addLayout(side);
    auto* all = new QVBoxLayout(this);
    all->addLayout(main, 1);
    all->addLayout(dialogButtonRow({btnClose, btnHelp}));

    connect(miNative, &QAction::triggered, this, &TPrinterMg_Dg::NativeClick);
    connect(miWindows, &QAction::triggered, this, &TPrinterMg_Dg::WindowsClick);
    connect(btnTcpIp, &QPushButton::clicked, this, &TPrinterMg_Dg::WindowsClick);
    connect(btnProperties, &QPushButton::clicked, this, &TPrinterMg_Dg::PropertiesClick);
    connect(btnDefault, &QPushButton::clicked, this, &TPrinterMg_Dg::DefaultClick);
    connect(btnRemove, &QPushButton::clicked, this, &TPrinterMg_Dg::RemoveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic, 0); });
    connect(dxDBPrinters, &QTableView::clicked, this, [this] { rowChosen(); });
    connect(dxDBPrinters, &QTableView::doubleClicked, this, &TPrinterMg_Dg::PropertiesClick);
    // The edit is stored once the view is done with it: storing may fill the grid again.
    connect(&m_model.Grid, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // The persistent index follows its cell if rows move and turns invalid when the grid is
        // cleared. An edit still waiting when a refill comes is therefore dropped and not applied
        // to whichever row now has that number.
        const QPersistentModelIndex index(item->index());
        QMetaObject::invokeMethod(
            this,
            [this, index] {
                if (!index.isValid())
                    return;
                m_model.EditEnded(index.row());
                rowChosen();
            },
            Qt::QueuedConnection);
    });

    // Kept as a replaceable callable that answers the new printer's name. NativeClick takes an
    // empty answer to mean that nothing was added.
    runAddPrinter = [this] {
        TAddPrinter_dg dialog(m_spooler, this);
        dialog.exec();
        return dialog.AddedName();
    };
    // The model filled itself when it was built, but this call also brings the host's list in
    // line, sets the column widths and selects the default printer.
    refresh(m_model.DefaultPrinterName);
}

// The viewport having the focus itself is not editing. Only a widget inside it counts, at any
// depth, which covers the line edit within the port's combo box.
bool TPrinterMg_Dg::editing() const {
    // A cell's editor is a child of the grid's viewport.
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus != dxDBPrinters->viewport() &&
           dxDBPrinters->viewport()->isAncestorOf(focus);
}

int TPrinterMg_Dg::currentRow() const {
    const QModelIndex index = dxDBPrinters->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// The name is looked up after the refill, because sorting may have moved its row. A name that is
// gone, or an empty one, leaves nothing selected. The column widths are set each time because the
// refill clears the grid's columns as well as its rows.
void TPrinterMg_Dg::refresh(const QString& selectName) {
    m_model.Refresh();
    // The printer object lists what the grid lists, for "Properties..." to find it.
    m_host.RebuildPrinterList();
    dxDBPrinters->horizontalHeader()->setMinimumSectionSize(16);
    dxDBPrinters->setColumnWidth(TPrinterMgModel::ImageColumn, 25);
    dxDBPrinters->resizeColumnToContents(TPrinterMgModel::NameColumn);
    dxDBPrinters->horizontalHeader()->setStretchLastSection(true);
    selectRow(m_model.RowOfName(selectName));
}

// A negative row clears the current cell, after which currentRow answers -1 and "Remove" is
// disabled.
void TPrinterMg_Dg::selectRow(int row) {
    if (row >= 0)
        dxDBPrinters->setCurrentIndex(m_model.Grid.index(row, TPrinterMgModel::NameColumn));
    else
        dxDBPrinters->setCurrentIndex(QModelIndex());
    rowChosen();
}

// Has to run after anything that may move the current row or rename its printer. Otherwise the
// next refresh would look for an outdated name and lose the selection.
void TPrinterMg_Dg::rowChosen() {
    const int row = currentRow();
    m_selectedName = row >= 0 ? m_model.RowName(row) : QString();
    UpdateButtons();
}

void TPrinterMg_Dg::UpdateButtons() {
    // Stays enabled with no row chosen: the host then gets an empty name and opens the properties
    // of its current printer.
    btnProperties->setEnabled(true);
    btnRemove->setEnabled(m_model.RemoveEnabled(currentRow()));
}

// With nothing added the former selection is restored. The grid is filled again in either case.
void TPrinterMg_Dg::NativeClick() {
    const QString added = runAddPrinter ? runAddPrinter() : QString();
    refresh(added.isEmpty() ? m_selectedName : added);
}

// Serves both the "Windows..." entry and the TCP/IP button. Nothing is refreshed here; printers
// added with the system's tool appear when this window is activated again.
void TPrinterMg_Dg::WindowsClick() {
    m_spooler.OpenPrinterTool();
}

void TPrinterMg_Dg::PropertiesClick() {
    // Takes the name from the current row first, so that the host is asked for the printer now
    // marked in the grid.
    rowChosen();
    m_host.ShowProperties(m_selectedName, this);
}

void TPrinterMg_Dg::DefaultClick() {
    const int row = currentRow();
    if (row < 0)
        return;
    // The name is read before the change because SetAsDefault may refill and sort the grid. The
    // row it answers is not needed, as refresh looks the name up again.
    const QString name = m_model.RowName(row);
    m_model.SetAsDefault(row);
    refresh(name);
}

// After a removal nothing is selected, so a second Delete cannot take the neighbouring printer.
// Otherwise the selection is read anew, because Remove may have refilled the grid even when it
// answers false.
void TPrinterMg_Dg::RemoveClick() {
    if (m_model.Remove(currentRow()))
        refresh(QString());
    else
        rowChosen();
}

bool TPrinterMg_Dg::event(QEvent* event) {
    // The system's printers may have changed while the program was in the background.
    if (event->type() == QEvent::WindowActivate && isVisible() && !editing())
        refresh(m_selectedName);
    return QDialog::event(event);
}

// Acts on the release of a key, when the grid has already handled the press and an arrow key has
// moved the current row. Delete removes the printer only outside an edit, where it belongs to the
// text. The event is passed on in every case, so the grid still gets it.
bool TPrinterMg_Dg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dxDBPrinters && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && btnRemove->isEnabled() && !editing())
            RemoveClick();
        else
            rowChosen();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vantu
