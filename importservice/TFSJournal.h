#pragma once

#include <QString>

#include <cstdint>

// What the service already handed to Vantu, so that a restart after a crash neither prints a
// document of a file twice nor loses one: per file (inode, size, modification time) the
// documents whose data session ended, and the files whose after-read action failed.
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

class TJournal {
public:
    // Opens (or creates) the journal "ImportJournal.db" of the data root. Used from one thread.
    TJournal();
    explicit TJournal(const QString& Path);
    ~TJournal();
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    bool HasDocument(const TFileKey& Key, const QString& Document);
    void AddDocument(const TFileKey& Key, const QString& Document);
    // The file is done: its entries go.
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
