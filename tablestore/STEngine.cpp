/*
 * Opens databases through Qt's SQL module and presents their tables, columns and results in one
 * form. Open goes by connection string or by alias and ends in openSql. For Paradox, dBase,
 * FoxPro, text, Excel and Access, that opens a SQLite file in a temporary folder, into which
 * PrepareTable and PrepareStatement copy a table when it is first named; a caller must run the
 * prepared text, not its own. m_loaded and m_listed remember what was read together with file
 * stamps, so changed files are read again, and Close empties both. Failures pass through fail,
 * which stores the message and returns false.
 */
#include "tablestore/STEngine.h"

#include "platform/path/Path.h"
#include "tablestore/STAliases.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STFileReaders.h"
#include "tablestore/STHelpers.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTemporaryDir>
#include <QTime>

#include <sqlite3.h>

#include <atomic>
#include <set>

namespace vantu::tablestore {

namespace {

// Qt keeps connections in one registry for the whole process, and adding one under a name already
// in use removes the older one. The names must therefore differ between all live TEngineConnection
// objects.
QString uniqueConnectionName() {
    // Every library that holds the layer counts on its own: the counter's address keeps the
    // names of two libraries in one process apart.
    static std::atomic<int> next{0};
    return QStringLiteral("vantu.tablestore.engine.%1.%2")
        .arg(reinterpret_cast<quintptr>(&next), 0, 16)
        .arg(++next);
}

// The login goes to Qt's ODBC driver apart from the database name, which the driver reads as a
// file data source when it holds ".dsn" and as a whole connection string when it holds
// "DRIVER=" or "SERVER=". The driver appends ";UID=" and ";PWD=" and the value as it is given:
// a value with the signs of a connection string goes in braces.
QString odbcLoginValue(const QString& Value) {
    // The composer quotes the value as part of an item "L=..."; cutting the first two characters
    // leaves just the quoted value. A password a;b comes out as {a;b}, so its semicolon does not
    // end the item.
    return ComposeConnectionString({{QStringLiteral("L"), Value}}).mid(2);
}

// A place as a message names it. A connection string that names no data source gets the whole
// string as its data source: that place is named without its passwords, as messages are shown,
// and written to the error log where no one sees them.
QString namedPlace(const QString& Location) {
    return HoldsPasswordItem(Location) ? WithoutPasswords(Location) : Location;
}

// The first line with the key wins, letter case and blanks around the key ignored. The value is
// returned with its blanks, so callers trim where that matters. A missing key and an empty value
// look the same.
QString lineValue(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).trimmed().compare(Key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

// The extensions of a folder database's tables.
QStringList tableExtensions(TDBTypes Kind) {
    // An empty list for the other kinds also tells PrepareStatement that "name.extension" is not a
    // file name there.
    switch (Kind) {
    case dbtParadox:
        return {QStringLiteral("db")};
    case dbtDBase:
    case dbtFoxPro:
        return {QStringLiteral("dbf")};
    case dbtAscii:
        return {QStringLiteral("txt")};
    default:
        return {};
    }
}

bool isFolderKind(TDBTypes Kind) {
    return Kind == dbtParadox || Kind == dbtDBase || Kind == dbtFoxPro || Kind == dbtAscii;
}

// Dates, times and memos fall to TEXT, matching the ISO texts that SqliteValue writes, and
// booleans to INTEGER, matching its 1 and 0. The original type is lost in SQLite and is kept in
// m_loaded instead.
QString sqlTypeOf(TFieldType Type) {
    switch (Type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftBoolean:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return QStringLiteral("INTEGER");
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return QStringLiteral("REAL");
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

// Maps the type a driver reports for a column. A type without a counterpart becomes ftUnknown, for
// which dataSizeOf gives 0.
TFieldType typeOfMeta(const QMetaType& Type) {
    switch (Type.id()) {
    case QMetaType::QString:
        return TFieldType::ftString;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TFieldType::ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
        return TFieldType::ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TFieldType::ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::ftFloat;
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::QDate:
        return TFieldType::ftDate;
    case QMetaType::QTime:
        return TFieldType::ftTime;
    case QMetaType::QDateTime:
        return TFieldType::ftDateTime;
    case QMetaType::QByteArray:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftUnknown;
    }
}

// Sizes of the fixed types in bytes. Text, blobs and the rest give 0, and the callers take a
// text's size from its declared or reported length.
std::int32_t dataSizeOf(TFieldType Type) {
    switch (Type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
    case TFieldType::ftBoolean:
        return 2;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
        return 4;
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftDateTime:
        return 8;
    default:
        return 0;
    }
}

// A column of a SQLite table by its declared type.
TColumnDef sqliteColumn(const QString& Name, const QString& Declared) {
    TColumnDef c;
    c.Name = Name;
    const QString type = Declared.toUpper();
    // Finds the first number in parentheses: 40 in VARCHAR(40), 10 in DECIMAL(10,2). Only text
    // types use it as their size.
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch match = size.match(type);
    // The order of the tests matters, since they look for parts of words: BIGINT and SMALLINT also
    // contain INT, and DATETIME contains both DATE and TIME, so the longer words come first. TEXT
    // alone is a memo, while TEXT(20) is a string of size 20. A column declared without a type is
    // a blob.
    if (type.contains(QLatin1String("BOOL")))
        c.Type = TFieldType::ftBoolean;
    else if (type.contains(QLatin1String("BIGINT")))
        c.Type = TFieldType::ftLargeint;
    else if (type.contains(QLatin1String("SMALLINT")))
        c.Type = TFieldType::ftSmallint;
    else if (type.contains(QLatin1String("INT")))
        c.Type = TFieldType::ftInteger;
    else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) ||
             type.contains(QLatin1String("CLOB")))
        c.Type = match.hasMatch() || !type.contains(QLatin1String("TEXT")) ? TFieldType::ftString
                                                                           : TFieldType::ftMemo;
    else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
             type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUMERIC")) ||
             type.contains(QLatin1String("DECIMAL")))
        c.Type = TFieldType::ftFloat;
    else if (type.contains(QLatin1String("DATETIME")) || type.contains(QLatin1String("TIMESTAMP")))
        c.Type = TFieldType::ftDateTime;
    else if (type.contains(QLatin1String("DATE")))
        c.Type = TFieldType::ftDate;
    else if (type.contains(QLatin1String("TIME")))
        c.Type = TFieldType::ftTime;
    else if (type.contains(QLatin1String("BLOB")) || type.isEmpty())
        c.Type = TFieldType::ftBlob;
    else
        c.Type = TFieldType::ftString;
    c.Size = c.Type == TFieldType::ftString ? (match.hasMatch() ? match.captured(1).toInt() : 0)
                                            : dataSizeOf(c.Type);
    return c;
}

// The words of SQL that a statement's scan never takes for a table's name.
bool isKeyword(const QString& Word) {
    // Spares a lookup for the words of the statement itself. A table that bears one of these names
    // is still found when the statement quotes it, because PrepareStatement does not ask here for
    // quoted names.
    static const std::set<QString> words{
        "ALL",    "AND",   "AS",     "ASC",    "AVG",      "BETWEEN", "BY",     "CASE", "COUNT",
        "CREATE", "CROSS", "DELETE", "DESC",   "DISTINCT", "DROP",    "ELSE",   "END",  "EXISTS",
        "FROM",   "FULL",  "GROUP",  "HAVING", "IN",       "INNER",   "INSERT", "INTO", "IS",
        "JOIN",   "LEFT",  "LIKE",   "LIMIT",  "MAX",      "MIN",     "NOT",    "NULL", "OFFSET",
        "ON",     "OR",    "ORDER",  "OUTER",  "RIGHT",    "SELECT",  "SET",    "SUM",  "TABLE",
        "THEN",   "UNION", "UPDATE", "VALUES", "WHEN",     "WHERE"};
    return words.count(Word.toUpper()) != 0;
}

bool isNameStart(QChar C) {
    return C.isLetter() || C == QLatin1Char('_');
}

// The dollar sign belongs to a name so that a sheet such as Sheet1$ is scanned as one word.
bool isNamePart(QChar C) {
    return C.isLetterOrNumber() || C == QLatin1Char('_') || C == QLatin1Char('$');
}

} // namespace

std::vector<TColumnDef> ColumnsOfRecord(const QSqlRecord& Record) {
    std::vector<TColumnDef> columns;
    for (int i = 0; i < Record.count(); ++i) {
        const QSqlField field = Record.field(i);
        TColumnDef c;
        c.Name = field.name();
        c.Type = typeOfMeta(field.metaType());
        // Qt gives -1 for a length or precision it does not know; both are raised to 0.
        c.Size = c.Type == TFieldType::ftString
                     ? std::max<std::int32_t>(0, static_cast<std::int32_t>(field.length()))
                     : dataSizeOf(c.Type);
        c.Decimals = std::max(0, field.precision());
        columns.push_back(c);
    }
    return columns;
}

// Dates and times go into SQLite as ISO texts, which sort and compare as they should.
QVariant SqliteValue(const QVariant& Value) {
    switch (Value.typeId()) {
    case QMetaType::QDate:
        return Value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: {
        const QTime time = Value.toTime();
        // The fraction is written only when there is one: 09:30:00 stays "09:30:00", and 250 ms
        // more gives "09:30:00.250". FileDateValue chooses its format by the point, so both
        // methods must keep the same formats.
        return time.toString(time.msec() ? QStringLiteral("hh:mm:ss.zzz")
                                         : QStringLiteral("hh:mm:ss"));
    }
    case QMetaType::QDateTime: {
        const QDateTime stamp = Value.toDateTime();
        return stamp.toString(stamp.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                                  : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::Bool:
        // The copy's column is declared INTEGER, so a boolean goes in as a number.
        return Value.toBool() ? 1 : 0;
    default:
        return Value;
    }
}

// Turns a text of the copy back into the date or time it was written from. A text that does not
// fit the format comes back unchanged: "2024-02-30" names no real day and stays a text.
QVariant FileDateValue(const QString& Text, TFieldType Kind) {
    const bool ms = Text.contains(QLatin1Char('.'));
    switch (Kind) {
    case TFieldType::ftDate:
        if (const QDate date = QDate::fromString(Text, QStringLiteral("yyyy-MM-dd"));
            date.isValid())
            return date;
        break;
    case TFieldType::ftTime:
        if (const QTime time = QTime::fromString(Text, ms ? QStringLiteral("hh:mm:ss.zzz")
                                                          : QStringLiteral("hh:mm:ss"));
            time.isValid())
            return time;
        break;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        if (const QDateTime stamp =
                QDateTime::fromString(Text, ms ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                               : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            stamp.isValid())
            return stamp;
        break;
    default:
        break;
    }
    return Text;
}

QString QuoteSqlName(const QString& Name) {
    // A quote inside the name is doubled, as SQL asks: a"b becomes "a""b".
    return QLatin1Char('"') + QString(Name).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

bool IsLoginErrorCode(const QString& NativeCode, const QString& Text) {
    // ODBC's "invalid authorization" state, Firebird's "login failed" and the servers' codes
    static const QStringList codes{QStringLiteral("28000"), QStringLiteral("335544472"),
                                   QStringLiteral("-1905"), QStringLiteral("-902"),
                                   QStringLiteral("1012"),  QStringLiteral("18456"),
                                   QStringLiteral("10004"), QStringLiteral("1004")};
    // One error may carry several native codes in a single text, so it is split at blanks,
    // semicolons and commas, and one known code is enough.
    static const QRegularExpression separators(QStringLiteral("[\\s;,]+"));
    for (const QString& code : NativeCode.split(separators, Qt::SkipEmptyParts))
        if (codes.contains(code.trimmed()))
            return true;
    // ODBC drivers also put the state into the message: "[unixODBC]...28000..."
    return Text.contains(QRegularExpression(QStringLiteral("\\b28000\\b")));
}

TEngineConnection::TEngineConnection() = default;

TEngineConnection::~TEngineConnection() {
    Close();
}

// Returns false so that a caller can write the failure as its return value. Both fields are set
// together, so a later failure that has nothing to do with the login clears the login flag.
bool TEngineConnection::fail(const QString& Error, bool Login) {
    m_lastError = Error;
    m_loginFailed = Login;
    return false;
}

QString TEngineConnection::param(const QString& Key) const {
    return lineValue(Params, Key);
}

QSqlDatabase TEngineConnection::Database() const {
    // Without a registered connection this gives an invalid handle. The false below keeps Qt from
    // opening a closed connection as a side effect.
    if (m_connectionName.isEmpty())
        return {};
    return QSqlDatabase::database(m_connectionName, false);
}

// Gives a second connection to the same database that is opened for reading only. It is registered
// under the main name plus ".readonly" and reused while open; Close removes it with the main one.
// For a file database it sees the copied tables, because it opens the same SQLite file.
QSqlDatabase TEngineConnection::ReadOnlyDatabase() {
    if (!m_connected || m_connectionName.isEmpty())
        return {};
    const QString name = m_connectionName + QStringLiteral(".readonly");
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::cloneDatabase(m_connectionName, name);
    QStringList options = db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (db.driverName() == QLatin1String("QSQLITE"))
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
    else if (db.driverName() == QLatin1String("QODBC"))
        options << QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY");
    // A SQLite file opened by openAdo already has the read-only option, and the clone inherits it.
    options.removeDuplicates();
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open()) {
        fail(db.lastError().text().trimmed());
        // The handle is let go before the connection is removed, since Qt warns of a connection
        // still in use while a copy of it exists.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return {};
    }
    return db;
}

// Takes down the connection in dependency order: the read-only twin, then the main connection,
// then the work folder whose file both had open. The inner blocks end the life of the handles
// before removeDatabase. The last error is left alone, because Open calls this after a failure and
// its message must survive.
void TEngineConnection::Close() {
    if (!m_connectionName.isEmpty()) {
        const QString twin = m_connectionName + QStringLiteral(".readonly");
        if (QSqlDatabase::contains(twin)) {
            {
                QSqlDatabase db = QSqlDatabase::database(twin, false);
                if (db.isOpen())
                    db.close();
            }
            QSqlDatabase::removeDatabase(twin);
        }
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
    }
    m_work.reset();
    m_loaded.clear();
    m_listed.reset();
    m_connected = false;
    m_fileDatabase = false;
    m_kind = dbtStandard;
    m_location.clear();
}

bool TEngineConnection::Open() {
    // Starting from a closed state lets Open be called again on the same object. After a failed
    // attempt the second Close removes whatever was already set up, such as a registered
    // connection or the work folder.
    Close();
    m_lastError.clear();
    m_loginFailed = false;
    m_connected = Ado ? openAdo() : openBde();
    if (!m_connected)
        Close();
    return m_connected;
}

bool TEngineConnection::openSql(const QString& Driver, const QString& DatabaseName,
                                const QString& Host, const QString& User, const QString& Password,
                                const QString& Options) {
    // This test comes before a connection name is taken, so a missing driver leaves nothing
    // registered.
    if (!QSqlDatabase::isDriverAvailable(Driver))
        return fail(QStringLiteral("The database driver %1 is not installed").arg(Driver));
    m_connectionName = uniqueConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(Driver, m_connectionName);
    db.setDatabaseName(DatabaseName);
    db.setHostName(Host);
    db.setUserName(User);
    db.setPassword(Password);
    db.setConnectOptions(Options);
    if (db.open())
        return true;
    // The error is judged at once, by code and by text, so that the caller can tell a refused
    // login from other failures. The registered connection stays until Open closes it.
    const QSqlError error = db.lastError();
    return fail(error.text().trimmed(), IsLoginErrorCode(error.nativeErrorCode(), error.text()));
}

bool TEngineConnection::openFileDatabase(TDBTypes Kind, const QString& Location) {
    // Kind and location are set before the checks because fileTableNames reads both.
    m_kind = Kind;
    m_location = Location;
    QString error;
    if (isFolderKind(Kind)) {
        if (!QFileInfo(Location).isDir())
            return fail(QStringLiteral("Directory not found : %1").arg(namedPlace(Location)));
    } else {
        if (!QFileInfo(Location).isFile())
            return fail(QStringLiteral("File not found : %1").arg(namedPlace(Location)));
        bool damaged = false;
        // Listing the tables here makes an unreadable workbook or Access file fail at opening and
        // not at the first query. A good list stays in m_listed for later calls.
        fileTableNames(error, &damaged);
        // the reader's reason is in the error log; the user is told what it means
        if (damaged && Kind == dbtExcel)
            return fail(
                QStringLiteral("The workbook %1 is damaged or is not an Excel 97–2003 workbook")
                    .arg(Location));
        if (!error.isEmpty())
            return fail(error);
    }
    // The folder deletes itself with its object, so the copies last as long as the connection. No
    // table is copied yet; loadFileTable does that on demand.
    m_work = std::make_unique<QTemporaryDir>();
    if (!m_work->isValid())
        return fail(QStringLiteral("No work folder can be made: %1").arg(m_work->errorString()));
    m_fileDatabase = true;
    return openSql(QStringLiteral("QSQLITE"), m_work->filePath(QStringLiteral("tables.db")), {}, {},
                   {}, {});
}

// Chooses by provider: Jet and ACE name a workbook or Access file that is read directly, QSQLITE a
// SQLite file, and an empty provider or MSDASQL goes to ODBC.
bool TEngineConnection::openAdo() {
    TConnectionItems items = ParseConnectionString(ConnectionString);
    const QString provider = ConnectionValue(items, QStringLiteral("Provider")).trimmed();
    const QString source = fromStoredPath(ConnectionValue(items, QStringLiteral("Data Source")));
    m_kind = dbtADO;
    if (provider.contains(QLatin1String("Jet.OLEDB"), Qt::CaseInsensitive) ||
        provider.contains(QLatin1String("ACE.OLEDB"), Qt::CaseInsensitive)) {
        // The Jet and ACE providers serve both kinds of file; "Excel" in the extended properties
        // tells them apart, and without it the file is taken as Access.
        const bool excel = ConnectionValue(items, QStringLiteral("Extended Properties"))
                               .contains(QLatin1String("Excel"), Qt::CaseInsensitive);
        return openFileDatabase(excel ? dbtExcel : dbtAccess, source);
    }
    if (provider.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0) {
        m_location = source;
        if (!QFileInfo(source).isFile())
            return fail(QStringLiteral("File not found : %1").arg(namedPlace(source)));
        // the layer only reads
        return openSql(QStringLiteral("QSQLITE"), source, {}, {}, {},
                       QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    const bool dsn = HasConnectionKey(items, QStringLiteral("DSN"));
    // compare gives 0 for equal texts, so the first half is true for a provider that is neither
    // empty nor MSDASQL. The second half refuses a string with neither data source nor driver,
    // which ODBC could not place.
    if ((!provider.isEmpty() && provider.compare(QLatin1String("MSDASQL"), Qt::CaseInsensitive)) ||
        (!dsn && !HasConnectionKey(items, QStringLiteral("Driver"))))
        return fail(QStringLiteral("The provider %1 is not supported").arg(provider));
    return openOdbcString(std::move(items), User, Password);
}

bool TEngineConnection::openOdbcString(TConnectionItems items, const QString& User,
                                       const QString& Password) {
    // The OLE DB words of the login become ODBC's.
    // the login given apart wins over one an older connection string still holds
    const auto given = [&](const char* OleDb, const char* Odbc) {
        const QString value = ConnectionValue(items, QString::fromLatin1(OleDb));
        return value.isEmpty() ? ConnectionValue(items, QString::fromLatin1(Odbc)) : value;
    };
    const QString user = User.isEmpty() ? given("User ID", "UID") : User;
    const QString password = Password.isEmpty() ? given("Password", "PWD") : Password;
    // The login items leave the string because the driver appends the login itself, and the
    // remaining keys mean nothing to ODBC. The list is a copy, so the caller's items stay whole.
    for (const char* key :
         {"Provider", "User ID", "Password", "Persist Security Info", "UID", "PWD"})
        RemoveConnectionKey(items, QString::fromLatin1(key));
    if (!HasConnectionKey(items, QStringLiteral("DSN")))
        return openSql(QStringLiteral("QODBC"), ComposeConnectionString(items), {},
                       odbcLoginValue(user), odbcLoginValue(password), {});
    // Qt puts "DSN=" before the name it is given: the name, then the other items
    const QString dsnName = ConnectionValue(items, QStringLiteral("DSN"));
    RemoveConnectionKey(items, QStringLiteral("DSN"));
    // Cutting "D=" leaves the quoted name alone. DSN=Stock;Database=Main becomes
    // "Stock;Database=Main", to which Qt adds its "DSN=" in front.
    QString name = ComposeConnectionString({{QStringLiteral("D"), dsnName}}).mid(2);
    if (!items.empty())
        name += QLatin1Char(';') + ComposeConnectionString(items);
    m_location = dsnName;
    return openSql(QStringLiteral("QODBC"), name, {}, odbcLoginValue(user),
                   odbcLoginValue(password), {});
}

bool TEngineConnection::openBde() {
    QString driver = DriverName.trimmed().toUpper();
    QStringList params = Params;
    // The login comes from this connection's own parameters and is read before an alias replaces
    // params below. Login lines held by the alias are therefore not used.
    const QString user = param(QStringLiteral("USER NAME"));
    const QString password = param(QStringLiteral("PASSWORD"));
    const auto odbc = [&](const QString& Dsn) {
        m_location = Dsn;
        // Qt puts "DSN=" before what it is given
        const QString name = ComposeConnectionString({{QStringLiteral("D"), Dsn}}).mid(2);
        return openSql(QStringLiteral("QODBC"), name, {}, odbcLoginValue(user),
                       odbcLoginValue(password), {});
    };
    // An alias overrides DriverName and the other parameters. An ODBC alias without an explicit
    // data source uses its own name as one.
    if (!AliasName.trimmed().isEmpty()) {
        TAliasInfo alias;
        if (!FindAlias(AliasName.trimmed(), cfmAll, alias))
            return fail(QStringLiteral("Unknown database : %1").arg(AliasName));
        if (alias.Type == QLatin1String("ODBC")) {
            m_kind = dbtODBC;
            const QString dsn = alias.Param(QStringLiteral("ODBC DSN"));
            return odbc(dsn.isEmpty() ? alias.Name : dsn);
        }
        driver = alias.Type;
        params = alias.Params;
    }
    if (driver == QLatin1String("STANDARD")) {
        // STANDARD covers four file formats, told apart by the default driver. An unknown word is
        // refused, as no reader could be chosen for it.
        const QString word =
            lineValue(params, QStringLiteral("DEFAULT DRIVER")).trimmed().toUpper();
        TDBTypes kind = dbtStandard;
        if (word == QLatin1String("PARADOX"))
            kind = dbtParadox;
        else if (word == QLatin1String("DBASE"))
            kind = dbtDBase;
        else if (word == QLatin1String("FOXPRO"))
            kind = dbtFoxPro;
        else if (word == QLatin1String("ASCIIDRV"))
            kind = dbtAscii;
        else
            return fail(QStringLiteral("Unknown driver : %1").arg(word));
        return openFileDatabase(kind, fromStoredPath(lineValue(params, QStringLiteral("PATH"))));
    }
    const QString server = lineValue(params, QStringLiteral("SERVER NAME")).trimmed();
    if (driver == QLatin1String("INTRBASE")) {
        m_kind = dbtInterbase;
        // "host:path" reaches a server; a plain path opens the file with the embedded engine
        QString host;
        QString path = server;
        const qsizetype colon = server.indexOf(QLatin1Char(':'));
        // A colon at position 1 is a drive letter, so C:\data\stock.gdb stays a local path. In
        // srv:/data/stock.gdb the colon is at 3, giving the host srv and the path /data/stock.gdb.
        // A slash before the colon also means a plain path.
        if (colon > 1 && !server.left(colon).contains(QLatin1Char('/')) &&
            !server.left(colon).contains(QLatin1Char('\\'))) {
            host = server.left(colon);
            path = server.mid(colon + 1);
        } else {
            path = fromStoredPath(server);
        }
        m_location = server;
        return openSql(QStringLiteral("QIBASE"), path, host, user, password, {});
    }
    if (driver == QLatin1String("ORACLE")) {
        m_kind = dbtOracle;
        // a connection string of the ODBC driver that reaches the server, or a data source's name
        if (!server.contains(QLatin1Char('=')))
            return odbc(server);
        TConnectionItems items = ParseConnectionString(server);
        if (!HasConnectionKey(items, QStringLiteral("DSN")) &&
            !HasConnectionKey(items, QStringLiteral("Driver")))
            return fail(QStringLiteral("Neither a data source nor a driver: %1")
                            .arg(WithoutPasswords(server)));
        m_location = ConnectionValue(items, QStringLiteral("DSN"));
        const bool opened = openOdbcString(std::move(items), user, password);
        m_kind = dbtOracle;
        return opened;
    }
    return fail(QStringLiteral("No connection recipe for this database"));
}

QStringList TEngineConnection::TableNames(const QString& Pattern, bool WithExtensions) {
    QStringList names;
    if (!m_connected)
        return names;
    // The wildcard expression is anchored, so the mask must match a whole name: "st*" finds Stock
    // but not Test. Letter case does not matter.
    const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression(
                                      Pattern.isEmpty() ? QStringLiteral("*") : Pattern),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList all;
    QString error;
    if (isFolderKind(m_kind)) {
        const QStringList extensions = tableExtensions(m_kind);
        for (const QString& entry : QDir(m_location).entryList(QDir::Files, QDir::Name)) {
            const QFileInfo info(entry);
            // The extension filter applies whatever the mask says, so "*" in a dBase folder lists
            // .dbf files and no others. The mask is matched against the name with its extension
            // even when the result leaves it out. For "a.b.dbf" the name without extension is
            // "a.b".
            if (!extensions.contains(info.suffix(), Qt::CaseInsensitive))
                continue;
            if (mask.match(entry).hasMatch())
                names << (WithExtensions ? entry : info.completeBaseName());
        }
        return names;
    }
    // A reading error is not passed on from here; the caller just gets the names that came back.
    if (m_kind == dbtExcel || m_kind == dbtAccess)
        all = fileTableNames(error);
    else
        all = Database().tables(QSql::Tables);
    for (const QString& name : all)
        if (mask.match(name).hasMatch())
            names << name;
    return names;
}

// Lists the sheets or tables of the current file, reusing the last list while path, size and
// modification time are unchanged. Damaged may be null and is set by the Excel reader alone. Error
// is left as passed when the remembered list serves, so callers hand in an empty text.
QStringList TEngineConnection::fileTableNames(QString& Error, bool* Damaged) {
    if (Damaged)
        *Damaged = false;
    const QFileInfo info(m_location);
    const TFileStamp file{m_location, info.size(), info.lastModified()};
    if (m_listed && m_listed->File == file)
        return m_listed->Names;
    m_listed.reset();
    const QStringList names = m_kind == dbtExcel ? ExcelSheetNames(m_location, Error, Damaged)
                                                 : AccessTableNames(m_location, Error);
    // A list read with an error is not remembered, so the next call tries the file again.
    if (Error.isEmpty())
        m_listed = TFileList{file, names};
    return names;
}

// Resolves a name to its file, the table inside it and the name its copy bears in SQLite. Quiet
// leaves the last error untouched, which PrepareStatement needs because it tries ordinary words
// that are mostly no tables.
bool TEngineConnection::findFileTable(const QString& Name, TFileTable& Table, bool Quiet) {
    const QString name = Name.trimmed();
    const auto missing = [&] {
        return Quiet ? false : fail(QStringLiteral("Table does not exist: %1").arg(Name));
    };
    if (name.isEmpty())
        return missing();
    if (isFolderKind(m_kind)) {
        // A table is a file of the folder, never one elsewhere.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name.contains(QChar(0)) || name == QLatin1String(".") || name == QLatin1String(".."))
            return Quiet ? false : fail(QStringLiteral("Invalid table name: %1").arg(Name));
        const QStringList extensions = tableExtensions(m_kind);
        const QStringList entries = QDir(m_location).entryList(QDir::Files);
        const auto match = [&](const QString& Wanted) -> QString {
            // IndexOfName gives a negative index for no match, and value() turns that into an
            // empty text, which means not found below.
            return entries.value(IndexOfName(entries, Wanted));
        };
        QString file;
        const QString suffix = QFileInfo(name).suffix();
        // A name with a table extension is first tried as it stands, and a text database accepts
        // another extension too, such as "list.csv". Otherwise the extension is added: "Stock" in
        // a Paradox folder looks for "Stock.db", and "a.b" for "a.b.db".
        if (extensions.contains(suffix, Qt::CaseInsensitive) ||
            (m_kind == dbtAscii && !suffix.isEmpty()))
            file = match(name);
        for (const QString& extension : extensions)
            if (file.isEmpty())
                file = match(name + QLatin1Char('.') + extension);
        if (file.isEmpty())
            return missing();
        Table.File = QDir(m_location).filePath(file);
        Table.SqlName = QFileInfo(file).completeBaseName();
    } else {
        QString error;
        const QStringList tables = fileTableNames(error);
        qsizetype at = IndexOfName(tables, name);
        // Workbook sheets may be listed with a closing dollar sign, so "Sheet1" also finds
        // "Sheet1$". The exact name is tried first.
        if (at < 0 && m_kind == dbtExcel)
            at = IndexOfName(tables, name + QLatin1Char('$'));
        const QString found = tables.value(at);
        if (found.isEmpty())
            return missing();
        Table.File = m_location;
        Table.Table = found;
        Table.SqlName = found;
    }
    // The lower-case key makes "STOCK" and "Stock.db" share one copy. FileColumnType looks tables
    // up by the same form.
    Table.Key = Table.SqlName.toLower();
    return true;
}

// Collects path, size and modification time of a table's files. In a folder database, the memo and
// schema files of the same base name count as well, since a changed memo alters the data while the
// table file may stay as it was. They are taken in name order, so two unchanged sets compare
// equal.
std::vector<TEngineConnection::TFileStamp>
TEngineConnection::stampsOf(const TFileTable& Table) const {
    std::vector<TFileStamp> stamps;
    const auto stamp = [&](const QString& Path) {
        const QFileInfo info(Path);
        stamps.push_back({Path, info.size(), info.lastModified()});
    };
    stamp(Table.File);
    if (isFolderKind(m_kind)) {
        const QFileInfo info(Table.File);
        static const QStringList sides{QStringLiteral("dbt"), QStringLiteral("fpt"),
                                       QStringLiteral("mb"), QStringLiteral("sch")};
        for (const QString& entry : info.dir().entryList(QDir::Files, QDir::Name)) {
            const QFileInfo side(entry);
            if (side.completeBaseName().compare(info.completeBaseName(), Qt::CaseInsensitive) ==
                    0 &&
                sides.contains(side.suffix(), Qt::CaseInsensitive))
                stamp(info.dir().filePath(entry));
        }
    }
    return stamps;
}

bool TEngineConnection::readFileTable(const TFileTable& Table, TTableData& Data, bool WithRows) {
    QString error;
    bool ok = false;
    switch (m_kind) {
    case dbtParadox:
        ok = ReadParadoxFile(Table.File, Data, error, WithRows);
        break;
    case dbtDBase:
    case dbtFoxPro:
        ok = ReadDbfFile(Table.File, Data, error, WithRows);
        break;
    case dbtAscii:
        ok = ReadTextFile(Table.File, Data, error, WithRows);
        break;
    case dbtExcel:
        ok = ReadExcelSheet(Table.File, Table.Table, Data, error, WithRows);
        break;
    case dbtAccess:
        ok = ReadAccessTable(Table.File, Table.Table, Data, error, WithRows);
        break;
    default:
        error = QStringLiteral("No reader for this database");
        break;
    }
    // The reader's message becomes the last error here, so callers just return false.
    return ok ? true : fail(error);
}

bool TEngineConnection::loadFileTable(const TFileTable& Table) {
    // The stamps are taken before the reading. If a file changes meanwhile, the stored stamps no
    // longer match and the next call loads it again.
    const std::vector<TFileStamp> stamps = stampsOf(Table);
    const auto loaded = m_loaded.find(Table.Key);
    if (loaded != m_loaded.end() && loaded->second.Files == stamps)
        return true;
    TTableData data;
    // The whole table is read into memory before the transaction starts, so a file that cannot be
    // read leaves an earlier copy as it was.
    if (!readFileTable(Table, data, true))
        return false;
    QSqlDatabase db = Database();
    if (!db.transaction())
        return fail(db.lastError().text());
    QSqlQuery query(db);
    const QString table = QuoteSqlName(Table.SqlName);
    QStringList columns;
    QStringList used;
    std::map<QString, TFieldType> types;
    for (const TColumnDef& column : data.Columns) {
        // SQLite refuses two columns of one name, which a sheet may give
        QString name = column.Name;
        // Numbers are tried from 2 until the name is free, letter case ignored. Three columns
        // called Name become Name, Name_2 and Name_3.
        for (int n = 2; used.contains(name, Qt::CaseInsensitive); ++n)
            name = column.Name + QStringLiteral("_%1").arg(n);
        used << name;
        // Types are stored under the name the column has in the copy, in lower case, because
        // FileColumnType searches by the name that SQLite reports.
        types[name.toLower()] = column.Type;
        columns << QuoteSqlName(name) + QLatin1Char(' ') + sqlTypeOf(column.Type);
    }
    // Dropping the old table also drops its indexes, so their names are free again for the reload.
    bool ok = query.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table) &&
              query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(", ")));
    if (ok && !data.Columns.empty()) {
        QStringList marks;
        for (size_t i = 0; i < data.Columns.size(); ++i)
            marks << QStringLiteral("?");
        ok =
            query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(",")));
        for (size_t r = 0; ok && r < data.Rows.size(); ++r) {
            const std::vector<QVariant>& row = data.Rows[r];
            // The statement has a mark for each column, so a short row is filled up with nulls and
            // cells beyond the last column are not stored. With columns A, B, C, a row of two
            // cells stores null in C.
            for (size_t c = 0; c < data.Columns.size(); ++c)
                query.bindValue(static_cast<int>(c),
                                c < row.size() ? SqliteValue(row[c]) : QVariant());
            ok = query.exec();
        }
    }
    int n = 0;
    for (const TIndexDesc& index : data.Indexes) {
        // After the first failure the remaining indexes are passed over, which keeps the query's
        // error for the report below. An index without fields is skipped and takes no number.
        if (!ok || index.Fields.isEmpty())
            continue;
        QStringList fields;
        for (const QString& field : index.Fields)
            fields << QuoteSqlName(field);
        // Index names share one namespace in a SQLite database, so the table's name goes in front:
        // Stock__index1, Stock__index2.
        ok = query.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                            .arg(QuoteSqlName(Table.SqlName + QStringLiteral("__index%1").arg(++n)),
                                 table, fields.join(", ")));
    }
    if (!ok) {
        // The message is fetched before the rollback, and the rollback brings back the copy that
        // stood before this load.
        const QString error = query.lastError().text();
        db.rollback();
        return fail(error);
    }
    if (!db.commit())
        return fail(db.lastError().text());
    // Recorded after the commit, so an entry in m_loaded stands for a table that is really in the
    // copy. A reload overwrites the entry.
    m_loaded[Table.Key] = TLoadedTable{Table.SqlName, stamps, std::move(types)};
    return true;
}

// Gives the type a column had in its source file, which the SQLite copy no longer knows. It is
// ftUnknown for other databases, for tables not copied yet and for names the copy does not have.
TFieldType TEngineConnection::FileColumnType(const QString& Table, const QString& Column) const {
    if (!m_fileDatabase)
        return TFieldType::ftUnknown;
    const auto table = m_loaded.find(Table.toLower());
    if (table == m_loaded.end())
        return TFieldType::ftUnknown;
    const auto type = table->second.Types.find(Column.toLower());
    return type == table->second.Types.end() ? TFieldType::ftUnknown : type->second;
}

TFieldType TEngineConnection::ResultColumnType(const QSqlQuery& Query, int Column) const {
    if (!m_fileDatabase || !Query.result())
        return TFieldType::ftUnknown;
    // the copy is SQLite: its statement names the table and column a result column comes from
    const QVariant handle = Query.result()->handle();
    // The handle is read as a raw pointer below, so its type name is checked first; a handle of
    // another driver must not reach the sqlite3 calls. Those calls must come from the same SQLite
    // library that Qt's driver uses.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return TFieldType::ftUnknown;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    if (!statement || Column < 0 || Column >= sqlite3_column_count(statement))
        return TFieldType::ftUnknown;
    // SQLite names a source only for a column taken straight from a table. For an expression such
    // as Price * 2 both pointers are null and the type stays unknown. An alias in the query does
    // not matter, as the origin name is the table's own.
    const char* table = sqlite3_column_table_name(statement, Column);
    const char* origin = sqlite3_column_origin_name(statement, Column);
    if (!table || !origin)
        return TFieldType::ftUnknown;
    return FileColumnType(QString::fromUtf8(table), QString::fromUtf8(origin));
}

// Gives the query's record with corrected names and, for copied tables, with the date, time and
// boolean types of the source file. Only the field descriptions change; the values still arrive as
// texts and numbers, and FileDateValue can turn such a text into a date.
QSqlRecord TEngineConnection::ResultRecord(const QSqlQuery& Query,
                                           const QStringList& Described) const {
    QSqlRecord record = Query.record();
    // The described names replace the answer's own by position, which makes sense only if both
    // have the same number of columns. Otherwise they are ignored.
    const bool described = Described.size() == record.count();
    for (int i = 0; i < record.count(); ++i) {
        QSqlField named = record.field(i);
        QString name = named.name();
        // A name is cut at its first null character.
        if (const qsizetype end = name.indexOf(QChar(0)); end >= 0)
            name.truncate(end);
        if (described)
            name = Described[i];
        if (name != named.name()) {
            named.setName(name);
            record.replace(i, named);
        }
        QMetaType::Type type = QMetaType::UnknownType;
        switch (ResultColumnType(Query, i)) {
        case TFieldType::ftDate:
            type = QMetaType::QDate;
            break;
        case TFieldType::ftTime:
            type = QMetaType::QTime;
            break;
        case TFieldType::ftDateTime:
        case TFieldType::ftTimeStamp:
            type = QMetaType::QDateTime;
            break;
        case TFieldType::ftBoolean:
            type = QMetaType::Bool;
            break;
        default:
            // Numbers and texts keep the type the driver reported, because SQLite's own types
            // serve for them.
            continue;
        }
        QSqlField field = record.field(i);
        field.setMetaType(QMetaType(type));
        record.replace(i, field);
    }
    return record;
}

// Gives the column names from the table's description, for use as Described in ResultRecord. One
// unusable name discards the whole list, since the names are matched by position. File databases
// give none.
QStringList TEngineConnection::DescribedColumnNames(const QString& Table) {
    QStringList names;
    if (!m_connected || m_fileDatabase || Table.trimmed().isEmpty())
        return names;
    const QSqlRecord record = Database().record(sqlTableName(Table.trimmed()));
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        // a name that is no name gives the answer's own
        if (name.isEmpty() || name.contains(QChar(0)))
            return {};
        names << name;
    }
    return names;
}

// Finds the spelling the database itself uses, views and system tables included. A name that is
// not listed is passed on unchanged, and the caller's next step reports it.
QString TEngineConnection::sqlTableName(const QString& Name) const {
    const QSqlDatabase db = Database();
    const QStringList tables = db.tables(QSql::AllTables);
    const qsizetype at = IndexOfName(tables, Name);
    return at < 0 ? Name : tables[at];
}

// Makes a table ready to be queried and gives its quoted name. For a file database this is where
// the copy is made or refreshed, so it should be called before each use of the table if file
// changes are to show.
bool TEngineConnection::PrepareTable(const QString& Name, QString& SqlName) {
    if (!m_connected)
        return fail(QStringLiteral("The database is not connected"));
    if (m_fileDatabase) {
        TFileTable table;
        if (!findFileTable(Name, table, false) || !loadFileTable(table))
            return false;
        SqlName = QuoteSqlName(table.SqlName);
        return true;
    }
    const QString actual = sqlTableName(Name.trimmed());
    // A name that is empty or holds a quote or a null character is refused before it is put into a
    // statement.
    if (actual.isEmpty() || actual.contains(QLatin1Char('"')) || actual.contains(QChar(0)))
        return fail(QStringLiteral("Invalid table name: %1").arg(Name));
    // ODBC reaches engines with different quoting characters, so its driver is asked; the others
    // take the standard double quotes.
    SqlName = Database().driverName() == QLatin1String("QODBC")
                  ? Database().driver()->escapeIdentifier(actual, QSqlDriver::TableName)
                  : QuoteSqlName(actual);
    return true;
}

// Rewrites a statement for the SQLite copy and copies the tables it names. The text is scanned,
// not parsed: literals and comments pass through, and every other name that is no keyword is
// looked up as a table. Statements for real databases are returned unchanged.
bool TEngineConnection::PrepareStatement(const QString& Statement, QString& Prepared) {
    if (!m_connected)
        return fail(QStringLiteral("The database is not connected"));
    if (!m_fileDatabase) {
        Prepared = Statement;
        return true;
    }
    const QStringList extensions = tableExtensions(m_kind);
    QString out;
    const QString& s = Statement;
    const qsizetype n = s.size();
    qsizetype at = 0;
    // A name that is a table of the database is copied and written as SQLite names it.
    const auto table = [&](const QString& Name, QString& Replacement) -> bool {
        TFileTable found;
        if (!findFileTable(Name, found, true))
            return true;
        if (!loadFileTable(found))
            return false;
        Replacement = QuoteSqlName(found.SqlName);
        return true;
    };
    while (at < n) {
        const QChar c = s[at];
        if (c == QLatin1Char('\'')) { // a literal, its quotes doubled inside
            qsizetype end = at + 1;
            // Steps over doubled quotes in pairs, so 'O''Hara' is one literal: the pair at
            // positions 2 and 3 is passed and the quote at 8 ends it. A literal that is not closed
            // runs to the end of the statement.
            while (end < n && !(s[end] == QLatin1Char('\'') &&
                                !(end + 1 < n && s[end + 1] == QLatin1Char('\''))))
                end += s[end] == QLatin1Char('\'') ? 2 : 1;
            out += s.mid(at, end + 1 - at);
            at = end + 1;
        } else if (c == QLatin1Char('-') && at + 1 < n && s[at + 1] == QLatin1Char('-')) {
            // The line break is left for the next round, so the comment still ends in the
            // rewritten text.
            const qsizetype end = s.indexOf(QLatin1Char('\n'), at);
            out += s.mid(at, end < 0 ? -1 : end - at);
            at = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && at + 1 < n && s[at + 1] == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), at + 2);
            out += s.mid(at, end < 0 ? -1 : end + 2 - at);
            at = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // Square brackets close with another character; double quotes and backticks close with
            // themselves.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = s.indexOf(close, at + 1);
            // A quote that is not closed ends the scan: the rest is copied as it is and left for
            // SQLite to judge.
            if (end < 0) {
                out += s.mid(at);
                break;
            }
            QString replacement;
            if (!table(s.mid(at + 1, end - at - 1), replacement))
                return false;
            out += replacement.isEmpty() ? s.mid(at, end + 1 - at) : replacement;
            at = end + 1;
        } else if (isNameStart(c)) {
            qsizetype end = at;
            while (end < n && isNamePart(s[end]))
                ++end;
            QString name = s.mid(at, end - at);
            // "Stock.db": the name of a table file with its extension
            if (end + 1 < n && s[end] == QLatin1Char('.')) {
                qsizetype stop = end + 1;
                while (stop < n && isNamePart(s[stop]))
                    ++stop;
                // The part after the point joins the name only when it is a table extension. In a
                // Paradox folder, "Stock.db" is looked up whole and becomes "Stock" in quotes,
                // whereas in "Stock.Qty" just Stock is taken, and the point and Qty follow in
                // later rounds.
                if (extensions.contains(s.mid(end + 1, stop - end - 1), Qt::CaseInsensitive)) {
                    name = s.mid(at, stop - at);
                    end = stop;
                }
            }
            QString replacement;
            if (!isKeyword(name) && !table(name, replacement))
                return false;
            out += replacement.isEmpty() ? s.mid(at, end - at) : replacement;
            at = end;
        } else {
            out += c;
            ++at;
        }
    }
    Prepared = out;
    return true;
}

bool TEngineConnection::DescribeTable(const QString& Name, std::vector<TColumnDef>& Columns,
                                      std::vector<TIndexDesc>& Indexes) {
    Columns.clear();
    Indexes.clear();
    if (!m_connected)
        return fail(QStringLiteral("The database is not connected"));
    if (m_fileDatabase) {
        TFileTable table;
        TTableData data;
        // The description is read from the file itself, without rows, so it is current and needs
        // no copy.
        if (!findFileTable(Name, table, false) || !readFileTable(table, data, false))
            return false;
        Columns = std::move(data.Columns);
        Indexes = std::move(data.Indexes);
        return true;
    }
    QSqlDatabase db = Database();
    const QString actual = sqlTableName(Name.trimmed());
    if (db.driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteSqlName(actual))))
            return fail(query.lastError().text());
        QStringList primary;
        std::vector<std::pair<int, QString>> keyed;
        while (query.next()) {
            Columns.push_back(sqliteColumn(query.value(1).toString(), query.value(2).toString()));
            // Column 5 of table_info is the position within the primary key, counted from 1, and 0
            // for a column outside it.
            if (query.value(5).toInt() > 0)
                keyed.emplace_back(query.value(5).toInt(), query.value(1).toString());
        }
        // table_info gives no rows and no error for an unknown table, so this is where a wrong
        // name is noticed.
        if (Columns.empty())
            return fail(QStringLiteral("Table does not exist: %1").arg(Name));
        // Sorting by key position restores the key's order, which may differ from the table's. For
        // a key of (Line, Doc) in a table that lists Doc first, the pairs (2, Doc) and (1, Line)
        // give Line, Doc.
        std::sort(keyed.begin(), keyed.end());
        for (const auto& key : keyed)
            primary << key.second;
        bool primaryListed = false;
        QSqlQuery list(db);
        list.exec(QStringLiteral("PRAGMA index_list(%1)").arg(QuoteSqlName(actual)));
        // Holds the index's name, whether it is unique, and its origin, where "pk" marks the index
        // made for a primary key. They are collected first so that the order can be turned round.
        std::vector<std::tuple<QString, bool, QString>> indexes;
        while (list.next())
            indexes.emplace_back(list.value(1).toString(), list.value(2).toInt() != 0,
                                 list.value(3).toString());
        std::reverse(indexes.begin(), indexes.end()); // index_list gives the newest first
        for (const auto& [index, unique, origin] : indexes) {
            TIndexDesc desc;
            desc.Name = index;
            QSqlQuery info(db);
            info.exec(QStringLiteral("PRAGMA index_info(%1)").arg(QuoteSqlName(index)));
            while (info.next())
                desc.Fields << info.value(2).toString();
            if (origin == QLatin1String("pk")) {
                desc.Options << QStringLiteral("ixPrimary");
                primaryListed = true;
            }
            if (unique)
                desc.Options << QStringLiteral("ixUnique");
            Indexes.push_back(desc);
        }
        // an integer key is the row number and has no index of its own
        if (!primaryListed && !primary.isEmpty())
            Indexes.insert(Indexes.begin(),
                           TIndexDesc{QString(),
                                      primary,
                                      {QStringLiteral("ixPrimary"), QStringLiteral("ixUnique")}});
        return true;
    }
    const QSqlRecord record = db.record(actual);
    if (record.isEmpty())
        return fail(QStringLiteral("Table does not exist: %1").arg(Name));
    Columns = ColumnsOfRecord(record);
    // Through the other drivers the primary index is the one index Qt describes, so the table's
    // further indexes do not appear. A table without a primary key gives an empty list and still
    // succeeds.
    const QSqlIndex primary = db.primaryIndex(actual);
    if (!primary.isEmpty()) {
        TIndexDesc desc;
        desc.Name = primary.name().trimmed();
        for (int i = 0; i < primary.count(); ++i)
            desc.Fields << primary.fieldName(i).trimmed();
        desc.Options = QStringList{QStringLiteral("ixPrimary"), QStringLiteral("ixUnique")};
        Indexes.push_back(desc);
    }
    return true;
}

} // namespace vantu::tablestore
