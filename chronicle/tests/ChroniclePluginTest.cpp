// The print history as the program reaches it: Chronicle.so loaded by GetChronicleIntf from
// this program folder, its settings read back with Python's configparser.
#include "HistoricSettings.h"

#include "chronicle/Chronicle_IN.h"
#include "chronicle/IChronicle_IT.h"
#include "common/DynamicIntFactory.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestLog.h"
#include "platform/path/Path.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::chronicle;

namespace {

// The pointer exists only so that the registration runs during static initialization, before the
// tests start. GoogleTest owns the environment from then on and deletes it itself, so nothing here
// may delete it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("chronicle_plugin_tests"));

// A file that cannot be opened gives the same empty array as an empty file. Where existence
// matters, the tests ask QFile::exists.
QByteArray bytesOf(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own temporary
// home and fetches the interface anew.
class ChroniclePlugin : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is made first because define() saves into it without creating it.
        QDir().mkpath(TChronicle_IN::historicDir());
        GetChronicleIntf(m_history);
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_history
        // without checking it.
        ASSERT_TRUE(m_history);
    }
    void TearDown() override { ReleaseChronicleIntf(m_history); }

    // Replaces the whole settings file, then lets the history start over from it. The file is
    // closed before Reload so that its bytes are on disk, and the interface is released before the
    // reload and fetched after it, so that a test does not go on with a pointer obtained under the
    // old settings.
    void settings(const QByteArray& Text) {
        QFile file(ini());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        file.close();
        ReleaseChronicleIntf(m_history);
        GetIniFile(ini())->Reload();
        GetChronicleIntf(m_history);
    }
    QString ini() const { return QDir(dataRoot()).filePath("Vantu.ini"); }
    // The section as configparser reads it: "key=value" lines in file order.
    QString section() { return vantu::chronicle::testing::historicSection(ini()); }
    // Saves a definition file only. The numbered keys in the settings file are not touched, so a
    // test that needs a listed global writes them through settings(). The report file goes into
    // the temporary home as Name.txt, and Lengths matters to the Fixed layout.
    void define(const QString& Name, TDisplayType Type, const QStringList& Header,
                const QStringList& Lengths = {}) {
        THistoric h;
        h.DocumentPath = Name;
        h.Filename = m_home.filePath(Name + ".txt");
        h.DisplayFormat.DisplayType = Type;
        h.DisplayFormat.Delimited = false;
        h.SetHeader(Header);
        h.Lengths = Lengths;
        h.SaveDefinition(TChronicle_IN::definitionFile(Name));
    }

    // Declared before m_history, so it is destroyed after it.
    vantu::testing::TempHome m_home;
    ComPtr<IChronicle_IT> m_history;
};

TEST_F(ChroniclePlugin, WithoutTheSectionTheHistoryIsOffAndSessionsFindTheDocument) {
    EXPECT_EQ(m_history->IsActive(), WordFalse);
    EXPECT_FALSE(m_history->IsLocalMode());
    EXPECT_EQ(m_history->GetCurrentGlobal(), QString());
    EXPECT_EQ(m_history->OpenSession("Doc"), WordFalse);
    define("Doc", Tabulary, {"Lot"});
    // The history is still off here: a definition named like the document is enough to open a
    // session.
    EXPECT_EQ(m_history->OpenSession("Doc"), WordTrue);
    m_history->SetActive(WordTrue);
    m_history->SetLocalMode(WordTrue);
    m_history->SetCurrentGlobal("G");
    // The keys stand in the order in which the setters were called.
    EXPECT_EQ(section(), "Actif=1;Mode=Local;CurrentGlobalHistoric=G");
}

TEST_F(ChroniclePlugin, RemovingGlobalsKeepsTheOrderAndMovesTheCurrentOne) {
    settings("[Historic parameters]\r\nMode=Local\r\nCurrentGlobalHistoric=B\r\nNbHistorics=3\r\n"
             "Historic0=A\r\nHistoric1=B\r\nHistoric2=C\r\n");
    for (const char* name : {"A", "B", "C"})
        define(name, Tabulary, {"Lot"});
    // B is both the current global and the middle one. A becomes current, and C moves from number
    // 2 to number 1 so that the numbers stay without a gap.
    m_history->RemoveGlobal("B");
    EXPECT_EQ(section(),
              "Mode=Local;CurrentGlobalHistoric=A;NbHistorics=2;Historic0=A;Historic1=C");
    EXPECT_FALSE(QFile::exists(TChronicle_IN::definitionFile("B")));
    QStringList names;
    m_history->ListGlobals(names);
    EXPECT_EQ(names, QStringList({"A", "C"}));
    m_history->RemoveGlobal("A");
    m_history->RemoveGlobal("C");
    // Once the last global is gone the current name is empty, and the mode, Local until then, is
    // Global.
    EXPECT_EQ(section(), "Mode=Global;CurrentGlobalHistoric=;NbHistorics=0");
}

// The global definitions are the numbered keys there are below the count, in the order of their
// numbers: a gap names nothing. A key numbered two billion under a damaged count used to make
// the list read two billion names; the highest key used to overflow the count.
TEST_F(ChroniclePlugin, TheGlobalsAreTheNumberedKeysThereAre) {
    // The count is an exclusive upper bound: with a count of 2, Historic2 is left out, and with
    // 2147483647 the highest number that can be listed is 2147483646. The key's case does not
    // matter, but a leading zero or a letter makes it no numbered key. A negative count lists
    // nothing.
    const struct {
        const char* keys;
        QStringList names;
    } cases[] = {
        {"NbHistorics=2147483647\r\nHistoric0=A\r\nHistoric1=B\r\nHistoric2=C\r\n",
         {"A", "B", "C"}},
        {"NbHistorics=3\r\nHistoric2=C\r\nHistoric0=A\r\n", {"A", "C"}},
        {"NbHistorics=2\r\nHistoric0=A\r\nHistoric1=B\r\nHistoric2=C\r\n", {"A", "B"}},
        {"NbHistorics=2147483647\r\nhistoric1=B\r\nHistoric01=X\r\nHistoricX=Y\r\n", {"B"}},
        {"NbHistorics=2147483647\r\nHistoric2000000000=A\r\n", {"A"}},
        {"NbHistorics=2147483647\r\nHistoric2147483647=A\r\nHistoric2147483646=B\r\n"
         "Historic2147483648=C\r\n",
         {"B"}},
        {"NbHistorics=-1\r\nHistoric0=A\r\n", {}},
    };
    for (const auto& c : cases) {
        settings(QByteArray("[Historic parameters]\r\n") + c.keys);
        QStringList names;
        m_history->ListGlobals(names);
        EXPECT_EQ(names, c.names) << c.keys;
    }
    settings("[Historic parameters]\r\nNbHistorics=2147483647\r\nHistoric0=A\r\n"
             "Historic2000000000=B\r\nHistoric2147483646=C\r\n");
    for (const char* name : {"A", "B", "C"})
        define(name, Tabulary, {"Lot"});
    // Removing a global also closes gaps that were there before: C moves from 2147483646 to 1, and
    // the count drops to 2.
    m_history->RemoveGlobal("B");
    EXPECT_EQ(section(), "NbHistorics=2;Historic0=A;Historic1=C");
    m_history->DuplicateGlobal("A", "D");
    m_history->RenameGlobal("C", "E");
    // The duplicate is added at the end as number 2, while the renamed definition keeps number 1.
    EXPECT_EQ(section(), "NbHistorics=3;Historic0=A;Historic1=E;Historic2=D");
}

// The definition in use follows its rename, so that prints go on being recorded; a rename that
// cannot be made changes nothing.
TEST_F(ChroniclePlugin, TheCurrentGlobalFollowsItsRenameAndPrintsGoOnIntoIt) {
    settings("[Historic parameters]\r\nActif=1\r\nMode=Global\r\nCurrentGlobalHistoric=A\r\n"
             "NbHistorics=2\r\nHistoric0=A\r\nHistoric1=B\r\n");
    define("A", Tabulary, {"Lot"});
    define("B", Tabulary, {"Lot"});
    m_history->RenameGlobal("B", "C");
    const QString renamedOther =
        "Actif=1;Mode=Global;CurrentGlobalHistoric=A;NbHistorics=2;Historic0=A;Historic1=C";
    EXPECT_EQ(section(), renamedOther);
    // No file name may be that long: the definition keeps its name, in the list too.
    m_history->RenameGlobal("A", QString(252, u'n'));
    // With the extension ".str" the name would have 256 characters, one more than the usual limit
    // of 255 for a file name.
    EXPECT_EQ(section(), renamedOther);
    EXPECT_TRUE(QFile::exists(TChronicle_IN::definitionFile("A")));

    m_history->RenameGlobal("A", "Renamed");
    EXPECT_EQ(section(), "Actif=1;Mode=Global;CurrentGlobalHistoric=Renamed;NbHistorics=2;"
                         "Historic0=Renamed;Historic1=C");
    EXPECT_EQ(m_history->GetCurrentGlobal(), "Renamed");
    // No definition is named Doc, so the session uses the current global.
    EXPECT_EQ(m_history->OpenSession("Doc"), WordTrue);
    m_history->SetValues({"Lot=7"});
    m_history->WriteRecord();
    m_history->CloseSession();
    // A rename changes the definition's name but not its report file, so the record still goes to
    // A.txt. The length 8 is the mark and three characters of two bytes, given because the zero
    // bytes would otherwise end the text. The literal is split so that the 7 is not read as part
    // of the hexadecimal escape.
    EXPECT_EQ(bytesOf(m_home.filePath("A.txt")), QByteArray("\xFF\xFE"
                                                            "7\0\r\0\n\0",
                                                            8));
}

TEST_F(ChroniclePlugin, ListFieldsNamesFixedFieldsByTheirDisplayNames) {
    define("F", Fixed, {"DATE", "Lot"}, {"10", "15"});
    define("T", Tabulary, {"DATE", "Lot"});
    QStringList fixed, tabulary;
    m_history->ListFields("F", fixed);
    m_history->ListFields("T", tabulary);
    // Each entry is the name, the position in the header and the width. Layouts without widths
    // show "-" instead.
    EXPECT_EQ(fixed, QStringList({"DATE:0:10", "Lot:1:15"}));
    EXPECT_EQ(tabulary, QStringList({"DATE:0:-", "Lot:1:-"}));
    EXPECT_EQ(m_history->GetStructure("F"), 2);
    EXPECT_EQ(m_history->GetReportFile("T"), m_home.filePath("T.txt"));
    EXPECT_EQ(m_history->GetReportFile("None"), QString());
}

TEST_F(ChroniclePlugin, RefusedNamesChangeNothing) {
    settings("[Historic parameters]\r\nNbHistorics=2\r\nHistoric0=A\r\nHistoric1=B\r\n");
    define("A", Tabulary, {"Lot"});
    define("B", Tabulary, {"Lot"});
    const QByteArray before = bytesOf(ini());
    const QByteArray definitionB = bytesOf(TChronicle_IN::definitionFile("B"));
    // Differs from B only in case, and is refused as a name already taken.
    m_history->DuplicateGlobal("A", "b");
    m_history->RenameGlobal("A", "B");
    m_history->DuplicateGlobal("A", "../Outside");
    m_history->RenameGlobal("A", "sub/Name");
    m_history->RemoveGlobal("..");
    EXPECT_EQ(bytesOf(ini()), before);
    EXPECT_EQ(bytesOf(TChronicle_IN::definitionFile("B")), definitionB);
    EXPECT_EQ(QDir(TChronicle_IN::historicDir()).entryList(QDir::Files),
              QStringList({"A.str", "B.str"}));
    EXPECT_FALSE(QFile::exists(m_home.filePath("Outside.str")));
    int refusals = 0;
    for (const auto& entry : vantu::testing::errorLogEntries())
        refusals += entry.value("Unit") == "Chronicle_IMP";
    // One log entry for each of the five refused calls above.
    EXPECT_EQ(refusals, 5);

    m_history->DuplicateGlobal("A", "D");
    m_history->RenameGlobal("D", "E");
    QStringList names;
    m_history->ListGlobals(names);
    EXPECT_EQ(names, QStringList({"A", "B", "E"}));
    // The document path inside the definition follows the rename too; define() had set it to "A"
    // in the definition that was copied.
    EXPECT_EQ(m_history->GetDocumentPath("E"), "E");
}

TEST_F(ChroniclePlugin, SessionsInTheOrderOfThePrintViewsShareNoValues) {
    settings("[Historic parameters]\r\nActif=1\r\nMode=Global\r\nCurrentGlobalHistoric=G\r\n");
    define("G", Tabulary, {"OPERATOR", "QUANTITY", "Lot"});
    // Runs one print session from opening to closing. An empty Operator means that SetOperator is
    // not called at all, which would let a value left from the session before show up. The values
    // arrive as "lot" although the header says "Lot", so the match must ignore case.
    auto session = [&](const QString& Operator, const QStringList& Lots) {
        EXPECT_EQ(m_history->OpenSession("Doc"), WordTrue);
        m_history->SetAutoCommit(WordTrue);
        if (!Operator.isEmpty())
            m_history->SetOperator(Operator);
        m_history->SetQuantity("3");
        m_history->SetQuantity("three"); // logged, the quantity stays
        for (const QString& lot : Lots) {
            m_history->SetValues({"lot=" + lot});
            m_history->WriteRecord();
        }
        EXPECT_EQ(m_history->CloseSession(), WordTrue);
    };
    session("Ann", {"1", "2"});
    session({}, {"3"});
    const QByteArray text = bytesOf(m_home.filePath("G.txt"));
    // Skips the two bytes of the mark and counts the rest in units of two bytes. Only the second
    // session's record is left: an empty operator, since Ann was not carried over, then quantity 3
    // and lot 3.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData() + 2),
                                 (text.size() - 2) / 2),
              ";3;3\r\n");
    bool logged = false;
    for (const auto& entry : vantu::testing::errorLogEntries())
        logged |= entry.value("MethodName") == "SetQuantity";
    EXPECT_TRUE(logged);
}

} // namespace
