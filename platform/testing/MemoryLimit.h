#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

// A test that shows that work stays within a memory bound runs that work in a child process whose
// memory is bounded, instead of bringing the machine down when it does not:
//
//   if (const QString file = qEnvironmentVariable("VANTU_CHILD_FILE"); !file.isEmpty()) {
//       ASSERT_TRUE(vantu::testing::LimitMemoryGrowth(768 << 20));
//       ... the work ...
//       vantu::testing::EndChild(ok ? 0 : 1);
//   }
//   EXPECT_EQ(0, vantu::testing::RunCurrentTestInChild("VANTU_CHILD_FILE", file));
//
// The child is the test program started again for the current test alone: a fresh process, so
// that none of the threads the test's process started (Qt's drawing pool among them) is missing
// there, as it would be after a fork.
namespace vantu::testing {

// Bounds the growth of this process's address space to Bytes beyond what it maps now (a
// sanitizer's shadow among it); false when the bound could not be set.
inline bool LimitMemoryGrowth(int64_t Bytes) {
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(Bytes);
    return pages != 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

// Ends the child with its answer, at once: nothing of the test's teardown runs in it.
[[noreturn]] inline void EndChild(int Code) {
    std::fflush(nullptr);
    _exit(Code);
}

// Runs the current test again in a child process with Name=Value in its environment, for two
// minutes at most: the child's exit code; -1 when it did not start, ended by a signal (an
// allocation its bound refused among them) or ran out of time.
inline int RunCurrentTestInChild(const char* Name, const QString& Value) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(Name), Value);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace vantu::testing
