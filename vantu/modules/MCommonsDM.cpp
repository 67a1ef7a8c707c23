/*
 * Stands between the grids and the database layer: three proxy models stay the same objects for
 * the views, while the layer's answer models are put under them or taken away. A caller readies an
 * answer in the layer, then Open, OpenAnswer or RunSelect binds it, and the browsing methods read
 * it through Records(). OpenAnswer alone sets m_openKind to 1 or 3, and the cursor, activation and
 * refresh methods build on that value. Rows are fetched on demand, so code that needs a total must
 * first fetch them all. One module is kept in the program state and reached through commonsDM().
 */
#include "vantu/modules/MCommonsDM.h"

#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "common/zWaitCursor.h"
#include "tablestore/ITablestore_It.h"

#include <algorithm>

namespace vantu::modules {
namespace {

// Tells a line with an empty value from a missing line, which valueOf cannot do as it answers an
// empty string for both. "TableName=" counts as present here.
bool hasValue(const QStringList& Values, const QString& Name) {
    for (const QString& line : Values) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first matching line wins, and only its first "=" splits: "SQL=a=1" gives "a=1". The name is
// trimmed before the comparison, but the value comes back with its blanks.
QString valueOf(const QStringList& Values, const QString& Name) {
    for (const QString& line : Values) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

// Empty when the name is no identifier of the enum, so each caller chooses its own fallback. The
// bytes are held in a local because the view passed on only points into them.
template <class E> std::optional<E> enumOf(const QString& Name) {
    const QByteArray latin = Name.trimmed().toLatin1();
    return EnumFromIdentifier<E>(std::string_view(latin.constData(), size_t(latin.size())));
}

// Whether a statement waits for ":Name" values: a colon starting a name outside literals and
// quoted names ("::" casts, "12:30" is no parameter).
bool hasParameters(const QString& Statement) {
    // Holds the character that opened the current literal or quoted name, and is null outside of
    // one.
    QChar quote;
    for (qsizetype i = 0; i < Statement.size(); ++i) {
        const QChar c = Statement[i];
        // A doubled quote closes the literal and opens it again at once, so in 'it''s :x' the
        // colon is still skipped.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c != u':' || i + 1 >= Statement.size())
            continue;
        const QChar next = Statement[i + 1];
        const QChar before = i > 0 ? Statement[i - 1] : QChar(u' ');
        // Steps over the second colon as well. Otherwise "a::int" would be looked at again from
        // that colon, whose neighbours ":" and "i" would pass for the start of a parameter.
        if (next == u':') {
            ++i;
            continue;
        }
        // "= :Id" passes, "12:30" fails on the digit after the colon, and "a:b" fails on the
        // letter before it.
        if ((next.isLetter() || next == u'_') && !before.isLetterOrNumber() && before != u'_')
            return true;
    }
    return false;
}

struct TCommonsDMPart {
    std::shared_ptr<TCommonsDM> Module;
};

} // namespace

TCommonsDM::TCommonsDM(ComPtr<ITablestore_It> Layer) : m_layer(std::move(Layer)) {
    m_reponse.setObjectName(QStringLiteral("DS_Reponse"));
    m_queryReponse.setObjectName(QStringLiteral("dsQueryReponse"));
    m_select.setObjectName(QStringLiteral("DS_Select"));
}

// The proxies let go of their rows while the layer that supplied them is still held.
TCommonsDM::~TCommonsDM() {
    CloseAll();
}

// The old answers are unbound before the assignment drops the reference to the layer they belong
// to.
void TCommonsDM::SetLayer(ComPtr<ITablestore_It> Layer) {
    CloseAll();
    m_layer = std::move(Layer);
}

// Only unbinds: unlike CloseReponse it does not tell the layer to close anything. With m_openKind
// at 0, SetActive and reopen do nothing until the next OpenAnswer succeeds.
void TCommonsDM::CloseAll() {
    m_openKind = 0;
    m_active = false;
    m_current = 0;
    m_reponse.setSourceModel(nullptr);
    m_queryReponse.setSourceModel(nullptr);
    m_select.setSourceModel(nullptr);
    Connected = false;
}

// The rows are unbound before the layer closes them. m_openKind is kept, so SetActive(true) can
// still bring the table back through reopen; a query being browsed stays active.
void TCommonsDM::CloseReponse() {
    if (!ReponseOpen())
        return;
    m_reponse.setSourceModel(nullptr);
    if (m_openKind == 1)
        m_active = false;
    if (m_layer)
        m_layer->Close();
}

void TCommonsDM::failed(const QString& Text) const {
    BeepMessageDlg(TranslateText(Text), mtError);
}

// Which is the layer's number for the answer: 0 the select, 1 the table, 3 the query. On failure
// the proxy is emptied, so no rows of an earlier answer stay on show. A source already in place is
// not set again, because that would reset the model and cost the views their selection.
bool TCommonsDM::bind(QIdentityProxyModel& Source, std::uint8_t Which) {
    QAbstractItemModel* rows = m_layer ? m_layer->AnswerModel(Which) : nullptr;
    // a model without columns is an answer that did not open
    if (!rows || rows->columnCount() == 0) {
        Source.setSourceModel(nullptr);
        return false;
    }
    if (Source.sourceModel() != rows)
        Source.setSourceModel(rows);
    return true;
}

TCommonsOpen TCommonsDM::Open(const QStringList& Values, std::uint8_t Kind) {
    const TWaitCursor busy;
    TCommonsOpen result = coOpened;
    if (hasValue(Values, QStringLiteral("DBType"))) {
        const std::optional<TDBTypes> kind = enumOf<TDBTypes>(valueOf(Values, "DBType"));
        // An unknown name falls back to the standard type, for which Connect answers
        // coNotConnected; the table or query is then not opened, though its name or text is still
        // stored.
        DBType = kind.value_or(dbtStandard);
        AliasName = valueOf(Values, QStringLiteral("AliasName"));
        Params = valueOf(Values, QStringLiteral("Params"));
        DriverName = valueOf(Values, QStringLiteral("DriverName"));
        ConnectionString = valueOf(Values, QStringLiteral("ConnectionString"));
        result = Connect();
    }
    if (Kind == 1) {
        // Without a name, what the layer holds is bound as it stands. The answer is coOpened
        // whether or not there were rows to bind, so Active() or ReponseOpen() must be asked for
        // that.
        if (!hasValue(Values, QStringLiteral("TableName"))) {
            bind(m_reponse, 1);
            return coOpened;
        }
        TableType = valueOf(Values, QStringLiteral("TableType"));
        TableName = valueOf(Values, QStringLiteral("TableName"));
        if (result == coOpened)
            result = OpenTable();
        return result;
    }
    if (!hasValue(Values, QStringLiteral("SQL"))) {
        bind(m_queryReponse, 3);
        return coOpened;
    }
    SQL = valueOf(Values, QStringLiteral("SQL")).split(QStringLiteral("\r\n"));
    if (result == coOpened)
        result = OpenQuery();
    return result;
}

TCommonsOpen TCommonsDM::Connect() {
    // The layer made the connection when it opened the answer; a standard database is none.
    Connected = m_layer && DBType != dbtStandard;
    return Connected ? coOpened : coNotConnected;
}

// What Start reports is not read. The bind after it decides, since an answer that did not open has
// no columns.
TCommonsOpen TCommonsDM::OpenTable() {
    if (m_layer) {
        // the table answer opens for reading, narrowed by the filter the layer applied
        bool endOfData = false;
        m_layer->Start(endOfData, QString());
    }
    if (bind(m_reponse, 1))
        return coOpened;
    failed(QStringLiteral("Cannot open the table ") + TableName + QStringLiteral(" !"));
    return coNotOpened;
}

TCommonsOpen TCommonsDM::OpenQuery() {
    if (bind(m_queryReponse, 3))
        return coOpened;
    // Reached only when no rows came. The lines are joined again before the scan so that a literal
    // running over a line end is still seen as one.
    if (hasParameters(SQL.join(u'\n')))
        return coOpened; // the caller asks the values, then the layer runs it
    failed(QStringLiteral("Cannot open the query !"));
    return coNotOpened;
}

// Does not start the layer: the rows must already be there. The old rows go first, so a failure
// leaves the list empty. A missing or unsupported type fails silently, while an answer that cannot
// be bound shows a message.
TSelectResult TCommonsDM::RunSelect(const QStringList& Values) {
    const std::optional<TTablesTypes> kind =
        enumOf<TTablesTypes>(valueOf(Values, QStringLiteral("SelectType")));
    m_select.setSourceModel(nullptr);
    if (!kind || (*kind != dttADO && *kind != dttAccess && *kind != dttStandard))
        return TSelectResult::srFailed;
    if (bind(m_select, 0))
        return TSelectResult::srSelected;
    failed(QStringLiteral("Cannot open the query !"));
    return TSelectResult::srFailed;
}

// ---- Browsing an answer the caller readied ----

TCommonsOpen TCommonsDM::OpenAnswer(const QStringList& Params, std::uint8_t Kind) {
    const TWaitCursor busy;
    const bool table = Kind == 1;
    // Cleared before the attempt, so that after a failure HasRecordSet() is false and the cursor
    // is on 0.
    m_openKind = 0;
    m_current = 0;
    TCommonsOpen result = coOpened;
    if (hasValue(Params, QStringLiteral("DBType")) ||
        hasValue(Params, table ? QStringLiteral("TableName") : QStringLiteral("SQL"))) {
        result = Open(Params, Kind);
    } else if (table) {
        result = OpenTable();
    } else {
        if (m_layer) {
            // the query runs again: what it shows is what it answers now
            bool endOfData = false;
            m_layer->Start(endOfData, QString());
        }
        result = OpenQuery();
    }
    if (result != coOpened)
        return result;
    // Any kind but 1 is recorded as 3, the number bind needs for the query answer.
    m_openKind = table ? 1 : 3;
    m_active = true;
    return result;
}

// The layer reads again even while the module is inactive, but the rows are bound only when it is
// active; an inactive module therefore gets false.
bool TCommonsDM::reopen() {
    if (!HasRecordSet() || !m_layer)
        return false;
    bool endOfData = false;
    m_layer->Start(endOfData, QString());
    return m_active && bind(records(), m_openKind);
}

// The old row number may lie beyond the end of a narrowed answer, so the cursor starts over.
void TCommonsDM::Refresh() {
    m_current = 0;
    reopen();
}

// A query still waiting for its parameter values has m_active set but no source, and so counts as
// inactive.
bool TCommonsDM::Active() const {
    return m_active && HasRecordSet() &&
           (m_openKind == 1 ? m_reponse : m_queryReponse).sourceModel() != nullptr;
}

void TCommonsDM::SetActive(bool Active) {
    if (!HasRecordSet())
        return;
    // Deactivating keeps m_openKind and m_current, which lets a later activation return to the
    // same row.
    m_active = Active;
    if (!Active) {
        records().setSourceModel(nullptr);
        return;
    }
    // an answer someone closed meanwhile (a print reads the same layer) opens again
    if (!bind(records(), m_openKind))
        reopen();
    // Clamps the remembered row to the answer as it is now: row 7 becomes 3 when only four rows
    // are left.
    SetCurrentRow(m_current);
}

std::uint8_t TCommonsDM::ApplyIndex(const QStringList& Params) {
    if (!m_layer)
        return 1;
    const QString index = valueOf(Params, QStringLiteral("IndexName"));
    const bool primary =
        index.isEmpty() || index.compare(QLatin1String("Primary"), Qt::CaseInsensitive) == 0;
    const std::uint8_t kind = primary ? 1 : 2;
    // the layer orders the answer and binds the key values; it opens it again for the grid
    const std::uint8_t code = m_layer->SetParamters(kind, Params);
    // Codes 0 and 8 both count as success, as they do for InitAnswer in the field navigator.
    const bool done = code == 0 || code == 8;
    // When lines beyond the first came along, the index is applied once more without them. The
    // caller still gets the code of the first attempt.
    if (!done && Params.size() > 1)
        m_layer->SetParamters(kind, {QStringLiteral("IndexName=") + index}); // the rows again
    m_current = 0;
    if (m_openKind == 1 && m_active && !bind(m_reponse, 1))
        reopen();
    return code;
}

// Never null: before any opening it is the table proxy. The private records() falls to the query
// proxy in that case, so its callers check HasRecordSet() first.
QAbstractItemModel* TCommonsDM::Records() {
    return m_openKind == 3 ? &m_queryReponse : &m_reponse;
}

int TCommonsDM::column(const QString& Field) {
    QAbstractItemModel* rows = Records();
    for (int c = 0; c < rows->columnCount(); ++c)
        if (rows->headerData(c, Qt::Horizontal).toString().compare(Field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QStringList TCommonsDM::FieldNames() {
    QStringList names;
    QAbstractItemModel* rows = Records();
    for (int c = 0; c < rows->columnCount(); ++c)
        names << rows->headerData(c, Qt::Horizontal).toString();
    return names;
}

// rowCount() counts fetched rows only, so everything is fetched here. SetCurrentRow, and with it
// every cursor step, pays that cost on a large answer.
int TCommonsDM::RecordCount() {
    QAbstractItemModel* rows = Records();
    while (rows->canFetchMore(QModelIndex()))
        rows->fetchMore(QModelIndex());
    return rows->rowCount();
}

void TCommonsDM::SetCurrentRow(int Row) {
    // The inner max keeps the upper bound at 0 for an empty answer, as std::clamp needs bounds in
    // order. With five rows, 9 gives 4 and -1 gives 0.
    m_current = std::clamp(Row, 0, std::max(0, RecordCount() - 1));
}

QVariant TCommonsDM::Value(int Row, const QString& Field) {
    const int at = column(Field);
    QAbstractItemModel* rows = Records();
    if (at < 0 || Row < 0)
        return {};
    // Fetches just far enough to reach the row, unlike RecordCount.
    while (Row >= rows->rowCount() && rows->canFetchMore(QModelIndex()))
        rows->fetchMore(QModelIndex());
    if (Row >= rows->rowCount())
        return {};
    return rows->index(Row, at).data(Qt::EditRole);
}

// The scan starts at row 0, not at the cursor, and fetches rows as it goes. An unknown field or
// unequal list lengths fail before any row is read. With Partial, "Par" finds "Paris", and an
// empty value matches every text.
bool TCommonsDM::Locate(const QStringList& Fields, const QStringList& Values, bool CaseInsensitive,
                        bool Partial) {
    QList<int> columns;
    for (const QString& field : Fields) {
        const int at = column(field);
        if (at < 0)
            return false;
        columns << at;
    }
    if (columns.isEmpty() || Values.size() != columns.size())
        return false;
    const Qt::CaseSensitivity cs = CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QAbstractItemModel* rows = Records();
    for (int row = 0;; ++row) {
        while (row >= rows->rowCount() && rows->canFetchMore(QModelIndex()))
            rows->fetchMore(QModelIndex());
        if (row >= rows->rowCount())
            return false;
        bool match = true;
        for (qsizetype i = 0; match && i < columns.size(); ++i) {
            const QString text = rows->index(row, columns[i]).data(Qt::EditRole).toString();
            match = Partial ? text.startsWith(Values[i], cs) : text.compare(Values[i], cs) == 0;
        }
        if (match) {
            m_current = row;
            return true;
        }
    }
}

// The pointer is borrowed: CreateCommonsDM and FreeCommonsDM let go of the module behind it, so it
// should be asked for anew rather than kept.
TCommonsDM* commonsDM() {
    return programState().part<TCommonsDMPart>().Module.get();
}

// Called again, it replaces the module; the new one is built before the old one is released.
void CreateCommonsDM(ComPtr<ITablestore_It> Layer) {
    if (!Layer)
        Layer = programState().TablestoreIntf;
    programState().part<TCommonsDMPart>().Module = std::make_shared<TCommonsDM>(std::move(Layer));
}

void FreeCommonsDM() {
    programState().part<TCommonsDMPart>().Module.reset();
}

} // namespace vantu::modules
