#include "importservice/TFSReaderTextFile.h"

#include "importservice/TFSJobsData.h"
#include "platform/text/Cp1252.h"

#include <QFile>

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
        const int high = i + 1 < Text.size() ? hexDigit(Text[i + 1]) : -1;
        const int low = i + 2 < Text.size() ? hexDigit(Text[i + 2]) : -1;
        if (high < 0 || low < 0)
            throw EServiceError(5, {});
        m_terminator.append(char(high * 16 + low));
        i += 2;
    }
}

bool TReaderTextFile::ReadFile(const QString& FileName) {
    Lines.clear();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    Split(bytes);
    return true;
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
    Lines.append(fromCp1252(line));
}

} // namespace vantu::importservice
