#include "platform/testing/TempHome.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using vantu::testing::sourceDir;
using vantu::testing::TempHome;

TEST(TempHome, SetsAFreshFolderAndRestoresThePreviousValue) {
    qputenv("VANTU_HOME", "/previous/home");
    QString first;
    {
        TempHome home;
        first = home.path();
        EXPECT_EQ(qEnvironmentVariable("VANTU_HOME"), home.path());
        EXPECT_TRUE(QFileInfo(home.path()).isDir());
        EXPECT_TRUE(QDir(home.path()).isEmpty());
        {
            TempHome inner;
            EXPECT_NE(inner.path(), home.path());
            EXPECT_EQ(qEnvironmentVariable("VANTU_HOME"), inner.path());
        }
        EXPECT_EQ(qEnvironmentVariable("VANTU_HOME"), home.path());
        QFile f(home.filePath("Vantu.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_EQ(qgetenv("VANTU_HOME"), QByteArray("/previous/home"));
    EXPECT_FALSE(QFileInfo::exists(first)); // removed with what was written into it
}

TEST(TempHome, LeavesAnUnsetVariableUnset) {
    qunsetenv("VANTU_HOME");
    { TempHome home; }
    EXPECT_FALSE(qEnvironmentVariableIsSet("VANTU_HOME"));
}

TEST(SourceDir, PointsAtTheRepository) {
    EXPECT_TRUE(QFileInfo::exists(sourceDir() + "/platform/testing/TempHome.h"))
        << sourceDir().toStdString();
    const QByteArray saved = qgetenv("VANTU_SOURCE_DIR");
    qunsetenv("VANTU_SOURCE_DIR");
    EXPECT_TRUE(QFileInfo::exists(sourceDir() + "/platform/testing/TempHome.h"));
    qputenv("VANTU_SOURCE_DIR", "/elsewhere");
    EXPECT_EQ(sourceDir(), "/elsewhere");
    if (saved.isEmpty())
        qunsetenv("VANTU_SOURCE_DIR");
    else
        qputenv("VANTU_SOURCE_DIR", saved);
}
