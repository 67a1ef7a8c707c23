/*
 * Asks the linear barcode library for the Code 128 plan and check value, passing texts as
 * length-prefixed buffers of 256 bytes. The library is loaded at the first request.
 */
#include "drivers/engine/Code128Plan.h"

#include "barcode/linear/Linearcode.h"
#include "drivers/engine/DrvMessages.h"
#include "platform/path/Path.h"

#include <QFile>
#include <dlfcn.h>

namespace vantu::drvengine {

namespace {

using TTextProc = void (*)(const uint8_t*, uint8_t*);

constexpr int32_t GetC128MaskOrdinal = 10;
constexpr int32_t GetC128CheckOrdinal = 11;

// Loaded once for the driver library's life.
TTextProc linearcodeProc(int32_t Ordinal) {
    // The static is set once, even to null: after a failed load every later call raises again
    // without another attempt.
    static void* const handle =
        dlopen(QFile::encodeName(programDir() + QStringLiteral("/Linearcode.so")).constData(),
               RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw EDriverError(QStringLiteral("Cannot load Linearcode.so"));
    static const auto byOrdinal = reinterpret_cast<decltype(&::LinearcodeProcByOrdinal)>(
        dlsym(handle, "LinearcodeProcByOrdinal"));
    TTextProc proc = byOrdinal ? reinterpret_cast<TTextProc>(byOrdinal(Ordinal)) : nullptr;
    if (proc == nullptr)
        throw EDriverError(QStringLiteral("Linearcode.so has no export %1").arg(Ordinal));
    return proc;
}

QByteArray callText(int32_t Ordinal, const QByteArray& Data) {
    uint8_t argument[256] = {};
    // The length has to fit the single byte in front, so at most 255 bytes are passed: "ABC"
    // becomes 3, 'A', 'B', 'C', and a text of 300 bytes is passed as its first 255.
    const qsizetype length = qMin<qsizetype>(Data.size(), 255);
    argument[0] = static_cast<uint8_t>(length);
    memcpy(argument + 1, Data.constData(), static_cast<size_t>(length));
    uint8_t result[256] = {};
    linearcodeProc(Ordinal)(argument, result);
    return QByteArray(reinterpret_cast<const char*>(result + 1), result[0]);
}

} // namespace

QByteArray code128Plan(const QByteArray& Data) {
    return callText(GetC128MaskOrdinal, Data);
}

int32_t code128CheckValue(const QByteArray& Data) {
    const QByteArray check = callText(GetC128CheckOrdinal, Data);
    // An empty answer reads as 0, which is also a valid check value.
    return check.isEmpty() ? 0 : static_cast<uint8_t>(check[0]);
}

} // namespace vantu::drvengine
