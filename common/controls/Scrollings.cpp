#include "common/controls/Scrollings.h"
#include "common/controls/SmallControlsCore.h"

#include <QIcon>
#include <QPainter>
#include <QToolButton>

namespace vantu {

TScrollings::TScrollings(QWidget* parent) : QWidget(parent) {
    m_back = new QToolButton(this);
    m_forward = new QToolButton(this);
    m_back->setArrowType(Qt::LeftArrow);
    m_forward->setArrowType(Qt::RightArrow);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, this, [this] {
        m_core.ScrollBack();
        Refresh();
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        m_core.ScrollForward();
        Refresh();
    });
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
    resize(175, 28);
}

int TScrollings::length() const {
    return m_core.Orientation == oHorizontal ? width() : height();
}
int TScrollings::breadth() const {
    return m_core.Orientation == oHorizontal ? height() : width();
}

void TScrollings::PlaceButtons() {
    m_back->setGeometry(m_core.rectAlong(0, m_core.UpLeftDirectionDepth, breadth()));
    m_forward->setGeometry(
        m_core.rectAlong(m_core.forwardOffset(), m_core.DownRightDirectionDepth, breadth()));
}

void TScrollings::LayoutItems() {
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget* w = m_items[i];
        if (!w)
            continue;
        if (m_core.itemShown(i)) {
            w->setGeometry(
                m_core.rectAlong(m_core.itemOffset(i), m_core.CollectorDepth, breadth()));
            w->show();
        } else {
            w->hide();
        }
    }
}

void TScrollings::Refresh() {
    m_core.itemCount = int(m_items.size());
    m_core.ClampFirstIndex();
    PlaceButtons();
    m_core.EnableButtons();
    m_back->setEnabled(m_core.backEnabled);
    m_forward->setEnabled(m_core.forwardEnabled);
    LayoutItems();
    update();
}

void TScrollings::AddItem(QWidget* item) {
    m_items.append(item);
    item->setParent(this);
    Refresh();
}

void TScrollings::AddItems(const QList<QWidget*>& items) {
    for (QWidget* w : items)
        AddItem(w);
    update();
}

void TScrollings::ClearItems() {
    m_items.clear();
    Refresh();
}

void TScrollings::SetFirstIndex(int index) {
    if (index == m_core.FirstIndex)
        return;
    m_core.FirstIndex = index;
    Refresh();
}

void TScrollings::FitSize() {
    m_fitting = true;
    const int l = m_core.FitSize();
    if (m_core.Orientation == oHorizontal)
        resize(l, height());
    else
        resize(width(), l);
    m_fitting = false;
}

void TScrollings::setCollectorDepth(int v) {
    if (v == m_core.CollectorDepth || v < 2)
        return;
    m_core.CollectorDepth = v;
    FitSize();
    Refresh();
}

void TScrollings::setUpLeftDirectionDepth(int v) {
    if (v == m_core.UpLeftDirectionDepth)
        return;
    m_core.UpLeftDirectionDepth = v;
    Refresh();
}

void TScrollings::setDownRightDirectionDepth(int v) {
    if (v == m_core.DownRightDirectionDepth)
        return;
    m_core.DownRightDirectionDepth = v;
    Refresh();
}

void TScrollings::setGlyph(int which, const QPixmap& p) {
    m_glyphs[which] = p;
    applyGlyphs();
}

void TScrollings::applyGlyphs() {
    const bool horizontal = m_core.Orientation == oHorizontal;
    const QPixmap& back = m_glyphs[horizontal ? 0 : 2];
    const QPixmap& forward = m_glyphs[horizontal ? 1 : 3];
    m_back->setArrowType(back.isNull() ? (horizontal ? Qt::LeftArrow : Qt::UpArrow) : Qt::NoArrow);
    m_forward->setArrowType(forward.isNull() ? (horizontal ? Qt::RightArrow : Qt::DownArrow)
                                             : Qt::NoArrow);
    m_back->setIcon(QIcon(back));
    m_forward->setIcon(QIcon(forward));
}

void TScrollings::setOrientation(TOrientation v) {
    if (v == m_core.Orientation)
        return;
    // A quarter turn: the strip's length and breadth swap, the buttons with it.
    m_core.Orientation = v;
    applyGlyphs();
    m_fitting = true;
    resize(height(), width());
    m_fitting = false;
    m_core.ComputeVisibleCount(length());
    Refresh();
}

void TScrollings::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_fitting)
        return;
    m_core.ComputeVisibleCount(length());
    Refresh();
}

void TScrollings::paintEvent(QPaintEvent*) {
    if (length() != m_core.FitSize()) {
        FitSize();
        return;
    }
    QPainter g(this);
    g.setPen(FrameColor);
    for (int k = 1; k <= m_core.VisibleCount - 1; ++k) {
        const int o = m_core.separatorOffset(k);
        if (m_core.Orientation == oHorizontal)
            g.drawLine(o, 0, o, height() - 1);
        else
            g.drawLine(0, o, width() - 1, o);
    }
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- gradient panel ---------------------------------------------------------------------

TPaintPanel::TPaintPanel(QWidget* parent)
    : QWidget(parent), m_top(rgbColor(255, 255, 255)), m_bottom(rgbColor(147, 163, 223)) {}

void TPaintPanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    QRect r = rect();
    auto bevel = [&](Bevel b) {
        if (b == bvNone)
            return;
        const QColor hi = palette().color(QPalette::Light), sh = palette().color(QPalette::Dark);
        const QColor tl = b == bvRaised ? hi : sh, br = b == bvRaised ? sh : hi;
        for (int i = 0; i < BevelWidth; ++i) {
            g.setPen(tl);
            g.drawLine(r.left(), r.top(), r.right(), r.top());
            g.drawLine(r.left(), r.top(), r.left(), r.bottom());
            g.setPen(br);
            g.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            g.drawLine(r.right(), r.top(), r.right(), r.bottom());
            r.adjust(1, 1, -1, -1);
        }
    };
    bevel(BevelOuter);
    if (BorderWidth > 0) {
        g.fillRect(r, palette().color(QPalette::Window));
        r.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    }
    bevel(BevelInner);
    const int bottomEdge = r.bottom() + 1;
    for (int y = r.top(); y < bottomEdge; ++y) {
        const TColor c = GradientColorAt(m_top, m_bottom, y, bottomEdge);
        g.setPen(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        g.drawLine(r.left(), y, r.right(), y);
    }
    if (!Caption.isEmpty()) {
        g.setPen(palette().color(QPalette::WindowText));
        const int th = QFontMetrics(font()).height();
        const QRect band(r.left(), r.top() + (r.height() - th) / 2, r.width(), th);
        g.drawText(band, int(Alignment | Qt::AlignVCenter) | Qt::TextExpandTabs, Caption);
    }
}

} // namespace vantu
