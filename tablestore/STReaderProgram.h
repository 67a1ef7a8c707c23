#pragma once
// What the reader programs of the program folder (STAccessProgram.cpp, STExcelProgram.cpp)
// share: the bounds a program puts on itself before its library touches a file, and the
// answer it writes to the layer in the records of STReaderStream.h. No Qt here.

#include "tablestore/STReaderStream.h"

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vantu::tablestore::reader {

// The arguments of a reader program, "<mode> <file>": Mode, one of Modes, and the file's size,
// -1 when it cannot be looked at. A program started otherwise ends with status 2.
std::int64_t ReaderArguments(int argc, char** argv, std::initializer_list<std::string_view> Modes,
                             std::string& Mode);

// Bounds the process before the library touches the file: CPU time, growth of the address
// space beyond what it maps already (a sanitizer's shadow among it), no core and no file
// written.
void LimitProcess(int CpuSeconds, std::uint64_t MemoryBytes);

// The number of what the layer chose from a list, read from the standard input; false when
// it chose none (NoChoice) or has gone.
bool ReadChoice(std::uint32_t& Choice);

// The answer, written in pieces: at least every tenth of a second while records come, so that
// the layer sees a slow sound file progress. A library may print to the standard output: the
// answer keeps the socket for itself and the standard output goes where the errors go.
class TAnswer {
public:
    TAnswer();
    template <class TTag> void put(const TPayload& Payload, TTag Tag, bool Flush = false) {
        m_buffer += Payload.record(Tag);
        if (Flush || m_buffer.size() >= 65536 || elapsedSinceFlush() >= 0.1)
            flush();
    }
    void flush();
    // The answer ends: no destructor of the library's runs over a damaged file, and no leak
    // check.
    [[noreturn]] void finish();
    // A refusal of the library ends the answer: Tag is the reader's refusal record.
    template <class TTag, class TWhy> [[noreturn]] void refuse(TTag Tag, TWhy Why) {
        put(TPayload().u8(static_cast<std::uint8_t>(Why)), Tag);
        finish();
    }

private:
    double elapsedSinceFlush() const;

    int m_out;
    std::string m_buffer;
    timespec m_flushed{};
};

} // namespace vantu::tablestore::reader
