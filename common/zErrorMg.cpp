#include "common/zErrorMg.h"

#include "platform/datetime/DateTimeFormat.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vantu {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString exceptionClassName(const std::exception& e) {
    if (const auto* own = dynamic_cast<const EVantuError*>(&e))
        return QString::fromStdString(own->className());
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(e).name());
}

// The file must exist before its size is judged; an entry that cannot create it is lost later.
void createEmpty(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

// Writes the whole block at the end of the file in one call where it can: with O_APPEND two
// processes never interleave blocks.
void writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break; // disk full or no right to write: the entry is lost
        data += written;
        left -= written;
    }
}

QByteArray readAll(int fd) {
    QByteArray bytes;
    char chunk[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(chunk, got);
        at += got;
    }
}

// The log open for appending, under an exclusive lock that every writer of it takes, in this
// process or another: no entry goes into a file while another writer turns it into UTF-8. A
// file renamed away while this one waited for its lock is left for the one now under the name.
// Without locks (a file system that has none) the log is written as before them.
int openLocked(const QByteArray& Path) {
    for (;;) {
        const int fd = ::open(Path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return -1;
        int locked = -1;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0)
            return fd;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0 || ::stat(Path.constData(), &named) != 0 ||
            (held.st_dev == named.st_dev && held.st_ino == named.st_ino))
            return fd;
        ::close(fd);
    }
}

// Appends one entry. The log is Windows-1252 text, as it always was, until an entry holds a
// character the code page cannot: the log then becomes UTF-8 behind its byte-order mark, the
// entries before it included, and every later entry is appended in UTF-8.
void appendEntry(const QString& path, const QString& entry) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = openLocked(name);
    if (fd < 0)
        return;
    char head[3] = {};
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    if (got == 3 && startsWithUtf8Mark(QByteArray(head, 3)))
        writeAll(fd, entry.toUtf8());
    else if (fitsCp1252(entry))
        writeAll(fd, toCp1252(entry));
    else // renamed over the old file under the lock: a writer waiting for it then takes the new one
        writeFileWhole(path, utf8ByteOrderMark() + (fromCp1252(readAll(fd)) + entry).toUtf8());
    ::close(fd);
}

struct TSinkInstaller {
    TSinkInstaller() { InstallErrorLogSink(); }
} const sinkInstaller;

} // namespace

QString ErrorLogFileName() {
    return dataRoot() + QStringLiteral("/Error.Log");
}

QString GetErrorLogFileName(const QString& Name, std::int32_t Counter) {
    QString name = Name;
    for (;;) {
        const QFileInfo info(name);
        if (!info.exists()) {
            createEmpty(name);
            return name;
        }
        if (info.size() <= ErrorLogSizeLimit)
            return name;
        ++Counter;
        name = dataRoot() + '/' + Format(QStringLiteral("Error%.2d.Log"), Counter);
    }
}

QString ErrorLogBlock(const QString& Unit, const QString& ClassName, const QString& MethodName,
                      const QString& Info, const std::exception* E, TErrorLevel Level) {
    const TFormatSettings& settings = defaultFormatSettings();
    const TDateTime now = Now();
    QString block;
    block += QStringLiteral("===============") + kCrLf;
    block +=
        QStringLiteral("Date=") + FormatDateTime(settings.ShortDateFormat, now, settings) + kCrLf;
    block +=
        QStringLiteral("Time=") + FormatDateTime(settings.LongTimeFormat, now, settings) + kCrLf;
    block += QStringLiteral("Unit=") + Unit + kCrLf;
    block += QStringLiteral("ClassName=") + ClassName + kCrLf;
    block += QStringLiteral("MethodName=") + MethodName + kCrLf;
    block += QStringLiteral("Info=") + Info + kCrLf;
    if (E != nullptr) {
        block += QStringLiteral("Exception=") + exceptionClassName(*E) + kCrLf;
        block += QStringLiteral("Message=") + QString::fromUtf8(E->what()) + kCrLf;
    }
    block += (Level == Continuable ? QStringLiteral("Level=Continuable")
                                   : QStringLiteral("Level=NonContinuable")) +
             kCrLf;
    block += kCrLf;
    return block;
}

void LogError(const QString& Unit, const QString& ClassName, const QString& MethodName,
              const QString& Info, const std::exception* E, TErrorLevel Level) noexcept {
    try {
        appendEntry(GetErrorLogFileName(ErrorLogFileName(), 0),
                    ErrorLogBlock(Unit, ClassName, MethodName, Info, E, Level) + kCrLf);
    } catch (...) {
        // Logging never raises.
    }
}

void InstallErrorLogSink() {
    setUnattendedLogSink([](const QString& unit, const QString& text) {
        LogError(unit, QString(), QStringLiteral("Unattended"), text, nullptr, Continuable);
    });
}

} // namespace vantu
