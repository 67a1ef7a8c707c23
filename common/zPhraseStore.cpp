/*
 * Keeps the phrase library in a SQLite file and looks up topics and lines in it. Opening a
 * connection makes the folder, file and tables as needed and, when the file is new, fills it from
 * the Access library in one transaction. The topic lookups then follow the parent links, down from
 * the root by name or up from an id. A statement that fails in a lookup throws, while a failure to
 * open the file or make the tables leaves the connection closed.
 */
#include "common/zPhraseStore.h"

#include "common/IPhraseImport_It.h"
#include "platform/com/ComObj.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vantu {

namespace {

[[noreturn]] void fail(const QString& Text) {
    throw EVantuError("EPhraseStoreError", Text.toStdString());
}

QSqlQuery prepared(const QSqlDatabase& Store, const QString& Sql) {
    QSqlQuery query(Store);
    if (!query.prepare(Sql))
        fail(query.lastError().text());
    return query;
}

void run(QSqlQuery& Query) {
    if (!Query.exec())
        fail(Query.lastError().text());
}

// The reader of the Access library, when the process serves one.
ComPtr<IPhraseImport_It> phraseReader() {
    ComPtr<IPhraseImport_It> reader;
    if (!Succeeded(
            CoCreateInstance(CLASS_PhraseImport, nullptr, IPhraseImport_It::IID, reader.putVoid())))
        return nullptr;
    return reader;
}

// Copies the rows the reader gave into the new store's tables.
void insertRows(QSqlDatabase& Store, const std::vector<TPhraseTopicRow>& Topics,
                const std::vector<TPhraseLineRow>& Lines) {
    // A repeated topic id breaks the primary key and throws out of the loop; the caller's
    // transaction then takes back the rows already written.
    QSqlQuery topic =
        prepared(Store, QStringLiteral("INSERT INTO TOPIC (ID_TOPIC, "
                                       "ID_EVEN_TOPIC, NAME_TOPIC) VALUES (?, ?, ?)"));
    for (const TPhraseTopicRow& row : Topics) {
        topic.bindValue(0, row.Id);
        topic.bindValue(1, row.Parent);
        topic.bindValue(2, row.Name);
        run(topic);
    }
    QSqlQuery line = prepared(Store, QStringLiteral("INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, "
                                                    "TEXT, num_in_topic) VALUES (?, ?, ?, ?)"));
    for (const TPhraseLineRow& row : Lines) {
        line.bindValue(0, row.TopicId);
        line.bindValue(1, row.Key);
        // A null text is bound as a typed null, so the column keeps NULL apart from an empty
        // string.
        line.bindValue(2, row.Text.isNull() ? QVariant(QMetaType::fromType<QString>())
                                            : QVariant(row.Text.toString()));
        line.bindValue(3, row.Order);
        run(line);
    }
}

// Reads the Access library into the open, new store; false with Error when it cannot.
bool importLibrary(IPhraseImport_It& Reader, QSqlDatabase& Store, QString& Error) {
    std::vector<TPhraseTopicRow> topics;
    std::vector<TPhraseLineRow> lines;
    if (!Reader.ReadPhraseLibrary(PhraseImportFile(), topics, lines, Error))
        return false;
    // Turns a failed insert into the same false and Error as a failed read, so the caller has one
    // path for undoing the store. The statements are gone by then, being locals of insertRows.
    try {
        insertRows(Store, topics, lines);
    } catch (const EVantuError& E) {
        Error = QString::fromUtf8(E.what());
        return false;
    }
    return true;
}

} // namespace

QString PhraseStoreFile() {
    return QDir(dataRoot()).filePath(QStringLiteral("DataLibrary/TOPIC.db"));
}

QString PhraseImportFile() {
    return QDir(dataRoot()).filePath(QStringLiteral("DataLibrary/TOPIC.mdb"));
}

// Each statement skips what exists, so running this on a filled store changes nothing; the first
// failure stops the rest. The index matches the parent and name condition of FindTopicId.
bool CreatePhraseTables(QSqlDatabase& Store) {
    QSqlQuery query(Store);
    return query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TOPIC (ID_TOPIC INTEGER PRIMARY "
                                     "KEY, ID_EVEN_TOPIC INTEGER NOT NULL DEFAULT 0, NAME_TOPIC "
                                     "TEXT)")) &&
           query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Topic_Line (ID_TOPIC INTEGER NOT "
                                     "NULL, ID_LINE TEXT, TEXT TEXT, num_in_topic INTEGER)")) &&
           query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS TOPIC_PARENT ON TOPIC "
                                     "(ID_EVEN_TOPIC, NAME_TOPIC)"));
}

QSqlDatabase OpenPhraseStore(const QString& ConnectionName) {
    QSqlDatabase store = QSqlDatabase::contains(ConnectionName)
                             ? QSqlDatabase::database(ConnectionName, false)
                             : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    if (store.isOpen())
        return store;
    const QString file = PhraseStoreFile();
    // Must be read before open(), which creates the file: asked afterwards, it would be false and
    // nothing would be imported.
    const bool fresh = !QFileInfo::exists(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    store.setDatabaseName(file);
    if (!store.open())
        return store;
    if (!CreatePhraseTables(store)) {
        store.close();
        return store;
    }
    // The library of an earlier installation comes over once: with the store made, its
    // Access file is no longer read.
    if (fresh && QFileInfo::exists(PhraseImportFile())) {
        const ComPtr<IPhraseImport_It> reader = phraseReader();
        if (!reader)
            return store;
        QString error;
        // One transaction makes the import all or nothing and spares SQLite a commit for each row.
        store.transaction();
        if (importLibrary(*reader, store, error)) {
            store.commit();
        } else {
            store.rollback();
            // The connection lets go of the file before it is removed, since Windows does not
            // delete a file held open this way.
            store.close();
            // A failed import leaves no store behind, so that the next opening tries again.
            QFile::remove(file);
            fail(QStringLiteral("The phrase library %1 could not be imported: %2")
                     .arg(PhraseImportFile(), error));
        }
    }
    return store;
}

void ClosePhraseStore(const QString& ConnectionName) {
    if (!QSqlDatabase::contains(ConnectionName))
        return;
    // The handle here is a temporary that ends with the statement. Qt wants no copy or query of
    // the connection alive when it is removed, so callers must drop theirs first.
    QSqlDatabase::database(ConnectionName, false).close();
    QSqlDatabase::removeDatabase(ConnectionName);
}

std::optional<int32_t> FindTopicId(const QSqlDatabase& Store, const QStringList& Names) {
    if (Names.isEmpty())
        return std::nullopt;
    QSqlQuery query = prepared(Store, QStringLiteral("SELECT ID_TOPIC FROM TOPIC WHERE "
                                                     "ID_EVEN_TOPIC = ? AND NAME_TOPIC = ? "
                                                     "ORDER BY ID_TOPIC"));
    int32_t parent = 0;
    for (const QString& name : Names) {
        // For the names A and B, the first pass looks for A under 0 and finds, say, 5; the second
        // looks for B under 5. Among siblings of the same name the lowest id is taken.
        query.bindValue(0, parent);
        query.bindValue(1, name);
        run(query);
        if (!query.next())
            return std::nullopt;
        parent = query.value(0).toInt();
    }
    return parent;
}

std::optional<QString> LineText(const QSqlDatabase& Store, int32_t TopicId, const QString& Key) {
    // Keys are folded and compared here, not in SQL, so every line of the topic may be read. Lines
    // with equal num_in_topic come in rowid order, which settles which duplicate key wins.
    QSqlQuery query = prepared(Store, QStringLiteral("SELECT ID_LINE, TEXT FROM Topic_Line WHERE "
                                                     "ID_TOPIC = ? ORDER BY num_in_topic, rowid"));
    query.bindValue(0, TopicId);
    run(query);
    const QString wanted = FoldPhraseKey(Key);
    while (query.next()) {
        if (FoldPhraseKey(query.value(0).toString()) == wanted)
            return query.value(1).isNull() ? QString() : query.value(1).toString();
    }
    return std::nullopt;
}

QString FoldPhraseKey(const QString& Key) {
    return Key.toUpper();
}

bool IsReachablePhraseKey(const QString& Key) {
    return !Key.contains(u'\\');
}

QString TopicPath(const QSqlDatabase& Store, int32_t TopicId) {
    QSqlQuery count = prepared(Store, QStringLiteral("SELECT COUNT(*) FROM TOPIC"));
    run(count);
    const int64_t topics = count.next() ? count.value(0).toLongLong() : 0;
    QSqlQuery query = prepared(
        Store, QStringLiteral("SELECT NAME_TOPIC, ID_EVEN_TOPIC FROM TOPIC WHERE ID_TOPIC = ?"));
    QStringList names;
    int32_t id = TopicId;
    // A chain longer than the table has topics runs in a loop: stop there.
    for (int64_t step = 0;; ++step) {
        // With 3 topics a sound chain ends at step 2 at the latest; reaching step 3 means some
        // topic was visited twice.
        if (step >= topics)
            fail(QStringLiteral("The topics above %1 form a loop").arg(TopicId));
        query.bindValue(0, id);
        run(query);
        if (!query.next())
            fail(QStringLiteral("Unknown topic %1").arg(id));
        // Prepended because the walk runs from the topic up to the root.
        names.prepend(query.value(0).toString());
        id = query.value(1).toInt();
        if (id == 0)
            break;
    }
    return names.join(QLatin1Char('\\'));
}

} // namespace vantu
