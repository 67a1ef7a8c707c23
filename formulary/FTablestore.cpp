#include "formulary/FTablestore.h"

namespace vantu::formulary {

namespace {

QString valueOf(const QStringList& Lines, const QString& Name) {
    for (const QString& line : Lines)
        if (line.section(QLatin1Char('='), 0, 0).compare(Name, Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1);
    return QString();
}

} // namespace

std::uint8_t TFormTablestore::InitAnswer(std::uint8_t Kind, const QStringList& Description,
                                         WId Window, QStringList& Params) {
    if (!m_layer)
        return 1;
    const std::uint8_t code = m_layer->InitAnswer(Kind, Description, Window);
    // The layer keeps the connection to itself: the data module reads the answer through the
    // layer, by the field the record variable names.
    Params.clear();
    if (Succeeded(code))
        Params << QStringLiteral("FieldName=") + valueOf(Description, QStringLiteral("FieldName"));
    return code;
}

std::uint8_t TFormTablestore::SetParamters(std::uint8_t Kind, const QStringList& Params) {
    return m_layer ? m_layer->SetParamters(Kind, Params) : 1;
}

void TFormTablestore::FreeAnswer() {
    if (m_layer)
        m_layer->FreeAnswer();
}

void TFormTablestore::GetFiltersList(QStringList& Names) {
    if (m_layer)
        m_layer->GetFiltersList(Names);
}

void TFormTablestore::GetIndexList(QStringList& Names) {
    if (m_layer)
        m_layer->GetIndexList(Names);
}

std::uint8_t TFormTablestore::GetIndexFieldNames(const QString& Index, QStringList& Fields) {
    return m_layer ? m_layer->GetIndexFieldNames(Index, Fields) : 1;
}

QString TFormTablestore::GetDefaultFilter() {
    QString name;
    if (m_layer)
        m_layer->GetDefaultFilter(name);
    return name;
}

bool TFormTablestore::ApplyFilter() {
    if (m_filter.isEmpty())
        return false;
    return Succeeded(SetParamters(3, {QStringLiteral("FilterName=") + m_filter}));
}

void TFormTablestore::UnFilter() {
    if (m_layer)
        m_layer->UnFilter();
    // The table's own order takes the filter's place.
    SetParamters(1, {QStringLiteral("IndexName=Primary")});
}

void TFormTablestore::SetCriterValue(int Index, const QString& Value) {
    // The value goes to the criterion of the filter the grid shows, which the layer must hold
    // as its current one first.
    if (!m_layer || m_filter.isEmpty() ||
        !Succeeded(SetParamters(3, {QStringLiteral("FilterName=") + m_filter})))
        return;
    m_layer->SetCriterValue(Index, Value);
}

} // namespace vantu::formulary
