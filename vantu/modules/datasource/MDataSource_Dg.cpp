/*
 * Shows the explorer's model as a tree beside a stack of pages and hands the user's actions back
 * to it. Tree items hold plain pointers to model nodes, so TreeChanged rebuilds them from the
 * model, while m_filling keeps the signals of that rebuild from writing back into it. A newly
 * current item goes to the model's FocusNode, and ShowNodePage picks the page for a node. The
 * phrase page and the two topic dialogs work on the phrase store directly.
 * createDataSourceMediator creates model, window and mediator and connects them to the main
 * window.
 */
#include "vantu/modules/datasource/MDataSource_Dg.h"

#include "accesscontrol/IRights_IT.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/controls/ChronicleCombo.h"
#include "common/zErrorMg.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/modules/datasource/MDataSourceFieldManager.h"
#include "vantu/modules/datasource/MPhraseLibrary.h"
#include "vantu/shell/Main.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu::modules::datasource {

namespace {

// NodeRole holds the address of the explorer's TDsNode. TopicRole holds a topic's id in the
// dialogs' own trees, whose items have no node.
constexpr int NodeRole = Qt::UserRole + 1;
constexpr int TopicRole = Qt::UserRole + 2;

// Gives null for no item, which callers pass on to the model as "no node".
TDsNode* nodeOf(const QTreeWidgetItem* Item) {
    return Item != nullptr ? static_cast<TDsNode*>(Item->data(0, NodeRole).value<void*>())
                           : nullptr;
}

// The shared icon list's pictures, drawn from the desktop's own: folders for the folders,
// a page for the rest.
QIcon imageOf(int Image) {
    QStyle* style = QApplication::style();
    // Takes the numbers of DsKindImage, plus 127 for an open topic folder. A number not listed
    // here shows as a page.
    switch (Image) {
    case -1:
        return QIcon();
    case 123:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case 112:
    case 105:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    case 121:
    case 115:
    case 119:
    case 107:
    case 125:
    case 126:
        return style->standardIcon(QStyle::SP_DirIcon);
    case 127:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

// Translates the text itself, so callers pass it untranslated.
QLabel* heading(const QString& Text, const char* Name, QWidget* Parent) {
    auto* label = new QLabel(TranslateText(Text), Parent);
    label->setObjectName(QLatin1String(Name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// The tree: right clicks, double clicks and the drag of fields reach the model.
class TDsTreeWidget : public QTreeWidget {
public:
    TDsTreeWidget(TzcDatasourceDlg& Window, TDataSourceExplorer& Explorer, QWidget* Parent)
        : QTreeWidget(Parent), m_window(Window), m_explorer(Explorer) {}

protected:
    void mousePressEvent(QMouseEvent* Event) override {
        QTreeWidgetItem* item = itemAt(Event->position().toPoint());
        // A right press on an item makes it current instead of running Qt's own press handling, so
        // that the menu opened from here concerns the item under the mouse. On empty space the
        // normal handling applies.
        if (Event->button() == Qt::RightButton && item != nullptr)
            setCurrentItem(item);
        else
            QTreeWidget::mousePressEvent(Event);
        // Screen coordinates, since Popup places its menu on the screen.
        const QPoint global = Event->globalPosition().toPoint();
        m_explorer.MouseDown(nodeOf(item), Event->button() == Qt::RightButton, global.x(),
                             global.y());
    }
    // Qt's handler is not called, so a double click does not expand or collapse the item by
    // itself. DoubleClick takes no node: the press that came before has already made the item
    // current.
    void mouseDoubleClickEvent(QMouseEvent* Event) override {
        if (itemAt(Event->position().toPoint()) == nullptr)
            return;
        m_explorer.DoubleClick();
    }
    void keyReleaseEvent(QKeyEvent* Event) override {
        if (Event->key() == Qt::Key_Escape)
            m_explorer.EscapeKey();
        QTreeWidget::keyReleaseEvent(Event);
    }
    void startDrag(Qt::DropActions Actions) override {
        // The nodes are gathered before the drag starts, and items without a node are left out.
        std::vector<TDsNode*> nodes;
        for (QTreeWidgetItem* item : selectedItems())
            if (TDsNode* node = nodeOf(item))
                nodes.push_back(node);
        m_explorer.BeginDrag(std::move(nodes));
        // Returns only when the drag is over, so the drop is answered while the model still holds
        // the dragged nodes, and EndDrag comes after it.
        QTreeWidget::startDrag(Actions);
        m_explorer.EndDrag();
    }
    void dragEnterEvent(QDragEnterEvent* Event) override {
        // Only a drag that began in this tree is taken; one from elsewhere is left unaccepted.
        if (Event->source() == this)
            Event->acceptProposedAction();
    }
    // The model is asked again at each move, because the answer depends on the node under the
    // mouse.
    void dragMoveEvent(QDragMoveEvent* Event) override {
        const bool ok = Event->source() == this &&
                        m_explorer.AcceptsDrop(nodeOf(itemAt(Event->position().toPoint())));
        if (ok)
            Event->acceptProposedAction();
        else
            Event->ignore();
    }
    void dropEvent(QDropEvent* Event) override {
        // The model answers; the items themselves never move.
        const QPoint global = mapToGlobal(Event->position().toPoint());
        m_explorer.Drop(nodeOf(itemAt(Event->position().toPoint())), global.x(), global.y());
        // With a move action Qt would remove the dragged rows from the tree once the drag ends.
        Event->setDropAction(Qt::IgnoreAction);
        Event->accept();
    }

private:
    TzcDatasourceDlg& m_window;
    TDataSourceExplorer& m_explorer;
};

// ---- Home page ----

TzcDataSourcePresDlg::TzcDataSourcePresDlg(TDataSourceExplorer& Explorer, QWidget* Parent)
    : QWidget(Parent), m_explorer(Explorer) {
    setObjectName(QStringLiteral("zcDataSourcePresDlg"));
    setAutoFillBackground(true);
    // The white background shows only because automatic filling is switched on above.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    auto* title = heading(QStringLiteral("Data Sources"), "lblTitle", this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    layout->addWidget(title);
    struct TLink {
        const char* Name;
        const char* Caption;
        std::function<void()> Run;
    };
    // Adds one block to the page: a heading, a wrapped text and a row for each link. The links are
    // flat underlined buttons whose object names identify them.
    const auto section = [&](const char* TitleName, const char* Title, const char* TextName,
                             const char* Text, std::vector<TLink> Links) {
        layout->addSpacing(8);
        layout->addWidget(heading(QString::fromLatin1(Title), TitleName, this));
        auto* text = new QLabel(TranslateText(QString::fromLatin1(Text)), this);
        text->setObjectName(QLatin1String(TextName));
        text->setWordWrap(true);
        layout->addWidget(text);
        for (TLink& link : Links) {
            auto* button = new QPushButton(TranslateText(QString::fromLatin1(link.Caption)), this);
            button->setObjectName(QLatin1String(link.Name));
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            QFont underline = button->font();
            underline.setUnderline(true);
            button->setFont(underline);
            // The connection keeps its own copy of the function, so the list of links may go when
            // the block is built.
            connect(button, &QPushButton::clicked, this, link.Run);
            // Without tracking, moves would arrive only while a mouse button is held, and
            // eventFilter could not stop them over a link.
            button->setMouseTracking(true);
            button->installEventFilter(this);
            m_links.append(button);
            auto* row = new QHBoxLayout;
            // The stretch keeps the button as wide as its caption, so only the caption reacts to
            // the mouse.
            row->addWidget(button);
            row->addStretch(1);
            layout->addLayout(row);
        }
    };
    // SendCommand is looked at when the link is clicked, not when the page is built, since it is
    // set only after the window exists. Sender is kept as a bare pointer and must therefore be a
    // string literal.
    const auto send = [this](const char* Sender, uint16_t Id) {
        return [this, Sender, Id] {
            if (SendCommand)
                SendCommand(QLatin1String(Sender), Id);
        };
    };
    section("StaticText1", " Database connection", "Label2",
            "Configurate the usefull identification informations as well as the connection on a "
            "database to visualize and extract tables data.",
            {{"DatabaseWizard", "Database access wizard ...",
              [this] {
                  // Without such a service the link does nothing.
                  if (m_explorer.Services.DatabaseWizard)
                      m_explorer.Services.DatabaseWizard();
              }},
             {"TableWizard", "Set ASCII Text Structure...", send("TableWizard", 117)},
             {"TableManager", "Database manager ...", send("TableManager", 171)}});
    section("StaticText3", " Variable data", "Label4",
            "A variable is a data whose content is known only at printing time  A variable can be "
            "associated with text, barcode and image objects.",
            {{"VariableWizard", "New variable data wizard ...",
              [this] { m_explorer.WizardVariable(); }}});
    section("StaticText2", " Text library", "Label3",
            "Text library is a powerful tool that to store the most frequently used sentences "
            "which are structured under topics. ",
            {{"CatalogueWizard", "Add Topic in Text Library...", [this] { m_explorer.NewTopic(); }},
             {"CatalogName", "Import Topic...", [this] {
                  // Topic 0 means no target yet: the import dialog opens with OK disabled until a
                  // topic is picked in its tree. Without the use right the link does nothing.
                  if (isAuthorized(arDSPhrasebookUse) && m_explorer.View != nullptr)
                      m_explorer.View->ImportTopic(0);
              }}});
    layout->addStretch(1);
    // The page needs the moves over its bare parts to take the hover colour off the links.
    setMouseTracking(true);
}

QColor TzcDataSourcePresDlg::HoverColor() {
    return ColorToQColor(0xBE8250);
}

void TzcDataSourcePresDlg::paintLinks(QPushButton* Hovered) {
    // Taken from the application's palette, because a link's own palette may still hold the hover
    // colour from an earlier call.
    const QColor rest = QApplication::palette(this).color(QPalette::ButtonText);
    for (QPushButton* link : std::as_const(m_links)) {
        QPalette p = link->palette();
        // At most one link is coloured; null puts all of them back to the normal colour.
        p.setColor(QPalette::ButtonText, link == Hovered ? HoverColor() : rest);
        link->setPalette(p);
    }
}

bool TzcDataSourcePresDlg::eventFilter(QObject* Watched, QEvent* Event) {
    auto* link = qobject_cast<QPushButton*>(Watched);
    // Events of objects other than the links pass through untouched.
    if (link == nullptr || !m_links.contains(link))
        return QWidget::eventFilter(Watched, Event);
    if (Event->type() == QEvent::Enter)
        paintLinks(link);
    // A move over a link stops there: the page under it would clear the colour again.
    if (Event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent*>(Event)->buttons() == Qt::NoButton) {
        paintLinks(link);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TzcDataSourcePresDlg::mouseMoveEvent(QMouseEvent* Event) {
    // Reached for moves on the page itself, since the links swallow their own, so this is where
    // the hover ends.
    paintLinks(nullptr);
    QWidget::mouseMoveEvent(Event);
}

// ---- Phrase page ----

TszcCataloguePresDlg::TszcCataloguePresDlg(QWidget* Parent)
    : QWidget(Parent), m_model(std::make_unique<QSqlQueryModel>()) {
    setObjectName(QStringLiteral("szcCataloguePresDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    auto* edit = new QHBoxLayout(EditPanel);
    Text = new QLineEdit(EditPanel);
    Text->setObjectName(QStringLiteral("text"));
    edit->addWidget(Text, 1);
    auto* ok = new QPushButton(TranslateText(QStringLiteral("OK")), EditPanel);
    ok->setObjectName(QStringLiteral("btValider"));
    auto* cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), EditPanel);
    cancel->setObjectName(QStringLiteral("btAnnuler"));
    edit->addWidget(ok);
    edit->addWidget(cancel);
    layout->addWidget(EditPanel);
    m_title = heading(QStringLiteral("Text Library"), "Label1", this);
    m_title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_title);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("dxDBLibrary"));
    // One model serves both the list of topics and the lines of a topic; ShowTopic only gives it
    // another query.
    Grid->setModel(m_model.get());
    Grid->setAlternatingRowColors(true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    layout->addWidget(Grid, 1);

    PopTLib1 = new QMenu(this);
    PopTLib1->setObjectName(QStringLiteral("PopTLib1"));
    // The object name is more than a label: the menu handler below finds "Delete" by it.
    const auto add = [this](const char* Name, const char* Caption,
                            void (TszcCataloguePresDlg::*Run)()) {
        QAction* action = PopTLib1->addAction(TranslateText(QString::fromLatin1(Caption)));
        action->setObjectName(QLatin1String(Name));
        connect(action, &QAction::triggered, this, [this, Run] { (this->*Run)(); });
    };
    add("Copy", "Copy", &TszcCataloguePresDlg::CopyText);
    add("Paste", "Paste", &TszcCataloguePresDlg::PasteText);
    PopTLib1->addSeparator();
    add("CopyKey", "Copy access key", &TszcCataloguePresDlg::CopyAccessKey);
    add("TestKey", "Test your access key", &TszcCataloguePresDlg::TestAccessKey);
    PopTLib1->addSeparator();
    add("Insert", "Insert", &TszcCataloguePresDlg::InsertLine);
    add("Add", "Add", &TszcCataloguePresDlg::AddLine);
    PopTLib1->addSeparator();
    add("Delete", "Delete", &TszcCataloguePresDlg::DeleteLine);
    add("Refresh", "Refresh", &TszcCataloguePresDlg::Refresh);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        // No menu on the list of topics, nor for a user who may only read. The actions themselves
        // rely on this check, as InsertLine, AddLine and DeleteLine do not repeat it.
        if (CurrentTopic == 0 || !EditPanel->isVisible())
            return;
        // Counted in the store each time the menu opens, so that the menu does not offer to delete
        // a topic's only line.
        PopTLib1->findChild<QAction*>(QStringLiteral("Delete"))
            ->setEnabled(TTLTopicManager(ExplorerPhrases()).LineCount(CurrentTopic) > 1);
        PopTLib1->popup(Grid->viewport()->mapToGlobal(At));
    });
    // The grid's keys pass through eventFilter first, before the table can use them for its own
    // navigation.
    Grid->installEventFilter(this);
    // The model stays the same through every query, and so does its selection.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { mirror(); });
    // The kept widths, unless one of them is missing: then shares of the grid's width.
    m_widths = {GetNumberingColumn(), GetIndexColumn(), GetTextColumn()};
    // One missing width discards all three. For a grid 640 wide the shares are 32, 64 and 640 - 32
    // - 64 - 40 = 504.
    if (m_widths[0] <= 0 || m_widths[1] <= 0 || m_widths[2] <= 0) {
        const int w = Grid->width();
        m_widths = {w / 20, (w / 20) * 2, w - w / 20 - (w / 20) * 2 - 40};
    }
    connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int Column, int, int Width) {
                // Only the user's own resizing of a topic's columns is kept. Changes made by
                // ShowTopic run under m_settingWidths, and the list of topics has a single column
                // of its own.
                if (!m_settingWidths && CurrentTopic != 0 && Column < 3)
                    m_widths[size_t(Column)] = Width;
            });
    connect(ok, &QPushButton::clicked, this, [this] { Validate(); });
    // Cancel writes nothing; it fills the box again from the current cell.
    connect(cancel, &QPushButton::clicked, this, [this] { mirror(); });
    connect(Text, &QLineEdit::returnPressed, this, [this] { Validate(); });
}

// The widths are stored once, when the page goes, and not at each resize.
TszcCataloguePresDlg::~TszcCataloguePresDlg() {
    SetNumberingColumn(m_widths[0]);
    SetIndexColumn(m_widths[1]);
    SetTextColumn(m_widths[2]);
}

void TszcCataloguePresDlg::applyWidths() {
    for (int column = 0; column < 3; ++column)
        Grid->setColumnWidth(column, m_widths[size_t(column)]);
}

void TszcCataloguePresDlg::ShowTopic(int32_t TopicId) {
    // The new query resets the columns: the kept widths are not theirs.
    const QScopedValueRollback keep(m_settingWidths, true);
    // Everything that edits uses this id, so it changes together with the rows shown; 0 stands for
    // the list of topics.
    CurrentTopic = TopicId;
    QSqlDatabase store = ExplorerPhrases();
    QSqlQuery query(store);
    if (TopicId == 0) {
        EditPanel->hide();
        m_title->show();
        query.exec(QStringLiteral("SELECT NAME_TOPIC FROM TOPIC ORDER BY rowid"));
        m_model->setQuery(std::move(query));
        // Header texts can be set only for columns that exist, so they follow the query.
        m_model->setHeaderData(0, Qt::Horizontal, TranslateText(QStringLiteral("Even topic")));
        return;
    }
    // Without the phrase library's use right the lines are only read.
    EditPanel->setVisible(isAuthorized(arDSPhrasebookUse));
    m_title->hide();
    // The order of the columns is relied on elsewhere: 0 is the line's number, 1 its key, 2 its
    // text.
    query.prepare(QStringLiteral("SELECT num_in_topic, ID_LINE, TEXT FROM Topic_Line WHERE "
                                 "ID_TOPIC = ? ORDER BY num_in_topic"));
    query.addBindValue(TopicId);
    query.exec();
    m_model->setQuery(std::move(query));
    m_model->setHeaderData(0, Qt::Horizontal, QStringLiteral(" "));
    m_model->setHeaderData(1, Qt::Horizontal, TranslateText(QStringLiteral("Key")));
    m_model->setHeaderData(2, Qt::Horizontal, TranslateText(QStringLiteral("Value")));
    // Runs after the query, whose reset has just undone the column widths.
    applyWidths();
}

// Gives the line's number from column 0, not its row. 0 means that no line is current, which
// PasteText tests for.
int32_t TszcCataloguePresDlg::CurrentLine() const {
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? m_model->index(current.row(), 0).data().toInt() : 0;
}

// Looks the line up by number, so that it is found again after a reload. A number that is not
// there leaves the current cell as it is.
void TszcCataloguePresDlg::SelectCell(int32_t Number, int Column) {
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->index(row, 0).data().toInt() == Number) {
            Grid->setCurrentIndex(m_model->index(row, Column));
            break;
        }
    // Called directly as well, because selecting the cell that is already current sends no signal.
    mirror();
}

void TszcCataloguePresDlg::mirror() {
    const QModelIndex current = Grid->currentIndex();
    // The number column is never edited, so the box keeps its text while that column is current.
    if (!current.isValid() || current.column() == 0 || CurrentTopic == 0)
        return;
    // The limit comes before the text. Going from a key to a text of 200 characters, the old limit
    // of 80 would otherwise cut it.
    Text->setMaxLength(current.column() == 1 ? 80 : 255);
    Text->setText(current.data().toString());
}

void TszcCataloguePresDlg::Validate() {
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid() || current.column() == 0 || !EditPanel->isVisible())
        return;
    // Line and column are read before ShowTopic, whose new query leaves the grid without a current
    // cell.
    const int32_t line = CurrentLine();
    const int column = current.column();
    TTLTopicManager manager(ExplorerPhrases());
    // A key already held by another line of the topic is refused; the box shows the old one.
    if (column == 1)
        manager.SetKey(CurrentTopic, line, Text->text());
    else
        manager.SetText(CurrentTopic, line, Text->text());
    // The reload shows what the store really holds, whether the change was taken or not.
    ShowTopic(CurrentTopic);
    SelectCell(line, column);
}

void TszcCataloguePresDlg::InsertLine() {
    const int32_t line = std::max(CurrentLine(), 1);
    TTLTopicManager(ExplorerPhrases()).AddLine(CurrentTopic, line);
    ShowTopic(CurrentTopic);
    SelectCell(line, 2);
}

void TszcCataloguePresDlg::AddLine() {
    // The number of the new line comes from the manager and is used to find its row after the
    // reload.
    const int32_t line = TTLTopicManager(ExplorerPhrases()).AppendLine(CurrentTopic);
    ShowTopic(CurrentTopic);
    SelectCell(line, 2);
}

void TszcCataloguePresDlg::DeleteLine() {
    const int32_t line = CurrentLine();
    TTLTopicManager(ExplorerPhrases()).DeleteLine(CurrentTopic, line);
    ShowTopic(CurrentTopic);
    SelectCell(std::min(line, int32_t(m_model->rowCount())), 2);
}

void TszcCataloguePresDlg::CopyText() {
    const QModelIndex current = Grid->currentIndex();
    // Copies the text column of the line, whichever of its cells is current.
    if (current.isValid())
        QApplication::clipboard()->setText(m_model->index(current.row(), 2).data().toString());
}

void TszcCataloguePresDlg::PasteText() {
    const int32_t line = CurrentLine();
    // Pasting replaces the whole text of the line in the store at once, without passing through
    // the edit box, so it needs both a current line and the right to edit.
    if (line == 0 || !EditPanel->isVisible())
        return;
    TTLTopicManager(ExplorerPhrases())
        .SetText(CurrentTopic, line, QApplication::clipboard()->text());
    ShowTopic(CurrentTopic);
    SelectCell(line, 2);
}

void TszcCataloguePresDlg::CopyAccessKey() {
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid())
        return;
    // The path is worked out before the clipboard is touched, so a failure leaves the clipboard's
    // old content in place.
    try {
        QApplication::clipboard()->setText(
            TTLTopicManager(ExplorerPhrases())
                .KeyPath(m_model->index(current.row(), 1).data().toString(), CurrentTopic));
    } catch (const std::exception&) {
        // A topic above that loops back has no path.
    }
}

void TszcCataloguePresDlg::TestAccessKey() {
    ComPtr<IPhrasebook_It> book;
    GetPhrasebook(book);
    // Without the plug-in there is no dialog.
    if (book) {
        // The language has to be set before the dialog is opened, so that the text is looked up in
        // the program's language.
        book->SetIdLanguage(TZVntRegistry().GetLanguage());
        book->ReturnTextFromPath(QString(), 1, window()->winId());
    }
    // Matches GetPhrasebook above and is called whether or not a plug-in was found.
    ReleasePhrasebook(book);
}

bool TszcCataloguePresDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Grid && Event->type() == QEvent::KeyPress &&
        gridKey(static_cast<QKeyEvent*>(Event))) {
        Grid->viewport()->update();
        // A key used by gridKey ends here; the table does not see it.
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// Typing in the grid edits the edit box; the keys of the lines act on the topic.
bool TszcCataloguePresDlg::gridKey(QKeyEvent* Event) {
    // False gives the key back to the table, so a read-only page keeps the normal navigation.
    if (CurrentTopic == 0 || !EditPanel->isVisible())
        return false;
    const QModelIndex current = Grid->currentIndex();
    switch (Event->key()) {
    case Qt::Key_Tab:
        // Past the last text a new line comes; elsewhere Tab moves on.
        if (current.isValid() && current.column() == 2 &&
            current.row() == m_model->rowCount() - 1) {
            AddLine();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The same as pressing OK: this is the step that writes the box's text to the store.
        Validate();
        return true;
    case Qt::Key_Insert:
        InsertLine();
        return true;
    case Qt::Key_Delete:
        DeleteLine();
        return true;
    case Qt::Key_F2:
        Text->selectAll();
        Text->setFocus();
        return true;
    case Qt::Key_Backspace:
        // Shortens only the box; the store changes at Validate. The minimum covers an empty box,
        // where nothing is chopped.
        Text->setText(Text->text().chopped(std::min<qsizetype>(1, Text->text().size())));
        return true;
    default:
        break;
    }
    const QString typed = Event->text();
    // Printable characters go to the end of the box when a key or text cell is current.
    // Combinations with Ctrl or Alt are left to the table.
    if (current.isValid() && current.column() != 0 && !typed.isEmpty() && typed.at(0).isPrint() &&
        !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Text->setText(Text->text() + typed);
        return true;
    }
    return false;
}

// ---- Window ----

TzcDatasourceDlg::TzcDatasourceDlg(TDataSourceExplorer& Explorer, QWidget* Parent)
    : QWidget(Parent), m_explorer(Explorer) {
    setObjectName(QStringLiteral("zcDatasourceDlg"));
    // A service set earlier is kept. The default one refers to the model and asks for its View
    // when it runs, so it does not depend on this window still being there.
    if (!Explorer.Services.ShowVariableManager)
        Explorer.Services.ShowVariableManager = [&Explorer] {
            TDSFieldManager manager(
                Explorer, Explorer.View != nullptr ? Explorer.View->DialogParent() : nullptr);
            manager.exec();
        };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);
    m_panel = new QFrame(m_splitter);
    m_panel->setObjectName(QStringLiteral("PanelTreeList"));
    m_panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_panel->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 2, 0);
    auto* title = new QLabel(TranslateText(QStringLiteral("  Data source list")), m_panel);
    title->setObjectName(QStringLiteral("PanelDtaSourceList"));
    titleRow->addWidget(title, 1);
    // Builds one small button of the panel's title row. Icon and hint differ; the name is what
    // identifies it.
    const auto titleButton = [this, titleRow](const char* Name, QStyle::StandardPixmap Icon,
                                              const char* Hint) {
        auto* button = new QToolButton(m_panel);
        button->setObjectName(QLatin1String(Name));
        button->setAutoRaise(true);
        button->setIcon(style()->standardIcon(Icon));
        button->setToolTip(TranslateText(QString::fromLatin1(Hint)));
        titleRow->addWidget(button);
        return button;
    };
    m_bug = titleButton("imgBug", QStyle::SP_TitleBarNormalButton, "Dock");
    m_cross = titleButton("imgCross", QStyle::SP_TitleBarCloseButton, "Close");
    // The two buttons replace each other: the cross shows while the panel is docked, the other one
    // after it was put away.
    m_bug->hide();
    connect(m_bug, &QToolButton::clicked, this, [this] { DockTreePanel(); });
    connect(m_cross, &QToolButton::clicked, this, [this] { HideTreePanel(); });
    panelLayout->addLayout(titleRow);
    m_tree = new TDsTreeWidget(*this, Explorer, m_panel);
    m_tree->setObjectName(QStringLiteral("dsDxTreeList"));
    m_tree->setHeaderHidden(true);
    // Several fields are selected and dragged together.
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    m_tree->setDropIndicatorShown(true);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    // These triggers concern only topics, the sole items addItems marks as editable.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    panelLayout->addWidget(m_tree, 1);
    // A child of the viewport, because item rectangles are measured in the viewport's coordinates.
    // EditNodeName places it over the item.
    m_nameEditor = new QLineEdit(m_tree->viewport());
    m_nameEditor->setObjectName(QStringLiteral("NameOfNode"));
    m_nameEditor->hide();
    m_nameEditor->installEventFilter(this);
    m_panel->setMinimumWidth(220);
    m_splitter->addWidget(m_panel);

    m_pages = new QStackedWidget(m_splitter);
    m_pages->setObjectName(QStringLiteral("sbClient"));
    m_home = new TzcDataSourcePresDlg(Explorer, m_pages);
    m_phrases = new TszcCataloguePresDlg(m_pages);
    // The first page added is the one shown at the start. The record and grid pages are created
    // later, when a node first needs them.
    m_pages->addWidget(m_home);
    m_pages->addWidget(m_phrases);
    m_splitter->addWidget(m_pages);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({m_panelWidth, 760});

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Item) { currentChanged(Item); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* Item) {
        // Expansion is copied to the model as it happens, since saving the state and rebuilding
        // the items both read it from there.
        if (TDsNode* node = nodeOf(Item); node != nullptr && !m_filling)
            node->Expanded = true;
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* Item) {
        if (TDsNode* node = nodeOf(Item); node != nullptr && !m_filling)
            node->Expanded = false;
    });
    // An in-place edit of a topic's caption.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item) {
        TDsNode* node = nodeOf(Item);
        // The signal also comes for changes other than the caption, and for the items TreeChanged
        // creates. Only a text that differs from the node's caption is an edit.
        if (m_filling || node == nullptr || Item->text(0) == node->Caption)
            return;
        // BeginEdit takes no node, so the edited one must be focused first.
        m_explorer.Tree.SetFocused(node);
        // Copied now, because a rebuild of the tree would destroy the item that holds it.
        const QString text = Item->text(0);
        if (m_explorer.BeginEdit())
            m_explorer.EndEdit(text);
        else
            TreeChanged();
    });
    connect(m_nameEditor, &QLineEdit::editingFinished, this, [this] { nameEditorDone(); });
    // A floating panel goes away when the focus moves elsewhere in the window.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* Now) { focusMoved(Now); });

    // Comes last, so that the model cannot call a window whose widgets are not there yet.
    Explorer.View = this;
}

TzcDatasourceDlg::~TzcDatasourceDlg() {
    // Another window may have taken over as the model's view; only this window's own entry is
    // cleared.
    if (m_explorer.View == this)
        m_explorer.View = nullptr;
}

QTreeWidget& TzcDatasourceDlg::tree() const {
    return *m_tree;
}

void TzcDatasourceDlg::addItems(QTreeWidgetItem* Parent, TDsNode& Node) {
    for (const auto& child : Node.Children()) {
        auto* item = new QTreeWidgetItem(Parent, {child->Caption});
        // A caption cut by the panel's width shows whole in the hint.
        item->setToolTip(0, child->Caption);
        // A plain pointer that the item does not own. It holds as long as the node lives, so the
        // items have to be rebuilt when nodes are replaced.
        item->setData(0, NodeRole, QVariant::fromValue<void*>(child.get()));
        item->setIcon(0, imageOf(child->Image));
        // Every item is open to drops for Qt; which node really takes one is decided by the model
        // in dragMoveEvent. Only fields can be dragged.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
        if (child->Kind() == ctField || child->Kind() == ctQField)
            flags |= Qt::ItemIsDragEnabled;
        if (child->Kind() == ctTopic || child->Kind() == ctSubTopic)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        addItems(item, *child);
        item->setExpanded(child->Expanded);
    }
}

// Searches all items in turn. A null node, or one without an item, gives null.
QTreeWidgetItem* TzcDatasourceDlg::itemOf(const TDsNode* Node) const {
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it)
        if (nodeOf(*it) == Node)
            return *it;
    return nullptr;
}

void TzcDatasourceDlg::TreeChanged() {
    // Clearing, expanding and selecting all send signals. Without the flag they would overwrite
    // the expansion held by the model and move its focus in the middle of the rebuild.
    m_filling = true;
    m_tree->setUpdatesEnabled(false);
    // The old items may point at nodes that are already gone. Nothing follows those pointers here,
    // as the handlers return while m_filling is set.
    m_tree->clear();
    if (TDsNode* top = m_explorer.Tree.Top()) {
        auto* item = new QTreeWidgetItem(m_tree, {top->Caption});
        item->setToolTip(0, top->Caption);
        item->setData(0, NodeRole, QVariant::fromValue<void*>(top));
        item->setIcon(0, imageOf(top->Image));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
        addItems(item, *top);
        item->setExpanded(top->Expanded);
        // The focus comes from the model, not from the item that was current before.
        if (QTreeWidgetItem* focused = itemOf(m_explorer.Tree.Focused())) {
            m_tree->setCurrentItem(focused);
            m_tree->scrollToItem(focused);
        }
    }
    m_tree->setUpdatesEnabled(true);
    m_filling = false;
}

void TzcDatasourceDlg::currentChanged(QTreeWidgetItem* Item) {
    if (m_filling)
        return;
    m_explorer.FocusNode(nodeOf(Item));
}

void TzcDatasourceDlg::ShowNodePage(const TDsNode* Node) {
    // The page is chosen in a fixed order: phrases, then records, then grids, and the home page
    // when none of them fits.
    if (Node != nullptr && Node->Context && Node->Context->SubModule == dpPhrasebook) {
        // The "Text Library" folder has id 0 and so shows the list of topics; a negative id is
        // treated the same way.
        m_phrases->ShowTopic(Node->Id() < 0 ? 0 : Node->Id());
        m_pages->setCurrentWidget(m_phrases);
        return;
    }
    if (Node != nullptr && showRecordPage(*Node))
        return;
    if (Node != nullptr && Node->Kind() != ctDataSource) {
        if (m_grids == nullptr) {
            m_grids = new TDsGridsPage(m_pages);
            m_pages->addWidget(m_grids);
        }
        // False means that the page has nothing for this node, and the home page is shown instead.
        if (m_grids->Show(*Node)) {
            m_pages->setCurrentWidget(m_grids);
            return;
        }
    }
    m_pages->setCurrentWidget(m_home);
}

// True when the node has been shown on the filter or query page. False lets ShowNodePage go on,
// which also happens when there is no data module.
bool TzcDatasourceDlg::showRecordPage(const TDsNode& Node) {
    TCommonsDM* module = commonsDM();
    const TCtxtType kind = Node.Kind();
    const bool filter = kind == ctFilter || kind == ctFilterDefault;
    const bool query = kind == ctQuery || kind == ctQueryDefault;
    // a query's field: the query's records with the field's column focused
    const TDsNode* parent = Node.Parent();
    // Only fields below a query count here. Fields elsewhere are left to the grid page.
    const bool field = kind == ctQField && parent != nullptr &&
                       (parent->Kind() == ctQuery || parent->Kind() == ctQueryDefault);
    if (module == nullptr || (!filter && !query && !field))
        return false;
    // each page is made on first use and kept for the next node of its kind
    if (filter) {
        if (m_filterPage == nullptr) {
            m_filterPage = new TDataSourceFilterDg(*module, m_pages);
            m_pages->addWidget(m_filterPage);
        }
        m_pages->setCurrentWidget(m_filterPage);
        m_filterPage->Refresh(GetRecordContext(&Node), kind);
        return true;
    }
    if (m_queryPage == nullptr) {
        m_queryPage = new TDataSourceQueryDg(*module, m_pages);
        m_pages->addWidget(m_queryPage);
    }
    m_pages->setCurrentWidget(m_queryPage);
    if (field) {
        // The context is taken from the parent, as if the query itself had been selected. The
        // field is looked for afterwards, since its column exists only once the records are shown;
        // a query still waiting for values shows none and keeps its page all the same.
        m_queryPage->Refresh(GetRecordContext(parent), parent->Kind());
        m_queryPage->FocusField(Node.Caption);
        return true;
    }
    m_queryPage->Refresh(GetRecordContext(&Node), kind);
    return true;
}

void TzcDatasourceDlg::Popup(const TDsPopupMenu& Menu, int X, int Y) {
    // Disconnected before it is deleted, so that the old menu going away is not reported to the
    // model as the new one closing.
    if (m_menu != nullptr)
        m_menu->disconnect(this);
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(Menu.Name);
    // closed with or without a choice: a menu the drop changed is the node's own again
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_explorer.MenuClosed(); });
    // A std::function, because a lambda cannot call itself by name. It refers to itself by
    // reference, which holds since it is used only before Popup returns.
    std::function<void(QMenu*, const std::vector<TDsMenuItem>&)> fill =
        [&](QMenu* Target, const std::vector<TDsMenuItem>& Items) {
            for (const TDsMenuItem& entry : Items) {
                if (entry.Caption == QLatin1String("-")) {
                    Target->addSeparator()->setObjectName(entry.Name);
                } else if (!entry.Items.empty()) {
                    // A submenu entry only opens its menu and is not connected; the entries inside
                    // it are connected by the nested call.
                    QMenu* sub = Target->addMenu(entry.Caption);
                    sub->setObjectName(entry.Name);
                    sub->menuAction()->setObjectName(entry.Name);
                    fill(sub, entry.Items);
                } else {
                    QAction* action = Target->addAction(entry.Caption);
                    action->setObjectName(entry.Name);
                    // The name is copied because the menu description may be gone when the choice
                    // is handled. The call is queued so that the menu first finishes its own
                    // event: a choice may lead to another Popup, which deletes this menu.
                    const QString name = entry.Name;
                    connect(
                        action, &QAction::triggered, this,
                        [this, name] { m_explorer.MenuItemClick(name); }, Qt::QueuedConnection);
                }
            }
        };
    fill(m_menu, Menu.Items);
    // Returns at once; the choice arrives later through MenuItemClick.
    m_menu->popup(QPoint(X, Y));
}

bool TzcDatasourceDlg::IsActiveForm() const {
    return isActiveWindow();
}

void TzcDatasourceDlg::FocusTree() {
    m_tree->setFocus();
}

void TzcDatasourceDlg::ToggleTreePanel() {
    // Asks for the panel's own hidden flag, which is right even while the window around it is not
    // shown.
    const bool show = m_panel->isHidden();
    if (m_docked) {
        m_panel->setVisible(show);
    } else if (show) {
        // Placed anew each time it is shown, then raised, because a floating panel lies over the
        // pages.
        placeFloating();
        m_panel->show();
        m_panel->raise();
    } else {
        m_panel->hide();
    }
    if (show) {
        m_panel->setFocus();
        // A floating panel must hold the focus: focusMoved hides it when the focus goes elsewhere
        // in the window.
        m_tree->setFocus();
    }
}

void TzcDatasourceDlg::HideTreePanel() {
    m_cross->hide();
    m_bug->show();
    // Before the hide, because undock can read the panel's width only while it is visible.
    undock();
    m_panel->hide();
    // Set before OnPanelHidden is called, so that a listener asking for the window's state already
    // gets the new one.
    m_putAway = true;
    if (OnPanelHidden)
        OnPanelHidden(true);
}

void TzcDatasourceDlg::DockTreePanel() {
    if (!m_docked) {
        m_docked = true;
        m_panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // Puts the panel back as the left part; the splitter becomes its parent again.
        m_splitter->insertWidget(0, m_panel);
        const int total = m_splitter->width();
        // With a total of 1000 and a panel of 260 the pages get 740. In a window narrower than the
        // panel they still ask for 1 and not for a negative size.
        m_splitter->setSizes({m_panelWidth, std::max(total - m_panelWidth, 1)});
    }
    m_panel->show();
    m_cross->show();
    m_bug->hide();
    m_putAway = false;
    if (OnPanelHidden)
        OnPanelHidden(false);
}

void TzcDatasourceDlg::undock() {
    if (!m_docked)
        return;
    // A hidden panel may not have its real width, so the one remembered before is kept.
    m_panelWidth = m_panel->isVisible() ? m_panel->width() : m_panelWidth;
    m_docked = false;
    // Out of the splitter, the panel lies over the pages.
    m_panel->setParent(this);
    // A widget given a new parent is hidden by Qt, so the panel stays out of sight until it is
    // shown again.
    m_panel->setFrameStyle(QFrame::NoFrame);
}

void TzcDatasourceDlg::placeFloating() {
    const QRect pages = m_splitter->geometry();
    // Covers the left edge of the pages over their full height, at the width it had when docked.
    m_panel->setGeometry(pages.left(), pages.top(), m_panelWidth, pages.height());
}

void TzcDatasourceDlg::UpdateView() {
    // A docked panel is laid out by the splitter; only a floating one has to follow the window's
    // size by hand.
    if (!m_docked)
        placeFloating();
}

void TzcDatasourceDlg::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    UpdateView();
}

void TzcDatasourceDlg::focusMoved(QWidget* Now) {
    // No focus widget means that the program lost the focus, and another window is, for example, a
    // dialog. Neither puts the panel away.
    if (m_docked || m_panel->isHidden() || Now == nullptr || Now->window() != window())
        return;
    // The panel's children count as the panel, including the name box inside the tree.
    if (Now != m_panel && !m_panel->isAncestorOf(Now))
        m_panel->hide();
}

void TzcDatasourceDlg::EditNodeName(TDsNode* Node) {
    QTreeWidgetItem* item = itemOf(Node);
    if (item == nullptr) {
        // With no item there is nowhere to put the box. The model still gets its answer, an empty
        // name, instead of waiting for an edit that never starts.
        m_explorer.NameEditorDone(QString());
        return;
    }
    // Scrolling comes first, because the item's rectangle changes with it.
    m_tree->scrollToItem(item);
    const QRect cell = m_tree->visualItemRect(item);
    m_nameEditor->setGeometry(cell.left() + 17, cell.top(), 300, cell.height());
    // A rename starts from the present caption, a new topic from an empty box.
    m_nameEditor->setText(m_explorer.TopicRenameMode ? Node->Caption : QString());
    m_nameEditor->show();
    m_nameEditor->setFocus();
}

void TzcDatasourceDlg::nameEditorDone() {
    // Hiding the focused box ends its edit and can bring the control back here. The box is no
    // longer visible by then, so the name is reported once.
    if (!m_nameEditor->isVisible())
        return;
    const QString text = m_nameEditor->text();
    m_nameEditor->hide();
    m_nameEditor->clear();
    m_explorer.NameEditorDone(text);
}

void TzcDatasourceDlg::nameEditorCancelled() {
    if (!m_nameEditor->isVisible())
        return;
    {
        // Hiding the focused box ends its edit: that end must not settle the name.
        const QSignalBlocker quiet(m_nameEditor);
        m_nameEditor->hide();
        m_nameEditor->clear();
    }
    // After the signals are let through again; the model hears of the cancel and of no name.
    m_explorer.NameEditorCancelled();
    m_tree->setFocus();
}

bool TzcDatasourceDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == m_nameEditor && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        // The key is used up here, so that Escape or Enter in the name box does not also act on
        // something outside it.
        if (key == Qt::Key_Escape) {
            nameEditorCancelled();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            nameEditorDone();
            // The hidden box had the focus; giving it to the tree keeps a floating panel open.
            m_tree->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TzcDatasourceDlg::Confirm(const QString& Question) {
    // An answer other than Yes counts as a refusal.
    return messages().messageBox(Question, QString(), mtConfirmation, mbYesNo, 0) == mrYes;
}

void TzcDatasourceDlg::Message(const QString& Text) {
    messages().ShowMessage(Text);
}

QWidget* TzcDatasourceDlg::DialogParent() const {
    return window();
}

WId TzcDatasourceDlg::AppWindow() const {
    return window()->winId();
}

void TzcDatasourceDlg::ImportTopic(int32_t TopicId) {
    TDlgTopic dialog(window());
    // Preselects the target of the import, so that choosing a file is enough; the user can still
    // pick another topic.
    dialog.SetTopic(TopicId);
    dialog.exec();
}

void TzcDatasourceDlg::AddTopicDialog() {
    TDlgAdTopic dialog(window());
    dialog.exec();
}

void TzcDatasourceDlg::ShowTopic(int32_t TopicId) {
    m_phrases->ShowTopic(TopicId);
    m_pages->setCurrentWidget(m_phrases);
}

// ---- Topic dialogs ----

void BuildTopicTree(QTreeWidget& Tree) {
    Tree.clear();
    auto* root = new QTreeWidgetItem(&Tree, {TranslateText(QStringLiteral("Text Library"))});
    // Id 0 is both the parent id of the first-level topics and the sign for "no topic" in the
    // import dialog.
    root->setData(0, TopicRole, 0);
    QHash<int32_t, std::vector<std::pair<int32_t, QString>>> children;
    QSqlQuery query(ExplorerPhrases());
    if (query.exec(
            QStringLiteral("SELECT ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC FROM TOPIC ORDER BY rowid")))
        while (query.next())
            children[query.value(1).toInt()].emplace_back(query.value(0).toInt(),
                                                          query.value(2).toString());
    // Topics met once: a parent chain that loops back adds nothing twice.
    QSet<int32_t> placed{0};
    std::vector<std::pair<int32_t, QTreeWidgetItem*>> pending{{0, root}};
    while (!pending.empty()) {
        const auto [id, parent] = pending.back();
        pending.pop_back();
        // A topic without children gives an empty list here, which ends its branch.
        for (const auto& [childId, name] : children.value(id)) {
            if (placed.contains(childId))
                continue;
            placed.insert(childId);
            auto* item = new QTreeWidgetItem(parent, {name});
            item->setData(0, TopicRole, childId);
            pending.emplace_back(childId, item);
        }
    }
    Tree.sortItems(0, Qt::AscendingOrder);
    Tree.expandAll();
    // The root is current from the start, so a new topic goes to the first level unless another
    // place is chosen.
    Tree.setCurrentItem(root);
}

TDlgAdTopic::TDlgAdTopic(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("DlgAdTopic"));
    setWindowTitle(TranslateText(QStringLiteral("Add Topic / Subtopic")));
    auto* layout = new QVBoxLayout(this);
    auto* topic = new QGroupBox(TranslateText(QStringLiteral("Topic")), this);
    auto* topicLayout = new QHBoxLayout(topic);
    topicLayout->addWidget(new QLabel(TranslateText(QStringLiteral("Topic Name:")), topic));
    TopicName = new QLineEdit(topic);
    TopicName->setObjectName(QStringLiteral("TopicName"));
    topicLayout->addWidget(TopicName, 1);
    layout->addWidget(topic);
    auto* where = new QGroupBox(TranslateText(QStringLiteral("Add in")), this);
    auto* whereLayout = new QVBoxLayout(where);
    TreeTopic = new QTreeWidget(where);
    TreeTopic->setObjectName(QStringLiteral("TreeTopic"));
    TreeTopic->setHeaderHidden(true);
    whereLayout->addWidget(TreeTopic);
    layout->addWidget(where, 1);
    ErrorText = new QLabel(this);
    ErrorText->setObjectName(QStringLiteral("ErrorText"));
    ErrorText->setStyleSheet(QStringLiteral("color: #B00020"));
    layout->addWidget(ErrorText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button has to exist before the tree is filled below: filling it changes the current
    // item, which calls updateOk.
    OkButton = buttons->button(QDialogButtonBox::Ok);
    OkButton->setObjectName(QStringLiteral("btOk"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(TopicName, &QLineEdit::textChanged, this, [this] { updateOk(); });
    connect(TreeTopic, &QTreeWidget::currentItemChanged, this, [this] { updateOk(); });
    BuildTopicTree(*TreeTopic);
    updateOk();
}

void TDlgAdTopic::updateOk() {
    QTreeWidgetItem* item = TreeTopic->currentItem();
    OkButton->setEnabled(TTLTopicManager::IsValidName(TopicName->text()) && item != nullptr &&
                         !item->text(0).isEmpty());
}

void TDlgAdTopic::accept() {
    QTreeWidgetItem* item = TreeTopic->currentItem();
    // The conditions of updateOk are tested again, as accept can be called without the button.
    if (item == nullptr || !TTLTopicManager::IsValidName(TopicName->text()))
        return;
    // Only the direct children of the chosen place are compared, without regard to case:
    // "Invoices" is refused beside "INVOICES", but allowed under another topic.
    const QString name = TopicName->text().toUpper();
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0).toUpper() == name) {
            ErrorText->setText(TranslateText(QStringLiteral("This name of topic already exists")));
            return;
        }
    TTLTopicManager manager(ExplorerPhrases());
    // A negative id is the manager's sign of refusal, with the reason in LastError.
    if (manager.AddTopic(TopicName->text(), item->data(0, TopicRole).toInt()) < 0) {
        // The store refused the topic: the dialog stays, saying why, for another try.
        ErrorText->setText(manager.LastError);
        const EVantuError failure("EPhraseStoreError", manager.LastError.toStdString());
        LogError(QStringLiteral("MPhrasebookCmd"), QStringLiteral("TNewTopicCmd"),
                 QStringLiteral("AddTopic"), QStringLiteral("DlgAddTopic Error"), &failure,
                 Continuable);
        return;
    }
    QDialog::accept();
}

TDlgTopic::TDlgTopic(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("DlgTopic"));
    setWindowTitle(TranslateText(QStringLiteral("Import a topic")));
    auto* layout = new QVBoxLayout(this);
    auto* file = new QGroupBox(TranslateText(QStringLiteral("File")), this);
    auto* fileLayout = new QHBoxLayout(file);
    fileLayout->addWidget(new QLabel(TranslateText(QStringLiteral("File Name:")), file));
    DirTopic = new TChronicleCombo(file);
    DirTopic->setObjectName(QStringLiteral("DirTopic"));
    DirTopic->setEditable(true);
    // The files last picked, in the program's own settings.
    DirTopic->core().FilePath = programState().ApplicationDir;
    DirTopic->core().FileName = QStringLiteral("Vantu.ini");
    DirTopic->core().Section = QStringLiteral("ImportLib");
    fileLayout->addWidget(DirTopic, 1);
    Browse = new TFichierButton(file);
    Browse->setObjectName(QStringLiteral("Browse"));
    Browse->setText(QStringLiteral("..."));
    Browse->Filter =
        QStringLiteral("Text files (*.txt)|*.TXT|Import files (*.csv)|*.CSV|All files (*.*)|*.*");
    Browse->setDirChronicleCombo(DirTopic);
    fileLayout->addWidget(Browse);
    layout->addWidget(file);
    auto* modes = new QGroupBox(this);
    auto* modesLayout = new QVBoxLayout(modes);
    ImportMode = new QButtonGroup(this);
    const char* captions[] = {"Replace existing index", "Do not replace existing index",
                              "Replace all file"};
    // The button ids 0 to 2 are cast to TImportMode in accept, so the captions must stay in the
    // order of that enumeration.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(TranslateText(QString::fromLatin1(captions[i])), modes);
        radio->setObjectName(QStringLiteral("ImportMode%1").arg(i));
        ImportMode->addButton(radio, i);
        modesLayout->addWidget(radio);
    }
    ImportMode->button(imReplaceIndex)->setChecked(true);
    layout->addWidget(modes);
    auto* where = new QGroupBox(TranslateText(QStringLiteral("Import In")), this);
    auto* whereLayout = new QVBoxLayout(where);
    TreeTopic = new QTreeWidget(where);
    TreeTopic->setObjectName(QStringLiteral("TreeTopic"));
    TreeTopic->setHeaderHidden(true);
    whereLayout->addWidget(TreeTopic);
    layout->addWidget(where, 1);
    ErrorText = new QLabel(this);
    ErrorText->setObjectName(QStringLiteral("ErrorText"));
    ErrorText->setWordWrap(true);
    ErrorText->setStyleSheet(QStringLiteral("color: #B00020"));
    layout->addWidget(ErrorText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    OkButton->setObjectName(QStringLiteral("btOk"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(DirTopic, &QComboBox::currentTextChanged, this, [this] { updateOk(); });
    connect(TreeTopic, &QTreeWidget::itemClicked, this, [this] {
        // Only a click counts as the user's choice. The current item also changes when the tree is
        // filled or a topic is preset, and those changes must not replace the preset.
        m_picked = true;
        updateOk();
    });
    connect(TreeTopic, &QTreeWidget::currentItemChanged, this, [this] { updateOk(); });
    BuildTopicTree(*TreeTopic);
    updateOk();
}

void TDlgTopic::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not load the entries again.
    if (Event->spontaneous())
        return;
    // Loading the entries may change the text of the box, so a path already typed is put back.
    const QString typed = DirTopic->currentText();
    DirTopic->LoadEntries();
    if (!typed.isEmpty())
        DirTopic->setEditText(typed);
}

// Both accept and reject end up here, so the list of files is saved after a cancel as well.
void TDlgTopic::done(int Result) {
    DirTopic->SaveEntries();
    QDialog::done(Result);
}

void TDlgTopic::SetTopic(int32_t TopicId) {
    // Kept apart from the tree's current item, so the target holds even when the tree has no such
    // topic.
    m_preset = TopicId;
    for (QTreeWidgetItemIterator it(TreeTopic); *it != nullptr; ++it)
        if ((*it)->data(0, TopicRole).toInt() == TopicId) {
            TreeTopic->setCurrentItem(*it);
            break;
        }
    updateOk();
}

int32_t TDlgTopic::target() const {
    // Opened for topic 7 and left alone, this gives 7; after a click on "Text Library" it gives 0,
    // and OK goes off because nothing can be imported there.
    if (!m_picked)
        return m_preset;
    QTreeWidgetItem* item = TreeTopic->currentItem();
    return item != nullptr ? item->data(0, TopicRole).toInt() : 0;
}

void TDlgTopic::updateOk() {
    const QString path = DirTopic->currentText();
    // "labels.csv" gives "CSV" and passes. The "All files" filter can still pick other files,
    // which leave OK disabled.
    const QString extension = path.right(3).toUpper();
    OkButton->setEnabled(target() != 0 && QFileInfo(path).isFile() &&
                         (extension == QLatin1String("TXT") || extension == QLatin1String("CSV")));
}

void TDlgTopic::accept() {
    // Tested again at the last moment, since the file may have gone after the path was entered.
    updateOk();
    if (!OkButton->isEnabled())
        return;
    TImportLines lines;
    QString error;
    // A file that cannot be imported says where or why and leaves the dialog open to pick
    // another.
    if (!ReadImportFileAt(DirTopic->currentText(), lines, error)) {
        ErrorText->setText(error);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QSqlDatabase store = ExplorerPhrases();
    const bool done =
        ImportLines(store, target(), lines, TImportMode(ImportMode->checkedId()), error);
    // The normal cursor is back before the result is looked at, for success and failure alike.
    QApplication::restoreOverrideCursor();
    if (!done) {
        ErrorText->setText(error);
        return;
    }
    QDialog::accept();
}

// ---- The program's module slot ----

std::unique_ptr<shell::TIhmMediator_Ge> createDataSourceMediator(shell::TMainFormModel& Form) {
    // The module needs the real main window for its panel and buttons; with another kind of view
    // there is no mediator.
    auto* window = dynamic_cast<shell::TVantuMainForm*>(&Form.view());
    if (window == nullptr)
        return nullptr;
    QWidget& panel = window->formPanel();
    // A layout already on the panel is reused, because a widget can have only one.
    auto* layout = panel.layout() != nullptr ? panel.layout() : new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The model lives as long as its window, which outlives the mediator.
    auto* explorer = new TDataSourceExplorer;
    auto* dialog = new TzcDatasourceDlg(*explorer, &panel);
    // The signal comes at the end of the window's destruction, after its destructor and its child
    // widgets. The model is therefore still there while they refer to it.
    QObject::connect(dialog, &QObject::destroyed, [explorer] { delete explorer; });
    layout->addWidget(dialog);
    // Hidden until the module is shown through ShowExplorer below.
    dialog->hide();
    // A variable changed here changes the active label: Save and the question at closing
    // keep the change.
    explorer->Services.VariablesChanged = [&Form] {
        // Without a design module there is no label to mark, and the change is simply not
        // reported.
        if (auto* design = dynamic_cast<designer::TGDIMediator*>(Form.mediator(shell::modDesign)))
            design->GdiFacade().MarkModified();
    };
    // The window and the service above are in place before Create starts the model.
    SetDataSourceExplorer(explorer);
    explorer->Create();

    auto mediator = std::make_unique<TDataSourceMediator>(Form, *explorer);
    // The object stays where it is when ownership passes to the caller, so this pointer remains
    // good after the return.
    TDataSourceMediator* module = mediator.get();
    dialog->homePage().SendCommand = [&Form](const QString& Sender, uint16_t Id) {
        // The command goes to the module that is current when the link is clicked, if there is
        // one.
        if (shell::TIhmMediator_Ge* current = Form.CurrentMediator())
            current->ExecuteCommand(Sender, Id);
    };
    // The main window's info button shows the tree panel back after its cross put it away;
    // other modules see the button as it was.
    auto* info = window->findChild<QToolButton*>(QStringLiteral("btnSpInfoView"));
    // The button's own icon is copied once at the start, so that it can be put back after the
    // arrow. A window without the button is accepted.
    const QIcon infoIcon = info != nullptr ? info->icon() : QIcon();
    const auto paintInfo = [info, infoIcon, dialog](bool Active) {
        // The arrow appears only while this module is shown and its panel is put away; otherwise
        // the original icon returns.
        if (info != nullptr)
            info->setIcon(Active && dialog->treePanelPutAway()
                              ? dialog->style()->standardIcon(QStyle::SP_ArrowRight)
                              : infoIcon);
    };
    // The argument is not needed: paintInfo asks the window for the panel's state.
    dialog->OnPanelHidden = [paintInfo](bool) { paintInfo(true); };
    // Leaving the module passes false, which also gives the button its own icon back for the
    // others.
    module->DsState().ShowExplorer = [dialog, paintInfo](bool Visible) {
        dialog->setVisible(Visible);
        paintInfo(Visible);
    };
    module->DsState().SetLinkPanelVisible = [window](const QString& Name, bool Visible) {
        // The label is looked up at each call, and a name that is not found is ignored.
        if (auto* link = window->findChild<QLabel*>(Name))
            link->setVisible(Visible);
    };
    module->DsState().PaintClickedLink = [window](const QString& Name) {
        if (auto* link = window->findChild<QLabel*>(Name)) {
            QPalette palette = link->palette();
            palette.setColor(QPalette::WindowText, Qt::white);
            link->setPalette(palette);
        }
    };
    module->OnUpdateView = [dialog] { dialog->UpdateView(); };
    dataFacadeMaker() = [] { return std::make_unique<TDataFacade>(); };
    return mediator;
}

} // namespace vantu::modules::datasource
