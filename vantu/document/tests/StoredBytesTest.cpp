// The stored bytes of the text, linear barcode, 2D barcode and picture glyph data, laid out by
// hand from their property tables, and read by Free Pascal's own component-stream reader.
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gTextData.h"

#include "platform/testing/FreePascalPeer.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/tests/ComponentStream.h"
#include "vantu/document/tests/StreamBytes.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::document::testing;

namespace {

// Lists each stream of hex input lines with Free Pascal's reader, one object per line, its
// text lines joined by "; ".
const char kListing[] = R"(
{$mode objfpc}{$H+}
program listing;
uses Classes, SysUtils;
var
  line, joined: string;
  bin: TMemoryStream;
  txt: TStringStream;
  lines: TStringList;
  i: Integer;
  b: Byte;
begin
  while not Eof(Input) do
  begin
    ReadLn(line);
    bin := TMemoryStream.Create;
    txt := TStringStream.Create('');
    lines := TStringList.Create;
    try
      i := 1;
      while i < Length(line) do
      begin
        b := StrToInt('$' + Copy(line, i, 2));
        bin.WriteBuffer(b, 1);
        Inc(i, 2);
      end;
      bin.Position := 0;
      ObjectBinaryToText(bin, txt);
      lines.Text := txt.DataString;
      joined := '';
      for i := 0 to lines.Count - 1 do
        if Trim(lines[i]) <> '' then
        begin
          if joined <> '' then
            joined := joined + '; ';
          joined := joined + Trim(lines[i]);
        end;
      WriteLn(joined);
    finally
      lines.Free;
      txt.Free;
      bin.Free;
    end;
  end;
end.
)";

// The base values as a new object writes them, from the origin to the brush style.
QByteArray pen() {
    return prop("PenColor", ident("clBlack")) + prop("PenMode", ident("pmCopy")) +
           prop("PenStyle", ident("psSolid")) + prop("PenWidth", int8(1));
}

class StoredBytes : public ::testing::Test {
protected:
    vantu::testing::TempHome home;
};

std::unique_ptr<TTextData> text() {
    auto t = TTextData::CreateAt(10, 20);
    t->Lines = QStringList{u"\rHi"_qs, u"\r\u00e9"_qs};
    t->RootVarField = 5;
    t->SetAutosize(false);
    t->Wcoeff = 2.5;
    t->FontName = "Arial";
    t->FontStyle = fsBold | fsItalic;
    t->FontSize = 12;
    t->FontColor = 0xFF;
    t->Charset = 1;
    t->Bordered = true;
    t->DynamicsFieldName = "Name";
    t->Angle = 90;
    t->Height = 20;
    t->Width = 40;
    t->Locked = true;
    t->HAlign = 3;
    t->VAlign = 2;
    return t;
}

QByteArray textBytes() {
    return component(
        "TTextData",
        prop("Hcoeff", ext1()) + prop("Wcoeff", ext2_5()) + prop("Autosize", boolean(false)) +
            prop("FitinWindow", boolean(false)) + prop("CharSpacing", int8(0)) +
            prop("NodeCount", int8(0)) + prop("RootVarField", int8(5)) +
            prop("RootFontIndex", int8(0)) + prop("FontName", string("Arial")) +
            prop("FontStyle", set({"fsBold", "fsItalic"})) + prop("FontSize", int8(12)) +
            prop("FontColor", ident("clRed")) + prop("Charset", ident("DEFAULT_CHARSET")) +
            prop("Bordered", boolean(true)) + prop("DynamicsFieldName", string("Name")) +
            prop("IsClone", boolean(false)) + prop("UseDefault", boolean(true)) +
            prop("Disabled", boolean(false)) + prop("XOrigin", ext10()) + prop("YOrigin", ext20()) +
            prop("Angle", int8(90)) + pen() + prop("BrushColor", int32(0xFFCCFF)) +
            prop("Transparent", boolean(true)) + prop("BrushStyle", ident("bsClear")) +
            prop("Height", ext20()) + prop("Width", ext40()) + prop("Locked", boolean(true)) +
            prop("Text", list(wstring(u"\rHi") + wstring(u"\r\u00e9"))) +
            prop("FontIndices", list()) + prop("FontVarFields", list()) + prop("FontList", list()) +
            prop("HAlign", list(int8(3))) + prop("VAlign", list(int8(2))));
}

std::unique_ptr<TBarCodeData> barcode() {
    auto b = TBarCodeData::CreateAt(10, 20);
    b->SetBarcodeType(bc_CODE39);
    b->BCText = "ABC123";
    b->LayedText = true;
    b->Height = 40;
    b->Width = 100;
    b->DockedText = false;
    b->TextXOrigin = 10;
    b->TextYOrigin = 20;
    b->BarColor = 0xFF0000;
    b->DynamicsFieldName = "Code";
    TTextData& readable = b->GetReadableTextData();
    readable.FontName = "Courier New";
    readable.FontStyle = fsUnderline;
    readable.FontSize = 8;
    return b;
}

QByteArray barcodeBytes() {
    return component(
        "TBarCodeData",
        prop("UseDefault", boolean(true)) + prop("LayedText", boolean(true)) +
            prop("Disabled", boolean(false)) + prop("XOrigin", ext10()) + prop("YOrigin", ext20()) +
            pen() + prop("BrushColor", ident("clWhite")) + prop("Transparent", boolean(false)) +
            prop("BrushStyle", ident("bsClear")) + prop("Angle", int8(0)) +
            prop("Height", ext40()) + prop("Width", ext100()) + prop("Ratio.NarrowBar", int8(2)) +
            prop("Ratio.WideBar", int8(6)) + prop("Ratio.NarrowSpace", int8(2)) +
            prop("Ratio.WideSpace", int8(6)) + prop("Ratio.WideRatio", ext3()) +
            prop("Ratio.UseWideRatio", boolean(true)) +
            prop("Ratio.SpaceEqualsBar", boolean(true)) + prop("BarcodeType", ident("bc_CODE39")) +
            prop("CheckDigit", ident("ckdNone")) + prop("BarHeight", ext50()) +
            prop("BCText", string("ABC123")) + prop("UseVisualText", boolean(false)) +
            prop("DispModule", int8(2)) + prop("GuardHeight", ext6()) +
            prop("SeparatorHeight", int8(1)) + prop("ShowReadableText", boolean(true)) +
            prop("DockedText", boolean(false)) + prop("SpaceEqualsBar", boolean(false)) +
            prop("TextHeight", ext12()) + prop("TextXOrigin", ext10()) +
            prop("TextYOrigin", ext20()) + prop("TextAngle", int8(0)) +
            prop("BarColor", ident("clBlue")) + prop("FontName", string("Courier New")) +
            prop("FontStyle", set({"fsUnderline"})) + prop("FontSize", int8(8)) +
            prop("FontColor", ident("clBlack")) + prop("Charset", ident("ANSI_CHARSET")) +
            prop("DynamicsFieldName", string("Code")) +
            // Both alignments are lists of one integer, always written.
            prop("BCTextHAlign", bytes({0x01, 0x02, 0x05, 0x00})) +
            prop("BCTextVAlign", list(int8(0))));
}

std::unique_ptr<TBarcode2DData> barcode2D() {
    auto d = TBarcode2DData::CreateAt(10, 20);
    d->SetBarcodeType(bc2d_MAXICODE);
    d->SetZipCode("75001");
    d->Height = 40;
    d->Width = 100;
    d->DynamicsFieldName = "Parcel";
    d->BarColor = 0x800000;
    d->useDefault = true;
    return d;
}

QByteArray barcode2DBytes() {
    return component(
        "TBarcode2DData",
        prop("Disabled", boolean(false)) + prop("XOrigin", ext10()) + prop("YOrigin", ext20()) +
            pen() + prop("BrushColor", ident("clWhite")) + prop("Transparent", boolean(false)) +
            prop("BrushStyle", ident("bsClear")) + prop("Angle", int8(0)) +
            prop("Height", ext40()) + prop("Width", ext100()) +
            prop("BarcodeType", ident("bc2d_MAXICODE")) + prop("XModule", int8(8)) +
            prop("YModule", int8(8)) + prop("Data", string("Barcode 2D")) + prop("Ratio", ext1()) +
            prop("SecurityLevel", int8(2)) + prop("Truncated", boolean(false)) +
            prop("Columns", int8(10)) + prop("Rows", int8(10)) + prop("ECCLevel", int8(0)) +
            prop("Classe", string("001")) + prop("CountryCode", string("033")) +
            prop("ZipCode", string("075001")) + prop("DynamicsFieldName", string("Parcel")) +
            prop("BarColor", ident("clNavy")) + prop("useDefault", boolean(true)));
}

std::unique_ptr<TBitmapData> picture() {
    auto p = TBitmapData::CreateAt(10, 20);
    p->SetLinkedFile(true);
    p->PathFileName = "C:\\Pictures\\logo.bmp";
    p->UseDefault = false;
    p->Height = 30;
    p->Width = 40;
    p->Angle = 180;
    p->InitialWidth = 40;
    p->InitialHeight = 30;
    p->DynamicsFieldName = "Logo";
    p->ReverseVideo = true;
    p->MirrorHV = true;
    p->Ratio = 2.5;
    p->ContrastPercent = -20;
    p->BrightnessValue = 300;
    p->StretchCoeffX = 2.5;
    p->SetTruncRect(QRect(0, 0, 40, 30));
    p->RealSize = true;
    p->NbPixel = 8;
    p->DitherMethod = 1;
    return p;
}

QByteArray pictureBytes() {
    return component("TBitmapData",
                     prop("IsMetaFile", boolean(false)) + prop("LinkedFile", boolean(true)) +
                         prop("UseDefault", boolean(false)) + prop("Disabled", boolean(false)) +
                         prop("XOrigin", ext10()) + prop("YOrigin", ext20()) + pen() +
                         prop("BrushColor", int32(0xFFCCFF)) + prop("Transparent", boolean(true)) +
                         prop("BrushStyle", ident("bsClear")) + prop("Height", ext30()) +
                         prop("Width", ext40()) + prop("Angle", int16(180)) +
                         prop("InitialWidth", ext40()) + prop("InitialHeight", ext30()) +
                         prop("DynamicsFieldName", string("Logo")) +
                         prop("ReverseVideo", boolean(true)) + prop("Mirror", boolean(false)) +
                         prop("MirrorH", boolean(true)) + prop("MirrorV", boolean(true)) +
                         prop("Proportional", boolean(true)) + prop("Acquire", boolean(false)) +
                         prop("Opaque", boolean(false)) + prop("Ratio", ext2_5()) +
                         prop("ContrastPercent", int8(-20)) + prop("BrightnessValue", int16(300)) +
                         prop("StretchCoeffX", ext2_5()) + prop("StretchCoeffY", ext1()) +
                         prop("TruncRectLeft", int8(0)) + prop("TruncRectRight", int8(40)) +
                         prop("TruncRectTop", int8(0)) + prop("TruncRectBottom", int8(30)) +
                         prop("RealSize", boolean(true)) + prop("NbPixel", int8(8)) +
                         prop("DitherMethod", int8(1)) +
                         prop("PathFileName", list(string("C:\\Pictures\\logo.bmp"))));
}

} // namespace

TEST_F(StoredBytes, TextData) {
    EXPECT_EQ(written(*text()).toHex(' '), textBytes().toHex(' '));
}

TEST_F(StoredBytes, LinearBarcodeData) {
    EXPECT_EQ(written(*barcode()).toHex(' '), barcodeBytes().toHex(' '));
}

TEST_F(StoredBytes, TwoDimensionalBarcodeData) {
    EXPECT_EQ(written(*barcode2D()).toHex(' '), barcode2DBytes().toHex(' '));
}

TEST_F(StoredBytes, PictureData) {
    EXPECT_EQ(written(*picture()).toHex(' '), pictureBytes().toHex(' '));
}

// Free Pascal's reader finds in the hand-made streams the properties and values of the tables.
TEST_F(StoredBytes, FreePascalReadsTheSameValues) {
    const QStringList input = {
        QString::fromLatin1(textBytes().toHex()), QString::fromLatin1(barcodeBytes().toHex()),
        QString::fromLatin1(barcode2DBytes().toHex()), QString::fromLatin1(pictureBytes().toHex())};
    const QStringList expected = {
        // text
        "object TTextData; Hcoeff =  1.00000000000000000000E+0000; "
        "Wcoeff =  2.50000000000000000000E+0000; Autosize = False; FitinWindow = False; "
        "CharSpacing = 0; NodeCount = 0; RootVarField = 5; RootFontIndex = 0; "
        "FontName = 'Arial'; FontStyle = [fsBold, fsItalic]; FontSize = 12; "
        "FontColor = clRed; Charset = DEFAULT_CHARSET; Bordered = True; "
        "DynamicsFieldName = 'Name'; IsClone = False; UseDefault = True; Disabled = False; "
        "XOrigin =  1.00000000000000000000E+0001; YOrigin =  2.00000000000000000000E+0001; "
        "Angle = 90; PenColor = clBlack; PenMode = pmCopy; PenStyle = psSolid; PenWidth = 1; "
        "BrushColor = 16764159; Transparent = True; BrushStyle = bsClear; "
        "Height =  2.00000000000000000000E+0001; Width =  4.00000000000000000000E+0001; "
        "Locked = True; Text = (; #13'Hi'; #13#233; ); FontIndices = (  ); "
        "FontVarFields = (  ); FontList = (  ); HAlign = (; 3; ); VAlign = (; 2; ); end",
        // bar
        "object TBarCodeData; UseDefault = True; LayedText = True; Disabled = False; "
        "XOrigin =  1.00000000000000000000E+0001; YOrigin =  2.00000000000000000000E+0001; "
        "PenColor = clBlack; PenMode = pmCopy; PenStyle = psSolid; PenWidth = 1; "
        "BrushColor = clWhite; Transparent = False; BrushStyle = bsClear; Angle = 0; "
        "Height =  4.00000000000000000000E+0001; Width =  1.00000000000000000000E+0002; "
        "Ratio.NarrowBar = 2; Ratio.WideBar = 6; Ratio.NarrowSpace = 2; Ratio.WideSpace = 6; "
        "Ratio.WideRatio =  3.00000000000000000000E+0000; Ratio.UseWideRatio = True; "
        "Ratio.SpaceEqualsBar = True; BarcodeType = bc_CODE39; CheckDigit = ckdNone; "
        "BarHeight =  5.00000000000000000000E+0001; BCText = 'ABC123'; "
        "UseVisualText = False; DispModule = 2; GuardHeight =  6.00000000000000000000E+0000; "
        "SeparatorHeight = 1; ShowReadableText = True; DockedText = False; "
        "SpaceEqualsBar = False; TextHeight =  1.20000000000000000000E+0001; "
        "TextXOrigin =  1.00000000000000000000E+0001; "
        "TextYOrigin =  2.00000000000000000000E+0001; TextAngle = 0; BarColor = clBlue; "
        "FontName = 'Courier New'; FontStyle = [fsUnderline]; FontSize = 8; "
        "FontColor = clBlack; Charset = ANSI_CHARSET; DynamicsFieldName = 'Code'; "
        "BCTextHAlign = (; 5; ); BCTextVAlign = (; 0; ); end",
        // 2d
        "object TBarcode2DData; Disabled = False; XOrigin =  1.00000000000000000000E+0001; "
        "YOrigin =  2.00000000000000000000E+0001; PenColor = clBlack; PenMode = pmCopy; "
        "PenStyle = psSolid; PenWidth = 1; BrushColor = clWhite; Transparent = False; "
        "BrushStyle = bsClear; Angle = 0; Height =  4.00000000000000000000E+0001; "
        "Width =  1.00000000000000000000E+0002; BarcodeType = bc2d_MAXICODE; XModule = 8; "
        "YModule = 8; Data = 'Barcode 2D'; Ratio =  1.00000000000000000000E+0000; "
        "SecurityLevel = 2; Truncated = False; Columns = 10; Rows = 10; ECCLevel = 0; "
        "Classe = '001'; CountryCode = '033'; ZipCode = '075001'; "
        "DynamicsFieldName = 'Parcel'; BarColor = clNavy; useDefault = True; end",
        // pic
        "object TBitmapData; IsMetaFile = False; LinkedFile = True; UseDefault = False; "
        "Disabled = False; XOrigin =  1.00000000000000000000E+0001; "
        "YOrigin =  2.00000000000000000000E+0001; PenColor = clBlack; PenMode = pmCopy; "
        "PenStyle = psSolid; PenWidth = 1; BrushColor = 16764159; Transparent = True; "
        "BrushStyle = bsClear; Height =  3.00000000000000000000E+0001; "
        "Width =  4.00000000000000000000E+0001; Angle = 180; "
        "InitialWidth =  4.00000000000000000000E+0001; "
        "InitialHeight =  3.00000000000000000000E+0001; DynamicsFieldName = 'Logo'; "
        "ReverseVideo = True; Mirror = False; MirrorH = True; MirrorV = True; "
        "Proportional = True; Acquire = False; Opaque = False; "
        "Ratio =  2.50000000000000000000E+0000; ContrastPercent = -20; "
        "BrightnessValue = 300; StretchCoeffX =  2.50000000000000000000E+0000; "
        "StretchCoeffY =  1.00000000000000000000E+0000; TruncRectLeft = 0; "
        "TruncRectRight = 40; TruncRectTop = 0; TruncRectBottom = 30; RealSize = True; "
        "NbPixel = 8; DitherMethod = 1; PathFileName = (; 'C:\\Pictures\\logo.bmp'; ); end",
    };
    const char* names[] = {"text", "linear barcode", "2D barcode", "picture"};
    vantu::testing::ExpectFreePascalPrints(kListing, input, expected, [&](const QString& line) {
        return std::string(names[input.indexOf(line)]);
    });
}

// Our reader takes the hand-made streams back to objects that write them again unchanged.
TEST_F(StoredBytes, ReadBackAndWrittenAgain) {
    EXPECT_EQ(written(*readBack<TTextData>(textBytes())), textBytes());
    EXPECT_EQ(written(*readBack<TBarCodeData>(barcodeBytes())), barcodeBytes());
    EXPECT_EQ(written(*readBack<TBarcode2DData>(barcode2DBytes())), barcode2DBytes());
    EXPECT_EQ(written(*readBack<TBitmapData>(pictureBytes())), pictureBytes());
}
