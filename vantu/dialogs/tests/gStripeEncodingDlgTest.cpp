/*
 * Checks the stripe encodings at two levels: the free functions that give each track's limit and
 * allowed characters, and the dialog that applies those rules to three track edits. Stripe data
 * enters the dialog through LoadEncoding and, after OK, leaves it through GetEncoding and StoreIn,
 * which writes into the same stripe object. The encoder's macro goes another way: the dialog reads
 * it from the settings while it is built and writes it to the ini file on OK. The free functions
 * count tracks from 1, while the dialog's control arrays start at 0.
 */
#include "vantu/dialogs/gStripeEncoding_Dg.h"
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/document/gStripeData.h"

#include "common/zVntIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

// A length of 0 does not tell whether a track can be used. Under emUser it goes with an enabled
// track and means no limit, while under emJIS2 it goes with tracks 2 and 3 being disabled, so both
// functions have to be asked.
TEST(StripeEncoding, TrackLimitsByEncoding) {
    struct Case {
        TEncodingMode mode;
        int32_t length[3];
        bool enabled[3];
    };
    const Case cases[] = {{emISO, {79, 40, 107}, {true, true, true}},
                          {emJIS2, {69, 0, 0}, {true, false, false}},
                          {emUser, {0, 0, 0}, {true, true, true}}};
    for (const Case& c : cases)
        for (int32_t t = 1; t <= 3; ++t) {
            EXPECT_EQ(TrackMaxLength(c.mode, t), c.length[t - 1]) << c.mode << " " << t;
            EXPECT_EQ(TrackEnabled(c.mode, t), c.enabled[t - 1]) << c.mode << " " << t;
        }
}

TEST(StripeEncoding, CharactersEachTrackTakes) {
    // Track 1 takes the space (not the control code 20); tracks 2 and 3 "0" to "?".
    const QString track1 = QStringLiteral(" #$%()-./0123456789=?ABCDEFGHIJKLMNOPQRSTUVWXYZ^");
    const QString track23 = QStringLiteral("0123456789:;<=>?");
    // Character 8 is the backspace: it has to pass on each track, or the key could no longer
    // delete anything in an edit that filters its key presses.
    for (char16_t c = 1; c < 128; ++c) {
        const QChar k(c);
        for (const TEncodingMode mode : {emISO, emJIS2}) {
            EXPECT_EQ(TrackAccepts(mode, 1, k), c == 8 || track1.contains(k)) << int(c);
            EXPECT_EQ(TrackAccepts(mode, 2, k), c == 8 || track23.contains(k)) << int(c);
            // Under emJIS2 track 3 is disabled, yet it answers with the same character set:
            // TrackAccepts does not depend on TrackEnabled.
            EXPECT_EQ(TrackAccepts(mode, 3, k), c == 8 || track23.contains(k)) << int(c);
        }
        EXPECT_TRUE(TrackAccepts(emUser, 1, k));
    }
    // This 20 is decimal, a control code; the space is 32, which is 20 only in hexadecimal.
    EXPECT_FALSE(TrackAccepts(emISO, 1, QChar(20)));
}

namespace {

// The variable boxes put the "<None>" choice before these names, so "Holder" is at index 2 there;
// the font boxes have no such entry, so "Arial" is at index 1.
class StripeEncodingDialog : public DialogTest {
protected:
    const QStringList names{QStringLiteral("Account"), QStringLiteral("Holder")};
    const QStringList fonts{QStringLiteral("Courier New"), QStringLiteral("Arial")};
};

} // namespace

TEST_F(StripeEncodingDialog, JisDisablesTracksTwoAndThreeAndTypingKeepsToTheEncoding) {
    TStripeEncoding_dg d(nullptr, names, fonts);
    d.show();
    d.rbJIS->click();
    EXPECT_EQ(d.edTrack[0]->maxLength(), 69);
    // These are array indexes, so 1 and 2 stand for the second and third tracks.
    for (int t : {1, 2})
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.chbEncode[t], d.cbVariable[t], d.edTrack[t], d.lblData[t], d.lblVariable[t]})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Keys are sent one by one, so the filter judges each character: "a" and "b" are dropped
    // because track 1 takes capitals only, and " C1?" remains.
    QTest::keyClicks(d.edTrack[0], QStringLiteral("ab C1?"));
    EXPECT_EQ(d.edTrack[0]->text(), QStringLiteral(" C1?"));
    QTest::keyClick(d.edTrack[0], Qt::Key_Backspace);
    EXPECT_EQ(d.edTrack[0]->text(), QStringLiteral(" C1"));
    d.rbUser->click();
    EXPECT_TRUE(d.edTrack[1]->isEnabled());
    // The user encoding takes any character, and the switch keeps the text already there, so "ab"
    // is added to " C1".
    QTest::keyClicks(d.edTrack[0], QStringLiteral("ab"));
    EXPECT_EQ(d.edTrack[0]->text(), QStringLiteral(" C1ab"));
    d.rbISO->click();
    EXPECT_EQ(d.edTrack[2]->maxLength(), 107);
    // Track 2 takes "0" to "?", which includes ";" but not "A", so "1A;" leaves "1;".
    QTest::keyClicks(d.edTrack[1], QStringLiteral("1A;"));
    EXPECT_EQ(d.edTrack[1]->text(), QStringLiteral("1;"));
}

TEST_F(StripeEncodingDialog, OkStoresTheTracksWithNoneAsNoVariable) {
    auto stripe = std::make_unique<TStripeData>();
    stripe->EncodeT1 = true;
    stripe->DataTrackT1 = QStringLiteral("ABC");
    // "Gone" is not among the names given to the dialog, so the box cannot show it, and OK then
    // clears the field in the stripe.
    stripe->DynamicFieldT2 = QStringLiteral("Gone");
    stripe->DynamicFieldT3 = QStringLiteral("Holder");
    stripe->EncodingMode = emUser;
    TStripeEncoding_dg d(nullptr, names, fonts);
    d.LoadEncoding(TStripeEncoding::Of(*stripe));
    EXPECT_TRUE(d.rbUser->isChecked());
    // A variable the database does not list shows as "<None>".
    EXPECT_EQ(d.cbVariable[1]->currentText(), NoneChoiceText());
    EXPECT_EQ(d.cbVariable[2]->currentText(), QStringLiteral("Holder"));
    d.cbVariable[0]->setCurrentIndex(0);
    d.chbEncode[2]->setChecked(true);
    d.rbISO->click();
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The stripe that was loaded is written over, so the checks below cover both what was changed
    // in the dialog and what had to survive, such as "ABC" on track 1.
    d.GetEncoding().StoreIn(*stripe);
    EXPECT_TRUE(stripe->EncodeT1);
    EXPECT_EQ(stripe->DataTrackT1, QStringLiteral("ABC"));
    EXPECT_TRUE(stripe->DynamicFieldT1.isEmpty());
    EXPECT_TRUE(stripe->DynamicFieldT2.isEmpty());
    EXPECT_EQ(stripe->DynamicFieldT3, QStringLiteral("Holder"));
    EXPECT_TRUE(stripe->EncodeT3);
    EXPECT_EQ(stripe->EncodingMode, emISO);
}

// Tracks stored under "User" are longer than the ISO limits the dialog starts with: opening
// the dialog and confirming a change of variable keeps every character of them.
TEST_F(StripeEncodingDialog, UserTracksLongerThanIsoStayWholeOnOpening) {
    // Each text is over its ISO limit: 120 against 79, 60 against 40 and 150 against 107.
    // QLineEdit cuts its text to maxLength, so filling the edits while the ISO limits still held
    // would lose the rest.
    const std::string Tracks[] = {std::string(120, 'a'), std::string(60, '2'),
                                  std::string(150, 'z')};
    auto stripe = std::make_unique<TStripeData>();
    stripe->DataTrackT1 = QString::fromStdString(Tracks[0]);
    stripe->DataTrackT2 = QString::fromStdString(Tracks[1]);
    stripe->DataTrackT3 = QString::fromStdString(Tracks[2]);
    stripe->EncodingMode = emUser;
    TStripeEncoding_dg d(nullptr, names, fonts);
    d.LoadEncoding(TStripeEncoding::Of(*stripe));
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(d.edTrack[t]->text().toStdString(), Tracks[t]) << "track " << t + 1;
    d.cbVariable[1]->setCurrentText(QStringLiteral("Holder"));
    d.btnOK->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    d.GetEncoding().StoreIn(*stripe);
    EXPECT_EQ(stripe->DataTrackT1.toStdString(), Tracks[0]);
    EXPECT_EQ(stripe->DataTrackT2.toStdString(), Tracks[1]);
    EXPECT_EQ(stripe->DataTrackT3.toStdString(), Tracks[2]);
    EXPECT_EQ(stripe->DynamicFieldT2, QStringLiteral("Holder"));
    EXPECT_EQ(stripe->EncodingMode, emUser);
}

// A change of encoding cuts only what is shown: back under "User", a long track is whole
// again, unless it was typed into meanwhile; OK stores what is shown.
TEST_F(StripeEncodingDialog, AnotherEncodingAndBackKeepsALongTrackWhole) {
    const QString longTrack(120, u'a');
    auto stripe = std::make_unique<TStripeData>();
    stripe->DataTrackT1 = longTrack;
    stripe->DataTrackT2 = QString(60, u'2');
    stripe->EncodingMode = emUser;
    TStripeEncoding_dg d(nullptr, names, fonts);
    d.LoadEncoding(TStripeEncoding::Of(*stripe));
    d.rbISO->click();
    // Only the length is cut, from 120 to 79; the small letters stay, although they could not be
    // typed on this track under ISO.
    EXPECT_EQ(d.edTrack[0]->text().size(), TrackMaxLength(emISO, 1));
    d.rbUser->click();
    EXPECT_EQ(d.edTrack[0]->text(), longTrack);
    d.rbISO->click();
    d.edTrack[1]->setFocus();
    // The cursor goes behind the last character, so that the Backspace has one to remove.
    d.edTrack[1]->end(false);
    QTest::keyClick(d.edTrack[1], Qt::Key_Backspace);
    // Track 2 was cut from 60 to 40 characters and the key leaves 39. These 39 are now the track's
    // content, and going back to the user encoding must not bring the 60 back.
    const QString typed = d.edTrack[1]->text();
    d.rbUser->click();
    EXPECT_EQ(d.edTrack[1]->text(), typed);
    d.rbISO->click();
    d.btnOK->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    d.GetEncoding().StoreIn(*stripe);
    EXPECT_EQ(stripe->DataTrackT1, longTrack.left(TrackMaxLength(emISO, 1)));
    EXPECT_EQ(stripe->EncodingMode, emISO);
}

TEST_F(StripeEncodingDialog, TheEncoderMacroIsWrittenToTheSettingsFile) {
    // The settings come before the dialog because it reads them while it is built. SetFontTrack
    // counts from 1, so track 2 shows in cbFont[1].
    SetFontTrack(2, QStringLiteral("Arial"));
    SetMacroUseSame(true);
    TStripeEncoding_dg d(nullptr, names, fonts);
    EXPECT_EQ(d.edBeginTag[0]->text(), QStringLiteral("~1%"));
    EXPECT_EQ(d.cbFont[1]->currentText(), QStringLiteral("Arial"));
    EXPECT_TRUE(d.chbSameMacro->isChecked());
    // With one macro for all tracks, the tags of the later tracks are greyed; clearing the box
    // frees them again.
    EXPECT_FALSE(d.edBeginTag[1]->isEnabled());
    d.chbSameMacro->click();
    EXPECT_TRUE(d.edBeginTag[2]->isEnabled());
    d.chbSendData->click();
    for (int t = 0; t < 3; ++t)
        EXPECT_FALSE(d.edBeginTag[t]->isEnabled()) << t;
    // The second click undoes the first, so OK stores the macro with this box as it was at the
    // start.
    d.chbSendData->click();
    d.edBeginTag[2]->setText(QStringLiteral("~9;"));
    d.edEndTag[0]->setText(QStringLiteral("!"));
    d.cbFont[0]->setCurrentIndex(1);
    d.btnOK->click();
    // The file's own lines, not the settings accessors (Qt's ini reader takes ";" for a
    // comment).
    QFile file(programState().ApplicationIniFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("[Macro Printer]"));
    ASSERT_GE(section, 0);
    // Both line endings are accepted, because a "\r" left at the end of a line would make the
    // whole-line comparisons below fail.
    const QStringList lines =
        text.mid(section).split(QRegularExpression(QStringLiteral("\\r?\\n")));
    for (const char* line :
         {"Begin Tag Track3=~9;", "End Tag Track1=!", "Font Track1=Arial", "Use Same=0"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
}

TEST_F(StripeEncodingDialog, DefaultResetsThePageShown) {
    TStripeEncoding_dg d(nullptr, names, fonts);
    d.edTrack[0]->setText(QStringLiteral("12"));
    d.chbEncode[0]->setChecked(true);
    d.cbVariable[1]->setCurrentIndex(2);
    d.rbUser->click();
    d.edBeginTag[0]->setText(QStringLiteral("x"));
    // Default works on the page in front, here the data page; the macro page gets its turn after
    // the change of tab below.
    d.btnDefault->click();
    EXPECT_TRUE(d.edTrack[0]->text().isEmpty());
    EXPECT_FALSE(d.chbEncode[0]->isChecked());
    EXPECT_EQ(d.cbVariable[1]->currentIndex(), 0);
    EXPECT_TRUE(d.rbISO->isChecked());
    // The data page's Default leaves the encoder's macro alone.
    EXPECT_EQ(d.edBeginTag[0]->text(), QStringLiteral("x"));
    d.pcEncoding->setCurrentIndex(1);
    d.chbSameMacro->setChecked(true);
    // Both boxes are put opposite to their defaults first, so the checks after the click can only
    // pass through a real reset.
    d.chbSendData->setChecked(false);
    d.btnDefault->click();
    EXPECT_EQ(d.edBeginTag[0]->text(), QStringLiteral("~1%"));
    EXPECT_EQ(d.edBeginTag[1]->text(), QStringLiteral("~2;"));
    EXPECT_EQ(d.edEndTag[2]->text(), QStringLiteral("?"));
    EXPECT_EQ(d.cbFont[2]->currentText(), QStringLiteral("Courier New"));
    EXPECT_TRUE(d.chbSendData->isChecked());
    EXPECT_FALSE(d.chbSameMacro->isChecked());
}
