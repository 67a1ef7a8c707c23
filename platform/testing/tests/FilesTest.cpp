#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

using vantu::testing::fileBytes;
using vantu::testing::writeFile;

TEST(Files, WriteMakesTheFolderAndReplacesReadShowsMissing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a/b/Settings.ini");
    EXPECT_EQ(fileBytes(path), "<missing>");
    writeFile(path, "first, longer");
    writeFile(path, "second");
    EXPECT_EQ(fileBytes(path), "second");
    EXPECT_FATAL_FAILURE(writeFile("/proc/version/x", "y"), "/proc/version/x");
}
