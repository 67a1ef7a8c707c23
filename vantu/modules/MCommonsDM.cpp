#include "vantu/modules/MCommonsDM.h"

#include "common/ProgramState.h"
#include "common/VntInterfaceFactory.h"
#include "common/zUtils.h"
#include "tablestore/ITablestore_It.h"

#include <QCursor>
#include <QGuiApplication>

namespace vantu::modules {
namespace {

// The hourglass for the whole of an opening, when there is a screen to show it on.
class TBusy {
public:
    TBusy() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TBusy() {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    bool m_shown;
};

bool hasValue(const QStringList& Values, const QString& Name) {
    for (const QString& line : Values) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString valueOf(const QStringList& Values, const QString& Name) {
    for (const QString& line : Values) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

template <class E> std::optional<E> enumOf(const QString& Name) {
    const QByteArray latin = Name.trimmed().toLatin1();
    return EnumFromIdentifier<E>(std::string_view(latin.constData(), size_t(latin.size())));
}

// Whether a statement waits for ":Name" values: a colon starting a name outside literals and
// quoted names ("::" casts, "12:30" is no parameter).
bool hasParameters(const QString& Statement) {
    QChar quote;
    for (qsizetype i = 0; i < Statement.size(); ++i) {
        const QChar c = Statement[i];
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
        if (next == u':') {
            ++i;
            continue;
        }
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
    if (!m_layer)
        CreateTablestoreIntf(m_layer);
    m_reponse.setObjectName(QStringLiteral("DS_Reponse"));
    m_queryReponse.setObjectName(QStringLiteral("dsQueryReponse"));
    m_select.setObjectName(QStringLiteral("DS_Select"));
}

TCommonsDM::~TCommonsDM() {
    CloseAll();
}

void TCommonsDM::SetLayer(ComPtr<ITablestore_It> Layer) {
    CloseAll();
    m_layer = std::move(Layer);
}

void TCommonsDM::CloseAll() {
    m_reponse.setSourceModel(nullptr);
    m_queryReponse.setSourceModel(nullptr);
    m_select.setSourceModel(nullptr);
    Connected = false;
}

void TCommonsDM::failed(const QString& Text) const {
    BeepMessageDlg(TranslateText(Text), mtError);
}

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
    const TBusy busy;
    TCommonsOpen result = coOpened;
    if (hasValue(Values, QStringLiteral("DBType"))) {
        const std::optional<TDBTypes> kind = enumOf<TDBTypes>(valueOf(Values, "DBType"));
        DBType = kind.value_or(dbtStandard);
        AliasName = valueOf(Values, QStringLiteral("AliasName"));
        Params = valueOf(Values, QStringLiteral("Params"));
        DriverName = valueOf(Values, QStringLiteral("DriverName"));
        ConnectionString = valueOf(Values, QStringLiteral("ConnectionString"));
        result = Connect();
    }
    if (Kind == 1) {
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
    if (hasParameters(SQL.join(u'\n')))
        return coOpened; // the caller asks the values, then the layer runs it
    failed(QStringLiteral("Cannot open the query !"));
    return coNotOpened;
}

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

TCommonsDM* commonsDM() {
    return programState().part<TCommonsDMPart>().Module.get();
}

void CreateCommonsDM(ComPtr<ITablestore_It> Layer) {
    programState().part<TCommonsDMPart>().Module = std::make_shared<TCommonsDM>(std::move(Layer));
}

void FreeCommonsDM() {
    programState().part<TCommonsDMPart>().Module.reset();
}

} // namespace vantu::modules
