// A stand-in for the Access reader program, for the tests of how the layer takes its answer:
// it answers what the given file holds after its first 2048 bytes, then does what the file
// says. The file: an action byte, the answer up to the list of tables (u32 length, bytes), the
// answer after the table's number (u32 length, bytes), read after the first part unless asked
// for the tables alone, and a last part (u32 length, bytes) for 'R'.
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

bool readPart(std::FILE* File, std::string& Part) {
    unsigned char length[4];
    if (std::fread(length, 1, 4, File) != 4)
        return false;
    const std::uint32_t size = std::uint32_t(length[0]) | std::uint32_t(length[1]) << 8 |
                               std::uint32_t(length[2]) << 16 | std::uint32_t(length[3]) << 24;
    Part.resize(size);
    return size == 0 || std::fread(Part.data(), 1, size, File) == size;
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
    char action = 0;
    std::string first, second, last;
    if (!file || std::fseek(file, 2048, SEEK_SET) != 0 || std::fread(&action, 1, 1, file) != 1 ||
        !readPart(file, first) || !readPart(file, second) || !readPart(file, last))
        return 2;
    std::fclose(file);
    write(first);
    if (std::strcmp(argv[1], "tables") != 0) {
        char choice[4];
        std::size_t at = 0;
        while (at < sizeof choice) {
            const ssize_t n = read(STDIN_FILENO, choice + at, sizeof choice - at);
            if (n <= 0)
                _exit(0);
            at += static_cast<std::size_t>(n);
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
