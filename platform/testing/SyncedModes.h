#pragma once

// The mode each file of one folder had at the moment the code under test made it durable
// (fsync): its content is whole then, and it may not have its name yet, as a file written
// beside the one it replaces. What a reader opening it at that moment may do, seen without
// waiting for anything. One watch at a time; the files of other folders are not noted.
#include <QString>

#include <sys/types.h>

#include <mutex>
#include <vector>

namespace vantu::testing {

class TSyncedModes {
public:
    struct TSync {
        QString name; // the file's name within the folder when it was synced
        mode_t mode;  // its permission bits then
    };

    explicit TSyncedModes(const QString& Folder);
    ~TSyncedModes();
    TSyncedModes(const TSyncedModes&) = delete;
    TSyncedModes& operator=(const TSyncedModes&) = delete;

    std::vector<TSync> syncs() const;

    // Called for each file synced while this watch is active.
    void note(int Fd);

private:
    QString m_folder;
    mutable std::mutex m_mutex;
    std::vector<TSync> m_syncs;
};

} // namespace vantu::testing
