#include "tablestore/connection/STConnectDlg.h"

#include "common/zUtils.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STEngine.h"

#include <QRegularExpression>

#include <algorithm>

namespace vantu::tablestore {

namespace {

bool isLoginLine(const QString& Line) {
    const QString key = Line.section(QLatin1Char('='), 0, 0).trimmed();
    return key.compare(QLatin1String("USER NAME"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

QStringList linesOf(const QString& Text) {
    QStringList lines;
    for (const QString& line :
         Text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        lines << line;
    return lines;
}

} // namespace

QString TFConnectDlg::ComposeAdoString(const QString& Params, const QString& DatabaseText,
                                       const QString& User, const QString& Password) {
    TConnectionItems items = ParseConnectionString(Params);
    // A full connection string given as the parameters already says where the data is.
    if (!HasConnectionKey(items, QStringLiteral("Data Source")) &&
        !HasConnectionKey(items, QStringLiteral("DSN")) &&
        !HasConnectionKey(items, QStringLiteral("Driver")))
        items.emplace_back(QStringLiteral("Data Source"), DatabaseText);
    if (!User.isEmpty() || !Password.isEmpty()) {
        SetConnectionValue(items, QStringLiteral("User ID"), User);
        SetConnectionValue(items, QStringLiteral("Password"), Password);
        SetConnectionValue(items, QStringLiteral("Persist Security Info"), QStringLiteral("True"));
    }
    return ComposeConnectionString(items);
}

int TFConnectDlg::AutoConnect() {
    Result = 0;
    m_connection.Close();
    if (m_connection.Ado) {
        m_connection.ConnectionString = ComposeAdoString(Params, DatabaseText, User, Password);
        if (m_connection.Open()) {
            Result = 1;
            return Result;
        }
        BeepMessageDlg(m_connection.LastError(), mtInformation);
        BeepMessageDlg(TranslateText(QStringLiteral("Cannot open this file !")) +
                           QStringLiteral("\r\n") +
                           TranslateText(QStringLiteral("Check parameters connection.")),
                       mtWarning);
        return Result;
    }
    QStringList params = Params.trimmed().isEmpty() ? m_connection.Params : linesOf(Params);
    params.erase(std::remove_if(params.begin(), params.end(), isLoginLine), params.end());
    params << QStringLiteral("PASSWORD=") + Password << QStringLiteral("USER NAME=") + User;
    m_connection.Params = params;
    if (m_connection.Open()) {
        Result = 1;
        return Result;
    }
    if (m_connection.LoginFailed() && !SavedParams.trimmed().isEmpty())
        m_connection.Params = linesOf(SavedParams);
    BeepMessageDlg(m_connection.LastError(), mtError);
    return Result;
}

} // namespace vantu::tablestore
