// The describer and the sessions as the connection interface calls them: descriptors of each
// kind of database, table names by pattern, aliases of "Aliases.ini", of the session and of
// unixODBC, captions, the remembered login; the connection kinds; connection strings composed
// so that no value adds an item of its own.
#include "EnginesTestSupport.h"
#include "TablestoreTestEnv.h"

#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "tablestore/STAliases.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STDico.h"
#include "tablestore/STModeFunc.h"
#include "tablestore/connection/STConnectDlg.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

namespace {

class DicoTest : public TablestoreTest {
protected:
    QTemporaryDir dir;

    void writeParadox() {
        const std::string out = runCommand(shellQuoted(VANTU_PARADOX_FIXTURE) + " " +
                                           shellQuoted(dir.path().toStdString()) + " 2>&1");
        ASSERT_NE(out.find("written"), std::string::npos) << out;
    }
};

TEST_F(DicoTest, AParadoxTablesFieldAndIndexDescriptors) {
    writeParadox();
    TDico dico;
    TStringListPlus descriptor;
    dico.GetTableDescriptor(QString(), dir.path(), descriptor, dbtParadox, "Stock.db");
    EXPECT_EQ(descriptor.Texts(), (QStringList{"Number", "Name", "Type", "Size", "Index"}));
    EXPECT_EQ(DescriptorEntry(descriptor, "Number"), (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(DescriptorEntry(descriptor, "Name"),
              (QStringList{"CODE", "QTY", "WHEN", "PRICE", "OK"}));
    EXPECT_EQ(DescriptorEntry(descriptor, "Type"),
              (QStringList{"String", "Integer", "Date", "Float", "Boolean"}));
    EXPECT_EQ(DescriptorEntry(descriptor, "Size"), (QStringList{"20", "4", "4", "8", "2"}));
    EXPECT_EQ(DescriptorEntry(descriptor, "Index"),
              (QStringList{"True", "False", "False", "False", "False"}));
    EXPECT_FALSE(dico.Connection && dico.Connection->Connected()); // closed after describing

    TStringListPlus indexes;
    dico.GetIndexDescriptor(QString(), dir.path(), indexes, dbtParadox, "Stock");
    EXPECT_EQ(indexes.Texts(), (QStringList{"Primary", "OptionsPrimary"}));
    EXPECT_EQ(DescriptorEntry(indexes, "Primary"), QStringList{"CODE"});
    EXPECT_EQ(DescriptorEntry(indexes, "OptionsPrimary"), (QStringList{"ixPrimary", "ixUnique"}));
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
}

TEST_F(DicoTest, AccessAndExcelDescriptorsGiveDisplayWidths) {
    TDico dico;
    TStringListPlus descriptor;
    const QString mdb = QStringLiteral(VANTU_ACCESS_FIXTURES) + "/V1997-test.mdb";
    dico.GetTableDescriptor(QString(), mdb, descriptor, dbtAccess, "Table1");
    EXPECT_EQ(DescriptorEntry(descriptor, "Type"),
              (QStringList{"WideString", "WideString", "Word", "Smallint", "Integer", "Float",
                           "DateTime", "Currency", "Boolean"}));
    EXPECT_EQ(DescriptorEntry(descriptor, "Size"),
              (QStringList{"50", "100", "5", "6", "11", "10", "18", "10", "5"}));

    const QString book = dir.filePath("Book.xls");
    const std::string out = python(R"(
import sys, xlwt
book = xlwt.Workbook(); s = book.add_sheet('Price List')
s.write(0, 0, 'ITEM'); s.write(0, 1, 'PRICE'); s.write(1, 0, 'a'); s.write(1, 1, 2.5)
book.save(sys.argv[1]); print('written')
)",
                                   {book});
    REQUIRE_PEER(out.find("No module named") == std::string::npos, "python3-xlwt");
    TStringListPlus sheet;
    dico.GetTableDescriptor(QString(), book, sheet, dbtExcel, "Price List$");
    EXPECT_EQ(DescriptorEntry(sheet, "Type"), (QStringList{"WideString", "Float"}));
    EXPECT_EQ(DescriptorEntry(sheet, "Size"), (QStringList{"255", "10"}));
    TStringListPlus indexes;
    dico.GetIndexDescriptor(QString(), book, indexes, dbtExcel, "Price List$");
    EXPECT_EQ(indexes.Count(), 0); // a workbook has no indexes
    TSessionDB session;
    session.Dico = &dico;
    QStringList names;
    session.GetTableNames(book, QString(), names, dbtExcel);
    EXPECT_EQ(names, QStringList{"Price List$"});
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
}

TEST_F(DicoTest, ATableThatCannotBeOpenedShowsTheEnginesMessage) {
    writeParadox();
    TDico dico;
    TStringListPlus descriptor;
    dico.GetTableDescriptor(QString(), dir.path(), descriptor, dbtParadox, "Missing.db");
    EXPECT_EQ(descriptor.Count(), 0);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].contains("Missing.db"));
    // the index descriptor says nothing
    TStringListPlus indexes;
    dico.GetIndexDescriptor(QString(), dir.path(), indexes, dbtParadox, "Missing.db");
    EXPECT_EQ(indexes.Count(), 0);
    EXPECT_EQ(shown().size(), 1);
    // a damaged table: the reader's reason, no descriptor
    QFile stock(dir.filePath("Stock.db"));
    ASSERT_TRUE(stock.open(QIODevice::ReadWrite));
    stock.resize(3000);
    stock.close();
    dico.GetTableDescriptor(QString(), dir.path(), descriptor, dbtParadox, "Stock");
    EXPECT_EQ(descriptor.Count(), 0);
    ASSERT_EQ(shown().size(), 2);
    EXPECT_TRUE(shown()[1].contains("Stock.db")) << shown()[1].toStdString();
    // a field without a name: the descriptor is corrupted
    TStringListPlus corrupted;
    TDico::DescribeFields({TColumnDef{"A", TFieldType::ftString, 3, 0}, TColumnDef{}}, {}, false,
                          corrupted);
    EXPECT_EQ(corrupted.Count(), 0);
    EXPECT_EQ(shown().last(), "File descriptor is corrupted");
}

TEST_F(DicoTest, TableNamesByPatternAndByKind) {
    writeParadox();
    writeFile(dir.filePath("Other.dbf"), "not shown");
    TDico dico;
    TSessionDB session;
    session.Dico = &dico;
    QStringList names;
    session.GetTableNames(dir.path(), QString(), names, dbtParadox);
    EXPECT_EQ(names, (QStringList{"Plain.db", "Stock.db"}));
    names.clear();
    session.GetTableNames(dir.path(), "S*", names, dbtParadox);
    EXPECT_EQ(names, QStringList{"Stock.db"});
    // through a persistent alias, whose driver gives the mask
    SavePersistentAlias(
        {"Stocks", "STANDARD", {"PATH=" + dir.path(), "DEFAULT DRIVER=PARADOX"}, QString()});
    names.clear();
    session.GetTableNames("Stocks", QString(), names, dbtAlias);
    EXPECT_EQ(names, (QStringList{"Plain.db", "Stock.db"}));
    names.clear();
    session.GetTableNames(QString(), QString(), names, dbtParadox);
    session.GetTableNames("server", QString(), names, dbtSQLServer);
    EXPECT_TRUE(names.isEmpty());
    if (!odbcDatabase().isEmpty()) {
        session.GetTableNames(QString::fromLatin1(OdbcDataSource), QString(), names, dbtODBC);
        EXPECT_EQ(names, QStringList{"Parts"});
    }
}

TEST_F(DicoTest, AliasesOfTheFileTheSessionAndUnixOdbc) {
    DeleteSessionAlias(DescriberAlias);
    SavePersistentAlias(
        {"Stocks", "STANDARD", {"PATH=C:\\Data\\Stock", "DEFAULT DRIVER=PARADOX"}, "The stock"});
    SavePersistentAlias({"SID", "STANDARD", {"PATH=/x", "DEFAULT DRIVER=PARADOX"}, QString()});
    SavePersistentAlias({"sid", "STANDARD", {"PATH=/y", "DEFAULT DRIVER=DBASE"}, QString()});
    SavePersistentAlias({"Firm",
                         "INTRBASE",
                         {"SERVER NAME=db:/data/firm.fdb", "USER NAME=clerk", "Password=s3cret"},
                         QString()});
    SavePersistentAlias({"Other", "STANDARD", {"PATH=/z", "DEFAULT DRIVER=MSSQL"}, QString()});
    // what crudini reads of the file the aliases went into
    const std::string path = shellQuoted(AliasFileName().toStdString());
    EXPECT_EQ(runCommand("crudini --get " + path + " Firm 'SERVER NAME' 2>&1"),
              "db:/data/firm.fdb\n");
    EXPECT_EQ(runCommand("crudini --get " + path + " Stocks TYPE 2>&1"), "STANDARD\n");
    // the plain-text file never holds a password
    EXPECT_EQ(runCommand("crudini --get " + path + " Firm 2>&1"), "TYPE\nSERVER NAME\nUSER NAME\n");
    QFile aliases(AliasFileName());
    ASSERT_TRUE(aliases.open(QIODevice::ReadOnly));
    EXPECT_FALSE(aliases.readAll().contains("s3cret"));
    AddSessionAlias({"Session", "STANDARD", {"PATH=/s", "DEFAULT DRIVER=DBASE"}, QString()});

    TSessionDB session;
    QStringList allowed;
    {
        TStringListPlus drivers;
        AppendDriverNames(drivers);
        allowed = drivers.Texts();
    }
    QStringList names;
    session.GetAliasNames(allowed, cfmPersistent, names);
    // "SID" never, "sid" is another name; no unknown driver, no session alias, no data source
    EXPECT_EQ(names, (QStringList{"Firm", "sid", "Stocks"}));
    names.clear();
    session.GetAliasNames({"PARADOX"}, cfmAll, names);
    EXPECT_EQ(names, QStringList{"Stocks"});
    names.clear();
    session.GetAliasNames(allowed, cfmAll, names);
    EXPECT_TRUE(names.contains("Session"));
    EXPECT_FALSE(names.contains(OdbcDataSource));
    if (!odbcDatabase().isEmpty()) {
        QStringList sources;
        session.GetODBCAliasNames(sources);
        EXPECT_EQ(sources, QStringList{OdbcDataSource});
        EXPECT_EQ(session.GetAliasDBType(OdbcDataSource), dbtODBC);
    }

    QStringList lines;
    session.DescribeAlias("stocks", lines);
    EXPECT_EQ(lines, (QStringList{"Type= STANDARD", "Name= Stocks", "Description= The stock",
                                  "Physical name= /Data/Stock"}));
    EXPECT_EQ(session.GetAliasDriver("Stocks"), "PARADOX");
    EXPECT_EQ(session.GetAliasDBType("Stocks"), dbtParadox);
    EXPECT_EQ(session.GetAliasDriver("Firm"), "INTRBASE");
    EXPECT_EQ(session.GetAliasDBType("Firm"), dbtInterbase);
    EXPECT_EQ(session.GetAliasDBType("Session"), dbtDBase);
    EXPECT_EQ(session.GetAliasDBType("Other"), dbtStandard);
    EXPECT_EQ(session.GetAliasDBType("Nobody"), dbtStandard);
    EXPECT_TRUE(session.GetAliasDriver("Nobody").isEmpty());
    QStringList params;
    session.GetAliasParams("Firm", params);
    EXPECT_EQ(params, (QStringList{"SERVER NAME=db:/data/firm.fdb", "USER NAME=clerk"}));
    DeletePersistentAlias("FIRM");
    EXPECT_EQ(session.GetAliasDBType("Firm"), dbtStandard);
    DeleteSessionAlias("Session");
}

TEST_F(DicoTest, Captions) {
    const struct {
        const char* Name;
        const char* Location;
        bool IsAlias;
        TDBTypes Kind;
        const char* Caption;
    } cases[] = {
        {"Stock", "/data/stock", false, dbtParadox, "Stock - Paradox - (Direct access)"},
        {" Stock ", "x", false, dbtDBase, "Stock - DBase - (Direct access)"},
        {"Shop", "Provider=QSQLITE;Data Source=/x.db ", false, dbtADO,
         "Provider=QSQLITE;Data Source=/x.db - ADO - (Direct access)"},
        {"Shop", "DSN=Shop;UID=clerk;PWD={s;3}}cret};Persist Security Info=True", false, dbtADO,
         "DSN=Shop;UID=clerk;PWD=;Persist Security Info=True - ADO - (Direct access)"},
        {"Stocks", "Stocks", true, dbtAlias, "Stocks - Paradox - (BDE Alias)"},
        {"", "/data", false, dbtParadox, ""},
    };
    SavePersistentAlias({"Stocks", "STANDARD", {"PATH=/s", "DEFAULT DRIVER=PARADOX"}, QString()});
    for (const auto& c : cases) {
        QString caption = "old";
        TSessionDB::GetDatabaseCaption(c.Name, c.Location, caption, c.IsAlias, c.Kind);
        EXPECT_EQ(caption, QString::fromLatin1(c.Caption));
    }
    if (!odbcDatabase().isEmpty()) {
        QString caption;
        TSessionDB::GetDatabaseCaption("Parts", OdbcDataSource, caption, false, dbtODBC);
        EXPECT_EQ(caption, "Parts - ODBC - (ODBC DataSource)");
    }
}

TEST_F(DicoTest, TheLoginOfTheLastConnectionIsRemembered) {
    writeParadox();
    TDico dico;
    // a login given once is handed again to the next connection to the same folder
    dico.LastDatabase = DescriberAlias;
    dico.LastLocation = dir.path();
    dico.LastUser = "clerk";
    dico.LastPassword = "s;ecret";
    dico.ConnectBDE(dir.path(), dbtParadox);
    ASSERT_TRUE(dico.Connection);
    EXPECT_TRUE(dico.Connection->Params.contains("USER NAME=clerk"));
    EXPECT_EQ(dico.LastUser, "clerk");
    EXPECT_EQ(dico.LastPassword, "s;ecret");
    EXPECT_EQ(dico.LastDatabase, DescriberAlias);
    // the session alias points at the folder, with its driver
    TAliasInfo alias;
    ASSERT_TRUE(FindAlias(DescriberAlias, cfmSession, alias));
    EXPECT_EQ(alias.Param("PATH"), dir.path());
    EXPECT_EQ(alias.Param("DEFAULT DRIVER"), "PARADOX");
    // another database: no login handed over, and a failed connection leaves none; an Access
    // file has no login to ask for: its reason is told once, as an error
    dico.ConnectADO(dir.filePath("missing.mdb"), dbtAccess);
    EXPECT_FALSE(dico.Connection);
    EXPECT_TRUE(dico.LastUser.isEmpty());
    EXPECT_EQ(dico.LastDatabase, dir.filePath("missing.mdb"));
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(messages.records()[0].type, mtError);
    EXPECT_EQ(shown(), QStringList{"File not found : " + dir.filePath("missing.mdb")});
}

// The login window as the describer's connections fill it, one per attempt: what each was
// handed, and, for the first, what the user types into it.
struct TAttempt {
    QString Database;
    QString User;
    QString Password;
    QString Params;
};
std::vector<TAttempt> attempts;
QString typedUser;
QString typedPassword;

class TRecordedLogin : public IConnectDlgForm {
public:
    explicit TRecordedLogin(TFConnectDlg& Dialog) : m_dialog(Dialog) {}
    QString Text(const QString& Control) const override {
        // the user types a login into the first window
        if (attempts.size() == 1 && Control == "E_User")
            return typedUser;
        if (attempts.size() == 1 && Control == "E_Password")
            return typedPassword;
        return m_texts.value(Control);
    }
    void SetText(const QString& Control, const QString& Text) override {
        m_texts[Control] = Text;
        // the first value AutoConnect hands the window after the password box, which never
        // holds the password given: that stays with the dialog
        if (Control == "E_User") {
            EXPECT_EQ(m_texts.value("E_Password"), QString());
            attempts.push_back({m_dialog.DatabaseText, Text, m_dialog.Password, {}});
        }
        if (Control == "Ed_Param" && !attempts.empty())
            attempts.back().Params = Text;
    }
    void SetVisible(const QString&, bool) override {}
    void SetFocus(const QString&) override {}
    int ShowModal() override { return mrCancel; }
    void Close(int) override {}

private:
    TFConnectDlg& m_dialog;
    QMap<QString, QString> m_texts;
};

std::unique_ptr<IConnectDlgForm> recordedLogin(TFConnectDlg& Dialog) {
    return std::make_unique<TRecordedLogin>(Dialog);
}

// Every Interbase server is reached through the one session alias: the login given for one
// server is never tried on another, and is handed again to the same server.
TEST_F(DicoTest, ALoginGoesOnlyToTheServerItWasGivenFor) {
    // two servers of the embedded engine that are not there: each attempt fails at once
    qputenv("FIREBIRD_LOCK", dir.filePath("lock").toUtf8());
    const QString serverA = dir.filePath("a/stock.fdb");
    const QString serverB = dir.filePath("b/stock.fdb");
    attempts.clear();
    typedUser = "clerk";
    typedPassword = "A-s3cret";
    const TConnectDlgFormSource before = SetConnectDlgFormSource(recordedLogin);
    TDico dico;
    TSessionDB session;
    session.Dico = &dico;
    QStringList names;
    session.GetTableNames(serverA, QString(), names, dbtInterbase);
    EXPECT_EQ(dico.LastUser, "clerk");
    EXPECT_EQ(dico.LastPassword, "A-s3cret");
    session.GetTableNames(serverA, QString(), names, dbtInterbase);
    session.GetTableNames(serverB, QString(), names, dbtInterbase);
    SetConnectDlgFormSource(before);
    EXPECT_TRUE(names.isEmpty());
    ASSERT_EQ(attempts.size(), 3u);
    // A again: its login is handed over
    EXPECT_EQ(attempts[1].User, "clerk");
    EXPECT_EQ(attempts[1].Password, "A-s3cret");
    // the attempt on B carries nothing of A's login
    EXPECT_EQ(attempts[2].User, "");
    EXPECT_EQ(attempts[2].Password, "");
    EXPECT_FALSE(attempts[2].Params.contains("clerk")) << attempts[2].Params.toStdString();
    EXPECT_FALSE(attempts[2].Params.contains("A-s3cret")) << attempts[2].Params.toStdString();
    // the session alias named B's server
    TAliasInfo alias;
    ASSERT_TRUE(FindAlias(DescriberAlias, cfmSession, alias));
    EXPECT_EQ(alias.Param("SERVER NAME"), serverB);
}

TEST(ConnectionStringTest, ValuesCannotAddItemsOfTheirOwn) {
    // the login never enters the string: it reaches the driver apart
    const struct {
        const char* Params;
        const char* Database;
        const char* Composed;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;", "/d/a.mdb",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/a.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0", "/d/b.xls",
         "Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Excel 8.0;Data Source=/d/b.xls"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;", "/d/a;Password=x.mdb",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source={/d/a;Password=x.mdb}"},
        {"DSN=Shop", "{a}}", "DSN=Shop"},
        {"Provider=QSQLITE;Data Source=/x.db", "Provider=QSQLITE;Data Source=/x.db",
         "Provider=QSQLITE;Data Source=/x.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Database);
        const QString composed = TFConnectDlg::ComposeAdoString(c.Params, c.Database);
        EXPECT_EQ(composed, QString::fromLatin1(c.Composed));
        const TConnectionItems items = ParseConnectionString(composed);
        EXPECT_FALSE(HasConnectionKey(items, "Password"));
        EXPECT_FALSE(HasConnectionKey(items, "Persist Security Info"));
        if (!QByteArray(c.Params).contains("Data Source") &&
            !QByteArray(c.Params).contains("DSN")) {
            EXPECT_EQ(ConnectionValue(items, "data source"), QString::fromLatin1(c.Database));
        }
    }
    EXPECT_EQ(WithoutPasswords("DSN=a;PWD={x;y};Password='q''r';UID=u"),
              "DSN=a;PWD=;Password=;UID=u");
    // quoted values, blanks and items without "="
    const TConnectionItems items =
        ParseConnectionString(" Provider = QSQLITE ; Data Source=\"/a b;c.db\" ;;flag; x='it''s'");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], (TConnectionItem{"Provider", "QSQLITE"}));
    EXPECT_EQ(items[1], (TConnectionItem{"Data Source", "/a b;c.db"}));
    EXPECT_EQ(items[2], (TConnectionItem{"flag", ""}));
    EXPECT_EQ(items[3], (TConnectionItem{"x", "it's"}));
    EXPECT_EQ(ParseConnectionString(ComposeConnectionString(items)), items);
}

// An edited string keeps the passwords of the one it was edited from: only a typed value
// replaces one; the rest of the edit stays as it is written.
TEST(ConnectionStringTest, AnEditKeepsTheStoredPasswords) {
    const struct {
        const char* Edited;
        const char* Stored;
        const char* Kept;
    } cases[] = {
        // nothing stored to keep
        {"DSN=B; UID=x", "DSN=A", "DSN=B; UID=x"},
        // an item left empty takes the stored value, braced where it must be
        {"DSN=B;PWD=", "DSN=A;PWD=s3cret", "DSN=B;PWD=s3cret"},
        {"DSN=B; pwd = ;X=1", "DSN=A;PWD={a;b}", "DSN=B; pwd = {a;b};X=1"},
        {"DSN=B;Pwd;X=1", "DSN=A;Pwd=s3cret", "DSN=B;Pwd=s3cret;X=1"},
        // one left out comes back at the end
        {"DSN=B", "DSN=A;Password=s3cret", "DSN=B;Password=s3cret"},
        {"DSN=B;", "DSN=A;Password='it''s'", "DSN=B;Password={it's}"},
        // a typed one stands, with another stored one kept
        {"DSN=B;PWD=n3w", "DSN=A;PWD=s3cret", "DSN=B;PWD=n3w"},
        {"DSN=B;PWD=;PWD=n3w", "DSN=A;PWD=s3cret", "DSN=B;PWD=;PWD=n3w"},
        // "Pwd" and "Password" name one secret: a new one typed under the other word replaces
        // the stored one, an empty one under the other word takes it
        {"DSN=B;Pwd=n3w", "DSN=A;Password=s3cret", "DSN=B;Pwd=n3w"},
        {"DSN=B;Password=", "DSN=A;PWD=s3cret", "DSN=B;Password=s3cret"},
        {"DSN=B;Jet OLEDB:Database Pwd=", "DSN=A;Jet OLEDB:Database Password=old;Pwd=s3cret",
         "DSN=B;Jet OLEDB:Database Pwd=old;Pwd=s3cret"},
        {"Data Source=b.mdb;Jet OLEDB:Database Password=n3w",
         "Data Source=a.mdb;Password=s3cret;Jet OLEDB:Database Password=old",
         "Data Source=b.mdb;Jet OLEDB:Database Password=n3w;Password=s3cret"},
        // a folder is no connection string: nothing to keep
        {"/data/b", "/data/a", "/data/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithStoredPasswords(c.Edited, c.Stored), QString::fromUtf8(c.Kept)) << c.Edited;
}

TEST(ModeFuncTest, TheConnectionKindsAndDrivers) {
    TStringListPlus kinds;
    AppendConnectionKinds(kinds);
    ASSERT_EQ(kinds.Count(), 11);
    EXPECT_EQ(kinds.Texts(), (QStringList{"Excel", "Text File", "DBase", "Access", "Paradox",
                                          "FoxPro", "OLE DB Database", "ODBC DataSource", "Oracle",
                                          "Interbase", "BDE Alias"}));
    const auto* dbase = static_cast<const TModeFunc*>(kinds.Objects(2));
    const auto* foxpro = static_cast<const TModeFunc*>(kinds.Objects(5));
    EXPECT_EQ(dbase->FileMask, "*.dbf");
    EXPECT_EQ(foxpro->FileMask, "*.dbf");
    EXPECT_EQ(foxpro->Kind, dbtFoxPro);
    EXPECT_TRUE(static_cast<const TModeFunc*>(kinds.Objects(7))->DriverName.isEmpty());
    TStringListPlus drivers;
    AppendDriverNames(drivers);
    EXPECT_EQ(drivers.Texts(), (QStringList{"EXCEL", "DBASE", "ASCIIDRV", "ACCESS", "PARADOX",
                                            "FOXPRO", "ODBC", "OLEDB", "ORACLE", "INTRBASE"}));
    EXPECT_EQ(FileMaskOfDriver("paradox"), "*.db");
    EXPECT_EQ(FileMaskOfDriver("ODBC"), "");
    EXPECT_EQ(FileMaskOfKind(dbtAscii), "*.Txt");
}

} // namespace
