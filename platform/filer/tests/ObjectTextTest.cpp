// The text and resource forms of component streams: what our converter writes, what it reads
// and what it refuses.

#include "platform/filer/ObjectText.h"
#include "EveryKind.h"
#include "platform/testing/Files.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>

using namespace vantu::filer;

namespace {

// The argument is taken by value, so replace works on a copy. Comparisons that go through here can
// use plain "\n" and say nothing about the line ends the converter writes.
QByteArray lf(QByteArray text) {
    return text.replace("\r\n", "\n");
}

TEST(ObjectText, WritesEveryKindAsFormFilesHoldIt) {
    const QByteArray text = lf(ObjectBinaryToText(sample::everyKindRecord()));
    // Some values show a layout rule through their size. Long has 4 * 64 + 44 = 300 characters, so
    // it starts on a line of its own and is cut into parts of 64 joined by plus signs. Data has 40
    // bytes, 32 to a line, and the closing brace follows the last byte directly. Characters
    // outside printable ASCII stand as decimal codes between the quoted parts: the line break in
    // Caption is #13#10, the euro sign in Wide #8364.
    const QByteArray expected =
        "object Form1: TForm1\n"
        "  Small = -5\n"
        "  Medium = 1000\n"
        "  Large = -100000\n"
        "  Huge = 1099511627776\n"
        "  Ratio = 22.5\n"
        "  Tenth = 0.100000000000000005551\n"
        "  Tiny = -3.0517578125E-5\n"
        "  Caption = 'it''s'#13#10'fine'\n"
        "  Long = \n"
        "    '" +
        QByteArray(64, 'x') + "' +\n    '" + QByteArray(64, 'x') + "' +\n    '" +
        QByteArray(64, 'x') + "' +\n    '" + QByteArray(64, 'x') + "' +\n    '" +
        QByteArray(44, 'x') +
        "'\n"
        "  Wide = 'Gr'#252#223'e '#8364\n"
        "  Empty = ''\n"
        "  Align = alClient\n"
        "  Visible = False\n"
        "  Enabled = True\n"
        "  PopupMenu = nil\n"
        "  FocusControl = Form1.Button1\n"
        "  Data = {\n"
        "    00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\n"
        "    E0E7EEF5FC030A11}\n"
        "  Anchors = [akLeft, akTop]\n"
        "  Font.Style = []\n"
        "  Items.Strings = (\n"
        "    'one'\n"
        "    '')\n"
        "  Mixed = (\n"
        "    1\n"
        "    'a'\n"
        "    (\n"
        "      True))\n"
        "  Columns = <\n"
        "    item\n"
        "      Width = 64\n"
        "    end\n"
        "    item\n"
        "      Title.Caption = 'b'\n"
        "    end>\n"
        "  object Button1: TButton\n"
        "    OnClick = Button1Click\n"
        "  end\n"
        "  inherited Frame: TFrame1 [2]\n"
        "  end\n"
        "end\n";
    // Text is compared as std::string and bytes as hex so that a failure prints something
    // readable.
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    // And the text reads back to the very same bytes.
    EXPECT_EQ(ObjectTextToBinary(text).toHex().toStdString(),
              sample::everyKindRecord().toHex().toStdString());
}

TEST(ObjectText, SingleCurrencyDateAndItemIndexKeepTheirKind) {
    // The record is put together by hand in the order the converter reads it: signature, class
    // name, object name, pairs of property name and value, a list end, then the child objects and
    // their list end. With the empty object name the text says "object T", without a colon.
    TWriter w;
    w.WriteSignature();
    w.WriteStr("T");
    w.WriteStr("");
    w.WriteStr("S");
    // As a double, 1.1f is about 1.10000002384, yet the text holds 1.1S. The suffix makes the
    // parser go back to a single, so the short form is enough to give the same bytes.
    w.WriteSingle(1.1f);
    w.WriteStr("C");
    // The argument is a whole number of ten-thousandths, hence the four decimals in the text. The
    // longer -12.50010C further down scales to the same -125001.
    w.WriteCurrency(-125001); // -12.5001
    w.WriteStr("D");
    w.WriteDate(45000.25);
    w.WriteStr("Items");
    // After the collection's tag comes an item, which may start with an index, here 3, ahead of
    // its own property list. The index shows up in the text as [3].
    w.WriteValue(tagCollection);
    w.WriteInteger(3);
    w.WriteListBegin();
    // Four ends in a row close, from the inside out, the item's empty property list, the
    // collection, the object's properties and its child objects.
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    const QByteArray text = lf(ObjectBinaryToText(w.Data()));
    EXPECT_EQ(text.toStdString(), "object T\n"
                                  "  S = 1.1S\n"
                                  "  C = -12.5001C\n"
                                  "  D = 45000.25D\n"
                                  "  Items = <\n"
                                  "    item [3]\n"
                                  "    end>\n"
                                  "end\n");
    EXPECT_EQ(ObjectTextToBinary(text).toHex().toStdString(), w.Data().toHex().toStdString());
    // Written by hand in other ways, the same values read the same.
    EXPECT_EQ(ObjectTextToBinary("object T S = 1.1s C = -12.50010C D = 4.500025E4d "
                                 "Items = <item[3]end> end")
                  .toHex()
                  .toStdString(),
              w.Data().toHex().toStdString());
    // Infinities, negative zero and whole numbers read back as the reals they are.
    TWriter inf;
    inf.WriteSignature();
    inf.WriteStr("T");
    inf.WriteStr("");
    inf.WriteStr("X");
    // 1E9999 is beyond the range of a double and becomes infinity when parsed, so the text needs
    // no special word for it.
    inf.WriteFloat(-std::numeric_limits<double>::infinity());
    inf.WriteStr("Y");
    // Negative zero compares equal to zero as a double, so the check below is made on the bytes,
    // where the sign bit shows.
    inf.WriteFloat(-0.0);
    inf.WriteStr("Z");
    // The text must keep the decimal point: a bare 3 would be parsed as an integer and come back
    // with an integer tag.
    inf.WriteFloat(3.0);
    inf.WriteListEnd();
    inf.WriteListEnd();
    const QByteArray special = lf(ObjectBinaryToText(inf.Data()));
    EXPECT_EQ(special.toStdString(), "object T\n  X = -1E9999\n  Y = -0.0\n  Z = 3.0\nend\n");
    EXPECT_EQ(ObjectTextToBinary(special).toHex().toStdString(), inf.Data().toHex().toStdString());
}

TEST(ObjectText, ReadsWhatOtherWritersWrite) {
    // Windows-1252 bytes inside quotes, hexadecimal numbers and characters, strings joined
    // over lines, blanks anywhere, keywords in any case.
    const QByteArray text = "OBJECT Form1 : TForm1\r\n"
                            "  Caption = 'caf\xe9' + #$41\r\n"
                            "      + 'B'\r\n"
                            "  Tag = $7FFF\r\n"
                            "  Min = -9223372036854775808\r\n"
                            "  Data = { 0a FF\r\n 10 }\r\n"
                            "End";
    const QByteArray binary = ObjectTextToBinary(text);
    TByteArraySource source(binary);
    TReader r(source);
    r.ReadSignature();
    // The binary holds the class name before the object name, the reverse of their order in the
    // text.
    EXPECT_EQ(r.ReadStr(), "TForm1");
    EXPECT_EQ(r.ReadStr(), "Form1");
    EXPECT_EQ(r.ReadStr(), "Caption");
    EXPECT_EQ(r.NextValue(), tagWString); // beyond ASCII: wide text, as other readers make it
    // The three parts join into one value: byte E9 is é in Windows-1252, hexadecimal 41 is A, and
    // the quoted B follows on the next line.
    EXPECT_EQ(r.ReadWideString(), QString::fromUtf8("caf\u00e9AB"));
    EXPECT_EQ(r.ReadStr(), "Tag");
    EXPECT_EQ(r.ReadInteger(), 0x7FFF);
    EXPECT_EQ(r.ReadStr(), "Min");
    // Without its sign this number is INT64_MAX plus one, so the minus has to be taken into
    // account before the range is checked. The same digits without a minus are refused as too
    // large in a later test.
    EXPECT_EQ(r.ReadInt64(), INT64_MIN);
    EXPECT_EQ(r.ReadStr(), "Data");
    // Blanks and a line break may stand between the bytes, and the hex digits may be in lower
    // case.
    EXPECT_EQ(r.ReadBinary(), QByteArray("\x0a\xff\x10", 3));
}

// A text typed or pasted (not read from a file) reaches the parser with every character: one
// outside Windows-1252 inside a string is written by its code between the string's parts, a
// doubled quote stays one.
TEST(ObjectText, PastedTextKeepsEveryCharacter) {
    const QString pasted =
        QString::fromUtf8("object Form1: TForm1\r\n"
                          "  Caption = '\u0141\u00f3d\u017a it''s \U0001F600'\r\n"
                          "end\r\n");
    const QByteArray bytes = ObjectTextBytes(pasted);
    // U+0141 is decimal 321 and U+017A is 378, so both leave the quotes, while ó has the
    // Windows-1252 byte F3 and stays inside. The emoji does not fit in 16 bits and is written as
    // its two UTF-16 surrogates, 55357 and 56832. Closing and reopening the quotes around a code
    // can leave empty parts, which add nothing when read. The C++ literal is split after \xf3
    // because the d that follows would be taken as another hex digit.
    EXPECT_EQ(bytes, QByteArray("object Form1: TForm1\r\n  Caption = ''#321'\xf3"
                                "d'#378' it''s "
                                "'#55357''#56832''\r\nend\r\n"));
    TByteArraySource source(ObjectTextToBinary(bytes));
    TReader r(source);
    r.ReadSignature();
    EXPECT_EQ(r.ReadStr(), "TForm1");
    EXPECT_EQ(r.ReadStr(), "Form1");
    EXPECT_EQ(r.ReadStr(), "Caption");
    // The two surrogates, read one after the other, form a single character again in the QString.
    EXPECT_EQ(r.ReadString(), QString::fromUtf8("\u0141\u00f3d\u017a it's \U0001F600"));
}

TEST(ObjectText, ConvertsBlockAfterBlock) {
    const QByteArray one = ObjectTextToBinary("object A: TA\nend");
    const QByteArray two = ObjectTextToBinary("object B: TB\n  X = 1\nend");
    // Both binaries start with a signature of their own, so plain concatenation makes a stream of
    // two records. The converter goes on to the second and writes its block right behind the
    // first.
    const QByteArray text = ObjectBinaryToText(one + two);
    EXPECT_EQ(lf(text).toStdString(), "object A: TA\nend\nobject B: TB\n  X = 1\nend\n");
    // The position is carried from call to call: a successful call leaves it behind the block just
    // read, and the next one starts there. False means that no block is left, which is not an
    // error here, whereas the form with the text alone throws both on an empty text and on one
    // with a second block.
    qsizetype position = 0;
    QByteArray block;
    ASSERT_TRUE(ObjectTextToBinary(text, position, block));
    EXPECT_EQ(block, one);
    ASSERT_TRUE(ObjectTextToBinary(text, position, block));
    EXPECT_EQ(block, two);
    EXPECT_FALSE(ObjectTextToBinary(text, position, block));
    EXPECT_THROW(ObjectTextToBinary(text), EParserError); // one block only
}

TEST(ObjectText, RefusesWhatItCannotParse) {
    // Some cases sit just past a limit. #70000 is above 65535, the largest UTF-16 code unit; {ABC}
    // has three digits and so half a byte left over; 9223372036854775808 is INT64_MAX plus one.
    // 1E300C does not fit once it is scaled by 10000 into a 64-bit integer. The 70 nested objects
    // and the 70 nested lists go past the default depth.
    const std::pair<const char*, QByteArray> cases[] = {
        {"nothing", ""},
        {"no object keyword", "thing A: TA end"},
        {"no end", "object A: TA\n  X = 1\n"},
        {"no value", "object A: TA X = end"},
        {"no equals", "object A: TA X 1 end"},
        {"unterminated string", "object A: TA X = 'abc\nend"},
        {"character code too large", "object A: TA X = #70000 end"},
        {"character without code", "object A: TA X = # end"},
        {"odd hex digits", "object A: TA X = {ABC} end"},
        {"not hex", "object A: TA X = {GG} end"},
        {"unclosed binary", "object A: TA X = {AB"},
        {"unclosed list", "object A: TA X = (1 2"},
        {"unclosed set", "object A: TA X = [a, b"},
        {"set of numbers", "object A: TA X = [1] end"},
        {"item without end", "object A: TA X = <item Y = 1> end"},
        {"integer too large", "object A: TA X = 9223372036854775808 end"},
        {"negative too large", "object A: TA X = -9223372036854775809 end"},
        {"name too long", "object A: TA " + QByteArray(300, 'N') + " = 1 end"},
        {"string after plus missing", "object A: TA X = 'a' + 1 end"},
        {"lone minus", "object A: TA X = - end"},
        {"currency too large", "object A: TA X = 1E300C end"},
        {"objects too deep",
         QByteArray("object A: TA ").repeated(70) + QByteArray("end ").repeated(70)},
        {"lists too deep",
         "object A: TA X = " + QByteArray(70, '(') + QByteArray(70, ')') + " end"},
    };
    for (const auto& [what, text] : cases)
        EXPECT_THROW(ObjectTextToBinary(text), EParserError) << what;
    // Limits are the caller's to set.
    EXPECT_THROW(ObjectTextToBinary("object A: TA X = ((1)) end", {1, 1000}), EParserError);
    // The first number in the braces bounds the depth, the second the size of the text. With the
    // object at depth 0, the outer list is at 1, the inner one at 2 and the number at 3, so 3 is
    // just enough and 1 is not.
    EXPECT_NO_THROW(ObjectTextToBinary("object A: TA X = ((1)) end", {3, 1000}));
    // The depth is ample here; it is the 16 bytes of text that exceed the bound of 5.
    EXPECT_THROW(ObjectTextToBinary("object A: TA end", {64, 5}), EParserError);
}

// The writer keeps to the bounds the parser reads within: text it makes up to them reads back,
// and it refuses to go past them (in size, in objects over the records of one text, in nesting)
// instead of making a text the parser would refuse.
TEST(ObjectText, TheWriterKeepsWithinTheParsersBounds) {
    // Three objects nested in one another, and 2000 hex digits that make 1000 bytes of binary, so
    // that a small size bound is passed inside a single value.
    const QByteArray record = ObjectTextToBinary("object A: TA\n"
                                                 "  Data = {" +
                                                 QByteArray(2000, 'E') +
                                                 "}\n"
                                                 "  object B: TB\n"
                                                 "    object C: TC\n"
                                                 "    end\n"
                                                 "  end\n"
                                                 "end");
    // The text is not passed through lf, because the size bound counts the bytes as written, line
    // ends included.
    const QByteArray text = ObjectBinaryToText(record);
    // Limits that equal the text's own size and object count have to be accepted by the writer and
    // by the parser, so both bounds are inclusive.
    TObjectTextLimits exact;
    exact.MaxText = text.size();
    exact.MaxObjects = 3;
    EXPECT_EQ(text, ObjectBinaryToText(record, exact));
    EXPECT_EQ(record, ObjectTextToBinary(text, exact));
    struct Case {
        const char* What;
        QByteArray Binary;
        qsizetype MaxText;
        int MaxObjects;
    };
    // A case breaks one bound and leaves the other wide enough, so the error has a single cause.
    // In the last one, two records of three objects make 6 against a bound of 5, although neither
    // record alone is over it: the count must not start again with a new record.
    const Case cases[] = {
        {"one byte more than the bound", record, text.size() - 1, 3},
        {"a binary value far past it", record, 100, 3},
        {"more objects than one text holds", record, text.size(), 2},
        {"objects of several records counted together", record + record, 2 * text.size(), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TObjectTextLimits limits;
        limits.MaxText = c.MaxText;
        limits.MaxObjects = c.MaxObjects;
        // Catching the base class and comparing the name pins the exact class of the error, which
        // EXPECT_THROW would not do, as it also accepts derived classes.
        try {
            ObjectBinaryToText(c.Binary, limits);
            ADD_FAILURE() << "written";
        } catch (const EFilerError& e) {
            EXPECT_STREQ("EWriteError", e.className().c_str());
        }
    }
    EXPECT_EQ(kMaxObjectText, TObjectTextLimits().MaxText);

    // Nesting, counted as the parser counts it: the deepest object at Level, holding Inner (a
    // property value one deeper, its list items or a collection's values deeper again).
    const auto nested = [](int Level, const QByteArray& Inner) {
        QByteArray text;
        // The loop includes Level, so Level + 1 objects are opened and as many closed; Level 0 is
        // a single object.
        for (int i = 0; i <= Level; ++i)
            text += "object A" + QByteArray::number(i) + ": TA\n";
        return text + Inner + QByteArray("end\n").repeated(Level + 1);
    };
    // By default the parser refuses the texts that are too deep, so they are turned into binary
    // under this wider bound to have something to give the writer. It must stay above the default
    // limit plus one, the deepest case in the table.
    TObjectTextLimits deeper;
    deeper.MaxDepth = 100;
    const int limit = TObjectTextLimits().MaxDepth;
    // With a limit of L, a list's items reach L when the object is at L - 2 and the list at L - 1.
    // An empty list has nothing deeper, so its object may be at L - 1. A collection takes one step
    // more because the item counts too: object at L - 3, collection at L - 2, item at L - 1, its
    // value at L.
    const struct {
        const char* What;
        QByteArray Text;
        bool Opens;
    } depths[] = {
        {"objects at the limit", nested(limit, ""), true},
        {"objects past it", nested(limit + 1, ""), false},
        {"a value at the limit", nested(limit - 1, "Left = 1\n"), true},
        {"a value past it", nested(limit, "Left = 1\n"), false},
        {"list items at the limit", nested(limit - 2, "Items.Strings = ('a')\n"), true},
        {"list items past it", nested(limit - 1, "Items.Strings = ('a')\n"), false},
        {"an empty list at the limit", nested(limit - 1, "Items.Strings = ()\n"), true},
        {"an item's values at the limit", nested(limit - 3, "Items = <item Left = 1 end>\n"), true},
        {"an item's values past it", nested(limit - 2, "Items = <item Left = 1 end>\n"), false},
    };
    for (const auto& c : depths) {
        SCOPED_TRACE(c.What);
        const QByteArray binary = ObjectTextToBinary(c.Text, deeper);
        if (c.Opens) {
            // Both directions run under the default limits here, unlike the conversion above.
            const QByteArray text = ObjectBinaryToText(binary);
            EXPECT_EQ(binary, ObjectTextToBinary(text));
            continue;
        }
        EXPECT_THROW(ObjectTextToBinary(c.Text), EParserError);
        try {
            ObjectBinaryToText(binary);
            ADD_FAILURE() << "written";
        } catch (const EFilerError& e) {
            EXPECT_STREQ("EWriteError", e.className().c_str()) << e.what();
        }
    }
}

TEST(ObjectText, RefusesDamagedRecords) {
    // The cuts run from an empty array to one byte short of the whole, so the record counts as
    // complete only with its last byte.
    const QByteArray good = sample::everyKindRecord();
    // Every cut of a good record fails cleanly.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_THROW(ObjectBinaryToText(good.left(n)), EReadError) << n;
    QByteArray badTag = good;
    // The value's tag follows directly on the five letters of the name. 0x42 in its place is
    // refused as a kind the converter does not know.
    badTag[badTag.indexOf("Small") + 5] = char(0x42);
    EXPECT_THROW(ObjectBinaryToText(badTag), EReadError);
    QByteArray badName = good;
    // A name stands in the text without quotes, so one that contains a quote could not be parsed
    // back as a name.
    badName[badName.indexOf("Small")] = '\'';
    EXPECT_THROW(ObjectBinaryToText(badName), EReadError);
}

TEST(ObjectText, ResourceFormCarriesTheRecordUnderTheClassName) {
    const QByteArray binary = ObjectTextToBinary("object Form1: TForm1\n  Left = 3\nend");
    const QByteArray resource = ObjectBinaryToResource(binary);
    // The class name stands in upper case with a closing zero, between three fixed bytes and two
    // more: 3 + 7 + 2 = 12. The length is passed because the literal contains zero bytes.
    const QByteArray header = QByteArray("\xff\x0a\x00TFORM1\x00\x30\x10", 12);
    ASSERT_TRUE(resource.startsWith(header));
    const qsizetype size = binary.size();
    // The size is a 32-bit number, low byte first. Just that byte is filled in here, so the sample
    // record has to stay under 256 bytes.
    EXPECT_EQ(resource.mid(12, 4),
              QByteArray("\x00\x00\x00\x00", 4).replace(0, 1, QByteArray(1, char(size))));
    EXPECT_EQ(resource.mid(16), binary);
    EXPECT_EQ(ObjectResourceToBinary(resource), binary);
    // Twenty bytes hold the header, the size and four bytes of the record, fewer than the size
    // announces.
    EXPECT_THROW(ObjectResourceToBinary(resource.left(20)), EReadError);
    EXPECT_THROW(ObjectResourceToBinary(QByteArray("\x00\x0a\x00", 3)), EReadError);
    // The name is taken from the record and keeps its case, unlike the one in the resource header.
    EXPECT_EQ(ObjectBinaryClassName(binary), "TForm1");
}

// A form file is read whole up to the bound and refused past it, also where its size says
// nothing of what it gives.
TEST(ObjectText, ReadsAFileWholeUpToTheBound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TObjectTextLimits small;
    small.MaxText = 1000;
    // 17 bytes times 12000 is 204000 bytes, which the default bound still has to admit.
    const QByteArray large = QByteArray("object A: TA end\n").repeated(12000);
    struct Case {
        QByteArray Text;
        TObjectTextLimits Limits;
        bool Read;
    };
    // A run of x is no form text, so these cases also show that the file is read without being
    // parsed. 1000 bytes pass and 1001 do not: the bound is inclusive.
    const Case cases[] = {
        {large, {}, true},
        {QByteArray(1000, 'x'), small, true},
        {QByteArray(1001, 'x'), small, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.size());
        const QString file = dir.filePath(QStringLiteral("Form.frp"));
        vantu::testing::writeFile(file, c.Text);
        if (c.Read)
            EXPECT_EQ(c.Text, ReadObjectTextFile(file, c.Limits));
        else
            EXPECT_THROW(ReadObjectTextFile(file, c.Limits), EParserError);
    }
    // The device reports no useful size but gives zeros without end, so the reader has to count
    // what it receives and stop past the bound. On systems without it the check is left out.
    if (QFileInfo::exists(QStringLiteral("/dev/zero")))
        EXPECT_THROW(ReadObjectTextFile(QStringLiteral("/dev/zero"), small), EParserError);
}

} // namespace
