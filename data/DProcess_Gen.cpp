/*
 * Stores the labels of a print job and keeps the outcome in a produced count and a failure flag.
 * SetParams and a strategy have to be in place before Execute; the strategy makes the labels and
 * counts them. Execute repeats the label by quantity, while walkRecords opens the record
 * selection, checks the bound columns, calls a body for each record and closes the selection. Both
 * work inside guarded, so a std::exception ends as a log entry and a set flag instead of reaching
 * the caller.
 */
#include "data/DProcess_Gen.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DFieldRecord.h"
#include "data/DListField.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"
#include "printengine/IInfoP_It.h"
#include "tablestore/ITablestore_It.h"

namespace vantu::data {

TProcess_Gen::TProcess_Gen(int32_t Quantity, IInfoP_It* Info, bool HasCounters,
                           ITablestore_It* Database, TPAODataFile* PAOFile) {
    SetParams(Quantity, PAOFile, Database);
    m_strategy = TProcessStrategyFactory().CreateCommonStrategy(HasCounters, PAOFile, Info);
}

TProcess_Gen::~TProcess_Gen() = default;

void TProcess_Gen::SetParams(int32_t Quantity, TPAODataFile*, ITablestore_It* Database) {
    m_quantity = Quantity;
    m_database = Database;
}

// Only std::exception is caught; anything else thrown passes on to the caller. ClassName is
// virtual, so the log names the descendant that ran. The flag is not cleared here, so one failure
// marks the process for good.
void TProcess_Gen::guarded(const QString& Unit, const QString& Info,
                           const std::function<void()>& Work) {
    try {
        Work();
    } catch (const std::exception& E) {
        m_failed = true;
        LogError(Unit, ClassName(), QStringLiteral("Execute"), Info, &E, Continuable);
    }
}

void TProcess_Gen::Execute(TListField& Fields, IInfoP_It*) {
    guarded(QStringLiteral("DProcess_Gen"), QStringLiteral("Field Error"), [&] {
        if (Fields.Count() > 0)
            for (int32_t i = 0; i < m_quantity; ++i)
                m_strategy->ProduceLabel(Fields);
        // Reached only when no label raised: after a failure the count keeps its earlier value, 0
        // on a first run.
        m_produced = m_quantity;
    });
}

void TProcess_Gen::CheckBoundFields(TListField& Fields) {
    if (!m_database)
        return;
    QList<TFieldRecord*> checked;
    QStringList missing;
    const auto check = [&](TField_Gen* Field) {
        auto* record = dynamic_cast<TFieldRecord*>(Field->GetBaseField());
        // A record field used directly and again in a formula is tested once, so the user gets one
        // line for it.
        if (!record || checked.contains(record) || !record->IsContextValid())
            return;
        checked << record;
        const QString column = contextValue(record->Ctxt, QStringLiteral("FieldName"));
        if (!m_database->AnswerLacksField(column))
            return;
        const QString query = contextValue(record->Ctxt, QStringLiteral("QueryName"));
        missing << (query.isEmpty()
                        ? TranslateText(QStringLiteral("The table \"%1\" has no field \"%2\"."))
                              .arg(contextValue(record->Ctxt, QStringLiteral("LTableName")), column)
                        : TranslateText(QStringLiteral("The query \"%1\" has no field \"%2\"."))
                              .arg(query, column));
    };
    TListField read;
    for (TField_Gen* field : Fields)
        read.Add(field);
    if (m_fixedFields)
        for (TField_Gen* field : *m_fixedFields)
            read.Add(field);
    for (TField_Gen* field : read) {
        check(field);
        TListField referenced;
        field->GetBaseField()->GetAllReferencedFields(referenced);
        for (TField_Gen* reference : referenced)
            check(reference);
    }
    if (missing.isEmpty())
        return;
    // Its value would be empty on every label, which prints the text's fixed text in its place.
    missing << TranslateText(QStringLiteral("The labels are not printed."));
    messages().messageBox(missing.join(QStringLiteral("\r\n")), QString(), mtError, mbOK);
    // the log's entry keeps to one line
    throw EVantuError("EDatabaseError", missing.join(u' ').toStdString());
}

void TProcess_Gen::walkRecords(TListField& Fields, IInfoP_It* Info, const QString& Unit,
                               const std::function<bool()>& Body) {
    if (Fields.Count() == 0)
        return;
    guarded(Unit, QString(), [&] {
        if (!m_database)
            throw EVantuError("No database layer");
        // A failing layer logs and gives no answer: the walk then ends as on an exhausted
        // selection.
        bool endOfData = true;
        // The selection is closed whatever happens, also when a record raises.
        try {
            m_database->Start(endOfData, Info->GetSelection());
            // Must follow Start, since the columns are looked up in the answer it opens, and
            // precede the first Body, so that no label is stored when a column is lacking.
            CheckBoundFields(Fields);
            while (!endOfData) {
                if (!Body())
                    break;
                // Set again at each step: the loop runs while this is false, so a GoNext that
                // gives no answer would otherwise repeat the same record without end.
                endOfData = true;
                m_database->GoNext(endOfData);
            }
        } catch (...) {
            m_database->Close();
            throw;
        }
        // Outside the try block, so a raise from this Close does not lead to a second one.
        m_database->Close();
        m_produced = m_strategy->GetLabelCount();
        Info->SetQuantity(m_produced);
    });
}

int32_t recordQuantity(TListField& Fields, const QString& ClassName) {
    TField_Gen* field = Fields.FindQuantityField();
    if (field == nullptr || dynamic_cast<TFieldRecord*>(field) == nullptr)
        return 0;
    QString text;
    field->GetValue(0, text);
    bool ok = false;
    // Blanks around the number are dropped: " 12 " gives 12, while "12.5", an empty text or
    // "3000000000", beyond int32_t, is logged and gives 0.
    const int32_t value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        LogError(QStringLiteral("DProcessQteRFJ"), ClassName, QStringLiteral("Execute"),
                 QStringLiteral("No quantity in the record: ") + text, nullptr, Continuable);
    return ok ? value : 0;
}

} // namespace vantu::data
