// The login and parameters windows, offscreen: the parameters of a model's query asked in one
// window and bound (the rows checked against sqlite3), the login tried silently, then asked
// until it works, and the login kept out of the connection string and the messages.
#include "CatalogueTestEnv.h"
#include "ScriptedWindows.h"

#include "platform/testing/FormFit.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STEngine.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STViewManager.h"
#include "tablestore/connection/STConnectForms.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <map>

namespace vantu::tablestore::testing {
namespace {

// Writes a PNG only when VANTU_FORM_SHOTS names a folder. Unset and empty both read as an empty
// byte array, so an ordinary run saves nothing, and the result of the save is not checked by the
// tests.
void shoot(QWidget& Form, const QString& Name) {
    const QByteArray folder = qgetenv("VANTU_FORM_SHOTS");
    if (!folder.isEmpty())
        Form.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(Name + ".png"));
}

// ---- Parameters ----

class Parameters : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        db = QDir(folder()).filePath("people.db");
        // The rows are picked for the cases below: O'Hara carries a quote, Smith occurs twice, and
        // Jones has a NULL city, which neither "City = x" nor "City <> x" matches in SQL.
        sqlite(db, "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Age INTEGER,"
                   " City VARCHAR(20));"
                   "INSERT INTO People VALUES (1,'Smith',45,'Paris'),(2,'O''Hara',30,'Dublin'),"
                   "(3,'Jones',31,NULL),(4,'Smith',22,'Lyon'),(5,'Adams',60,'Paris'),"
                   "(6,'Brown',35,'Dublin'),(7,'Clark',18,'Paris');");
        // The source "S" gets its definition first, then the database "D" within it; the queries
        // made by addQuery are filed under both names.
        TSrcCtxt source("S");
        ensureDef(manager, source);
        TDBCtxt context("S", "D");
        // The cast is unchecked: it relies on a database context yielding a TDBDef, just as
        // addQuery relies on a query context yielding a TQueryDef.
        auto* def = static_cast<TDBDef*>(ensureDef(manager, context));
        def->DBtype = dbtADO;
        def->UserName = "<>";
        def->ConnectionString = "Provider=QSQLITE;Data Source=" + db;
    }

    // Each element of Sql is one line of the statement, and a second call with the same name
    // replaces the lines of the first.
    void addQuery(const QString& Name, const QStringList& Sql) {
        TQueryCtxt context("S", "D", Name);
        static_cast<TQueryDef*>(ensureDef(manager, context))->SQL = Sql;
    }

    // Reads the current record before moving on, so the first record is not skipped. The loop ends
    // when Next reports the end or when GetValue leaves the value invalid; the guard of 1000 keeps
    // a Next that never reports the end from hanging the test.
    static QStringList readField(TViewManager& View, const QString& Field) {
        QStringList values;
        bool atEnd = false;
        for (int guard = 0; !atEnd && guard < 1000; ++guard) {
            QVariant value;
            View.GetValue(Field, value);
            if (!value.isValid())
                break;
            values << value.toString();
            View.Next(atEnd);
        }
        return values;
    }

    // Splitting an empty string on a newline gives one empty element, so empty output is turned
    // into an empty list here to compare equal to an answer without rows.
    QStringList sqliteLines(const QString& Sql) const {
        const QString out = sqlite(db, Sql);
        return out.isEmpty() ? QStringList() : out.split('\n');
    }

    TModelManager manager;
    QString db;
    QStringList info;
};

TEST_F(Parameters, OneWindowAsksEachNameOnceAndTheValuesAreBound) {
    const struct {
        const char* Name;
        QStringList Sql;
        // The map sorts by key, which puts "Qty" before "QtyMax". The script finds each edit by
        // name, so this order affects only the order of typing, while Asked holds the order that
        // is checked.
        std::map<QString, QString> Values; // in the order the window lists them
        QStringList Asked;
        const char* Same; // what sqlite3 answers with the values written in
    } cases[] = {
        {"a quoted ':x' is text",
         {"SELECT Name FROM People WHERE City = :City OR Name = ':x' ORDER BY Id"},
         {{"City", "Lyon"}},
         {"City"},
         "SELECT Name FROM People WHERE City = 'Lyon' ORDER BY Id"},
        {"a comment is no parameter",
         {"SELECT Name FROM People -- :Skip", "WHERE Age > :Age ORDER BY Id"},
         {{"Age", "40"}},
         {"Age"},
         "SELECT Name FROM People WHERE Age > 40 ORDER BY Id"},
        {":Qty never takes :QtyMax's place",
         {"SELECT Name FROM People WHERE Age >= :Qty AND Age <= :QtyMax ORDER BY Id"},
         {{"Qty", "30"}, {"QtyMax", "35"}},
         {"Qty", "QtyMax"},
         "SELECT Name FROM People WHERE Age >= 30 AND Age <= 35 ORDER BY Id"},
        {"a name used twice gets its value everywhere",
         {"SELECT Name FROM People WHERE City = :City OR (Age < 20 AND City <> :City)",
          "ORDER BY Id"},
         {{"City", "Dublin"}},
         {"City"},
         "SELECT Name FROM People WHERE City = 'Dublin' OR (Age < 20 AND City <> 'Dublin') "
         "ORDER BY Id"},
        {"a quote stays in the value",
         {"SELECT Name FROM People WHERE Name = :Name"},
         {{"Name", "O'Hara"}},
         {"Name"},
         "SELECT Name FROM People WHERE Name = 'O''Hara'"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // One manager serves all the cases, so each gets a query name of its own, Q1 to Q5, and no
        // case overwrites the SQL of another.
        const QString query = QStringLiteral("Q%1").arg(++n);
        addQuery(query, c.Sql);
        QStringList asked;
        // The script runs inside InitAnswer, when the window comes up. It captures by reference,
        // so what it uses must be declared before the call and outlive it.
        ScriptedWindows windows({[&](QDialog& Dialog) {
            // A reference cast throws when another kind of window appears, so the script cannot go
            // on with the wrong form.
            auto& form = dynamic_cast<TFParamsDlgForm&>(Dialog);
            // Takes the labels whose object name begins with "Label", in the order findChildren
            // gives them; that order is part of the comparison with c.Asked.
            for (QLabel* label : Dialog.findChildren<QLabel*>(QRegularExpression("^Label")))
                asked << label->text();
            for (const auto& [name, value] : c.Values) {
                // A failed ASSERT leaves only this lambda, not the test: OK is then not clicked,
                // and the checks after InitAnswer still decide the outcome.
                ASSERT_NE(form.Edit(name), nullptr) << name.toStdString();
                typeInto(*form.Edit(name), value);
            }
            // The third case is the one with two parameters, so its picture shows more than one
            // row. The counter was already raised when the query was named, hence 3 and not 2.
            if (n == 3)
                shoot(Dialog, "FParamsDlg");
            click(Dialog, "BtnOk");
        }});
        TViewManager view(manager.DataModule());
        TQueryCtxt context("S", "D", query);
        // 0 means the answer is ready to start; CancelRunsNothing gets 3 from the same call.
        ASSERT_EQ(view.InitAnswer(context, *manager.Model, info), 0)
            << shown().join('\n').toStdString();
        // One window per query, not per parameter: the case with Qty and QtyMax and the one that
        // uses City twice both count 1.
        EXPECT_EQ(windows.Count, 1);
        EXPECT_EQ(asked, c.Asked);
        // no input box besides the window
        EXPECT_TRUE(messages.records().empty()) << shown().join('\n').toStdString();
        EXPECT_FALSE(view.StartAnswer(""));
        // With Qty 30 and QtyMax 35 both sides give O'Hara, Brown and Jones in Id order, that is
        // ids 2, 3 and 6. Pasting 30 over the text ":Qty" would have turned ":QtyMax" into
        // "30Max". With City Dublin used twice, ids 2 and 6 match the first half and Clark, 18 and
        // in Paris, the second.
        EXPECT_EQ(readField(view, "Name"), sqliteLines(c.Same));
        // the model's query keeps its text
        TQueryCtxt stored("S", "D", query);
        // Values written into the stored SQL would remove the parameter names, and a later run of
        // the query would have nothing left to ask for.
        EXPECT_EQ(static_cast<TQueryDef*>(ensureDef(manager, stored))->SQL, c.Sql);
    }
}

TEST_F(Parameters, CancelRunsNothing) {
    addQuery("ByAge", {"SELECT Name FROM People WHERE Age > :A"});
    ScriptedWindows windows({[](QDialog& Dialog) {
        // A value is typed before the cancel, so the test shows that a filled box does not count
        // as an answer.
        typeInto(*dynamic_cast<TFParamsDlgForm&>(Dialog).Edit("A"), "10");
        click(Dialog, "BtnCancel");
    }});
    TViewManager view(manager.DataModule());
    TQueryCtxt context("S", "D", "ByAge");
    EXPECT_EQ(view.InitAnswer(context, *manager.Model, info), 3);
    EXPECT_EQ(windows.Count, 1);
}

// ---- Login ----

// A server that takes one login: "clerk" with "right"; any other is refused as a login.
class TLoginServer : public TConnector {
public:
    bool Open() override {
        // Counted before anything is checked, so refused tries are included; the tests use this to
        // tell silent tries from those made in the window.
        ++Attempts;
        if (Ado) {
            Strings << ConnectionString;
            // This branch takes the login from User and Password and the place from the string,
            // and needs both to be right. The other branch reads only the lines of Params.
            m_connected = User == "clerk" && Password == "right" &&
                          ConnectionString.contains("Data Source=/srv/ok");
            // A wrong place is never reported as a login failure, whatever the login. With /srv/ok
            // and a wrong password m_login becomes true and the error is the 28000 text; with
            // another place it stays false and the server cannot be reached.
            m_login = !ConnectionString.contains("Data Source=/srv/ok") ? false : !m_connected;
            m_error = m_connected ? QString()
                      : m_login   ? QStringLiteral("[28000] Login failed for clerk")
                                  : QStringLiteral("Cannot reach the server");
            return m_connected;
        }
        // The first line with the key wins: for "USER NAME=clerk" the key has 9 characters, so
        // mid(10) gives "clerk". A stale PASSWORD line left ahead of a new one would therefore be
        // the one used. A missing key gives an empty string, which matches no accepted value.
        const auto value = [&](const QString& Key) {
            for (const QString& line : Params)
                if (line.startsWith(Key + "="))
                    return line.mid(Key.size() + 1);
            return QString();
        };
        m_connected = value("USER NAME") == "clerk" && value("PASSWORD") == "right";
        m_login = !m_connected;
        m_error = m_connected ? QString() : QStringLiteral("Login failed for clerk (18456)");
        return m_connected;
    }
    // Only the connected flag is reset; the last error and the login flag stay readable after
    // closing.
    void Close() override { m_connected = false; }
    bool Connected() const override { return m_connected; }
    const QString& LastError() const override { return m_error; }
    // Tells about the latest Open only, and is what separates a refused login from any other
    // failure.
    bool LoginFailed() const override { return m_login; }

    int Attempts = 0;
    // Filled only when Ado is set, one entry per try, so a test can inspect the string of a
    // refused try too.
    QStringList Strings;

private:
    bool m_connected = false;
    bool m_login = false;
    QString m_error;
};

class Login : public CatalogueTest {};

TEST_F(Login, AStoredLoginThatWorksShowsNoWindow) {
    // With no scripts given, a Count of 0 at the end proves that the stored login was tried
    // silently.
    ScriptedWindows windows({});
    TLoginServer server;
    server.Params = {"SERVER NAME=db:/firm.fdb"};
    TFConnectDlg dialog(server);
    dialog.User = "clerk";
    dialog.Password = "right";
    EXPECT_EQ(dialog.AutoConnect(), 1);
    EXPECT_EQ(windows.Count, 0);
    // The login reaches this kind of server as Params lines, added after the given ones with the
    // password before the user name; the exact order is compared.
    EXPECT_EQ(server.Params,
              (QStringList{"SERVER NAME=db:/firm.fdb", "PASSWORD=right", "USER NAME=clerk"}));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(Login, ARefusedLoginAsksUntilItWorks) {
    // A marker no password box would hold, so a script that never ran cannot pass for an empty
    // box.
    QString shownPassword = "<unset>";
    bool passwordHidden = false;
    QString title;
    ScriptedWindows windows({[&](QDialog& Dialog) {
        auto& password = child<QLineEdit>(Dialog, "E_Password");
        // the stored password that failed is not handed back to the window
        shownPassword = password.text();
        passwordHidden = password.echoMode() == QLineEdit::Password;
        title = child<QLabel>(Dialog, "L_DataBase").text();
        // The connection parameters stay hidden because the login was refused, not the place; the
        // test of a string that cannot open expects them visible.
        EXPECT_FALSE(child<QLineEdit>(Dialog, "Ed_Param").isVisible());
        typeInto(child<QLineEdit>(Dialog, "E_User"), "clerk");
        typeInto(password, "wrong-again");
        click(Dialog, "BtnOk");
        // refused while on screen: a warning and the window stays
        EXPECT_TRUE(Dialog.isVisible());
        // After a refusal the user can retype at once: the focus is back on the user name.
        EXPECT_EQ(QApplication::focusWidget(), &child<QLineEdit>(Dialog, "E_User"));
        typeInto(password, "right");
        shoot(Dialog, "FConnectDlg");
        // Return in the password box must work as OK does, so the second try is made from the
        // keyboard.
        QTest::keyClick(&password, Qt::Key_Return);
        EXPECT_FALSE(Dialog.isVisible());
    }});
    TLoginServer server;
    // The old login lines are there to be replaced. Had the new ones merely been appended, the
    // server would have read PASSWORD=old first and refused the right password.
    server.Params = {"SERVER NAME=db:/firm.fdb", "PASSWORD=old", "USER NAME=clerk"};
    TFConnectDlg dialog(server);
    dialog.User = "clerk";
    dialog.Password = "s3cret-old";
    dialog.DatabaseText = "Firm";
    dialog.SavedParams = "SERVER NAME=db:/firm.fdb";
    EXPECT_EQ(dialog.AutoConnect(), 1);
    EXPECT_EQ(windows.Count, 1);
    // The stored login tried silently, then "wrong-again", then "right".
    EXPECT_EQ(server.Attempts, 3);
    EXPECT_EQ(shownPassword, "");
    EXPECT_TRUE(passwordHidden);
    EXPECT_EQ(title, "DataBase: Firm");
    // Only the try made in the window warns; the silent one leaves no message behind.
    EXPECT_EQ(shown(), QStringList{"Enter a valid login"});
    EXPECT_EQ(dialog.User, "clerk");
    EXPECT_EQ(dialog.Password, "right");
    EXPECT_EQ(server.Params,
              (QStringList{"SERVER NAME=db:/firm.fdb", "PASSWORD=right", "USER NAME=clerk"}));
}

TEST_F(Login, CancelLeavesTheDatabaseClosedAndNoWindowMeansTheError) {
    {
        // The inner block ends the life of the scripted windows, since the second half needs a
        // state where nobody answers.
        ScriptedWindows windows({[](QDialog& Dialog) { click(Dialog, "BtnCancel"); }});
        TLoginServer server;
        TFConnectDlg dialog(server);
        dialog.User = "clerk";
        dialog.Password = "bad";
        EXPECT_NE(dialog.AutoConnect(), 1);
        EXPECT_EQ(windows.Count, 1);
        EXPECT_FALSE(server.Connected());
        // Only the silent try reached the server: Cancel makes no further attempt, and the
        // password given stays in the dialog unchanged.
        EXPECT_EQ(server.Attempts, 1);
        EXPECT_EQ(dialog.Password, "bad");
    }
    // where no one can answer a window the engine's error is shown, once
    messages.clear();
    TLoginServer server;
    TFConnectDlg dialog(server);
    dialog.User = "clerk";
    dialog.Password = "bad";
    EXPECT_NE(dialog.AutoConnect(), 1);
    EXPECT_EQ(shown(), QStringList{"Login failed for clerk (18456)"});
}

TEST_F(Login, TheConnectionStringNeverHoldsTheLogin) {
    // a refused login on a connection string database: the window, then the right login
    ScriptedWindows windows({[](QDialog& Dialog) {
        // Only the password is typed. The user name must already stand in the window, since the
        // server accepts no other than "clerk".
        typeInto(child<QLineEdit>(Dialog, "E_Password"), "right");
        click(Dialog, "BtnOk");
    }});
    TLoginServer server;
    server.Ado = true;
    TFConnectDlg dialog(server);
    dialog.User = "clerk";
    dialog.Password = "wrong";
    dialog.Params = "Provider=MSDASQL;";
    dialog.DatabaseText = "/srv/ok";
    EXPECT_EQ(dialog.AutoConnect(), 1);
    EXPECT_EQ(windows.Count, 1);
    // The silent try and the one from the window. Being an ASSERT, it also keeps the loop below
    // from passing on an empty list.
    ASSERT_EQ(server.Strings.size(), 2);
    for (const QString& string : server.Strings) {
        // Params and DatabaseText are joined into one string, with the place added as Data Source;
        // the login travels beside it, in User and Password.
        EXPECT_EQ(string, "Provider=MSDASQL;Data Source=/srv/ok");
        EXPECT_FALSE(HasConnectionKey(ParseConnectionString(string), "Persist Security Info"));
    }
    EXPECT_EQ(server.Password, "right");
    for (const QString& text : shown())
        EXPECT_FALSE(text.contains("right") || text.contains("wrong")) << text.toStdString();
}

// A connection string that cannot open is shown to be mended, without its passwords, which
// stay behind the box: the box as shown stands for the string given, an edit gets the stored
// passwords back unless it types new ones; the login given stays out of every box.
TEST_F(Login, AConnectionStringThatCannotOpenIsShownToBeMended) {
    const QString db = home.filePath("shop.db");
    const QString source = "Provider=QSQLITE;Data Source=" + db;
    sqlite(db, "CREATE TABLE Parts (Id INTEGER);");
    const struct {
        const char* Name;
        QString Given;
        QString Shown;
        QString Typed; // empty: the box is left as shown and the file is put back
        QString Used;
    } cases[] = {
        {"no password", source + ".missing", source + ".missing", source, source},
        {"left as shown", source + ";Pwd=s3cret", source + ";Pwd=", {}, source + ";Pwd=s3cret"},
        {"the place mended", source + ".missing;Pwd=s3cret",
         source + ".missing;Pwd=", source + ";Pwd=", source + ";Pwd=s3cret"},
        {"the password item left out", source + ".missing;Password={s3;cret}",
         source + ".missing;Password=", source, source + ";Password={s3;cret}"},
        {"a new password typed", source + ".missing;PWD=s3cret",
         source + ".missing;PWD=", source + ";PWD=n3w", source + ";PWD=n3w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        messages.clear();
        const bool away = c.Typed.isEmpty();
        if (away) {
            // This case types nothing, so its string must be valid yet fail at first: the file is
            // moved away before the silent try, and the script moves it back before clicking OK.
            ASSERT_TRUE(QFile::rename(db, db + ".away"));
        }
        QStringList texts;
        QString shownParams;
        ScriptedWindows windows({[&](QDialog& Dialog) {
            auto& params = child<QLineEdit>(Dialog, "Ed_Param");
            EXPECT_TRUE(params.isVisible());
            EXPECT_TRUE(child<QLabel>(Dialog, "L_Param").isVisible());
            // Read before anything is typed, so the box is compared as the user first sees it, and
            // the texts gathered next do not include a newly typed password.
            shownParams = params.text();
            texts = textsOf(Dialog);
            if (away)
                QFile::rename(db + ".away", db);
            else
                typeInto(params, c.Typed);
            click(Dialog, "BtnOk");
        }});
        // A real engine connection instead of the scripted server, so the file has to exist for
        // the string to open.
        TEngineConnection connection;
        connection.Ado = true;
        TFConnectDlg dialog(connection);
        dialog.User = "me";
        dialog.Password = "l0gin";
        dialog.Params = c.Given;
        // The database text is the whole connection string here, so the window's title could leak
        // the password as well as the box; the texts gathered by the script cover both.
        dialog.DatabaseText = dialog.Params;
        EXPECT_EQ(dialog.AutoConnect(), 1);
        EXPECT_EQ(windows.Count, 1);
        EXPECT_TRUE(connection.Connected());
        EXPECT_EQ(shownParams, c.Shown);
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains("s3cret") || text.contains("s3;cret") ||
                         text.contains("l0gin"))
                << text.toStdString();
        // The size is asserted first because the second message is read by index.
        ASSERT_EQ(shown().size(), 2);
        EXPECT_EQ(shown()[1], "Cannot open this file !\r\nCheck parameters connection.");
        // The box showed "Pwd=" and was sent back with the path mended, so s3cret is filled in
        // again. Leaving the item out also restores it, braces included, as they keep the
        // semicolon inside the value. Typing "PWD=n3w" replaces the stored one.
        EXPECT_EQ(connection.ConnectionString, c.Used);
        // The login is held apart from the string's own password: mending the string changes
        // neither the login nor the dialog's copy of it.
        EXPECT_EQ(connection.Password, "l0gin");
        EXPECT_EQ(dialog.Params, c.Used);
        EXPECT_EQ(dialog.Password, "l0gin");
        EXPECT_EQ(connection.Location(), db);
    }
}

// A kind without a login (a workbook, an Access file) that cannot open is told once, as an
// error, and no window opens.
TEST_F(Login, AKindWithoutALoginShowsNoWindow) {
    ScriptedWindows windows({});
    TEngineConnection connection;
    connection.Ado = true;
    TFConnectDlg dialog(connection);
    // This flag makes the difference from the tests above, where a string that cannot open brings
    // up the window.
    dialog.HasLogin = false;
    dialog.Params = "Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0";
    dialog.DatabaseText = home.filePath("gone.xls");
    EXPECT_NE(dialog.AutoConnect(), 1);
    EXPECT_EQ(windows.Count, 0);
    // Exactly one message, and asserted so that reading the first record is valid.
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(messages.records()[0].type, mtError);
    EXPECT_EQ(messages.records()[0].text, "File not found : " + home.filePath("gone.xls"));
}

// A connection string that names no data source, by a slip ("DataSource") or by an edit, is
// refused; neither the messages shown (and logged where no one sees them) nor the window hold
// its password.
TEST_F(Login, AStringThatNamesNoDataSourceIsRefusedWithoutItsPassword) {
    const QString db = home.filePath("shop.db");
    const struct {
        const char* Name;
        QString Given;
        QString Typed; // empty: the window is cancelled
    } cases[] = {
        {"a slip", "Provider=QSQLITE;DataSource=" + db + ";Pwd=s3cret", {}},
        {"no place", "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=s3cret", {}},
        {"an edit", "Provider=QSQLITE;Data Source=" + db + ".missing;Password={s3;cret}",
         "Provider=QSQLITE;Source=" + db + ";Password="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        messages.clear();
        QStringList texts;
        ScriptedWindows windows({[&](QDialog& Dialog) {
            texts << textsOf(Dialog);
            // Leaving without a click stands for the user's cancel; no second try is made, hence
            // the two messages expected below.
            if (c.Typed.isEmpty())
                return;
            typeInto(child<QLineEdit>(Dialog, "Ed_Param"), c.Typed);
            click(Dialog, "BtnOk");
            // Gathered again after the refused edit, since the window could have put the stored
            // password back into the box.
            texts << textsOf(Dialog);
        }});
        TEngineConnection connection;
        connection.Ado = true;
        TFConnectDlg dialog(connection);
        dialog.Params = c.Given;
        dialog.DatabaseText = c.Given;
        EXPECT_NE(dialog.AutoConnect(), 1);
        EXPECT_EQ(windows.Count, 1);
        // Each refused try gives two messages: 2 when the window is cancelled, 4 when the edited
        // string is tried and refused too.
        EXPECT_EQ(shown().size(), c.Typed.isEmpty() ? 2 : 4) << shown().join('\n').toStdString();
        EXPECT_TRUE(shown().value(0).startsWith("File not found : "))
            << shown().join('\n').toStdString();
        // The connection's last error is searched as well, because callers can show or log it
        // apart from the messages.
        texts << shown() << connection.LastError();
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains("s3cret") || text.contains("s3;cret")) << text.toStdString();
    }
}

TEST(LoginCodes, TheDriversCodesOfARefusedLogin) {
    const struct {
        const char* Code;
        const char* Text;
        bool Login;
    } cases[] = {
        {"28000", "", true},     {"08001;28000", "", true}, {"", "[unixODBC] 28000 x", true},
        {"335544472", "", true}, {"-902", "", true},        {"18456", "", true},
        {"1004", "", true},      {"10004", "", true},       {"1012", "", true},
        {"-1905", "", true},     {"280001", "", false},     {"08001", "no route", false},
        {"", "", false},
    };
    // A code counts as a whole item: "08001;28000" matches through its second item, while "280001"
    // does not although it begins with 28000. With an empty code the text is searched instead.
    for (const auto& c : cases)
        EXPECT_EQ(IsLoginErrorCode(c.Code, c.Text), c.Login) << c.Code << " " << c.Text;
}

// ---- The windows stay whole with a larger font ----

TEST(ConnectionForms, StayWholeWithALargerFont) {
    // Set before the forms are built, so they are laid out with the larger font.
    vantu::testing::ScopedFontScale scale(1.25);
    ScriptedWindows windows({});
    TLoginServer server;
    TFConnectDlg mediator(server);
    auto& login = dynamic_cast<TFConnectDlgForm&>(mediator.form());
    mediator.DatabaseText = "Provider=QSQLITE;Data Source=/data/stock.db;Password=hidden";
    // These two are hidden at an ordinary login; shown here, they put the window in its fullest
    // state before cut texts are looked for.
    login.SetVisible("L_Param", true);
    login.SetVisible("Ed_Param", true);
    EXPECT_EQ(vantu::testing::cutTexts(login), QStringList());
    // the title never shows a password a connection string still holds
    EXPECT_FALSE(login.L_DataBase->text().contains("hidden"));
    EXPECT_TRUE(login.L_DataBase->text().startsWith("DataBase: "));
    shoot(login, "FConnectDlg-large");

    TFParamsDlgForm params;
    QStringList values;
    // Takes the place of the scripted runner: it inspects the window without a modal loop and
    // answers as Cancel would, which is why Ask must return false.
    const auto previous = SetConnectionDialogRunner([&](QDialog& Dialog) {
        EXPECT_EQ(vantu::testing::cutTexts(Dialog), QStringList());
        shoot(Dialog, "FParamsDlg-large");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(params.Ask("", {"City", "Quantity maximum", "Born"}, values));
    // The runner is shared beyond this test, so the earlier one is put back before the scripted
    // windows go out of scope.
    SetConnectionDialogRunner(previous);
}

} // namespace
} // namespace vantu::tablestore::testing
