/*
 * Builds the explorer dialog and the database wizard and ties their widgets to a mediator that
 * holds the logic. A click or edit becomes an event number for HandleEvent; results come back
 * through TExplorerFormBase, whose methods find a control by its object name, so those names must
 * stay as they are. Arguments and results that do not fit an event travel in the mediator's State.
 * Trees and grids are exchanged as plain text lines, with leading blanks or tabs for depth and
 * tabs between cells. While SetLines fills a control, m_filling keeps many handlers from sending
 * events.
 */
#include "tablestore/connection/STExplorerForm.h"

#include "common/controls/ChronicleCombo.h"
#include "common/controls/GridLook.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"
#include "tablestore/connection/STAliasDlg.h"
#include "tablestore/connection/STConnectForms.h"
#include "tablestore/connection/STConnectStringDlg.h"
#include "tablestore/connection/STFieldSelectForm.h"
#include "vantu/designer/gStepWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace vantu::tablestore {

namespace {

// Hands the widget back with its own type, so creating, naming and storing it fit in one
// expression. The name is the key findChild later uses to reach the control.
template <typename W> W* named(W* Widget, const QString& Name) {
    Widget->setObjectName(Name);
    return Widget;
}

// Labels in the parameters tree are recognised by their translated text, so the comparisons below
// must go through the same translation as the code that wrote the lines.
QString tr_(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

// Qt makes a push button in a dialog an auto-default one, which Enter would press. Here Enter in
// the path box has its own meaning, so this is switched off.
QPushButton* button(const char* Caption, const QString& Name) {
    auto* b = named(new QPushButton(tr_(Caption)), Name);
    b->setAutoDefault(false);
    return b;
}

// The number of a tree node's line, for the mediator's line-based view of its trees.
constexpr int LineRole = Qt::UserRole + 1;
// The icon number of a tree node.
constexpr int IconRole = Qt::UserRole + 2;

// A parameters line's label and value ("User: bob").
std::pair<QString, QString> parameterOf(const QString& Line) {
    // "\t\tUser: bob" gives "User" and "bob". The split is at the first ": ", so a value may hold
    // another one. A line with an empty value has lost its final blank by trimming: "Password:"
    // gives "Password" and an empty value.
    const QString text = Line.trimmed();
    const qsizetype at = text.indexOf(QStringLiteral(": "));
    if (at < 0)
        return {text.endsWith(QLatin1Char(':')) ? text.chopped(1) : text, QString()};
    return {text.left(at), text.mid(at + 2)};
}

// The parameters tree's in-place editor: a check box on a "Login" line, a line editor on a
// "User", "Password" or "Parameters" line. A password line's editor opens empty in password echo:
// the stored password never reaches a widget. What was left in the editor goes to the mediator
// once the editor is gone, as the mediator fills the tree anew.
class TParamDelegate : public QStyledItemDelegate {
public:
    // Parent becomes more than the owner: setModelData posts the commit to it, so a commit still
    // waiting when Parent is destroyed is dropped by Qt instead of being run.
    TParamDelegate(QObject* Parent, std::function<void(int, const QString&)> Commit)
        : QStyledItemDelegate(Parent), m_commit(std::move(Commit)) {}

    // Picks the editor by the label of the raw line kept under Qt::UserRole. Returning null, as
    // for a database's caption, leaves the line without an editor.
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex& Index) const override {
        const auto [label, value] = parameterOf(Index.data(Qt::UserRole).toString());
        // the tree keeps the node being edited and, for the login line, its state before
        auto* tree = Parent ? qobject_cast<TTreeViewPlus*>(Parent->parentWidget()) : nullptr;
        // Parent is the view's viewport, so the tree is one step further up. Its two members are
        // set before the editor opens, while the line still shows the old state.
        if (tree) {
            tree->SetOldNode(tree->currentItem());
            tree->MemCheck = label == tr_("Login") && value == tr_("Yes");
        }
        if (label == tr_("Login")) {
            auto* box = named(new QCheckBox(label, Parent), QStringLiteral("CB_TVParam"));
            box->setAutoFillBackground(true);
            box->setChecked(value == tr_("Yes"));
            // createEditor is const, but the signals commitData and closeEditor are not, hence the
            // cast. The box is checked before the connection is made, so setting its first state
            // does not count as a change by the user.
            auto* self = const_cast<TParamDelegate*>(this);
            connect(box, &QCheckBox::toggled, self, [self, box] {
                emit self->commitData(box);
                emit self->closeEditor(box);
            });
            return box;
        }
        if (label != tr_("User") && label != tr_("Password") && label != tr_("Parameters"))
            return nullptr;
        auto* edit = named(new QLineEdit(Parent), QStringLiteral("E_TVParam"));
        if (label == tr_("Password")) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setPlaceholderText(tr_("Password"));
        } else {
            edit->setText(value);
        }
        return edit;
    }
    // the editor got its text when it was made; the password line's display is no value
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* Editor, QAbstractItemModel*,
                      const QModelIndex& Index) const override {
        QString text;
        if (auto* box = qobject_cast<QCheckBox*>(Editor))
            text = box->isChecked() ? tr_("Yes") : tr_("No");
        else if (auto* edit = qobject_cast<QLineEdit*>(Editor))
            text = edit->text();
        // Line number and text are copied out now. The commit makes the tree be filled anew, and
        // by the time the queued call runs neither Index nor the editor can be relied on. The
        // model itself is not written here: the new lines come from the mediator.
        const int line = Index.data(LineRole).toInt();
        QMetaObject::invokeMethod(
            parent(), [commit = m_commit, line, text] { commit(line, text); },
            Qt::QueuedConnection);
    }
    void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const override {
        // the label stays readable in front of the editor
        const auto [label, value] = parameterOf(Index.data(Qt::UserRole).toString());
        QRect area = Option.rect;
        // A line editor starts behind the label: for "User: bob" it is moved right by the width of
        // "User: " and 4 pixels more. The check box brings its own label and covers the whole row.
        if (qobject_cast<QLineEdit*>(Editor))
            area.setLeft(area.left() + Option.fontMetrics.horizontalAdvance(label + ": ") + 4);
        Editor->setGeometry(area);
    }

private:
    // Takes the line number given by fillTree and the edited text; for a login line the text is
    // the translated "Yes" or "No".
    std::function<void(int, const QString&)> m_commit;
};

// A tree's lines: each leading blank or tab one level deeper; the line kept on its node.
void fillTree(QTreeWidget& Tree, const QStringList& Lines) {
    Tree.clear();
    std::vector<QTreeWidgetItem*> parents;
    int number = 0;
    for (const QString& line : Lines) {
        qsizetype level = 0;
        while (level < line.size() && (line[level] == QLatin1Char(' ') || line[level] == '\t'))
            ++level;
        // parents holds the path to the node made last, one entry per level. Cutting it to the new
        // line's level leaves the parent at its end: after "Main", " Parts-Table" the path has two
        // nodes, and " Orders-Query" with level 1 cuts it back to "Main". A line indented deeper
        // than the path reaches goes below the last node.
        parents.resize(std::min<size_t>(parents.size(), static_cast<size_t>(level)));
        auto* item =
            parents.empty() ? new QTreeWidgetItem(&Tree) : new QTreeWidgetItem(parents.back());
        item->setText(0, line.trimmed());
        // The raw line is kept apart from the shown text because the text is trimmed and may later
        // lose its suffix. treeLines, Selected and the parameter editor read the raw line.
        item->setData(0, Qt::UserRole, line);
        // Numbers count from 0 through the whole list, captions included, so a number is the
        // line's index in Lines.
        item->setData(0, LineRole, number++);
        parents.push_back(item);
    }
    Tree.expandAll();
}

// The pictures of the trees' icon numbers.
QIcon iconOf(int Number) {
    QStyle::StandardPixmap picture = QStyle::SP_DriveHDIcon; // a database
    switch (Number) {
    case 122: // a table
        picture = QStyle::SP_FileIcon;
        break;
    case 120: // a query
        picture = QStyle::SP_FileDialogContentsView;
        break;
    case 113: // a login
        picture = QStyle::SP_DialogApplyButton;
        break;
    case 148: // a user
        picture = QStyle::SP_DirHomeIcon;
        break;
    case 147: // a password
        picture = QStyle::SP_DialogSaveButton;
        break;
    case 108: // the connection parameters
        picture = QStyle::SP_FileDialogDetailedView;
        break;
    // 121, the number SetLines gives a database, has no case of its own and keeps the drive
    // picture set at the top.
    default:
        break;
    }
    return QApplication::style()->standardIcon(picture);
}

// A grid's lines: the column names, then one line per row, tab-separated.
void fillGrid(QTableWidget& Grid, const QStringList& Lines) {
    // With sorting on, the table would move a row as soon as a cell of the sort column is set, and
    // the next cell for the same row number would land in another row. Sorting therefore comes
    // back after the last cell.
    Grid.setSortingEnabled(false);
    Grid.clear();
    const QStringList columns = Lines.value(0).split(QLatin1Char('\t'));
    // Splitting an empty text still gives one empty column, so an empty list is tested for by
    // itself and yields a grid with no columns.
    Grid.setColumnCount(Lines.isEmpty() ? 0 : static_cast<int>(columns.size()));
    // The column count has to be set before this call, as labels beyond the existing columns are
    // ignored.
    Grid.setHorizontalHeaderLabels(columns);
    // The header line is not a row: 4 lines make 3 rows. The lower bound keeps an empty list from
    // giving -1.
    Grid.setRowCount(std::max(0, static_cast<int>(Lines.size()) - 1));
    for (int row = 1; row < Lines.size(); ++row) {
        const QStringList cells = Lines[row].split(QLatin1Char('\t'));
        // Cells beyond the header's columns are dropped. A row that is too short leaves places
        // without an item, which gridLines reads back as empty text.
        for (int column = 0; column < cells.size() && column < columns.size(); ++column)
            Grid.setItem(row - 1, column, new QTableWidgetItem(cells[column]));
    }
    Grid.resizeColumnsToContents();
    Grid.setSortingEnabled(true);
}

// Turns a grid back into the lines fillGrid takes. Rows come in the order now shown, so after a
// click on a column header they differ from the order they were filled in.
QStringList gridLines(const QTableWidget& Grid) {
    QStringList lines;
    QStringList header;
    for (int column = 0; column < Grid.columnCount(); ++column)
        header << Grid.horizontalHeaderItem(column)->text();
    if (Grid.columnCount() > 0)
        lines << header.join(QLatin1Char('\t'));
    for (int row = 0; row < Grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Grid.columnCount(); ++column)
            cells << (Grid.item(row, column) ? Grid.item(row, column)->text() : QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

// The iterator goes depth first, which is the order fillTree received the lines in, so an
// unchanged tree gives back the same list. It wants a non-const tree, hence the cast; the tree is
// just read.
QStringList treeLines(const QTreeWidget& Tree) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&Tree)); *it; ++it)
        lines << (*it)->data(0, Qt::UserRole).toString();
    return lines;
}

} // namespace

// The steps have a fixed order: the widgets come first, then the mediator, which is given this
// form, then the connections that use the mediator, and evOpen at the very end, when both sides
// can answer each other. Lambdas set up before the mediator exists look it up when they run, not
// when they are connected.
TFDBDlg::TFDBDlg(IData_IT* DataIntf, std::uint8_t Mode, const QString& SourceName, TCheck& Checks,
                 TModelManager& Manager, TViewManager* View, QWidget* Owner)
    : TExplorerFormBase(Owner) {
    setObjectName(QStringLiteral("FDBDlg"));
    setWindowTitle(tr_("Database Connection"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageControl = named(new QTabWidget, QStringLiteral("PageControl"));
    // "DataSet"
    auto* tsTables = named(new QWidget, QStringLiteral("tsTables"));
    TreeviewDB_Table = named(new QTreeWidget, QStringLiteral("TreeviewDB_Table"));
    TreeviewDB_Table->setHeaderHidden(true);
    Add = button("Add Table(s)", QStringLiteral("Add"));
    btnAddQuery = button("Add Query", QStringLiteral("btnAddQuery"));
    btnModifyQuery = button("Modify Query", QStringLiteral("btnModifyQuery"));
    Modify = button("Properties", QStringLiteral("Modify"));
    Modify->setEnabled(false);
    btnDelete = button("Delete", QStringLiteral("btnDelete"));
    Selectionned_fields = button("Selected Fields...", QStringLiteral("Selectionned_fields"));
    btnAddQuery->setEnabled(false);
    btnModifyQuery->setEnabled(false);
    // The selection handler further down enables this button when a table or a query is the
    // current node.
    Selectionned_fields->setEnabled(false);

    GBx_DBConnect =
        named(new QGroupBox(tr_("Database Connection")), QStringLiteral("GBx_DBConnect"));
    Combo_Database_Access = named(new QComboBox, QStringLiteral("Combo_Database_Access"));
    // the paths used last, kept in "DataPath.ini" of the data root
    Combo_Path_DB = named(new TChronicleCombo, QStringLiteral("Combo_Path_DB"));
    // The section is left open here: SetLines sets it to the access kind before it loads the
    // entries, so that each kind has its own list.
    Combo_Path_DB->core().FileName = QStringLiteral("DataPath.ini");
    Combo_Path_DB->setMinimumContentsLength(30);
    Browse = named(new TFichierButton, QStringLiteral("Browse"));
    Browse->setText(tr_("Browse..."));
    Browse->setFont(Combo_Path_DB->font());
    Browse->setAutoDefault(false);
    Browse->setDirChronicleCombo(Combo_Path_DB);
    Btn_GetTable = button("Connect", QStringLiteral("Btn_GetTable"));
    btnConnect = button("Connect...", QStringLiteral("btnConnect"));
    btnConnect->hide();
    Refresh = button("Refresh", QStringLiteral("Refresh"));
    Refresh->hide();
    NoteBook = named(new QStackedWidget, QStringLiteral("NoteBook"));
    auto* tablePage = named(new QGroupBox(tr_("Select Table(s)")), QStringLiteral("Table"));
    LBx_Table = named(new QListWidget, QStringLiteral("LBx_Table"));
    LBx_Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Add_table = button("Add table", QStringLiteral("Add_table"));
    Add_all = button("Add all", QStringLiteral("Add_all"));
    Back = button("Cancel", QStringLiteral("Back"));
    auto* tableButtons = new QVBoxLayout;
    for (QPushButton* b : {Add_table, Add_all, Back})
        tableButtons->addWidget(b);
    tableButtons->addStretch(1);
    auto* tableLayout = new QHBoxLayout(tablePage);
    tableLayout->addWidget(LBx_Table, 1);
    tableLayout->addLayout(tableButtons);
    auto* queryPage = named(new QGroupBox(tr_(" SQL Query ")), QStringLiteral("Query"));
    edQueryName = named(new QLineEdit, QStringLiteral("edQueryName"));
    btnTest = button("Test", QStringLiteral("btnTest"));
    btnTest->setToolTip(tr_("Execute SQL"));
    btnAddSQL = button("Add", QStringLiteral("btnAddSQL"));
    btnModifySQL = button("Modify", QStringLiteral("btnModifySQL"));
    btnCancel = button("Cancel", QStringLiteral("btnCancel"));
    MemoSQL = named(new QPlainTextEdit, QStringLiteral("MemoSQL"));
    auto* queryTop = new QHBoxLayout;
    queryTop->addWidget(new QLabel(tr_("Name:")));
    queryTop->addWidget(edQueryName, 1);
    for (QPushButton* b : {btnTest, btnAddSQL, btnModifySQL, btnCancel})
        queryTop->addWidget(b);
    btnSQL = button("SQL", QStringLiteral("btnSQL"));
    btnSQL->setToolTip(tr_("Execute SQL"));
    btnSQL->setVisible(false);
    // The row holds the label at 0, the name at 1 and "Test" at 2 by now, so position 3 puts this
    // button right behind "Test" and moves the others on.
    queryTop->insertWidget(3, btnSQL);
    NotebookQuery = named(new QStackedWidget, QStringLiteral("NotebookQuery"));
    dbgViewGrid = named(new QTableWidget, QStringLiteral("dbgViewGrid"));
    dbgViewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgViewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgViewGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgViewGrid->setShowGrid(false);
    dbgViewGrid->setSortingEnabled(true);
    UseGridLook(*dbgViewGrid);
    dbgViewGrid->verticalHeader()->setVisible(false);
    // The text comes first and the grid second, because SetText turns "View" into index 1 and
    // other names into 0.
    NotebookQuery->addWidget(MemoSQL);
    NotebookQuery->addWidget(dbgViewGrid);
    auto* queryLayout = new QVBoxLayout(queryPage);
    queryLayout->addLayout(queryTop);
    queryLayout->addWidget(NotebookQuery, 1);
    // The page order is relied on elsewhere: SetText turns "Query" into index 1, and the check of
    // the query name asks whether page 1 is in front.
    NoteBook->addWidget(tablePage);
    NoteBook->addWidget(queryPage);
    auto* access = new QFormLayout;
    Define = button("Define...", QStringLiteral("Define"));
    Define->setVisible(false);
    auto* accessRow = new QHBoxLayout;
    accessRow->addWidget(Combo_Database_Access, 1);
    accessRow->addWidget(Define);
    access->addRow(tr_("Database access:"), accessRow);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(Combo_Path_DB, 1);
    pathRow->addWidget(Browse);
    pathRow->addWidget(btnConnect);
    pathRow->addWidget(Refresh);
    pathRow->addWidget(Btn_GetTable);
    // what the path box holds, by the access kind: one label shows
    auto* pathLabels = new QWidget;
    auto* pathLabelsLayout = new QHBoxLayout(pathLabels);
    pathLabelsLayout->setContentsMargins(0, 0, 0, 0);
    L_Directory = named(new QLabel(tr_("Directory:")), QStringLiteral("L_Directory"));
    L_DBName = named(new QLabel(tr_("Database name:")), QStringLiteral("L_DBName"));
    L_FileName = named(new QLabel(tr_("File name:")), QStringLiteral("L_FileName"));
    L_ServerName = named(new QLabel(tr_("Server name :")), QStringLiteral("L_ServerName"));
    for (QLabel* label : {L_Directory, L_DBName, L_FileName, L_ServerName}) {
        pathLabelsLayout->addWidget(label);
        label->hide();
    }
    L_DBName->show();
    access->addRow(pathLabels, pathRow);
    auto* connectLayout = new QVBoxLayout(GBx_DBConnect);
    connectLayout->addLayout(access);
    connectLayout->addWidget(NoteBook, 1);

    auto* treeButtons = new QVBoxLayout;
    for (QPushButton* b :
         {Add, btnAddQuery, btnModifyQuery, Modify, btnDelete, Selectionned_fields})
        treeButtons->addWidget(b);
    treeButtons->addStretch(1);
    auto* treeRow = new QHBoxLayout;
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(new QLabel(tr_("List of Selected DataSet")));
    treeColumn->addWidget(TreeviewDB_Table, 1);
    treeRow->addLayout(treeColumn, 1);
    treeRow->addLayout(treeButtons);
    auto* tablesLayout = new QVBoxLayout(tsTables);
    tablesLayout->addLayout(treeRow, 1);
    tablesLayout->addWidget(GBx_DBConnect, 1);
    PageControl->addTab(tsTables, tr_("DataSet"));

    // "Parameters"
    auto* tsParam = named(new QWidget, QStringLiteral("tsParam"));
    Name_Source = named(new QLineEdit, QStringLiteral("Name_Source"));
    Comment = named(new QPlainTextEdit, QStringLiteral("Comment"));
    TVPrameters = named(new TTreeViewPlus, QStringLiteral("TVPrameters"));
    TVPrameters->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed);
    // HandleEvent takes just an event number, so line and text are laid into State before it is
    // called. evParamReadBack must follow evParamCommit, so that what is read back includes the
    // change.
    TVPrameters->setItemDelegate(new TParamDelegate(this, [this](int Line, const QString& Text) {
        TStateDlg& s = m_mediator->State;
        s.ParamLine = Line;
        s.ParamText = Text;
        m_mediator->HandleEvent(evParamCommit);
        m_mediator->HandleEvent(evParamReadBack);
    }));
    // the parameters stay whole in sight
    connect(TVPrameters, &QTreeWidget::itemCollapsed, this, [this] {
        TVPrameters->expandAll();
        TVPrameters->scrollToTop();
    });
    auto* login = new QGroupBox(tr_("Database Access Login"));
    (new QVBoxLayout(login))->addWidget(TVPrameters);
    auto* paramLayout = new QVBoxLayout(tsParam);
    paramLayout->addWidget(new QLabel(tr_("Database connection name:")));
    paramLayout->addWidget(Name_Source);
    paramLayout->addWidget(new QLabel(tr_("Description:")));
    paramLayout->addWidget(Comment, 1);
    paramLayout->addWidget(login, 2);
    PageControl->addTab(tsParam, tr_("Parameters"));

    Ok = button("OK", QStringLiteral("Ok"));
    Cancel = button("Cancel", QStringLiteral("Cancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Ok);
    bottom->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(bottom);
    resize(689, 505);

    // One window is kept for the dialog's whole life; chooseFields gives it its choices and lines
    // before each run.
    FieldSelectForm = new TFFieldSelect(this);

    m_mediator =
        std::make_unique<TMediator>(*this, DataIntf, Mode, SourceName, Checks, Manager, View);
    // Makes the plain handlers: each sends its one event, unless a control is being filled by
    // code. m_filling is looked at when the signal arrives, not when the connection is made.
    auto raise = [this](int Event) {
        return [this, Event] {
            if (!m_filling)
                m_mediator->HandleEvent(Event);
        };
    };
    // evOk may refuse, for instance after a check. MayClose tells the outcome, and without it the
    // dialog stays open as it is.
    connect(Ok, &QPushButton::clicked, this, [this] {
        m_mediator->HandleEvent(evOk);
        if (m_mediator->MayClose)
            done(Accepted);
    });
    // QDialog::reject calls the virtual done with Rejected, so this button ends in TFDBDlg::done
    // and sends evCancel from there.
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Add, &QPushButton::clicked, this, [this] {
        // an empty source gets a database; a filled one adds tables to its first database
        if (TreeviewDB_Table->topLevelItemCount() == 0) {
            m_mediator->HandleEvent(evNewDatabase);
            return;
        }
        // The events carry no argument, and Selected reports a tree's current node, so the
        // database must be made current before the event goes out.
        TreeviewDB_Table->setCurrentItem(TreeviewDB_Table->topLevelItem(0));
        m_mediator->HandleEvent(evOpenDatabase);
    });
    // The query page serves both for adding and for changing a query. The button that fits is
    // shown, and the other hidden, before the page is asked for.
    connect(btnAddQuery, &QPushButton::clicked, this, [this] {
        btnAddSQL->setVisible(true);
        btnModifySQL->setVisible(false);
        m_mediator->HandleEvent(evAddQuery);
    });
    connect(btnModifyQuery, &QPushButton::clicked, this, [this] {
        btnAddSQL->setVisible(false);
        btnModifySQL->setVisible(true);
        m_mediator->HandleEvent(evModifyQuery);
    });
    connect(btnDelete, &QPushButton::clicked, this, raise(evDelete));
    connect(Combo_Database_Access, &QComboBox::currentTextChanged, this, [this] {
        if (m_filling)
            return;
        // State is read after the event has been handled, so that Browse follows the newly chosen
        // kind and not the one before.
        m_mediator->HandleEvent(evAccessKind);
        // a workbook or an Access database is a file, the other kinds' tables are in a folder
        const TStateDlg& s = m_mediator->State;
        const bool file = s.DBType == dbtExcel || s.DBType == dbtAccess;
        Browse->TypeOpenDialog = file ? dOpenFile : ddOpenDir;
        Browse->Filter = file ? s.FileMask : QString();
    });
    connect(Btn_GetTable, &QPushButton::clicked, this, raise(evPath));
    // Refresh sends the same event as a change of the access kind, so what that event fills is
    // built again without choosing another kind.
    connect(Refresh, &QPushButton::clicked, this, raise(evAccessKind));
    connect(btnConnect, &QPushButton::clicked, this, [this] {
        // the string is put together in its own window; a login typed there only tests it
        TFConnectStringDlg connectDlg(Combo_Path_DB->currentText(),
                                      m_mediator->State.DBType == dbtADO, this);
        if (RunConnectionDialog(connectDlg) != QDialog::Accepted)
            return;
        // The composed string replaces the text of the path box before evPath is sent, so it takes
        // the same road as a path typed there. A cancelled window leaves the box as it was.
        Combo_Path_DB->setEditText(connectDlg.ConnectionString());
        m_mediator->HandleEvent(evPath);
    });
    connect(Modify, &QPushButton::clicked, this, raise(evProperties));
    connect(Define, &QPushButton::clicked, this, [this] {
        // the aliases are changed in their own editor, then offered again
        TFAliasDlg editor(this);
        RunConnectionDialog(editor);
        m_mediator->HandleEvent(evAccessKind);
    });
    // Enter in the box, a choice from its list and the connect button raise the same event, so the
    // ways to give a path do not differ in what follows.
    connect(Combo_Path_DB->lineEdit(), &QLineEdit::returnPressed, this, raise(evPath));
    connect(Combo_Path_DB, &TChronicleCombo::OnChoosePath, this, raise(evPath));
    connect(Add_table, &QPushButton::clicked, this, raise(evAddTables));
    // Two events in this order: evAddAll first, then the one that "Add table" sends by itself.
    connect(Add_all, &QPushButton::clicked, this, [this] {
        m_mediator->HandleEvent(evAddAll);
        m_mediator->HandleEvent(evAddTables);
    });
    for (QPushButton* b : {Back, btnCancel})
        connect(b, &QPushButton::clicked, this, raise(evBack));
    connect(btnTest, &QPushButton::clicked, this, raise(evTestSQL));
    connect(btnSQL, &QPushButton::clicked, this, raise(evShowQuery));
    MemoSQL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoSQL, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        MemoSQL->setFocus();
        // The cursor covers the gathering of the names, which TablesMenu does through the
        // mediator. Qt stacks override cursors, so each one set needs its own restore; that is
        // done before the menu appears.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QMenu* menu = TablesMenu();
        QApplication::restoreOverrideCursor();
        // popup returns at once, unlike exec, so the menu has to outlive this handler. TablesMenu
        // sets it to delete itself when it closes.
        menu->popup(MemoSQL->mapToGlobal(At));
    });
    connect(btnAddSQL, &QPushButton::clicked, this, raise(evCreateQuery));
    connect(btnModifySQL, &QPushButton::clicked, this, raise(evReplaceQuery));
    connect(MemoSQL, &QPlainTextEdit::textChanged, this, raise(evSqlChanged));
    // "Add" and "Modify" check the name they are pressed with: one attempt, one message
    auto* queryName = new TCheckedEdit(*edQueryName, {btnAddSQL, btnModifySQL}, false);
    // editingFinished comes on Enter and also when the focus leaves. The name is checked here if
    // the query page is in front and the focus did not go to one of the two buttons that check it
    // themselves.
    connect(edQueryName, &QLineEdit::editingFinished, this, [this, queryName] {
        if (!m_filling && GBx_DBConnect->isVisible() && NoteBook->currentIndex() == 1 &&
            !queryName->LeftForButton())
            m_mediator->HandleEvent(evQueryName);
    });
    connect(Name_Source, &QLineEdit::editingFinished, this, raise(evSourceName));
    connect(Selectionned_fields, &QPushButton::clicked, this, [this] { chooseFields(); });
    connect(TreeviewDB_Table, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The first entry is the current node's own raw line and its parents follow: "
        // Parts-Table", then "Main". A leading blank or tab thus means a table or a query, and a
        // database's caption has none.
        const QStringList selected = Selected(QStringLiteral("TreeviewDB_Table"));
        const bool dataset = !selected.isEmpty() && (selected.first().startsWith(' ') ||
                                                     selected.first().startsWith('\t'));
        Selectionned_fields->setEnabled(dataset);
        m_mediator->HandleEvent(evTreeSelect);
    });
    // QPlainTextEdit has no editingFinished signal, so the end of editing is taken from its
    // focus-out event in eventFilter.
    Comment->installEventFilter(this);

    // Sent last, as its answers go through the controls and handlers set up above.
    m_mediator->HandleEvent(evOpen);
}

// Defined here, where the mediator's type is complete, as the unique_ptr needs in order to delete
// it.
TFDBDlg::~TFDBDlg() = default;

// Hides the button as a whole. Whether it can be pressed is a separate matter, decided by the node
// selected in the tree.
void TFDBDlg::SetVariablesAllowed(bool Allowed) {
    Selectionned_fields->setVisible(Allowed);
}

void TFDBDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        // the topic of the tab in front
        const QWidget* tab = PageControl->currentWidget();
        // The tab is told by its object name and not by its index, so the tabs may change places
        // without changing the help topic.
        const int topic = !tab                                             ? HelpOther
                          : tab->objectName() == QLatin1String("tsParam")  ? HelpParameters
                          : tab->objectName() == QLatin1String("tsTables") ? HelpDataSet
                                                                           : HelpOther;
        ShowHelpTopic(topic, 0);
        return;
    }
    TExplorerFormBase::keyPressEvent(Event);
}

// The event is watched and passed on, not consumed: the memo still has to handle its own loss of
// focus.
bool TFDBDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Comment && Event->type() == QEvent::FocusOut)
        m_mediator->HandleEvent(evComment);
    return QDialog::eventFilter(Watched, Event);
}

// evChooseFields puts the dataset's name, kind and field lines into State. Empty lines mean there
// is nothing to choose from, and the window does not open.
void TFDBDlg::chooseFields() {
    m_mediator->HandleEvent(evChooseFields);
    const TStateDlg& s = m_mediator->State;
    if (s.Lines.isEmpty())
        return;
    // The window works on a copy of the choices. They go back to the mediator when it is accepted,
    // so a cancelled window changes nothing.
    FieldSelectForm->Choices = m_mediator->Choices;
    FieldSelectForm->Prepare(s.Name, s.DatasetKind, s.Lines);
    if (RunConnectionDialog(*FieldSelectForm) == QDialog::Accepted)
        m_mediator->Choices = FieldSelectForm->Choices;
    // Off until the selection in the tree changes again, since that handler is what enables it.
    Selectionned_fields->setEnabled(false);
}

// The one way out for OK, Cancel and Esc. An exit without acceptance sends evCancel first; evClose
// and evRelease then follow in both cases, so closing work belongs here and not in the buttons.
void TFDBDlg::done(int Result) {
    if (m_closing)
        return;
    // Set before the first event, so that a second call of done while the events run returns at
    // once and does not send them again.
    m_closing = true;
    if (Result != Accepted)
        m_mediator->HandleEvent(evCancel);
    m_mediator->HandleEvent(evClose);
    m_mediator->HandleEvent(evRelease);
    // The mediator's ModalResult decides what the caller of the dialog gets, not the Result passed
    // in. It is read after evRelease and must still hold by then.
    QDialog::done(m_mediator->ModalResult == mrOk ? Accepted : Rejected);
}

// A name that no combo box or line editor bears gives an empty text and no error, so a mediator
// may ask for a control that one of the two dialogs lacks.
QString TExplorerFormBase::Text(const QString& Control) const {
    if (auto* combo = findChild<QComboBox*>(Control))
        return combo->currentText();
    if (auto* edit = findChild<QLineEdit*>(Control))
        return edit->text();
    return {};
}

// Takes the cases that need more than a plain fill and leaves the rest to the base class.
// "PopupMenuTables" is no widget yet: its lines wait in m_menuTables until TablesMenu builds the
// menu. Names for the path box, when there are some, take the plain way.
void TFDBDlg::SetLines(const QString& Control, const QStringList& Lines) {
    if (Control == QLatin1String("PopupMenuTables")) {
        m_menuTables = Lines;
        return;
    }
    if (Control == QLatin1String("Combo_Path_DB") && Lines.isEmpty()) {
        // a folder or file kind: the paths used last with it, each kind its own; a folder kind
        // starts in the database directory
        m_filling = true;
        const TDBTypes kind = m_mediator->State.DBType;
        const bool folder =
            kind == dbtParadox || kind == dbtDBase || kind == dbtFoxPro || kind == dbtAscii;
        const QString section = Combo_Database_Access->currentText();
        // Set before LoadEntries, so that what is loaded belongs to this kind. The key is the
        // caption as shown; "Default" serves while no kind is chosen.
        Combo_Path_DB->core().Section = section.isEmpty() ? QStringLiteral("Default") : section;
        Combo_Path_DB->core().MaxItems = folder ? 10 : 100;
        Combo_Path_DB->clear();
        Combo_Path_DB->LoadEntries();
        // Stays empty for a file kind, whose earlier paths are then offered in the list alone. For
        // a folder kind the database directory is used if it exists, and it is added to the list
        // when the history lacks it.
        QString text;
        if (folder && QFileInfo(GetDatabaseDirectory()).isDir()) {
            text = GetDatabaseDirectory();
            if (Combo_Path_DB->findText(text) < 0)
                Combo_Path_DB->insertItem(0, text);
        }
        Combo_Path_DB->setEditText(text);
        m_filling = false;
        return;
    }
    if (Control == QLatin1String("LBx_Table") && !Lines.isEmpty()) {
        // a folder or file that gave tables is kept for next time; a connection string never is,
        // as it may hold a login
        const TStateDlg& s = m_mediator->State;
        // The access kind is judged by its file mask: without a mask or a path nothing enters the
        // history.
        if (!s.FileMask.isEmpty() && !s.DatabasePath.isEmpty()) {
            Combo_Path_DB->AddEntry(s.DatabasePath);
            Combo_Path_DB->setEditText(s.DatabasePath);
            Combo_Path_DB->SaveEntries();
        }
    }
    // The base class makes the nodes anew, so icons, shortened texts and edit flags have to be put
    // on them after this call, at each fill.
    TExplorerFormBase::SetLines(Control, Lines);
    if (Control == QLatin1String("TreeviewDB_Table")) {
        // a database, its tables and its queries by their icons; the suffixes go
        for (QTreeWidgetItemIterator it(TreeviewDB_Table); *it; ++it) {
            QTreeWidgetItem* item = *it;
            int icon = 121;
            const QString text = item->text(0);
            if (item->parent() && text.endsWith(QLatin1String("-Table")))
                icon = 122;
            else if (item->parent() && text.endsWith(QLatin1String("-Query")))
                icon = 120;
            else if (item->parent())
                continue;
            // Both suffixes are 6 characters long, so "Parts-Table" is shown as "Parts". The raw
            // line on the node keeps its suffix, and Selected and Lines still tell tables from
            // queries.
            if (icon != 121)
                item->setText(0, text.chopped(6));
            item->setData(0, IconRole, icon);
            item->setIcon(0, iconOf(icon));
        }
    } else if (Control == QLatin1String("TVPrameters")) {
        const std::pair<const char*, int> icons[] = {{"Save Password", 147},
                                                     {"Login", 113},
                                                     {"User", 148},
                                                     {"Password", 147},
                                                     {"Parameters", 108}};
        for (QTreeWidgetItemIterator it(TVPrameters); *it; ++it) {
            QTreeWidgetItem* item = *it;
            int icon = 121;
            // The first label that fits ends the search, so "Save Password" stands before the
            // "Password" it contains. The second test catches a line with an empty value: fillTree
            // trimmed "Password: " to "Password:", which no longer holds the blank the first test
            // looks for.
            for (const auto& [label, number] : icons)
                if (item->text(0).contains(tr_(label) + QStringLiteral(": ")) ||
                    item->text(0).endsWith(tr_(label) + QLatin1Char(':'))) {
                    icon = number;
                    break;
                }
            item->setData(0, IconRole, icon);
            item->setIcon(0, iconOf(icon));
            // the lines under a database take the in-place editor
            if (item->parent())
                item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    }
}

// The event comes first because m_menuTables is filled by SetLines while it is handled; the loop
// then reads the new names. The caller has to show the menu.
QMenu* TFDBDlg::TablesMenu() {
    m_mediator->HandleEvent(evTablesMenu);
    auto* menu = new QMenu(MemoSQL);
    menu->setObjectName(QStringLiteral("PopupMenuTables"));
    // The memo is the menu's parent and would otherwise keep each menu until the dialog ends, one
    // more for every right click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < m_menuTables.size(); ++i) {
        QAction* item = menu->addAction(m_menuTables[i]);
        item->setObjectName(QStringLiteral("Items") + QString::number(i));
        // a table's name goes into the text at the caret, the caret behind it
        connect(item, &QAction::triggered, this,
                [this, name = m_menuTables[i].trimmed()] { MemoSQL->insertPlainText(name); });
    }
    return menu;
}

// The two stacked widgets have pages and no text, so a page's name is turned into its index here.
// A name other than "Query" or "View" brings the first page to the front.
void TFDBDlg::SetText(const QString& Control, const QString& Text) {
    if (Control == QLatin1String("NoteBook"))
        NoteBook->setCurrentIndex(Text == QLatin1String("Query") ? 1 : 0);
    else if (Control == QLatin1String("NotebookQuery"))
        NotebookQuery->setCurrentIndex(Text == QLatin1String("View") ? 1 : 0);
    else
        TExplorerFormBase::SetText(Control, Text);
}

// A fixed list can be set to a text it already holds and ignores others, while an editable box
// takes whatever it is given. Unlike SetLines this does not set m_filling, so a change made here
// reaches the connected handlers.
void TExplorerFormBase::SetText(const QString& Control, const QString& Text) {
    if (auto* label = findChild<QLabel*>(Control)) {
        label->setText(Text);
        return;
    }
    if (auto* combo = findChild<QComboBox*>(Control)) {
        if (combo->isEditable())
            combo->setEditText(Text);
        else
            combo->setCurrentText(Text);
        return;
    }
    if (auto* edit = findChild<QLineEdit*>(Control))
        edit->setText(Text);
}

// An empty memo gives a list with one empty line, since splitting an empty text yields one part; a
// name that is not found gives an empty list.
QStringList TExplorerFormBase::Lines(const QString& Control) const {
    if (auto* memo = findChild<QPlainTextEdit*>(Control))
        return memo->toPlainText().split(QLatin1Char('\n'));
    if (auto* list = findChild<QListWidget*>(Control)) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    if (auto* tree = findChild<QTreeWidget*>(Control))
        return treeLines(*tree);
    if (auto* grid = findChild<QTableWidget*>(Control))
        return gridLines(*grid);
    return {};
}

// m_filling is set around the whole fill because clearing and adding make Qt send the same change
// signals as the user's own input. It is set back to false at the end, not to its former value, so
// a caller that needs it longer must set it again.
void TExplorerFormBase::SetLines(const QString& Control, const QStringList& Lines) {
    m_filling = true;
    if (auto* memo = findChild<QPlainTextEdit*>(Control))
        memo->setPlainText(Lines.join(QLatin1Char('\n')));
    else if (auto* list = findChild<QListWidget*>(Control)) {
        list->clear();
        list->addItems(Lines);
    } else if (auto* tree = findChild<QTreeWidget*>(Control)) {
        fillTree(*tree, Lines);
    } else if (auto* grid = findChild<QTableWidget*>(Control)) {
        fillGrid(*grid, Lines);
    } else if (auto* combo = findChild<QComboBox*>(Control)) {
        // Clearing the box wipes its text, and the first item added becomes the current one. An
        // editable box therefore gets its text back afterwards, and a fixed list is put to
        // "nothing chosen", so a choice is made by SetText or by the user.
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(Lines);
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(-1);
    }
    m_filling = false;
}

// A list answers with its selected lines in list order. A tree answers with the current node and
// its parents up to the top, so the last entry is the database.
QStringList TExplorerFormBase::Selected(const QString& Control) const {
    QStringList selected;
    if (auto* list = findChild<QListWidget*>(Control)) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                selected << list->item(i)->text();
        // In a list for single selection the current line counts when none is marked as selected.
        // In a list for several, an empty selection stays empty.
        if (selected.isEmpty() && list->selectionMode() == QAbstractItemView::SingleSelection &&
            list->currentItem())
            selected << list->currentItem()->text();
    } else if (auto* tree = findChild<QTreeWidget*>(Control)) {
        for (QTreeWidgetItem* item = tree->currentItem(); item; item = item->parent())
            selected << item->data(0, Qt::UserRole).toString();
    }
    return selected;
}

// Works for any kind of widget, so groups and labels can be switched as well as buttons. An
// unknown name is passed over.
void TExplorerFormBase::SetVisible(const QString& Control, bool Visible) {
    if (auto* widget = findChild<QWidget*>(Control))
        widget->setVisible(Visible);
}

void TExplorerFormBase::SetEnabled(const QString& Control, bool Enabled) {
    if (auto* widget = findChild<QWidget*>(Control))
        widget->setEnabled(Enabled);
}

// ---- The wizard ----

namespace {

// A page's place in the book is the order of these calls, and the wizard steps by that index, so a
// new page in between shifts the ones behind it. Text may be null for a page with a header alone.
// The book takes ownership of the page.
QWidget* wizardPage(QStackedWidget& Book, const char* Name, const char* Header, const char* Text) {
    auto* page = named(new QWidget, QString::fromLatin1(Name));
    auto* box = new QVBoxLayout(page);
    auto* header = new QLabel(tr_(Header));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    box->addWidget(header);
    if (Text) {
        auto* text = new QLabel(tr_(Text));
        text->setWordWrap(true);
        box->addWidget(text);
    }
    Book.addWidget(page);
    return page;
}

// The cast is unchecked and holds for pages made by wizardPage, which gives each one a
// QVBoxLayout.
QVBoxLayout* boxOf(QWidget* Page) {
    return static_cast<QVBoxLayout*>(Page->layout());
}

} // namespace

// Builds the pages in their fixed order from index 0: welcome, name, access, path, aliases,
// tables, ODBC sources, summary. The page handler below tests for 2 (access) and 3 (path) by
// number. The mediator is made once the controls exist, and the step bar's handlers that use it
// are set after that.
TWizardDatabaseDlg::TWizardDatabaseDlg(TCheck& Checks, TModelManager& Manager, TViewManager* View,
                                       QWidget* Owner)
    : TExplorerFormBase(Owner) {
    setObjectName(QStringLiteral("WizardDatabaseDlg"));
    setWindowTitle(tr_("Database Connection Wizard"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    WizField = named(new QStackedWidget, QStringLiteral("WizField"));

    QWidget* p = wizardPage(*WizField, "Welcom", "Welcome to Database Wizard",
                            "This wizard allows to define a connection to a database table via "
                            "BDE alias or in native mode giving the access path to the database "
                            "directory.");
    boxOf(p)->addStretch(1);
    boxOf(p)->addWidget(new QLabel(tr_("To continue, click Next")));

    p = wizardPage(*WizField, "Database connection name", "Database alias name",
                   "Give the new database alias a name. You may also add optional  information "
                   "about this alias use.");
    Name_Source = named(new QLineEdit, QStringLiteral("Name_Source"));
    Comment = named(new QPlainTextEdit, QStringLiteral("Comment"));
    boxOf(p)->addWidget(new QLabel(tr_("Database connection name:")));
    boxOf(p)->addWidget(Name_Source);
    boxOf(p)->addWidget(new QLabel(tr_("Description:")));
    boxOf(p)->addWidget(Comment, 1);

    p = wizardPage(*WizField, "Database access", "Database access",
                   "Select in the list the access mode to your database tables, using a BDE "
                   "alias or giving an access path to a directory.");
    Combo_Database_Access = named(new QComboBox, QStringLiteral("Combo_Database_Access"));
    boxOf(p)->addWidget(new QLabel(tr_("Database Access:")));
    boxOf(p)->addWidget(Combo_Database_Access);
    boxOf(p)->addStretch(1);

    p = wizardPage(*WizField, "Path", "Access path to the database",
                   "Then, indicate the access path to the directory where are located  your "
                   "database and its tables.");
    L_Chose = named(new QLabel(tr_("Choose the path:")), QStringLiteral("L_Chose"));
    boxOf(p)->addWidget(L_Chose);
    // the folders and files used last, per access kind, in "DataPath.ini" of the data root
    Combo_Path_DB = named(new TChronicleCombo, QStringLiteral("Combo_Path_DB"));
    Combo_Path_DB->core().FileName = QStringLiteral("DataPath.ini");
    // A first section so that the box can load something; preparePath changes it to the caption of
    // the access kind when the path page opens.
    Combo_Path_DB->core().Section = QStringLiteral("SavePATH");
    Combo_Path_DB->core().MaxItems = 5;
    Combo_Path_DB->setEditable(true);
    Combo_Path_DB->LoadEntries();
    Browse = named(new TFichierButton, QStringLiteral("Browse"));
    Browse->setText(QStringLiteral("..."));
    Browse->setAutoDefault(false);
    Browse->TypeOpenDialog = ddOpenDir;
    Browse->setDirChronicleCombo(Combo_Path_DB);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(Combo_Path_DB, 1);
    pathRow->addWidget(Browse);
    boxOf(p)->addLayout(pathRow);
    auto* lblConnectionString =
        named(new QLabel(tr_("Connection String")), QStringLiteral("lblConnectionString"));
    edConnectionString = named(new QLineEdit, QStringLiteral("edConnectionString"));
    btnConnect = button("Connect...", QStringLiteral("btnConnect"));
    auto* connectionRow = new QHBoxLayout;
    connectionRow->addWidget(edConnectionString, 1);
    connectionRow->addWidget(btnConnect);
    boxOf(p)->addWidget(lblConnectionString);
    boxOf(p)->addLayout(connectionRow);
    // The path page carries two ways to give a location, a path with Browse and a connection
    // string with its own button. The second starts hidden.
    lblConnectionString->hide();
    edConnectionString->hide();
    btnConnect->hide();
    // The mediator does not exist yet at this point. The handler looks it up when the button is
    // pressed, long after the constructor is done.
    connect(btnConnect, &QPushButton::clicked, this, [this] {
        // the string is put together in its own window; a login typed there only tests it
        TFConnectStringDlg connectDlg(edConnectionString->text(),
                                      m_mediator->Mediator.State.DBType == dbtADO, this);
        if (RunConnectionDialog(connectDlg) == QDialog::Accepted)
            edConnectionString->setText(connectDlg.ConnectionString());
    });
    boxOf(p)->addStretch(1);

    // Three pages share one shape and differ in their texts and in the list's object name. The
    // list is returned to be kept in its member, while the page belongs to the book.
    auto listPage = [this](const char* Name, const char* Header, const char* Text,
                           const char* Label, const QString& List) {
        QWidget* page = wizardPage(*WizField, Name, Header, Text);
        auto* list = named(new QListWidget, List);
        boxOf(page)->addWidget(new QLabel(tr_(Label)));
        boxOf(page)->addWidget(list, 1);
        return list;
    };
    ListBox_Alias_BDE =
        listPage("Select BDE Alias", "Select BDE alias",
                 "Here is the list of existing BDE aliases. For further information, see your BDE "
                 "administrator provided with Vantu application.",
                 "Select BDE Alias name among those in the list below:",
                 QStringLiteral("ListBox_Alias_BDE"));
    ListBox_Table = listPage("What Table", "Select database table",
                             "At last, connect one of the database tables to your new alias. "
                             "This table will be displayed in the database explorer. ",
                             "Select Table:", QStringLiteral("ListBox_Table"));
    ListBox_ODBC =
        listPage("Select ODBC DataSource", "Select ODBC DataSource",
                 "Here is the list of existing ODBC sources. For further information, see your BDE "
                 "administrator provided with Vantu application.",
                 "Select ODBC DataSource name among those in the list below:",
                 QStringLiteral("ListBox_ODBC"));

    p = wizardPage(*WizField, "You Choose", "Database wizard has been successfully completed",
                   nullptr);
    Memo_Synthese = named(new QPlainTextEdit, QStringLiteral("Memo_Synthese"));
    Memo_Synthese->setReadOnly(true);
    boxOf(p)->addWidget(Memo_Synthese, 1);
    boxOf(p)->addWidget(new QLabel(tr_("To close the wizard, click Finish")));

    FieldWizard = new TStepWizard;
    FieldWizard->setObjectName(QStringLiteral("FieldWizard"));
    FieldWizard->setBackCaption(tr_("< Back"));
    FieldWizard->setNextCaption(tr_("Next >"));
    FieldWizard->setAbortCaption(tr_("Cancel"));
    FieldWizard->setReadyCaption(tr_("Finish"));
    FieldWizard->setHelpCaption(tr_("Help"));
    FieldWizard->setNoteBook(WizField);
    FieldWizard->setEndPage(TWizardMediator::LastPage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WizField, 1);
    layout->addWidget(FieldWizard);
    resize(475, 333);

    m_mediator = std::make_unique<TWizardMediator>(*this, Checks, Manager, View);
    FieldWizard->OnPageChanging = [this](int Direction, int& NewPage) {
        const int from = WizField->currentIndex();
        // The mediator decides where a step leads: StepOf turns the present page and the direction
        // into a step, and the page Step returns replaces the bar's own choice through the
        // reference.
        NewPage = m_mediator->Step(TWizardMediator::StepOf(from, Direction == 0));
        // This must follow Step, because preparePath reads the access kind from the mediator's
        // State. The path is kept when the step from page 3 arrives at the tables; going back from
        // it keeps nothing.
        if (from == 2 && NewPage == 3)
            preparePath();
        else if (from == 3 && NewPage == TWizardMediator::TablePage)
            keepPath();
    };
    // A refusal leaves the wizard open and returns to the table page, so that another table can be
    // chosen. An outcome that is neither done nor refused closes it as rejected.
    FieldWizard->OnEndClick = [this](TStepWizard&) {
        switch (m_mediator->End(WizField->currentIndex())) {
        case TWizardMediator::weDone:
            done(Accepted);
            break;
        case TWizardMediator::weRefused:
            FieldWizard->SetPage(TWizardMediator::TablePage);
            break;
        default:
            done(Rejected);
            break;
        }
    };
    FieldWizard->OnHelpClick = [](TStepWizard&) { ShowHelpTopic(HelpTopic, 0); };
    // This step goes straight to the mediator and not through OnPageChanging; the page it returns
    // is not used.
    m_mediator->Step(26);
}

// Runs each time the path page is reached from the access page, so label, file filter and history
// follow a kind changed after going back.
void TWizardDatabaseDlg::preparePath() {
    const TDBTypes kind = m_mediator->Mediator.State.DBType;
    const bool file = kind == dbtInterbase || kind == dbtExcel || kind == dbtAccess;
    // a folder of tables, or the file of a database
    L_Chose->setText(file ? tr_("Choose the database:") : tr_("Choose the path:"));
    Browse->TypeOpenDialog = file ? dOpenFile : ddOpenDir;
    Browse->Filter = kind == dbtInterbase ? tr_("Base InterBase (*.gdb)|*.gdb")
                     : kind == dbtExcel   ? tr_("Excel Microsoft File (*.xls)|*.xls")
                     : kind == dbtAccess  ? tr_("Acess Microsoft File (*.mdb)|*.mdb")
                                          : QString();
    Browse->InitialDir = Combo_Path_DB->currentText();
    // each kind keeps its own history
    const QString section = Combo_Database_Access->currentText();
    // The history is reloaded when the kind has changed. With the same kind the box is left alone,
    // so a path typed earlier survives a step back and forth.
    if (!section.isEmpty() && section != Combo_Path_DB->core().Section) {
        Combo_Path_DB->core().Section = section;
        Combo_Path_DB->clear();
        Combo_Path_DB->LoadEntries();
    }
}

void TWizardDatabaseDlg::keepPath() {
    const QString path = Combo_Path_DB->currentText().trimmed();
    // isHidden tells whether the box itself was hidden, as opposed to isVisible, which also
    // depends on the page and window around it. A hidden box means its text is not the location in
    // use, so it is not kept.
    if (path.isEmpty() || Combo_Path_DB->isHidden())
        return;
    Combo_Path_DB->AddEntry(path);
    // The text is set once more after AddEntry, so the box shows the trimmed path whatever adding
    // the entry did to it.
    Combo_Path_DB->setEditText(path);
    Combo_Path_DB->SaveEntries();
}

void TWizardDatabaseDlg::keyPressEvent(QKeyEvent* Event) {
    // One topic serves all pages here, and the key is not passed on once the help is shown.
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic, 0);
        return;
    }
    TExplorerFormBase::keyPressEvent(Event);
}

// Stands here for the same reason as the other dialog's: the wizard mediator's type is complete at
// this point.
TWizardDatabaseDlg::~TWizardDatabaseDlg() = default;

} // namespace vantu::tablestore
