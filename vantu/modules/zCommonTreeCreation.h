#pragma once

#include "vantu/modules/zAbstractTree.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QTreeWidget;

namespace vantu {

// The builder of the database branch of the data-source tree, from the data-source catalogue of
// the work database Sid: the root "Data sources" and, for a user allowed to see them, the folder
// "Databases" with one node per data source sorted by name, each holding the folders "Tables"
// (tables and their fields), "Filters" and "Queries" (queries and their fields).
class TCommonTreeCreation {
public:
    // Database: the caller's connection to Sid; it is opened for each build when closed and
    // closed again afterwards.
    explicit TCommonTreeCreation(QSqlDatabase Database);
    virtual ~TCommonTreeCreation();
    TCommonTreeCreation(const TCommonTreeCreation&) = delete;
    TCommonTreeCreation& operator=(const TCommonTreeCreation&) = delete;

    // Shows the tree in a tree view; nothing here.
    virtual void FillTree(QTreeWidget& TreeView);

    // A new tree in place of the one held; answers its root. A catalogue table that cannot be
    // read leaves its part of the tree empty.
    TNodeAbstractTree* BuildTree();
    // Frees the tree held.
    void FreeTree();
    TNodeAbstractTree* Root() const { return m_root.get(); }
    // The folder "Databases"; null when the user may not see it or no tree is held.
    TNodeAbstractTree* DatabasesNode() const { return m_databases; }

protected:
    // Asks the rights library whether the connected user may perform Action (a TActionRight;
    // the databases are seen with arDSDatabasesView); no rights library, no right.
    virtual bool IsAuthorize(int32_t Action);

    void BuildDataSources();
    void AddSources(TNodeAbstractTree& Databases);
    void AddTables(TNodeAbstractTree& Tables, int32_t CleSrc);
    void AddFields(TNodeAbstractTree& Table, int32_t CleTbl);
    void AddFilters(TNodeAbstractTree& Filters, int32_t CleSrc);
    void AddQueries(TNodeAbstractTree& Queries, int32_t CleSrc);
    void AddQueryFields(TNodeAbstractTree& Query, int32_t CleQry);

private:
    using TRows = std::vector<std::vector<QVariant>>;
    // The rows of a catalogue table whose second column holds Key, in table order.
    const TRows& RowsOf(const QString& Table, const QStringList& Columns, int32_t Key);

    QSqlDatabase m_database;
    std::map<QString, std::map<int32_t, TRows>> m_rowsByKey;
    std::unique_ptr<TNodeAbstractTree> m_root;
    TNodeAbstractTree* m_databases = nullptr;
};

} // namespace vantu
