/*
 * Shows and edits a job's document, printer, quantity and field settings in one tree whose columns
 * hold caption, use check and value widget. The constructor builds the permanent rows; LoadFromJob
 * fills them, and RebuildFieldRows adds one row per row of the table given to SetFieldsTable.
 * StoreFieldLinks writes the field rows back to that table and StoreToJob writes the settings to
 * the job, both matching field rows by position. Rows copies the shown state into plain structures
 * for CheckIntegrity. Each TRow borrows an item and widgets owned by the tree, so item and TRow
 * must be dropped together.
 */
#include "importsetup/IMSVariableJobDg.h"

#include "common/zUtils.h"
#include "importsetup/IMSFieldsTable.h"
#include "importsetup/IMSRefCodeListMemoDg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace vantu::importsetup {

namespace {

QString tx(const char* Text) {
    return TranslateText(QString::fromLatin1(Text));
}

// Drops trailing slashes, "/data/in//" becoming "/data/in"; the size check keeps a lone "/" from
// turning into an empty path.
QString trimmedPath(QString Path) {
    while (Path.size() > 1 && Path.endsWith(u'/'))
        Path.chop(1);
    return Path;
}

} // namespace

// Button stays null when Browse is false, so it has to be tested before use, as addTextRow does.
TBrowseEdit::TBrowseEdit(bool Browse, QWidget* Parent) : QWidget(Parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Edit = new QLineEdit(this);
    layout->addWidget(Edit);
    if (Browse) {
        Button = new QToolButton(this);
        Button->setText(QStringLiteral("..."));
        layout->addWidget(Button);
    }
}

// Reads the value by the widget's actual type. Any other widget, such as the push button of the
// reference code row, or none at all gives an empty string.
QString TfmVariable::TRow::text() const {
    if (auto* browse = qobject_cast<TBrowseEdit*>(Value))
        return browse->Edit->text();
    if (auto* edit = qobject_cast<QLineEdit*>(Value))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(Value))
        return combo->currentText();
    if (auto* spin = qobject_cast<QSpinBox*>(Value))
        return spin->text();
    return QString();
}

// Handles the same four widget types as text() and ignores others. A spin box forces the number
// into its range: with 1 to 99999999 both "0" and "abc" end up as 1, since toInt gives 0 for text
// that is no number.
void TfmVariable::TRow::setText(const QString& Text) const {
    if (auto* browse = qobject_cast<TBrowseEdit*>(Value))
        browse->Edit->setText(Text);
    else if (auto* edit = qobject_cast<QLineEdit*>(Value))
        edit->setText(Text);
    else if (auto* combo = qobject_cast<QComboBox*>(Value))
        combo->setCurrentText(Text);
    else if (auto* spin = qobject_cast<QSpinBox*>(Value))
        spin->setValue(Text.toInt());
}

TCheckRow TfmVariable::TRow::row() const {
    TCheckRow row;
    row.Caption = Item ? Item->text(0) : QString();
    row.Used = Use && Use->isChecked();
    row.Text = text();
    return row;
}

TfmVariable::TfmVariable(QWidget* Parent) : QWidget(Parent), Tree(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("fmVariable"));
    Tree->setObjectName(QStringLiteral("Inspector"));
    Tree->setColumnCount(3);
    Tree->setHeaderHidden(true);
    Tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Tree->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tree);

    auto* common = new QTreeWidgetItem(Tree, {tx("Common Field")});
    Document.Group = new QTreeWidgetItem(common, {tx("Document Field")});
    Printer.Group = new QTreeWidgetItem(common, {tx("Printer Field")});
    auto* quantityGroup = new QTreeWidgetItem(common, {tx("Quantity Field")});
    // Both groups must exist by now, as buildElement hangs its rows under E.Group.
    buildElement(Document, true);
    buildElement(Printer, false);

    Quantity.ModeItem = new QTreeWidgetItem(quantityGroup, {tx("Quantity")});
    Quantity.Mode = new QComboBox(Tree);
    Quantity.Mode->addItems({tx("Fixed"), tx("Variable")});
    Tree->setItemWidget(Quantity.ModeItem, 2, Quantity.Mode);
    auto* spin = new QSpinBox(Tree);
    spin->setRange(1, 99999999);
    Quantity.Mode->setObjectName(QStringLiteral("QuantityMode"));
    Quantity.Value = addRow(Quantity.ModeItem, tx("Value"), spin, QStringLiteral("QuantityValue"));
    Quantity.DataField =
        addComboRow(Quantity.ModeItem, tx("Data Field"), {}, QStringLiteral("QuantityDataField"));

    FieldsItem = new QTreeWidgetItem(Tree, {tx("Variable Field")});
    // Reaches only the items present now; the parents of code and field rows added later are
    // expanded again when those are filled in.
    Tree->expandAll();
}

TfmVariable::~TfmVariable() = default;

// Puts the caption in column 0, the use check in column 1 and Value in column 2. setItemWidget
// hands both widgets to the tree, which from then on owns them.
TfmVariable::TRow TfmVariable::addRow(QTreeWidgetItem* Parent, const QString& Caption,
                                      QWidget* Value, const QString& Key) {
    TRow row;
    row.Item = new QTreeWidgetItem(Parent, {Caption});
    row.Use = new QCheckBox(Tree);
    row.Use->setObjectName(Key + QStringLiteral("Use"));
    // A widget named beforehand keeps its name, so the reference code buttons stay
    // "btDocumentCodes" and "btPrinterCodes" instead of taking the row's key.
    if (Value && Value->objectName().isEmpty())
        Value->setObjectName(Key);
    Tree->setItemWidget(row.Item, 1, row.Use);
    row.Value = Value;
    if (Value)
        Tree->setItemWidget(row.Item, 2, Value);
    return row;
}

TfmVariable::TRow TfmVariable::addTextRow(QTreeWidgetItem* Parent, const QString& Caption,
                                          bool Browse, bool FolderMode, const QString& Key) {
    auto* edit = new TBrowseEdit(Browse, Tree);
    if (edit->Button)
        connect(edit->Button, &QToolButton::clicked, this, [this, edit, FolderMode] {
            if (!this->Browse)
                return;
            // Read at the click, not when the row is built, so the dialog starts from the document
            // directory as it stands then.
            const QString start = Document.Directory.text();
            const QString path = this->Browse(FolderMode, start);
            if (!path.isEmpty())
                edit->Edit->setText(trimmedPath(path));
        });
    return addRow(Parent, Caption, edit, Key);
}

TfmVariable::TRow TfmVariable::addComboRow(QTreeWidgetItem* Parent, const QString& Caption,
                                           const QStringList& Items, const QString& Key) {
    auto* combo = new QComboBox(Tree);
    combo->setEditable(true);
    combo->addItems(Items);
    // Filling an empty combo box selects its first item; index -1 undoes that, so a new row starts
    // blank instead of naming the first printer.
    combo->setCurrentIndex(-1);
    return addRow(Parent, Caption, combo, Key);
}

// Only the document gets a Directory row. For the printer E.Directory keeps its null pointers,
// which is why loading and storing pass a null Directory for it.
void TfmVariable::buildElement(TElement& E, bool IsDocument) {
    E.ModeItem = new QTreeWidgetItem(E.Group, {IsDocument ? tx("Document") : tx("Printer")});
    const QString key = IsDocument ? QStringLiteral("Document") : QStringLiteral("Printer");
    E.Mode = new QComboBox(Tree);
    E.Mode->setObjectName(key + QStringLiteral("Mode"));
    E.Mode->addItems({tx("Fixed"), tx("Variable")});
    Tree->setItemWidget(E.ModeItem, 2, E.Mode);
    if (IsDocument) {
        E.Directory =
            addTextRow(E.ModeItem, tx("Directory"), true, true, key + QStringLiteral("Directory"));
        E.Name = addTextRow(E.ModeItem, tx("Name"), true, false, key + QStringLiteral("Name"));
    } else {
        E.Name = addComboRow(E.ModeItem, tx("Name"), m_printers, key + QStringLiteral("Name"));
    }
    // The read-only edit serves as a label in the value column while the caption stays empty. The
    // row sits below the Name row, not beside it.
    auto* blank = new QLineEdit(tx("Use If Blank Field"), Tree);
    blank->setReadOnly(true);
    E.UseIfBlank = addRow(E.Name.Item, QString(), blank, key + QStringLiteral("UseIfBlank"));
    E.UseIfBlank.Item->setText(0, QString());
    E.DataField = addComboRow(E.ModeItem, IsDocument ? tx("DataField") : tx("Data Field"), {},
                              key + QStringLiteral("DataField"));
    auto* button = new QPushButton(tx("Reference Code List"), Tree);
    button->setObjectName(IsDocument ? QStringLiteral("btDocumentCodes")
                                     : QStringLiteral("btPrinterCodes"));
    connect(button, &QPushButton::clicked, this, [this, IsDocument] { EditCodes(IsDocument); });
    E.RefCodes = addRow(E.ModeItem, QString(), button, key + QStringLiteral("RefCodes"));
}

void TfmVariable::SetPrinters(const QStringList& Printers) {
    // Kept for the printer code rows that codeRow makes later.
    m_printers = Printers;
    auto refill = [&](const TRow& Row) {
        // The cast holds because the printer's name and code rows are all made by addComboRow.
        auto* combo = static_cast<QComboBox*>(Row.Value);
        // clear() empties the edit text too, so it is saved first. The combo is editable, so even
        // a printer absent from the new list is put back.
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(Printers);
        combo->setCurrentText(text);
    };
    refill(Printer.Name);
    for (const TRow& row : Printer.Codes)
        refill(row);
}

// Adds the row to the tree but not to e.Codes. The caller must push it before making the next, as
// the key is numbered by the current count: "DocumentCode0", then "DocumentCode1".
TfmVariable::TRow TfmVariable::codeRow(bool IsDocument, const QString& Code) {
    TElement& e = IsDocument ? Document : Printer;
    const QString key =
        (IsDocument ? QStringLiteral("DocumentCode") : QStringLiteral("PrinterCode")) +
        QString::number(e.Codes.size());
    TRow row = IsDocument ? addTextRow(e.RefCodes.Item, Code, true, false, key)
                          : addComboRow(e.RefCodes.Item, Code, m_printers, key);
    row.Item->setText(0, Code);
    return row;
}

QStringList TfmVariable::Codes(bool IsDocument) const {
    QStringList codes;
    for (const TRow& row : (IsDocument ? Document : Printer).Codes)
        codes << row.Item->text(0);
    return codes;
}

void TfmVariable::SetCodes(bool IsDocument, const QStringList& Codes) {
    TElement& e = IsDocument ? Document : Printer;
    struct TFormer {
        QString Code;
        bool Use = false;
        QString Value;
        bool Taken = false;
    };
    std::vector<TFormer> former;
    for (const TRow& row : e.Codes)
        former.push_back({row.Item->text(0), row.Use->isChecked(), row.text()});
    // The settings were copied out above because an item's check and value widgets go with it.
    for (const TRow& row : e.Codes)
        delete row.Item;
    e.Codes.clear();
    // The service tells codes apart by their exact text. A code takes the settings of a former
    // row of exactly its code, one no other code took where there is one (a code given twice
    // keeps them twice); only a code without such a row, its letter case alone changed, takes
    // those of a row no other code took.
    std::vector<const TFormer*> match(size_t(Codes.size()), nullptr);
    // One pass over the codes still unmatched. match points into former, so former must not grow
    // from here on.
    const auto take = [&](Qt::CaseSensitivity Sensitivity, bool OnlyFree) {
        for (qsizetype i = 0; i < Codes.size(); ++i) {
            if (match[size_t(i)] != nullptr)
                continue;
            for (TFormer& row : former)
                if ((!OnlyFree || !row.Taken) && row.Code.compare(Codes[i], Sensitivity) == 0) {
                    row.Taken = true;
                    match[size_t(i)] = &row;
                    break;
                }
        }
    };
    // The order matters. With former rows "A" and "a" and new codes "A" and "A", the first pass
    // gives the first "A" its row and the second lets the other share it; a case-blind pass in
    // between would hand it the settings of "a". When "A" is merely retyped as "a", the third pass
    // carries its settings over.
    take(Qt::CaseSensitive, true);
    take(Qt::CaseSensitive, false);
    take(Qt::CaseInsensitive, true);
    for (qsizetype i = 0; i < Codes.size(); ++i) {
        TRow row = codeRow(IsDocument, Codes[i]);
        // A code without a match keeps the new row's cleared check and blank value.
        if (const TFormer* kept = match[size_t(i)]) {
            row.Use->setChecked(kept->Use);
            row.setText(kept->Value);
        }
        e.Codes.push_back(row);
    }
    e.RefCodes.Item->setExpanded(true);
}

// Cancelling leaves the rows untouched. Accepting rebuilds them all through SetCodes, even if the
// list is unchanged, so pointers to the former rows become invalid.
void TfmVariable::EditCodes(bool IsDocument) {
    TfmRefCodeMemoDg dialog(parentWidget() ? parentWidget() : this);
    dialog.SetCodes(Codes(IsDocument));
    if (dialog.exec() == QDialog::Accepted)
        SetCodes(IsDocument, dialog.Codes());
}

void TfmVariable::loadElement(TElement& E, const TElementDt& Dt, const TDataInfo* Directory) {
    // A true ElType is index 0, "Fixed", and false is index 1, "Variable"; storeElement turns this
    // back, so the order of the combo items must stay.
    E.Mode->setCurrentIndex(Dt.ElType ? 0 : 1);
    E.Name.Use->setChecked(Dt.NameInfo.Use);
    E.Name.setText(Dt.NameInfo.Value);
    E.UseIfBlank.Use->setChecked(Dt.UseIfBlank);
    if (Directory) {
        E.Directory.Use->setChecked(Directory->Use);
        E.Directory.setText(Directory->Value);
    }
    E.DataField.Use->setChecked(Dt.DataFieldInfo.Use);
    E.DataField.setText(Dt.DataFieldInfo.Value);
    E.RefCodes.Use->setChecked(Dt.UseRefCode);
    for (const TRow& row : E.Codes)
        delete row.Item;
    E.Codes.clear();
    // Compares addresses, so E must be the Document or Printer member itself: codeRow finds the
    // parent item and the key by this flag, not through E.
    const bool isDocument = &E == &Document;
    for (int i = 0; i < Dt.RefCodes.Count(); ++i) {
        const TRefCode& code = *Dt.RefCodes.Items(i);
        TRow row = codeRow(isDocument, code.Code);
        row.Use->setChecked(code.Info.Use);
        row.setText(code.Info.Value);
        E.Codes.push_back(row);
    }
    E.RefCodes.Item->setExpanded(true);
}

// Leaves the variable field rows alone; they come from the scratch table through RebuildFieldRows.
void TfmVariable::LoadFromJob(const TTextFileJobs& Job) {
    loadElement(Document, *Job.Document, &Job.Document->DirectoryInfo);
    loadElement(Printer, *Job.Printer, nullptr);
    Quantity.Mode->setCurrentIndex(Job.Quantity->QtType ? 0 : 1);
    Quantity.Value.Use->setChecked(Job.Quantity->ValueInfo.Use);
    Quantity.Value.setText(Job.Quantity->ValueInfo.Value);
    Quantity.DataField.Use->setChecked(Job.Quantity->DataFieldInfo.Use);
    Quantity.DataField.setText(Job.Quantity->DataFieldInfo.Value);
}

// Edits in these rows are lost unless StoreFieldLinks ran before. The list is cleared at once
// because its pointers no longer lead to live items.
void TfmVariable::FreeFieldRows() {
    for (const TRow& row : Fields)
        delete row.Item;
    Fields.clear();
}

void TfmVariable::RebuildFieldRows() {
    FreeFieldRows();
    const TRow* lists[] = {&Document.DataField, &Printer.DataField, &Quantity.DataField};
    QStringList names;
    if (m_table)
        for (const TFieldRow& field : m_table->Rows()) {
            names << field.FieldName;
            TRow row = addTextRow(FieldsItem, field.FieldName, false, false,
                                  QStringLiteral("Field%1").arg(Fields.size()));
            row.Use->setChecked(field.Use);
            row.setText(field.VarLink);
            Fields.push_back(row);
        }
    // The three data-field lists offer the new names but keep their text, even a name the table
    // lacks. Without a table they offer nothing.
    for (const TRow* list : lists) {
        auto* combo = static_cast<QComboBox*>(list->Value);
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(names);
        combo->setCurrentText(text);
    }
    FieldsItem->setExpanded(true);
}

void TfmVariable::StoreFieldLinks() {
    if (!m_table)
        return;
    // Row i belongs to table row i, so the table's rows must not be added, removed or reordered
    // between RebuildFieldRows and this call.
    for (size_t i = 0; i < Fields.size(); ++i)
        m_table->SetLink(int(i), Fields[i].Use->isChecked(), Fields[i].text());
}

void TfmVariable::storeElement(const TElement& E, TElementDt& Dt, TDataInfo* Directory) const {
    Dt.ElType = E.Mode->currentIndex() == 0;
    if (Directory) {
        Directory->Use = E.Directory.Use->isChecked();
        Directory->Value = E.Directory.text();
    }
    Dt.NameInfo.Use = E.Name.Use->isChecked();
    Dt.NameInfo.Value = E.Name.text();
    Dt.UseIfBlank = E.UseIfBlank.Use->isChecked();
    Dt.DataFieldInfo.Use = E.DataField.Use->isChecked();
    Dt.DataFieldInfo.Value = E.DataField.text();
    Dt.UseRefCode = E.RefCodes.Use->isChecked();
    // Codes are replaced, not merged: whatever was removed from the tree disappears from the job,
    // and the rest follow in row order.
    Dt.RefCodes.Clear();
    for (const TRow& row : E.Codes) {
        TRefCode& code = Dt.RefCodes.AddCode(row.Item->text(0));
        code.Info.Use = row.Use->isChecked();
        code.Info.Value = row.text();
    }
}

void TfmVariable::StoreToJob(TTextFileJobs& Job) {
    storeElement(Document, *Job.Document, &Job.Document->DirectoryInfo);
    storeElement(Printer, *Job.Printer, nullptr);
    Job.Quantity->QtType = Quantity.Mode->currentIndex() == 0;
    Job.Quantity->ValueInfo.Use = Quantity.Value.Use->isChecked();
    Job.Quantity->ValueInfo.Value = Quantity.Value.text();
    Job.Quantity->DataFieldInfo.Use = Quantity.DataField.Use->isChecked();
    Job.Quantity->DataFieldInfo.Value = Quantity.DataField.text();
    TTxtFileDtFieldList& fields = Job.VariableFields->Fields;
    // Pairs by position and stops at the shorter list: five rows against three job fields write
    // only the first three.
    for (size_t i = 0; i < Fields.size() && int(i) < fields.Count(); ++i) {
        fields.Items(int(i))->Use = Fields[i].Use->isChecked();
        fields.Items(int(i))->VarLink = Fields[i].text();
    }
}

TVariableRows TfmVariable::Rows() const {
    auto element = [](const TElement& E, bool IsDocument) {
        TElementRows rows;
        rows.Caption = E.ModeItem->text(0);
        // The mode goes out as the translated text on display, not as an index.
        rows.Mode = E.Mode->currentText();
        rows.HasDirectory = IsDocument;
        if (IsDocument)
            rows.Directory = E.Directory.row();
        rows.Name = E.Name.row();
        rows.UseIfBlank = E.UseIfBlank.row();
        // This row and the reference code row have an empty caption in the tree, so their captions
        // are supplied here.
        rows.UseIfBlank.Caption = tx("Use If Blank Field");
        rows.DataField = E.DataField.row();
        rows.RefCodes = E.RefCodes.row();
        rows.RefCodes.Caption = tx("Reference Code List");
        for (const TRow& code : E.Codes)
            rows.Codes.push_back(code.row());
        return rows;
    };
    TVariableRows rows;
    rows.Document = element(Document, true);
    rows.Printer = element(Printer, false);
    rows.Quantity.Caption = Quantity.ModeItem->text(0);
    rows.Quantity.Mode = Quantity.Mode->currentText();
    rows.Quantity.Value = Quantity.Value.row();
    rows.Quantity.DataField = Quantity.DataField.row();
    rows.FieldsCaption = FieldsItem->text(0);
    for (const TRow& field : Fields)
        rows.Fields.push_back(field.row());
    return rows;
}

bool TfmVariable::CheckIntegrity(QStringList& Report) const {
    // Judges what the widgets show now, stored or not. The namespace must be named, since inside
    // the class the plain name finds this method and hides the free function.
    return importsetup::CheckIntegrity(Rows(), Report);
}

} // namespace vantu::importsetup
