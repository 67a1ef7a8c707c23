/*
 * Shows a frameless splash window that stays on top, with a picture above a one-line label. The
 * constructor lays it out, centres it and loads the step texts; after that NextStep and
 * AdvanceProgress let the progress object work out the label and hand the result to display.
 */
#include "vantu/shell/MBegin_Dg.h"

#include "common/zInit.h"
#include "vantu/shell/MIcons.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace vantu::shell {

namespace {

constexpr int SplashWidth = 257;
constexpr int PictureHeight = 400;

} // namespace

// The lambda reads the label's font only when a dot is added, so a font changed later still
// counts.
TMBeginDlg::TMBeginDlg(QWidget* Parent)
    : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(new QLabel(this)), m_label(new QLabel(this)),
      m_progress(
          [this](const QString& text) { return m_label->fontMetrics().horizontalAdvance(text); },
          SplashWidth) {
    setObjectName(QStringLiteral("MBeginDlg"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_picture->setObjectName(QStringLiteral("imgSplash"));
    m_picture->setFixedSize(SplashWidth, PictureHeight);
    m_picture->setScaledContents(true);
    const QString branded = OemDir() + QStringLiteral("Splash.bmp");
    const QPixmap picture(branded);
    // The branded picture is used only if the file exists and loads; otherwise one is made at 257
    // by 400.
    m_picture->setPixmap(QFileInfo(branded).isFile() && !picture.isNull()
                             ? picture
                             : splashPicture(QSize(SplashWidth, PictureHeight)));
    layout->addWidget(m_picture);
    m_label->setObjectName(QStringLiteral("lblProcess"));
    m_label->setPalette(palette);
    m_label->setContentsMargins(6, 0, 6, 0);
    m_label->setMinimumHeight(48);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_label);
    setFixedWidth(SplashWidth);
    // The window takes its size before the move, because the centring uses rect().
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_progress.FillSteps();
}

void TMBeginDlg::display(const QString& Text) {
    m_label->setText(Text);
    // repaint draws at once, where update would wait for the event loop, which start-up work can
    // hold up.
    if (isVisible())
        repaint();
}

void TMBeginDlg::NextStep() {
    m_progress.NextStep();
    display(m_progress.label());
}

void TMBeginDlg::AdvanceProgress() {
    m_progress.AdvanceProgress();
    display(m_progress.label());
}

} // namespace vantu::shell
