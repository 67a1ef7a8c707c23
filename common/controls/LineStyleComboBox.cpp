/*
 * Paints a drop-down of pen-style samples and a caption label with an etched rule. For the list,
 * the core object holds the items and the chosen index: setters change the core and then call
 * sync() to copy it into the combo box, while a user's choice goes the other way, into the core
 * first and then out as OnClick. The label's setters store a value and ask for a repaint;
 * paintEvent works out the geometry, moving or resizing the label where needed, and records where
 * the rule went.
 */
#include "common/controls/LineStyleComboBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace vantu {

namespace {
// Each item is painted as a gray sample line in its own style; the texts are never shown.
class LineStyleDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The row number is passed on as the pen style, so the core's items must stay in the order of
    // the style values.
    void paint(QPainter* g, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        g->fillRect(r, option.state & QStyle::State_Selected
                           ? option.palette.color(QPalette::Highlight)
                           : option.palette.color(QPalette::Base));
        // QRect::bottom() is top + height - 1, hence the + 1: a row at top 0 with height 17 gives
        // 0 + 17 / 2 = 8.
        const int m = r.top() + (r.bottom() + 1 - r.top()) / 2;
        DrawSampleLine(*g, QPoint(r.left() + 7, m), QPoint(r.right() + 1 - 7, m), index.row(), 1,
                       QColor(0x80, 0x80, 0x80));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(60, 17);
    }
};
} // namespace

void DrawSampleLine(QPainter& Painter, const QPoint& A, const QPoint& B, int Style, int Width,
                    const QColor& Colour) {
    QPen pen(Colour, Width, TLineStyleComboBox::qtPenStyle(Style), Qt::FlatCap, Qt::MiterJoin);
    Painter.setPen(pen);
    Painter.drawLine(A, B);
}

// A style outside the known ones gives NoPen, so its sample is blank.
Qt::PenStyle TLineStyleComboBox::qtPenStyle(int style) {
    switch (style) {
    case psSolid:
    case psInsideFrame:
        return Qt::SolidLine;
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::NoPen;
    }
}

TLineStyleComboBox::TLineStyleComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new LineStyleDelegate(this));
    resize(width(), 23);
    m_core.setMaxLineStyle(psDashDotDot);
    m_core.setLineStyle(psDot);
    sync();
    // activated fires for user choices only, so setCurrentIndex in sync() does not come back
    // through here.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_core.click(index);
        emit OnClick();
    });
}

// The item count alone decides whether the list is refilled. The index is set last because clear()
// drops the current one.
void TLineStyleComboBox::sync() {
    m_syncing = true;
    if (count() != m_core.items().size()) {
        clear();
        addItems(m_core.items());
    }
    setCurrentIndex(m_core.itemIndex);
    m_syncing = false;
}

void TLineStyleComboBox::setLineStyle(int v) {
    m_core.setLineStyle(v);
    sync();
}

void TLineStyleComboBox::setMaxLineStyle(int v) {
    m_core.setMaxLineStyle(v);
    // Emptying the list first makes the counts differ, so sync() refills it.
    clear();
    sync();
}

// ---- section label ----------------------------------------------------------------------

TLabelPub::TLabelPub(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(m_leftMargin, 1);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

#define VANTU_LABELPUB_SETTER(name, field)                                                         \
    void TLabelPub::name(int v) {                                                                  \
        if (v != field) {                                                                          \
            field = v;                                                                             \
            update();                                                                              \
        }                                                                                          \
    }
// These four values affect painting alone, so a repaint is enough; the left and top margins also
// move the label.
VANTU_LABELPUB_SETTER(setBvlTop, m_top)
VANTU_LABELPUB_SETTER(setBvlHeight, m_height)
VANTU_LABELPUB_SETTER(setSpacing, m_spacing)
VANTU_LABELPUB_SETTER(setRightMargin, m_rightMargin)
#undef VANTU_LABELPUB_SETTER

void TLabelPub::setBvlPosition(TLabelPubPosition v) {
    if (v != m_position) {
        m_position = v;
        update();
    }
}

void TLabelPub::setLeftMargin(int v) {
    if (v != m_leftMargin) {
        m_leftMargin = v;
        move(v, y());
        update();
    }
}

void TLabelPub::setTopMargin(int v) {
    if (v != m_topMargin) {
        m_topMargin = v;
        move(x(), v);
        update();
    }
}

void TLabelPub::paintEvent(QPaintEvent*) {
    if (x() != m_leftMargin) {
        move(m_leftMargin, y()); // the move repaints
        return;
    }
    QPainter g(this);
    g.setPen(palette().color(QPalette::WindowText));
    g.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text());
    const QFontMetrics fm(font());
    // The mnemonic mark is not drawn, so "&Name" is measured as "Name".
    const int tw = fm.horizontalAdvance(QString(text()).remove(QLatin1Char('&')));
    const int th = fm.height();
    if (parentWidget()) {
        // In a parent 200 wide, with x and right margin both 4, the label becomes 192 wide. The
        // next paint finds the width equal and does not resize again.
        const int w = parentWidget()->contentsRect().width() - x() - m_rightMargin;
        if (w != width() && w > 0)
            resize(w, height());
    }
    // Taken after the resize, so the rule ends at the new right edge.
    const int xs = tw + m_spacing, xe = width() - 1;
    const auto [yt, yb] = LabelPubRuleLines(m_position, th, m_height, m_top);
    lastXS = xs;
    lastXE = xe;
    lastYT = yt;
    lastYB = yb;
    g.setPen(palette().color(QPalette::Light));
    g.drawLine(xs, yb, xe, yb);
    g.drawLine(xe, yb, xe, yt);
    // Drawn after the light lines, so the two shared corners end up dark.
    g.setPen(palette().color(QPalette::Dark));
    g.drawLine(xs, yb, xs, yt);
    g.drawLine(xs, yt, xe, yt);
}

} // namespace vantu

#include "LineStyleComboBox.moc"
