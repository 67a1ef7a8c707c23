/*
 * Paints the status line as a row of sunken panels and passes mouse presses on to OnMouseDown.
 * panelRect gives the place of each panel, and paintEvent asks m_line for that panel's image and
 * text each time it draws.
 */
#include "vantu/shell/MStatusBar.h"

#include "vantu/shell/MIcons.h"
#include "vantu/shell/MStatusLine.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vantu::shell {

TStatusLineWidget::TStatusLineWidget(TStatusLine& Line, QWidget* Parent)
    : QStatusBar(Parent), m_line(Line) {
    setObjectName(QStringLiteral("StatusLine"));
    setSizeGripEnabled(false);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(font().pointSize());
    setFont(arial);
}

QSize TStatusLineWidget::sizeHint() const {
    return QSize(QStatusBar::sizeHint().width(), fontMetrics().height() + 10);
}

QRect TStatusLineWidget::panelRect(int Panel) const {
    int left = 0;
    for (int i = 0; i < Panel; ++i)
        left += StatusPanelWidths[i];
    // The last panel stretches to the right edge: with 300 pixels taken before it in a widget 1000
    // wide it gets 700, but never less than its own listed width.
    const int width = Panel == StatusPanelCount - 1
                          ? std::max(StatusPanelWidths[Panel], this->width() - left)
                          : StatusPanelWidths[Panel];
    return QRect(left, 0, width, height());
}

void TStatusLineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int panel = 0; panel < StatusPanelCount; ++panel) {
        // Leaves a gap between neighbours: a panel 100 by 24 at the left edge gets a frame from 1
        // to 97 across and 2 to 22 down.
        const QRect r = panelRect(panel).adjusted(1, 2, -2, -1);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        int textLeft = r.left() + 2;
        if (m_line.drawsImage(panel)) {
            const QPixmap image = statusImage(m_line.image(panel));
            p.drawPixmap(r.left() + 2, r.top() + 1, image);
            // The image starts at 2, so text starting at 22 leaves it 20 pixels.
            textLeft = r.left() + 22;
        }
        QFont font = this->font();
        QColor color = palette().color(QPalette::WindowText);
        if (panel == StatusPanelCount - 1) {
            font = QFont(QStringLiteral("Tahoma"));
            font.setPointSize(this->font().pointSize());
            font.setBold(true);
            color = Qt::black;
        }
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRect(textLeft, r.top() + 2, r.right() - textLeft, r.height() - 2),
                   Qt::AlignLeft | Qt::AlignVCenter, m_line.text(panel));
    }
}

void TStatusLineWidget::mousePressEvent(QMouseEvent* Event) {
    // The first argument is true for the right button alone; the position is in the widget's own
    // coordinates, cut to whole pixels.
    if (OnMouseDown)
        OnMouseDown(Event->button() == Qt::RightButton, int(Event->position().x()),
                    int(Event->position().y()));
}

} // namespace vantu::shell
