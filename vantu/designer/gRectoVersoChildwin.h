#pragma once

#include "vantu/designer/gChildwin.h"

#include <QTabBar>

#include <cstdint>
#include <functional>

// The window of a two-sided card: along its bottom edge the tabs "Recto" and "Verso" switch
// the face that is shown and edited, beside the horizontal scroll bar.
namespace vantu::designer {

// The side tabs: 50 pixels each, the current one in bold; a press selects the tab under it
// and, with the left button, shows its face.
class TSideTabs : public QTabBar {
public:
    explicit TSideTabs(QWidget* Parent);
    std::function<void(int32_t Index)> OnSideClicked;

protected:
    QSize tabSizeHint(int Index) const override;
    void mousePressEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
};

class TRectoVersoMDIChild : public TMDIChild {
public:
    static constexpr int32_t PanelHeight = 18;

    explicit TRectoVersoMDIChild(uint8_t Kind = 1, QWidget* Parent = nullptr);

    // TScreenViewHost
    int32_t TabsWidth() override { return m_tabsWidth; }
    void SetSideSplitterVisible(bool) override {}
    void RestoreSideTabsWidth() override;
    void PlaceSidePanel(int32_t Left, int32_t Width, int32_t ClientHeight) override;

    TSideTabs* SideTabs = nullptr;
    QWidget* SidePanel = nullptr;

private:
    int32_t m_tabsWidth = 0;
};

// The card with a magnetic stripe.
class TStripeMDIChild : public TRectoVersoMDIChild {
public:
    explicit TStripeMDIChild(QWidget* Parent = nullptr) : TRectoVersoMDIChild(2, Parent) {}
};

} // namespace vantu::designer
