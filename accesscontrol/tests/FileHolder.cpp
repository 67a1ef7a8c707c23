// Another process holding a file as Vantu does while it loads or saves one: the file opened
// through the compound-file layer, to read (shared) or to write (alone).
//   accesscontrol_file_holder <file> read|write <milliseconds>
// Prints "held" once it holds the file, then lets go when the time is over or when its
// standard input closes, whichever comes first.
#include "platform/storage/Storage.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    using vantu::storage::Access;
    const Access access = std::strcmp(argv[2], "write") == 0 ? Access::ReadWrite : Access::ReadOnly;
    try {
        const auto held = vantu::storage::Storage::open(QString::fromLocal8Bit(argv[1]), access);
        std::puts("held");
        std::fflush(stdout);
        pollfd input{STDIN_FILENO, POLLIN, 0};
        char byte = 0;
        while (::poll(&input, 1, std::atoi(argv[3])) > 0 && ::read(STDIN_FILENO, &byte, 1) > 0) {
        }
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}
