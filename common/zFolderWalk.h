#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

// The walk of a folder tree that the document search, the backup's folder selection and the
// setup copier share. Entries come in the order the file system lists them; a sub-folder is
// entered where it is met, before the next entry of its folder. A link is reported as a link and
// never entered, so a tree that points back into itself through a link still ends; a folder met
// again through a mount is not entered a second time either.
namespace vantu {

enum class TWalkEntryKind : uint8_t {
    File,
    Folder,
    Other // a device, a socket, a pipe, or a link that points nowhere
};

struct TWalkEntry {
    // The folder the entry lies in, as walked, without a trailing separator ("/" for the root).
    QString Folder;
    QString Name;
    // What the entry is; a link counts as what it points to.
    TWalkEntryKind Kind = TWalkEntryKind::Other;
    bool IsLink = false;
    // Size in bytes and time of the last write, of the file a link points to for a link.
    int64_t Size = 0;
    QDateTime LastWrite;

    QString Path() const;
    bool IsFile() const { return Kind == TWalkEntryKind::File; }
    bool IsFolder() const { return Kind == TWalkEntryKind::Folder; }
};

// What the walk does after an entry.
enum class TWalkStep : uint8_t {
    Continue,
    Skip, // a folder is not entered
    Stop  // the walk ends
};

class TFolderWalk {
public:
    // Enter the sub-folders (never those reached through a link).
    bool Recursive = false;
    // Each entry; an empty handler takes every entry and enters nothing it was not asked to.
    std::function<TWalkStep(const TWalkEntry&)> OnEntry;
    // A folder that cannot be listed, or an entry that cannot be examined, with the system's
    // reason; the walk goes on with the next one.
    std::function<void(const QString& Path, const QString& Reason)> OnError;

    // Walks Folder; a Folder that does not exist is an error like one that cannot be listed.
    // False when a handler stopped the walk.
    bool Walk(const QString& Folder);
};

// True when the extension of Name (from its last dot, in lower case) holds Extension: ".dct"
// takes "a.DCT" and "a.dctx". A name without a dot has no extension and matches nothing but
// an empty Extension.
bool matchesExtension(const QString& Name, const QString& Extension);

// The files of Folder, and of its sub-folders at every level when Recursive, whose extension
// matches Extension (every file for an empty Extension). A Folder that cannot be listed gives
// nothing.
void findFiles(const QString& Folder, const QString& Extension, bool Recursive,
               const std::function<void(const TWalkEntry&)>& OnFile);

} // namespace vantu
