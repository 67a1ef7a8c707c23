/*
 * Each step text goes through one helper that sets the label, refits the window and paints it,
 * while the row total is kept as text until a progress line needs it.
 */
#include "batch/BBatchPrint_Dg.h"

#include "common/controls/Scrollings.h"
#include "common/zUtils.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vantu::batch {

// The window flags leave a title bar without a close button.
TBatchPrint_Dg::TBatchPrint_Dg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_caption(TranslateText(QStringLiteral("Printing"))) {
    setObjectName(QStringLiteral("BatchPrint_Dg"));
    setWindowTitle(TranslateText(QStringLiteral("Printing Status")));
    // Created without a parent: the layouts below hand the panel to the dialog and the label to
    // the panel, which then delete them.
    pnInfo = new TPaintPanel;
    pnInfo->setObjectName(QStringLiteral("pnInfo"));
    lbInfo = new QLabel;
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setAlignment(Qt::AlignCenter);
    auto* inside = new QVBoxLayout(pnInfo);
    inside->addWidget(lbInfo);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(pnInfo);
    setMinimumSize(160, 44);
}

void TBatchPrint_Dg::showText(const QString& Text) {
    lbInfo->setText(Text);
    // The row texts grow with the numbers: the window keeps them whole.
    adjustSize();
    repaint();
}

// Call before ShowProgress, since this redraws nothing and an unset total leaves "Printing: 3/".
void TBatchPrint_Dg::SetTotal(int Total) {
    m_total = QString::number(Total);
}

// Index is shown as passed, with no 1 added: 3 with a total of 12 gives "Printing: 3/12"
// untranslated.
void TBatchPrint_Dg::ShowProgress(int Index) {
    showText(m_caption + QStringLiteral(": ") + QString::number(Index) + u'/' + m_total);
}

void TBatchPrint_Dg::ShowInit() {
    showText(TranslateText(QStringLiteral("Init batch")));
}

void TBatchPrint_Dg::ShowOpening() {
    showText(TranslateText(QStringLiteral("Open documents")));
}

} // namespace vantu::batch
