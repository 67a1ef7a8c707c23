#include "printengine/RawOutput.h"

#include "common/zGenericTextPrinter.h"
#include "printengine/CupsPrinters.h"

#include <QFile>
#include <QSaveFile>

namespace vantu::printengine {

QString rawOutputQueue(const QString& Port, const QStringList& portsList, const QString& Fallback) {
    if (portsList.contains(Port, Qt::CaseInsensitive))
        return Port;
    if (TGenericTextPrinter().IsPrinterInstalled(Port))
        return genericTextPrinterName(Port);
    return Fallback;
}

bool sendRawFile(const QString& Queue, const QString& Title, const QString& FileName,
                 QString& Error) {
    return submitCupsJob(Queue, Title, FileName, RawFormat, {}, Error);
}

bool appendRawFile(const QString& Source, const QString& Target) {
    QFile in(Source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Target and Source are copied beside Target, then renamed over it: a disk that fills
    // half-way leaves Target as it was, never with part of a label's commands at its end.
    QSaveFile out(Target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const auto copy = [&out](QFile& From) {
        while (!From.atEnd()) {
            const QByteArray block = From.read(CupsBlockSize);
            if (block.isEmpty() || out.write(block) != block.size())
                return false;
        }
        return true;
    };
    QFile before(Target);
    if (before.exists() && (!before.open(QIODevice::ReadOnly) || !copy(before)))
        return false;
    // The last bytes reach the disk in flush; commit would take a failure there for success.
    return copy(in) && out.flush() && out.commit();
}

} // namespace vantu::printengine
