// Connection passwords: never in the clear in a model file, opened again by a second reader
// with the installation's key, plain values of earlier files, the key file's mode, and a key
// that is lost.

#include "ModelFilesTestEnv.h"

#include "platform/inifile/IniFile.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STErrors.h"
#include "tablestore/STPasswords.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

const QString kAdo = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\Stock.mdb;"
                     "User ID=admin;Password={p;w}}d};Persist Security Info=True";

// Opens a stored value with the key file, as a reader that knows only the stored form would.
std::string openWithPeer(const QString& KeyFile, const QString& Stored) {
    return pythonWith("import sys,base64\n"
                      "from cryptography.hazmat.primitives.ciphers.aead import AESGCM\n"
                      "key=open(sys.argv[1],'rb').read()\n"
                      "v=sys.argv[2]\n"
                      "assert v.startswith('vntpw1:')\n"
                      "raw=base64.b64decode(v[7:])\n"
                      "sys.stdout.write(AESGCM(key).decrypt(raw[:12],raw[12:],None).decode())\n",
                      {KeyFile.toStdString(), Stored.toStdString()});
}

int modeOf(const QString& Path) {
    struct stat info {};
    return ::stat(QFile::encodeName(Path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

class Passwords : public ModelFilesTest {
protected:
    // A source S whose database D logs in with a password and reaches its data through a
    // connection string that carries another.
    void buildModel(TModel& Model, const QString& Password) {
        TSrcCtxt s("S");
        Model.CreateMObject(s);
        Model.InsertMObject(s);
        TDBCtxt d("S", "D");
        auto* db = static_cast<TDBDef*>(Model.CreateMObject(d));
        db->DBtype = dbtADO;
        db->UserName = "admin";
        db->Password = Password;
        db->ConnectionString = kAdo;
        Model.InsertMObject(d);
    }
    TDBDef* database(TModel& Model) {
        TDBCtxt d("S", "D");
        return static_cast<TDBDef*>(Model.Find(d));
    }
    QString keyFile() const { return home.filePath("Vantu.key"); }
};

TEST_F(Passwords, NoneInTheClearAndTheKeyOpensThem) {
    const QString password = QString::fromUtf8("s3cr3t-\xc3\xa9t\xc3\xa9");
    {
        TModel model;
        buildModel(model, password);
        ASSERT_TRUE(model.SaveWithBackup());
    }
    EXPECT_EQ(modeOf(keyFile()), 0600);
    EXPECT_EQ(QFile(keyFile()).size(), 32);

    // grep over the model folder and the data root: neither password is anywhere.
    using vantu::testing::runCommand;
    using vantu::testing::shellQuoted;
    for (const char* secret : {"s3cr3t", "p;w"})
        EXPECT_EQ(runCommand("grep -rlF " + shellQuoted(secret) + " " +
                             shellQuoted(home.path().toStdString())),
                  "")
            << secret;

    IniFile file(path("S_Src.Ini"));
    const QString stored = file.ReadString("D_DB", "Password", {});
    EXPECT_TRUE(stored.startsWith("vntpw1:")) << stored.toStdString();
    const QString connection = file.ReadString("D_DB", "ConnectionString", {});
    const QRegularExpression item("Password=\\{(vntpw1:[A-Za-z0-9+/=]+)\\}");
    const QRegularExpressionMatch match = item.match(connection);
    ASSERT_TRUE(match.hasMatch()) << connection.toStdString();
    EXPECT_TRUE(connection.startsWith("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\"
                                      "Stock.mdb;User ID=admin;Password={vntpw1:"));
    EXPECT_TRUE(connection.endsWith("};Persist Security Info=True"));

    REQUIRE_PEER("/usr/bin/python3");
    EXPECT_EQ(openWithPeer(keyFile(), stored), password.toStdString());
    EXPECT_EQ(openWithPeer(keyFile(), match.captured(1)), "p;w}d");

    TModel again;
    EXPECT_EQ(database(again)->Password, password);
    EXPECT_EQ(database(again)->ConnectionString, kAdo);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(Passwords, PlainValuesOfEarlierFilesAreTakenAndProtectedAtTheNextSave) {
    putStockModel(*this);
    QByteArray source = bytes("Stock_Src.Ini");
    source.replace("[Main_DB]\r\nName=Main\r\nType=DB\r\nDescriptionCount=0\r\nUserName=<>\r\n"
                   "Password=\r\n",
                   "[Main_DB]\r\nName=Main\r\nType=DB\r\nDescriptionCount=0\r\nUserName=sa\r\n"
                   "Password=legacy\r\n");
    source.replace("ConnectionString=C:\\Data\\Main", "ConnectionString=DSN=Stock;PWD=older");
    vantu::testing::writeFile(path("Stock_Src.Ini"), source);
    TModel model;
    TDBCtxt main("Stock", "Main");
    auto* db = static_cast<TDBDef*>(model.Find(main));
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->Password, "legacy");
    EXPECT_EQ(db->ConnectionString, "DSN=Stock;PWD=older");
    EXPECT_FALSE(QFile::exists(keyFile())) << "reading makes no key";

    ASSERT_TRUE(model.SaveWithBackup());
    EXPECT_FALSE(bytes("Stock_Src.Ini").contains("legacy"));
    EXPECT_FALSE(bytes("Stock_Src.Ini").contains("older"));
    EXPECT_TRUE(bytes("Stock_Src.Old").contains("legacy")) << "the backup is the former file";
    TModel again;
    EXPECT_EQ(static_cast<TDBDef*>(again.Find(main))->Password, "legacy");
    EXPECT_EQ(static_cast<TDBDef*>(again.Find(main))->ConnectionString, "DSN=Stock;PWD=older");
}

TEST_F(Passwords, ALostOrReplacedKeyReadsEmptySoTheLoginIsAskedAgain) {
    {
        TModel model;
        buildModel(model, "s3cr3t");
        ASSERT_TRUE(model.SaveWithBackup());
    }
    ASSERT_TRUE(QFile::remove(keyFile()));
    {
        TModel model;
        EXPECT_EQ(database(model)->Password, "");
        EXPECT_EQ(database(model)->ConnectionString,
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\Stock.mdb;"
                  "User ID=admin;Password=;Persist Security Info=True");
        EXPECT_FALSE(QFile::exists(keyFile()));
    }
    EXPECT_TRUE(errorLog().contains("No key opens a stored password; it reads empty"));

    // Another installation's key opens nothing either.
    vantu::testing::writeFile(keyFile(), QByteArray(32, 'k'));
    TModel model;
    EXPECT_EQ(database(model)->Password, "");
    EXPECT_TRUE(errorLog().contains("does not open with this installation's key"));
    EXPECT_FALSE(errorLog().contains("s3cr3t"));
}

TEST_F(Passwords, TheKeyFileIsTheOwnersOnly) {
    // Left open to others, it is closed on first use; one of a wrong size is replaced.
    vantu::testing::writeFile(keyFile(), QByteArray(32, 'k'));
    ::chmod(QFile::encodeName(keyFile()).constData(), 0644);
    const QString sealed = ProtectPassword("x");
    EXPECT_EQ(modeOf(keyFile()), 0600);
    EXPECT_EQ(vantu::testing::fileBytes(keyFile()), QByteArray(32, 'k'));
    EXPECT_EQ(RevealPassword(sealed), "x");

    vantu::testing::writeFile(keyFile(), "short");
    const QString fresh = ProtectPassword("y");
    EXPECT_EQ(QFile(keyFile()).size(), 32);
    EXPECT_EQ(modeOf(keyFile()), 0600);
    EXPECT_EQ(RevealPassword(fresh), "y");
    EXPECT_EQ(RevealPassword(sealed), "") << "sealed with the key that was replaced";

    // Two seals of one password differ (a fresh nonce each), both open; damage is caught.
    EXPECT_NE(ProtectPassword("y"), fresh);
    QString damaged = fresh;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(RevealPassword(damaged), "");
    EXPECT_EQ(RevealPassword("vntpw1:not base64!"), "");
    EXPECT_EQ(ProtectPassword(""), "");
}

TEST_F(Passwords, ConnectionStringItems) {
    const struct {
        QString text;
        QString revealed; // after protection and back
    } cases[] = {
        {"DSN=Stock;UID=sa;PWD=plain", "DSN=Stock;UID=sa;PWD=plain"},
        {"Password='it''s';X=1", "Password={it's};X=1"},
        {"Password=\"a;b\"", "Password={a;b}"},
        {"password = { padded };Y=2", "password = { padded };Y=2"},
        {"Password=;Z=3", "Password=;Z=3"},
        {"Data Source=x.mdb", "Data Source=x.mdb"},
        {"User ID=a;Password=b=c", "User ID=a;Password={b=c}"},
    };
    for (const auto& c : cases) {
        const QString stored = ProtectConnectionString(c.text);
        SCOPED_TRACE(c.text.toStdString() + " -> " + stored.toStdString());
        EXPECT_FALSE(stored.contains("plain") || stored.contains("it's") ||
                     stored.contains("a;b") || stored.contains("padded") || stored.contains("b=c"));
        EXPECT_EQ(RevealConnectionString(stored), c.revealed);
    }
    // A plain item of an earlier file stays as it is written.
    EXPECT_EQ(RevealConnectionString("Password='it''s'"), "Password='it''s'");
    EXPECT_EQ(ConnectionStringWithoutPasswords("DSN=x;Pwd={a;b}}c};UID=u;Password=c"),
              "DSN=x;Pwd=;UID=u;Password=");
}

TEST_F(Passwords, ASaveAndAReadGiveEachItemAsTheParserReadsIt) {
    // Text between a closing brace or quote and the next ";" is no part of the value: after a
    // save and a read the password is still the one the parser reads, not that text joined on,
    // and a second save gives the same string. Every password holds a "§", which no stored form
    // does.
    const QString cases[] = {
        "Password={\u00a71}b;User ID=sa",
        "Password=\"\u00a72\"b;User ID=sa",
        "Password={\u00a73}=;User ID=sa",
        "Password='\u00a7 '}x;User ID=sa",
        "Password={vntpw2:\u00a7}\u00cfUser ID=sa",
        "Pwd={\u00a74}}x} y;Jet OLEDB:Database Password='\u00a75''s'z ;UID=u",
        "User ID=sa;Password={\u00a76;b",
    };
    for (const QString& text : cases) {
        const QString stored = ProtectConnectionString(text);
        const QString back = RevealConnectionString(stored);
        SCOPED_TRACE(text.toStdString() + " -> " + stored.toStdString() + " -> " +
                     back.toStdString());
        EXPECT_FALSE(stored.contains(u'\u00a7'));
        EXPECT_EQ(ParseConnectionString(back), ParseConnectionString(text));
        EXPECT_EQ(RevealConnectionString(ProtectConnectionString(back)), back);
        const QString without = ConnectionStringWithoutPasswords(text);
        EXPECT_FALSE(without.contains(u'\u00a7')) << without.toStdString();
        EXPECT_EQ(ParseConnectionString(without), ParseConnectionString(WithoutPasswords(text)));
    }
    EXPECT_FALSE(errorLog().contains("damaged"));
}

} // namespace
