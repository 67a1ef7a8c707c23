#pragma once

#include "data/DFields.h"

namespace vantu {
class ITablestore_It;
}

namespace vantu::data {

// A column of the current database record of a print job. The print processes move the
// database layer from record to record; the field only reads the current one.
class TFieldRecord : public TField_Gen {
    VANTU_PERSISTENT(TFieldRecord)
public:
    using TField_Gen::TField_Gen;
    // CreateRecord: as the field service makes record fields.
    TFieldRecord(filer::TComponent* Owner, TRequestField* Link, TRange Range, const QString& Name,
                 const QStringList& Context);

    TCtxtType GetKind() const override { return ctRecord; }
    bool IsVaryingPerLabel() override { return true; }
    // The database layer is there and calls the context valid (codes 0 and 8).
    bool IsContextValid() override;
    // The column's value with the affixes, "True" or "False" for a boolean column, the default
    // value when empty. Value keeps no affixes.
    void GetValue(int32_t First, QString& Text) override;
    uint8_t GetValueType() override;
    int32_t GetMaxLength() override;
    // The first two context lines (the table or query, and the source).
    bool AddContextSources(QStringList& Sources) override;
    // "BiConnection=" in Details at the first line of Reference the context lacks.
    bool CheckConnection(QStringList& Errors, QStringList& Details,
                         const QStringList& Reference) override;
    // An invalid context: its path in Details, the field's name in Errors.
    void CollectErrors(QStringList& Errors, QStringList& Details) override;
    // The source's context lines are appended.
    void Assign(TField_Gen& Source) override;

    // "key=value" lines: SourceName, LDBName, LTableName, QueryName, FieldName, IndexName,
    // JoinName, SPName, FilterName.
    QStringList Ctxt;

private:
    ITablestore_It* tablestore() const;
};

// The value of a "key=value" line of Lines, the key compared without regard to case; empty when
// there is none.
QString contextValue(const QStringList& Lines, const QString& Key);

// The type code of the database layer as a value type: 7, 24 real; 5, 9, 14, 19, 21, 22, 23, 26
// integer; 18 boolean; any other text.
uint8_t valueTypeOfDatabaseType(uint8_t Code);

} // namespace vantu::data
