/*
 * Shows a pane for stepping through the records behind a document's record fields and tells a
 * callback which record is current. SetFields has openRecords find the table or query of the
 * fields, ready its answer in the database layer, open it through TCommonsDM and hand the same
 * rows to the grid. m_row is the one cursor: the arrow buttons and the grid both change it, then
 * call moved, which updates the count and runs the callback. UpdateDims must follow whatever shows
 * or hides the grid, as the pane sizes itself by it. A small wrapper at the end offers the pane as
 * a shared IFieldNavigator.
 */
#include "vantu/modules/MFNavFieldDlg.h"

#include "common/ProgramState.h"
#include "common/controls/zUtilsGrid.h"
#include "common/zEnumDefs.h"
#include "common/zUtils.h"
#include "data/IData_IT.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/MRecordDelegate.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::modules {
namespace {

// The least width of the pane, in pixels.
constexpr int kPaneWidth = 210;

// A missing line and an empty value both give an empty string; openRecords treats the two alike.
QString lineValue(const QStringList& Lines, const QString& Name) {
    for (const QString& line : Lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace

// Module may be null: the program's module is then looked up at each opening, so the pane can be
// made before that module exists.
TFNavFieldDlg::TFNavFieldDlg(QWidget* Parent, TCommonsDM* Module)
    : QFrame(Parent), m_module(Module) {
    setObjectName(QStringLiteral("FNavFieldDlg"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(1);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    outer->addWidget(m_caption);

    m_navPanel = new QWidget(this);
    m_navPanel->setObjectName(QStringLiteral("NavPanel"));
    auto* nav = new QHBoxLayout(m_navPanel);
    nav->setContentsMargins(0, 0, 0, 0);
    m_navText = new QLabel(m_navPanel);
    m_navText->setObjectName(QStringLiteral("NavText"));
    m_navText->setWordWrap(true);
    m_navText->hide();
    nav->addWidget(m_navText);
    m_countPanel = new QWidget(m_navPanel);
    m_countPanel->setObjectName(QStringLiteral("CountPanel"));
    auto* count = new QHBoxLayout(m_countPanel);
    count->setContentsMargins(0, 0, 0, 0);
    m_details = new QToolButton(m_countPanel);
    m_details->setObjectName(QStringLiteral("btnDetails"));
    count->addWidget(m_details);
    nav->addWidget(m_countPanel);
    m_navigator = new QWidget(m_navPanel);
    m_navigator->setObjectName(QStringLiteral("dbnNavigator"));
    auto* buttons = new QHBoxLayout(m_navigator);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    // The position in these two arrays is the number dbnNavigatorClick receives, so their order
    // must match its cases.
    const char* const arrows[] = {"|<", "<", ">", ">|"};
    const char* const names[] = {"nbFirst", "nbPrior", "nbNext", "nbLast"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(m_navigator);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setText(QString::fromLatin1(arrows[i]));
        connect(button, &QToolButton::clicked, this, [this, i] { dbnNavigatorClick(i); });
        buttons->addWidget(button);
    }
    nav->addWidget(m_navigator);
    outer->addWidget(m_navPanel);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("dbgViewGrid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    // the cells read as the data-source grids write them: no exponent, "True"/"False"
    m_grid->setItemDelegate(new TRecordDelegate(m_grid));
    // Folded at first; the UpdateDims call below reads this state for the button text and the
    // size.
    m_grid->hide();
    // A double click reports its record even when that row is already current, which
    // gridRowChanged would pass over.
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& Index) { dbgViewGridChangeNode(Index.row()); });
    outer->addWidget(m_grid, 1);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblFilteredCount"));
    m_count->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_count);

    connect(m_details, &QToolButton::clicked, this, [this] { btnDetailsClick(); });
    UpdateDims();
    // An explicit hide keeps the pane from appearing together with its parent; it waits for
    // Show().
    QFrame::hide();
}

TFNavFieldDlg::~TFNavFieldDlg() = default;

// The callback is not told of the record already current. To hear of the first one it must be set
// before SetFields.
void TFNavFieldDlg::SetRecordChanged(TRecordChanged Callback) {
    m_onRecordChange = std::move(Callback);
}

void TFNavFieldDlg::SetFields(const QStringList& Names, const QString& Document,
                              const QString& PublicFile) {
    DocumentFile = Document;
    PublicStore = PublicFile;
    Fields = Names;
    if (!Fields.isEmpty()) {
        m_navText->hide();
        m_countPanel->show();
        m_details->show();
        m_navigator->show();
        m_grid->setVisible(GridWanted);
        // The first record is reported with Redraw false; later moves report true.
        if (UpdateGrid())
            moved(false);
        else
            m_count->setText(TranslateText(QStringLiteral("No Record Fields")));
    } else {
        m_caption->setText(TranslateText(QStringLiteral("No Dynamic Fields on Label")));
        m_countPanel->hide();
        m_details->hide();
        // Read before hide() changes it. isVisibleTo(this) asks about the grid's own state, which
        // isVisible() would give as false whenever the pane itself is hidden.
        GridWanted = m_grid->isVisibleTo(this);
        m_grid->hide();
        m_navigator->hide();
        m_navText->setText(TranslateText(QStringLiteral("Insert Record Fields for preview")) +
                           u'.');
        m_navText->show();
        m_count->clear();
    }
    UpdateDims();
}

// On failure the grid loses its model, so that it does not go on listing the records of earlier
// fields.
bool TFNavFieldDlg::UpdateGrid() {
    if (openRecords())
        return true;
    SetViewModel(*m_grid, nullptr);
    return false;
}

bool TFNavFieldDlg::openRecords() {
    // Everything is reset before the first early return, so a failed opening leaves no rows, no
    // pairs and a cursor of -1.
    Context.clear();
    m_pairs.clear();
    m_rows = nullptr;
    m_row = -1;
    TCommonsDM* module = m_module ? m_module : commonsDM();
    IData_IT* data = programState().DataIntf.get();
    if (!module || !module->Layer() || !data)
        return false;
    // A copy, because the call below rewrites the list in place while Fields must keep the names
    // as given. Entries that come back without "=" are not record variables and are left out of
    // m_pairs.
    QStringList names = Fields;
    data->GetContextFromDyn(names, DocumentFile, PublicStore, ctRecord, Context);
    // each record variable came back as "variable=field"
    for (const QString& name : names)
        if (name.contains(u'='))
            m_pairs << name;
    TableName = lineValue(Context, QStringLiteral("LTableName"));
    QueryName = lineValue(Context, QStringLiteral("QueryName"));
    // the context of the record variables' table or query, without the field of the first
    QStringList answer;
    for (const QString& line : Context)
        if (!line.startsWith(QLatin1String("FieldName="), Qt::CaseInsensitive))
            answer << line;
    // The context must name a source and either a table or a query; short of that there is no
    // answer to ask for.
    if (lineValue(Context, QStringLiteral("SourceName")).isEmpty() ||
        (TableName.isEmpty() && QueryName.isEmpty()))
        return false;
    // A query name wins when both are given. The same kind goes to InitAnswer and to Open.
    const std::uint8_t kind = QueryName.isEmpty() ? ctTable : ctQuery;
    // Must come before Open, which only binds an answer the layer has readied.
    const std::uint8_t code =
        module->Layer()->InitAnswer(kind, answer, programState().ApplicationHandle);
    if (code != 0 && code != 8)
        return false;
    // Naming the table makes Open start the layer's table answer. For a query no line is given,
    // and Open binds the query answer as InitAnswer left it. Neither case names a "DBType", so the
    // existing connection is kept.
    const QStringList values =
        kind == ctTable ? QStringList{QStringLiteral("TableName=") + TableName} : QStringList{};
    if (module->Open(values, kind) != coOpened)
        return false;
    // The rows belong to the module, not to the pane. Another opening through the same module
    // changes what this pointer shows.
    m_rows = kind == ctTable ? module->DS_Reponse() : module->dsQueryReponse();
    // the grid keeps its model (and its one selection model) from one update to the next
    SetViewModel(*m_grid, m_rows);
    // The selection model outlives an update, so a plain connect would add one more call of
    // gridRowChanged per move each time. The unique flag works with a member function, not with a
    // lambda.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFNavFieldDlg::gridRowChanged, Qt::UniqueConnection);
    AdjustGridScrollBars(*m_grid);
    m_caption->setText(
        TableName.isEmpty()
            ? TranslateText(QStringLiteral("Query")) + QStringLiteral(" : ") + QueryName
            : TranslateText(QStringLiteral("Table")) + QStringLiteral(" : ") + TableName);
    // -1 stands for no record, which the count shows as "0 / 0".
    m_row = recordCount() > 0 ? 0 : -1;
    showCount();
    return true;
}

// Fetches the remaining rows first, since rowCount() covers only those already read and the label
// needs the true total.
int TFNavFieldDlg::recordCount() {
    if (!m_rows)
        return 0;
    while (m_rows->canFetchMore({}))
        m_rows->fetchMore({});
    return m_rows->rowCount();
}

// The cursor counts from 0 and the label from 1: row 2 of ten records reads "3 / 10".
void TFNavFieldDlg::showCount() {
    m_count->setText(QString::number(m_row + 1) + QStringLiteral(" / ") +
                     QString::number(recordCount()));
}

// One pair of column heading and displayed value per column, or an empty record when the cursor is
// outside the rows. It checks against fetched rows only; moved calls showCount first, which
// fetches them all.
TNavigatorRecord TFNavFieldDlg::currentRecord() const {
    TNavigatorRecord record;
    if (!m_rows || m_row < 0 || m_row >= m_rows->rowCount())
        return record;
    for (int c = 0; c < m_rows->columnCount(); ++c)
        record.append(
            {m_rows->headerData(c, Qt::Horizontal).toString(), m_rows->index(m_row, c).data()});
    return record;
}

void TFNavFieldDlg::moved(bool Redraw) {
    showCount();
    if (m_onRecordChange)
        m_onRecordChange(m_pairs, Redraw, currentRecord());
}

// The cursor stops at both ends instead of wrapping. A click that cannot move, such as "<" on row
// 0, still reports the current record.
void TFNavFieldDlg::dbnNavigatorClick(int Button) {
    const int count = recordCount();
    if (count == 0)
        return;
    switch (Button) {
    case 0:
        m_row = 0;
        break;
    case 1:
        m_row = std::max(0, m_row - 1);
        break;
    case 2:
        m_row = std::min(count - 1, m_row + 1);
        break;
    case 3:
        m_row = count - 1;
        break;
    default:
        return; // the other buttons of a full navigator do nothing here
    }
    // m_row is already set here, so the grid's change signal finds the same row in gridRowChanged
    // and the move is not reported twice.
    if (m_grid->model())
        m_grid->setCurrentIndex(m_rows->index(m_row, 0));
    moved(true);
}

// Lets through only moves made in the grid itself. An invalid index comes when the grid loses its
// current row, for instance on a model reset.
void TFNavFieldDlg::gridRowChanged(const QModelIndex& Current) {
    if (Current.isValid() && Current.row() != m_row)
        dbgViewGridChangeNode(Current.row());
}

void TFNavFieldDlg::dbgViewGridChangeNode(int Row) {
    if (!m_rows || Row < 0 || Row >= recordCount())
        return;
    // Set before the grid is touched, for the same reason as in dbnNavigatorClick. After a click
    // from row 1 to row 4 the grid is already there, so only the cursor and the callback follow.
    m_row = Row;
    if (m_grid->currentIndex().row() != Row)
        m_grid->setCurrentIndex(m_rows->index(Row, 0));
    moved(true);
}

void TFNavFieldDlg::btnDetailsClick() {
    m_grid->setVisible(!m_grid->isVisibleTo(this));
    if (m_grid->isVisibleTo(this))
        AdjustGridScrollBars(*m_grid);
    UpdateDims();
}

// Fits the button text and the pane's size to whether the grid is unfolded. Folded, a hint of 180
// gives a width of 210; unfolded, a pane widened to 400 stays at 400.
void TFNavFieldDlg::UpdateDims() {
    const bool details = m_grid->isVisibleTo(this);
    m_details->setText(TranslateText(QStringLiteral("Details")) +
                       (details ? QStringLiteral(" <<") : QStringLiteral(" >>")));
    m_details->setToolTip(
        TranslateText(details ? QStringLiteral("Hide Details") : QStringLiteral("Show Details")));
    // Fixed before the layout is measured, so that the grid's height is part of the hint.
    if (details)
        m_grid->setFixedHeight(GridHeight);
    // Has the layout take in widgets just shown or hidden; the size hint read next depends on it.
    layout()->activate();
    const QSize hint = layout()->totalSizeHint();
    // hidden details keep the pane narrow; shown, the user may have widened it
    resize(details ? std::max({width(), kPaneWidth, hint.width()})
                   : std::max(kPaneWidth, hint.width()),
           hint.height());
}

// Another font changes what the labels and buttons need, so the pane is measured again once the
// base class has handled the event.
void TFNavFieldDlg::changeEvent(QEvent* Event) {
    QFrame::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        UpdateDims();
}

void TFNavFieldDlg::PlaceOver(QWidget* Control) {
    if (!Control || !parentWidget())
        return;
    // through screen coordinates: the control may lie in another window than the pane's
    const QRect client = Control->contentsRect();
    const QPoint inParent = parentWidget()->mapFromGlobal(Control->mapToGlobal(client.topLeft()));
    // A pane narrower than the control goes to its right edge, a wider one to its left. For a
    // control 500 wide at x 40, a pane of 210 lands at 330 and one of 600 at 40.
    const int left =
        width() < client.width() ? inParent.x() + client.width() - width() : inParent.x();
    move(left, inParent.y());
    raise();
}

// Raised as well, because a sibling widget could otherwise cover it.
void TFNavFieldDlg::Show() {
    QFrame::show();
    raise();
}

void TFNavFieldDlg::Hide() {
    QFrame::hide();
}

// Asks for the pane's own state: it is true after Show() even while the window around it is not on
// screen.
bool TFNavFieldDlg::IsVisible() const {
    return !isHidden();
}

QString TFNavFieldDlg::Caption() const {
    return m_caption->text();
}

QString TFNavFieldDlg::CountText() const {
    return m_count->text();
}

// Empty unless the hint text is the part on show, as the label keeps its old text when hidden.
QString TFNavFieldDlg::PanelText() const {
    return m_navText->isVisibleTo(this) ? m_navText->text() : QString();
}

bool TFNavFieldDlg::GridShown() const {
    return m_grid->isVisibleTo(this);
}

namespace {

// Either side may go first. The main window, as parent, deletes the pane with itself; the guarded
// pointer then turns null and each call here does nothing.
class TSharedNavigator : public IFieldNavigator {
public:
    explicit TSharedNavigator(QWidget* MainWindow) : m_pane(new TFNavFieldDlg(MainWindow)) {}
    // Takes the pane along when the window is still there; deleting a null pointer has no effect
    // when it is not.
    ~TSharedNavigator() override { delete m_pane.data(); }
    void SetFields(const QStringList& Names, const QString& DocumentFile,
                   const QString& PublicFile) override {
        if (m_pane)
            m_pane->SetFields(Names, DocumentFile, PublicFile);
    }
    void SetRecordChanged(TRecordChanged Callback) override {
        if (m_pane)
            m_pane->SetRecordChanged(std::move(Callback));
    }
    void PlaceOver(QWidget* Control) override {
        if (m_pane)
            m_pane->PlaceOver(Control);
    }
    void Show() override {
        if (m_pane)
            m_pane->Show();
    }
    void Hide() override {
        if (m_pane)
            m_pane->Hide();
    }
    bool IsVisible() const override { return m_pane && m_pane->IsVisible(); }

private:
    QPointer<TFNavFieldDlg> m_pane;
};

} // namespace

// The pane lives until the last holder of the pointer lets go or the main window is destroyed. It
// is made without a module, so it works on the one commonsDM() gives at each opening.
std::shared_ptr<IFieldNavigator> CreateFieldNavigator(QWidget* MainWindow) {
    return std::make_shared<TSharedNavigator>(MainWindow);
}

} // namespace vantu::modules
