/*
 * Drives the dialogs that choose the document, records, quantity and printer for a print run, and
 * hands nearly every user action to the controller. The base dialog finds its controls by object
 * name, so the fixed dialog and one built from a custom form file share the same handlers; a
 * control the form lacks is skipped. Records reach the grid through a proxy model that adds a row
 * number column, and the picking text and the grid selection are kept in step. A derived dialog
 * must have its controls in place before ConnectControls runs; for a custom form, Prepare sees to
 * that order.
 */
#include "formulary/FFormulDg.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "data/IData_IT.h"
#include "design/FDMain.h"
#include "design/FormPictures.h"
#include "formulary/FFormControls.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FTablestore.h"
#include "platform/filer/ObjectFiler.h"
#include "platform/filer/ObjectText.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STFieldRows.h"
#include "ui_FFormulStdDg.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu::formulary {

namespace {

// The standard dialog's help topic.
constexpr int32_t kHelpContext = 3501;

// Replaces texts in place, so it has to run after the controls hold their source wording. Combo
// box items are not touched, which is why callers translate those themselves.
void translateForm(QWidget& Form) {
    Form.setWindowTitle(TranslateText(Form.windowTitle()));
    for (QWidget* w : Form.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(TranslateText(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(TranslateText(button->text()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, TranslateText(tabs->tabText(i)));
        }
    }
}

// The reader of a custom form file: what it cannot set is skipped, as the form designer's own
// reader does; a class that no form may hold stops it.
class TFormReader : public filer::TObjectReader {
public:
    using TObjectReader::TObjectReader;

protected:
    // Returning true lets the reading go on past the item it could not set.
    bool Error(const QString&) override { return true; }
    // A control whose visibility was already set explicitly keeps it, so one the form hides stays
    // hidden. The root is left out because the dialog itself must not appear while it is still
    // being read.
    void Loaded(QObject* Component) override {
        if (Component->isWidgetType() && Component != Root()) {
            auto* w = static_cast<QWidget*>(Component);
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
        }
    }
};

} // namespace

// ---- TRecordGridModel ----

TRecordGridModel::TRecordGridModel(QAbstractItemModel& Source, QObject* Parent)
    : QAbstractProxyModel(Parent), m_source(&Source) {
    // The base class does not pass the source's changes on by itself, so resets and row insertions
    // are forwarded one by one below. Each begin call has to be paired with its end call, before
    // and after the source changes.
    setSourceModel(&Source);
    connect(&Source, &QAbstractItemModel::modelAboutToBeReset, this,
            &TRecordGridModel::beginResetModel);
    connect(&Source, &QAbstractItemModel::modelReset, this, &TRecordGridModel::endResetModel);
    // the answer's rows arrive as the grid scrolls to them
    connect(&Source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int First, int Last) {
                // The proxy shifts columns only, so source row numbers are valid here unchanged.
                beginInsertRows(QModelIndex(), First, Last);
            });
    connect(&Source, &QAbstractItemModel::rowsInserted, this, &TRecordGridModel::endInsertRows);
}

// hasIndex checks against this model's own rowCount and columnCount, both 0 under a valid parent,
// so the model stays a flat table.
QModelIndex TRecordGridModel::index(int Row, int Column, const QModelIndex& Parent) const {
    return hasIndex(Row, Column, Parent) ? createIndex(Row, Column) : QModelIndex();
}

// The number column has no counterpart in the source and maps to an invalid index. The others move
// one to the left: grid column 3 is source column 2.
QModelIndex TRecordGridModel::mapToSource(const QModelIndex& Index) const {
    if (!m_source || !Index.isValid() || Index.column() == 0)
        return QModelIndex();
    return m_source->index(Index.row(), Index.column() - 1);
}

QModelIndex TRecordGridModel::mapFromSource(const QModelIndex& Index) const {
    return Index.isValid() ? index(Index.row(), Index.column() + 1) : QModelIndex();
}

Qt::ItemFlags TRecordGridModel::flags(const QModelIndex& Index) const {
    return Index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

// The base version would ask the source about the mapped parent. A cell of the number column maps
// to an invalid index, which means the root, and so would seem to have the whole table as
// children.
bool TRecordGridModel::hasChildren(const QModelIndex& Parent) const {
    return !Parent.isValid() && rowCount() > 0;
}

// Only the root can fetch, for the same reason as in hasChildren: a mapped number cell would pass
// for the source's root.
bool TRecordGridModel::canFetchMore(const QModelIndex& Parent) const {
    return !Parent.isValid() && m_source && m_source->canFetchMore(QModelIndex());
}

void TRecordGridModel::fetchMore(const QModelIndex& Parent) {
    if (!Parent.isValid() && m_source)
        m_source->fetchMore(QModelIndex());
}

int TRecordGridModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() || !m_source ? 0 : m_source->rowCount();
}

int TRecordGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() || !m_source ? 0 : m_source->columnCount() + 1;
}

// Column 0 is made up here and counts from 1, the same numbering the picking uses: model row 0
// shows 1. Roles other than text and alignment are left empty for it.
QVariant TRecordGridModel::data(const QModelIndex& Index, int Role) const {
    if (!m_source || !Index.isValid())
        return QVariant();
    if (Index.column() == 0) {
        if (Role == Qt::DisplayRole)
            return Index.row() + 1;
        if (Role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    return m_source->data(mapToSource(Index), Role);
}

// Section 0 is the number column and has an empty title; source sections start one further right.
QVariant TRecordGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation == Qt::Horizontal && Section == 0)
        return Role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (Orientation == Qt::Horizontal && m_source)
        return m_source->headerData(Section - 1, Orientation, Role);
    // Goes past the proxy class to the plain default, which numbers the sections from 1, so
    // vertical headers never go through the column mapping.
    return QAbstractItemModel::headerData(Section, Orientation, Role);
}

// ---- TFormulDg ----

TFormulDg::TFormulDg(TFormulCtrl& Controller, QWidget* Parent)
    : QDialog(Parent), m_controller(Controller) {}

TFormulDg::~TFormulDg() = default;

// Null until CreateCriteriaGrid has found its panel and built the grid.
TzFilterComboGrid* TFormulDg::CriteriaGrid() const {
    return m_criteria.data();
}

// Looked up by name at each call, so it serves both a control made in code and one read from a
// form. Callers must expect null.
TFormularyInfo* TFormulDg::Info() const {
    return findChild<TFormularyInfo*>(QStringLiteral("fiFormularyInfo"));
}

QTableView* TFormulDg::Grid() const {
    return findChild<QTableView*>(QStringLiteral("dxDBGrid"));
}

// Swaps the records shown in the grid; a null source leaves the grid empty. The view does not own
// its model, the dialog does, so the old one is detached from the view before it is destroyed.
void TFormulDg::SetGridSource(TCommonsDM* Source) {
    QTableView* grid = Grid();
    m_gridSource = Source;
    if (grid)
        grid->setModel(nullptr);
    m_gridModel.reset();
    if (!grid || !Source)
        return;
    // A new model brings a new selection model as well. The signals wired in ConnectControls
    // belong to the view itself and survive the change.
    m_gridModel = std::make_unique<TRecordGridModel>(*Source->Records());
    grid->setModel(m_gridModel.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
}

// Rebuilds the filter criteria grid inside panDataBase and does nothing when the form has no such
// panel. In a custom form that panel is made by prepareParams, so Prepare has to come first.
void TFormulDg::CreateCriteriaGrid(TCommonsDM& DataModule, IData_IT* Data, TFormTablestore&) {
    auto* base = findChild<QWidget*>(QStringLiteral("panDataBase"));
    if (!base)
        return;
    // The former grid is deleted first, so repeated calls do not leave two grids with the same
    // name in the panel.
    delete m_criteria.data();
    m_criteria = new TzFilterComboGrid(DataModule, base);
    m_criteria->setObjectName(QStringLiteral("fcgCriters"));
    // the filters are those of the table the record fields read
    if (Data) {
        uint8_t result = 1;
        QStringList binding;
        Data->GetRecordBinding(result, binding);
        // Of the binding's "name=value" lines, just those naming the source, database or table are
        // kept, whole and whatever the case of the name: "ltablename=Clients" passes, a line with
        // another name is dropped.
        for (const QString& line : binding)
            for (const char* key : {"SourceName", "LDBName", "LTableName"})
                if (line.section(QLatin1Char('='), 0, 0)
                        .compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                    m_criteria->Context << line;
    }
    // Position 0 puts the grid ahead of anything the panel's layout already holds, such as the
    // stretch added by prepareParams.
    if (auto* layout = qobject_cast<QBoxLayout*>(base->layout()))
        layout->insertWidget(0, m_criteria, 1);
    // the grid gave the layer the value already: the records follow it
    m_criteria->OnCriterChanged = [this](int, const QString&) { m_controller.ApplyFilter(); };
}

// Puts a picking into the text field, into m_picking and into the grid's selection. The text is
// not validated here; pickingEntered does that for typed input.
void TFormulDg::ApplyPicking(const QString& Text) {
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("edPicking")))
        edit->setText(Text);
    TPickingSet picked;
    ReadPicking(Text, picked);
    QTableView* grid = Grid();
    QAbstractItemModel* records = grid ? grid->model() : nullptr;
    // The grid holds the records read so far; those up to the last one picked are read first.
    const std::int64_t last = picked.Ranges().empty() ? 0 : picked.Ranges().back().Last;
    while (records && records->rowCount() < last && records->canFetchMore(QModelIndex()))
        records->fetchMore(QModelIndex());
    const int count = records ? records->rowCount() : 0;
    // A picking may reach past the last record even after fetching, so it is cut to the rows that
    // exist before any of its numbers becomes a model row.
    m_picking = LimitedPicking(picked, count);
    if (!grid || !grid->selectionModel())
        return;
    // With nothing picked there is no first range to scroll to, so the function has to leave
    // before the front() call at its end.
    if (m_picking.Count() == 0) {
        grid->clearSelection();
        return;
    }
    QAbstractItemModel* model = grid->model();
    const int lastColumn = std::max(0, model->columnCount() - 1);
    QItemSelection selection;
    // Ranges count from 1 with both ends included, model rows from 0: a range of 3 to 5 selects
    // rows 2 to 4, from the number column to the last field.
    for (const TPickingSet::TRange& run : m_picking.Ranges())
        selection.select(model->index(run.First - 1, 0), model->index(run.Last - 1, lastColumn));
    grid->selectionModel()->select(selection,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // the rows just fetched are laid out first, or the scroll stops short of them
    grid->doItemsLayout();
    grid->scrollTo(model->index(m_picking.Ranges().front().First - 1, 0));
}

// Applies what was typed when Enter is pressed. The text is read and written back through
// PickingText, so the field ends up with the form that function gives it.
void TFormulDg::pickingEntered() {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("edPicking"));
    if (!edit || !IsValidPicking(edit->text()))
        return; // left as typed, not applied
    TPickingSet picked;
    ReadPicking(edit->text(), picked);
    ApplyPicking(PickingText(picked));
}

// The reverse of ApplyPicking: turns the grid's selected rows into picking text. Only rows already
// fetched can take part.
void TFormulDg::pickingFromGrid() {
    QTableView* grid = Grid();
    auto* edit = findChild<QLineEdit*>(QStringLiteral("edPicking"));
    if (!grid || !grid->model() || !grid->selectionModel() || !edit)
        return;
    // One flag per loaded row. The selection model gives no fixed order of rows, while the flags
    // let the picking be built from the first row to the last.
    std::vector<bool> selected(size_t(grid->model()->rowCount()), false);
    for (const QModelIndex& row : grid->selectionModel()->selectedRows())
        if (row.row() >= 0 && size_t(row.row()) < selected.size())
            selected[size_t(row.row())] = true;
    const QString text = PickingOfRows(selected);
    edit->setText(text);
    // The set is read back from the text just shown, so field and set cannot differ; clearing
    // first drops the previous picking.
    m_picking.Clear();
    ReadPicking(text, m_picking);
}

// Compares the shown text, not the position, because prepareExtractMode may remove items and shift
// the rest. The items must therefore carry the same translation as the text compared here.
bool TFormulDg::ShowsFromIndex() const {
    auto* method = findChild<QComboBox*>(QStringLiteral("cbSelMethod"));
    return method && method->currentText() == translated("From index");
}

// Wires whichever of the known controls exist. Call it once, after the controls are made: a later
// control is not picked up, and a second call would run each handler twice.
void TFormulDg::ConnectControls(bool FixedQuantity) {
    const auto button = [this](const char* Name, void (TFormulDg::*Handler)()) {
        if (auto* b = findChild<QAbstractButton*>(QLatin1String(Name)))
            connect(b, &QAbstractButton::clicked, this, [this, Handler] { (this->*Handler)(); });
    };
    button("btnPrinterSetup", &TFormulDg::ViewPrinterProperties);
    button("btnSetupPrinter", &TFormulDg::ViewPrinterProperties);
    button("btnPrint", &TFormulDg::Print);
    button("btnCancel", &TFormulDg::btnCancelClick);
    button("btnPreview", &TFormulDg::Preview);
    button("btnSelFile", &TFormulDg::btnSelFileClick);
    button("btnSelectTwain", &TFormulDg::btnSelectTwainClick);
    // activated fires only when the user chooses an item, so code that sets the current index does
    // not call the handler.
    const auto combo = [this](const char* Name, void (TFormulDg::*Handler)()) {
        if (auto* c = findChild<QComboBox*>(QLatin1String(Name)))
            connect(c, &QComboBox::activated, this, [this, Handler] { (this->*Handler)(); });
    };
    combo("cbFile", &TFormulDg::ChangeFileName);
    combo("cbPrinterName", &TFormulDg::ChangePrinter);
    combo("cbIndex", &TFormulDg::cbIndexChange);
    combo("cbSelMethod", &TFormulDg::ExtMethodClick);
    // Unlike activated, toggled also fires when code changes the state, so a setChecked call
    // reaches the controller too.
    const auto check = [this](const char* Name, void (TFormulDg::*Handler)(bool)) {
        if (auto* c = findChild<QAbstractButton*>(QLatin1String(Name)))
            connect(c, &QAbstractButton::toggled, this,
                    [this, Handler](bool Checked) { (this->*Handler)(Checked); });
    };
    check("chkaQTY", &TFormulDg::ChangeUseQty);
    check("chkLimitQty", &TFormulDg::ChangeLinitQuantity);
    check("chkRecto", &TFormulDg::chkRectoClick);
    check("chkVerso", &TFormulDg::chkVersoClick);
    check("chkEncodeTracks", &TFormulDg::chkEncodeTracksClick);
    if (QTableView* grid = Grid()) {
        // logical fields read as the program's other record grids show them
        grid->setItemDelegate(new modules::datasource::TRecordDelegate(grid));
        connect(grid, &QAbstractItemView::clicked, this, [this] { dxDBGridClick(); });
        connect(grid, &QAbstractItemView::doubleClicked, this, [this] { dxDBGridDblClick(); });
        // Lets eventFilter see key releases, so that selecting rows with the keyboard counts as
        // well as the mouse.
        grid->installEventFilter(this);
        if (auto* info = Info())
            info->DBGrid = grid;
    }
    if (auto* tree = findChild<QTreeWidget*>(QStringLiteral("tvFilter")))
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { tvFilterChange(); });
    if (auto* search = findChild<QLineEdit*>(QStringLiteral("edSearch")))
        connect(search, &QLineEdit::textChanged, this, &TFormulDg::edSearchChange);
    // With a fixed quantity the spin box stays unconnected, and changes in it never reach the
    // controller.
    if (auto* quantity = findChild<QSpinBox*>(QStringLiteral("spQuantity"));
        quantity && !FixedQuantity)
        connect(quantity, &QSpinBox::valueChanged, this, &TFormulDg::ChangeQuantity);
    if (auto* picking = findChild<QLineEdit*>(QStringLiteral("edPicking")))
        picking->installEventFilter(this);
}

// Guards typing in the picking field and watches the grid's keys. Events not consumed here go on
// to the base class.
bool TFormulDg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched->objectName() == QLatin1String("edPicking") && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pickingEntered();
            return true; // no default button takes it
        }
        // Only printable characters that cannot be part of a picking are swallowed. Arrow keys
        // carry no text and shortcuts such as Ctrl+C give a control character, so both pass.
        // Pasted text is not checked here but by pickingEntered.
        const QString text = key->text();
        if (key->key() != Qt::Key_Backspace && !text.isEmpty() && text.at(0).isPrint() &&
            !IsPickingCharacter(text.at(0)))
            return true;
    }
    if (Watched == Grid() && Event->type() == QEvent::KeyRelease)
        dxDBGridClick();
    return QDialog::eventFilter(Watched, Event);
}

// Decides alone, without the base version, which would call reject and so ask the controller a
// second time.
void TFormulDg::closeEvent(QCloseEvent* Event) {
    if (m_controller.CanClose())
        Event->accept();
    else
        Event->ignore();
}

// Escape arrives here and not at closeEvent, so the controller has to be asked in this place too.
void TFormulDg::reject() {
    if (m_controller.CanClose())
        QDialog::reject();
}

void TFormulDg::Preview() {
    m_controller.Preview();
}

void TFormulDg::Print() {
    m_controller.Print();
}

// The button only asks the controller to end; it does not close the dialog itself.
void TFormulDg::btnCancelClick() {
    m_controller.RequestEnd();
}

void TFormulDg::btnSelFileClick() {
    const QString file =
        messages().openFileName(translated("Open"), GetDocumentsDirectory(),
                                QStringLiteral("Documents (*.dct)|*.DCT|All files (*.*)|*.*"));
    // An empty name means the user cancelled, and the current document stays.
    if (file.isEmpty())
        return;
    if (auto* documents = findChild<QComboBox*>(QStringLiteral("cbFile"))) {
        // A file already listed is reused, so choosing it again adds no duplicate.
        int at = documents->findText(file);
        if (at < 0) {
            documents->addItem(file);
            at = documents->count() - 1;
        }
        documents->setCurrentIndex(at);
    }
    // Needed explicitly because setCurrentIndex does not raise the combo's activated signal. It
    // also works when the form has no file list.
    m_controller.ChangeDocument(file);
}

void TFormulDg::ChangeFileName() {
    if (auto* documents = findChild<QComboBox*>(QStringLiteral("cbFile")))
        m_controller.ChangeDocument(documents->currentText());
}

void TFormulDg::ChangeQuantity(int Value) {
    m_controller.SetQuantity(Value);
}

void TFormulDg::ChangeLinitQuantity(bool Checked) {
    m_controller.SetLimitQuantity(Checked);
}

void TFormulDg::ChangeUseQty(bool Checked) {
    m_controller.SetUseQtyField(Checked);
}

void TFormulDg::ChangePrinter() {
    if (auto* printers = findChild<QComboBox*>(QStringLiteral("cbPrinterName")))
        m_controller.SetPrinter(printers->currentText());
}

void TFormulDg::ViewPrinterProperties() {
    m_controller.ShowPrinterProperties();
}

void TFormulDg::ChangeField() {
    m_controller.MarkChanged();
}

void TFormulDg::chkRectoClick(bool Checked) {
    m_controller.SetPrintFront(Checked);
}

void TFormulDg::chkVersoClick(bool Checked) {
    m_controller.SetPrintBack(Checked);
}

void TFormulDg::chkEncodeTracksClick(bool Checked) {
    m_controller.SetEncodeTracks(Checked);
}

void TFormulDg::btnSelectTwainClick() {
    // The dialog takes no input while the source is being chosen, so no second choice or print can
    // start from it.
    setEnabled(false);
    m_controller.SelectTwainSource();
    setEnabled(true);
}

// Matches the displayed text against the translated names, as ShowsFromIndex does; any other text
// changes nothing.
void TFormulDg::ExtMethodClick() {
    auto* method = findChild<QComboBox*>(QStringLiteral("cbSelMethod"));
    if (!method)
        return;
    const QString text = method->currentText();
    if (text == translated("Full table"))
        m_controller.SelectFullTable();
    else if (text == translated("From filter"))
        m_controller.SelectFromFilter();
    else if (text == translated("From index"))
        m_controller.SelectFromIndex();
}

void TFormulDg::cbIndexChange() {
    if (auto* index = findChild<QComboBox*>(QStringLiteral("cbIndex")))
        m_controller.SelectIndex(index->currentText());
}

// The tree has no current item when it is emptied, which also raises this signal. The criteria
// grid and the controller both switch to the named filter before it is applied to the records.
void TFormulDg::tvFilterChange() {
    auto* tree = findChild<QTreeWidget*>(QStringLiteral("tvFilter"));
    if (!tree || !tree->currentItem())
        return;
    const QString name = tree->currentItem()->text(0);
    if (m_criteria)
        m_criteria->ShowFilter(name);
    m_controller.ShowFilter(name);
    m_controller.ApplyFilter();
}

void TFormulDg::edSearchChange(const QString& Text) {
    m_controller.Search(Text);
}

// When records are chosen by index, the grid's selection is not the picking, so clicks leave the
// picking text as it is.
void TFormulDg::dxDBGridClick() {
    if (ShowsFromIndex())
        return;
    pickingFromGrid();
    m_controller.MarkChanged();
}

void TFormulDg::dxDBGridDblClick() {
    m_controller.FillIndexValues();
}

// ---- TFormulStdDg ----

TFormulStdDg::TFormulStdDg(TFormulCtrl& Controller, QWidget* Parent)
    : TFormulDg(Controller, Parent), m_ui(std::make_unique<::Ui::TFormulStdDg>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FormulStdDg"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The standard dialog makes in code the information control that a custom form brings along,
    // under the name Info() looks for, and points it at the places for dynamic fields and records.
    auto* info = new TFormularyInfo(this);
    info->setObjectName(QStringLiteral("fiFormularyInfo"));
    info->hide();
    info->DynamicFieldCreate = true;
    info->ParentDynamicField = m_ui->sbChamp;
    info->PageControl = m_ui->PageControl;
    info->TabSheetDynField = m_ui->tsData;
    info->TabSheetDB = m_ui->tsBase;
    info->DBGrid = m_ui->dxDBGrid;
    m_ui->cbSelMethod->setProperty("plainCombo", true);
    // Added in the source wording and translated after translateForm, which skips combo items.
    m_ui->cbSelMethod->addItems({QStringLiteral("Full table"), QStringLiteral("From filter"),
                                 QStringLiteral("From index")});
    m_ui->PageControl->hide();
    m_ui->PageControl->setTabVisible(0, false);
    m_ui->PageControl->setTabVisible(1, false);
    m_ui->btnSelFile->hide();
    m_ui->cbFile->setEnabled(false);
    translateForm(*this);
    for (int i = 0; i < m_ui->cbSelMethod->count(); ++i)
        m_ui->cbSelMethod->setItemText(i, TranslateText(m_ui->cbSelMethod->itemText(i)));
    connect(m_ui->btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpContext, 0); });
    // Comes after the set-up, so the preceding changes to the controls do not reach the controller
    // as user actions.
    ConnectControls(false);
    adjustSize();
}

TFormulStdDg::~TFormulStdDg() = default;

void TFormulStdDg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(kHelpContext, 0);
        Event->accept();
        return;
    }
    TFormulDg::keyPressEvent(Event);
}

// ---- TFormulPersoDg ----

QString ResolveDocumentPath(const QString& Path) {
    if (Path.isEmpty() || QFileInfo(Path).isFile())
        return Path;
    QString resolved = Path;
    if (QFileInfo(Path).fileName() == Path)
        resolved = QDir(GetDocumentsDirectory()).filePath(Path);
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

// Makes the document panel, then reads the form's controls into this same dialog. The signals are
// not connected yet; Prepare does that once the missing controls are built.
TFormulPersoDg::TFormulPersoDg(const QString& FormFile, TFormulCtrl& Controller, QWidget* Parent)
    : TFormulDg(Controller, Parent), m_look(*this, design::clBtnFace, QPalette::Window) {
    setObjectName(QStringLiteral("FormulPersoDg"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The document panel of the dialog's own, above the form's controls.
    auto* document = new QWidget(this);
    document->setObjectName(QStringLiteral("panDocument"));
    auto* row = new QHBoxLayout(document);
    auto* caption = new vantu::TLabelPub(document);
    caption->setObjectName(QStringLiteral("lbpDocument"));
    caption->setText(translated("Document"));
    auto* files = new QComboBox(document);
    files->setObjectName(QStringLiteral("cbFile"));
    files->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* choose = new QPushButton(QStringLiteral("..."), document);
    choose->setObjectName(QStringLiteral("btnSelFile"));
    row->addWidget(caption);
    row->addWidget(files, 1);
    row->addWidget(choose);
    document->resize(document->sizeHint());

    RegisterFormClasses();
    const QByteArray binary = filer::ObjectTextToBinary(filer::ReadObjectTextFile(FormFile));
    // Pictures that would take more than a form's are refused before any is decoded.
    design::CheckRecordPictures(binary);
    TFormReader reader(binary);
    reader.ReadRootInto(*this);
    // The aligned controls take their places before the form is prepared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The tab order the form was given, after the dialog's own document panel.
    document->setProperty(design::kTabOrderProperty, -1);
    design::ApplyTabOrder(this);
    if (auto* info = Info())
        info->hide();
    if (auto* params = findChild<TPanel*>(QStringLiteral("panParams")))
        params->SetCaption(QString());
    // At least as wide as the form, and wider if its own contents need it. Until Prepare moves the
    // form's controls down, the panel lies over their top edge.
    document->resize(std::max(width(), document->sizeHint().width()),
                     document->sizeHint().height());
    document->move(0, 0);
}

// Saves the recent documents. The child controls still exist here, as they are deleted later by
// the base class destructor. Nothing is written when the form names its own documents or the list
// is empty.
TFormulPersoDg::~TFormulPersoDg() {
    auto* files = findChild<QComboBox*>(QStringLiteral("cbFile"));
    if (m_namesDocuments || !files || files->count() == 0)
        return;
    QStringList lines;
    for (int i = 0; i < files->count(); ++i)
        lines << files->itemText(i);
    // The current entry is repeated as the last line, where prepareDocuments looks for it: a list
    // of A and B with B chosen is written as A, B, B.
    lines << files->currentText();
    WriteRecentDocuments(QString::fromLatin1(CustomRecentDocumentsFile), lines);
}

// Fills the form's panParams with the filter and index controls. Their object names are the ones
// the base dialog searches for, so its handlers work on them unchanged.
void TFormulPersoDg::prepareParams() {
    auto* params = findChild<TParamsPanel*>(QStringLiteral("panParams"));
    if (!params)
        return;
    PreferredFilter = params->DefaultFilter;
    PreferredIndex = params->DefaultIndex;
    auto* layout = new QVBoxLayout(params);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* filter = new QWidget(params);
    filter->setObjectName(QStringLiteral("panFilter"));
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->setContentsMargins(0, 0, 0, 0);
    auto* tree = new TTreeViewPlus(filter);
    tree->setObjectName(QStringLiteral("tvFilter"));
    tree->setFixedWidth(100);
    auto* base = new QWidget(filter);
    base->setObjectName(QStringLiteral("panDataBase"));
    auto* baseLayout = new QVBoxLayout(base);
    baseLayout->setContentsMargins(2, 0, 2, 0);
    baseLayout->addStretch(1);
    filterRow->addWidget(tree);
    filterRow->addWidget(base, 1);

    auto* index = new QWidget(params);
    index->setObjectName(QStringLiteral("panIndex"));
    auto* indexRow = new QHBoxLayout(index);
    indexRow->setContentsMargins(4, 4, 0, 0);
    auto* column = new QVBoxLayout;
    auto* indexName = new QLabel(translated("Index Name :"), index);
    indexName->setObjectName(QStringLiteral("lblIndexName"));
    auto* indexes = new QComboBox(index);
    indexes->setObjectName(QStringLiteral("cbIndex"));
    auto* searchLabel = new QLabel(index);
    searchLabel->setObjectName(QStringLiteral("lblSearch"));
    auto* search = new QLineEdit(index);
    search->setObjectName(QStringLiteral("edSearch"));
    search->setFrame(false);
    search->setFixedWidth(145);
    column->addWidget(indexName);
    column->addWidget(indexes);
    column->addWidget(searchLabel);
    column->addWidget(search);
    column->addStretch(1);
    auto* values = new QScrollArea(index);
    values->setObjectName(QStringLiteral("sbIndex"));
    values->setFrameShape(QFrame::NoFrame);
    values->setWidgetResizable(true);
    auto* valueBox = new QWidget;
    valueBox->setObjectName(QStringLiteral("sbIndexFields"));
    // The layout installs itself on valueBox, which then owns it, so the pointer need not be kept.
    new QFormLayout(valueBox);
    values->setWidget(valueBox);
    indexRow->addLayout(column);
    indexRow->addWidget(values, 1);

    layout->addWidget(filter);
    layout->addWidget(index);
}

// Trims the selection methods to those the form allows. The items are expected in the order full
// table, filter, index.
void TFormulPersoDg::prepareExtractMode() {
    auto* panel = findChild<TExtractModePanel*>(QStringLiteral("panExtractMode"));
    auto* method = findChild<QComboBox*>(QStringLiteral("cbSelMethod"));
    if (!panel || !method)
        return;
    method->setProperty("plainCombo", true);
    // The third item first, so the positions of the others hold.
    if (!(panel->Modes & TExtractModePanel::eoIndex) && method->count() > 2)
        method->removeItem(2);
    // If only the index mode is allowed, item 1 goes first and then item 0, leaving "From index"
    // alone.
    if (!(panel->Modes & TExtractModePanel::eoFilter) && method->count() > 1)
        method->removeItem(1);
    if (!(panel->Modes & TExtractModePanel::eoFull) && method->count() > 0)
        method->removeItem(0);
    static const char* const methods[] = {"Full table", "From filter", "From index"};
    // DefaultMethod keeps the untranslated name, while the items are translated just below. The
    // panel's number indexes this table, so it must be 0, 1 or 2.
    DefaultMethod = QString::fromLatin1(methods[panel->DefaultMethod()]);
    for (int i = 0; i < method->count(); ++i)
        method->setItemText(i, TranslateText(method->itemText(i)));
}

// Fills the document list in one of three ways: a single named document is fixed and the panel
// hidden, several named ones are offered without the browse button, and with none named the recent
// list is used.
void TFormulPersoDg::prepareDocuments() {
    auto* document = findChild<QWidget*>(QStringLiteral("panDocument"));
    auto* files = findChild<QComboBox*>(QStringLiteral("cbFile"));
    auto* choose = findChild<QWidget*>(QStringLiteral("btnSelFile"));
    TFormularyInfo* info = Info();
    const QStringList named = info ? info->Documents : QStringList();
    m_namesDocuments = !named.isEmpty();
    if (named.size() == 1) {
        document->hide();
        const QString path = ResolveDocumentPath(named.first());
        if (IsLabelDocument(path)) {
            files->addItem(path);
            files->setCurrentIndex(0);
        }
        return;
    }
    // The dialog grows by the panel's height, making up for the shift of the form's controls in
    // Prepare.
    resize(width(), height() + document->height());
    QStringList entries;
    QString remembered;
    if (named.isEmpty()) {
        entries = ReadRecentDocuments(QString::fromLatin1(CustomRecentDocumentsFile));
        // The last line is the document chosen last time, not another entry, so it is taken off
        // the list.
        if (!entries.isEmpty())
            remembered = entries.takeLast();
    } else {
        choose->hide();
        for (const QString& entry : named)
            entries << ResolveDocumentPath(entry);
    }
    QStringList kept;
    for (const QString& entry : entries)
        if (IsLabelDocument(entry))
            kept << entry;
    files->addItems(kept);
    const int at = files->findText(remembered);
    // Falls back to the first entry when the remembered one was dropped or none was remembered,
    // and to no selection when the list is empty.
    files->setCurrentIndex(at >= 0 ? at : (kept.isEmpty() ? -1 : 0));
}

// Finishes a custom form in a fixed order: build the missing controls, trim the methods, decide on
// the document panel, move the form below it, then connect. Call it once, as another run would
// shift the controls again.
void TFormulPersoDg::Prepare() {
    prepareParams();
    prepareExtractMode();
    prepareDocuments();
    auto* document = findChild<QWidget*>(QStringLiteral("panDocument"));
    // isHidden tells whether the panel was hidden on purpose. isVisible would be false for any
    // control of a dialog not yet shown.
    if (document && !document->isHidden()) {
        const int shift = document->height();
        // Only direct children are moved, since nested controls follow their parent. With a panel
        // 40 high, a control at y 10 goes to 50.
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && w != document)
                w->move(w->x(), w->y() + shift);
        }
        // The controls aligned in the form keep below the document panel as well.
        setContentsMargins(0, shift, 0, 0);
        design::AlignChildren(this);
    }
    if (TFormularyInfo* info = Info())
        FixedQuantity = info->UseFixedQuantity;
    // Last, because the filter tree, index list and search field exist only after prepareParams.
    ConnectControls(FixedQuantity);
}

} // namespace vantu::formulary
