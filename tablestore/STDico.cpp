/*
 * Connects to a database given by kind and location, describes its fields and indexes as named
 * string lists, and looks up aliases. A request goes to ConnectADO for connection string kinds or
 * ConnectBDE for the engine's kinds; either one drops the old connection, lets a login dialog open
 * a new one and keeps it in Connection if that worked. TSessionDB borrows a TDico to list tables,
 * while its alias methods need none and build on one another, from DescribeAlias up to
 * GetAliasDBType. The login fields carry the last answers over to the next attempt at the same
 * place.
 */
#include "tablestore/STDico.h"

#include "common/zUtils.h"
#include "common/zWaitCursor.h"
#include "tablestore/STAliases.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STModeFunc.h"
#include "tablestore/connection/STConnectDlg.h"

#include <QSqlField>

namespace vantu::tablestore {

namespace {

const QString kAlias = QString::fromLatin1(DescriberAlias);

bool isAdoKind(TDBTypes Kind) {
    return Kind == dbtADO || Kind == dbtExcel || Kind == dbtAccess;
}

// The range test depends on the order of the values in TDBTypes: a kind inserted between
// dbtStandard and dbtInterbase is taken as an engine kind without a change here.
bool isEngineKind(TDBTypes Kind) {
    return (Kind >= dbtStandard && Kind <= dbtInterbase) || Kind == dbtOracle ||
           Kind == dbtSQLServer;
}

// Cuts the three-letter prefix from the enum's identifier, so that "dbtParadox" shows as
// "Paradox".
QString kindName(TDBTypes Kind) {
    return QString::fromLatin1(EnumIdentifier(Kind).data(),
                               static_cast<qsizetype>(EnumIdentifier(Kind).size()))
        .mid(3);
}

// What the system's data sets gave as a field's display width.
std::int32_t displayWidthOf(const TColumnDef& Column) {
    // Text and byte columns are as wide as their size; the others have a fixed width that fits
    // their longest value, for example 6 for -32768, 11 for -2147483648, 5 for 65535 or "False",
    // and 38 for a GUID of 36 characters in braces.
    switch (Column.Type) {
    case TFieldType::ftString:
    case TFieldType::ftWideString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
        return Column.Size;
    case TFieldType::ftSmallint:
        return 6;
    case TFieldType::ftWord:
        return 5;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        return 11;
    case TFieldType::ftLargeint:
        return 15;
    case TFieldType::ftBoolean:
        return 5;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return 18;
    case TFieldType::ftGuid:
        return 38;
    default:
        return 10;
    }
}

// The descriptor takes over the new object; DescriptorEntry finds it again by the same name.
void addEntry(TStringListPlus& Descriptor, const QString& Name, const QStringList& Strings) {
    auto entry = std::make_unique<TStringsObject>();
    entry->Strings = Strings;
    Descriptor.AddObject(Name, std::move(entry));
}

} // namespace

QStringList DescriptorEntry(const TStringListPlus& Descriptor, const QString& Name) {
    const int32_t i = Descriptor.IndexOf(Name);
    if (i < 0)
        return {};
    // The cast gives null for an entry that carries no TStringsObject, so such an entry reads the
    // same as a missing one.
    const auto* entry = dynamic_cast<const TStringsObject*>(Descriptor.Objects(i));
    return entry ? entry->Strings : QStringList();
}

TDico::TDico() = default;

TDico::~TDico() {
    Disconnect();
}

// Closes the connection but keeps the object, so a Connection that is not null may still be
// closed. GetFieldsDescription can therefore read its Ado flag after a disconnect.
void TDico::Disconnect() {
    CloseConnection(Connection.get());
}

void TDico::CloseConnection(TEngineConnection* AConnection) {
    if (AConnection && AConnection->Connected())
        AConnection->Close();
}

void TDico::ConnectBDE(const QString& Location, TDBTypes Kind) {
    TWaitCursor wait;
    Disconnect();
    // Connection is emptied before the attempt and filled again only after a successful open.
    // Callers rely on this: null afterwards means that the attempt failed.
    Connection.reset();
    QString alias = Location;
    if (Kind != dbtAlias && Kind != dbtODBC) {
        // The session alias is shared by all folders and servers, so the entry of the previous
        // location goes first; otherwise its path or server could remain under the name.
        DeleteSessionAlias(kAlias);
        TAliasInfo info;
        info.Name = kAlias;
        // A kind with a default driver is a file database and gets a STANDARD alias with its
        // folder in PATH. An empty driver leads on to the server kinds, which carry their location
        // in SERVER NAME.
        const QString driver = DefaultDriverOfKind(Kind);
        if (!driver.isEmpty()) {
            info.Type = QStringLiteral("STANDARD");
            // a text database needs its folder as much as the others
            info.Params << QStringLiteral("PATH=") + Location
                        << QStringLiteral("DEFAULT DRIVER=") + driver;
        } else if (Kind == dbtInterbase || Kind == dbtOracle) {
            info.Type =
                Kind == dbtInterbase ? QStringLiteral("INTRBASE") : QStringLiteral("ORACLE");
            info.Params << QStringLiteral("SERVER NAME=") + Location;
        }
        if (!info.Type.isEmpty())
            AddSessionAlias(info);
        alias = kAlias;
    }
    // The dialog works on this local object by reference. It moves into Connection only once
    // connected; otherwise it is destroyed on return, after the dialog, which is declared later.
    auto connection = std::make_unique<TEngineConnection>();
    connection->AliasName = alias;
    TFConnectDlg dialog(*connection);
    dialog.DatabaseText = alias;
    // Every folder and server goes through the one session alias: a login is handed again only
    // to the place it was given for, never to another server.
    if (LastDatabase == alias && LastLocation == Location) {
        dialog.User = LastUser;
        dialog.Password = LastPassword;
        dialog.Params = LastParams;
    }
    dialog.AutoConnect();
    // The answers are kept whether or not the connection opened, so a second attempt at the same
    // place starts from what was last entered.
    LastUser = dialog.User;
    LastPassword = dialog.Password;
    LastParams = dialog.Params;
    LastDatabase = dialog.DatabaseText;
    LastLocation = Location;
    if (connection->Connected())
        Connection = std::move(connection);
}

void TDico::ConnectADO(const QString& Location, TDBTypes Kind) {
    TWaitCursor wait;
    Disconnect();
    Connection.reset();
    auto connection = std::make_unique<TEngineConnection>();
    connection->Ado = true;
    // For Excel and Access the provider text is fixed here and the location is the file; for
    // dbtADO the location is itself the whole connection string and so serves as the dialog's
    // parameters.
    if (isAdoKind(Kind)) {
        TFConnectDlg dialog(*connection);
        dialog.Params =
            Kind == dbtExcel
                ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0")
            : Kind == dbtAccess ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;")
                                : Location;
        dialog.DatabaseText = Location;
        // a workbook or an Access file is read by the program itself: no login to ask
        dialog.HasLogin = Kind == dbtADO;
        // The location doubles as the database text here, so one comparison ties the remembered
        // login to its place. Remembered parameters replace the defaults set above unless they are
        // empty.
        if (LastDatabase == Location) {
            dialog.User = LastUser;
            dialog.Password = LastPassword;
            if (!LastParams.isEmpty())
                dialog.Params = LastParams;
        }
        dialog.AutoConnect();
        LastUser = dialog.User;
        LastPassword = dialog.Password;
        LastParams = dialog.Params;
        LastDatabase = dialog.DatabaseText;
        LastLocation = Location;
    } else {
        connection->ConnectionString = Location;
        connection->Open();
    }
    if (connection->Connected())
        Connection = std::move(connection);
}

bool TDico::connectFor(const QString& Location, TDBTypes Kind) {
    if (isAdoKind(Kind))
        ConnectADO(Location, Kind);
    else if (isEngineKind(Kind))
        ConnectBDE(Location, Kind);
    return Connection != nullptr;
}

// Builds five parallel lists in which position i belongs to column i. They go into Descriptor only
// after the loop, so a column without a name leaves the descriptor as it was passed in.
void TDico::DescribeFields(const std::vector<TColumnDef>& Columns,
                           const std::vector<TIndexDesc>& Indexes, bool Ado,
                           TStringListPlus& Descriptor) {
    QStringList numbers, names, types, sizes, indexed;
    for (size_t i = 0; i < Columns.size(); ++i) {
        const TColumnDef& column = Columns[i];
        if (column.Name.isEmpty()) {
            BeepMessageDlg(TranslateText(QStringLiteral("File descriptor is corrupted")),
                           mtWarning);
            return;
        }
        numbers << QString::number(i);
        names << column.Name;
        // Drops the two-letter prefix of the type name, "ftString" giving "String", and keeps at
        // most 100 characters.
        types << FieldTypeName(column.Type).mid(2).left(100);
        sizes << QString::number(Ado ? displayWidthOf(column) : column.Size);
        bool inIndex = false;
        // A connection string database counts a column as indexed only when an index consists of
        // that column alone; the others count any index that includes it. An index on City and
        // Name marks both columns in the second case and neither in the first.
        for (const TIndexDesc& index : Indexes)
            if (Ado ? (index.Fields.size() == 1 &&
                       index.Fields[0].compare(column.Name, Qt::CaseInsensitive) == 0)
                    : index.Fields.contains(column.Name, Qt::CaseInsensitive))
                inIndex = true;
        indexed << (inIndex ? QStringLiteral("True") : QStringLiteral("False"));
    }
    addEntry(Descriptor, QStringLiteral("Number"), numbers);
    addEntry(Descriptor, QStringLiteral("Name"), names);
    addEntry(Descriptor, QStringLiteral("Type"), types);
    addEntry(Descriptor, QStringLiteral("Size"), sizes);
    addEntry(Descriptor, QStringLiteral("Index"), indexed);
}

void TDico::GetFieldsDescription(const QSqlRecord& Record, TStringListPlus& Descriptor) {
    // A query result brings no index information, so its "Index" entries all read "False". Without
    // a connection the sizes are data sizes.
    DescribeFields(ColumnsOfRecord(Record), {}, Connection && Connection->Ado, Descriptor);
}

void TDico::GetTableDescriptor(const QString&, const QString& Location, TStringListPlus& Descriptor,
                               TDBTypes Kind, const QString& TableName) {
    if (!connectFor(Location, Kind))
        return;
    // Entries are added to Descriptor, which is not cleared here. The connection is closed on both
    // ways out, after a failed description as after a good one.
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    if (!Connection->DescribeTable(TableName, columns, indexes)) {
        BeepMessageDlg(TranslateText(Connection->LastError()), mtError);
        Disconnect();
        return;
    }
    DescribeFields(columns, indexes, isAdoKind(Kind), Descriptor);
    Disconnect();
}

void TDico::GetIndexDescriptor(const QString&, const QString& Location, TStringListPlus& Descriptor,
                               TDBTypes Kind, const QString& TableName) {
    if (!connectFor(Location, Kind))
        return;
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    // A workbook is connected but gets no index entries, and a failed description is passed over
    // silently.
    if (Kind != dbtExcel && Connection->DescribeTable(TableName, columns, indexes))
        for (const TIndexDesc& index : indexes) {
            // An unnamed index, as DescribeTable gives for a SQLite integer key, is listed as
            // "Primary" with its options under "OptionsPrimary". A reader has to build the second
            // name in the same way.
            const QString name = index.Name.isEmpty() ? QStringLiteral("Primary") : index.Name;
            addEntry(Descriptor, name, index.Fields);
            addEntry(Descriptor, QStringLiteral("Options") + name, index.Options);
        }
    Disconnect();
}

void TSessionDB::GetTableNames(const QString& Location, const QString& Pattern, QStringList& Names,
                               TDBTypes Kind) {
    if (Location.isEmpty() || !Dico || Kind == dbtSQLServer)
        return;
    QString pattern = Pattern;
    bool withExtensions = true;
    // Server, ODBC and connection string databases drop the caller's pattern, since a file mask
    // such as "*.dbf" would match none of their table names; TableNames takes an empty pattern as
    // "*". ODBC goes in as dbtAlias because ConnectBDE uses the location of both as the alias
    // name.
    switch (Kind) {
    case dbtODBC:
        Dico->ConnectBDE(Location, dbtAlias);
        pattern.clear();
        withExtensions = false;
        break;
    case dbtInterbase:
    case dbtOracle:
        Dico->ConnectBDE(Location, Kind);
        pattern.clear();
        withExtensions = Kind == dbtOracle;
        break;
    case dbtADO:
    case dbtExcel:
    case dbtAccess:
        Dico->ConnectADO(Location, Kind);
        pattern.clear();
        break;
    default:
        if (pattern.isEmpty()) {
            // the mask of the alias's driver; a folder is no alias and takes its kind's
            TAliasInfo alias;
            pattern = FindAlias(Location, cfmAll, alias)
                          ? FileMaskOfDriver(alias.Param(QStringLiteral("DEFAULT DRIVER")))
                          : FileMaskOfKind(Kind);
        }
        Dico->ConnectBDE(Location, Kind);
        break;
    }
    if (!Dico->Connection)
        return;
    for (QString name : Dico->Connection->TableNames(pattern, withExtensions)) {
        // sheet names with blanks come quoted from some engines
        if (name.size() > 1 && name.startsWith(QLatin1Char('\'')) &&
            name.endsWith(QLatin1Char('\'')))
            name = name.mid(1, name.size() - 2);
        Names << name;
    }
    Dico->Disconnect();
}

void TSessionDB::GetODBCAliasNames(QStringList& Names) {
    Names << OdbcDataSourceNames();
    Names.sort(Qt::CaseInsensitive);
}

void TSessionDB::GetAliasNames(const QStringList& AllowedDrivers, int ConfigMode,
                               QStringList& Names) {
    QStringList odbc;
    GetODBCAliasNames(odbc);
    QStringList names;
    // The cfmVirtual bit is masked out of the mode, and the ODBC names are compared again as a
    // second filter. The driver check costs a few alias lookups per name.
    for (const QString& alias : AliasNames(ConfigMode & ~cfmVirtual))
        if (!odbc.contains(alias, Qt::CaseInsensitive) && alias != QLatin1String("SID") &&
            AllowedDrivers.contains(GetAliasDriver(alias), Qt::CaseInsensitive))
            names << alias;
    names.sort(Qt::CaseInsensitive);
    Names << names;
}

void TSessionDB::GetAliasParams(const QString& Alias, QStringList& Params) {
    TAliasInfo info;
    if (FindAlias(Alias, cfmAll, info))
        Params << info.Params;
}

void TSessionDB::DescribeAlias(const QString& Alias, QStringList& Lines) {
    TAliasInfo info;
    if (!FindAlias(Alias, cfmAll, info))
        return;
    // The first of folder, server and data source that is not empty becomes the physical name.
    // GetAliasType reads the "Type=" line back, so its wording must stay in step with that method.
    QString physical = info.Param(QStringLiteral("PATH"));
    if (physical.isEmpty())
        physical = info.Param(QStringLiteral("SERVER NAME"));
    if (physical.isEmpty())
        physical = info.Param(QStringLiteral("ODBC DSN"));
    Lines << QStringLiteral("Type= ") + info.Type.trimmed();
    if (info.Name.trimmed() != kAlias)
        Lines << QStringLiteral("Name= ") + info.Name.trimmed();
    if (!info.Description.trimmed().isEmpty())
        Lines << QStringLiteral("Description= ") + info.Description.trimmed();
    Lines << QStringLiteral("Physical name= ") + physical.trimmed();
}

QString TSessionDB::GetAliasType(const QString& Alias) {
    QStringList lines;
    DescribeAlias(Alias, lines);
    // Skips the five characters of "Type=" and trims the blank after them: "Type= ORACLE" gives
    // "ORACLE". An unknown alias has no lines and gives an empty type.
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("Type=")))
            return line.mid(5).trimmed();
    return {};
}

QString TSessionDB::GetAliasDriver(const QString& Alias) {
    const QString type = GetAliasType(Alias).trimmed().toUpper();
    // STANDARD says only that the alias is a file database; which one is told by its DEFAULT
    // DRIVER parameter. Other types are already the driver's name.
    if (type != QLatin1String("STANDARD"))
        return type;
    TAliasInfo info;
    FindAlias(Alias, cfmAll, info);
    return info.Param(QStringLiteral("DEFAULT DRIVER")).trimmed().toUpper();
}

// Types and drivers not named here, as well as an unknown alias, end as dbtStandard.
TDBTypes TSessionDB::GetAliasDBType(const QString& Alias) {
    const QString type = GetAliasType(Alias).trimmed().toUpper();
    if (type == QLatin1String("INTRBASE"))
        return dbtInterbase;
    if (type == QLatin1String("ODBC"))
        return dbtODBC;
    if (type == QLatin1String("ORACLE"))
        return dbtOracle;
    if (type == QLatin1String("STANDARD")) {
        const QString driver = GetAliasDriver(Alias);
        if (driver == QLatin1String("PARADOX"))
            return dbtParadox;
        if (driver == QLatin1String("DBASE"))
            return dbtDBase;
        if (driver == QLatin1String("ASCIIDRV"))
            return dbtAscii;
        if (driver == QLatin1String("FOXPRO"))
            return dbtFoxPro;
    }
    return dbtStandard;
}

void TSessionDB::GetDatabaseCaption(const QString& Name, const QString& Location, QString& Caption,
                                    bool IsAlias, TDBTypes Kind) {
    Caption.clear();
    if (Name.isEmpty())
        return;
    // The alias lookups work without a describer, so this session needs no Dico. A Paradox folder
    // called Stock gives "Stock - Paradox - (Direct access)".
    TSessionDB session;
    QString kindText;
    QString accessText;
    if (IsAlias) {
        kindText = kindName(session.GetAliasDBType(Location));
        accessText = QStringLiteral("BDE Alias");
    } else if (Kind == dbtODBC) {
        kindText = session.GetAliasType(Location);
        accessText = QStringLiteral("ODBC DataSource");
    } else {
        kindText = kindName(Kind);
        accessText = QStringLiteral("Direct access");
    }
    // a connection string shows in window titles and lists: never with its password
    const bool connectionString =
        Kind == dbtADO || (Kind == dbtOracle && Location.contains(QLatin1Char('=')));
    Caption = (connectionString ? WithoutPasswords(Location).trimmed() : Name.trimmed()) +
              QStringLiteral(" - ") + kindText + QStringLiteral(" - (") + accessText +
              QLatin1Char(')');
}

} // namespace vantu::tablestore
