/*
 * Shows the EAN tip as a frame in the lower right corner of its client widget: it slides in,
 * alternates two pictures, then shrinks away. ShowEanStatusTip restarts the timeline, the slide-in
 * animation and the one-second timer. Tick feeds the timeline and, once that turns to shrinking,
 * hands over to the 5 ms timer, whose Step calls lower the height until the frame is hidden.
 */
#include "vantu/designer/gEanTipOverlay.h"

#include "common/zVntIniFile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace vantu::designer {

namespace {

// The two pictures that alternate: a small barcode, drawn dark and light.
QPixmap barcodePicture(bool Dark) {
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    const QColor ink = Dark ? QColor(20, 20, 20) : QColor(150, 150, 150);
    const int widths[] = {2, 1, 3, 1, 2, 2, 1, 3, 1, 2};
    int x = 4;
    for (size_t i = 0; i < std::size(widths); ++i) {
        // Even entries are bars and odd ones gaps. The first bar starts at 4 and is 4 wide; after
        // the gap entry the next bar starts at 12.
        if (i % 2 == 0)
            painter.fillRect(x, 6, widths[i] * 2, 28, ink);
        x += widths[i] * 2 + 1;
    }
    return p;
}

} // namespace

TEanTipOverlay::TEanTipOverlay(QWidget* Client)
    : QFrame(Client), FClient(Client), FPicture1(new QLabel(this)), FPicture2(new QLabel(this)),
      FText(new QLabel(this)), FShowNextTime(new QCheckBox(QStringLiteral("Show next time"), this)),
      FTimer(new QTimer(this)), FSlide(new QTimer(this)),
      FSlideIn(new QPropertyAnimation(this, "geometry", this)) {
    setObjectName(QStringLiteral("EanStandardTip"));
    setFrameShape(QFrame::Box);
    // A child widget does not paint its own window colour unless this is set, so the pale yellow
    // below depends on it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(pal);

    FPicture1->setPixmap(barcodePicture(true));
    FPicture2->setPixmap(barcodePicture(false));
    FText->setWordWrap(true);
    auto* title = new QLabel(QStringLiteral("<b>EAN13</b> barcode use EAN standard. Click here "
                                            "for information."),
                             this);
    title->setWordWrap(true);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(FPicture1);
    pictures->addWidget(FPicture2);
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(FText, 1);
    texts->addWidget(FShowNextTime);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addLayout(pictures);
    row->addLayout(texts, 1);

    connect(FShowNextTime, &QCheckBox::toggled, this, [](bool On) { SetEanWarning(On); });
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, &TEanTipOverlay::Tick);
    FSlide->setInterval(5);
    connect(FSlide, &QTimer::timeout, this, [this] {
        if (!Step())
            FSlide->stop();
    });
    hide();
}

// Works from the client's present size on each call, so a tip that is shrinking follows a resized
// client at its next step.
void TEanTipOverlay::place(int Height) {
    if (!FClient)
        return;
    const QPoint at = EanStatusTipPosition(FClient->rect(), QSize(TipWidth, TipHeight));
    // Shrinking keeps the lower edge and moves the top down.
    setGeometry(at.x(), at.y() + TipHeight - Height, TipWidth, Height);
}

void TEanTipOverlay::ShowEanStatusTip(const QString& Text) {
    FText->setText(Text);
    // Showing the stored setting in the box must not fire toggled, which would write the setting
    // again.
    FShowNextTime->blockSignals(true);
    FShowNextTime->setChecked(GetEanWarning());
    FShowNextTime->blockSignals(false);
    FTimeline.Start();
    // A tip may still be shrinking from an earlier call; its steps would fight the new slide-in
    // over the geometry.
    FSlide->stop();
    place(TipHeight);
    const QRect shown = geometry();
    FSlideIn->stop();
    FSlideIn->setDuration(200);
    FSlideIn->setStartValue(QRect(shown.x(), shown.bottom(), shown.width(), 0));
    FSlideIn->setEndValue(shown);
    FPicture1->setVisible(true);
    FPicture2->setVisible(false);
    show();
    raise();
    FSlideIn->start();
    FTimer->start();
}

QString TEanTipOverlay::Text() const {
    return FText->text();
}

// Qt reports a child as visible only while its parents are, so this is also false when the tip is
// hidden.
bool TEanTipOverlay::FirstPictureVisible() const {
    return FPicture1->isVisible();
}

void TEanTipOverlay::FinishSlideIn() {
    FSlideIn->stop();
    place(TipHeight);
}

void TEanTipOverlay::Tick() {
    FTimeline.Tick();
    FPicture1->setVisible(FTimeline.FirstPictureVisible());
    FPicture2->setVisible(!FTimeline.FirstPictureVisible());
    if (FTimeline.Phase() == TEanTipTimeline::TPhase::Shrinking) {
        FTimer->stop();
        // The animation also sets the geometry, so it has to end before the shrinking steps begin.
        FSlideIn->stop();
        FSlide->start();
    }
}

bool TEanTipOverlay::Step() {
    const bool more = FTimeline.Step();
    // Tested before placing, so the frame is hidden rather than given a height of 0; the false
    // result stops the 5 ms timer.
    if (FTimeline.Phase() == TEanTipTimeline::TPhase::Hidden) {
        hide();
        return false;
    }
    place(FTimeline.Height());
    return more;
}

void TEanTipOverlay::mousePressEvent(QMouseEvent* Event) {
    QFrame::mousePressEvent(Event);
    emit HelpRequested(FTopic);
}

} // namespace vantu::designer
