// The fake collaborators of a print job, served under their real class identifiers.
#include "printengine/testing/PrintJobFakes.h"

#include "barcode/linear/Linearcode.h"
#include "common/VantuInterface.h"
#include "data/IData_IT.h"
#include "data/zInfoFieldValues.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "formulary/IFormul_It.h"
#include "formulary/IOleFormul_It.h"
#include "platform/com/ComServer.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "tablestore/ITablestore_It.h"
#include "testing/DataStub.h"
#include "testing/TablestoreStub.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/automation/IPreview_It.h"
#include "vantu/automation/PrintElements.h"
#include "vantu/document/ZStructuredFile.h"

#include <QFile>
#include <QFileInfo>

using namespace vantu;
using namespace vantu::testing;
using vantu::document::TStructuredFile;

namespace {

// The one state that all fakes of this library share. They read it at the moment of each call, so
// a test can change an answer between two calls, and the logs of several objects of one class run
// together.
TPrintJobFakeState State;

// Counts the fakes alive: LiveObjects is back at its earlier value once the last reference to each
// is released. TPrintJobFakeState::reset also sets the count to 0, so a reset while fakes still
// live makes it go negative when they are destroyed.
template <class Base> class TCounted : public Base {
public:
    TCounted() { ++State.LiveObjects; }
    ~TCounted() override { --State.LiveObjects; }
};

// Writes the print-values file as the variable data engine does.
class TFakeData : public TCounted<TDataStub> {
public:
    // The job record kept here is what InquireFields reads its mode, data file and quantity from,
    // so this call comes first.
    void InitPrint(ITablestore_It*, IInfoP_It* Info) override { m_info = Info; }
    void IsRecord(bool& Value) override { Value = State.HasRecordFields; }
    // The names are kept in the given order, and GetListFieldInput answers in that order.
    void SetListField(const QStringList& Names, bool& Ok) override {
        State.DataCalls << "SetListField " + Names.join(',');
        m_names = Names;
        Ok = true;
    }
    void IsExistField(const QString& Name, bool& Exists) override {
        Exists = State.DataFields.contains(Name);
    }
    // Allocates one field per name of the last SetListField and leaves the objects to the caller,
    // since the fake keeps no pointer to them.
    void GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) override {
        for (const QString& name : m_names) {
            const qsizetype at = State.DataFields.indexOf(name);
            auto* field = new TInfoField_Gen;
            field->Name = name;
            // A name that is not in DataFields gets an empty value, and so does one without a
            // first value: with DataFields A, B and FieldValues "1", A gets "1" and B an empty
            // string.
            field->Value = at >= 0 ? State.FieldValues.value(at) : QString();
            List->append(field);
        }
        Ok = true;
    }
    // The binding lines of the document's record fields.
    void GetRecordBinding(uint8_t& Result, QStringList& Strings) override {
        Strings += State.RecordFields;
        // Here 1 means that there are no record fields and 0 that Strings received some.
        Result = State.RecordFields.isEmpty() ? 1 : 0;
    }
    void VerifieValueFieldInput(const QString& Name, const QString& Value, bool& Ok) override {
        State.DataCalls << "Verify " + Name + "=" + Value;
        // The whole "name=value" text is compared, case included: "Price=0" in RefusedInputs
        // refuses 0 for Price and still takes 00.
        Ok = !State.RefusedInputs.contains(Name + "=" + Value);
    }
    void ReleasePrintInfo() override { State.DataCalls << "ReleasePrintInfo"; }
    // Logs the run mode and the data file, then writes the print-values file from the state. The
    // answer is true whatever was written.
    bool InquireFields() override {
        ++State.InquireCalls;
        // The modes are asked in this order and the first that holds is logged.
        State.InquireModes << (m_info->IsPreviewMode() ? "preview"
                               : m_info->IsPrintMode() ? "print"
                               : m_info->IsIdleMode()  ? "idle"
                                                       : "none");
        State.DataFiles << m_info->GetDataFile();
        // Replaces the names and labels a test may have set by those of the job's field list. Two
        // fields and a quantity of 3 give three labels, each with the same two values; a quantity
        // of 0 gives no label at all.
        if (State.FieldLabels) {
            // Only a printing session runs the fakes with FieldLabels: its field list is ours.
            const auto* fields = static_cast<const TInfoFieldValues*>(m_info->GetFieldList());
            State.VariableNames.clear();
            State.Labels.clear();
            QStringList values;
            for (int32_t i = 0; i < fields->Count(); ++i) {
                State.VariableNames << fields->Items(i)->Name;
                values << fields->Items(i)->Value;
            }
            for (int n = 0; n < m_info->GetQuantity(); ++n)
                State.Labels << values;
        }
        writePrintValues(m_info->GetDataFile(), State.FixedNames, State.FixedValues,
                         State.VariableNames, State.Labels);
        return true;
    }

private:
    ComPtr<IInfoP_It> m_info;
    QStringList m_names;
};

class TFakeTablestore : public TCounted<vantu::testing::TTablestoreStub> {
public:
    // Logs the opening, for example "InitAnswer 2: A|B", and gives the answer the test chose.
    uint8_t InitAnswer(uint8_t Kind, const QStringList& Fields, WId) override {
        State.TablestoreCalls
            << QStringLiteral("InitAnswer %1: %2").arg(Kind).arg(Fields.join('|'));
        return State.InitAnswerResult;
    }
    uint8_t SetParamters(uint8_t Kind, const QStringList& Params) override {
        State.TablestoreCalls << QStringLiteral("%1: %2").arg(Kind).arg(Params.join('|'));
        return 0;
    }
    // Reports that the data is not at its end, so the caller goes on as with a record at hand.
    void Start(bool& EndOfData, const QString&) override {
        State.TablestoreCalls << "Start";
        EndOfData = false;
    }
    void GetFiltersList(QStringList& Names) override { Names += State.Filters; }
    void GetIndexList(QStringList& Names) override { Names += State.Indexes; }
    // Answers 0 for an index the test described and 1 for another, in which case Fields stays as
    // it was.
    uint8_t GetIndexFieldNames(const QString& IndexName, QStringList& Fields) override {
        Fields += State.IndexFields.value(IndexName);
        return State.IndexFields.contains(IndexName) ? 0 : 1;
    }
};

class TFakeOleForm : public TCounted<TInterfacedObject<IOleFormul_It>> {
public:
    // Opens no window: the call is logged with its mode and answered as accepted.
    bool ShowInputForm(IInfoP_It*, IData_IT*, int32_t Mode, bool) override {
        State.OleFormCalls << "Run " + QString::number(Mode);
        return true;
    }
};

// Runs the test's script as the operator would work the form.
class TFakeForm : public TCounted<TInterfacedObject<IFormul_It>> {
public:
    // Takes its arguments in another order than RunStandardForm; both end in run, which finishes
    // the whole script before the form call returns.
    bool RunCustomForm(const QString&, IInterface* Info, WId, TPrinterVar* PrinterVar, IInterface*,
                       IInterface* Dispatch, IInterface*, IInterface* Data) override {
        State.FormCalls << "RunCustomForm";
        run(Info, PrinterVar, Dispatch, Data);
        return true;
    }
    bool RunStandardForm(IInterface* Info, IInterface* Data, WId, TPrinterVar* PrinterVar,
                         IInterface*, IInterface* Dispatch, IInterface*) override {
        State.FormCalls << "RunStandardForm";
        run(Info, PrinterVar, Dispatch, Data);
        return true;
    }
    void AfterPrint() override { State.FormCalls << "AfterPrint"; }
    // Detaches the work storage from the job while the job record is still held, then drops both
    // references. A second call finds no job and is only logged.
    void CloseForm() override {
        State.FormCalls << "CloseForm";
        if (m_info)
            m_info->SetWorkStorage(nullptr);
        m_info = nullptr;
        m_dispatch = nullptr;
    }
    void ShowForm() override {}
    // Deletes the job's files and ends the job, which closes the form.
    void AbortJob() override {
        State.FormCalls << "AbortJob";
        // The files go before EndJob, because closing the form clears m_info and with it the way
        // to their names.
        if (m_info) {
            QFile::remove(m_info->GetDataFile());
            QFile::remove(m_info->GetWorkFile());
        }
        // EndJob closes the form, and CloseForm clears m_dispatch. The local reference keeps the
        // dispatcher alive until its own call has returned.
        if (const ComPtr<IDispatch_It> dispatch = m_dispatch)
            dispatch->EndJob();
    }

private:
    // Keeps the job and the dispatcher for AbortJob and CloseForm, then plays the operator's part.
    // TFormCall carries bare pointers, which the references held here and in the members back, so
    // a script must not keep them after it returns.
    void run(IInterface* Info, TPrinterVar* PrinterVar, IInterface* Dispatch, IInterface* Data) {
        m_info = ComPtr<IInterface>(Info).query<IInfoP_It>();
        m_dispatch = ComPtr<IInterface>(Dispatch).query<IDispatch_It>();
        const ComPtr<IData_IT> data = ComPtr<IInterface>(Data).query<IData_IT>();
        TFormCall call{m_info.get(), m_dispatch.get(), PrinterVar, data.get()};
        // A script replaces the default sequence completely: it has to call Print and EndJob
        // itself when the test wants them.
        if (State.Script) {
            State.Script(call);
            return;
        }
        m_dispatch->Print();
        m_dispatch->EndJob();
    }

    ComPtr<IInfoP_It> m_info;
    ComPtr<IDispatch_It> m_dispatch;
};

// A short string of the linear barcode library.
QByteArray shortString(const QString& Text) {
    // The length stands in the first byte, so the text is cut at 255 characters: "00001" becomes a
    // byte of value 5 and the five digits.
    const QByteArray bytes = Text.toLatin1().left(255);
    return char(bytes.size()) + bytes;
}

// Draws each label of the sheet: its values as text, and the first of them as a Code 128
// symbol under it, from the label's position. A printer-language printer gets them as the
// print elements of a text and a Code 128, which its driver writes in the printer's language.
class TFakeGdi : public TCounted<TInterfacedObject<IGDI_It>> {
public:
    void BeginPrint(IInfoP_It* Info) override {
        State.GdiCalls << "BeginPrint";
        m_info = Info;
        // The native printer keeps the job for its driver.
        if (TPrinterVar* holder = Info->GetPrinterVar(); holder && holder->PrinterIntf)
            holder->PrinterIntf->SetJobInfo(Info);
        // The work file is read from the job's own storage, so the job must have its work storage
        // before BeginPrint. PrintPage depends on m_work, which exists only from here to EndPrint.
        const ComPtr<IStorage> storage = Info->GetWorkStorage().query<IStorage>();
        m_work = std::make_unique<TStructuredFile>(storage->GetStorage());
    }
    void PrintPage(TPrinterVar* PrinterVar) override {
        State.GdiCalls << "PrintPage";
        // The hook comes before the side, the copy count and the streams are read, so what it
        // changes in the job already shows on this sheet.
        if (State.OnPrintPage)
            State.OnPrintPage(*m_info);
        State.Sides << m_info->GetCurrentSide();
        State.CopyCounts << m_info->GetCopyCount();
        const QList<QPoint> offsets = readOffsets();
        const QList<QStringList> labels = readLabels();
        // The printer is asked for both interfaces. The one it doesn't serve stays null and its
        // branch below is skipped.
        ComPtr<IPrinter_It> printer = PrinterVar->PrinterIntf.query<IPrinter_It>();
        ComPtr<IPrinterNative_It> native = PrinterVar->PrinterIntf.query<IPrinterNative_It>();
        QList<TDrawnLabel> sheet;
        for (qsizetype i = 0; i < offsets.size(); ++i) {
            // Labels are matched to positions by index. With 24 offsets and 20 labels the last
            // four positions have no values and draw FixedText.
            const QStringList values = i < labels.size() ? labels[i] : QStringList();
            // The text shows all values, such as "A00001 1.95", while the symbol drawn below
            // encodes only the first, "A00001".
            const QString text = values.isEmpty() ? State.FixedText : values.join(' ');
            sheet.append({offsets[i], text});
            if (printer)
                draw(*printer, offsets[i], text,
                     values.isEmpty() ? State.FixedText : values.first());
            // A field the driver cannot write fails its label: the printer refuses the next
            // page or the document's end.
            if (native)
                elements().PrintLabel(*native, drvengine::testing::counterLabel(text, offsets[i]));
            // Jobs with a side mode get the side's name under the symbol, whose bars begin at 90
            // and are 120 high, so they end above 240.
            if (printer && m_info->GetSideMode() != 0)
                printer->TextOutW(offsets[i].x() + 30, offsets[i].y() + 240,
                                  m_info->GetCurrentSide() == 0 ? "Front" : "Back");
        }
        // Each call adds one entry, even when the sheet had no position, so Sheets, Sides and
        // CopyCounts stay in step.
        State.Sheets.append(sheet);
    }
    // Drops the work file reader and the print elements; the next BeginPrint opens a new reader,
    // and elements makes its object again when needed.
    void EndPrint() override {
        State.GdiCalls << "EndPrint";
        m_work.reset();
        m_elements.reset();
    }
    // The labels' values come from the data engine: the document holds no counter the printer
    // could run itself.
    bool CheckNativeObjects(IInfoP_It*) override { return false; }
    void LoadFormatData(IInfoP_It*, TFormatData* Target) override {
        Target->Assign(State.DocumentFormat);
    }
    QString GetFormatName(IInfoP_It*) override { return State.FormatName; }
    QString GetFormatNameOf(const QString&) override { return State.FormatName; }
    // This fake never fills m_names, so the name and linked-file queries answer an empty list, not
    // null. The pointer is valid as long as the object lives.
    const QStringList* GetVariableNames(IInfoP_It*) override { return &m_names; }
    const QStringList* GetVariableNamesOf(const QString&) override { return &m_names; }
    QString GetPrinterNameOf(const QString&) override { return {}; }
    const QStringList* GetLinkedFilesOf(const QString&) override { return &m_names; }
    bool HasAcquireImageOf(const QString&) override { return false; }
    bool HasStripeDataOf(const QString&) override { return false; }

private:
    // The stream holds one list of integers, x and y in turn: 10, 20, 300, 20 gives the positions
    // (10, 20) and (300, 20).
    QList<QPoint> readOffsets() {
        const QString stream = QStringLiteral("Offsets");
        QList<QPoint> offsets;
        m_work->OpenRead(stream);
        m_work->ReadValue(stream, document::vkReadListBegin);
        while (!m_work->EndOfList(stream)) {
            m_work->ReadValue(stream, document::vkInteger);
            // Copied at once, because reading y overwrites IntegerValue.
            const int32_t x = m_work->IntegerValue;
            m_work->ReadValue(stream, document::vkInteger);
            offsets.append(QPoint(x, m_work->IntegerValue));
        }
        m_work->CloseStreams();
        return offsets;
    }
    // The labels with values, in stream order, as the print views read them.
    QList<QStringList> readLabels() {
        QList<QStringList> labels;
        // The streams are numbered from 1. One without values is left out and the later ones move
        // up: when Lbl2 is empty, the values of Lbl3 go to the second position.
        const int count = m_work->CountElements(QStringLiteral("Lbl"), 3);
        for (int n = 1; n <= count; ++n) {
            const QString stream = QStringLiteral("Lbl") + QString::number(n);
            m_work->OpenRead(stream);
            if (m_work->ReadValue(stream, document::vkWideStringList) &&
                !m_work->WideStringListValue.isEmpty())
                labels.append(m_work->WideStringListValue);
            m_work->CloseStream(stream);
        }
        return labels;
    }
    static void draw(IPrinter_It& Printer, QPoint At, const QString& Text, const QString& Code) {
        Printer.SetFontName(QStringLiteral("DejaVu Sans"));
        Printer.SetFontSize(12);
        Printer.TextOutW(At.x() + 30, At.y() + 20, Text);
        // Held in a variable so that the bytes outlive the call that reads them through a bare
        // pointer.
        const QByteArray data = shortString(Code);
        TMonoBitmap* bars = GetC128hBitmapLine(reinterpret_cast<const uint8_t*>(data.constData()));
        // Without a bitmap the label keeps its text and gets no bars; there is nothing to free.
        if (bars == nullptr)
            return;
        // Each bitmap column becomes a strip 3 units wide, and neighbouring set columns join into
        // one bar.
        constexpr int Module = 3;
        Printer.SetBrushColor(0x000000);
        Printer.SetBrushStyle(0);
        // Only the first row of the bitmap is read, highest bit first. Column 10 is bit 0x20 of
        // byte 1 and is drawn 40 + 10 × 3 = 70 units right of the label's position.
        for (int x = 0; x < bars->Width; ++x)
            if (bars->Bits[x / 8] & (0x80 >> (x % 8)))
                Printer.FillRect(QRect(At.x() + 40 + x * Module, At.y() + 90, Module, 120));
        // The bitmap belongs to the caller and goes back through the barcode library's own
        // function.
        FreeMonoBitmap(bars);
    }

    // The print elements, served by this library's class table as the program serves its own.
    drvengine::testing::TTestDrawing& elements() {
        // Made at the first label for a native printer, with the element classes registered
        // beforehand. A job on another printer never registers them.
        if (!m_elements) {
            automation::RegisterPrintElementClasses();
            m_elements = std::make_unique<drvengine::testing::TTestDrawing>();
        }
        return *m_elements;
    }

    ComPtr<IInfoP_It> m_info;
    std::unique_ptr<TStructuredFile> m_work;
    std::unique_ptr<drvengine::testing::TTestDrawing> m_elements;
    QStringList m_names;
};

// The automation documents service: any file opens as a document of the state's format and
// variables, unless the state names it unreadable; the drawing is that of the document drawing
// fake.
class TFakeGdiOle : public TCounted<TInterfacedObject<IGDIOle_It>> {
public:
    // The drawing fake is created directly, not through its factory. It counts itself too, so one
    // documents service adds 2 to LiveObjects.
    TFakeGdiOle() : m_draw(new TFakeGdi) {}
    ~TFakeGdiOle() override { State.OleDocuments.clear(); }
    void BeginPrint(IInfoP_It* Info) override { m_draw->BeginPrint(Info); }
    void PrintPage(TPrinterVar* PrinterVar) override { m_draw->PrintPage(PrinterVar); }
    void EndPrint() override { m_draw->EndPrint(); }
    bool CheckNativeObjects(IInfoP_It* Info) override { return m_draw->CheckNativeObjects(Info); }
    void LoadFormatData(IInfoP_It* Info, TFormatData* Target) override {
        m_draw->LoadFormatData(Info, Target);
    }
    // Empty until SelectDocument has found an open document, as opening one does not select it.
    QString GetFormatName() override { return m_current >= 0 ? State.FormatName : QString(); }
    const QStringList* GetVariableNames() override {
        // The list is rebuilt at each call in the member the answer points to, so a pointer from
        // an earlier call shows the new content. "@QTY" is left out, and without a selected
        // document the answer is null.
        m_names = State.DataFields;
        m_names.removeAll(QStringLiteral("@QTY"));
        return m_current >= 0 ? &m_names : nullptr;
    }
    QString GetPrinterName() override { return m_current >= 0 ? State.OlePrinterName : QString(); }
    QString GetDocumentName() override {
        return m_current >= 0 ? m_documents.value(m_current) : QString();
    }
    bool OpenDocument(IInfoP_It* Info) override {
        const QString name = Info->GetDocumentFile();
        State.OleCalls << "OpenDocument " + QFileInfo(name).fileName();
        // A document already open is refused whatever the case of its name, while Unreadable must
        // match exactly. The attempt is logged in either case.
        if (indexOf(name) >= 0 || State.Unreadable.contains(name))
            return false;
        m_documents << name;
        State.OleDocuments = m_documents;
        return true;
    }
    bool CloseDocument(const QString& Name) override {
        State.OleCalls << "CloseDocument " + QFileInfo(Name).fileName();
        const qsizetype at = indexOf(Name);
        if (at < 0)
            return false;
        m_documents.removeAt(at);
        State.OleDocuments = m_documents;
        // Keeps the selection on the same document. With A, B, C open and C selected (2), closing
        // A moves C to 1; closing C itself leaves none selected.
        if (at == m_current)
            m_current = -1;
        else if (at < m_current)
            --m_current;
        return true;
    }
    int32_t SelectDocument(const QString& Name) override {
        // An unknown name gives -1 and so also ends the earlier selection.
        m_current = int32_t(indexOf(Name));
        return m_current;
    }
    int32_t CloseAllDocuments() override {
        State.OleCalls << "CloseAllDocuments";
        m_documents.clear();
        State.OleDocuments.clear();
        m_current = -1;
        return 0;
    }

private:
    qsizetype indexOf(const QString& Name) const {
        for (qsizetype i = 0; i < m_documents.size(); ++i)
            if (m_documents[i].compare(Name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // Each service its own documents; the state shows those of the last one changed.
    QStringList m_documents;
    ComPtr<TFakeGdi> m_draw;
    QStringList m_names;
    // Index into m_documents, or -1 while no document is selected.
    int32_t m_current = -1;
};

// Shows nothing and only logs, with the quantity at Prepare so that a test can tell how many
// labels the preview was asked for. Both ShowPreview and Prepare answer 1.
class TFakePreview : public TCounted<TInterfacedObject<IPreview_It>> {
public:
    int32_t ShowPreview() override {
        State.PreviewCalls << "ShowPreview";
        return 1;
    }
    void GetHandlers(TPreviewHandlers&) override {}
    int32_t Prepare(IInfoP_It* Info) override {
        State.PreviewCalls << "Prepare " + QString::number(Info->GetQuantity());
        return 1;
    }
    void SetPreviewMode(int32_t Mode) override {
        State.PreviewCalls << "SetPreviewMode " + QString::number(Mode);
    }
    void SetOutputFileName(const QString&) override {}
    void SetZoom(int32_t) override {}
};

// These objects are constructed when the library is loaded. State stands above them in the same
// file, so it is constructed before them and destroyed after them.
TComObjectFactory<TFakeData> dataFactory(CLASS_Data, "TFakeData", "Data_It");
TComObjectFactory<TFakeTablestore> tablestoreFactory(CLASS_Tablestore, "TFakeTablestore",
                                                     "Tablestore_It");
TComObjectFactory<TFakeForm> formFactory(CLASS_Formul, "TFakeForm", "Formul_It");
TComObjectFactory<TFakeGdi> gdiFactory(CLASS_GDI, "TFakeGdi", "GDI_It");
TComObjectFactory<TFakeGdiOle> gdiOleFactory(CLASS_GDIOle, "TFakeGdiOle", "GDIOle_It");
TComObjectFactory<TFakeOleForm> oleFormFactory(CLASS_OleFormul, "TFakeOleForm", "OleFormul_It");
TComObjectFactory<TFakePreview> previewFactory(CLASS_Preview, "TFakePreview", "Preview_It");

} // namespace

// C linkage keeps the plain name that PrintJobFakeStateExport holds for the lookup, and the
// visibility attribute exports it even from a build that hides symbols. The state is static: the
// caller must not delete it, nor use it once the library is unloaded.
extern "C" __attribute__((visibility("default"))) TPrintJobFakeState* PrintJobFakeState() {
    return &State;
}

VANTU_COM_SERVER_EXPORTS()
