// A stand-in for the reader programs (AccessReader, ExcelReader), for the tests of how the layer
// takes their answer: it answers what the given file holds after the marker
// "VantuReaderFake:", then does what the file says. After the marker: an action byte, the
// answer up to the list (u32 length, bytes), the answer after the number of what was chosen
// (u32 length, bytes), read after the first part unless asked for the list alone ("tables",
// "sheets"), and a last part (u32 length, bytes) for 'R'. The layer hands the Excel reader a
// copy of the workbook's stream, which keeps the marker and what follows it.
//   'E' ends with status 0           'Z' ends with status 3
//   'C' dies of SIGSEGV              'H' answers nothing more and never ends
//   'W' closes its answer, then never ends
//   'R' answers the last part again and again until the layer stops it
// Built into the folder of the test fakes only, never into the program folder.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

bool readPart(const std::string& File, std::size_t& At, std::string& Part) {
    if (File.size() - At < 4)
        return false;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= std::uint32_t(static_cast<unsigned char>(File[At + std::size_t(i)])) << (8 * i);
    At += 4;
    if (File.size() - At < size)
        return false;
    Part = File.substr(At, size);
    At += size;
    return true;
}

void write(const std::string& Bytes) {
    std::size_t at = 0;
    while (at < Bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, Bytes.data() + at, Bytes.size() - at);
        if (n <= 0)
            _exit(4);
        at += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void hang() {
    for (;;)
        pause();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    std::FILE* file = std::fopen(argv[2], "rb");
    if (!file)
        return 2;
    std::string bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    std::fclose(file);
    const std::string marker = "VantuReaderFake:";
    std::size_t at = bytes.find(marker);
    std::string first, second, last;
    if (at == std::string::npos || (at += marker.size()) >= bytes.size())
        return 2;
    const char action = bytes[at++];
    if (!readPart(bytes, at, first) || !readPart(bytes, at, second) || !readPart(bytes, at, last))
        return 2;
    write(first);
    if (std::strcmp(argv[1], "tables") != 0 && std::strcmp(argv[1], "sheets") != 0) {
        char choice[4];
        std::size_t got = 0;
        while (got < sizeof choice) {
            const ssize_t n = read(STDIN_FILENO, choice + got, sizeof choice - got);
            if (n <= 0)
                _exit(0);
            got += static_cast<std::size_t>(n);
        }
        write(second);
    }
    switch (action) {
    case 'Z':
        _exit(3);
    case 'C':
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
        hang();
    case 'H':
        hang();
    case 'R':
        for (;;)
            write(last);
    case 'W':
        close(STDOUT_FILENO);
        close(STDIN_FILENO);
        hang();
    default:
        _exit(0);
    }
}
