#pragma once

#include "common/zCupsDestinations.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>

// What the print engine asks of CUPS: its destinations, the settings of one, and jobs. Every
// call goes to the scheduler libcups is configured for (CUPS_SERVER, client.conf).
namespace vantu::printengine {

// The destinations: TCupsDestination and cupsDestinations() of the common foundation.

// The device settings a destination starts from.
struct TCupsDeviceDefaults {
    bool Found = false; // false when the scheduler does not know the destination
    int32_t Dpi = 300;  // when the destination names no resolution
    QSizeF paperMm{210, 297};
    bool Color = false;
    bool Duplex = false;
};
TCupsDeviceDefaults cupsDeviceDefaults(const QString& Name);

// Options of a job: name and value, as CUPS spells them ("copies", "media", ...).
using TCupsOptions = QList<std::pair<QString, QString>>;

// The document format of raw jobs: bytes the printer takes as they are.
inline constexpr const char* RawFormat = "application/vnd.cups-raw";
inline constexpr const char* PdfFormat = "application/pdf";
// Bytes handed to CUPS per write.
inline constexpr qint64 CupsBlockSize = 4096;

// Sends FileName to Queue as one job of the given format, in blocks of CupsBlockSize bytes.
// True only when CUPS accepted the job and took every byte; otherwise a job that was started
// is cancelled and Error says why in CUPS's words. A file that cannot be read fails before
// any job is made.
bool submitCupsJob(const QString& Queue, const QString& Title, const QString& FileName,
                   const char* Format, const TCupsOptions& Options, QString& Error);

} // namespace vantu::printengine
