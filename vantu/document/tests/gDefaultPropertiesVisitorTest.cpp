/*
 * Checks how an object's properties become the defaults for later objects of its kind.
 * TDefaultPropertiesVisitor, accepted by an object, writes a section of DefaultGDI.ini in its
 * initial mode and reads it back with Mode 1. TCalque::CreateGlyphData applies the same section to
 * the object it makes. Most tests go the whole way: set properties, store them, compare the ini
 * text or keys, then create a new object and look at its values. The ini file in a temporary home
 * is the only link between the two halves.
 */
#include "vantu/document/gDefaultPropertiesVisitor.h"

#include "common/zErrorMg.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vantu::document;

namespace {

// googletest builds a new fixture for each test, so each starts with its own TempHome and no
// defaults left by another.
class ObjectDefaults : public ::testing::Test {
protected:
    QString iniFile() const { return home.filePath("DefaultGDI.ini"); }
    // Gives an empty array both for a missing file and for an empty one; a test that must tell
    // them apart asks QFile::exists.
    QByteArray iniText() const {
        QFile f(iniFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeIni(const QByteArray& text) {
        QFile f(iniFile());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray errorLog() const {
        QFile f(vantu::ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setAsDefault(TGlyphData_Ge& g) {
        // Mode is left as constructed, which is the writing direction; reading needs Mode set to
        // 1.
        TDefaultPropertiesVisitor v;
        g.Accept(v);
    }

    vantu::testing::TempHome home;
};

} // namespace

TEST_F(ObjectDefaults, RectangleDefaultsWrittenAndAppliedToNewObjects) {
    auto r = TRectData::CreateAt(0, 0);
    r->PenColor = 0xFF;
    r->PenStyle = psDashDot;
    r->PenWidth = 4;
    r->SetBrushColor(TransparentColor);
    // Set after the brush colour so that the two disagree: the colour is the transparent one while
    // the flag says opaque. Only a reader that applies key "4" after key "3" gives both values
    // back.
    r->Transparent = false;
    setAsDefault(*r);
    // Colours keep red in the lowest byte, so 0xFF is written by its name clRed, while
    // TransparentColor has no name here and goes out as hexadecimal. psDashDot is stored as its
    // number, 3.
    EXPECT_EQ(iniText(), "[DF_RECTANGLEPROP]\r\n0=clRed\r\n1=3\r\n2=4\r\n3=$00FFCCFF\r\n4=0\r\n");

    TCalque layer;
    // The first argument picks the kind: in these tests 2 is a line, 3 a rectangle, 4 an ellipse,
    // 6 a linear barcode, 7 a two-dimensional one and 12 a stripe.
    TGlyphData_Ge* drawn = layer.CreateGlyphData(3, 1, 1);
    EXPECT_EQ(drawn->PenColor, 0xFF);
    EXPECT_EQ(drawn->PenStyle, psDashDot);
    EXPECT_EQ(drawn->PenWidth, 4);
    EXPECT_EQ(drawn->BrushColor, TransparentColor);
    EXPECT_FALSE(drawn->Transparent); // key "4" comes after the colour and decides

    // Other kinds keep their built-in values; an ellipse has a section of its own.
    TGlyphData_Ge* ellipse = layer.CreateGlyphData(4, 1, 1);
    EXPECT_EQ(ellipse->PenWidth, 1);
    EXPECT_EQ(ellipse->PenColor, clBlack);
}

TEST_F(ObjectDefaults, LineDefaultsHaveNoBrush) {
    auto line = TLineData::CreateAt(0, 0);
    line->PenColor = 0x123456;
    line->PenWidth = 2;
    setAsDefault(*line);
    // A line has just keys 0 to 2: pen colour, style and width. Its new object therefore keeps the
    // transparent brush it was built with.
    EXPECT_EQ(iniText(), "[DF_LINEPROP]\r\n0=$00123456\r\n1=0\r\n2=2\r\n");
    TCalque layer;
    TGlyphData_Ge* drawn = layer.CreateGlyphData(2, 0, 0);
    EXPECT_EQ(drawn->PenColor, 0x123456);
    EXPECT_EQ(drawn->PenWidth, 2);
    EXPECT_EQ(drawn->BrushColor, TransparentColor);
}

TEST_F(ObjectDefaults, StripesHaveNoDefaults) {
    auto s = TStripeData::CreateAt(0, 0);
    s->PenWidth = 9;
    setAsDefault(*s);
    EXPECT_FALSE(QFile::exists(iniFile()));
    // A line section with width 7 is present, so a stripe that borrowed the defaults of a line
    // would come out with 7 instead of 1.
    writeIni("[DF_LINEPROP]\r\n0=clRed\r\n2=7\r\n");
    TCalque layer;
    EXPECT_EQ(layer.CreateGlyphData(12, 0, 0)->PenWidth, 1);
}

TEST_F(ObjectDefaults, BadColourKeysTakeTheDefaultColourAndAreLogged) {
    // Key "0" holds no known colour, and keys "1" and "3" are missing.
    writeIni("[DF_CERCLEPROP]\r\n0=reddish\r\n2=3\r\n4=1\r\n");
    TCalque layer;
    TGlyphData_Ge* drawn = layer.CreateGlyphData(4, 0, 0);
    ASSERT_NE(drawn, nullptr); // the object is still made
    EXPECT_EQ(drawn->PenColor, clBlack);
    EXPECT_EQ(drawn->PenWidth, 3);
    EXPECT_EQ(drawn->BrushColor, TransparentColor); // key "3" missing
    EXPECT_TRUE(drawn->Transparent);
    const QByteArray log = errorLog();
    // Two entries, for the unreadable key "0" and the missing colour key "3". The missing pen
    // style, key "1", is not logged: only colours are reported here.
    EXPECT_EQ(log.count("Level=Continuable"), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("[DF_CERCLEPROP] key 0")) << log.toStdString();
    EXPECT_TRUE(log.contains("\"reddish\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("[DF_CERCLEPROP] key 3")) << log.toStdString();
}

TEST_F(ObjectDefaults, MissingSectionLeavesTheObjectAsCreated) {
    writeIni("[DF_LINEPROP]\r\n0=clRed\r\n");
    TCalque layer;
    TGlyphData_Ge* rect = layer.CreateGlyphData(3, 0, 0);
    EXPECT_EQ(rect->PenColor, clBlack);
    EXPECT_EQ(rect->PenWidth, 1);
    // A section that is absent as a whole is no error, unlike a colour key missing inside a
    // section that exists.
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(ObjectDefaults, TwoDimensionalBarcodeKeysFollowTheType) {
    auto pdf = TBarcode2DData::CreateAt(0, 0);
    pdf->SetBarcodeType(vantu::bc2d_PDF417);
    pdf->SetXModule(3);
    pdf->SetYModule(9);
    pdf->BarColor = 0xFF0000;
    setAsDefault(*pdf);
    TzIniFile ini(iniFile());
    // Key "0" holds the barcode type, which decides what the other keys mean, so a reader needs it
    // first.
    EXPECT_EQ(ini.ReadInteger("DF_CB2DPROP", "0", -1), vantu::bc2d_PDF417);
    EXPECT_EQ(ini.ReadString("DF_CB2DPROP", "1", ""), "clBlue");
    EXPECT_TRUE(ini.ValueExists("DF_CB2DPROP", "7"));

    // Code 16K over it rewrites "0" to "3" and leaves the PDF417 keys behind.
    auto code16k = TBarcode2DData::CreateAt(0, 0);
    code16k->SetBarcodeType(vantu::bc2d_CODE16K);
    code16k->SetXModule(4);
    code16k->SetYModule(5);
    code16k->BarColor = 0x00FF00;
    setAsDefault(*code16k);
    TzIniFile after(iniFile());
    EXPECT_EQ(after.ReadInteger("DF_CB2DPROP", "0", -1), vantu::bc2d_CODE16K);
    EXPECT_TRUE(after.ValueExists("DF_CB2DPROP", "7"));

    TCalque layer;
    auto* drawn = dynamic_cast<TBarcode2DData*>(layer.CreateGlyphData(7, 0, 0));
    ASSERT_NE(drawn, nullptr);
    // The leftover PDF417 keys must not leak in: type, modules and colour all come from the second
    // object.
    EXPECT_EQ(drawn->BarcodeType, vantu::bc2d_CODE16K);
    EXPECT_EQ(drawn->XModule, 4);
    EXPECT_EQ(drawn->YModule, 5);
    EXPECT_EQ(drawn->BarColor, 0x00FF00);
    // The layer's set of used types has to name the type taken from the defaults, not the one the
    // object was built with.
    EXPECT_EQ(layer.GetBarcode2DTypes(), std::set<vantu::TBarcode2DEnum>{vantu::bc2d_CODE16K});
    QPoint symbol;
    drawn->GetSymbolSize(symbol);
    EXPECT_EQ(QPoint(int(drawn->Width), int(drawn->Height)), symbol);
}

// A new object takes the size of the symbol its defaults make, not the frame of the defaults'
// own type.
TEST_F(ObjectDefaults, TwoDimensionalBarcodeTakesItsSymbolsSize) {
    auto pdf = TBarcode2DData::CreateAt(0, 0);
    const QPoint frame(int(pdf->Width), int(pdf->Height));
    // 6 and 18 are three times the modules a new object has, 2 and 6, so the symbol must come out
    // three times the original frame in both directions.
    pdf->SetXModule(6);
    pdf->SetYModule(18);
    setAsDefault(*pdf);

    TCalque layer;
    auto* drawn = dynamic_cast<TBarcode2DData*>(layer.CreateGlyphData(7, 0, 0));
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->BarcodeType, vantu::bc2d_PDF417);
    EXPECT_EQ(drawn->XModule, 6);
    QPoint symbol;
    drawn->GetSymbolSize(symbol);
    EXPECT_EQ(symbol, QPoint(frame.x() * 3, frame.y() * 3)) << "three times the default modules";
    EXPECT_EQ(QPoint(int(drawn->Width), int(drawn->Height)), symbol);
}

TEST_F(ObjectDefaults, TextStylesAreAddedToTheNewText) {
    auto t = TTextData::CreateAt(0, 0);
    t->SetFontName("Courier New");
    t->SetFontSize(14);
    t->FontColor = 0x0000FF;
    t->SetFontStyle(fsBold);
    t->HAlign = 2;
    t->Charset = 1;
    setAsDefault(*t);
    // fsBold gives key 6 the value 1; the zeros in keys 7, 8 and 9 are the styles not set.
    EXPECT_EQ(iniText().toStdString(),
              "[DF_TEXTPROP]\r\n0=1\r\n1=2\r\n2=0\r\n3=Courier New\r\n4=14\r\n"
              "5=clRed\r\n6=1\r\n7=0\r\n8=0\r\n9=0\r\n");

    auto fresh = TTextData::CreateAt(0, 0);
    fresh->SetFontStyle(fsItalic);
    TDefaultPropertiesVisitor reader;
    reader.Mode = 1;
    fresh->Accept(reader);
    // A style key of 0 takes nothing away: the italic set beforehand stays and the stored bold
    // joins it.
    EXPECT_EQ(fresh->FontStyle, fsBold | fsItalic);
    EXPECT_EQ(fresh->FontName, "Courier New");
    EXPECT_EQ(fresh->FontSize, 14);
    EXPECT_EQ(fresh->FontColor, 0x0000FF);
    EXPECT_EQ(fresh->HAlign, 2);
    EXPECT_EQ(fresh->Charset, 1);
}

TEST_F(ObjectDefaults, LinearBarcodeDefaults) {
    auto b = TBarCodeData::CreateAt(0, 0);
    b->SetBarcodeType(vantu::bc_CODE128_Auto);
    b->SetFontName("Arial");
    b->SetFontSize(9);
    b->SetFontStyle(fsUnderline);
    b->SetBarHeight(20);
    b->SetGuardHeight(5);
    b->Ratio.WideRatio = 2.5;
    b->Ratio.NarrowBar = 3;
    setAsDefault(*b);
    TzIniFile ini(iniFile());
    EXPECT_EQ(ini.ReadString("DF_CB1DPROP", "0", ""), "Arial");
    // Underline is the one style set, and it is found under key "4".
    EXPECT_EQ(ini.ReadBool("DF_CB1DPROP", "4", false), true);
    EXPECT_EQ(ini.ReadInteger("DF_CB1DPROP", "8", -1), vantu::bc_CODE128_Auto);
    EXPECT_EQ(ini.ReadInteger("DF_CB1DPROP", "10", -1), 3);

    TCalque layer;
    auto* drawn = dynamic_cast<TBarCodeData*>(layer.CreateGlyphData(6, 0, 0));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->BarcodeType, vantu::bc_CODE128_Auto);
    EXPECT_EQ(drawn->GetFontSize(), 9);
    EXPECT_TRUE(drawn->GetFontStyle() & fsUnderline);
    EXPECT_EQ(drawn->BarHeight, 20);
    EXPECT_EQ(drawn->GuardHeight, 5);
    // 2.5 has an exact binary form, so the way through the ini text can be compared without a
    // tolerance.
    EXPECT_EQ(drawn->Ratio.WideRatio, 2.5);
    EXPECT_EQ(drawn->Ratio.NarrowBar, 3);
    EXPECT_EQ(layer.GetBarcodeTypes(), std::set<vantu::TBarcodeEnum>{vantu::bc_CODE128_Auto});
}
