/*
 * Supports tests that read and write the model's ini files in a private folder. The fixture places
 * files, reads them back as bytes and shows the error log; dumpModel turns a loaded model into
 * text lines that can be compared, and putStockModel writes a ready set of files that refer to
 * each other by name. Outside tools can read the same files through crudiniLines and pythonWith.
 * The recording catalogue takes the place of the Sid tables: it stores each insert with its keys
 * and hands out numbers that later inserts should bring back as parent keys.
 */
#include "ModelFilesTestEnv.h"

#include "common/zErrorMg.h"
#include "platform/datetime/DateTime.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STErrors.h"
#include "tablestore/STListVariant.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace vantu::tablestore::testing {

using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

// Must run before code that resolves paths from the application folder, or that code would not
// look in the test's own home folder. The path ends with a slash.
void ModelFilesTest::SetUp() {
    // The data root, as the general initialisation sets it.
    programState().ApplicationDir = home.path() + '/';
}

// The helpers that put, read and snapshot files all resolve their names through this folder.
QString ModelFilesTest::folder() const {
    return home.filePath("IniFiles");
}

QString ModelFilesTest::path(const QString& Name) const {
    return folder() + '/' + Name;
}

void ModelFilesTest::put(const QString& Name, const QByteArray& Text) const {
    QByteArray crlf = Text;
    // Line ends are first brought down to "\n" and then widened, so text that already has "\r\n"
    // does not end up with "\r\r\n". For example "a\r\nb\n" becomes "a\nb\n" and then
    // "a\r\nb\r\n".
    crlf.replace("\r\n", "\n").replace("\n", "\r\n");
    vantu::testing::writeFile(path(Name), crlf);
}

QByteArray ModelFilesTest::bytes(const QString& Name) const {
    return vantu::testing::fileBytes(path(Name));
}

// Maps each file name to its exact bytes. Two snapshots compare with ==, which shows whether a
// save added, dropped or changed a file.
std::map<QString, QByteArray> ModelFilesTest::snapshot() const {
    std::map<QString, QByteArray> files;
    // Hidden files are listed too, so a leftover with a leading dot is noticed. Subfolders are not
    // entered.
    for (const QString& name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
        files[name] = bytes(name);
    return files;
}

QString ModelFilesTest::errorLog() const {
    QFile log(ErrorLogFileName());
    // A log that cannot be opened, for instance because nothing was written yet, reads as empty
    // text, so a test can check for no errors without asking whether the file exists.
    return log.open(QIODevice::ReadOnly) ? fromTextFileBytes(log.readAll()) : QString();
}

namespace {

QString flag(bool Value) {
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

// Puts each description line two blanks deeper than its owner and behind a bar, so it cannot be
// mistaken for a definition of the next level.
void dumpDescription(const TModelObject& Definition, const QString& Indent, QStringList& Lines) {
    for (const QString& line : Definition.Description.Texts())
        Lines << Indent + "  | " + line;
}

} // namespace

// Walks the model from the top and writes one line per definition, indented by depth, with
// descriptions and SQL on lines of their own. Each line gives both the name the list keeps and the
// name the definition holds, so a rename that reached only one of them shows up. Lists are
// followed in their own order, so a changed order changes the dump.
QStringList dumpModel(const TModel& Model) {
    // Each line is filled in one pass, so that a name holding "%1" stays as it is.
    QStringList lines;
    for (std::int32_t s = 0; s < Model.Sources.Count(); ++s) {
        // The list returns the base type; the cast relies on sources being the only definitions
        // stored at this level.
        const auto* source = static_cast<const TSourceDef*>(Model.Sources.Definitions(s));
        lines << QString("source %1 as %2 created %3 %4%5")
                     .arg(Model.Sources.Strings(s), source->Name,
                          toQDateTime(source->DateCreation).toString(Qt::ISODate), source->Expanded,
                          source->Selected);
        dumpDescription(*source, "", lines);
        for (std::int32_t d = 0; d < source->DBList.Count(); ++d) {
            const auto* db = static_cast<const TDBDef*>(source->DBList.Definitions(d));
            // The two halves number their places from %1 separately and are joined only after both
            // are filled. A "%1" inside a user name or password therefore cannot swallow a value
            // meant for the second half.
            lines << QString(" db %1 as %2 of %3 type %4 login %5/%6 prompt %7")
                             .arg(source->DBList.Strings(d), db->Name, db->SourceName,
                                  QString::number(int(db->DBtype)), db->UserName, db->Password,
                                  flag(db->LoginPrompt)) +
                         QString(" at %1 server %2 params %3 alias %4")
                             .arg(db->ConnectionString, db->ServerName, db->Params,
                                  flag(db->IsAlias));
            dumpDescription(*db, " ", lines);
            // Everything below a table, from fields to criteria, is written before the next table
            // starts; the queries of the database follow after its last table.
            for (std::int32_t t = 0; t < db->TblList.Count(); ++t) {
                const TTableDef* table = db->TblList.Tables(t);
                // The last two places are Expanded and Selected, written without a gap: "N" and
                // "Y" give "NY" at the end of the line.
                lines << QString("  table %1 as %2 of %3/%4 phys %5 type %6 %7%8")
                             .arg(db->TblList.Strings(t), table->Name, table->SourceName,
                                  table->LDBName, table->PhysTblName, TableTypeName(table->TblType),
                                  table->Expanded, table->Selected);
                dumpDescription(*table, "  ", lines);
                for (std::int32_t f = 0; f < table->FieldList.Count(); ++f) {
                    const TFieldDef* field = table->FieldList.Fields(f);
                    // The type is written by name and the size as a number, so a string field Code
                    // of size 10 without index gives "field Code as Code", the type's name, then
                    // "10 index false".
                    lines << QString("   field %1 as %2 %3 %4 index %5")
                                 .arg(table->FieldList.Strings(f), field->Name,
                                      FieldTypeName(field->FldType), QString::number(field->Taille),
                                      flag(field->Index));
                    dumpDescription(*field, "   ", lines);
                }
                for (std::int32_t i = 0; i < table->IndexList.Count(); ++i) {
                    const TIndexDef* index = table->IndexList.Indexes(i);
                    // Names and options are joined by "+", so the fields A and B with the options
                    // ixPrimary and ixUnique read "on A+B with ixPrimary+ixUnique". An index
                    // without options ends in "with" and a blank.
                    lines << QString("   index %1 as %2 on %3 with %4")
                                 .arg(table->IndexList.Strings(i), index->Name,
                                      index->FieldNames.join('+'), index->FieldOptions.join('+'));
                }
                for (std::int32_t i = 0; i < table->FilterList.Count(); ++i) {
                    const TFilterDef* filter = table->FilterList.Filters(i);
                    lines << QString("   filter %1 as %2 default %3")
                                 .arg(table->FilterList.Strings(i), filter->Name,
                                      flag(filter->Defaut));
                    dumpDescription(*filter, "   ", lines);
                    for (std::int32_t c = 0; c < filter->CrtList.Count(); ++c) {
                        const TCriterDef* criterion = filter->CrtList.Criteria(c);
                        // The brackets make an empty value or outer blanks visible. Operator OR on
                        // field Qty with condition NULL, no value and sort NO gives "OR Qty NULL
                        // [] sort NO".
                        lines << QString("    criterion %1 as %2: %3 %4 %5 [%6] sort %7")
                                     .arg(filter->CrtList.Strings(c), criterion->Name,
                                          criterion->Operator, criterion->FieldName,
                                          criterion->Condition, criterion->Value, criterion->Sort);
                        dumpDescription(*criterion, "    ", lines);
                    }
                }
            }
            for (std::int32_t q = 0; q < db->QueryList.Count(); ++q) {
                const TQueryDef* query = db->QueryList.Queries(q);
                lines << QString("  query %1 as %2 of %3/%4 default %5 %6%7")
                             .arg(db->QueryList.Strings(q), query->Name, query->SourceName,
                                  query->LDBName, flag(query->Defaut), query->Expanded,
                                  query->Selected);
                // Added by plain concatenation, so percent signs in a statement, as in a LIKE
                // pattern, pass through unchanged. An empty SQL line still gets its own line in
                // the dump.
                for (const QString& sql : query->SQL)
                    lines << "   sql " + sql;
                for (std::int32_t f = 0; f < query->QFieldList.Count(); ++f) {
                    const TQFieldDef* field = query->QFieldList.QFields(f);
                    lines << QString("   qfield %1 as %2 %3 %4")
                                 .arg(query->QFieldList.Strings(f), field->Name,
                                      FieldTypeName(field->FldType),
                                      QString::number(field->Taille));
                }
            }
        }
    }
    return lines;
}

// Reads the file with a tool independent of the layer's own reader, so a mistake shared by reader
// and writer cannot hide. Empty parts are skipped, which also removes the one after the final line
// end.
QStringList crudiniLines(const QString& Path) {
    return QString::fromStdString(
               runCommand("crudini --get --format=lines " + shellQuoted(Path.toStdString())))
        .split('\n', Qt::SkipEmptyParts);
}

std::string pythonWith(const std::string& Program, const std::vector<std::string>& Arguments) {
    std::string command = "/usr/bin/python3 -c " + shellQuoted(Program);
    for (const std::string& argument : Arguments)
        command += " " + shellQuoted(argument);
    // Errors are merged into the output, so a script that fails leaves its message in the text the
    // test compares.
    return runCommand(command + " 2>&1");
}

// The files hang together by name. SrcList in Tablestore.ini leads to Stock_Src.Ini, whose lists
// name the sections of databases, tables and queries; a table's fields, indexes and filters and a
// query's fields sit in files that begin with the owner's name. Renaming an entry means changing
// the list, the section, its Name line and the file name together.
void putStockModel(const ModelFilesTest& Test) {
    // The files as they are written: an empty line between two sections.
    struct {
        const ModelFilesTest& test;
        void put(const QString& Name, QByteArray Text) const {
            // Only a "[" that follows a line end gets the extra line, so the first section stays
            // at the very top of the file. The fixture's put then turns the line ends into "\r\n".
            test.put(Name, Text.replace("\n[", "\n\n["));
        }
    } written{Test};
    written.put("Tablestore.ini", "[Model_Mdl]\n"
                                  "Name=Model\n"
                                  "Type=Mdl\n"
                                  "DescriptionCount=1\n"
                                  "1=TheModel\n"
                                  "SrcList=Stock\n");
    // Main carries one table and one query, while Archive has empty lists, so both filled and
    // empty lists are read. The two databases also differ in type and in LoginPrompt. Doubled
    // backslashes are C++ escapes; the file holds C:\Data\Main. Numbered lines must agree with
    // their count: SQLCount=3 goes with the keys 1 to 3.
    written.put("Stock_Src.Ini", "[Stock_Src]\n"
                                 "Name=Stock\n"
                                 "Type=Src\n"
                                 "DescriptionCount=1\n"
                                 "1=Warehouse data\n"
                                 "DateCreation=2024-03-05T14:30:00\n"
                                 "JoinList=\n"
                                 "DBList=Main,Archive\n"
                                 "Expanded=Y\n"
                                 "Selected=N\n"
                                 "[Main_DB]\n"
                                 "Name=Main\n"
                                 "Type=DB\n"
                                 "DescriptionCount=0\n"
                                 "UserName=<>\n"
                                 "Password=\n"
                                 "DBtype=dbtParadox\n"
                                 "LoginPrompt=False\n"
                                 "ConnectionString=C:\\Data\\Main\n"
                                 "ServerName=\n"
                                 "Params=\n"
                                 "IsAlias=False\n"
                                 "SourceName=Stock\n"
                                 "QueryList=Totals\n"
                                 "TblList=Items\n"
                                 "[Items_Tbl]\n"
                                 "Name=Items\n"
                                 "PhysTblName=ITEMS.DB\n"
                                 "Type=Tbl\n"
                                 "DescriptionCount=0\n"
                                 "LDBName=Main\n"
                                 "SourceName=Stock\n"
                                 "TblType=ttParadox\n"
                                 "FieldList=Code,Qty\n"
                                 "IndexList=Primary\n"
                                 "FilterList=F\n"
                                 "Expanded=N\n"
                                 "Selected=Y\n"
                                 "[Totals_Qry]\n"
                                 "Name=Totals\n"
                                 "Type=Qry\n"
                                 "DescriptionCount=0\n"
                                 "SQLCount=3\n"
                                 "1=SELECT Code, SUM(Qty)\n"
                                 "2=FROM Items\n"
                                 "3=GROUP BY Code\n"
                                 "LDBName=Main\n"
                                 "SourceName=Stock\n"
                                 "Expanded=N\n"
                                 "Selected=N\n"
                                 "Defaut=True\n"
                                 "QFieldList=Code\n"
                                 "[Archive_DB]\n"
                                 "Name=Archive\n"
                                 "Type=DB\n"
                                 "DescriptionCount=0\n"
                                 "UserName=<>\n"
                                 "Password=\n"
                                 "DBtype=dbtDBase\n"
                                 "LoginPrompt=True\n"
                                 "ConnectionString=C:\\Data\\Archive\n"
                                 "ServerName=\n"
                                 "Params=\n"
                                 "IsAlias=False\n"
                                 "SourceName=Stock\n"
                                 "QueryList=\n"
                                 "TblList=\n");
    // The sections match the table's FieldList, Code and Qty. The two differ in type, size and
    // Index, so values swapped between fields would be seen.
    written.put("Items_Flds.Ini", "[Code_Fld]\n"
                                  "Name=Code\n"
                                  "Type=Fld\n"
                                  "FieldName=Code\n"
                                  "DescriptionCount=0\n"
                                  "FldType=ftStringField\n"
                                  "Taille=10\n"
                                  "Index=False\n"
                                  "[Qty_Fld]\n"
                                  "Name=Qty\n"
                                  "Type=Fld\n"
                                  "FieldName=Qty\n"
                                  "DescriptionCount=0\n"
                                  "FldType=ftIntegerField\n"
                                  "Taille=4\n"
                                  "Index=True\n");
    // Both entries are comma lists of two. A and B are not among the fields of Items, so do not
    // expect this index to resolve to them.
    written.put("Items_Idx.Ini", "[Primary_Idx]\n"
                                 "Name=Primary\n"
                                 "Type=Idx\n"
                                 "FieldNames=A,B\n"
                                 "FieldOptions=ixPrimary,ixUnique\n");
    // In "Condition=>=" the key ends at the first equals sign and the value is ">=", so a reader
    // must not split at the last one. F_2 covers the other case, a condition that needs no value,
    // with Value left empty.
    written.put("Items_Flt.Ini", "[F_Flt]\n"
                                 "Name=F\n"
                                 "Type=Flt\n"
                                 "DescriptionCount=0\n"
                                 "CrtList=F_1,F_2\n"
                                 "Defaut=True\n"
                                 "[F_1_Crt]\n"
                                 "Name=F_1\n"
                                 "Type=Crt\n"
                                 "DescriptionCount=0\n"
                                 "Operator=AND\n"
                                 "FieldName=Code\n"
                                 "Condition=>=\n"
                                 "Sort=UP\n"
                                 "Value=A100\n"
                                 "[F_2_Crt]\n"
                                 "Name=F_2\n"
                                 "Type=Crt\n"
                                 "DescriptionCount=0\n"
                                 "Operator=OR\n"
                                 "FieldName=Qty\n"
                                 "Condition=NULL\n"
                                 "Sort=NO\n"
                                 "Value=\n");
    // A query's fields use the same file name ending as a table's; the _QFld section suffix and
    // Type=QFld tell them apart.
    written.put("Totals_Flds.Ini", "[Code_QFld]\n"
                                   "Name=Code\n"
                                   "Type=QFld\n"
                                   "FieldName=Code\n"
                                   "DescriptionCount=0\n"
                                   "FldType=ftStringField\n"
                                   "Taille=10\n");
}

// ---- The recording catalogue ----

std::vector<TRecordingSidCatalogue::Call> TRecordingSidCatalogue::of(const QString& What) const {
    // Returns copies in the order the calls were made, so the result stays usable while further
    // calls are recorded.
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.what == What)
            found.push_back(call);
    return found;
}

// All inserts end here. The number it returns comes from one counter shared by all kinds, so no
// two rows get the same key and a test can follow a child to its parent: if the source was
// answered 5, its database must arrive with 5 as first key.
std::int32_t TRecordingSidCatalogue::record(const QString& What, const TListVariant& Description,
                                            std::vector<std::int32_t> Keys) {
    Call call;
    call.what = What;
    // The positions of a TListVariant run from 1 up to and including Count. Each pair is kept as a
    // "name=value" line in its original order.
    for (std::int32_t i = 1; i <= Description.Count(); ++i)
        call.lines << Description.Names(i) + '=' + Description.Values(i);
    call.keys = std::move(Keys);
    call.answer = m_next++;
    // Stored before the throw below, so a refused row is still found in calls and has used up its
    // number.
    calls.push_back(call);
    // With raiseOn set to "Index", rows of other kinds go through and each InsertIndex throws for
    // as long as the setting stays, which lets a test break a rebuild at a chosen point.
    if (What == raiseOn)
        throw ETablestoreError("the catalogue refused the row");
    return call.answer;
}

bool TRecordingSidCatalogue::BeginRebuild() {
    // Recorded even when opens is false, so a refused start can be seen as well. Begin and End
    // carry 0 and take no number from the counter, so row keys are the same with or without them.
    calls.push_back({"Begin", {}, {}, 0});
    return opens;
}

void TRecordingSidCatalogue::EndRebuild(bool Completed) {
    calls.push_back({"End", {}, {}, 0});
    // The outcome is kept apart from the call entry, one per End, so a test can tell a completed
    // rebuild from one given up.
    rebuilds.push_back(Completed);
}

std::int32_t TRecordingSidCatalogue::InsertSource(const TListVariant& Description) {
    // A source is at the top of the tree and has no parent key.
    return record("Source", Description, {});
}
std::int32_t TRecordingSidCatalogue::InsertDB(const TListVariant& Description,
                                              std::int32_t SourceKey) {
    return record("DB", Description, {SourceKey});
}
std::int32_t TRecordingSidCatalogue::InsertTable(const TListVariant& Description,
                                                 std::int32_t SourceKey, std::int32_t DatabaseKey) {
    // Keys are stored in parameter order, source before database; tests that compare keys depend
    // on it.
    return record("Table", Description, {SourceKey, DatabaseKey});
}
std::int32_t TRecordingSidCatalogue::InsertField(const TListVariant& Description,
                                                 std::int32_t TableKey, std::int32_t SPKey) {
    // The second key is passed on as it comes, even when the field belongs to a table.
    return record("Field", Description, {TableKey, SPKey});
}
std::int32_t TRecordingSidCatalogue::InsertIndex(const TListVariant& Description,
                                                 std::int32_t TableKey) {
    return record("Index", Description, {TableKey});
}
std::int32_t TRecordingSidCatalogue::InsertFilter(const TListVariant& Description,
                                                  std::int32_t SourceKey,
                                                  std::int32_t DatabaseKey) {
    // The parents recorded are source and database; no table key is passed to this call.
    return record("Filter", Description, {SourceKey, DatabaseKey});
}
std::int32_t TRecordingSidCatalogue::InsertCriterion(const TListVariant& Description,
                                                     std::int32_t FilterKey) {
    return record("Criterion", Description, {FilterKey});
}
std::int32_t TRecordingSidCatalogue::InsertQuery(const TListVariant& Description,
                                                 std::int32_t SourceKey, std::int32_t DatabaseKey) {
    return record("Query", Description, {SourceKey, DatabaseKey});
}
std::int32_t TRecordingSidCatalogue::InsertQField(const TListVariant& Description,
                                                  std::int32_t QueryKey) {
    return record("QField", Description, {QueryKey});
}

bool TRecordingSidCatalogue::BeginReadState() {
    // Follows the same switch as BeginRebuild but leaves no entry in calls, so reading the tree
    // state does not disturb a comparison of recorded inserts.
    return opens;
}

// Nothing to release, as the states lie in maps the test fills.
void TRecordingSidCatalogue::EndReadState() {}

void TRecordingSidCatalogue::ReadSourceTreeState(std::int32_t Key, QString& Expanded,
                                                 QString& Selected) {
    // Counts lookups that find nothing too. For an unknown key both texts keep what the caller put
    // in them, so the caller's defaults hold.
    ++stateReads;
    if (auto found = sourceStates.find(Key); found != sourceStates.end()) {
        Expanded = found->second.first;
        Selected = found->second.second;
    }
}

void TRecordingSidCatalogue::ReadTableTreeState(std::int32_t Key, QString& Expanded,
                                                QString& Selected) {
    // Shares its counter with the source lookups, but has its own map, so the same key may stand
    // for a source in one and a table in the other.
    ++stateReads;
    if (auto found = tableStates.find(Key); found != tableStates.end()) {
        Expanded = found->second.first;
        Selected = found->second.second;
    }
}

} // namespace vantu::tablestore::testing
