/*
 * Tries a login on a connector and decides what follows a failure. AutoConnect fills the form and
 * calls BtnOkClick, the same routine the window's OK runs, so the silent attempt and each retry
 * take one path. The boxes do not always hold the real values: usedParams and usedPassword work
 * out what they stand for before each attempt. BtnOkClick may open the window itself, and further
 * attempts then run inside that call.
 */
#include "tablestore/connection/STConnectDlg.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STEngine.h"
#include "tablestore/connection/STExplorerCmds.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace vantu::tablestore {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Compares only the part before the first "=", trimmed and without regard to case, so " user name
// = x" counts as a login line.
bool isLoginLine(const QString& Line) {
    const QString key = Line.section(QLatin1Char('='), 0, 0).trimmed();
    return key.compare(QLatin1String("USER NAME"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

// A run of line breaks is one separator: "A=1\r\n\r\nB=2" gives two lines and no empty one.
QStringList linesOf(const QString& Text) {
    return Text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

// The form where no one can answer a window: the edits' values and nothing on screen.
class TConnectDlgState : public IConnectDlgForm {
public:
    QString Text(const QString& Control) const override { return m_texts.value(Control); }
    void SetText(const QString& Control, const QString& Text) override { m_texts[Control] = Text; }
    void SetVisible(const QString&, bool) override {}
    void SetFocus(const QString&) override {}
    int ShowModal() override { return mrCancel; }
    void Close(int) override {}

private:
    QMap<QString, QString> m_texts;
};

TConnectDlgFormSource& formSource() {
    static TConnectDlgFormSource source = nullptr;
    return source;
}

} // namespace

TConnectDlgFormSource SetConnectDlgFormSource(TConnectDlgFormSource Source) {
    return std::exchange(formSource(), Source);
}

TFConnectDlg::TFConnectDlg(TConnector& Connection) : m_connection(Connection) {
    if (formSource())
        m_form = formSource()(*this);
    // Must be read before the fallback below fills m_form, as a source may answer null.
    m_windowed = m_form != nullptr;
    if (!m_form)
        m_form = std::make_unique<TConnectDlgState>();
    m_form->SetVisible(QStringLiteral("L_Param"), false);
    m_form->SetVisible(QStringLiteral("Ed_Param"), false);
}

TFConnectDlg::~TFConnectDlg() = default;

// With the parameters "Mode=Read" and the text "C:\data.mdb", a Data Source item holding that path
// is added at the end; with "DSN=Sales" the items stay as given.
QString TFConnectDlg::ComposeAdoString(const QString& Params, const QString& DatabaseText) {
    TConnectionItems items = ParseConnectionString(Params);
    // A full connection string given as the parameters already says where the data is.
    if (!HasConnectionKey(items, QStringLiteral("Data Source")) &&
        !HasConnectionKey(items, QStringLiteral("DSN")) &&
        !HasConnectionKey(items, QStringLiteral("Driver")))
        items.emplace_back(QStringLiteral("Data Source"), DatabaseText);
    return ComposeConnectionString(items);
}

// Answers only once a window opened by the attempt is closed again. Result is then 1 if some
// attempt connected, and still 2 if none did.
int TFConnectDlg::AutoConnect() {
    // the password given stands behind an empty box
    m_form->SetText(QStringLiteral("E_Password"), QString());
    m_form->SetText(QStringLiteral("E_User"), User);
    m_loginRefused = false;
    fillParams();
    Result = 2;
    BtnOkClick();
    return Result;
}

// Setting Shown changes how BtnOkClick ends: success now closes the window, and a refused login
// leaves it open.
void TFConnectDlg::FormShow() {
    Shown = true;
    // a connection string of an older model may still hold a password
    m_form->SetText(QStringLiteral("L_DataBase"), TranslateText(QStringLiteral("DataBase")) +
                                                      QStringLiteral(": ") +
                                                      ShownConnection(DatabaseText));
}

void TFConnectDlg::showParams() {
    m_form->SetVisible(QStringLiteral("L_Param"), true);
    m_form->SetVisible(QStringLiteral("Ed_Param"), true);
}

void TFConnectDlg::fillParams() {
    // Kept equal to what the box receives, so usedParams can tell an untouched box by plain
    // comparison.
    m_shownParams = m_connection.Ado ? ShownConnection(Params) : Params;
    m_form->SetText(QStringLiteral("Ed_Param"), m_shownParams);
}

QString TFConnectDlg::usedParams() const {
    const QString typed = m_form->Text(QStringLiteral("Ed_Param"));
    if (typed == m_shownParams)
        return Params;
    return m_connection.Ado ? WithStoredPasswords(typed, Params) : typed;
}

QString TFConnectDlg::usedPassword() const {
    const QString typed = m_form->Text(QStringLiteral("E_Password"));
    return typed.isEmpty() && !m_loginRefused ? Password : typed;
}

// An empty value never replaces a kept one: a login tried with an empty user leaves User as it
// was.
void TFConnectDlg::rememberEdits(const QString& UsedUser, const QString& UsedPassword,
                                 const QString& UsedParams) {
    if (!UsedUser.isEmpty())
        User = UsedUser;
    if (!UsedPassword.isEmpty())
        Password = UsedPassword;
    if (!UsedParams.isEmpty())
        Params = UsedParams;
}

void TFConnectDlg::BtnOkClick() {
    const QString user = m_form->Text(QStringLiteral("E_User"));
    const QString password = usedPassword();
    const QString params = usedParams();
    m_connection.Close();
    if (m_connection.Ado) {
        m_connection.ConnectionString = ComposeAdoString(params, DatabaseText);
        m_connection.User = user;
        m_connection.Password = password;
    } else {
        // Blank parameters mean the connector's own lines, which may still hold the login of the
        // attempt before. Login lines are therefore dropped from either source before the new pair
        // is added, so repeated attempts do not pile them up.
        QStringList lines = params.trimmed().isEmpty() ? m_connection.Params : linesOf(params);
        lines.erase(std::remove_if(lines.begin(), lines.end(), isLoginLine), lines.end());
        lines << QStringLiteral("PASSWORD=") + password << QStringLiteral("USER NAME=") + user;
        m_connection.Params = lines;
    }
    if (m_connection.Open()) {
        Result = 1;
        rememberEdits(user, password, params);
        if (Shown)
            m_form->Close(mrOk);
        return;
    }
    m_form->SetFocus(QStringLiteral("E_User"));
    // Replaces the lines just tried, login included, so the connector does not keep the refused
    // values.
    if (!m_connection.Ado && !SavedParams.trimmed().isEmpty())
        m_connection.Params = linesOf(SavedParams);
    if (!HasLogin) {
        // nothing to log in with nor to mend: the reason, once
        BeepMessageDlg(m_connection.LastError(), mtError);
        rememberEdits(user, password, params);
        return;
    }
    if (!m_connection.LoginFailed()) {
        if (m_connection.Ado) {
            BeepMessageDlg(m_connection.LastError(), mtInformation);
            BeepMessageDlg(TranslateText(QStringLiteral("Cannot open this file !")) + kCrLf +
                               TranslateText(QStringLiteral("Check parameters connection.")),
                           mtWarning);
            // the user may mend the connection string given, shown without its passwords
            rememberEdits(user, password, Params);
            // Params was passed above instead of the text tried, so the box goes back to the
            // stored string and matches m_shownParams again.
            fillParams();
            showParams();
            // When Shown is set, this call came from the window's own OK and its modal loop is
            // still running, so it must not be opened a second time.
            if (!Shown && m_windowed)
                m_form->ShowModal();
        } else {
            BeepMessageDlg(m_connection.LastError(), mtError);
            rememberEdits(user, password, params);
        }
        return;
    }
    // Has to be set before the window opens, because its OK comes back here and an empty password
    // box must then mean an empty password. The password of this attempt was already read above.
    m_loginRefused = true;
    if (Shown) {
        // the dialog stays open for another try
        BeepMessageDlg(TranslateText(QStringLiteral("Enter a valid login")), mtWarning);
        return;
    }
    // Reached only from the silent attempt; a login refused in the open window returns above
    // without being remembered.
    rememberEdits(user, password, params);
    if (m_windowed) {
        // the refused password is not handed back to the screen
        m_form->SetText(QStringLiteral("E_Password"), QString());
        // The modal result is not needed: a login that works inside this call has already set
        // Result to 1.
        m_form->ShowModal();
    } else {
        BeepMessageDlg(m_connection.LastError(), mtError);
    }
}

} // namespace vantu::tablestore
