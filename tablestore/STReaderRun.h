#pragma once

#include "tablestore/STChildProgram.h"
#include "tablestore/STReaderStream.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

// One run of a reader program of the program folder (AccessReader, ExcelReader) over a file:
// the program started under limits (TChildProgram), its answer taken record by record as
// outside input. Whatever stops the run leaves its reason (Why()); the caller turns it into a
// refusal.
namespace vantu::tablestore {

// How a reading ended when it did not read: the file refused by the reader's library, or the
// run failed.
enum class TReaderEnd { Read, Refused, Failed };

class TReaderRun {
public:
    // Program: its full path; Size: the bytes of the file it reads; MaxRecord: the longest
    // payload the reader's records can have.
    TReaderRun(const QString& Program, qint64 Size, const TChildLimits& Limits,
               std::uint32_t MaxRecord);

    // Runs the program on the file: Mode is its first argument, File its second.
    bool Start(const char* Mode, const QString& File);

    // The next record; its payload lasts until the next call. False when the program failed,
    // was stopped or ended before the answer was whole (Why()).
    template <class TTag> bool Next(TTag& Tag, std::string_view& Payload) {
        char tag = 0;
        if (!nextRecord(tag, Payload))
            return false;
        Tag = static_cast<TTag>(tag);
        return true;
    }

    // Tells the program what it chose from a list (reader::NoChoice for none).
    bool Send(std::uint32_t Choice);

    // At the end of the answer: nothing follows it, and the program ended by itself, well.
    bool Finish();

    // The answer broke the reader's rules: the program is stopped.
    bool Damaged();
    bool Fail(const QString& Why);
    const QString& Why() const { return m_why; }
    qint64 Size() const { return m_size; }

private:
    bool nextRecord(char& Tag, std::string_view& Payload);

    QString m_programPath;
    QString m_name;
    qint64 m_size;
    std::uint32_t m_maxRecord;
    TChildProgram m_program;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    QString m_why;
};

// The answer's end as damaged: the run stopped, Failed.
TReaderEnd DamagedAnswer(TReaderRun& Run);

// A refusal record ends the answer: it holds the one reason (a byte) that fits where it comes.
TReaderEnd ReaderRefusal(TReaderRun& Run, std::string_view Payload, std::uint8_t Expected);

// A name or text as the program passes it on: at most MaxBytes of UTF-8, without NUL.
bool ReaderText(std::string_view Bytes, std::size_t MaxBytes, QString& Text);

} // namespace vantu::tablestore
