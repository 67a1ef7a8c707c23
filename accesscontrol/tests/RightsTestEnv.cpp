/*
 * Gives the test program its one application environment and reads rights-file streams with
 * outside programs: olefile copies a stream out of the compound file, then the Free Pascal reader
 * decodes that copy. PeerReadsStream needs both programs, which RightsPeersReady checks
 * beforehand.
 */
#include "RightsTestEnv.h"

#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new vantu::accesscontrol::testing::ApplicationEnvironment);

} // namespace

namespace vantu::accesscontrol::testing {

bool RightsPeersReady() {
    // The && stops at a missing olefile, so the second peer is then not looked at.
    return vantu::testing::peerReady(vantu::testing::olefileAvailable(), "python3-olefile") &&
           vantu::testing::peerReady(QFileInfo(QStringLiteral(VANTU_RIGHTSPEER)).isExecutable(),
                                     "fpc");
}

QStringList PeerReadsStream(const QString& File, const QString& Name, const QString& Scratch) {
    QDir().mkpath(Scratch);
    const QString stream = QDir(Scratch).filePath(Name + QStringLiteral(".stream"));
    const auto out = vantu::testing::runOlefile(
        "import olefile,sys\n"
        "open(sys.argv[3],'wb').write(olefile.OleFileIO(sys.argv[1]).openstream(sys.argv[2])"
        ".read())",
        {File, Name, stream});
    // EXPECT marks the test as failed but goes on, so the decoder still runs after a failed
    // extraction.
    EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_RIGHTSPEER), {stream});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
}

} // namespace vantu::accesscontrol::testing
