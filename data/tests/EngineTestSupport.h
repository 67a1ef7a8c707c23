/*
 * Lets a test describe a print job in memory and then look at what the code under test did with
 * it. The test first sets the public members of the two fakes, which answer job settings and play
 * back records, and builds its fields with the small factory functions. After the run it reads the
 * same members for counters, selections and moves. A written values file is decoded by paoStreams,
 * whose result paoLabels narrows to the labels.
 */
#pragma once

// What the tests of the field manager, the print runs and the Data object share: a print
// information that answers what each test sets, a database layer walking a list of records,
// and fields built in a few lines.
#include "DataTestSupport.h"
#include "PaoDecoder.h"

#include "data/DFieldInputStandard.h"
#include "data/DFieldRecord.h"
#include "data/DFolioField.h"
#include "data/zInfoFieldValues.h"
#include "testing/InfoPStub.h"

#include <QJsonArray>

#include <functional>

namespace vantu::datatest {

class TFakeInfo : public testing::TInfoPStub {
public:
    bool GetHasQuantityField() override { return HasQuantityField; }
    void SetHasQuantityField(bool Value) override { HasQuantityField = Value; }
    bool GetUnattended() override { return Unattended; }
    int32_t GetQuantity() override { return Quantity; }
    void SetQuantity(int32_t Value) override { Quantity = Value; }
    bool GetQuantityIsDataField() override { return QuantityIsDataField; }
    bool GetRecordMode() override { return RecordMode; }
    QString GetDataFile() override { return DataFile; }
    bool GetQuantityIsLimited() override { return Limited; }
    TInfoFieldList* GetFieldList() override { return Values.get(); }
    QString GetDocumentFile() override { return DocumentFile; }
    QString GetPublicDataFile() override { return PublicFile; }
    int32_t GetPrinterCounterLimit() override { return CounterLimit; }
    int32_t AddCounter(const QString& Name) override {
        // A name added again gets an index of its own; the first is 0.
        Counters << Name;
        return int32_t(Counters.size() - 1);
    }
    // Appends, so names already in the list stay.
    void GetUsableCounters(QStringList& Names) override { Names << Usable; }
    int32_t GetPrinterCounterMode() override { return CounterMode; }
    // One number stands behind the three questions, so at most one is true, and with 0 all three
    // are false.
    bool IsPreviewMode() override { return Mode == 1; }
    bool IsPrintMode() override { return Mode == 2; }
    bool IsIdleMode() override { return Mode == 3; }
    QString GetSelection() override { return Selection; }

    // Adds a value entered for the job.
    void enter(const QString& Name, const QString& Value) {
        // Until the first entry GetFieldList returns null. Names are not checked, so entering one
        // twice adds two records.
        if (!Values)
            Values = std::make_unique<TInfoFieldValues>();
        auto* record = new TInfoField_Gen;
        record->Name = Name;
        record->Value = Value;
        Values->Add(record);
    }

    bool Unattended = true;
    bool HasQuantityField = true;
    int32_t Quantity = 1;
    bool QuantityIsDataField = false;
    bool RecordMode = false;
    bool Limited = false;
    QString DataFile;
    QString DocumentFile;
    QString PublicFile;
    std::unique_ptr<TInfoFieldValues> Values;
    int32_t CounterLimit = 0;
    QStringList Counters;
    QStringList Usable;
    int32_t CounterMode = 0;
    int Mode = 0; // 1 preview, 2 print, 3 restore
    QString Selection;
};

// Walks Records from Start on; the current one answers GetCurrent.
class TRecordsTablestore : public TFakeTablestore {
public:
    // Goes back to the first record at each call, while Selections, Moves and Closes keep adding
    // up over the runs. Without records the end is reported at once.
    void Start(bool& EndOfData, const QString& Sel) override {
        Selections << Sel;
        m_at = 0;
        EndOfData = !show();
    }
    // With two records the first call moves to the second and the next reports the end; Moves is
    // then 2, as the step past the last record counts too.
    void GoNext(bool& EndOfData) override {
        ++m_at;
        ++Moves;
        EndOfData = !show();
    }
    void Close() override { ++Closes; }
    // With Columns given, the answer has those columns and lacks every other.
    bool AnswerLacksField(const QString& FieldName) override {
        // With Columns empty, no column is lacking. Case is ignored here, but GetCurrent looks a
        // column up by its exact spelling.
        return !Columns.isEmpty() && !Columns.contains(FieldName, Qt::CaseInsensitive);
    }
    void GetCurrent(const QString& FieldName, QVariant& Value) override {
        // Runs before the value is fetched, so a callback that changes Record affects this very
        // read.
        if (OnRead)
            OnRead();
        TFakeTablestore::GetCurrent(FieldName, Value);
    }
    // Called whenever a record field reads the current record.
    std::function<void()> OnRead;

    QList<QMap<QString, QVariant>> Records;
    QStringList Columns;
    QStringList Selections;
    int Moves = 0;
    int Closes = 0;

private:
    bool show() {
        // Past the end Record is left alone, so GetCurrent goes on answering from the last record.
        if (m_at >= Records.size())
            return false;
        Record = Records[m_at];
        return true;
    }
    int m_at = 0;
};

inline std::unique_ptr<data::TFieldInputStandard>
inputField(const QString& Name, const QString& Value, data::TRange Range = data::rPrivate) {
    auto field = std::make_unique<data::TFieldInputStandard>();
    field->Name = Name;
    field->Value = Value;
    field->Range = Range;
    return field;
}

inline std::unique_ptr<data::TFieldRecord> recordField(data::TRequestField* Request,
                                                       const QString& Name, const QString& Column) {
    // The source is fixed as Sales; a Column of "Price" adds "FieldName=Price".
    return std::make_unique<data::TFieldRecord>(
        nullptr, Request, data::rPrivate, Name,
        QStringList{"SourceName=Sales", "FieldName=" + Column});
}

// A numeric counter of Digits digits around Field.
inline std::unique_ptr<data::TFolioField> counterOn(std::unique_ptr<data::TField_Gen> Field,
                                                    int Digits, data::TMode Mode,
                                                    const QString& Current = {},
                                                    int CopyCount = 1) {
    auto counter = std::make_unique<data::TFolioField>();
    // The counter takes the field over; Field is not to be used after this.
    counter->Decorate(std::move(Field));
    counter->Folio->BaseType = data::btNumeric;
    counter->Folio->Base = QStringLiteral("0123456789");
    counter->Folio->NbDigit = Digits;
    counter->Folio->CopyCount = CopyCount;
    counter->FolioMode = Mode;
    counter->CurrentValue = Current;
    return counter;
}

// The values of each stream of a print-values file, by stream name.
inline QMap<QString, QStringList> paoStreams(const QString& File) {
    QMap<QString, QStringList> streams;
    const QJsonObject decoded = decodePaoFile(File);
    for (auto it = decoded.begin(); it != decoded.end(); ++it) {
        QStringList values;
        // Each stream is an array whose element 1 holds the values; element 0 is not read. A value
        // that is not a string comes out as empty text.
        for (const QJsonValue& v : it.value().toArray().at(1).toArray())
            values << v.toString();
        streams.insert(it.key(), values);
    }
    return streams;
}

// The label streams only, in label order.
inline QList<QStringList> paoLabels(const QMap<QString, QStringList>& Streams) {
    QList<QStringList> labels;
    // Counts up instead of walking the map, which sorts by text and would put Lbl10 before Lbl2.
    // The first missing number ends the list: Lbl1, Lbl2 and Lbl4 give two labels.
    for (int k = 1; Streams.contains("Lbl" + QString::number(k)); ++k)
        labels << Streams.value("Lbl" + QString::number(k));
    return labels;
}

} // namespace vantu::datatest
