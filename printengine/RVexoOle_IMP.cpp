/*
 * Serves an outside client that prints label documents: it keeps a list of open documents, one of
 * them active, and passes document calls to that one. Connect fetches the drawing, data and table
 * services, without which documents cannot be opened, activated or printed. SetActiveDocument
 * loads the filter and index lists of the document's data source; the setters for method,
 * parameter, filter and index then each retry applyDataSelection, which sends a record selection
 * once enough is known. SmartPrint or EndDataSession prints. Calls wrapped in swallowed log their
 * failures, while plain forwarding calls let them reach the client.
 */
#include "printengine/RVexoOle_IMP.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "format/IFormat_It.h"
#include "platform/com/ComObj.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/Persistent.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/UnattendedMessageService.h"
#include "printengine/DynamicIntFactory.h"
#include "printengine/EPrinterW.h"
#include "printengine/IPrinter_It.h"
#include "printengine/PrinterList_Mg.h"
#include "printengine/ROleDocElement.h"
#include "printengine/RSpool.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace vantu::printengine {

namespace {

// In service mode no one answers a box or a file dialog: while it lives, they go to the log.
class TServiceMessages {
public:
    explicit TServiceMessages(bool IsService) {
        if (IsService) {
            m_unattended.emplace();
            m_scoped.emplace(*m_unattended);
        }
    }

private:
    // Empty outside service mode, in which case the message service in force stays as it is.
    std::optional<UnattendedMessageService> m_unattended;
    // Declared after the service it refers to, because members are destroyed in reverse order: the
    // redirection ends before the service it points at goes away.
    std::optional<ScopedMessageService> m_scoped;
};

// Separates the values of an index key in the print parameter.
constexpr QChar KeySeparator(0x00A8);

// Shared by SmartPrint, which logs it and answers false, and EndDataSession, which has no result
// and raises it.
constexpr const char* kPrinterRefused =
    "The printer chosen last was refused: nothing was printed until another is chosen.";

// Failure may be null when Info alone tells the reason, as for a cancelled input form.
void logFailure(const char* Method, const QString& Info, const std::exception* Failure) {
    LogError(QStringLiteral("RVexoOle_In"), QStringLiteral("TVexoOle_In"),
             QString::fromLatin1(Method), Info, Failure, Continuable);
}

// Never returns null: an object that cannot be had in the wanted interface raises, so Connect can
// store the result unchecked.
template <ComInterface I> ComPtr<I> create(const TGUID& ClassId) {
    ComPtr<I> intf = InterfaceCast<I>(CreateComObject(ClassId));
    if (!intf)
        throw EVantuError("class " + ClassId.toString().toStdString() + " is not registered");
    return intf;
}

// Counts the codes below 0x20 and 0x7F, so a line feed (0x0A) or a tab (0x09) is found while a
// space (0x20) passes.
bool hasControlCharacter(const QString& Text) {
    for (const QChar c : Text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// Whether the file is a label document: a compound file whose "Document" stream holds the
// document's properties.
bool isLabelDocument(const QString& FileName) {
    // The static's initialiser runs once, on the first call, so the class is registered before any
    // file is read and not again for later ones.
    static const bool registered = [] {
        filer::RegisterClass<document::TDocDataProperties>();
        return true;
    }();
    (void)registered;
    try {
        bool opened = false;
        document::TDocDataPropertiesNtt file(FileName, opened);
        std::unique_ptr<document::TDocDataProperties> properties;
        return opened && file.ReadDocProperties(properties);
    } catch (const std::exception&) {
        // A file that cannot be read counts as one of another type; the caller shows the same
        // message for both.
        return false;
    }
}

} // namespace

TVexoOle_IMP::TVexoOle_IMP() {
    GeneralInit();
    // The plug-ins stay loaded while the session lives.
    GetFormatIntf(m_format);
    AcquireEvaluatorIntf();
    HoldDriverLibraries();
}

TVexoOle_IMP::~TVexoOle_IMP() {
    ReleaseDriverLibraries();
    ReleaseEvaluatorIntf();
    ReleaseFormatIntf(m_format);
    swallowed("Destroy", [&] { CloseAll(); });
    // CloseAll has already emptied the list unless the drawing service raised, which skips its
    // clearing. The null document is declared before the services and would outlive them if left
    // to member destruction, so it is dropped here too.
    m_documents.clear();
    m_nullDocument.reset();
}

// Work returns nothing, so a caller that needs a result fills a variable captured by reference;
// after a failure that variable keeps its starting value, such as the empty name in
// GetActiveDocument. Only exceptions derived from std::exception are caught.
template <class Work> void TVexoOle_IMP::swallowed(const char* Method, Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        logFailure(Method, QString(), &e);
    }
}

TOleDocElementGe& TVexoOle_IMP::active() {
    if (m_activeIndex >= 0 && size_t(m_activeIndex) < m_documents.size())
        return *m_documents[size_t(m_activeIndex)];
    // Made on first need and then kept, so callers can use the reference without a null test. What
    // a client sets while no document is active lands in this object and is not carried over to a
    // document activated later.
    if (!m_nullDocument)
        m_nullDocument = std::make_unique<TOleDocElementGe>();
    return *m_nullDocument;
}

bool TVexoOle_IMP::connected() const {
    // Connect fills these one after the other, so each has to be tested: after a failed first
    // Connect some may be set and others not.
    return m_drawing && m_data && m_tablestore;
}

void TVexoOle_IMP::Connect(TPrinterVar* PrinterVar) {
    swallowed("Connect", [&] {
        m_drawing = create<IGDIOle_It>(CLASS_GDIOle);
        m_data = create<IData_IT>(CLASS_Data);
        m_tablestore = create<ITablestore_It>(CLASS_Tablestore);
        // Stored last, so a service that cannot be created leaves the earlier printer holder in
        // place. On a first call it then stays null, and SetPrinterPort and PrinterSetup do
        // nothing.
        m_printerVar = PrinterVar;
    });
}

QString TVexoOle_IMP::GetActiveDocument() {
    QString name;
    swallowed("GetActiveDocument", [&] {
        if (m_drawing)
            name = m_drawing->GetDocumentName();
    });
    return name;
}

QString TVexoOle_IMP::GetCurrentFormat() {
    QString name;
    swallowed("GetCurrentFormat", [&] {
        if (m_drawing)
            name = m_drawing->GetFormatName();
    });
    return name;
}

int32_t TVexoOle_IMP::GetDataCount() {
    return active().GetDataCount();
}

QString TVexoOle_IMP::GetPrintOutPutFile() {
    return active().GetOutputFile();
}

int32_t TVexoOle_IMP::GetPrinterPort() {
    // JobPrinter raises when the holder has no printer object; testing first turns that case into
    // 0.
    return m_printerVar && m_printerVar->PrinterIntf ? JobPrinter(m_printerVar).GetPrinterIndex()
                                                     : 0;
}

int32_t TVexoOle_IMP::GetPrintQuantity() {
    return active().GetQuantity();
}

bool TVexoOle_IMP::GetPrintQuantityIsDataField() {
    return active().GetQuantityIsDataField();
}

bool TVexoOle_IMP::GetPrintQuantityIsLimited() {
    return active().GetQuantityIsLimited();
}

QString TVexoOle_IMP::GetDataNames(int32_t Index) {
    return active().GetDataName(Index);
}

QString TVexoOle_IMP::GetDataValues(int32_t Index) {
    return active().GetDataValue(Index);
}

QString TVexoOle_IMP::GetDataValue(const QString& DataName) {
    return active().GetDataValueByName(DataName);
}

// Unlike the other value setters this one has a result, so it catches for itself and reports a
// failure as false as well as in the log.
bool TVexoOle_IMP::SetDataValue(const QString& DataName, const QString& Value) {
    try {
        return active().SetDataValueByName(DataName, Value);
    } catch (const std::exception& e) {
        logFailure("SetDataValue", DataName, &e);
        return false;
    }
}

int32_t TVexoOle_IMP::IndexOfDataName(const QString& DataName) {
    return active().IndexOfDataName(DataName);
}

bool TVexoOle_IMP::SmartPrint() {
    if (!connected())
        return false;
    // Tested before the input form, so that nobody fills in values for a job that cannot print.
    if (m_printerRefused) {
        logFailure("SmartPrint", QString::fromLatin1(kPrinterRefused), nullptr);
        return false;
    }
    const TServiceMessages unattended(m_isService);
    try {
        // The form runs before Print because the values entered there belong to this job; a false
        // answer from it ends the job with nothing printed.
        if (m_useInputForm && !active().ShowInputForm(m_inputFormMode, m_data.get(), m_isService)) {
            logFailure("SmartPrint",
                       QStringLiteral("The input form was cancelled or refused a value"), nullptr);
            return false;
        }
        return active().Print(m_drawing.get(), m_data.get());
    } catch (const std::exception& e) {
        logFailure("SmartPrint", QString(), &e);
        return false;
    }
}

bool TVexoOle_IMP::OpenDocument(const QString& DocName) {
    if (!connected())
        return false;
    const QString publicFile =
        QDir(GetVariableFieldsDirectory()).filePath(QStringLiteral("Public.dat"));
    // Names are compared without regard to case, so "A.lbl" is refused while "a.lbl" is open.
    // Duplicates would make CloseDocument and SetActiveDocument, which find documents by name,
    // ambiguous.
    if (m_docNames.contains(DocName, Qt::CaseInsensitive) || !QFileInfo(DocName).isFile())
        return false;
    const TServiceMessages unattended(m_isService);
    if (!isLabelDocument(DocName)) {
        messages().messageBox(
            TranslateText(QStringLiteral("The specified file")) + QStringLiteral(" \"") + DocName +
                QStringLiteral("\" ") +
                TranslateText(QStringLiteral("cannot be identified as a supported type.")),
            programState().ProductTitle, mtError, mbOK);
        return false;
    }
    std::unique_ptr<TOleDocElement> element;
    try {
        element = std::make_unique<TOleDocElement>(DocName, m_printerVar, m_tablestore.get(),
                                                   m_data.get(), m_drawing.get(), publicFile);
        bool isRecord = false;
        m_data->IsRecord(isRecord);
        // Whether the document has database fields is asked of the data service once the element
        // exists. The error code is set before the throw, so that ServiceError can tell the client
        // why OpenDocument answered false.
        if (isRecord && m_isService) {
            m_serviceError = 1;
            throw EVantuError("a document with database fields cannot be printed by a service");
        }
        m_serviceError = 0;
    } catch (const std::exception& e) {
        logFailure("OpenDocument", DocName, &e);
        element.reset();
        // The drawing service's list stays parallel to the session's.
        swallowed("OpenDocument", [&] { m_drawing->CloseDocument(DocName); });
        return false;
    }
    // Both lists grow only after everything that can refuse the document has passed, and they grow
    // together, so one position means the same document in each. Opening does not activate: the
    // client still calls SetActiveDocument.
    m_documents.push_back(std::move(element));
    m_docNames.append(DocName);
    return true;
}

bool TVexoOle_IMP::CloseDocument(const QString& DocName) {
    if (!connected())
        return false;
    // Searches from the end; at becomes -1 when the name is not open, which includes an empty
    // list.
    qsizetype at = m_docNames.size() - 1;
    while (at >= 0 && m_docNames[at].compare(DocName, Qt::CaseInsensitive) != 0)
        --at;
    if (at < 0)
        return false;
    try {
        // The drawing service goes first: if it refuses, the session keeps its entry and the two
        // lists still match.
        if (!m_drawing->CloseDocument(DocName))
            return false;
        m_data->ReleasePrintInfo();
        m_documents.erase(m_documents.begin() + at);
        m_docNames.removeAt(at);
        // Keeps the active index on the same document after the erase. With document 2 active,
        // closing 0 moves the index to 1, closing 2 sets it to -1 so that active() gives the null
        // document, and closing 3 changes nothing.
        if (at == m_activeIndex)
            m_activeIndex = -1;
        else if (at < m_activeIndex)
            --m_activeIndex;
        return true;
    } catch (const std::exception& e) {
        logFailure("CloseDocument", DocName, &e);
        return false;
    }
}

void TVexoOle_IMP::CloseAll() {
    swallowed("CloseAll", [&] {
        if (m_drawing)
            m_drawing->CloseAllDocuments();
        m_documents.clear();
        m_docNames.clear();
        m_activeIndex = -1;
    });
}

int32_t TVexoOle_IMP::PreviewStart() {
    return active().PreviewStart(m_data.get());
}

// Only the flags fall; the stored method, parameter and positions stay readable through their
// getters.
void TVexoOle_IMP::clearFlags() {
    m_printMethodSet = m_printParamTypeSet = m_printParamSet = false;
    m_dataIndexSet = m_dataFilterSet = m_dataReady = false;
}

// Selecting the document that the drawing service already names changes nothing. Any other open
// document starts with cleared flags, so the print method, parameter type, parameter and filter
// have to be set after this call, not before it, to take part in its selection.
void TVexoOle_IMP::SetActiveDocument(const QString& Name) {
    swallowed("SetActiveDocument", [&] {
        if (!connected() || !m_docNames.contains(Name, Qt::CaseInsensitive) ||
            Name == m_drawing->GetDocumentName())
            return;
        clearFlags();
        // The drawing service's position is used directly as an index into m_documents, which is
        // why both lists must keep the same order.
        m_activeIndex = m_drawing->SelectDocument(Name);
        if (active().ActivateData(m_drawing.get(), m_data.get(), m_tablestore.get())) {
            m_filters.clear();
            m_indexes.clear();
            m_tablestore->GetFiltersList(m_filters);
            m_tablestore->GetIndexList(m_indexes);
            // Set last: a failure while the lists are read leaves the data not ready, and
            // applyDataSelection then sends nothing.
            m_dataReady = true;
        }
    });
}

// A position outside the list is ignored without a log entry and the earlier choice stands; with
// an empty list that is every position.
void TVexoOle_IMP::choose(const char* Method, const QStringList& List, int32_t Index,
                          int32_t& Chosen, bool& Set) {
    swallowed(Method, [&] {
        if (Index < 0 || Index >= List.size())
            return;
        Chosen = Index;
        Set = true;
        applyDataSelection();
    });
}

void TVexoOle_IMP::SetDataIndex(int32_t Index) {
    choose("SetDataIndex", m_indexes, Index, m_dataIndex, m_dataIndexSet);
}

void TVexoOle_IMP::SetDataFilter(int32_t Index) {
    choose("SetDataFilter", m_filters, Index, m_dataFilter, m_dataFilterSet);
}

void TVexoOle_IMP::SetPrintMethod(int32_t Value) {
    swallowed("SetPrintMethod", [&] {
        m_printMethod = Value;
        m_printMethodSet = true;
        applyDataSelection();
    });
}

void TVexoOle_IMP::SetPrintParam(const QString& Value) {
    swallowed("SetPrintParam", [&] {
        m_printParam = Value;
        m_printParamSet = true;
        applyDataSelection();
    });
}

void TVexoOle_IMP::SetPrintParamType(int32_t Value) {
    swallowed("SetPrintParamType", [&] {
        m_printParamType = Value;
        m_printParamTypeSet = true;
        applyDataSelection();
    });
}

// Called after each selection setter, so the client may set them in any order: an incomplete set
// returns quietly and a later setter completes it. The chosen positions outlive a change of
// document and may lie beyond the new lists, hence the size tests below. The lines are built in
// full before they are sent, so a refused key value leaves the table service's selection
// untouched.
void TVexoOle_IMP::applyDataSelection() {
    if (!m_printMethodSet || !m_dataReady || !connected())
        return;
    QStringList lines;
    uint8_t kind = 0;
    bool start = false;
    if (m_printMethod == PRINTMETHOD_DB_ALL) {
        lines << QStringLiteral("IndexName=Primary");
        kind = 1;
        start = true;
    } else if (m_printMethod == PRINTMETHOD_DB_FILTER && m_printParamTypeSet &&
               m_printParamType == PRINTPARAMTYPE_ISINDEX && m_dataFilterSet &&
               m_dataFilter < m_filters.size()) {
        lines << QStringLiteral("FilterName=") + m_filters[m_dataFilter];
        kind = 3;
    } else if (m_printMethod == PRINTMETHOD_DB_INDEX && m_printParamSet &&
               m_dataIndex < m_indexes.size()) {
        const QString index = m_indexes[m_dataIndex];
        QStringList fields;
        m_tablestore->GetIndexFieldNames(index, fields);
        // Every separator closes a value: empty values count, the text after the last
        // separator is the last value.
        QStringList values = (m_printParam + KeySeparator).split(KeySeparator);
        // The separator appended above always leaves one empty piece at the end, which goes here.
        // For "12¨AB" the split gives "12", "AB" and "", leaving two values; an empty parameter
        // leaves one empty value.
        values.removeLast();
        // Each key field needs a value. Surplus values are ignored: three values for a two-field
        // index use the first two.
        if (fields.isEmpty() || values.size() < fields.size())
            return;
        lines << QStringLiteral("IndexName=") + index;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // A key value must not be able to act as another line of the selection.
            if (hasControlCharacter(values[i])) {
                logFailure("ApplyDataSelection",
                           QStringLiteral("The value of the key field %1 holds a control "
                                          "character and is refused.")
                               .arg(fields[i]),
                           nullptr);
                return;
            }
            // For an index "ByLot" over Lot and Size with the values 12 and AB, the lines are
            // "IndexName=ByLot", "Lot=12" and "Size=AB".
            lines << fields[i] + QLatin1Char('=') + values[i];
        }
        kind = 2;
        active().SetRecordMode(true);
    } else {
        return;
    }
    m_tablestore->SetParamters(kind, lines);
    // Only the selection of all records is started here; the filter and index selections are just
    // handed over.
    if (start) {
        bool endOfData = false;
        m_tablestore->Start(endOfData, QString());
    }
}

void TVexoOle_IMP::SetPrinterPort(int32_t Index) {
    swallowed("SetPrinterPort", [&] {
        if (!m_printerVar)
            return;
        // Raised before the attempt and lowered only after it, so an exception from
        // SelectPrinterIndex, which swallowed logs, leaves printing blocked.
        m_printerRefused = true;
        SelectPrinterIndex(Index, *m_printerVar, true);
        m_printerRefused = false;
    });
}

void TVexoOle_IMP::PrinterSetup(int32_t Index) {
    swallowed("PrinterSetup", [&] {
        if (!m_printerVar)
            return;
        SelectPrinterIndex(Index, *m_printerVar, true);
        JobPrinter(m_printerVar).PrinterPropertiesDialog(programState().ApplicationHandle);
    });
}

void TVexoOle_IMP::SetPrintOutPutFile(const QString& File) {
    swallowed("SetPrintOutPutFile", [&] { active().SetOutputFile(File); });
}

void TVexoOle_IMP::SetPrintQuantity(int32_t Quantity) {
    swallowed("SetPrintQuantity", [&] { active().SetQuantity(Quantity); });
}

void TVexoOle_IMP::SetPrintQuantityIsDataField(bool Value) {
    swallowed("SetPrintQuantityIsDataField", [&] { active().SetQuantityIsDataField(Value); });
}

void TVexoOle_IMP::SetPrintQuantityIsLimited(bool Value) {
    swallowed("SetPrintQuantityIsLimited", [&] { active().SetQuantityIsLimited(Value); });
}

void TVexoOle_IMP::SetDataValues(int32_t Index, const QString& Value) {
    swallowed("SetDataValues", [&] { active().SetDataValue(Index, Value); });
}

// The data-ready flag falls with the others, so later setters only store their values until
// SetActiveDocument raises it again. Open documents, the filter and index lists and the service
// mode are kept.
void TVexoOle_IMP::DefaultReset() {
    clearFlags();
    m_printParam.clear();
    m_printParamType = PRINTPARAMTYPE_NOTDEFINED;
    m_printMethod = PRINTMETHOD_NODB;
    m_inputFormMode = 0;
    m_useInputForm = false;
}

void TVexoOle_IMP::PreviewStop() {
    active().PreviewStop();
}

bool TVexoOle_IMP::PreviewNext() {
    return active().PreviewNext();
}

bool TVexoOle_IMP::PreviewPrev() {
    return active().PreviewPrev();
}

void TVexoOle_IMP::PreviewFileName(const QString& FileName) {
    active().SetPreviewFileName(FileName);
}

void TVexoOle_IMP::PreviewZoom(int32_t Zoom) {
    active().SetPreviewZoom(Zoom);
}

void TVexoOle_IMP::SetPreviewMode(int32_t Mode) {
    active().SetPreviewMode(Mode);
}

void TVexoOle_IMP::PreviewSide(int32_t Side) {
    active().SetPreviewSide(Side);
}

// Addresses a document by its position in the open list and leaves the active one unchanged,
// whereas EndDataSession works on the active document. A bad position raises to the client instead
// of being logged.
void TVexoOle_IMP::BeginDataSession(int32_t Index) {
    if (Index < 0 || size_t(Index) >= m_documents.size())
        throw EVantuError("EListError", "List index out of bounds (" + std::to_string(Index) + ")");
    m_documents[size_t(Index)]->BeginDataSession();
}

void TVexoOle_IMP::EndDataSession() {
    // The labels print here.
    if (m_printerRefused)
        throw EPrinterW(QString::fromLatin1(kPrinterRefused));
    // Stays in scope through the printing below, so message boxes raised by it go to the log in
    // service mode.
    const TServiceMessages unattended(m_isService);
    active().EndDataSession(m_drawing.get(), m_data.get());
}

void TVexoOle_IMP::SetEncodeTracks(bool Value) {
    active().SetEncodeTracks(Value);
}

void TVexoOle_IMP::SetPrintRecto(bool Value) {
    active().SetPrintRecto(Value);
}

void TVexoOle_IMP::SetPrintVerso(bool Value) {
    active().SetPrintVerso(Value);
}

} // namespace vantu::printengine
