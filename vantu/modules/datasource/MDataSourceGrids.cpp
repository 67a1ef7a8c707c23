/*
 * Works out which catalogue grids the explorer's page area shows for a tree node, and runs the
 * wizard that adds a data source. Plan turns the node's kind into an upper grid and, for some
 * kinds, a lower one; it gives only SQL text, bound values and columns, and leaves running them to
 * its caller. The statements are built from fixed table and column names, while captions from the
 * tree travel as bound values. For a source, Plan first refills the working table LstData through
 * FillDataSets, since the lower grid reads it. The wizard's answer is read for the new source's
 * name, which the rebuilt tree then focuses.
 */
#include "vantu/modules/datasource/MDataSourceGrids.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "tablestore/ITablestore_It.h"

#include <QSqlQuery>

namespace vantu::modules::datasource {

namespace {

// Pairs each database field with its caption. The field name is kept as it is, because it goes
// into the SQL, and the caption is translated, because it heads the column.
std::vector<TGridColumn> columns(std::initializer_list<std::pair<const char*, const char*>> List) {
    std::vector<TGridColumn> result;
    for (const auto& [field, caption] : List)
        result.push_back({QString::fromLatin1(field), TranslateText(QString::fromLatin1(caption))});
    return result;
}

// The variable kinds' detail tables and their columns after Name.
std::optional<TGridDef> detailOf(TCtxtType Kind) {
    // The switch sets the table name together with its columns, and a kind without a case leaves
    // the function before either is used. The statement built below can therefore rely on a
    // non-null table.
    const char* table = nullptr;
    std::vector<TGridColumn> cols;
    switch (Kind) {
    case ctRecord:
        table = "LstRecordField";
        cols = columns(
            {{"ConnectedField", "Connected Field"}, {"ConnectedSource", "Connected Source"}});
        break;
    case ctCalculated:
        table = "LstCalculatedField";
        cols = columns({{"StringList", "Formula"}});
        break;
    case ctStandard:
        table = "LstStandardField";
        cols = columns({{"CharType", "Character Type"},
                        {"NbrMinChar", "Number min of characters"},
                        {"NbrMaxChar", "Number max of characters"},
                        {"MaxValue", "Max Value"},
                        {"MinValue", "Min Value"},
                        {"KeepLastValue", "Keep Last Value"},
                        {"SpaceDeletion", "Space Deletion"}});
        break;
    case ctValueList:
        table = "LstValueListField";
        cols = columns({{"StringList", "String List"}});
        break;
    case ctCustomed:
        table = "LstCustomField";
        cols = columns(
            {{"Mask", "Mask"}, {"SpaceChar", "Space Char"}, {"LiteralChar", "Literal Char"}});
        break;
    case ctTime:
    case ctDate:
        // Times and dates have separate tables with the same four columns, so they share a case
        // and differ only in the table name.
        table = Kind == ctTime ? "LstTimeField" : "LstDateField";
        cols = columns({{"Format", "Format"},
                        {"IncType", "Incrementation Type"},
                        {"IncValue", "Incrementation Value"},
                        {"Increment", "Increment"}});
        break;
    default:
        // Plan copies this result straight into its optional lower grid, so a kind without a
        // detail table simply has no lower grid, unless Plan supplies one itself as it does for
        // ctInterpretation.
        return std::nullopt;
    }
    // Name goes first and is a visible column here, not a hidden key: the statement selects
    // exactly these columns, so the grid page finds no surplus column to hide.
    cols.insert(cols.begin(),
                TGridColumn{QStringLiteral("Name"), TranslateText(QStringLiteral("Name"))});
    QStringList fields;
    for (const TGridColumn& c : cols)
        fields << u'"' + c.Field + u'"';
    TGridDef def;
    def.Caption = TranslateText(QStringLiteral("Details"));
    // For ctCalculated this gives SELECT "Name", "StringList" FROM LstCalculatedField WHERE Name =
    // ?. The open placeholder receives the Name of the upper grid's current row, as MasterKey
    // says.
    def.Sql = QStringLiteral("SELECT %1 FROM %2 WHERE Name = ?")
                  .arg(fields.join(QStringLiteral(", ")), QString::fromLatin1(table));
    def.Columns = std::move(cols);
    def.MasterKey = QStringLiteral("Name");
    return def;
}

// The key, then the columns; quoted, "Index" being a word of SQL.
QString select(const std::vector<TGridColumn>& Columns, const QString& Key) {
    // The key goes first and has no entry in Columns. The result therefore has one column more
    // than the grid describes, and the page hides that leading surplus. It stays unquoted, which
    // also lets "rowid" serve as a key.
    QStringList fields{Key};
    for (const TGridColumn& c : Columns)
        fields << u'"' + c.Field + u'"';
    return fields.join(QStringLiteral(", "));
}

} // namespace

// Refills LstData with one row for each table, filter and query of the source's first database.
// The table is shared working space: every call replaces what the previous source left there, so
// it has to run before the lower grid of a source is read.
void TDBGridManager::FillDataSets(const QString& SourceName) {
    QSqlQuery query(m_sid);
    // The rows are removed before the database is looked up, so that an unknown source, or one
    // without a database, ends with an empty list instead of the previous source's rows.
    query.exec(QStringLiteral("DELETE FROM LstData"));
    // the source's first database: its lowest key
    query.prepare(QStringLiteral("SELECT d.CleDB FROM LstDB d JOIN LstSrc s ON s.CleSrc = d.CleSrc"
                                 " WHERE s.NomSrc = ? ORDER BY d.CleDB LIMIT 1"));
    query.addBindValue(SourceName);
    if (!query.exec() || !query.next())
        return;
    // The key is kept as a QVariant and bound again below unchanged, whatever type the database
    // gave it.
    const QVariant database = query.value(0);
    const struct {
        const char* Table;
        const char* Name;
        const char* Key;
        const char* Type;
    } sets[] = {{"LstTbl", "NomTable", "CleTbl", "Table"},
                {"LstFltM", "NomFiltre", "CleFlt", "Filter"},
                {"LstQry", "NomQuery", "CleQry", "Query"}};
    // The three tables use different names for the same things, so one INSERT pattern is filled
    // from this list. The sets go in as tables, then filters, then queries, each in the order of
    // its own key, and the lower grid later sorts by CleData.
    for (const auto& set : sets) {
        QSqlQuery insert(m_sid);
        // The column and table names come from the fixed list above and are put in as text, since
        // SQL cannot bind identifiers. The type label and the database key are bound, in the order
        // of their placeholders: first the "?" in the select list, then the one after CleDB.
        insert.prepare(
            QStringLiteral("INSERT INTO LstData (NomDataSet, Type, Description)"
                           " SELECT %1, ?, Description FROM %2 WHERE CleDB = ? ORDER BY %3")
                .arg(QString::fromLatin1(set.Name), QString::fromLatin1(set.Table),
                     QString::fromLatin1(set.Key)));
        insert.addBindValue(QString::fromLatin1(set.Type));
        insert.addBindValue(database);
        insert.exec();
    }
}

// Chooses the grids by the node's kind; nullopt tells the page that the node has none. The call is
// not a pure lookup, because a source node also rewrites LstData.
std::optional<TGridsPlan> TDBGridManager::Plan(const TDsNode& Node) {
    const TCtxtType kind = Node.Kind();
    // The folders of tables, filters and queries are found through the source above them, so their
    // statements need the parent's caption. A node without a parent gives an empty string here.
    const QString parent = Node.Parent() != nullptr ? Node.Parent()->Caption : QString();
    TGridsPlan plan;
    switch (kind) {
    case ctDataBase:
        plan.Top.Caption = TranslateText(QStringLiteral("Sources"));
        plan.Top.Columns = columns({{"NomSrc", "Source Name"},
                                    {"Description", "Description"},
                                    {"DateCreation", "Creation Date"}});
        plan.Top.Sql = QStringLiteral("SELECT %1 FROM LstSrc ORDER BY NomSrc")
                           .arg(select(plan.Top.Columns, QStringLiteral("CleSrc")));
        return plan;
    case ctSource: {
        // The lower grid of this plan selects from LstData, so the table must hold this source's
        // sets before the page runs the statement.
        FillDataSets(Node.Caption);
        plan.Top.Caption = TranslateText(QStringLiteral("Databases"));
        plan.Top.Columns = columns({{"NomDB", "Database Name"},
                                    {"Alias", "Alias"},
                                    {"Type", "Type"},
                                    {"Moteur", "Engine"},
                                    {"Login", "Login"}});
        // All the source's databases are listed here, while LstData holds the sets of the first
        // one only. That is why the lower grid has no MasterKey and does not change with the row
        // chosen above.
        plan.Top.Sql = QStringLiteral("SELECT %1 FROM LstDB WHERE CleSrc IN (SELECT CleSrc FROM "
                                      "LstSrc WHERE NomSrc = ?) ORDER BY CleDB")
                           .arg(select(plan.Top.Columns, QStringLiteral("CleDB")));
        plan.Top.Values = {Node.Caption};
        TGridDef bottom;
        bottom.Caption = TranslateText(QStringLiteral("DataSet"));
        bottom.Columns = columns(
            {{"NomDataSet", "DataSet Name"}, {"Type", "Type"}, {"Description", "Description"}});
        bottom.Sql = QStringLiteral("SELECT %1 FROM LstData ORDER BY CleData")
                         .arg(select(bottom.Columns, QStringLiteral("CleData")));
        plan.Bottom = bottom;
        return plan;
    }
    case ctTables:
    case ctFilters:
    case ctQuerys: {
        // Describes the two grids of a folder as data, so that the code after it can build the
        // statements for tables, filters and queries alike. Key names the upper table's key and,
        // under the same name, the column by which the detail table refers to it.
        const struct {
            const char* Caption;
            const char* Table;
            const char* Key;
            std::vector<TGridColumn> Columns;
            const char* DetailCaption;
            const char* DetailTable;
            const char* DetailKey;
            std::vector<TGridColumn> DetailColumns;
        } folder =
            kind == ctTables ? decltype(folder){"Tables",
                                                "LstTbl",
                                                "CleTbl",
                                                columns({{"NomTable", "Table Name"},
                                                         {"Type", "Type"},
                                                         {"NomPhys", "Physical Name"},
                                                         {"Description", "Description"}}),
                                                "Fields",
                                                "LstField",
                                                "CleCh",
                                                columns({{"NomChamp", "Field Name"},
                                                         {"Type", "Type"},
                                                         {"Index", "Index"},
                                                         {"Taille", "Size"}})}
            : kind == ctFilters
                ? decltype(folder){"Filters",
                                   "LstFltM",
                                   "CleFlt",
                                   columns({{"NomFiltre", "Filter Name"},
                                            {"Description", "Description"}}),
                                   "Criteria",
                                   "LstFltD",
                                   "CleCh",
                                   columns({{"Name", "Criterium Name"},
                                            {"OpGrp", "Op"},
                                            {"FieldName", "Field Name"},
                                            {"Condition", "Condition"},
                                            {"Value", "Value"},
                                            {"Sort", "Sort"}})}
                : decltype(folder){
                      "Queries",
                      "LstQry",
                      "CleQry",
                      columns({{"NomQuery", "Query Name"}, {"Description", "Description"}}),
                      "Fields",
                      "LstQField",
                      "CleCh",
                      columns({{"NomChamp", "Field Name"}, {"Type", "Type"}, {"Taille", "Size"}})};
        // From here the three folders share one path. A new folder kind needs its own entry above,
        // with detail rows that carry the upper table's key.
        plan.Top.Caption = TranslateText(QString::fromLatin1(folder.Caption));
        plan.Top.Columns = folder.Columns;
        // Key is used twice, as the hidden first column and as the sort order. For the queries
        // this becomes SELECT CleQry, "NomQuery", "Description" FROM LstQry, limited to the source
        // and ordered by CleQry.
        plan.Top.Sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE CleSrc IN (SELECT CleSrc FROM LstSrc "
                           "WHERE NomSrc = ?) ORDER BY %3")
                .arg(select(folder.Columns, QString::fromLatin1(folder.Key)),
                     QString::fromLatin1(folder.Table), QString::fromLatin1(folder.Key));
        plan.Top.Values = {parent};
        TGridDef bottom;
        bottom.Caption = TranslateText(QString::fromLatin1(folder.DetailCaption));
        bottom.Columns = folder.DetailColumns;
        // The page looks this name up in the upper grid's record. It is found there because select
        // placed the same key in front of the visible columns.
        bottom.MasterKey = QString::fromLatin1(folder.Key);
        // The key stands in the condition and DetailKey in the sort order. For tables the result
        // reads LstField WHERE CleTbl = ? ORDER BY CleCh, so the fields of one table keep the
        // order of their own keys.
        bottom.Sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                         .arg(select(folder.DetailColumns, QString::fromLatin1(folder.DetailKey)),
                              QString::fromLatin1(folder.DetailTable), bottom.MasterKey,
                              QString::fromLatin1(folder.DetailKey));
        plan.Bottom = bottom;
        return plan;
    }
    case ctVariables:
    case ctRecord:
    case ctCalculated:
    case ctTime:
    case ctDate:
    case ctStandard:
    case ctValueList:
    case ctCustomed:
    case ctInterpretation: {
        plan.Top.Caption = TranslateText(QStringLiteral("Variable Fields"));
        plan.Top.Columns = columns({{"Name", "Name"},
                                    {"Type", "Type"},
                                    {"Range", "Range"},
                                    {"Prompt", "Prompt"},
                                    {"Description", "Description"},
                                    {"DefaultValue", "Default Value"},
                                    {"Prefix", "Prefix"},
                                    {"Suffix", "Suffix"},
                                    {"NulAuthorized", "Nul Authorized"},
                                    {"EmptyAuthorized", "Empty Authorized"}});
        // The variables are found by Name, so the rowid is selected only to give the hidden
        // leading column that the other upper grids have, and to keep the list in row order.
        plan.Top.Sql = QStringLiteral("SELECT %1 FROM LstCommonField ORDER BY rowid")
                           .arg(select(plan.Top.Columns, QStringLiteral("rowid")));
        // The folder of variables shows the list alone. A single variable shows the same complete
        // list, with the details of its own kind below.
        if (kind != ctVariables)
            plan.Bottom = detailOf(kind);
        if (kind == ctInterpretation) {
            // no detail table: an empty grid under its caption
            TGridDef none;
            none.Caption = TranslateText(QStringLiteral("Details"));
            // The condition WHERE 0 keeps the result empty, yet the placeholder has to stay: with
            // a MasterKey set, the page binds one value to this statement as it does to any other
            // detail.
            none.Sql = QStringLiteral("SELECT Name FROM LstCommonField WHERE 0 AND Name = ?");
            none.Columns = columns({{"Name", "Name"}});
            none.MasterKey = QStringLiteral("Name");
            plan.Bottom = none;
        }
        return plan;
    }
    default:
        return std::nullopt;
    }
}

// Runs in the order right, service, dialog, rebuild. When the right or the service is missing it
// returns without a message, and the tree is rebuilt only if the wizard reports a change.
void RunDatabaseWizard(TDataSourceExplorer& Explorer) {
    if (!isAuthorized(arDSDatabasesUse))
        return;
    ITablestore_It* tablestore =
        Explorer.Services.Tablestore ? Explorer.Services.Tablestore() : nullptr;
    if (tablestore == nullptr)
        return;
    QStringList answer;
    const WId window = Explorer.View != nullptr ? Explorer.View->AppWindow() : 0;
    // DatabaseChanged accepts status 0 and 7 and shows the message that belongs to 7. Any other
    // status leaves the tree as it is.
    if (!Explorer.DatabaseChanged(
            tablestore->WizardTablestore(ctSource, QStringList(), answer, window)))
        return;
    // The prefix "SourceName=" has 11 characters, so the line "SourceName=Clients" gives
    // "Clients". The prefix is compared without regard to case, and if several lines match, the
    // last one counts.
    QString name;
    for (const QString& line : answer)
        if (line.startsWith(QLatin1String("SourceName="), Qt::CaseInsensitive))
            name = line.mid(11);
    // The tree is rebuilt even when the answer held no name. The search then simply finds no such
    // source, and the focus stays where the refilled tree has it.
    Explorer.RebuildAndFocus(name, ctSource);
}

} // namespace vantu::modules::datasource
