#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STEngine.h"
#include "tablestore/STStringListPlus.h"
#include "tablestore/STTableData.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The table describer and the sessions: what the connection interface sees of a database before
// any definition of it exists. TDico connects to a database given by kind and location,
// remembers the login of its last connection and describes a table's fields and indexes;
// TSessionDB lists tables and aliases and builds database captions through a TDico.
namespace vantu::tablestore {

// The sub-list a descriptor's entry carries.
class TStringsObject : public TListObject {
public:
    QStringList Strings;
};

// The strings of a descriptor's entry of that name; empty when there is none.
QStringList DescriptorEntry(const TStringListPlus& Descriptor, const QString& Name);

class TDico {
public:
    TDico();
    ~TDico();
    TDico(const TDico&) = delete;
    TDico& operator=(const TDico&) = delete;

    // The current connection, owned; none when the last attempt failed.
    std::unique_ptr<TEngineConnection> Connection;
    // The login of the last connection, in memory only.
    QString LastUser;
    QString LastPassword;
    QString LastParams;
    // The location of the last connection string connection, the alias of the last other one.
    QString LastDatabase;
    // The folder, server or alias the remembered login was given for.
    QString LastLocation;

    // Connects through an alias: Location itself for dbtAlias and dbtODBC, the session alias
    // "TFTablesDlg" made for the other kinds (a folder, an Interbase or Oracle server).
    void ConnectBDE(const QString& Location, TDBTypes Kind);
    // Connects by connection string: an Excel or Access file, or a whole string for dbtADO.
    void ConnectADO(const QString& Location, TDBTypes Kind);
    void Disconnect();
    static void CloseConnection(TEngineConnection* AConnection);

    // Connects, describes the table's fields into Descriptor ("Number", "Name", "Type", "Size",
    // "Index") and disconnects. A table that cannot be opened shows the engine's message.
    void GetTableDescriptor(const QString& DatabaseName, const QString& Location,
                            TStringListPlus& Descriptor, TDBTypes Kind, const QString& TableName);
    // The field descriptor of a result the caller has open.
    void GetFieldsDescription(const QSqlRecord& Record, TStringListPlus& Descriptor);
    // The field descriptor of described columns: sizes as display widths for a connection
    // string database (Ado), as data sizes otherwise. A field without a name shows "File
    // descriptor is corrupted" and leaves the descriptor empty.
    static void DescribeFields(const std::vector<TColumnDef>& Columns,
                               const std::vector<TIndexDesc>& Indexes, bool Ado,
                               TStringListPlus& Descriptor);
    // Connects and lists the table's indexes: per index its name (or "Primary") with its
    // fields, then "Options" + the name with its options. Nothing is shown on failure.
    void GetIndexDescriptor(const QString& DatabaseName, const QString& Location,
                            TStringListPlus& Descriptor, TDBTypes Kind, const QString& TableName);

private:
    bool connectFor(const QString& Location, TDBTypes Kind);
};

class TSessionDB {
public:
    // The describer to work through; not owned.
    TDico* Dico = nullptr;

    // The table names of a database (partial when the listing fails midway).
    void GetTableNames(const QString& Location, const QString& Pattern, QStringList& Names,
                       TDBTypes Kind);
    // The aliases offered for connections: those of ConfigMode whose driver is allowed, without
    // the ODBC data sources and the alias "SID", sorted.
    void GetAliasNames(const QStringList& AllowedDrivers, int ConfigMode, QStringList& Names);
    // The ODBC data sources, sorted.
    void GetODBCAliasNames(QStringList& Names);
    void GetAliasParams(const QString& Alias, QStringList& Params);
    void DescribeAlias(const QString& Alias, QStringList& Lines);
    QString GetAliasDriver(const QString& Alias);
    TDBTypes GetAliasDBType(const QString& Alias);
    QString GetAliasType(const QString& Alias);
    static void GetDatabaseCaption(const QString& Name, const QString& Location, QString& Caption,
                                   bool IsAlias, TDBTypes Kind);
};

// The session alias the describer connects file, Interbase and Oracle databases through.
inline constexpr const char* DescriberAlias = "TFTablesDlg";

} // namespace vantu::tablestore
