/*
 * Turns the flat catalogue tables of the work database into a tree of sources, tables, fields,
 * filters and queries. BuildTree drops the old tree, opens the connection if needed and starts at
 * the root; below it, each Add method creates its nodes and passes a row's key down to find the
 * rows of the next level. RowsOf answers those lookups from a cache that lives for one build. Keys
 * serve only these lookups: the nodes themselves carry the id -1.
 */
#include "vantu/modules/zCommonTreeCreation.h"

#include "accesscontrol/IRights_IT.h"
#include "common/zWorkDatabase.h"
#include "platform/com/ComObj.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace vantu {

namespace {

// Nodes of the database branch belong to part 2 of the explorer; the root to part 1.
constexpr uint8_t kRootPart = 1;
constexpr uint8_t kDatabasePart = 2;

// The rows of a catalogue table in table order, one value list per row; nothing when the
// table cannot be read.
std::vector<std::vector<QVariant>> rows(QSqlDatabase& Db, const QString& Table,
                                        const QStringList& Columns) {
    // Quoting keeps column names such as Default, an SQL keyword, usable as identifiers.
    QStringList quoted;
    for (const QString& column : Columns)
        quoted << u'"' + column + u'"';
    QSqlQuery query(Db);
    std::vector<std::vector<QVariant>> result;
    // The explicit rowid order makes the table order dependable, since SQL promises no order
    // without it.
    if (!query.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                        .arg(quoted.join(u','), WorkTableName(Table))))
        return result;
    while (query.next()) {
        std::vector<QVariant> row;
        for (int i = 0; i < Columns.size(); ++i)
            row.push_back(query.value(i));
        result.push_back(std::move(row));
    }
    return result;
}

bool lessIgnoringCase(const QString& A, const QString& B) {
    return QString::compare(A, B, Qt::CaseInsensitive) < 0;
}

} // namespace

TCommonTreeCreation::TCommonTreeCreation(QSqlDatabase Database) : m_database(std::move(Database)) {}

TCommonTreeCreation::~TCommonTreeCreation() = default;

void TCommonTreeCreation::FillTree(QTreeWidget&) {}

TNodeAbstractTree* TCommonTreeCreation::BuildTree() {
    FreeTree();
    const bool wasOpen = m_database.isOpen();
    // A failed open is not reported here: the queries then fail, each table reads as empty, and
    // the root still stands.
    if (!wasOpen)
        m_database.open();
    BuildDataSources();
    // Dropping the cache makes the next build read the catalogue again and show changes made in
    // between.
    m_rowsByKey.clear();
    // A connection the caller had open stays open.
    if (!wasOpen)
        m_database.close();
    return m_root.get();
}

void TCommonTreeCreation::FreeTree() {
    // This pointer is borrowed from the tree, so it is cleared along with the root that owns its
    // node.
    m_databases = nullptr;
    m_root.reset();
}

bool TCommonTreeCreation::IsAuthorize(int32_t Action) {
    void* object = nullptr;
    if (!Succeeded(
            CoCreateInstance(CLASS_RightsReadOnly, nullptr, IRightsReadOnly_IT::IID, &object)))
        return false;
    // Takes over the reference CoCreateInstance returned, so it is released when this method ends.
    ComPtr<IRightsReadOnly_IT> rights =
        ComPtr<IRightsReadOnly_IT>::attach(static_cast<IRightsReadOnly_IT*>(object));
    return rights && rights->IsAuthorize(Action);
}

void TCommonTreeCreation::BuildDataSources() {
    m_root = std::make_unique<TNodeAbstractTree>(QStringLiteral("Data sources"), kRootPart,
                                                 ctDataSource, -1);
    // Without the right the tree is the root alone, DatabasesNode() stays null and no catalogue
    // table is read.
    if (!IsAuthorize(arDSDatabasesView))
        return;
    m_databases = m_root->AddChild(QStringLiteral("Databases"), kDatabasePart, ctDataBase, -1);
    AddSources(*m_databases);
}

void TCommonTreeCreation::AddSources(TNodeAbstractTree& Databases) {
    std::vector<std::pair<QString, int32_t>> sources;
    for (const auto& row : rows(m_database, QStringLiteral("LstSrc.db"), {"NomSrc", "CleSrc"}))
        sources.emplace_back(row[0].toString(), row[1].toInt());
    // Names that differ only in case compare as equal and keep their table order, which the stable
    // sort guarantees.
    std::stable_sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) {
        return lessIgnoringCase(a.first, b.first);
    });
    for (const auto& [name, key] : sources) {
        TNodeAbstractTree* source = Databases.AddChild(name, kDatabasePart, ctSource, -1);
        AddTables(*source->AddChild(QStringLiteral("Tables"), kDatabasePart, ctTables, -1), key);
        AddFilters(*source->AddChild(QStringLiteral("Filters"), kDatabasePart, ctFilters, -1), key);
        AddQueries(*source->AddChild(QStringLiteral("Queries"), kDatabasePart, ctQuerys, -1), key);
    }
}

// The cache is keyed by table name alone, so a table must be asked for with the same columns
// throughout a build, the key column second. Callers may hold the returned reference while nested
// calls load other tables, as AddTables does during AddFields: inserting into a std::map leaves
// references to its other elements valid.
const TCommonTreeCreation::TRows&
TCommonTreeCreation::RowsOf(const QString& Table, const QStringList& Columns, int32_t Key) {
    // Each table is read once per build and its rows grouped by the key column (the second),
    // in table order: a branch of many tables does not read the field table once per table.
    auto table = m_rowsByKey.find(Table);
    if (table == m_rowsByKey.end()) {
        // The entry is made before reading, so an empty or unreadable table is not queried again
        // in this build.
        table = m_rowsByKey.emplace(Table, std::map<int32_t, TRows>()).first;
        for (auto& row : rows(m_database, Table, Columns))
            table->second[row[1].toInt()].push_back(std::move(row));
    }
    // A shared empty list, so a key without rows can also be answered by reference.
    static const TRows none;
    const auto it = table->second.find(Key);
    return it != table->second.end() ? it->second : none;
}

// Tables keep their catalogue order, unlike sources and filters. The third column, CleTbl, is the
// key under which AddFields finds the fields.
void TCommonTreeCreation::AddTables(TNodeAbstractTree& Tables, int32_t CleSrc) {
    for (const auto& row :
         RowsOf(QStringLiteral("LstTbl.DB"), {"NomTable", "CleSrc", "CleTbl"}, CleSrc))
        AddFields(*Tables.AddChild(row[0].toString(), kDatabasePart, ctTable, -1), row[2].toInt());
}

void TCommonTreeCreation::AddFields(TNodeAbstractTree& Table, int32_t CleTbl) {
    for (const auto& row : RowsOf(QStringLiteral("LstField.DB"), {"NomChamp", "CleTbl"}, CleTbl))
        Table.AddChild(row[0].toString(), kDatabasePart, ctField, -1);
}

void TCommonTreeCreation::AddFilters(TNodeAbstractTree& Filters, int32_t CleSrc) {
    // The sort moves only the names, so the default ones are remembered by name in a second list.
    // For instance, "b", "A", "a" with "b" as default become "A", "a", "b", and the last gets
    // ctFilterDefault.
    QStringList names, defaults;
    for (const auto& row :
         RowsOf(QStringLiteral("LstFltM.db"), {"NomFiltre", "CleSrc", "Default"}, CleSrc)) {
        names << row[0].toString();
        if (row[2].toBool())
            defaults << row[0].toString();
    }
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    for (const QString& name : names)
        Filters.AddChild(name, kDatabasePart, defaults.contains(name) ? ctFilterDefault : ctFilter,
                         -1);
}

// Works as AddTables does, with CleQry leading to the query's fields.
void TCommonTreeCreation::AddQueries(TNodeAbstractTree& Queries, int32_t CleSrc) {
    for (const auto& row :
         RowsOf(QStringLiteral("LstQry.db"), {"NomQuery", "CleSrc", "CleQry"}, CleSrc))
        AddQueryFields(*Queries.AddChild(row[0].toString(), kDatabasePart, ctQuery, -1),
                       row[2].toInt());
}

void TCommonTreeCreation::AddQueryFields(TNodeAbstractTree& Query, int32_t CleQry) {
    for (const auto& row : RowsOf(QStringLiteral("LstQField.DB"), {"NomChamp", "CleQry"}, CleQry))
        Query.AddChild(row[0].toString(), kDatabasePart, ctQField, -1);
}

} // namespace vantu
