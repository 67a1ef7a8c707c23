#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The phrase library's editor on the phrase store: topics added, renamed and deleted with
// their lines, lines added under the first free key, and text files imported into a topic.
// Every value is bound into the SQL.
namespace vantu::modules::datasource {

class TTLTopicManager {
public:
    explicit TTLTopicManager(QSqlDatabase Store) : m_store(std::move(Store)) {}

    // 1 to 255 characters, each a letter A-Z or a-z, a digit, "-" or "_".
    static bool IsValidName(const QString& Name);
    // The new topic's id with its first line "Key1"; -2 for an invalid name, -1 when the
    // store refused.
    int32_t AddTopic(const QString& Name, int32_t ParentId);
    // A line under the first free key at Position (0 is 1), the lines from there on moved
    // down one; nothing when the topic has lines but none at Position.
    bool AddLine(int32_t TopicId, int32_t Position);
    // A line after the last one; answers its number (0 when the store refused).
    int32_t AppendLine(int32_t TopicId);
    bool RenameTopic(int32_t TopicId, const QString& Name);
    // The topic, every topic below it and all their lines. A parent chain that loops back is
    // walked once.
    bool DeleteTopic(int32_t TopicId);
    // "Key" followed by the smallest number from 1 no line of the topic holds in any case.
    QString FreeKey(int32_t TopicId) const;
    // The key of line Number: false, nothing changed, when another line of the topic holds
    // it in any case (FoldPhraseKey), when it holds a "\" or when it is empty or longer than
    // 80 characters.
    bool SetKey(int32_t TopicId, int32_t Number, const QString& Key);
    // The text of line Number, cut to 255 characters.
    bool SetText(int32_t TopicId, int32_t Number, const QString& Text);
    // Line Number goes and the lines after it move up; the only line of a topic stays.
    bool DeleteLine(int32_t TopicId, int32_t Number);
    int32_t LineCount(int32_t TopicId) const;
    // The names of the topics under ParentId (0: the top level).
    QStringList ChildNames(int32_t ParentId) const;
    // The topic and its descendants, depth first, each once.
    std::vector<int32_t> Descendants(int32_t TopicId) const;
    // The topic names from the top down and the key, joined by "\".
    QString KeyPath(const QString& Key, int32_t TopicId) const;

    QString LastError;

private:
    QSqlDatabase m_store;
};

// A text file of lines "key;text" read for an import.
struct TImportLines {
    QStringList Keys;
    QStringList Texts;
};

// Decodes the file (UTF-16 after its byte-order mark, else Windows-1252), splits it into
// lines and reads keys and texts; a key that folds like one read before (FoldPhraseKey) is left
// out with its line. False with Error naming the first line whose key or text is too long or
// whose key holds a "\"; nothing is kept then.
bool ReadImportFile(const QByteArray& Bytes, TImportLines& Lines, QString& Error);

// The largest file an import reads.
inline constexpr qint64 MaxImportFileBytes = qint64(16) * 1024 * 1024;
// Reads the regular file Path, of MaxImportFileBytes at most, as ReadImportFile. False with
// Error saying why when it is no regular file, is larger, or cannot be read or imported.
bool ReadImportFileAt(const QString& Path, TImportLines& Lines, QString& Error);

enum TImportMode : uint8_t {
    // Lines of the topic with a key of the file (in any case) replaced.
    imReplaceIndex = 0,
    // Lines of the file whose key the topic holds (in any case) left out.
    imKeepIndex = 1,
    // Every line of the topic replaced.
    imReplaceAll = 2
};
// The lines into the topic, then its lines numbered 1, 2, 3... in one transaction.
bool ImportLines(QSqlDatabase& Store, int32_t TopicId, const TImportLines& Lines, TImportMode Mode,
                 QString& Error);

} // namespace vantu::modules::datasource
