#include "tablestore/connection/STConnectStringDlg.h"

#include "common/controls/FormText.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STAliases.h"
#include "tablestore/connection/STExplorerCmds.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::tablestore {

TFConnectStringDlg::TFConnectStringDlg(const QString& ConnectionString, QWidget* Owner)
    : QDialog(Owner) {
    setObjectName(QStringLiteral("FConnectStringDlg"));
    setWindowTitle(translated("Connect"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const TOdbcConnection parts = SplitOdbcConnection(ConnectionString);

    cbDataSource = named(new QComboBox, "cbDataSource");
    cbDataSource->addItem(QString());
    cbDataSource->addItems(OdbcDataSourceNames());
    cbDataSource->setCurrentText(parts.DataSource);
    cbDriver = named(new QComboBox, "cbDriver");
    cbDriver->setEditable(true);
    cbDriver->addItem(QString());
    cbDriver->addItems(OdbcDriverNames());
    cbDriver->setCurrentText(parts.Driver);
    Attributes = named(new QPlainTextEdit, "Attributes");
    Attributes->setPlainText(parts.Attributes.join(QLatin1Char('\n')));
    Attributes->setPlaceholderText(QStringLiteral("Database=..."));
    E_User = named(new QLineEdit, "E_User");
    E_Password = named(new QLineEdit, "E_Password");
    E_Password->setEchoMode(QLineEdit::Password);
    btnTest = named(new QPushButton(translated("Test")), "btnTest");
    BtnOk = named(new QPushButton(translated("OK")), "BtnOk");
    BtnCancel = named(new QPushButton(translated("Cancel")), "BtnCancel");
    btnTest->setAutoDefault(false);
    BtnOk->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(translated("ODBC DataSource:"), cbDataSource);
    form->addRow(translated("Driver:"), cbDriver);
    form->addRow(translated("Attributes:"), Attributes);
    form->addRow(translated("User:"), E_User);
    form->addRow(translated("Password:"), E_Password);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTest);
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(translated("A data source, or a driver with its attributes:")));
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    resize(460, 320);

    // a data source names its driver: the driver box serves a string without one
    auto follow = [this] { cbDriver->setEnabled(cbDataSource->currentText().isEmpty()); };
    connect(cbDataSource, &QComboBox::currentTextChanged, this, follow);
    follow();
    connect(btnTest, &QPushButton::clicked, this, [this] { test(); });
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFConnectStringDlg::ConnectionString() const {
    TOdbcConnection parts;
    parts.DataSource = cbDataSource->currentText();
    parts.Driver = cbDriver->isEnabled() ? cbDriver->currentText() : QString();
    parts.Attributes = Attributes->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ComposeOdbcConnection(parts);
}

void TFConnectStringDlg::test() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error =
        TestOdbcConnection(ConnectionString(), E_User->text(), E_Password->text());
    QApplication::restoreOverrideCursor();
    if (error.isEmpty())
        BeepMessageDlg(translated("Test connection succeeded."), mtInformation);
    else
        BeepMessageDlg(translated("Test connection failed: ") + error, mtWarning);
}

} // namespace vantu::tablestore
