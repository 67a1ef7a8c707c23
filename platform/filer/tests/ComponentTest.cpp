// Root component records: published properties with their defaults, nested objects, defined
// properties, setters applied in stream order, and the class registry.

#include "SampleClasses.h"

#include <gtest/gtest.h>

using namespace sample;

namespace {

QByteArray bytes(std::initializer_list<int> b) {
    QByteArray out;
    for (int c : b)
        out.append(char(c));
    return out;
}
QByteArray str(const char* s) {
    QByteArray out(1, char(std::strlen(s)));
    return out + s;
}

class ComponentTest : public ::testing::Test {
protected:
    Registration m_registration;
};

TEST_F(ComponentTest, RecordLayoutIsExact) {
    TSmall small;
    small.Count = 300;
    small.Caption = "Hi";
    const QByteArray expected = QByteArray("TPF0") + str("TSmall") + bytes({0}) + str("Count") +
                                bytes({tagInt16, 0x2C, 0x01}) + str("Caption") +
                                bytes({tagString, 2, 'H', 'i'}) + bytes({tagEnd, tagEnd});
    EXPECT_EQ(writeRoot(small), expected);

    // Defaults, zero and empty values write nothing; Tag only when set.
    TSmall empty;
    EXPECT_EQ(writeRoot(empty), QByteArray("TPF0") + str("TSmall") + bytes({0, 0, 0}));
    empty.SetTag(7);
    EXPECT_EQ(writeRoot(empty),
              QByteArray("TPF0") + str("TSmall") + bytes({0}) + str("Tag") + bytes({2, 7, 0, 0}));
}

TEST_F(ComponentTest, NestedRecordsInsideDefinedProperties) {
    TSampleHolder outer;
    outer.Level = 1;
    outer.After = 9;
    auto middle = std::make_unique<TSampleHolder>();
    middle->Level = 2;
    auto small = std::make_unique<TSmall>();
    small->Count = 5;
    middle->Inner = std::move(small);
    middle->After = 8;
    outer.Inner = std::move(middle);

    // A nested record has no signature; its property names do not carry the outer path.
    const QByteArray smallRecord =
        str("TSmall") + bytes({0}) + str("Count") + bytes({tagInt8, 5}) + bytes({tagEnd, tagEnd});
    const QByteArray middleRecord = str("TSampleHolder") + bytes({0}) + str("Level") +
                                    bytes({tagInt8, 2}) + str("Inner") + bytes({tagList}) +
                                    smallRecord + bytes({tagEnd}) + str("After") +
                                    bytes({tagInt8, 8}) + bytes({tagEnd, tagEnd});
    const QByteArray data = writeRoot(outer);
    EXPECT_EQ(data, QByteArray("TPF0") + str("TSampleHolder") + bytes({0}) + str("Level") +
                        bytes({tagInt8, 1}) + str("Inner") + bytes({tagList}) + middleRecord +
                        bytes({tagEnd}) + str("After") + bytes({tagInt8, 9}) +
                        bytes({tagEnd, tagEnd}));

    // The outer component's later defined property is still recognised after the nested ones.
    auto read = readAs<TSampleHolder>(data);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Level, 1);
    EXPECT_EQ(read->After, 9);
    auto* readMiddle = dynamic_cast<TSampleHolder*>(read->Inner.get());
    ASSERT_TRUE(readMiddle);
    EXPECT_EQ(readMiddle->Level, 2);
    EXPECT_EQ(readMiddle->After, 8);
    EXPECT_EQ(readMiddle->LoadedCalls, 1);
    auto* readSmall = dynamic_cast<TSmall*>(readMiddle->Inner.get());
    ASSERT_TRUE(readSmall);
    EXPECT_EQ(readSmall->Count, 5);

    // An unknown class inside is reported as such.
    QByteArray unknown = data;
    unknown.replace("TSmall", "TSmalX");
    EXPECT_THROW(readRoot(unknown), EClassNotFound);
}

TEST_F(ComponentTest, EveryPropertyKindRoundTrips) {
    TSampleData d;
    d.Count = -40000;
    d.Width = 12;
    d.Angle = 22.5;
    d.Caption = QString::fromUtf8("Caf\u00e9");
    d.WideText = QString::fromUtf8("\u0410\u0411 \u20ac");
    d.Visible = false;
    d.Mode = pmNot;
    d.Style = fsBold | fsStrikeOut;
    d.PenColor = int32_t(0x8000000F);
    d.BrushColor = 0xFFCCFF;
    d.Charset = 238;
    d.Big = int64_t(1) << 40;
    d.Stamp = 45291.5;
    d.Ratio.NarrowBar = 3;
    d.Lines = QStringList{"one", "", "three"};
    d.Extra = {1, -1000, 100000};
    d.Blob = QByteArray("\x00\xFFzz", 4);
    const QByteArray data = writeRoot(d);
    // Colours and character sets with a name are written by it; the transparency marker is not.
    EXPECT_TRUE(data.contains(str("PenColor") + bytes({tagIdent}) + str("clBtnFace")));
    EXPECT_TRUE(data.contains(str("BrushColor") + bytes({tagInt32, 0xFF, 0xCC, 0xFF, 0})));
    EXPECT_TRUE(data.contains(str("Charset") + bytes({tagIdent}) + str("EASTEUROPE_CHARSET")));
    EXPECT_TRUE(data.contains(str("Ratio.NarrowBar") + bytes({tagInt8, 3})));
    EXPECT_FALSE(data.contains("Ratio.WideBar"));
    EXPECT_TRUE(data.contains(str("Lines.Strings") + bytes({tagList, tagString, 3})));
    EXPECT_TRUE(data.contains(str("Style") + bytes({tagSet}) + str("fsBold") + str("fsStrikeOut") +
                              bytes({0})));

    auto back = readAs<TSampleData>(data);
    ASSERT_TRUE(back);
    // Caption's setter sets Count from the text; the stored Count comes first and is overridden.
    EXPECT_EQ(back->Count, 4);
    EXPECT_EQ(back->Width, 12);
    EXPECT_EQ(back->Angle, 22.5);
    EXPECT_EQ(back->Caption, d.Caption);
    EXPECT_EQ(back->WideText, d.WideText);
    EXPECT_FALSE(back->Visible);
    EXPECT_EQ(back->Mode, pmNot);
    EXPECT_EQ(back->Style, uint32_t(fsBold | fsStrikeOut));
    EXPECT_EQ(back->PenColor, d.PenColor);
    EXPECT_EQ(back->BrushColor, d.BrushColor);
    EXPECT_EQ(back->Charset, 238);
    EXPECT_EQ(back->Big, d.Big);
    EXPECT_EQ(back->Stamp, d.Stamp);
    EXPECT_EQ(back->Ratio.NarrowBar, 3);
    EXPECT_EQ(back->Ratio.WideBar, 5);
    EXPECT_EQ(back->Lines, d.Lines);
    EXPECT_EQ(back->Extra, d.Extra);
    EXPECT_EQ(back->Blob, d.Blob);
    EXPECT_EQ(back->LoadedCalls, 1);
    // Written again, the copy gives the same bytes, except for Count, which its setter changed.
    back->Count = d.Count;
    EXPECT_EQ(writeRoot(*back), data);
}

TEST_F(ComponentTest, DefaultsDecideWhatIsWritten) {
    TSampleData d; // everything at its stream-constructor value
    const QByteArray data = writeRoot(d);
    // Width has no declared default: always written. Nothing else is.
    EXPECT_EQ(data, QByteArray("TPF0") + str("TSampleData") + bytes({0}) + str("Width") +
                        bytes({tagInt8, 1, 0, 0}));

    // A property absent from the stream keeps the constructor's value; zero floats and empty
    // strings are not written, so they read back as the constructor made them.
    TSampleData changed;
    changed.Angle = 0;
    changed.Caption.clear();
    changed.Visible = true;
    auto back = readAs<TSampleData>(writeRoot(changed));
    EXPECT_TRUE(back->Visible);
    EXPECT_EQ(back->Mode, pmCopy);
    EXPECT_EQ(back->BrushColor, 0xFFFFFFu);
}

TEST_F(ComponentTest, SettersRunInStreamOrder) {
    const auto record = [](bool captionFirst) {
        QByteArray props;
        const QByteArray count = str("Count") + bytes({tagInt8, 9});
        const QByteArray caption = str("Caption") + bytes({tagString, 2, 'a', 'b'});
        const QByteArray width = str("Width") + bytes({tagInt8, 0}); // setter raises it to 1
        props = captionFirst ? caption + count : count + caption;
        return QByteArray("TPF0") + str("TSampleData") + bytes({0}) + props + width + bytes({0, 0});
    };
    auto a = readAs<TSampleData>(record(true));
    EXPECT_EQ(a->Count, 9);
    EXPECT_EQ(a->Width, 1);
    auto b = readAs<TSampleData>(record(false));
    EXPECT_EQ(b->Count, 2);
}

TEST_F(ComponentTest, InheritedPropertiesComeFirst) {
    TDerivedShape s;
    s.Left = 1;
    s.Radius = 2;
    s.SetTag(3);
    EXPECT_EQ(writeRoot(s), QByteArray("TPF0") + str("TDerivedShape") + bytes({0}) + str("Tag") +
                                bytes({2, 3}) + str("Left") + bytes({2, 1}) + str("Radius") +
                                bytes({2, 2, 0, 0}));
    EXPECT_TRUE(TDerivedShape::StaticClassInfo().InheritsFrom(TComponent::StaticClassInfo()));
    EXPECT_NE(TDerivedShape::StaticClassInfo().FindProperty("radius"), nullptr);
}

TEST_F(ComponentTest, ReadingAcceptsEquivalentForms) {
    // Integers where floats are wanted, colour and character-set values as plain integers,
    // Booleans and names in any letter case, an Int32 tag for a small value.
    const QByteArray data = QByteArray("TPF0") + str("tsampledata") + str("Named") + str("angle") +
                            bytes({tagInt16, 0x10, 0x27}) + str("PenColor") +
                            bytes({tagInt32, 0xFF, 0, 0, 0}) + str("BrushColor") +
                            bytes({tagIdent}) + str("CLRED") + str("Charset") +
                            bytes({tagInt8, 0}) + str("Visible") + bytes({tagIdent}) +
                            str("false") + str("Mode") + bytes({tagIdent}) + str("PMNOP") +
                            str("Count") + bytes({tagInt32, 5, 0, 0, 0}) + bytes({0, 0});
    auto d = readAs<TSampleData>(data);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Name(), "Named");
    EXPECT_EQ(d->Angle, 10000.0);
    EXPECT_EQ(d->PenColor, 0xFF);
    EXPECT_EQ(d->BrushColor, 0xFFu);
    EXPECT_EQ(d->Charset, 0);
    EXPECT_FALSE(d->Visible);
    EXPECT_EQ(d->Mode, pmNop);
    EXPECT_EQ(d->Count, 5);
}

TEST_F(ComponentTest, ReadFailuresNameTheirCause) {
    const QByteArray head = QByteArray("TPF0") + str("TSampleData") + bytes({0});
    struct Case {
        const char* what;
        QByteArray data;
        const char* message;
    };
    const Case cases[] = {
        {"unknown property", head + str("Nope") + bytes({2, 1, 0, 0}),
         "Property Nope does not exist"},
        {"unknown nested property", head + str("Ratio.Nope") + bytes({2, 1, 0, 0}),
         "Property Ratio.Nope does not exist"},
        {"string for an integer", head + str("Count") + bytes({6, 1, 'x', 0, 0}), nullptr},
        {"unknown enumeration value",
         head + str("Mode") + bytes({7}) + str("pmXor") + bytes({0, 0}), nullptr},
        {"unknown colour name", head + str("PenColor") + bytes({7}) + str("clPink") + bytes({0, 0}),
         nullptr},
        {"unknown set element",
         head + str("Style") + bytes({11}) + str("fsShadow") + bytes({0, 0, 0}), nullptr},
        {"child component", head + bytes({0}) + str("TSmall") + bytes({0, 0, 0, 0}), nullptr},
        {"bad signature", QByteArray("TPF1") + str("TSampleData") + bytes({0, 0, 0}),
         "Invalid stream format"},
        {"no end", head + str("Count") + bytes({2, 1}), "Stream read error"},
    };
    for (const Case& c : cases) {
        try {
            readRoot(c.data);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EReadError& e) {
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message) << c.what;
            }
        }
    }
}

TEST_F(ComponentTest, UnregisteredClassIsReported) {
    const QByteArray data = QByteArray("TPF0") + str("TGhost") + bytes({0, 0, 0});
    try {
        readRoot(data);
        FAIL() << "no error";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TGhost not found");
        EXPECT_EQ(e.missingClass(), "TGhost");
    }
    // A class known but no longer registered is not found either.
    UnRegisterClass(TSmall::StaticClassInfo());
    TSmall s;
    EXPECT_THROW(readRoot(writeRoot(s)), EClassNotFound);
    RegisterClass<TSmall>();
    EXPECT_NO_THROW(readRoot(writeRoot(s)));
    EXPECT_EQ(FindClass("tsmall"), &TSmall::StaticClassInfo());
}

} // namespace
