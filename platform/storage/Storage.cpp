#include "platform/storage/Storage.h"

#include "platform/storage/CompoundFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantu::storage {

using Kind = EStorageError::Kind;

namespace {

std::string text(const QString& s) {
    return s.toStdString();
}

[[noreturn]] void fail(Kind kind, const QString& message) {
    throw EStorageError(kind, text(message));
}

[[noreturn]] void failErrno(const QString& what, const QString& path, int err) {
    Kind kind = Kind::Io;
    if (err == ENOENT || err == ENOTDIR)
        kind = Kind::NotFound;
    else if (err == EACCES || err == EPERM || err == EROFS)
        kind = Kind::AccessDenied;
    fail(kind, QStringLiteral("%1 \"%2\": %3")
                   .arg(what, path, QString::fromLocal8Bit(std::strerror(err))));
}

void checkName(const QString& name) {
    if (name.isEmpty() || name.size() > 31)
        fail(Kind::InvalidName, QStringLiteral("Invalid element name \"%1\"").arg(name));
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c.unicode() == 0)
            fail(Kind::InvalidName, QStringLiteral("Invalid element name \"%1\"").arg(name));
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

// Streams changed since the last commit, set aside on disk while they wait for it, so that a
// file of many streams (a print job's values, a stream a label) is not held in memory whole.
// The file has no name and is its owner's alone; it goes when the last stream in it does.
class ScratchFile final : public StreamSource {
public:
    // Beside the file when its folder allows, else in the temporary folder; null when neither.
    static std::shared_ptr<ScratchFile> make(const QString& dir) {
        for (const QString& folder : {dir, QDir::tempPath()}) {
            const int fd =
                ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            if (fd >= 0)
                return std::make_shared<ScratchFile>(fd);
        }
        return nullptr;
    }
    explicit ScratchFile(int fd) : m_fd(fd) {}
    ~ScratchFile() override { ::close(m_fd); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Adds the bytes at the end; false when they could not all be written (then nothing is).
    bool append(const QByteArray& bytes, uint64_t& at) {
        // From the end of what was taken: a write that failed midway leaves its bytes unused.
        if (::lseek(m_fd, off_t(m_end), SEEK_SET) < 0 ||
            !writeAll(m_fd, bytes.constData(), size_t(bytes.size())))
            return false;
        at = m_end;
        m_end += uint64_t(bytes.size());
        return true;
    }

    void read(uint64_t at, uint64_t size,
              const std::function<void(const char*, size_t)>& sink) const override {
        std::vector<char> buffer(size_t(std::min<uint64_t>(size, kPiece)));
        for (uint64_t done = 0; done < size;) {
            const size_t n = size_t(std::min<uint64_t>(size - done, kPiece));
            readBytesAt(m_fd, buffer.data(), n, at + done);
            sink(buffer.data(), n);
            done += n;
        }
    }

private:
    static constexpr uint64_t kPiece = 1 << 16;
    int m_fd;
    uint64_t m_end = 0;
};

// One open compound file: the lock on disk and the element tree in memory.
class CompoundFile {
public:
    CompoundFile(QString path, int fd, bool readOnly, std::shared_ptr<Element> root)
        : path(std::move(path)), fd(fd), readOnly(readOnly), root(std::move(root)) {}
    ~CompoundFile() {
        if (fd >= 0)
            ::close(fd);
    }
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    void commit();
    // A stream changed in memory has been closed: it stays there while the streams held so
    // add up to little, else it goes to the scratch file (or stays, when that cannot be written).
    void holdOrSetAside(Element& stream) noexcept;

    QString path;
    int fd;
    bool readOnly;
    bool dirty = false; // changed since opened or committed
    bool fresh = false; // made by create(): the first commit writes it even when unchanged
    QString modeOf;     // the file whose mode and group the written file takes, when not fd's
    std::shared_ptr<Element> root;

private:
    static constexpr uint64_t kHeldBytes = 1 << 20;
    std::shared_ptr<ScratchFile> m_scratch;
    uint64_t m_held = 0; // bytes of changed streams closed and held since the last commit
};

void CompoundFile::holdOrSetAside(Element& stream) noexcept {
    const uint64_t size = stream.size();
    if (m_held + size > kHeldBytes) {
        try {
            if (!m_scratch)
                m_scratch = ScratchFile::make(QFileInfo(path).absolutePath());
            uint64_t at = 0;
            if (m_scratch && m_scratch->append(stream.bytes(), at)) {
                stream.leaveTo(m_scratch, at, size);
                return;
            }
        } catch (...) {
            // Held in memory, as it was.
        }
    }
    m_held += size;
}

namespace {

// Opens and locks `path`: shared to read, exclusive to write. The path must still name the
// locked file once the lock is held: a commit by another opener may have renamed a new file
// over it in between.
int openLocked(const QString& path, Access access) {
    const QByteArray native = QFile::encodeName(path);
    const int flags = (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    const int fd = ::open(native.constData(), flags);
    if (fd < 0)
        failErrno(QStringLiteral("Cannot open"), path, errno);
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        fail(Kind::AccessDenied, QStringLiteral("Not a file: \"%1\"").arg(path));
    }
    // Readers do not keep each other out; a writer keeps everyone out, and waits for readers.
    const int lock = access == Access::ReadWrite ? LOCK_EX : LOCK_SH;
    if (::flock(fd, lock | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            fail(Kind::InUse, QStringLiteral("The file \"%1\" is in use").arg(path));
        failErrno(QStringLiteral("Cannot lock"), path, err);
    }
    if (::stat(native.constData(), &named) != 0 || named.st_ino != opened.st_ino ||
        named.st_dev != opened.st_dev) {
        ::close(fd);
        fail(Kind::InUse, QStringLiteral("The file \"%1\" is in use").arg(path));
    }
    return fd;
}

} // namespace

void CompoundFile::commit() {
    if (readOnly)
        fail(Kind::AccessDenied, QStringLiteral("The file \"%1\" is open read-only").arg(path));
    if (!dirty && !fresh)
        return;
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    // The file this one stands in for gives its mode. Until it has that mode the new file is
    // its owner's alone, so a private file's content is never readable by others, not even
    // while it is written; without such a file it is made as any new file is.
    struct stat model {};
    const bool hasModel = modeOf.isEmpty()
                              ? fd >= 0 && ::fstat(fd, &model) == 0
                              : ::stat(QFile::encodeName(modeOf).constData(), &model) == 0;
    QString tempPath;
    int tmp = -1;
    for (int attempt = 0; attempt < 16 && tmp < 0; ++attempt) {
        tempPath = QStringLiteral("%1/.%2.%3.tmp")
                       .arg(dir, target.fileName())
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        tmp = ::open(QFile::encodeName(tempPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                     hasModel ? 0600 : 0666);
        if (tmp < 0 && errno != EEXIST)
            failErrno(QStringLiteral("Cannot write"), path, errno);
    }
    if (tmp < 0)
        fail(Kind::Io, QStringLiteral("Cannot write \"%1\"").arg(path));
    const QByteArray nativeTemp = QFile::encodeName(tempPath);
    const auto abandon = [&](int err) {
        ::close(tmp);
        ::unlink(nativeTemp.constData());
        failErrno(QStringLiteral("Cannot write"), path, err);
    };
    // Written in pieces as it is made: a file of many streams is never held twice in memory.
    QByteArray piece;
    constexpr qsizetype kPiece = 1 << 16;
    piece.reserve(kPiece);
    int writeError = 0;
    const auto flush = [&] {
        if (writeError == 0 && !writeAll(tmp, piece.constData(), size_t(piece.size())))
            writeError = errno ? errno : EIO;
        piece.clear();
    };
    WrittenFile written;
    try {
        written = writeCompoundFile(*root, [&](const char* data, size_t size) {
            piece.append(data, qsizetype(size));
            if (piece.size() >= kPiece)
                flush();
        });
    } catch (...) {
        ::close(tmp);
        ::unlink(nativeTemp.constData());
        throw;
    }
    flush();
    if (writeError != 0)
        abandon(writeError);
    if (::fsync(tmp) != 0)
        abandon(errno);
    if (hasModel) {
        mode_t mode = model.st_mode & 07777;
        // A file written to stand in for another stays its writer's to write again, as the
        // working copy of a read-only document.
        if (!modeOf.isEmpty())
            mode |= S_IRUSR | S_IWUSR;
        // The group first, as a change of group drops the set-group-id bit. A group the writer
        // is no member of cannot be kept: the file has the writer's group then, which gets no
        // more than anyone else had, and no set-group-id bit.
        struct stat made {};
        if (::fchown(tmp, uid_t(-1), model.st_gid) != 0 && ::fstat(tmp, &made) == 0 &&
            made.st_gid != model.st_gid)
            mode &= ~(mode_t(S_ISGID) | (S_IRWXG & ~((mode & S_IRWXO) << 3)));
        if (::fchmod(tmp, mode) != 0)
            abandon(errno);
    }
    // The new file is locked before it takes the name, so nobody can open it in between.
    if (::flock(tmp, LOCK_EX | LOCK_NB) != 0)
        abandon(errno);
    if (::rename(nativeTemp.constData(), QFile::encodeName(path).constData()) != 0)
        abandon(errno);
    const int dirFd =
        ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (fd >= 0)
        ::close(fd);
    fd = tmp;
    dirty = false;
    fresh = false;
    // The file now holds every stream as it is: they read their bytes from it from now on.
    try {
        written.settle(tmp);
    } catch (...) {
        // They stay where they were, which is as sound, if not as small.
    }
    m_scratch.reset();
    m_held = 0;
}

// ---- Storage ----

Storage::Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<Element> element)
    : m_file(std::move(file)), m_element(std::move(element)) {}

QString Storage::targetOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

std::shared_ptr<Storage> Storage::open(const QString& path, Access access) {
    const QString target = Storage::targetOf(path);
    const int fd = openLocked(target, access);
    try {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            failErrno(QStringLiteral("Cannot read"), target, errno);
        // Read a sector at a time: the elements are all that stays in memory.
        auto root = parseCompoundFile(fd, uint64_t(st.st_size));
        auto file = std::make_shared<CompoundFile>(target, fd, access == Access::ReadOnly, root);
        return std::make_shared<Storage>(file, root);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

std::shared_ptr<Storage> Storage::create(const QString& path, const QString& modeOf) {
    const QString target = Storage::targetOf(path);
    int fd = -1;
    if (QFileInfo::exists(target)) {
        fd = openLocked(target, Access::ReadWrite);
    } else {
        const QString dir = QFileInfo(target).absolutePath();
        if (::access(QFile::encodeName(dir).constData(), W_OK | X_OK) != 0)
            failErrno(QStringLiteral("Cannot create"), target, errno);
    }
    auto root = std::make_shared<Element>();
    root->isStorage = true;
    auto file = std::make_shared<CompoundFile>(target, fd, false, root);
    file->fresh = true;
    file->modeOf = modeOf;
    return std::make_shared<Storage>(file, root);
}

QString Storage::name() const {
    return m_element->name;
}
QString Storage::path() const {
    return m_file->path;
}
bool Storage::readOnly() const {
    return m_file->readOnly;
}
bool Storage::modified() const {
    return m_file->dirty;
}

std::vector<ElementInfo> Storage::elements() const {
    std::vector<ElementInfo> out;
    for (const auto& c : m_element->children())
        out.push_back({c->name, c->isStorage, c->isStorage ? 0 : c->size()});
    std::sort(out.begin(), out.end(), [](const ElementInfo& a, const ElementInfo& b) {
        return compareElementNames(a.name, b.name) < 0;
    });
    return out;
}

bool Storage::contains(const QString& name) const {
    return child(name) != nullptr;
}

std::shared_ptr<Element> Storage::child(const QString& name) const {
    return m_element->findChild(name);
}

void Storage::requireWritable() const {
    if (m_file->readOnly)
        fail(Kind::AccessDenied,
             QStringLiteral("The file \"%1\" is open read-only").arg(m_file->path));
}

std::unique_ptr<Stream> Storage::openStream(const QString& name, Access access) {
    auto el = child(name);
    if (!el || el->isStorage)
        fail(Kind::NotFound, QStringLiteral("No stream \"%1\"").arg(name));
    if (access == Access::ReadWrite)
        requireWritable();
    if (el->streamOpen)
        fail(Kind::InUse, QStringLiteral("The stream \"%1\" is in use").arg(name));
    return std::unique_ptr<Stream>(new Stream(m_file, el, access == Access::ReadWrite));
}

std::unique_ptr<Stream> Storage::createStream(const QString& name) {
    checkName(name);
    requireWritable();
    auto el = child(name);
    if (el && el->isStorage)
        fail(Kind::AlreadyExists, QStringLiteral("\"%1\" is a storage").arg(name));
    if (el && el->streamOpen)
        fail(Kind::InUse, QStringLiteral("The stream \"%1\" is in use").arg(name));
    if (el) {
        el->clearContent();
    } else {
        el = std::make_shared<Element>();
        el->name = name;
        m_element->addChild(el);
    }
    m_file->dirty = true;
    return std::unique_ptr<Stream>(new Stream(m_file, el, true));
}

std::shared_ptr<Storage> Storage::openStorage(const QString& name) {
    auto el = child(name);
    if (!el || !el->isStorage)
        fail(Kind::NotFound, QStringLiteral("No storage \"%1\"").arg(name));
    return std::make_shared<Storage>(m_file, el);
}

std::shared_ptr<Storage> Storage::createStorage(const QString& name) {
    checkName(name);
    requireWritable();
    auto el = child(name);
    if (el && !el->isStorage)
        fail(Kind::AlreadyExists, QStringLiteral("\"%1\" is a stream").arg(name));
    if (el) {
        el->clearChildren();
    } else {
        el = std::make_shared<Element>();
        el->name = name;
        el->isStorage = true;
        m_element->addChild(el);
    }
    m_file->dirty = true;
    return std::make_shared<Storage>(m_file, el);
}

void Storage::destroyElement(const QString& name) {
    requireWritable();
    auto el = child(name);
    if (!el)
        fail(Kind::NotFound, QStringLiteral("No element \"%1\"").arg(name));
    if (el->streamOpen)
        fail(Kind::InUse, QStringLiteral("The stream \"%1\" is in use").arg(name));
    m_element->removeChild(el);
    m_file->dirty = true;
}

void Storage::renameElement(const QString& from, const QString& to) {
    checkName(to);
    requireWritable();
    auto el = child(from);
    if (!el)
        fail(Kind::NotFound, QStringLiteral("No element \"%1\"").arg(from));
    auto other = child(to);
    if (other && other != el)
        fail(Kind::AlreadyExists, QStringLiteral("\"%1\" exists").arg(to));
    m_element->renameChild(el, to);
    m_file->dirty = true;
}

namespace {

std::shared_ptr<Element> deepCopy(const Element& source) {
    auto copy = std::make_shared<Element>();
    copy->name = source.name;
    copy->isStorage = source.isStorage;
    copy->stateBits = source.stateBits;
    copy->setIdentity(source.clsid(), source.created(), source.modified());
    copy->copyContent(source);
    for (const auto& c : source.children())
        copy->addChild(deepCopy(*c));
    return copy;
}

} // namespace

void Storage::copyElementTo(const QString& name, Storage& target) const {
    auto el = child(name);
    if (!el)
        fail(Kind::NotFound, QStringLiteral("No element \"%1\"").arg(name));
    target.requireWritable();
    auto existing = target.child(name);
    if (existing && existing->streamOpen)
        fail(Kind::InUse, QStringLiteral("The stream \"%1\" is in use").arg(name));
    if (existing)
        target.m_element->removeChild(existing);
    target.m_element->addChild(deepCopy(*el));
    target.m_file->dirty = true;
}

void Storage::commit() {
    m_file->commit();
}

// ---- Stream ----

Stream::Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<Element> element, bool writable)
    : m_file(std::move(file)), m_element(std::move(element)), m_writable(writable) {
    m_element->streamOpen = true;
}

Stream::~Stream() {
    m_element->streamOpen = false;
    if (m_element->held())
        m_file->holdOrSetAside(*m_element);
    else
        m_element->release();
}

QString Stream::name() const {
    return m_element->name;
}
uint64_t Stream::size() const {
    return m_element->size();
}

size_t Stream::read(void* dest, size_t count) {
    const uint64_t size = this->size();
    if (m_position >= size)
        return 0;
    const size_t n = size_t(std::min<uint64_t>(count, size - m_position));
    std::memcpy(dest, m_element->bytes().constData() + m_position, n);
    m_position += n;
    return n;
}

void Stream::write(const void* src, size_t count) {
    if (!m_writable)
        fail(Kind::AccessDenied, QStringLiteral("The stream \"%1\" is read-only").arg(name()));
    if (count == 0)
        return;
    m_element->detach();
    QByteArray& data = m_element->bytes();
    const uint64_t end = m_position + count;
    if (end > uint64_t(data.size()))
        data.resize(qsizetype(end), '\0');
    std::memcpy(data.data() + m_position, src, count);
    m_position = end;
    m_file->dirty = true;
}

void Stream::setSize(uint64_t size) {
    if (!m_writable)
        fail(Kind::AccessDenied, QStringLiteral("The stream \"%1\" is read-only").arg(name()));
    if (size == this->size())
        return;
    m_element->detach();
    m_element->bytes().resize(qsizetype(size), '\0');
    m_file->dirty = true;
}

} // namespace vantu::storage
