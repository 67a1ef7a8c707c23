#pragma once

#include "platform/error/EVantuError.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QIODevice;

// The backup archive: one file of equal blocks with its own directory and allocation table,
// each file stored as one raw deflate stream. Archives users keep must stay readable, so the
// layout is fixed byte for byte. The writer builds archives; the reader only reads them and
// never changes the file, and it refuses a damaged one instead of following it.
namespace vantu::backup {

inline constexpr char CompoundSignature[] = "AbCompoundFile";
inline constexpr char CompoundVersion[] = "3.1";
inline constexpr int32_t ArchiveBlockSize = 65536;
inline constexpr char ArchiveLabel[] = "Job";
inline constexpr int EntryNameSize = 28;
inline constexpr int LabelSize = 40;
inline constexpr int RecordSize = 64;
inline constexpr int64_t MaxArchiveSize = 2147483646; // $7FFFFFFE
// The longest folder path a restore can make on this system, in bytes: "/" and the names below
// the category. A deeper folder in an archive is damage, not something to restore.
inline constexpr int64_t MaxFolderPath = 4096;

// The archive's own failures; the messages are shown to the user as they are.
class ECompoundFileError : public EVantuError {
public:
    explicit ECompoundFileError(const std::string& message)
        : EVantuError("ECompoundFileError", message) {}
};

inline constexpr char InvalidCompoundFile[] = "Invalid compound file";
inline constexpr char SizeExceeded[] = "File size exceeds maximum allowable";
inline constexpr char BusyUpdating[] = "Compound file is busy updating";
inline constexpr char EntryNotFound[] = "File/Directory not found";
inline constexpr char DamagedCompoundFile[] = "The backup file is damaged";

struct TAbDirectoryEntry {
    QString Name;
    int32_t EntryNumber = 0;
    int32_t ParentNumber = -1;
    bool IsFile = false;
    int32_t Attributes = 16;
    int32_t FirstBlock = -2;
    double TimeStamp = 0;
    int32_t Size = 0;
    int32_t StoredSize = 0;
};

// Names in a folder's order: without regard to letter case.
struct TNameOrder {
    bool operator()(const QString& A, const QString& B) const {
        return A.compare(B, Qt::CaseInsensitive) < 0;
    }
};

// One folder or file of the directory; a folder's children are kept sorted by name without
// regard to letter case, and a name is held once per folder.
class TMultiNode {
public:
    TMultiNode() = default;
    // Frees the subtree without a call per level: an archive may nest folders deeply.
    ~TMultiNode();
    TMultiNode(const TMultiNode&) = delete;
    TMultiNode& operator=(const TMultiNode&) = delete;

    TMultiNode* Parent = nullptr;
    TAbDirectoryEntry Entry;
    // By name: a folder of many entries is searched and filled in logarithmic time.
    std::map<QString, std::unique_ptr<TMultiNode>, TNameOrder> Children;

    // The child of that name (letter case aside), or null.
    TMultiNode* child(const QString& Name) const;
    // Adds a child in its sorted place; null when the name is held already.
    TMultiNode* addChild(const QString& Name);
};

// The directory and a current folder to walk it with.
class TMultiTree {
public:
    std::unique_ptr<TMultiNode> Root;
    TMultiNode* Current = nullptr;

    void GoToRoot() { Current = Root.get(); }
    // Names innermost first, as the pages collect them: the walk starts at the root and goes
    // from the last name to the first; a name the folder does not hold is passed over.
    void SetCurrentPath(const QStringList& Names);
    // The names of the current folder's files, respectively folders, in its order.
    QStringList ListFiles() const;
    QStringList ListFolders() const;
    // Each entry below the root in pre-order, with its depth (the root's children have 1);
    // the walk keeps its own stack, whatever the depth.
    void ForEach(const std::function<void(const TMultiNode&, int Depth)>& Visit) const;
};

// Writes a new archive. Each add rewrites the directory and the table, so the file on disk
// describes every file added so far.
class TAbCompoundFile : public TMultiTree {
public:
    // Creates or truncates FileName. Raises when the file cannot be written.
    TAbCompoundFile(const QString& FileName, int32_t BlockSize, const QString& VolumeLabel);
    virtual ~TAbCompoundFile();
    TAbCompoundFile(const TAbCompoundFile&) = delete;
    TAbCompoundFile& operator=(const TAbCompoundFile&) = delete;

    // A folder under the current one, unless it holds that name already.
    void AddFolder(const QString& Name);
    // Compresses at most Size bytes of Source from its start into a new file of the current
    // folder. The record holds the number of bytes read, so a source that shrank while it was
    // read still restores at its length. A name the folder holds already stores nothing. False
    // in that case.
    bool AddFile(const QString& Name, QIODevice& Source, int32_t Size);
    // Writes the metadata and closes the file; raises on failure. The destructor does it
    // quietly when it was not done.
    void Close();

    int32_t BlockSize() const { return m_blockSize; }
    const std::vector<int32_t>& Table() const { return m_table; }

private:
    std::vector<int32_t> allocate(int64_t Bytes, int32_t First);
    void freeChain(int32_t First);
    void writeChain(const std::vector<int32_t>& Chain, const QByteArray& Data);
    void writeSystemBlock();
    void writeDirectory();
    void writeTable();
    void checkRoom(int64_t More);

    QFile m_file;
    int32_t m_blockSize;
    QString m_label;
    std::vector<int32_t> m_table;
    bool m_updating = false;
};

// The writer with navigation along the pages' name lists.
class TMrvCompoundFile : public TAbCompoundFile {
public:
    using TAbCompoundFile::TAbCompoundFile;
};

// Reads an archive without ever writing it. Block size, chain lengths, record counts and
// inflated sizes are checked against the file, so a damaged archive is refused with
// DamagedCompoundFile rather than followed; so is a folder path longer than MaxFolderPath.
// Records find their folders by number through a map, so reading takes time in proportion to
// the directory.
class TAbArchiveReader : public TMultiTree {
public:
    // Raises InvalidCompoundFile for another kind of file, DamagedCompoundFile for a broken
    // archive, and when the file cannot be opened.
    explicit TAbArchiveReader(const QString& FileName);

    QString VolumeLabel() const { return m_label; }
    int32_t BlockSize() const { return m_blockSize; }

    // Inflates the file Name of the current folder into Target; the number of bytes written.
    // Raises EntryNotFound, DamagedCompoundFile, or when Target cannot take the bytes.
    int64_t ExtractToStream(const QString& Name, QIODevice& Target);

private:
    std::vector<int32_t> chain(int32_t First, int64_t MaxBlocks) const;
    QByteArray readBlocks(const std::vector<int32_t>& Chain, int64_t Bytes);

    QFile m_file;
    int64_t m_fileSize = 0;
    int32_t m_blockSize = 0;
    int64_t m_blockCount = 0;
    QString m_label;
    std::vector<int32_t> m_table;
};

// Plain archive names only: no separators, no "." or "..", no control characters, not empty.
// A restore skips any other name, since it would reach outside its target folder.
bool IsPlainArchiveName(const QString& Name);

// The part of a name after its last ":" or "\" (and "/"), cut to the record's 28 characters.
QString ArchiveFileName(const QString& Name);

} // namespace vantu::backup
