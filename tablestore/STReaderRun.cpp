/*
 * Runs a reader program and cuts the bytes it sends into records. The caller starts the run, takes
 * records with Next, answers a list with Send and closes with Finish. Every failure goes through
 * Fail, which stops the program and keeps the reason for Why().
 */
#include "tablestore/STReaderRun.h"

#include <QFile>
#include <QFileInfo>

namespace vantu::tablestore {

using reader::RecordHead;
using reader::TPayloadReader;

TReaderRun::TReaderRun(const QString& Program, qint64 Size, const TChildLimits& Limits,
                       std::uint32_t MaxRecord)
    : m_programPath(Program), m_name(QFileInfo(Program).fileName()), m_size(Size),
      m_maxRecord(MaxRecord), m_program(Limits) {}

bool TReaderRun::Start(const char* Mode, const QString& File) {
    return m_program.Start(m_programPath, {QByteArray(Mode), QFile::encodeName(File)}) ||
           Fail(m_program.Failure());
}

bool TReaderRun::nextRecord(char& Tag, std::string_view& Payload) {
    for (;;) {
        const qsizetype available = m_buffer.size() - m_at;
        if (available >= qsizetype(RecordHead)) {
            TPayloadReader head(std::string_view(m_buffer.constData() + m_at + 1, 4));
            std::uint32_t length = 0;
            head.u32(length);
            // The length is checked before the payload is awaited, so an oversized one ends the
            // run at once instead of filling the buffer.
            if (length > m_maxRecord)
                return Damaged();
            // A payload of 3 bytes needs 8 in the buffer; with fewer, the loop receives more and
            // reads the same head again.
            if (available >= qsizetype(RecordHead + length)) {
                Tag = m_buffer[m_at];
                Payload = std::string_view(m_buffer.constData() + m_at + RecordHead, length);
                m_at += qsizetype(RecordHead + length);
                return true;
            }
        }
        // Taken records are removed only here, which is why a payload view lasts no longer than
        // the next call.
        m_buffer.remove(0, m_at);
        m_at = 0;
        // The program's own failure is reported first, then a bad ending; only a program that
        // ended well gets the "ended early" reason.
        if (!m_program.Receive(m_buffer)) {
            if (!m_program.Failure().isEmpty())
                return Fail(m_program.Failure());
            if (!m_program.Finish())
                return Fail(m_program.Failure());
            return Fail(QStringLiteral("the answer of %1 ended early").arg(m_name));
        }
    }
}

bool TReaderRun::Send(std::uint32_t Choice) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((Choice >> (8 * i)) & 0xFF);
    return m_program.Send(bytes) ||
           Fail(QStringLiteral("%1 ended before it was told what was chosen").arg(m_name));
}

bool TReaderRun::Finish() {
    // Bytes left after the last record are damage, and so are those one more Receive brings.
    if (m_at != m_buffer.size())
        return Damaged();
    m_buffer.clear();
    m_at = 0;
    if (m_program.Receive(m_buffer))
        return Damaged();
    if (!m_program.Failure().isEmpty())
        return Fail(m_program.Failure());
    return m_program.Finish() || Fail(m_program.Failure());
}

bool TReaderRun::Damaged() {
    m_program.Stop(QString());
    return Fail(QStringLiteral("the answer of %1 is damaged").arg(m_name));
}

// The first reason is kept, since later failures may only follow from it. The constant false lets
// callers write "|| Fail(...)".
bool TReaderRun::Fail(const QString& Why) {
    m_program.Stop(QString());
    if (m_why.isEmpty())
        m_why = Why;
    return false;
}

TReaderEnd DamagedAnswer(TReaderRun& Run) {
    Run.Damaged();
    return TReaderEnd::Failed;
}

TReaderEnd ReaderRefusal(TReaderRun& Run, std::string_view Payload, std::uint8_t Expected) {
    TPayloadReader reader(Payload);
    std::uint8_t why = 0;
    // The payload must be exactly one byte equal to Expected; an empty, longer or different one
    // counts as damage.
    if (!reader.u8(why) || why != Expected || !reader.atEnd())
        return DamagedAnswer(Run);
    // The refusal counts only when the program also ends well.
    return Run.Finish() ? TReaderEnd::Refused : TReaderEnd::Failed;
}

// MaxBytes counts UTF-8 bytes, not characters; Text is left untouched on false.
bool ReaderText(std::string_view Bytes, std::size_t MaxBytes, QString& Text) {
    if (Bytes.size() > MaxBytes || Bytes.find('\0') != std::string_view::npos)
        return false;
    Text = QString::fromUtf8(Bytes.data(), qsizetype(Bytes.size()));
    return true;
}

} // namespace vantu::tablestore
