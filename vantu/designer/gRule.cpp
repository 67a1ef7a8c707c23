/*
 * Draws a ruler in two layers: graduations go into the view's buffer, while the mouse line and
 * selection band are kept as positions and painted over it. MouseMoved and SelectionMoved update
 * those positions and return the rectangle the caller has to repaint. The base class holds this
 * state and flow; the vertical and horizontal classes supply the axis, meaning the region, the
 * clamping, the label limits and the mapping from document units to pixels at each view angle.
 */
#include "vantu/designer/gRule.h"

#include "common/zSysColors.h"
#include "common/zVntIniFile.h"
#include "vantu/designer/gScreenView.h"

#include <QPainter>

#include <algorithm>

namespace vantu::designer {

using document::RoundEven;
using document::TDoubleRect;

// 0x00FFEDA9: a light blue.
const QColor TRule::BandColor(0xA9, 0xED, 0xFF);

void TRule::Reset() {
    m_painter.Setup(orientation(), m_view.Format.get(), m_view.ViewAngle, m_view.Zoom,
                    static_cast<uint8_t>(GetMetricsUnits()), m_view.ClientSize());
    Invalidate();
    m_marksShown = false;
    m_mouseShown = false;
}

bool TRule::NeedsUpdate() const {
    return m_painter.NeedsUpdate(m_view.ViewAngle, m_view.Zoom, m_view.ClientSize());
}

void TRule::Compute() {
    m_painter.SizeBuffer(m_view.ClientSize());
    m_painter.ComputeOrigin();
    m_painter.Draw(m_view.Zoom);
}

void TRule::Paint(QPainter& Buffer) {
    const QRegion Region = MakeRegion();
    for (const QRect& R : Region)
        Buffer.fillRect(R, ColorToQColor(0x8000000F)); // the button face
    // Once computed, the view's values are not compared again here until Reset or Invalidate
    // clears the flag. UpdateSize compares them whatever the flag says.
    if (!m_computed && NeedsUpdate()) {
        Compute();
        m_computed = true;
    }
    Buffer.save();
    Buffer.setClipRegion(Region);
    m_painter.Paint(Buffer, m_view.ViewAngle);
    Buffer.restore();
}

QColor TRule::MouseLineColor() const {
    return MouseOutsideLabel(MouseLinePosition()) ? QColor(Qt::red) : QColor(0, 0x80, 0);
}

void TRule::PaintMarks(QPainter& Canvas) {
    // Drawn twice on the same spot they would cancel out: the band leaves the ticks readable.
    Canvas.save();
    Canvas.setClipRegion(MakeRegion());
    // The result is the inverted source XOR what is there: over white the band shows its own
    // A9EDFF, over a black tick the complement 561200.
    Canvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (m_marksShown) {
        Canvas.setPen(Qt::NoPen);
        Canvas.setBrush(BandColor);
        Canvas.drawRect(bandRect(m_bandFrom, m_bandTo));
    }
    if (m_mouseShown) {
        const QRect Line = lineRect(MouseLinePosition());
        Canvas.fillRect(Line, MouseLineColor());
    }
    Canvas.restore();
}

QRect TRule::MouseMoved(int32_t X, int32_t Y) {
    // Taken before the new point is stored, so the old line is repainted too. Positions are
    // clamped to 23: moving from y 5 to y 20 leaves the vertical ruler's line in place and returns
    // an empty rectangle.
    const QRect Before = m_mouseShown ? lineRect(MouseLinePosition()) : QRect();
    m_mouseShown = true;
    m_mousePoint = QPoint(X, Y);
    const QRect After = lineRect(MouseLinePosition());
    return Before == After ? QRect() : Before.united(After);
}

QRect TRule::SelectionMoved(const TDoubleRect& Rect) {
    // Both extents must be zero. A vertical line has equal Left and Right but still needs a band
    // on the vertical ruler.
    const bool Empty = Rect.Left == Rect.Right && Rect.Top == Rect.Bottom;
    const QRect Before = m_marksShown ? bandRect(m_bandFrom, m_bandTo) : QRect();
    m_selection = Rect;
    if (Empty) {
        m_marksShown = false;
        return Before;
    }
    int32_t From = 0, To = 0;
    ComputeMarks(Rect, From, To);
    // Compares pixels, not document units, so a move too small to shift either rounded end
    // repaints nothing.
    if (m_marksShown && From == m_bandFrom && To == m_bandTo)
        return QRect();
    m_marksShown = true;
    m_bandFrom = From;
    m_bandTo = To;
    return Before.united(bandRect(From, To));
}

namespace {

// Keeps both ends clear of the corner where the rulers meet: 12.4 becomes 26. If both ends fall
// below, the band is empty.
int32_t raised(double Value) {
    return std::max(RoundEven(Value), 26);
}

} // namespace

// ---- the vertical ruler ----

void TVRule::UpdateSize() {
    m_width = Band;
    m_height = RoundEven(m_view.ClientSize().height());
    if (NeedsUpdate()) {
        Compute();
        m_computed = true;
    }
}

QRegion TVRule::MakeRegion() const {
    // Starts below the corner square. A QRect made from two points includes both, so a height of
    // 400 gives rows 23 to 399.
    return QRegion(QRect(QPoint(0, Band), QPoint(Band - 1, m_view.ClientSize().height() - 1)));
}

int32_t TVRule::MouseLinePosition() const {
    return std::max(m_mousePoint.y(), Band);
}

bool TVRule::MouseOutsideLabel(int32_t Position) const {
    const document::TFormat* F = m_view.Format.get();
    // Without a format no position counts as outside, and the line stays green.
    return F && (Position < F->ViewTopLeft.Y || Position > F->ViewBottomRight.Y);
}

// At 90 and 270 this ruler measures the document's horizontal extent. At 90, with Bottom 500, zoom
// 2, and a selection from 10 to 60, From is 480 and To 380; the ends may come in falling order,
// which bandRect sorts out.
void TVRule::ComputeMarks(const TDoubleRect& R, int32_t& From, int32_t& To) const {
    const document::TFormat* F = m_view.Format.get();
    const double Z = m_view.Zoom;
    const double Top = F ? F->ViewTopLeft.Y : 0, Bottom = F ? F->ViewBottomRight.Y : 0;
    switch (m_view.ViewAngle) {
    case 90:
        From = raised(Bottom - R.Left * Z);
        To = raised(Bottom - R.Right * Z);
        break;
    case 180:
        From = raised(Bottom - R.Top * Z);
        To = raised(Bottom - R.Bottom * Z);
        break;
    case 270:
        From = raised(Top + R.Left * Z);
        To = raised(Top + R.Right * Z);
        break;
    default:
        From = raised(Top + R.Top * Z);
        To = raised(Top + R.Bottom * Z);
        break;
    }
}

QRect TVRule::lineRect(int32_t Position) const {
    return QRect(QPoint(4, Position), QPoint(18, Position));
}

QRect TVRule::bandRect(int32_t From, int32_t To) const {
    // The higher end is left out: 480 and 380 cover rows 380 to 479, 100 pixels for 50 units at
    // zoom 2.
    return QRect(QPoint(4, std::min(From, To)), QPoint(18, std::max(From, To) - 1));
}

// ---- the horizontal ruler ----

void THRule::UpdateSize() {
    m_width = RoundEven(m_view.ClientSize().width());
    m_height = Band;
    if (NeedsUpdate()) {
        Compute();
        m_computed = true;
    }
}

QRegion THRule::MakeRegion() const {
    return QRegion(QRect(QPoint(Band, 0), QPoint(m_view.ClientSize().width() - 1, Band - 1)));
}

int32_t THRule::MouseLinePosition() const {
    return std::max(m_mousePoint.x(), Band);
}

bool THRule::MouseOutsideLabel(int32_t Position) const {
    const document::TFormat* F = m_view.Format.get();
    return F && (Position < F->ViewTopLeft.X || Position > F->ViewBottomRight.X);
}

// Must agree with TVRule::ComputeMarks on the rotation: at 90, document point x, y lies at Left +
// y * Z across and Bottom - x * Z down. At 180, with Right 600 and zoom 2, a selection from 10 to
// 60 gives 580 and 480.
void THRule::ComputeMarks(const TDoubleRect& R, int32_t& From, int32_t& To) const {
    const document::TFormat* F = m_view.Format.get();
    const double Z = m_view.Zoom;
    const double Left = F ? F->ViewTopLeft.X : 0, Right = F ? F->ViewBottomRight.X : 0;
    switch (m_view.ViewAngle) {
    case 90:
        From = raised(Left + R.Top * Z);
        To = raised(Left + R.Bottom * Z);
        break;
    case 180:
        From = raised(Right - R.Left * Z);
        To = raised(Right - R.Right * Z);
        break;
    case 270:
        From = raised(Right - R.Top * Z);
        To = raised(Right - R.Bottom * Z);
        break;
    default:
        From = raised(Left + R.Left * Z);
        To = raised(Left + R.Right * Z);
        break;
    }
}

QRect THRule::lineRect(int32_t Position) const {
    return QRect(QPoint(Position, 4), QPoint(Position, 18));
}

QRect THRule::bandRect(int32_t From, int32_t To) const {
    // Sorted because the ends fall at 180 and 270; equal ends give a rectangle of no width.
    return QRect(QPoint(std::min(From, To), 4), QPoint(std::max(From, To) - 1, 18));
}

} // namespace vantu::designer
