/*
 * Shows a job's progress in a small window and passes a wish to cancel back to the page loop.
 * TPaoDg owns the window and lets pending events run in its constructor and in Advance; the
 * button, Escape and closing merely clear Continue. Nothing stops at once: Advance reports the
 * cleared flag when it is next called, and the page loop acts on its result.
 */
#include "printengine/RPaoDlg.h"

#include "common/zUtils.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::printengine {

TPaoDlg::TPaoDlg(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PaoDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Impression")));
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto* document = new QLabel(TranslateText(QStringLiteral("Document : ")));
    lbNomDoc = new QLabel;
    lbNomDoc->setObjectName(QStringLiteral("lbNomDoc"));
    auto* label = new QLabel(TranslateText(QStringLiteral("Label :")));
    lbNbPage = new QLabel;
    lbNbPage->setObjectName(QStringLiteral("lbNbPage"));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(document, 0, 0);
    grid->addWidget(lbNomDoc, 0, 1);
    grid->addWidget(label, 1, 0);
    grid->addWidget(lbNbPage, 1, 1);
    grid->setColumnStretch(1, 1);
    btAnnuler = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    btAnnuler->setObjectName(QStringLiteral("btAnnuler"));
    // Clears a flag only, since the click arrives inside processEvents, in the middle of the job's
    // own call; freeing the window here would pull it from under Advance.
    connect(btAnnuler, &QPushButton::clicked, this, [this] { Continue = false; });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btAnnuler);
    buttons->addStretch();
    auto* form = new QVBoxLayout(this);
    form->addWidget(panel);
    form->addLayout(buttons);
    setMinimumWidth(253);
}

void TPaoDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        Continue = false;
    else
        QDialog::keyPressEvent(event);
}

// Escape and closing the window cancel the job; the window stays until the job ends.
void TPaoDlg::reject() {
    Continue = false;
}

TPaoDg::TPaoDg(int32_t Total, const QString& Document) : m_window(std::make_unique<TPaoDlg>()) {
    m_window->lbNomDoc->setText(Document);
    m_window->Suffix = QStringLiteral("/") + QString::number(Total);
    m_window->lbNbPage->setText(QStringLiteral("0") + m_window->Suffix);
    m_window->show();
    // Lets the window paint itself before the first sheet is worked on.
    QApplication::processEvents();
}

// Returns true when the job is to stop, the reverse of Continue. With a total of 25, a first call
// with 10 turns "0/25" into "10/25".
bool TPaoDg::Advance(int32_t Count) {
    m_window->Counter += Count;
    m_window->lbNbPage->setText(QString::number(m_window->Counter) + m_window->Suffix);
    QApplication::processEvents();
    return !m_window->Continue;
}

} // namespace vantu::printengine
