#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STContext.h"
#include "tablestore/STDico.h"
#include "tablestore/connection/STFieldSelect.h"

#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace vantu {
class IData_IT;
}

namespace vantu::tablestore {

class TCheck;
class TDBDef;
class TModelManager;
class TViewManager;

// The explorer's window as its mediator sees it: controls by their names. Trees and lists take
// lines (a tree's leading blanks give the level), memos their lines.
class IExplorerForm {
public:
    virtual ~IExplorerForm() = default;
    virtual QString Text(const QString& Control) const = 0;
    virtual void SetText(const QString& Control, const QString& Text) = 0;
    virtual QStringList Lines(const QString& Control) const = 0;
    virtual void SetLines(const QString& Control, const QStringList& Lines) = 0;
    // The selected entries of a list, or the selected line of a tree followed by the lines of
    // its parents, the nearest first.
    virtual QStringList Selected(const QString& Control) const = 0;
    virtual void SetVisible(const QString& Control, bool Visible) = 0;
    virtual void SetEnabled(const QString& Control, bool Enabled) = 0;
};

// The explorer's values: what the commands are handed and what they answer.
struct TStateDlg {
    QString SourceName, NewSourceName, OldSourceName;
    QStringList Description;
    TDBTypes DBType = dbtStandard;
    QString FileMask;
    QString DatabasePath, DatabaseName, ServerName, CurrentDatabase, FirstDatabase;
    bool IsAlias = false;
    bool LoginRequired = false;
    QString UserName, Password, ConnectionString;
    QString TableName, QueryName, EditedQueryName, OldQueryName;
    QStringList SqlLines;
    QSqlRecord ResultTable;
    // The result grid's lines: the column names, then the first rows, tab-separated.
    QStringList ResultRows;
    // Answers of the commands.
    QStringList Lines;
    QString Name;
    bool Result = false;
    bool Outcome = false;
    // A database the last step refused; a tested query; a database made in this run.
    bool Pending = false;
    bool QueryTested = false;
    bool NewDatabase = true;
    bool AddAll = false;
    // The dataset the field chooser shows: 1 a table, 3 a query.
    std::uint8_t DatasetKind = 1;
    // The parameters tree's line left by its in-place editor and what was typed or ticked there
    // ("Yes" or "No" translated for a login line).
    int ParamLine = -1;
    QString ParamText;
};

// The explorer's events (the form raises them) and its commands, run by code.
enum TExplorerEvent : int {
    evOpen = 26,
    evNewDatabase = 30,
    evAccessKind = 35,
    evPath = 40,
    evAddTables = 46,
    evAddAll = 48,
    evClose = 49,
    evOpenDatabase = 50,
    evProperties = 53,
    evDelete = 55,
    evTreeSelect = 60,
    evBack = 86,
    evSourceName = 61,
    evComment = 63,
    evOk = 66,
    evCancel = 67,
    evAddQuery = 98,
    evTestSQL = 101,
    evCreateQuery = 104,
    evChooseFields = 90,
    evSqlChanged = 108,
    evShowQuery = 103,
    evTablesMenu = 116,
    evModifyQuery = 111,
    evReplaceQuery = 114,
    evQueryName = 106,
    evRelease = 121,
    evParamCommit = 81,
    evParamReadBack = 85,
};

// The explorer's mediator: runs the commands and the reactions of each event in order and
// leaves the context of the definition created or updated last.
class TMediator {
public:
    TMediator(IExplorerForm& Form, IData_IT* DataIntf, std::uint8_t Mode, const QString& Name,
              TCheck& Checks, TModelManager& Manager, TViewManager* View);

    TStateDlg State;
    std::unique_ptr<TContext_GE> CurrentContext;
    // 0 done, 9 or 10 refused by the definition checks.
    std::uint8_t LastCode = 0;
    bool LastResult = false;
    // Whether a command changed the model: the steps an edit made before its Cancel stay.
    bool ModelChanged = false;
    // The dialog's result as event 49 decides it (mrOk, mrCancel).
    int ModalResult = 0;
    // Whether OK may close the window: no connection panel open.
    bool MayClose = true;
    // The chosen fields, for the variables made at an OK close.
    TFieldChoices Choices;

    void RunCommand(int Code);
    void HandleEvent(int Code);

    std::uint8_t Mode() const { return m_mode; }
    TDico& Describer() { return m_describer; }

private:
    void setList(const QStringList& List);
    void setResult(bool Flag);
    void refreshTrees();
    void listTables();
    QStringList tableNames();
    void openPanel(const QString& Page);
    void closePanel();
    // The tree and its buttons while the connection panel is open: fixed (Locked), or as a
    // closed panel leaves them, the buttons of a node waiting for its selection.
    void lockTree(bool Locked);
    // The panel for a new database on its page: the access kinds, the first one chosen.
    void openNewDatabase(const QString& Page);
    // The access kind the access box shows: its path box, its buttons.
    void accessKindChosen();
    // The one label of the path box that says what the access kind puts there.
    void showPathLabel();
    TDBDef* databaseDef(const QString& Caption) const;
    void selectFirstDatabase();
    // The database the commands of a query work on: its context, caption, location and kind.
    void useDatabase(const QString& Caption);
    // The database of the tree's selected node: the node itself, or its parent.
    QString selectedDatabase(const QStringList& Selected) const;
    // Whether the tree lists a database of that caption ("DB already selected" when it does).
    bool databaseListed(const QString& Caption);
    // The first database of the tree opened for adding tables.
    void openDatabase();
    // The panel on an existing database: its access kind and location shown, neither to be
    // changed there. False when its kind is not among the access kinds.
    bool showDatabase(const TDBDef& Database);
    // The query page of the panel on the database a query is made or changed on.
    void openQuery(const TDBDef& Database);
    // Whether the database the panel made is of the access kind and alias flag the panel shows
    // for a path (an alias by the kind of its database).
    bool panelKeepsKind(const QString& Path) const;
    // The database the panel made goes again when nothing was added to it; a query page then
    // waits for the next Connect.
    void dropPanelDatabase();
    // Moves the database Database names to Location, its login kept; true when the model took
    // it, Database then naming it as the model does.
    bool movedTo(QString& Database, const QString& Location);
    // The path box of a database's panel: the aliases or data sources its kind offers, when it
    // offers some, showing Location.
    void showDatabasePath(const QString& Location);
    // The query name box's text as the query's name: true when it is a valid name, else told.
    bool queryNameValid();
    // A query name taken by another query: told, and true.
    bool queryNameTaken();
    void readAccessKind();
    QString path() const;
    bool runReadOnly(const QString& Statement, const QString& DatabaseName);
    void showResult(bool Shown);
    void commitParameter();
    void readBackParameters();
    // The location the "Parameters" line of a database stands for, shown as Shown: the stored
    // string while unchanged, else the edit with the stored passwords it types no new one for.
    QString editedConnection(const TDBDef& Database, const QString& Shown) const;
    void updateDatabase();
    void openProperties();
    void moveDatabase();

    IExplorerForm& m_form;
    IData_IT* m_data;
    std::uint8_t m_mode;
    QString m_openName;
    TCheck& m_checks;
    TModelManager& m_manager;
    TViewManager* m_view;
    TDico m_describer;
    bool m_cancelled = false;
    // The database the open connection panel made; the panel's Cancel drops it while empty.
    QString m_panelDatabase;
    // The database whose location the "Properties" panel changes, empty while it is shut.
    QString m_propertiesDatabase;
    // The existing database the panel adds tables or a query to, empty otherwise.
    QString m_openedDatabase;
    // The page the connection panel shows: "Table" or "Query".
    QString m_panelPage;
    // Passwords typed into the parameters tree, by database, until they are stored: the tree
    // itself only ever holds asterisks.
    QMap<QString, QString> m_typedPasswords;
    // A connection string typed into the parameters tree with a password in it, by database,
    // until it is stored: the tree shows it without the password.
    QMap<QString, QString> m_typedConnections;
};

} // namespace vantu::tablestore

namespace vantu::tablestore {

// The "Database Connection Wizard"'s steps: the page left and the way (Next, Back) give a step
// code; the step runs the explorer's commands and answers the page to show. Only Finish on the
// last page creates anything: a source with one database and one table.
class TWizardMediator {
public:
    static constexpr int LastPage = 7;

    TWizardMediator(IExplorerForm& Form, TCheck& Checks, TModelManager& Manager,
                    TViewManager* View);

    TMediator Mediator;
    // The step code of leaving a page forward or back.
    static int StepOf(int Page, bool Forward);
    int Step(int Code);
    // The end button: Cancel before the last page; Finish there makes the source, its database
    // and its table, all three or none (a refused table keeps the wizard on the table page).
    enum TEnd { weCancel, weDone, weRefused };
    TEnd End(int Page);
    static constexpr int TablePage = 5;

private:
    bool fileKind() const;
    int listTablesOf(int Command, const char* Empty, int Keep);

    IExplorerForm& m_form;
};

} // namespace vantu::tablestore
