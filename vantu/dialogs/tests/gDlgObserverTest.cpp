/*
 * Exercises the observers that sit between a dialog and a document object. NewObserver opens one
 * on an object, edits go into the observer's own fields, and Commit writes them to the object and
 * leaves in ChangedProperties the flags of what differed. Restore brings back the values the
 * object had when the observer was opened, so objects are prepared before NewObserver is called.
 * Barcode symbologies chosen by name are the exception: they reach the object without waiting for
 * Commit. Every test builds its own object, so none depends on another.
 */
#include "vantu/dialogs/gDlgObserver.h"
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/document/gFont.h"
#include "vantu/document/gGS1AI.h"

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::document;

namespace {

// With no Data the text is left as CreateAt made it, because SetBCText is not called at all. The
// type goes in first, so SetBCText already runs under the wanted symbology.
std::unique_ptr<TBarCodeData> barcode(TBarcodeEnum Type, const QString& Data = {}) {
    auto b = TBarCodeData::CreateAt(100, 200);
    b->SetBarcodeType(Type);
    if (!Data.isEmpty())
        b->SetBCText(Data);
    return b;
}
} // namespace

TEST(Observers, AnglesSnapToQuarterTurns) {
    // The pairs sit on both sides of each switching point. The halfway angle goes up: 44 gives 0
    // but 45 gives 90. From 315 on the next quarter would be 360, which is written as 0, and a
    // small negative angle such as -10 also ends at 0.
    const std::pair<int, int> cases[] = {{44, 0},    {45, 90},   {134, 90}, {135, 180}, {224, 180},
                                         {225, 270}, {314, 270}, {315, 0},  {359, 0},   {-10, 0}};
    auto rect = TRectData::CreateAt(0, 0);
    auto obs = NewObserver<TDlgRectObs>(*rect);
    for (auto [given, snapped] : cases) {
        obs->SetAngle(given);
        EXPECT_EQ(obs->Angle, snapped) << given;
    }
}

TEST(Observers, OnlyWhatChangedRaisesItsFlag) {
    auto rect = TRectData::CreateAt(10, 20);
    rect->Width = 100;
    rect->Height = 50;
    auto obs = NewObserver<TDlgRectObs>(*rect);
    obs->PenColor = 0x0000FF;
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(rect->ChangedProperties, cfPen);
    EXPECT_EQ(rect->PenColor, 0x0000FF);
    // The second Commit compares with what the first one left and starts its flags afresh: cfPen
    // must be gone, and only the brush and the width (100 to 120) may show.
    obs->BrushColor = 0x00FFFF;
    obs->Width = 120;
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(rect->ChangedProperties, cfBrush | cfSize);
    EXPECT_FALSE(rect->Transparent);
    // Transparency travels in the brush colour and has no flag of its own. This value turns
    // Transparent on and still raises only cfBrush.
    obs->BrushColor = TransparentColor;
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(rect->ChangedProperties, cfBrush);
    EXPECT_TRUE(rect->Transparent);
}

TEST(Observers, LockedObjectsAreNeverWritten) {
    auto rect = TRectData::CreateAt(10, 20);
    auto obs = NewObserver<TDlgRectObs>(*rect);
    // The lock comes after the observer is opened, so it is Commit that has to notice it and
    // return false.
    rect->Lock();
    obs->PenColor = 0x00FF00;
    EXPECT_FALSE(obs->Commit());
    EXPECT_NE(rect->PenColor, 0x00FF00);
    // Changing the pen behind the observer's back makes a write by Restore visible. Without this
    // line the pen would still hold its opening value, and a Restore that ignored the lock would
    // pass unnoticed.
    rect->PenColor = 0x123456;
    obs->Restore();
    EXPECT_EQ(rect->PenColor, 0x123456);
}

TEST(Observers, RestorePutsTheOpeningStateBack) {
    auto line = TLineData::CreateAt(5, 5);
    line->Width = 40;
    const double x = line->XOrigin, visual = line->VisualXOrigin;
    const int32_t pen = line->PenWidth;
    auto obs = NewObserver<TDlgLineObs>(*line);
    obs->PenWidth = pen + 6;
    // The visual position and XOrigin may differ, but they move by the same distance: 80 more on
    // one is 80 more on the other. The test therefore compares shifts and not fixed coordinates.
    obs->SetVisualX(visual + 80);
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(line->PenWidth, pen + 6);
    EXPECT_EQ(line->XOrigin, x + 80);
    EXPECT_EQ(line->ChangeCode, ccMoved);
    obs->Restore();
    EXPECT_EQ(line->PenWidth, pen);
    EXPECT_EQ(line->XOrigin, x);
}

TEST(Observers, FontDialogTextsOfTheStyle) {
    auto text = TTextData::CreateAt(0, 0);
    // Only bold and italic have a text here. With neither bit set the text is "Normal", yet
    // underline alone gives an empty text, as it matches none of the names.
    const std::pair<int64_t, const char*> cases[] = {{fsBold | fsItalic, "Bold Italic"},
                                                     {fsItalic, "Italic"},
                                                     {fsBold, "Bold"},
                                                     {0, "Normal"},
                                                     {fsUnderline, ""}};
    for (auto [style, shown] : cases) {
        text->FontStyle = style;
        auto obs = NewObserver<TDlgTextObs>(*text);
        EXPECT_EQ(obs->GetFontStyleText(), shown) << style;
    }
    text->FontStyle = fsBold;
    // A mixed mark outweighs the bits: fsBold alone would read "Bold", but with italic undecided
    // no single name is right.
    text->MixedItalic = true;
    EXPECT_EQ(NewObserver<TDlgTextObs>(*text)->GetFontStyleText(), "");
    // Picking a style keeps the underline and clears the mixed marks.
    text->FontStyle = fsUnderline;
    auto obs = NewObserver<TDlgTextObs>(*text);
    // Style names are matched without regard to case.
    obs->SetFontStyleText(QStringLiteral("bold italic"));
    EXPECT_EQ(obs->FontStyle, fsUnderline | fsBold | fsItalic);
    EXPECT_FALSE(obs->Mixed[5]);
    // An unknown style name is ignored without an error, and the style picked before it stands.
    obs->SetFontStyleText(QStringLiteral("Heavy"));
    EXPECT_EQ(obs->FontStyle, fsUnderline | fsBold | fsItalic);
    // An empty name or size keeps the object's; a size that is no number is refused.
    obs->SetFontNameText(QString());
    obs->SetFontSizeText(QString());
    EXPECT_EQ(obs->FontName, text->FontName);
    EXPECT_THROW(obs->SetFontSizeText(QStringLiteral("abc")), EVantuError);
}

TEST(Observers, PictureOfWidthZeroGetsStretchOne) {
    auto picture = TBitmapData::CreateAt(0, 0);
    // With a width of 0 the X coefficient falls from 3 to 1 on Commit, while Y keeps its 2 because
    // the height is 40. The correction is not an edit, so no flag is raised.
    picture->Width = 0;
    picture->Height = 40;
    picture->StretchCoeffX = 3;
    picture->StretchCoeffY = 2;
    auto obs = NewObserver<TDlgImgObs>(*picture);
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(picture->StretchCoeffX, 1);
    EXPECT_EQ(picture->StretchCoeffY, 2);
    EXPECT_EQ(picture->ChangedProperties, 0u);
}

TEST(Observers, NewPictureFileTakesNoVariableNameNorSizeFromTheDialog) {
    vantu::testing::TempHome home;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = home.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(image.save(file));
    auto picture = TBitmapData::CreateAt(0, 0);
    auto obs = NewObserver<TDlgImgObs>(*picture);
    // A changed FileName makes this Commit a picture change, reported as ccPictureFile. The field
    // name and the 999 set below are then dropped, while Mirror is still taken over.
    obs->FileName = file;
    obs->DynamicsFieldName = QStringLiteral("Photo");
    obs->InitialWidth = 999;
    obs->Mirror = true;
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(picture->ChangeCode, ccPictureFile);
    EXPECT_EQ(picture->PathFileName, file);
    EXPECT_TRUE(picture->Mirror);
    EXPECT_EQ(picture->DynamicsFieldName, "");
    EXPECT_NE(picture->InitialWidth, 999);
}

TEST(Observers, ChoosingASymbologyAppliesAtOnceAndCancelRestoresIt) {
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto obs = NewObserver<TDlgBarCodeObs>(*b);
    // No Commit is called in this test: the object has its new type as soon as the name is chosen,
    // so Cancel needs Restore to undo it.
    obs->SetSymbologyByName(QStringLiteral("Code 39"));
    EXPECT_EQ(b->BarcodeType, bc_CODE39);
    EXPECT_TRUE(obs->SymbologyChanged);
    obs->SetSymbologyByName(QStringLiteral("No such code"));
    EXPECT_EQ(b->BarcodeType, bc_CODE39);
    obs->Restore();
    EXPECT_EQ(b->BarcodeType, bc_EAN13);
    // An empty name is ignored like an unknown one, and the observer's own type is back at EAN-13
    // after Restore.
    obs->SetSymbologyByName(QString());
    EXPECT_EQ(obs->BarcodeType, bc_EAN13);
}

TEST(Observers, CheckDigitMethodsFollowTheSymbology) {
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto obs = NewObserver<TDlgBarCodeObs>(*b);
    EXPECT_EQ(obs->GetCheckDigitName(), "Modulo 10");
    // EAN-13's method is not Code 93's: the new symbology's own stands.
    obs->SetSymbologyByName(QStringLiteral("Code 93"));
    EXPECT_EQ(obs->GetCheckDigitName(), "Modulo 47 (C-K)");
    // A method that the current symbology does not offer is ignored: Code 93 keeps Modulo 47, and
    // further down Code 39 keeps Modulo 43 when "Recursive" is asked for.
    obs->SetCheckDigitByName(QStringLiteral("Modulo 10"));
    EXPECT_EQ(obs->CheckDigit, ckdModulo47);
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(b->CheckDigit, ckdModulo47);
    obs->SetSymbologyByName(QStringLiteral("RSS14"));
    EXPECT_EQ(obs->GetCheckDigitName(), "Modulo 79");
    obs->SetSymbologyByName(QStringLiteral("Code 39"));
    obs->SetCheckDigitByName(QStringLiteral("Modulo 43"));
    EXPECT_EQ(obs->CheckDigit, ckdModulo43);
    obs->SetCheckDigitByName(QStringLiteral("Recursive"));
    EXPECT_EQ(obs->CheckDigit, ckdModulo43);
}

TEST(Observers, Ean128DataIsShownBracketedAndStoredEncoded) {
    auto b = barcode(bc_EAN128);
    auto obs = NewObserver<TDlgBarCodeObs>(*b);
    obs->BCText = QStringLiteral("(10)ABC(21)X7");
    ASSERT_TRUE(obs->IsValidData(obs->BCText));
    EXPECT_FALSE(obs->IsValidData(QStringLiteral("(04)12")));
    ASSERT_TRUE(obs->Commit());
    EXPECT_FALSE(b->BCText.contains(QLatin1Char('(')));
    // The brackets are only for reading. The stored text has to split into application identifiers
    // without them, and a fresh observer on the same object has to build the bracketed form again.
    TAIArray items;
    ASSERT_TRUE(ParseFNC1AIs(b->BCText, items));
    EXPECT_EQ(NewObserver<TDlgBarCodeObs>(*b)->BCText, "(10)ABC(21)X7");
    EXPECT_TRUE(b->ChangedProperties & cfReadable);
}

TEST(Observers, UnchangedBarcodeRaisesOnlyThePositionFlag) {
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto obs = NewObserver<TDlgBarCodeObs>(*b);
    ASSERT_TRUE(obs->Commit());
    // A barcode raises cfPosition even when nothing was edited, unlike the picture above, whose
    // Commit without edits leaves 0. Code that reads the flags cannot take cfPosition as proof of
    // a move.
    EXPECT_EQ(b->ChangedProperties, cfPosition);
    obs->SetBarHeight(80);
    obs->SetNarrowBar(4);
    ASSERT_TRUE(obs->Commit());
    EXPECT_EQ(b->BarHeight, 80);
    EXPECT_EQ(b->Ratio.NarrowBar, 4);
    // The height follows the bars, so the size flag comes too.
    EXPECT_EQ(b->ChangedProperties, cfPosition | cfSize | cfBarHeight | cfRatio);
}

TEST(Observers, TwoDimensionalDefaultsOfEachSymbology) {
    auto b = TBarcode2DData::CreateAt(0, 0);
    auto obs = NewObserver<TDlgBarCode2DObs>(*b);
    obs->SetSymbologyDefaults(bc2d_MAXICODE);
    EXPECT_EQ(obs->SecurityLevel, 2);
    EXPECT_EQ(obs->Classe, "001");
    EXPECT_EQ(obs->CountryCode, "033");
    EXPECT_EQ(obs->ZipCode, "066600");
    // Defaults replace those of the symbology before: the zip code that MaxiCode filled in must be
    // empty again for Code 16K.
    obs->SetSymbologyDefaults(bc2d_CODE16K);
    EXPECT_EQ(obs->XModule, 3);
    EXPECT_EQ(obs->YModule, 20);
    EXPECT_EQ(obs->Rows, 2);
    EXPECT_EQ(obs->ZipCode, "");
    obs->SetSymbologyByName(QStringLiteral("PDF 417"));
    EXPECT_EQ(obs->BarcodeType, bc2d_PDF417);
    // "QR" is not a name the observer accepts, so PDF 417 stays selected and nothing is thrown.
    obs->SetSymbologyByName(QStringLiteral("QR"));
    EXPECT_EQ(obs->BarcodeType, bc2d_PDF417);
}
