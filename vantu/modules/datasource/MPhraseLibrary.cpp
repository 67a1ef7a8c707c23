/*
 * Keeps topics and their key/text lines in the tables TOPIC and Topic_Line, and imports text files
 * into them. Topics form a tree through ID_EVEN_TOPIC, the id of the parent. A line is addressed
 * by its topic and num_in_topic, so inserting or deleting one shifts the numbers behind it within
 * the same transaction. Keys are compared after FoldPhraseKey, here and in the import, so that two
 * keys the lookup cannot tell apart count as duplicates. An import runs in two steps: the file is
 * bounded, decoded and checked completely first, then ImportLines writes the result to the topic
 * in one transaction.
 */
#include "vantu/modules/datasource/MPhraseLibrary.h"

#include "common/zErrorMg.h"
#include "common/zPhraseStore.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QVariant>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantu::modules::datasource {

namespace {

// The key limit is shared by SetKey and the import reader, so both accept the same lengths.
// Lengths are QString sizes, in UTF-16 units: a character beyond the Basic Multilingual Plane
// counts as two.
constexpr int kMaxKey = 80;
constexpr int kMaxText = 1024;
constexpr int kMaxName = 255;
// Upper bound of the search in FreeKey, which keeps that loop finite.
constexpr int kMaxKeyNumber = 9999999;

// The result of prepare() is not looked at here: a statement that could not be prepared shows up
// when the caller's exec() fails, so callers have to test exec().
QSqlQuery prepared(const QSqlDatabase& Store, const QString& Sql) {
    QSqlQuery query(Store);
    query.prepare(Sql);
    return query;
}

} // namespace

// Compares code units with ASCII ranges, so accented letters, blanks and dots are refused. A
// backslash is refused too, which matters because KeyPath uses it as the separator behind the
// topic's path.
bool TTLTopicManager::IsValidName(const QString& Name) {
    if (Name.isEmpty() || Name.size() > kMaxName)
        return false;
    for (const QChar c : Name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                        (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Returns the new id, -2 for a name that breaks the rules, or -1 when the database refuses the
// row; LastError is set here just for -1.
int32_t TTLTopicManager::AddTopic(const QString& Name, int32_t ParentId) {
    if (!IsValidName(Name))
        return -2;
    QSqlQuery insert = prepared(
        m_store, QStringLiteral("INSERT INTO TOPIC (NAME_TOPIC, ID_EVEN_TOPIC) VALUES (?, ?)"));
    insert.addBindValue(Name);
    insert.addBindValue(ParentId);
    if (!insert.exec()) {
        LastError = insert.lastError().text();
        return -1;
    }
    // SQLite reports the last row inserted on the connection, so the id has to be read before
    // AddLine inserts a row of its own. That first line gives the new topic the one line
    // DeleteLine refuses to remove.
    const int32_t id = insert.lastInsertId().toInt();
    AddLine(id, 0);
    return id;
}

// Finds the lowest free number: with "key1" and "Key3" in the topic the result is "Key2", since
// "key1" folds to the same key as "Key1". Numbers freed by deletions are used again. An empty
// string comes back when the whole range is taken.
QString TTLTopicManager::FreeKey(int32_t TopicId) const {
    QSqlQuery query =
        prepared(m_store, QStringLiteral("SELECT ID_LINE FROM Topic_Line WHERE ID_TOPIC = ?"));
    query.addBindValue(TopicId);
    QSet<QString> taken;
    if (query.exec())
        while (query.next())
            taken.insert(FoldPhraseKey(query.value(0).toString()));
    for (int n = 1; n <= kMaxKeyNumber; ++n) {
        const QString key = QStringLiteral("Key%1").arg(n);
        if (!taken.contains(FoldPhraseKey(key)))
            return key;
    }
    return QString();
}

// Inserts an empty line at Position and moves the line there, and those behind it, down by one. A
// position of 0 or less means the top. To put a line behind the last one, use AppendLine.
bool TTLTopicManager::AddLine(int32_t TopicId, int32_t Position) {
    if (Position <= 0)
        Position = 1;
    QSqlQuery count = prepared(m_store, QStringLiteral("SELECT COUNT(*), SUM(num_in_topic = ?) "
                                                       "FROM Topic_Line WHERE ID_TOPIC = ?"));
    // The values are bound in the order of the question marks, so Position, which is counted in
    // the SELECT list, comes before the topic.
    count.addBindValue(Position);
    count.addBindValue(TopicId);
    if (!count.exec() || !count.next()) {
        LastError = count.lastError().text();
        return false;
    }
    const bool hasLines = count.value(0).toInt() > 0;
    if (hasLines && count.value(1).toInt() == 0)
        return false;
    const QString key = FreeKey(TopicId);
    m_store.transaction();
    QSqlQuery shift = prepared(m_store, QStringLiteral("UPDATE Topic_Line SET num_in_topic = "
                                                       "num_in_topic + 1 WHERE ID_TOPIC = ? AND "
                                                       "num_in_topic >= ?"));
    shift.addBindValue(TopicId);
    shift.addBindValue(Position);
    QSqlQuery insert =
        prepared(m_store, QStringLiteral("INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, "
                                         "TEXT, num_in_topic) VALUES (?, ?, '', ?)"));
    insert.addBindValue(TopicId);
    insert.addBindValue(key);
    insert.addBindValue(Position);
    if (!shift.exec() || !insert.exec()) {
        LastError =
            shift.lastError().isValid() ? shift.lastError().text() : insert.lastError().text();
        m_store.rollback();
        return false;
    }
    return m_store.commit();
}

// Returns the number of the new line, or 0 on failure, which no line gets here because numbering
// starts at 1. COALESCE turns the NULL that MAX gives for an empty topic into 0, so the first line
// becomes 1.
int32_t TTLTopicManager::AppendLine(int32_t TopicId) {
    QSqlQuery last = prepared(
        m_store,
        QStringLiteral("SELECT COALESCE(MAX(num_in_topic), 0) FROM Topic_Line WHERE ID_TOPIC = ?"));
    last.addBindValue(TopicId);
    if (!last.exec() || !last.next())
        return 0;
    const int32_t number = last.value(0).toInt() + 1;
    QSqlQuery insert =
        prepared(m_store, QStringLiteral("INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, "
                                         "TEXT, num_in_topic) VALUES (?, ?, '', ?)"));
    insert.addBindValue(TopicId);
    insert.addBindValue(FreeKey(TopicId));
    insert.addBindValue(number);
    return insert.exec() ? number : 0;
}

bool TTLTopicManager::RenameTopic(int32_t TopicId, const QString& Name) {
    if (!IsValidName(Name))
        return false;
    QSqlQuery update =
        prepared(m_store, QStringLiteral("UPDATE TOPIC SET NAME_TOPIC = ? WHERE ID_TOPIC = ?"));
    update.addBindValue(Name);
    update.addBindValue(TopicId);
    return update.exec();
}

// Lists the topic itself and then its subtopics, parents before children. The table is read once
// into a map from parent to children and walked with a stack instead of one query per level. If 1
// has the children 2 and 3, and 2 has the child 4, the result is 1, 2, 4, 3.
std::vector<int32_t> TTLTopicManager::Descendants(int32_t TopicId) const {
    QHash<int32_t, std::vector<int32_t>> children;
    QSqlQuery all(m_store);
    if (all.exec(QStringLiteral("SELECT ID_TOPIC, ID_EVEN_TOPIC FROM TOPIC ORDER BY rowid")))
        while (all.next())
            children[all.value(1).toInt()].push_back(all.value(0).toInt());
    std::vector<int32_t> result;
    QSet<int32_t> visited;
    std::vector<int32_t> pending{TopicId};
    while (!pending.empty()) {
        const int32_t id = pending.back();
        pending.pop_back();
        // Without this test a loop in the parent ids would keep the walk running forever. The
        // topic stays in the result once, and the walk goes on with what is still pending.
        if (visited.contains(id)) {
            LogError(QStringLiteral("MPhraseLibrary"), QStringLiteral("TTLTopicManager"),
                     QStringLiteral("Descendants"),
                     QStringLiteral("Topic %1 is its own ancestor; the loop is cut").arg(id),
                     nullptr, Continuable);
            continue;
        }
        visited.insert(id);
        result.push_back(id);
        // Children are pushed in reverse because the stack gives back the last one first; they
        // come out in rowid order.
        const auto it = children.constFind(id);
        if (it != children.constEnd())
            for (auto c = it->rbegin(); c != it->rend(); ++c)
                pending.push_back(*c);
    }
    return result;
}

// Removes the topic, its subtopics and their lines together, or nothing if one statement fails.
// The two statements are prepared once and bound again by position for each id.
bool TTLTopicManager::DeleteTopic(int32_t TopicId) {
    const std::vector<int32_t> ids = Descendants(TopicId);
    m_store.transaction();
    QSqlQuery topic = prepared(m_store, QStringLiteral("DELETE FROM TOPIC WHERE ID_TOPIC = ?"));
    QSqlQuery lines =
        prepared(m_store, QStringLiteral("DELETE FROM Topic_Line WHERE ID_TOPIC = ?"));
    for (const int32_t id : ids) {
        topic.bindValue(0, id);
        lines.bindValue(0, id);
        if (!topic.exec() || !lines.exec()) {
            LastError =
                topic.lastError().isValid() ? topic.lastError().text() : lines.lastError().text();
            m_store.rollback();
            return false;
        }
    }
    return m_store.commit();
}

// Fails for a key that is empty, too long or unreachable, for one another line of the topic has,
// and for a line number that does not exist.
bool TTLTopicManager::SetKey(int32_t TopicId, int32_t Number, const QString& Key) {
    if (Key.isEmpty() || Key.size() > kMaxKey || !IsReachablePhraseKey(Key))
        return false;
    // The other keys are read and the line written in one transaction, so no other writer
    // slips a duplicate in between. They compare as the lookup folds them, which SQLite's
    // upper() cannot do beyond ASCII.
    if (!m_store.transaction()) {
        LastError = m_store.lastError().text();
        return false;
    }
    // The error text is taken before the rollback, and the false it returns lets a caller leave in
    // one statement.
    const auto refused = [this](const QSqlQuery& Query) {
        LastError = Query.lastError().text();
        m_store.rollback();
        return false;
    };
    // The line's own key is left out of the comparison, so changing just its case, "abc" to "ABC",
    // is not taken for a duplicate.
    QSqlQuery others = prepared(m_store, QStringLiteral("SELECT ID_LINE FROM Topic_Line WHERE "
                                                        "ID_TOPIC = ? AND num_in_topic <> ?"));
    others.addBindValue(TopicId);
    others.addBindValue(Number);
    if (!others.exec())
        return refused(others);
    const QString folded = FoldPhraseKey(Key);
    while (others.next())
        if (FoldPhraseKey(others.value(0).toString()) == folded) {
            // Ends the SELECT while its rows are not read to the end, so that it holds no cursor
            // open when the transaction is rolled back.
            others.finish();
            m_store.rollback();
            return false;
        }
    others.finish();
    QSqlQuery update = prepared(
        m_store, QStringLiteral(
                     "UPDATE Topic_Line SET ID_LINE = ? WHERE ID_TOPIC = ? AND num_in_topic = ?"));
    update.addBindValue(Key);
    update.addBindValue(TopicId);
    update.addBindValue(Number);
    if (!update.exec() || update.numRowsAffected() != 1)
        return refused(update);
    return m_store.commit();
}

bool TTLTopicManager::SetText(int32_t TopicId, int32_t Number, const QString& Text) {
    QSqlQuery update = prepared(
        m_store,
        QStringLiteral("UPDATE Topic_Line SET TEXT = ? WHERE ID_TOPIC = ? AND num_in_topic = ?"));
    update.addBindValue(Text.left(kMaxName));
    update.addBindValue(TopicId);
    update.addBindValue(Number);
    // SQLite counts a matched row even when the value stays the same, so writing an unchanged text
    // succeeds; 0 rows means there is no such line.
    return update.exec() && update.numRowsAffected() == 1;
}

int32_t TTLTopicManager::LineCount(int32_t TopicId) const {
    QSqlQuery count =
        prepared(m_store, QStringLiteral("SELECT COUNT(*) FROM Topic_Line WHERE ID_TOPIC = ?"));
    count.addBindValue(TopicId);
    return count.exec() && count.next() ? count.value(0).toInt() : 0;
}

bool TTLTopicManager::DeleteLine(int32_t TopicId, int32_t Number) {
    // The last line of a topic stays. LineCount gives 0 when its query fails, so that case is
    // refused here as well.
    if (LineCount(TopicId) <= 1)
        return false;
    m_store.transaction();
    QSqlQuery remove = prepared(
        m_store, QStringLiteral("DELETE FROM Topic_Line WHERE ID_TOPIC = ? AND num_in_topic = ?"));
    remove.addBindValue(TopicId);
    remove.addBindValue(Number);
    QSqlQuery shift = prepared(m_store, QStringLiteral("UPDATE Topic_Line SET num_in_topic = "
                                                       "num_in_topic - 1 WHERE ID_TOPIC = ? AND "
                                                       "num_in_topic > ?"));
    shift.addBindValue(TopicId);
    shift.addBindValue(Number);
    if (!remove.exec() || !shift.exec()) {
        m_store.rollback();
        return false;
    }
    return m_store.commit();
}

// Direct children only. A failed query gives an empty list, just as a topic without children does.
QStringList TTLTopicManager::ChildNames(int32_t ParentId) const {
    QSqlQuery query =
        prepared(m_store, QStringLiteral("SELECT NAME_TOPIC FROM TOPIC WHERE ID_EVEN_TOPIC = ?"));
    query.addBindValue(ParentId);
    QStringList names;
    if (query.exec())
        while (query.next())
            names << query.value(0).toString();
    return names;
}

QString TTLTopicManager::KeyPath(const QString& Key, int32_t TopicId) const {
    return TopicPath(m_store, TopicId) + u'\\' + Key;
}

// ---- Import ----

bool ReadImportFileAt(const QString& Path, TImportLines& Lines, QString& Error) {
    // Cleared at once, so a caller does not find the lines of an earlier file after one of the
    // early returns.
    Lines = {};
    const QString notRegular =
        QStringLiteral("%1 is no regular file: it is not imported.").arg(Path);
    const QString tooLarge = QStringLiteral("%1 is larger than %2 bytes: it is not imported.")
                                 .arg(Path)
                                 .arg(MaxImportFileBytes);
    // Only a regular file: a FIFO or a device would be read without end. The descriptor is
    // opened without blocking and looked at itself, so that nothing put in the file's place
    // since it was chosen is read.
    const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Error = QStringLiteral("%1: %2").arg(Path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Once opened, the QFile owns the descriptor and closes it on each later return; when open()
    // fails, it is closed by hand.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Error = file.errorString();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Error = notRegular;
        return false;
    }
    if (info.st_size > MaxImportFileBytes) {
        Error = tooLarge;
        return false;
    }
    // A file that grew since it was looked at is read no further than the bound.
    const QByteArray bytes = file.read(MaxImportFileBytes + 1);
    // read() gives an empty array both for an empty file and on failure, so the error state has to
    // be asked for.
    if (file.error() != QFileDevice::NoError) {
        Error = file.errorString();
        return false;
    }
    // One byte more than the bound was asked for, so getting it proves the file is too large,
    // while a file of exactly the bound passes.
    if (bytes.size() > MaxImportFileBytes) {
        Error = tooLarge;
        return false;
    }
    return ReadImportFile(bytes, Lines, Error);
}

// Turns the bytes into keys and texts, one pair per row. The result is built in a local and moved
// to Lines at the end, so a refused file leaves Lines empty.
bool ReadImportFile(const QByteArray& Bytes, TImportLines& Lines, QString& Error) {
    Lines = {};
    QString text;
    if (Bytes.startsWith("\xFF\xFE")) {
        text = QStringDecoder(QStringDecoder::Utf16LE)(Bytes.mid(2));
    } else if (Bytes.startsWith("\xFE\xFF")) {
        text = QStringDecoder(QStringDecoder::Utf16BE)(Bytes.mid(2));
    } else if (startsWithUtf8Mark(Bytes)) {
        text = QString::fromUtf8(Bytes.mid(3));
    } else {
        // Without a mark, what reads as UTF-8 is taken so (as a Linux editor writes it, and
        // plain ASCII reads the same either way); any other bytes are Windows-1252.
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(Bytes);
        // For example, the byte E9 followed by ";" is no valid UTF-8, since E9 needs continuation
        // bytes. The decoder then reports an error and the whole file is read again as
        // Windows-1252, where E9 is "é".
        if (utf8.hasError())
            text = fromCp1252(Bytes);
    }
    // What follows the first NUL character is dropped without an error.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    // Breaks: CR, LF, VT, FF, U+2028, U+2029; CR LF is one.
    QStringList rows;
    QString row;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x2028 || c == 0x2029) {
            rows << row;
            row.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            continue;
        }
        row += text[i];
    }
    // A last row without a line break counts, while a break at the end of the file adds no empty
    // row. Blank rows in between are kept, so that row numbers match the file's lines.
    if (!row.isEmpty())
        rows << row;
    QSet<QString> seen;
    TImportLines read;
    std::vector<int> lineOf;
    for (qsizetype n = 0; n < rows.size(); ++n) {
        const QString& line = rows[n];
        // The first semicolon separates key and text, and further ones are dropped from the text:
        // "k;a;b" gives the key "k" and the text "ab". A row without a semicolon is a key with an
        // empty text.
        const qsizetype sep = line.indexOf(u';');
        QString key = sep < 0 ? line : line.left(sep);
        QString value = sep < 0 ? QString() : line.mid(sep + 1);
        key.remove(u';');
        value.remove(u';');
        // Blank rows and rows that start with a semicolon are skipped silently. A row of blanks
        // alone passes here, as its key is not trimmed yet.
        if (key.isEmpty())
            continue;
        // Trailing blanks go before the keys are compared: "A " and "A" are one key, and
        // the first line wins. Keys compare as the lookup folds them: of "k" and "K" the
        // lookup only ever finds the first.
        qsizetype end = key.size();
        while (end > 0 && key[end - 1] == u' ')
            --end;
        key.truncate(end);
        const QString folded = FoldPhraseKey(key);
        // A key that was nothing but blanks is empty by now and is let through on purpose of the
        // check below, which reports its line with 0 characters given.
        if (!key.isEmpty() && seen.contains(folded))
            continue;
        seen.insert(folded);
        read.Keys << key;
        read.Texts << value;
        lineOf.push_back(int(n + 1));
    }
    // Runs over the rows that were kept, in file order, and stops at the first bad one. A later
    // duplicate has been dropped by then, so an overlong text in it does not refuse the file.
    for (qsizetype i = 0; i < read.Keys.size(); ++i) {
        const QString& key = read.Keys[i];
        if (key.isEmpty() || key.size() > kMaxKey) {
            Error = QStringLiteral("Line %1: the key must have 1 to %2 characters (%3 given).")
                        .arg(lineOf[i])
                        .arg(kMaxKey)
                        .arg(key.size());
            return false;
        }
        if (!IsReachablePhraseKey(key)) {
            Error = QStringLiteral("Line %1: the key holds a \"\\\", where key paths are cut.")
                        .arg(lineOf[i]);
            return false;
        }
        if (read.Texts[i].size() > kMaxText) {
            Error = QStringLiteral("Line %1: the text must have at most %2 characters (%3 given).")
                        .arg(lineOf[i])
                        .arg(kMaxText)
                        .arg(read.Texts[i].size());
            return false;
        }
    }
    Lines = std::move(read);
    return true;
}

// Kept lines come first, then the imported ones. Take a topic with A, B, C and a file with b, D.
// imReplaceAll leaves b, D. imReplaceIndex removes B and leaves A, C, b, D. imKeepIndex skips b
// and leaves A, B, C, D.
bool ImportLines(QSqlDatabase& Store, int32_t TopicId, const TImportLines& Lines, TImportMode Mode,
                 QString& Error) {
    QSet<QString> fileKeys;
    for (const QString& key : Lines.Keys)
        fileKeys.insert(FoldPhraseKey(key));
    struct TLine {
        int64_t RowId;
        QString Key;
    };
    // Lines are held by rowid, which stays the same while num_in_topic is rewritten below. Sorting
    // by rowid as well settles the order of lines with equal numbers.
    std::vector<TLine> existing;
    QSqlQuery read(Store);
    read.prepare(QStringLiteral(
        "SELECT rowid, ID_LINE FROM Topic_Line WHERE ID_TOPIC = ? ORDER BY num_in_topic, rowid"));
    read.addBindValue(TopicId);
    if (!read.exec()) {
        Error = read.lastError().text();
        return false;
    }
    while (read.next())
        existing.push_back({read.value(0).toLongLong(), read.value(1).toString()});
    read.finish();

    // Keys as they were before the import; imKeepIndex skips the file's lines that match one of
    // them.
    QSet<QString> topicKeys;
    for (const TLine& line : existing)
        topicKeys.insert(FoldPhraseKey(line.Key));

    Store.transaction();
    const auto failed = [&](const QSqlQuery& Query) {
        Error = Query.lastError().text();
        Store.rollback();
        return false;
    };
    QSqlQuery remove(Store);
    remove.prepare(QStringLiteral("DELETE FROM Topic_Line WHERE rowid = ?"));
    std::vector<int64_t> kept;
    for (const TLine& line : existing) {
        const bool drop = Mode == imReplaceAll ||
                          (Mode == imReplaceIndex && fileKeys.contains(FoldPhraseKey(line.Key)));
        if (!drop) {
            kept.push_back(line.RowId);
            continue;
        }
        remove.bindValue(0, qlonglong(line.RowId));
        if (!remove.exec())
            return failed(remove);
    }
    QSqlQuery insert(Store);
    insert.prepare(QStringLiteral("INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, TEXT, num_in_topic) "
                                  "VALUES (?, ?, ?, ?)"));
    // Imported lines are numbered from behind the kept ones. With A (1) and C (3) kept, the first
    // imported line gets 3 while C still has 3. The renumbering below then makes C 2, so numbers
    // may coincide until then inside the transaction.
    int32_t number = int32_t(kept.size());
    // Keys and Texts must have the same length, as ReadImportFile fills them in pairs.
    for (qsizetype i = 0; i < Lines.Keys.size(); ++i) {
        if (Mode == imKeepIndex && topicKeys.contains(FoldPhraseKey(Lines.Keys[i])))
            continue;
        insert.bindValue(0, TopicId);
        insert.bindValue(1, Lines.Keys[i]);
        insert.bindValue(2, Lines.Texts[i]);
        insert.bindValue(3, ++number);
        if (!insert.exec())
            return failed(insert);
    }
    // The older lines keep their order and come first.
    QSqlQuery renumber(Store);
    renumber.prepare(QStringLiteral("UPDATE Topic_Line SET num_in_topic = ? WHERE rowid = ?"));
    // Closes the gaps left by removed lines, so the kept ones run from 1 up to the number before
    // the first imported line.
    for (size_t i = 0; i < kept.size(); ++i) {
        renumber.bindValue(0, int32_t(i + 1));
        renumber.bindValue(1, qlonglong(kept[i]));
        if (!renumber.exec())
            return failed(renumber);
    }
    if (!Store.commit()) {
        Error = Store.lastError().text();
        return false;
    }
    return true;
}

} // namespace vantu::modules::datasource
