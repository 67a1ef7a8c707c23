/*
 * Drives the data source explorer and its wizard through control names on a form, with the working
 * values in one TStateDlg. HandleEvent turns a user action into form reads, a run of numbered
 * commands and form updates. RunCommand does the model work and leaves its answer in the state,
 * where a later command may overwrite it, so a list has to be used or copied first. MayClose and
 * the captions of the panel's database tell which panel is open and what a new path means.
 * TWizardMediator reuses the same commands page by page and creates its definitions at the end.
 */
#include "tablestore/connection/STExplorer.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "platform/inifile/IniText.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STAccesBD.h"
#include "tablestore/STAliases.h"
#include "tablestore/STCheck.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STEngine.h"
#include "tablestore/STModeFunc.h"
#include "tablestore/STModel.h"
#include "tablestore/STModelManager.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"
#include "tablestore/STViewManager.h"
#include "tablestore/connection/STCreateDef.h"
#include "tablestore/connection/STExplorerCmds.h"
#include "tablestore/connection/STParamsDlg.h"

#include <QCollator>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>

namespace vantu::tablestore {

namespace {

// Gives null both when no source has the name and when the definition found is of another type;
// the name is trimmed as createSource trims it when storing.
TSourceDef* sourceDef(TModelManager& Manager, const QString& Name) {
    TSrcCtxt context(Name.trimmed());
    return dynamic_cast<TSourceDef*>(Manager.GetDef(context));
}

// The first database in list order is the one a query goes on by default. Null covers a missing
// source as well as an empty one.
TDBDef* firstDatabase(TModelManager& Manager, const QString& Source) {
    TSourceDef* source = sourceDef(Manager, Source);
    if (!source || source->DBList.Count() == 0)
        return nullptr;
    return dynamic_cast<TDBDef*>(source->DBList.Objects(0));
}

// A tree line's name and what it names: 0 a database, 1 a table, 2 a query.
std::pair<QString, int> treeEntry(const QString& Line) {
    // The suffix tells the kind, and a line without leading blanks is a database: a tab and
    // "Orders-Table" give Orders and 1, the suffix being 6 characters long. A child line with
    // neither suffix is taken whole as a query.
    const QString text = Line.trimmed();
    if (!Line.startsWith(QLatin1Char(' ')) && !Line.startsWith(QLatin1Char('\t')))
        return {text, 0};
    if (text.endsWith(QStringLiteral("-Table")))
        return {text.chopped(6), 1};
    return {text.endsWith(QStringLiteral("-Query")) ? text.chopped(6) : text, 2};
}

// The depth of a tree line: its leading blanks and tabs.
int levelOf(const QString& Line) {
    // Counts characters, so the result is also the length of the indent: a line after two tabs has
    // level 2, and its first 2 characters are its indent. Level 0 marks a database line.
    int level = 0;
    while (level < Line.size() && (Line[level] == QLatin1Char(' ') || Line[level] == '\t'))
        ++level;
    return level;
}

// The name part of a database caption "<name> - <kind> - (<access>)": all before the second
// "-" from the end, less the blank in front of it.
QString captionName(const QString& Caption) {
    // Counting from the end lets the name hold hyphens itself. In "A-B - Paradox - (BDE)" the last
    // hyphen stands before the bracket and the one before it after "A-B ", which loses its blank
    // and gives "A-B". Fewer than two hyphens give an empty name.
    const qsizetype last = Caption.lastIndexOf(QLatin1Char('-'));
    const qsizetype second = last > 0 ? Caption.lastIndexOf(QLatin1Char('-'), last - 1) : -1;
    if (second < 0)
        return {};
    return Caption.left(second).chopped(Caption.left(second).endsWith(QLatin1Char(' ')) ? 1 : 0);
}

// A parameters line's label and value ("User: bob").
std::pair<QString, QString> parameterOf(const QString& Line) {
    // The first ": " splits, so a value may hold more of them. Trimming takes the blank off an
    // empty value, and "Password: " then ends in a colon that is cut to leave the label and an
    // empty value.
    const QString text = Line.trimmed();
    const qsizetype at = text.indexOf(QStringLiteral(": "));
    if (at < 0)
        return {text.endsWith(QLatin1Char(':')) ? text.chopped(1) : text, QString()};
    return {text.left(at), text.mid(at + 2)};
}

const TModeFunc* kindOf(const QString& Caption) {
    // The list is filled at the first call and then kept, so the pointers returned stay the same
    // from call to call.
    static TStringListPlus kinds;
    if (kinds.Count() == 0)
        AppendConnectionKinds(kinds);
    const int at = kinds.IndexOf(Caption);
    return at < 0 ? nullptr : dynamic_cast<const TModeFunc*>(kinds.Objects(at));
}

// The kinds whose location the "Properties" panel changes: a folder, a file, an alias or an ODBC
// source. A connection string is changed on the parameters tree.
bool locationKind(const TDBDef& Database) {
    switch (Database.DBtype) {
    case dbtParadox:
    case dbtDBase:
    case dbtFoxPro:
    case dbtAscii:
    case dbtExcel:
    case dbtAccess:
    case dbtODBC:
        return true;
    default:
        return Database.IsAlias;
    }
}

// The access box's caption of a database's kind.
QString accessCaptionOf(const TDBDef& Database) {
    // The alias flag is asked first because a database made from an alias is stored with the kind
    // it reaches, and that kind would name the wrong entry. Empty means that the access box offers
    // no such kind.
    if (Database.IsAlias)
        return QStringLiteral("BDE Alias");
    TStringListPlus kinds;
    AppendConnectionKinds(kinds);
    for (int i = 0; i < kinds.Count(); ++i)
        if (auto* kind = dynamic_cast<const TModeFunc*>(kinds.Objects(i));
            kind && kind->Kind == Database.DBtype)
            return kinds.Strings(i);
    return {};
}

} // namespace

TMediator::TMediator(IExplorerForm& Form, IData_IT* DataIntf, std::uint8_t Mode,
                     const QString& Name, TCheck& Checks, TModelManager& Manager,
                     TViewManager* View)
    : m_form(Form), m_data(DataIntf), m_mode(Mode), m_openName(Name), m_checks(Checks),
      m_manager(Manager), m_view(View) {
    // Mode 0 opens the named source, and the three names start equal so that a rename knows what
    // it starts from. Mode 1 leaves them empty until evOpen makes a new source.
    if (Mode == 0)
        State.SourceName = State.NewSourceName = State.OldSourceName = Name;
}

void TMediator::setList(const QStringList& List) {
    // Outcome is true for an empty list, not for a success. A list of blank strings counts as
    // empty too, although Lines still receives it.
    State.Outcome = List.join(QString()).trimmed().isEmpty();
    State.Lines = List;
}

void TMediator::setResult(bool Flag) {
    State.Result = Flag;
    LastResult = Flag;
}

QString TMediator::path() const {
    return State.DBType == dbtSQLServer ? State.ServerName : State.DatabasePath;
}

// Runs one numbered command on State: inputs are read from its fields, and answers go back there,
// to LastResult, LastCode or CurrentContext. Only the fields a command uses are touched, so Lines
// and Result can still hold the answer of an earlier one. An unknown code does nothing.
void TMediator::RunCommand(int Code) {
    TStateDlg& s = State;
    // the commands that add, change, move or delete definitions
    static constexpr int kChanging[] = {13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 30, 33, 37, 38};
    if (std::find(std::begin(kChanging), std::end(kChanging), Code) != std::end(kChanging))
        ModelChanged = true;
    // Copies the state into a fresh command object, so no outcome of an earlier creation carries
    // over. The meaning of the returned flag depends on the last level run: true is success for a
    // table or query, refusal for a database.
    auto create = [&](std::uint8_t Flags) {
        TCmdCreateDef command(m_manager, m_checks);
        command.SourceName = s.SourceName;
        command.Description = s.Description;
        command.Path = path();
        command.DatabaseName = s.DatabaseName;
        command.TableName = s.TableName;
        command.QueryName = s.QueryName;
        command.IsAlias = s.IsAlias;
        command.DBType = s.DBType;
        command.LoginRequired = s.LoginRequired;
        command.UserName = s.UserName;
        command.Password = s.Password;
        command.ConnectionString = s.ConnectionString;
        command.SqlLines = s.SqlLines;
        command.ResultTable = s.ResultTable;
        command.CreateDefinitions(m_describer, Flags);
        // A run that made nothing leaves the context of an earlier definition in place; a caller
        // that must tell the two apart resets it first, as the wizard's End does.
        if (command.CurrentContext)
            CurrentContext = std::move(command.CurrentContext);
        LastCode = command.ResultCode;
        return command.Result;
    };
    auto deleteDef = [&](TContext_GE& Context) {
        if (m_manager.GetDef(Context))
            m_manager.DeleteDef(Context);
    };
    auto tables = [&](const QString& Location, const QString& Mask) {
        QStringList names;
        TSessionDB session;
        session.Dico = &m_describer;
        session.GetTableNames(Location, Mask, names, s.DBType);
        setList(names);
    };
    switch (Code) {
    case 0:
        s.Name = GetSourceName(m_manager);
        break;
    case 1:
        setResult(CheckSource(m_manager, s.NewSourceName));
        break;
    case 2:
        setResult(CheckDefinitionName(s.QueryName, true));
        break;
    case 3: {
        TStringListPlus kinds;
        AppendConnectionKinds(kinds);
        QStringList captions;
        for (int i = 0; i < kinds.Count(); ++i)
            captions << kinds.Strings(i);
        setList(captions);
        break;
    }
    case 4: {
        QStringList names;
        // the persistent aliases of a driver the layer reads, never a work database's
        static const QStringList drivers{QStringLiteral("EXCEL"),    QStringLiteral("DBASE"),
                                         QStringLiteral("ASCIIDRV"), QStringLiteral("ACCESS"),
                                         QStringLiteral("PARADOX"),  QStringLiteral("FOXPRO"),
                                         QStringLiteral("ODBC"),     QStringLiteral("OLEDB"),
                                         QStringLiteral("ORACLE"),   QStringLiteral("INTRBASE")};
        TSessionDB().GetAliasNames(drivers, cfmPersistent, names);
        setList(names);
        break;
    }
    case 5: {
        QStringList names;
        TSessionDB().GetODBCAliasNames(names);
        names.sort(Qt::CaseInsensitive);
        setList(names);
        break;
    }
    case 6:
    case 8:
        tables(s.DatabasePath, s.FileMask);
        break;
    case 7:
        setList(GetTablesOfDirectory(s.DatabasePath, s.FileMask));
        break;
    case 9:
        tables(s.ServerName, s.DatabaseName);
        break;
    case 10:
        // Only an ASCII table has its structure file checked; for the other kinds the answer is
        // true without a look.
        setResult(s.DBType != dbtAscii ||
                  CheckStructureFile(s.TableName, s.IsAlias, s.DBType, s.DatabasePath));
        break;
    case 11:
        setList(GetTree(m_manager, s.SourceName, &s.ServerName, &s.DatabaseName));
        break;
    case 12:
        setList(GetParameterTree(m_manager, s.SourceName));
        break;
    case 13:
        create(cdSource);
        break;
    case 14:
        // Result is true when the database was refused, the reverse of the table and query
        // commands; evPath reads it that way.
        setResult(create(cdDatabase));
        break;
    case 15:
        setResult(create(cdTable));
        break;
    case 16: {
        TDBCtxt context(s.SourceName, s.CurrentDatabase);
        deleteDef(context);
        break;
    }
    case 17:
        // On a refusal at the source nothing below it is tried. Otherwise Result comes from the
        // table, the last level run.
        setResult(create(cdSource | cdDatabase | cdTable));
        break;
    case 18:
        if (TSourceDef* source = sourceDef(m_manager, s.SourceName))
            setList(source->Description.Texts());
        break;
    case 19:
        TSessionDB::GetDatabaseCaption(s.DatabaseName, path(), s.Name, s.IsAlias, s.DBType);
        break;
    case 20: {
        TTableCtxt context(s.SourceName, s.CurrentDatabase, s.TableName);
        deleteDef(context);
        break;
    }
    case 21: {
        TSrcCtxt context(s.SourceName);
        deleteDef(context);
        CurrentContext.reset();
        break;
    }
    case 22: {
        // The source is taken out under its old name, renamed with its databases and put back
        // under the new one. AddDef receives the object through CarriedSource, which takes over
        // its ownership, so moved is empty from there on.
        TSrcCtxt old(s.OldSourceName);
        std::unique_ptr<TModelObject> moved = m_manager.ExtractDef(old);
        auto* source = dynamic_cast<TSourceDef*>(moved.get());
        if (!source)
            break;
        source->Name = s.NewSourceName;
        // The databases are told the source's name too, and before the source goes back in, so
        // that the whole branch returns under the new name.
        for (int i = 0; i < source->DBList.Count(); ++i)
            if (auto* database = dynamic_cast<TDBDef*>(source->DBList.Objects(i)))
                database->SetSourceName(s.NewSourceName);
        TSrcCtxt renamed(s.NewSourceName);
        renamed.CarriedSource.Own(std::move(moved));
        m_manager.AddDef(renamed);
        CurrentContext = renamed.Duplicate(*m_manager.Model);
        s.SourceName = s.OldSourceName = s.NewSourceName;
        break;
    }
    case 23:
        if (TSourceDef* source = sourceDef(m_manager, s.SourceName)) {
            source->Description.Clear();
            for (const QString& line : s.Description)
                source->Description.Add(line);
        }
        break;
    case 24:
        updateDatabase();
        break;
    case 25:
        m_manager.Reload();
        break;
    case 26:
    case 34: {
        // the fields of the table or query of the database its node is under
        QStringList names;
        if (Code == 26) {
            TTableCtxt context(s.SourceName, s.CurrentDatabase, s.TableName);
            if (auto* table = dynamic_cast<TTableDef*>(m_manager.GetDef(context)))
                table->FieldList.GetNames(names);
        } else {
            TQueryCtxt context(s.SourceName, s.CurrentDatabase, s.QueryName);
            if (auto* query = dynamic_cast<TQueryDef*>(m_manager.GetDef(context)))
                query->QFieldList.GetNames(names);
        }
        setList(names);
        break;
    }
    case 27:
        if (m_data)
            CreateVariables(s.SourceName, Choices, *m_data);
        break;
    case 28:
        s.Name = m_manager.NewQueryName();
        break;
    case 29: {
        // the text runs on the query's own database
        const TDBDef* database = firstDatabase(m_manager, s.SourceName);
        // The query's own database wins; the source's first one serves only while none is set.
        // With neither, the result is false and nothing runs.
        const QString caption =
            s.FirstDatabase.isEmpty() && database ? database->Name : s.FirstDatabase;
        setResult(!caption.isEmpty() && runReadOnly(s.SqlLines.join(QLatin1Char('\n')), caption));
        break;
    }
    case 30:
        setResult(create(cdQuery));
        break;
    case 31:
        if (TDBDef* database = firstDatabase(m_manager, s.SourceName))
            useDatabase(database->Name);
        break;
    case 32:
        setResult(m_manager.QueryNameExists(s.QueryName));
        break;
    case 33: {
        TQueryCtxt context(s.SourceName, s.CurrentDatabase, s.QueryName);
        deleteDef(context);
        break;
    }
    case 35: {
        // the stored query runs as typed ones do: read-only, one statement, values bound
        TQueryCtxt context(s.SourceName, s.FirstDatabase, s.QueryName);
        auto* query = dynamic_cast<TQueryDef*>(m_manager.GetDef(context));
        setResult(query && runReadOnly(query->SQL.join(QLatin1Char('\n')), s.FirstDatabase));
        break;
    }
    case 36: {
        TQueryCtxt context(s.SourceName, s.FirstDatabase, s.QueryName);
        auto* query = dynamic_cast<TQueryDef*>(m_manager.GetDef(context));
        setResult(query != nullptr);
        if (query)
            setList(query->SQL);
        break;
    }
    case 37: {
        // the query under its current name takes the new text and the fields of its result; the
        // old one steps aside under a free name until the new one is made, so a refused one
        // leaves it as it was
        TQueryCtxt context(s.SourceName, s.FirstDatabase, s.QueryName);
        const bool existed = m_manager.GetDef(context) != nullptr;
        QString aside = s.QueryName;
        // Adds "~" until the name is free: Q1 becomes Q1~, or Q1~~ when Q1~ exists. That leaves Q1
        // itself free for the creation below, which makes the new query under that name.
        for (bool taken = true; taken;) {
            aside += QLatin1Char('~');
            TQueryCtxt other(s.SourceName, s.FirstDatabase, aside);
            taken = m_manager.GetDef(other) != nullptr;
        }
        if (existed)
            m_manager.RenameQuery(s.SourceName, s.FirstDatabase, s.QueryName, aside);
        const bool made = create(cdQuery);
        setResult(made);
        // With the new query made, the old one goes for good; otherwise it gets its name back. A
        // query that did not exist before needs neither.
        if (existed && made) {
            TQueryCtxt old(s.SourceName, s.FirstDatabase, aside);
            deleteDef(old);
        } else if (existed) {
            m_manager.RenameQuery(s.SourceName, s.FirstDatabase, aside, s.QueryName);
        }
        break;
    }
    case 38:
        m_manager.RenameQuery(s.SourceName, s.FirstDatabase, s.OldQueryName, s.QueryName);
        LastCode = 0;
        break;
    case 39:
        if (m_view)
            m_view->ForgetDatabase();
        break;
    default:
        break;
    }
}

// Runs one read-only statement on a database of the source and leaves its columns in ResultTable
// and its rows in ResultRows. The statement is checked before a connection is opened, and
// parameters are asked once there is a connection. A false answer may come without a message from
// here, as when the parameter dialog is cancelled or the database is not in the model.
bool TMediator::runReadOnly(const QString& Statement, const QString& DatabaseName) {
    TStateDlg& s = State;
    // Cleared first, so a run that fails early leaves neither the columns nor the rows of the one
    // before it.
    s.ResultTable = QSqlRecord();
    s.ResultRows.clear();
    if (!IsReadOnlySingleStatement(Statement)) {
        BeepMessageDlg(translated("SELECT command is only authorized!"), mtWarning);
        return false;
    }
    TDBCtxt context(s.SourceName, DatabaseName);
    auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context));
    if (!database)
        return false;
    const QString location = database->ConnectionString;
    if (database->DBtype == dbtADO || database->DBtype == dbtExcel || database->DBtype == dbtAccess)
        m_describer.ConnectADO(location, database->DBtype);
    else
        m_describer.ConnectBDE(location, database->DBtype);
    if (!m_describer.Connection)
        return false;
    // each parameter asked once by name and bound: its value never enters the text
    const std::vector<TSqlParameter> parameters = ScanSqlParameters(Statement);
    QString text = Statement;
    QVariantList values;
    if (!parameters.empty()) {
        const QStringList names = DistinctParameterNames(parameters);
        TFParamsDlg dialog(Statement, names);
        if (!dialog.Execute())
            return false;
        // The placeholders are positional, so a value is added per use, not per name. A statement
        // that uses id, day and id asks for two values, and the answers 7 and 3 are bound as 7, 3,
        // 7.
        for (const TSqlParameter& parameter : parameters)
            for (qsizetype i = 0; i < names.size(); ++i)
                if (names[i].compare(parameter.Name, Qt::CaseInsensitive) == 0)
                    values << dialog.Values.value(i);
        text = ReplaceSqlParameters(Statement, parameters,
                                    [](const QString&) { return QStringLiteral("?"); });
    }
    // the tables of a file database are named as their copies are
    QString prepared;
    if (!m_describer.Connection->PrepareStatement(text, prepared)) {
        BeepMessageDlg(m_describer.Connection->LastError(), mtWarning);
        return false;
    }
    QSqlQuery query(m_describer.Connection->ReadOnlyDatabase());
    // Forward-only has to be set before the statement runs. It spares the driver keeping rows for
    // going back, and the loop below reads straight through.
    query.setForwardOnly(true);
    bool ran = query.prepare(prepared);
    for (const QVariant& value : values)
        query.addBindValue(value);
    ran = ran && query.exec();
    if (!ran) {
        BeepMessageDlg(query.lastError().text(), mtWarning);
        return false;
    }
    // A statement that gives no rows is a failure here, since neither a grid nor a stored query's
    // fields could come of it.
    if (!query.isSelect())
        return false;
    // a column the answer gives from a file table's date keeps its kind, whatever its name
    s.ResultTable = m_describer.Connection->ResultRecord(query);
    QStringList header;
    for (int i = 0; i < s.ResultTable.count(); ++i)
        header << s.ResultTable.fieldName(i);
    s.ResultRows << header.join(QLatin1Char('\t'));
    // the grid shows what the statement gives, the first rows only
    constexpr int kShownRows = 200;
    for (int row = 0; row < kShownRows && query.next(); ++row) {
        QStringList cells;
        for (int i = 0; i < s.ResultTable.count(); ++i) {
            // Tabs separate the cells of a line, so a tab inside a value becomes a blank, or the
            // columns after it would shift.
            const QVariant value = query.value(i);
            // a truth value reads as one
            if (s.ResultTable.field(i).metaType().id() == QMetaType::Bool && !value.isNull())
                cells << translated(value.toBool() ? "True" : "False");
            else
                cells << value.toString().replace(QLatin1Char('\t'), QLatin1Char(' '));
        }
        s.ResultRows << cells.join(QLatin1Char('\t'));
    }
    return true;
}

void TMediator::showResult(bool Shown) {
    if (Shown)
        m_form.SetLines(QStringLiteral("dbgViewGrid"), State.ResultRows);
    m_form.SetText(QStringLiteral("NotebookQuery"),
                   Shown ? QStringLiteral("View") : QStringLiteral("Query"));
    m_form.SetVisible(QStringLiteral("btnSQL"), Shown);
    m_form.SetVisible(QStringLiteral("btnTest"), !Shown);
}

// Stores the edited location and login of CurrentDatabase. The folder, alias and caption checks
// come before the first field is written, so a refusal leaves the database as it was. Result
// starts false and turns true at the end, which covers the early returns. An empty or unchanged
// ConnectionString changes the login alone.
void TMediator::updateDatabase() {
    TStateDlg& s = State;
    setResult(false);
    TDBCtxt context(s.SourceName, s.CurrentDatabase);
    auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context));
    if (!database)
        return;
    const QString location = s.ConnectionString.trimmed();
    const bool moved = !location.isEmpty() && location != database->ConnectionString;
    QString caption = database->Name;
    TDBTypes kind = database->DBtype;
    if (moved) {
        if (RefusedAsWorkFolder(database->IsAlias, kind, location))
            return;
        if (database->IsAlias) {
            // another alias: the kind of its database, which the tables and queries must keep
            TAliasInfo alias;
            if (!FindAlias(location, cfmAll, alias)) {
                BeepMessageDlg(translated("BDE alias not found"), mtInformation);
                return;
            }
            // The kind may change while the database is empty; once it holds tables or queries, an
            // alias of another kind is refused.
            kind = TSessionDB().GetAliasDBType(location);
            if (kind != database->DBtype &&
                (database->TblList.Count() > 0 || database->QueryList.Count() > 0)) {
                BeepMessageDlg(translated("This alias reaches another kind of database: the "
                                          "tables and queries would not follow."),
                               mtWarning);
                return;
            }
        }
        // A new location gives a new caption, and it must not be that of another database. The
        // comparison leaves out the database itself, whose caption may differ in case alone.
        TSessionDB::GetDatabaseCaption(location, location, caption, database->IsAlias, kind);
        TDBCtxt other(s.SourceName, caption);
        if (caption.compare(database->Name, Qt::CaseInsensitive) != 0 && m_manager.GetDef(other)) {
            BeepMessageDlg(translated("DB already selected"), mtInformation);
            return;
        }
        database->ConnectionString = location;
        database->DBtype = kind;
    }
    database->LoginPrompt = s.LoginRequired;
    database->UserName = s.LoginRequired ? s.UserName : QStringLiteral("<>");
    database->Password = s.LoginRequired ? s.Password : QString();
    if (caption != database->Name) {
        // Contexts find the database by its caption, so the caption is not changed in place: the
        // object is taken out under the old one, renamed and added again through CarriedDB. It is
        // the same object, with its tables and queries.
        std::unique_ptr<TModelObject> owned = m_manager.ExtractDef(context);
        if (auto* moving = dynamic_cast<TDBDef*>(owned.get()))
            moving->SetName(caption);
        TDBCtxt renamed(s.SourceName, caption);
        renamed.CarriedDB.Own(std::move(owned));
        m_manager.AddDef(renamed);
    }
    TDBCtxt now(s.SourceName, caption);
    CurrentContext = now.Duplicate(*m_manager.Model);
    s.CurrentDatabase = caption;
    setResult(true);
}

// Opens the panel on the selected database to change where it lies. A selected table or query, or
// a kind that locationKind turns down, opens nothing.
void TMediator::openProperties() {
    TStateDlg& s = State;
    const QStringList selected = m_form.Selected(QStringLiteral("TreeviewDB_Table"));
    if (selected.isEmpty() || treeEntry(selected.first()).second != 0)
        return;
    const QString name = treeEntry(selected.first()).first;
    TDBCtxt context(s.SourceName, name);
    const auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context));
    if (!database || !locationKind(*database))
        return;
    s.CurrentDatabase = name;
    s.NewDatabase = false;
    RunCommand(3);
    m_form.SetLines(QStringLiteral("Combo_Database_Access"), s.Lines);
    m_form.SetText(QStringLiteral("Combo_Database_Access"), accessCaptionOf(*database));
    // Reads back the caption set just above, so that line has to come first. It also derives
    // IsAlias from the box, and the stored flag is put over that afterwards.
    readAccessKind();
    s.IsAlias = database->IsAlias;
    m_form.SetVisible(QStringLiteral("Define"), false);
    m_form.SetVisible(QStringLiteral("btnConnect"), false);
    m_form.SetVisible(QStringLiteral("Refresh"), false);
    m_form.SetVisible(QStringLiteral("Browse"), !s.FileMask.isEmpty());
    showPathLabel();
    showDatabasePath(database->ConnectionString);
    m_form.SetLines(QStringLiteral("LBx_Table"), {});
    // the kind stays: its tables and queries would not follow another one
    m_form.SetEnabled(QStringLiteral("Combo_Database_Access"), false);
    m_form.SetEnabled(QStringLiteral("Combo_Path_DB"), true);
    // From here on evPath goes to moveDatabase, until closePanel clears the name.
    m_propertiesDatabase = name;
    openPanel(QStringLiteral("Table"));
}

// Answers a path entered in the "Properties" panel. A data source name or an alias is no file and
// skips the check on the disk; the other locations must exist before the model is touched.
void TMediator::moveDatabase() {
    TStateDlg& s = State;
    const QString location = m_form.Text(QStringLiteral("Combo_Path_DB")).trimmed();
    TDBCtxt context(s.SourceName, m_propertiesDatabase);
    const auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context));
    if (!database || location.isEmpty())
        return;
    // a folder or a file kind needs one that is there
    const bool pathKind = !database->IsAlias && database->DBtype != dbtODBC;
    if (pathKind && !QFileInfo::exists(location)) {
        BeepMessageDlg(translated("Specified path not found"), mtInformation);
        return;
    }
    // movedTo takes the name by reference and puts the new caption into it, so the panel stays on
    // the same database and a second move finds it.
    if (!movedTo(m_propertiesDatabase, location))
        return;
    s.DatabasePath = s.DatabaseName = location;
    refreshTrees();
    listTables();
}

// Writes one edited line of the parameters tree back to the form; the model is not touched until
// readBackParameters. The label picks the rule, and lines at level 0 are database captions, which
// cannot be edited here. Typed passwords and connection strings that hold one are kept by caption
// in the mediator, since the tree does not show them.
void TMediator::commitParameter() {
    TStateDlg& s = State;
    const QString typed = s.ParamText;
    s.ParamText.clear(); // a typed secret leaves the state at once
    QStringList lines = m_form.Lines(QStringLiteral("TVPrameters"));
    const int at = s.ParamLine;
    if (at < 0 || at >= lines.size() || levelOf(lines[at]) == 0)
        return;
    // Walks up to the nearest unindented line, the database the parameter belongs to. The test on
    // top stops it at the first line if there is none.
    int top = at;
    while (top > 0 && levelOf(lines[top]) > 0)
        --top;
    const QString database = lines[top].trimmed();
    const int level = levelOf(lines[at]);
    const QString indent = lines[at].left(level);
    const auto [label, value] = parameterOf(lines[at]);
    const QString separator = QStringLiteral(": ");
    const QString yes = translated("Yes");
    if (label == translated("Login")) {
        const bool was = value == yes;
        const bool now = typed == yes;
        lines[at] = indent + label + separator + (now ? yes : translated("No"));
        // Yes to No removes the deeper lines below, User and Password, and forgets a typed
        // password. No to Yes puts the two lines in.
        if (was && !now) {
            while (at + 1 < lines.size() && levelOf(lines[at + 1]) > level)
                lines.removeAt(at + 1);
            m_typedPasswords.remove(database);
        } else if (!was && now) {
            const QString child = indent + QLatin1Char('\t');
            // Both go in at the same place, so the later insert ends up above: Password first,
            // then User, gives User over Password.
            lines.insert(at + 1, child + translated("Password") + separator);
            lines.insert(at + 1, child + translated("User") + separator);
        }
    } else if (label == translated("Password")) {
        // only typed text replaces a password: an editor left empty keeps the stored one
        if (typed.isEmpty())
            return;
        m_typedPasswords[database] = typed;
        lines[at] = indent + label + separator + PasswordMask;
    } else if (label == translated("User")) {
        lines[at] = indent + label + separator + typed.trimmed();
    } else if (label == translated("Parameters")) {
        // the line never shows a password: one typed into the string waits apart
        const QString text = typed.trimmed();
        // When the shown form differs from the typed text, the full string is kept for
        // editedConnection. A string equal to its shown form needs no second copy, and one left
        // from an earlier edit is removed.
        const QString shown = ShownConnection(text);
        if (shown != text)
            m_typedConnections[database] = text;
        else
            m_typedConnections.remove(database);
        lines[at] = indent + label + separator + shown;
    } else {
        return;
    }
    m_form.SetLines(QStringLiteral("TVPrameters"), lines);
    // DatabasePath carries the caption here, not a path: readBackParameters looks up the database
    // by it.
    s.DatabasePath = database;
}

// Takes the lines of one database from the tree and stores them through command 24. It works on
// the database whose caption commitParameter left in DatabasePath, so that method comes first. A
// database missing from the tree or the model ends it without a change.
void TMediator::readBackParameters() {
    TStateDlg& s = State;
    const QStringList lines = m_form.Lines(QStringLiteral("TVPrameters"));
    const int top = static_cast<int>(lines.indexOf(s.DatabasePath));
    TDBCtxt context(s.SourceName, s.DatabasePath);
    auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context));
    if (top < 0 || !database)
        return;
    // Login and user start empty and are filled from the lines, so a database without a Login line
    // ends up without a login. The connection starts from the stored string and stays so unless a
    // Parameters line is found.
    s.LoginRequired = false;
    s.UserName.clear();
    s.ConnectionString = database->ConnectionString;
    bool masked = false;
    for (int i = top + 1; i < lines.size() && levelOf(lines[i]) > 0; ++i) {
        const auto [label, value] = parameterOf(lines[i]);
        if (label == translated("Login"))
            s.LoginRequired = value == translated("Yes");
        else if (label == translated("User"))
            s.UserName = value.trimmed();
        else if (label == translated("Password"))
            masked = value == PasswordMask;
        else if (label == translated("Parameters"))
            s.ConnectionString = editedConnection(*database, value.trimmed());
    }
    // the tree never holds a password: a typed one, else the stored one while asterisks show
    const auto typed = m_typedPasswords.constFind(s.DatabasePath);
    // Three cases: a typed password wins, asterisks in the tree mean the stored one, and anything
    // else means none.
    s.Password = typed != m_typedPasswords.constEnd() ? *typed
                 : masked                             ? database->Password
                                                      : QString();
    s.CurrentDatabase = s.DatabasePath;
    RunCommand(24);
    s.Password.clear();
    // the string is the database's now: a later new database takes none of it
    s.ConnectionString.clear();
    // a refused string is not kept: the tree shows the stored one again
    m_typedConnections.remove(s.DatabasePath);
    if (LastResult)
        m_typedPasswords.remove(s.DatabasePath);
    refreshTrees();
}

// Finds the full string behind the text of a Parameters line. A kept string counts only while its
// shown form still equals that line, so one from an earlier edit does not come back. If the result
// equals the shown form of the stored string, the stored one is returned and updateDatabase sees
// no move. A stored location without "=", such as a folder, is replaced by the edited text as it
// stands.
QString TMediator::editedConnection(const TDBDef& Database, const QString& Shown) const {
    const QString& stored = Database.ConnectionString;
    const auto typed = m_typedConnections.constFind(State.DatabasePath);
    const QString edited =
        typed != m_typedConnections.constEnd() && ShownConnection(*typed) == Shown ? *typed : Shown;
    // the shown text stands for the stored one
    if (edited == ShownConnection(stored))
        return stored;
    // only a typed password replaces one the string holds
    return stored.contains(QLatin1Char('=')) ? WithStoredPasswords(edited, stored) : edited;
}

// Both tree commands answer in State.Lines, so the first list has to reach the form before the
// second command runs. Callers that still need Lines must keep a copy.
void TMediator::refreshTrees() {
    RunCommand(11);
    m_form.SetLines(QStringLiteral("TreeviewDB_Table"), State.Lines);
    RunCommand(12);
    m_form.SetLines(QStringLiteral("TVPrameters"), State.Lines);
    // a node's buttons wait for its selection again
    if (MayClose)
        lockTree(false);
}

void TMediator::readAccessKind() {
    // A caption of no known kind leaves DBType and FileMask as they were. An alias gives dbtAlias
    // here, while a stored alias database has the kind it reaches.
    const QString caption = m_form.Text(QStringLiteral("Combo_Database_Access"));
    if (const TModeFunc* kind = kindOf(caption)) {
        State.DBType = kind->Kind;
        State.FileMask = kind->FileMask;
    }
    State.IsAlias = State.DBType == dbtAlias;
}

// Picks the listing command by access kind: 7 lists a folder, 9 goes by the server name, and 6 and
// 8 share one body that asks a session for DatabasePath. The answer is State.Lines, sorted in
// place without case and with numbers by value, so T2 comes before T10.
QStringList TMediator::tableNames() {
    switch (State.DBType) {
    case dbtStandard:
    case dbtParadox:
    case dbtDBase:
    case dbtAscii:
        RunCommand(7);
        break;
    case dbtSQLServer:
        RunCommand(9);
        break;
    case dbtADO:
    case dbtExcel:
    case dbtAccess:
    case dbtInterbase:
        RunCommand(6);
        break;
    default:
        RunCommand(8);
        break;
    }
    // lists are sorted by name, whatever order the engine gives
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(State.Lines.begin(), State.Lines.end(), collator);
    return State.Lines;
}

// When CurrentDatabase is not in the model, the full list is offered. Names are compared without
// regard to case, and State.Lines keeps the unreduced list.
void TMediator::listTables() {
    QStringList names = tableNames();
    // the tables the database holds already are not offered again
    TDBCtxt context(State.SourceName, State.CurrentDatabase);
    if (const auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context))) {
        QStringList listed;
        database->TblList.GetNames(listed);
        names.removeIf(
            [&](const QString& Name) { return listed.contains(Name, Qt::CaseInsensitive); });
    }
    m_form.SetLines(QStringLiteral("LBx_Table"), names);
}

// MayClose false is the mark of an open panel: deletion and tree selection are ignored and evOk
// warns, until closePanel sets it back.
void TMediator::openPanel(const QString& Page) {
    MayClose = false;
    m_panelPage = Page;
    lockTree(true);
    m_form.SetVisible(QStringLiteral("GBx_DBConnect"), true);
    m_form.SetText(QStringLiteral("NoteBook"), Page);
    m_form.SetEnabled(QStringLiteral("NoteBook"), true);
}

// Ends a panel of either page, after a success as well as on evBack, and brings the shared names
// and boxes to their resting state. The three database names are what evPath decides by, so one
// left over would send the next panel's path to the wrong database.
void TMediator::closePanel() {
    MayClose = true;
    m_panelDatabase.clear();
    m_propertiesDatabase.clear();
    m_openedDatabase.clear();
    m_panelPage.clear();
    State.NewDatabase = true;
    // the boxes a panel on an existing database held fixed
    for (const char* control :
         {"Combo_Database_Access", "Combo_Path_DB", "Btn_GetTable", "NoteBook"})
        m_form.SetEnabled(QString::fromLatin1(control), true);
    lockTree(false);
    m_form.SetVisible(QStringLiteral("GBx_DBConnect"), false);
    m_form.SetLines(QStringLiteral("LBx_Table"), {});
}

// The tree stays disabled while it is empty, even when unlocked. The buttons that act on a node go
// off in both cases, because after a refill no node is known to be selected; evTreeSelect turns on
// those that fit.
void TMediator::lockTree(bool Locked) {
    const QStringList tree = m_form.Lines(QStringLiteral("TreeviewDB_Table"));
    m_form.SetEnabled(QStringLiteral("TreeviewDB_Table"), !Locked && !tree.isEmpty());
    for (const char* control : {"Add", "btnAddQuery"})
        m_form.SetEnabled(QString::fromLatin1(control), !Locked);
    for (const char* control : {"btnModifyQuery", "Modify", "btnDelete", "Selectionned_fields"})
        m_form.SetEnabled(QString::fromLatin1(control), false);
}

TDBDef* TMediator::databaseDef(const QString& Caption) const {
    if (Caption.isEmpty())
        return nullptr;
    TDBCtxt context(State.SourceName, Caption);
    return dynamic_cast<TDBDef*>(m_manager.GetDef(context));
}

// Prepares the panel for a database that does not exist yet. CurrentDatabase and m_panelDatabase
// are emptied and NewDatabase is set, so that evPath takes its first-path branch.
void TMediator::openNewDatabase(const QString& Page) {
    TStateDlg& s = State;
    RunCommand(3);
    m_form.SetLines(QStringLiteral("Combo_Database_Access"), s.Lines);
    s.NewDatabase = true;
    m_panelDatabase.clear();
    s.CurrentDatabase.clear();
    s.DatabasePath.clear();
    openPanel(Page);
    for (const char* control : {"Combo_Database_Access", "Combo_Path_DB", "Btn_GetTable"})
        m_form.SetEnabled(QString::fromLatin1(control), true);
    m_form.SetText(QStringLiteral("Combo_Path_DB"), QString());
    // the first access kind, as if chosen
    m_form.SetText(QStringLiteral("Combo_Database_Access"), s.Lines.value(0));
    accessKindChosen();
}

// Adjusts the panel to the chosen kind: which buttons show, which label stands at the path and
// what the path box offers. Aliases come from command 4 and data sources from command 5; the other
// kinds start with an empty list.
void TMediator::accessKindChosen() {
    TStateDlg& s = State;
    readAccessKind();
    m_form.SetVisible(QStringLiteral("Define"), s.DBType == dbtAlias);
    // a folder for the file kinds, a workbook or an Access file: the others name no path
    m_form.SetVisible(QStringLiteral("Browse"), !s.FileMask.isEmpty());
    // "OLE DB Database" and "Oracle" hold an ODBC connection string, put together in its window
    m_form.SetVisible(QStringLiteral("btnConnect"), s.DBType == dbtADO || s.DBType == dbtOracle);
    // the aliases and data sources are read again on "Refresh"
    m_form.SetVisible(QStringLiteral("Refresh"), s.DBType == dbtAlias || s.DBType == dbtODBC);
    showPathLabel();
    // the tables listed were those of another kind's path
    m_form.SetLines(QStringLiteral("LBx_Table"), {});
    if (s.DBType == dbtAlias || s.DBType == dbtODBC) {
        RunCommand(s.DBType == dbtAlias ? 4 : 5);
        if (s.DBType == dbtAlias) {
            // an alias whose database holds tables or queries is used already
            QStringList used;
            const QStringList lines = m_form.Lines(QStringLiteral("TreeviewDB_Table"));
            // A database line directly followed by a deeper line has content. Its caption is cut
            // to the name part, which is compared with the alias names; the last line of the tree
            // cannot have children, hence i + 1.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                if (levelOf(lines[i]) == 0 && levelOf(lines[i + 1]) > 0)
                    used << captionName(lines[i].trimmed());
            s.Lines.removeIf([&](const QString& Alias) { return used.contains(Alias); });
        }
        m_form.SetLines(QStringLiteral("Combo_Path_DB"), s.Lines);
    } else {
        m_form.SetLines(QStringLiteral("Combo_Path_DB"), {});
    }
    // a connection string is put together anew: the empty database of another one goes
    if ((s.DBType == dbtADO || s.DBType == dbtOracle) && !m_panelDatabase.isEmpty()) {
        // A made database of another kind is given up here, and NewDatabase makes the next string
        // create one. dropPanelDatabase itself spares a database that holds tables or queries.
        const TDBDef* made = databaseDef(m_panelDatabase);
        if (!made || made->DBtype != s.DBType) {
            dropPanelDatabase();
            s.NewDatabase = true;
        }
    }
}

// Exactly one of the four labels shows: the last branch catches the folder kinds and whatever else
// is not named.
void TMediator::showPathLabel() {
    const TDBTypes kind = State.DBType;
    const char* const shown = kind == dbtAlias || kind == dbtODBC   ? "L_DBName"
                              : kind == dbtADO || kind == dbtOracle ? "L_ServerName"
                              : kind == dbtExcel || kind == dbtAccess || kind == dbtInterbase
                                  ? "L_FileName"
                                  : "L_Directory";
    for (const char* label : {"L_Directory", "L_DBName", "L_FileName", "L_ServerName"})
        m_form.SetVisible(QString::fromLatin1(label), qstrcmp(label, shown) == 0);
    m_form.SetText(QStringLiteral("L_ServerName"),
                   translated(kind == dbtADO ? "Connection String" : "Server name :"));
}

void TMediator::selectFirstDatabase() {
    RunCommand(31);
    State.CurrentDatabase = State.FirstDatabase;
}

// Loads a stored database into the state, kind included. Unlike showDatabase it takes the kind an
// alias reaches, not dbtAlias. A caption not in the model leaves the state alone.
void TMediator::useDatabase(const QString& Caption) {
    TStateDlg& s = State;
    TDBCtxt context(s.SourceName, Caption);
    const auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context));
    if (!database)
        return;
    CurrentContext = context.Duplicate(*m_manager.Model);
    s.FirstDatabase = s.CurrentDatabase = database->Name;
    s.DatabasePath = s.DatabaseName = database->ConnectionString;
    s.DBType = database->DBtype;
    s.IsAlias = database->IsAlias;
    s.FileMask = FileMaskOfKind(database->DBtype);
}

// Selected starts with the node's own line and may name its parents after it; the first unindented
// one is the database. The fallback takes the first tree line equal to the node's, so the form has
// to name the parent when two databases hold a table of the same name.
QString TMediator::selectedDatabase(const QStringList& Selected) const {
    if (Selected.isEmpty())
        return {};
    if (levelOf(Selected.first()) == 0)
        return Selected.first().trimmed();
    for (qsizetype i = 1; i < Selected.size(); ++i)
        if (levelOf(Selected[i]) == 0)
            return Selected[i].trimmed();
    // a form that names no parent: the database line above the node's line
    const QStringList lines = m_form.Lines(QStringLiteral("TreeviewDB_Table"));
    QString database;
    for (const QString& line : lines) {
        if (levelOf(line) == 0)
            database = line.trimmed();
        else if (line == Selected.first())
            return database;
    }
    return {};
}

// Looks in the tree, not in the model, and compares without case. A hit also empties the path box
// and tells the user, so the caller only has to stop.
bool TMediator::databaseListed(const QString& Caption) {
    for (const QString& line : m_form.Lines(QStringLiteral("TreeviewDB_Table")))
        if (levelOf(line) == 0 && line.trimmed().compare(Caption, Qt::CaseInsensitive) == 0) {
            m_form.SetText(QStringLiteral("Combo_Path_DB"), QString());
            BeepMessageDlg(translated("DB already selected"), mtInformation);
            return true;
        }
    return false;
}

// Opens the panel on the first database of the tree to add tables to it. The access kind is tested
// before the panel changes: a kind the box does not offer opens nothing.
void TMediator::openDatabase() {
    TStateDlg& s = State;
    QString caption;
    for (const QString& line : m_form.Lines(QStringLiteral("TreeviewDB_Table")))
        if (levelOf(line) == 0) {
            caption = line.trimmed();
            break;
        }
    const TDBDef* database = databaseDef(caption);
    if (!database)
        return;
    // only a kind the access box offers
    const QString access = accessCaptionOf(*database);
    RunCommand(3);
    if (access.isEmpty() || !s.Lines.contains(access))
        return;
    showDatabase(*database);
    openPanel(QStringLiteral("Table"));
    listTables();
}

// Puts an existing database on the panel with its boxes fixed. A kind the access box does not
// offer leaves the box blank and takes kind and mask from the database instead; the return value
// tells which it was.
bool TMediator::showDatabase(const TDBDef& Database) {
    TStateDlg& s = State;
    const QString access = accessCaptionOf(Database);
    RunCommand(3);
    const bool offered = !access.isEmpty() && s.Lines.contains(access);
    m_form.SetLines(QStringLiteral("Combo_Database_Access"), s.Lines);
    m_form.SetText(QStringLiteral("Combo_Database_Access"), offered ? access : QString());
    if (offered) {
        readAccessKind();
    } else {
        s.DBType = Database.DBtype;
        s.FileMask = FileMaskOfKind(Database.DBtype);
    }
    s.IsAlias = Database.IsAlias;
    s.NewDatabase = false;
    s.CurrentDatabase = Database.Name;
    s.DatabasePath = s.DatabaseName = Database.ConnectionString;
    showDatabasePath(Database.ConnectionString);
    showPathLabel();
    for (const char* control : {"Define", "Browse", "btnConnect", "Refresh"})
        m_form.SetVisible(QString::fromLatin1(control), false);
    // the database stays as it is
    for (const char* control : {"Combo_Database_Access", "Combo_Path_DB", "Btn_GetTable"})
        m_form.SetEnabled(QString::fromLatin1(control), false);
    // While this name is set, evPath ignores the path box, which shows the location without its
    // passwords.
    m_openedDatabase = Database.Name;
    return offered;
}

void TMediator::openQuery(const TDBDef& Database) {
    TStateDlg& s = State;
    const QString caption = Database.Name;
    showDatabase(Database);
    // the state's kind is the access box's; the query stays with the database it names
    s.FirstDatabase = s.CurrentDatabase = caption;
    openPanel(QStringLiteral("Query"));
}

// Tells whether the panel's database can follow to Path instead of being replaced. An alias is
// compared by the kind of database it reaches, since State.DBType is only dbtAlias then. No panel
// database gives false.
bool TMediator::panelKeepsKind(const QString& Path) const {
    const TStateDlg& s = State;
    const TDBDef* made = databaseDef(m_panelDatabase);
    if (!made || made->IsAlias != s.IsAlias)
        return false;
    return s.IsAlias ? made->DBtype == TSessionDB().GetAliasDBType(Path) : made->DBtype == s.DBType;
}

// Gives up the database the panel made. It leaves the model only while it holds neither tables nor
// queries, but the panel forgets it in both cases, so the next path starts afresh.
void TMediator::dropPanelDatabase() {
    TStateDlg& s = State;
    if (m_panelDatabase.isEmpty())
        return;
    const TDBDef* made = databaseDef(m_panelDatabase);
    if (made && made->TblList.Count() == 0 && made->QueryList.Count() == 0) {
        s.CurrentDatabase = m_panelDatabase;
        RunCommand(16);
        refreshTrees();
    }
    m_panelDatabase.clear();
    if (m_panelPage == QLatin1String("Query")) {
        // a query tested on the panel's database is tested again on the next one
        s.FirstDatabase.clear();
        s.CurrentDatabase.clear();
        s.QueryTested = false;
        m_form.SetEnabled(QStringLiteral("NoteBook"), false);
    }
}

// Fills the box's list first and its text second; the list holds the aliases or data sources and
// is empty for the other kinds. It reads IsAlias and DBType, which the caller must have set, and
// may overwrite State.Lines.
void TMediator::showDatabasePath(const QString& Location) {
    TStateDlg& s = State;
    if (s.IsAlias || s.DBType == dbtODBC) {
        RunCommand(s.IsAlias ? 4 : 5);
        m_form.SetLines(QStringLiteral("Combo_Path_DB"), s.Lines);
    } else {
        m_form.SetLines(QStringLiteral("Combo_Path_DB"), {});
    }
    // a connection string shows without its passwords, which stay in the model
    m_form.SetText(QStringLiteral("Combo_Path_DB"), ShownConnection(Location));
}

// Moves a database through command 24, which reads location and login from the state; the stored
// login is copied in so that it survives. On success Database receives the caption of the new
// location, and on failure it stays as it was.
bool TMediator::movedTo(QString& Database, const QString& Location) {
    TStateDlg& s = State;
    TDBCtxt context(s.SourceName, Database);
    const auto* database = dynamic_cast<TDBDef*>(m_manager.GetDef(context));
    if (!database)
        return false;
    // the location changes, the login stays as it is
    s.CurrentDatabase = Database;
    s.ConnectionString = Location;
    s.LoginRequired = database->LoginPrompt;
    s.UserName = database->UserName;
    s.Password = database->Password;
    RunCommand(24);
    // Cleared on success and failure alike, so neither the password nor the string reaches a later
    // creation.
    s.Password.clear();
    s.ConnectionString.clear();
    if (!LastResult)
        return false;
    Database = s.CurrentDatabase;
    return true;
}

bool TMediator::queryNameValid() {
    TStateDlg& s = State;
    s.QueryName = m_form.Text(QStringLiteral("edQueryName")).trimmed();
    RunCommand(2);
    if (!LastResult)
        BeepMessageDlg(translated("Invalid query name"), mtWarning);
    return LastResult;
}

// Nothing is taken as long as the query keeps its own name, compared as SameIniName does. For a
// new query OldQueryName is empty, and the check runs on its name whatever it is.
bool TMediator::queryNameTaken() {
    TStateDlg& s = State;
    // a query keeps its own name; any other query's name is taken
    if (!s.OldQueryName.isEmpty() && SameIniName(s.QueryName, s.OldQueryName))
        return false;
    RunCommand(32);
    if (!LastResult)
        return false;
    BeepMessageDlg(translated("This name already exists"), mtWarning);
    return true;
}

void TMediator::HandleEvent(int Code) {
    TStateDlg& s = State;
    switch (Code) {
    case evOpen:
        if (m_mode == 1) {
            RunCommand(0);
            s.SourceName = s.NewSourceName = s.OldSourceName = s.Name;
            RunCommand(13); // the new source is made at once, empty
        } else {
            RunCommand(18);
            s.Description = s.Lines;
            m_form.SetLines(QStringLiteral("Comment"), s.Description);
        }
        m_form.SetText(QStringLiteral("Name_Source"), s.SourceName);
        refreshTrees();
        closePanel();
        break;
    case evNewDatabase:
        openNewDatabase(QStringLiteral("Table"));
        break;
    case evOpenDatabase:
        openDatabase();
        break;
    case evAccessKind:
        accessKindChosen();
        break;
    case evPath: {
        // The same box serves three panels: "Properties" moves its database, a panel on an
        // existing one ignores the text, and a panel for a new one goes on below.
        if (!m_propertiesDatabase.isEmpty()) {
            moveDatabase();
            break;
        }
        // only a panel for a new database takes a path: one on an existing database keeps it
        if (MayClose || !m_openedDatabase.isEmpty())
            break;
        readAccessKind();
        // the tables listed were the last path's
        m_form.SetLines(QStringLiteral("LBx_Table"), {});
        // For text that FolderOfLocation takes as a folder, C:/data/ becomes C:/data, while a lone
        // / keeps its one character. Other text is left as typed.
        QString path = m_form.Text(QStringLiteral("Combo_Path_DB")).trimmed();
        // a folder is one database, written with a final separator or without
        if (!s.IsAlias && !FolderOfLocation(false, s.DBType, path).isEmpty())
            while (path.size() > 1 &&
                   (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
                path.chop(1);
        if (path.isEmpty())
            break;
        // no data source uses a work database's folder, named as a folder or by an alias
        if (RefusedAsWorkFolder(s.IsAlias, s.DBType, path)) {
            s.DatabasePath.clear();
            break;
        }
        s.DatabasePath = s.DatabaseName = path;
        RunCommand(19);
        // Command 19 leaves the caption for the new path in Name. It is copied, since further
        // commands below work on the same state.
        const QString caption = s.Name;
        const TDBDef* made = databaseDef(m_panelDatabase);
        const bool holds = made && (made->TblList.Count() > 0 || made->QueryList.Count() > 0);
        // Three ways lead on from here. A first path makes a database; a path of the same kind
        // moves the panel's empty one; another kind, or a new caption while the database holds
        // tables or queries, starts a second one. The last case turns into the first by setting
        // NewDatabase.
        if (!s.NewDatabase && (!panelKeepsKind(path) || (holds && caption != m_panelDatabase))) {
            // another access kind or alias flag, or another place for a database that holds
            // tables already: a new database is made, as a first path makes one; the panel's
            // keeps its tables, or goes when it holds none
            if (databaseListed(caption)) {
                s.DatabasePath.clear();
                break;
            }
            dropPanelDatabase();
            s.NewDatabase = true;
        }
        if (s.NewDatabase) {
            // only the panel's first path makes a database, and never a second of a caption
            if (databaseListed(caption)) {
                s.DatabasePath.clear();
                break;
            }
            s.CurrentDatabase = caption;
            s.Pending = false;
            RunCommand(14);
            // Command 14 answers true when it refused. Pending keeps that, NewDatabase stays true
            // and the next path tries again.
            s.Pending = s.Result;
            if (s.Pending)
                break;
            s.NewDatabase = false;
            // Remembered so that evBack can take the database away again if nothing was added.
            m_panelDatabase = s.CurrentDatabase;
        } else if (caption != s.CurrentDatabase && !movedTo(m_panelDatabase, path)) {
            // later paths move the panel's database while it holds nothing
            break;
        }
        if (m_panelPage == QLatin1String("Query")) {
            // the query goes on the database the panel made, tested there again
            s.FirstDatabase = s.CurrentDatabase = m_panelDatabase;
            s.QueryTested = false;
            m_form.SetEnabled(QStringLiteral("NoteBook"), true);
        }
        refreshTrees();
        listTables();
        break;
    }
    case evAddAll:
        s.AddAll = true;
        break;
    case evAddTables: {
        // evAddAll only sets the flag for this one run, which clears it again, also when no table
        // was chosen.
        const QStringList chosen = s.AddAll ? m_form.Lines(QStringLiteral("LBx_Table"))
                                            : m_form.Selected(QStringLiteral("LBx_Table"));
        s.AddAll = false;
        if (chosen.isEmpty()) {
            BeepMessageDlg(translated("Select a table to add"), mtWarning);
            LastResult = false;
            break;
        }
        LastResult = true;
        LastCode = 0;
        bool added = false;
        // Stops at the first table that fails: command 10 checks its structure file, command 15
        // creates it, and codes 9 and 10 are looked at as well as the result. The tables before it
        // stay added.
        for (const QString& table : chosen) {
            s.TableName = table;
            RunCommand(10);
            if (LastResult)
                RunCommand(15);
            if (!LastResult || LastCode == 9 || LastCode == 10)
                break;
            added = true;
        }
        if (added)
            refreshTrees();
        // a refused table keeps the panel open on the tables left, its reason told
        if (LastResult && LastCode == 0)
            closePanel();
        else if (added)
            listTables();
        break;
    }
    case evBack:
        // a database this panel made and nothing was added to goes again
        dropPanelDatabase();
        closePanel();
        break;
    case evOk:
        // the connection panel is finished first
        if (!MayClose)
            BeepMessageDlg(translated(m_panelPage == QLatin1String("Query")
                                          ? "You must cancel or validate a query !"
                                          : "You must cancel or select a table !"),
                           mtWarning);
        break;
    case evCancel:
        m_cancelled = true;
        break;
    case evClose: {
        // Outcome is true for an empty tree, so it tells whether the source has a database. A new
        // source is deleted when it has none or was cancelled; an existing one stays and just
        // gives mrCancel.
        RunCommand(11);
        const bool noDatabase = s.Outcome;
        if (m_mode == 1 && (noDatabase || m_cancelled)) {
            // a new source the user gave up leaves nothing behind
            RunCommand(21);
            ModalResult = mrCancel;
        } else {
            ModalResult = m_cancelled || noDatabase ? mrCancel : mrOk;
        }
        if (ModalResult == mrOk)
            RunCommand(27);
        break;
    }
    case evDelete: {
        // nothing goes while the panel works on the tree's databases
        const QStringList selected = m_form.Selected(QStringLiteral("TreeviewDB_Table"));
        if (selected.isEmpty() || !MayClose)
            break;
        // kind indexes the questions and picks the delete command: 0 runs 16, 1 runs 20, 2 runs
        // 33.
        const auto [name, kind] = treeEntry(selected.first());
        static const char* const questions[] = {"Do you really want to delete the database : %s ?",
                                                "Do you really want to delete the table : %s ?",
                                                "Do you really want to delete the query : %s ?"};
        const QString text = translated(questions[kind]).replace(QLatin1String("%s"), name);
        if (messages().messageBox(text, translated("Confirm"), mtConfirmation, mbYesNo) != mrYes) {
            m_form.SetEnabled(QStringLiteral("btnDelete"), false);
            m_form.SetEnabled(QStringLiteral("Selectionned_fields"), false);
            m_form.SetEnabled(QStringLiteral("Add"), true);
            m_form.SetEnabled(QStringLiteral("btnAddQuery"), true);
            break;
        }
        // a table or query of the database its node is under
        s.CurrentDatabase = selectedDatabase(selected);
        if (kind == 0) {
            RunCommand(16);
        } else {
            (kind == 1 ? s.TableName : s.QueryName) = name;
            RunCommand(kind == 1 ? 20 : 33);
        }
        refreshTrees();
        break;
    }
    case evSourceName: {
        // A change of case alone is ignored, and so is leaving the box with the name unchanged. A
        // refused name puts the current one back into the box.
        s.NewSourceName = m_form.Text(QStringLiteral("Name_Source")).trimmed();
        if (s.NewSourceName.compare(s.SourceName, Qt::CaseInsensitive) == 0 ||
            (m_mode == 0 && s.NewSourceName == m_openName && s.SourceName == m_openName))
            break;
        RunCommand(1);
        if (!LastResult) {
            m_form.SetText(QStringLiteral("Name_Source"), s.SourceName);
            break;
        }
        RunCommand(22);
        break;
    }
    case evComment:
        s.Description = m_form.Lines(QStringLiteral("Comment"));
        RunCommand(23);
        break;
    case evAddQuery: {
        // a query goes on the source's first database; an empty source gets one on the page
        const QStringList tree = m_form.Lines(QStringLiteral("TreeviewDB_Table"));
        const bool empty = std::none_of(tree.begin(), tree.end(),
                                        [](const QString& Line) { return levelOf(Line) == 0; });
        if (empty) {
            openNewDatabase(QStringLiteral("Query"));
            s.FirstDatabase.clear();
            // No database can test the query yet, so the notebook stays off until evPath has made
            // one and turns it on.
            m_form.SetEnabled(QStringLiteral("NoteBook"), false);
        } else {
            selectFirstDatabase();
            const TDBDef* database = databaseDef(s.FirstDatabase);
            if (!database)
                break;
            openQuery(*database);
        }
        RunCommand(28);
        m_form.SetText(QStringLiteral("edQueryName"), s.Name);
        m_form.SetLines(QStringLiteral("MemoSQL"), {});
        s.QueryTested = false;
        s.QueryName = s.Name;
        s.EditedQueryName.clear();
        // An empty old name tells queryNameTaken that no name is the query's own.
        s.OldQueryName.clear();
        showResult(false);
        break;
    }
    case evModifyQuery: {
        const QStringList selected = m_form.Selected(QStringLiteral("TreeviewDB_Table"));
        if (selected.isEmpty() || treeEntry(selected.first()).second != 2)
            break;
        // the query of the database its node is under; one that cannot be read opens nothing
        const QString caption = selectedDatabase(selected);
        const TDBDef* database = databaseDef(caption);
        if (!database)
            break;
        // Sets FirstDatabase, which commands 36 and 35 look the query up by; openQuery later puts
        // the access box's kind into the state.
        useDatabase(caption);
        s.QueryName = s.OldQueryName = s.EditedQueryName = treeEntry(selected.first()).first;
        RunCommand(36);
        if (!LastResult)
            break;
        // openQuery runs commands that overwrite State.Lines, so the text is set aside and put
        // back.
        const QStringList text = s.Lines;
        openQuery(*database);
        s.Lines = text;
        m_form.SetText(QStringLiteral("edQueryName"), s.QueryName);
        m_form.SetLines(QStringLiteral("MemoSQL"), s.Lines);
        s.SqlLines = s.Lines;
        // the stored query runs: its result stands for a test until its text changes
        RunCommand(35);
        s.QueryTested = LastResult;
        if (LastResult)
            m_form.SetLines(QStringLiteral("dbgViewGrid"), s.ResultRows);
        showResult(false);
        break;
    }
    case evChooseFields: {
        // Starts from an empty list with Outcome true, which is what stays when nothing or a
        // database is selected.
        setList({});
        const QStringList selected = m_form.Selected(QStringLiteral("TreeviewDB_Table"));
        if (selected.isEmpty() || treeEntry(selected.first()).second == 0)
            break;
        const auto [name, kind] = treeEntry(selected.first());
        (kind == 1 ? s.TableName : s.QueryName) = name;
        s.CurrentDatabase = selectedDatabase(selected);
        s.DatasetKind = kind == 1 ? 1 : 3;
        // the dataset by its own name, which the variables' contexts carry
        s.Name = name;
        RunCommand(kind == 1 ? 26 : 34);
        break;
    }
    case evSqlChanged:
        s.QueryTested = false;
        break;
    case evTestSQL:
        // The tested text goes into SqlLines, and the creation uses that copy. evSqlChanged
        // withdraws QueryTested, so changed text must be tested again before it is stored.
        s.SqlLines = m_form.Lines(QStringLiteral("MemoSQL"));
        RunCommand(29);
        s.QueryTested = LastResult;
        if (LastResult)
            showResult(true);
        break;
    case evShowQuery:
        showResult(false);
        break;
    case evTablesMenu:
        // the SQL text's menu offers the tables of the database the query is on
        if (s.FirstDatabase.isEmpty() || MayClose)
            selectFirstDatabase();
        m_form.SetLines(QStringLiteral("PopupMenuTables"),
                        s.FirstDatabase.isEmpty() ? QStringList() : tableNames());
        break;
    case evCreateQuery:
    case evReplaceQuery: {
        if (!s.QueryTested) {
            BeepMessageDlg(translated("You must test the query !"), mtWarning);
            break;
        }
        // the box's own check is skipped when "Add" or "Modify" leaves it: told here
        if (!queryNameValid())
            break;
        // another query's name would replace or remove that query
        if (Code == evCreateQuery)
            s.OldQueryName.clear();
        if (queryNameTaken())
            break;
        // the query goes where it was tested, whatever the panel's boxes show
        useDatabase(s.FirstDatabase);
        // With Q1 edited to Q2, command 38 renames the stored query to Q2 and command 37 then
        // replaces its text there; without a rename 37 works alone.
        const bool renamed = Code == evReplaceQuery && s.QueryName != s.OldQueryName;
        if (Code == evCreateQuery) {
            RunCommand(30);
        } else {
            if (renamed)
                RunCommand(38);
            RunCommand(37);
        }
        // a refused query keeps the panel open, its reason told; a rename stays done
        if (renamed)
            s.OldQueryName = s.QueryName;
        // The trees are filled before closePanel, which enables the database tree only if it has
        // lines.
        if (LastResult || renamed)
            refreshTrees();
        if (LastResult)
            closePanel();
        break;
    }
    case evRelease:
        RunCommand(39);
        break;
    case evQueryName:
        // the query name box left: a bad name or another query's name is told at once
        s.EditedQueryName = s.QueryName;
        if (queryNameValid())
            queryNameTaken();
        break;
    case evProperties:
        openProperties();
        break;
    case evTreeSelect: {
        // the panel holds the tree as it is
        const QStringList selected = m_form.Selected(QStringLiteral("TreeviewDB_Table"));
        if (!MayClose || selected.isEmpty())
            break;
        const auto [name, kind] = treeEntry(selected.first());
        // "Properties" serves a database whose location is a folder, a file, an alias or a source
        const TDBDef* database = kind == 0 ? databaseDef(name) : nullptr;
        m_form.SetEnabled(QStringLiteral("Modify"), database && locationKind(*database));
        m_form.SetEnabled(QStringLiteral("btnDelete"), true);
        m_form.SetEnabled(QStringLiteral("Selectionned_fields"), kind != 0);
        m_form.SetEnabled(QStringLiteral("btnModifyQuery"), kind == 2);
        break;
    }
    case evParamCommit:
        commitParameter();
        break;
    case evParamReadBack:
        readBackParameters();
        break;
    default:
        break;
    }
}

// ---- The wizard ----

TWizardMediator::TWizardMediator(IExplorerForm& Form, TCheck& Checks, TModelManager& Manager,
                                 TViewManager* View)
    : Mediator(Form, nullptr, 1, QString(), Checks, Manager, View), m_form(Form) {}

// Maps leaving a page forward or back to a code for Step: page 3 forward is step 7, page 5 back is
// step 22. The two tables hold eight entries, so LastPage must not go past 7; a page outside the
// range gives -1.
int TWizardMediator::StepOf(int Page, bool Forward) {
    static constexpr int kNext[] = {0, 1, 4, 7, 9, 13, 11, 15};
    static constexpr int kBack[] = {16, 17, 18, 20, 21, 22, 19, 23};
    if (Page < 0 || Page > LastPage)
        return -1;
    return Forward ? kNext[Page] : kBack[Page];
}

bool TWizardMediator::fileKind() const {
    const TDBTypes kind = Mediator.State.DBType;
    return kind == dbtParadox || kind == dbtDBase || kind == dbtFoxPro || kind == dbtAscii;
}

// Runs a listing command and answers the page to show: 5 with the tables, or Keep, the page the
// user is on, when there are none. The sort order matches that of tableNames.
int TWizardMediator::listTablesOf(int Command, const char* Empty, int Keep) {
    Mediator.RunCommand(Command);
    TStateDlg& s = Mediator.State;
    if (s.Outcome) {
        // a database that could not be reached has told why
        if (Command == 7 || Mediator.Describer().Connection)
            BeepMessageDlg(translated(Empty), mtWarning);
        return Keep;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(s.Lines.begin(), s.Lines.end(), collator);
    m_form.SetLines(QStringLiteral("ListBox_Table"), s.Lines);
    return 5;
}

// Does the work of leaving a page and returns the number of the page to show next; returning the
// current page is how an input is refused. Steps up to 13 go forward and check what was entered,
// 16 to 23 go back without checks. The steps create no definitions, so going back has nothing to
// undo.
int TWizardMediator::Step(int Code) {
    TStateDlg& s = Mediator.State;
    switch (Code) {
    case 0:
        return 1;
    case 1: {
        const QString name = m_form.Text(QStringLiteral("Name_Source")).trimmed();
        if (name.isEmpty()) {
            BeepMessageDlg(translated("You must enter a data source name"), mtInformation);
            return 1;
        }
        s.SourceName = s.NewSourceName = name;
        s.Description = m_form.Lines(QStringLiteral("Comment"));
        Mediator.RunCommand(1);
        if (!Mediator.LastResult)
            return 1;
        Mediator.RunCommand(3);
        // The box is filled only while empty, so coming back to this page keeps its list as it is.
        if (m_form.Lines(QStringLiteral("Combo_Database_Access")).isEmpty())
            m_form.SetLines(QStringLiteral("Combo_Database_Access"), s.Lines);
        return 2;
    }
    case 4: {
        const QString caption = m_form.Text(QStringLiteral("Combo_Database_Access"));
        const TModeFunc* kind = kindOf(caption);
        if (!kind)
            return 2;
        s.DBType = kind->Kind;
        s.FileMask = kind->FileMask;
        s.IsAlias = s.DBType == dbtAlias;
        // "OLE DB Database" and "Oracle" hold an ODBC connection string, no path
        const bool ado = s.DBType == dbtADO || s.DBType == dbtOracle;
        m_form.SetVisible(QStringLiteral("Combo_Path_DB"), !ado);
        m_form.SetVisible(QStringLiteral("L_Chose"), !ado);
        m_form.SetVisible(QStringLiteral("Browse"), !ado);
        m_form.SetVisible(QStringLiteral("edConnectionString"), ado);
        m_form.SetVisible(QStringLiteral("lblConnectionString"), ado);
        m_form.SetVisible(QStringLiteral("btnConnect"), ado);
        if (s.DBType != dbtAlias && s.DBType != dbtODBC)
            return 3;
        const bool alias = s.DBType == dbtAlias;
        // An empty list keeps the user on page 2, for page 4 or 6 would have nothing to choose.
        Mediator.RunCommand(alias ? 4 : 5);
        if (s.Outcome) {
            BeepMessageDlg(translated(alias ? "BDE alias not found" : "ODBC sources not found"),
                           mtInformation);
            return 2;
        }
        m_form.SetLines(
            alias ? QStringLiteral("ListBox_Alias_BDE") : QStringLiteral("ListBox_ODBC"), s.Lines);
        return alias ? 4 : 6;
    }
    case 7: {
        if (s.DBType == dbtADO || s.DBType == dbtOracle) {
            s.DatabasePath = s.ConnectionString = m_form.Text(QStringLiteral("edConnectionString"));
            s.FileMask.clear();
        } else {
            const QString text = m_form.Text(QStringLiteral("Combo_Path_DB")).trimmed();
            s.DatabasePath = QFileInfo::exists(text) ? text : QString();
            // a string tried for another kind on this page is none of this database's: a
            // workbook or an Access file would take it for its own connection
            s.ConnectionString.clear();
        }
        if (s.DatabasePath.isEmpty()) {
            BeepMessageDlg(translated("Specified path not found"), mtInformation);
            return 3;
        }
        if (RefusedAsWorkFolder(false, s.DBType, s.DatabasePath)) {
            s.DatabasePath.clear();
            return 3;
        }
        s.DatabaseName = s.DatabasePath;
        // File kinds list the folder with command 7, the others ask the session with command 6;
        // both stay on page 3 when nothing is found.
        if (fileKind())
            return listTablesOf(7, "Table not found in the specified path", 3);
        return listTablesOf(6, "Table not found in the specified database", 3);
    }
    case 9:
    case 11: {
        const bool alias = Code == 9;
        const QStringList chosen = m_form.Selected(alias ? QStringLiteral("ListBox_Alias_BDE")
                                                         : QStringLiteral("ListBox_ODBC"));
        if (chosen.isEmpty())
            return alias ? 4 : 6;
        // an alias is refused by the folder it names, as a folder is
        if (RefusedAsWorkFolder(alias, s.DBType, chosen.first()))
            return alias ? 4 : 6;
        s.DatabaseName = s.DatabasePath = chosen.first();
        return listTablesOf(
            8, alias ? "Table not found in this alias" : "Table not found in this ODBC DataSource",
            alias ? 4 : 6);
    }
    case 13: {
        const QStringList chosen = m_form.Selected(QStringLiteral("ListBox_Table"));
        if (chosen.isEmpty())
            return 5;
        s.TableName = chosen.first();
        Mediator.RunCommand(10);
        if (!Mediator.LastResult)
            return 5;
        const QString path = s.DBType == dbtADO || s.DBType == dbtOracle
                                 ? WithoutPasswords(s.ConnectionString)
                                 : m_form.Text(QStringLiteral("Combo_Path_DB"));
        m_form.SetLines(QStringLiteral("Memo_Synthese"),
                        {translated("Source name") + " : " + s.SourceName,
                         translated("Source type") + " : " +
                             m_form.Text(QStringLiteral("Combo_Database_Access")),
                         translated("Path") + " : " + path,
                         translated("Selected table") + " : " + s.TableName});
        return 7;
    }
    case 16:
    case 17:
        return 0;
    case 18:
        return 1;
    case 19:
    case 20:
    case 21:
        return 2;
    case 22:
        // Page 5 is reached from three pages, and the kind tells which: 4 for an alias, 6 for a
        // data source, 3 for the rest.
        return s.DBType == dbtAlias ? 4 : s.DBType == dbtODBC ? 6 : 3;
    case 23:
        return 5;
    case 26:
        Mediator.RunCommand(0);
        m_form.SetText(QStringLiteral("Name_Source"), s.Name);
        return 0;
    default:
        return 0;
    }
}

// Leaving before the last page cancels, and the steps have made nothing that would have to be
// removed. On the last page command 17 makes source, database and table in one run.
TWizardMediator::TEnd TWizardMediator::End(int Page) {
    TStateDlg& s = Mediator.State;
    if (Page != LastPage)
        return weCancel;
    s.LoginRequired = false;
    if (s.DBType == dbtADO)
        s.DatabaseName = s.ConnectionString;
    // Emptied first, so that a context found afterwards is one this run made.
    Mediator.CurrentContext.reset();
    Mediator.RunCommand(17);
    // the run leaves the table's context only when it made all three
    const TContext_GE* made = Mediator.CurrentContext.get();
    if (made && made->ContextKind == ckTable && Mediator.LastCode == 0)
        return weDone;
    // a source, or a source and its database, without the table: taken back again
    if (made) {
        // Command 21 deletes the source by name. When the source itself was refused there is no
        // context and this is not reached, which spares an existing source of the same name.
        Mediator.RunCommand(21);
        Mediator.CurrentContext.reset();
    }
    return weRefused;
}

} // namespace vantu::tablestore
