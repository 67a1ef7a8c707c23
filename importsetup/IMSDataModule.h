#pragma once

#include "importsetup/TFJobs.h"

#include <QSqlDatabase>
#include <QString>

// The jobs' mirror in the printing-services work tables of IPA, from which the main program
// draws its tree of import jobs: emptied and written again after every change.
namespace vantu::importsetup {

// The type word of a field: "Char", "Float" ... as the work tables show it (untranslated), and
// in capitals ("CHAR" ...) as the field map's grid and the text schema hold it.
QString TypeWord(TDataFieldType Type);
QString TypeWordUpper(TDataFieldType Type);
// The type whose capital word equals Word exactly; false (and dtChar) for any other word.
bool TypeOfWord(const QString& Word, TDataFieldType& Type);

class TdmImsIPA {
public:
    // The connection of this library to the IPA database; opened on each use and not held,
    // as the main program opens the same tables.
    static QSqlDatabase Database();

    // Empties "PrtAgtTbl", "TextFileTbl", "TFFixedJobTbl" and "TFDelimitedJobTbl", in that
    // order. Raises EVantuError on the first failure.
    void EmptyTables();
    // Writes every job, in list order. A job with a row that cannot be written keeps the
    // rows written before it, and the export goes on with the next job; the first failure is
    // raised once every job was tried.
    void ExportJobs(const TTxtFileJobsList& Jobs);
    // Whether a row of "TextFileTbl" carries that job name exactly.
    bool JobNameUsed(const QString& Name);
};

// The visitors that copy one job into the tables.
class TTFVStorage : public TTextFileJobVisitors {
public:
    void Visit(TTextFileJobs& Job) override { this->Job = &Job; }
    TTextFileJobs* Job = nullptr;
};

class TTFVTableStorage : public TTFVStorage {
public:
    explicit TTFVTableStorage(QSqlDatabase Db) : m_db(std::move(Db)) {}

protected:
    // Inserts one row, values bound; raises EVantuError when it fails.
    void insert(const QString& Table, const QStringList& Columns, const QVariantList& Values);

private:
    QSqlDatabase m_db;
};

// One row of "TextFileTbl", then one of "PrtAgtTbl".
class TTFVJobList : public TTFVTableStorage {
public:
    using TTFVTableStorage::TTFVTableStorage;
    void Visit(TTextFileJobs& Job) override;
};

// One row of "TFFixedJobTbl" per field.
class TTFVFixedJob : public TTFVTableStorage {
public:
    using TTFVTableStorage::TTFVTableStorage;
    void Visit(TTextFileJobs& Job) override;
};

// One row of "TFDelimitedJobTbl" per field (delimited and data-block jobs).
class TTFVDelimitedJob : public TTFVTableStorage {
public:
    using TTFVTableStorage::TTFVTableStorage;
    void Visit(TTextFileJobs& Job) override;
};

} // namespace vantu::importsetup
