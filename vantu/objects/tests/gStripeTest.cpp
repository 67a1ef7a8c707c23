// The magnetic stripe: its band on the card, the tracks written between their tags, print
// values split by track, and track values that would carry encoder commands.
#include "ShapeFixtures.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "platform/testing/TempHome.h"
#include "testing/RecordingPrinter.h"
#include "vantu/document/gStripeData.h"
#include "vantu/objects/gStripe.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::testing::TRecordingPrinter;

namespace {

// Checks the magnetic stripe glyph from data made here, through its geometry, the text it sends
// for each encoded track and the values it splits out of one print string. A track is written only
// when its Encode flag is set, with its text taken from the data or from the print value. The
// origin (5,5) is deliberately unlike the stripe's fixed place, so a glyph that followed it would
// fail.
std::unique_ptr<TStripeData> stripe() {
    auto D = TStripeData::CreateAt(5, 5);
    D->Width = 320;
    return D;
}

// Keeps only the text calls, since font changes are recorded in the same list. Without a second
// argument the default tags apply, such as "~2;" and "?" around track 2.
QStringList texts(TStripe& S, const TTrackTags& Tags = {}) {
    TRecordingPrinter P;
    S.PrintTracks(P, Tags);
    QStringList T;
    for (const QString& C : P.Calls)
        if (C.startsWith(QStringLiteral("TextOut")))
            T << C;
    return T;
}

} // namespace

TEST(Stripe, LiesAcrossTheCardFourMillimetresDownAndIsNeverPicked) {
    auto D = stripe();
    TStripe S(D.get());
    EXPECT_DOUBLE_EQ(S.XOrigin, 0);
    EXPECT_DOUBLE_EQ(S.YOrigin, TenthMMToPixel(40));
    EXPECT_DOUBLE_EQ(S.Width, 320);
    EXPECT_DOUBLE_EQ(S.Height, TenthMMToPixel(120));
    EXPECT_EQ(S.BrushColor, 0x021220);
    EXPECT_FALSE(S.HitTest(100, 30));
    EXPECT_FALSE(S.IntersectsRect({-10, -10, 1000, 1000}));
}

TEST(Stripe, TracksBetweenTheirTags) {
    auto D = stripe();
    TStripe S(D.get());
    EXPECT_TRUE(texts(S).isEmpty()) << "no track encoded";

    D->EncodeT2 = true;
    D->DataTrackT2 = QStringLiteral("1234");
    D->Notify();
    EXPECT_EQ(texts(S), QStringList{QStringLiteral("TextOut 0 60 ~2;1234?")});

    // "Use Same": track 1's tags for every track, the track's digit after the begin tag.
    D->EncodeT3 = true;
    D->DynamicFieldT3 = QStringLiteral("Badge");
    D->Notify();
    // The separator U+00FE closes each track's part, so the first two are empty and 987 goes to
    // track 3. Track 2 still writes its fixed 1234.
    S.SetVariableValue(QStringLiteral("\u00fe\u00fe987\u00fe"));
    TTrackTags Same;
    Same.UseSame = true;
    // The two characters \E are written out as the escape character 27. Track 2 therefore becomes
    // escape, "%", its digit 2, the value 1234 and the end tag "!".
    Same.Begin[0] = QStringLiteral("\\E%");
    Same.End[0] = QStringLiteral("!");
    Same.Font[0] = QStringLiteral("Courier");
    const QString Esc(QChar(27));
    EXPECT_EQ(texts(S, Same), (QStringList{QStringLiteral("TextOut 0 60 ") + Esc + "%21234!",
                                           QStringLiteral("TextOut 0 90 ") + Esc + "%3987!"}));
    TRecordingPrinter P;
    S.PrintTracks(P, Same);
    EXPECT_EQ(P.Texts.back().Font, QStringLiteral("Courier"));
}

TEST(Stripe, EachTrackWritesInItsOwnFont) {
    auto D = stripe();
    D->EncodeT1 = D->EncodeT3 = true;
    D->DataTrackT1 = QStringLiteral("A");
    D->DataTrackT3 = QStringLiteral("C");
    TStripe S(D.get());
    // Font is indexed from 0, so entries 0 and 2 belong to tracks 1 and 3. Each recorded text
    // carries the font in force when it was written.
    TTrackTags Tags;
    Tags.Font[0] = QStringLiteral("OCR-B");
    Tags.Font[2] = QStringLiteral("Courier");
    TRecordingPrinter P;
    S.PrintTracks(P, Tags);
    EXPECT_EQ(P.Calls.first(), QStringLiteral("SetFontName "));
    ASSERT_EQ(P.Texts.size(), 2u);
    EXPECT_EQ(P.Texts[0].Font, QStringLiteral("OCR-B"));
    EXPECT_EQ(P.Texts[1].Font, QStringLiteral("Courier"));
}

TEST(Stripe, ValuesCarryingEncoderCommandsAreNotWritten) {
    vantu::testing::TempHome Home;
    auto D = stripe();
    D->EncodeT1 = D->EncodeT2 = true;
    D->DynamicFieldT1 = QStringLiteral("Card");
    D->DynamicFieldT2 = QStringLiteral("Name");
    TStripe S(D.get());
    S.SetVariableValue(QStringLiteral("12\u001b~3;99\u00feAB?C\u00fe\u00fe"));
    EXPECT_TRUE(texts(S).isEmpty());
    QFile Log(ErrorLogFileName());
    ASSERT_TRUE(Log.open(QIODevice::ReadOnly));
    const QByteArray Text = Log.readAll();
    // One entry per refused track; the exact count needs a log with no other entries of this
    // level.
    EXPECT_EQ(Text.count("Level=Continuable"), 2) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Track 1 (field Card)")) << Text.toStdString();
}

TEST(Stripe, PrintValuesSplitByTrack) {
    auto D = stripe();
    TStripe S(D.get());
    S.SetVariableValue(QStringLiteral("A\u00feB\u00feC\u00fe"));
    EXPECT_EQ(S.MergedValue[0], QStringLiteral("A"));
    EXPECT_EQ(S.MergedValue[1], QStringLiteral("B"));
    EXPECT_EQ(S.MergedValue[2], QStringLiteral("C"));
    // Merging replaces only the parts that are not empty: the X changes track 2, while A and C
    // stay. SetVariableValue replaces them all, which is why the A is gone after the last call.
    S.MergeVariableValue(QStringLiteral("\u00feX\u00fe\u00fe"));
    EXPECT_EQ(S.MergedValue[0], QStringLiteral("A"));
    EXPECT_EQ(S.MergedValue[1], QStringLiteral("X"));
    EXPECT_EQ(S.MergedValue[2], QStringLiteral("C"));
    S.SetVariableValue(QStringLiteral("only"));
    EXPECT_EQ(S.MergedValue[0], QString()); // no separator: no value
}
