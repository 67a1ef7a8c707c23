#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The compound-file binary format in memory: parsing a file into a tree of elements and writing
// a tree back as a version-3 file with 512-byte sectors, both a sector at a time.
namespace vantu::storage {

// A name as a key that matches the same name in other letters, sharing the name's text
// (no folded copy of it is made for each element or lookup).
struct FoldedName {
    QString name;
};
bool operator==(const FoldedName& a, const FoldedName& b) noexcept;
size_t qHash(const FoldedName& key, size_t seed = 0) noexcept;

struct Element {
    QString name;
    bool isStorage = false;
    std::array<uint8_t, 16> clsid{};
    uint32_t stateBits = 0;
    uint64_t created = 0;
    uint64_t modified = 0;
    QByteArray data;                                // stream content
    std::vector<std::shared_ptr<Element>> children; // storage content, in no particular order
    bool streamOpen = false;                        // streams are opened exclusively

    // The children are changed through these, which keep them findable by name at once: a
    // storage may hold thousands of streams (a print job's values, one per label).
    std::shared_ptr<Element> findChild(const QString& childName) const;
    void addChild(std::shared_ptr<Element> child);
    void removeChild(const std::shared_ptr<Element>& child);
    void clearChildren();
    void renameChild(const std::shared_ptr<Element>& child, const QString& newName);

private:
    QHash<FoldedName, std::shared_ptr<Element>> m_byName; // as the format compares names
};

// The sibling order of the format: shorter names first, then by upper-cased UTF-16 units.
int compareElementNames(const QString& a, const QString& b);
// Names that the format treats as the same element.
bool sameElementName(const QString& a, const QString& b);

// Parses the open file `fd` of `size` bytes, read a sector at a time; throws
// EStorageError(Invalid) on anything malformed, EStorageError(Io) when a read fails.
std::shared_ptr<Element> parseCompoundFile(int fd, uint64_t size);

// Hands the file of `root` (the root storage; its name is written as "Root Entry") to `sink`
// in order, a sector at a time.
void writeCompoundFile(const Element& root, const std::function<void(const char*, size_t)>& sink);

} // namespace vantu::storage
