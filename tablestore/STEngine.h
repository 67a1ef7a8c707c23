#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STTableData.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
class QTemporaryDir;

// A connection of the database layer to one database, through Qt SQL. SQL engines are reached
// directly: unixODBC data sources (QODBC), Firebird databases (QIBASE) and SQLite files
// (QSQLITE). A file database (a folder of Paradox, dBase, FoxPro or text tables, an Excel
// workbook, an Access file) is read by its reader: each table is copied, when it is first
// named, into a SQLite file private to the connection, and copied again once its files change,
// so that filters, orders, seeks and queries run as SQL on every kind.
namespace vantu::tablestore {

// What the login dialog needs of a connection: the values it sets and one attempt to connect.
// Tests give the dialog one that refuses logins.
class TConnector {
public:
    virtual ~TConnector() = default;

    // How the database is reached, set before Open. The engine's way: an alias, or a driver
    // ("STANDARD" with "PATH=" and "DEFAULT DRIVER=", "INTRBASE" or "ORACLE" with "SERVER
    // NAME=") with its parameter lines; "USER NAME=" and "PASSWORD=" carry the login.
    QString AliasName;
    QString DriverName;
    QStringList Params;
    // The other way, when Ado is set: a connection string ("Provider=Microsoft.Jet.OLEDB.4.0;
    // Data Source=...", "Provider=QSQLITE;Data Source=...", "DSN=...", "Driver=..."). The login
    // of this way stays out of the string, which is kept: it reaches the driver apart.
    bool Ado = false;
    QString ConnectionString;
    QString User;
    QString Password;

    // Connects; false with LastError set. A connection already open is closed first.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    virtual const QString& LastError() const = 0;
    // Whether the last Open failed on the login.
    virtual bool LoginFailed() const = 0;
};

// Whether a driver's error code says the login was refused: ODBC's SQLSTATE 28000, Firebird's
// 335544472 and the servers' own codes (-1905, -902, 1012, 18456, 10004, 1004). Codes may come
// several in one text.
bool IsLoginErrorCode(const QString& NativeCode, const QString& Text);

class TEngineConnection : public TConnector {
public:
    TEngineConnection();
    ~TEngineConnection() override;
    TEngineConnection(const TEngineConnection&) = delete;
    TEngineConnection& operator=(const TEngineConnection&) = delete;

    bool Open() override;
    void Close() override;
    bool Connected() const override { return m_connected; }
    const QString& LastError() const override { return m_lastError; }
    bool LoginFailed() const override { return m_loginFailed; }

    // What Open found: the kind of database, and the folder or file of a file database.
    TDBTypes Kind() const { return m_kind; }
    bool IsFileDatabase() const { return m_fileDatabase; }
    const QString& Location() const { return m_location; }
    // The Qt SQL connection statements run on: the engine's, or the private SQLite file.
    QSqlDatabase Database() const;
    // A second connection to the same database that cannot change it (SQLite opened read-only,
    // ODBC in read-only access mode), made on first use; closed with the connection. Firebird's
    // driver has no such mode: its twin is an ordinary connection.
    QSqlDatabase ReadOnlyDatabase();

    // The tables of the database whose names match Pattern ("*.db"; empty takes all), letter
    // case ignored. File tables are named with their extension when WithExtensions is set.
    QStringList TableNames(const QString& Pattern, bool WithExtensions);

    // The table's name as statements on Database() write it, quoted; a file database's table is
    // copied first (or again, when its files changed). False with LastError set when the table
    // is unknown, unreadable, or names no file of the database's folder.
    bool PrepareTable(const QString& Name, QString& SqlName);
    // A statement of the caller, with the tables of a file database it names (with or without
    // extension) copied and written as their SQLite names. Other engines take it as it is.
    bool PrepareStatement(const QString& Statement, QString& Prepared);

    // The columns and indexes of a table.
    bool DescribeTable(const QString& Name, std::vector<TColumnDef>& Columns,
                       std::vector<TIndexDesc>& Indexes);

    // The kind the reader gave a column of a file table's copy, by the copy's table and column
    // names (letter case ignored): its dates and times are kept there as ISO texts. ftUnknown
    // for any other column.
    TFieldType FileColumnType(const QString& Table, const QString& Column) const;
    // The kind of a result column of Query as the file table's column it comes from gives it,
    // whatever name the statement gives it ("SELECT SOLD AS Shipped"); ftUnknown for a computed
    // column and for every column on another engine.
    TFieldType ResultColumnType(const QSqlQuery& Query, int Column) const;
    // Query's record, its columns that come from a file table's dates, times, timestamps and
    // truth values typed as QDate, QTime, QDateTime and bool. A column's name ends at its first
    // NUL: some ODBC drivers give the length of a name that is not ASCII in bytes, and the
    // answer's name then runs on into what lies past it. Described, the names the describer
    // gives the columns of the table the query reads whole, in its order, name the columns when
    // there are as many.
    QSqlRecord ResultRecord(const QSqlQuery& Query, const QStringList& Described = {}) const;
    // The names of a table's columns as the engine describes them apart from any answer, in
    // their order; empty for a file database, whose copies name their columns themselves, and
    // for a table the engine does not describe.
    QStringList DescribedColumnNames(const QString& Table);

private:
    struct TFileStamp {
        QString Path;
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const TFileStamp&) const = default;
    };
    struct TLoadedTable {
        QString SqlName;
        std::vector<TFileStamp> Files;
        // the kinds of the copy's columns, by their names in lower case
        std::map<QString, TFieldType> Types;
    };
    // A table of a file database: where it lies and what it is called in SQLite.
    struct TFileTable {
        QString Key; // the SQLite name in lower case
        QString SqlName;
        QString File;
        QString Table; // the sheet or table inside the file
    };

    bool fail(const QString& Error, bool Login = false);
    bool openSql(const QString& Driver, const QString& DatabaseName, const QString& Host,
                 const QString& User, const QString& Password, const QString& Options);
    bool openFileDatabase(TDBTypes Kind, const QString& Location);
    bool openAdo();
    // An ODBC connection string (a data source or a driver with its items), the login apart.
    bool openOdbcString(TConnectionItems items, const QString& User, const QString& Password);
    bool openBde();
    QString param(const QString& Key) const;

    // The tables of an Excel or Access file, which its reader program lists once for each state
    // of the file (its size and time of change): opening, naming and reading a table ask for
    // them again and again.
    // Damaged, when given, says whether a workbook refused is damaged (ExcelSheetNames).
    QStringList fileTableNames(QString& Error, bool* Damaged = nullptr);
    bool findFileTable(const QString& Name, TFileTable& Table, bool Quiet);
    bool loadFileTable(const TFileTable& Table);
    bool readFileTable(const TFileTable& Table, TTableData& Data, bool WithRows);
    std::vector<TFileStamp> stampsOf(const TFileTable& Table) const;
    QString sqlTableName(const QString& Name) const;

    QString m_connectionName;
    std::unique_ptr<QTemporaryDir> m_work;
    bool m_connected = false;
    bool m_loginFailed = false;
    bool m_fileDatabase = false;
    TDBTypes m_kind = dbtStandard;
    QString m_location;
    QString m_lastError;
    std::map<QString, TLoadedTable> m_loaded;
    struct TFileList {
        TFileStamp File;
        QStringList Names;
    };
    std::optional<TFileList> m_listed;
};

// The columns of a result, by the types Qt SQL gives its fields.
std::vector<TColumnDef> ColumnsOfRecord(const QSqlRecord& Record);

// A name as SQLite statements quote it.
QString QuoteSqlName(const QString& Name);

// A value as SQLite keeps it: dates and times as ISO texts ("2024-03-12", "10:30:00",
// "2024-03-12 10:30:00", milliseconds only when there are some), truth values as 1 and 0.
QVariant SqliteValue(const QVariant& Value);
// A date, time or timestamp (Kind) of such an ISO text read back as QDate, QTime or QDateTime;
// a text that does not read stays as it is.
QVariant FileDateValue(const QString& Text, TFieldType Kind);

} // namespace vantu::tablestore
