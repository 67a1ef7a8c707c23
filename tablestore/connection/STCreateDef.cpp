/*
 * Creates model definitions from the values the caller has put into the command object.
 * CreateDefinitions runs the requested levels from the source down to table and query; a level
 * builds a context for its name, passes the model's checks, fills and adds the new definition and
 * keeps a duplicate of the context as CurrentContext. Tables and queries first read a descriptor
 * of parallel lists from the TDico and then make a field definition per name under the parent just
 * added. If a field cannot be made, the parent is deleted again. Outcomes are reported through
 * Result and ResultCode.
 */
#include "tablestore/connection/STCreateDef.h"

#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STCheck.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDico.h"
#include "tablestore/STModel.h"
#include "tablestore/STModelManager.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"
#include "tablestore/connection/STExplorerCmds.h"

#include <exception>

namespace vantu::tablestore {

namespace {

// The first length refused: 31 characters fit, 32 do not.
constexpr int kLongName = 32;

// Wraps the descriptor's short type name to form the full name to look up: String becomes
// ftStringField.
TFldTypes fieldType(const QString& TypeName) {
    return FieldTypeFromName(QStringLiteral("ft") + TypeName + QStringLiteral("Field"));
}

} // namespace

QString TCmdCreateDef::DatabaseCaption() const {
    QString caption;
    // An ADO database is captioned from its connection string in DatabaseName, the others from
    // Path. Creation and the later table and query contexts share this choice, or they would miss
    // the stored definition.
    TSessionDB::GetDatabaseCaption(Path, DBType == dbtADO ? DatabaseName : Path, caption, IsAlias,
                                   DBType);
    return caption;
}

bool TCmdCreateDef::passes(TContext_GE& Context) {
    TStringListPlus errors;
    m_checks.CheckNewDefinition(Context, 1, errors, *m_manager.Model);
    if (errors.Count() == 0)
        return true;
    BeepMessageDlg(errors.Texts().join(QLatin1Char('\n')), mtInformation);
    return false;
}

// Stops at the first name that is too long and tells only that one. Callers run it before anything
// is made, so a refusal leaves nothing to take back.
bool TCmdCreateDef::namesFit(const QStringList& Names, const QString& First) {
    if (DBType == dbtADO || DBType == dbtExcel || DBType == dbtAccess)
        return true;
    for (const QString& name : Names)
        if (name.size() >= kLongName) {
            const QString separator = QStringLiteral("\n\r");
            BeepMessageDlg(
                First + separator +
                    TranslateText(QStringLiteral("Field Name : %s")).replace("%s", name) +
                    separator +
                    TranslateText(
                        QStringLiteral("Field name cannot be longer than 31 characters.")) +
                    separator + TranslateText(QStringLiteral("This table is ignored!")),
                mtInformation);
            return false;
        }
    return true;
}

bool TCmdCreateDef::createSource() {
    TSrcCtxt context(SourceName.trimmed());
    if (!passes(context))
        return false;
    // a second source of the name would take the first one's place, databases and all
    if (m_manager.GetDef(context)) {
        BeepMessageDlg(TranslateText(QStringLiteral("This name already exists")), mtInformation);
        return false;
    }
    auto* source = static_cast<TSourceDef*>(m_manager.CreateDef(context));
    if (!source)
        return false;
    source->DateCreation = Now();
    source->Description.Clear();
    for (const QString& line : Description)
        source->Description.Add(line);
    m_manager.AddDef(context);
    // The context is local to this method, so a duplicate is what outlives it.
    CurrentContext = context.Duplicate(*m_manager.Model);
    return true;
}

void TCmdCreateDef::createDatabase() {
    TDBCtxt context(SourceName.trimmed(), DatabaseCaption());
    bool refused = !passes(context);
    // a second database of the caption would share the first one's sections in the files
    if (!refused && m_manager.GetDef(context)) {
        BeepMessageDlg(TranslateText(QStringLiteral("DB already selected")), mtInformation);
        refused = true;
    }
    refused = refused || RefusedAsWorkFolder(IsAlias, DBType, DatabaseName);
    if (!refused) {
        if (auto* database = static_cast<TDBDef*>(m_manager.CreateDef(context))) {
            database->ConnectionString = DatabaseName;
            database->LoginPrompt = LoginRequired;
            // "<>" stands in the user name where no login is asked, and the password stays empty,
            // whatever the command's own fields hold.
            database->UserName = LoginRequired ? UserName : QStringLiteral("<>");
            database->Password = LoginRequired ? Password : QString();
            if (DBType == dbtSQLServer)
                database->ServerName = Path;
            // extra items of a workbook's or Access file's connection, never its login
            if (DBType == dbtExcel || DBType == dbtAccess)
                database->Params = ConnectionString;
            database->IsAlias = IsAlias;
            // An alias is stored under the kind of database it reaches, not as an alias kind; the
            // flag beside it remembers how it was named.
            database->DBtype = IsAlias ? TSessionDB().GetAliasDBType(DatabaseName) : DBType;
            m_manager.AddDef(context);
            CurrentContext = context.Duplicate(*m_manager.Model);
        }
    }
    Result = refused;
}

// Reads the structure before it touches the model: an unreadable table or a long field name ends
// with code 9 and nothing made. Refusal by the checks or a missing parent gives code 10.
void TCmdCreateDef::createTable(TDico& Describer) {
    TStringListPlus descriptor;
    Describer.GetTableDescriptor(DatabaseName, DBType == dbtADO ? DatabaseName : Path, descriptor,
                                 DBType, TableName);
    const QStringList names = DescriptorEntry(descriptor, QStringLiteral("Name"));
    if (names.isEmpty()) {
        ResultCode = 9;
        return;
    }
    if (!namesFit(names, TranslateText(QStringLiteral("Table : %s")).replace("%s", TableName))) {
        ResultCode = 9;
        return;
    }
    const QString caption = DatabaseCaption();
    const QString source = SourceName.trimmed();
    TTableCtxt context(source, caption, TableName);
    if (!passes(context)) {
        ResultCode = 10;
        Result = false;
        return;
    }
    auto* table = static_cast<TTableDef*>(m_manager.CreateDef(context));
    if (!table) {
        BeepMessageDlg(TranslateText(QStringLiteral("Database not found")), mtInformation);
        ResultCode = 10;
        Result = false;
        return;
    }
    table->PhysTblName = TableName;
    // The table goes in before its fields, whose contexts name it by source, database and table.
    m_manager.AddDef(context);
    ResultCode = 0;
    Result = true;
    CurrentContext = context.Duplicate(*m_manager.Model);

    const QStringList types = DescriptorEntry(descriptor, QStringLiteral("Type"));
    const QStringList sizes = DescriptorEntry(descriptor, QStringLiteral("Size"));
    const QStringList indexed = DescriptorEntry(descriptor, QStringLiteral("Index"));
    bool failed = false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        TFieldCtxt field(source, caption, TableName, names[i]);
        auto* def = static_cast<TFieldDef*>(m_manager.CreateDef(field));
        if (!def) {
            failed = true;
            break;
        }
        // The lists run parallel to the names. A list that is too short gives an empty string
        // here, so the index flag becomes false and the size 0.
        def->FldType = fieldType(types.value(i));
        def->Index = indexed.value(i) == QLatin1String("True");
        def->Taille = sizes.value(i).toInt();
    }
    if (failed) {
        ResultCode = 9;
        BeepMessageDlg(TranslateText(QStringLiteral("Structure file reading failed !")),
                       mtInformation);
        m_manager.DeleteDef(context);
        CurrentContext.reset();
        Result = false;
        return;
    }
    TStringListPlus indexes;
    Describer.GetIndexDescriptor(DatabaseName, DBType == dbtADO ? DatabaseName : Path, indexes,
                                 DBType, TableName);
    // Entries come in pairs, the index name, which is also the key of its fields, and the key of
    // its options: four entries give i = 0 and 2, and an odd one at the end is left out. An index
    // that cannot be made is skipped and the table stays.
    for (std::int32_t i = 0; i + 1 < indexes.Count(); i += 2) {
        const QString name = indexes.Strings(i);
        TIndexCtxt index(source, caption, TableName, name);
        if (auto* def = static_cast<TIndexDef*>(m_manager.CreateDef(index))) {
            def->FieldNames = DescriptorEntry(indexes, name);
            def->FieldOptions = DescriptorEntry(indexes, indexes.Strings(i + 1));
        }
    }
}

void TCmdCreateDef::createQuery(TDico& Describer) {
    TStringListPlus descriptor;
    Describer.GetFieldsDescription(ResultTable, descriptor);
    const QStringList names = DescriptorEntry(descriptor, QStringLiteral("Name"));
    if (names.isEmpty() ||
        !namesFit(names, TranslateText(QStringLiteral("Query : %s")).replace("%s", QueryName))) {
        ResultCode = 9;
        return;
    }
    const QString caption = DatabaseCaption();
    const QString source = SourceName.trimmed();
    TQueryCtxt context(source, caption, QueryName);
    const bool passed = passes(context);
    // A failed check has told its reasons already, so the missing-database message is kept for a
    // CreateDef that returned nothing.
    auto* query = passed ? static_cast<TQueryDef*>(m_manager.CreateDef(context)) : nullptr;
    if (!query) {
        if (passed)
            BeepMessageDlg(TranslateText(QStringLiteral("Database not found")), mtInformation);
        ResultCode = 9;
        Result = false;
        return;
    }
    query->Name = QueryName;
    query->SQL = SqlLines;
    m_manager.AddDef(context);
    Result = true;
    CurrentContext = context.Duplicate(*m_manager.Model);
    const QStringList types = DescriptorEntry(descriptor, QStringLiteral("Type"));
    const QStringList sizes = DescriptorEntry(descriptor, QStringLiteral("Size"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        TQFieldCtxt field(source, caption, QueryName, names[i]);
        auto* def = static_cast<TQFieldDef*>(m_manager.CreateDef(field));
        if (!def) {
            ResultCode = 9;
            BeepMessageDlg(TranslateText(QStringLiteral("Structure file reading failed !")),
                           mtInformation);
            m_manager.DeleteDef(context);
            CurrentContext.reset();
            Result = false;
            return;
        }
        def->FldType = fieldType(types.value(i));
        def->Taille = sizes.value(i).toInt();
    }
}

// The flags combine: 193 is source, database and table (1 + 64 + 128). A refused database does not
// stop the table step, which then reports its own outcome in Result. An exception ends the run
// with its text in a message, and what was made before it stays in the model.
void TCmdCreateDef::CreateDefinitions(TDico& Describer, std::uint8_t Flags) {
    try {
        // nothing goes under a source that could not be made
        if ((Flags & cdSource) && !createSource())
            return;
        if (Flags & cdDatabase)
            createDatabase();
        if (Flags & cdTable)
            createTable(Describer);
        if (Flags & cdQuery)
            createQuery(Describer);
    } catch (const std::exception& Error) {
        BeepMessageDlg(TranslateText(QString::fromUtf8(Error.what())), mtInformation);
    }
}

} // namespace vantu::tablestore
