#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// An arriving text file cut into lines at the job's record terminator.
namespace vantu::importservice {

// The largest text file the service reads; a larger one is left where it is.
inline constexpr int64_t MaxTextFileBytes = int64_t(64) * 1024 * 1024;

enum class TReadResult {
    Read,       // Lines and Bytes hold the file
    Unreadable, // it could not be opened or read now
    NotRegular, // no regular file: a folder, a link, a FIFO, a socket, a device
    TooLarge    // over MaxTextFileBytes
};

class TReaderTextFile {
public:
    // The terminator from the job's notation: each backslash and the two hexadecimal digits
    // after it give one byte, everything else is ignored ("\0D+\0A" gives CR LF). Raises
    // EServiceError 5 for a backslash without two hexadecimal digits.
    void SetTerminator(const QString& Text);
    const QByteArray& Terminator() const { return m_terminator; }

    // Reads the whole file into Bytes and Lines. Only a regular file is opened, and it is
    // checked again on the opened descriptor, so that a FIFO put in its place never blocks.
    TReadResult Read(const QString& FileName);
    // Read() that answers whether the file was read.
    bool ReadFile(const QString& FileName) { return Read(FileName) == TReadResult::Read; }
    // Cuts Bytes into Lines with the terminator (CR LF when none was set). A first terminator
    // byte whose look-ahead fails is dropped; the bytes after it count again. The bytes are
    // ANSI text.
    void Split(const QByteArray& Bytes);
    // How many lines a file had when it held only the first PrefixSize bytes of Bytes: the
    // lines Split gives for them, less the empty one after a last terminator. Those lines are
    // the first ones of the whole file too.
    int LinesIn(const QByteArray& Bytes, qsizetype PrefixSize) const;

    QStringList Lines;
    QByteArray Bytes;

private:
    QByteArray m_terminator;
};

} // namespace vantu::importservice
