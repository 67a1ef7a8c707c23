#pragma once

#include "vantu/modules/datasource/MDataSourceModule.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

// What the explorer's page area shows for the catalogue's nodes, and the explorer's commands
// that change the data sources from their own windows.
namespace vantu::modules::datasource {

struct TGridColumn {
    QString Field;
    QString Caption;
};

// One grid: its caption, its bound statement and its columns. A detail grid's statement has
// one more "?" last, bound to the master's current row's MasterKey value.
struct TGridDef {
    QString Caption;
    QString Sql;
    QVariantList Values;
    std::vector<TGridColumn> Columns;
    QString MasterKey;
};

struct TGridsPlan {
    TGridDef Top;
    std::optional<TGridDef> Bottom;
};

// The two catalogue grids of a folder, a source or a variable; none for other kinds. The node's
// caption is only ever a bound value. A source's "LstData" is refilled with the tables, filters
// and queries of its first database.
class TDBGridManager {
public:
    explicit TDBGridManager(QSqlDatabase Sid) : m_sid(std::move(Sid)) {}
    std::optional<TGridsPlan> Plan(const TDsNode& Node);
    void FillDataSets(const QString& SourceName);

private:
    QSqlDatabase m_sid;
};

// The database layer's connection wizard, always from an empty context; a source it made is
// shown focused in a rebuilt tree. Nothing without the right to use the databases.
void RunDatabaseWizard(TDataSourceExplorer& Explorer);

} // namespace vantu::modules::datasource
