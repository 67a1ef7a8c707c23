/*
 * Turns a file of Windows-1252 bytes into text lines, cut at a terminator written in a backslash
 * and hexadecimal notation. The terminator bytes are state that SetTerminator replaces and Split
 * uses, so it has to be set before Read or Split; with none set, Split stores CR LF. Read checks
 * the path, checks the opened descriptor again, fills Bytes and hands them to Split, which fills
 * Lines. LinesIn runs Split on a reader of its own, so counting leaves this one's Lines and Bytes
 * as they were.
 */
#include "importservice/TFSReaderTextFile.h"

#include "importservice/TFSJobsData.h"
#include "platform/text/Cp1252.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantu::importservice {

namespace {

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

void TReaderTextFile::SetTerminator(const QString& Text) {
    m_terminator.clear();
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'\\')
            continue;
        // A digit beyond the end of the text counts as -1, like a character that is no digit, so a
        // notation ending in "\0" raises too.
        const int high = i + 1 < Text.size() ? hexDigit(Text[i + 1]) : -1;
        const int low = i + 2 < Text.size() ? hexDigit(Text[i + 2]) : -1;
        if (high < 0 || low < 0)
            throw EServiceError(5, {});
        // "\0D" gives 0 * 16 + 13, the byte 13 (CR).
        m_terminator.append(char(high * 16 + low));
        i += 2;
    }
}

TReadResult TReaderTextFile::Read(const QString& FileName) {
    Lines.clear();
    Bytes.clear();
    const QByteArray name = QFile::encodeName(FileName);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return TReadResult::Unreadable;
    if (!S_ISREG(info.st_mode))
        return TReadResult::NotRegular;
    if (info.st_size > MaxTextFileBytes)
        return TReadResult::TooLarge;
    // Not blocking, not following a link: what was put in the file's place since the look
    // above is refused on the descriptor.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? TReadResult::NotRegular : TReadResult::Unreadable;
    // The checks and the reading sit in a lambda so that each early return still reaches the one
    // close below.
    const auto result = [&] {
        if (::fstat(fd, &info) != 0)
            return TReadResult::Unreadable;
        if (!S_ISREG(info.st_mode))
            return TReadResult::NotRegular;
        if (info.st_size > MaxTextFileBytes)
            return TReadResult::TooLarge;
        QByteArray bytes;
        try {
            bytes.resize(qsizetype(info.st_size));
        } catch (const std::bad_alloc&) {
            return TReadResult::Unreadable;
        }
        qsizetype size = 0;
        for (;;) {
            // A file that grows while it is read is read as far as the limit allows.
            if (size == bytes.size()) {
                if (size > MaxTextFileBytes)
                    return TReadResult::TooLarge;
                // The buffer may grow to one byte over the limit: a file of exactly the limit then
                // ends with a read of 0 and is accepted, while one more byte shows it is too
                // large. The extra byte also keeps the room from being 0, which read would answer
                // like the end of the file.
                bytes.resize(std::min<qsizetype>(size + 65536, MaxTextFileBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return TReadResult::Unreadable;
            }
            if (n == 0)
                break;
            size += n;
        }
        if (size > MaxTextFileBytes)
            return TReadResult::TooLarge;
        bytes.truncate(size);
        Bytes = bytes;
        return TReadResult::Read;
    }();
    ::close(fd);
    if (result == TReadResult::Read)
        Split(Bytes);
    return result;
}

int TReaderTextFile::LinesIn(const QByteArray& Bytes, qsizetype PrefixSize) const {
    TReaderTextFile prefix;
    prefix.m_terminator = m_terminator;
    prefix.Split(Bytes.left(PrefixSize));
    const int lines = int(prefix.Lines.size());
    // Split appends at least one line, so constLast has an element. For "one", CR LF, "two" a
    // prefix of 5 bytes gives "one" and "", counted as 1; a prefix of 6 bytes gives "one" and "t",
    // counted as 2.
    return prefix.Lines.constLast().isEmpty() ? lines - 1 : lines;
}

void TReaderTextFile::Split(const QByteArray& Bytes) {
    Lines.clear();
    if (m_terminator.isEmpty())
        m_terminator = QByteArrayLiteral("\r\n");
    const char* data = Bytes.constData();
    const qsizetype size = Bytes.size();
    const qsizetype termSize = m_terminator.size();
    const char first = m_terminator[0];
    QByteArray line;
    qsizetype i = 0;
    while (i < size) {
        const char c = data[i];
        if (c != first) {
            line.append(c);
            ++i;
            continue;
        }
        qsizetype matched = 1;
        while (matched < termSize && i + matched < size &&
               data[i + matched] == m_terminator[matched])
            ++matched;
        if (matched == termSize) {
            Lines.append(fromCp1252(line));
            line.clear();
            i += termSize;
        } else {
            // The look-ahead is given back; only the first terminator byte is lost.
            ++i;
        }
    }
    // What follows the last terminator is a line even when it is empty.
    Lines.append(fromCp1252(line));
}

} // namespace vantu::importservice
