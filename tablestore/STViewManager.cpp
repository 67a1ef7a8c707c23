/*
 * Turns a context of names into an open answer and walks through its records. TViewManager looks
 * the definitions up in the model, hangs them on the context and has TCreateAnswer open database
 * and table or query through one TAccesBD. TNavRepData then writes the table statement into the
 * module's answer dataset, and reads from that same dataset. The order of calls matters: open
 * first, then choose index and keys, then start or seek, then alternate GetValue and Next. Opening
 * codes 0 and 8 both let the work go on, and most exceptions on the way end as code 3 or false.
 */
#include "tablestore/STViewManager.h"

#include "common/zWaitCursor.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STModelObject.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace vantu::tablestore {

namespace {

// A key value as the answer connection compares it: SQLite keeps dates and times as ISO texts.
QVariant boundKey(const QVariant& Value, bool Iso) {
    return Iso ? SqliteValue(Value) : Value;
}

// Looks at the stored type, not at the content: a text "12" is no number here. That is why
// sameValue asks for one numeric side only and then tries to convert both.
bool isNumber(const QVariant& Value) {
    switch (Value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Whether a field's value is the key's: numbers as numbers, the rest as the engine's texts.
bool sameValue(const QVariant& Field, const QVariant& Key) {
    // Two nulls match, a null and a value do not.
    if (Field.isNull() || Key.isNull())
        return Field.isNull() && Key.isNull();
    // A numeric field 5 and a key text "5.0" both convert to 5.0 and match, though their texts
    // differ. With the key "abc" the conversion fails and the text comparison below decides.
    if (isNumber(Field) || isNumber(Key)) {
        bool a = false;
        bool b = false;
        const double x = Field.toDouble(&a);
        const double y = Key.toDouble(&b);
        if (a && b)
            return x == y;
    }
    // Both sides take the ISO form whatever the engine, so that a date and its text can meet. The
    // comparison minds letter case.
    return boundKey(Field, true).toString() == boundKey(Key, true).toString();
}

} // namespace

// ---- Opening ----

TCreateAnswer::TCreateAnswer(TTablestoreDTModule& Module) : m_module(Module) {}

TCreateAnswer::~TCreateAnswer() {
    CloseAll();
}

// Creates the access when there is none. Methods that should do nothing before an opening, such as
// CloseAll and ApplyFilter, test Access themselves instead of calling this.
TAccesBD& TCreateAnswer::access() {
    if (!Access)
        Access = std::make_unique<TAccesBD>(m_module);
    return *Access;
}

// Keeps the remembered keys, unlike ReopenTableAnswer, so an opening may come back as unchanged.
// Any exception becomes code 3.
std::uint8_t TCreateAnswer::OpenTableAnswer(TDBCtxt& DatabaseContext, TTableCtxt& TableContext,
                                            QStringList& Info) {
    TWaitCursor wait;
    try {
        std::uint8_t code = access().OpenDatabase(DatabaseContext, Info);
        // An unchanged database (8) is as usable as a newly opened one (0). Any other code is
        // returned at once and the table is not tried.
        if (code == 0 || code == 8)
            code = access().OpenTable(TableContext, Info);
        return code;
    } catch (const std::exception&) {
        return 3;
    }
}

std::uint8_t TCreateAnswer::OpenDatabase(TDBCtxt& DatabaseContext, QStringList& Info) {
    TWaitCursor wait;
    try {
        return access().OpenDatabase(DatabaseContext, Info);
    } catch (const std::exception&) {
        return 3;
    }
}

// Has no try of its own: OpenContext catches what is thrown here and turns it into code 3. A new
// caller needs its own handler.
std::uint8_t TCreateAnswer::ReopenTableAnswer(TDBCtxt& DatabaseContext, TTableCtxt& TableContext,
                                              QStringList& Info) {
    TWaitCursor wait;
    access().LastDatabaseKeys.clear();
    access().LastTableKeys.clear();
    std::uint8_t code = access().OpenDatabase(DatabaseContext, Info);
    if (code == 0 || code == 8)
        code = access().OpenTable(TableContext, Info);
    return code;
}

std::uint8_t TCreateAnswer::ReopenQueryAnswer(TDBCtxt& DatabaseContext, TQueryCtxt& QueryContext,
                                              QStringList& Info) {
    TWaitCursor wait;
    access().LastDatabaseKeys.clear();
    access().LastStatement.clear();
    std::uint8_t code = access().OpenDatabase(DatabaseContext, Info);
    if (code == 0 || code == 8)
        code = access().OpenQueryDef(QueryContext, Info);
    return code;
}

// Does nothing without an access, so a second call, or the destructor after an explicit close, is
// harmless. Table and query are closed before the connection they were read through.
void TCreateAnswer::CloseAll() {
    if (!Access)
        return;
    try {
        Access->LastDatabaseKeys.clear();
        Access->CloseTable();
        Access->CloseQuery();
        Access->CloseConnection();
    } catch (const std::exception&) {
        // closing goes on whatever an engine says
    }
    // Reached after an exception too, so the access is gone in either case and access() builds a
    // new one at the next opening.
    Access.reset();
}

void TCreateAnswer::ApplyFilter(TFilterCtxt& FilterContext, QString& Expression,
                                std::uint8_t& Code) {
    // Set beforehand, so that a caller with nothing open gets "not applied" instead of whatever
    // Code held.
    Code = 6;
    if (Access)
        Access->ApplyFilter(FilterContext, Expression, Code);
}

void TCreateAnswer::ApplyFilter(const std::vector<TFilterCriterion>& Criteria, QString& Expression,
                                std::uint8_t& Code, QString& Error) {
    Code = 6;
    Error.clear();
    if (!Access)
        return;
    Access->ApplyFilter(Criteria, Expression, Code);
    // The reason lies in the access, not in the call's arguments, so it is copied out here for the
    // caller.
    Error = Access->FilterError;
}

void TCreateAnswer::ClearFilter() {
    if (Access)
        Access->ClearFilter();
}

std::uint8_t TCreateAnswer::RunQuery(QStringList& Info) {
    return Access ? Access->OpenQuery(Info) : 3;
}

// Creates the access if needed, where RunQuery answers 3 instead. The database has to be opened
// first; TViewManager::ExecuteSQL does so.
bool TCreateAnswer::ExecuteSQL(TDBTypes Kind, const QString& Statement) {
    return access().ExecuteSQL(Kind, Statement);
}

// Empties only the remembered keys. Connection, table and query stay as they are until the next
// opening.
void TCreateAnswer::ForgetDatabase() {
    if (Access)
        Access->LastDatabaseKeys.clear();
}

// ---- Reading ----

TNavRepData::TNavRepData(TTablestoreDTModule& AModule, TCreateAnswer& Answer)
    : TNavRep(AModule), m_answer(Answer) {}

// Only puts statement and parameters in place; the answer is opened by the caller afterwards. Both
// are replaced together because TableStatement fills params to fit the text it returns. Without an
// open table the dataset is left untouched.
void TNavRepData::PrepareTableAnswer(const QString& IndexName) {
    TAnswerDataset* answer = Module.CurrentTableAnswer();
    TAccesBD* access = m_answer.Access.get();
    if (!answer || !access || !access->HasTable())
        return;
    QVariantList params;
    answer->SQL = QStringList{access->TableStatement(access->IndexFields(IndexName), {}, params)};
    answer->Params = params;
}

// Finds a record by opening the answer at it: the statement keeps the records at or after the key,
// sorted by the key fields first, and the first one is compared with the key. AKeys stays the
// caller's; its values are copied into m_boundKeys for later steps.
bool TNavRepData::Seek(const QString& IndexName, const TKeyValues* AKeys) {
    Keys = AKeys;
    TAnswerDataset* answer = Module.CurrentTableAnswer();
    TAccesBD* access = m_answer.Access.get();
    if (!answer || !access || !access->HasTable())
        return false;
    // A seek ends any reading along a selection; NextTableRecord then steps from record to record.
    UseSelection = false;
    const bool iso = Module.Connection.Database().driverName() == QLatin1String("QSQLITE");
    // The key fields in the index's order, then those the index does not hold; the answer is
    // read in that order from the first record at or after the key.
    const QStringList indexFields = access->IndexFields(IndexName);
    // Filled anew at each seek, since NextTableRecord uses these values to recognise the end of a
    // range.
    m_boundKeys.clear();
    if (Keys)
        for (const TKeyValue& key : *Keys) {
            // a key the answer has no column for matches no record
            const QString column = access->ColumnName(key.FieldName);
            if (column.isEmpty()) {
                answer->Close();
                return false;
            }
            // Holds the answer's own column name and the value as the access converts it, so later
            // comparisons need no second conversion.
            m_boundKeys.push_back({column, access->KeyValue(column, key.Value)});
        }
    // Points into m_boundKeys, which is complete by now and must not change while this list is in
    // use. The index decides the order, not the caller: for an index on A, B and keys given as C,
    // B, A the list becomes A, B, C.
    std::vector<const TKeyValue*> keys;
    for (const QString& field : indexFields)
        for (const TKeyValue& key : m_boundKeys)
            if (key.FieldName.compare(field, Qt::CaseInsensitive) == 0)
                keys.push_back(&key);
    for (const TKeyValue& key : m_boundKeys)
        if (!indexFields.contains(key.FieldName, Qt::CaseInsensitive))
            keys.push_back(&key);
    // The sort has to begin with the key fields in the order the condition uses them, or the first
    // record would not be the nearest to the key. For an index on A, B, C with a key for B alone,
    // the order is B, A, C.
    QStringList order;
    for (const TKeyValue* key : keys)
        order << key->FieldName;
    for (const QString& field : indexFields)
        if (!order.contains(field, Qt::CaseInsensitive))
            order << field;
    // (k1 > v1) OR (k1 = v1 AND k2 > v2) ... OR (k1 = v1 AND ... AND kn >= vn)
    QStringList alternatives;
    // One value for each question mark, in the order they are written; a value is repeated as
    // often as its field occurs.
    QVariantList keyParams;
    // With the keys 5 and 7 this gives (k1 > ?) OR (k1 = ? AND k2 >= ?) and the values 5, 5, 7. A
    // single key gives just (k1 >= ?), three keys give six values. Only the last alternative takes
    // >=, which lets the exact match in. Without keys the condition stays empty.
    for (size_t n = 0; n < keys.size(); ++n) {
        QStringList terms;
        for (size_t i = 0; i <= n; ++i) {
            const QString sign =
                i < n ? QStringLiteral(" = ?")
                      : (n + 1 == keys.size() ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"));
            terms << access->QuoteName(keys[i]->FieldName) + sign;
            keyParams << boundKey(keys[i]->Value, iso);
        }
        alternatives << QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    QVariantList params;
    answer->SQL = QStringList{
        access->TableStatement(order, alternatives.join(QStringLiteral(" OR ")), params)};
    // Values are matched to question marks by position: those TableStatement put into params come
    // first, the key's follow.
    answer->Params = params + keyParams;
    if (!answer->Open())
        return false;
    // Without keys the seek only opens the table in index order, and counts as successful even
    // when it holds no record.
    if (keys.empty())
        return true;
    // Looking at one record is enough, because an exact match sorts before anything greater. With
    // key 7 and records 5 and 9 the answer starts at 9, which differs, so the seek fails.
    bool found = !answer->Eof();
    for (const TKeyValue* key : keys)
        if (found && !sameValue(answer->FieldByName(key->FieldName), key->Value))
            found = false;
    // not found: the answer stands at its end
    if (!found)
        answer->Close();
    return found;
}

// Steps on in one of three ways: along the record selection, within the range of the last seek's
// keys (mode 2), or simply to the end. AtEnd starts as true, so each early return means there is
// nothing more to read.
void TNavRepData::NextTableRecord(bool& AtEnd) {
    AtEnd = true;
    TAnswerDataset* answer = Module.CurrentTableAnswer();
    if (!answer || !answer->Active())
        return;
    if (UseSelection && RecordList) {
        if (RecordList->Eof())
            return;
        // The selection holds record numbers while the answer moves by distance: from number 3 to
        // number 7 it moves by 4. The old number must be taken before the list advances.
        const std::int32_t from = RecordList->Current();
        RecordList->Next();
        if (RecordList->Eof())
            return;
        answer->MoveBy(RecordList->Current() - from);
        // a number past the last record ends the reading too
        AtEnd = answer->Eof();
    } else {
        answer->Next();
    }
    // Mode 2 reads only records equal to the key. They stand together because the seek sorted by
    // the key fields, so the first one that differs ends the range.
    if (NavigationMode == 2) {
        AtEnd = answer->Eof();
        // Keys only tells whether the keys still count. The values come from the last seek's copy,
        // so an AddKeyValue made since then has no effect before the next Seek.
        if (Keys)
            for (const TKeyValue& key : m_boundKeys)
                if (!AtEnd && !sameValue(answer->FieldByName(key.FieldName), key.Value))
                    AtEnd = true;
    } else if (!UseSelection) {
        // Along a selection AtEnd was already settled above and must not be overwritten here.
        AtEnd = answer->Eof();
    }
}

void TNavRepData::NextQueryRecord(bool& AtEnd) {
    AtEnd = true;
    TAnswerDataset* answer = Module.CurrentQueryAnswer();
    if (!answer || !answer->Active())
        return;
    answer->Next();
    AtEnd = answer->Eof();
}

// Gives an invalid QVariant for a closed answer, at its end and for an unknown field alike;
// AnswerLacksField tells the last case apart.
QVariant TNavRepData::valueOf(TAnswerDataset& Answer, TFieldCache& Cache,
                              const QString& FieldName) {
    if (!Answer.Active() || Answer.Eof())
        return {};
    // Column numbers hold for one opening of one dataset only. After a reopening with another
    // statement the same number could mean another field, so the whole cache is dropped.
    if (Cache.Answer != &Answer || Cache.Generation != Answer.Generation()) {
        Cache.Answer = &Answer;
        Cache.Generation = Answer.Generation();
        Cache.Columns.clear();
    }
    auto found = Cache.Columns.constFind(FieldName);
    // A negative number is kept as well, so a missing field is searched once per opening and not
    // for every record. Names are kept as the caller spells them: "Name" and "NAME" take two
    // entries for one column.
    if (found == Cache.Columns.constEnd())
        found = Cache.Columns.insert(FieldName, Answer.FieldIndex(FieldName));
    return *found < 0 ? QVariant() : Answer.Value(*found);
}

void TNavRepData::GetTableValue(const QString& FieldName, QVariant& Value) {
    Value = QVariant();
    if (TAnswerDataset* answer = Module.CurrentTableAnswer())
        Value = valueOf(*answer, m_tableFields, FieldName);
}

void TNavRepData::GetQueryValue(const QString& FieldName, QVariant& Value) {
    Value = QVariant();
    if (TAnswerDataset* answer = Module.CurrentQueryAnswer())
        Value = valueOf(*answer, m_queryFields, FieldName);
}

// ---- The view manager ----

TViewManager::TViewManager(TTablestoreDTModule& Module)
    : Answer(std::make_unique<TCreateAnswer>(Module)), m_module(Module) {}

TViewManager::~TViewManager() {
    // The navigator holds a reference to *Answer, so it has to go first.
    Navigator.reset();
    Answer.reset();
}

void TViewManager::ensureNavigator() {
    if (!Navigator)
        Navigator = std::make_unique<TNavRepData>(m_module, *Answer);
}

// Opens the context for reading but leaves NavigationMode, IndexName and KeyValues alone, which
// OpenContext resets. A query is reopened each time, a table may be reported as unchanged. Other
// kinds of context and exceptions give 3.
std::uint8_t TViewManager::InitAnswer(TContext_GE& Context, TModelObject& Model,
                                      QStringList& Info) {
    ensureNavigator();
    try {
        if (auto* query = dynamic_cast<TQueryCtxt*>(&Context)) {
            // A context with nothing but the names serves as search key, so the caller's context
            // is not handed to the model.
            TQueryCtxt look(query->SourceName, query->DBName, query->QueryName);
            auto* def = static_cast<TQueryDef*>(Model.Find(look));
            query->CarriedQuery.Refer(def);
            query->ResolvedQuery.Set(def);
            // What will be read is settled before the opening and stays so whatever code comes
            // back. Without a definition the opening is still tried, but StartAnswer then finds
            // nothing to read.
            if (def)
                readQuery();
            else
                readNothing();
            std::unique_ptr<TDBCtxt> database = query->DBContext();
            TDBCtxt lookDb(query->SourceName, query->DBName);
            database->CarriedDB.Refer(Model.Find(lookDb));
            return Answer->ReopenQueryAnswer(*database, *query, Info);
        }
        if (auto* table = dynamic_cast<TTableCtxt*>(&Context)) {
            TTableCtxt look(table->SourceName, table->DBName, table->TableName);
            auto* def = static_cast<TTableDef*>(Model.Find(look));
            table->CarriedTable.Refer(def);
            if (def)
                readTable(look);
            else
                readNothing();
            std::unique_ptr<TDBCtxt> database = table->DBContext();
            TDBCtxt lookDb(table->SourceName, table->DBName);
            database->CarriedDB.Refer(Model.Find(lookDb));
            return Answer->OpenTableAnswer(*database, *table, Info);
        }
    } catch (const std::exception&) {
    }
    return 3;
}

// Opens afresh, with the remembered keys cleared, and accepts only query, table and filter kinds.
// A filter context opens its table here; the filter itself is applied through ApplyFilter.
std::uint8_t TViewManager::OpenContext(TContext_GE& Context, TModelObject& Model,
                                       QStringList& Info) {
    // Start reads what was opened here as it reads what InitAnswer opened, on an object that
    // never had InitAnswer too
    ensureNavigator();
    std::uint8_t code = 3;
    try {
        if (auto* query = dynamic_cast<TQueryCtxt*>(&Context);
            query && query->ContextKind == ckQuery) {
            TDBCtxt lookDb(query->SourceName, query->DBName);
            query->CarriedDB.Refer(Model.Find(lookDb));
            TQueryCtxt look(query->SourceName, query->DBName, query->QueryName);
            auto* def = static_cast<TQueryDef*>(Model.Find(look));
            query->CarriedQuery.Refer(def);
            query->ResolvedQuery.Set(def);
            if (def)
                readQuery();
            else
                readNothing();
            // The query context serves as its own database context, which is why CarriedDB was set
            // on it above and no separate one is made.
            code = Answer->ReopenQueryAnswer(*query, *query, Info);
        } else if (auto* table = dynamic_cast<TTableCtxt*>(&Context);
                   table && (table->ContextKind == ckTable || table->ContextKind == ckFilter)) {
            TTableCtxt look(table->SourceName, table->DBName, table->TableName);
            auto* def = static_cast<TTableDef*>(Model.Find(look));
            table->CarriedTable.Refer(def);
            if (def)
                readTable(look);
            else
                readNothing();
            std::unique_ptr<TDBCtxt> database = table->DBContext();
            TDBCtxt lookDb(table->SourceName, table->DBName);
            database->CarriedDB.Refer(Model.Find(lookDb));
            code = Answer->ReopenTableAnswer(*database, *table, Info);
        }
    } catch (const std::exception&) {
        code = 3;
    }
    // Done whatever the outcome, so index and keys of the former answer do not carry over.
    // SetIndexName and AddKeyValue therefore belong after OpenContext, not before it.
    NavigationMode = 1;
    IndexName.clear();
    KeyValues.reset();
    return code;
}

// Opens just the database of a query. What StartAnswer reads stays as it was, but mode and index
// go back to their defaults unless an exception cuts the call short.
std::uint8_t TViewManager::OpenQueryDatabase(TQueryCtxt& QueryContext, QStringList& Info) {
    try {
        TDBCtxt database(QueryContext.SourceName, QueryContext.DBName);
        // The definition carried by the context goes before the resolved one, which is used only
        // when none is carried.
        database.CarriedDB.Refer(QueryContext.CarriedDB.Assigned()
                                     ? QueryContext.CarriedDB.Object()
                                     : QueryContext.ResolvedDB.Object());
        const std::uint8_t code = Answer->OpenDatabase(database, Info);
        NavigationMode = 1;
        IndexName.clear();
        return code;
    } catch (const std::exception&) {
        return 3;
    }
}

bool TViewManager::StartAnswer(const QString& Selection) {
    if (!Navigator)
        return true;
    if (m_readsQuery)
        return Navigator->OpenQueryAnswer();
    if (m_table) {
        // Must come before the opening, which runs the statement put in place here. A changed
        // IndexName thus takes effect at the next start or seek, not in the running answer.
        Navigator->PrepareTableAnswer(IndexName);
        return Navigator->OpenTableAnswer(Selection);
    }
    return true;
}

void TViewManager::Next(bool& AtEnd) {
    AtEnd = true;
    if (!Navigator)
        return;
    if (m_readsQuery)
        Navigator->NextQueryRecord(AtEnd);
    else if (m_table)
        Navigator->NextTableRecord(AtEnd);
}

void TViewManager::GetValue(const QString& FieldName, QVariant& Value) {
    Value = QVariant();
    if (!Navigator)
        return;
    if (m_readsQuery)
        Navigator->GetQueryValue(FieldName, Value);
    else if (m_table)
        Navigator->GetTableValue(FieldName, Value);
}

// GetValue returns the same invalid value for a missing column as at the end of the answer; this
// singles out the missing column. A closed answer gives false, since nothing can be said about its
// columns.
bool TViewManager::AnswerLacksField(const QString& FieldName) const {
    if (!Navigator)
        return false;
    const TAnswerDataset* answer = m_readsQuery ? m_module.CurrentQueryAnswer()
                                   : m_table    ? m_module.CurrentTableAnswer()
                                                : nullptr;
    return answer && answer->Active() && answer->FieldIndex(FieldName) < 0;
}

// Leaves m_table and m_readsQuery as they were, so GetIndexNames can still look the table up.
// Reading stops all the same, because Next and GetValue do nothing without a navigator.
void TViewManager::CloseAnswer() {
    NavigationMode = 1;
    IndexName.clear();
    KeyValues.reset();
    if (Navigator)
        Navigator->Keys = nullptr;
    Answer->CloseAll();
    Navigator.reset();
}

void TViewManager::SetIndexName(const QString& Name) {
    IndexName = Name.compare(QLatin1String("Primary"), Qt::CaseInsensitive) == 0 ? QString() : Name;
}

void TViewManager::AddKeyValue(const QString& FieldName, const QVariant& Value) {
    if (!KeyValues)
        KeyValues = std::make_unique<TKeyValues>();
    // A field has one value at most: after "Id" = 1, adding "ID" = 2 leaves a single key with the
    // value 2 in its old place.
    for (TKeyValue& key : *KeyValues)
        if (key.FieldName.compare(FieldName, Qt::CaseInsensitive) == 0) {
            key.Value = Value;
            return;
        }
    KeyValues->push_back({FieldName, Value});
}

void TViewManager::ClearKeys() {
    // The navigator's pointer leads into KeyValues and has to be cleared before they are freed. A
    // reading in mode 2 then has no range left and runs to the end of the answer.
    if (Navigator)
        Navigator->Keys = nullptr;
    KeyValues.reset();
}

bool TViewManager::Seek() {
    if (!Navigator)
        return false;
    // The mode reaches the navigator here, so a change of NavigationMode takes effect with the
    // next Seek.
    Navigator->NavigationMode = NavigationMode;
    try {
        return Navigator->Seek(IndexName, KeyValues.get());
    } catch (const std::exception&) {
        // An exception looks to the caller like a key that was not found.
        return false;
    }
}

// Keeps a copy of the names. Together with readQuery and readNothing it makes sure that m_table is
// set only while m_readsQuery is false, a rule the reading methods rely on.
void TViewManager::readTable(const TTableCtxt& Table) {
    m_readsQuery = false;
    m_table = std::make_unique<TTableCtxt>(Table.SourceName, Table.DBName, Table.TableName);
}

void TViewManager::readNothing() {
    m_readsQuery = false;
    m_table.reset();
}

void TViewManager::readQuery() {
    m_table.reset();
    m_readsQuery = true;
}

// Searched anew at each call; use the result at once and do not store it.
TTableDef* TViewManager::currentTable(TModelObject& Model) {
    if (!m_table)
        return nullptr;
    TTableCtxt look(m_table->SourceName, m_table->DBName, m_table->TableName);
    return static_cast<TTableDef*>(Model.Find(look));
}

// Adds to Names without clearing it, and adds nothing when the table's definition is gone.
void TViewManager::GetIndexNames(TModelObject& Model, QStringList& Names) {
    const TTableDef* table = currentTable(Model);
    if (!table)
        return;
    for (std::int32_t i = 0; i < table->IndexList.Count(); ++i)
        Names << table->IndexList.Strings(i);
}

// Adds fields and options of the first index with that name, letter case ignored; an unknown name
// leaves both lists unchanged. The name is compared as given, without the special treatment
// SetIndexName gives to "Primary".
void TViewManager::GetIndexFields(const QString& Name, TModelObject& Model, QStringList& Options,
                                  QStringList& FieldNames) {
    const TTableDef* table = currentTable(Model);
    if (!table)
        return;
    for (std::int32_t i = 0; i < table->IndexList.Count(); ++i) {
        const TIndexDef* index = table->IndexList.Indexes(i);
        if (index && index->Name.compare(Name, Qt::CaseInsensitive) == 0) {
            FieldNames << index->FieldNames;
            Options << index->FieldOptions;
            return;
        }
    }
}

// Goes by the context passed in, not by the open table, so it works before anything is opened.
void TViewManager::GetFilterNames(TContext_GE& Context, TModelObject& Model, QStringList& Names) {
    try {
        auto* table = dynamic_cast<TTableCtxt*>(&Context);
        if (!table)
            return;
        TTableCtxt look(table->SourceName, table->DBName, table->TableName);
        if (const auto* def = static_cast<TTableDef*>(Model.Find(look)))
            for (std::int32_t i = 0; i < def->FilterList.Count(); ++i)
                Names << def->FilterList.Strings(i);
    } catch (const std::exception&) {
    }
}

// The first filter marked as default wins. Name is cleared at the start, so it stays empty when
// there is none or the lookup throws.
void TViewManager::GetDefaultFilter(TContext_GE& Context, TModelObject& Model, QString& Name) {
    Name.clear();
    try {
        auto* table = dynamic_cast<TTableCtxt*>(&Context);
        if (!table)
            return;
        TTableCtxt look(table->SourceName, table->DBName, table->TableName);
        if (const auto* def = static_cast<TTableDef*>(Model.Find(look)))
            for (std::int32_t i = 0; i < def->FilterList.Count(); ++i)
                if (const TFilterDef* filter = def->FilterList.Filters(i);
                    filter && filter->Defaut) {
                    Name = filter->Name;
                    return;
                }
    } catch (const std::exception&) {
    }
}

void TViewManager::ApplyFilter(TFilterCtxt& FilterContext, QString& Expression,
                               std::uint8_t& Code) {
    Answer->ApplyFilter(FilterContext, Expression, Code);
}

void TViewManager::ApplyFilter(const std::vector<TFilterCriterion>& Criteria, QString& Expression,
                               std::uint8_t& Code, QString& Error) {
    Answer->ApplyFilter(Criteria, Expression, Code, Error);
}

void TViewManager::UnFilter() {
    Answer->ClearFilter();
}

// Needs a table that is already open: it creates the navigator if missing, but not the record
// access. The order follows the current IndexName.
bool TViewManager::OpenTableRows() {
    if (!m_table || !Answer->Access || !Answer->Access->HasTable())
        return false;
    ensureNavigator();
    Navigator->PrepareTableAnswer(IndexName);
    Navigator->OpenTableAnswer(QString());
    // a grid shows an answer that keeps no record as well
    const TAnswerDataset* answer = m_module.CurrentTableAnswer();
    // Judged by the dataset being open and not by OpenTableAnswer's result, which would not tell
    // an empty table from a failure.
    return answer && answer->Active();
}

std::uint8_t TViewManager::RunQuery(QStringList& Info) {
    return Answer->RunQuery(Info);
}

// Opens the query's database first and runs the statement only after code 0 or 8. The messages of
// that opening are dropped, and as a side effect NavigationMode and IndexName are reset.
bool TViewManager::ExecuteSQL(TQueryCtxt& QueryContext, TDBTypes Kind, const QString& Statement) {
    QStringList info;
    const std::uint8_t code = OpenQueryDatabase(QueryContext, info);
    if (code != 0 && code != 8)
        return false;
    return Answer->ExecuteSQL(Kind, Statement);
}

void TViewManager::ForgetDatabase() {
    Answer->ForgetDatabase();
}

std::unique_ptr<TContext_GE> TContextFactory::CreateContext(TCtxtType Kind,
                                                            const QStringList& KeyLines) {
    // The default kinds build the same context as the plain ones. Kind is not handed on, so a
    // caller who needs the difference has to remember it.
    switch (Kind) {
    case ctQuery:
    case ctQueryDefault:
        return TQueryCtxt::CreateFromKeys(KeyLines);
    case ctFilter:
    case ctFilterDefault:
        return TFilterCtxt::CreateFromKeys(KeyLines);
    default:
        return nullptr;
    }
}

} // namespace vantu::tablestore
