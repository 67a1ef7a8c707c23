#pragma once

#include <QString>

namespace vantu::tablestore {

class TEngineConnection;

// Logs a database connection in with the login it is given. The caller sets the connection
// (an engine database or a connection string one), the user, the password, the parameter text
// and the database text, calls AutoConnect and reads back the result and the values used.
// It shows no window: a refused login is reported as the engine's error (#54 brings the
// "Database connection" dialog that asks again).
class TFConnectDlg {
public:
    explicit TFConnectDlg(TEngineConnection& Connection) : m_connection(Connection) {}

    QString User;
    QString Password;
    // The engine's way: parameter lines ("SERVER NAME=..."), one a line, that replace the
    // connection's when given. The connection string way: the items before the data source.
    QString Params;
    // The alias or folder of an engine database; the file or connection string of the other.
    QString DatabaseText;
    // The parameter lines to put back after a refused login (Interbase, Oracle, SQL Server).
    QString SavedParams;
    // 1 when connected.
    int Result = 0;

    // Connects with the values above; the connection stays open for the caller. Failures are
    // shown through the message service.
    int AutoConnect();

    // The connection string a connection string database is given: Params' items, the data
    // source (unless Params names one), and with a login "User ID", "Password" and "Persist
    // Security Info=True". Values holding ";", "{" or "}" are braced.
    static QString ComposeAdoString(const QString& Params, const QString& DatabaseText,
                                    const QString& User, const QString& Password);

private:
    TEngineConnection& m_connection;
};

} // namespace vantu::tablestore
