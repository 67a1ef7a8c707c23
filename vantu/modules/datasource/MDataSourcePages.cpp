/*
 * Shows the records behind a data source in two widgets, a filter page and a query page, that work
 * through a module they do not create: its layer answers in lists of text lines and status codes,
 * its Open runs those lines, and its datasets feed the grids. The filter page holds a criteria
 * grid whose value cells write changes to the layer, with a pop-up picker listing a field's
 * distinct values. Refresh must come before Toggle on either page, because it stores the context,
 * detaches the old model and opens the unfiltered or original answer. Toggle then switches on
 * m_active between the narrowed or activated answer and the plain one.
 */
#include "vantu/modules/datasource/MDataSourcePages.h"

#include "common/zUtils.h"
#include "common/zWaitCursor.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/ITablestore_It.h"

#include <QAbstractProxyModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::modules::datasource {

namespace {

constexpr int HeaderHeight = 20;
constexpr int RowHeight = 15;

// The rows' and the header's heights, at least as tall as the font in use needs.
int rowHeight(const QWidget& Widget) {
    // A 12-pixel font height gives 16 and beats the constant 15; a 10-pixel one gives 14, so 15
    // stays.
    return std::max(RowHeight, Widget.fontMetrics().height() + 4);
}
int headerHeight(const QWidget& Widget) {
    return std::max(HeaderHeight, Widget.fontMetrics().height() + 6);
}
// The shares add up to 100 and serve both the header and the criteria rows, which keeps titles and
// cells aligned.
constexpr int ColumnPercents[5] = {10, 25, 12, 10, 43};
// The shared image list's lights: filter off, filter on.
constexpr int LightOff = 191;
constexpr int LightOn = 192;

// The first line whose trimmed name matches wins, whatever its case; only the first equals sign
// splits, so "originalsql =a=b" yields "a=b". The value is not trimmed, and a missing name gives a
// null string.
QString valueOf(const QStringList& Lines, const QString& Name) {
    for (const QString& line : Lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

// A line without an equals sign comes back whole, while "Field=A=B" gives "A=B".
QString afterEquals(const QString& Line) {
    const qsizetype equals = Line.indexOf(u'=');
    return equals >= 0 ? Line.mid(equals + 1) : Line;
}

// Every row of an answer, also those a lazy model has not fetched yet.
int rowsOf(QAbstractItemModel* Model) {
    if (Model == nullptr)
        return 0;
    // A lazy model counts only fetched rows in rowCount, so it is drained first; on a large answer
    // this loads the whole result.
    while (Model->canFetchMore(QModelIndex()))
        Model->fetchMore(QModelIndex());
    return Model->rowCount();
}

QTableView* recordsGrid(QWidget* Parent) {
    auto* grid = new QTableView(Parent);
    // A view does not take ownership of its delegate, so the grid is also made its parent to free
    // it.
    grid->setItemDelegate(new TRecordDelegate(grid));
    grid->setObjectName(QStringLiteral("dbgViewGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

void fitGrid(QTableView& Grid) {
    // Columns are sized to their contents first; the last one then takes whatever width is left
    // over.
    Grid.resizeColumnsToContents();
    Grid.horizontalHeader()->setStretchLastSection(true);
}

QPixmap light(bool On) {
    QPixmap picture(16, 16);
    // A new pixmap's pixels are undefined until filled, and the corners around the circle must
    // stay see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(On ? QColor(0x30, 0xc0, 0x40) : QColor(0x90, 0x90, 0x90));
    painter.setPen(Qt::darkGray);
    painter.drawEllipse(2, 2, 12, 12);
    return picture;
}

} // namespace

// ---- Value edit ----

TFieldEdit::TFieldEdit(QWidget* Parent, int Row) : QLineEdit(Parent), m_row(Row) {
    setFrame(false);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    QFont bold = m_button->font();
    bold.setBold(true);
    m_button->setFont(bold);
    // Without its own cursor the button would inherit the text cursor of the line edit around it.
    m_button->setCursor(Qt::ArrowCursor);
    m_button->hide();
}

void TFieldEdit::SetFieldType(TFldTypes Kind) {
    m_kind = Kind;
    // The line edit does not own its validator, so the edit is passed as parent and frees it on
    // destruction.
    setValidator(new TFieldValidator(Kind, this));
}

void TFieldEdit::SetEditable(bool Editable) {
    setReadOnly(!Editable);
    // Under NoContextMenu a right click on a read-only cell is passed on to the parent widget.
    setContextMenuPolicy(Editable ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void TFieldEdit::mousePressEvent(QMouseEvent* Event) {
    // The base class places the text cursor before the callback runs; in the criteria grid that
    // callback moves the seek button to this cell.
    QLineEdit::mousePressEvent(Event);
    if (Editable() && OnClick)
        OnClick();
}

void TFieldEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    if (Editable() && OnExit)
        OnExit();
}

void TFieldEdit::resizeEvent(QResizeEvent* Event) {
    QLineEdit::resizeEvent(Event);
    // The button covers the rightmost 15 pixels at full height: in an edit 100 wide it starts at
    // 85. It is a child outside any layout, so it has to be placed again on each resize.
    m_button->setGeometry(width() - 15, 0, 15, height());
}

// ---- Value picker ----

TzSeekValueDg::TzSeekValueDg(QAbstractItemModel* Values, QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("TzSeekValueDg"));
    // The picker is a window of its own, not a panel inside the grid, hence the global coordinates
    // that SeekValues uses to place it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    edSeekEdit = new QLineEdit(this);
    edSeekEdit->setObjectName(QStringLiteral("edSeekEdit"));
    dbgValues = new QTableView(this);
    dbgValues->setObjectName(QStringLiteral("dbgValues"));
    // The view does not own this model. The criteria grid passes the module's select dataset,
    // which SeekValues refills before showing the picker.
    dbgValues->setModel(Values);
    dbgValues->setItemDelegate(new TRecordDelegate(dbgValues));
    dbgValues->horizontalHeader()->hide();
    dbgValues->verticalHeader()->hide();
    dbgValues->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(edSeekEdit);
    layout->addWidget(dbgValues);
    connect(dbgValues, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { Pick(i); });
    connect(edSeekEdit, &QLineEdit::textEdited, this, [this](const QString& t) { seek(t); });
}

void TzSeekValueDg::Pick(const QModelIndex& Index) {
    // The value comes from column 0 whichever cell was double-clicked, and is copied out before
    // the window hides and the callback runs.
    const QString value = Index.siblingAtColumn(0).data().toString();
    hide();
    if (OnValueSelected)
        OnValueSelected(value);
}

void TzSeekValueDg::changeEvent(QEvent* Event) {
    QDialog::changeEvent(Event);
    // Activation changes fire on gaining focus as well as losing it; only the loss closes the
    // picker, so clicking elsewhere dismisses it without choosing a value.
    if (Event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        hide();
}

// Moves the selection to the first row that starts with the typed text, ignoring case: "be" over
// Alpha, Beta, Bern stops at Beta. Empty text or no match leaves the selection where it was, and
// nothing is stored until a double click.
void TzSeekValueDg::seek(const QString& Text) {
    QAbstractItemModel* values = dbgValues->model();
    if (values == nullptr || Text.isEmpty())
        return;
    const int rows = rowsOf(values);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = values->index(r, 0);
        if (index.data().toString().startsWith(Text, Qt::CaseInsensitive)) {
            dbgValues->setCurrentIndex(index);
            dbgValues->scrollTo(index);
            return;
        }
    }
}

// ---- Criteria grid ----

TzFilterComboGrid::TzFilterComboGrid(TCommonsDM& Module, QWidget* Parent)
    : QWidget(Parent), m_module(Module) {
    setObjectName(QStringLiteral("TzFilterComboGrid"));
    m_picker = new TzSeekValueDg(m_module.DS_Select(), this);
    // setText does not emit textEdited, so a picked value has to be stored and announced by hand.
    // Storing comes first, so the layer already holds the new value when the listener reacts.
    // Picking the value already shown does nothing.
    m_picker->OnValueSelected = [this](const QString& Value) {
        if (m_current == nullptr || m_current->text() == Value)
            return;
        m_current->setText(Value);
        StoreValue(*m_current);
        if (OnValueEdited)
            OnValueEdited();
    };
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("Header"));
    m_header->setAutoFillBackground(true);
    QPalette grey = m_header->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    grey.setColor(QPalette::WindowText, Qt::white);
    m_header->setPalette(grey);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_outer.SetColumnPercent(0, 100);
    // The outer layer has one column: row 0 is the header at fixed height, row 1 the scroll area,
    // whose height SetSize works out.
    m_outer.SetRowPixels(0, headerHeight(*this));
    m_outer.Place(this, m_header, 0, 0);
    m_outer.Place(this, m_scroll, 0, 1);
    m_headerLayer.SetRowPixels(0, headerHeight(*this));
    const QString titles[5] = {QString(), QStringLiteral("Field Name"), QStringLiteral("Condition"),
                               QStringLiteral("Sort"), QStringLiteral("Value")};
    for (int c = 0; c < 5; ++c) {
        m_headerLayer.SetColumnPercent(c, ColumnPercents[c]);
        auto* title = new QLabel(TranslateText(titles[c]), m_header);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_headerLayer.Place(m_header, title, c, 0);
        m_titles[c] = title;
    }
    fitTitles();
}

TzFilterComboGrid::~TzFilterComboGrid() = default;

// InitAnswer runs before buildRows, which then asks the same layer for its criteria. Codes 0 and 8
// make the values editable; with another code the rows are still built, but read-only. Without a
// layer the present rows stay.
void TzFilterComboGrid::Load(const QStringList& FilterLines) {
    ITablestore_It* layer = m_module.Layer();
    if (layer == nullptr)
        return;
    QStringList table;
    layer->GetTableFromFilter(FilterLines, table);
    TableName = table.value(0);
    const uint8_t code = layer->InitAnswer(ctFilter, FilterLines, 0);
    buildRows(code == 0 || code == 8);
}

void TzFilterComboGrid::Clear() {
    TableName.clear();
    clearRows();
}

void TzFilterComboGrid::clearRows() {
    for (TFieldEdit* edit : Edits)
        delete edit;
    // Deleting an edit removes it from its parent m_rows, so the later deletion of m_rows does not
    // free it twice. The list and m_current are emptied so that nothing keeps pointing at deleted
    // edits.
    Edits.clear();
    FieldNames.clear();
    m_current = nullptr;
    m_picker->hide();
    // takeWidget hands ownership of the rows back to the caller, which is why they are deleted
    // here.
    m_scroll->takeWidget();
    delete m_rows;
    m_rows = nullptr;
    m_rowLayer.reset();
}

// Needs a layer, since it is used here without a null check; Load tests for it. Edits is filled
// row by row with five cells per criterion, so column c of criterion i sits at i * 5 + c, and
// SetValue depends on that order.
void TzFilterComboGrid::buildRows(bool Editable) {
    ITablestore_It* layer = m_module.Layer();
    QStringList criteria;
    layer->GetCriterList(criteria);
    clearRows();
    m_rows = new QWidget;
    const int count = int(criteria.size());
    // One spare row follows the criteria, and the minimum height below counts it too: three
    // criteria at 18 pixels make 72.
    m_rowLayer = std::make_unique<TGridLayer>(count + 1, 5);
    for (int c = 0; c < 5; ++c)
        m_rowLayer->SetColumnPercent(c, ColumnPercents[c]);
    for (int r = 0; r <= count; ++r)
        m_rowLayer->SetRowPixels(r, rowHeight(*this));
    for (int i = 0; i < count; ++i) {
        QStringList infos;
        layer->GetCriterInfos(i, infos);
        const QColor first = i % 2 == 0 ? QColor(0xF9, 0xE9, 0xD0) : QColor(0xFD, 0xF7, 0xE7);
        const QColor rest = i % 2 == 0 ? QColor(0xE2, 0xEE, 0xF1) : QColor(0xF7, 0xF5, 0xF4);
        for (int c = 0; c < 5; ++c) {
            auto* edit = new TFieldEdit(m_rows, i);
            // A missing info line gives an empty cell rather than an error, because value(c)
            // returns an empty string out of range.
            edit->setText(afterEquals(infos.value(c)));
            // "Entered" holds the text last stored; StoreValue compares against it to tell a real
            // change from a mere visit.
            edit->setProperty("Entered", edit->text());
            QPalette colours = edit->palette();
            colours.setColor(QPalette::Base, c == 0 ? first : rest);
            edit->setPalette(colours);
            // Cells start read-only; only the last one of a row, the value, is unlocked further
            // down, and only when Editable is set.
            edit->SetEditable(false);
            m_rowLayer->Place(m_rows, edit, c, i);
            Edits.push_back(edit);
        }
        FieldNames << afterEquals(infos.value(1));
        TFieldEdit* value = Edits.back();
        value->setObjectName(QStringLiteral("Value%1").arg(i));
        if (!Editable)
            continue;
        value->SetEditable(true);
        const QString kind = afterEquals(criteria[i]);
        // The bytes need a name of their own because the string_view below points into them. A
        // kind that matches no identifier becomes ftUnknown.
        const QByteArray latin = kind.trimmed().toLatin1();
        value->SetFieldType(
            EnumFromIdentifier<TFldTypes>(std::string_view(latin.constData(), size_t(latin.size())))
                .value_or(ftUnknown));
        // Hiding the other buttons first leaves at most one visible, and it belongs to m_current,
        // the cell that SeekValues and the picker work on.
        value->OnClick = [this, value] {
            for (TFieldEdit* e : Edits)
                e->SeekButton()->hide();
            value->SeekButton()->show();
            m_current = value;
        };
        connect(value, &QLineEdit::textEdited, this, [this] {
            if (OnValueEdited)
                OnValueEdited();
        });
        // leaving the edit stores its text when it changed, a blank or half-typed one too
        value->OnExit = [this, value] { StoreValue(*value); };
        // This covers the Enter key. Leaving the cell may trigger both this and OnExit; the second
        // call finds "Entered" already equal to the text and returns.
        connect(value, &QLineEdit::editingFinished, this, [this, value] { StoreValue(*value); });
        connect(value->SeekButton(), &QToolButton::clicked, this, [this] { SeekValues(); });
    }
    // the rows take the scroll box's width; their layer follows each of their resizes
    m_rows->setMinimumHeight((count + 1) * rowHeight(*this));
    // The event filter lays the cells out again whenever the scroll area changes the width of the
    // rows.
    m_rows->installEventFilter(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_rows);
    m_rowLayer->ApplyLayout(m_rows);
}

void TzFilterComboGrid::StoreValue(TFieldEdit& Edit) {
    if (Edit.text() == Edit.property("Entered").toString())
        return;
    const TWaitCursor busy;
    // The baseline moves before the layer and the listener are called, so a repeated call for the
    // same text stops at the test above.
    Edit.setProperty("Entered", Edit.text());
    if (ITablestore_It* layer = m_module.Layer())
        layer->SetCriterValue(Edit.Row(), Edit.text());
    if (OnCriterChanged)
        OnCriterChanged(Edit.Row(), Edit.text());
}

void TzFilterComboGrid::ShowFilter(const QString& Name) {
    // The filter name is appended to a copy, so Context itself stays free of it and serves the
    // next name as well.
    Load(QStringList(Context) << QStringLiteral("FilterName=") + Name);
}

bool TzFilterComboGrid::SetValue(int Index, const QString& Value) {
    // The value cell is the fifth of its row: index 2 gives 14. A negative index would wrap in
    // this unsigned sum, so the test below checks Index itself first.
    const size_t at = size_t(Index) * 5 + 4;
    if (Index < 0 || at >= Edits.size() || !Edits[at]->Editable())
        return false;
    Edits[at]->setText(Value);
    // Unlike typing or picking, this path does not call OnValueEdited, so an active filter is not
    // switched off by it.
    StoreValue(*Edits[at]);
    return true;
}

void TzFilterComboGrid::SeekValues() {
    ITablestore_It* layer = m_module.Layer();
    if (m_current == nullptr || layer == nullptr)
        return;
    const QString field = FieldNames.value(m_current->Row());
    QStringList select;
    const uint8_t code = layer->GetDistinctValues({TableName, field}, select);
    if (code != 0 && code != 8)
        return;
    // Only code 0 runs the returned select, and the picker stays closed if that fails; code 8 goes
    // straight to the picker.
    if (code == 0 && m_module.RunSelect(select) != TSelectResult::srSelected)
        return;
    QTableView* values = m_picker->dbgValues;
    values->resizeColumnToContents(0);
    // The column is never narrower than 86: a content width of 60 gives 86, a window of 112 and a
    // seek edit of 107.
    const int width = std::max(values->columnWidth(0), 86);
    values->setColumnWidth(0, width);
    m_picker->resize(width + 26, 200);
    m_picker->edSeekEdit->setFixedWidth(width + 21);
    m_picker->move(m_current->mapToGlobal(QPoint(0, m_current->height())));
    m_picker->show();
}

void TzFilterComboGrid::SetSize(int Width, int Height) {
    // A resize that changes the size leads back here through resizeEvent; the second call asks for
    // the size already in force, which ends the loop.
    resize(Width, Height);
    m_outer.SetRowPixels(0, headerHeight(*this));
    // The scroll area gets what the header leaves, 180 of 200 with a 20-pixel header, and zero
    // rather than a negative height when the grid is too low.
    m_outer.SetRowPixels(1, std::max(Height - headerHeight(*this), 0));
    m_outer.ApplyLayout(this);
    m_headerLayer.ApplyLayout(m_header);
    if (m_rows != nullptr && m_rowLayer)
        m_rowLayer->ApplyLayout(m_rows);
}

bool TzFilterComboGrid::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == m_rows && Event->type() == QEvent::Resize && m_rowLayer)
        m_rowLayer->ApplyLayout(m_rows);
    // The event is passed on, not swallowed, so the rows widget still handles its own resize.
    return QWidget::eventFilter(Watched, Event);
}

// The columns take shares of the width: the grid is never so narrow that a title is cut in
// the font in use.
void TzFilterComboGrid::fitTitles() {
    int width = 0;
    for (int c = 0; c < 5; ++c)
        if (m_titles[c] != nullptr && !m_titles[c]->text().isEmpty())
            width = std::max(width,
                             ((m_titles[c]->sizeHint().width() + 4) * 100 + ColumnPercents[c] - 1) /
                                 ColumnPercents[c]);
    setMinimumWidth(width);
}

void TzFilterComboGrid::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        fitTitles();
}

void TzFilterComboGrid::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    SetSize(width(), height());
}

// ---- Filter page ----

TDataSourceFilterDg::TDataSourceFilterDg(TCommonsDM& Module, QWidget* Parent)
    : QWidget(Parent), m_module(Module) {
    setObjectName(QStringLiteral("TDataSourceFilterDg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* upper = new QWidget(this);
    upper->setObjectName(QStringLiteral("panUpper"));
    auto* upperLayout = new QHBoxLayout(upper);
    lblTableName = new QLabel(upper);
    lblTableName->setObjectName(QStringLiteral("lblTableName"));
    bbtActivate = new QPushButton(TranslateText(QStringLiteral("Activate")), upper);
    bbtActivate->setObjectName(QStringLiteral("bbtActivate"));
    upperLayout->addWidget(lblTableName, 1);
    upperLayout->addWidget(bbtActivate);
    panCriters = new QWidget(this);
    panCriters->setObjectName(QStringLiteral("panCriters"));
    panCriters->setMinimumHeight(100);
    auto* critersLayout = new QVBoxLayout(panCriters);
    critersLayout->setContentsMargins(0, 0, 0, 0);
    Criteria = new TzFilterComboGrid(m_module, panCriters);
    critersLayout->addWidget(Criteria);
    // Once a value is edited the shown rows no longer match the criteria, so an active filter is
    // switched off and the user has to activate it again.
    Criteria->OnValueEdited = [this] {
        if (m_active)
            Toggle();
    };
    dbgViewGrid = recordsGrid(this);
    auto* lower = new QWidget(this);
    lower->setObjectName(QStringLiteral("panLower"));
    auto* lowerLayout = new QHBoxLayout(lower);
    sbLightIndicator = new QLabel(lower);
    sbLightIndicator->setObjectName(QStringLiteral("sbLightIndicator"));
    lblFilteredCount = new QLabel(lower);
    lblFilteredCount->setObjectName(QStringLiteral("lblFilteredCount"));
    lowerLayout->addWidget(sbLightIndicator);
    lowerLayout->addWidget(lblFilteredCount, 1);
    layout->addWidget(upper);
    layout->addWidget(panCriters);
    layout->addWidget(dbgViewGrid, 1);
    layout->addWidget(lower);
    connect(bbtActivate, &QPushButton::clicked, this, [this] { Toggle(); });
    drawIndicator();
}

void TDataSourceFilterDg::drawIndicator() {
    // The property and the painted pixmap both follow m_active, so this must run after each change
    // of that flag.
    sbLightIndicator->setProperty("ImageIndex", m_active ? LightOn : LightOff);
    sbLightIndicator->setPixmap(light(m_active));
}

void TDataSourceFilterDg::showOff() {
    m_active = false;
    bbtActivate->setText(TranslateText(QStringLiteral("Activate")));
    // Reads Total as last counted by Refresh, giving for example "120 elements in totality"; Total
    // must therefore be set before this call.
    lblFilteredCount->setText(QStringLiteral("%1 %2 %3")
                                  .arg(Total)
                                  .arg(TranslateText(QStringLiteral("elements")),
                                       TranslateText(QStringLiteral("in totality"))));
    drawIndicator();
}

// The layer's filter is lifted first, so the answer opened below and the Total counted from it
// cover the unfiltered records. If the answer cannot be read or opened, the grid stays empty,
// Total is 0 and the count label blank.
void TDataSourceFilterDg::Refresh(const QStringList& Context, TCtxtType Kind) {
    ITablestore_It* layer = m_module.Layer();
    m_active = false;
    if (layer != nullptr)
        layer->UnFilter();
    bbtActivate->setText(TranslateText(QStringLiteral("Activate")));
    lblFilteredCount->clear();
    drawIndicator();
    m_context = Context;
    QStringList table;
    if (layer != nullptr)
        layer->GetTableFromFilter(Context, table);
    const bool named = !table.isEmpty() && !table.first().isEmpty();
    m_table = named ? table.first() : TranslateText(QStringLiteral("No table name"));
    // The grid lets go of the dataset before the old answer is freed and a new one opened into it.
    dbgViewGrid->setModel(nullptr);
    Total = 0;
    QStringList lines;
    if (layer != nullptr) {
        layer->FreeAnswer();
        if (layer->ReadAnswer(uint8_t(Kind), Context, lines, 0) == 0 &&
            m_module.Open(lines, 1) == coOpened) {
            dbgViewGrid->setModel(m_module.DS_Reponse());
            Total = rowsOf(m_module.DS_Reponse());
            fitGrid(*dbgViewGrid);
            showOff();
        }
    }
    // the criteria open the filter's answer the switch then narrows; a filter without a table
    // has none to show
    if (named)
        Criteria->Load(Context);
    else
        Criteria->Clear();
    lblTableName->setText(TranslateText(QStringLiteral("Table")) + u' ' + m_table);
    Criteria->SetSize(panCriters->width(), panCriters->height());
}

void TDataSourceFilterDg::Toggle() {
    ITablestore_It* layer = m_module.Layer();
    if (layer == nullptr)
        return;
    // Taken from the module's TableName at the moment of the switch, not from the name shown in
    // the label.
    const QStringList table{QStringLiteral("TableName=") + m_module.TableName};
    if (m_active) {
        // Lifting the filter alone does not refresh the grid; the table has to be opened again to
        // bring back its records.
        layer->UnFilter();
        m_module.Open(table, 1);
        showOff();
        return;
    }
    const TWaitCursor busy;
    QString expression;
    if (layer->ApplyFilter(expression) != 0) {
        // a value that does not suit its field's kind: every record stays shown
        layer->UnFilter();
        m_module.Open(table, 1);
        showOff();
        BeepMessageDlg(TranslateText(QStringLiteral("The filter cannot be applied: a value does "
                                                    "not suit the kind of its field.")),
                       mtWarning);
        return;
    }
    m_active = true;
    m_module.Open(table, 1);
    // The grid keeps the dataset that Refresh gave it, so reopening is enough here and only the
    // rows are counted. Total still holds the unfiltered count, giving "12 filtered elements / 120
    // in totality".
    const int filtered = rowsOf(m_module.DS_Reponse());
    bbtActivate->setText(TranslateText(QStringLiteral("Deactivate")));
    lblFilteredCount->setText(QStringLiteral("%1 %2 / %3 %4")
                                  .arg(filtered)
                                  .arg(TranslateText(QStringLiteral("filtered elements")))
                                  .arg(Total)
                                  .arg(TranslateText(QStringLiteral("in totality"))));
    drawIndicator();
}

void TDataSourceFilterDg::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Criteria->SetSize(panCriters->width(), panCriters->height());
}

// ---- Query page ----

TDataSourceQueryDg::TDataSourceQueryDg(TCommonsDM& Module, QWidget* Parent)
    : QWidget(Parent), m_module(Module) {
    setObjectName(QStringLiteral("TDataSourceQueryDg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    paTopText = new QLabel(TranslateText(QStringLiteral("Query")), bar);
    paTopText->setObjectName(QStringLiteral("paTopText"));
    btnActivate = new QPushButton(TranslateText(QStringLiteral("Activate")), bar);
    btnActivate->setObjectName(QStringLiteral("btnActivate"));
    barLayout->addWidget(paTopText, 1);
    barLayout->addWidget(btnActivate);
    MemoSQL = new QPlainTextEdit(this);
    MemoSQL->setObjectName(QStringLiteral("MemoSQL"));
    MemoSQL->setReadOnly(true);
    MemoSQL->setMaximumHeight(90);
    dbgViewGrid = recordsGrid(this);
    layout->addWidget(bar);
    layout->addWidget(MemoSQL);
    layout->addWidget(dbgViewGrid, 1);
    connect(btnActivate, &QPushButton::clicked, this, [this] { Toggle(); });
}

void TDataSourceQueryDg::Refresh(const QStringList& Context, TCtxtType Kind) {
    // The context is kept because Toggle reopens the same query through open() when it resets.
    m_context = Context;
    m_kind = Kind;
    open();
}

void TDataSourceQueryDg::open() {
    // The grid is detached before the module's dataset is reopened, and an early return below
    // therefore leaves it empty.
    dbgViewGrid->setModel(nullptr);
    m_active = false;
    ITablestore_It* layer = m_module.Layer();
    if (layer == nullptr)
        return;
    QStringList lines;
    const uint8_t code = layer->ReadAnswer(ctQuery, m_context, lines, 0);
    if (code != 0 && code != 8) {
        // When the query cannot be read, its original text is still shown and the button hidden,
        // as there is nothing to activate.
        MemoSQL->setPlainText(valueOf(lines, QStringLiteral("OriginalSQL")));
        btnActivate->hide();
        return;
    }
    if (m_module.Open(lines, 3) != coOpened) {
        MemoSQL->setPlainText(valueOf(lines, QStringLiteral("OriginalSQL")));
        btnActivate->hide();
        return;
    }
    // a query that opened by itself needs no values
    m_active = m_module.dsQueryReponse()->columnCount() > 0;
    btnActivate->setText(TranslateText(QStringLiteral("Activate")));
    // The button is offered only when the query returned no columns on its own and still has to be
    // activated.
    btnActivate->setVisible(!m_active);
    showResults();
}

void TDataSourceQueryDg::showResults() {
    QAbstractItemModel* rows = m_module.dsQueryReponse();
    // An answer without columns detaches the grid instead of showing an empty frame. The text
    // comes from the module's SQL, so it must be read after Open.
    dbgViewGrid->setModel(rows->columnCount() > 0 ? rows : nullptr);
    MemoSQL->setPlainText(m_module.SQL.join(u'\n'));
    fitGrid(*dbgViewGrid);
}

bool TDataSourceQueryDg::FocusField(const QString& Name) {
    const QAbstractItemModel* rows = dbgViewGrid->model();
    if (rows == nullptr)
        return false;
    for (int c = 0; c < rows->columnCount(); ++c)
        if (rows->headerData(c, Qt::Horizontal).toString().compare(Name, Qt::CaseInsensitive) ==
            0) {
            // Keeps the current row and changes only the column; with no current cell the row is
            // -1 and becomes 0. In an answer without rows the index is invalid, its column reads
            // -1, and the method returns false.
            dbgViewGrid->setCurrentIndex(
                rows->index(std::max(dbgViewGrid->currentIndex().row(), 0), c));
            dbgViewGrid->scrollTo(dbgViewGrid->currentIndex());
            return dbgViewGrid->currentIndex().column() == c;
        }
    return false;
}

void TDataSourceQueryDg::Toggle() {
    ITablestore_It* layer = m_module.Layer();
    if (layer == nullptr)
        return;
    if (m_active) {
        m_active = false;
        btnActivate->setText(TranslateText(QStringLiteral("Activate")));
        dbgViewGrid->setModel(nullptr);
        // Resetting reads the query afresh. If it does not open by itself, m_active is false and
        // the nested call takes the activation path below, so the recursion goes one level deep.
        open();
        if (!m_active)
            Toggle();
        return;
    }
    // Set in advance and withdrawn in the block below if activation fails.
    m_active = true;
    QStringList lines;
    {
        const TWaitCursor busy;
        const uint8_t code = layer->ActivateQuery(lines, 0);
        // The order of the tests matters: the lines are opened only after an accepted code, and
        // columns are counted only on an opened answer. An answer without columns counts as not
        // activated.
        if ((code != 0 && code != 8) || m_module.Open(lines, 3) != coOpened ||
            m_module.dsQueryReponse()->columnCount() == 0)
            m_active = false;
    }
    if (m_active)
        btnActivate->setText(TranslateText(QStringLiteral("Reset")));
    // Runs after a failure too, so the grid and the SQL text reflect what the module holds now;
    // the wait cursor has already ended with its block.
    showResults();
}

} // namespace vantu::modules::datasource
