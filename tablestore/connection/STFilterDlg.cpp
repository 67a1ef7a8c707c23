/*
 * Edits a table's filter: the criteria sit as rows in a work table, are checked as an expression,
 * previewed on the table's records and stored as a filter definition. TFilterDlgMediator drives
 * this and reaches the tables through an IFilterEditorFacade, here TPilotFacade over the pilot,
 * while TCriterList holds the rows. Run calls Build, which loads the opening filter or starts a
 * new one, and then hands the mediator to the form. Accept checks the name and the criteria before
 * store replaces the definition. A preview stays open until ShowTable closes it, which a change of
 * table does first.
 */
#include "tablestore/connection/STFilterDlg.h"

#include "common/zUtils.h"
#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniText.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STContext.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STEngine.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STTableDef.h"
#include "tablestore/STTablestorePilot.h"

#include <QAbstractItemModel>
#include <QIdentityProxyModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace vantu::tablestore {
namespace {

// Serves only the check in Open; the SQL statements below spell the table's name out themselves.
const QString kTable = QStringLiteral("CriterList");

// Answers a reference, so SetFilterDlgFormSource can assign through it. Until then the source is
// null and Run answers mrCancel.
TFilterDlgFormSource& formSource() {
    static TFilterDlgFormSource source = nullptr;
    return source;
}

// The pilot as the editor sees it.
class TPilotFacade : public IFilterEditorFacade {
public:
    explicit TPilotFacade(TTablestorePilot& Pilot) : m_pilot(Pilot) {}
    void GetTableNames(QStringList& List) override { m_pilot.GetTableNames(List); }
    bool OpenTable(const QString& TableName, std::vector<TFilterField>& Fields) override {
        Fields.clear();
        QStringList answer;
        const std::uint8_t code = m_pilot.SelectTable(TableName, answer);
        // Codes 0 and 8 both let the table be described; any other ends the attempt.
        if (code != 0 && code != 8)
            return false;
        QString physical = TableName;
        // The pilot may answer with another name for the table. The prefix has 10 characters, so
        // "TableName=ORDERS" gives ORDERS; without such a line the given name stays.
        for (const QString& line : answer)
            if (line.startsWith(QLatin1String("TableName=")))
                physical = line.mid(10);
        std::vector<TColumnDef> columns;
        if (!m_pilot.DescribeTable(physical, columns))
            return false;
        // Kept only after the description succeeded. DistinctValues asks under this name and falls
        // back to its own argument only while none is known.
        m_physical = physical;
        for (const TColumnDef& c : columns)
            Fields.push_back({c.Name, c.Type});
        return true;
    }
    bool DistinctValues(const QString& TableName, const QString& FieldName,
                        QStringList& Values) override {
        Values.clear();
        // the layer escapes both names in the statement it runs
        QStringList answer;
        const QString table = m_physical.isEmpty() ? TableName : m_physical;
        if (m_pilot.GetDistinctValues({table, FieldName}, answer) != 0)
            return false;
        QAbstractItemModel* rows = m_pilot.AnswerModel(0);
        if (rows == nullptr)
            return false;
        // A Qt model may load its rows in steps, and rowCount counts just the loaded ones, so
        // everything is fetched before the values are read.
        while (rows->canFetchMore(QModelIndex()))
            rows->fetchMore(QModelIndex());
        for (int r = 0; r < rows->rowCount(); ++r)
            Values << rows->index(r, 0).data().toString();
        return true;
    }
    QAbstractItemModel* FilteredRecords(const std::vector<TFilterCriterion>& Criteria,
                                        QString& Error) override {
        return m_pilot.FilteredRecords(Criteria, Error);
    }
    void CloseFilteredRecords() override { m_pilot.CloseFilteredRecords(); }
    bool FieldValue(const QString& FieldName, QString& Value) override {
        // the table's records without a filter, read at their first
        QString error;
        // Opens and closes the same filtered records the preview uses. AddCriterion therefore
        // comes here only while no preview is open.
        QAbstractItemModel* rows = m_pilot.FilteredRecords({}, error);
        if (rows == nullptr)
            return false;
        bool found = false;
        // An empty table has no first record, so nothing is found. A null in the matching column
        // does count as found and gives an empty string.
        for (int c = 0; c < rows->columnCount() && rows->rowCount() > 0; ++c)
            if (rows->headerData(c, Qt::Horizontal)
                    .toString()
                    .compare(FieldName, Qt::CaseInsensitive) == 0) {
                const QVariant value = rows->index(0, c).data(Qt::EditRole);
                Value = value.isNull() ? QString() : value.toString();
                found = true;
                break;
            }
        m_pilot.CloseFilteredRecords();
        return found;
    }
    QString NewFilterName() override { return m_pilot.NewFilterName(); }
    bool FilterNameExists(const QString& Name) override { return m_pilot.FilterNameExists(Name); }
    void SaveFilter(TFilterCtxt& Context) override { m_pilot.SaveFilter(Context); }
    void DeleteFilterDef(TFilterCtxt& Context) override { m_pilot.DeleteFilterDef(Context); }
    std::unique_ptr<TFilterDef> CopyFilterDef(TFilterCtxt& Context) override {
        return m_pilot.CopyFilterDef(Context);
    }

private:
    TTablestorePilot& m_pilot;
    QString m_physical;
};

void warn(const QString& Text) {
    BeepMessageDlg(TranslateText(Text), mtWarning);
}

// The View tab's records: nothing can be edited, and a logical field reads as a word (the
// engines give 1 and 0).
class TFilterRows : public QIdentityProxyModel {
public:
    // Works out the logical columns once, by name without regard to case, so data() only looks up
    // a column number for each cell. A column that matches no field stays unmarked.
    TFilterRows(QAbstractItemModel& Rows, const std::vector<TFilterField>& Fields) {
        setSourceModel(&Rows);
        for (int c = 0; c < Rows.columnCount(); ++c) {
            const QString name = Rows.headerData(c, Qt::Horizontal).toString();
            bool logical = false;
            for (const TFilterField& field : Fields)
                if (field.Name.compare(name, Qt::CaseInsensitive) == 0)
                    logical = field.Type == TFieldType::ftBoolean;
            m_logical.push_back(logical);
        }
    }
    QVariant data(const QModelIndex& Index, int Role) const override {
        QVariant value = QIdentityProxyModel::data(Index, Role);
        // Only the displayed text changes. The edit role still gives the engine's own value, which
        // AddCriterion reads, and a null stays null instead of reading as False.
        if (Role != Qt::DisplayRole || value.isNull())
            return value;
        const auto column = static_cast<size_t>(Index.column());
        if (value.typeId() == QMetaType::Bool || (column < m_logical.size() && m_logical[column]))
            return TranslateText(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        return value;
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        return QIdentityProxyModel::flags(Index) & ~Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }

private:
    std::vector<bool> m_logical;
};

} // namespace

// The facade keeps a reference, so the pilot must outlive it.
std::unique_ptr<IFilterEditorFacade> PilotFilterFacade(TTablestorePilot& Pilot) {
    return std::make_unique<TPilotFacade>(Pilot);
}

// Decides which fields SetTableName offers for criteria. A type not listed here still appears in
// FieldNames but cannot be picked.
bool IsFilterFieldKind(TFieldType Type) {
    switch (Type) {
    case TFieldType::ftString:
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftBoolean:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftAutoInc:
    case TFieldType::ftWideString:
    case TFieldType::ftLargeint:
        return true;
    default:
        return false;
    }
}

// Answers the former source, so a caller can put it back afterwards.
TFilterDlgFormSource SetFilterDlgFormSource(TFilterDlgFormSource Source) {
    const TFilterDlgFormSource before = formSource();
    formSource() = Source;
    return before;
}

// ---- The working table ----

TCriterList::TCriterList()
    : m_connection(QStringLiteral("CriterList-") + QUuid::createUuid().toString()) {}

TCriterList::~TCriterList() {
    // The handle is released first: Qt wants no QSqlDatabase object left on a connection when it
    // is removed.
    m_sid = QSqlDatabase();
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

// True only when the database opens and already contains the table; nothing is created here.
bool TCriterList::Open() {
    m_sid = OpenWorkDatabase(QString::fromLatin1(WorkAliasSid), m_connection);
    return m_sid.isOpen() && m_sid.tables().contains(kTable, Qt::CaseInsensitive);
}

// Goes through write, so it throws when the list is not open.
void TCriterList::Empty() {
    write({});
}

// A closed database or a failed query gives an empty list, which callers cannot tell from a list
// without criteria.
std::vector<TCriterRow> TCriterList::Rows() const {
    std::vector<TCriterRow> rows;
    if (!m_sid.isOpen())
        return rows;
    QSqlQuery query(m_sid);
    if (!query.exec(QStringLiteral(
            "SELECT No, OpGrp, FieldName, Condition, Value, Sort FROM CriterList ORDER BY No")))
        return rows;
    while (query.next())
        rows.push_back({query.value(0).toInt(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString(),
                        query.value(4).toString(), query.value(5).toString()});
    return rows;
}

int TCriterList::Count() const {
    return static_cast<int>(Rows().size());
}

void TCriterList::Insert(const TCriterRow& Row, int At) {
    std::vector<TCriterRow> rows = Rows();
    // A position outside the list appends. With three rows, 1 puts the new row second, while -1 or
    // 3 puts it last.
    if (At < 0 || At >= static_cast<int>(rows.size()))
        rows.push_back(Row);
    else
        rows.insert(rows.begin() + At, Row);
    write(rows);
}

// Changes the copy and writes the whole list back; a position outside it changes nothing.
void TCriterList::Update(int At, const TCriterRow& Row) {
    std::vector<TCriterRow> rows = Rows();
    if (At < 0 || At >= static_cast<int>(rows.size()))
        return;
    rows[static_cast<size_t>(At)] = Row;
    write(rows);
}

void TCriterList::Delete(int At) {
    std::vector<TCriterRow> rows = Rows();
    if (At < 0 || At >= static_cast<int>(rows.size()))
        return;
    rows.erase(rows.begin() + At);
    write(rows);
}

// The rows as a whole, numbered by position; one transaction, so a failure leaves the rows
// before it.
void TCriterList::write(const std::vector<TCriterRow>& Rows) {
    if (!m_sid.isOpen())
        throw EVantuError("The working list of criteria is not open");
    // Rows are deleted and inserted again on each change. The numbers restart at 1 whatever No a
    // row carries, so deleting the second of three rows leaves 1 and 2.
    m_sid.transaction();
    QSqlQuery query(m_sid);
    bool ok = query.exec(QStringLiteral("DELETE FROM CriterList"));
    int no = 0;
    for (const TCriterRow& row : Rows) {
        if (!ok)
            break;
        ok = query.prepare(QStringLiteral("INSERT INTO CriterList (No, Name, OpGrp, FieldName, "
                                          "Condition, Value, Sort) VALUES (?, '', ?, ?, ?, ?, ?)"));
        query.addBindValue(++no);
        query.addBindValue(row.OpGrp);
        query.addBindValue(row.FieldName);
        query.addBindValue(row.Condition);
        query.addBindValue(row.Value);
        query.addBindValue(row.Sort);
        ok = ok && query.exec();
    }
    // The loop stops at the first failure, so the query still holds that statement's error for the
    // message.
    if (!ok) {
        const QString error = query.lastError().text();
        m_sid.rollback();
        throw EVantuError(error.toStdString());
    }
    m_sid.commit();
}

// ---- The mediator ----

TFilterDlgMediator::TFilterDlgMediator(TTablestorePilot& Pilot, TFilterCtxt& Context)
    : m_ownFacade(std::make_unique<TPilotFacade>(Pilot)), m_facade(*m_ownFacade),
      m_context(Context) {}

// Uses the caller's facade without owning it, so both the facade and the context must outlive the
// mediator.
TFilterDlgMediator::TFilterDlgMediator(IFilterEditorFacade& Facade, TFilterCtxt& Context)
    : m_facade(Facade), m_context(Context) {}

// Closes an open preview while the facade can still be called.
TFilterDlgMediator::~TFilterDlgMediator() {
    ShowTable();
}

// Answers 2 when there is no table to filter and 1 when ready; a work database without the list
// throws.
int TFilterDlgMediator::Build() {
    TableNames.clear();
    m_facade.GetTableNames(TableNames);
    if (TableNames.isEmpty())
        return 2;
    if (!m_criteria.Open())
        throw EVantuError("The work database Sid has no list of criteria");
    // The work table may still hold rows from an earlier use, so it is emptied before any
    // criterion is loaded.
    m_criteria.Empty();
    const auto* filter = m_context.ResolvedFilter.Get<TFilterDef>();
    // Editing needs both a name and a definition found for it; in any other case a new filter is
    // started.
    NewFilter = m_context.FilterName.isEmpty() || !filter;
    if (!NewFilter) {
        // The opening name, table and default flag stay fixed while the user edits: store finds
        // the old definition by the first two, and nameTaken lets the filter keep its own name.
        FilterName = OpeningName = m_context.FilterName;
        m_openingTable = m_context.TableName;
        m_openingDefault = filter->Defaut;
        for (std::int32_t i = 0; i < filter->CrtList.Count(); ++i)
            if (const auto* c = static_cast<const TCriterDef*>(filter->CrtList.Objects(i)))
                m_criteria.Insert({0, c->Operator, c->FieldName, c->Condition, c->Value, c->Sort});
        SetTableName(m_context.TableName);
    } else {
        // Cleared before SetFilterName, because nameTaken compares with OpeningName.
        OpeningName.clear();
        FilterName.clear();
        SetFilterName(m_facade.NewFilterName());
        // the first table; its first field is selected once the table loads
        SetTableName(QString());
    }
    return 1;
}

// Build comes first, so the form finds the names and criteria ready. Without a form source, or
// when it gives no form, the answer is mrCancel.
int TFilterDlgMediator::Run() {
    if (Build() != 1)
        return mrCancel;
    const TFilterDlgFormSource source = formSource();
    std::unique_ptr<IFilterDlgForm> form = source ? source() : nullptr;
    if (!form)
        return mrCancel;
    return form->Execute(*this);
}

void TFilterDlgMediator::SetTableName(const QString& Name) {
    // The open preview shows the table being left, so it closes before the fields change.
    ShowTable();
    // An empty or unknown name falls back to the first table.
    const QString table = Name.isEmpty() || !TableNames.contains(Name) ? TableNames.value(0) : Name;
    TableName = table;
    // Everything is cleared before the table opens, so a failed opening leaves no field of the
    // former table behind.
    FieldNames.clear();
    PickFieldNames.clear();
    SelectedField.clear();
    m_fields.clear();
    if (!m_facade.OpenTable(table, m_fields))
        return;
    for (const TFilterField& field : m_fields) {
        FieldNames << field.Name;
        if (IsFilterFieldKind(field.Type))
            PickFieldNames << field.Name;
    }
    // a loaded table selects its first field, whatever its place among the tables
    SelectedField = FieldNames.value(0);
}

bool TFilterDlgMediator::nameTaken(const QString& Name) {
    // A filter may keep its opening name even though it exists; any other existing name is refused
    // with a warning.
    if (SameIniName(Name, OpeningName) || !m_facade.FilterNameExists(Name))
        return false;
    warn(QStringLiteral("This name is already used for an existing filter."));
    return true;
}

void TFilterDlgMediator::SetFilterName(const QString& Name) {
    const QString name = Name.trimmed();
    // A refused name leaves FilterName at its former value, so it can differ from what the edit
    // shows.
    if (nameTaken(name))
        return;
    FilterName = name;
}

// Runs one change of the work table and turns an EVantuError, which is what TCriterList throws,
// into a message and false. Other exceptions pass through.
template <class F> bool TFilterDlgMediator::written(F Change) {
    try {
        Change();
        return true;
    } catch (const EVantuError& Error) {
        BeepMessageDlg(TranslateText(QStringLiteral("The criteria cannot be written:")) +
                           QStringLiteral("\r\n") + QString::fromUtf8(Error.what()),
                       mtError);
        return false;
    }
}

bool TFilterDlgMediator::AddCriterion(const QString& FieldName, int At) {
    if (!PickFieldNames.contains(FieldName, Qt::CaseInsensitive))
        return false;
    // the new criterion starts from the field's value in the current record
    QString value;
    // With a preview open, the value comes from its first filtered record; otherwise the facade
    // reads the first record of the whole table. With no record the value stays empty.
    if (m_rows) {
        for (int c = 0; c < m_rows->columnCount() && m_rows->rowCount() > 0; ++c)
            if (m_rows->headerData(c, Qt::Horizontal)
                    .toString()
                    .compare(FieldName, Qt::CaseInsensitive) == 0)
                value = m_rows->index(0, c).data(Qt::EditRole).toString();
    } else if (!m_facade.FieldValue(FieldName, value)) {
        value.clear();
    }
    // The No of 0 is a placeholder, since write numbers the rows. A field City whose first record
    // holds Paris gives the row AND, City, =, Paris, NO.
    return written([&] {
        m_criteria.Insert(
            {0, QStringLiteral("AND"), FieldName, QStringLiteral("="), value, QStringLiteral("NO")},
            At);
    });
}

bool TFilterDlgMediator::DeleteCriterion(int At) {
    // The position is checked first, so tbTempCriterListBeforeDelete is asked only about a row
    // that exists; its refusal stops the deletion.
    if (At < 0 || At >= m_criteria.Count() || !tbTempCriterListBeforeDelete())
        return false;
    return written([&] { m_criteria.Delete(At); });
}

bool TFilterDlgMediator::UpdateCriterion(int At, const TCriterRow& Row) {
    return written([&] { m_criteria.Update(At, Row); });
}

bool TFilterDlgMediator::SetValue(int At, const QString& Value) {
    std::vector<TCriterRow> rows = m_criteria.Rows();
    if (At < 0 || At >= static_cast<int>(rows.size()))
        return false;
    // Works on a copy of the stored row, so operator, field, condition and sort go back unchanged.
    TCriterRow row = rows[static_cast<size_t>(At)];
    row.Value = Value;
    return written([&] { m_criteria.Update(At, row); });
}

// The field comes from the criterion's row, the table from the current choice. A bad position and
// a failed query both give an empty list.
QStringList TFilterDlgMediator::PickValues(int At) {
    const std::vector<TCriterRow> rows = m_criteria.Rows();
    if (At < 0 || At >= static_cast<int>(rows.size()))
        return {};
    QStringList values;
    if (!m_facade.DistinctValues(TableName, rows[static_cast<size_t>(At)].FieldName, values))
        return {};
    return values;
}

// Reports each failure itself, so ShowView and Accept just return false. Expression is replaced
// only on success and otherwise keeps its last valid text.
bool TFilterDlgMediator::buildExpression(TFilterExpression& Built,
                                         std::vector<TFilterCriterion>& Criteria) {
    const std::vector<TCriterRow> rows = m_criteria.Rows();
    if (rows.empty()) {
        warn(QStringLiteral("No filter is defined."));
        return false;
    }
    Criteria.clear();
    for (const TCriterRow& row : rows)
        Criteria.push_back({row.OpGrp, row.FieldName, row.Condition, row.Value});
    if (!BuildFilterExpression(Criteria, m_fields, QuoteSqlName, true, Built)) {
        BeepMessageDlg(TranslateText(QStringLiteral("Invalid query")) + QStringLiteral(" : ") +
                           QStringLiteral("\r\r\n") +
                           TranslateText(QStringLiteral(
                               "A criterion names an unknown field or a value its field "
                               "cannot hold.")),
                       mtError);
        return false;
    }
    Expression = Built.Expression;
    return true;
}

bool TFilterDlgMediator::ShowView() {
    // The former preview goes first, so a failure further down leaves none open.
    ShowTable();
    TFilterExpression built;
    std::vector<TFilterCriterion> criteria;
    // Here the built expression only proves the criteria valid; the records are filtered from the
    // criteria themselves.
    if (!buildExpression(built, criteria))
        return false;
    // the layer applies the criteria as they stand in the list, with their values bound
    QString error;
    QAbstractItemModel* rows = m_facade.FilteredRecords(criteria, error);
    if (rows == nullptr) {
        BeepMessageDlg(
            TranslateText(QStringLiteral("The filter cannot be applied to the table's records.")) +
                (error.isEmpty() ? QString() : QStringLiteral("\r\r\n") + error),
            mtError);
        return false;
    }
    // The wrapper does not own the records: a Qt proxy leaves its source model alone, and the
    // facade closes them in ShowTable.
    m_rows = std::make_unique<TFilterRows>(*rows, m_fields);
    return true;
}

// The wrapper is dropped before its source closes, so it never points at closed records. Without a
// preview this does nothing, which lets other methods call it freely.
void TFilterDlgMediator::ShowTable() {
    if (!m_rows)
        return;
    m_rows.reset();
    m_facade.CloseFilteredRecords();
}

QAbstractItemModel* TFilterDlgMediator::ViewRows() const {
    return m_rows.get();
}

bool TFilterDlgMediator::Accept(const QString& TypedName) {
    // the name the edit holds, not one kept from before a refusal
    const QString name = TypedName.trimmed();
    if (!CheckDefinitionName(name, false)) {
        warn(QStringLiteral("Bad filter name"));
        return false;
    }
    // a name another filter holds would be a second filter of that name: refused here too
    if (nameTaken(name))
        return false;
    // Set before store, which builds the key and the criterion names from it.
    FilterName = name;
    TFilterExpression built;
    std::vector<TFilterCriterion> criteria;
    if (!buildExpression(built, criteria))
        return false;
    return store();
}

// The new definition goes in before the old one goes, so a store that fails leaves the filter
// as it was.
bool TFilterDlgMediator::store() {
    // An edited filter keeps its default flag; a new one starts without it.
    const bool defaut = !NewFilter && m_openingDefault;
    // Built from the opening table and name, because both may have been changed since.
    TFilterCtxt old(m_context.SourceName, m_context.DBName, m_openingTable, OpeningName);
    // Letter case does not make a new key: renaming Big to BIG in the same table replaces the
    // definition instead of adding a second one.
    const bool sameKey = !NewFilter && OpeningName.compare(FilterName, Qt::CaseInsensitive) == 0 &&
                         m_openingTable.compare(TableName, Qt::CaseInsensitive) == 0;
    TFilterCtxt fresh(m_context.SourceName, m_context.DBName, TableName, FilterName);
    auto filter = std::make_unique<TFilterDef>();
    filter->Name = FilterName;
    filter->Defaut = defaut;
    for (const TCriterRow& row : m_criteria.Rows()) {
        // Criteria are named after the filter and their row number, so two rows of a filter Big
        // become Big_1 and Big_2. The numbers are distinct because write assigns them.
        TCriterCtxt context(fresh.SourceName, fresh.DBName, fresh.TableName, FilterName,
                            FilterName + u'_' + QString::number(row.No));
        auto criterion = std::make_unique<TCriterDef>();
        criterion->Name = context.CriterionName;
        criterion->Operator = row.OpGrp;
        criterion->FieldName = row.FieldName;
        criterion->Condition = row.Condition;
        criterion->Sort = row.Sort;
        criterion->Value = row.Value;
        context.CarriedCriterion.Own(std::move(criterion));
        filter->InsertMObject(context);
    }
    // Ownership moves to the context here, so the local pointer must not be used below.
    fresh.CarriedFilter.Own(std::move(filter));
    try {
        if (sameKey) {
            // one key holds one filter: the new one replaces the old, whose copy comes back
            // when the store fails on the way
            std::unique_ptr<TFilterDef> aside = m_facade.CopyFilterDef(old);
            try {
                m_facade.SaveFilter(fresh);
            } catch (...) {
                // There may be no copy to restore. The exception is thrown on in either case, so
                // the outer handler shows the message and answers false.
                if (aside) {
                    TFilterCtxt back(old.SourceName, old.DBName, old.TableName, old.FilterName);
                    back.CarriedFilter.Own(std::move(aside));
                    m_facade.SaveFilter(back);
                }
                throw;
            }
        } else {
            m_facade.SaveFilter(fresh);
            // Reached when the name or table changed, or for a new filter, which has nothing to
            // delete. Moving Big from Orders to Clients saves it under Clients, then deletes the
            // one under Orders.
            if (!NewFilter)
                m_facade.DeleteFilterDef(old);
        }
    } catch (const std::exception& e) {
        BeepMessageDlg(TranslateText(QString::fromLocal8Bit(e.what())), mtError);
        return false;
    }
    // The caller's context takes the new key only after success; after a failure it still names
    // the filter it was opened with.
    m_context.TableName = TableName;
    m_context.FilterName = FilterName;
    return true;
}

std::unique_ptr<TFilterDlgMediator>
TFilterDlgBuilder::Build(std::uint8_t Mode, TTablestorePilot& Pilot, TFilterCtxt& Context) {
    // Only mode 0 has an editor; callers must be ready for a null pointer with any other.
    if (Mode != 0)
        return nullptr;
    return std::make_unique<TFilterDlgMediator>(Pilot, Context);
}

} // namespace vantu::tablestore
