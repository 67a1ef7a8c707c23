/*
 * Builds the Qt pages shown in the explorer window: user rights, document audit, and the
 * printing-service pages. A page is handed a small view description, turns it into SQL on a work
 * database, and shows the rows in a TBannerGrid, which loads them whole and then finds the row to
 * select. User actions go the other way, as command identifiers given to the mediator's module,
 * sometimes with a TCmdExchange carrying the page's input. The audit page also shares the module's
 * AuditMode: its buttons write it before they send their command, and ShowAudit reads it back to
 * decide what is visible and enabled. The factories at the end are the way in, since the page
 * classes themselves are local.
 */
#include "vantu/modules/MModulePages.h"

#include "audit/IAudit_It.h"
#include "common/VantuInterface.h"
#include "common/controls/GridLook.h"
#include "common/controls/zUtilsGrid.h"
#include "common/zErrorMg.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "vantu/modules/FrameActionGrp.h"
#include "vantu/modules/MAdmiModule.h"
#include "vantu/modules/MPrintingSrvModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEnterEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace vantu::modules {

namespace {

// The label starts without text; a page sets it when it knows what it shows. font() returns a
// copy, so the bold flag takes effect only through setFont.
QLabel* banner(const QString& Name, QWidget* Parent) {
    auto* label = new QLabel(Parent);
    label->setObjectName(Name);
    label->setMargin(6);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The height is fixed so the layout can stretch the band in width only. A plain frame does not
// paint its palette's Window colour by itself, hence the auto-fill; without it the band would be
// invisible.
QFrame* colouredBand(QWidget& Page, const char* Name, std::uint32_t Colour, int Height) {
    auto* band = new QFrame(&Page);
    band->setObjectName(QLatin1String(Name));
    band->setFixedHeight(Height);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, ColorToQColor(Colour));
    band->setPalette(p);
    return band;
}

// A label in white bold on the dialog colour.
void onDialogColour(QLabel& Label) {
    // The Window role is painted behind a label only with auto-fill on. Without it the white text
    // would stand on the page's own background.
    Label.setAutoFillBackground(true);
    QPalette p = Label.palette();
    p.setColor(QPalette::Window, ColorToQColor(GetModuleDgDlgColor()));
    p.setColor(QPalette::WindowText, Qt::white);
    Label.setPalette(p);
    QFont bold = Label.font();
    bold.setBold(true);
    Label.setFont(bold);
}

} // namespace

// The title takes the dialog colours first and is enlarged afterwards from its own font, so it
// keeps the bold set by onDialogColour. A 10 point font becomes 15 points. The band under it is 4
// pixels high, and both widgets belong to Page, so the returned pointer is not the caller's to
// delete.
QLabel* AddTitleBand(QVBoxLayout& Layout, QWidget& Page, const QString& Title, const char* Band) {
    auto* title = new QLabel(Title, &Page);
    title->setObjectName(QStringLiteral("Label1"));
    onDialogColour(*title);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    title->setMargin(6);
    Layout.addWidget(title);
    Layout.addWidget(colouredBand(Page, Band, GetModuleDgRectColor(), 4));
    return title;
}

// Adds an existing label and a one pixel rule under it. The rule is created on the label's parent,
// which is dereferenced here, so Title must have a parent widget.
void AddSectionTitle(QVBoxLayout& Layout, QLabel& Title, const char* Rule) {
    onDialogColour(Title);
    Title.setMargin(2);
    Layout.addSpacing(8);
    Layout.addWidget(&Title);
    Layout.addWidget(colouredBand(*Title.parentWidget(), Rule, GetModuleDgDlgColor(), 1));
}

// A push button dressed as a hyperlink: flat, underlined and with a hand cursor. It keeps the
// button's clicked signal and keyboard handling, which a label would lack.
TModuleLink::TModuleLink(const QString& Name, const QString& Caption, QWidget* Parent)
    : QPushButton(Caption, Parent) {
    setObjectName(Name);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    QFont underline = font();
    underline.setUnderline(true);
    setFont(underline);
}

// Only the ButtonText role is changed, on a copy of the current palette, so the rest of the button
// looks the same while the mouse is over it.
void TModuleLink::enterEvent(QEnterEvent* Event) {
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, HoverColor());
    setPalette(p);
    QPushButton::enterEvent(Event);
}

void TModuleLink::leaveEvent(QEvent* Event) {
    // An empty palette removes the button's own overrides, so the text colour is inherited again.
    // No earlier colour has to be remembered, but a palette set on the link by other code would be
    // lost here too.
    setPalette(QPalette());
    QPushButton::leaveEvent(Event);
}

// The grid reads straight from the Model member, and stays on it unless SortByHeaders puts a proxy
// between them. Name goes to the inner table, not to this widget; pages that need a name for the
// whole block set it themselves. Rows are selected whole and cannot be edited, which selectedRows
// on the audit page and MoveTo count on.
TBannerGrid::TBannerGrid(const QString& Name, QWidget* Parent) : QWidget(Parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Banner = banner(QStringLiteral("paTopText"), this);
    layout->addWidget(Banner);
    Grid = new QTableView(this);
    Grid->setObjectName(Name);
    Grid->setModel(&Model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    UseGridLook(*Grid);
    Grid->verticalHeader()->hide();
    layout->addWidget(Grid, 1);
}

// Runs Select on the database behind Alias and replaces the grid's content. Values are bound by
// position, the first to the first question mark, so names with quotes or other special characters
// need no escaping. If the statement cannot be prepared it is not run, and the model ends up
// without rows or columns.
void TBannerGrid::Show(const char* Alias, const QString& Select, const QVariantList& Values,
                       const QStringList& Captions) {
    QSqlQuery query(OpenWorkDatabase(QString::fromLatin1(Alias), QStringLiteral("ModulePages")));
    if (query.prepare(Select)) {
        for (const QVariant& value : Values)
            query.addBindValue(value);
        query.exec();
    }
    // The model takes the query over and keeps it. Reading all rows below also makes rowCount the
    // full count: for a driver that cannot report a result's size the model counts only the rows
    // fetched so far, and MoveTo would miss later rows while the audit page would show too low a
    // number.
    Model.setQuery(std::move(query));
    // A statement left part read holds a read lock on the work database, and the module's own
    // refills of its tables would wait on it: every row is read, which ends the statement.
    while (Model.canFetchMore())
        Model.fetchMore();
    // The model refuses a header for a column it does not have, so this runs after setQuery.
    // Surplus captions are ignored, and columns beyond the captions are not touched by this loop.
    // Captions are given in English and translated here.
    for (int c = 0; c < Captions.size() && c < Model.columnCount(); ++c)
        Model.setHeaderData(c, Qt::Horizontal, TranslateText(Captions[c]));
    Grid->resizeColumnsToContents();
    // Column widths follow the content at every Show, but the scroll bar adjustment runs only the
    // first time, unless FitAlways was called.
    if (!m_adjusted || m_fitAlways) {
        AdjustGridScrollBars(*Grid);
        m_adjusted = true;
    }
}

// Looks for the first row whose text in Column equals Key exactly, case included, then selects it
// and scrolls to it. Without a match nothing is changed. It searches the rows now in the model, so
// it must be called after Show.
void TBannerGrid::MoveTo(const QString& Key, int Column) {
    for (int r = 0; r < Model.rowCount(); ++r)
        if (Model.index(r, Column).data().toString() == Key) {
            // The search runs over the query's rows, but selectRow and scrollTo work on the rows
            // as displayed. If the key is in query row 4 and a header click has sorted it to the
            // top, the mapping gives row 0, and that is the row to select.
            const QModelIndex shown = m_sorted != nullptr
                                          ? m_sorted->mapFromSource(Model.index(r, Column))
                                          : Model.index(r, Column);
            Grid->selectRow(shown.row());
            Grid->scrollTo(shown);
            return;
        }
}

void TBannerGrid::SortByHeaders() {
    // A second call must not put another proxy on the same model, nor lose the sort order the user
    // has chosen.
    if (m_sorted != nullptr)
        return;
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(&Model);
    SetViewModel(*Grid, m_sorted);
    // Rows stay in the query's order until a header is clicked.
    Grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's current indicator. That is why the
    // indicator is set to no column first; the other way round, the rows would be reordered before
    // the user had clicked anything.
    Grid->setSortingEnabled(true);
}

// Only sets the flag. The adjustment itself happens at the next Show or the next change of size.
void TBannerGrid::FitAlways() {
    m_fitAlways = true;
}

// A resize can arrive before the first Show, when the model has no columns yet; there is nothing
// to adjust then.
void TBannerGrid::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (m_fitAlways && Grid->model() != nullptr && Grid->model()->columnCount() > 0)
        AdjustGridScrollBars(*Grid);
}

namespace {

// ---- Users and profiles ----

class TRight_Dg : public TIhmSub_Dg_Ge, public IRightsPage {
public:
    // Upper half the grid of users or profiles, lower half the actions of the chosen one. The
    // splitter shows its children in the order they are created, so the grid must be made before
    // the bottom panel. The equal stretch factors share out extra height evenly.
    TRight_Dg(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
        : TIhmSub_Dg_Ge(Explorer, Mediator) {
        setObjectName(QStringLiteral("Right_Dg"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* split = new QSplitter(Qt::Vertical, this);
        split->setObjectName(QStringLiteral("spHoriz"));
        layout->addWidget(split);
        m_top = new TBannerGrid(QStringLiteral("dxDbGrid"), split);
        // The name passed to the constructor went to the inner table; this one names the block
        // with its banner.
        m_top->setObjectName(QStringLiteral("paTop"));
        m_bottom = new QWidget(split);
        m_bottom->setObjectName(QStringLiteral("paBottom"));
        auto* bottom = new QVBoxLayout(m_bottom);
        bottom->setContentsMargins(0, 0, 0, 0);
        m_bottomText = banner(QStringLiteral("paBottomText"), m_bottom);
        bottom->addWidget(m_bottomText);
        Actions = new TFrameActionGrp(m_bottom);
        Actions->setObjectName(QStringLiteral("frActGrp"));
        Actions->BuildTree();
        Actions->tvGrpAct->expandAll();
        bottom->addWidget(Actions, 1);
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 1);
    }
    // Shows profiles or users in the same grid. The two queries have different columns (two for
    // profiles, four for users), so captions are passed along with each of them.
    void ShowRights(const TRightsPageView& View) override {
        if (View.Profiles) {
            m_top->Banner->setText(TranslateText(QStringLiteral("Profils")));
            m_top->Show(WorkAliasIAS,
                        QStringLiteral("SELECT ProfilName, ProfilDesc FROM ProfilsTbl ORDER BY "
                                       "ProfilName"),
                        {}, {QStringLiteral("Profils Name"), QStringLiteral("Description")});
        } else {
            m_top->Banner->setText(TranslateText(QStringLiteral("Users Rights")));
            m_top->Show(WorkAliasIAS,
                        QStringLiteral("SELECT UserName, UserDesc, UserActiv, UserLock FROM "
                                       "UsersTbl ORDER BY UserName"),
                        {},
                        {QStringLiteral("Users Name"), QStringLiteral("Description"),
                         QStringLiteral("Activate"), QStringLiteral("Locked")});
        }
        // Show has just replaced the rows and with them the selection, so the key is looked up
        // again. If it is no longer in the table, no row is selected.
        m_top->MoveTo(View.Key);
        // With the panel hidden the splitter leaves its room to the grid. The actions are not
        // refreshed in that case and keep their former content until a view asks for them again.
        m_bottom->setVisible(View.ShowActions);
        if (View.ShowActions) {
            m_bottomText->setText(View.ActionsTitle);
            Actions->SetActions(View.Actions);
            // The tree is opened fully after the actions are set, so that no action is hidden
            // inside a closed group.
            Actions->tvGrpAct->expandAll();
        }
    }
    TBannerGrid* grid() const { return m_top; }
    TFrameActionGrp* Actions = nullptr;

private:
    TBannerGrid* m_top = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_bottomText = nullptr;
};

// ---- Document audit ----

class TDocAudit_Dg : public TIhmSub_Dg_Ge, public IDocAuditPage {
public:
    TDocAudit_Dg(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
        : TIhmSub_Dg_Ge(Explorer, Mediator) {
        setObjectName(QStringLiteral("DocAudit_Dg"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_grid = new TBannerGrid(QStringLiteral("dxDbGrid"), this);
        layout->addWidget(m_grid);
    }
    // Reports appear in rowid order rather than sorted by name. The lookup of Key comes after the
    // query because it searches the rows just loaded.
    void ShowReports(const QString& Key) override {
        m_grid->Banner->setText(TranslateText(QStringLiteral("Audit Report")));
        m_grid->Show(WorkAliasIAS,
                     QStringLiteral("SELECT ReportName, Comment FROM ReportTbl ORDER BY rowid"), {},
                     {QStringLiteral("Report"), QStringLiteral("Comment")});
        m_grid->MoveTo(Key);
    }

private:
    TBannerGrid* m_grid = nullptr;
};

// Label documents and folders only.
class TDctFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Directories are accepted or refused by FoldersToo alone; files must end in .dct in whatever
    // case, so "BOX.DCT" passes and "box.dct.bak" does not. The cast is unchecked: the source
    // model must be a QFileSystemModel.
    bool filterAcceptsRow(int Row, const QModelIndex& Parent) const override {
        auto* fs = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = fs->index(Row, 0, Parent);
        if (fs->isDir(index))
            return FoldersToo;
        return fs->fileName(index).endsWith(QLatin1String(".dct"), Qt::CaseInsensitive);
    }

public:
    bool FoldersToo = true;
};

// The three numbered steps of the page match the module's AuditMode: Define sets 1, Search 2 and
// Analysis 3, each before its command is executed. The upper panel holds the criteria and stays in
// place, while the lower one switches between folders, search result and report as ShowAudit is
// told.
class TAudit_Dg : public TIhmSub_Dg_Ge, public IAuditPage {
public:
    TAudit_Dg(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
        : TIhmSub_Dg_Ge(Explorer, Mediator) {
        setObjectName(QStringLiteral("Audit_Dg"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);

        auto* top = new QWidget(this);
        top->setObjectName(QStringLiteral("paTop"));
        auto* grid = new QGridLayout(top);
        auto* title = banner(QStringLiteral("paTopText"), top);
        title->setText(TranslateText(QStringLiteral("Audit Criteria")));
        grid->addWidget(title, 0, 0, 1, 4);
        // These two helpers capture top, so that whatever they create belongs to the criteria
        // panel. Labels wrap, because translated sentences can be much longer than the English
        // ones.
        const auto label = [&](const char* Name, const char* Text) {
            auto* l = new QLabel(TranslateText(QString::fromLatin1(Text)), top);
            l->setObjectName(QLatin1String(Name));
            l->setWordWrap(true);
            return l;
        };
        const auto button = [&](const char* Name, const char* Text) {
            auto* b = new QPushButton(TranslateText(QString::fromLatin1(Text)), top);
            b->setObjectName(QLatin1String(Name));
            return b;
        };
        grid->addWidget(new QLabel(QStringLiteral("1. "), top), 1, 0, Qt::AlignTop);
        grid->addWidget(label("lblTextDefine", "Click on Define button to display the explorer "
                                               "and select your documents or directories."),
                        1, 1, 1, 2);
        btnDefine = button("btnDefine", "Define");
        grid->addWidget(btnDefine, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("2."), top), 2, 0, Qt::AlignTop);
        grid->addWidget(label("lblSearch", "Search one or several documents named:"), 2, 1);
        edSearchFiles = new QLineEdit(top);
        edSearchFiles->setObjectName(QStringLiteral("edSearchFiles"));
        grid->addWidget(edSearchFiles, 2, 2);
        grid->addWidget(label("lblSearchIn", "Search in:"), 3, 1);
        edSearchDir = new QLineEdit(top);
        edSearchDir->setObjectName(QStringLiteral("edSearchDir"));
        grid->addWidget(edSearchDir, 3, 2);
        chbSubFolder = new QCheckBox(TranslateText(QStringLiteral("Search in sub-folder")), top);
        chbSubFolder->setObjectName(QStringLiteral("chbSubFolder"));
        grid->addWidget(chbSubFolder, 4, 2);
        grid->addWidget(label("lblSearchText", "Click on Search button to display the names of "
                                               "the documents found."),
                        5, 1, 1, 2);
        btnSearch = button("btnSearch", "Search");
        grid->addWidget(btnSearch, 5, 3);
        grid->addWidget(new QLabel(QStringLiteral("3."), top), 6, 0, Qt::AlignTop);
        grid->addWidget(
            label("lblAnalyseText", "Click on Analysis button to audit the selected documents."), 6,
            1);
        // This text is a placeholder; ShowAudit replaces it with the number of documents when it
        // shows a search result.
        lblDocFound = label("lblDocFound", "documents found");
        grid->addWidget(lblDocFound, 6, 2);
        btnAnalyse = button("btnAnalyse", "Analysis");
        grid->addWidget(btnAnalyse, 6, 3);
        grid->setColumnStretch(2, 1);
        layout->addWidget(top);

        paBottom = new QWidget(this);
        paBottom->setObjectName(QStringLiteral("paBottom"));
        auto* bottom = new QVBoxLayout(paBottom);
        bottom->setContentsMargins(0, 0, 0, 0);
        paBottomText = banner(QStringLiteral("paBottomText"), paBottom);
        bottom->addWidget(paBottomText);
        pcBottom = new QStackedWidget(paBottom);
        pcBottom->setObjectName(QStringLiteral("pcBottom"));
        bottom->addWidget(pcBottom, 1);
        layout->addWidget(paBottom, 1);
        StatusBar = new QStatusBar(this);
        StatusBar->setObjectName(QStringLiteral("StatusBar"));
        StatusBar->setSizeGripEnabled(false);
        layout->addWidget(StatusBar);

        // The explorer sheet: folders with their label documents, and the documents of one.
        auto* explorerSheet = new QSplitter(Qt::Horizontal, pcBottom);
        explorerSheet->setObjectName(QStringLiteral("tsExplorer"));
        // QFileSystemModel loads nothing until it has a root path. Files are kept in its filter
        // beside the directories because the choice between them is left to the two proxies, which
        // share this one model.
        m_files.setRootPath(QDir::rootPath());
        m_files.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        m_folders.setSourceModel(&m_files);
        m_documents.setSourceModel(&m_files);
        m_documents.FoldersToo = false;
        Folders = new QTreeView(explorerSheet);
        Folders->setObjectName(QStringLiteral("StShellTreeView"));
        Folders->setModel(&m_folders);
        // The model's columns after the first hold details such as size and date; the tree keeps
        // just the name.
        for (int c = 1; c < m_files.columnCount(); ++c)
            Folders->hideColumn(c);
        Folders->setHeaderHidden(true);
        Documents = new QListView(explorerSheet);
        Documents->setObjectName(QStringLiteral("StShellListView"));
        Documents->setModel(&m_documents);
        Documents->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The order of the three addWidget calls on pcBottom matters: ShowAudit chooses the sheets
        // by position, 0 for the explorer, 1 for the search result and 2 for the report. A new
        // sheet belongs at the end, or the indices there must change too.
        pcBottom->addWidget(explorerSheet);

        m_search = new TBannerGrid(QStringLiteral("dxDbSearch"), pcBottom);
        m_search->setObjectName(QStringLiteral("tsSearch"));
        m_search->Banner->hide();
        m_search->Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_search->Grid->setContextMenuPolicy(Qt::CustomContextMenu);
        pcBottom->addWidget(m_search);
        m_report = new TBannerGrid(QStringLiteral("dxDBReport"), pcBottom);
        m_report->setObjectName(QStringLiteral("tsReport"));
        m_report->Banner->hide();
        m_report->Grid->setContextMenuPolicy(Qt::CustomContextMenu);
        pcBottom->addWidget(m_report);

        // The mode is set before the command because ShowAudit reads it when the page is shown
        // again. This command needs no data, so the button's name is passed as the sender instead
        // of an exchange.
        connect(btnDefine, &QPushButton::clicked, this, [this] {
            module().AuditMode = 1;
            ResetCriteria();
            mediator().Module().ExecuteCommand(QStringLiteral("btnDefine"), 283);
        });
        connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
        connect(btnAnalyse, &QPushButton::clicked, this, [this] { Analyse(); });
        connect(Folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& Index) { folderChosen(Index); });
        // The view's index belongs to the proxy and must be mapped before the file model is asked
        // about it. A folder becomes the search folder; a document adds its name to the search
        // text.
        connect(Folders, &QTreeView::doubleClicked, this, [this](const QModelIndex& Index) {
            const QModelIndex source = m_folders.mapToSource(Index);
            if (m_files.isDir(source))
                folderChosen(Index);
            else
                AddName(m_files.fileName(source));
        });
        // The whole selection is added, not just the item under the mouse, which is why the index
        // of the signal is ignored.
        connect(Documents, &QListView::doubleClicked, this, [this](const QModelIndex&) {
            for (const QModelIndex& index : Documents->selectionModel()->selectedIndexes())
                AddName(m_files.fileName(m_documents.mapToSource(index)));
        });
        connect(m_report->Grid, &QTableView::doubleClicked, this, [this] { Properties(); });
        connect(m_report->Grid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& At) {
                    QMenu menu(this);
                    menu.addAction(TranslateText(QStringLiteral("Properties")), this,
                                   [this] { Properties(); });
                    // A table view reports the position of this signal relative to its viewport.
                    // Mapping it from the view itself would shift the menu by the size of the
                    // headers.
                    menu.exec(m_report->Grid->viewport()->mapToGlobal(At));
                });
        connect(m_search->Grid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& At) {
                    // Without a selected row the analysis would be sent an empty list of
                    // documents, so no menu is offered.
                    if (selectedRows().isEmpty())
                        return;
                    QMenu menu(this);
                    menu.addAction(TranslateText(QStringLiteral("Analyse")), this,
                                   [this] { Analyse(); });
                    menu.exec(m_search->Grid->viewport()->mapToGlobal(At));
                });
        // The signal comes from the selection model the grid has at this moment. Giving the grid
        // another model later would bring a new selection model, and this connection would have to
        // be made again.
        connect(m_search->Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { searchSelectionChanged(); });
        auto* all = new QShortcut(QKeySequence::SelectAll, m_search->Grid);
        // The shortcut works only while the grid itself has the focus. With a wider context it
        // would compete with Select All in the criteria's edit fields.
        all->setContext(Qt::WidgetShortcut);
        connect(all, &QShortcut::activated, m_search->Grid, &QTableView::selectAll);
        // Must come after the edit fields and the check box have been created, since it writes to
        // them.
        ResetCriteria();
    }

    // Starts from a neutral state, with no status text and the analysis button disabled, and then
    // fills the sheet asked for. Only the search sheet can enable the button again. The sheet
    // comes from View, whereas the visibility of the document count depends on the module's
    // AuditMode.
    void ShowAudit(const TAuditPageView& View) override {
        const uint8_t mode = module().AuditMode;
        StatusBar->clearMessage();
        lblDocFound->setVisible(mode == 2);
        btnAnalyse->setEnabled(false);
        switch (View.Sheet) {
        case TAuditPageView::shNone:
            paBottom->hide();
            return;
        case TAuditPageView::shExplorer:
            paBottom->show();
            pcBottom->setCurrentIndex(0);
            paBottomText->setText(TranslateText(QStringLiteral("Folder Explorer")));
            return;
        case TAuditPageView::shSearch: {
            paBottom->show();
            pcBottom->setCurrentIndex(1);
            paBottomText->setText(TranslateText(QStringLiteral("Document Search Result")));
            m_search->Show(WorkAliasIAS,
                           QStringLiteral("SELECT FileName, PathName, Size, Modified FROM "
                                          "SearchTbl ORDER BY rowid"),
                           {},
                           {QStringLiteral("Name"), QStringLiteral("Folder"),
                            QStringLiteral("Size"), QStringLiteral("Modified")});
            // Count first, then the translated words, for example "12 Document(s) Found". The
            // count is complete because Show has read every row.
            lblDocFound->setText(QStringLiteral("%1 %2")
                                     .arg(m_search->Model.rowCount())
                                     .arg(TranslateText(QStringLiteral("Document(s) Found"))));
            // Loading a query resets the model, which drops the selection without a
            // selectionChanged signal. The call by hand brings the status text back to 0 selected
            // and keeps the analysis button disabled.
            searchSelectionChanged();
            return;
        }
        case TAuditPageView::shReport:
            paBottom->show();
            pcBottom->setCurrentIndex(2);
            paBottomText->setText(TranslateText(QStringLiteral("Document Audit Report")));
            // DISTINCT merges rows that are equal in all seven columns, so the count in the status
            // bar is that of the rows shown, not of the rows stored. The report's name is bound as
            // a value.
            m_report->Show(WorkAliasIAS,
                           QStringLiteral("SELECT DISTINCT FileName, Path, Image, Variable, "
                                          "DataBase, Format, Printer FROM AuditReportTbl WHERE "
                                          "ReportName = ?"),
                           {View.Report},
                           {QStringLiteral("Name"), QStringLiteral("Folder"),
                            QStringLiteral("Image"), QStringLiteral("Variable"),
                            QStringLiteral("Database"), QStringLiteral("Format"),
                            QStringLiteral("Printer")});
            // Called after Show because it runs over the columns the model has, and there are none
            // before the first query.
            showChecks();
            StatusBar->showMessage(QStringLiteral("%1 %2")
                                       .arg(m_report->Model.rowCount())
                                       .arg(TranslateText(QStringLiteral("Document(s) Analysed"))));
            return;
        }
    }

    // Back to the user's home folder, no names and no subfolders. Used at creation and whenever
    // Define starts a new selection.
    void ResetCriteria() {
        edSearchDir->setText(QDir::homePath());
        edSearchFiles->clear();
        chbSubFolder->setChecked(false);
    }
    // A document's name before its first dot, once.
    void AddName(const QString& FileName) {
        edSearchFiles->setText(AddAuditSearchName(edSearchFiles->text(), FileName));
    }
    // Sends the criteria as command 284. The module fills the result and the page shows it through
    // ShowAudit, so nothing is read back from the exchange here.
    void Search() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        module().AuditMode = 2;
        TCmdExchange exchange;
        exchange.Accept = chbSubFolder->isChecked();
        // The order is part of the agreement with the command: first the names, then the folder.
        // The subfolder choice travels separately in Accept.
        exchange.Strings << edSearchFiles->text() << AuditSearchFolder(edSearchDir->text());
        send(exchange, 284);
        QApplication::restoreOverrideCursor();
    }
    // Sends the full paths of the selected search results as command 285. A standard exception is
    // logged as continuable and the page stays usable.
    void Analyse() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            module().AuditMode = 3;
            TCmdExchange exchange;
            // Column 1 of the search query is the folder and column 0 the file name, so
            // "C:/Labels" and "box.dct" give "C:/Labels/box.dct". The row numbers come from the
            // view and are used on Model directly, which holds only while this grid has no sorting
            // proxy; with SortByHeaders they would have to be mapped first.
            for (int row : selectedRows())
                exchange.Strings << QDir(m_search->Model.index(row, 1).data().toString())
                                        .filePath(m_search->Model.index(row, 0).data().toString());
            send(exchange, 285);
        } catch (const std::exception& E) {
            LogError(QStringLiteral("MAudit_Dg"), QStringLiteral("TAudit_Dg"),
                     QStringLiteral("btnAnalyseClick"), QStringLiteral("FMediator Error"), &E,
                     Continuable);
        }
        // Placed after the catch so that it also runs when an exception was logged. Override
        // cursors are stacked, and each one set needs its own restore.
        QApplication::restoreOverrideCursor();
    }
    void Properties() {
        try {
            TCmdExchange exchange;
            const QModelIndex current = m_report->Grid->currentIndex();
            // Only the file name in column 0 is sent, not the folder. Without a current row an
            // empty string is sent, so the exchange still has one entry.
            exchange.Strings << (current.isValid()
                                     ? m_report->Model.index(current.row(), 0).data().toString()
                                     : QString());
            send(exchange, 286);
        } catch (const std::exception& E) {
            LogError(QStringLiteral("MAudit_Dg"), QStringLiteral("TAudit_Dg"),
                     QStringLiteral("ExecuteProperty"), QStringLiteral("dmIAS or FMediator Error"),
                     &E, Continuable);
        }
    }
    // The selected rows of the search grid, in the order they were selected.
    QList<int> selectedRows() const {
        // Counts on the grid selecting whole rows: Qt lists a row here only if all its columns are
        // selected.
        QList<int> rows;
        if (m_search->Grid->selectionModel() == nullptr)
            return rows;
        for (const QModelIndex& index : m_search->Grid->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }

    QPushButton* btnDefine = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnAnalyse = nullptr;
    QLineEdit* edSearchFiles = nullptr;
    QLineEdit* edSearchDir = nullptr;
    QCheckBox* chbSubFolder = nullptr;
    QLabel* lblDocFound = nullptr;
    QWidget* paBottom = nullptr;
    QLabel* paBottomText = nullptr;
    QStackedWidget* pcBottom = nullptr;
    QStatusBar* StatusBar = nullptr;
    QTreeView* Folders = nullptr;
    QListView* Documents = nullptr;

private:
    // The cast is not checked, so this page may only be created for a mediator whose module is a
    // TAdmiMediator.
    TAdmiMediator& module() const { return static_cast<TAdmiMediator&>(mediator().Module()); }
    // The sender holds just a pointer to the exchange. Callers keep the exchange as a local
    // variable, which is enough as long as the command has finished with it when ExecuteCommand
    // returns.
    void send(TCmdExchange& Exchange, uint16_t Id) {
        TCommandSender sender;
        sender.Kind = TCommandSender::skExchange;
        sender.Exchange = &Exchange;
        mediator().Module().ExecuteCommand(sender, Id);
    }
    void folderChosen(const QModelIndex& Index) {
        const QModelIndex source = m_folders.mapToSource(Index);
        // The tree lists documents too, and moving onto one of them fires the same signal. The
        // search folder then stays as it was.
        if (!m_files.isDir(source))
            return;
        const QString path = m_files.filePath(source);
        edSearchDir->setText(path);
        Documents->setRootIndex(m_documents.mapFromSource(m_files.index(path)));
        StatusBar->showMessage(TranslateText(QStringLiteral(" Directory:")) + u' ' + path);
    }
    // Keeps the status text and the analysis button in step with the selection. With three rows
    // selected and AuditMode 2 the button is enabled; once Analyse has set the mode to 3, the same
    // selection leaves it disabled.
    void searchSelectionChanged() {
        const qsizetype selected = selectedRows().size();
        StatusBar->showMessage(QStringLiteral("%1 %2").arg(selected).arg(
            TranslateText(QStringLiteral("Selected Documents "))));
        btnAnalyse->setEnabled(module().AuditMode == 2 && selected > 0);
    }
    // The checks read "Ok" or "Not Valid".
    void showChecks() {
        // Columns 0 and 1 are the name and the folder and keep their text; the checks start at
        // column 2. The view does not take ownership of a column delegate, so one member can serve
        // all of them.
        for (int c = 2; c < m_report->Model.columnCount(); ++c)
            m_report->Grid->setItemDelegateForColumn(c, &m_checkDelegate);
    }

    class TCheckDelegate : public TStripedRows {
    public:
        using TStripedRows::TStripedRows;
        // Accepts both forms a boolean may arrive in, "1" and "true" in any case. Anything else,
        // an empty or null value included, reads as "Not Valid".
        QString displayText(const QVariant& Value, const QLocale&) const override {
            const QString text = Value.toString();
            const bool ok = text == QLatin1String("1") ||
                            text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            return TranslateText(ok ? QStringLiteral("Ok") : QStringLiteral("Not Valid"));
        }
        void initStyleOption(QStyleOptionViewItem* Option,
                             const QModelIndex& Index) const override {
            // The base class fills the option in first, alignment included, so the centring has to
            // come after it.
            TStripedRows::initStyleOption(Option, Index);
            Option->displayAlignment = Qt::AlignCenter;
        }
    };

    // Declared before the two proxies that read from it: members are destroyed in reverse order,
    // so the file model outlives both.
    QFileSystemModel m_files;
    TDctFilter m_folders;
    TDctFilter m_documents;
    TBannerGrid* m_search = nullptr;
    TBannerGrid* m_report = nullptr;
    TCheckDelegate m_checkDelegate;
};

// ---- Printing services ----

// A boolean column as a picture: granted or refused; False shows nothing when Blank.
class TBoolImageDelegate : public TStripedRows {
public:
    TBoolImageDelegate(QObject* Parent, bool BlankWhenFalse)
        : TStripedRows(Parent), m_blank(BlankWhenFalse) {}
    // Draws the cell in two steps: first the usual item without its text, which keeps the
    // background and the selection, then the picture on top of it.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem option = Option;
        initStyleOption(&option, Index);
        // initStyleOption puts the value's text into the option, so it can be cleared only
        // afterwards. Otherwise "1" or "true" would show behind the picture.
        option.text.clear();
        const QWidget* widget = Option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);
        const bool on = isTrue(Index.data());
        if (!on && m_blank)
            return;
        const QIcon icon =
            style->standardIcon(on ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
        // The picture leaves a margin within the row and never exceeds 16 pixels: a row 30 high
        // gives 16, a row 14 high gives 12. Half the side is then taken off the cell's centre to
        // find the upper left corner.
        const int side = qMin(Option.rect.height() - 2, 16);
        icon.paint(Painter,
                   QRect(Option.rect.center() - QPoint(side / 2, side / 2), QSize(side, side)));
    }
    // The same reading of a boolean as on the audit report: "1" or "true" in any case is true, and
    // everything else, null included, is false.
    static bool isTrue(const QVariant& Value) {
        const QString text = Value.toString();
        return text == QLatin1String("1") ||
               text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }

private:
    bool m_blank;
};

// A page of fixed text and links, with no grid and no query. A link does nothing itself but pass
// its name and command identifier to the module.
class TPrtSrvLinks : public TIhmSub_Dg_Ge {
public:
    TPrtSrvLinks(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
        : TIhmSub_Dg_Ge(Explorer, Mediator) {
        setObjectName(QStringLiteral("zcPrintingSrvPresDlg"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        auto* layout = new QVBoxLayout(this);
        AddTitleBand(*layout, *this, TranslateText(QStringLiteral("Printing Services")), "Shape5");
        heading(layout, "StaticText1", "Shape2", " Printing services", "Label2",
                "To link automatically a data flow to the print server (ASCII text file, Web "
                "server, XML file) or to connect on FTP services or IP sockets. Document printing "
                "is automated.");
        link(layout, "lblAddJob", "Add Job for ASCII Text Agent ...", 300, nullptr, nullptr);
        heading(layout, "StaticText2", "Shape3", " Printing report", "Label3",
                "To memorize information related to a document or a set of document through "
                "information and variable data storage in a summary report during document "
                "printing.");
        // These rows are kept so that ShowPage can hide them together. Two of the links share
        // command 247; what sets them apart for the module is the name sent with it.
        m_reportLinks << link(layout, "lblAddGlobalReport", "Add a new global printing report", 243,
                              nullptr, nullptr)
                      << link(layout, "lblChangeGlobal", "Change", 247, "StaticText5",
                              "the global printing report storage file ...")
                      << link(layout, "lblActivateHistoric", "Activate/Desactivate", 247,
                              "StaticText7", "printing report ...");
        layout->addStretch(1);
    }
    // The print-report links need the right to the print reports.
    void ShowPage() override {
        // Asked each time the page is shown, not once at creation, so a change of rights takes
        // effect at the next showing. Hiding the row also hides the text beside the link.
        const bool allowed = isAuthorized(26);
        for (QWidget* row : m_reportLinks)
            row->setVisible(allowed);
        TIhmSub_Dg_Ge::ShowPage();
    }

private:
    // Title, rule and explanation under one another. Both labels are created on the page, which
    // gives AddSectionTitle the parent it needs for the rule.
    void heading(QVBoxLayout* Layout, const char* TitleName, const char* Rule, const char* Title,
                 const char* TextName, const char* Text) {
        auto* heading = new QLabel(TranslateText(QString::fromLatin1(Title)), this);
        heading->setObjectName(QLatin1String(TitleName));
        AddSectionTitle(*Layout, *heading, Rule);
        auto* text = new QLabel(TranslateText(QString::fromLatin1(Text)), this);
        text->setObjectName(QLatin1String(TextName));
        text->setWordWrap(true);
        Layout->addWidget(text);
    }
    // Text may be null, in which case no label follows the link and TextName is not used. The row
    // is returned so the caller can show or hide link and text as one.
    QWidget* link(QVBoxLayout* Layout, const char* Name, const char* Caption, uint16_t Id,
                  const char* TextName, const char* Text) {
        auto* row = new QWidget(this);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* button =
            new TModuleLink(QLatin1String(Name), TranslateText(QString::fromLatin1(Caption)), row);
        // Name is captured as a pointer, not as a copy of the text, so it must stay valid as long
        // as the page. The callers pass string literals, which do.
        connect(button, &QPushButton::clicked, this, [this, Id, Name] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            mediator().Module().ExecuteCommand(QString::fromLatin1(Name), Id);
            QApplication::restoreOverrideCursor();
        });
        rowLayout->addWidget(button);
        if (Text != nullptr) {
            auto* after = new QLabel(TranslateText(QString::fromLatin1(Text)), row);
            after->setObjectName(QLatin1String(TextName));
            rowLayout->addWidget(after);
        }
        // Takes up the remaining width, so link and text stay together on the left.
        rowLayout->addStretch(1);
        Layout->addWidget(row);
        return row;
    }
    QList<QWidget*> m_reportLinks;
};

class TPrtAgt_Dg : public TIhmSub_Dg_Ge, public IAgentPage {
public:
    TPrtAgt_Dg(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
        : TIhmSub_Dg_Ge(Explorer, Mediator) {
        setObjectName(QStringLiteral("PrtAgt_Dg"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_grid = new TBannerGrid(QStringLiteral("dxPrtAgentGrid"), this);
        m_grid->Banner->setObjectName(QStringLiteral("Panel1"));
        layout->addWidget(m_grid);
    }
    void ShowAgents() override {
        m_grid->Banner->setText(TranslateText(QStringLiteral("Printing Agent")));
        // The rows are ordered by JobNum although that column is not shown.
        m_grid->Show(WorkAliasIPA,
                     QStringLiteral("SELECT Agent, JobName, Description, LastWriteTime FROM "
                                    "PrtAgtTbl ORDER BY JobNum"),
                     {},
                     {QStringLiteral("Agent"), QStringLiteral("Job Name"),
                      QStringLiteral("Description"), QStringLiteral("Last Write Time")});
    }

private:
    TBannerGrid* m_grid = nullptr;
};

// One grid serves the list of text file jobs and the fields of a single job, queries with
// different columns. ShowJobs therefore undoes the settings of the previous kind before it applies
// its own. The tree under the grid shows a job's links and is hidden for the list.
class TTxtFile_Dg : public TIhmSub_Dg_Ge, public IJobPage {
public:
    TTxtFile_Dg(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
        : TIhmSub_Dg_Ge(Explorer, Mediator) {
        setObjectName(QStringLiteral("TxtFile_Dg"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* split = new QSplitter(Qt::Vertical, this);
        layout->addWidget(split);
        m_grid = new TBannerGrid(QStringLiteral("dxTextFile"), split);
        m_grid->setObjectName(QStringLiteral("pnClientTop"));
        m_grid->Banner->setObjectName(QStringLiteral("pnBannerTop"));
        Links = new QTreeWidget(split);
        Links->setObjectName(QStringLiteral("dxVariableLnk"));
        Links->setHeaderLabels(
            {TranslateText(QStringLiteral("Variables")), TranslateText(QStringLiteral("Link"))});
        UseGridLook(*Links);
        m_activeDelegate = new TBoolImageDelegate(this, false);
    }
    void ShowJobs(TCtxtType Kind, const QString& Name) override {
        // The picture delegate belongs to the list's first column only. Left in place, it would
        // draw a field name such as "Price" as a refused picture, because that is neither "1" nor
        // "true".
        m_grid->Grid->setItemDelegateForColumn(0, nullptr);
        // Eight covers the widest query here, which has seven columns. The header ignores columns
        // that do not exist.
        for (int c = 0; c < 8; ++c)
            m_grid->Grid->setColumnHidden(c, false);
        Links->clear();
        switch (Kind) {
        case ctTxtFile:
            Links->hide();
            m_grid->Banner->setText(TranslateText(QStringLiteral("Text File Services")));
            m_grid->Show(WorkAliasIPA,
                         QStringLiteral("SELECT Activate, JobName, Location, FileType, LogFile, "
                                        "TriggerEvent, Notification FROM TextFileTbl ORDER BY "
                                        "rowid"),
                         {},
                         {QStringLiteral("Active"), QStringLiteral("Job Name"),
                          QStringLiteral("Location"), QStringLiteral("File Type"),
                          QStringLiteral("Log File"), QStringLiteral("Trigger Event"),
                          QStringLiteral("Notification")});
            m_grid->Grid->setItemDelegateForColumn(0, m_activeDelegate);
            // The log file, trigger event and notification are loaded but not displayed. Hiding
            // them needs the columns to exist, so it follows Show.
            for (int c = 4; c < 7; ++c)
                m_grid->Grid->setColumnHidden(c, true);
            // The job's name is in column 1, since column 0 holds the active flag.
            m_grid->MoveTo(Name, 1);
            return;
        case ctFixedJob:
        case ctDelimitedJob:
        case ctDataBlockJob: {
            // The import setup writes the fields of a data-block job as a delimited job's.
            const bool fixed = Kind == ctFixedJob;
            m_grid->Banner->setText(TranslateText(fixed ? QStringLiteral("Fixed File Mapper")
                                                  : Kind == ctDelimitedJob
                                                      ? QStringLiteral("Delimited File Mapper")
                                                      : QStringLiteral("Data Block Mapper")));
            // A fixed job describes its fields by start and length, while the other two kinds have
            // a maximum length and are read from the delimited table.
            if (fixed)
                m_grid->Show(WorkAliasIPA,
                             QStringLiteral("SELECT FieldName, Type, Start, Length FROM "
                                            "TFFixedJobTbl WHERE JobName = ? ORDER BY rowid"),
                             {Name},
                             {QStringLiteral("Field Name"), QStringLiteral("Type"),
                              QStringLiteral("Start"), QStringLiteral("Length")});
            else
                m_grid->Show(WorkAliasIPA,
                             QStringLiteral("SELECT FieldName, Type, MaxLength FROM "
                                            "TFDelimitedJobTbl WHERE JobName = ? ORDER BY rowid"),
                             {Name},
                             {QStringLiteral("Field Name"), QStringLiteral("Type"),
                              QStringLiteral("Max Length")});
            // A job may have no fields yet, and then there is no first row to select.
            if (m_grid->Model.rowCount() > 0)
                m_grid->Grid->selectRow(0);
            fillLinks(Name, Kind);
            return;
        }
        // For any other kind the page is left blank: clearing the model drops the rows and columns
        // of what was shown before.
        default:
            Links->hide();
            m_grid->Banner->clear();
            m_grid->Model.clear();
            return;
        }
    }
    QTreeWidget* Links = nullptr;

private:
    // Expects the tree to be empty, which ShowJobs sees to at its start. If no links are found for
    // the job, the tree stays visible but empty. Items are created with their parent, so the tree
    // owns them and the next clear deletes them.
    void fillLinks(const QString& Name, TCtxtType Kind) {
        Links->show();
        const TJobLinks links = JobLinks(Name, Kind);
        if (!links.Found)
            return;
        auto* root = new QTreeWidgetItem(Links, {Name});
        auto* common = new QTreeWidgetItem(root, {TranslateText(QStringLiteral("CommonFields"))});
        new QTreeWidgetItem(common,
                            {TranslateText(QStringLiteral("DocumentName")), links.DocumentName});
        new QTreeWidgetItem(common, {TranslateText(QStringLiteral("Quantity")), links.Quantity});
        new QTreeWidgetItem(common,
                            {TranslateText(QStringLiteral("PrinterName")), links.PrinterName});
        auto* fields =
            new QTreeWidgetItem(root, {TranslateText(QStringLiteral("Variable Fields"))});
        for (const auto& [field, variable] : links.Fields)
            new QTreeWidgetItem(fields, {field, variable});
        // Expanded before the width is measured, because items inside a closed branch do not count
        // for the column's width.
        Links->expandAll();
        Links->resizeColumnToContents(0);
    }
    TBannerGrid* m_grid = nullptr;
    TBoolImageDelegate* m_activeDelegate = nullptr;
};

// Shows either the list of print reports, optionally of one type, or the variables of one
// definition, both in the same grid.
class TPrtJob_Dg : public TIhmSub_Dg_Ge, public IHistoryPage {
public:
    TPrtJob_Dg(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
        : TIhmSub_Dg_Ge(Explorer, Mediator) {
        setObjectName(QStringLiteral("PrtJob_Dg"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_grid = new TBannerGrid(QStringLiteral("dxChronicleGrid"), this);
        m_grid->setObjectName(QStringLiteral("pnClientTop"));
        m_grid->Banner->setObjectName(QStringLiteral("pnBannerTop"));
        layout->addWidget(m_grid);
        // With true, a false value leaves the cell empty, whereas the job list draws a refused
        // picture for it.
        m_activeDelegate = new TBoolImageDelegate(this, true);
    }
    void ShowHistory(const THistoryPageView& View) override {
        m_grid->Banner->setText(View.Banner);
        // In the variables query the first column is a name, not a flag, so the picture delegate
        // is taken off here and set again only for the list.
        m_grid->Grid->setItemDelegateForColumn(0, nullptr);
        if (View.Variables) {
            // The definition's name is bound, whatever characters it holds.
            m_grid->Show(
                WorkAliasIPA,
                QStringLiteral("SELECT Varname, Vartype, Verlength FROM ChronicleVarTbl "
                               "WHERE Name = ? ORDER BY \"Index\""),
                {View.Name},
                {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Length")});
            return;
        }
        const QString select =
            QStringLiteral("SELECT Image, Name, Type, LastModified, ReportFile, Structure FROM "
                           "ChronicleTbl");
        const QStringList captions{QStringLiteral("Active"),      QStringLiteral("Name"),
                                   QStringLiteral("Type"),        QStringLiteral("Last Modified"),
                                   QStringLiteral("Report File"), QStringLiteral("Structure")};
        // An empty filter means all types, so the condition is left out; comparing with an empty
        // string would instead ask for rows without a type. The added clauses begin with a space
        // because the common part ends with the table's name.
        if (View.TypeFilter.isEmpty())
            m_grid->Show(WorkAliasIPA, select + QStringLiteral(" ORDER BY rowid"), {}, captions);
        else
            m_grid->Show(WorkAliasIPA,
                         select + QStringLiteral(" WHERE Typefilter = ? ORDER BY rowid"),
                         {View.TypeFilter}, captions);
        m_grid->Grid->setItemDelegateForColumn(0, m_activeDelegate);
        // Column 1 is the name; column 0 is the flag drawn as a picture.
        m_grid->MoveTo(View.Name, 1);
    }
    QTableView* grid() const { return m_grid->Grid; }

private:
    TBannerGrid* m_grid = nullptr;
    TBoolImageDelegate* m_activeDelegate = nullptr;
};

} // namespace

// The page's ModifiedPart decides which form is made, and the caller becomes its owner. Parts not
// listed here give null, so the result must be checked before use.
std::unique_ptr<IModulePage> makePrintingSrvPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page) {
    switch (Page.ModifiedPart) {
    case mpPrtSrvHome:
        return std::make_unique<TPrtSrvLinks>(Explorer, Page);
    case mpPrtAgents:
        return std::make_unique<TPrtAgt_Dg>(Explorer, Page);
    case mpImportJobs:
        return std::make_unique<TTxtFile_Dg>(Explorer, Page);
    case mpPrintReports:
        return std::make_unique<TPrtJob_Dg>(Explorer, Page);
    default:
        return nullptr;
    }
}

std::unique_ptr<IModulePage> makeRightsPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page) {
    return std::make_unique<TRight_Dg>(Explorer, Page);
}

std::unique_ptr<IModulePage> makeDocAuditPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page) {
    return std::make_unique<TDocAudit_Dg>(Explorer, Page);
}

std::unique_ptr<IModulePage> makeAuditPage(TModule_Dg& Explorer, TIhmSubMediator_Ge& Page) {
    return std::make_unique<TAudit_Dg>(Explorer, Page);
}

} // namespace vantu::modules
