#include "data/dialogs/DConstant_Dg.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

QDialogButtonBox* okCancel(QDialog* Dialog, QPushButton** Ok, QPushButton** Cancel) {
    auto* buttons = new QDialogButtonBox;
    *Ok = named(buttons->addButton(translated("Ok"), QDialogButtonBox::AcceptRole), "btOk");
    *Cancel =
        named(buttons->addButton(translated("Cancel"), QDialogButtonBox::RejectRole), "btCancel");
    QObject::connect(*Cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
    return buttons;
}

} // namespace

TConstantDg::TConstantDg(QWidget* Parent, const QString& Value, const QString& Name, uint8_t Kind,
                         const QString& OwnName)
    : QDialog(Parent), m_core(Kind, Value, Name, OwnName) {
    setObjectName(QStringLiteral("TConstantDg"));
    setWindowTitle(m_core.Caption());
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edName = named(new QLineEdit(m_core.Name), "edName");
    edValue = named(new QLineEdit(m_core.Value), "edValue");
    form->addRow(translated("Name : "), edName);
    form->addRow(translated("Value :"), edValue);
    main->addLayout(form);
    main->addWidget(okCancel(this, &btOk, &btCancel));
    btOk->setDefault(true);
    connect(btOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    edName->selectAll();
    setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

void TConstantDg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    btOk->setFocus();
}

void TConstantDg::BtnOkClick() {
    m_core.Name = edName->text();
    m_core.Value = edValue->text();
    const bool ok = m_core.Ok();
    edName->setText(m_core.Name);
    if (ok) {
        accept();
        return;
    }
    QLineEdit* box = m_core.Focus == QLatin1String("edValue") ? edValue : edName;
    box->setFocus();
    box->selectAll();
}

TConstantType_DG::TConstantType_DG(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("TConstantType_DG"));
    setWindowTitle(translated("New Constant"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* main = new QVBoxLayout(this);
    main->addWidget(new QLabel(translated("Choose a variable type ?")));
    rbText = named(new QRadioButton(translated("New Constant Text")), "rbText");
    rbNumeric = named(new QRadioButton(translated("New Constant Numeric")), "rbNumeric");
    rbText->setChecked(true);
    main->addWidget(rbText);
    main->addWidget(rbNumeric);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    main->addWidget(okCancel(this, &ok, &cancel));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool TConstantType_DG::TextChosen() const {
    return rbText->isChecked();
}

} // namespace vantu::data
