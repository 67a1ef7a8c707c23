// The EPL2 reader on streams written by hand from the command reference: forms with variables
// and counters recalled and fed, cuts from the options, and the lines a printer would refuse.
#include "EplReader.h"

#include <gtest/gtest.h>

using namespace vantu::epl::testing;

TEST(EplReader, RecalledFormPrintsItsVariablesAndSteppedCounters) {
    const QByteArray stream = "\r\nFK\"Ship\"\r\nFS\"Ship\"\r\nV00,99,N,\"Name\"\r\n"
                              "C0,3,N,+1,\"Count\"\r\nQ400,24+0\r\nq800\r\nS2\r\nD0\r\nZB\r\n"
                              "A10,20,0,3,2,2,N,V00\r\nB30,40,0,1,2,2,80,B,C0\r\n"
                              "A5,5,0,1,1,1,N,\"Fixed \\\"quoted\\\" \\\\ text\"\r\n"
                              "LO1,2,3,4\r\nFE\r\n\r\nFR\"Ship\"\r\n?\r\nSmith\r\n007\r\nP2\r\n";
    const TEplStream s = readEpl(stream);
    ASSERT_EQ(QStringList(), s.Errors);
    ASSERT_EQ(2u, s.Labels.size());
    // Four, not eight: storing the form already drew its four elements, and the recall clears them
    // before drawing them again.
    ASSERT_EQ(4u, s.Labels[0].Elements.size());
    EXPECT_EQ("Smith", s.Labels[0].Elements[0].Data);
    EXPECT_EQ("V00", s.Labels[0].Elements[0].Source);
    EXPECT_EQ("007", s.Labels[0].Elements[1].Data);
    // P2 steps the counter between its two labels, and the value keeps the three digits it was fed
    // with.
    EXPECT_EQ("008", s.Labels[1].Elements[1].Data);
    EXPECT_EQ("Fixed \"quoted\" \\ text", s.Labels[1].Elements[2].Data);
    EXPECT_EQ((std::vector<int64_t>{1, 2, 3, 4}), s.Labels[0].Elements[3].Numbers);
    EXPECT_EQ(0, s.Cuts);
}

TEST(EplReader, CutsFollowTheCutterOption) {
    const TEplStream s =
        readEpl("N\r\nA1,1,0,1,1,1,N,\"x\"\r\nP2\r\n\r\nOC\r\nP1\r\n\r\nO\r\nP1\r\n");
    ASSERT_EQ(QStringList(), s.Errors);
    // The text is drawn once and N is not repeated, so all three P commands print the same buffer:
    // 2 + 1 + 1 labels. The third is the only one printed while the cutter is on.
    ASSERT_EQ(4u, s.Labels.size());
    EXPECT_FALSE(s.Labels[1].Cut);
    EXPECT_TRUE(s.Labels[2].Cut);
    EXPECT_FALSE(s.Labels[3].Cut);
    EXPECT_EQ(1, s.Cuts);
}

// Each stream is a single line with one thing wrong, read by a new reader, so no case depends on
// another.
TEST(EplReader, RefusesWhatThePrinterWouldNotTake) {
    const struct {
        const char* Stream;
        const char* Error;
    } cases[] = {
        {"A1,1,0,3,1,1,N,\"open\r\n", "unterminated quote"},
        {"A1,1,0,3,1,1,N,\"a\"b\"\r\n", "unescaped quote"},
        {"A1,1,0,9,1,1,N,\"x\"\r\n", "font"},
        {"A-1,1,0,3,1,1,N,\"x\"\r\n", "no unsigned number"},
        {"A1,1,0,3,1,1,N,V00\r\n", "names no declared"},
        {"B1,1,0,CB_NONE,2,2,50,B,\"1\"\r\n", "bar code"},
        {"LE1,2,3\r\n", "takes 4"},
        {"GG1,1,\"G1\"\r\n", "unknown graphic"},
        {"FR\"none\"\r\n", "unknown form"},
        {"P1\n", "without CR LF"},
        {"V00,99,N,\"x\"\r\n", "outside a form"},
        {"^XA\r\n", "unknown command"},
    };
    for (const auto& c : cases) {
        const TEplStream s = readEpl(c.Stream);
        // One mistake can raise several errors. The stray quote in "a"b" also leaves split() with
        // an open quote, so the expected text is looked for in all messages joined.
        ASSERT_FALSE(s.Errors.isEmpty()) << c.Stream;
        EXPECT_TRUE(s.Errors.join(' ').contains(QLatin1String(c.Error)))
            << c.Stream << ": " << s.Errors.join(' ').toStdString();
    }
}

TEST(EplReader, StoredGraphicIsCutOutByItsLength) {
    // Bytes 4 and 5 form a CR LF inside the data, so a reader that looked for a line end would cut
    // the picture short. The 20 here has to match the size in the GM command.
    QByteArray pcx(20, '\r');
    pcx[5] = '\n';
    const TEplStream s =
        readEpl("GK\"G1\"\r\nGM\"G1\"20\r\n" + pcx + "\r\nN\r\nGG5,6,\"G1\"\r\nP1\r\n");
    ASSERT_EQ(QStringList(), s.Errors);
    EXPECT_EQ(pcx, s.Graphics.at("G1"));
    ASSERT_EQ(1u, s.Labels.size());
    EXPECT_EQ("GG", s.Labels[0].Elements.at(0).Kind);
}
