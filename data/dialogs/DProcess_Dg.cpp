/*
 * Shows a small progress window whose number goes up by one with each step of a running job.
 * CreateProcessDlg makes and shows the form, and the job then calls StepLabel as it advances. The
 * window is not modal, so the caller carries on at once.
 */
#include "data/dialogs/DProcess_Dg.h"

#include "common/zUtils.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace vantu::data {

TProcessForm::TProcessForm()
    : QWidget(nullptr,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TProcessDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Data Status")));
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    lbWriteLabel = new QLabel(TranslateText(QStringLiteral("Write Label :")));
    lbWriteLabel->setObjectName(QStringLiteral("lbWriteLabel"));
    lbCounter = new QLabel(QStringLiteral("0"));
    lbCounter->setObjectName(QStringLiteral("lbCounter"));
    // Room for a long job's count from the start, so the window does not grow as it counts.
    lbCounter->setMinimumWidth(
        lbCounter->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    auto* row = new QHBoxLayout(panel);
    row->addWidget(lbWriteLabel);
    row->addWidget(lbCounter, 1);
    auto* fill = new QHBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(panel);
    // Takes the larger of the two sizes in each direction: a hint of 180 by 30 gives 180 by 39.
    resize(QSize(155, 39).expandedTo(sizeHint()));
    // Centring uses the final size, so it follows resize. On an available area of 1920 by 1040 at
    // the origin, a window of 155 by 39 moves to 959 - 77 = 882 and 519 - 19 = 500.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Counts before showing, so the first call displays 1.
void TProcessForm::StepLabel() {
    ++m_number;
    lbCounter->setText(QString::number(m_number));
    // The computation keeps the event loop busy: paint now.
    repaint();
}

QString TProcessForm::text() const {
    return lbWriteLabel->text() + u' ' + lbCounter->text();
}

// Returns null when there is no QApplication, so callers must test the result before stepping.
// Otherwise the caller owns the form and keeps it for as long as the window should stay.
std::unique_ptr<TProcessDlg> CreateProcessDlg() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    auto form = std::make_unique<TProcessForm>();
    form->show();
    return form;
}

} // namespace vantu::data
