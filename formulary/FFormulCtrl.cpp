/*
 * Runs one print form: it binds the job's interfaces, builds the input, record and card
 * controllers the document needs, and turns the operator's actions into dispatcher calls.
 * ChangeDocument discards the controllers and builds them again for the new document. MarkChanged
 * clears m_printed, so the next execute gathers and commits the values anew; while m_printed stays
 * set, the last values are used again. The job can end during a dispatcher call, and CloseForm
 * then sets the interfaces to null, which is why execute tests m_info again afterwards.
 */
#include "formulary/FFormulCtrl.h"

#include "common/DynamicIntFactory.h"
#include "common/ITwain_It.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWaitCursor.h"
#include "data/IData_IT.h"
#include "data/zInfoFieldValues.h"
#include "formulary/FBDFieldCtrl.h"
#include "formulary/FFormularyView.h"
#include "formulary/FInputCtrls.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/designer/zFileVerif.h"
#include "vantu/document/gDocDataProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vantu::formulary {

namespace {

const QString kQuantityField = QStringLiteral("@QTY");
// This name and those below address controls of the view, while kQuantityField is the name of a
// data field.
const QString kPrint = QStringLiteral("btnPrint");
const QString kPreview = QStringLiteral("btnPreview");
const QString kQuantity = QStringLiteral("spQuantity");
const QString kLimit = QStringLiteral("chkLimitQty");
const QString kUseQty = QStringLiteral("chkaQTY");
const QString kPrinting = QStringLiteral("lblPrinting");
const QString kSelMethod = QStringLiteral("cbSelMethod");
const QString kPicking = QStringLiteral("edPicking");

// The colon is translated apart from the text and follows a space: untranslated, "Limited to"
// becomes "Limited to :".
QString captionOf(const char* Text) {
    return TranslateText(QString::fromLatin1(Text)) + QLatin1Char(' ') +
           TranslateText(QStringLiteral(":"));
}

} // namespace

// ---- recent documents ----

QStringList ReadRecentDocuments(const QString& Name) {
    QFile file(dataPath(Name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Paths beyond Windows-1252 are kept in UTF-8, marked as such.
    const QString text = fromTextFileBytes(file.readAll());
    // CR LF stands first in the pattern so that it counts as one break and not as two with an
    // empty line between them.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The writer ends each line with a break, so the split leaves an empty last entry: two stored
    // lines give three entries, and the third is dropped here. Empty lines further up stay.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool WriteRecentDocuments(const QString& Name, const QStringList& Lines) {
    QString text;
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    return writeFileWhole(dataPath(Name), toTextFileBytes(text));
}

// Any failure counts as no: an empty path, a folder, a file that was not opened, or a standard
// exception during the check. The record class is registered once, before the first check needs
// it.
bool IsLabelDocument(const QString& Path) {
    // The check reads the document's properties record.
    static const bool registered = [] {
        filer::RegisterClass<document::TDocDataProperties>();
        return true;
    }();
    (void)registered;
    if (Path.isEmpty() || !QFileInfo(Path).isFile())
        return false;
    try {
        bool opened = false;
        designer::TFileVerif check(Path, opened, false);
        return opened && check.Check();
    } catch (const std::exception&) {
        return false;
    }
}

void DropMissingDocuments(QStringList& List) {
    // Runs from the end so that a removal does not shift the entries still to be tested.
    for (qsizetype i = List.size() - 1; i >= 0; --i)
        if (!IsLabelDocument(List[i]))
            List.removeAt(i);
}

// ---- TFormulCtrl ----

TFormulCtrl::TFormulCtrl(TViewFactory CreateView) : m_createView(std::move(CreateView)) {}

TFormulCtrl::~TFormulCtrl() {
    // The list is taken from the view, so it has to be saved before the view is released below.
    if (!m_documentForm && !m_customForm && m_view) {
        QStringList documents;
        m_view->GetDocuments(documents);
        WriteRecentDocuments(QString::fromLatin1(RecentDocumentsFile), documents);
    }
    // The controllers were built on references to the view and the data module. Both are declared
    // after them and would be destroyed first if the order were left to the members.
    freeControllers();
    m_view.reset();
}

void TFormulCtrl::bindJob(IInfoP_It* Info, IData_IT* Data, TPrinterVar* PrinterVar,
                          IGDI_It* Drawing, IDispatch_It* Dispatch, ITablestore_It* Tablestore) {
    m_info = Info;
    m_data = Data;
    // The tablestore and the data module are given the same layer, so record selection and
    // browsing work on one set of answers.
    m_tablestore.SetLayer(ComPtr<ITablestore_It>(Tablestore));
    // the records the form browses are the answers of the job's own layer
    if (m_dataModule)
        m_dataModule->SetLayer(ComPtr<ITablestore_It>(Tablestore));
    else
        m_dataModule = std::make_unique<TCommonsDM>(ComPtr<ITablestore_It>(Tablestore));
    m_drawing = Drawing;
    m_dispatch = Dispatch;
    m_printerVar = PrinterVar;
    if (m_info)
        m_info->SetPrinterVar(PrinterVar);
}

void TFormulCtrl::OpenStandardForm(IInfoP_It* Info, IData_IT* Data, TPrinterVar* PrinterVar,
                                   IGDI_It* Drawing, IDispatch_It* Dispatch,
                                   ITablestore_It* Tablestore) {
    // Also tells the destructor not to write the list of recent documents.
    m_documentForm = true;
    bindJob(Info, Data, PrinterVar, Drawing, Dispatch, Tablestore);
    m_view = m_createView(vkStandard);
    m_view->Open(QStringLiteral("StdFormul"), *this);
    // Needs the bound job and the opened view, since it reads from the one and sets controls of
    // the other.
    buildControllers();
    m_view->SetDocumentChoice(false);
    // The job prints a working copy; the form names the document itself.
    const QFileInfo job(m_info->GetDocumentFile());
    // Only the last suffix is replaced: a job file card.v2.tmp is shown as card.v2.dct in the same
    // folder.
    m_view->SelectDocument(job.dir().filePath(job.completeBaseName() + QStringLiteral(".dct")));
    m_view->ShowModal();
}

void TFormulCtrl::OpenCustomForm(const QString& FormFile, IInfoP_It* Info, TPrinterVar* PrinterVar,
                                 IGDI_It* Drawing, IDispatch_It* Dispatch,
                                 ITablestore_It* Tablestore, IData_IT* Data) {
    m_documentForm = false;
    bindJob(Info, Data, PrinterVar, Drawing, Dispatch, Tablestore);
    m_customForm = !FormFile.isEmpty();
    m_view = m_createView(m_customForm ? vkCustom : vkStandard);
    // A custom view chooses and loads its first document itself.
    m_view->Open(FormFile, *this);
    if (!m_customForm) {
        QStringList documents = ReadRecentDocuments(QString::fromLatin1(RecentDocumentsFile));
        QString remembered;
        // The last line is the current document and not a list entry: lines A, B, A give the list
        // A, B with A remembered.
        if (!documents.isEmpty())
            remembered = documents.takeLast();
        DropMissingDocuments(documents);
        if (documents.isEmpty()) {
            // Without a document ChangeDocument is not called, so the printers it would have
            // filled in through buildControllers are filled in here.
            m_view->HideSheets();
            fillPrinters();
        } else {
            // The remembered document may have been dropped as missing; the first one left then
            // takes its place.
            const QString current = documents.contains(remembered) ? remembered : documents.first();
            m_view->SetDocuments(documents);
            m_view->SelectDocument(current);
            ChangeDocument(current);
        }
        m_view->ShowControl(QStringLiteral("btnSelFile"));
        m_view->SetDocumentChoice(true);
    }
    m_view->ShowModal();
}

void TFormulCtrl::deleteWorkFiles() {
    if (!m_info)
        return;
    QFile::remove(m_info->GetDataFile());
    QFile::remove(m_info->GetWorkFile());
}

void TFormulCtrl::ChangeDocument(const QString& Name) {
    // Choosing the same document again changes nothing, so the values and selections on the form
    // survive.
    if (!m_info || !m_view || Name == m_info->GetDocumentFile())
        return;
    m_view->ApplyPicking(QString());
    m_view->Reset();
    freeControllers();
    // Comes before InitPrint, so that nothing prepared for the new document is deleted.
    deleteWorkFiles();
    m_info->SetDocumentFile(Name);
    if (m_drawing)
        m_info->SetFormatName(m_drawing->GetFormatName(m_info.get()));
    if (m_data)
        m_data->InitPrint(m_tablestore.Layer(), m_info.get());
    buildControllers();
    if (m_recordCtrl) {
        const QString method = m_view->GetDefaultMethod();
        if (!method.isEmpty())
            m_view->SelectComboItem(kSelMethod, method);
    }
    // A document that names no printer keeps the one chosen.
    const QString printer = m_drawing ? m_drawing->GetPrinterNameOf(Name) : QString();
    if (!printer.isEmpty()) {
        m_view->SelectPrinter(printer);
        SetPrinter(printer);
    }
    // Comes last because loadOptions leaves custom forms alone; a form with a fixed quantity gets
    // it here.
    applyFixedQuantity();
}

void TFormulCtrl::freeControllers() {
    m_inputCtrl.reset();
    m_recordCtrl.reset();
    m_cardCtrl.reset();
}

// Names goes in as the document's variables and may come back with the quantity field added.
// m_hasRecords and m_hasQtyField are set on the way, and the quantity field is looked for only
// when there are record fields.
void TFormulCtrl::collectFields(QStringList& Names, bool& HasInput) {
    bool ok = false;
    m_data->SetListField(Names, ok);
    m_data->IsRecord(m_hasRecords);
    if (m_hasRecords) {
        m_data->IsExistField(kQuantityField, m_hasQtyField);
        // Every print of a document with record fields takes "@QTY" when the data has it.
        if (m_hasQtyField && !Names.contains(kQuantityField)) {
            Names << kQuantityField;
            // The data object was given the list without the quantity field above, so it gets the
            // longer one now.
            m_data->SetListField(Names, ok);
        }
    }
    QList<TInfoField_Gen*> inputs;
    m_data->GetListFieldInput(&inputs, ok);
    HasInput = !inputs.isEmpty();
    if (!HasInput)
        return;
    auto list = std::make_unique<TInfoFieldValues>();
    for (TInfoField_Gen* field : inputs)
        list->Add(field);
    // The unique_ptr covers the list only while it is being filled; from here m_info has the plain
    // pointer.
    m_info->SetFieldList(list.release());
}

void TFormulCtrl::buildControllers() {
    // These flags still describe the previous document, and a document without variables never
    // reaches collectFields to set them.
    m_hasRecords = false;
    m_hasQtyField = false;
    m_info->SetHasVariables(false);
    QStringList names;
    if (m_drawing)
        if (const QStringList* listed = m_drawing->GetVariableNames(m_info.get()))
            names = *listed;
    bool hasInput = false;
    if (!names.isEmpty() && m_data) {
        m_info->SetHasVariables(true);
        collectFields(names, hasInput);
    }
    if (!hasInput && !m_hasRecords)
        m_view->HideSheets();
    if (hasInput) {
        m_view->ShowInputSheet();
        m_inputCtrl = std::make_unique<TDynamicFieldCtrl>(m_info.get(), *m_view, m_data.get());
        m_inputCtrl->ShowFields();
    } else {
        m_view->HideInputSheet();
    }
    if (m_hasRecords) {
        m_view->ShowDatabaseSheet();
        m_recordCtrl = std::make_unique<TBDFieldCtrl>(m_info.get(), *m_dataModule, *m_view,
                                                      m_tablestore, m_data.get());
        if (m_recordCtrl->Open()) {
            m_view->ShowControl(kLimit);
            m_view->EnableControl(kLimit);
            m_view->SetControlCaption(kPrinting, captionOf("Limited to"));
            m_view->DisableControl(kQuantity);
        } else {
            // Nothing prints until another document is chosen.
            m_view->HideDatabaseSheet();
            m_view->DisableControl(kPrint);
            m_view->DisableControl(kPreview);
        }
    } else {
        m_view->HideDatabaseSheet();
    }
    if (m_hasQtyField) {
        m_view->ShowControl(kUseQty);
        m_view->EnableControl(kUseQty);
    }
    const QString document = m_info->GetDocumentFile();
    if (m_drawing && m_drawing->HasAcquireImageOf(document))
        m_view->ShowControl(QStringLiteral("btnSelectTwain"));
    else
        m_view->HideControl(QStringLiteral("btnSelectTwain"));
    m_cardCtrl = std::make_unique<TCardCtrl>(m_info.get(), *m_view, m_drawing.get());
    m_cardCtrl->Setup();
    fillPrinters();
    // Runs after the controllers exist and the flags are set, since both decide which saved
    // options apply.
    loadOptions();
}

void TFormulCtrl::loadOptions() {
    if (m_customForm)
        return;
    if (m_hasQtyField) {
        m_useQtyField = GetQtyCheck();
        m_useQtyField ? m_view->CheckControl(kUseQty) : m_view->UncheckControl(kUseQty);
    }
    if (m_hasRecords) {
        m_limitQuantity = GetLimitedCheck();
        m_limitQuantity ? m_view->CheckControl(kLimit) : m_view->UncheckControl(kLimit);
        // Index and filter are choices for a table, so a query skips them. If both were saved, the
        // filter is selected last.
        if (m_recordCtrl && !m_recordCtrl->Query()) {
            if (GetIndexCheck())
                m_view->SelectComboItem(kSelMethod, QStringLiteral("From index"));
            if (GetFilterCheck())
                m_view->SelectComboItem(kSelMethod, QStringLiteral("From filter"));
        }
    }
    // A remembered quantity below 1 is raised to 1, and without the memory option each document
    // starts at 1.
    m_quantity = GetIsQteInMemory() ? std::max(1, GetInitQuantity()) : 1;
    m_view->SetQuantity(m_quantity);
}

void TFormulCtrl::saveOptions() {
    if (m_customForm)
        return;
    SetQtyCheck(m_useQtyField);
    SetLimitedCheck(m_limitQuantity);
    // Takes the number shown in the view, not m_quantity. With the memory option off, 1 is stored.
    SetInitQuantity(GetIsQteInMemory() ? std::max(1, m_view->GetQuantity()) : 1);
    // Without a record controller both selection options are stored as off.
    SetIndexCheck(m_recordCtrl && m_recordCtrl->FromIndex());
    SetFilterCheck(m_recordCtrl && m_recordCtrl->FromFilter());
    UpdateProgramIniFile();
}

void TFormulCtrl::fillPrinters() {
    if (!m_printerVar || !m_printerVar->PrinterIntf)
        return;
    m_view->SetPrinters(m_printerVar->PrinterIntf->GetPrinters());
    if (m_info)
        m_view->SelectPrinter(m_info->GetPrinterName());
}

void TFormulCtrl::applyFixedQuantity() {
    if (m_customForm && m_view->UsesFixedQuantity())
        SetQuantity(m_view->GetFixedQuantity());
}

void TFormulCtrl::SetPrinter(const QString& Name) {
    // The name is kept and passed to the job even when SelectPrinterIfKnown does not know the
    // printer.
    m_printerName = Name;
    if (m_printerVar)
        SelectPrinterIfKnown(Name, *m_printerVar);
    if (m_info)
        m_info->SetPrinterName(Name);
    MarkChanged();
}

void TFormulCtrl::SetQuantity(int Value) {
    // Zero and negative values become 1.
    m_quantity = Value > 0 ? Value : 1;
    MarkChanged();
}

void TFormulCtrl::SetLimitQuantity(bool Value) {
    m_limitQuantity = Value;
    // The quantity can be edited only while the limit is ticked; selectionChanged keeps to the
    // same rule for table and filter selections.
    Value ? m_view->EnableControl(kQuantity) : m_view->DisableControl(kQuantity);
    MarkChanged();
}

void TFormulCtrl::SetUseQtyField(bool Value) {
    m_useQtyField = Value;
    MarkChanged();
}

// Sets the controls that depend on how records are chosen. Table and filter selections show the
// limit box and lock the quantity unless the limit is ticked; an index selection hides the box and
// frees the quantity.
void TFormulCtrl::selectionChanged(const QString& PrintingCaption, bool LimitShown) {
    if (LimitShown) {
        m_view->ShowControl(kLimit);
        if (!m_limitQuantity)
            m_view->DisableControl(kQuantity);
    } else {
        m_view->HideControl(kLimit);
        m_view->EnableControl(kQuantity);
    }
    m_view->SetControlCaption(kPrinting, PrintingCaption);
    MarkChanged();
}

void TFormulCtrl::SelectFullTable() {
    if (!m_recordCtrl)
        return;
    m_recordCtrl->SelectFullTable();
    selectionChanged(captionOf("Limited to"), true);
}

void TFormulCtrl::SelectFromFilter() {
    if (!m_recordCtrl)
        return;
    m_recordCtrl->SelectFromFilter();
    selectionChanged(captionOf("Limited to"), true);
}

void TFormulCtrl::SelectFromIndex() {
    if (!m_recordCtrl)
        return;
    m_recordCtrl->SelectFromIndex();
    selectionChanged(captionOf("Printing of"), false);
}

void TFormulCtrl::ApplyFilter() {
    if (!m_recordCtrl)
        return;
    m_recordCtrl->ApplyFilter();
    MarkChanged();
}

void TFormulCtrl::ShowFilter(const QString& Name) {
    if (m_recordCtrl)
        m_recordCtrl->ShowFilter(Name);
}

void TFormulCtrl::SetCriterValue(int Index, const QString& Text) {
    if (!m_recordCtrl)
        return;
    m_recordCtrl->SetCriterValue(Index, Text);
    MarkChanged();
}

void TFormulCtrl::SelectIndex(const QString& Name) {
    if (!m_recordCtrl)
        return;
    m_recordCtrl->SelectIndex(Name);
    MarkChanged();
}

void TFormulCtrl::FillIndexValues() {
    if (!m_recordCtrl)
        return;
    m_recordCtrl->FillIndexValues();
    MarkChanged();
}

void TFormulCtrl::Search(const QString& Text) {
    if (m_recordCtrl)
        m_recordCtrl->Search(Text);
}

bool TFormulCtrl::IsIndexSelection() const {
    return m_recordCtrl && m_recordCtrl->FromIndex();
}

void TFormulCtrl::SetPrintFront(bool Value) {
    MarkChanged();
    if (m_cardCtrl)
        m_cardCtrl->SetPrintFront(Value);
}

void TFormulCtrl::SetPrintBack(bool Value) {
    MarkChanged();
    if (m_cardCtrl)
        m_cardCtrl->SetPrintBack(Value);
}

void TFormulCtrl::SetEncodeTracks(bool Value) {
    MarkChanged();
    if (m_cardCtrl)
        m_cardCtrl->SetEncodeTracks(Value);
}

// Makes the next print or preview compute everything again. Either pointer may be null: there is
// no view before a form is opened, and no m_info after CloseForm.
void TFormulCtrl::MarkChanged() {
    if (m_view)
        m_view->SetReprint(false);
    m_printed = false;
    if (!m_info)
        return;
    m_info->SetWorkZoneDone(false);
    m_info->SetReuseData(false);
    m_info->SetIdleMode();
}

void TFormulCtrl::ShowPrinterProperties() {
    if (m_printerVar && m_printerVar->PrinterIntf)
        m_printerVar->PrinterIntf->PrinterPropertiesDialog(programState().ApplicationHandle);
    // The dialog's outcome is not known here, so the printed state is dropped even if nothing was
    // changed in it.
    MarkChanged();
}

void TFormulCtrl::SelectTwainSource() {
    ComPtr<ITwain_It> scanner;
    GetTwainIntf(scanner);
    if (!scanner)
        return;
    scanner->OpenSource(programState().ApplicationHandle);
    // Each interface obtained from GetTwainIntf is given back after the source has been opened.
    ReleaseTwainIntf(scanner);
}

void TFormulCtrl::execute(bool Print) {
    if (!m_info || !m_view)
        return;
    // A form that chooses its document has nothing to print before one is chosen; the job would
    // fail on the missing file and end the form.
    if (m_info->GetDocumentFile().isEmpty()) {
        m_view->ShowMessage(TranslateText(QStringLiteral("Choose a document to print.")));
        return;
    }
    const TWaitCursor hourglass;
    // Set for a print only, so RequestEnd and CanClose do not refuse while a preview runs.
    m_printing = Print;
    const QString button = Print ? kPrint : kPreview;
    m_view->DisableControl(button);
    bool indexMode = false;
    if (m_recordCtrl) {
        // The record set is inactive while values are committed and the job runs; it is made
        // active again at the end.
        m_recordCtrl->SetActive(false);
        indexMode = m_recordCtrl->FromIndex();
    }
    bool ok = true;
    // Nothing changed since the last print, so saving, validating and committing are skipped and
    // the job reuses its data.
    if (m_printed) {
        m_info->SetReuseData(true);
    } else {
        if (Print)
            m_view->SetReprint(true);
        saveOptions();
        m_info->SetReuseData(false);
        m_info->SetQuantityIsDataField(m_useQtyField);
        m_info->SetRecordMode(indexMode);
        m_info->SetQuantityIsLimited(m_limitQuantity);
        m_info->SetOutputFile(QString());
        m_info->SetQuantity(m_quantity);
        m_info->SetSelection(QString());
        if (m_inputCtrl) {
            // Input is validated before it is committed, and a failure skips the record and card
            // commits as well as the job. The form stays open with its button enabled again.
            ok = m_inputCtrl->Validate();
            if (ok)
                m_inputCtrl->Commit();
        }
        if (ok && m_recordCtrl)
            ok = m_recordCtrl->Commit();
        if (ok && m_cardCtrl)
            m_cardCtrl->Commit();
    }
    if (ok) {
        // Holds the job's call-back: a failure ends the job, which releases the form's.
        const ComPtr<IDispatch_It> dispatch = m_dispatch;
        bool done = false;
        try {
            if (Print) {
                // The mode is set before the dispatcher is called. A null dispatcher leaves done
                // false and is handled like a failed job.
                m_info->SetPrintMode();
                done = dispatch && dispatch->Print();
            } else {
                m_info->SetPreviewMode();
                done = dispatch && dispatch->Preview();
            }
        } catch (const std::exception&) {
            done = false;
        }
        // A failed job has ended and closed the form: nothing of the job is left to touch.
        if (!m_info)
            return;
        if (!done) {
            // The failed values are never reused: the next print computes them anew.
            m_printing = false;
            m_view->SetReprint(false);
        }
        // The job may have changed the quantity, so it is read back, with 1 as the lowest value.
        m_quantity = std::max(1, m_info->GetQuantity());
    }
    m_printing = false;
    if (m_recordCtrl) {
        m_recordCtrl->SetActive(true);
        // For a table or filter selection, the text in the picking box is applied again once the
        // record set is active.
        if (!m_recordCtrl->FromIndex() && !m_recordCtrl->Query())
            m_view->ApplyPicking(m_view->GetEditText(kPicking));
    }
    m_view->EnableControl(button);
}

void TFormulCtrl::AfterPrint() {
    m_printing = false;
    // Until MarkChanged clears this, the next execute takes the reuse path.
    m_printed = true;
}

void TFormulCtrl::RequestEnd() {
    if (m_printing)
        return;
    // Set before EndJob and Close, because closing can ask CanClose, which then agrees at once and
    // does not end the job a second time.
    m_endRequested = true;
    // The local pointer keeps the dispatcher alive for the whole call, even if CloseForm clears
    // m_dispatch during it.
    if (const ComPtr<IDispatch_It> dispatch = m_dispatch)
        dispatch->EndJob();
    // A job that had ended already no longer closes the form.
    if (m_view)
        m_view->Close();
}

// Three cases: an end already requested agrees, a running print refuses, and otherwise the job is
// ended first and the close then goes ahead.
bool TFormulCtrl::CanClose() {
    if (m_endRequested)
        return true;
    if (m_printing)
        return false;
    RequestEnd();
    return true;
}

void TFormulCtrl::CloseForm() {
    if (m_view)
        m_view->Close();
    // Has to happen while m_info is still held; after the next step the storage could no longer be
    // detached from it.
    if (m_info)
        m_info->SetWorkStorage(nullptr);
    // A null m_info is also how execute sees that the form was closed during its dispatcher call.
    m_info = nullptr;
    m_data = nullptr;
    if (m_dataModule)
        m_dataModule->SetLayer(nullptr);
    // The answer is freed while the tablestore still has the layer it came from.
    m_tablestore.FreeAnswer();
    m_tablestore.SetLayer(nullptr);
    m_drawing = nullptr;
    m_dispatch = nullptr;
}

void TFormulCtrl::ShowForm() {
    if (m_view)
        m_view->ShowModal();
}

void TFormulCtrl::AbortJob() {
    // RequestEnd returns at once while this is set, so it is cleared first. The work files go
    // before RequestEnd too, because ending the job may release m_info, which holds their names.
    m_printing = false;
    deleteWorkFiles();
    RequestEnd();
}

} // namespace vantu::formulary
