#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the service already handed to Vantu, so that a restart after a crash neither prints a
// document of a file twice nor loses one: per file (inode, size, modification time) and job the
// documents whose data session ended, per file still in its folder and job the part of it the
// job printed (its first bytes and their digest), and the files whose after-read action failed.
namespace vantu::importservice {

struct TFileKey {
    uint64_t Inode = 0;
    int64_t Size = -1;
    int64_t MTime = 0; // nanoseconds
    bool operator==(const TFileKey&) const = default;
    bool valid() const { return Size >= 0; }
};

// The key of the file at Path; invalid when it cannot be looked at.
TFileKey fileKeyOf(const QString& Path);

// What a folder entry is, the entry itself (a link is not followed).
enum class TEntryKind { None, Regular, Link, Other };
TEntryKind entryOf(const QString& Path, TFileKey& Key);

// The part of a file a job printed.
struct TPrintedPart {
    int64_t Size = -1; // none
    QByteArray Digest;
};

// The digest TJournal keeps of a file's first bytes.
QByteArray digestOf(const QByteArray& Bytes);

class TJournal {
public:
    // Opens (or creates) the journal "ImportJournal.db" of the data root. Used from one thread.
    TJournal();
    explicit TJournal(const QString& Path);
    ~TJournal();
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    bool HasDocument(const TFileKey& Key, const QString& Job, const QString& Document);
    void AddDocument(const TFileKey& Key, const QString& Job, const QString& Document);
    // Job printed the first Size bytes of the file of that inode, whose digest is Digest; the
    // document entries of Key for Job are no longer needed.
    void SetPrinted(const TFileKey& Key, const QString& Job, int64_t Size,
                    const QByteArray& Digest);
    TPrintedPart Printed(uint64_t Inode, const QString& Job);
    // The file is done: its entries go, those of every job.
    void Forget(const TFileKey& Key);
    // A file whose records all went to Vantu but which could not be deleted or renamed.
    void MarkStuck(const TFileKey& Key);
    bool IsStuck(const TFileKey& Key);
    // Entries of files, stuck ones included.
    int Count();

private:
    QString m_connection;
};

} // namespace vantu::importservice
