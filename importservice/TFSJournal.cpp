/*
 * Records in an SQLite database what was already printed, so that a restart can tell it from what
 * is still to print. Single documents are entered under file key and job, and SetPrinted later
 * replaces them by one entry for the printed part of the file; MarkStuck replaces all entries of a
 * file by a single mark. The methods share a connection found by its name. A statement that fails
 * is logged as continuable or makes Count return -1, and a lookup that fails answers as if nothing
 * was recorded.
 */
#include "importservice/TFSJournal.h"

#include "common/zErrorMg.h"
#include "platform/path/Path.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sys/stat.h>

namespace vantu::importservice {

namespace {

void logSqlFailure(const char* Method, const QSqlQuery& Query) {
    LogError(QStringLiteral("TFSJournal"), QStringLiteral("TJournal"), QString::fromLatin1(Method),
             Query.lastError().text(), nullptr, Continuable);
}

// Fills the next three placeholders in the order Inode, Size, MTime, so a statement must name them
// in that order and the caller must bind its other values before or after accordingly. The inode
// is cast to a signed number both when stored and when looked up, so even a very large one matches
// itself.
void bindKey(QSqlQuery& Query, const TFileKey& Key) {
    Query.addBindValue(QVariant::fromValue(qint64(Key.Inode)));
    Query.addBindValue(QVariant::fromValue(qint64(Key.Size)));
    Query.addBindValue(QVariant::fromValue(qint64(Key.MTime)));
}

} // namespace

// Follows a link to its target, unlike entryOf. On failure the default key with Size -1 comes
// back, which valid() rejects.
TFileKey fileKeyOf(const QString& Path) {
    struct stat info {};
    if (::stat(QFile::encodeName(Path).constData(), &info) != 0)
        return {};
    // Seconds and nanoseconds join in one number: 5 s and 20 ns give 5000000020.
    return {uint64_t(info.st_ino), int64_t(info.st_size),
            int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Uses lstat, so for a link the key describes the link itself and not the file it points to. Key
// is overwritten in every case, with an invalid one when the entry cannot be looked at.
TEntryKind entryOf(const QString& Path, TFileKey& Key) {
    struct stat info {};
    if (::lstat(QFile::encodeName(Path).constData(), &info) != 0) {
        Key = {};
        return TEntryKind::None;
    }
    Key = {uint64_t(info.st_ino), int64_t(info.st_size),
           int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    if (S_ISREG(info.st_mode))
        return TEntryKind::Regular;
    return S_ISLNK(info.st_mode) ? TEntryKind::Link : TEntryKind::Other;
}

QByteArray digestOf(const QByteArray& Bytes) {
    return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256);
}

TJournal::TJournal() : TJournal(dataPath(QStringLiteral("ImportJournal.db"))) {}

TJournal::TJournal(const QString& Path) {
    static QAtomicInt counter;
    // Each journal needs its own connection name, such as ImportJournal0 and ImportJournal1,
    // because Qt replaces an existing connection when a name is added again.
    m_connection = QStringLiteral("ImportJournal%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(Path);
    if (!db.open()) {
        LogError(QStringLiteral("TFSJournal"), QStringLiteral("TJournal"), QStringLiteral("Create"),
                 db.lastError().text(), nullptr, Continuable);
        // The object lives on without its tables being set up; lookups that fail then report
        // nothing as printed.
        return;
    }
    QSqlQuery query(db);
    for (const char* sql :
         {"PRAGMA journal_mode=WAL",
          // Survives the process being killed, which is what it is for; a power cut may repeat
          // the last document.
          "PRAGMA synchronous=NORMAL",
          "CREATE TABLE IF NOT EXISTS Printed (Inode INTEGER, Size INTEGER, MTime INTEGER, "
          "Job TEXT, Document TEXT, PRIMARY KEY (Inode, Size, MTime, Job, Document))",
          "CREATE TABLE IF NOT EXISTS PrintedPart (Inode INTEGER, Job TEXT, Size INTEGER, "
          "Digest BLOB, PRIMARY KEY (Inode, Job))",
          "CREATE TABLE IF NOT EXISTS Stuck (Inode INTEGER, Size INTEGER, MTime INTEGER, "
          "PRIMARY KEY (Inode, Size, MTime))"})
        if (!query.exec(QString::fromLatin1(sql)))
            logSqlFailure("Create", query);
    // A journal of a service that printed for one job a file: its entries count for every job.
    bool hasJob = false;
    // Each row of table_info describes one column, with the column's name at index 1.
    if (query.exec(QStringLiteral("PRAGMA table_info(Printed)")))
        while (query.next())
            hasJob = hasJob || query.value(1).toString() == QLatin1String("Job");
    // Job belongs to the primary key, which SQLite cannot change in place, so the table is
    // renamed, created anew, filled and dropped in this order. Old rows get an empty Job, which
    // HasDocument accepts for any job.
    if (!hasJob)
        for (const char* sql :
             {"ALTER TABLE Printed RENAME TO PrintedBefore",
              "CREATE TABLE Printed (Inode INTEGER, Size INTEGER, MTime INTEGER, Job TEXT, "
              "Document TEXT, PRIMARY KEY (Inode, Size, MTime, Job, Document))",
              "INSERT INTO Printed SELECT Inode, Size, MTime, '', Document FROM PrintedBefore",
              "DROP TABLE PrintedBefore"})
            if (!query.exec(QString::fromLatin1(sql)))
                logSqlFailure("Create", query);
}

TJournal::~TJournal() {
    // The false keeps Qt from opening the database just to close it. The temporary handle is gone
    // at the end of this statement, as removeDatabase expects no handle in use.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool TJournal::HasDocument(const TFileKey& Key, const QString& Job, const QString& Document) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT 1 FROM Printed WHERE Inode=? AND Size=? AND MTime=? AND "
                                 "Job IN (?, '') AND Document=?"));
    bindKey(query, Key);
    query.addBindValue(Job);
    query.addBindValue(Document);
    if (!query.exec())
        logSqlFailure("HasDocument", query);
    // After a failed exec next() gives false, so the document counts as not printed.
    return query.next();
}

void TJournal::AddDocument(const TFileKey& Key, const QString& Job, const QString& Document) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // The primary key spans all five columns, so entering the same document again changes nothing.
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO Printed VALUES (?, ?, ?, ?, ?)"));
    bindKey(query, Key);
    query.addBindValue(Job);
    query.addBindValue(Document);
    if (!query.exec())
        logSqlFailure("AddDocument", query);
}

void TJournal::SetPrinted(const TFileKey& Key, const QString& Job, int64_t Size,
                          const QByteArray& Digest) {
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    // Both or neither: the printed part replaces the documents it covers.
    db.transaction();
    QSqlQuery query(db);
    // The key is inode and job, so a file has one row for each job: after parts of 100 and then
    // 160 bytes were printed, only the row with 160 is left.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO PrintedPart VALUES (?, ?, ?, ?)"));
    query.addBindValue(QVariant::fromValue(qint64(Key.Inode)));
    query.addBindValue(Job);
    query.addBindValue(QVariant::fromValue(qint64(Size)));
    query.addBindValue(Digest);
    if (!query.exec())
        logSqlFailure("SetPrinted", query);
    query.prepare(QStringLiteral(
        "DELETE FROM Printed WHERE Inode=? AND Size=? AND MTime=? AND Job IN (?, '')"));
    bindKey(query, Key);
    query.addBindValue(Job);
    if (!query.exec())
        logSqlFailure("SetPrinted", query);
    db.commit();
}

// Looks up by inode alone, since size and time change when lines are appended. The stored digest
// lets a caller check that the first bytes are still the same. Size is -1 when there is no row or
// the query failed.
TPrintedPart TJournal::Printed(uint64_t Inode, const QString& Job) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT Size, Digest FROM PrintedPart WHERE Inode=? AND Job=?"));
    query.addBindValue(QVariant::fromValue(qint64(Inode)));
    query.addBindValue(Job);
    if (!query.exec())
        logSqlFailure("Printed", query);
    if (!query.next())
        return {};
    return {query.value(0).toLongLong(), query.value(1).toByteArray()};
}

void TJournal::Forget(const TFileKey& Key) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    for (const char* table : {"Printed", "Stuck"}) {
        // A table name cannot be bound as a value, so it is put into the text, from the fixed list
        // above.
        query.prepare(QStringLiteral("DELETE FROM %1 WHERE Inode=? AND Size=? AND MTime=?")
                          .arg(QLatin1String(table)));
        bindKey(query, Key);
        if (!query.exec())
            logSqlFailure("Forget", query);
    }
    // Goes by inode only, so the printed parts of every job are removed whatever size they were
    // recorded with.
    query.prepare(QStringLiteral("DELETE FROM PrintedPart WHERE Inode=?"));
    query.addBindValue(QVariant::fromValue(qint64(Key.Inode)));
    if (!query.exec())
        logSqlFailure("Forget", query);
}

void TJournal::MarkStuck(const TFileKey& Key) {
    // The whole file went to Vantu: its documents need no entries of their own any more.
    Forget(Key);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // Must follow Forget, which also deletes from Stuck and would take this row away again.
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO Stuck VALUES (?, ?, ?)"));
    bindKey(query, Key);
    if (!query.exec())
        logSqlFailure("MarkStuck", query);
}

// The mark holds for the exact size and time: a file that changed since has another key and is no
// longer stuck.
bool TJournal::IsStuck(const TFileKey& Key) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT 1 FROM Stuck WHERE Inode=? AND Size=? AND MTime=?"));
    bindKey(query, Key);
    if (!query.exec())
        logSqlFailure("IsStuck", query);
    return query.next();
}

// Returns -1 when the count fails, which keeps it apart from 0 for an empty journal.
int TJournal::Count() {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (!query.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM Printed) + (SELECT COUNT(*) "
                                   "FROM PrintedPart) + (SELECT COUNT(*) FROM Stuck)")) ||
        !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace vantu::importservice
