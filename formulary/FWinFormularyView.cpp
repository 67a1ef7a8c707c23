/*
 * Carries out the controller's requests on the data-entry dialog, finding controls by object name
 * and passing values as text. Open creates the dialog the other calls work on; without it, or
 * without the control they look for, they do nothing or return a default. The standard view
 * creates an edit or list per input field and deletes them on Reset, while the custom view fills
 * the controls its form already has and disables them instead. A "Tag" property marks the input
 * controls for filling, reading and resetting, and one list of names links the index boxes with
 * the grid's columns.
 */
#include "formulary/FWinFormularyView.h"

#include "common/ProgramState.h"
#include "common/zEnumDefs.h"
#include "common/zUtils.h"
#include "data/zInfoFieldCustom.h"
#include "data/zInfoFieldValueList.h"
#include "formulary/FFormControls.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FFormulDg.h"
#include "tablestore/STFieldRows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace vantu::formulary {

namespace {

// Tags of the input controls (labels 9, edits 10, lists 11, masked edits 12).
constexpr int kLabelTag = 9;
constexpr int kEditTag = 10;
constexpr int kListTag = 11;
constexpr int kMaskTag = 12;
// Images of the filter tree: a filter, the default filter.
constexpr int kFilterImage = 114;
constexpr int kDefaultFilterImage = 203;
constexpr int kInputWidth = 290;
constexpr int kIndexEditWidth = 180;
// Property that keeps the field's name as given, since the object name differs from it for the
// quantity field.
const char* const kFieldName = "fieldName";

// A widget without the property gives 0, which lies below the tags of the input controls.
int tagOf(const QObject* Object) {
    return Object->property("Tag").toInt();
}

// Looks at the widget's own disabled state only. isEnabled() would also be false inside a disabled
// panel, and would drop inputs that are themselves enabled.
bool ownEnabled(const QWidget* W) {
    return !W->testAttribute(Qt::WA_ForceDisabled);
}

// The reverse of InputControlName, used when the control carries no field name property: "_Q_T_Y_"
// gives "@QTY" again, any other object name stands for itself.
QString fieldOf(const QWidget* W) {
    const QVariant field = W->property(kFieldName);
    if (field.isValid())
        return field.toString();
    return W->objectName() == QLatin1String("_Q_T_Y_") ? QStringLiteral("@QTY") : W->objectName();
}

// Null when the handle belongs to no widget of this process; the dialog is then created without a
// parent.
QWidget* applicationWindow() {
    return QWidget::find(programState().ApplicationHandle);
}

// The box the input rows go in: the scroll box's own widget, laid out in rows.
QFormLayout* rowsOf(QWidget* Box) {
    if (auto* scroll = qobject_cast<QScrollArea*>(Box))
        Box = scroll->widget();
    if (!Box)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(Box->layout()))
        return form;
    // A widget holds one layout at a time, so a box already laid out in another way gives null and
    // its callers add no rows. A box without a layout gets its form layout here, on first use.
    return Box->layout() ? nullptr : new QFormLayout(Box);
}

// A null widget fails both casts and gives an empty text. GetIndexValues relies on this for boxes
// that have been deleted.
QString valueOf(const QWidget* W) {
    if (auto* combo = qobject_cast<const QComboBox*>(W))
        return combo->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(W))
        return edit->text();
    return QString();
}

} // namespace

// Every place that names or looks up an input control by its field must go through this mapping,
// or the quantity field is not found. The comparison ignores case, so "@qty" maps to the same
// name.
QString InputControlName(const QString& Field) {
    return Field.compare(QLatin1String("@QTY"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("_Q_T_Y_")
               : Field;
}

// The caller owns the view. An unknown Kind gives null, and Open must follow before the view has a
// dialog.
std::unique_ptr<TFormularyView> CreateFormularyView(int Kind) {
    if (Kind == vkStandard)
        return std::make_unique<TWinFormularyView>();
    if (Kind == vkCustom)
        return std::make_unique<TPersoWinFormulary>();
    return nullptr;
}

// ---- TWinFormularyView ----

TWinFormularyView::TWinFormularyView() = default;

// The view owns its dialog. Deleting a null pointer does nothing, so a view that was never opened
// needs no test.
TWinFormularyView::~TWinFormularyView() {
    delete m_dialog.data();
}

// The search covers all levels below the dialog. A custom form may lack a control, so a caller
// must expect null.
QWidget* TWinFormularyView::control(const QString& Name) const {
    return m_dialog ? m_dialog->findChild<QWidget*>(Name) : nullptr;
}

// Also null when a widget of that name exists but is not a T, so callers need no cast of their
// own.
template <class T> T* TWinFormularyView::control(const QString& Name) const {
    return m_dialog ? m_dialog->findChild<T*>(Name) : nullptr;
}

void TWinFormularyView::setShown(std::initializer_list<const char*> Names, bool Shown) {
    for (const char* name : Names)
        if (QWidget* w = control(QLatin1String(name)))
            w->setVisible(Shown);
}

void TWinFormularyView::setEnabled(std::initializer_list<const char*> Names, bool Enabled) {
    for (const char* name : Names)
        if (QWidget* w = control(QLatin1String(name)))
            w->setEnabled(Enabled);
}

void TWinFormularyView::Open(const QString&, TFormulCtrl& Controller) {
    m_dialog = new TFormulStdDg(Controller, applicationWindow());
    m_info = m_dialog->Info();
}

// The order of the items is relied on: TPersoWinFormulary::Reset removes methods by position, with
// 0 the full table, 1 the filter and 2 the index. The list holds translated texts, so anything
// compared with it must be translated too.
void TWinFormularyView::refillMethods() {
    auto* method = control<QComboBox>(QStringLiteral("cbSelMethod"));
    if (!method)
        return;
    method->clear();
    for (const char* item : {"Full table", "From filter", "From index"})
        method->addItem(TranslateText(QString::fromLatin1(item)));
}

void TWinFormularyView::Reset() {
    if (!m_dialog)
        return;
    // Collected first and held in guarded pointers: deleting one widget also deletes its children,
    // and a child that is in the list as well then reads as null instead of being deleted twice.
    // Tags above 8 take the labels along with their inputs.
    QList<QPointer<QWidget>> inputs;
    for (QWidget* w : m_dialog->findChildren<QWidget*>())
        if (tagOf(w) > 8)
            inputs << w;
    for (const QPointer<QWidget>& w : inputs)
        delete w.data();
    refillMethods();
    // Unchecking has to come before hiding, because setChecked leaves a hidden box as it is and
    // the mark would survive into the next document.
    UncheckControl(QStringLiteral("chkLimitQty"));
    HideControl(QStringLiteral("chkLimitQty"));
    HideControl(QStringLiteral("chkaQTY"));
    setEnabled({"spQuantity", "btnPrint", "btnPreview"}, true);
    m_dialog->SetGridSource(nullptr);
}

// The size is settled here, after the controller has shown and hidden its controls. Without a
// dialog the result is 0, the same as QDialog::Rejected.
int TWinFormularyView::ShowModal() {
    if (!m_dialog)
        return 0;
    fitDialog();
    return m_dialog->exec();
}

void TWinFormularyView::Close() {
    if (m_dialog)
        m_dialog->done(QDialog::Rejected);
}

void TWinFormularyView::SelectDocument(const QString& Name) {
    auto* files = control<QComboBox>(QStringLiteral("cbFile"));
    if (!files)
        return;
    int at = files->findText(Name);
    // A document outside the list is added to it, so the box can show it as the current choice.
    if (at < 0) {
        files->addItem(Name);
        at = files->count() - 1;
    }
    files->setCurrentIndex(at);
}

void TWinFormularyView::SetDocumentChoice(bool Enabled) {
    setEnabled({"cbFile"}, Enabled);
    setShown({"btnSelFile"}, Enabled);
}

void TWinFormularyView::SetDocuments(const QStringList& Names) {
    if (auto* files = control<QComboBox>(QStringLiteral("cbFile"))) {
        files->clear();
        files->addItems(Names);
    }
}

// The list's items come first, then the current text as one extra entry at the end. With three
// documents and the second one chosen, Names holds four strings, the last equal to the second.
void TWinFormularyView::GetDocuments(QStringList& Names) {
    Names.clear();
    auto* files = control<QComboBox>(QStringLiteral("cbFile"));
    if (!files)
        return;
    for (int i = 0; i < files->count(); ++i)
        Names << files->itemText(i);
    Names << files->currentText();
}

void TWinFormularyView::SetPrinters(const QStringList& Names) {
    if (auto* printers = control<QComboBox>(QStringLiteral("cbPrinterName"))) {
        printers->clear();
        printers->addItems(Names);
    }
}

void TWinFormularyView::SelectPrinter(const QString& Name) {
    // MatchFixedString compares whole names without regard to case. A printer that is not listed
    // leaves the present choice alone.
    if (auto* printers = control<QComboBox>(QStringLiteral("cbPrinterName")))
        if (const int at = printers->findText(Name, Qt::MatchFixedString); at >= 0)
            printers->setCurrentIndex(at);
}

// Adds one row for each field of a known kind, and only when the form description allows fields to
// be created. Calling it twice without Reset in between would add the rows a second time.
void TWinFormularyView::ShowInputFields(const QList<TInfoField_Gen*>& Fields) {
    if (!m_dialog || !m_info || !m_info->DynamicFieldCreate)
        return;
    if (auto* pages = qobject_cast<QTabWidget*>(m_info->PageControl))
        pages->setTabVisible(pages->indexOf(m_info->TabSheetDynField), true);
    QFormLayout* rows = rowsOf(m_info->ParentDynamicField);
    if (!rows)
        return;
    QWidget* box = rows->parentWidget();
    for (TInfoField_Gen* field : Fields) {
        QWidget* value = nullptr;
        switch (field->Kind) {
        case ctStandard: {
            auto* edit = new QLineEdit(field->DefaultValue, box);
            edit->setFrame(false);
            edit->setProperty("Tag", kEditTag);
            // Connected once the default text is in place, so filling the edit does not count as a
            // change by the operator. The other two kinds below keep the same order.
            QObject::connect(edit, &QLineEdit::textChanged, m_dialog, &TFormulDg::ChangeField);
            value = edit;
            break;
        }
        case ctValueList: {
            auto* list = new QComboBox(box);
            if (auto* values = dynamic_cast<TInfoFieldValueList*>(field))
                list->addItems(values->Values);
            // A default that is not among the values gives -1, which leaves the list without a
            // choice and its value empty.
            list->setCurrentIndex(list->findText(field->DefaultValue));
            list->setProperty("Tag", kListTag);
            QObject::connect(list, &QComboBox::currentIndexChanged, m_dialog,
                             &TFormulDg::ChangeField);
            value = list;
            break;
        }
        case ctCustomed: {
            auto* edit = new QLineEdit(box);
            edit->setFrame(false);
            // The mask has to be set before the text, because the line edit fits whatever text it
            // receives to the mask it has at that moment.
            if (auto* custom = dynamic_cast<TInfoFieldCustom*>(field))
                edit->setInputMask(QtInputMask(custom->Mask));
            edit->setText(field->DefaultValue);
            edit->setCursorPosition(0);
            edit->setProperty("Tag", kMaskTag);
            QObject::connect(edit, &QLineEdit::textChanged, m_dialog, &TFormulDg::ChangeField);
            value = edit;
            break;
        }
        // A field of another kind gets neither a label nor a control, and so never appears among
        // the input values.
        default:
            continue;
        }
        // The object name serves lookups by name; the property gives GetInputValues and
        // FocusInputField the field's own name back.
        value->setObjectName(InputControlName(field->Name));
        value->setProperty(kFieldName, field->Name);
        value->setFixedWidth(kInputWidth);
        auto* label = tablestore::AddFieldLabel({field->Name, field->Prompt, QString()}, box);
        label->setProperty("Tag", kLabelTag);
        rows->addRow(label, value);
    }
    // Runs after the last row is in, so the layout asks every label for its size again with all
    // the rows present.
    for (auto* label : box->findChildren<tablestore::TLeaderLabel*>())
        label->updateGeometry();
}

// Gives one "Name=Value" string per input, such as "Price=12". Labels carry tag 9 and are left out
// by the test. Disabled inputs are left out too, which in a custom form keeps the fields of an
// earlier document out of the result: Reset disables them and ShowInputFields enables only those
// of the new one.
void TWinFormularyView::GetInputValues(QStringList& Strings) {
    Strings.clear();
    if (!m_dialog)
        return;
    for (QWidget* w : m_dialog->findChildren<QWidget*>())
        if (tagOf(w) > 9 && ownEnabled(w) && w->parent())
            Strings << fieldOf(w) + QLatin1Char('=') + valueOf(w);
}

void TWinFormularyView::FocusInputField(const QString& Name) {
    if (!m_dialog)
        return;
    // The page comes to the front first, since a control on a hidden page cannot take the keyboard
    // focus until that page is shown.
    if (m_info)
        if (auto* pages = qobject_cast<QTabWidget*>(m_info->PageControl);
            pages && m_info->TabSheetDynField)
            pages->setCurrentWidget(m_info->TabSheetDynField);
    // The name is compared exactly, case included, and labels are passed over. When no input
    // matches, the page has changed but the focus is not set.
    for (QWidget* w : m_dialog->findChildren<QWidget*>())
        if (tagOf(w) > 9 && fieldOf(w) == Name) {
            w->setFocus();
            return;
        }
}

void TWinFormularyView::SetIndexFields(const QStringList& Names) {
    // Kept even when the form has no index box: RefreshGrid picks and orders the grid's columns by
    // these names, and FillIndexValuesFromGrid reads the record values by them.
    m_names = Names;
    // The old boxes go before new ones are made, so two boxes never share a name such as
    // "edIndex0". The guarded pointers are null for a box that something else has deleted already.
    for (const QPointer<QWidget>& w : m_indexEdits)
        delete w.data();
    for (const QPointer<QWidget>& w : m_indexLabels)
        delete w.data();
    m_indexEdits.clear();
    m_indexLabels.clear();
    QFormLayout* rows = rowsOf(control(QStringLiteral("sbIndex")));
    if (!rows)
        return;
    QWidget* box = rows->parentWidget();
    for (const QString& name : Names) {
        auto* label = new tablestore::TLeaderLabel(name, box);
        auto* edit = new QLineEdit(box);
        edit->setFrame(false);
        edit->setFixedWidth(kIndexEditWidth);
        // The number is the box's place in the index, counted from 0 and taken before the box
        // joins the list: the third field's box is "edIndex2".
        edit->setObjectName(QStringLiteral("edIndex") + QString::number(m_indexEdits.size()));
        rows->addRow(label, edit);
        m_indexEdits << edit;
        m_indexLabels << label;
    }
    // The box shows up to four value rows whole; more scroll.
    if (auto* scroll = qobject_cast<QScrollArea*>(control(QStringLiteral("sbIndex")));
        scroll && scroll->parentWidget() && scroll->parentWidget()->layout()) {
        const int shown = std::min<int>(int(Names.size()), 4);
        const QMargins margins = rows->contentsMargins();
        int height = margins.top() + margins.bottom();
        for (int i = 0; i < shown; ++i)
            height += rows->itemAt(i, QFormLayout::FieldRole)->sizeHint().height() +
                      (i > 0 ? std::max(0, rows->verticalSpacing()) : 0);
        scroll->setFixedHeight(std::max(0, height));
    }
}

// One value per box in the order of the index fields. An empty or deleted box still gives an empty
// string, so the values stay in step with the fields.
void TWinFormularyView::GetIndexValues(QStringList& Values) {
    Values.clear();
    for (const QPointer<QWidget>& w : m_indexEdits)
        Values << valueOf(w.data());
}

// Returns Index when it names a box, otherwise the number of boxes. With three boxes, 1 moves the
// focus and returns 1, while 3 or -1 moves nothing and returns 3.
int TWinFormularyView::FocusIndexValue(int Index) {
    if (Index < 0 || Index >= m_indexEdits.size())
        return int(m_indexEdits.size());
    if (m_info)
        if (auto* pages = qobject_cast<QTabWidget*>(m_info->PageControl);
            pages && m_info->TabSheetDB)
            pages->setCurrentWidget(m_info->TabSheetDB);
    if (QWidget* edit = m_indexEdits[Index])
        edit->setFocus();
    return Index;
}

void TWinFormularyView::FillIndexValuesFromGrid() {
    // The method is recognised by its translated text, as refillMethods wrote it. With any other
    // method chosen the index boxes keep their contents.
    auto* method = control<QComboBox>(QStringLiteral("cbSelMethod"));
    if (!m_dialog || !method ||
        method->currentText() != TranslateText(QStringLiteral("From index")))
        return;
    TCommonsDM* source = m_dialog->GridSource();
    QTableView* grid = m_dialog->Grid();
    if (!source || !grid)
        return;
    // Without a current cell the first row supplies the values.
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    // Each box takes the value of its own field in the current row.
    const QStringList fields = source->FieldNames();
    // Box i belongs to name i, so the loop ends with the shorter of the two lists. A field the
    // source does not have leaves its box as it was.
    for (qsizetype i = 0; i < m_indexEdits.size() && i < m_names.size(); ++i) {
        auto* edit = qobject_cast<QLineEdit*>(m_indexEdits[i].data());
        if (edit && fields.contains(m_names[i], Qt::CaseInsensitive))
            edit->setText(source->Value(row, m_names[i]).toString());
    }
}

void TWinFormularyView::Search(const QString& Text, TCommonsDM& DataSet) {
    QTableView* grid = m_dialog ? m_dialog->Grid() : nullptr;
    QString field;
    // Walks the columns in the order they appear, not the model's order, to find the first visible
    // one. Model column 0 is not a data field, so field names are shifted by one: model column 3
    // stands for FieldNames()[2].
    if (grid && grid->model())
        for (int shown = 1; shown < grid->model()->columnCount(); ++shown) {
            const int column = grid->horizontalHeader()->logicalIndex(shown);
            if (column > 0 && !grid->isColumnHidden(column)) {
                field = DataSet.FieldNames().value(column - 1);
                break;
            }
        }
    // An empty text, no visible field or a failed search all go back to the first record, so the
    // row taken over by the grid below does not depend on an earlier search.
    if (Text.isEmpty() || field.isEmpty() || !DataSet.Locate({field}, {Text}, true, true))
        DataSet.First();
    if (grid && grid->model()) {
        const QModelIndex at = grid->model()->index(DataSet.CurrentRow(), 0);
        grid->setCurrentIndex(at);
        grid->scrollTo(at);
    }
}

void TWinFormularyView::SetReprint(bool Reprint) {
    SetControlCaption(QStringLiteral("btnPrint"),
                      TranslateText(Reprint ? QStringLiteral("RePrint") : QStringLiteral("Print")));
}

void TWinFormularyView::SetDataSource(TCommonsDM* Source) {
    if (!m_dialog)
        return;
    // The source has to be in place before the refresh, which returns at once when the dialog has
    // none. Full table mode also brings back columns an earlier index mode had hidden.
    m_dialog->SetGridSource(Source);
    RefreshGrid(gmFullTable);
}

void TWinFormularyView::ShowMessage(const QString& Text) {
    BeepMessageDlg(Text, mtWarning);
}

void TWinFormularyView::fitDialog() {
    if (!m_dialog)
        return;
    // A custom form keeps the geometry its designer gave it.
    if (m_dialog->layout() == nullptr) {
        if (QScreen* screen = m_dialog->screen())
            m_dialog->move(screen->availableGeometry().center() - m_dialog->rect().center());
        return;
    }
    // A control shown while the dialog was hidden left its panel's layout unsettled, and the
    // dialog's layout would size the panel as it was: settle them so the size counts it.
    for (QLayout* layout : m_dialog->findChildren<QLayout*>())
        layout->activate();
    m_dialog->adjustSize();
    // Room for the record grid and the input rows.
    auto* pages = control<QTabWidget>(QStringLiteral("PageControl"));
    // isHidden tells whether the pages themselves were hidden. isVisible would be false for all of
    // them here as long as the dialog is not on screen. The pages get at least 36 text lines of
    // dialog height: with a font 16 pixels high, 576 pixels.
    if (pages && !pages->isHidden())
        m_dialog->resize(m_dialog->width(),
                         std::max(m_dialog->height(), m_dialog->fontMetrics().height() * 36));
    // Centred last, because the position depends on the final size.
    if (QScreen* screen = m_dialog->screen())
        m_dialog->move(screen->availableGeometry().center() - m_dialog->rect().center());
}

void TWinFormularyView::HideSheets() {
    auto* pages = control<QTabWidget>(QStringLiteral("PageControl"));
    if (!pages)
        return;
    pages->setTabVisible(0, false);
    pages->setTabVisible(1, false);
    // Hiding the whole tab control, not just its tabs, makes fitDialog skip the minimum height, so
    // the dialog can shrink to its remaining controls.
    pages->hide();
    fitDialog();
}

void TWinFormularyView::ShowInputSheet() {
    auto* pages = control<QTabWidget>(QStringLiteral("PageControl"));
    if (!pages)
        return;
    pages->setTabVisible(pages->indexOf(control(QStringLiteral("tsData"))), true);
    // Shown before fitDialog, which grants the minimum height only when the pages are not hidden.
    pages->show();
    fitDialog();
}

void TWinFormularyView::ShowDatabaseSheet() {
    auto* pages = control<QTabWidget>(QStringLiteral("PageControl"));
    if (!pages)
        return;
    pages->setTabVisible(pages->indexOf(control(QStringLiteral("tsBase"))), true);
    pages->show();
    fitDialog();
}

void TWinFormularyView::HideInputSheet() {
    if (auto* pages = control<QTabWidget>(QStringLiteral("PageControl")))
        pages->setTabVisible(pages->indexOf(control(QStringLiteral("tsData"))), false);
}

void TWinFormularyView::HideDatabaseSheet() {
    if (auto* pages = control<QTabWidget>(QStringLiteral("PageControl")))
        pages->setTabVisible(pages->indexOf(control(QStringLiteral("tsBase"))), false);
}

// Of this view's four layouts, this one alone shows the method list and enables printing.
// LayoutFilter and LayoutIndex leave both as they are, so after LayoutQuery has hidden the list it
// does not come back through them.
void TWinFormularyView::LayoutFullTable() {
    setEnabled({"btnPrint"}, true);
    setShown({"cbSelMethod", "lblSelMethod", "edPicking", "lblPicking", "panDBGrid"}, true);
    setShown({"sbIndex", "fcgCriters", "cbIndex", "lblIndexName", "panTVFilter", "panSearch"},
             false);
}

void TWinFormularyView::fillFilterTree(const QStringList& Filters, const QString& Default) {
    auto* tree = control<QTreeWidget>(QStringLiteral("tvFilter"));
    if (!tree)
        return;
    // Selecting the default filter applies it, as choosing it in the tree does.
    tree->clear();
    QTreeWidgetItem* selected = nullptr;
    const QStyle* style = tree->style();
    for (const QString& name : Filters) {
        auto* item = new QTreeWidgetItem(tree, QStringList{name});
        // The default is matched exactly, case included. If no filter has that name, nothing is
        // selected here and so no filter is applied by filling the tree.
        const bool isDefault = name == Default;
        item->setData(0, Qt::UserRole, isDefault ? kDefaultFilterImage : kFilterImage);
        item->setIcon(0, style->standardIcon(isDefault ? QStyle::SP_DialogApplyButton
                                                       : QStyle::SP_FileDialogContentsView));
        if (isDefault)
            selected = item;
    }
    // Sorted before the selection is made. The item pointer stays good, because sorting moves the
    // items without creating new ones.
    tree->sortItems(0, Qt::AscendingOrder);
    if (selected)
        tree->setCurrentItem(selected);
}

void TWinFormularyView::LayoutFilter(const QStringList& Filters, const QString& Default) {
    setShown({"sbIndex", "panSearch", "cbIndex", "lblIndexName"}, false);
    setShown({"panDBGrid", "fcgCriters", "panTVFilter", "edPicking", "lblPicking"}, true);
    fillFilterTree(Filters, Default);
}

void TWinFormularyView::fillIndexes(const QStringList& Indexes, const QString& Selected) {
    auto* indexes = control<QComboBox>(QStringLiteral("cbIndex"));
    // An empty list leaves the box as it was instead of clearing it.
    if (!indexes || Indexes.isEmpty())
        return;
    indexes->clear();
    indexes->addItems(Indexes);
    // A wanted index that is not listed, or an empty name as the standard view passes, falls back
    // to the first one.
    const int at = indexes->findText(Selected);
    indexes->setCurrentIndex(at >= 0 ? at : 0);
}

void TWinFormularyView::LayoutIndex(const QStringList& Indexes) {
    // The list holds the names of the indexes for now. SetIndexFields has to replace them with the
    // field names of one index before RefreshGrid runs in index mode, since that compares them
    // with the names of the columns.
    m_names = Indexes;
    setShown({"fcgCriters", "panTVFilter", "edPicking", "lblPicking"}, false);
    setShown({"sbIndex", "cbIndex", "lblIndexName", "panSearch", "panDBGrid"}, true);
    fillIndexes(Indexes, QString());
}

void TWinFormularyView::LayoutQuery() {
    setShown({"cbSelMethod", "lblSelMethod", "edPicking", "lblPicking", "sbIndex", "fcgCriters",
              "cbIndex", "lblIndexName", "panTVFilter", "panSearch"},
             false);
    setShown({"panDBGrid"}, true);
}

// Shows, hides and orders the columns for Mode. It needs both a model and a source, so
// SetDataSource attaches the source first. Each call sets the state of every column anew, whatever
// mode came before.
void TWinFormularyView::RefreshGrid(int Mode) {
    QTableView* grid = m_dialog ? m_dialog->Grid() : nullptr;
    if (!grid || !grid->model() || !m_dialog->GridSource())
        return;
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QStringList fields = m_dialog->GridSource()->FieldNames();
    const int count = grid->model()->rowCount();
    // Wide enough for the largest row number: with 1250 rows, the width of "1250" plus 6 pixels
    // and the focus margin on both sides.
    const int numberWidth =
        grid->fontMetrics().horizontalAdvance(QString::number(count)) + 6 +
        2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid);
    grid->setColumnWidth(0, numberWidth);
    for (int column = 1; column < grid->model()->columnCount(); ++column) {
        // Only index mode hides columns, namely those whose field is not in m_names; any other
        // mode shows them all.
        const bool shown =
            Mode != gmIndex || m_names.contains(fields.value(column - 1), Qt::CaseInsensitive);
        grid->setColumnHidden(column, !shown);
    }
    // The index fields lead in the index's order: the search runs on the first shown column,
    // which is then the field its label names.
    QHeaderView* header = grid->horizontalHeader();
    // Puts every column back in the model's order first, so moves made for an earlier index do not
    // mix with the new ones. Columns left of the current one are already in place when it moves.
    for (int column = 0; column < header->count(); ++column)
        header->moveSection(header->visualIndex(column), column);
    // Each index field goes to the position after the ones already placed, with position 0 left to
    // the number column. For fields Code, Name, Date and an index on Date, Code, model column 3
    // moves to position 1 and column 1 ends at position 2, ahead of the hidden Name.
    if (Mode == gmIndex)
        for (qsizetype i = 0; i < m_names.size(); ++i)
            for (qsizetype column = 0; column < fields.size(); ++column)
                if (fields[column].compare(m_names[i], Qt::CaseInsensitive) == 0)
                    header->moveSection(header->visualIndex(int(column) + 1), int(i) + 1);
    if (Mode == gmIndex)
        SetControlCaption(QStringLiteral("lblSearch"), TranslateText(QStringLiteral("Search on ")) +
                                                           m_names.value(0) +
                                                           TranslateText(QStringLiteral(":")));
    grid->horizontalHeader()->setStretchLastSection(Mode != gmFilter);
}

void TWinFormularyView::CreateCriteriaGrid(TCommonsDM& DataModule, IData_IT* Data,
                                           TFormTablestore& Tablestore) {
    if (m_dialog)
        m_dialog->CreateCriteriaGrid(DataModule, Data, Tablestore);
}

void TWinFormularyView::SetQuantity(int Value) {
    if (auto* quantity = control<QSpinBox>(QStringLiteral("spQuantity")))
        quantity->setValue(Value);
}

// A form without the quantity box counts as a quantity of 1, as GetFixedQuantity does without a
// form description.
int TWinFormularyView::GetQuantity() {
    auto* quantity = control<QSpinBox>(QStringLiteral("spQuantity"));
    return quantity ? quantity->value() : 1;
}

void TWinFormularyView::ApplyPicking(const QString& Text) {
    if (m_dialog)
        m_dialog->ApplyPicking(Text);
}

// The untranslated name: SelectComboItem translates it when it looks it up in the method list.
QString TWinFormularyView::GetDefaultMethod() {
    return QStringLiteral("Full table");
}

// An empty name means no preference, which makes fillIndexes take the first index.
QString TWinFormularyView::GetDefaultIndex() {
    return QString();
}

bool TWinFormularyView::UsesFixedQuantity() {
    return m_info && m_info->UseFixedQuantity;
}

int TWinFormularyView::GetFixedQuantity() {
    return m_info ? m_info->FixedQuantity() : 1;
}

void TWinFormularyView::ShowControl(const QString& Name) {
    if (QWidget* w = control(Name))
        w->show();
}

void TWinFormularyView::HideControl(const QString& Name) {
    if (QWidget* w = control(Name))
        w->hide();
}

void TWinFormularyView::EnableControl(const QString& Name) {
    if (QWidget* w = control(Name))
        w->setEnabled(true);
}

void TWinFormularyView::DisableControl(const QString& Name) {
    if (QWidget* w = control(Name))
        w->setEnabled(false);
}

// The tests look at the box's own state, so they also hold while the dialog is not yet on screen.
// Callers must therefore uncheck a box before they hide or disable it.
void TWinFormularyView::setChecked(const QString& Name, bool Checked) {
    auto* box = control<QAbstractButton>(Name);
    // Only a box the operator could click changes; the change runs its handler.
    if (!box || !box->isCheckable() || box->isHidden() || !ownEnabled(box))
        return;
    box->setChecked(Checked);
}

void TWinFormularyView::CheckControl(const QString& Name) {
    setChecked(Name, true);
}

void TWinFormularyView::UncheckControl(const QString& Name) {
    setChecked(Name, false);
}

void TWinFormularyView::SetControlCaption(const QString& Name, const QString& Text) {
    // A label of that name is tried first, then a button. Other kinds of control have no caption
    // here and stay untouched.
    if (auto* label = control<QLabel>(Name))
        label->setText(Text);
    else if (auto* button = control<QAbstractButton>(Name))
        button->setText(Text);
}

void TWinFormularyView::SelectComboItem(const QString& Name, const QString& Item) {
    auto* combo = control<QComboBox>(Name);
    if (!combo || !m_dialog)
        return;
    // The property tells two sorts of list apart: a plain one holds translated texts and its
    // choice runs the method handler, any other holds names as they are and runs the index
    // handler.
    const bool plain = combo->property("plainCombo").toBool();
    const int at = combo->findText(plain ? TranslateText(Item) : Item);
    if (at < 0)
        return;
    combo->setCurrentIndex(at);
    // Called directly because setting the index a list already has emits no change signal, and the
    // layout for that item would not be applied. An item that is not in the list returns above and
    // runs neither handler.
    if (plain)
        m_dialog->ExtMethodClick();
    else
        m_dialog->cbIndexChange();
}

void TWinFormularyView::RemoveComboItem(const QString& Name, const QString& Item) {
    auto* combo = control<QComboBox>(Name);
    // Only lists with translated texts are touched. The item is found by its text, because earlier
    // removals may have shifted the positions.
    if (!combo || !combo->property("plainCombo").toBool())
        return;
    const int at = combo->findText(TranslateText(Item));
    if (at >= 0)
        combo->removeItem(at);
}

QString TWinFormularyView::GetEditText(const QString& Name) {
    auto* edit = control<QLineEdit>(Name);
    return edit ? edit->text() : QString();
}

// ---- TPersoWinFormulary ----

void TPersoWinFormulary::Open(const QString& Name, TFormulCtrl& Controller) {
    auto* dialog = new TFormulPersoDg(Name, Controller, applicationWindow());
    m_dialog = dialog;
    m_info = dialog->Info();
    dialog->Prepare();
    // These panels stay disabled until ShowDatabaseSheet enables them, so a document without a
    // database leaves them out of reach.
    setEnabled({"panExtractMode", "panParams", "panView"}, false);
    setShown({"panIndex", "panFilter"}, false);
    if (QScreen* screen = dialog->screen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    // The first document: the form's own (found in the documents folder when it names no
    // folder), or the one the box holds.
    if (auto* files = control<QComboBox>(QStringLiteral("cbFile")))
        Controller.ChangeDocument(files->currentText());
}

void TPersoWinFormulary::Reset() {
    if (!m_dialog)
        return;
    // The controls belong to the form and have to survive for the next document, so they are
    // disabled where the standard view deletes its own. GetInputValues skips them in that state.
    for (QWidget* w : m_dialog->findChildren<QWidget*>())
        if (tagOf(w) > 9)
            w->setEnabled(false);
    // Before the line that disables the box, since setChecked ignores a disabled one.
    UncheckControl(QStringLiteral("chkLimitQty"));
    setEnabled({"chkLimitQty", "chkaQTY"}, false);
    setEnabled({"spQuantity", "btnPrint", "btnPreview"}, true);
    refillMethods();
    // The methods the form allows, as when it was read.
    if (auto* panel = control<TExtractModePanel>(QStringLiteral("panExtractMode")))
        if (auto* method = control<QComboBox>(QStringLiteral("cbSelMethod"))) {
            // Removed from the last position to the first, so that each removal leaves the
            // positions still to be tested unchanged. A form allowing only the index loses item 1,
            // then item 0, and keeps "From index".
            if (!(panel->Modes & TExtractModePanel::eoIndex))
                method->removeItem(2);
            if (!(panel->Modes & TExtractModePanel::eoFilter))
                method->removeItem(1);
            if (!(panel->Modes & TExtractModePanel::eoFull))
                method->removeItem(0);
        }
    SetControlCaption(QStringLiteral("lblSelMethod"),
                      TranslateText(QStringLiteral("Select method :")));
    SetControlCaption(QStringLiteral("lblPicking"), TranslateText(QStringLiteral("Picking :")));
    if (auto* picking = control<QLineEdit>(QStringLiteral("edPicking")))
        picking->clear();
    setShown({"panIndex", "panFilter"}, false);
    m_dialog->SetGridSource(nullptr);
}

// Nothing is created: a field is bound to the control that bears its name, and a field without
// such a control is passed over. The class of the control must also fit the kind of the field,
// otherwise the control stays as Reset left it.
void TPersoWinFormulary::ShowInputFields(const QList<TInfoField_Gen*>& Fields) {
    if (!m_dialog)
        return;
    for (TInfoField_Gen* field : Fields) {
        QWidget* w = control(InputControlName(field->Name));
        if (!w)
            continue;
        int tag = 0;
        if (auto* mask = qobject_cast<TCustomMask*>(w); mask && field->Kind == ctCustomed) {
            // The mask goes in ahead of the default text, which is then fitted to it.
            if (auto* custom = dynamic_cast<TInfoFieldCustom*>(field))
                mask->SetEditMask(custom->Mask);
            mask->setText(field->DefaultValue);
            mask->setCursorPosition(0);
            QObject::connect(mask, &QLineEdit::textChanged, m_dialog, &TFormulDg::ChangeField);
            tag = kMaskTag;
        } else if (auto* edit = qobject_cast<TTntEdit*>(w); edit && field->Kind == ctStandard) {
            edit->setText(field->DefaultValue);
            QObject::connect(edit, &QLineEdit::textChanged, m_dialog, &TFormulDg::ChangeField);
            tag = kEditTag;
        } else if (auto* list = qobject_cast<TTntComboBox*>(w);
                   list && field->Kind == ctValueList) {
            list->clear();
            if (auto* values = dynamic_cast<TInfoFieldValueList*>(field))
                list->addItems(values->Values);
            list->setCurrentIndex(list->findText(field->DefaultValue));
            QObject::connect(list, &QComboBox::currentIndexChanged, m_dialog,
                             &TFormulDg::ChangeField);
            tag = kListTag;
        } else {
            continue; // a control of another kind stays out
        }
        // Enabling the control is what brings its value into GetInputValues again after a Reset.
        w->setEnabled(true);
        w->setProperty(kFieldName, field->Name);
        // A tag above 9 already marks the control as an input and is kept; any other is replaced,
        // since without such a tag neither reading nor resetting would find the control.
        if (tagOf(w) <= 9)
            w->setProperty("Tag", tag);
    }
}

// Disables the database controls and hides the input tab, but does not hide the tab control or
// resize the dialog as the standard view does.
void TPersoWinFormulary::HideSheets() {
    HideInputSheet();
    HideDatabaseSheet();
}

void TPersoWinFormulary::ShowDatabaseSheet() {
    // The single controls are named besides their panels because LayoutQuery and HideDatabaseSheet
    // disable them one by one, and a control disabled that way stays so when its panel is enabled.
    setEnabled({"panExtractMode", "lblSelMethod", "cbSelMethod", "lblPicking", "edPicking",
                "dxDBGrid", "panParams", "panView"},
               true);
}

void TPersoWinFormulary::HideDatabaseSheet() {
    setEnabled({"panExtractMode", "lblSelMethod", "cbSelMethod", "lblPicking", "edPicking"}, false);
    // Unlike the standard view, this also detaches the grid from its records, so the disabled grid
    // does not go on showing them.
    if (m_dialog)
        m_dialog->SetGridSource(nullptr);
    setEnabled({"dxDBGrid", "panParams", "panView"}, false);
}

void TPersoWinFormulary::LayoutFullTable() {
    setShown({"panIndex", "panFilter"}, false);
    setEnabled({"edPicking", "lblPicking"}, true);
}

void TPersoWinFormulary::LayoutFilter(const QStringList& Filters, const QString& Default) {
    setShown({"panIndex"}, false);
    setShown({"panFilter"}, true);
    setEnabled({"edPicking", "lblPicking"}, true);
    // The cast holds because Open of this class stores a TFormulPersoDg in m_dialog.
    auto* dialog = static_cast<TFormulPersoDg*>(m_dialog.data());
    const QString preferred = dialog ? dialog->PreferredFilter : QString();
    // The form's own preferred filter wins over Default, but only if it is among the filters
    // offered; otherwise Default is selected.
    fillFilterTree(Filters, Filters.contains(preferred) ? preferred : Default);
}

void TPersoWinFormulary::LayoutIndex(const QStringList& Indexes) {
    m_names = Indexes;
    setEnabled({"edPicking", "lblPicking"}, false);
    setShown({"panFilter"}, false);
    setShown({"panIndex"}, true);
    fillIndexes(Indexes, GetDefaultIndex());
}

void TPersoWinFormulary::LayoutQuery() {
    setShown({"panIndex", "panFilter"}, false);
    // Of the layout and sheet methods, only ShowDatabaseSheet enables the method list and the grid
    // again. The other layouts change just the picking controls among these.
    setEnabled({"lblSelMethod", "cbSelMethod", "edPicking", "lblPicking", "dxDBGrid"}, false);
}

QString TPersoWinFormulary::GetDefaultMethod() {
    auto* dialog = static_cast<TFormulPersoDg*>(m_dialog.data());
    // Without the method panel or its list the form has no default method.
    if (!dialog || !control(QStringLiteral("panExtractMode")) ||
        !control(QStringLiteral("cbSelMethod")))
        return QString();
    return dialog->DefaultMethod;
}

QString TPersoWinFormulary::GetDefaultIndex() {
    auto* dialog = static_cast<TFormulPersoDg*>(m_dialog.data());
    return dialog ? dialog->PreferredIndex : QString();
}

} // namespace vantu::formulary
