#pragma once

#include "tablestore/STFileReaders.h"

// The Excel readers of STFileReaders.h with the reader program named: FreeXL reads the
// workbook in that program, a process of its own (STExcelStream.h). The layer runs
// ExcelReaderProgram().
namespace vantu::tablestore {

// "ExcelReader" of the program folder.
QString ExcelReaderProgram();

QStringList ExcelSheetNamesWith(const QString& Program, const QString& Path, QString& Error,
                                bool* Damaged = nullptr);
bool ReadExcelSheetWith(const QString& Program, const QString& Path, const QString& Sheet,
                        TTableData& Data, QString& Error, bool WithRows);

} // namespace vantu::tablestore
