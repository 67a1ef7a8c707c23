/*
 * Shows the offered languages in a list and gives back the code of the selected one. It reads the
 * current language from the registry but applies and stores nothing, so the caller has to act on
 * SelectedCode after the dialog is accepted. A double click on a language accepts just as OK does.
 */
#include "vantu/shell/options/MLanguage_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MDialogControls.h"
#include "vantu/shell/options/MLanguage.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu {

TLanguage_Dg::TLanguage_Dg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Language_Dg"));
    setWindowTitle(TranslateText(QStringLiteral("Languages")));
    lbLanguages = new QListWidget;
    lbLanguages->setObjectName(QStringLiteral("lbLanguages"));
    const int32_t current = TZVntRegistry().GetLanguage();
    for (const TLanguage& language : OfferedLanguages()) {
        auto* item = new QListWidgetItem(TranslateText(language.Name), lbLanguages);
        // The code travels with the item because row numbers shift with the dictionaries found.
        item->setData(Qt::UserRole, language.Code);
        // A negative stored code counts as no setting and selects English, code 2. A stored
        // language that is not offered matches no row.
        if (language.Code == current || (current < 0 && language.Code == 2))
            lbLanguages->setCurrentItem(item);
    }
    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    auto* all = new QVBoxLayout(this);
    all->addWidget(lbLanguages, 1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbLanguages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Falls back to English when the list has no current item.
int32_t TLanguage_Dg::SelectedCode() const {
    const QListWidgetItem* item = lbLanguages->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 2;
}

} // namespace vantu
