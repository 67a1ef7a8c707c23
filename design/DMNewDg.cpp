/*
 * Creates new forms for the designer, either empty or generated from the variables of chosen
 * documents. The dialog gathers the file names and hands them to the generator, which asks the GDI
 * object for each document's variable names and the data service for the matching field records.
 * These records pile up in FieldList, from which GenerateForm lays out labelled inputs on the
 * design window. The order matters: the empty form must be in place before the fields are
 * collected for it, because collecting attaches the documents to the form then open, and
 * GenerateForm relies on what collecting left in FieldList and UsesDatabase.
 */
#include "design/DMNewDg.h"

#include "common/VntInterfaceFactory.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "data/zInfoFields.h"
#include "design/DMContainer.h"
#include "platform/com/ComObj.h"
#include "platform/ui/MessageService.h"
#include "vantu/automation/IGDI_It.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vantu::design {

namespace {

QString translated(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

using TFieldList = std::vector<std::unique_ptr<TInfoField_Gen>>;

// The data service hands over records it no longer owns.
bool takeInputs(IData_IT& Data, TFieldList& Into) {
    QList<TInfoField_Gen*> raw;
    bool ok = false;
    Data.GetListFieldInput(&raw, ok);
    // Each raw record gets its owner before ok is looked at by the caller, so records delivered by
    // a failed call are freed too.
    for (TInfoField_Gen* f : raw)
        Into.emplace_back(f);
    return ok;
}

bool contains(const TFieldList& List, const QString& Name) {
    for (const auto& f : List)
        if (f->Name == Name)
            return true;
    return false;
}

} // namespace

// ---- generator ----

TNewCtrl::TNewCtrl(TfrmContainer& Container) : m_container(Container) {}

// Destroying FieldList deletes its records, which needs their complete type at this point.
TNewCtrl::~TNewCtrl() = default;

QString TNewCtrl::GetPublicDataFile() {
    return QDir(GetVariableFieldsDirectory()).filePath(QStringLiteral("Public.dat"));
}

// Creates a GDI object for each call and copies the names out before that object is released. A
// missing object or a null answer gives an empty list.
QStringList TNewCtrl::ListVariableNames(const QString& DocFile) const {
    const ComPtr<IGDI_It> gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
    const QStringList* names = gdi ? gdi->GetVariableNamesOf(DocFile) : nullptr;
    return names ? *names : QStringList();
}

// The result is false both without a data service and when the service reports failure. In the
// second case Into may still have received records. SetParam comes first because it names the data
// file the listing works on.
bool TNewCtrl::readPublic(TFieldList& Into) {
    IData_IT* data = m_container.Data;
    if (!data)
        return false;
    data->SetParam(GetPublicDataFile(), QString());
    data->SetListAllFields();
    return takeInputs(*data, Into);
}

// Keeps just the names: the records die with the local list and FieldList stays untouched.
void TNewCtrl::ListPublicFieldNames() {
    TFieldList list;
    if (readPublic(list))
        SplitByKind(list);
}

// Unlike ListPublicFieldNames, this moves the records themselves into FieldList and ignores the
// success flag, so whatever was delivered is kept. Names are not compared with those already held.
void TNewCtrl::CollectPublicFields() {
    TFieldList list;
    readPublic(list);
    for (auto& f : list)
        FieldList.push_back(std::move(f));
}

// Appends to the three name lists and clears none of them. A record of another kind goes into no
// list.
void TNewCtrl::SplitByKind(const TFieldList& List) {
    for (const auto& f : List) {
        if (f->Kind == ctStandard)
            StandardNames << f->Name;
        else if (f->Kind == ctValueList)
            ValueListNames << f->Name;
        else if (f->Kind == ctCustomed)
            CustomNames << f->Name;
    }
}

// Gathers the records of all the documents into FieldList, one per name. A list that is empty, or
// holds nothing but empty strings, counts as no documents: then the public names are listed and
// neither Clear, DocumentList nor Collected comes into play.
void TNewCtrl::CollectFields(const QStringList& Documents, bool Clear) {
    if (Documents.join(QString()).isEmpty()) {
        ListPublicFieldNames();
        return;
    }
    const ComPtr<IGDI_It> gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
    // Clear drops the records alone; the name lists and UsesDatabase keep what earlier calls put
    // there.
    if (Clear)
        FieldList.clear();
    DocumentList = Documents;
    // The documents are attached before a single field is read, so they stay attached even when no
    // field turns up. Confirm counts on this when it attaches documents without generating, and
    // has to undo it when a probe finds nothing.
    if (TfrmDesign* design = m_container.Design(); design && design->Info())
        design->Info()->Documents = DocumentList;
    bool ok = false;
    IData_IT* data = m_container.Data;
    for (const QString& document : Documents) {
        const QStringList* names = gdi ? gdi->GetVariableNamesOf(document) : nullptr;
        if (names == nullptr || names->isEmpty() || data == nullptr)
            continue;
        // The service must know the document before it is given the variable names to look up.
        // Documents without names never get this far.
        data->SetParam(GetPublicDataFile(), document);
        bool listed = false;
        data->SetListField(*names, listed);
        TFieldList inputs;
        ok = takeInputs(*data, inputs);
        bool hasRecord = false;
        data->IsRecord(hasRecord);
        // One document with a record is enough for the database panels; later documents without
        // one do not reset the flag.
        UsesDatabase = UsesDatabase || hasRecord;
        // The first record of a name wins. If two documents both use "Lot", the second one's
        // record stays in inputs and is freed at the end of this pass, so the form gets a single
        // input for it.
        for (auto& f : inputs)
            if (!contains(FieldList, f->Name))
                FieldList.push_back(std::move(f));
    }
    Collected = true;
    if (ok)
        SplitByKind(FieldList);
    if (m_container.Inspector())
        m_container.Inspector()->RefreshInspector();
}

// Writes to the form open at the time of the call, so it must follow the creation of a new form.
// Without a design window or information component it does nothing.
void TNewCtrl::SetFixedQuantity(int Value) {
    if (TfrmDesign* design = m_container.Design(); design && design->Info()) {
        design->Info()->UseFixedQuantity = true;
        design->Info()->SetFixedQuantity(Value);
    }
}

// Lays out the form from top to bottom in the current design window and returns the names of
// variables that got no input. FixedQuantity leaves out the row asking for the number of copies.
// CollectFields must have run before.
QStringList TNewCtrl::GenerateForm(bool FixedQuantity) {
    TfrmDesign* design = m_container.Design();
    QStringList leftOut;
    if (!design)
        return leftOut;
    // x and y are the corner of the next control and are shared by reference with the helpers
    // below; w gathers the widest extent for the final form width.
    int x = 10, y = 10, w = 0;
    // A given Name wins, a name the control already has is kept, and only a nameless control gets
    // a generated one. The explicit show is needed because Qt leaves a child hidden when it is
    // added to a parent that is already visible.
    const auto place = [&](QWidget* Control, const QString& Name = QString()) {
        if (!Name.isEmpty())
            SetComponentName(Control, Name);
        else if (Control->objectName().isEmpty())
            design->MakeUniqueName(Control);
        design->HookRename(Control);
        Control->move(x, y);
        Control->show();
    };
    // The object name uses the untranslated caption, so "Copies" becomes "lpCopies" in whatever
    // language the text appears.
    const auto section = [&](const char* Caption) {
        auto* label = new TLabelPub(design);
        label->setText(translated(Caption));
        label->adjustSize();
        place(label, QStringLiteral("lp") + QLatin1String(Caption));
    };
    // Sizes the label to its text at once, so that callers can use the returned label's width to
    // move x along.
    const auto text = [&](const QString& Caption, const QString& Name) {
        auto* label = new TLabel(design);
        label->setText(Caption);
        label->adjustSize();
        place(label, Name);
        return label;
    };

    // Copies and printer.
    if (!FixedQuantity) {
        section("Copies");
        y += 20;
        x += 8;
        // The label is placed at the present x before its width is added; x then stands 8 pixels
        // to the right of it.
        x += text(translated("Printing of :"), QStringLiteral("lblPrintingOf"))->width() + 8;
        auto* spin = new TCustomSpinEdit(design);
        spin->setRange(1, 99999);
        spin->SetIsQuantity(true);
        place(spin);
        x += spin->width() + 8;
        w = std::max(w,
                     x + text(translated("Document(s)"), QStringLiteral("lblDocuments"))->width());
    }
    // Reached with or without the copies row. With it, y goes from 30 to 60 for the printer
    // heading; without it, from 10 to 40.
    x = 10;
    y += 30;
    section("Printer");
    x += 8;
    y += 20;
    auto* printers = new TCustomCombo(design);
    printers->SetStyle(TComboBox::csDropDownList);
    printers->SetIsPrinterList(true);
    place(printers);
    x += printers->width() + 8;
    auto* properties = new TCustomButton(design);
    properties->setText(translated("Properties..."));
    properties->SetButtonAction(TCustomButton::ba_Printer_Properties);
    place(properties);
    w = std::max(w, x + properties->width());
    y += 40;
    x = 10;

    // One labelled input per variable.
    if (!FieldList.empty()) {
        section("Variable");
        y += 20;
        x = 10;
    }
    // The index counts records that get no row too, and y moves on by 40 for each of them. If
    // record 1 is of another kind, the labels are "Label0" and "Label2" with a gap between them.
    for (size_t i = 0; i < FieldList.size(); ++i) {
        const TInfoField_Gen& field = *FieldList[i];
        if (field.Kind == ctStandard || field.Kind == ctValueList || field.Kind == ctCustomed) {
            TLabel* label = text(field.Prompt.isEmpty() ? field.Name : field.Prompt,
                                 QStringLiteral("Label%1").arg(i));
            w = std::max(w, label->width());
            x += 80;
            // Declared outside the try block and set right after construction, so the handler can
            // delete a control whose later setup failed. If construction itself failed it is still
            // null, and deleting null does nothing.
            QWidget* input = nullptr;
            try {
                if (field.Kind == ctStandard) {
                    auto* edit = new TCustomEditor(design);
                    input = edit;
                    edit->setText(field.DefaultValue);
                    edit->SetDynamicField(field.Name);
                } else if (field.Kind == ctValueList) {
                    auto* combo = new TCustomCombo(design);
                    input = combo;
                    combo->SetStyle(TComboBox::csDropDownList);
                    // The default value is the only entry added here, so index 0 selects it.
                    combo->addItem(field.DefaultValue);
                    combo->setCurrentIndex(0);
                    combo->SetDynamicField(field.Name);
                } else {
                    // The enclosing condition leaves only ctCustomed for this branch.
                    auto* mask = new TCustomMask(design);
                    input = mask;
                    mask->setText(field.DefaultValue);
                    mask->SetDynamicField(field.Name);
                }
                place(input);
                w = std::max(w, input->width());
            } catch (const EComponentError&) {
                // The rest of the form is still worth having: the variable is named to the
                // user once the form is built.
                delete input;
                // The label was placed before the input was tried and would otherwise stand alone.
                // The row's 40 pixels are still used up below.
                delete label;
                leftOut << field.Name;
            }
        }
        y += 40;
        x = 10;
    }

    // The database panels.
    if (UsesDatabase) {
        section("Database");
        y += 20;
        x = 10;
        // Two panels side by side with the third beneath, spanning both. With x 10, y 200, an
        // extract panel of 200 by 100 and a params panel 150 wide, params starts at 210 and view
        // at y 302 with a width of 350.
        QWidget* extract = design->CreatePaletteControl(12);
        QWidget* params = design->CreatePaletteControl(13);
        QWidget* view = design->CreatePaletteControl(11);
        extract->move(x, y);
        params->move(extract->x() + extract->width(), y);
        view->setGeometry(x, extract->y() + extract->height() + 2,
                          extract->width() + params->width(), view->height());
        for (QWidget* p : {extract, params, view})
            p->show();
        y = view->y() + view->height();
        w = std::max(w, extract->width() + params->width());
        x = 10;
        y += 20;
    }

    // Preview, Print, Cancel.
    const std::pair<const char*, TCustomButton::TButtonAction> buttons[] = {
        {"Preview", TCustomButton::ba_Preview},
        {"Print", TCustomButton::ba_Print},
        {"Cancel", TCustomButton::ba_Exit}};
    // The three buttons share one row: only x advances, and y stays at the row's top.
    for (const auto& [caption, action] : buttons) {
        auto* button = new TCustomButton(design);
        button->setText(translated(caption));
        button->SetButtonAction(action);
        place(button);
        x += button->width() + 8;
    }
    w = std::max(w, x);

    // y is still the top of the button row, so the added 80 pixels hold the buttons and the space
    // below them. A y of 300 gives a height of 380.
    design->SetHeight(2 * 40 + y);
    design->SetWidth(w + 60);
    // Must follow SetHeight, since the component is set against the new bottom edge: in a height
    // of 380, one 30 high goes to y 350.
    if (TFormularyInfo* info = design->Info())
        info->move(info->x(), design->height() - info->height());
    if (m_container.Inspector())
        m_container.Inspector()->RefreshInspector();
    m_container.MarkModified();
    return leftOut;
}

// ---- dialog ----

void PaintNameRows(QListWidget& List) {
    // The colours are stored in the items and depend on the enabled state, so this has to run
    // again after rows are added or removed or the list is switched on or off.
    const bool on = List.isEnabled();
    for (int i = 0; i < List.count(); ++i) {
        QColor tint;
        if (on)
            tint = i % 2 == 0 ? QColor(247, 245, 244) : QColor(226, 238, 241);
        else
            tint = i % 2 == 0 ? List.palette().color(QPalette::Button) : QColor(185, 185, 185);
        List.item(i)->setBackground(tint);
    }
    // Base is derived from Window or Button and never from Base itself, so repeated calls do not
    // shift the colour.
    QPalette palette = List.palette();
    palette.setColor(QPalette::Base, on ? List.palette().color(QPalette::Window)
                                        : List.palette().color(QPalette::Button));
    List.setPalette(palette);
}

TChooseNew::TChooseNew(TfrmContainer& Container, QWidget* Parent)
    : QDialog(Parent), m_container(Container), m_ctrl(std::make_unique<TNewCtrl>(Container)) {
    setObjectName(QStringLiteral("ChooseNew"));
    setWindowTitle(translated("New Formulary"));
    rbNoDocument =
        new QRadioButton(translated("I don't want to attach a document with the formulary"), this);
    rbDocuments =
        new QRadioButton(translated("I want to attach Document(s) with the formulary"), this);
    rbNoDocument->setChecked(true);
    lbFiles = new QListWidget(this);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbVariables = new QListWidget(this);
    lbVariables->setObjectName(QStringLiteral("lbVariables"));
    btnAdd = new QPushButton(translated("Add Document(s) (+)"), this);
    btnDelete = new QPushButton(translated("Delete Document (-)"), this);
    cbGenerate = new QCheckBox(translated("Generate Formulary"), this);
    lblGenerate =
        new QLabel(translated("Use the document(s) variables to create the formulary."), this);
    lblGenerate->setWordWrap(true);
    cbFixedQuantity = new QCheckBox(translated("Use Fixed Quantity"), this);
    lblQuantity = new QLabel(translated("Print Quantity :"), this);
    seQuantity = new QSpinBox(this);
    seQuantity->setRange(1, 60000);
    seQuantity->setValue(1);
    btnOK = new QPushButton(translated("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(translated("Cancel"), this);

    // Layouts made without a parent pass to the layout they are added to; the widgets belong to
    // the dialog or its group boxes.
    auto* files = new QGridLayout;
    files->addWidget(new QLabel(translated("Files :"), this), 0, 0);
    files->addWidget(new QLabel(translated("Variables :"), this), 0, 1);
    files->addWidget(lbFiles, 1, 0);
    files->addWidget(lbVariables, 1, 1);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(btnAdd);
    fileButtons->addWidget(btnDelete);
    fileButtons->addStretch();
    files->addLayout(fileButtons, 2, 0, 1, 2);
    auto* generate = new QGroupBox(this);
    auto* generateLayout = new QVBoxLayout(generate);
    generateLayout->addWidget(cbGenerate);
    generateLayout->addWidget(lblGenerate);
    auto* quantity = new QGroupBox(translated("Quantity"), this);
    auto* quantityLayout = new QHBoxLayout(quantity);
    quantityLayout->addWidget(cbFixedQuantity);
    quantityLayout->addStretch();
    quantityLayout->addWidget(lblQuantity);
    quantityLayout->addWidget(seQuantity);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbNoDocument);
    layout->addWidget(rbDocuments);
    layout->addLayout(files);
    layout->addWidget(generate);
    layout->addWidget(quantity);
    layout->addLayout(buttons);

    auto* popup = new QMenu(this);
    connect(popup->addAction(translated("Add")), &QAction::triggered, this,
            &TChooseNew::AddDocuments);
    connect(popup->addAction(translated("Delete")), &QAction::triggered, this,
            &TChooseNew::DeleteDocument);
    lbFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbFiles, &QWidget::customContextMenuRequested, this,
            [this, popup](QPoint At) { popup->popup(lbFiles->mapToGlobal(At)); });
    // One connection covers both radio buttons: they share a parent and exclude each other, so
    // choosing either one toggles this one.
    connect(rbNoDocument, &QRadioButton::toggled, this, &TChooseNew::attachChanged);
    connect(btnAdd, &QPushButton::clicked, this, &TChooseNew::AddDocuments);
    connect(btnDelete, &QPushButton::clicked, this, &TChooseNew::DeleteDocument);
    connect(lbFiles, &QListWidget::itemClicked, this, &TChooseNew::ShowVariables);
    connect(lbFiles, &QListWidget::itemDoubleClicked, this, &TChooseNew::ShowVariables);
    // A change of row only repaints. AddDocuments and DeleteDocument therefore call ShowVariables
    // themselves after moving the row.
    connect(lbFiles, &QListWidget::currentRowChanged, this, [this] { PaintNameRows(*lbFiles); });
    connect(cbFixedQuantity, &QCheckBox::toggled, this, [this](bool On) {
        seQuantity->setEnabled(On);
        lblQuantity->setEnabled(On);
    });
    connect(btnOK, &QPushButton::clicked, this, &TChooseNew::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The box starts unticked and sends no toggled signal for that, so the initial state is set by
    // hand. The same holds for attachChanged below, as the radio button was checked before it was
    // connected.
    seQuantity->setEnabled(false);
    lblQuantity->setEnabled(false);
    attachChanged();
}

TChooseNew::~TChooseNew() = default;

// Turning documents off disables the lists and drops their selection but keeps their contents, so
// the files are still there when the user switches back. The quantity controls are not touched, as
// a fixed quantity applies to both choices.
void TChooseNew::attachChanged() {
    const bool attach = rbDocuments->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, btnDelete, lbFiles, lbVariables,
                                                      cbGenerate, lblGenerate})
        w->setEnabled(attach);
    if (attach && lbVariables->count() > 0) {
        lbFiles->setCurrentRow(0);
        lbVariables->setCurrentRow(0);
    } else if (!attach) {
        lbFiles->setCurrentRow(-1);
        lbVariables->setCurrentRow(-1);
    }
    PaintNameRows(*lbFiles);
    PaintNameRows(*lbVariables);
}

// An empty list takes every file chosen; a list that has files gets those it does not hold.
void TChooseNew::AddDocuments() {
    const QStringList chosen =
        messages().openFileNames(translated("Add Document(s) (+)"), GetDocumentsDirectory(),
                                 QStringLiteral("Documents (*.dct)|*.DCT"));
    if (chosen.isEmpty())
        return;
    // Read once before the loop: otherwise the first file added would start the duplicate check
    // for the rest of the same batch.
    const bool empty = lbFiles->count() == 0;
    for (const QString& file : chosen)
        if (empty || lbFiles->findItems(file, Qt::MatchExactly).isEmpty())
            lbFiles->addItem(file);
    lbFiles->setCurrentRow(0);
    ShowVariables();
}

void TChooseNew::DeleteDocument() {
    const int row = lbFiles->currentRow();
    if (row < 0)
        return;
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete lbFiles->takeItem(row);
    if (lbFiles->count() == 0) {
        lbFiles->setCurrentRow(-1);
        lbVariables->clear();
        return;
    }
    // Selects the row above the removed one, or the new first row. Removing row 2 selects row 1;
    // removing row 0 selects the file that moved up into its place.
    lbFiles->setCurrentRow(row > 0 ? row - 1 : 0);
    ShowVariables();
}

// Asks for the current file's variables anew on each call; with no current file the list stays
// empty.
void TChooseNew::ShowVariables() {
    lbVariables->clear();
    if (QListWidgetItem* item = lbFiles->currentItem())
        lbVariables->addItems(m_ctrl->ListVariableNames(item->text()));
    PaintNameRows(*lbVariables);
}

// Makes the new form according to the choices and closes the dialog. The two early returns leave
// it open so the user can correct the list of files.
void TChooseNew::Confirm() {
    if (!rbDocuments->isChecked()) {
        m_container.NewEmptyForm();
        m_ctrl->ListPublicFieldNames();
        m_container.EnablePanelButtons();
    } else {
        QStringList files;
        for (int i = 0; i < lbFiles->count(); ++i)
            files << lbFiles->item(i)->text();
        if (files.isEmpty()) {
            messages().ShowMessage(translated("Click on '+' to add file(s)"));
            return;
        }
        if (cbGenerate->isChecked()) {
            // The probe attaches the documents to the form still open; a refused generation
            // leaves that form as it was.
            TFormularyInfo* info = m_container.Design() ? m_container.Design()->Info() : nullptr;
            // A copy is needed because CollectFields overwrites the list in the component.
            const QStringList before = info ? info->Documents : QStringList();
            m_ctrl->CollectFields(files, true);
            if (m_ctrl->FieldList.empty()) {
                if (info)
                    info->Documents = before;
                messages().ShowMessage(
                    translated("Field(s) not found.") +
                    QStringLiteral("\n\r Please use 'Document Audit' to check your document"));
                return;
            }
            {
                // From here on info belongs to the form being replaced and must not be used. This
                // step comes after the probe because it gives up the open form.
                m_container.NewEmptyForm();
                m_container.EnablePanelButtons();
                // A new generator drops the names and the UsesDatabase flag left from the probe,
                // which the Clear argument does not reset. Collecting again also attaches the
                // documents to the new form.
                m_ctrl = std::make_unique<TNewCtrl>(m_container);
                m_ctrl->CollectFields(files, true);
                const QStringList leftOut = m_ctrl->GenerateForm(cbFixedQuantity->isChecked());
                if (!leftOut.isEmpty())
                    messages().ShowMessage(
                        translated("These variables cannot name a control and were left out of "
                                   "the form:") +
                        QLatin1Char('\n') + leftOut.join(QLatin1Char('\n')));
            }
        } else {
            m_container.NewEmptyForm();
            m_container.EnablePanelButtons();
        }
        // Attaches the documents to the form now in the design window.
        m_ctrl->CollectFields(files, true);
    }
    // Comes after all branches, so the quantity lands in the new form and not in the one it
    // replaced.
    if (cbFixedQuantity->isChecked())
        m_ctrl->SetFixedQuantity(seQuantity->value());
    accept();
}

} // namespace vantu::design
