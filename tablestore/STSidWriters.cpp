/*
 * Turns description lists into rows of the work database Sid and reads back the tree flags stored
 * there. An Insert call on the catalogue goes through insertWith, which makes a short-lived writer
 * on the catalogue's connection; its InsertRecord converts the texts to column values and
 * appendRow runs the INSERT. The caller gets the new key and passes it to the inserts of dependent
 * rows, so parents go in first. A failed row sets the writer's Failed, noted carries it into
 * m_failed, and EndRebuild then rolls back. Inserts belong between BeginRebuild and EndRebuild,
 * reads between BeginReadState and EndReadState.
 */
#include "tablestore/STSidWriters.h"

#include "common/zWorkDatabase.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STPasswords.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace vantu::tablestore {

namespace {

// The text of Key, empty when the list has none: a catalogue row never asks the user about a
// key the description lacks.
QString text(const TListVariant& List, const QString& Key) {
    const std::int32_t at = List.IndexOfName(Key);
    return at > 0 ? List.Values(at) : QString();
}

// Text columns keep what fits their width.
QString cut(const QString& Text, qsizetype Size) {
    // Size counts QChar units, not bytes; a shorter text comes back whole.
    return Text.left(Size);
}

// Only the word TRUE counts, in whatever letter case; an empty text, "1" or " true" with its
// leading space gives false.
bool isTrue(const QString& Text) {
    return Text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

// Surrounding blanks are dropped, so " 12 " gives 12. An empty text, one with other characters or
// one beyond the int range fails toInt and gives 0.
std::int32_t number(const QString& Text) {
    bool ok = false;
    const std::int32_t value = Text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The numbered lines "1" .. Count of a description list, each followed by CR LF.
QString joinedLines(const TListVariant& List, const QString& CountKey) {
    // A missing or unreadable count is 0, and the loop then leaves the result empty.
    const std::int32_t count = number(text(List, CountKey));
    QString joined;
    // A number the list lacks still adds its CR LF, so the lines after it keep their position.
    for (std::int32_t i = 1; i <= count; ++i)
        joined += text(List, QString::number(i)) + QStringLiteral("\r\n");
    return joined;
}

// Makes an SQL identifier: inner quotes are doubled, so a"b becomes "a""b". Names cannot be bound
// as parameters, which is why they are quoted into the statement text.
QString quotedName(const QString& Name) {
    return u'"' + QString(Name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The flags of the row of Key in Table; "N" and "N" when there is none.
void readFlags(QSqlDatabase& Sid, const QString& Table, const QString& KeyColumn, std::int32_t Key,
               QString& Expanded, QString& Selected) {
    // The defaults are set before the query, so a failed prepare, a failed exec and an absent row
    // all leave "N". A row that is found overrides them even when its column is NULL, which reads
    // as an empty text.
    Expanded = QStringLiteral("N");
    Selected = QStringLiteral("N");
    QSqlQuery query(Sid);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT \"Expanded\", \"Selected\" FROM %1 WHERE %2 = ?")
                           .arg(quotedName(WorkTableName(Table)), quotedName(KeyColumn))))
        return;
    query.addBindValue(Key);
    if (query.exec() && query.next()) {
        Expanded = query.value(0).toString();
        Selected = query.value(1).toString();
    }
}

// Qt registers connections process-wide by name, and adding one under a name in use replaces the
// older one. The name joins the counter's address in hexadecimal, one per loaded copy of this
// code, with the incremented counter, one per catalogue; the first ends in ".1".
QString uniqueConnectionName() {
    // Apart from the names of another library's copy of the layer, as the engine's are.
    static std::atomic<int> next{0};
    return QStringLiteral("TablestoreSid%1.%2")
        .arg(reinterpret_cast<quintptr>(&next), 0, 16)
        .arg(++next);
}

} // namespace

// Values are bound by position, so they must match Columns in number and order. For two columns
// the statement has the form INSERT INTO "T" ("A","B") VALUES (?,?). A failed prepare, as for a
// missing table, and a failed exec both end at the bottom with Failed set; nothing here clears it
// again, so one failure marks the writer for the rest of its life.
std::int32_t TSIDWriter::appendRow(const QString& Table, const QStringList& Columns,
                                   const QVariantList& Values) {
    QStringList columns;
    QStringList marks;
    for (const QString& column : Columns) {
        columns << quotedName(column);
        marks << QStringLiteral("?");
    }
    QSqlQuery query(m_sid);
    if (query.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quotedName(WorkTableName(Table)), columns.join(u','), marks.join(u',')))) {
        for (const QVariant& value : Values)
            query.addBindValue(value);
        if (query.exec())
            return query.lastInsertId().toInt();
    }
    Failed = true;
    return 0;
}

// Drops the two-character prefix whatever it is; a name of two characters or fewer gives an empty
// type.
QString CatalogueTableType(const QString& TblType) {
    return TblType.mid(2);
}

QString CatalogueFieldType(const QString& FldType) {
    // "ftUnknown" has no "Field" to lose: it stays "Unknown".
    QString type = FldType.mid(2);
    // The suffix is matched with its letter case and only at the end: "ftStringField" is
    // "StringField" by now, and losing five characters makes it "String".
    if (type.endsWith(QLatin1String("Field")))
        type.chop(5);
    return type;
}

// The source is the root of the catalogue: its key goes into the CleSrc column of the database,
// table, filter and query rows.
std::int32_t TSourceDefSID::InsertRecord(const TListVariant& Description) {
    QDateTime created =
        QDateTime::fromString(text(Description, QStringLiteral("DateCreation")), Qt::ISODate);
    // A missing or unparsable creation date becomes the current one. Only the date part is stored
    // below, without the time.
    if (!created.isValid())
        created = QDateTime::currentDateTime();
    return appendRow(QStringLiteral("LstSrc.db"),
                     {"NomSrc", "Description", "DateCreation", "Expanded", "Selected"},
                     {cut(text(Description, "Name"), 255),
                      joinedLines(Description, QStringLiteral("DescriptionCount")),
                      created.date().toString(Qt::ISODate), cut(text(Description, "Expanded"), 1),
                      cut(text(Description, "Selected"), 1)});
}

void TSourceDefSID::ReadTreeState(std::int32_t Key, QString& Expanded, QString& Selected) {
    readFlags(m_sid, QStringLiteral("LstSrc.db"), QStringLiteral("CleSrc"), Key, Expanded,
              Selected);
}

// The passwords are taken out of the whole connection string before it is cut to 255 characters;
// cutting first could hand the password removal a truncated item.
std::int32_t TDBDefSID::InsertRecord(const TListVariant& Description, std::int32_t SourceKey) {
    return appendRow(
        QStringLiteral("LstDB.DB"),
        {"NomDB", "Description", "CleSrc", "Type", "Login", "Alias", "MotPasse"},
        {cut(text(Description, "Name"), 255),
         joinedLines(Description, QStringLiteral("DescriptionCount")), SourceKey,
         cut(text(Description, "DBtype"), 15), cut(text(Description, "UserName"), 15),
         cut(ConnectionStringWithoutPasswords(text(Description, "ConnectionString")), 255),
         QString(QLatin1String(""))});
}

// The row links to both its source and its database, so the two keys must come from inserts made
// earlier in the same rebuild.
std::int32_t TTableDefSID::InsertRecord(const TListVariant& Description, std::int32_t SourceKey,
                                        std::int32_t DatabaseKey) {
    return appendRow(
        QStringLiteral("LstTbl.DB"),
        {"NomTable", "Description", "Type", "CleSrc", "CleDB", "NomPhys", "Expanded", "Selected"},
        {cut(text(Description, "Name"), 255),
         joinedLines(Description, QStringLiteral("DescriptionCount")),
         cut(CatalogueTableType(text(Description, "TblType")), 25), SourceKey, DatabaseKey,
         cut(text(Description, "PhysTblName"), 255), cut(text(Description, "Expanded"), 1),
         cut(text(Description, "Selected"), 1)});
}

void TTableDefSID::ReadTreeState(std::int32_t Key, QString& Expanded, QString& Selected) {
    readFlags(m_sid, QStringLiteral("LstTbl.DB"), QStringLiteral("CleTbl"), Key, Expanded,
              Selected);
}

// A Taille that is missing or not a number is stored as 0, and an Index text other than TRUE as
// false.
std::int32_t TFieldDefSID::InsertRecord(const TListVariant& Description, std::int32_t TableKey,
                                        std::int32_t SPKey) {
    return appendRow(
        QStringLiteral("LstField.DB"), {"NomChamp", "Type", "Index", "CleTbl", "CleSP", "Taille"},
        {cut(text(Description, "Name"), 255),
         cut(CatalogueFieldType(text(Description, "FldType")), 25),
         isTrue(text(Description, "Index")), TableKey, SPKey, number(text(Description, "Taille"))});
}

// Writes the index row first, because each detail row carries its key in CleIdx.
std::int32_t TIndexDefSID::InsertRecord(const TListVariant& Description, std::int32_t TableKey) {
    const std::int32_t key = appendRow(QStringLiteral("lstidxM.DB"), {"NomIndex", "CleTbl"},
                                       {cut(text(Description, "Name"), 255), TableKey});
    // Without an index row there is no key for the details to refer to, so none are written.
    if (Failed)
        return key;
    QStringList written;
    for (const QString& field : SplitNames(text(Description, "FieldNames"))) {
        if (field.isEmpty())
            continue;
        // The name is cut before the duplicate test, since the cut form is what the table stores:
        // two names that differ only after character 255 count as the same. Fields A, B, A, C
        // write A and B, and C is left out.
        const QString name = cut(field, 255);
        // The detail rows are keyed by index and field name: a second row of a name would
        // break that key, and the index's remaining fields go unwritten.
        if (written.contains(name))
            break;
        appendRow(QStringLiteral("lstIdxD.DB"), {"CleIdx", "NomChamp", "Sens"},
                  {key, name, QStringLiteral("D")});
        // The index key is still returned when a detail row fails; Failed alone tells the caller,
        // and through noted it stops the commit.
        if (Failed)
            break;
        written << name;
    }
    return key;
}

// The description's key is spelled "Defaut" while the column is "Default"; the query writer has
// the same pair.
std::int32_t TFilterDefSID::InsertRecord(const TListVariant& Description, std::int32_t SourceKey,
                                         std::int32_t DatabaseKey) {
    return appendRow(QStringLiteral("LstFltM.db"), {"NomFiltre", "CleSrc", "CleDB", "Default"},
                     {cut(text(Description, "Name"), 255), SourceKey, DatabaseKey,
                      isTrue(text(Description, "Defaut"))});
}

// The description's Operator goes into the column OpGrp; the other texts keep their names.
// FilterKey is the key InsertFilter returned.
std::int32_t TCriterDefSID::InsertRecord(const TListVariant& Description, std::int32_t FilterKey) {
    return appendRow(QStringLiteral("LstFltD.db"),
                     {"Name", "OpGrp", "FieldName", "Condition", "Value", "Sort", "CleFlt"},
                     {cut(text(Description, "Name"), 255), cut(text(Description, "Operator"), 5),
                      cut(text(Description, "FieldName"), 255),
                      cut(text(Description, "Condition"), 10), cut(text(Description, "Value"), 255),
                      cut(text(Description, "Sort"), 5), FilterKey});
}

// The SQL text is rebuilt from its numbered lines and, unlike the name, is not cut to a width.
std::int32_t TQueryDefSID::InsertRecord(const TListVariant& Description, std::int32_t SourceKey,
                                        std::int32_t DatabaseKey) {
    return appendRow(QStringLiteral("LstQry.DB"),
                     {"NomQuery", "SQL", "CleSrc", "CleDB", "Expanded", "Selected", "Default"},
                     {cut(text(Description, "Name"), 255),
                      joinedLines(Description, QStringLiteral("SQLCount")), SourceKey, DatabaseKey,
                      cut(text(Description, "Expanded"), 1), cut(text(Description, "Selected"), 1),
                      isTrue(text(Description, "Defaut"))});
}

// Field types are shortened as for table fields, so both kinds of field list a type under the same
// name.
std::int32_t TQFieldDefSID::InsertRecord(const TListVariant& Description, std::int32_t QueryKey) {
    return appendRow(QStringLiteral("LstQField.DB"), {"NomChamp", "Type", "CleQry", "Taille"},
                     {cut(text(Description, "Name"), 255),
                      cut(CatalogueFieldType(text(Description, "FldType")), 25), QueryKey,
                      number(text(Description, "Taille"))});
}

// ---- The catalogue in Sid ----

TSidWorkCatalogue::TSidWorkCatalogue() : m_connection(uniqueConnectionName()) {}

// A rebuild that never reached EndRebuild is undone here, before the connection goes, so a
// half-filled catalogue does not replace the previous one.
TSidWorkCatalogue::~TSidWorkCatalogue() {
    if (m_inRebuild)
        m_sid.rollback();
    close();
}

// Each table the writers append to must be listed here, or its rows from the previous rebuild
// would stay beside the new ones. The two join tables, LstSP.DB and CriterList.db are emptied too,
// although no writer here adds rows to them.
const QStringList& TSidWorkCatalogue::CatalogueTables() {
    static const QStringList tables{"LstSrc.db",    "LstDB.DB",     "LstTbl.DB",   "LstQry.DB",
                                    "LstQField.DB", "LstField.DB",  "lstidxM.DB",  "lstIdxD.DB",
                                    "LstFltM.db",   "LstFltD.db",   "LstJoinM.DB", "LstJoinD.DB",
                                    "LstSP.DB",     "CriterList.db"};
    return tables;
}

bool TSidWorkCatalogue::open() {
    // Opening a file that is not there would make an empty one: Sid is the program's to make.
    if (!QFileInfo(WorkDatabaseFile(QString::fromLatin1(WorkAliasSid))).isFile())
        return false;
    m_sid = OpenWorkDatabase(QString::fromLatin1(WorkAliasSid), m_connection);
    // A connection that failed to open may still be registered under its name, so close() takes it
    // away and leaves m_sid an empty handle.
    if (m_sid.isOpen())
        return true;
    close();
    return false;
}

// Does nothing on an empty handle, so the failure paths and the destructor can call it whether or
// not Sid was opened.
void TSidWorkCatalogue::close() {
    if (!m_sid.isValid())
        return;
    m_sid.close();
    // The handle has to be dropped before removeDatabase, which expects no QSqlDatabase or
    // QSqlQuery on the connection to remain. For the same reason writers and queries must be gone
    // before close() runs.
    m_sid = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

// Returns true once the transaction is running, even if a table could not be emptied: that only
// sets m_failed, and the refused commit shows later in LastRebuildCommitted.
bool TSidWorkCatalogue::BeginRebuild() {
    m_failed = false;
    m_committed = false;
    if (!open() || !m_sid.transaction()) {
        close();
        return false;
    }
    m_inRebuild = true;
    const QStringList existing = m_sid.tables();
    QSqlQuery query(m_sid);
    for (const QString& table : CatalogueTables()) {
        const QString name = WorkTableName(table);
        bool there = false;
        // SQLite ignores letter case in table names, so the comparison must as well.
        for (const QString& present : existing)
            there = there || present.compare(name, Qt::CaseInsensitive) == 0;
        // An absent table is no failure in itself; only a later insert into it fails the rebuild.
        if (!there)
            continue;
        // Old rows left in a table would mix with new ones whose keys start again, so a failed
        // delete bars the commit.
        if (!query.exec(QStringLiteral("DELETE FROM ") + quotedName(name)))
            m_failed = true;
        // Keys start again at each rebuild. The sequence table is SQLite's own; it is there
        // once a numbered table was made.
        query.prepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"));
        query.addBindValue(name);
        // The result is ignored on purpose: without a sequence table there is no numbering to
        // reset.
        query.exec();
    }
    return true;
}

// Completed is the caller's verdict; the commit also needs m_failed to be clear. Without a running
// rebuild the call does nothing, so a second one leaves m_committed as it was.
void TSidWorkCatalogue::EndRebuild(bool Completed) {
    if (!m_inRebuild)
        return;
    // Cleared first, so the destructor does not roll back a transaction that was already ended
    // here.
    m_inRebuild = false;
    if (Completed && !m_failed)
        m_committed = m_sid.commit();
    // Covers an abandoned rebuild, a failed row and a commit that itself failed; in each case the
    // previous rows remain.
    if (!m_committed)
        m_sid.rollback();
    close();
}

// The writer and its Failed flag vanish when insertWith returns, so the failure is kept here until
// the next BeginRebuild. The key passes through unchanged and later inserts still run, although
// nothing will be committed.
std::int32_t TSidWorkCatalogue::noted(TSIDWriter& Writer, std::int32_t Key) {
    if (Writer.Failed)
        m_failed = true;
    return Key;
}

// Like the other Insert methods, needs a rebuild in progress: outside one, m_sid is normally an
// empty handle.
std::int32_t TSidWorkCatalogue::InsertSource(const TListVariant& Description) {
    return insertWith<TSourceDefSID>(Description);
}

std::int32_t TSidWorkCatalogue::InsertDB(const TListVariant& Description, std::int32_t SourceKey) {
    return insertWith<TDBDefSID>(Description, SourceKey);
}

std::int32_t TSidWorkCatalogue::InsertTable(const TListVariant& Description, std::int32_t SourceKey,
                                            std::int32_t DatabaseKey) {
    return insertWith<TTableDefSID>(Description, SourceKey, DatabaseKey);
}

std::int32_t TSidWorkCatalogue::InsertField(const TListVariant& Description, std::int32_t TableKey,
                                            std::int32_t SPKey) {
    return insertWith<TFieldDefSID>(Description, TableKey, SPKey);
}

std::int32_t TSidWorkCatalogue::InsertIndex(const TListVariant& Description,
                                            std::int32_t TableKey) {
    return insertWith<TIndexDefSID>(Description, TableKey);
}

std::int32_t TSidWorkCatalogue::InsertFilter(const TListVariant& Description,
                                             std::int32_t SourceKey, std::int32_t DatabaseKey) {
    return insertWith<TFilterDefSID>(Description, SourceKey, DatabaseKey);
}

std::int32_t TSidWorkCatalogue::InsertCriterion(const TListVariant& Description,
                                                std::int32_t FilterKey) {
    return insertWith<TCriterDefSID>(Description, FilterKey);
}

std::int32_t TSidWorkCatalogue::InsertQuery(const TListVariant& Description, std::int32_t SourceKey,
                                            std::int32_t DatabaseKey) {
    return insertWith<TQueryDefSID>(Description, SourceKey, DatabaseKey);
}

std::int32_t TSidWorkCatalogue::InsertQField(const TListVariant& Description,
                                             std::int32_t QueryKey) {
    return insertWith<TQFieldDefSID>(Description, QueryKey);
}

// Opens Sid without a transaction. On false the connection is closed again and there is nothing to
// read from.
bool TSidWorkCatalogue::BeginReadState() {
    return open();
}

void TSidWorkCatalogue::EndReadState() {
    close();
}

// Key must belong to the rebuild whose rows Sid now holds, because the next rebuild hands out the
// same numbers afresh. The temporary writer dies with the statement and leaves no copy of the
// handle to hinder close().
void TSidWorkCatalogue::ReadSourceTreeState(std::int32_t Key, QString& Expanded,
                                            QString& Selected) {
    TSourceDefSID(m_sid).ReadTreeState(Key, Expanded, Selected);
}

void TSidWorkCatalogue::ReadTableTreeState(std::int32_t Key, QString& Expanded, QString& Selected) {
    TTableDefSID(m_sid).ReadTreeState(Key, Expanded, Selected);
}

} // namespace vantu::tablestore
