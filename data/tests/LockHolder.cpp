// Another program holding the lock of a settings file, for the tests of the public store:
//
//   data_lock_holder <settings file>
//
// Takes the file's lock, writes "locked" on its output and holds the lock until its input
// closes. Exit code 0 when the lock was had.
#include "common/IniFileInterface.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <settings file>\n", argv[0]);
        return 2;
    }
    const vantu::TIniFileLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.locked())
        return 3;
    std::puts("locked");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
