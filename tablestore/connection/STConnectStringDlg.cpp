/*
 * Builds the window that edits a connection string and turns its controls back into one. The
 * constructor parses the given string, takes the file out of a built-in SQLite string and shares
 * the other items between the data source, driver and attribute controls. A handler on the two
 * boxes enables the driver and file controls where they count. ConnectionString reverses the split
 * from what the controls hold at that moment, and the test passes that text on with the typed user
 * and password. BuiltInChosen decides between the SQLite form and the ODBC form.
 */
#include "tablestore/connection/STConnectStringDlg.h"

#include "common/controls/FormText.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STAliases.h"
#include "tablestore/STConnectString.h"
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

namespace {

const QString SqliteProvider = QStringLiteral("QSQLITE");

bool isSqliteString(const TConnectionItems& Items) {
    return ConnectionValue(Items, QStringLiteral("Provider"))
               .trimmed()
               .compare(SqliteProvider, Qt::CaseInsensitive) == 0;
}

} // namespace

// m_builtIn doubles as the switch for the built-in entry: it is empty when BuiltInSqlite is false,
// and BuiltInChosen then answers false whatever the driver box shows.
TFConnectStringDlg::TFConnectStringDlg(const QString& ConnectionString, bool BuiltInSqlite,
                                       QWidget* Owner)
    : QDialog(Owner), m_builtIn(BuiltInSqlite ? translated("SQLite (built in)") : QString()) {
    setObjectName(QStringLiteral("FConnectStringDlg"));
    setWindowTitle(translated("Connect"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    TConnectionItems items = ParseConnectionString(ConnectionString);
    const bool sqlite = BuiltInSqlite && isSqliteString(items);
    const QString file = sqlite ? ConnectionValue(items, QStringLiteral("Data Source")) : QString();
    // The file leaves the items before the ODBC split, since it has an edit of its own. Left in,
    // it would reach the attributes and ConnectionString would write Data Source a second time.
    if (sqlite)
        RemoveConnectionKey(items, QStringLiteral("Data Source"));
    const TOdbcConnection parts = SplitOdbcConnection(ComposeConnectionString(items));

    cbDataSource = named(new QComboBox, "cbDataSource");
    cbDataSource->addItem(QString());
    cbDataSource->addItems(OdbcDataSourceNames());
    cbDataSource->setCurrentText(sqlite ? QString() : parts.DataSource);
    cbDriver = named(new QComboBox, "cbDriver");
    cbDriver->setEditable(true);
    cbDriver->addItem(QString());
    if (BuiltInSqlite)
        cbDriver->addItem(m_builtIn);
    cbDriver->addItems(OdbcDriverNames());
    cbDriver->setCurrentText(sqlite ? m_builtIn : parts.Driver);
    E_File = named(new QLineEdit(file), "E_File");
    btnBrowse = named(new QPushButton(QStringLiteral("...")), "btnBrowse");
    btnBrowse->setAutoDefault(false);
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
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(E_File, 1);
    fileRow->addWidget(btnBrowse);
    auto* fileLabel = new QLabel(translated("SQLite file:"));
    form->addRow(fileLabel, fileRow);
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

    // a data source names its driver: the driver box serves a string without one; the file
    // serves the built-in SQLite only
    fileLabel->setVisible(BuiltInSqlite);
    E_File->setVisible(BuiltInSqlite);
    btnBrowse->setVisible(BuiltInSqlite);
    // The driver box comes first because BuiltInChosen reads its enabled state. With a data source
    // named and "SQLite (built in)" left in the driver box, the box is disabled and the file
    // controls follow it in the same pass.
    auto follow = [this] {
        cbDriver->setEnabled(cbDataSource->currentText().isEmpty());
        E_File->setEnabled(BuiltInChosen());
        btnBrowse->setEnabled(BuiltInChosen());
    };
    connect(cbDataSource, &QComboBox::currentTextChanged, this, follow);
    connect(cbDriver, &QComboBox::currentTextChanged, this, follow);
    // The boxes were filled before the signals were connected, so the first state has to be set by
    // hand.
    follow();
    connect(btnBrowse, &QPushButton::clicked, this, [this] { browse(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { test(); });
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A disabled driver box does not count: its text stays while a data source is chosen, and taking
// it as the driver then would turn an ODBC source into a SQLite string.
bool TFConnectStringDlg::BuiltInChosen() const {
    return !m_builtIn.isEmpty() && cbDriver->isEnabled() && cbDriver->currentText() == m_builtIn;
}

QString TFConnectStringDlg::ConnectionString() const {
    TOdbcConnection parts;
    parts.DataSource = cbDataSource->currentText();
    // The built-in caption is a label of this window, not an ODBC driver name, so it is kept out
    // of the ODBC parts; a disabled box gives no driver either.
    parts.Driver = cbDriver->isEnabled() && !BuiltInChosen() ? cbDriver->currentText() : QString();
    parts.Attributes = Attributes->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString odbc = ComposeOdbcConnection(parts);
    if (!BuiltInChosen())
        return odbc;
    // the layer's own SQLite road: the provider and the file first, the other items after
    TConnectionItems items{{QStringLiteral("Provider"), SqliteProvider},
                           {QStringLiteral("Data Source"), E_File->text().trimmed()}};
    // The ODBC parts are composed and parsed again to become items of the same kind. With the file
    // a.db and the attribute line Timeout=5, Provider comes first, then Data Source, then Timeout.
    for (auto& item : ParseConnectionString(odbc))
        items.push_back(std::move(item));
    return ComposeConnectionString(items);
}

void TFConnectStringDlg::browse() {
    const QString file =
        messages().openFileName(translated("SQLite file"), E_File->text(),
                                translated("SQLite database (*.db;*.sqlite;*.sqlite3;*.db3)") +
                                    QStringLiteral("|*.db;*.sqlite;*.sqlite3;*.db3|") +
                                    translated("All files (*.*)") + QStringLiteral("|*"));
    if (!file.isEmpty())
        E_File->setText(file);
}

// Runs on the text in the controls without accepting the window, so a string can be tried, changed
// and tried again. The two early checks follow the branches of ConnectionString: the built-in road
// needs a file, the other one a data source or a driver. Attributes alone do not start a test.
void TFConnectStringDlg::test() {
    // nothing chosen tests nothing: the user is told what to choose
    if (BuiltInChosen() && E_File->text().trimmed().isEmpty()) {
        BeepMessageDlg(translated("Choose the SQLite file first."), mtWarning);
        return;
    }
    if (!BuiltInChosen() && cbDataSource->currentText().trimmed().isEmpty() &&
        cbDriver->currentText().trimmed().isEmpty()) {
        BeepMessageDlg(translated("Choose a data source or a driver first."), mtWarning);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error =
        TestOdbcConnection(ConnectionString(), E_User->text(), E_Password->text());
    // The cursor is restored before either message opens, or the message box would show under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    if (error.isEmpty())
        BeepMessageDlg(translated("Test connection succeeded."), mtInformation);
    else
        BeepMessageDlg(translated("Test connection failed: ") + error, mtWarning);
}

} // namespace vantu::tablestore
