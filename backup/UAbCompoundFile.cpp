/*
 * Builds and reads a backup archive: one file of equal blocks whose chains are linked through an
 * allocation table, as in a small file system. Block 0 holds the system fields, and the chains
 * from blocks 1 and 2 hold the directory and the table itself. The writer deflates a source, takes
 * free blocks for it, then rewrites the directory and after it the table, because placing the
 * directory changes the table. The reader goes the other way: system fields, table, directory,
 * then single files inflated on request from the current folder. Both share the in-memory tree of
 * nodes, which is walked and freed without recursion.
 */
#include "backup/UAbCompoundFile.h"

#include "platform/datetime/DateTime.h"
#include "platform/text/Cp1252.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace vantu::backup {

namespace {

// Both markers are negative, so a table entry that is zero or more is a link to the next block of
// its chain.
constexpr int32_t FreeBlock = -2;
constexpr int32_t EndOfChain = -1;
// The fields of block 0 end with the flag byte at offset 88, hence 89 bytes.
constexpr int SystemFieldsSize = 89;
// Beyond this a block size is no archive of ours nor of anyone's.
constexpr int32_t MaxBlockSize = 1 << 24;

// Being noreturn, this can stand as the whole body of a check: the code after the check may rely
// on the condition being ruled out.
[[noreturn]] void damaged() {
    throw ECompoundFileError(DamagedCompoundFile);
}

void putInt(QByteArray& Bytes, int Offset, int32_t Value) {
    qToLittleEndian<int32_t>(Value, Bytes.data() + Offset);
}

// Data needs no alignment, so fields can be read straight out of a byte buffer at their offset.
int32_t getInt(const char* Data) {
    return qFromLittleEndian<int32_t>(Data);
}

// A zero-padded field; a text that fills it has no terminator. The field holds Windows-1252:
// a name with another character is refused, never stored as another name.
void putText(QByteArray& Bytes, int Offset, int Field, const QString& Text) {
    if (!fitsCp1252(Text))
        throw ECompoundFileError(
            QStringLiteral("The name \"%1\" cannot be stored in a backup archive")
                .arg(Text)
                .toStdString());
    // Bytes beyond the field are cut off, and a shorter text leaves the rest of the field
    // untouched. Callers therefore pass a zero-filled buffer, which supplies the padding that
    // getText stops at.
    const QByteArray raw = toCp1252(Text).left(Field);
    std::memcpy(Bytes.data() + Offset, raw.constData(), size_t(raw.size()));
}

// Without a zero within Field bytes the whole field is the text, so a name of exactly 28
// characters comes back complete and the next field is not read into it.
QString getText(const char* Data, int Field) {
    const char* end = static_cast<const char*>(std::memchr(Data, 0, size_t(Field)));
    return fromCp1252(Data, end ? end - Data : Field);
}

// Rounds up: 70000 bytes in blocks of 65536 give 135535 / 65536 = 2 blocks, and 0 bytes give 0
// blocks.
int64_t blocksFor(int64_t Bytes, int32_t BlockSize) {
    return (Bytes + BlockSize - 1) / BlockSize;
}

// A short write counts as a failure too, so on return the whole range has been accepted by the
// file.
void writeAll(QFile& File, int64_t Offset, const char* Data, int64_t Size) {
    if (!File.seek(Offset) || File.write(Data, Size) != Size)
        throw ECompoundFileError(File.errorString().toStdString());
}

// Compresses at most Limit bytes of Source from its start; Read takes the number of bytes read,
// which is what the record must give, whatever the source's size said when it was opened.
QByteArray deflateRaw(QIODevice& Source, int64_t Limit, int64_t& Read) {
    // A source that can seek is rewound, so its present position does not matter; a sequential one
    // is read from where it stands.
    if (!Source.isSequential() && !Source.seek(0))
        throw ECompoundFileError(Source.errorString().toStdString());
    z_stream z{};
    // The negative window size selects a raw deflate stream without header or checksum.
    // ExtractToStream passes the same -15 to inflate; the two must change together, and archives
    // already written depend on the value.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ECompoundFileError("The compressor did not start");
    QByteArray out;
    QByteArray in(65536, Qt::Uninitialized);
    QByteArray chunk(65536, Qt::Uninitialized);
    int flush = Z_NO_FLUSH;
    Read = 0;
    try {
        do {
            const qint64 want = std::min<int64_t>(in.size(), Limit - Read);
            // Once Limit is reached nothing more is read, even if the source has grown since it
            // was opened. A Limit of 0 goes straight to Z_FINISH and still yields a short valid
            // stream.
            const qint64 got = want > 0 ? Source.read(in.data(), want) : 0;
            if (got < 0)
                throw ECompoundFileError(Source.errorString().toStdString());
            Read += got;
            // The end is either a read of 0 bytes or the limit being met. Z_FINISH makes deflate
            // write out what it still holds and close the stream, without which the reader would
            // never see the stream's end.
            flush = got == 0 || Read == Limit ? Z_FINISH : Z_NO_FLUSH;
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = uInt(got);
            // A chunk that came back full may mean more output is waiting, so deflate is called
            // again until it leaves room. Only then is the input used up and the buffer free for
            // the next read.
            do {
                z.next_out = reinterpret_cast<Bytef*>(chunk.data());
                z.avail_out = uInt(chunk.size());
                deflate(&z, flush);
                out.append(chunk.constData(), chunk.size() - qsizetype(z.avail_out));
                if (out.size() > MaxArchiveSize)
                    throw ECompoundFileError(SizeExceeded);
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
    } catch (...) {
        // The compressor's memory is not owned by any object here, so it has to be released by
        // hand on the failing path as well as on the normal one.
        deflateEnd(&z);
        throw;
    }
    deflateEnd(&z);
    return out;
}

// A record of the directory as the file holds it.
QByteArray record(const TAbDirectoryEntry& E) {
    // The zero fill pads the name. The fields are fixed by offset and fill the record exactly: the
    // name takes 0 to 27, the time stamp 48 to 55, and the last integer ends at 64. The reader's
    // constructor uses the same offsets.
    QByteArray bytes(RecordSize, '\0');
    putText(bytes, 0, EntryNameSize, E.Name);
    putInt(bytes, 28, E.EntryNumber);
    putInt(bytes, 32, E.ParentNumber);
    putInt(bytes, 36, E.IsFile ? 1 : 0);
    putInt(bytes, 40, E.Attributes);
    putInt(bytes, 44, E.FirstBlock);
    qToLittleEndian<double>(E.TimeStamp, bytes.data() + 48);
    putInt(bytes, 56, E.Size);
    putInt(bytes, 60, E.StoredSize);
    return bytes;
}

// Numbers, sizes and the final first block are not known yet: AddFile sets the sizes and the
// block, and writeDirectory gives the numbers. A folder keeps -2 as its first block, since it has
// no data chain.
TAbDirectoryEntry newEntry(const QString& Name, bool IsFile) {
    TAbDirectoryEntry e;
    e.Name = Name;
    e.IsFile = IsFile;
    e.Attributes = IsFile ? 32 : 16;
    e.FirstBlock = IsFile ? 0 : -2;
    e.TimeStamp = Now();
    return e;
}

} // namespace

// --- names ------------------------------------------------------------------------------

bool IsPlainArchiveName(const QString& Name) {
    // Only the whole names "." and ".." are refused; dots inside a longer name, as in "a..b", are
    // fine.
    if (Name.isEmpty() || Name == "." || Name == "..")
        return false;
    for (QChar c : Name)
        if (c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

QString ArchiveFileName(const QString& Name) {
    // Starts at -1 so that a name without separators is kept from position 0. "C:\data\report.txt"
    // has its last separator at 7, so the result begins at 8: "report.txt".
    qsizetype cut = -1;
    for (QChar sep : {QChar(':'), QChar('\\'), QChar('/')})
        cut = std::max(cut, Name.lastIndexOf(sep));
    return Name.mid(cut + 1).left(EntryNameSize);
}

// --- tree -------------------------------------------------------------------------------

namespace {

// Each node below Top in pre-order with its depth (Top's children have 1), on a stack of its
// own: the depth of an archive's folders is the archive's choice.
template <class Node, class Visit> void preOrder(Node& Top, Visit visit) {
    using TPosition = decltype(Top.Children.begin());
    // The children of each folder on the way down, and where the walk is in them.
    std::vector<std::pair<TPosition, TPosition>> stack;
    stack.emplace_back(Top.Children.begin(), Top.Children.end());
    while (!stack.empty()) {
        // These are references into the stack, which the emplace_back below may move. The position
        // is therefore advanced before the children are pushed, and neither reference is used
        // afterwards.
        auto& [at, end] = stack.back();
        if (at == end) {
            stack.pop_back();
            continue;
        }
        Node& node = *at->second;
        ++at;
        // The stack holds one range per level from Top down to this node's siblings, so its size
        // is the depth. It must be taken before the node's own children are pushed.
        visit(node, int(stack.size()));
        if (!node.Children.empty())
            stack.emplace_back(node.Children.begin(), node.Children.end());
    }
}

} // namespace

TMultiNode::~TMultiNode() {
    // Children are taken out before their node goes, so no node frees a subtree of its own.
    std::vector<std::unique_ptr<TMultiNode>> pending;
    // Moving the children onto one list turns the nesting into a loop. When a node taken from the
    // list is destroyed, its own map is already empty, so its destructor has nothing to descend
    // into.
    const auto takeChildren = [&](TMultiNode& Node) {
        for (auto& [name, c] : Node.Children)
            pending.push_back(std::move(c));
        Node.Children.clear();
    };
    takeChildren(*this);
    while (!pending.empty()) {
        std::unique_ptr<TMultiNode> node = std::move(pending.back());
        pending.pop_back();
        takeChildren(*node);
    }
}

TMultiNode* TMultiNode::child(const QString& Name) const {
    const auto it = Children.find(Name);
    return it == Children.end() ? nullptr : it->second.get();
}

TMultiNode* TMultiNode::addChild(const QString& Name) {
    // The map compares without letter case, so "Docs" and "DOCS" are one key. try_emplace both
    // looks up and inserts in one search, leaving a null pointer that is filled just below.
    auto [it, added] = Children.try_emplace(Name);
    if (!added)
        return nullptr;
    it->second = std::make_unique<TMultiNode>();
    it->second->Parent = this;
    it->second->Entry.Name = Name;
    return it->second.get();
}

void TMultiTree::SetCurrentPath(const QStringList& Names) {
    GoToRoot();
    // For Names {"2024", "Docs"} the walk enters "Docs" first and "2024" inside it. A name that is
    // missing or belongs to a file leaves Current where it is, and the walk goes on with the next
    // name.
    for (qsizetype i = Names.size() - 1; i >= 0 && Current; --i)
        if (TMultiNode* c = Current->child(Names[i]); c && !c->Entry.IsFile)
            Current = c;
}

QStringList TMultiTree::ListFiles() const {
    QStringList names;
    if (Current)
        for (const auto& [name, c] : Current->Children)
            if (c->Entry.IsFile)
                names << c->Entry.Name;
    return names;
}

QStringList TMultiTree::ListFolders() const {
    QStringList names;
    if (Current)
        for (const auto& [name, c] : Current->Children)
            if (!c->Entry.IsFile)
                names << c->Entry.Name;
    return names;
}

// An empty tree, with no root, makes no calls; the root itself is not visited.
void TMultiTree::ForEach(const std::function<void(const TMultiNode&, int)>& Visit) const {
    if (Root)
        preOrder(*Root, [&](const TMultiNode& N, int Depth) { Visit(N, Depth); });
}

// --- writer -----------------------------------------------------------------------------

TAbCompoundFile::TAbCompoundFile(const QString& FileName, int32_t BlockSize,
                                 const QString& VolumeLabel)
    : m_file(FileName), m_blockSize(BlockSize), m_label(VolumeLabel.left(LabelSize - 1)) {
    // Checked before the file is opened with Truncate, so an invalid size does not empty an
    // existing file. A multiple of 64 holds whole records and whole table entries, and 128 is the
    // smallest one with room for the 89 bytes of system fields.
    if (BlockSize < 128 || BlockSize % RecordSize != 0 || BlockSize > MaxBlockSize)
        throw ECompoundFileError("Invalid block size");
    // One block of table to begin with: blocks of 65536 bytes give 16384 entries, which describe 1
    // GiB of archive.
    m_table.assign(size_t(BlockSize / 4), FreeBlock);
    // Blocks 0, 1 and 2 are taken from the start by the system fields, the directory and the
    // table. The search in allocate begins at 3 and relies on this.
    m_table[0] = m_table[1] = m_table[2] = EndOfChain;
    Root = std::make_unique<TMultiNode>();
    Root->Entry = newEntry(m_label.left(EntryNameSize), false);
    GoToRoot();
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw ECompoundFileError(m_file.errorString().toStdString());
    // The three fixed blocks exist before anything else is written, so the smallest archive
    // already has the three blocks the reader asks for.
    const QByteArray zeros(3 * int64_t(BlockSize), '\0');
    writeAll(m_file, 0, zeros.constData(), zeros.size());
    writeSystemBlock();
    writeDirectory();
    writeTable();
}

TAbCompoundFile::~TAbCompoundFile() {
    try {
        Close();
    } catch (...) {
        // Close() is called by whoever needs its error; here the file just goes.
    }
}

// A second call does nothing once the file is closed. If a write fails, the file stays open and
// the destructor tries once more, this time without reporting the error.
void TAbCompoundFile::Close() {
    if (!m_file.isOpen())
        return;
    m_updating = false;
    writeSystemBlock();
    // The directory goes before the table: writing it may move or lengthen its chain, and the
    // table on disk must show the result.
    writeDirectory();
    writeTable();
    if (!m_file.flush())
        throw ECompoundFileError(m_file.errorString().toStdString());
    m_file.close();
}

// The limit keeps the sizes and block numbers of the archive within the signed 32-bit fields of
// the format.
void TAbCompoundFile::checkRoom(int64_t More) {
    if (m_file.size() + More > MaxArchiveSize)
        throw ECompoundFileError(SizeExceeded);
}

void TAbCompoundFile::AddFolder(const QString& Name) {
    checkRoom(m_blockSize);
    m_updating = true;
    try {
        // For a name the folder holds already, addChild returns null and the existing entry stays
        // as it is; the directory and the table are written again all the same.
        if (TMultiNode* node = Current->addChild(Name.left(EntryNameSize)))
            node->Entry = newEntry(node->Entry.Name, false);
        writeDirectory();
        writeTable();
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
}

bool TAbCompoundFile::AddFile(const QString& Name, QIODevice& Source, int32_t Size) {
    // Shortened before the lookup, so the check for duplicates compares the name the record will
    // really hold.
    const QString name = ArchiveFileName(Name);
    // A first check against the uncompressed size, with some blocks to spare for the directory and
    // the table, refuses a large source before time is spent on compressing it. The second check
    // below uses the real packed size.
    checkRoom(Source.size() + 4 * int64_t(m_blockSize));
    // The flag is set while Source is being read, so a source whose reading leads back into
    // AddFile is refused here instead of changing the table halfway through.
    if (m_updating)
        throw ECompoundFileError(BusyUpdating);
    m_updating = true;
    bool added = false;
    try {
        if (Current->child(name) == nullptr) {
            int64_t read = 0;
            // Compression comes before the node is added, so a source that cannot be read leaves
            // the tree as it was. A negative Size counts as 0.
            const QByteArray packed = deflateRaw(Source, std::max<int32_t>(Size, 0), read);
            checkRoom(packed.size() + 2 * int64_t(m_blockSize));
            TMultiNode* node = Current->addChild(name);
            node->Entry = newEntry(name, true);
            node->Entry.Size = int32_t(read);
            node->Entry.StoredSize = int32_t(packed.size());
            // -1 means no fixed first block. The data is placed while the directory and the table
            // still own their chains, so it cannot land on their blocks.
            const std::vector<int32_t> blocks = allocate(packed.size(), -1);
            node->Entry.FirstBlock = blocks.empty() ? EndOfChain : blocks.front();
            writeChain(blocks, packed);
            writeDirectory();
            writeTable();
            added = true;
        }
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
    return added;
}

// A chain for Bytes; First fixes its first block (1 and 2 for the directory and the table),
// else it starts at the lowest free block from 3. The table grows as the search passes its end.
std::vector<int32_t> TAbCompoundFile::allocate(int64_t Bytes, int32_t First) {
    std::vector<int32_t> chain;
    const int64_t count = blocksFor(Bytes, m_blockSize);
    if (count == 0)
        return chain;
    // The fixed block is not marked as taken here, which is harmless because the search starts at
    // 3; the linking loop at the end gives it its entry.
    if (First > 0)
        chain.push_back(First);
    size_t next = 3;
    while (int64_t(chain.size()) < count) {
        while (next < m_table.size() && m_table[next] != FreeBlock)
            ++next;
        if (next >= m_table.size()) {
            // Growth is by a whole block of entries, as the table is stored in whole blocks.
            // writeTable notices the new size and lengthens the table's own chain.
            m_table.resize(m_table.size() + size_t(m_blockSize / 4), FreeBlock);
            continue;
        }
        chain.push_back(int32_t(next++));
        m_table[chain.back()] = EndOfChain; // taken; linked below
    }
    // Links each block to its successor. A chain of 1, 5, 6 gives entry 1 = 5, entry 5 = 6 and
    // entry 6 = EndOfChain.
    for (size_t i = 0; i < chain.size(); ++i)
        m_table[size_t(chain[i])] = i + 1 < chain.size() ? chain[i + 1] : EndOfChain;
    return chain;
}

void TAbCompoundFile::freeChain(int32_t First) {
    std::unordered_set<int32_t> seen;
    int32_t block = First;
    // Stops at either negative marker, at a number outside the table, or at a block met before.
    // The next link is read before the entry is overwritten, since freeing erases it.
    while (block >= 0 && size_t(block) < m_table.size() && seen.insert(block).second) {
        const int32_t next = m_table[size_t(block)];
        m_table[size_t(block)] = FreeBlock;
        block = next;
    }
}

void TAbCompoundFile::writeChain(const std::vector<int32_t>& Chain, const QByteArray& Data) {
    for (size_t i = 0; i < Chain.size(); ++i) {
        const int64_t from = int64_t(i) * m_blockSize;
        QByteArray block = Data.mid(from, m_blockSize);
        // Blocks are written at full length, the rest filled with zeros. In the directory this
        // padding is what ends the list of records, because the reader stops at a record whose
        // first byte is zero.
        block.append(QByteArray(m_blockSize - block.size(), '\0'));
        writeAll(m_file, int64_t(Chain[i]) * m_blockSize, block.constData(), block.size());
    }
}

void TAbCompoundFile::writeSystemBlock() {
    QByteArray block(m_blockSize, '\0');
    putText(block, 0, LabelSize, QString::fromLatin1(CompoundSignature));
    // One byte less than the field, so the label keeps a terminating zero at offset 79.
    putText(block, 40, LabelSize - 1, m_label);
    putInt(block, 80, m_blockSize);
    putText(block, 84, 4, QString::fromLatin1(CompoundVersion));
    block[88] = m_updating ? 1 : 0;
    writeAll(m_file, 0, block.constData(), block.size());
}

void TAbCompoundFile::writeDirectory() {
    QByteArray bytes;
    int32_t number = 0;
    const auto put = [&](TMultiNode& N, int32_t Parent) {
        // Entries are numbered afresh on each write, from 1 for the root. Pre-order puts a parent
        // before its children, so the parent's number is already the new one when a child records
        // it, and the reader knows a folder before its contents.
        N.Entry.EntryNumber = ++number;
        N.Entry.ParentNumber = Parent;
        bytes += record(N.Entry);
    };
    if (Root) {
        put(*Root, -1);
        preOrder(*Root, [&](TMultiNode& N, int) { put(N, N.Parent->Entry.EntryNumber); });
    }
    // The old chain is released first, so its blocks can be used again. Block 1 stays the start,
    // as the reader looks for the directory there.
    freeChain(1);
    const std::vector<int32_t> chain = allocate(std::max<int64_t>(bytes.size(), 1), 1);
    writeChain(chain, bytes);
}

void TAbCompoundFile::writeTable() {
    // The table describes its own chain: allocate until the chain fits the table it holds.
    std::vector<int32_t> chain;
    for (;;) {
        // Finding blocks for the table may itself enlarge the table, and then the chain just made
        // is too short. It is released and allocated again until a pass leaves the size unchanged.
        // With blocks of 65536 bytes, 32768 entries take 131072 bytes, so two blocks: block 2 and
        // one from the search.
        freeChain(2);
        const size_t entries = m_table.size();
        chain = allocate(int64_t(entries) * 4, 2);
        if (m_table.size() == entries)
            break;
    }
    QByteArray bytes(qsizetype(m_table.size()) * 4, '\0');
    for (size_t i = 0; i < m_table.size(); ++i)
        putInt(bytes, int(i * 4), i == 0 ? EndOfChain : m_table[i]);
    writeChain(chain, bytes);
}

// --- reader -----------------------------------------------------------------------------

TAbArchiveReader::TAbArchiveReader(const QString& FileName) : m_file(FileName) {
    if (!m_file.open(QIODevice::ReadOnly))
        throw ECompoundFileError(m_file.errorString().toStdString());
    m_fileSize = m_file.size();
    const QByteArray head = m_file.read(SystemFieldsSize);
    // A file without the signature is another kind of file; one that has it but ends before offset
    // 89 is a damaged archive. The two cases give different messages.
    if (head.size() < LabelSize || getText(head.constData(), LabelSize) != CompoundSignature)
        throw ECompoundFileError(InvalidCompoundFile);
    if (head.size() < SystemFieldsSize)
        damaged();
    m_label = getText(head.constData() + 40, LabelSize);
    m_blockSize = getInt(head.constData() + 80);
    // The same bounds as the writer's. They come before the division below, so a zero block size
    // from the file cannot reach it.
    if (m_blockSize < 128 || m_blockSize % RecordSize != 0 || m_blockSize > MaxBlockSize)
        damaged();
    // Rounded down, so an incomplete block at the end of the file does not count and a link to it
    // is refused.
    m_blockCount = m_fileSize / m_blockSize;
    if (m_blockCount < 3)
        damaged();

    // The table's chain starts at block 2 and is linked by the entries read so far.
    QByteArray table;
    std::unordered_set<int32_t> seen;
    int32_t block = 2;
    while (block != EndOfChain) {
        // The set of visited blocks makes a chain that loops back an error instead of an endless
        // read. Block 0 is refused as well, since it is not part of a chain.
        if (block < 1 || block >= m_blockCount || !seen.insert(block).second)
            damaged();
        if (!m_file.seek(int64_t(block) * m_blockSize))
            damaged();
        const QByteArray bytes = m_file.read(m_blockSize);
        if (bytes.size() != m_blockSize)
            damaged();
        table += bytes;
        // The entry of block n is at byte 4n of the table, so block 2 is looked up at offset 8. A
        // link is usable only if the part of the table read so far covers it.
        const int64_t at = int64_t(block) * 4;
        if (at + 4 > table.size())
            damaged();
        block = getInt(table.constData() + at);
    }
    m_table.resize(size_t(table.size() / 4));
    for (size_t i = 0; i < m_table.size(); ++i)
        m_table[i] = getInt(table.constData() + i * 4);

    const QByteArray directory = readBlocks(chain(1, m_blockCount), -1);
    // Each folder by its number (the first of a number holds it), with the length of the path a
    // restore would make of it: "/" and its names below the category.
    struct TFolder {
        TMultiNode* Node;
        int64_t PathBytes;
    };
    std::unordered_map<int32_t, TFolder> folders;
    TFolder current{nullptr, 0};
    for (qsizetype at = 0; at + RecordSize <= directory.size(); at += RecordSize) {
        const char* r = directory.constData() + at;
        // An empty name marks the zero padding after the last record. A directory that fills its
        // blocks exactly has no such mark and ends by size in the loop condition.
        if (r[0] == 0)
            break;
        TAbDirectoryEntry e;
        e.Name = getText(r, EntryNameSize);
        e.EntryNumber = getInt(r + 28);
        e.ParentNumber = getInt(r + 32);
        e.IsFile = getInt(r + 36) == 1;
        e.Attributes = getInt(r + 40);
        e.FirstBlock = getInt(r + 44);
        e.TimeStamp = qFromLittleEndian<double>(r + 48);
        e.Size = getInt(r + 56);
        e.StoredSize = getInt(r + 60);
        // The first record becomes the root, whatever its parent number or file flag says.
        if (!Root) {
            Root = std::make_unique<TMultiNode>();
            Root->Entry = e;
            current = {Root.get(), 0};
            folders.emplace(e.EntryNumber, current);
            continue;
        }
        // A parent number that is not known leaves current unchanged, so the entry goes into the
        // folder used for the record before it.
        if (const auto it = folders.find(e.ParentNumber); it != folders.end())
            current = it->second;
        TMultiNode* node = current.Node->addChild(e.Name);
        if (node == nullptr)
            continue; // a name the folder holds already
        node->Entry = e;
        if (e.IsFile)
            continue;
        // A category starts the path that a restore makes.
        const int64_t bytes = current.Node == Root.get()
                                  ? 0
                                  : current.PathBytes + 1 + QFile::encodeName(e.Name).size();
        if (bytes > MaxFolderPath)
            damaged();
        folders.emplace(e.EntryNumber, TFolder{node, bytes});
    }
    if (!Root)
        damaged();
    GoToRoot();
}

// The blocks of the chain from First; never more than MaxBlocks, never a block twice.
std::vector<int32_t> TAbArchiveReader::chain(int32_t First, int64_t MaxBlocks) const {
    std::vector<int32_t> blocks;
    std::unordered_set<int32_t> seen;
    int32_t block = First;
    while (block != EndOfChain) {
        // Each link is checked against the file and the table before it is used as an index.
        // ExtractToStream passes the number of blocks it expects, so a longer chain fails here and
        // a shorter one by the comparison there.
        if (block < 1 || block >= m_blockCount || size_t(block) >= m_table.size() ||
            int64_t(blocks.size()) >= MaxBlocks || !seen.insert(block).second)
            damaged();
        blocks.push_back(block);
        block = m_table[size_t(block)];
    }
    return blocks;
}

QByteArray TAbArchiveReader::readBlocks(const std::vector<int32_t>& Chain, int64_t Bytes) {
    QByteArray out;
    for (int32_t block : Chain) {
        if (!m_file.seek(int64_t(block) * m_blockSize))
            damaged();
        // A negative Bytes reads whole blocks, as for the directory. Otherwise the last block is
        // cut: 70000 bytes in blocks of 65536 are read as 65536 and 4464.
        const int64_t want =
            Bytes < 0 ? m_blockSize : std::min<int64_t>(m_blockSize, Bytes - out.size());
        const QByteArray bytes = m_file.read(want);
        if (bytes.size() != want)
            damaged();
        out += bytes;
    }
    return out;
}

int64_t TAbArchiveReader::ExtractToStream(const QString& Name, QIODevice& Target) {
    const TMultiNode* node = Current ? Current->child(Name) : nullptr;
    if (node == nullptr || !node->Entry.IsFile)
        throw ECompoundFileError(EntryNotFound);
    const TAbDirectoryEntry& e = node->Entry;
    // The sizes come from the file, so they are checked before being used. Stored data cannot be
    // longer than the archive, which bounds the memory that readBlocks takes.
    if (e.StoredSize < 0 || e.Size < 0 || e.StoredSize > m_fileSize)
        damaged();
    const int64_t blocks = blocksFor(e.StoredSize, m_blockSize);
    const std::vector<int32_t> links =
        blocks == 0 ? std::vector<int32_t>{} : chain(e.FirstBlock, blocks);
    if (int64_t(links.size()) != blocks)
        damaged();
    QByteArray packed = readBlocks(links, e.StoredSize);

    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        throw ECompoundFileError("The decompressor did not start");
    z.next_in = reinterpret_cast<Bytef*>(packed.data());
    z.avail_in = uInt(packed.size());
    QByteArray chunk(65536, Qt::Uninitialized);
    int64_t written = 0;
    int status = Z_OK;
    try {
        while (status != Z_STREAM_END) {
            z.next_out = reinterpret_cast<Bytef*>(chunk.data());
            z.avail_out = uInt(chunk.size());
            // All the input is supplied at once, so a stream cut short leaves inflate unable to go
            // on; it then returns an error status, not Z_OK, and the loop ends.
            status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                damaged(); // corrupt data, or a stream that ends before its end
            const int64_t got = chunk.size() - int64_t(z.avail_out);
            // The record says how long the file is; more is a damaged archive, never a
            // reason to fill the disk.
            if (written + got > e.Size)
                damaged();
            if (got > 0 && Target.write(chunk.constData(), got) != got)
                throw ECompoundFileError(Target.errorString().toStdString());
            written += got;
        }
    } catch (...) {
        inflateEnd(&z);
        throw;
    }
    inflateEnd(&z);
    // Catches the opposite case, a complete stream that holds fewer bytes than the record
    // promises.
    if (written != e.Size)
        damaged();
    return written;
}

} // namespace vantu::backup
