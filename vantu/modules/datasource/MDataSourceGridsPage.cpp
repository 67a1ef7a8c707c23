/*
 * Shows the catalogue rows or table records that belong to a tree node, in one or two stacked
 * grids. Show is the entry point: a table or one of its fields goes to showTableRecords, which
 * borrows the records model of the commons module, and other nodes get their statements from
 * TDBGridManager. The upper model is filled first. The lower plan is then kept in m_detail, and
 * topRowChanged runs it again with the key of the current upper row. An empty m_detail means that
 * the lower grid follows nothing.
 */
#include "vantu/modules/datasource/MDataSourceGridsPage.h"

#include "common/controls/zUtilsGrid.h"
#include "common/zUtils.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace vantu::modules::datasource {

namespace {

// Creates a view for browsing: no cell can be edited and a selection is one whole row. The parent
// owns the view, and the view owns its delegate.
QTableView* grid(QWidget* Parent, const char* Name) {
    auto* view = new QTableView(Parent);
    view->setObjectName(QString::fromLatin1(Name));
    // a table's logical fields read as the record pages show them
    view->setItemDelegate(new TRecordDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    return view;
}

// Runs a grid's bound statement into Model and shows it in View; the key column stays hidden.
// The view's columns are hidden once it shows Model: before, they would land on the model it
// showed until then.
void fill(QSqlQueryModel& Model, QTableView& View, const TGridDef& Def,
          const QVariantList& Values) {
    // The placeholders are filled by position, so Values must be in the order of the question
    // marks. A detail's master key comes last.
    QSqlQuery query(ExplorerSid());
    query.prepare(Def.Sql);
    for (const QVariant& v : Values)
        query.addBindValue(v);
    query.exec();
    Model.setQuery(std::move(query));
    // QSqlQueryModel may load large results in portions. All rows are fetched here because Show
    // searches the upper model by row number up to rowCount, and a variable beyond the first
    // portion would not be found.
    while (Model.canFetchMore())
        Model.fetchMore();
    SetViewModel(View, &Model);
    // The surplus of result columns over described ones is the number of leading key columns. The
    // tables folder selects 5 columns and describes 4, so column 0 is hidden. The detail of a
    // standard variable selects and describes 8, so nothing is. A statement without a result has
    // no columns, and the loop does not run.
    const int offset = Model.columnCount() - int(Def.Columns.size());
    for (int c = 0; c < Model.columnCount(); ++c) {
        View.setColumnHidden(c, c < offset);
        if (c >= offset)
            Model.setHeaderData(c, Qt::Horizontal, Def.Columns[size_t(c - offset)].Caption);
    }
    View.resizeColumnsToContents();
    View.horizontalHeader()->setStretchLastSection(true);
}

} // namespace

// Qt owns the widgets through their parents, while the two models belong to the page. The lower
// caption and grid share a container, so that hiding paBottomDBGrid removes both and leaves the
// room to the upper grid.
TDsGridsPage::TDsGridsPage(QWidget* Parent)
    : QWidget(Parent), m_top(std::make_unique<QSqlQueryModel>()),
      m_bottom(std::make_unique<QSqlQueryModel>()) {
    setObjectName(QStringLiteral("TDsGridsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    paTopText = new QLabel(this);
    paTopText->setObjectName(QStringLiteral("paTopText"));
    dxDBGrid1 = grid(this, "dxDBGrid1");
    paBottomDBGrid = new QWidget(this);
    paBottomDBGrid->setObjectName(QStringLiteral("paBottomDBGrid"));
    auto* bottomLayout = new QVBoxLayout(paBottomDBGrid);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    paBottomText = new QLabel(paBottomDBGrid);
    paBottomText->setObjectName(QStringLiteral("paBottomText"));
    dxDBGrid2 = grid(paBottomDBGrid, "dxDBGrid2");
    bottomLayout->addWidget(paBottomText);
    bottomLayout->addWidget(dxDBGrid2, 1);
    layout->addWidget(paTopText);
    layout->addWidget(dxDBGrid1, 1);
    layout->addWidget(paBottomDBGrid, 1);
}

TDsGridsPage::~TDsGridsPage() = default;

// Clearing the lower plan comes first for a reason: filling the upper grid can change its current
// row, and topRowChanged must not then run the previous node's detail against the new rows. The
// result is true whenever the node is of a kind that has grids, even if they stay empty.
bool TDsGridsPage::Show(const TDsNode& Node) {
    // each grid changes model only when it shows another one
    m_detail.reset();
    SetViewModel(*dxDBGrid2, nullptr);
    if (Node.Kind() == ctTable) {
        TCommonsDM* module = commonsDM();
        return module != nullptr && showTableRecords(Node, *module);
    }
    if (Node.Kind() == ctField && Node.Parent() != nullptr && Node.Parent()->Kind() == ctTable) {
        // the table's records, the field's column focused when one has its name
        TCommonsDM* module = commonsDM();
        if (module == nullptr || !showTableRecords(*Node.Parent(), *module))
            return false;
        // Headers are compared without regard to case, and a current cell needs at least one row.
        // When no column matches, the records are still shown, with the focus left as it is.
        if (const QAbstractItemModel* rows = dxDBGrid1->model())
            for (int c = 0; c < rows->columnCount(); ++c)
                if (rows->headerData(c, Qt::Horizontal)
                            .toString()
                            .compare(Node.Caption, Qt::CaseInsensitive) == 0 &&
                    rows->rowCount() > 0)
                    dxDBGrid1->setCurrentIndex(rows->index(0, c));
        return true;
    }
    TDBGridManager manager(ExplorerSid());
    std::optional<TGridsPlan> plan = manager.Plan(Node);
    if (!plan) {
        // The upper grid lets its model go too, so that no rows of the previous node remain behind
        // a page that reports having nothing to show.
        SetViewModel(*dxDBGrid1, nullptr);
        return false;
    }
    paTopText->setText(plan->Top.Caption);
    fill(*m_top, *dxDBGrid1, plan->Top, plan->Top.Values);
    SetViewModel(*dxDBGrid1, m_top.get());
    // The connection can only be made now, because the selection model comes with the model set on
    // the view. Showing another node may keep the same selection model, and UniqueConnection then
    // prevents a second connection that would run the detail query twice for each row change.
    connect(dxDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDsGridsPage::topRowChanged, Qt::UniqueConnection);
    paBottomDBGrid->setVisible(plan->Bottom.has_value());
    if (plan->Bottom) {
        paBottomText->setText(plan->Bottom->Caption);
        m_detail = plan->Bottom;
        // The lower view gets its own model again here, after having been emptied at the start of
        // Show.
        SetViewModel(*dxDBGrid2, m_bottom.get());
    }
    // a variable's row is the current one, the first row otherwise
    int row = 0;
    const int name = m_top->record().indexOf(QStringLiteral("Name"));
    // Among the upper grids, the list of variables is the one with a column called Name, so name
    // is negative for the others. The test on ctRecord relies on the order of the kinds in
    // TCtxtType.
    if (Node.Kind() != ctVariables && name >= 0 && Node.Kind() >= ctRecord)
        for (int r = 0; r < m_top->rowCount(); ++r)
            if (m_top->index(r, name).data().toString() == Node.Caption)
                row = r;
    // With the key hidden in column 0 the current cell goes to column 1, the first one that can be
    // seen.
    if (m_top->rowCount() > 0)
        dxDBGrid1->setCurrentIndex(m_top->index(row, dxDBGrid1->isColumnHidden(0) ? 1 : 0));
    // Called directly because the signal cannot be relied on: an empty upper grid, or one whose
    // wanted row is already current, reports no change, and the lower grid would keep old rows.
    topRowChanged();
    return true;
}

// Fills the lower grid for the current upper row. It serves both as the slot for row changes and
// as the last step of Show.
void TDsGridsPage::topRowChanged() {
    if (!m_detail)
        return;
    QVariantList values = m_detail->Values;
    // A plan without a MasterKey, such as the data sets of a source, has no extra placeholder, so
    // nothing may be added to its values.
    if (!m_detail->MasterKey.isEmpty()) {
        const int key = m_top->record().indexOf(m_detail->MasterKey);
        const int row = dxDBGrid1->currentIndex().row();
        // Without a current row the key is a null value. In SQL a comparison with NULL is never
        // true, so the statement gives no rows and the lower grid is cleared.
        values << (key >= 0 && row >= 0 ? m_top->index(row, key).data() : QVariant());
    }
    fill(*m_bottom, *dxDBGrid2, *m_detail, values);
}

// Shows the records of a table node in the upper grid alone. It returns true even when they cannot
// be read, because the node does have a page: the caption over an empty grid.
bool TDsGridsPage::showTableRecords(const TDsNode& Node, TCommonsDM& Module) {
    paTopText->setText(TranslateText(QStringLiteral("Table")));
    paBottomDBGrid->hide();
    ITablestore_It* layer = Module.Layer();
    if (layer == nullptr) {
        SetViewModel(*dxDBGrid1, nullptr);
        return true;
    }
    QStringList lines;
    // The context names the table by its place in the tree, and lines receives the answer that
    // Module.Open needs. Open is called only after code 0 or 8; any other code empties the grid.
    const uint8_t code = layer->ReadAnswer(ctTable, GetRecordContext(&Node), lines, 0);
    // the layer reports its own failures; the grid stays empty under its caption
    if ((code == 0 || code == 8) && Module.Open(lines, 1) == coOpened) {
        // The model belongs to the module and not to this page. The view only refers to it, which
        // is why TDataSourceStates::OnDeactivate can close the records from outside.
        SetViewModel(*dxDBGrid1, Module.DS_Reponse());
        // every column of the records shows, whatever the grid hid for another node
        for (int c = 0; c < Module.DS_Reponse()->columnCount(); ++c)
            dxDBGrid1->setColumnHidden(c, false);
        dxDBGrid1->resizeColumnsToContents();
    } else {
        SetViewModel(*dxDBGrid1, nullptr);
    }
    return true;
}

} // namespace vantu::modules::datasource
