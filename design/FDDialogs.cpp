/*
 * Builds the windows through which the form designer asks for alignment, sizes and tab order. The
 * modal dialogs just gather input: the designer runs them and, once they are accepted, reads the
 * radio buttons, the edit texts or the order of the list. The alignment palette acts at once
 * instead, calling its owner's AlignControls with the mode numbers that the Alignment dialog's
 * radio positions also stand for. In the tab order dialog the list receives Qt's drag events and
 * passes them on to the dialog, which holds the target row and moves the items.
 */
#include "design/FDDialogs.h"

#include "design/FDMain.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::design {

// ---- TFDRadioGroup ----

TFDRadioGroup::TFDRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(caption, this);
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        // The button's id is its position in items, which makes the checked id usable as the item
        // index.
        m_group->addButton(b, i);
        m_buttons << b;
        layout->addWidget(b);
    }
    layout->addStretch();
    // The first item starts checked, so ItemIndex is valid at once. For an empty list no button is
    // found and the index stays -1.
    SetItemIndex(0);
}

int TFDRadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

void TFDRadioGroup::SetItemIndex(int index) {
    // An index without a button is ignored and the present choice stays.
    if (QAbstractButton* b = m_group->button(index))
        b->setChecked(true);
}

QRadioButton* TFDRadioGroup::Button(int index) const {
    // The value call gives null for an index outside the list.
    return m_buttons.value(index);
}

namespace {

// Creates the two buttons, stores them in the caller's members through the references, and ties
// them to accept and reject, whose result the designer tests after exec. The name of the OK button
// is passed in because the dialogs spell it differently: btnOk and btnOK.
void addOkCancel(QDialog* dialog, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                 const char* okName) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QLatin1String(okName));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace

// ---- TfrmAlign ----

TfrmAlign::TfrmAlign(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAlign"));
    setWindowTitle(QStringLiteral("Alignment"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    // The order of the captions is a contract: the position goes to AlignControls as the mode,
    // from 0 for no change to 5 for centring in the window. Moving a caption would change what its
    // choice does. The vertical group follows the same order.
    rgrHorizontal =
        new TFDRadioGroup(QStringLiteral("Horizontal"),
                          {QStringLiteral("&No change"), QStringLiteral("&Left sides"),
                           QStringLiteral("&Centers"), QStringLiteral("&Right sides"),
                           QStringLiteral("&Space equally"), QStringLiteral("Center in &window")},
                          this);
    rgrHorizontal->setObjectName(QStringLiteral("rgrHorizontal"));
    rgrVertical =
        new TFDRadioGroup(QStringLiteral("Vertical"),
                          {QStringLiteral("No chan&ge"), QStringLiteral("&Tops"),
                           QStringLiteral("C&enters"), QStringLiteral("&Bottoms"),
                           QStringLiteral("Space e&qually"), QStringLiteral("Center &in &window")},
                          this);
    rgrVertical->setObjectName(QStringLiteral("rgrVertical"));
    groups->addWidget(rgrHorizontal);
    groups->addWidget(rgrVertical);
    layout->addLayout(groups);
    addOkCancel(this, layout, btnOk, btnCancel, "btnOk");
}

// ---- TfrmSize ----

TfrmSize::TfrmSize(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSize"));
    setWindowTitle(QStringLiteral("Size"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    // Builds one box and fills the members passed by reference. It runs once for the width and
    // once for the height, so the two boxes behave alike.
    const auto group = [&](const char* name, const QString& caption, QRadioButton*& noChange,
                           const QString& noText, const char* noName, QRadioButton*& smallest,
                           const QString& smallText, const char* smallName, QRadioButton*& largest,
                           const QString& largeText, const char* largeName, QRadioButton*& value,
                           const QString& valueText, const char* valueName, QLineEdit*& edit,
                           const char* editName) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QLatin1String(name));
        auto* v = new QVBoxLayout(box);
        const auto radio = [&](QRadioButton*& b, const QString& text, const char* n) {
            b = new QRadioButton(text, box);
            b->setObjectName(QLatin1String(n));
            // Tied to clicked, which setChecked does not emit. The initial setChecked below
            // therefore does not run radioClick, which would touch the height controls while the
            // width box is still being built.
            connect(b, &QRadioButton::clicked, this, &TfrmSize::radioClick);
            v->addWidget(b);
        };
        radio(noChange, noText, noName);
        radio(smallest, smallText, smallName);
        radio(largest, largeText, largeName);
        auto* row = new QHBoxLayout;
        // Has the same parent as the other three buttons, so Qt keeps all four mutually exclusive
        // although this one sits in a nested row.
        value = new QRadioButton(valueText, box);
        value->setObjectName(QLatin1String(valueName));
        connect(value, &QRadioButton::clicked, this, &TfrmSize::radioClick);
        edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(editName));
        // Nine characters keep the number inside 32 bits: 999999999 is below the limit of
        // 2147483647.
        edit->setMaxLength(9);
        // Starts disabled to match the initial "No change"; radioClick enables it when its own
        // button is chosen.
        edit->setEnabled(false);
        // Lets the dialog's eventFilter see the keys before the edit does.
        edit->installEventFilter(this);
        row->addWidget(value);
        row->addWidget(edit);
        v->addLayout(row);
        noChange->setChecked(true);
        groups->addWidget(box);
        return box;
    };
    grbWidth =
        group("grbWidth", QStringLiteral("Width"), rbtWNoChange, QStringLiteral("&No change"),
              "rbtWNoChange", rbtWToSmallest, QStringLiteral("&Shrink to smallest"),
              "rbtWToSmallest", rbtWToLargest, QStringLiteral("&Grow to largest"), "rbtWToLargest",
              rbtWidth, QStringLiteral("Width:"), "rbtWidth", edtWidth, "edtWidth");
    grbHeight =
        group("grbHeight", QStringLiteral("Height"), rbtHNoChange, QStringLiteral("No &change"),
              "rbtHNoChange", rbtHToSmallest, QStringLiteral("Shrin&k to smallest"),
              "rbtHToSmallest", rbtHToLargest, QStringLiteral("Grow to &largest"), "rbtHToLargest",
              rbtHeight, QStringLiteral("Heigh&t:"), "rbtHeight", edtHeight, "edtHeight");
    layout->addLayout(groups);
    addOkCancel(this, layout, btnOk, btnCancel, "btnOk");
}

void TfrmSize::radioClick() {
    // Each click sets both edits from their own buttons, so it does not matter in which box the
    // click was made.
    edtWidth->setEnabled(rbtWidth->isChecked());
    edtHeight->setEnabled(rbtHeight->isChecked());
}

bool TfrmSize::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edtWidth || watched == edtHeight) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Digits, the point and backspace pass; any other character is dropped with a beep.
        if (!text.isEmpty() && key->key() != Qt::Key_Backspace && text[0].isPrint()) {
            const QChar c = text[0];
            // A minus sign is dropped here, so a negative size cannot be typed.
            if (!(c >= u'0' && c <= u'9') && c != u'.') {
                messages().beep();
                // True ends the event here, so the edit does not receive the character.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- TTabOrderList ----

namespace {

constexpr char kTabOrderDrag[] = "application/x-vantu-taborder";

} // namespace

TTabOrderList::TTabOrderList(TfrmTabOrder& dialog, QWidget* parent)
    : QListWidget(parent), m_dialog(dialog) {
    setDragEnabled(true);
    setAcceptDrops(true);
    // Switched off because paintEvent marks the target row with a frame of its own.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QMimeData* TTabOrderList::DragData() const {
    auto* data = new QMimeData;
    // The payload is the list's address and the dragged row: row 2 of a list at address 4096 gives
    // "4096 2".
    data->setData(QLatin1String(kTabOrderDrag),
                  QByteArray::number(quintptr(this)) + ' ' + QByteArray::number(currentRow()));
    return data;
}

bool TTabOrderList::ownDrag(const QDropEvent* event) const {
    const QByteArray data = event->mimeData()->data(QLatin1String(kTabOrderDrag));
    // Compares the address alone, so a drag from another list of the same kind is refused.
    return !data.isEmpty() && data.split(' ').value(0) == QByteArray::number(quintptr(this));
}

// The list moves its items itself on the drop: the drag only carries the list's name.
void TTabOrderList::startDrag(Qt::DropActions) {
    if (currentRow() < 0)
        return;
    // Runs before exec, which handles the drag and drop events in its own loop and returns when
    // the drag is over.
    m_dialog.StartDrag();
    m_dragging = true;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    drag->exec(Qt::MoveAction);
    // Reached after a cancelled drag too; the repaint then removes the target frame.
    m_dragging = false;
    viewport()->update();
}

void TTabOrderList::dragEnterEvent(QDragEnterEvent* event) {
    if (!ownDrag(event)) {
        event->ignore();
        return;
    }
    if (!m_dragging) {
        // A drag that did not start here by a press (a drop sent to the list) starts the rule.
        m_dialog.StartDrag();
        m_dragging = true;
    }
    event->acceptProposedAction();
}

void TTabOrderList::dragMoveEvent(QDragMoveEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    // The test for an own drag comes first, so a foreign drag does not change the dialog's target.
    // Empty space below the items counts as row -1.
    const bool accept = ownDrag(event) && m_dialog.DragOver(at.isValid() ? at.row() : -1);
    viewport()->update();
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTabOrderList::dragLeaveEvent(QDragLeaveEvent* event) {
    // Outside the list there is no target: -1 removes the frame, and DragDrop would move nothing.
    m_dialog.DragOver(-1);
    viewport()->update();
    event->accept();
}

void TTabOrderList::dropEvent(QDropEvent* event) {
    if (!ownDrag(event)) {
        event->ignore();
        return;
    }
    // The dialog uses the row noted by the last DragOver, not the position of this event.
    m_dialog.DragDrop();
    m_dragging = false;
    event->setDropAction(Qt::CopyAction); // nothing for the drag's source to remove
    event->accept();
    viewport()->update();
}

void TTabOrderList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    // Drawn over the finished list. The current row gets no frame, because a drop on it moves
    // nothing.
    const int target = m_dialog.DragIndex();
    if (!m_dragging || target < 0 || target >= count() || target == currentRow())
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = visualItemRect(item(target));
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// ---- TfrmTabOrder ----

TfrmTabOrder::TfrmTabOrder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTabOrder"));
    setWindowTitle(QStringLiteral("Edit Tab Order"));
    setProperty("HelpContext", 1638);
    auto* layout = new QVBoxLayout(this);
    lblControls = new QLabel(QStringLiteral("&Controls listed in tab order:"), this);
    lblControls->setObjectName(QStringLiteral("lblControls"));
    layout->addWidget(lblControls);
    auto* row = new QHBoxLayout;
    lsbControls = new TTabOrderList(*this, this);
    lsbControls->setObjectName(QStringLiteral("lsbControls"));
    // The buddy makes the label's shortcut put the focus on the list.
    lblControls->setBuddy(lsbControls);
    row->addWidget(lsbControls);
    auto* arrows = new QVBoxLayout;
    bbtMoveUp = new QToolButton(this);
    bbtMoveUp->setObjectName(QStringLiteral("bbtMoveUp"));
    bbtMoveUp->setArrowType(Qt::UpArrow);
    bbtMoveDown = new QToolButton(this);
    bbtMoveDown->setObjectName(QStringLiteral("bbtMoveDown"));
    bbtMoveDown->setArrowType(Qt::DownArrow);
    arrows->addStretch();
    arrows->addWidget(bbtMoveUp);
    arrows->addWidget(bbtMoveDown);
    arrows->addStretch();
    row->addLayout(arrows);
    layout->addLayout(row);
    addOkCancel(this, layout, btnOK, btnCancel, "btnOK");
    connect(bbtMoveUp, &QToolButton::clicked, this, &TfrmTabOrder::MoveUp);
    connect(bbtMoveDown, &QToolButton::clicked, this, &TfrmTabOrder::MoveDown);
}

void TfrmTabOrder::MoveUp() {
    const int i = lsbControls->currentRow();
    // The first row, or no row at all (-1), stays as it is.
    if (i > 0) {
        lsbControls->insertItem(i - 1, lsbControls->takeItem(i));
        // Taking the item out moves the current row, so it is set again; repeated clicks then keep
        // moving the same item.
        lsbControls->setCurrentRow(i - 1);
    }
    lsbControls->setFocus();
}

void TfrmTabOrder::MoveDown() {
    const int i = lsbControls->currentRow();
    if (i >= 0 && i < lsbControls->count() - 1) {
        // The item is taken out before the insert counts rows. With A, B, C and row 0, taking A
        // leaves B, C, and inserting at 1 gives B, A, C.
        lsbControls->insertItem(i + 1, lsbControls->takeItem(i));
        lsbControls->setCurrentRow(i + 1);
    }
    lsbControls->setFocus();
}

void TfrmTabOrder::StartDrag() {
    // A target equal to the selected row means no move, so a drop without any DragOver in between
    // changes nothing.
    m_dragIndex = lsbControls->currentRow();
}

// Tells whether a drop on target would move the item, and notes the target even when refusing it;
// otherwise a drop after leaving the list would still use the last accepted row.
bool TfrmTabOrder::DragOver(int target) {
    const int selected = lsbControls->currentRow();
    const bool accept = target >= 0 && target < lsbControls->count() && target != selected;
    if (target != m_dragIndex)
        m_dragIndex = target;
    return accept;
}

void TfrmTabOrder::DragDrop() {
    const int selected = lsbControls->currentRow();
    if (selected < 0 || m_dragIndex < 0 || m_dragIndex >= lsbControls->count() ||
        m_dragIndex == selected)
        return;
    // The item ends up on the target row in both directions. In A, B, C, D, dragging row 0 to row
    // 2 gives B, C, A, D, and dragging row 3 to row 1 gives A, D, B, C.
    lsbControls->insertItem(m_dragIndex, lsbControls->takeItem(selected));
    lsbControls->setCurrentRow(m_dragIndex);
}

// ---- TfrmAlignmentPalette ----

namespace {

// The picture of an alignment button: two bars and the line they meet on.
QIcon paletteGlyph(bool horizontal, int tag) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor bar(0x30, 0x50, 0x90), line(0xC0, 0x20, 0x20);
    // Drawn for the horizontal modes; the vertical ones are the same picture turned.
    if (!horizontal) {
        // The shift brings the turned picture back into view: a point (x, y) lands on (20 - y, x).
        // The upright line at x = 2 for left edges thus becomes a level line at y = 2 for tops.
        p.translate(20, 0);
        p.rotate(90);
    }
    // The numbers are the modes of AlignControls. Any other number leaves the picture transparent.
    switch (tag) {
    case 1: // left edges
        p.fillRect(4, 4, 10, 4, bar);
        p.fillRect(4, 12, 14, 4, bar);
        p.fillRect(2, 2, 1, 16, line);
        break;
    case 2: // centres
        // Both bars are centred on the line: 5 + 10 / 2 and 3 + 14 / 2 are both 10.
        p.fillRect(5, 4, 10, 4, bar);
        p.fillRect(3, 12, 14, 4, bar);
        p.fillRect(10, 2, 1, 16, line);
        break;
    case 3: // right edges
        // Both bars end at the same x: 6 + 10 and 2 + 14 are both 16.
        p.fillRect(6, 4, 10, 4, bar);
        p.fillRect(2, 12, 14, 4, bar);
        p.fillRect(17, 2, 1, 16, line);
        break;
    case 4: // space equally
        p.fillRect(2, 6, 4, 8, bar);
        p.fillRect(8, 6, 4, 8, bar);
        p.fillRect(14, 6, 4, 8, bar);
        break;
    case 5: // centre in the window
        p.setPen(line);
        p.drawRect(1, 1, 17, 17);
        p.fillRect(6, 7, 8, 6, bar);
        break;
    }
    return QIcon(pm);
}

} // namespace

// A tool window without a parent. It holds a reference to the designer and calls it on each button
// click, so the designer must outlive it.
TfrmAlignmentPalette::TfrmAlignmentPalette(TCustomFormDesigner& owner)
    : QWidget(nullptr, Qt::Tool), m_owner(owner) {
    setObjectName(QStringLiteral("frmAlignmentPalette"));
    setWindowTitle(QStringLiteral("Align"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // The numbers are row, column and mode. Row 1 acts horizontally and row 2 vertically. The mode
    // is not the column: column 3 carries mode 5 and column 5 carries mode 3.
    sbtLeft = addButton("sbtLeft", 1, 1, 1, QStringLiteral("Align left edges"));
    sbtHorCenter = addButton("sbtHorCenter", 1, 2, 2, QStringLiteral("Align horizontal centers"));
    sbtHorWinCenter =
        addButton("sbtHorWinCenter", 1, 3, 5, QStringLiteral("Center horizontally in window"));
    sbtHorSpace = addButton("sbtHorSpace", 1, 4, 4, QStringLiteral("Space equally, horizontally"));
    sbtRight = addButton("sbtRight", 1, 5, 3, QStringLiteral("Align right edges"));
    sbtTop = addButton("sbtTop", 2, 1, 1, QStringLiteral("Align tops"));
    sbtVerCenter = addButton("sbtVerCenter", 2, 2, 2, QStringLiteral("Align vertical centers"));
    sbtVerWinCenter =
        addButton("sbtVerWinCenter", 2, 3, 5, QStringLiteral("Center vertically in window"));
    sbtVerSpace = addButton("sbtVerSpace", 2, 4, 4, QStringLiteral("Space equally, vertically"));
    sbtBottom = addButton("sbtBottom", 2, 5, 3, QStringLiteral("Align bottoms"));
    // Rows and columns are counted from 1 in the properties and from 0 in the grid.
    for (QToolButton* b : m_buttons)
        grid->addWidget(b, b->property("row").toInt() - 1, b->property("column").toInt() - 1);

    pmnMain = new QMenu(this);
    pmnMain->setObjectName(QStringLiteral("pmnMain"));
    mniStayOnTop = pmnMain->addAction(QStringLiteral("&Stay on top"));
    mniStayOnTop->setObjectName(QStringLiteral("mniStayOnTop"));
    mniStayOnTop->setCheckable(true);
    mniShowHints = pmnMain->addAction(QStringLiteral("Sho&w hints"));
    mniShowHints->setObjectName(QStringLiteral("mniShowHints"));
    mniShowHints->setCheckable(true);
    mniHide = pmnMain->addAction(QStringLiteral("Hide"));
    mniHide->setObjectName(QStringLiteral("mniHide"));
    // The check marks are set afresh at each opening, since the designer can change the palette's
    // state without going through the menu.
    connect(pmnMain, &QMenu::aboutToShow, this, [this] {
        mniStayOnTop->setChecked(StayOnTop());
        mniShowHints->setChecked(m_showHints);
    });
    // The actions' check marks have flipped when these run.
    connect(mniStayOnTop, &QAction::triggered, this, [this](bool checked) {
        // The palette and the owner's options change together. ShowAlignmentPalette applies the
        // owner's option each time, so a change to the window alone would be undone there.
        TAlignmentPaletteOptions options = m_owner.AlignmentPalette();
        if (checked)
            options.Include(apStayOnTop);
        else
            options.Exclude(apStayOnTop);
        SetStayOnTop(checked);
        m_owner.SetAlignmentPalette(options);
    });
    connect(mniShowHints, &QAction::triggered, this, [this](bool checked) {
        TAlignmentPaletteOptions options = m_owner.AlignmentPalette();
        if (checked)
            options.Include(apShowHints);
        else
            options.Exclude(apShowHints);
        SetShowHints(checked);
        m_owner.SetAlignmentPalette(options);
    });
    connect(mniHide, &QAction::triggered, this, &QWidget::hide);
}

QToolButton* TfrmAlignmentPalette::addButton(const char* name, int row, int column, int tag,
                                             const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(30, 30);
    b->setIcon(paletteGlyph(row == 1, tag));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(hint);
    // Keeps the text apart from the tooltip, which SetShowHints empties and later fills again from
    // here.
    b->setProperty("hint", hint);
    b->setProperty("row", row);
    b->setProperty("column", column);
    b->setProperty("Tag", tag);
    // Row and mode are captured by value because the connection outlives this call. The axis the
    // button does not serve gets 0, which leaves it unchanged.
    connect(b, &QToolButton::clicked, this, [this, row, tag] {
        if (row == 1)
            m_owner.AlignControls(tag, 0);
        else
            m_owner.AlignControls(0, tag);
    });
    m_buttons << b;
    return b;
}

void TfrmAlignmentPalette::SetFlat(bool value) {
    for (QToolButton* b : m_buttons)
        b->setAutoRaise(value);
}

void TfrmAlignmentPalette::SetStayOnTop(bool value) {
    if (StayOnTop() == value)
        return;
    // In Qt, changing a window flag hides the window, so a visible palette is shown again; a
    // hidden one stays hidden. The early return spares an unchanged palette the flicker.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, value);
    if (shown)
        show();
}

bool TfrmAlignmentPalette::StayOnTop() const {
    // The window flag itself is the state, so no separate field can disagree with it.
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TfrmAlignmentPalette::SetShowHints(bool value) {
    // Remembered for the check mark in the menu; an empty tooltip keeps Qt from showing a hint.
    m_showHints = value;
    for (QToolButton* b : m_buttons)
        b->setToolTip(value ? b->property("hint").toString() : QString());
}

void TfrmAlignmentPalette::contextMenuEvent(QContextMenuEvent* event) {
    pmnMain->popup(event->globalPos());
}

} // namespace vantu::design
