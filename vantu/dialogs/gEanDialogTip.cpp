/*
 * Slides a reminder into a dialog, holds it for a while and slides it out, with a timeline object
 * keeping phase and height while the widget turns the height into geometry. ShowTip restarts the
 * timeline and runs an animation whose end calls FinishSlideIn. That starts the one-second timer
 * behind Tick, which hands over to the slide timer behind Step until the tip hides. The free
 * functions find or make the tip of a dialog.
 */
#include "vantu/dialogs/gEanDialogTip.h"

#include "common/zUtils.h"
#include "common/zVntIniFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {
// Also the key by which the free functions find an existing tip; if the constructor set another
// name, each lookup would miss and a new tip would be made.
const QString kTipName = QStringLiteral("DlgEanStandard");
} // namespace

TEanDialogTip::TEanDialogTip(QWidget* Dialog)
    : QFrame(Dialog), FDialog(Dialog), FContent(new QWidget(this)),
      FShowNextTime(new QCheckBox(TranslateText(QStringLiteral("Show next time")), FContent)),
      FTimer(new QTimer(this)), FSlide(new QTimer(this)),
      FSlideIn(new QPropertyAnimation(this, "geometry", this)) {
    setObjectName(kTipName);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(pal);

    auto* title =
        new QLabel(QStringLiteral("<b>%1</b>")
                       .arg(TranslateText(QStringLiteral("Don't Forget! ")).toHtmlEscaped()),
                   FContent);
    auto* text = new QLabel(TranslateText(QStringLiteral(
                                "A click on this button can help you to follow the standard.")),
                            FContent);
    text->setWordWrap(true);
    // The texts let the mouse through to the tip.
    for (QLabel* l : {title, text})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(FContent);
    layout->setContentsMargins(5, 3, 5, 3);
    layout->setSpacing(2);
    layout->addWidget(title);
    layout->addWidget(text, 1);
    layout->addWidget(FShowNextTime);

    // Saves the setting as soon as the box changes, without waiting for the tip to close.
    connect(FShowNextTime, &QCheckBox::toggled, this, [](bool On) { SetEanWarning(On); });
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, [this] { Tick(); });
    FSlide->setInterval(5);
    connect(FSlide, &QTimer::timeout, this, [this] {
        if (!Step())
            FSlide->stop();
    });
    FSlideIn->setDuration(200);
    connect(FSlideIn, &QPropertyAnimation::finished, this, [this] { FinishSlideIn(); });
    hide();
}

// Keeps the bottom edge fixed and moves the top: an anchor top of 200 and a Height of 30 give a
// bottom of 198 and a top of 168.
void TEanDialogTip::place(int Height) {
    if (!FDialog)
        return;
    const int full = FTimeline.FullHeight();
    const int width = std::max(TipWidth, FContent->minimumSizeHint().width());
    // Just above the button, inside the dialog.
    QRect anchor(0, FDialog->height(), 0, 0);
    if (FAnchor)
        anchor = QRect(FAnchor->mapTo(FDialog, QPoint(0, 0)), FAnchor->size());
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow. In
    // a dialog 300 wide, a tip of 120 over a button at 250 moves left to 180.
    const int left = std::clamp(anchor.left(), 0, std::max(0, FDialog->width() - width));
    const int bottom = anchor.top() - 2;
    setGeometry(left, bottom - Height, width, Height);
    // The content keeps its full height, so a short tip cuts it off at the bottom instead of
    // squeezing the texts.
    FContent->setGeometry(0, 0, width, full);
}

void TEanDialogTip::ShowTip(QWidget* Anchor) {
    if (!GetEanWarning() || !FDialog)
        return;
    FAnchor = Anchor;
    {
        // Without the blocker, ticking the box here would write the setting back through toggled.
        const QSignalBlocker quiet(FShowNextTime);
        FShowNextTime->setChecked(true);
    }
    FTimer->stop();
    FSlide->stop();
    FSlideIn->stop();
    FTimeline.Start();
    // Placed at full height only to read the end rectangle, then at 0 for the start.
    place(FTimeline.FullHeight());
    const QRect shown = geometry();
    place(0);
    show();
    raise();
    FSlideIn->setStartValue(geometry());
    FSlideIn->setEndValue(shown);
    FSlideIn->start();
}

void TEanDialogTip::HideTip() {
    FTimer->stop();
    FSlide->stop();
    FSlideIn->stop();
    hide();
}

void TEanDialogTip::FinishSlideIn() {
    // Does nothing once growing is over, so a second call cannot restart the timer.
    if (FTimeline.Phase() != designer::TEanTipTimeline::TPhase::Growing)
        return;
    FSlideIn->stop();
    // The animation drew the growth without moving the timeline, so the timeline catches up here.
    while (FTimeline.Step()) {
    }
    place(FTimeline.Height());
    FTimer->start();
}

void TEanDialogTip::Tick() {
    FTimeline.Tick();
    if (FTimeline.Phase() == designer::TEanTipTimeline::TPhase::Shrinking) {
        FTimer->stop();
        FSlide->start();
    }
}

bool TEanDialogTip::Step() {
    const bool more = FTimeline.Step();
    if (FTimeline.Phase() == designer::TEanTipTimeline::TPhase::Hidden) {
        hide();
        return false;
    }
    place(FTimeline.Height());
    return more;
}

void TEanDialogTip::enterEvent(QEnterEvent* Event) {
    QFrame::enterEvent(Event);
    FShowNextTime->setFocus();
}

void TEanDialogTip::leaveEvent(QEvent* Event) {
    QFrame::leaveEvent(Event);
    if (FDialog)
        FDialog->setFocus();
}

TEanDialogTip* EanDialogTipOf(QWidget* Dialog) {
    if (!Dialog)
        return nullptr;
    // TEanDialogTip has no Q_OBJECT, so the search is for a QFrame by name and dynamic_cast
    // confirms the type.
    if (auto* tip = dynamic_cast<TEanDialogTip*>(
            Dialog->findChild<QFrame*>(kTipName, Qt::FindDirectChildrenOnly)))
        return tip;
    return new TEanDialogTip(Dialog);
}

void ShowEanDialogTip(QWidget* Dialog, QWidget* Anchor) {
    // Tested before the lookup so that no tip is made while the setting is off.
    if (GetEanWarning())
        if (TEanDialogTip* tip = EanDialogTipOf(Dialog))
            tip->ShowTip(Anchor);
}

void HideEanDialogTip(QWidget* Dialog) {
    if (!Dialog)
        return;
    if (auto* tip = dynamic_cast<TEanDialogTip*>(
            Dialog->findChild<QFrame*>(kTipName, Qt::FindDirectChildrenOnly)))
        tip->HideTip();
}

} // namespace vantu::dialogs
