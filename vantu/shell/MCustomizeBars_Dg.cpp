/*
 * Lets the user show or hide toolbars through a list of check boxes that mirrors the bar model.
 * fill copies the model into the list, and a changed check box goes straight back to the model, so
 * there is no separate apply step. The model is held by reference and has to outlive the dialog.
 */
#include "vantu/shell/MCustomizeBars_Dg.h"

#include "common/zUtils.h"
#include "vantu/shell/MainFormModel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantu::shell {

TCustomizeBarsDlg::TCustomizeBarsDlg(TMainFormModel& Model, QWidget* Parent)
    : QDialog(Parent), m_model(Model), m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("dxBarCustomizingForm"));
    setWindowTitle(TranslateText(QStringLiteral("Customize")));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(TranslateText(QStringLiteral("Toolbars:")), this);
    caption->setObjectName(QStringLiteral("lblToolbars"));
    layout->addWidget(caption);
    m_list->setObjectName(QStringLiteral("lbBarsList"));
    layout->addWidget(m_list, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* reset =
        buttons->addButton(TranslateText(QStringLiteral("&Reset...")), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("btnReset"));
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("btnHelp"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("btnClose"));
    layout->addWidget(buttons);

    QObject::connect(reset, &QPushButton::clicked, this, [this] {
        // The list is filled again after the model's reset, since its check boxes would otherwise
        // keep the visibility from before.
        m_model.dxBarManagerBarAfterReset();
        fill();
    });
    QObject::connect(help, &QPushButton::clicked, this,
                     [this] { m_model.dxBarManagerHelpButtonClick(); });
    QObject::connect(close, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int bar = item->data(Qt::UserRole).toInt();
        // The bar is changed first, so the model already holds the new visibility when it is told
        // of the change.
        m_model.bars().Bar(bar).SetVisible(item->checkState() == Qt::Checked);
        m_model.dxBarManagerBarVisibleChange();
    });
    fill();
}

void TCustomizeBarsDlg::fill() {
    // Without the block, setCheckState would run the itemChanged handler before the bar number is
    // stored, and the handler would read 0 and change the wrong bar.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int32_t bar = StandardBar; bar < BarCount; ++bar) {
        const TBar& b = m_model.bars().Bar(bar);
        if (!b.Listed())
            continue;
        auto* item = new QListWidgetItem(TranslateText(b.Caption()), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(b.Visible() ? Qt::Checked : Qt::Unchecked);
        // Bars that are not listed are skipped, so a row does not tell the bar number and the item
        // has to carry it.
        item->setData(Qt::UserRole, bar);
    }
}

// Accepting and rejecting both end here, so the model hears of the closing either way, after the
// dialog is hidden.
void TCustomizeBarsDlg::done(int Result) {
    QDialog::done(Result);
    m_model.dxBarManagerHideCustomizingForm();
}

} // namespace vantu::shell
