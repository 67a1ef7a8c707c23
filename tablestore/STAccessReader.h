#pragma once

#include "tablestore/STFileReaders.h"

// The Access readers of STFileReaders.h with the reader program named: libmdb reads the file in
// that program, a process of its own (STAccessStream.h). The layer runs AccessReaderProgram().
namespace vantu::tablestore {

// "AccessReader" of the program folder.
QString AccessReaderProgram();

QStringList AccessTableNamesWith(const QString& Program, const QString& Path, QString& Error);
bool ReadAccessTableWith(const QString& Program, const QString& Path, const QString& Table,
                         TTableData& Data, QString& Error, bool WithRows);

} // namespace vantu::tablestore
