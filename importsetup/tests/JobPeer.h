#pragma once

// The job file as Free Pascal's TReader reads it (jobpeer.pas): olefile takes the "JOBS"
// stream out into Scratch, the peer prints what it finds there.
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Program.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace vantu::importsetup::testing {

// What the peer prints; a failed run is a test failure (Printed then holds what came).
inline void readJobsWithFreePascal(const QString& JobFile, const QString& Scratch,
                                   QByteArray& Printed) {
    const auto extract = vantu::testing::runOlefile(
        "import olefile, sys\n"
        "jobs = olefile.OleFileIO(sys.argv[1]).openstream('JOBS').read()\n"
        "open(sys.argv[2], 'wb').write(jobs)\n",
        {JobFile, Scratch});
    ASSERT_EQ(0, extract.exitCode) << extract.err.toStdString();
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_JOBPEER), {Scratch});
    Printed = run.out;
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString() << run.out.toStdString();
}

} // namespace vantu::importsetup::testing
