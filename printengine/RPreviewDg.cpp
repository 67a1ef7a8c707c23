/*
 * Builds the preview window and turns its controls into calls on a set of handlers, so the window
 * holds no page data of its own. The constructor lays out the widgets and connects them;
 * setHandlers supplies the functions they call, and until then each control finds an empty handler
 * and skips it. Page buttons go through pressed and step, which ask a handler for the next labels
 * and show the numbers it reports. A resize of the view replaces its bitmap and runs the zoom
 * handler again to fill the new one.
 */
#include "printengine/RPreviewDg.h"

#include "common/controls/SpinPub.h"
#include "common/zUtils.h"
#include "platform/text/DelphiFormat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace vantu::printengine {

TLabelView::TLabelView(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("imLabView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // One white pixel gives the painter a valid bitmap before the first resize event; a default
    // QImage is null and cannot be drawn on.
    m_image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::white);
}

void TLabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

void TLabelView::resizeEvent(QResizeEvent*) {
    // The bitmap follows the client area of the view.
    if (beforeResize)
        beforeResize();
    // Everything drawn so far is lost here, so beforeResize is the last chance to finish a painter
    // on the old bitmap and onResize the first moment to draw on the new one. The size is kept at
    // 1 or more because a QImage of width or height 0 is null. New pixels are uninitialized until
    // the fill.
    m_image =
        QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::white);
    if (onResize)
        onResize();
}

TPreviewDg::TPreviewDg(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("PreviewDg"));
    setWindowTitle(TranslateText(QStringLiteral("Preview")));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(590, 462);

    paLabelView = new QWidget(this);
    paLabelView->setObjectName(QStringLiteral("paLabelView"));
    imLabView = new TLabelView(paLabelView);
    auto* viewLayout = new QVBoxLayout(paLabelView);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->addWidget(imLabView);
    scHorizontal = new QScrollBar(Qt::Horizontal, this);
    scHorizontal->setObjectName(QStringLiteral("scHorizontal"));
    scVertical = new QScrollBar(Qt::Vertical, this);
    scVertical->setObjectName(QStringLiteral("scVertical"));
    SideViewTab = new QTabBar(this);
    SideViewTab->setObjectName(QStringLiteral("SideViewTab"));
    SideViewTab->setShape(QTabBar::RoundedSouth);
    SideViewTab->addTab(TranslateText(QStringLiteral("Recto")));
    SideViewTab->addTab(TranslateText(QStringLiteral("Verso")));

    auto* zoomLabel = new QLabel(TranslateText(QStringLiteral("Zoom :")), this);
    SpinPub1 = new TSpinPub(this);
    SpinPub1->setObjectName(QStringLiteral("SpinPub1"));
    SpinPubCore& zoom = SpinPub1->core();
    zoom.setSpinMode(smNone);
    zoom.setValueType(vtInt);
    zoom.setMinValue(10);
    zoom.setMaxValue(1000);
    zoom.setIncrement(10);
    zoom.setPrefixPosition(ppRight);
    zoom.setPrefix(QStringLiteral("%"));
    // Set before OnChange is assigned below, so the starting value calls no handler.
    zoom.setIntValue(100);
    // The spin edit sizes itself; the layout keeps that size.
    SpinPub1->LayoutParts();
    SpinPub1->setFixedSize(SpinPub1->size());
    auto* navLabel = new QLabel(TranslateText(QStringLiteral("Label :")), this);
    lbNavInfo = new QLabel(this);
    lbNavInfo->setObjectName(QStringLiteral("lbNavInfo"));
    btPrev = new QPushButton(TranslateText(QStringLiteral("< Back")), this);
    btPrev->setObjectName(QStringLiteral("btPrev"));
    // Both buttons start disabled, and step enables them only after a press, so the first enabling
    // has to come from the user of the dialog.
    btPrev->setEnabled(false);
    btNext = new QPushButton(TranslateText(QStringLiteral("Next >")), this);
    btNext->setObjectName(QStringLiteral("btNext"));
    btNext->setEnabled(false);
    btClose = new QPushButton(TranslateText(QStringLiteral("Close")), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    tmRepeat.setObjectName(QStringLiteral("tmRepeat"));

    auto* view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(paLabelView, 0, 0);
    view->addWidget(scVertical, 0, 1);
    view->addWidget(scHorizontal, 1, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(zoomLabel);
    bottom->addWidget(SpinPub1);
    bottom->addSpacing(12);
    bottom->addWidget(navLabel);
    bottom->addWidget(lbNavInfo);
    bottom->addStretch(1);
    bottom->addWidget(btPrev);
    bottom->addWidget(btNext);
    bottom->addWidget(btClose);
    auto* main = new QVBoxLayout(this);
    // The stretch of 1 gives the view the extra height when the window grows; the tabs and the
    // bottom row keep theirs.
    main->addLayout(view, 1);
    main->addWidget(SideViewTab);
    main->addLayout(bottom);

    // A held button acts at once, again after a second, then four times a second.
    for (QPushButton* button : {btPrev, btNext}) {
        connect(button, &QPushButton::pressed, this, [this, button] { pressed(button); });
        connect(button, &QPushButton::released, this, [this] { tmRepeat.stop(); });
    }
    connect(&tmRepeat, &QTimer::timeout, this, [this] {
        tmRepeat.setInterval(250);
        // Step disables the button when it reaches the end, and the next tick then stops the timer
        // even if the mouse is still down.
        if (m_repeating != nullptr && m_repeating->isEnabled())
            step(m_repeating);
        else
            tmRepeat.stop();
    });
    // The handler runs while the window is still open; done then hides it and ends a modal run
    // with Accepted.
    connect(btClose, &QPushButton::clicked, this, [this] {
        if (m_handlers.Close)
            m_handlers.Close(btClose, 0);
        done(QDialog::Accepted);
    });
    // The edit holds a percentage and the handler takes a factor: 250 becomes 2.5.
    zoom.OnChange = [this](SpinPubCore&, double& Value, int32_t&) {
        if (m_handlers.Zoom)
            m_handlers.Zoom(Value / 100.0);
    };
    imLabView->onResize = [this] {
        if (m_handlers.Zoom)
            m_handlers.Zoom(SpinPub1->IntValue() / 100.0);
    };
    // Qt emits valueChanged for values set by code too, so moving a bar from a handler also causes
    // a redraw.
    for (QScrollBar* bar : {scHorizontal, scVertical}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_handlers.Redraw)
                m_handlers.Redraw();
        });
    }
    // Index 0 is Recto and 1 is Verso, in the order the tabs were added. Connecting after addTab
    // keeps the selection of the first tab from being reported.
    connect(SideViewTab, &QTabBar::currentChanged, this, [this](int index) {
        if (m_handlers.Side)
            m_handlers.Side(index);
    });
}

void TPreviewDg::setHandlers(const TPreviewHandlers& Handlers) {
    m_handlers = Handlers;
    SideViewTab->setVisible(static_cast<bool>(Handlers.Side));
}

// With the suffix "/12", 5 and 5 give "5/12", while 5 and 8 give "5..8/12". The suffix is stored
// because step passes it back with new numbers.
void TPreviewDg::setNavigation(const QString& Suffix, int32_t First, int32_t Last) {
    m_suffix = Suffix;
    lbNavInfo->setText(First == Last ? Format(QStringLiteral("%d%s"), First, Suffix)
                                     : Format(QStringLiteral("%d..%d%s"), First, Last, Suffix));
}

void TPreviewDg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (onFirstShow) {
        // The callback is moved out and the member cleared before the call, so a show event raised
        // from inside it cannot run it a second time. The redraw below comes after it and happens
        // on every show.
        const std::function<void()> first = std::move(onFirstShow);
        onFirstShow = nullptr;
        first();
    }
    if (m_handlers.Redraw)
        m_handlers.Redraw();
}

// The first step is taken before the timer starts. start(1000) also restores the long first delay,
// since the previous hold left the interval at 250.
void TPreviewDg::pressed(QPushButton* Button) {
    m_repeating = Button;
    step(Button);
    tmRepeat.start(1000);
}

// Moves one page and updates the buttons. A move in one direction makes the opposite one possible,
// so that button is enabled without asking, while end decides about the button just used. If
// NextPage reports end true with labels 9 to 12, Next is disabled, Back enabled and "9..12" shown
// before the suffix. Without a handler, end stays false and both numbers 0.
void TPreviewDg::step(QPushButton* Button) {
    bool end = false;
    int32_t first = 0;
    int32_t last = 0;
    if (Button == btPrev) {
        if (m_handlers.PreviousPage)
            m_handlers.PreviousPage(end, first, last);
        btNext->setEnabled(true);
        btPrev->setEnabled(!end);
    } else {
        if (m_handlers.NextPage)
            m_handlers.NextPage(end, first, last);
        btPrev->setEnabled(true);
        btNext->setEnabled(!end);
    }
    setNavigation(m_suffix, first, last);
}

} // namespace vantu::printengine
