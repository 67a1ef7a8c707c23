#pragma once

// A job file whose first job nests jobs where its document belongs, level after level, 32 bytes
// a level: a reader that follows them without limit runs out of stack.
#include "importsetup/TFJobsStorage.h"
#include "platform/storage/Storage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vantu::importsetup::testing {

// The "JOBS" stream: the count 1, the list, then Levels nested job records, cut short.
inline QByteArray deepJobStream(int Levels) {
    const auto bare = [](const QByteArray& Name) { return char(Name.size()) + Name; };
    const QByteArray level = bare("TTextFileJobs") + '\0' + bare("TextFileJobsDt") + "\x01" + '\0';
    QByteArray stream = QByteArray("\x02\x01\x01", 3) + "TPF0";
    stream.reserve(stream.size() + qsizetype(Levels) * level.size());
    for (int i = 0; i < Levels; ++i)
        stream += level;
    return stream;
}

// Writes the compound file at Path with that stream.
inline void writeDeepJobFile(const QString& Path, int Levels) {
    QFile::remove(Path);
    auto root = storage::Storage::create(Path);
    const QByteArray stream = deepJobStream(Levels);
    root->createStream(QString::fromLatin1(JobStreamName))
        ->write(stream.constData(), size_t(stream.size()));
    root->commit();
}

} // namespace vantu::importsetup::testing
