#include "data/DProcess_Gen.h"

#include "common/zErrorMg.h"
#include "data/DFieldRecord.h"
#include "data/DListField.h"
#include "platform/error/EVantuError.h"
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
        m_produced = m_quantity;
    });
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
            while (!endOfData) {
                if (!Body())
                    break;
                endOfData = true;
                m_database->GoNext(endOfData);
            }
        } catch (...) {
            m_database->Close();
            throw;
        }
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
    const int32_t value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        LogError(QStringLiteral("DProcessQteRFJ"), ClassName, QStringLiteral("Execute"),
                 QStringLiteral("No quantity in the record: ") + text, nullptr, Continuable);
    return ok ? value : 0;
}

} // namespace vantu::data
