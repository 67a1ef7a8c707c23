/*
 * Shows the field chooser: two lists, four move buttons and a scope menu over a TFieldSelectState.
 * Clicks and drops never edit the lists directly; they change the state, and showState then
 * refills both lists from it. A move to the chosen list goes through the scope menu, so it happens
 * only once an entry is triggered, while a move back runs at once. Choices changes only on OK, so
 * a cancelled showing leaves the earlier picks as they were.
 */
#include "tablestore/connection/STFieldSelectForm.h"

#include "common/zUtils.h"
#include "common/zVntRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace vantu::tablestore {

namespace {

// Returns the widget with its own type, so naming can wrap the creation.
template <typename W> W* named(W* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

QString tr_(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

QIcon scopeIcon(int Icon) {
    return QApplication::style()->standardIcon(Icon == ImgPublicField ? QStyle::SP_DriveNetIcon
                                                                      : QStyle::SP_FileIcon);
}

// Walks by position, which gives the rows in ascending order whatever order they were selected in.
std::vector<int> selectedRows(const QListWidget& List) {
    std::vector<int> rows;
    for (int i = 0; i < List.count(); ++i)
        if (List.item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

// A list that starts drags by itself and takes drops only from its partner.
class TDropList : public QListWidget {
public:
    // Both callbacks are set by the dialog's constructor. Without Accepts every drop is refused.
    std::function<bool(const QObject*)> Accepts;
    std::function<void(const QPoint&)> Dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override {
        if (Accepts && Accepts(Event->source()))
            Event->acceptProposedAction();
        else
            Event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* Event) override {
        if (Accepts && Accepts(Event->source()))
            Event->acceptProposedAction();
        else
            Event->ignore();
    }
    void dropEvent(QDropEvent* Event) override {
        if (!Accepts || !Accepts(Event->source())) {
            Event->ignore();
            return;
        }
        // the lists move the fields themselves: the drag only says which
        Event->setDropAction(Qt::IgnoreAction);
        // Plain accept keeps the ignore action set above; acceptProposedAction would put the
        // proposed one back, and after a move action the source view would delete its dragged
        // items itself.
        Event->accept();
        if (Dropped)
            Dropped(Event->position().toPoint());
    }
};

} // namespace

TFFieldSelect::TFFieldSelect(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("FFieldSelect"));
    setWindowTitle(tr_("Field's dataset selection"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1 = named(new QLabel(tr_("Active dataset")), "Label1");
    ED_ActiveTable = named(new QLineEdit, "ED_ActiveTable");
    ED_ActiveTable->setReadOnly(true);
    Label2 = named(new QLabel(tr_("Fields")), "Label2");
    // The local keeps the TDropList type, which the QListWidget member hides; the callbacks at the
    // end of the constructor need it.
    auto* fields = named(new TDropList, "LB_Field");
    LB_Field = fields;
    LB_Field->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Label3 = named(new QLabel(tr_("Selected fields :")), "Label3");
    auto* selected = named(new TDropList, "LV_Selected");
    LV_Selected = selected;
    LV_Selected->setViewMode(QListView::ListMode);
    LV_Selected->setIconSize(QSize(16, 16));
    LV_Selected->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_Selected->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to follow setViewMode, because in Qt that call switches drag and drop off for the static
    // layout of list mode.
    for (QListWidget* list : {LB_Field, LV_Selected}) {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::IgnoreAction);
    }
    Label2->setBuddy(LB_Field);
    Label3->setBuddy(LV_Selected);
    // The buttons start disabled; ButtonStates enables them once the lists have content.
    const auto button = [](const char* Name, QStyle::StandardPixmap Pixmap, const char* Hint) {
        auto* b = named(new QToolButton, Name);
        b->setIcon(QApplication::style()->standardIcon(Pixmap));
        b->setToolTip(tr_(Hint));
        b->setEnabled(false);
        return b;
    };
    SB_Down = button("SB_Down", QStyle::SP_ArrowRight, "Add the selected fields");
    SB_DownAll = button("SB_DownAll", QStyle::SP_MediaSkipForward, "Add all the fields");
    SB_Up = button("SB_Up", QStyle::SP_ArrowLeft, "Remove the selected fields");
    SB_UpAll = button("SB_UpAll", QStyle::SP_MediaSkipBackward, "Remove all the fields");
    Ok = named(new QPushButton(tr_("OK")), "Ok");
    Cancel = named(new QPushButton(tr_("Cancel")), "Cancel");
    Ok->setDefault(true);
    pmScope = named(new QMenu(this), "pmScope");
    miPrivate =
        pmScope->addAction(scopeIcon(ImgPrivateField), tr_("Save with your document (private)"));
    miPrivate->setObjectName(QStringLiteral("miPrivate"));
    miPublic = pmScope->addAction(scopeIcon(ImgPublicField),
                                  tr_("Sharing this variable data with all documents (public)"));
    miPublic->setObjectName(QStringLiteral("miPublic"));

    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QToolButton* b : {SB_Down, SB_DownAll, SB_Up, SB_UpAll})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(ED_ActiveTable, 1, 0, 1, 3);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Label3, 2, 2);
    grid->addWidget(LB_Field, 3, 0);
    grid->addLayout(moves, 3, 1);
    grid->addWidget(LV_Selected, 3, 2);
    // Both lists share the extra width equally, and the button column between them keeps its
    // natural size.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    // Takes the larger of hint and minimum for each side: a hint of 350 by 300 opens at 400 by
    // 300.
    resize(layout->sizeHint().expandedTo(QSize(400, 265)));

    // MoveSelected is set before the menu opens, because the move runs later, from the menu entry,
    // and reads the flag then.
    connect(SB_Down, &QToolButton::clicked, this, [this] {
        MoveSelected = true;
        popScope(SB_Down, QPoint(0, SB_Down->height()));
    });
    connect(SB_DownAll, &QToolButton::clicked, this, [this] {
        MoveSelected = false;
        popScope(SB_DownAll, QPoint(0, SB_DownAll->height()));
    });
    // Moving back needs no scope, so there is no menu in between.
    connect(SB_Up, &QToolButton::clicked, this, [this] {
        MoveSelected = true;
        moveBack();
    });
    connect(SB_UpAll, &QToolButton::clicked, this, [this] {
        MoveSelected = false;
        moveBack();
    });
    // Button clicks and drops on the chosen list both end here; the entry supplies the scope,
    // MoveSelected the extent.
    connect(miPublic, &QAction::triggered, this, [this] { moveDown(ImgPublicField); });
    connect(miPrivate, &QAction::triggered, this, [this] { moveDown(ImgPrivateField); });
    connect(LB_Field, &QListWidget::itemSelectionChanged, this, [this] { ButtonStates(); });
    connect(LV_Selected, &QListWidget::itemSelectionChanged, this, [this] { ButtonStates(); });
    connect(Ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    fields->Accepts = [this](const QObject* Source) { return AcceptsDropOnFields(Source); };
    fields->Dropped = [this](const QPoint&) { DroppedOnFields(); };
    selected->Accepts = [this](const QObject* Source) { return AcceptsDropOnSelected(Source); };
    selected->Dropped = [this](const QPoint& Pos) { DroppedOnSelected(Pos); };
}

// Reads Choices, so fields confirmed earlier for this dataset come back as chosen, and moves of a
// cancelled showing are overwritten.
void TFFieldSelect::Prepare(const QString& Dataset, std::uint8_t DatasetKind,
                            const QStringList& Fields) {
    ED_ActiveTable->setText(Dataset);
    m_state.Prepare(Dataset, DatasetKind, Fields, Choices);
    showState();
}

// Fills both lists in the order of the state. Row n of a list must be element n of the state,
// since selectedRows passes bare row numbers to the moves; sorting a list widget would make them
// hit the wrong fields.
void TFFieldSelect::showState() {
    LB_Field->clear();
    LB_Field->addItems(m_state.Fields);
    LV_Selected->clear();
    for (const TChosenField& field : m_state.Chosen) {
        auto* item = new QListWidgetItem(scopeIcon(field.Icon), field.Name, LV_Selected);
        item->setData(Qt::UserRole, field.Icon);
    }
    // Refilling drops the selection, so the buttons are set again at the end.
    ButtonStates();
}

void TFFieldSelect::ButtonStates() {
    SB_Down->setEnabled(!LB_Field->selectedItems().isEmpty());
    SB_DownAll->setEnabled(LB_Field->count() > 0);
    SB_Up->setEnabled(!LV_Selected->selectedItems().isEmpty());
    SB_UpAll->setEnabled(LV_Selected->count() > 0);
}

void TFFieldSelect::popScope(QWidget* Anchor, const QPoint& Pos) {
    // the menu's choice makes the move; closing it otherwise moves nothing
    pmScope->popup(Anchor->mapToGlobal(Pos));
}

// The flag is turned round: the state expects "all", the dialog keeps "selected only". The rows
// are read before showState clears the lists.
void TFFieldSelect::moveDown(int Icon) {
    m_state.MoveDown(selectedRows(*LB_Field), !MoveSelected, Icon);
    showState();
}

void TFFieldSelect::moveBack() {
    m_state.MoveUp(selectedRows(*LV_Selected), !MoveSelected);
    showState();
}

// Compares the widget that started the drag. A drag from the list itself is refused, and so is one
// from another application, for which Qt gives a null source.
bool TFFieldSelect::AcceptsDropOnSelected(const QObject* Source) const {
    return Source == LB_Field;
}

bool TFFieldSelect::AcceptsDropOnFields(const QObject* Source) const {
    return Source == LV_Selected;
}

// The position of a drop on a list is relative to its viewport, so that is the anchor from which
// popScope maps to the screen.
void TFFieldSelect::DroppedOnSelected(const QPoint& Pos) {
    MoveSelected = true;
    popScope(LV_Selected->viewport(), Pos);
}

void TFFieldSelect::DroppedOnFields() {
    MoveSelected = true;
    moveBack();
}

// Stores before closing, so the caller finds the new choices as soon as the dialog returns. With
// nothing chosen, the dataset's entry disappears.
void TFFieldSelect::OkClick() {
    m_state.Store(Choices);
    accept();
}

void TFFieldSelect::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::tablestore
