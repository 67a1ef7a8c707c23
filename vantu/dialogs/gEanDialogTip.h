#pragma once

#include "vantu/designer/gEanStandard.h"

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QPropertyAnimation;
class QTimer;

// The EAN dialog tip: a small frameless overlay inside a barcode dialog (no top-level window,
// which some window systems will not place), standing just above the button it speaks of. It
// grows in, stays three ticks of its timer, then shrinks away a pixel a step, its texts moving
// up with it. Its check box is the "Ean Warning" setting.
namespace vantu::dialogs {

class TEanDialogTip : public QFrame {
public:
    static constexpr int TipWidth = 120;

    explicit TEanDialogTip(QWidget* Dialog);

    // Shows the tip above Anchor (a button of the dialog; nullptr: the dialog's lower left
    // corner) while "Ean Warning" is on.
    void ShowTip(QWidget* Anchor);
    void HideTip();
    const designer::TEanTipTimeline& Timeline() const { return FTimeline; }

    // The end of the slide in, the timer's tick and one step of the slide away: public so that
    // tests drive them.
    void FinishSlideIn();
    void Tick();
    bool Step();

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void place(int Height);

    QPointer<QWidget> FDialog;
    QPointer<QWidget> FAnchor;
    QWidget* FContent;
    QCheckBox* FShowNextTime;
    QTimer* FTimer;
    QTimer* FSlide;
    QPropertyAnimation* FSlideIn;
    designer::TEanTipTimeline FTimeline = designer::TEanTipTimeline::DialogTip();
};

// The tip of a dialog, made on first use as the dialog's child.
TEanDialogTip* EanDialogTipOf(QWidget* Dialog);
void ShowEanDialogTip(QWidget* Dialog, QWidget* Anchor);
void HideEanDialogTip(QWidget* Dialog);

} // namespace vantu::dialogs
