/*
 * Gives a card window two face tabs at its bottom edge and turns a left press on one into a
 * ChangeSide call on the mediator. The tab bar paints itself and reports presses through a
 * callback set by the window. The width measured in the window's constructor is shared: the view
 * reads it through TabsWidth() to move its scroll bar, and PlaceSidePanel uses it for the panel.
 */
#include "vantu/designer/gRectoVersoChildwin.h"

#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gScreenView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace vantu::designer {

namespace {
constexpr int TabWidth = 50;
constexpr int TabHeight = 15;
} // namespace

TSideTabs::TSideTabs(QWidget* Parent) : QTabBar(Parent) {
    QFont Small(QStringLiteral("Tahoma"));
    Small.setPointSize(8);
    setFont(Small);
    setDrawBase(false);
    setExpanding(false);
    addTab(QStringLiteral("Recto"));
    addTab(QStringLiteral("Verso"));
    setCurrentIndex(0);
}

QSize TSideTabs::tabSizeHint(int) const {
    return {TabWidth, TabHeight};
}

// The base handler is not called, so QTabBar's own press handling does not run. tabAt gives -1
// beside the tabs, and the tab is already current when the callback runs.
void TSideTabs::mousePressEvent(QMouseEvent* Event) {
    const int Index = tabAt(Event->position().toPoint());
    if (Index < 0)
        return;
    setCurrentIndex(Index);
    if (Event->button() == Qt::LeftButton && OnSideClicked)
        OnSideClicked(Index);
}

void TSideTabs::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    Canvas.fillRect(rect(), palette().color(QPalette::Button));
    for (int i = 0; i < count(); ++i) {
        const QRect R = tabRect(i);
        const bool Selected = i == currentIndex();
        if (Selected)
            Canvas.fillRect(R, Qt::white);
        Canvas.setPen(palette().color(QPalette::Dark));
        Canvas.drawRect(R.adjusted(0, 0, -1, -1));
        QFont F = font();
        // Set before measuring, because bold text is wider and would sit off centre with the plain
        // metrics.
        F.setBold(Selected);
        Canvas.setFont(F);
        Canvas.setPen(palette().color(QPalette::ButtonText));
        const QString Text = i == 0 ? QStringLiteral("Recto") : QStringLiteral("Verso");
        const QFontMetrics M(F);
        // Centred, halves going to the even neighbour.
        const int X = R.left() + static_cast<int>(
                                     std::nearbyint((R.width() - M.horizontalAdvance(Text)) / 2.0));
        // In the 15 pixel tab, text 14 high leaves 0.5, rounded to 0; text 12 high leaves 1.5,
        // rounded to 2.
        const int Y = R.top() + static_cast<int>(std::nearbyint((R.height() - M.height()) / 2.0));
        Canvas.drawText(QRect(X, Y, M.horizontalAdvance(Text), M.height()), Text);
    }
}

TRectoVersoMDIChild::TRectoVersoMDIChild(uint8_t Kind, QWidget* Parent) : TMDIChild(Kind, Parent) {
    SidePanel = new QWidget(this);
    SidePanel->setAutoFillBackground(true);
    SideTabs = new TSideTabs(SidePanel);
    SideTabs->move(0, 0);
    SideTabs->resize(SideTabs->sizeHint());
    // Must be known before View->Resize() below, which can ask for it.
    m_tabsWidth = SideTabs->width();
    SideTabs->OnSideClicked = [this](int32_t Index) {
        if (Mediator)
            Mediator->ChangeSide(Index);
    };
    SidePanel->show();
    // The view lays its scroll bar out beside the tabs from now on.
    View->Resize();
}

void TRectoVersoMDIChild::RestoreSideTabsWidth() {
    if (SideTabs)
        SideTabs->resize(m_tabsWidth, SideTabs->height());
}

void TRectoVersoMDIChild::PlaceSidePanel(int32_t Left, int32_t, int32_t ClientHeight) {
    if (!SidePanel)
        return;
    // The offered width is ignored. With a client height of 400 the panel's top is at 382.
    SidePanel->setGeometry(Left, ClientHeight - PanelHeight, m_tabsWidth, PanelHeight);
    SidePanel->raise();
}

} // namespace vantu::designer
