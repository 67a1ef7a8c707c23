#pragma once

#include "printengine/IPreviewPrn_It.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

class QLabel;
class QPushButton;
class QScrollBar;
class QTabBar;

namespace vantu {
class TSpinPub;
}

// The preview window: the page image with its scroll bars, page navigation (buttons that
// repeat while held), the zoom and the card side. Every control calls back the preview
// service through its handlers.
namespace vantu::printengine {

// The image of the page, drawn by the preview printer and shown as it is.
class TLabelView : public QWidget {
public:
    explicit TLabelView(QWidget* Parent);
    QImage& image() { return m_image; }
    // Before the bitmap is replaced by one of the new size, and after.
    std::function<void()> beforeResize;
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QImage m_image;
};

class TPreviewDg : public QDialog {
public:
    explicit TPreviewDg(QWidget* Parent = nullptr);

    // Takes the handlers; without a side handler the side tabs are hidden.
    void setHandlers(const TPreviewHandlers& Handlers);
    // "/" + total, appended to the label numbers shown.
    void setNavigation(const QString& Suffix, int32_t First, int32_t Last);
    // Runs once, when the window first shows with its final layout.
    std::function<void()> onFirstShow;

    QLabel* lbNavInfo;
    QPushButton* btPrev;
    QPushButton* btNext;
    QPushButton* btClose;
    TSpinPub* SpinPub1;
    QWidget* paLabelView;
    TLabelView* imLabView;
    QScrollBar* scHorizontal;
    QScrollBar* scVertical;
    QTabBar* SideViewTab;
    QTimer tmRepeat;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void step(QPushButton* Button);
    void pressed(QPushButton* Button);

    TPreviewHandlers m_handlers;
    QString m_suffix;
    QPushButton* m_repeating = nullptr;
};

} // namespace vantu::printengine
