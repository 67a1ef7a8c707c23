#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STContext.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace vantu::tablestore {

class TCheck;
class TDico;
class TModelManager;

// What to create in one run.
enum : std::uint8_t { cdSource = 1, cdQuery = 2, cdDatabase = 64, cdTable = 128 };

// The explorer's creation of definitions: a source, its database, a table with its fields and
// indexes, a query with its fields. Each level passes the model's checks first; a refusal shows
// every reason in one message and creates nothing at that level.
class TCmdCreateDef {
public:
    TCmdCreateDef(TModelManager& Manager, TCheck& Checks) : m_manager(Manager), m_checks(Checks) {}

    QString SourceName;
    QStringList Description;
    // The folder, file, alias, data source, server or connection string of the database.
    QString Path;
    QString DatabaseName;
    QString TableName;
    QString QueryName;
    bool IsAlias = false;
    TDBTypes DBType = dbtStandard;
    bool LoginRequired = false;
    QString UserName;
    QString Password;
    QString ConnectionString;
    QStringList SqlLines;
    // The fields of a tested query's result.
    QSqlRecord ResultTable;

    // Outcomes: the last result reported (for a database: true when it was refused), the
    // result code (0 done, 9 ignored or unreadable, 10 refused by the checks) and the context
    // of the definition created last.
    bool Result = false;
    std::uint8_t ResultCode = 0;
    std::unique_ptr<TContext_GE> CurrentContext;

    // Flags: cdSource, cdDatabase, cdTable, cdQuery, in that order.
    void CreateDefinitions(TDico& Describer, std::uint8_t Flags);

    // The caption a database is stored under.
    QString DatabaseCaption() const;

private:
    bool passes(TContext_GE& Context);
    bool createSource();
    void createDatabase();
    void createTable(TDico& Describer);
    void createQuery(TDico& Describer);
    // False with the four-part message when a name is 32 characters or longer (connection
    // string kinds excepted).
    bool namesFit(const QStringList& Names, const QString& First);

    TModelManager& m_manager;
    TCheck& m_checks;
};

} // namespace vantu::tablestore
