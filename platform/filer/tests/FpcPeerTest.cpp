// Component records checked against Free Pascal's runtime (ObjectBinaryToText and
// ObjectTextToBinary), an independent implementation of the same encoding.

#include "EveryKind.h"
#include "SampleClasses.h"
#include "platform/filer/ObjectText.h"
#include "platform/testing/Peer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace sample;

namespace {

// Runs Free Pascal's converter as a separate process and compares its results with ours. The
// sample classes stay registered and the temporary directory exists for the length of one test, so
// tests share no files.
class FpcPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_TPFCONV)).isExecutable(),
                     "fpc (the stream converter is built with it)");
    }

    // Passes the input to the converter through a file and returns the bytes of the file it wrote.
    // The direction is the converter's first argument, such as totext or tobinary. The checks in
    // here record a failure without ending the test, so a caller may get an empty array and has to
    // stop by itself where it cannot go on.
    QByteArray convert(const char* direction, const QByteArray& input) {
        const QString in = m_dir.filePath("in"), out = m_dir.filePath("out");
        QFile f(in);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(input);
        // Closing flushes the buffered bytes to disk before the other process opens the file.
        f.close();
        // One test may convert several times with the same two file names. Without this, a run
        // that wrote nothing would hand back the result of the run before it.
        QFile::remove(out);
        QProcess p;
        p.start(QStringLiteral(VANTU_TPFCONV), {direction, in, out});
        // The wait is in milliseconds, so a converter that hangs fails the test after one minute.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        QFile r(out);
        // No output file gives an empty array, which callers can tell from a real record.
        if (!r.open(QIODevice::ReadOnly))
            return {};
        return r.readAll();
    }
    QString toText(const QByteArray& binary) {
        // Line ends are reduced to a bare newline, so that the expected texts can be written the
        // same way on all platforms.
        return QString::fromUtf8(convert("totext", binary)).replace("\r\n", "\n");
    }
    QByteArray toBinary(const QString& text) { return convert("tobinary", text.toUtf8()); }

    // Reading a record back needs the classes registered, and a member keeps them so from before
    // the test body until after it.
    Registration m_registration;
    QTemporaryDir m_dir;
};

// Sets a property of nearly each kind and pins the text Free Pascal makes of it. Big and
// Ratio.NarrowBar are left alone and do not appear in the text.
TEST_F(FpcPeerTest, OurRecordsReadAsExpectedText) {
    TSampleData d;
    d.Count = 100000;
    d.Width = -300;
    d.Angle = 22.5;
    d.Caption = "it's";
    // Characters beyond ASCII come out as their code numbers between the quoted parts: U+00FC is
    // #252, U+00DF is #223 and U+20AC is #8364.
    d.WideText = QString::fromUtf8("Gr\u00fc\u00dfe \u20ac");
    d.Visible = false;
    d.Mode = pmBlack;
    d.Style = fsItalic | fsUnderline;
    d.PenColor = 0xFF;
    // This colour has no name in the expected text and comes out as a number: 0xFFCCFF is
    // 16764159. The pen colour 0xFF above comes out as clRed.
    d.BrushColor = 0xFFCCFF;
    d.Charset = 204;
    d.Ratio.WideBar = 7;
    d.Lines = QStringList{"first", "second"};
    d.Extra = {1, -2};
    d.Blob = QByteArray("\x01\xAB", 2);
    d.SetTag(-1);
    EXPECT_EQ(toText(writeRoot(d)).toStdString(), "object TSampleData\n"
                                                  "  Tag = -1\n"
                                                  "  Count = 100000\n"
                                                  "  Width = -300\n"
                                                  "  Angle =  2.25000000000000000000E+0001\n"
                                                  "  Caption = 'it''s'\n"
                                                  "  WideText = 'Gr'#252#223'e '#8364\n"
                                                  "  Visible = False\n"
                                                  "  Mode = pmBlack\n"
                                                  "  Style = [fsItalic, fsUnderline]\n"
                                                  "  PenColor = clRed\n"
                                                  "  BrushColor = 16764159\n"
                                                  "  Charset = RUSSIAN_CHARSET\n"
                                                  "  Ratio.WideBar = 7\n"
                                                  "  Lines.Strings = (\n"
                                                  "    'first'\n"
                                                  "    'second'\n"
                                                  "  )\n"
                                                  "  Extra = (\n"
                                                  "    1\n"
                                                  "    -2\n"
                                                  "  )\n"
                                                  "  Blob = {\n"
                                                  "    01AB\n"
                                                  "  }\n"
                                                  "end\n");
}

// The other direction: Free Pascal encodes the text, our reader fills an object from it, and our
// writer has to give the same bytes again. The numbers cover several sizes: 9 fits one byte, 33000
// is beyond a signed 16-bit value, 70000 beyond 16 bits altogether, and 1099511627776 beyond 32
// bits.
TEST_F(FpcPeerTest, TheirRecordsReadByOurs) {
    const QString text = QString::fromUtf8("object TSampleData\n"
                                           "  Count = 9\n"
                                           "  Width = 70000\n"
                                           "  Angle = -3.0517578125E-5\n"
                                           "  WideText = #1040#1041' x'\n"
                                           "  Visible = False\n"
                                           "  Mode = pmNot\n"
                                           "  Style = [fsBold, fsStrikeOut]\n"
                                           "  PenColor = clWindowText\n"
                                           "  BrushColor = clNone\n"
                                           "  Big = 1099511627776\n"
                                           "  Ratio.NarrowBar = -1\n"
                                           "  Ratio.WideBar = 33000\n"
                                           "  Lines.Strings = (\n"
                                           "    'a'\n"
                                           "    ''\n"
                                           "  )\n"
                                           "  Extra = (\n"
                                           "    100000\n"
                                           "  )\n"
                                           "  Blob = {\n"
                                           "    00FF7A\n"
                                           "  }\n"
                                           "end\n");
    const QByteArray binary = toBinary(text);
    // A failed conversion gives an empty array, and the checks below would then say nothing about
    // the reader.
    ASSERT_FALSE(binary.isEmpty());
    auto d = readAs<TSampleData>(binary);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Count, 9);
    EXPECT_EQ(d->Width, 70000);
    EXPECT_EQ(d->Angle, -3.0517578125e-5); // exact in binary, so the bytes compare below
    EXPECT_EQ(d->WideText, QString::fromUtf8("\u0410\u0411 x"));
    EXPECT_FALSE(d->Visible);
    EXPECT_EQ(d->Mode, pmNot);
    EXPECT_EQ(d->Style, uint32_t(fsBold | fsStrikeOut));
    // The named colour has its top bit set, so as a signed 32-bit value it is negative; the cast
    // makes both sides the same type.
    EXPECT_EQ(d->PenColor, int32_t(0x80000008));
    EXPECT_EQ(d->BrushColor, 0x1FFFFFFFu);
    EXPECT_EQ(d->Big, int64_t(1) << 40);
    EXPECT_EQ(d->Ratio.NarrowBar, -1);
    EXPECT_EQ(d->Ratio.WideBar, 33000);
    // The empty second entry has to survive as an entry of its own, not vanish from the list.
    EXPECT_EQ(d->Lines, (QStringList{"a", ""}));
    EXPECT_EQ(d->Extra, std::vector<int32_t>{100000});
    // The length is given because the first byte is zero and would otherwise end the literal at
    // once.
    EXPECT_EQ(d->Blob, QByteArray("\x00\xFF\x7A", 3));
    // Written by us, the same object gives the very bytes Free Pascal made from the text.
    EXPECT_EQ(writeRoot(*d).toHex().toStdString(), binary.toHex().toStdString());
}

// An 8-bit text property or list entry the code page cannot hold goes as a wide string: Free
// Pascal reads every character of it, and its record of the same text reads here whole.
TEST_F(FpcPeerTest, TextBeyondTheCodePageReadsThereAndBackWhole) {
    // The caption mixes characters on both sides of 255: U+0141 is 321 and U+017A is 378, while
    // U+00F3 is 243. The list does the same entry by entry, with Cyrillic, Latin and
    // Chinese-character text.
    TSampleData d;
    d.Caption = QString::fromUtf8("\u0141\u00f3d\u017a");
    d.Lines = QStringList{QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434"),
                          QString::fromUtf8("caf\u00e9"), QString::fromUtf8("\u8ca9\u58f2")};
    const QByteArray ours = writeRoot(d);
    // Width = 1 stands in the text although nothing here sets it, so an untouched property is not
    // always left out.
    EXPECT_EQ(toText(ours).toStdString(), "object TSampleData\n"
                                          "  Width = 1\n"
                                          "  Caption = #321#243'd'#378\n"
                                          "  Lines.Strings = (\n"
                                          "    #1057#1082#1083#1072#1076\n"
                                          "    'caf'#233\n"
                                          "    #36009#22770\n"
                                          "  )\n"
                                          "end\n");
    // The full circle: our record, their text of it, their record of that text, and our reader at
    // the end.
    auto back = readAs<TSampleData>(toBinary(toText(ours)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Caption, d.Caption);
    EXPECT_EQ(back->Lines, d.Lines);
}

// Each value goes from our record to their text and back to their record, so a digit lost on the
// way shows as a different byte.
TEST_F(FpcPeerTest, ExtendedValuesSurviveTheirTextForm) {
    // The list has fractions with no finite binary form (0.1, -2/3), the largest double, the
    // smallest one above zero (4.9e-324), and 2 to the power -1060, which lies below the normal
    // range and so has fewer significant bits.
    const double values[] = {0.1,      -2.0 / 3, 1e-300, 6.02214076e23, 1.7976931348623157e308,
                             4.9e-324, 123.456,  -1e-5,  3.0,           std::ldexp(1.0, -1060)};
    for (double v : values) {
        TSampleData d;
        d.Angle = v;
        const QByteArray ours = writeRoot(d);
        const QByteArray theirs = toBinary(toText(ours));
        // Bytes are compared as well as the value, since two different encodings could still round
        // to the same double.
        EXPECT_EQ(theirs.toHex().toStdString(), ours.toHex().toStdString()) << v;
        auto back = readAs<TSampleData>(theirs);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Angle, v);
    }
}

// The text form: each side's text of a record holding every kind of value reads on the other
// side to the very bytes of the record.
TEST_F(FpcPeerTest, OurTextOfEveryKindReadsThereToTheSameRecord) {
    // Here our side writes the text and theirs parses it; the next test swaps the roles. Comparing
    // with the original record rather than the texts leaves each side free in its layout.
    const QByteArray record = sample::everyKindRecord();
    const QByteArray ours = ObjectBinaryToText(record);
    EXPECT_EQ(convert("tobinary", ours).toHex().toStdString(), record.toHex().toStdString());
}

TEST_F(FpcPeerTest, TheirTextOfEveryKindReadsHereToTheSameRecord) {
    const QByteArray record = sample::everyKindRecord();
    const QByteArray theirs = convert("totext", record);
    // Stops here when the converter gave nothing, so that our parser is not blamed for an empty
    // input.
    ASSERT_FALSE(theirs.isEmpty());
    EXPECT_EQ(ObjectTextToBinary(theirs).toHex().toStdString(), record.toHex().toStdString());
}

// Checks the resource form three ways: their resource made from our text equals ours, our
// unwrapping of theirs gives the record, and their text made from our resource parses back to the
// record.
TEST_F(FpcPeerTest, ResourceFormsAgree) {
    const QByteArray record = sample::everyKindRecord();
    const QByteArray theirs = convert("toresource", ObjectBinaryToText(record));
    EXPECT_EQ(theirs.toHex().toStdString(), ObjectBinaryToResource(record).toHex().toStdString());
    EXPECT_EQ(ObjectResourceToBinary(theirs).toHex().toStdString(), record.toHex().toStdString());
    EXPECT_EQ(ObjectTextToBinary(convert("fromresource", ObjectBinaryToResource(record))), record);
}

} // namespace
