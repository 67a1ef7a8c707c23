#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An arriving text file cut into lines at the job's record terminator.
namespace vantu::importservice {

class TReaderTextFile {
public:
    // The terminator from the job's notation: each backslash and the two hexadecimal digits
    // after it give one byte, everything else is ignored ("\0D+\0A" gives CR LF). Raises
    // EServiceError 5 for a backslash without two hexadecimal digits.
    void SetTerminator(const QString& Text);
    const QByteArray& Terminator() const { return m_terminator; }

    // Reads the whole file into Lines; false when it cannot be opened or read.
    bool ReadFile(const QString& FileName);
    // Cuts Bytes into Lines with the terminator (CR LF when none was set). A first terminator
    // byte whose look-ahead fails is dropped; the bytes after it count again. The bytes are
    // ANSI text.
    void Split(const QByteArray& Bytes);

    QStringList Lines;

private:
    QByteArray m_terminator;
};

} // namespace vantu::importservice
