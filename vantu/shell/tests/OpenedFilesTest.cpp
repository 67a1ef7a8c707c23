// Recent and open documents: the shortened menu texts, the list rules and the stored list.
#include "ShellTestEnv.h"

#include "common/IniFileInterface.h"
#include "platform/inifile/IniFile.h"
#include "vantu/shell/MBarItems.h"
#include "vantu/shell/MOpenedFiles.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::shell;
using namespace vantu::shell::testing;

// Folders next to the file name are dropped until the text has at most 40 characters, so the start
// of the path and the file name survive longest. In the first case 3 + 14 + 7 + 4 + 12 gives
// exactly 40; keeping Customers as well would give 50.
TEST(shortenPath, FoldersGiveWayFromTheFileNameLeftwards) {
    const std::pair<QString, QString> cases[] = {
        // 58 characters: Orders, then 2004, then Customers become one "...".
        {R"(D:\Program Files\Labels\Customers\2004\Orders\Shipping.dct)",
         R"(D:\Program Files\Labels\...\Shipping.dct)"},
        // 40 characters already.
        {R"(D:\Program Files\Labels\...\Shipping.dct)",
         R"(D:\Program Files\Labels\...\Shipping.dct)"},
        {R"(C:\Short.dct)", R"(C:\Short.dct)"},
        {"/home/anna/Documents/Labels/Customers/Orders/Shipping.dct",
         "/home/anna/Documents/.../Shipping.dct"},
        // A share path keeps its two leading separators.
        {R"(\\server\share\Labels\Customers\Orders\Shipping.dct)",
         R"(\\server\share\Labels\...\Shipping.dct)"},
        // No folder left to elide: the tail gives way six characters at a time.
        {R"(D:\Labels\)" + QString(50, u'A') + ".dct", R"(D:\...\)" + QString(30, u'A') + "..."},
        {QString(45, u'B') + ".dct", QString(37, u'B') + "..."},
    };
    // The last two cases end exactly on the limit: 7 + 30 + 3 and 37 + 3 characters. A text of
    // exactly 40 is not shortened further, as the second case shows.
    for (const auto& [path, shown] : cases) {
        EXPECT_EQ(shown, shortenPath(path)) << qPrintable(path);
        EXPECT_LE(shortenPath(path).size(), 40);
    }
}

TEST(OpenedFiles, MostRecentFirstAtMostMaxCount) {
    TBarManager bars;
    TBarItem& list = *bars.Item(QStringLiteral("liReOpenList"));
    // The last two arguments are the number of entries shown and the most that are kept. With an
    // empty section and path, the list starts without stored entries.
    TOpenedFiles files(&list, dmShortenedPath, {}, {}, 9, 9);
    // Each new file goes to the front: the tenth pushes L1 out and leaves L10 at index 0 and L2 at
    // index 8.
    for (int i = 1; i <= 10; ++i)
        files.AddFile(QStringLiteral("/labels/L%1.dct").arg(i));
    EXPECT_EQ(9, files.Files().size());
    EXPECT_EQ(QStringLiteral("/labels/L10.dct"), files.GetFile(0));
    EXPECT_EQ(QStringLiteral("/labels/L2.dct"), files.GetFile(8)) << "the oldest went";
    EXPECT_EQ(-1, files.IndexOfFile(QStringLiteral("/labels/L1.dct")));

    files.AddFile(QStringLiteral("/labels/L5.dct"));
    EXPECT_EQ(9, files.Files().size()) << "moved, not added";
    EXPECT_EQ(QStringLiteral("/labels/L5.dct"), files.GetFile(0));
    EXPECT_EQ(1, files.Files().count(QStringLiteral("/labels/L5.dct")));
    // Differs from L5 only in case and so counts as a new file. It takes index 0, moves L5 to
    // index 1 and pushes out L2, the oldest one left.
    files.AddFile(QStringLiteral("/labels/l5.dct"));
    EXPECT_EQ(1, files.IndexOfFile(QStringLiteral("/labels/L5.dct"))) << "case counts";
    EXPECT_EQ(list.Items().size(), 9);
}

TEST(OpenedFiles, TheListItemShowsTheVisibleEntries) {
    TBarManager bars;
    TBarItem& recent = *bars.Item(QStringLiteral("liReOpenList"));
    TBarItem& open = *bars.Item(QStringLiteral("liOpenDocument"));
    const QString longPath = QStringLiteral("/home/anna/Documents/Labels/Customers/Orders/A.dct");
    // Keeps up to nine files but shows two, so the menu item gets the newest two of the three
    // added below.
    TOpenedFiles recentFiles(&recent, dmShortenedPath, {}, {}, 2, 9);
    TOpenedFiles openFiles(&open, dmFileName, {}, {}, 1000, 1000);
    for (TOpenedFiles* files : {&recentFiles, &openFiles}) {
        files->AddFile(QStringLiteral("/labels/B.dct"));
        files->AddFile(QStringLiteral("/labels/C.dct"));
        files->AddFile(longPath);
    }
    EXPECT_EQ(QStringList({shortenPath(longPath), "/labels/C.dct"}), recent.Items());
    EXPECT_EQ(QStringList({"A.dct", "C.dct", "B.dct"}), open.Items());

    // The third file was kept all along, so raising the count is enough to show it.
    recentFiles.SetVisibleCount(3);
    EXPECT_EQ(3, recent.Items().size());
    // A removed document leaves the menu without the others being shown again.
    openFiles.RemoveFile(QStringLiteral("/labels/C.dct"));
    EXPECT_EQ(QStringList({"A.dct", "B.dct"}), open.Items());
    // Removing a path that is not in the list changes nothing.
    openFiles.RemoveFile(QStringLiteral("/labels/none.dct"));
    EXPECT_EQ(2, openFiles.Files().size());
    // Replaces the whole list and keeps the given order, unlike AddFile, which puts the latest
    // file first.
    openFiles.SetFiles({"/x/One.dct", "/x/Two.frp"});
    EXPECT_EQ(QStringList({"One.dct", "Two.frp"}), open.Items());
}

TEST(OpenedFiles, AStoredListWritesExactlyItsEntries) {
    freshSettings();
    const QString iniPath = dataRoot() + QStringLiteral("/Recent.ini");
    // The file is deleted and the object from GetIniFile cleared as well, so that neither brings
    // entries from an earlier run.
    QFile::remove(iniPath);
    if (const ComPtr<IIniFile_It> ini = GetIniFile(iniPath))
        ini->Clear();
    const QString section = QStringLiteral("LastOpenedFiles");
    {
        TOpenedFiles files(nullptr, dmShortenedPath, section, iniPath, 9, 9);
        // The constructor was given 9, yet 4 applies: with a section and a path the count comes
        // from the settings, where the key is still missing.
        EXPECT_EQ(4, files.VisibleCount()) << "the default of a missing key";
        for (int i = 1; i <= 5; ++i)
            files.AddFile(QStringLiteral("/labels/L%1.dct").arg(i));
    }
    {
        TOpenedFiles files(nullptr, dmShortenedPath, section, iniPath, 9, 9);
        // This is a second object, so its five files can only come from what the first one stored.
        EXPECT_EQ(5, files.Files().size());
        // Shrinks the list from five entries to three. The keys LastDocName3 and LastDocName4 must
        // go, or the old files would come back on the next load.
        files.SetFiles({"/labels/X.dct", "/labels/Y.dct", "/labels/Z.dct"});
        files.SetVisibleCount(6);
    }
    // An outside reader of the file: three entries, the higher keys gone.
    IniFile written(iniPath);
    EXPECT_EQ(QStringList({"VisibleLastOpened=6", "LastDocName0=/labels/X.dct",
                           "LastDocName1=/labels/Y.dct", "LastDocName2=/labels/Z.dct"}),
              written.ReadSectionValues(section));
    TOpenedFiles again(nullptr, dmShortenedPath, section, iniPath, 9, 9);
    EXPECT_EQ(QStringList({"/labels/X.dct", "/labels/Y.dct", "/labels/Z.dct"}), again.Files());
    // The stored 6 wins over the 9 passed to the constructor.
    EXPECT_EQ(6, again.VisibleCount());
}
