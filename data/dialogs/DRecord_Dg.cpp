/*
 * Shows the data sources as a tree and turns the chosen node into the variable's link. The
 * constructor lays out the page and then fills the tree, copying the record context of each field
 * node into the core's Catalogue. The double click, the button, a drop and OK end in Connect(),
 * which hands the current node to the core and reads the link text and the name back. loadPages()
 * goes the other way, from the core's link to the matching node.
 */
#include "data/dialogs/DRecord_Dg.h"

#include "common/controls/FormText.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DDataModule.h"
#include "data/DTablestoreContextManager.h"
#include "data/zDATATreeCreation.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

// One builder is shared by the dialogs of the whole program, created at the first call. It is
// returned by reference so that setTreeBuilder() can replace it in place; a dialog that is already
// open keeps its tree, since only the constructor builds one.
TRecordDlg::TTreeBuilder& treeBuilder() {
    static TRecordDlg::TTreeBuilder builder = [](QSqlDatabase Database) {
        return std::make_unique<TDATATreeCreation>(Database);
    };
    return builder;
}

// A node without a context counts as ctUnknown, so callers can compare kinds without a null test
// on the context.
TCtxtType kindOf(const QTreeWidgetItem* Item) {
    const TContext* context = ContextOf(Item);
    return context != nullptr ? context->Kind : ctUnknown;
}

} // namespace

void TRecordDlg::setTreeBuilder(TTreeBuilder Builder) {
    treeBuilder() = std::move(Builder);
}

const TRecordDlg::TTreeBuilder& TRecordDlg::treeBuilderInUse() {
    return treeBuilder();
}

TCtxtType TRecordDlg::NodeKind(const QTreeWidgetItem* Item) {
    return kindOf(Item);
}

TRecordDlg::TRecordDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlg(std::make_unique<TRecordDlgCore>(Server, Mode, Reload),
                 translated("\"Database field\" properties")) {
    setObjectName(QStringLiteral("TRecordDlg"));
    setHelpContext(4514);
    auto* page = named(new QWidget, "tsField");
    auto* box = new QVBoxLayout(page);
    auto* heading = new QLabel(translated("Database fields"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    box->addWidget(heading);
    auto* text = new QLabel(translated("In the tree list below, select the database field linked "
                                       "to the variable data for active database connection"));
    text->setWordWrap(true);
    box->addWidget(text);
    tvField = named(new QTreeWidget, "tvField");
    tvField->setHeaderHidden(true);
    tvField->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvField->setDragEnabled(true);
    box->addWidget(tvField, 1);
    auto* linked = new QGroupBox(translated("Database field linked "));
    auto* row = new QHBoxLayout(linked);
    edConnexionField = named(new QLineEdit, "edConnexionField");
    edConnexionField->setReadOnly(true);
    edConnexionField->setAcceptDrops(true);
    // A read-only line edit refuses drops by itself, even with setAcceptDrops(true); the filter
    // sees the drag events first and accepts them.
    edConnexionField->installEventFilter(this);
    btConnexion = named(new QPushButton, "btConnexion");
    // The explicit hide() holds when the page is shown later, so the button stays out of sight
    // although it is wired to Connect().
    btConnexion->hide();
    row->addWidget(edConnexionField, 1);
    row->addWidget(btConnexion);
    box->addWidget(linked);
    insertPage(1, page, translated("Field"));

    connect(tvField, &QTreeWidget::itemDoubleClicked, this, [this] { Connect(); });
    connect(btConnexion, &QPushButton::clicked, this, [this] { Connect(); });
    // Connected after the page is inserted, so the insertion itself cannot run the handler.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    buildTree();
}

// This body runs before m_tree and m_dataModule are destroyed and before Qt deletes the child
// widgets, so tvField is still valid here.
TRecordDlg::~TRecordDlg() {
    // The view's nodes hold the contexts the builder made: they go first.
    TDATATreeCreation::ClearTree(*tvField);
}

// Catalogue is emptied before anything can throw, so after a failure it holds no entries of an
// earlier build.
void TRecordDlg::buildTree() {
    record().Catalogue.clear();
    try {
        if (m_dataModule == nullptr)
            m_dataModule = std::make_unique<TdmSid>();
        // m_tree is declared after m_dataModule and is therefore destroyed before the module whose
        // connection it was given.
        m_tree = treeBuilder()(m_dataModule->dbSID());
        m_tree->BuildTree();
        m_tree->FillTree(*tvField);
    } catch (const std::exception& E) {
        // Without the catalogue the tree stays empty and nothing can be linked.
        LogError(QStringLiteral("DRecord_Dg"), record().ClassName(), QStringLiteral("FormCreate"),
                 QStringLiteral("Tree Error"), &E, Continuable);
        return;
    }
    const TTablestoreContextManager contexts;
    for (QTreeWidgetItemIterator it(tvField); *it != nullptr; ++it) {
        const TCtxtType kind = kindOf(*it);
        // The node's context is completed with its own caption: a field "City" ends its entry with
        // "FieldName=City". Nodes of other kinds are walked through but not recorded.
        if (kind == ctField || kind == ctQField)
            record().Catalogue << contexts.GetRecordContext(*it) +
                                      QStringList{QStringLiteral("FieldName=") + (*it)->text(0)};
    }
}

void TRecordDlg::Connect() {
    QTreeWidgetItem* item = tvField->currentItem();
    if (item == nullptr)
        return;
    // The name typed so far goes to the core first, because the core may replace it with the
    // field's name and the result is written back below. Without this line the write-back would
    // undo what the user typed.
    record().V.Name = edName->text();
    record().Connect(kindOf(item), item->text(0),
                     TTablestoreContextManager().GetRecordContext(item));
    edConnexionField->setText(record().LinkText);
    edName->setText(record().V.Name);
}

void TRecordDlg::loadPages() {
    const TRecordDlgCore& core = record();
    edConnexionField->setText(core.LinkText);
    // Expanded so that the linked node can be seen once it is selected.
    tvField->expandAll();
    // The linked node is shown selected: the field under its table or query.
    const QString field = contextValue(core.Ctxt, QStringLiteral("FieldName"));
    // A link to a query's field carries QueryName; when that is empty the parent is looked up as a
    // table.
    QString parent = contextValue(core.Ctxt, QStringLiteral("QueryName"));
    if (parent.isEmpty())
        parent = contextValue(core.Ctxt, QStringLiteral("LTableName"));
    // Several tables may have a field of the same name, so the parent's caption decides: for
    // "Name" under "Orders", a "Name" under "Customers" is passed over. The first match in tree
    // order wins.
    for (QTreeWidgetItem* item : tvField->findItems(field, Qt::MatchExactly | Qt::MatchRecursive)) {
        if (item->parent() != nullptr && item->parent()->text(0) == parent) {
            tvField->setCurrentItem(item);
            tvField->scrollToItem(item);
            break;
        }
    }
}

void TRecordDlg::readPages() {
    // A single click only highlights a field; OK means that field when none is linked.
    const QTreeWidgetItem* item = tvField->currentItem();
    // A link already made is kept even if another field has been highlighted since. Tables and
    // other nodes are left out because Connect() on them would make no link.
    if (record().Ctxt.isEmpty() && item != nullptr &&
        (kindOf(item) == ctField || kindOf(item) == ctQField))
        Connect();
}

void TRecordDlg::PageControlChange() {
    if (Pages->currentWidget() != pageOf(TDlgPage::Field))
        return;
    tvField->setFocus();
    // Focus is cleared first so that its value after FieldPageShown() tells whether this very call
    // asked for the "Field" page. If it did, the focus moves on from the tree to the link box.
    record().Focus = {};
    record().FieldPageShown();
    if (record().Focus.Page == TDlgPage::Field)
        edConnexionField->setFocus();
}

bool TRecordDlg::eventFilter(QObject* Watched, QEvent* Event) {
    // Anything dropped on the link box links the tree's selected node.
    if (Watched == edConnexionField) {
        if (Event->type() == QEvent::DragEnter || Event->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so the cast holds for
            // them too. Returning true keeps the event from the line edit, which would ignore it.
            static_cast<QDropEvent*>(Event)->acceptProposedAction();
            return true;
        }
        if (Event->type() == QEvent::Drop) {
            static_cast<QDropEvent*>(Event)->acceptProposedAction();
            Connect();
            return true;
        }
    }
    return TDefautDlg::eventFilter(Watched, Event);
}

} // namespace vantu::data
