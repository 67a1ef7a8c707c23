#pragma once

#include <QFileDevice>
#include <QString>

#include <cstring>

namespace vantu {

// Why a write to a file failed, in the system's words. Qt leaves out the words of a write that
// fails only when its buffer goes out ("Unknown error" for a full disk); errno, cleared before
// the write, still holds them.
inline QString fileWriteFailure(const QFileDevice& File, int Errno) {
    return Errno != 0 ? QString::fromLocal8Bit(std::strerror(Errno)) : File.errorString();
}

} // namespace vantu
