#include "printengine/RawOutput.h"

#include "printengine/CupsPrinters.h"
#include "common/zGenericTextPrinter.h"

#include <QFile>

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
    QFile out(Target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(CupsBlockSize);
        if (block.isEmpty() || out.write(block) != block.size())
            return false;
    }
    return out.flush();
}

} // namespace vantu::printengine
