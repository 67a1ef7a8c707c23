#pragma once

#include "vantu/designer/gEanStandard.h"

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QLabel;
class QPropertyAnimation;
class QTimer;

// The EAN status tip: a frameless overlay at the lower right corner of the main window's
// client area (no top-level window, which some window systems will not place), slid in from
// below, blinking its picture for six ticks of its timer, then sliding away a pixel a step.
// Its check box is the "Ean Warning" setting; a click on it asks for its help topic.
namespace vantu::designer {

class TEanTipOverlay : public QFrame, public IEanTipHost {
    Q_OBJECT
public:
    static constexpr int TipWidth = 401;
    static constexpr int TipHeight = 91;

    explicit TEanTipOverlay(QWidget* Client);

    void ShowEanStatusTip(const QString& Text) override;
    void SetTipHelpTopic(int32_t Topic) override { FTopic = Topic; }
    int32_t TipHelpTopic() const { return FTopic; }
    QString Text() const;
    bool FirstPictureVisible() const;
    const TEanTipTimeline& Timeline() const { return FTimeline; }

    // The end of the slide in, the timer's tick and one step of the slide away: public so that
    // tests drive them.
    void FinishSlideIn();
    void Tick();
    bool Step();

signals:
    void HelpRequested(int32_t Topic);

protected:
    void mousePressEvent(QMouseEvent* Event) override;

private:
    void place(int Height);

    QPointer<QWidget> FClient;
    QLabel* FPicture1;
    QLabel* FPicture2;
    QLabel* FText;
    QCheckBox* FShowNextTime;
    QTimer* FTimer;
    QTimer* FSlide;
    QPropertyAnimation* FSlideIn;
    TEanTipTimeline FTimeline = TEanTipTimeline::StatusTip();
    int32_t FTopic = 0;
};

} // namespace vantu::designer
