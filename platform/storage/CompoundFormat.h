#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The compound-file binary format in memory: parsing a file into a tree of elements and writing
// a tree back as a version-3 file with 512-byte sectors, both a sector at a time.
namespace vantu::storage {

// Where the bytes of streams lie while they are not held in memory: a compound file as it was
// read or written, or a scratch file of streams set aside before their file is written.
class StreamSource {
public:
    virtual ~StreamSource() = default;
    // Hands the `size` bytes of the stream found at `at` to `sink` in order, in pieces; throws
    // EStorageError(Io) when a read fails, EStorageError(Invalid) when the bytes are not there.
    virtual void read(uint64_t at, uint64_t size,
                      const std::function<void(const char*, size_t)>& sink) const = 0;
};

struct Element {
    QString name;
    uint32_t stateBits = 0;
    bool isStorage = false;
    bool streamOpen = false; // streams are opened exclusively

    // A class identifier and times, which few streams have (none by default).
    const std::array<uint8_t, 16>& clsid() const;
    uint64_t created() const;
    uint64_t modified() const;
    void setIdentity(const std::array<uint8_t, 16>& clsid, uint64_t created, uint64_t modified);

    // A stream's content is held in memory only while it is used or changed: a stream that its
    // source holds as it is leaves its bytes there, and reads them again when it is opened.
    uint64_t size() const { return m_loaded ? uint64_t(m_data.size()) : m_storedSize; }
    // The content, read from the source first when it is not held.
    QByteArray& bytes();
    // To be called before the content is changed: from then on only memory holds it.
    void detach();
    // The content is the `size` bytes at `at` of `source`, which holds it as it is now.
    void leaveTo(std::shared_ptr<const StreamSource> source, uint64_t at, uint64_t size);
    // The content is empty, held in memory.
    void clearContent();
    // Lets go of the bytes held when a source holds them too.
    void release();
    bool held() const { return m_loaded && !m_source; }
    // Hands the content to `sink` in pieces, from memory or from the source.
    void readContent(const std::function<void(const char*, size_t)>& sink) const;
    // Takes the content of another element (its bytes or where they lie).
    void copyContent(const Element& other);

    // A storage's children, in no particular order. They are changed through these, which keep
    // them findable by name at once: a storage may hold thousands of streams (a print job's
    // values, one per label).
    const std::vector<std::shared_ptr<Element>>& children() const;
    std::shared_ptr<Element> findChild(const QString& childName) const;
    void addChild(std::shared_ptr<Element> child);
    void removeChild(const std::shared_ptr<Element>& child);
    void clearChildren();
    void renameChild(const std::shared_ptr<Element>& child, const QString& newName);

    Element();
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

private:
    // What only storages and a few streams carry, kept apart so that each of the many streams
    // of a large file costs little.
    struct Extra;
    Extra& extra();

    bool m_loaded = true;
    std::unique_ptr<Extra> m_extra;
    QByteArray m_data;
    std::shared_ptr<const StreamSource> m_source;
    uint64_t m_at = 0;
    uint64_t m_storedSize = 0;
};

// The sibling order of the format: shorter names first, then by upper-cased UTF-16 units.
int compareElementNames(const QString& a, const QString& b);
// Names that the format treats as the same element.
bool sameElementName(const QString& a, const QString& b);
// A hash of a name that names of the same element share.
size_t hashElementName(const QString& name) noexcept;

// Reads `count` bytes at `offset` of `fd`; throws EStorageError(Io) when the read fails,
// EStorageError(Invalid) when the file ends before them.
void readBytesAt(int fd, char* dest, size_t count, uint64_t offset);

// Parses the open file `fd` of `size` bytes, read a sector at a time; throws
// EStorageError(Invalid) on anything malformed, EStorageError(Io) when a read fails. The streams
// are checked but their bytes stay in the file, read again through a descriptor of its own
// (the file's lock stays with `fd`), or are read at once where no such descriptor can be had.
std::shared_ptr<Element> parseCompoundFile(int fd, uint64_t size);

// Where a written file put its streams.
class WrittenFile {
public:
    WrittenFile();
    ~WrittenFile();
    WrittenFile(WrittenFile&&) noexcept;
    WrittenFile& operator=(WrittenFile&&) noexcept;
    // Once the file `fd` holds what was written: the streams of the tree that are not open leave
    // their bytes to it. Without a descriptor of its own to read it by, they stay as they are.
    void settle(int fd);

private:
    friend WrittenFile writeCompoundFile(Element&, const std::function<void(const char*, size_t)>&);
    struct Layout;
    std::unique_ptr<Layout> m_layout;
};

// Hands the file of `root` (the root storage; its name is written as "Root Entry") to `sink`
// in order, a sector at a time.
WrittenFile writeCompoundFile(Element& root, const std::function<void(const char*, size_t)>& sink);

} // namespace vantu::storage
