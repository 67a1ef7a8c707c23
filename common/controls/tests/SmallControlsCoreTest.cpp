#include "common/controls/SmallControlsCore.h"
#include "TestEnvironment.h"
#include "common/IniFileInterface.h"
#include "common/controls/ChronicleComboCore.h"
#include "common/controls/ControlSettings.h"
#include "common/controls/MemoryControlSettings.h"
#include "common/controls/ScrollingsCore.h"
#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantu;
using vantu::testing::fileBytes;

TEST(ControlSettingsFiles, BareNamesLiveInTheDataRoot) {
    struct Case {
        QString name, resolved;
    } cases[] = {
        {"ipprintpos.ini", "/data/ipprintpos.ini"},
        {"DlgDesktop.Ini", "/data/DlgDesktop.Ini"},
        {"/etc/other.ini", "/etc/other.ini"},
        {"sub\\x.ini", "sub/x.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveSettingsFile(c.name, "/data"), c.resolved) << c.name.toStdString();
    EXPECT_EQ(controlsDataRoot(), testDataRoot());
}

TEST(ControlSettingsFiles, FileStoreWritesIniTextInTheDataRoot) {
    IControlSettings& s = fileControlSettings();
    s.writeString("h7test.ini", "Sect", "Key", "Value é");
    s.writeString("h7test.ini", "sect", "Other", "2");
    s.writeString("h7test.ini", "Second", "A", "1");
    QFile f(QDir(testDataRoot()).filePath("h7test.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QByteArray("[Sect]\r\nKey=Value \xE9\r\nOther=2\r\n\r\n[Second]\r\nA=1\r\n\r\n"));
    EXPECT_EQ(s.readString("H7TEST.ini", "SECT", "key", "x"), "x"); // file names are exact
    EXPECT_EQ(s.readString("h7test.ini", "SECT", "key", "x"), "Value é");
    EXPECT_EQ(s.readSection("h7test.ini", "sect"), QStringList({"Key", "Other"}));
    s.eraseSection("h7test.ini", "SECT");
    EXPECT_TRUE(s.readSection("h7test.ini", "Sect").isEmpty());
    EXPECT_EQ(s.readString("h7test.ini", "Second", "A", ""), "1");
}

TEST(ControlSettingsFiles, DefaultStoreIsTheSharedServer) {
    IControlSettings& s = defaultControlSettings();
    s.writeString("h7server.ini", "Place", "Left", "12");
    s.writeString("h7server.ini", "Place", "Right", "40");
    // The same shared object answers the other libraries, under the path in the data root.
    const QString path = QDir(testDataRoot()).filePath("h7server.ini");
    ComPtr<IIniFile_It> ini = GetIniFile(path);
    ASSERT_TRUE(ini) << "the Data library is not loaded";
    EXPECT_EQ(ini->ReadString("PLACE", "left", ""), "12");
    // Every change is written out at once.
    EXPECT_EQ(fileControlSettings().readString(path, "Place", "Right", ""), "40");
    EXPECT_EQ(s.readSectionValues("h7server.ini", "place"),
              (QList<QPair<QString, QString>>{{"Left", "12"}, {"Right", "40"}}));
    s.eraseSection("h7server.ini", "Place");
    EXPECT_FALSE(ini->SectionExists("Place"));
    EXPECT_TRUE(fileControlSettings().readSection(path, "Place").isEmpty());
}

// A value the code page cannot hold turns the file into UTF-8 behind its byte-order mark, and
// every character reads back; one the code page holds stays Windows-1252 (above).
TEST(ControlSettingsFiles, CharactersOutsideTheCodePageAreKept) {
    IControlSettings& s = fileControlSettings();
    const QString value = QString::fromUtf8("\u20AC \u4E2D \u00E9 \U0001F600");
    s.writeString("h13cp.ini", "S", "K", value);
    EXPECT_EQ(fileBytes(QDir(testDataRoot()).filePath("h13cp.ini")),
              QByteArray("\xEF\xBB\xBF[S]\r\nK=") + value.toUtf8() + "\r\n\r\n");
    EXPECT_EQ(s.readString("h13cp.ini", "S", "K", ""), value);
}

// The same writes through the files directly and through the shared server give the same
// bytes, and each side reads the other's file as it reads its own: lines stand as written.
TEST(ControlSettingsFiles, FilesAndServerReadEachOthersFiles) {
    struct Write {
        QString section, key, value;
    } writes[] = {
        {"Place", "Left", "12"},  {"Place", "Name", QString::fromUtf8(" padded \u00E9 ")},
        {"Place", "Expr", "a=b"}, {"Other", "Empty", ""},
        {"place", "LEFT", "13"},  {"Other", "Line", "one\ntwo"},
    };
    const QString direct = QDir(testDataRoot()).filePath("h13direct.ini");
    const QString served = QDir(testDataRoot()).filePath("h13served.ini");
    IControlSettings& files = fileControlSettings();
    ComPtr<IIniFile_It> server = GetIniFile(served);
    ASSERT_TRUE(server) << "the Data library is not loaded";
    for (const Write& w : writes) {
        files.writeString(direct, w.section, w.key, w.value);
        server->WriteString(w.section, w.key, w.value);
    }
    ASSERT_TRUE(server->UpdateFile());
    EXPECT_EQ(fileBytes(direct), fileBytes(served));

    ComPtr<IIniFile_It> serverOfDirect = GetIniFile(direct);
    ASSERT_TRUE(serverOfDirect);
    for (const QString& section : {QString("Place"), QString("Other")}) {
        for (const QString& path : {direct, served}) {
            ComPtr<IIniFile_It> ini = path == direct ? serverOfDirect : server;
            QStringList keys, lines;
            ini->ReadSection(section, keys);
            EXPECT_EQ(files.readSection(path, section), keys) << path.toStdString();
            ini->ReadSectionValues(section, lines);
            QList<QPair<QString, QString>> pairs;
            for (const QString& l : lines)
                pairs.append({l.section('=', 0, 0), l.section('=', 1)});
            EXPECT_EQ(files.readSectionValues(path, section), pairs) << path.toStdString();
            for (const QString& key : keys)
                EXPECT_EQ(files.readString(path, section, key, "?"),
                          ini->ReadString(section, key, "!"))
                    << path.toStdString() << " " << key.toStdString();
        }
    }
    EXPECT_EQ(files.readString(direct, "PLACE", "name", ""), QString::fromUtf8(" padded \u00E9 "));
    EXPECT_EQ(files.readString(served, "Place", "Left", ""), "13");
    EXPECT_EQ(files.readString(served, "Other", "Line", ""), "one two");
}

// ---- recent-entries combo ---------------------------------------------------------------

TEST(ChronicleCombo, AddingEntries) {
    MemoryControlSettings mem;
    ChronicleComboCore c(&mem);
    c.entries = {"P1", "P2", "P3"};
    c.AddEntry("P2");
    EXPECT_EQ(c.entries, QStringList({"P2", "P1", "P3"}));
    EXPECT_EQ(c.text, "P2");
    EXPECT_EQ(c.hint, "P2");
    c.AddEntry("p2"); // case counts when removing duplicates
    EXPECT_EQ(c.entries, QStringList({"p2", "P2", "P1", "P3"}));
    c.AddEntry("");
    EXPECT_EQ(c.entries.size(), 4);

    ChronicleComboCore ten(&mem);
    for (int i = 0; i < 11; ++i)
        ten.AddEntry(QString("E%1").arg(i));
    EXPECT_EQ(ten.entries.size(), 10);
    EXPECT_EQ(ten.entries.first(), "E10");
    EXPECT_EQ(ten.entries.last(), "E1");
}

TEST(ChronicleCombo, BoundButtonAcceptsOnlyExistingPaths) {
    MemoryControlSettings mem;
    QTemporaryDir dir;
    QFile file(dir.filePath("a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        TDialogs kind;
        QString path;
        bool added;
    } cases[] = {
        {ddOpenDir, dir.path(), true},
        {ddOpenDir, dir.filePath("a.txt"), false},
        {ddOpenDir, dir.filePath("missing"), false},
        {dOpenFile, dir.filePath("a.txt"), true},
        {dOpenFile, dir.path(), false},
    };
    for (const auto& c : cases) {
        ChronicleComboCore combo(&mem);
        combo.buttonBound = true;
        combo.buttonKind = c.kind;
        combo.AddEntry(c.path);
        EXPECT_EQ(combo.entries.size(), c.added ? 1 : 0) << c.path.toStdString();
    }
}

TEST(ChronicleCombo, SectionAndFilePath) {
    MemoryControlSettings mem;
    ChronicleComboCore c(&mem);
    c.parentName = "MainDlg";
    c.name = "cbPath";
    EXPECT_EQ(c.ResolveSection(), "MainDlg.cbPath");
    c.Section = "default"; // the comparison is exact
    EXPECT_EQ(c.ResolveSection(), "default");
    // The default folder and an emptied one are the data root.
    EXPECT_EQ(c.FilePath, testDataRoot());
    c.FilePath.clear();
    EXPECT_EQ(c.GetIniPath(), testDataRoot() + "/chroniclecombo");
    EXPECT_EQ(c.FilePath, testDataRoot());
    c.FilePath = "/x/";
    EXPECT_EQ(c.GetIniPath(), "/x/chroniclecombo");
}

TEST(ChronicleCombo, SaveAndLoad) {
    MemoryControlSettings mem;
    ChronicleComboCore a(&mem);
    a.parentName = "Dlg";
    a.name = "cb";
    a.entries = {"one", "Two", "three"};
    a.text = "two"; // found without regard to case
    a.SaveEntries();
    const QString file = a.GetIniPath();
    EXPECT_EQ(mem.readSectionValues(file, "Dlg.cb"),
              (QList<QPair<QString, QString>>{
                  {"Item0", "one"}, {"Item1", "Two"}, {"Item2", "three"}, {"Position", "1"}}));
    EXPECT_EQ(a.text, "three"); // the last entry is shown after saving

    ChronicleComboCore b(&mem);
    b.parentName = "Dlg";
    b.name = "cb";
    b.MaxItems = 2;
    b.LoadEntries();
    EXPECT_EQ(b.entries, QStringList({"one", "Two"}));
    EXPECT_EQ(b.text, "Two");

    struct Case {
        const char* position;
        bool emptyText;
        QString text;
    } cases[] = {{"-1", true, ""}, {"7", true, ""}, {"x", true, "kept"}, {"0", false, "kept"}};
    for (const auto& c : cases) {
        mem.writeString(file, "Dlg.cb", "Position", c.position);
        ChronicleComboCore l(&mem);
        l.parentName = "Dlg";
        l.name = "cb";
        l.EmptyText = c.emptyText;
        l.text = "kept";
        l.LoadEntries();
        EXPECT_EQ(l.text, c.text) << c.position;
    }

    // Saving with a text that is not among the entries writes -1.
    a.text = "elsewhere";
    a.EmptyText = true;
    a.entries = {"x"};
    a.SaveEntries();
    EXPECT_EQ(mem.readString(file, "Dlg.cb", "Position", ""), "-1");
    EXPECT_EQ(mem.readSection(file, "Dlg.cb"), QStringList({"Item0", "Position"}));

    // A section with only "Position" loads no entries.
    mem.eraseSection(file, "Dlg.cb");
    mem.writeString(file, "Dlg.cb", "Position", "0");
    b.LoadEntries();
    EXPECT_TRUE(b.entries.isEmpty());
    EXPECT_EQ(b.text, "");
}

// ---- arrow scroller ---------------------------------------------------------------------

TEST(Scrollings, SevenItemsFiveVisible) {
    ScrollingsCore s;
    s.itemCount = 7;
    s.Refresh();
    EXPECT_FALSE(s.backEnabled);
    EXPECT_TRUE(s.forwardEnabled);
    s.ScrollForward();
    s.ScrollForward();
    EXPECT_EQ(s.FirstIndex, 2);
    EXPECT_FALSE(s.forwardEnabled);
    EXPECT_TRUE(s.backEnabled);
    s.ScrollForward();
    EXPECT_EQ(s.FirstIndex, 2);
    EXPECT_FALSE(s.itemShown(1));
    EXPECT_TRUE(s.itemShown(6));
    EXPECT_EQ(s.itemOffset(2), 14);
    EXPECT_EQ(s.itemOffset(3), 14 + 27);
    // Fewer items later: the window slides back at the next refresh.
    s.itemCount = 2;
    s.Refresh();
    EXPECT_EQ(s.FirstIndex, 0);
    // A restored first index beyond the items is lowered at once.
    s.itemCount = 7;
    s.SetFirstIndex(9);
    EXPECT_EQ(s.FirstIndex, 2);
}

TEST(Scrollings, ResizeAndFit) {
    ScrollingsCore s;
    s.ComputeVisibleCount(200);
    EXPECT_EQ(s.VisibleCount, 6);
    EXPECT_EQ(s.FitSize(), 192);
    EXPECT_EQ(s.forwardOffset(), 15 + 6 * 27);
    EXPECT_EQ(s.separatorOffset(1), 15 + 27 - 1);
    s.Orientation = oVertical;
    EXPECT_EQ(s.rectAlong(10, 28, 30), QRect(0, 10, 30, 28));
}

// ---- gradient panel, line-style combo, section label -------------------------------------

TEST(PaintPanel, GradientRows) {
    const TColor top = rgbColor(255, 255, 255), bottom = rgbColor(147, 163, 223);
    EXPECT_EQ(GradientColorAt(top, bottom, 0, 30), top);
    EXPECT_EQ(GradientColorAt(top, bottom, 29, 30),
              rgbColor(255 + MulDiv(147 - 255, 29, 30), 255 + MulDiv(163 - 255, 29, 30),
                       255 + MulDiv(223 - 255, 29, 30)));
    EXPECT_EQ(GradientColorAt(top, bottom, 29, 30), rgbColor(151, 166, 224));
    struct Case {
        int a, b, c, r;
    } cases[] = {{5, 3, 2, 8}, {-5, 3, 2, -8}, {7, 1, 2, 4}, {1, 1, 0, -1}, {-108, 29, 30, -104}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}

TEST(LineStyleCombo, StyleAndBound) {
    LineStyleCore l;
    EXPECT_EQ(l.LineStyle(), psDot);
    EXPECT_EQ(l.items(), QStringList({"Ancho 1", "Ancho 2", "Ancho 3", "Ancho 4", "Ancho 5"}));
    EXPECT_EQ(l.itemIndex, 2);
    l.setMaxLineStyle(4);
    l.setLineStyle(5); // above the bound: nothing
    EXPECT_EQ(l.LineStyle(), psDot);
    l.setMaxLineStyle(1); // the style is remembered but no item is selected
    EXPECT_EQ(l.itemIndex, -1);
    EXPECT_EQ(l.LineStyle(), psDot);
    EXPECT_EQ(l.items().size(), 2);
    l.setMaxLineStyle(6);
    EXPECT_EQ(l.itemIndex, 2);
    l.click(-1);
    EXPECT_EQ(l.LineStyle(), psDot);
    l.click(6);
    EXPECT_EQ(l.LineStyle(), psInsideFrame);
}

TEST(LabelPub, RuleLines) {
    struct Case {
        TLabelPubPosition pos;
        int th, h, top, yt, yb;
    } cases[] = {
        {bvMiddle, 13, 1, 7, 6, 7}, {bvMiddle, 14, 1, 7, 6, 8}, // 6.5 to 6, 7.5 to 8
        {bvUp, 13, 2, 7, 1, 3},     {bvDown, 13, 1, 7, 11, 12},
        {bvUser, 13, 1, 7, 7, 8},   {bvUser, 13, 3, 2, 2, 5},
    };
    for (const auto& c : cases) {
        const auto [yt, yb] = LabelPubRuleLines(c.pos, c.th, c.h, c.top);
        EXPECT_EQ(yt, c.yt) << c.pos << " " << c.th;
        EXPECT_EQ(yb, c.yb) << c.pos << " " << c.th;
    }
}
