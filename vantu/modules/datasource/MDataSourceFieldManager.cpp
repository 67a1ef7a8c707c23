/*
 * Builds the dialog that lists the variables of the LstCommonField table and lets the user add,
 * delete and edit them. The chosen tab decides which types the query asks for and which creation
 * entries the menus offer, and the row model turns the raw type in the first column into an icon
 * and a caption. Changes go through the data object the explorer supplies: each handler marks the
 * variables as changed, makes its call, then runs the query again. The explorer tree is rebuilt
 * only when the dialog is destroyed, so the explorer must outlive it.
 */
#include "vantu/modules/datasource/MDataSourceFieldManager.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "data/IData_IT.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace vantu::modules::datasource {

namespace {

// The types each tab lists; none: every one.
QStringList typesOf(int Tab) {
    // Tab numbers follow the order in which the constructor adds the tabs, and the groups in
    // updateMenus follow it too, so a new tab must be added in all three places. Tab 0 falls to
    // the default, and its empty list makes refresh leave out the WHERE clause.
    switch (Tab) {
    case 1:
        return {QStringLiteral("Standard"), QStringLiteral("Value List"), QStringLiteral("Custom")};
    case 2:
        return {QStringLiteral("Record")};
    case 3:
        return {QStringLiteral("Time"), QStringLiteral("Date")};
    case 4:
        return {QStringLiteral("Formula")};
    default:
        return {};
    }
}

// Turns the tag of a creation menu entry into the kind given to CreateField. Tag 6, the wizard,
// has no kind and is handled by AddField before this is called; any other unknown tag yields
// ctNoNode, which AddField ignores.
TCtxtType kindOfTag(int Tag) {
    switch (Tag) {
    case 0:
        return ctCustomed;
    case 1:
        return ctStandard;
    case 2:
        return ctValueList;
    case 3:
        return ctRecord;
    case 4:
        return ctDate;
    case 5:
        return ctTime;
    case 7:
        return ctCalculated;
    default:
        return ctNoNode;
    }
}

// A badge of the kind's letter on its colour, drawn here so it looks the same on every desktop.
QIcon typeIcon(int Image) {
    struct TBadge {
        char Letter;
        QRgb Colour;
    };
    // Indexed by the image numbers of VariableTypeImage, so the two tables must keep the same
    // order: "Date" gives image 4, hence the fifth badge, 'D' on green. A colour of 0 marks an
    // entry that has no badge.
    static const TBadge badges[] = {{'S', 0x3A7BD5}, {'M', 0x3A7BD5}, {'L', 0x3A7BD5},
                                    {'T', 0x2E9E5B}, {'D', 0x2E9E5B}, {'R', 0xC27C0E},
                                    {' ', 0},        {'F', 0x8E44AD}};
    if (Image < 0 || Image >= int(std::size(badges)) || badges[Image].Colour == 0)
        return QIcon();
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The colours carry no alpha byte; QColor built from a QRgb ignores alpha, so they still paint
    // opaque.
    painter.setBrush(QColor(badges[Image].Colour));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString(QLatin1Char(badges[Image].Letter)));
    // Painting has to end before the pixmap is copied into the icon, as the painter object itself
    // lives until the function returns.
    painter.end();
    return QIcon(picture);
}

// The variables' rows, the first column drawn as the kind's picture and description.
class TVariableRows : public QSqlQueryModel {
public:
    // Only column 0 is changed; it holds the same value as column 2, because the query selects
    // Type twice. Code that needs the raw type must read column 2, since the display text here is
    // the translated description.
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (Index.column() != 0)
            return QSqlQueryModel::data(Index, Role);
        const TVariableTypeImage image =
            VariableTypeImage(QSqlQueryModel::data(Index, Qt::DisplayRole).toString());
        switch (Role) {
        case Qt::DisplayRole:
            return image.Description.isEmpty() ? QString() : TranslateText(image.Description);
        case Qt::DecorationRole:
            return typeIcon(image.Image);
        case VariableTypeImageRole:
            return image.Image;
        default:
            return QSqlQueryModel::data(Index, Role);
        }
    }
};

} // namespace

// Exact, case-sensitive lookup in a short list. Several types share one description but keep their
// own image number: "Standard" and "Custom" both read "Input Field", with images 0 and 1. A type
// not listed gets a default-constructed result.
TVariableTypeImage VariableTypeImage(const QString& Type) {
    static const std::pair<const char*, TVariableTypeImage> images[] = {
        {"Standard", {0, QStringLiteral("Input Field")}},
        {"Custom", {1, QStringLiteral("Input Field")}},
        {"Value List", {2, QStringLiteral("Input Field")}},
        {"Time", {3, QStringLiteral("Time Field")}},
        {"Date", {4, QStringLiteral("Date Field")}},
        {"Record", {5, QStringLiteral("Record Field")}},
        {"", {6, QString()}},
        {"Formula", {7, QStringLiteral("Calculated")}},
    };
    for (const auto& [type, image] : images)
        if (Type == QLatin1String(type))
            return image;
    return {};
}

TDSFieldManager::TDSFieldManager(TDataSourceExplorer& Explorer, QWidget* Parent)
    : QDialog(Parent), m_explorer(Explorer), m_rows(std::make_unique<TVariableRows>()) {
    setObjectName(QStringLiteral("TDSFieldManager"));
    setWindowTitle(TranslateText(QStringLiteral("Variable Manager")));
    // Caption and kind are copied instead of keeping the node pointer, because the destructor
    // needs them after the variables may have changed. Without a focused node both members keep
    // their initial values.
    if (const TDsNode* focused = Explorer.Tree.Focused()) {
        m_caption = focused->Caption;
        m_kind = focused->Kind();
    }
    auto* layout = new QVBoxLayout(this);
    Tabs = new QTabBar(this);
    Tabs->setObjectName(QStringLiteral("PageControl"));
    for (const char* caption : {"All", "Input", "Database", "System", "Formula"})
        Tabs->addTab(TranslateText(QString::fromLatin1(caption)));
    dxGrid = new QTableView(this);
    dxGrid->setObjectName(QStringLiteral("dxGrid"));
    // The view does not take ownership of the model; m_rows keeps it.
    dxGrid->setModel(m_rows.get());
    dxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    dxGrid->setShowGrid(false);
    dxGrid->verticalHeader()->hide();
    // Key presses go to the grid while it has the focus, so the Delete key is caught through this
    // filter and not in keyPressEvent.
    dxGrid->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    SpeedButton1 = new QPushButton(TranslateText(QStringLiteral("Add")), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    btnDelete = new QPushButton(TranslateText(QStringLiteral("Delete")), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnProperties = new QPushButton(TranslateText(QStringLiteral("Properties")), this);
    btnProperties->setObjectName(QStringLiteral("btnProperties"));
    btnClose = new QPushButton(TranslateText(QStringLiteral("Close")), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {SpeedButton1, btnDelete, btnProperties})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addWidget(Tabs);
    layout->addWidget(dxGrid, 1);
    layout->addLayout(buttons);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // PopupMenu1 must already be assigned here, as fillMenu compares its argument with it to
    // choose the wizard's caption.
    fillMenu(*PopupMenu1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // This submenu has to stay the first action of PopupMenu2: updateMenus finds it by position.
    QMenu* add = PopupMenu2->addMenu(TranslateText(QStringLiteral("Add")));
    fillMenu(*add);
    PopupMenu2
        ->addAction(TranslateText(QStringLiteral("Delete")), this, [this] { DeleteCurrent(); })
        ->setObjectName(QStringLiteral("Delete1"));
    PopupMenu2
        ->addAction(TranslateText(QStringLiteral("Properties")), this,
                    [this] { PropertiesOfCurrent(); })
        ->setObjectName(QStringLiteral("Properties1"));
    SpeedButton1->setMenu(PopupMenu1);
    dxGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dxGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        if (!ReadOnly)
            PopupMenu2->popup(dxGrid->viewport()->mapToGlobal(At));
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(btnProperties, &QPushButton::clicked, this, [this] { PropertiesOfCurrent(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(dxGrid, &QTableView::doubleClicked, this, [this] {
        if (!ReadOnly)
            PropertiesOfCurrent();
    });
    // Connected only after the tabs are added, since adding the first tab already emits
    // currentChanged, and ShowTab needs the grid and both menus to exist.
    connect(Tabs, &QTabBar::currentChanged, this, [this](int Tab) { ShowTab(Tab); });
    // The right is read once, at construction. Hiding the buttons is not enough, because a double
    // click and the Delete key still reach the grid, so the handlers test ReadOnly as well.
    if (!isAuthorized(arDSVariablesUse)) {
        // browsing only: no creation, change nor deletion from anywhere
        ReadOnly = true;
        SpeedButton1->hide();
        btnDelete->hide();
        btnProperties->hide();
        dxGrid->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // Tab 0 is already current, so no signal would fire; this explicit call does the first load.
    ShowTab(0);
    resize(640, 420);
}

TDSFieldManager::~TDSFieldManager() {
    // the tree shows the variables as they are now, on the node focused before
    m_explorer.RebuildAndFocus(m_caption, m_kind);
}

// Fills either the Add button's menu or the Add submenu of the context menu with the same entries.
// The object names given to the top-level entries are the keys updateMenus filters by; an entry
// without a name is never hidden.
void TDSFieldManager::fillMenu(QMenu& Menu) {
    auto item = [this](QMenu& In, const char* Caption, int Tag) {
        // Tag is captured by value, as the action fires long after this function has returned.
        QAction* action = In.addAction(TranslateText(QString::fromLatin1(Caption)), this,
                                       [this, Tag] { AddField(Tag); });
        action->setData(Tag);
        return action;
    };
    QMenu* input = Menu.addMenu(TranslateText(QStringLiteral("Input")));
    input->menuAction()->setObjectName(QStringLiteral("Input"));
    item(*input, "Free", 1);
    item(*input, "Value list", 2);
    item(*input, "Mask edit", 0);
    item(Menu, "Database", 3)->setObjectName(QStringLiteral("Database"));
    QMenu* system = Menu.addMenu(TranslateText(QStringLiteral("System")));
    system->menuAction()->setObjectName(QStringLiteral("System"));
    item(*system, "Date", 4);
    item(*system, "Time", 5);
    item(Menu, "Formula", 7)->setObjectName(QStringLiteral("Formula"));
    Menu.addSeparator();
    item(Menu, &Menu == PopupMenu1 ? "Variable wizard..." : "Variable wizard", 6);
}

void TDSFieldManager::ShowTab(int Tab) {
    m_tab = Tab;
    // Changing the index emits currentChanged, which calls ShowTab again; the indexes are then
    // equal, so the recursion stops there.
    if (Tabs->currentIndex() != Tab)
        Tabs->setCurrentIndex(Tab);
    refresh();
}

void TDSFieldManager::refresh() {
    const QStringList types = typesOf(m_tab);
    QSqlQuery query(ExplorerSid());
    QString where;
    if (!types.isEmpty()) {
        QStringList marks;
        // One placeholder per type, bound below in the same order: the System tab gives "WHERE
        // Type IN (?,?)" with "Time" and "Date".
        for (qsizetype i = 0; i < types.size(); ++i)
            marks << QStringLiteral("?");
        where = QStringLiteral(" WHERE Type IN (%1)").arg(marks.join(u','));
    }
    query.prepare(QStringLiteral("SELECT Type AS Image, Name, Type, Range, Prompt, Description, "
                                 "DefaultValue, Prefix, Suffix, NulAuthorized, EmptyAuthorized, "
                                 "NewDocument FROM LstCommonField") +
                  where + QStringLiteral(" ORDER BY Name"));
    for (const QString& t : types)
        query.addBindValue(t);
    query.exec();
    m_rows->setQuery(std::move(query));
    // QSqlQueryModel may load rows in batches and counts only those loaded, so the rest is fetched
    // now to let the row count and column widths cover the whole result.
    while (m_rows->canFetchMore())
        m_rows->fetchMore();
    // shown: the type's picture, Name, Type, Range and Description
    for (int c = 0; c < m_rows->columnCount(); ++c)
        dxGrid->setColumnHidden(c, !(c <= 3 || c == 5));
    // Each refresh moves the selection back to the first row. Column 1 is used because it is a
    // visible one.
    if (m_rows->rowCount() > 0)
        dxGrid->setCurrentIndex(m_rows->index(0, 1));
    dxGrid->resizeColumnsToContents();
    updateMenus();
}

void TDSFieldManager::updateMenus() {
    // the creation groups of the tab, in both menus
    const QStringList groups[] = {{"Input", "Database", "System", "Formula"},
                                  {"Input"},
                                  {"Database"},
                                  {"System"},
                                  {"Formula"}};
    // Only top-level actions are visited, so the entries inside Input and System follow their
    // group. On tab 3, for example, System stays, the three other groups disappear, and the
    // unnamed separator and wizard entry remain.
    for (QMenu* menu : {PopupMenu1, PopupMenu2->actions().first()->menu()})
        for (QAction* action : menu->actions())
            if (!action->objectName().isEmpty())
                action->setVisible(groups[m_tab].contains(action->objectName()));
    const bool rows = m_rows->rowCount() > 0;
    btnDelete->setEnabled(rows);
    btnProperties->setEnabled(rows);
    for (QAction* action : PopupMenu2->actions())
        if (action->objectName() == QLatin1String("Delete1") ||
            action->objectName() == QLatin1String("Properties1"))
            action->setEnabled(rows);
}

// Reads the Name column of the current row whichever cell is current; an empty result means no row
// is current, and the callers then do nothing.
QString TDSFieldManager::CurrentName() const {
    const QModelIndex current = dxGrid->currentIndex();
    return current.isValid() ? current.siblingAtColumn(1).data().toString() : QString();
}

void TDSFieldManager::AddField(int Tag) {
    IData_IT* data = m_explorer.Services.Data ? m_explorer.Services.Data() : nullptr;
    if (data == nullptr || ReadOnly)
        return;
    // Marked before the call, so the variables count as changed whatever the outcome; neither
    // result nor name is read afterwards.
    m_explorer.MarkVariablesChanged();
    uint8_t result = 1;
    QString name;
    if (Tag == 6)
        data->WizardField(result, name, this);
    else if (const TCtxtType kind = kindOfTag(Tag); kind != ctNoNode)
        data->CreateField(result, name, uint8_t(kind), this);
    refresh();
}

void TDSFieldManager::DeleteCurrent() {
    IData_IT* data = m_explorer.Services.Data ? m_explorer.Services.Data() : nullptr;
    // The name is checked here because the Delete key can arrive while the grid is empty, when
    // only the button and menu entry are disabled.
    const QString name = CurrentName();
    if (data == nullptr || ReadOnly || name.isEmpty())
        return;
    m_explorer.MarkVariablesChanged();
    uint8_t result = 1;
    data->DeleteField(result, name); // the data object asks the confirmation itself
    refresh();
}

void TDSFieldManager::PropertiesOfCurrent() {
    IData_IT* data = m_explorer.Services.Data ? m_explorer.Services.Data() : nullptr;
    QString name = CurrentName();
    if (data == nullptr || ReadOnly || name.isEmpty())
        return;
    m_explorer.MarkVariablesChanged();
    uint8_t result = 1;
    // The dialog is passed as the parent, as in AddField; the refresh then picks up an altered
    // name or type, which may move the row or drop it from the current tab.
    data->UpdateField(result, name, this);
    refresh();
}

// Escape ends the dialog as rejected and the Close button as accepted, but changes already made
// are kept either way.
void TDSFieldManager::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(Event);
}

bool TDSFieldManager::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == dxGrid && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
        if (!ReadOnly)
            DeleteCurrent();
        // The key is consumed even in read-only mode, so the grid itself never handles it.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace vantu::modules::datasource
