/*
 * Lets a test run a data-entry form without printer, database or saved job. A test fills the
 * public members of a fake beforehand, the form reads them through the interface it would use in
 * the program, and the test then inspects the stored values or the Calls lists. The fakes hold no
 * pointers to one another; the data object only reads the document name from the job passed to
 * InitPrint. Order matters in two places: SetListField decides which records GetListFieldInput
 * makes, and Start copies the layer's rows into the model the grids read.
 */
#pragma once

// The collaborators of a data-entry form, over the stubs of platform/testing: a job information
// record that keeps what the form sets, a variable data object with the document's fields, a
// database layer serving a few rows, a drawing object answering for the document, a dispatcher
// that records the form's calls, and a printer.
#include "common/VantuInterface.h"
#include "common/zEnumDefs.h"
#include "data/zInfoFieldCustom.h"
#include "data/zInfoFieldStandard.h"
#include "data/zInfoFieldValueList.h"
#include "data/zInfoFieldValues.h"
#include "platform/testing/QtPrinters.h"
#include "printengine/IDispatch_It.h"
#include "testing/DataStub.h"
#include "testing/InfoPStub.h"
#include "testing/PrinterStubs.h"
#include "testing/TablestoreStub.h"
#include "vantu/automation/IGDI_It.h"

#include <QIdentityProxyModel>
#include <QMap>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace vantu::formulary::testing {

// Keeps what the form hands to the job.
class TFakeInfo : public vantu::testing::TInfoPStub {
public:
    // The job owns its field list: a list given to SetFieldList must come from new and must not be
    // deleted elsewhere while it is set.
    ~TFakeInfo() override { delete FieldList; }
    // The holder is only pointed to and not freed here, unlike the field list, so its owner must
    // keep it alive while the job is in use.
    void SetPrinterVar(TPrinterVar* Value) override { PrinterVar = Value; }
    TPrinterVar* GetPrinterVar() override { return PrinterVar; }
    bool GetHasVariables() override { return HasVariables; }
    void SetHasVariables(bool Value) override { HasVariables = Value; }
    int32_t GetQuantity() override { return Quantity; }
    void SetQuantity(int32_t Value) override { Quantity = Value; }
    bool GetQuantityIsDataField() override { return UseQtyField; }
    void SetQuantityIsDataField(bool Value) override { UseQtyField = Value; }
    bool GetRecordMode() override { return RecordMode; }
    void SetRecordMode(bool Value) override { RecordMode = Value; }
    bool GetQuantityIsLimited() override { return Limited; }
    void SetQuantityIsLimited(bool Value) override { Limited = Value; }
    QString GetDataFile() override { return DataFile; }
    QString GetWorkFile() override { return WorkFile; }
    TInfoFieldList* GetFieldList() override { return FieldList; }
    void SetFieldList(TInfoFieldList* Value) override {
        // Setting the same list again must not free it, or the pointer stored below would dangle.
        // A different list, or null, frees the old one.
        if (Value != FieldList)
            delete FieldList;
        FieldList = Value;
    }
    bool GetReuseData() override { return ReuseData; }
    void SetReuseData(bool Value) override { ReuseData = Value; }
    QString GetDocumentFile() override { return DocumentFile; }
    void SetDocumentFile(const QString& Value) override { DocumentFile = Value; }
    QString GetFormatName() override { return FormatName; }
    void SetFormatName(const QString& Value) override { FormatName = Value; }
    QString GetPrinterName() override { return PrinterName; }
    void SetPrinterName(const QString& Value) override { PrinterName = Value; }
    QString GetOutputFile() override { return OutputFile; }
    void SetOutputFile(const QString& Value) override { OutputFile = Value; }
    void SetWorkStorage(IInterface* Value) override {
        // Only whether a storage was given is recorded. The pointer itself is not kept, so this
        // fake does not prolong the storage's life.
        Calls << (Value ? "SetWorkStorage" : "SetWorkStorage none");
    }
    bool GetWorkZoneDone() override { return WorkZoneDone; }
    void SetWorkZoneDone(bool Value) override { WorkZoneDone = Value; }
    void SetSideMode(uint8_t Value) override { SideMode = Value; }
    uint8_t GetSideMode() override { return SideMode; }
    void SetEncodeTracks(bool Value) override { EncodeTracks = Value; }
    bool GetEncodeTracks() override { return EncodeTracks; }
    // The three mode setters overwrite one text, so Mode tells the last mode asked for and stays
    // empty until one of them is called.
    void SetPreviewMode() override { Mode = "preview"; }
    void SetPrintMode() override { Mode = "print"; }
    void SetIdleMode() override { Mode = "idle"; }
    void SetSelection(const QString& Value) override { Selection = Value; }
    QString GetSelection() override { return Selection; }

    // The records of the input fields the job owns.
    TInfoFieldValues* Fields() { return dynamic_cast<TInfoFieldValues*>(FieldList); }

    TPrinterVar* PrinterVar = nullptr;
    bool HasVariables = false;
    int32_t Quantity = 1;
    bool UseQtyField = false;
    bool RecordMode = false;
    bool Limited = false;
    // No setter is overridden here for the data file and the work file: a test writes both paths
    // directly before the form asks for them.
    QString DataFile;
    QString WorkFile;
    // Null until the form hands over a list. Fields() also answers null when the list is of
    // another type than TInfoFieldValues.
    TInfoFieldList* FieldList = nullptr;
    bool ReuseData = false;
    QString DocumentFile;
    QString FormatName;
    QString PrinterName;
    // A start value other than empty lets a test tell a form that stored an empty name from one
    // that never called the setter. Selection starts the same way.
    QString OutputFile = QStringLiteral("unset");
    bool WorkZoneDone = false;
    uint8_t SideMode = 0;
    bool EncodeTracks = false;
    QString Mode;
    QString Selection = QStringLiteral("unset");
    QStringList Calls;
};

// One input field of the document.
struct TInputField {
    QString Name;
    // Decides which of the members below count: makeRecord reads Values only for ctValueList and
    // Mask only for ctCustomed.
    TCtxtType Kind = ctStandard;
    QString Prompt;
    QString DefaultValue;
    QStringList Values; // a value list's
    QString Mask;       // a masked field's
    QString Value;
};

// Creates the record class that fits the kind, sets what only that class has through the derived
// pointer, then fills the shared members through the base. A kind other than ctValueList and
// ctCustomed gets a standard record but keeps its own Kind value. The record comes from new and no
// pointer to it is kept here, so the caller must see to its release.
inline TInfoField_Gen* makeRecord(const TInputField& F) {
    TInfoField_Gen* record = nullptr;
    if (F.Kind == ctValueList) {
        auto* list = new TInfoFieldValueList;
        list->Values = F.Values;
        record = list;
    } else if (F.Kind == ctCustomed) {
        auto* custom = new TInfoFieldCustom;
        custom->Mask = F.Mask;
        record = custom;
    } else {
        record = new TInfoFieldStandard;
    }
    record->Name = F.Name;
    record->Kind = F.Kind;
    record->Prompt = F.Prompt;
    record->DefaultValue = F.DefaultValue;
    record->Value = F.Value;
    return record;
}

// The document's input fields and record fields; refuses the values it is told to.
class TFakeData : public vantu::testing::TDataStub {
public:
    // Replaces the names of the previous call. It has to run before GetListFieldInput, which makes
    // records only for the names kept here.
    void SetListField(const QStringList& Names, bool& Ok) override {
        Calls << "SetListField " + Names.join(',');
        ListNames = Names;
        Ok = true;
    }
    void IsRecord(bool& Value) override { Value = HasRecords; }
    void IsExistField(const QString& Name, bool& Exists) override {
        Exists = Existing.contains(Name);
    }
    // The records follow the order of Inputs, not that of the names asked for: with inputs A, B, C
    // and the names C, A the list receives A, then C. A name without an input is skipped and Ok is
    // still true. Each call makes new records and appends them to what the list already holds.
    void GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) override {
        for (const TInputField& f : Inputs)
            if (ListNames.contains(f.Name))
                List->append(makeRecord(f));
        Ok = true;
    }
    void GetRecordBinding(uint8_t& Result, QStringList& Strings) override {
        Strings += Binding;
        // The code is 0 when there is a binding to describe and 1 when there is none; in the
        // second case Strings is left as it came.
        Result = Binding.isEmpty() ? 1 : 0;
    }
    // Info is dereferenced and must not be null. The layer is ignored.
    void InitPrint(ITablestore_It*, IInfoP_It* Info) override {
        Calls << "InitPrint " + Info->GetDocumentFile();
    }
    // The value is noted before it is judged, so Checked also holds the refused ones. A refusal
    // needs the exact pair: "Size=9" in Refused rejects 9 for Size and nothing else.
    void VerifieValueFieldInput(const QString& Name, const QString& Value, bool& Ok) override {
        Checked << Name + "=" + Value;
        Ok = !Refused.contains(Name + "=" + Value);
    }

    QList<TInputField> Inputs;
    bool HasRecords = false;
    QStringList Existing;  // fields that exist ("@QTY")
    QStringList Binding;   // the record fields' description
    QSet<QString> Refused; // "name=value"
    QStringList ListNames;
    QStringList Checked;
    QStringList Calls;
};

// Rows handed out in parts of 255 as the program's answer grids read them: a view holds only
// the rows fetched so far.
class TFetchedInParts : public QIdentityProxyModel {
public:
    // A source of 600 rows shows 255 at first, 510 after one fetch and 600 after the second.
    static constexpr int Part = 255;
    void Show(QAbstractItemModel* Source) {
        // The count is set before the source, because setSourceModel resets the proxy and attached
        // views then ask for rowCount. A null source leaves no rows.
        m_fetched = Source ? std::min(Part, Source->rowCount()) : 0;
        setSourceModel(Source);
    }
    int rowCount(const QModelIndex& Parent = {}) const override {
        // A valid parent has no rows, since the answer is a flat table. For the root only the
        // fetched count is told, even though the source already holds more.
        return Parent.isValid() || !sourceModel() ? 0 : m_fetched;
    }
    bool canFetchMore(const QModelIndex& Parent) const override {
        return !Parent.isValid() && sourceModel() && m_fetched < sourceModel()->rowCount();
    }
    void fetchMore(const QModelIndex& Parent) override {
        // Without this check a call with everything fetched would announce an insertion whose last
        // row lies before its first, for example 600 to 599.
        if (!canFetchMore(Parent))
            return;
        const int to = std::min(m_fetched + Part, sourceModel()->rowCount());
        // The range is inclusive, so going from 255 to 510 announces rows 255 to 509. The count
        // may change only between the begin and end calls, so that views see the old size before
        // and the new one after.
        beginInsertRows({}, m_fetched, to - 1);
        m_fetched = to;
        endInsertRows();
    }

private:
    int m_fetched = 0;
};

// A database layer of a few rows, its filters and indexes; records what it is asked.
class TFakeLayer : public vantu::testing::TTablestoreStub {
public:
    uint8_t InitAnswer(uint8_t Kind, const QStringList& Fields, WId) override {
        // The fields are joined with a bar, so kind 2 with Code and Size reads "InitAnswer 2:
        // Code|Size".
        Calls << QStringLiteral("InitAnswer %1: %2").arg(Kind).arg(Fields.join('|'));
        // The answer does not depend on the arguments: it is 0 unless the test sets another code
        // to play a failure. SetParamters does the same with ParamsCode.
        return AnswerCode;
    }
    uint8_t SetParamters(uint8_t Kind, const QStringList& Params) override {
        // The entry carries no method name, only the kind and the parameters, which is what tells
        // it from the InitAnswer entries.
        Calls << QStringLiteral("%1: %2").arg(Kind).arg(Params.join('|'));
        return ParamsCode;
    }
    void GetFiltersList(QStringList& Names) override { Names += Filters; }
    // QMap keeps its keys sorted, so the names come in that order whatever the order of insertion.
    void GetIndexList(QStringList& Names) override { Names += Indexes.keys(); }
    // An unknown index adds no fields and answers 1, a known one answers 0.
    uint8_t GetIndexFieldNames(const QString& Index, QStringList& Fields) override {
        Fields += Indexes.value(Index);
        return Indexes.contains(Index) ? 0 : 1;
    }
    // Puts the cursor on the first row and rebuilds the grid model. The selection is recorded but
    // filters nothing, so a test must put just the rows it expects into Rows.
    void Start(bool& EndOfData, const QString& Selection) override {
        Calls << "Start " + Selection;
        m_row = 0;
        EndOfData = Rows.isEmpty();
        fillAnswer();
    }
    // The answer read again, as the layer does when it orders it anew: only its first part is
    // fetched.
    void Reread() { fillAnswer(); }
    // The rows for the grids, as they stood at the last Start.
    QAbstractItemModel* AnswerModel(uint8_t Which) override {
        // Both accepted numbers lead to the same model. It is a member of the layer, so callers
        // must not delete it or use it after the layer is gone.
        return Which == 1 || Which == 3 ? &m_shown : nullptr;
    }
    // The end is reported on stepping past the last row: with two rows, the first call after Start
    // answers false and the second true.
    void GoNext(bool& EndOfData) override {
        ++m_row;
        EndOfData = m_row >= Rows.size();
    }
    // Reads Rows directly, not the grid's copy, so a row added after Start is seen here at once
    // and by the grids only after the next fill. Past the end the value is an invalid QVariant.
    void GetCurrent(const QString& Field, QVariant& Value) override {
        Value = m_row < Rows.size() ? Rows[m_row].value(Field) : QVariant();
    }
    // This call and the two after it leave rows, cursor and grid model as they are, so a test can
    // still look at them afterwards.
    void Close() override { Calls << "Close"; }
    void FreeAnswer() override { Calls << "FreeAnswer"; }
    void UnFilter() override { Calls << "UnFilter"; }
    void SetCriterValue(int32_t Index, const QString& Value) override {
        Calls << QStringLiteral("SetCriterValue %1 %2").arg(Index).arg(Value);
    }
    void GetDefaultFilter(QString& Name) override { Name = DefaultFilter; }

    uint8_t AnswerCode = 0;
    QString DefaultFilter;
    uint8_t ParamsCode = 0;
    QStringList Filters;
    QMap<QString, QStringList> Indexes;
    QList<QVariantMap> Rows;
    QStringList Calls;

private:
    // The columns are the union of the rows' fields in the order first met: a row with Code and
    // Size followed by one with Code and Weight gives Code, Size, Weight.
    void fillAnswer() {
        QStringList fields;
        for (const QVariantMap& row : Rows)
            for (const QString& field : row.keys())
                if (!fields.contains(field))
                    fields << field;
        // The proxy lets go of the model while it is rebuilt, so that the clearing and the
        // appended rows do not reach the views one by one.
        m_shown.Show(nullptr);
        m_answer.clear();
        m_answer.setColumnCount(int(fields.size()));
        m_answer.setHorizontalHeaderLabels(fields);
        for (const QVariantMap& row : Rows) {
            QList<QStandardItem*> items;
            // A field the row lacks gives an empty text, which keeps the later cells under their
            // own headers.
            for (const QString& field : fields)
                items << new QStandardItem(row.value(field).toString());
            m_answer.appendRow(items);
        }
        // Attaching again starts the count over, so a grid that had fetched further falls back to
        // the first part.
        m_shown.Show(&m_answer);
    }
    int m_row = 0;
    QStandardItemModel m_answer;
    // Declared after the model it shows, so it is destroyed before it.
    TFetchedInParts m_shown;
};

// The document's variables, format, printer, stripe data and scanned picture.
class TFakeGdi : public TInterfacedObject<IGDI_It> {
public:
    void BeginPrint(IInfoP_It*) override {}
    void PrintPage(TPrinterVar*) override {}
    void EndPrint() override {}
    bool CheckNativeObjects(IInfoP_It*) override { return false; }
    void LoadFormatData(IInfoP_It*, TFormatData*) override {}
    QString GetFormatName(IInfoP_It*) override { return QStringLiteral("Ten"); }
    QString GetFormatNameOf(const QString&) override { return QStringLiteral("Ten"); }
    // The caller gets a pointer to the member, so it sees later changes to Names and must not
    // outlive this object.
    const QStringList* GetVariableNames(IInfoP_It*) override { return &Names; }
    const QStringList* GetVariableNamesOf(const QString&) override { return &Names; }
    QString GetPrinterNameOf(const QString&) override { return PrinterName; }
    // A member is needed because a pointer is returned; a local list would be gone by the time the
    // caller reads it.
    const QStringList* GetLinkedFilesOf(const QString&) override { return &m_none; }
    bool HasAcquireImageOf(const QString&) override { return Acquires; }
    bool HasStripeDataOf(const QString&) override { return Stripe; }

    QStringList Names;
    QString PrinterName;
    bool Acquires = false;
    bool Stripe = false;

private:
    QStringList m_none;
};

// Records the form's calls; a print can fail as the job's failures do, by raising or by
// answering false.
class TFakeDispatch : public TInterfacedObject<IDispatch_It> {
public:
    enum TFailure { fNone, fRaise, fFalse };
    void SetJob(printengine::TDFNof*) override {}
    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    bool Print() override { return call("Print"); }
    bool Preview() override { return call("Preview"); }
    // The entry is written before the hook runs, so it is there even if the hook closes the form.
    // Failure has no effect here.
    void EndJob() override {
        Calls << "EndJob";
        if (OnEnd)
            OnEnd();
    }
    void Reserved10(const QString&, IInterface*, const QString&) override {}

    TFailure Failure = fNone;
    QStringList Calls;
    std::function<void()> OnPrint; // runs inside Print (the job's page loop)
    std::function<void()> OnEnd;   // the job's end (it closes the form)

private:
    // Print and Preview share this path, so the hook and the failure apply to both. The call is
    // recorded and the hook has run before the failure shows, as with a job that breaks after work
    // has begun.
    bool call(const char* What) {
        Calls << QString::fromLatin1(What);
        if (OnPrint)
            OnPrint();
        if (Failure == fRaise)
            throw std::runtime_error("the printer refused the job");
        return Failure != fFalse;
    }
};

// A printer with its list, one-sided unless told.
class TFakePrinter : public vantu::testing::TPrinterStub<IPrinter_It> {
public:
    QString GetPrinterName() override { return Name; }
    // The name is stored without a look at Printers, so a test can also select a printer that is
    // not listed.
    void SetPrinterName(const QString& Value) override { Name = Value; }
    QStringList GetPrinters() override { return Printers; }
    bool IsDuplex() override { return Duplex; }
    // Counts the requests and opens no window, which would block the test.
    void PrinterPropertiesDialog(WId) override { ++PropertiesShown; }

    QString Name = QStringLiteral("Page");
    QStringList Printers{QStringLiteral("Page"), QStringLiteral("Zebra")};
    bool Duplex = false;
    int PropertiesShown = 0;
};

} // namespace vantu::formulary::testing
