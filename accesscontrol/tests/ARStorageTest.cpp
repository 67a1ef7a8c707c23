// The rights file and the rights tables, read back by independent tools: olefile for the
// compound file, Free Pascal's component reader for its streams, python's argon2 for the
// digests and sqlite3 for the tables.
#include "RightsReproducers.h"
#include "RightsTestEnv.h"

#include "accesscontrol/ARConnectUser_Dg.h"
#include "accesscontrol/ARPassword.h"
#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrProfils.h"
#include "accesscontrol/ARSvrUsers.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zVntRegistry.h"
#include "common/zWorkDatabase.h"
#include "platform/filer/Filer.h"
#include "platform/storage/Storage.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/FreePascalPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/ScriptNames.h"
#include "platform/text/Cp1252.h"

#include <QFileInfo>
#include <QMap>
#include <QPushButton>

#include <functional>

#include <sys/file.h>

using namespace vantu;
using namespace vantu::accesscontrol;
using namespace vantu::accesscontrol::testing;
using vantu::testing::fileBytes;
using vantu::testing::runProgram;
using vantu::testing::writeFile;

namespace {

const char* const Python = "/usr/bin/python3";

// The static result means the interpreter is started once for the whole test program; later calls
// return the stored answer. A missing interpreter or module both show as a non-zero exit code.
bool argon2Available() {
    static const bool available = runProgram(Python, {"-c", "import argon2"}).exitCode == 0;
    return available;
}

// A user as an older program wrote it: the password in a form that is no digest of ours, and
// a former password as it was typed.
class TLegacyUser : public filer::TComponent {
    // It streams under the class name "TUser", so the program's own reader takes its records for
    // ordinary users. Going through this class instead of TUser::SetPassword is what lets a test
    // put any text in the password fields.
    VANTU_PERSISTENT(TLegacyUser)
public:
    explicit TLegacyUser(filer::TComponent* Owner = nullptr) : filer::TComponent(Owner) {}
    QString UserName;
    QString CryptPassWord;
    bool MustChgPwd = false;
    bool LockUser = false;
    uint8_t Fixed = 0;
    QStringList Olds;
    QStringList Profils;
    void DefineProperties(filer::TFiler& Filer) override {
        // The reading callback is null, because these objects are only ever written by the tests.
        // The callback writes the strings between a list begin and a list end, and an empty Olds
        // gives an empty list.
        Filer.DefineProperty(
            "Olds", nullptr,
            [this](filer::TWriter& W) {
                W.WriteListBegin();
                for (const QString& s : Olds)
                    W.WriteString(s);
                W.WriteListEnd();
            },
            true);
        Filer.DefineProperty(
            "Profils", nullptr,
            [this](filer::TWriter& W) {
                W.WriteListBegin();
                for (const QString& s : Profils)
                    W.WriteString(s);
                W.WriteListEnd();
            },
            true);
    }
};

// The name given here, not the C++ class name, is what the record carries. The enumeration names
// are listed in order of value, so Fixed = 0 is written as fuNone and Fixed = 2 as fuInvite.
const filer::TClassInfo& TLegacyUser::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TLegacyUser, filer::TComponent>(
        "TUser", {String("UserName", &TLegacyUser::UserName),
                  String("CryptPassWord", &TLegacyUser::CryptPassWord),
                  Boolean("MustChgPwd", &TLegacyUser::MustChgPwd),
                  Boolean("LockUser", &TLegacyUser::LockUser),
                  Enumeration("Fixed", &TLegacyUser::Fixed, {"fuNone", "fuAdmin", "fuInvite"})});
    return info;
}

// Fixture whose manager holds the two built-in users and profiles followed by Anna and Sales, all
// in memory. No rights file exists until a test saves or writes one itself.
class RightsFile : public RightsTest {
protected:
    RightsFile() {
        // The constructor of TRights_Mg also reads the rights file if there is one. Here there is
        // none, so it supplies Administrator and Default, which take indexes 0 and 1; Anna and
        // Sales added below therefore get index 2 in each list.
        mg = std::make_unique<TRights_Mg>();
        auto anna = std::make_unique<TUser>();
        anna->UserName = "Anna";
        anna->DetailName = "Anna Berg";
        anna->SetPassword("Secr3tPass");
        anna->Olds = {PasswordDigest("0ldPass")};
        anna->MustChgPwd = false;
        anna->Profils = {"Sales", "Default"};
        // The list takes over ownership, so the local pointer is empty afterwards and everything
        // has to be set before this line. Tests reach the user again through Users.Find.
        mg->Users.Add(std::move(anna));
        auto sales = std::make_unique<TProfil>(nullptr, "Sales");
        sales->Actions = {arModDesign, arFileOpen, arPrintStd};
        sales->Description = {"Counter staff", "Second line"};
        mg->Profils.Add(std::move(sales));
    }

    QString file() const { return RightsFileName(); }
    // The rights file is always sys.argv[1] and the extra arguments start at sys.argv[2]. A
    // failing script is reported but does not end the test; the output, split into lines without
    // the empty ones, is returned all the same.
    QStringList olefile(const QString& Code, const QStringList& Args = {}) {
        const auto run = vantu::testing::runOlefile(Code, QStringList{file()} + Args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    }
    // The script writes the bytes to a file of its own instead of printing them, because olefile()
    // splits its output into text lines and would spoil binary data.
    QByteArray stream(const QString& Name) {
        const QString out = home.filePath(Name + ".bin");
        olefile("import olefile,sys\n"
                "open(sys.argv[3],'wb').write(olefile.OleFileIO(sys.argv[1])"
                ".openstream(sys.argv[2]).read())",
                {Name, out});
        return fileBytes(out);
    }
    // What Free Pascal reads in a stream of the file.
    QStringList peer(const QString& Name) { return PeerReadsStream(file(), Name, home.path()); }
    // The trailing newline of the sqlite3 program is trimmed, so a single value compares directly;
    // several rows stay joined by a newline. Trimming also removes white space that belongs to the
    // value, so text ending in a line break has to be queried as hex.
    QString sql(const QString& Query) {
        const auto run =
            runProgram("sqlite3", {WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)), Query});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromUtf8(run.out).trimmed();
    }

    // Held by pointer so that a test can drop the manager and build another on the same file, as
    // the test of the switch does.
    std::unique_ptr<TRights_Mg> mg;
};

TEST_F(RightsFile, ThreeStreamsOfComponentsThatFreePascalReads) {
    mg->Save();
    {
        // Save writes the lists but not the Activate stream, so the switch is set separately. The
        // scope ends the storage object before other programs open the file.
        TStorageStruct activate(file());
        activate.SetActivate(1);
    }
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    QStringList streams = olefile("import olefile,sys\n"
                                  "for e in olefile.OleFileIO(sys.argv[1]).listdir(): "
                                  "print('/'.join(e))");
    streams.sort();
    EXPECT_EQ(streams, (QStringList{"Activate", "Profils", "Users"}));
    EXPECT_EQ(stream("Activate"), QByteArray("\x02\x01", 2)) << "an 8-bit integer, 1";

    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_RIGHTSPEER)).isExecutable(), "fpc");
    const QStringList users = peer("Users");
    // ActionsSave is a bit mask with one bit per action. Administrator has bits 0 to 39 set, 2^40
    // - 1 = 1099511627775. Default has bits 1, 3 and 21, 2 + 8 + 2097152 = 2097162. Sales has bits
    // 2, 9 and 21, 4 + 512 + 2097152 = 2097668. Renumbering an action changes these numbers and
    // the meaning of files already written.
    for (const char* line :
         {"0 TAdminUser.UserName=Administrator", "0 TAdminUser.Fixed=fuAdmin",
          "0 TAdminUser.Profils=Administrator", "0 TAdminUser.MustChgPwd=True",
          "0 TAdminUser.CryptPassWord=", "1 TUser.UserName=Default", "1 TUser.Fixed=fuInvite",
          "1 TUser.CanNotChgPwd=True", "1 TUser.Profils=Default", "2 TUser.UserName=Anna",
          "2 TUser.DetailName=Anna Berg", "2 TUser.MustChgPwd=False", "2 TUser.UnexpiredPwd=True",
          "2 TUser.NbDayUsesPwd=3", "2 TUser.ActiveUser=True", "2 TUser.LockUser=False",
          "2 TUser.Fixed=fuNone", "2 TUser.Profils=Sales|Default"})
        EXPECT_TRUE(users.contains(line)) << line << "\n" << users.join('\n').toStdString();
    const QStringList profils = peer("Profils");
    for (const char* line :
         {"0 TProfil.ProfilName=Administrator", "0 TProfil.ActionsSave=1099511627775",
          "0 TProfil.Fixed=fpAdmin", "0 TProfil.ProfilDescription=", "1 TProfil.ProfilName=Default",
          "1 TProfil.ActionsSave=2097162", "1 TProfil.Fixed=fpInvite", "2 TProfil.ProfilName=Sales",
          "2 TProfil.ActionsSave=2097668", "2 TProfil.Fixed=fpNone",
          "2 TProfil.ProfilDescription=Counter staff|Second line"})
        EXPECT_TRUE(profils.contains(line)) << line << "\n" << profils.join('\n').toStdString();

    // The digests are standard Argon2id ones; no typed password is in the file.
    QString digest, old;
    for (const QString& line : users) {
        // Only the user with index 2, Anna, is wanted. section('=', 1) returns everything after
        // the first equals sign, further ones included, which matters because an Argon2 digest has
        // equals signs in its parameters.
        if (line.startsWith("2 TUser.CryptPassWord="))
            digest = line.section('=', 1);
        if (line.startsWith("2 TUser.Olds="))
            old = line.section('=', 1);
    }
    EXPECT_TRUE(digest.startsWith("$argon2id$")) << digest.toStdString();
    const QByteArray bytes = fileBytes(file());
    for (const char* typed : {"Secr3tPass", "0ldPass"}) {
        EXPECT_FALSE(bytes.contains(typed)) << typed;
        // The same search for the UTF-16 form, two bytes for each of these ASCII characters, since
        // a string may be stored as wide characters. fromRawData copies nothing; the temporary
        // QString it points into lives until the end of the full expression.
        EXPECT_FALSE(bytes.contains(QByteArray::fromRawData(
            reinterpret_cast<const char*>(QString(typed).utf16()), 2 * int(strlen(typed)))));
    }
    REQUIRE_PEER(argon2Available(), "python3-argon2");
    const char* verify = "import argon2,sys\n"
                         "print(argon2.PasswordHasher().verify(sys.argv[1], sys.argv[2]))";
    EXPECT_EQ(runProgram(Python, {"-c", verify, digest, "Secr3tPass"}).out.trimmed(), "True");
    // verify raises an exception on a mismatch, so a wrong password shows as a non-zero exit code
    // and not as a printed "False". The typed text differs from the right one in the case of its
    // first letter alone.
    EXPECT_NE(runProgram(Python, {"-c", verify, digest, "secr3tpass"}).exitCode, 0);
    EXPECT_EQ(runProgram(Python, {"-c", verify, old, "0ldPass"}).out.trimmed(), "True");
}

TEST_F(RightsFile, ReadBackAsWritten) {
    mg->Save();
    // Constructing a second manager is the reading step: its constructor loads the file, and
    // nothing is shared with mg but that file. Three entries are the two built-ins and the added
    // one, so the built-ins are not added again when the file has them.
    TRights_Mg again;
    ASSERT_EQ(again.Users.Count(), 3);
    ASSERT_EQ(again.Profils.Count(), 3);
    // The lookup ignores letter case: "anna" finds the user saved as "Anna". Two users whose names
    // differ in case alone therefore cannot both be reached.
    TUser& anna = *again.Users.Find("anna");
    EXPECT_EQ(anna.DetailName, "Anna Berg");
    EXPECT_EQ(anna.Profils, (QStringList{"Sales", "Default"}));
    EXPECT_TRUE(PasswordMatches("Secr3tPass", anna.GetPassword()));
    EXPECT_FALSE(anna.GetLockUser());
    EXPECT_EQ(again.Users[0]->ClassName(), "TAdminUser");
    const TProfil& sales = *again.Profils.Find("Sales");
    EXPECT_EQ(sales.Actions, (TActionRightSet{arModDesign, arFileOpen, arPrintStd}));
    EXPECT_EQ(sales.Description, (QStringList{"Counter staff", "Second line"}));
    // Save stores no switch and nothing has set the registry, so loading a file with users in it
    // does not turn security on by itself.
    EXPECT_FALSE(CurrentProfil().Active);
}

TEST_F(RightsFile, ValuesThatAreNoDigestsOfOursLockTheAccount) {
    TLegacyUser legacy, guest;
    legacy.UserName = "Carl";
    legacy.CryptPassWord = "hunter2";
    // The empty second entry checks that an empty former password stays empty instead of being
    // turned into the digest of an empty text.
    legacy.Olds = {"Former1", ""};
    legacy.Profils = {"Default"};
    guest.UserName = "Default";
    guest.CryptPassWord = "x";
    // Value 2 is fuInvite, the mark of the guest. It is what exempts this user from the locking
    // that befalls Carl, although both have an unusable password.
    guest.Fixed = 2;
    {
        TStorageStruct write(file());
        write.OpenWrite("Users");
        // The list holds plain pointers to the two local objects, which have to live until
        // WriteValue has streamed them. The stream is opened for writing under the same name
        // first.
        write.ComponentListValue = {&legacy, &guest};
        write.WriteValue("Users", document::vkComponentList);
    }
    // Confirms that the plain text really can be found in the file. Without this the searches at
    // the end, which expect not to find it, would pass even if it had been stored in another form.
    ASSERT_TRUE(fileBytes(file()).contains("hunter2"));

    TRights_Mg read;
    TUser& carl = *read.Users.Find("Carl");
    EXPECT_FALSE(carl.HasPassword());
    EXPECT_TRUE(carl.GetLockUser()) << "until an administrator sets a temporary password";
    EXPECT_FALSE(read.Users.Find("Default")->GetLockUser()) << "the guest is never locked";
    ASSERT_EQ(carl.Olds.size(), 2);
    EXPECT_TRUE(PasswordMatches("Former1", carl.Olds[0])) << "a former password is digested";
    EXPECT_EQ(carl.Olds[1], "");
    // Drops whatever was shown before, so that the comparison below sees only the message of
    // CheckLogin.
    recorder.clear();
    // The login is refused although the typed text equals the stored one: on reading, the value
    // was discarded and the account locked, so there is nothing left to compare with.
    EXPECT_EQ(TSvrUsers::CheckLogin("Carl", "hunter2", read.Users), lrRefused);
    EXPECT_EQ(recorder.texts(), QStringList{"Locked Login. This account is locked: only an "
                                            "administrator can unlock it."});

    // The next save writes digests only.
    read.Save();
    const QByteArray bytes = fileBytes(file());
    EXPECT_FALSE(bytes.contains("hunter2"));
    EXPECT_FALSE(bytes.contains("Former1"));
}

TEST_F(RightsFile, TheSwitchLivesInTheFileAndTheRegistry) {
    // No file, but the registry says on: security stays on, the built-ins are there again.
    mg.reset();
    TZVntRegistry().SetValue2(1);
    // Set to the opposite of what is expected, so that only the constructor of the next manager
    // can turn it on.
    CurrentProfil().Active = false;
    TRights_Mg fresh;
    EXPECT_TRUE(CurrentProfil().Active);
    EXPECT_TRUE(fresh.Users.Exists("Administrator") && fresh.Users.Exists("Default"));
    EXPECT_TRUE(fresh.Profils.Exists("Administrator") && fresh.Profils.Exists("Default"));
    EXPECT_FALSE(QFileInfo::exists(file())) << "reading creates nothing";

    // Switching off writes 2 into both; no password is asked.
    CurrentProfil().SetProfil("Administrator", TActionRightSet::All());
    // Starts as true, so the check below proves that UpdateActivate cleared it and did not merely
    // leave it alone.
    bool cancel = true;
    fresh.UpdateActivate(cancel, 2);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(CurrentProfil().Active);
    EXPECT_EQ(CurrentProfil().UserName, "Default");
    EXPECT_EQ(TZVntRegistry().GetValue2(), 2);
    {
        // Reads the stored integer directly first and then through GetActivate, so both the form
        // in the file and the accessor are checked.
        TStorageStruct read(file());
        read.OpenRead("Activate");
        ASSERT_TRUE(read.ReadValue("Activate", document::vkInteger));
        EXPECT_EQ(read.IntegerValue, 2);
        EXPECT_EQ(read.GetActivate(), 2);
    }
    // The file's 1 wins over the registry.
    TStorageStruct on(file());
    on.SetActivate(1);
    // Written after SetActivate, so that file and registry disagree, 1 against 0, and the answer
    // shows which one is asked first.
    TZVntRegistry().SetValue2(0);
    EXPECT_EQ(on.GetActivate(), 1);
}

TEST_F(RightsFile, TablesHoldUsersProfilesAndActionsWithoutPasswords) {
    REQUIRE_PEER("sqlite3");
    // Exports the lists in memory; no Save is needed before it, and none of the queries below
    // touch the rights file.
    mg->UpdateIAS();
    // The numbers run from 0 to 39, which would be 40 actions, but 31 has no row: the query for 30
    // to 32 gives two lines only. Hence 39 rows here and 39 for Administrator below, although the
    // mask of that profile has 40 bits.
    EXPECT_EQ(sql("SELECT count(*) FROM ActionsTbl"), "39");
    EXPECT_EQ(sql("SELECT ActionName || ' ' || ActionType FROM ActionsTbl ORDER BY ActionType "
                  "LIMIT 1"),
              "arFirst 0");
    EXPECT_EQ(sql("SELECT ActionName || ' ' || ActionType FROM ActionsTbl "
                  "WHERE ActionType BETWEEN 30 AND 32 ORDER BY ActionType"),
              "arAdminBacRes 30\narToolsOption 32");
    EXPECT_EQ(sql("SELECT max(ActionType) FROM ActionsTbl"), "39");
    EXPECT_EQ(sql("SELECT count(*) FROM ProfilsActionsTbl WHERE ProfilName = 'Administrator'"),
              "39");
    // Ordering by rowid gives the order in which the rows were inserted, which for Default is that
    // of the action numbers 1, 3 and 21.
    EXPECT_EQ(sql("SELECT group_concat(ActionName, ',') FROM (SELECT ActionName FROM "
                  "ProfilsActionsTbl WHERE ProfilName = 'Default' ORDER BY rowid)"),
              "arNone,arModPrint,arPrintStd");
    // Each line of the description ends in a carriage return and line feed, the last one too. Hex
    // keeps that ending through the trimming in sql(), and sqlite3 prints hex in capitals, hence
    // toUpper.
    EXPECT_EQ(sql("SELECT hex(ProfilDesc) FROM ProfilsTbl WHERE ProfilName = 'Sales'"),
              QByteArray("Counter staff\r\nSecond line\r\n").toHex().toUpper());
    EXPECT_EQ(sql("SELECT UserName || ' ' || UserLock || ' ' || UserActiv FROM UsersTbl "
                  "ORDER BY UserName"),
              "Administrator 0 1\nAnna 0 1\nDefault 0 1");
    // Here the insertion order has to be the order of the user's own list, Sales before Default,
    // not the alphabetical one.
    EXPECT_EQ(sql("SELECT group_concat(ProfilName, ',') FROM (SELECT ProfilName FROM "
                  "UsersProfilsTbl WHERE UserName = 'Anna' ORDER BY rowid)"),
              "Sales,Default");
    // Searches the raw bytes of the database, so a value would be found in any table or column,
    // not just in those queried above.
    const QByteArray tables = fileBytes(WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)));
    EXPECT_FALSE(tables.contains("argon2")) << "no password reaches the tables";
    EXPECT_FALSE(tables.contains("Anna Berg"));

    // Each export starts from empty tables.
    mg->Users.Delete(mg->Users.Count() - 1);
    mg->UpdateIAS();
    EXPECT_EQ(sql("SELECT count(*) FROM UsersTbl"), "2");
    EXPECT_EQ(sql("SELECT count(*) FROM ActionsTbl"), "39");
}

TEST_F(RightsFile, AUserHoldingAProfileTwiceEndsTheExport) {
    // The repeated pair of user and profile is not skipped silently: the exception passes out of
    // UpdateIAS, and a caller has to expect it.
    mg->Users.Find("Anna")->Profils = {"Sales", "Sales"};
    EXPECT_THROW(mg->UpdateIAS(), std::exception);
}

// ---- what a save writes back ----

// A component list as any writer may have left it.
QByteArray componentList(const QList<QByteArray>& Records) {
    // The begin and end marks come from two separate writers, so ready-made records can be put
    // between them as raw bytes. This allows lists that the normal writer would not produce, such
    // as one with an unreadable record. No records give an empty list, not empty bytes.
    filer::TWriter begin, end;
    begin.WriteListBegin();
    end.WriteListEnd();
    QByteArray list = begin.Data();
    for (const QByteArray& record : Records)
        list += record;
    return list + end.Data();
}

// A record of our own writer.
QByteArray record(filer::TComponent& Component) {
    filer::TWriter writer;
    writer.WriteRootComponent(Component);
    return writer.Data();
}

// A record written property by property.
QByteArray record(const char* ClassName, const std::function<void(filer::TWriter&)>& Properties) {
    filer::TWriter writer;
    writer.WriteSignature();
    writer.WriteStr(ClassName);
    writer.WriteStr(QString());
    Properties(writer);
    writer.WriteListEnd(); // the properties
    writer.WriteListEnd(); // the children: none
    return writer.Data();
}

// Removing the file first keeps streams of an earlier case from surviving in it. The returned
// bytes are what a backup has to equal later.
QByteArray compoundFile(const QString& Path, const QMap<QString, QByteArray>& Streams) {
    QFile::remove(Path);
    auto root = storage::Storage::create(Path);
    for (auto s = Streams.cbegin(); s != Streams.cend(); ++s)
        root->createStream(s.key())->write(s.value().constData(), size_t(s.value().size()));
    // The streams have to be written before the commit, and the storage is then released before
    // the file is read back, so that the returned bytes are those of the finished file.
    root->commit();
    root.reset();
    return fileBytes(Path);
}

// The file an input of the rights fuzz target stands for: its streams, split at the marker.
QByteArray fuzzInputFile(const QString& Path, const QByteArray& Input) {
    QMap<QString, QByteArray> streams;
    // The first byte of the input belongs to no stream and is skipped. The rest is handed out in
    // the fixed order of the names below, one part per marker.
    QByteArray rest = Input.mid(1);
    // The length is given because the marker begins and ends with a zero byte; as a plain C string
    // it would be empty.
    const QByteArray marker("\0VS\0", 4);
    for (const char* name : {"Activate", "Users", "Profils"}) {
        const qsizetype at = rest.indexOf(marker);
        // Without a further marker the whole rest goes to the current stream and the later ones
        // are not created. After the first byte, "A", marker, "B" gives Activate "A" and Users "B"
        // and no Profils stream; an empty part still gives an empty stream.
        streams.insert(name, rest.left(at < 0 ? rest.size() : at));
        if (at < 0)
            break;
        rest = rest.mid(at + marker.size());
    }
    return compoundFile(Path, streams);
}

// Text as Free Pascal's reader prints it.
QString peerText(const QString& Text) {
    return vantu::testing::StreamPeerText(Text);
}

QString peerList(const QStringList& Strings) {
    QStringList out;
    for (const QString& s : Strings)
        out << peerText(s);
    return out.join('|');
}

// Every property of every user and profile, in the lines Free Pascal's reader prints, sorted.
QStringList described(TUsersList& Users) {
    const auto flag = [](bool Value) { return QString(Value ? "True" : "False"); };
    const QStringList fixed{"fuNone", "fuAdmin", "fuInvite"};
    QStringList lines;
    int index = 0;
    for (TUser* u : Users) {
        const QString at = QString::number(index++) + ' ' + u->ClassName() + '.';
        lines << at + "UserName=" + peerText(u->UserName)
              << at + "DetailName=" + peerText(u->DetailName)
              << at + "Description=" + peerText(u->Description)
              << at + "CryptPassWord=" + peerText(u->GetCryptPassWord())
              << at + "MustChgPwd=" + flag(u->MustChgPwd)
              << at + "CanNotChgPwd=" + flag(u->GetCanNotChgPwd())
              << at + "UnexpiredPwd=" + flag(u->UnexpiredPwd)
              << at + "NbDayUsesPwd=" + QString::number(u->NbDayUsesPwd)
              << at + "DayOfLastModif=" + QString::number(u->DayOfLastModif)
              << at + "ActiveUser=" + flag(u->GetActiveUser())
              << at + "LockUser=" + flag(u->GetLockUser())
              << at + "NbErrorPwd=" + QString::number(u->NbErrorPwd)
              << at + "Fixed=" + fixed.value(u->GetFixed()) << at + "Olds=" + peerList(u->Olds)
              << at + "Profils=" + peerList(u->Profils);
    }
    lines.sort();
    return lines;
}

// The counterpart for profiles. The index and sorting work as for users; the class name is fixed,
// as every profile is expected to be written as TProfil.
QStringList described(const TProfilsList& Profils) {
    const QStringList fixed{"fpNone", "fpAdmin", "fpInvite"};
    QStringList lines;
    int index = 0;
    for (const TProfil* p : Profils) {
        const QString at = QString::number(index++) + " TProfil.";
        lines << at + "ActionsSave=" + QString::number(p->GetActionsSave())
              << at + "ProfilName=" + peerText(p->ProfilName)
              << at + "Fixed=" + fixed.value(p->Fixed)
              << at + "ProfilDescription=" + peerList(p->Description);
    }
    lines.sort();
    return lines;
}

// Left in list order on purpose, unlike the described lines: the callers check where the built-ins
// stand among the users that were read.
QStringList userNames(const TUsersList& Users) {
    QStringList names;
    for (const TUser* u : Users)
        names << u->UserName;
    return names;
}

QStringList sorted(QStringList Lines) {
    Lines.sort();
    return Lines;
}

// Whatever a rights file that opens holds, a save writes back what was read. What a save could
// not write back is left out at reading, and the file as it was is kept beside it before the
// save writes over it.
TEST_F(RightsFile, WhatWasReadIsWhatASaveWritesBack) {
    const QString bak = file() + ".bak";
    const QString digest = PasswordDigest("Secr3tPass");
    TUser anna, ben;
    anna.UserName = "Anna";
    anna.SetPassword("Anna1x");
    anna.MustChgPwd = false;
    anna.NbErrorPwd = 2;
    anna.Olds = {PasswordDigest("0ldPass"), ""};
    anna.Profils = {"Sales"};
    ben.UserName = "Ben";
    ben.SetPassword("Ben1x");
    ben.SetLockUser(true);
    ben.DetailName = "Ben Holm";
    TProfil sales(nullptr, "Sales");
    sales.Actions = {arModDesign, arFileOpen};
    sales.Description = {"Counter staff"};
    // Writes a minimal record with a valid digest, so that the name is the only thing in it that
    // can give cause for leaving the user out. The inner lambda copies name and digest, since it
    // runs inside record().
    const auto userNamed = [&](const QString& Name) {
        return record("TUser", [=](filer::TWriter& W) {
            W.WriteStr("UserName");
            W.WriteString(Name);
            W.WriteStr("CryptPassWord");
            W.WriteString(digest);
            W.WriteStr("MustChgPwd");
            W.WriteBoolean(false);
        });
    };
    // The same five Cyrillic letters, once with a capital first and once all in capitals. They
    // count as one name only if case is folded for other scripts than Latin as well.
    TProfil sklad(nullptr, QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"));
    TProfil skladUpper(nullptr, QString::fromUtf8("\u0421\u041a\u041b\u0410\u0414"));
    skladUpper.Actions = TActionRightSet::All();
    TUser longName;
    // A length kept in one byte ends at 255. The name of 300 ASCII characters and the detail of
    // 260 accented ones go past it, the second taking 520 bytes in UTF-8, so both the narrow and
    // the wide long forms are tried.
    longName.UserName = QString(300, 'N');
    longName.DetailName = QString(260, u'\u00e9');
    longName.SetPassword("Long1x");
    TProfil longProfil(nullptr, QString(300, 'P'));
    // The second line is empty and last, the one most easily lost if the lines were joined and
    // split again.
    longProfil.Description = {QString(1000, 'd'), QString()};
    // A property that the class does not have makes the record unreadable at that point, and where
    // the next record starts is then unknown.
    const QByteArray unreadable = record("TUser", [](filer::TWriter& W) {
        W.WriteStr("UserName");
        W.WriteString("Carl");
        W.WriteStr("NoSuchProperty");
        W.WriteInteger(1);
    });
    // The list is well formed as a stream, but its middle value is a boolean. Reading keeps
    // "Sales", which came before it, and drops that value and "Stock" after it; the user himself
    // stays.
    const QByteArray numberInList = record("TUser", [&](filer::TWriter& W) {
        W.WriteStr("UserName");
        W.WriteString("Dora");
        W.WriteStr("CryptPassWord");
        W.WriteString(digest);
        W.WriteStr("Profils");
        W.WriteListBegin();
        W.WriteString("Sales");
        W.WriteBoolean(true);
        W.WriteString("Stock");
        W.WriteListEnd();
    });
    const QByteArray namelessProfil = record("TProfil", [](filer::TWriter& W) {
        W.WriteStr("ProfilName");
        W.WriteString("");
    });

    // Built-ins that the file lacks are added behind the entries that were read, so these names
    // come last in every expected list.
    const QStringList builtInUsers{"Administrator", "Default"};
    const QStringList builtInProfils{"Administrator", "Default"};
    struct Case {
        const char* Name;
        QByteArray Users;
        QByteArray Profils;
        // True when everything in the file could be taken over. It decides whether the save has to
        // leave a backup.
        bool Whole;
        QStringList UsersRead;
        QStringList ProfilsRead;
    };
    // Two kinds of loss differ. A record that can be read but not kept, such as one without a name
    // or a profile among the users, is skipped and Ben behind it is still read. A record that
    // cannot be read ends the list, so Ben is lost with it. A repeated name keeps the first entry.
    const Case cases[] = {
        {"as our writer writes it", componentList({record(anna), record(ben)}),
         componentList({record(sales)}), true, QStringList{"Anna", "Ben"} + builtInUsers,
         QStringList{"Sales"} + builtInProfils},
        // A lookup by name would take the second for the first: the first keeps the name.
        {"one name twice, in other letter case", componentList({record(anna), userNamed("ANNA")}),
         QByteArray(), false, QStringList{"Anna"} + builtInUsers, builtInProfils},
        {"a profile name twice, in another script's letter case", QByteArray(),
         componentList({record(sklad), record(skladUpper)}), false, builtInUsers,
         QStringList{sklad.ProfilName} + builtInProfils},
        {"names and lines past 255 characters", componentList({record(longName)}),
         componentList({record(longProfil)}), true, QStringList{longName.UserName} + builtInUsers,
         QStringList{longProfil.ProfilName} + builtInProfils},
        {"a user without a name", componentList({record(anna), userNamed(""), record(ben)}),
         QByteArray(), false, QStringList{"Anna", "Ben"} + builtInUsers, builtInProfils},
        {"a profile without a name", QByteArray(), componentList({record(sales), namelessProfil}),
         false, builtInUsers, QStringList{"Sales"} + builtInProfils},
        {"a user that cannot be read", componentList({record(anna), unreadable, record(ben)}),
         QByteArray(), false, QStringList{"Anna"} + builtInUsers, builtInProfils},
        {"a profile among the users", componentList({record(anna), record(sales), record(ben)}),
         QByteArray(), false, QStringList{"Anna", "Ben"} + builtInUsers, builtInProfils},
        {"a list value that is no string", componentList({numberInList}), QByteArray(), false,
         QStringList{"Dora"} + builtInUsers, builtInProfils},
        {"the fuzz target's input", QByteArray(), QByteArray(), false, builtInUsers,
         builtInProfils},
    };
    // Asked once before the loop. Without the outside tools only the comparison with Free Pascal
    // is left out; all the cases still run.
    const bool peers = RightsPeersReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without a backup, so its presence afterwards says something about this
        // case, and the plain name ".bak" is free.
        QFile::remove(bak);
        QMap<QString, QByteArray> streams;
        if (!c.Users.isEmpty())
            streams.insert("Users", c.Users);
        if (!c.Profils.isEmpty())
            streams.insert("Profils", c.Profils);
        // Empty bytes for a list mean that its stream is not created at all. Both empty is the
        // sign for the last case, whose whole file is built from the fuzz input instead.
        const QByteArray original = streams.isEmpty() ? fuzzInputFile(file(), NamelessProfilInput())
                                                      : compoundFile(file(), streams);

        TRights_Mg first;
        EXPECT_EQ(userNames(first.Users), c.UsersRead);
        QStringList profils;
        TSvrProfils::GetNames(profils, first.Profils);
        EXPECT_EQ(profils, c.ProfilsRead);
        // Taken before the save, so that the reference is what reading gave and not what saving
        // may have changed in memory.
        const QStringList users = described(first.Users);
        const QStringList profilLines = described(first.Profils);
        first.Save();
        EXPECT_EQ(QFileInfo::exists(bak), !c.Whole);
        if (!c.Whole) {
            EXPECT_EQ(fileBytes(bak), original) << "the file as it was, kept before the save";
        }

        TRights_Mg again;
        // Only the case with the boolean in the list has this user; in the others Find returns
        // null and the check is passed over.
        if (const TUser* dora = again.Users.Find("Dora")) {
            EXPECT_EQ(dora->Profils, QStringList{"Sales"}) << "what came before the other value";
        }
        EXPECT_EQ(described(again.Users), users);
        EXPECT_EQ(described(again.Profils), profilLines);
        if (peers) {
            EXPECT_EQ(sorted(PeerReadsStream(file(), "Users", home.path())), users);
            EXPECT_EQ(sorted(PeerReadsStream(file(), "Profils", home.path())), profilLines);
        }
    }
}

// Names of any script go through the rights file as they were written, and Free Pascal reads
// them so: users, their details, their profile lists and profiles. Two profiles whose names
// differ in letters alone ("Админ" and "Склад", of one length) stay two, and the user given the
// second gets the second one's rights only, never the right to edit users and profiles.
TEST_F(RightsFile, NamesOfAnyScriptReadBackAsWritten) {
    const QStringList names = vantu::testing::NamesOfAnyScript();
    // The positions follow the order of NamesOfAnyScript; if that list is reordered, these two
    // indexes have to follow.
    const QString& admin = names[4];
    const QString& store = names[3];
    for (const QString& name : names) {
        auto profil = std::make_unique<TProfil>(nullptr, name);
        profil->Description = {name, "Line " + name};
        // Only one profile gets every right; all others get what Default has. A lookup that
        // confused two names would thus show as a wrong set of rights.
        profil->Actions = name == admin ? TActionRightSet::All() : DefaultActions;
        mg->Profils.Add(std::move(profil));
        auto user = std::make_unique<TUser>();
        user->UserName = name;
        user->DetailName = "Detail " + name;
        user->Description = name + " description";
        user->SetPassword("Abc1" + name);
        user->Profils = {name, "Default"};
        mg->Users.Add(std::move(user));
    }
    // The lines include the password digests, so these too have to come back unchanged, character
    // by character.
    const QStringList users = described(mg->Users);
    const QStringList profils = described(mg->Profils);
    mg->Save();

    TRights_Mg again;
    EXPECT_EQ(described(again.Users), users);
    EXPECT_EQ(described(again.Profils), profils);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const TUser* user = again.Users.Find(name);
        ASSERT_TRUE(user);
        EXPECT_EQ(user->UserName, name);
        EXPECT_EQ(user->Profils, (QStringList{name, "Default"}));
        ASSERT_TRUE(again.Profils.Find(name));
        EXPECT_EQ(again.Profils.Find(name)->ProfilName, name);
        // The rights are worked out from the lists read back, by looking up each profile name of
        // the user. Default adds nothing to the other profile, so arAdminRightsUse can only come
        // from the profile with all rights.
        const TActionRightSet rights = TSvrProfils::UnionOfActions(user->Profils, again.Profils);
        EXPECT_EQ(rights.Contains(arAdminRightsUse), name == admin);
    }
    EXPECT_EQ(TSvrProfils::UnionOfActions(again.Users.Find(store)->Profils, again.Profils),
              DefaultActions);
    EXPECT_FALSE(QFileInfo::exists(file() + ".bak")) << "read whole";

    if (!RightsPeersReady())
        return;
    EXPECT_EQ(sorted(peer("Users")), users);
    EXPECT_EQ(sorted(peer("Profils")), profils);
}

// A rights file that cannot be read is kept before the first login writes over it.
TEST_F(RightsFile, BytesThatAreNoRightsFileAreKeptWhenALoginSaves) {
    const QByteArray bytes = QByteArray("no compound file\r\n") + QByteArray(700, '\x07');
    writeFile(file(), bytes);
    // With an unreadable file the switch cannot come from there, so the registry has to supply it.
    TZVntRegistry().SetValue2(1);
    TRights_Mg read;
    EXPECT_TRUE(CurrentProfil().Active) << "as the registry keeps it";
    EXPECT_EQ(userNames(read.Users), (QStringList{"Administrator", "Default"}));
    EXPECT_EQ(fileBytes(file()), bytes) << "reading changes nothing";
    EXPECT_FALSE(QFileInfo::exists(file() + ".bak"));

    // The guest logs in: both fields empty.
    onModal("ConnectUser_Dg", [](QWidget& d) { dynamic_cast<TConnectUser_Dg&>(d).btnOk->click(); });
    bool cancel = true;
    read.ConnectNewUser(cancel);
    EXPECT_FALSE(cancel);
    // The login itself saves, and that save first copies the unreadable bytes away. The mere
    // construction above had left no backup.
    EXPECT_EQ(fileBytes(file() + ".bak"), bytes);
    QStringList logged;
    for (const auto& entry : vantu::testing::errorLogEntries())
        if (entry.value("Unit") == "ARRights_Mg")
            logged << entry.value("MethodName") + " " + entry.value("Info");
    // The order matters: the failure is logged when the file is loaded, the backup only when the
    // save is about to replace the file.
    EXPECT_EQ(logged, (QStringList{"Load The rights file cannot be read",
                                   "Save The rights file that could not be read is kept as " +
                                       file() + ".bak"}));

    if (!RightsPeersReady())
        return;
    QStringList streams = olefile("import olefile,sys\n"
                                  "for e in olefile.OleFileIO(sys.argv[1]).listdir(): "
                                  "print('/'.join(e))");
    streams.sort();
    // No Activate stream appears: the switch was only ever set in the registry, and a save does
    // not carry it over into the file.
    EXPECT_EQ(streams, (QStringList{"Profils", "Users"}));
    const QStringList users = peer("Users");
    EXPECT_TRUE(users.contains("0 TAdminUser.UserName=Administrator"))
        << users.join('\n').toStdString();
    EXPECT_TRUE(users.contains("1 TUser.UserName=Default"));
    EXPECT_TRUE(peer("Profils").contains("1 TProfil.ActionsSave=2097162"));

    // Once written whole, the file is saved as any other: the copy stays as it was.
    read.Save();
    EXPECT_EQ(fileBytes(file() + ".bak"), bytes);
}

// A file read whole that another program then overwrites with bytes that are no compound file
// is damaged since: a save, or switching security off, copies it to a new backup before it
// writes the lists into it whole, and says so in the error log.
TEST_F(RightsFile, AFileDamagedSinceItWasReadIsKeptBeforeItIsWrittenOver) {
    mg->Save();
    const QByteArray bytes =
        QByteArray("written over by another program\r\n") + QByteArray(600, '\x05');
    // A second copy of the bytes, kept outside the rights file for the comparison with the
    // backups.
    const QString junk = home.filePath("junk");
    writeFile(junk, bytes);
    struct Step {
        const char* Name;
        std::function<void(TRights_Mg&)> Write;
        // The method name expected in the error log. Switching off logs under the inner step
        // "writeActivate", not under the name of the method called.
        const char* Operation;
        QString Backup;
    };
    // The steps build on each other: the first leaves ".bak" behind, so the second has to take the
    // next free name, ".2.bak".
    const Step steps[] = {
        {"a save", [](TRights_Mg& m) { m.Save(); }, "Save", file() + ".bak"},
        {"switching security off", [](TRights_Mg& m) { m.Deactivate(); }, "writeActivate",
         file() + ".2.bak"},
    };
    QStringList kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        // The manager has to be built before the file is overwritten, as the damage must come
        // after a good reading. In the second round, finding Anna here also proves that the first
        // step wrote the lists back whole.
        TRights_Mg read;
        ASSERT_TRUE(read.Users.Exists("Anna"));
        writeFile(file(), bytes);
        step.Write(read);
        kept << QString::fromLatin1(step.Operation) +
                    " The rights file was damaged since it was read"
             << QString::fromLatin1(step.Operation) +
                    " The rights file that could not be read is kept as " + step.Backup;
        const auto same = runProgram("cmp", {junk, step.Backup});
        EXPECT_EQ(same.exitCode, 0) << same.out.toStdString() << same.err.toStdString();
        TRights_Mg after;
        // Anna comes from the lists in memory, since the file no longer held her. Switching
        // security off therefore has to write the lists as well, not just the switch.
        EXPECT_EQ(userNames(after.Users), (QStringList{"Administrator", "Default", "Anna"}));
        // A plain condition, so that a missing tool skips this one check and not the remaining
        // steps.
        if (vantu::testing::peerReady(vantu::testing::olefileAvailable(), "python3-olefile")) {
            EXPECT_NE(vantu::testing::runOlefile("import olefile,sys\n"
                                                 "olefile.OleFileIO(sys.argv[1])",
                                                 {step.Backup})
                          .exitCode,
                      0)
                << "the backup holds the bytes as they were: no compound file";
        }
    }
    EXPECT_FALSE(CurrentProfil().Active);
    QStringList logged;
    for (const auto& entry : vantu::testing::errorLogEntries())
        if (entry.value("Unit") == "ARRights_Mg")
            logged << entry.value("MethodName") + " " + entry.value("Info");
    EXPECT_EQ(logged, kept);
}

// A damaged file that another program reads past the wait is copied by none of the writes that
// cannot take it, however often a login tries: its one backup is made once the file is free and
// is written over, and holds the bytes it had.
TEST_F(RightsFile, ADamagedFileHeldByAnotherIsKeptOnlyWhenItIsWritten) {
    const QByteArray bytes = QByteArray("no compound file\r\n") + QByteArray(700, '\x07');
    writeFile(file(), bytes);
    TZVntRegistry().SetValue1(PasswordDigest("Root9x"));
    TRights_Mg read;
    TUser& admin = *read.Users.Find("Administrator");
    // The change is handed to RecordInFile as a function, which applies it when recording; the
    // test does not touch the counter itself.
    const auto wrongPassword = [](TUser& A) { ++A.NbErrorPwd; };
    {
        QFile reader(file());
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        // A flock belongs to the open file and not to the process, so this handle stands in the
        // way of the manager even within one program. LOCK_NB makes the call fail at once instead
        // of waiting. Leaving the block closes the file and releases the lock.
        ASSERT_EQ(::flock(reader.handle(), LOCK_SH | LOCK_NB), 0);
        // Twice, because a backup made before the lock is known to be free would leave one copy
        // for each attempt.
        for (int attempt = 1; attempt <= 2; ++attempt)
            EXPECT_EQ(read.RecordInFile(admin, wrongPassword), rrNotRecorded) << attempt;
        EXPECT_FALSE(QFileInfo::exists(file() + ".bak")) << "nothing written, nothing kept";
    }
    EXPECT_EQ(read.RecordInFile(admin, wrongPassword), rrRecorded);
    EXPECT_EQ(fileBytes(file() + ".bak"), bytes);
    EXPECT_FALSE(QFileInfo::exists(file() + ".2.bak"));
    TRights_Mg after;
    // One, not three: the two attempts that could not be recorded leave no trace in the file.
    EXPECT_EQ(after.Users.Find("Administrator")->NbErrorPwd, 1);
}

// Every damaged file is kept in a backup of its own: a later one, which may hold fewer accounts,
// never writes over an earlier backup.
TEST_F(RightsFile, EachDamagedFileIsKeptInABackupOfItsOwn) {
    TUser ben;
    ben.UserName = "Ben";
    ben.SetPassword("Ben1x");
    // A user without a name, who would read back as "Default", damages the list.
    const QByteArray nameless = record("TUser", [](filer::TWriter& W) {
        W.WriteStr("UserName");
        W.WriteString("");
    });
    // A list read in part, with two users; then nothing that reads, twice.
    const QByteArray first = compoundFile(
        file(),
        {{"Users", componentList({record(*mg->Users.Find("Anna")), nameless, record(ben)})}});
    const QByteArray second = QByteArray("no compound file\r\n") + QByteArray(700, '\x07');
    const QByteArray third = QByteArray("nor this") + QByteArray(300, '\0');
    struct Step {
        QByteArray Damaged;
        QStringList Read;
        QString Backup;
    };
    const Step steps[] = {
        {first, {"Anna", "Ben", "Administrator", "Default"}, file() + ".bak"},
        {second, {"Administrator", "Default"}, file() + ".2.bak"},
        {third, {"Administrator", "Default"}, file() + ".3.bak"},
    };
    QStringList kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Backup.toStdString());
        if (step.Damaged != first)
            writeFile(file(), step.Damaged);
        // A new manager for each step, as each stands for a new start of the program that finds
        // the file damaged at loading.
        TRights_Mg start;
        EXPECT_EQ(userNames(start.Users), step.Read);
        start.Save();
        kept << "Save The rights file that could not be read is kept as " + step.Backup;
    }
    // Checked after all three saves, not within the loop, so that a later save writing over an
    // earlier backup would be caught.
    for (const Step& step : steps)
        EXPECT_EQ(fileBytes(step.Backup), step.Damaged) << step.Backup.toStdString();
    QStringList logged;
    // Loading logs entries of its own for these files; only those of Save are compared, one for
    // each step.
    for (const auto& entry : vantu::testing::errorLogEntries())
        if (entry.value("Unit") == "ARRights_Mg" && entry.value("MethodName") == "Save")
            logged << entry.value("MethodName") + " " + entry.value("Info");
    EXPECT_EQ(logged, kept);

    if (!RightsPeersReady())
        return;
    // The first backup still holds the accounts of the first file, as Free Pascal reads them.
    const QStringList users = PeerReadsStream(file() + ".bak", "Users", home.filePath("peer"));
    EXPECT_TRUE(users.contains("0 TUser.UserName=Anna")) << users.join('\n').toStdString();
    // Ben has index 2 and not 1, because the nameless user between him and Anna is still in the
    // backup.
    EXPECT_TRUE(users.contains("2 TUser.UserName=Ben"));
}

} // namespace
