/*
 * Takes one document from opening through field input and preview to printing. The settings live
 * in an information record that is handed to the drawing, the data source, the preview and the
 * dispatcher, and m_fields points into the field list this record owns. Setters that affect the
 * label values mark them as stale, so that they are computed again. Print runs a dispatcher and
 * gathers the resulting data in a work file, which EndDataSession prints as one job after
 * BeginDataSession has switched the record to data only.
 */
#include "printengine/ROleDocElement.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zPrinterFonts.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "data/IIniFile_It.h"
#include "data/zInfoFieldValues.h"
#include "formulary/IOleFormul_It.h"
#include "platform/com/ComObj.h"
#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "printengine/RDataFileMg.h"
#include "printengine/RDispatchStd.h"
#include "printengine/RSpool.h"
#include "printengine/RWorkFolder.h"
#include "printengine/RWorkZone.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/automation/IPreview_It.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantu::printengine {

namespace {

// Joins the field list only when it is asked for and the data source reports that it exists.
const QString QuantityField = QStringLiteral("@QTY");

// A null result of the cast raises here, so callers can use the pointer without testing it.
template <ComInterface I> ComPtr<I> create(const TGUID& ClassId) {
    ComPtr<I> intf = InterfaceCast<I>(CreateComObject(ClassId));
    if (!intf)
        throw EVantuError("class " + ClassId.toString().toStdString() + " is not registered");
    return intf;
}

// Logs without rethrowing, so the caller goes on to its cleanup.
void logFailure(const char* Method, const std::exception& Failure) {
    LogError(QStringLiteral("ROleDocElement"), QStringLiteral("TOleDocElement"),
             QString::fromLatin1(Method), QString(), &Failure, Continuable);
}

// The section of the format library whose "Name" is the document's format, in any letter case;
// empty when the library holds none.
QString formatOfLibrary(const QString& Library, const QString& FormatName) {
    const ComPtr<IIniFile_It> library = GetIniFile(Library);
    // A library that cannot be had and a document without a format name both end as an empty
    // answer, which the constructor turns into an error.
    if (!library || FormatName.isEmpty())
        return {};
    QStringList sections;
    library->ReadSections(sections);
    for (const QString& section : sections) {
        const QString name = library->ReadString(section, QStringLiteral("Name"), QString());
        // The library's own spelling is returned, not the document's: a document asking for "a4
        // wide" gets "A4 Wide" if the library writes it so. The first match wins.
        if (name.compare(FormatName, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

} // namespace

TOleDocElement::TOleDocElement(const QString& DocName, TPrinterVar* PrinterVar,
                               ITablestore_It* Tablestore, IData_IT* Data, IGDIOle_It* Drawing,
                               const QString& PublicFile) {
    m_info = create<IInfoP_It>(CLASS_InfoP);
    // Must come before the setters, because a reset clears the document name and the printer name.
    m_info->Reset();
    m_info->SetPrinterVar(PrinterVar);
    m_info->SetFormatLibrary(GetLabelsLibraryName());
    m_info->SetPublicDataFile(PublicFile);
    m_info->SetDocumentFile(DocName);
    SetJobWorkFiles(*m_info);
    m_info->SetOutputFile(QString());
    m_info->SetUnattended(true);

    if (!Drawing->OpenDocument(m_info.get()))
        throw EVantuError("the document " + DocName.toStdString() + " cannot be read");
    Drawing->SelectDocument(DocName);
    const QString format = formatOfLibrary(GetLabelsLibraryName(), Drawing->GetFormatName());
    if (format.isEmpty())
        throw EVantuError("the format \"" + Drawing->GetFormatName().toStdString() +
                          "\" of the document is not in the format library");
    m_info->SetFormatName(format);

    // Without a printer the record keeps an empty printer name and a resolution of 0. With one,
    // the name is read back from the printer in use, since the one named in the document may not
    // be known.
    if (PrinterVar != nullptr) {
        SelectPrinterIfKnown(Drawing->GetPrinterName(), *PrinterVar);
        IPrinter_ItGe& printer = JobPrinter(PrinterVar);
        m_info->SetPrinterName(printer.GetPrinterName());
        m_info->SetResolutionX(printer.GetLogPixelsX());
        m_info->SetResolutionY(printer.GetLogPixelsY());
    }
    m_info->SetQuantity(1);

    // The data source is given the record before loadFields asks it about fields; ActivateData
    // keeps the same order.
    Data->InitPrint(Tablestore, m_info.get());
    loadFields(Drawing, Data, false);
    m_previewZoom = 100;
    // Only the last suffix is replaced, in the document's own folder: "tag.v2.doc" gives
    // "tag.v2.bmp".
    m_previewFile = QFileInfo(DocName).dir().filePath(QFileInfo(DocName).completeBaseName() +
                                                      QStringLiteral(".bmp"));
    // Opening selects no document.
    Drawing->SelectDocument(QString());
}

TOleDocElement::~TOleDocElement() {
    // The preview and the work file object are let go before the files and their folder are
    // removed. The folder goes last, and its name is then cleared in the record.
    PreviewStop();
    m_workFile.reset();
    if (m_info) {
        QFile::remove(m_info->GetDataFile());
        QFile::remove(m_info->GetWorkFile());
        RemoveJobWorkFolder(m_info->GetWorkFolder());
        m_info->SetWorkFolder(QString());
    }
}

// Replaces the record's field list with the input fields of the drawing's variables. A drawing
// without variables leaves an empty list and HasVariables false.
void TOleDocElement::loadFields(IGDIOle_It* Drawing, IData_IT* Data, bool WithQuantityField) {
    auto fields = std::make_unique<TInfoFieldValues>();
    // The pointer is taken before release hands the list to the record; from then on it is
    // borrowed and valid until the next SetFieldList.
    m_fields = fields.get();
    m_info->SetFieldList(fields.release());
    m_info->SetReuseData(false);
    const QStringList* names = Drawing->GetVariableNames();
    if (names == nullptr || names->isEmpty()) {
        m_info->SetHasVariables(false);
        return;
    }
    QStringList list = *names;
    bool ok = false;
    // The input fields are asked for further down on the basis of this list, so it has to be set
    // first.
    Data->SetListField(list, ok);
    bool quantity = false;
    if (WithQuantityField)
        Data->IsExistField(QuantityField, quantity);
    // The test keeps the name from appearing twice when the drawing already uses it. The longer
    // list must then be set again to take effect.
    if (quantity && !list.contains(QuantityField)) {
        list.append(QuantityField);
        Data->SetListField(list, ok);
    }
    QList<TInfoField_Gen*> inputs;
    Data->GetListFieldInput(&inputs, ok);
    for (TInfoField_Gen* field : inputs)
        m_fields->Add(field);
    m_info->SetHasVariables(true);
}

// Marks the computed label values as stale; with variables present and no data reuse,
// NeedsWorkZone then answers true.
void TOleDocElement::changed() {
    m_info->SetWorkZoneDone(false);
}

int32_t TOleDocElement::GetDataCount() {
    return m_fields ? m_fields->Count() : 0;
}

QString TOleDocElement::GetDocumentName() {
    return m_info->GetDocumentFile();
}

int32_t TOleDocElement::GetQuantity() {
    return m_info->GetQuantity();
}

QString TOleDocElement::GetOutputFile() {
    return m_info->GetOutputFile();
}

bool TOleDocElement::GetQuantityIsDataField() {
    return m_info->GetQuantityIsDataField();
}

bool TOleDocElement::GetQuantityIsLimited() {
    return m_info->GetQuantityIsLimited();
}

bool TOleDocElement::GetRecordMode() {
    return m_info->GetRecordMode();
}

QString TOleDocElement::GetDataName(int32_t Index) {
    // An index outside the list gives an empty text instead of an error.
    return Index >= 0 && Index < GetDataCount() ? m_fields->Items(Index)->Name : QString();
}

QString TOleDocElement::GetDataValue(int32_t Index) {
    return Index >= 0 && Index < GetDataCount() ? m_fields->Items(Index)->Value : QString();
}

// Ignores letter case and returns the first match. The -1 for an unknown name can go straight into
// GetDataValue, which answers an empty text for it.
int32_t TOleDocElement::IndexOfDataName(const QString& Name) {
    for (int32_t i = 0; i < GetDataCount(); ++i)
        if (m_fields->Items(i)->Name.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TOleDocElement::SetQuantity(int32_t Value) {
    // Writing the value already held does not make the label values stale; the other setters that
    // call changed() compare first as well.
    if (m_info->GetQuantity() != Value) {
        m_info->SetQuantity(Value);
        changed();
    }
}

void TOleDocElement::SetOutputFile(const QString& Name) {
    // The label values stay valid here, because only the destination changes.
    m_info->SetOutputFile(Name);
}

void TOleDocElement::SetQuantityIsDataField(bool Value) {
    if (m_info->GetQuantityIsDataField() != Value) {
        m_info->SetQuantityIsDataField(Value);
        changed();
    }
}

void TOleDocElement::SetQuantityIsLimited(bool Value) {
    if (m_info->GetQuantityIsLimited() != Value) {
        m_info->SetQuantityIsLimited(Value);
        changed();
    }
}

void TOleDocElement::SetRecordMode(bool Value) {
    if (m_info->GetRecordMode() != Value) {
        m_info->SetRecordMode(Value);
        changed();
    }
}

void TOleDocElement::SetDataValue(int32_t Index, const QString& Value) {
    if (Index < 0 || Index >= GetDataCount())
        return;
    // A reference into the record's list, so the assignment below edits the field in place.
    QString& value = m_fields->Items(Index)->Value;
    if (value != Value) {
        value = Value;
        changed();
    }
}

QString TOleDocElement::GetDataValueByName(const QString& Name) {
    return GetDataValue(IndexOfDataName(Name));
}

bool TOleDocElement::SetDataValueByName(const QString& Name, const QString& Value) {
    const int32_t index = IndexOfDataName(Name);
    if (index < 0)
        return false;
    SetDataValue(index, Value);
    return true;
}

// Loads the fields again, now with the quantity field, and binds the record fields to the table.
// False means that the data is no record, has no usable binding or was refused by the table; the
// fields are already replaced by then.
bool TOleDocElement::ActivateData(IGDIOle_It* Drawing, IData_IT* Data, ITablestore_It* Tablestore) {
    QFile::remove(m_info->GetDataFile());
    m_info->SetWorkZoneDone(false);
    m_info->SetRecordMode(false);
    Data->InitPrint(Tablestore, m_info.get());
    loadFields(Drawing, Data, true);
    bool isRecord = false;
    Data->IsRecord(isRecord);
    if (!isRecord)
        return false;
    // The record fields the data source must give, as the record variables bind them.
    uint8_t result = 1;
    QStringList recordFields;
    // The result starts at 1, so a call that leaves it untouched counts as a failure.
    Data->GetRecordBinding(result, recordFields);
    if (result != 0 || recordFields.isEmpty())
        return false;
    if (Tablestore->InitAnswer(1, recordFields, programState().ApplicationHandle) != 0)
        return false;
    // Needed because loadFields sets this to false for a drawing without variables, while a bound
    // record still brings values.
    m_info->SetHasVariables(true);
    return true;
}

// Returns true only for a run that reached the completed stage with at least one label. Exceptions
// derived from std::exception are logged and answered false.
bool TOleDocElement::Print(IGDIOle_It* Drawing, IData_IT* Data) {
    bool done = false;
    try {
        m_info->SetWorkZoneDone(false);
        // Recto alone gives 1 and verso alone gives 2. Both set or neither set gives 3, so
        // clearing both flags does not suppress the print.
        m_info->SetSideMode(m_printRecto && !m_printVerso   ? 1
                            : m_printVerso && !m_printRecto ? 2
                                                            : 3);
        m_info->SetEncodeTracks(m_encodeTracks);
        // Removes the data left by an earlier run before this one starts.
        QFile::remove(m_info->GetDataFile());
        TDispatchStd dispatcher;
        dispatcher.ResetStage();
        if (dispatcher.GetStage() == stStarted) {
            dispatcher.Run(m_info.get(), Drawing, Data);
            // Reached only when Run did not raise, so a failed run adds nothing to the collected
            // labels. The first run creates the work file object and later ones append to it.
            if (m_workFile)
                m_workFile->Append(m_info->GetDataFile(), m_info->GetQuantity());
            else
                m_workFile =
                    std::make_unique<TDataFileMg>(m_info->GetDataFile(), m_info->GetQuantity());
        }
        done = dispatcher.GetStage() == stCompleted;
        // A job of no label printed nothing: the document's records were none (an empty
        // table, a filter or a selection that keeps none) or no label was asked for.
        if (done && m_info->GetQuantity() <= 0) {
            done = false;
            LogError(QStringLiteral("ROleDocElement"), QStringLiteral("TOleDocElement"),
                     QStringLiteral("Print"),
                     QStringLiteral("No label to print: ") + m_info->GetDocumentFile(), nullptr,
                     Continuable);
        }
    } catch (const std::exception& e) {
        logFailure("Print", e);
    }
    // Runs after success and failure alike. The data file stays until the next print, ActivateData
    // or the destructor.
    QFile::remove(m_info->GetWorkFile());
    return done;
}

// Returns false, with the computed values left as they were, when the form answers false.
bool TOleDocElement::ShowInputForm(int32_t Mode, IData_IT* Data, bool Unattended) {
    const ComPtr<IOleFormul_It> form = create<IOleFormul_It>(CLASS_OleFormul);
    if (!form->ShowInputForm(m_info.get(), Data, Mode, Unattended))
        return false;
    // The values may have changed: the next print computes them anew.
    changed();
    return true;
}

// Ends a running preview, computes the label values if needed and returns the page count given by
// the preview service.
int32_t TOleDocElement::PreviewStart(IData_IT* Data) {
    PreviewStop();
    SetJobWorkFiles(*m_info);
    // Counters run by the printer force the computation even when the values are otherwise up to
    // date.
    if (m_info->NeedsWorkZone() || m_info->GetPrinterCounters()) {
        TWorkZone(Data, m_info.get()).ComputeForPreview();
        // Values computed for the preview must not pass for those of a print, so the next job
        // computes its own.
        m_info->SetWorkZoneDone(false);
    }
    ComPtr<IPreview_It> preview = create<IPreview_It>(CLASS_Preview);
    preview->SetPreviewMode(m_previewMode);
    // The file before the pages are prepared, as the service asks.
    preview->SetOutputFileName(m_previewFile);
    const int32_t pages = preview->Prepare(m_info.get());
    // In mode 0 the preview is shown and not kept, so the navigation, zoom and side methods have
    // nothing to act on afterwards.
    if (m_previewMode == 0) {
        preview->ShowPreview();
        return pages;
    }
    m_preview = preview;
    m_previewHandlers = TPreviewHandlers();
    m_preview->GetHandlers(m_previewHandlers);
    m_preview->SetZoom(m_previewZoom);
    // The handlers are optional, so each is tested before it is called.
    if (m_previewHandlers.Redraw)
        m_previewHandlers.Redraw();
    return pages;
}

void TOleDocElement::PreviewStop() {
    // The handlers came from the preview object and are dropped before the reference to it.
    m_previewHandlers = TPreviewHandlers();
    m_preview = nullptr;
}

bool TOleDocElement::PreviewNext() {
    // Without a preview the answer is true, meaning the end, so a caller looping over pages stops
    // at once.
    if (!m_preview || !m_previewHandlers.NextPage)
        return true;
    // Stays true unless the handler says otherwise. The handler also updates the range of labels
    // on the page.
    bool end = true;
    m_previewHandlers.NextPage(end, m_firstLabel, m_lastLabel);
    return end;
}

bool TOleDocElement::PreviewPrev() {
    if (!m_preview || !m_previewHandlers.PreviousPage)
        return true;
    bool end = true;
    m_previewHandlers.PreviousPage(end, m_firstLabel, m_lastLabel);
    return end;
}

void TOleDocElement::SetPreviewFileName(const QString& Name) {
    // Remembered even with no preview open, so the next PreviewStart uses it; the zoom works the
    // same way.
    m_previewFile = Name;
    if (m_preview)
        m_preview->SetOutputFileName(Name);
}

void TOleDocElement::SetPreviewZoom(int32_t Percent) {
    m_previewZoom = Percent;
    if (m_preview)
        m_preview->SetZoom(Percent);
}

void TOleDocElement::SetPreviewSide(int32_t Side) {
    // Nothing is remembered here: without an open preview the side is ignored.
    if (m_preview && m_previewHandlers.Side)
        m_previewHandlers.Side(Side);
}

void TOleDocElement::BeginDataSession() {
    // While this is set, a dispatcher run computes the label values without printing them, and
    // Print collects the data.
    m_info->SetDataOnly(true);
}

// Prints the collected labels as one job, lending the record the work file and its count for that
// run. Without a work file it only leaves the data-only state.
void TOleDocElement::EndDataSession(IGDIOle_It* Drawing, IData_IT* Data) {
    if (!m_workFile) {
        m_info->SetDataOnly(false);
        return;
    }
    // The file is closed before its name and count are handed to the job that reads it.
    m_workFile->Close();
    // Has to precede the run, which would otherwise stop short of printing.
    m_info->SetDataOnly(false);
    // The work file holds the labels the session collected: a preview made since must not
    // have them computed again, with the values and counters of now.
    m_info->SetWorkZoneDone(true);
    m_info->SetWorkZonePending(false);
    const QString dataFile = m_info->GetDataFile();
    const int32_t quantity = m_info->GetQuantity();
    m_info->SetDataFile(m_workFile->WorkFileName());
    m_info->SetQuantity(m_workFile->Count());
    // The exception is caught here so that the file removal and the restoring of the record below
    // still take place.
    try {
        TDispatchStd dispatcher;
        dispatcher.ResetStage();
        if (dispatcher.GetStage() == stStarted)
            dispatcher.Run(m_info.get(), Drawing, Data);
    } catch (const std::exception& e) {
        logFailure("EndDataSession", e);
    }
    QFile::remove(m_info->GetWorkFile());
    QFile::remove(m_workFile->WorkFileName());
    // The next Print starts a fresh collection. The name was needed for the removal above, so the
    // object goes only now.
    m_workFile.reset();
    // Puts back the record's own data file and quantity, which the run had replaced with those of
    // the collection.
    m_info->SetDataFile(dataFile);
    m_info->SetQuantity(quantity);
}

} // namespace vantu::printengine
