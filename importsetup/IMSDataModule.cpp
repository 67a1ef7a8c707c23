/*
 * Copies import jobs into the IPA work tables and converts field types to and from their words.
 * Each operation asks for the database anew and turns an SQL failure into EVantuError. Export runs
 * visitors over each job: the first writes the job's own rows, the second its fields, in a table
 * chosen by job type. The export only adds rows, so a full rewrite needs EmptyTables first.
 */
#include "importsetup/IMSDataModule.h"

#include "common/zUtils.h"
#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"

#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <optional>

namespace vantu::importsetup {

namespace {

const char* const ConnectionName = "ImportSetupIPA";

// The position of a word is the numeric value of its TDataFieldType, used in both directions, so
// the order must follow the enum.
constexpr std::array<const char*, 8> Words{"Char",    "Float", "Number", "Bool",
                                           "LongInt", "Date",  "Time",   "TimeStamp"};

// Table and column names cannot be bound as parameters, so they are quoted into the statement;
// values go through bindings.
QString quoted(const QString& Name) {
    return u'"' + Name + u'"';
}

[[noreturn]] void raise(const QString& What, const QSqlError& Error) {
    throw EVantuError("EDatabaseError", (What + QStringLiteral(": ") + Error.text()).toStdString());
}

QString text(int32_t Value) {
    return QString::number(Value);
}

} // namespace

QString TypeWord(TDataFieldType Type) {
    // A number outside the list gives "Char". A negative one does too, as the cast to size_t makes
    // it huge.
    return QString::fromLatin1(Words[size_t(Type) < Words.size() ? size_t(Type) : 0]);
}

QString TypeWordUpper(TDataFieldType Type) {
    return TypeWord(Type).toUpper();
}

// Only the capital form matches: "LONGINT" gives type 4, while "LongInt" is refused.
bool TypeOfWord(const QString& Word, TDataFieldType& Type) {
    for (size_t i = 0; i < Words.size(); ++i)
        if (Word == QString::fromLatin1(Words[i]).toUpper()) {
            Type = TDataFieldType(i);
            return true;
        }
    // Type is set even on failure, so the caller never reads an old value from it.
    Type = dtChar;
    return false;
}

QSqlDatabase TdmImsIPA::Database() {
    QSqlDatabase db =
        OpenWorkDatabase(QString::fromLatin1(WorkAliasIPA), QString::fromLatin1(ConnectionName));
    if (!db.isOpen())
        raise(QStringLiteral("IPA"), db.lastError());
    return db;
}

void TdmImsIPA::EmptyTables() {
    QSqlDatabase db = Database();
    for (const char* table : {"PrtAgtTbl", "TextFileTbl", "TFFixedJobTbl", "TFDelimitedJobTbl"}) {
        QSqlQuery query(db);
        // A failure ends the loop by throwing, so the tables named after the failing one keep
        // their rows.
        if (!query.exec(QStringLiteral("DELETE FROM ") + quoted(QString::fromLatin1(table))))
            raise(QString::fromLatin1(table), query.lastError());
    }
    // The agent rows are numbered from 1 at every export, in the order of the job list.
    QSqlQuery sequence(db);
    // SQLite keeps the last AUTOINCREMENT number here, and deleting the table's rows does not
    // reset it. Removing the entry makes numbering start at 1 again.
    sequence.prepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"));
    sequence.addBindValue(QStringLiteral("PrtAgtTbl"));
    sequence.exec(); // no such table while nothing was ever numbered
}

void TdmImsIPA::ExportJobs(const TTxtFileJobsList& Jobs) {
    QSqlDatabase db = Database();
    // A job whose rows break a key (a name given twice in a file of an earlier version) keeps
    // the rows written before; the jobs after it are written all the same, so that none goes
    // missing from the program's tree. The first failure is raised at the end.
    std::optional<EVantuError> failure;
    // Take jobs A, B and C, where the TextFileTbl row of B is refused: B gets no further rows, C
    // is still written, and the error of B is thrown after the loop. If instead the third field of
    // B is refused, its job rows and first two fields stay.
    for (const auto& job : Jobs) {
        try {
            TTFVJobList list(db);
            job->Accept(list);
            // Data-block jobs share the delimited table, so the test is for "not fixed" rather
            // than for delimited.
            if (job->JobType != jtFixed) {
                TTFVDelimitedJob fields(db);
                job->Accept(fields);
            } else {
                TTFVFixedJob fields(db);
                job->Accept(fields);
            }
        } catch (const EVantuError& e) {
            // Later failures are dropped so that the first one is reported. Exceptions of other
            // types are not caught and end the export at once.
            if (!failure)
                failure = e;
        }
    }
    if (failure)
        throw *failure;
}

bool TdmImsIPA::JobNameUsed(const QString& Name) {
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM \"TextFileTbl\" WHERE \"JobName\" = ?"));
    query.addBindValue(Name);
    // COUNT(*) returns one row even for an empty table, so a missing row means the query failed.
    if (!query.exec() || !query.next())
        raise(QStringLiteral("TextFileTbl"), query.lastError());
    return query.value(0).toInt() > 0;
}

// Columns and Values are paired by position and must have equal length. Columns A and B give
// ("A","B") VALUES (?,?), and the values are then bound in the same order.
void TTFVTableStorage::insert(const QString& Table, const QStringList& Columns,
                              const QVariantList& Values) {
    QStringList names, marks;
    for (const QString& column : Columns) {
        names << quoted(column);
        marks << QStringLiteral("?");
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(Table), names.join(u','), marks.join(u',')));
    for (const QVariant& value : Values)
        query.addBindValue(value);
    if (!query.exec())
        raise(Table, query.lastError());
}

void TTFVJobList::Visit(TTextFileJobs& Job) {
    // The base call records the job in the visitor's Job pointer.
    TTFVTableStorage::Visit(Job);
    // Indexed by the number of JobType; value() gives an empty string for a number outside the
    // list. These words are stored untranslated, unlike the agent and field type words.
    static const QStringList fileTypes{QStringLiteral("Fixed"), QStringLiteral("Delimited"),
                                       QStringLiteral("Data Block")};
    insert(QStringLiteral("TextFileTbl"),
           {"JobName", "Location", "FileType", "LogFile", "TriggerEvent", "Notification",
            "DocumentNameLnk", "QuantityLnk", "PrinterNameLnk", "Activate"},
           {Job.Name, Job.TriggerDirectory, fileTypes.value(int(Job.JobType)), QString(), QString(),
            QString(), Job.Document->DataFieldInfo.Value, Job.Quantity->DataFieldInfo.Value,
            Job.Printer->DataFieldInfo.Value, Job.Activate});
    // Every line gets a CR LF, the last one included, and the breaks count towards the cut: "ab"
    // and "c" make 7 characters.
    QString description;
    for (const QString& line : Job.Description)
        description += line + QStringLiteral("\r\n");
    // The column holds 255 characters, as the main program's table declares.
    insert(QStringLiteral("PrtAgtTbl"), {"Agent", "JobName", "Description", "LastWriteTime"},
           {TranslateText(QStringLiteral("Text File")), Job.Name, description.left(255),
            Job.LastWriteTime});
}

void TTFVFixedJob::Visit(TTextFileJobs& Job) {
    TTFVTableStorage::Visit(Job);
    const TTxtFileDtFieldList& fields = Job.VariableFields->Fields;
    for (int i = 0; i < fields.Count(); ++i) {
        const TTextFileDataField& f = *fields.Items(i);
        // Start, Length and Dec are bound as decimal text, and the type word is translated, so it
        // is meant for display and TypeOfWord may not recognise it.
        insert(QStringLiteral("TFFixedJobTbl"),
               {"JobName", "FieldName", "VariableName", "Type", "Start", "Length", "Dec"},
               {Job.Name, f.Name, f.VarLink, TranslateText(TypeWord(f.DtType)), text(f.Start),
                text(f.Lenght), text(f.Dec)});
    }
}

void TTFVDelimitedJob::Visit(TTextFileJobs& Job) {
    TTFVTableStorage::Visit(Job);
    const TTxtFileDtFieldList& fields = Job.VariableFields->Fields;
    for (int i = 0; i < fields.Count(); ++i) {
        const TTextFileDataField& f = *fields.Items(i);
        // There is no Start here, and the field's Lenght goes to MaxLength.
        insert(QStringLiteral("TFDelimitedJobTbl"),
               {"JobName", "FieldName", "VariableName", "Type", "MaxLength", "Dec"},
               {Job.Name, f.Name, f.VarLink, TranslateText(TypeWord(f.DtType)), text(f.Lenght),
                text(f.Dec)});
    }
}

} // namespace vantu::importsetup
