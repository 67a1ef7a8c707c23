#include "common/zUtils.h"

#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace vantu;

namespace {

void touch(const QString& path, qint64 size = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.resize(size);
}

TEST(RoundToIntTest, HalvesToEvenAndZeroOutsideTheRange) {
    const std::pair<double, std::int32_t> rows[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999999999999996, 2},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {2147483647.5, 0}, // rounds to 2147483648
        {-2147483647.0, -2147483647},
        {-2147483647.5, 0}, // rounds to -2147483648
        {-2147483648.0, 0},
        {1e20, 0},
        {-1e20, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(RoundToInt(value), expected) << value;
}

TEST(RectHelpersTest, RoundingOffsetAndRegion) {
    // Edges given as left, top, right, bottom; the rectangle stops before right and bottom.
    const QRect r = RoundDoubleRect(0.5, 1.5, 10.5, 20.4);
    EXPECT_EQ(r, QRect(0, 2, 10, 18));
    EXPECT_EQ(OffsetRectByPoint(r, QPoint(3, -2)), QRect(3, 0, 10, 18));
    EXPECT_EQ(CreateRectRegion(r).boundingRect(), r);
    EXPECT_EQ(DoublePoint(1.25, -2), (TDoublePoint{1.25, -2}));
    const TBoundsDelta d = MakeBoundsDelta(true, false, false, true);
    EXPECT_TRUE(d.LeftChanged && !d.TopChanged && !d.RightChanged && d.BottomChanged);
    EXPECT_EQ(d.LeftDelta + d.TopDelta + d.RightDelta + d.BottomDelta, 0);
}

TEST(SortIntegersTest, SortsThePrefixUpToHigh) {
    std::vector<std::int32_t> v{5, -1, 3, 3, 9, 0};
    SortIntegers(v, 3, true);
    EXPECT_EQ(v, (std::vector<std::int32_t>{-1, 3, 3, 5, 9, 0}));
    SortIntegers(v, 5, false);
    EXPECT_EQ(v, (std::vector<std::int32_t>{9, 5, 3, 3, 0, -1}));
    SortIntegers(v, 99, true); // past the end: the whole array
    EXPECT_EQ(v, (std::vector<std::int32_t>{-1, 0, 3, 3, 5, 9}));
    std::vector<std::int32_t> empty;
    SortIntegers(empty, -1, true);
}

TEST(NameRoutinesTest, ValidNamesAndCopies) {
    const std::pair<const char*, bool> names[] = {
        {"Batch-1.old", true},           {"a b_c~d", true},    {"a/b", false}, {"", false},
        {"r\xC3\xA9sum\xC3\xA9", false}, {"tab\there", false}, {"x:y", false},
    };
    for (const auto& [text, valid] : names)
        EXPECT_EQ(IsValidName(QString::fromUtf8(text)), valid) << text;

    EXPECT_EQ(CopyBeforeFirstDot("label.v1.dct"), "label");
    EXPECT_EQ(CopyBeforeFirstDot("label"), "");
    EXPECT_EQ(CopyBeforeFirstDot(".hidden"), "");
    EXPECT_EQ(CopyBefore("::", "file.chm::/html/hs1.htm"), "file.chm");
    EXPECT_EQ(CopyBefore("xx", "abc"), "abc");

    EXPECT_EQ(FirstDelimiter(".,", "abc"), 4);
    EXPECT_EQ(FirstDelimiter(".,", "ab,c.d"), 3);
    EXPECT_EQ(FirstDelimiter(".,", ""), 1);

    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("/data"), "/data/");
    EXPECT_EQ(AddBackslash("/data/"), "/data/");
    EXPECT_EQ(GetApplicationDir(), programDir());
}

TEST(NameRoutinesTest, RecentItemsKeepTenWithoutDuplicates) {
    QStringList items;
    for (int i = 0; i < 10; ++i)
        AddRecentItem(items, QString("file%1").arg(i));
    ASSERT_EQ(items.size(), 10);
    AddRecentItem(items, "FILE3"); // present in another letter case
    EXPECT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), "file0");
    AddRecentItem(items, "new");
    EXPECT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), "file1");
    EXPECT_EQ(items.last(), "new");
}

TEST(FileRoutinesTest, CreatePathCreatesTheMissingLevels) {
    vantu::testing::TempHome home;
    const QString base = home.filePath("Data");
    ASSERT_TRUE(QDir().mkdir(base));
    EXPECT_TRUE(CreatePath(base + "/Labels/New"));
    EXPECT_TRUE(QFileInfo(base + "/Labels/New").isDir());
    EXPECT_TRUE(CreatePath(base + "/Labels/New/")); // all present, trailing separator
    // A file in the way stops the creation.
    touch(base + "/Blocked");
    EXPECT_FALSE(CreatePath(base + "/Blocked/Below"));
    EXPECT_FALSE(QFileInfo::exists(base + "/Blocked/Below"));
    // Stored form.
    EXPECT_TRUE(CreatePath(QString(base).replace('/', '\\') + "\\Stored\\Two"));
    EXPECT_TRUE(QFileInfo(base + "/Stored/Two").isDir());
}

TEST(FileRoutinesTest, FileSizeByNameFollowsTheFirstMatch) {
    vantu::testing::TempHome home;
    touch(home.filePath("b.txt"), 300);
    touch(home.filePath("a.txt"), 120);
    EXPECT_EQ(FileSizeByName(home.filePath("b.txt")), 300);
    EXPECT_EQ(FileSizeByName(home.filePath("*.txt")), 120);
    EXPECT_EQ(FileSizeByName(home.filePath("?.txt")), 120);
    EXPECT_EQ(FileSizeByName(home.filePath("missing.txt")), 0);
    EXPECT_EQ(FileSizeByName(home.filePath("*.log")), 0);
    EXPECT_EQ(FileSizeByName(home.path()), 0);
    touch(home.filePath("big.bin"), qint64(3) << 30);
    EXPECT_EQ(FileSizeByName(home.filePath("big.bin")), 2147483647);
}

TEST(FileRoutinesTest, NewImageFileNameSkipsBothSpellings) {
    vantu::testing::TempHome home;
    const QString folder = home.filePath("Images/Sub");
    EXPECT_EQ(GetNewImageFileNameIn(folder), folder + "/$image0.bmp");
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the folder is created";
    touch(folder + "/image0.bmp");
    EXPECT_EQ(GetNewImageFileNameIn(folder), folder + "/$image1.bmp");
    touch(folder + "/$image1.bmp");
    EXPECT_EQ(GetNewImageFileNameIn(folder), folder + "/$image2.bmp");
    // Each kind of picture asks for a name free for its own extension.
    touch(folder + "/image0.emf");
    EXPECT_EQ(GetNewImageFileNameIn(folder, "emf"), folder + "/$image1.emf");

    touch(home.filePath("File"));
    try {
        GetNewImageFileNameIn(home.filePath("File/Images"));
        ADD_FAILURE() << "no error";
    } catch (const EVantuError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "The folder \"" +
                                                        home.filePath("File/Images/") +
                                                        "\" cannot be made: Not a directory");
    }
}

// A folder the program writes into is made with the folders above it; one that cannot be made
// is said with the folder and the reason, and what is there stays as it was.
TEST(FileRoutinesTest, MakeFolderSaysWhichFolderCannotBeMadeAndWhy) {
    vantu::testing::TempHome home;
    EXPECT_EQ(MakeFolder(home.filePath("Samples/Batch")), QString());
    EXPECT_TRUE(QFileInfo(home.filePath("Samples/Batch")).isDir());
    EXPECT_EQ(MakeFolder(home.filePath("Samples/Batch")), QString()) << "there already";

    ASSERT_TRUE(QDir().mkpath(home.filePath("Locked")));
    ASSERT_TRUE(QFile::setPermissions(home.filePath("Locked"), QFile::ReadOwner | QFile::ExeOwner));
    {
        vantu::testing::TNoPermissionOverride asAnyone;
        EXPECT_EQ(MakeFolder(home.filePath("Locked/Samples/Batch")),
                  "The folder \"" + home.filePath("Locked/Samples/Batch") +
                      "\" cannot be made: Permission denied");
    }
    EXPECT_EQ(QDir(home.filePath("Locked")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    QFile::setPermissions(home.filePath("Locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A folder no setting names is not made beside wherever the process runs.
    EXPECT_EQ(MakeFolder(QStringLiteral("NoSettingNamesThis")), QString());
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("NoSettingNamesThis"))));

    touch(home.filePath("Taken"));
    EXPECT_EQ(MakeFolder(home.filePath("Taken")),
              "The folder \"" + home.filePath("Taken") + "\" cannot be made: Not a directory");
}

TEST(BarcodeNamesTest, ListOrderAndMappingBack) {
    QStringList names{"stale"};
    FillBarcodeNames(names);
    const QStringList expected{"EAN8",
                               "EAN13",
                               "UPCE",
                               "EAN13 + 2 digits",
                               "EAN13 + 5 digits",
                               "Code 128",
                               "Code 128 auto",
                               "Code 93",
                               "UPCE + 2 digits",
                               "UPCE + 5 digits",
                               "EAN8 + 2 digits",
                               "EAN8 + 5 digits",
                               "UPCA",
                               "UPCA + 2 digits",
                               "UPCA + 5 digits",
                               "MSI",
                               "Interleaved 2 of 5",
                               "Code 39",
                               "Code 39 Full ASCII",
                               "Code 11",
                               "NW7, Monarch",
                               "Codabar",
                               "Postnet",
                               "Plessey",
                               "2 of 5",
                               "RSS14",
                               "RSS14 Stacked",
                               "EAN 128",
                               "ITF-14"};
    EXPECT_EQ(names, expected);
    // Every listed name maps back to a distinct symbology.
    std::vector<bool> seen(29, false);
    for (const QString& name : names) {
        const int ordinal = BarcodeTypeFromName(name);
        EXPECT_FALSE(seen[ordinal]) << name.toStdString();
        seen[ordinal] = true;
        EXPECT_EQ(BarcodeDisplayName(static_cast<TBarcodeEnum>(ordinal)), name);
    }
    EXPECT_EQ(BarcodeTypeFromName("Postnet"), 23);
    EXPECT_EQ(BarcodeTypeFromName("Plessey"), 22);
    EXPECT_EQ(BarcodeTypeFromName("code 39"), 0);
    EXPECT_EQ(BarcodeTypeFromName(""), 0);

    FillBarcode2DNames(names);
    EXPECT_EQ(names,
              (QStringList{"DATAMATRIX", "PDF 417", "TRUNCATED PDF417", "MAXICODE", "CODE 16K"}));
}

TEST(ImageFiltersTest, KindsAndFilterFiles) {
    const std::pair<const char*, int> rows[] = {
        {".jpeg", 1}, {".JPG", 1},  {".jif", 1},   {".jfif", 1}, {".dxf", 2},  {".eps", 3},
        {".fpx", 4},  {".img", 5},  {".pcd", 6},   {".pcx", 7},  {".Dcx", 7},  {".png", 8},
        {".tga", 9},  {".tif", 10}, {".TIFF", 10}, {".xif", 10}, {".wmf", 11}, {".wpg", 12},
        {"jpg", 0},   {".bmp", 0},  {"", 0},
    };
    for (const auto& [ext, kind] : rows)
        EXPECT_EQ(ImageKindFromExtension(ext), kind) << ext;
    EXPECT_EQ(ImageFilterFiles(10), (QStringList{"IM31tif.dil", "IM31xtif.del"}));
    EXPECT_EQ(ImageFilterFiles(2), (QStringList{"IM31dxf.dil"}));
    EXPECT_TRUE(ImageFilterFiles(13).isEmpty());
}

TEST(ImageFiltersTest, InstallCopiesMissingFiltersAndRemoveDeletesThem) {
    vantu::testing::TempHome home;
    const QString source = home.filePath("System/ImgMan");
    const QString target = home.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(QDir().mkpath(target));
    touch(source + "/IM31jpg.dil", 11);
    touch(source + "/IM31xjpg.del", 22);
    touch(target + "/IM31xjpg.del", 5); // present already: left alone

    InstallImageFiltersIn(1, source, target);
    EXPECT_EQ(QFileInfo(target + "/IM31jpg.dil").size(), 11);
    EXPECT_EQ(QFileInfo(target + "/IM31xjpg.del").size(), 5);

    InstallImageFiltersIn(8, source, target); // its filters are missing: nothing happens
    EXPECT_FALSE(QFileInfo::exists(target + "/IM31png.dil"));

    RemoveImageFiltersIn(1, target);
    EXPECT_FALSE(QFileInfo::exists(target + "/IM31jpg.dil"));
    EXPECT_FALSE(QFileInfo::exists(target + "/IM31xjpg.del"));
    EXPECT_TRUE(QFileInfo::exists(source + "/IM31jpg.dil"));
    RemoveImageFiltersIn(1, target); // already gone
}

TEST(HelpTest, TopicFileFallsBackToEnglishThenToTheMainHelp) {
    vantu::testing::TempHome home;
    const QString folder = home.path();
    for (const char* help : {"Vantu_UK", "Vantu_ES", "Tec_UK", "Zebra_GR"})
        ASSERT_TRUE(QDir(folder).mkdir(help));
    struct Case {
        int topic, family, language;
        const char* file;
    };
    const Case cases[] = {
        {1, 0, 3, "Vantu_ES.chm::/html/hs100.htm"},
        {7, 0, 2, "Vantu_UK.chm::/html/hs7.htm"},
        {7, 1, 3, "Tec_UK.chm::/html/hs7.htm"},   // no Spanish Tec help
        {7, 2, 3, "Vantu_UK.chm::/html/hs7.htm"}, // neither Spanish nor English Zebra help
        {7, 2, 4, "Zebra_GR.chm::/html/hs7.htm"},
        {7, 1, 1, "Vantu_UK.chm::/html/hs7.htm"}, // no French Tec help, no fallback to English
        {7, 9, 0, "Vantu_UK.chm::/html/hs7.htm"}, // unknown family
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpTopicFile(c.topic, c.family, c.language, folder), folder + "/" + c.file)
            << c.topic << " " << c.family << " " << c.language;
}

TEST(HelpTest, ShowHtmlHelpOpensTheLocalPage) {
    std::vector<QUrl> opened;
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(ShowHtmlHelp("/opt/help/Vantu_UK.chm::/html/hs100.htm"));
    setHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile("/opt/help/Vantu_UK/html/hs100.htm"));
}

TEST(HelpTest, OnlyWebAndMailAddressesOpen) {
    std::vector<QUrl> opened;
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* address :
         {"https://labels.example/help", " http://labels.example ", "mailto:help@labels.example",
          "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "smb://server/share", "",
          "ftp://labels.example"})
        openWebAddress(QString::fromLatin1(address));
    setHelpOpener(previous);
    ASSERT_EQ(3u, opened.size());
    EXPECT_EQ(QUrl("https://labels.example/help"), opened[0]);
    EXPECT_EQ(QUrl("http://labels.example"), opened[1]);
    EXPECT_EQ(QUrl("mailto:help@labels.example"), opened[2]);
}

TEST(MessagesTest, BeepMessageDlgGoesThroughTheMessageService) {
    RecordingMessageService recorder;
    ScopedMessageService scoped(recorder);
    BeepMessageDlg("Disk full", mtWarning);
    ASSERT_EQ(recorder.records().size(), 1u);
    const auto& record = recorder.records().front();
    EXPECT_EQ(record.text, "Disk full");
    EXPECT_EQ(record.type, mtWarning);
    EXPECT_EQ(record.caption, "Warning");
    EXPECT_EQ(record.buttons, mbOK);
    EXPECT_EQ(TranslateText("Disk full"), "Disk full");
}

} // namespace
