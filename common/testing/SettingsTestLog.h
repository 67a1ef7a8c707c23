#pragma once

// The entries of the error log of the current data root, one map per block.
#include "common/zErrorMg.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QMap>
#include <QStringList>

namespace vantu::testing {

inline QList<QMap<QString, QString>> errorLogEntries() {
    QList<QMap<QString, QString>> entries;
    QFile file(ErrorLogFileName());
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QStringList lines = fromTextFileBytes(file.readAll()).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("=====")))
            entries.append(QMap<QString, QString>());
        else if (!entries.isEmpty() && line.contains(u'='))
            entries.last().insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return entries;
}

} // namespace vantu::testing
