#pragma once

#include "tablestore/STTableData.h"

#include <QString>
#include <QStringList>

// The readers of the file databases. Each reads one table whole, read-only, and refuses a
// damaged file with a reason (no value is read past the end of a file). With WithRows false
// only the columns and indexes are read.
namespace vantu::tablestore {

// A dBase or FoxPro ".dbf" table with its memo file.
bool ReadDbfFile(const QString& Path, TTableData& Data, QString& Error, bool WithRows = true);

// A Paradox ".db" table with its ".mb" memo file; a keyed table has its primary index.
bool ReadParadoxFile(const QString& Path, TTableData& Data, QString& Error, bool WithRows = true);

// A text table through the ".sch" schema beside it: fixed-width or delimited records, Windows-1252
// ("ANSIINTL") or code page 437 ("ASCII") text, dates and times in the short formats of the
// format settings.
bool ReadTextFile(const QString& Path, TTableData& Data, QString& Error, bool WithRows = true);
// The same from the schema's and the text's contents, for the fuzz target: Section is the
// schema's section name.
bool ReadTextTable(const QByteArray& Schema, const QString& Section, const QByteArray& Text,
                   TTableData& Data, QString& Error, bool WithRows = true);

// The sheets of an ".xls" workbook as tables: "<sheet name>$". Damaged, when given, tells a
// refusal that is the workbook's own (FreeXL refused it, or the program failed on it) from one
// of the machine (the file held or unreadable, the program missing).
QStringList ExcelSheetNames(const QString& Path, QString& Error, bool* Damaged = nullptr);
// A sheet ("Name$" or "Name"): its first row names the columns, whose types are guessed from
// the next eight rows.
bool ReadExcelSheet(const QString& Path, const QString& Sheet, TTableData& Data, QString& Error,
                    bool WithRows = true);

// The user tables of an Access ".mdb" file.
QStringList AccessTableNames(const QString& Path, QString& Error);
bool ReadAccessTable(const QString& Path, const QString& Table, TTableData& Data, QString& Error,
                     bool WithRows = true);

} // namespace vantu::tablestore
