#pragma once

#include "platform/storage/EStorageError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Compound files: one root storage holding named streams and storages, in the public binary
// format that other systems read and write.
//
// When a file is opened its directory is read and every stream's chain checked (a damaged file
// fails to open), a sector at a time; a stream's bytes stay in the file until the stream is read.
// The file is held open with an advisory lock (flock) until the last handle is released: shared
// when it is opened read-only, exclusive when it is opened to be written. Readers share the file;
// a writer fails with InUse while anyone else holds it, and while a writer holds it every other
// opener, in this process or another, fails with InUse. A file that another program, which the
// lock does not bind, cuts or writes over while it is open fails to read with Invalid. Changes
// wait for commit() (in memory, or, past a megabyte or so, in a nameless scratch file), which
// writes the whole file beside the old one and renames it over it, so a failed commit leaves the
// old file whole; the new file has the old one's mode and group before it takes the name (a
// group its writer is a member of), and no wider mode at any time before. Opening never creates,
// changes or replaces a file.
namespace vantu::storage {

struct Element;
class CompoundFile;

enum class Access { ReadWrite, ReadOnly };

struct ElementInfo {
    QString name;
    bool isStorage = false;
    uint64_t size = 0; // streams only
};

class Stream {
public:
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    QString name() const;
    bool writable() const { return m_writable; }
    uint64_t size() const;
    uint64_t position() const { return m_position; }
    void seek(uint64_t position) { m_position = position; }

    // Reads up to `count` bytes at the position; returns how many were read.
    size_t read(void* dest, size_t count);
    // Writes at the position, growing the stream as needed (a gap reads as zeros).
    void write(const void* src, size_t count);
    // Cuts or grows the stream; the position is left where it was.
    void setSize(uint64_t size);

private:
    friend class Storage;
    Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<Element> element, bool writable);

    std::shared_ptr<CompoundFile> m_file;
    std::shared_ptr<Element> m_element;
    bool m_writable;
    uint64_t m_position = 0;
};

class Storage {
public:
    // Opens an existing compound file: ReadOnly beside other readers, ReadWrite alone. ReadWrite
    // fails with AccessDenied when the file cannot be written; NotFound, InUse and Invalid tell
    // the other reasons.
    static std::shared_ptr<Storage> open(const QString& path, Access access);
    // A new, empty compound file for `path`, written by the first commit(). An existing file is
    // locked at once (InUse when someone holds it, AccessDenied when it cannot be written) and
    // left as it is until then. When `modeOf` names a file, the new file takes that file's
    // mode and group instead, as the file it is written to replace, and its writer can always
    // read and write it. A group the writer is no member of gives way to the writer's, which
    // then gets no more than other users had.
    static std::shared_ptr<Storage> create(const QString& path, const QString& modeOf = QString());

    // The file a commit for `path` replaces: the target of a symbolic link (a link stays a
    // link), else the file of that name; absolute.
    static QString targetOf(const QString& path);

    QString name() const;
    QString path() const;
    bool readOnly() const;
    // True when something changed since the file was opened or last committed. A storage made
    // by create() is written by commit() even when unchanged.
    bool modified() const;

    // Children in the format's sibling order.
    std::vector<ElementInfo> elements() const;
    bool contains(const QString& name) const;

    // Streams are opened exclusively: a stream already open fails with InUse. Names are
    // compared without regard to case, as the format does.
    std::unique_ptr<Stream> openStream(const QString& name, Access access);
    // Creates an empty stream, replacing an existing stream of that name.
    std::unique_ptr<Stream> createStream(const QString& name);
    std::shared_ptr<Storage> openStorage(const QString& name);
    std::shared_ptr<Storage> createStorage(const QString& name);
    void destroyElement(const QString& name);
    void renameElement(const QString& from, const QString& to);
    // Copies the child `name` with all it holds (class identifiers, state bits and times too)
    // into `target`, replacing an element of that name there; `target` may be another file.
    void copyElementTo(const QString& name, Storage& target) const;

    // Writes the whole compound file (whichever storage of it this is called on).
    void commit();

    Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<Element> element);

private:
    std::shared_ptr<Element> child(const QString& name) const;
    void requireWritable() const;

    std::shared_ptr<CompoundFile> m_file;
    std::shared_ptr<Element> m_element;
};

} // namespace vantu::storage
