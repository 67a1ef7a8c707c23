#pragma once

#include "tablestore/STAccesBD.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QIdentityProxyModel;

// The "Edit a Filter" editor: the name, the table and the ordered criteria of one filter. While
// it is open the criteria live in the working table "CriterList" of the work database Sid; OK
// stores the filter in the model. The mediator decides everything without widgets; the window
// that the widget part of the layer installs shows it and hands it the user's actions.
namespace vantu::tablestore {

class TTablestorePilot;
class TFilterCtxt;
class TFilterDef;

// One row of the working table.
struct TCriterRow {
    std::int32_t No = 0;
    QString OpGrp = QStringLiteral("AND");
    QString FieldName;
    QString Condition = QStringLiteral("=");
    QString Value;
    QString Sort = QStringLiteral("NO");
};

// The working table "CriterList" of Sid, in row order ("No" is the row's position from 1).
class TCriterList {
public:
    TCriterList();
    ~TCriterList();
    TCriterList(const TCriterList&) = delete;
    TCriterList& operator=(const TCriterList&) = delete;

    // False when Sid or its table is missing.
    bool Open();
    void Empty();
    std::vector<TCriterRow> Rows() const;
    int Count() const;
    // At = -1 appends; otherwise the row goes in front of row At. Every row is renumbered.
    void Insert(const TCriterRow& Row, int At = -1);
    void Update(int At, const TCriterRow& Row);
    void Delete(int At);

private:
    void write(const std::vector<TCriterRow>& Rows);

    QString m_connection;
    QSqlDatabase m_sid;
};

// What the editor asks of the layer: the pilot, or a test's stand-in.
class IFilterEditorFacade {
public:
    virtual ~IFilterEditorFacade() = default;
    virtual void GetTableNames(QStringList& List) = 0;
    // Opens the table's records; its columns and their kinds. False, with the reason shown,
    // when it does not open.
    virtual bool OpenTable(const QString& TableName, std::vector<TFilterField>& Fields) = 0;
    // The distinct values of a field of the table OpenTable opened, for the value picker; false
    // when the layer cannot read them.
    virtual bool DistinctValues(const QString& TableName, const QString& FieldName,
                                QStringList& Values) = 0;
    // The records of the table OpenTable opened with Criteria applied, nothing stored: the rows
    // (the layer's, valid until CloseFilteredRecords), or null with the engine's reason in Error.
    virtual QAbstractItemModel* FilteredRecords(const std::vector<TFilterCriterion>& Criteria,
                                                QString& Error) = 0;
    // The table without that filter again.
    virtual void CloseFilteredRecords() = 0;
    // The value of a field in the current record of the table OpenTable opened (its first);
    // false when there is none.
    virtual bool FieldValue(const QString& FieldName, QString& Value) = 0;
    virtual QString NewFilterName() = 0;
    virtual bool FilterNameExists(const QString& Name) = 0;
    // Stores the filter the context carries, with its criteria; raises when it cannot.
    virtual void SaveFilter(TFilterCtxt& Context) = 0;
    virtual void DeleteFilterDef(TFilterCtxt& Context) = 0;
    // A copy of the stored filter with its criteria, to store again when storing its
    // successor fails; null when there is none. The model keeps its own until it is replaced.
    virtual std::unique_ptr<TFilterDef> CopyFilterDef(TFilterCtxt& Context) = 0;
};

// The pilot as the editor sees it.
std::unique_ptr<IFilterEditorFacade> PilotFilterFacade(TTablestorePilot& Pilot);

// Whether a column of that kind may be a criterion (texts, numbers, truth values, dates and
// times, bytes); memos, blobs, pictures, fixed texts and BCD may not.
bool IsFilterFieldKind(TFieldType Type);

class TFilterDlgMediator;

// The window of the editor; none where no one can answer one (the editor then answers Cancel).
class IFilterDlgForm {
public:
    virtual ~IFilterDlgForm() = default;
    // Shows the mediator's state and hands it the user's actions until OK or Cancel; the modal
    // result.
    virtual int Execute(TFilterDlgMediator& Mediator) = 0;
};
using TFilterDlgFormSource = std::unique_ptr<IFilterDlgForm> (*)();
// Returns the source installed before.
TFilterDlgFormSource SetFilterDlgFormSource(TFilterDlgFormSource Source);

class TFilterDlgMediator {
public:
    TFilterDlgMediator(TTablestorePilot& Pilot, TFilterCtxt& Context);
    TFilterDlgMediator(IFilterEditorFacade& Facade, TFilterCtxt& Context);
    ~TFilterDlgMediator();

    // Fills the editor from the filter (1), or 2 when its database has no table (nothing to
    // show).
    int Build();
    // Build, then the window; mrOk when the filter was stored, mrCancel otherwise.
    int Run();

    // ---- What the window hands over ----
    // The table combo (1): another table empties the field list and opens its records.
    void SetTableName(const QString& Name);
    // The name edit (8), when it is left: a name another filter has is refused with a warning.
    void SetFilterName(const QString& Name);
    // A field dropped on the criteria or double-clicked: a new criterion in front of row At
    // (-1 appends) with the field's value in the current record; false for a field whose kind
    // cannot be compared.
    // Each change of the working list answers false, with the reason shown, when the list
    // cannot be written: the list keeps its rows as they were.
    bool AddCriterion(const QString& FieldName, int At = -1);
    // The navigator's delete: asks first; the rows are renumbered.
    bool DeleteCriterion(int At);
    // A cell of the criteria grid changed.
    bool UpdateCriterion(int At, const TCriterRow& Row);
    // The value picker (5): the value of the current criterion.
    bool SetValue(int At, const QString& Value);
    // What the picker offers for row At: the distinct values of its field in the table; none
    // outside the rows or when they cannot be read.
    QStringList PickValues(int At);
    // The "View" tab: the filter built and applied to the table's records, which ViewRows then
    // holds; nothing is stored. False (with the reason shown) keeps the "Table" tab.
    bool ShowView();
    // The "Table" tab: the table's filter off, no rows.
    void ShowTable();
    // OK with the name the name edit holds: its checks, the filter expression, then the filter
    // stored under that name; false keeps the editor open.
    bool Accept(const QString& TypedName);
    bool Accept() { return Accept(FilterName); }

    // ---- What the window shows ----
    QString FilterName;
    QString OpeningName;
    QString TableName;
    QStringList TableNames;
    // Every column of the table in its order, and those a criterion may name.
    QStringList FieldNames;
    QStringList PickFieldNames;
    QString SelectedField;
    bool NewFilter = false;
    std::vector<TCriterRow> Criteria() const { return m_criteria.Rows(); }
    // The table can change only while there is no criterion.
    bool TableComboEnabled() const { return m_criteria.Count() == 0; }
    // The filter as people read it, after ShowView or Accept built it.
    QString Expression;
    // The records the filter keeps while the View tab shows, read only, logical fields as
    // "True" and "False"; null on the Table tab.
    QAbstractItemModel* ViewRows() const;

private:
    bool buildExpression(TFilterExpression& Built, std::vector<TFilterCriterion>& Criteria);
    bool store();
    // A name another filter holds: told, and true.
    bool nameTaken(const QString& Name);
    // Runs a change of the working list; false, with the reason shown, when it cannot be written.
    template <class F> bool written(F Change);

    std::unique_ptr<IFilterEditorFacade> m_ownFacade;
    IFilterEditorFacade& m_facade;
    TFilterCtxt& m_context;
    TCriterList m_criteria;
    std::vector<TFilterField> m_fields;
    QString m_openingTable;
    // The opened filter's default flag, which its successor keeps: read when it opens, as a
    // store replaces (and frees) the definition the context found.
    bool m_openingDefault = false;
    std::unique_ptr<QIdentityProxyModel> m_rows;
};

class TFilterDlgBuilder {
public:
    // The editor's mediator for mode 0; nothing for any other mode.
    std::unique_ptr<TFilterDlgMediator> Build(std::uint8_t Mode, TTablestorePilot& Pilot,
                                              TFilterCtxt& Context);
};

} // namespace vantu::tablestore
