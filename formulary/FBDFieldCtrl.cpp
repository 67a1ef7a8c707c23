/*
 * Drives the choice of records in the data-entry form, between the view, the database layer and
 * the data module behind the grid. Open() comes first: it reads the binding from the document's
 * data object, opens a table or query answer and lays out the view. The selection methods then
 * switch between the whole table, a filter and an index. Four flags, one of them set at a time,
 * record the current choice, and Commit() reads them to decide what the job is given.
 */
#include "formulary/FBDFieldCtrl.h"

#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "data/IData_IT.h"
#include "formulary/FFormularyView.h"
#include "formulary/FPicking.h"
#include "formulary/FTablestore.h"
#include "printengine/IInfoP_It.h"
#include "vantu/modules/MCommonsDM.h"

namespace vantu::formulary {

namespace {

const QString kSelMethod = QStringLiteral("cbSelMethod");
const QString kPicking = QStringLiteral("edPicking");

// Finds the first line whose name matches, whatever its case. Only the first "=" divides, so
// "Filter=A=B" gives "A=B"; a missing name gives an empty string, which Open() takes to mean that
// there is no query.
QString valueOf(const QStringList& Lines, const QString& Name) {
    for (const QString& line : Lines)
        if (line.section(QLatin1Char('='), 0, 0).compare(Name, Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1);
    return QString();
}

// A value the layer could take for another line of its parameters is refused, as an empty
// one is.
bool isUsableValue(const QString& Value) {
    if (Value.isEmpty())
        return false;
    for (QChar c : Value)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

// Info and Data may be null, and calls on them are made only after a test. The data module must
// outlive this object, as the destructor closes it.
TBDFieldCtrl::TBDFieldCtrl(IInfoP_It* Info, TCommonsDM& DataModule, TFormularyView& View,
                           TFormTablestore& Tablestore, IData_IT* Data)
    : m_info(Info), m_data(Data), m_tablestore(Tablestore), m_view(View), m_dataModule(DataModule) {
}

TBDFieldCtrl::~TBDFieldCtrl() {
    m_dataModule.SetActive(false);
}

void TBDFieldCtrl::setMode(bool& Mode) {
    // Mode refers to one of these four flags, so clearing has to come before setting; afterwards
    // exactly one is true.
    m_fullTable = m_fromFilter = m_fromIndex = m_query = false;
    Mode = true;
}

// InitAnswer fills params, and OpenAnswer opens the data module with them. The layer's code goes
// back unchanged, for the caller to test with Succeeded().
std::uint8_t TBDFieldCtrl::createAnswer(std::uint8_t Kind, const QStringList& Description) {
    QStringList params;
    const std::uint8_t code =
        m_tablestore.InitAnswer(Kind, Description, programState().ApplicationHandle, params);
    // Code 8: the layer holds the answer already. An earlier form's data module may have opened
    // it, not this one: a data module without records opens it as well.
    if (code == 0 || (code == 8 && !m_dataModule.HasRecordSet()))
        m_dataModule.OpenAnswer(params, Kind);
    return code;
}

bool TBDFieldCtrl::Open() {
    m_view.CreateCriteriaGrid(m_dataModule, m_data.get(), m_tablestore);
    m_view.SelectComboItem(kSelMethod, QStringLiteral("Full table"));
    uint8_t result = 1;
    QStringList description;
    if (m_data)
        m_data->GetRecordBinding(result, description);
    m_dataModule.SetActive(false);
    const QString queryName = valueOf(description, QStringLiteral("QueryName"));
    // A query name in the binding decides the kind; without one a table is opened.
    const std::uint8_t kind = queryName.isEmpty() ? AnswerTable : AnswerQuery;
    const std::uint8_t code = createAnswer(kind, description);
    if (!TFormTablestore::Succeeded(code)) {
        m_view.ShowMessage(
            TranslateText(QStringLiteral("The connection")) + QStringLiteral("  '\\\\") +
            valueOf(description, QStringLiteral("SourceName")) + QStringLiteral(" \\ ") +
            (kind == AnswerQuery ? queryName : valueOf(description, QStringLiteral("LTableName"))) +
            QStringLiteral(" \\ ") + valueOf(description, QStringLiteral("FieldName")) +
            QStringLiteral("'  ") + TranslateText(QStringLiteral("is not accessible")) +
            QStringLiteral(" !"));
        return false;
    }
    if (kind == AnswerTable)
        initTable();
    else
        initQuery();
    return true;
}

void TBDFieldCtrl::initTable() {
    m_dataModule.SetActive(true);
    m_view.LayoutFullTable();
    setMode(m_fullTable);
    setParameters(ParamsTableOrder, {QStringLiteral("IndexName=Primary")});
    m_dataModule.First();
    QStringList indexes;
    m_tablestore.GetIndexList(indexes);
    // A method with nothing to offer is taken out of the list, so the user cannot choose it.
    if (indexes.isEmpty())
        m_view.RemoveComboItem(kSelMethod, QStringLiteral("From index"));
    QStringList filters;
    m_tablestore.GetFiltersList(filters);
    if (filters.isEmpty())
        m_view.RemoveComboItem(kSelMethod, QStringLiteral("From filter"));
    m_view.SetDataSource(&m_dataModule);
}

void TBDFieldCtrl::initQuery() {
    setMode(m_query);
    m_view.LayoutQuery();
    m_view.SetDataSource(&m_dataModule);
}

// Kind counts only while the data module has no record set; ApplyIndex takes the lines without it.
bool TBDFieldCtrl::setParameters(std::uint8_t Kind, const QStringList& Params) {
    // The browsed table is the layer's answer: ordering it orders the layer's, once.
    if (!m_dataModule.HasRecordSet())
        return TFormTablestore::Succeeded(m_tablestore.SetParamters(Kind, Params));
    return TFormTablestore::Succeeded(m_dataModule.ApplyIndex(Params));
}

void TBDFieldCtrl::unfilter() {
    if (!m_dataModule.HasRecordSet())
        return;
    // The layer drops the filter first, so that the refresh brings back all rows.
    m_tablestore.UnFilter();
    m_dataModule.Refresh();
}

// Asks for a table answer without looking for a query name. The data module is closed first, and
// callers activate it once the code is a success.
std::uint8_t TBDFieldCtrl::reopenAnswer() {
    uint8_t result = 1;
    QStringList description;
    if (m_data)
        m_data->GetRecordBinding(result, description);
    m_dataModule.SetActive(false);
    return createAnswer(AnswerTable, description);
}

void TBDFieldCtrl::SelectFullTable() {
    setMode(m_fullTable);
    unfilter();
    if (!TFormTablestore::Succeeded(reopenAnswer()))
        return;
    m_dataModule.SetActive(true);
    m_view.LayoutFullTable();
    setParameters(ParamsTableOrder, {QStringLiteral("IndexName=Primary")});
    m_dataModule.First();
    m_view.RefreshGrid(gmFullTable);
    m_view.ApplyPicking(m_view.GetEditText(kPicking));
}

// Clears an earlier filter and lists the ones to choose from; the narrowing itself is left to
// ApplyFilter().
void TBDFieldCtrl::SelectFromFilter() {
    setMode(m_fromFilter);
    unfilter();
    QStringList filters;
    m_tablestore.GetFiltersList(filters);
    m_view.LayoutFilter(filters, m_tablestore.GetDefaultFilter());
    m_view.RefreshGrid(gmFilter);
    m_view.ApplyPicking(m_view.GetEditText(kPicking));
}

void TBDFieldCtrl::ApplyFilter() {
    // The layer narrows the answer with the filter's criteria bound as values; the record set
    // shows what the layer gives.
    m_dataModule.SetActive(false);
    m_tablestore.ApplyFilter();
    m_dataModule.Refresh();
    m_dataModule.SetActive(true);
    m_view.RefreshGrid(gmFilter);
}

void TBDFieldCtrl::ShowFilter(const QString& Name) {
    m_tablestore.ShowFilter(Name);
}

void TBDFieldCtrl::SetCriterValue(int Index, const QString& Text) {
    m_tablestore.SetCriterValue(Index, Text);
}

void TBDFieldCtrl::SelectFromIndex() {
    setMode(m_fromIndex);
    unfilter();
    if (!TFormTablestore::Succeeded(reopenAnswer()))
        return;
    m_dataModule.SetActive(true);
    QStringList indexes;
    m_tablestore.GetIndexList(indexes);
    m_view.LayoutIndex(indexes);
    // value(0) gives an empty name for an empty list. The preferred index wins only if the table
    // has it: with Primary and ByName, a preferred ByName is taken, while an unknown one leaves
    // Primary.
    QString index = indexes.value(0);
    const QString preferred = m_view.GetDefaultIndex();
    if (!preferred.isEmpty() && indexes.contains(preferred))
        index = preferred;
    SelectIndex(index);
}

void TBDFieldCtrl::SelectIndex(const QString& Name) {
    m_indexName = Name;
    m_indexFields.clear();
    m_tablestore.GetIndexFieldNames(Name, m_indexFields);
    m_view.SetIndexFields(m_indexFields);
    // Only the index name is sent here; Commit() adds the field values.
    setParameters(ParamsIndex, {QStringLiteral("IndexName=") + Name});
    m_view.RefreshGrid(gmIndex);
}

void TBDFieldCtrl::FillIndexValues() {
    if (m_fromIndex)
        m_view.FillIndexValuesFromGrid();
}

void TBDFieldCtrl::Search(const QString& Text) {
    m_view.Search(Text, m_dataModule);
}

void TBDFieldCtrl::SetActive(bool Active) {
    if (m_dataModule.HasRecordSet() && m_dataModule.Active() != Active)
        m_dataModule.SetActive(Active);
}

bool TBDFieldCtrl::Commit() {
    // Cleared before anything else, so a picking from an earlier job does not survive in a query,
    // an index choice or a refused commit.
    if (m_info)
        m_info->SetSelection(QString());
    if (m_query)
        return true; // every row: the job starts the answer with no selection
    if (m_fromIndex) {
        QStringList values;
        m_view.GetIndexValues(values);
        for (qsizetype i = 0; i < values.size(); ++i)
            if (!isUsableValue(values[i])) {
                m_view.FocusIndexValue(int(i));
                m_view.ShowMessage(
                    TranslateText(QStringLiteral("You must select a value to print !")));
                return false;
            }
        QStringList params{QStringLiteral("IndexName=") + m_indexName};
        // With index Primary, fields Code and Lot and values 12 and A, the lines are
        // IndexName=Primary, Code=12 and Lot=A. A field without a value gets an empty one.
        for (qsizetype i = 0; i < m_indexFields.size(); ++i)
            params << m_indexFields[i] + QLatin1Char('=') + values.value(i);
        const bool accepted = setParameters(ParamsIndex, params);
        m_dataModule.SetActive(true);
        // The record is sought only once the index is accepted and the data module is active;
        // mid() drops values beyond the index's fields.
        if (accepted)
            m_dataModule.Locate(m_indexFields, values.mid(0, m_indexFields.size()), false, false);
        else
            m_view.FocusIndexValue(0);
        // The job prints the record the layer positioned.
        return accepted;
    }
    // Full table and filter: the job starts the answer with the picked positions, all of them
    // when nothing is picked. A text that picks nothing readable would print nothing: it stops
    // the print instead.
    TPickingSet picked;
    const QString picking = m_view.GetEditText(kPicking);
    if (!ReadPicking(picking, picked)) {
        m_view.ShowMessage(TranslateText(QStringLiteral("The picking is not valid.")));
        return false;
    }
    if (m_info)
        m_info->SetSelection(PickingText(picked));
    return true;
}

} // namespace vantu::formulary
