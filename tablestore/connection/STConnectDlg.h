#pragma once

#include <QString>

#include <memory>

namespace vantu::tablestore {

class TConnector;

// What the "Database connection" mediator sees of its window, keyed by the controls' names:
// "L_DataBase", "E_User", "E_Password", "L_Param", "Ed_Param", "BtnOk", "BtnCancel".
class IConnectDlgForm {
public:
    virtual ~IConnectDlgForm() = default;
    virtual QString Text(const QString& Control) const = 0;
    virtual void SetText(const QString& Control, const QString& Text) = 0;
    virtual void SetVisible(const QString& Control, bool Visible) = 0;
    virtual void SetFocus(const QString& Control) = 0;
    // Shows the window modally; each OK press calls back the mediator's BtnOkClick, which
    // closes it through Close. Answers the modal result.
    virtual int ShowModal() = 0;
    virtual void Close(int ModalResult) = 0;
};

// The window of the dialog; none where no one can answer one (the dialog then only tries the
// values it was given). The widget part of the layer installs the source.
using TConnectDlgFormSource = std::unique_ptr<IConnectDlgForm> (*)(class TFConnectDlg& Mediator);
// Returns the source installed before.
TConnectDlgFormSource SetConnectDlgFormSource(TConnectDlgFormSource Source);

// Logs a database connection in. The caller sets the connection (an engine database or a
// connection string one), the user, the password, the parameter text and the database text,
// calls AutoConnect and reads back the result and the values used. The first attempt is silent;
// a refused login shows the "Database connection" window, which asks again until the login
// works or the user cancels. The login of a connection string database reaches its driver
// apart: it never enters the connection string the caller keeps. The window never holds a
// stored password: its password box starts empty, and the parameters box shows the string
// without its passwords, which stay behind it.
class TFConnectDlg {
public:
    explicit TFConnectDlg(TConnector& Connection);
    ~TFConnectDlg();
    TFConnectDlg(const TFConnectDlg&) = delete;
    TFConnectDlg& operator=(const TFConnectDlg&) = delete;

    QString User;
    QString Password;
    // The engine's way: parameter lines ("SERVER NAME=..."), one a line, that replace the
    // connection's when given. The connection string way: the items before the data source.
    QString Params;
    // The alias or folder of an engine database; the file or connection string of the other.
    QString DatabaseText;
    // The parameter lines to put back after a refused login (Interbase, Oracle, SQL Server).
    QString SavedParams;
    // False for a kind that has no login (an Excel workbook, an Access file): a failure is told
    // once, as an error, and no window opens.
    bool HasLogin = true;
    // 1 when connected; 2 while the silent attempt runs.
    int Result = 0;
    // Whether the window has been on screen.
    bool Shown = false;

    // Connects with the values above; the connection stays open for the caller. Failures are
    // shown through the message service.
    int AutoConnect();

    // The form's events.
    void FormShow();
    void BtnOkClick();

    // The connection string a connection string database is given: Params' items and the data
    // source (unless Params names one). Values holding ";", "{" or "}" are braced. The login is
    // not part of it.
    static QString ComposeAdoString(const QString& Params, const QString& DatabaseText);

    IConnectDlgForm& form() { return *m_form; }

private:
    void showParams();
    // Puts Params into the parameters box as it may be shown.
    void fillParams();
    // The parameter text and password the boxes stand for: the box as it was filled stands for
    // Params, an edit gets Params' passwords back unless it types new ones; an empty password
    // box stands for Password until a login was refused.
    QString usedParams() const;
    QString usedPassword() const;
    void rememberEdits(const QString& User, const QString& Password, const QString& Params);

    TConnector& m_connection;
    std::unique_ptr<IConnectDlgForm> m_form;
    // Whether a form with a window stands behind m_form.
    bool m_windowed = false;
    // What the parameters box was filled with.
    QString m_shownParams;
    // Whether the driver refused the login: the password box then means what it holds.
    bool m_loginRefused = false;
};

} // namespace vantu::tablestore
