// The new-format wizard driven through its pages offscreen, as a user clicks through it.
#include "FormatTestEnv.h"
#include "TestPictures.h"

#include "common/VantuInterface.h"
#include "common/controls/SpinPub.h"
#include "common/zAppIniFile_Ge.h"
#include "format/OFileFormat.h"
#include "format/oWizFormat_Dg.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/PrivateCups.h"
#include "vantu/designer/gStepWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

using namespace vantu;
using namespace vantu::format;

namespace {

// Fixture that owns one dialog and clicks its real buttons. road collects the page index after
// open() and after each next(), while back() leaves no trace in it; a test compares road with the
// expected list to check which pages were visited.
class Wizard : public vantu::format::testing::FormatTest {
protected:
    // Starts a new road with the page shown first. The returned reference is valid until dialog is
    // reset or open() is called again. By default the name "Roll" is already taken and the device
    // offers no papers.
    TWizardFormatDlg& open(const QStringList& names = {"Roll"},
                           std::vector<TPaperSize> device = {}) {
        dialog = std::make_unique<TWizardFormatDlg>(nullptr, names, std::move(device));
        dialog->show();
        road = {page()};
        return *dialog;
    }
    int page() const { return dialog->WizField->currentIndex(); }
    void next() {
        // A refused step stays on the page, and its index is then recorded a second time.
        dialog->FieldWizard->NextButton()->click();
        road << page();
    }
    void back() { dialog->FieldWizard->BackButton()->click(); }
    SpinPubCore& edit(TWizEdit e) { return dialog->spin(e)->core(); }
    double shown(TWizEdit e) { return dialog->spin(e)->FloatValue(); }
    // The user types a value into an edit and confirms it with Enter.
    void type(TWizEdit e, double value) {
        SpinPubCore& core = edit(e);
        // Prefix() is written after the number, as the unit: 8.27 with " in" becomes "8.27 in",
        // and the second argument is 4, the length of the number alone. The Return key then
        // confirms the text.
        const QString text = QString::number(value) + core.Prefix();
        core.userEdited(text, int(text.size() - core.Prefix().size()));
        QTest::keyClick(dialog->spin(e)->editBox(), Qt::Key_Return);
    }
    void setting(const QString& section, const QString& key, const QString& value) {
        // WriteIniString takes no file name, so the application's file is made current first.
        // Tests call this before open(), so that the wizard finds the values when it is built.
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        WriteIniString(section, key, value);
    }
    // Finish on the summary, and the format the wizard builds.
    std::unique_ptr<TFormatGen> finish() {
        // The same button reads "Cancel" before the summary, so the mrOk check fails if a test
        // gets here too early.
        dialog->FieldWizard->EndButton()->click();
        EXPECT_EQ(mrOk, dialog->result());
        // The format is created for the kind chosen in the model, and the model then fills it,
        // which lets a test check the values that leave the wizard.
        std::unique_ptr<TFormatGen> format = CreateFormat(dialog->model().GetKind());
        dialog->model().BuildFormat(*format);
        return format;
    }

    std::unique_ptr<TWizardFormatDlg> dialog;
    QList<int> road;
};

} // namespace

TEST_F(Wizard, AOneColumnRollTakesItsOwnRoad) {
    auto& d = open();
    // The only name taken is "Roll", so the first numbered name is free.
    EXPECT_EQ("Format1", d.edFormatName->text());
    EXPECT_EQ("Cancel", d.FieldWizard->EndButton()->text());
    next();
    next();
    EXPECT_TRUE(d.rbRoll->isChecked()) << "a roll is preselected";
    next();
    EXPECT_TRUE(d.rbSimple->isChecked());
    next();
    EXPECT_EQ(80, shown(weLabelWidth));
    EXPECT_EQ(60, shown(weLabelHeight));
    next();
    QTest::keyClicks(d.memLabelDescription, "Shelf labels");
    next();
    EXPECT_EQ(210, shown(weSupportWidth));
    // On this road the support height edit carries the vertical gap, hence its caption below and
    // the 2 that ends as 20 in GetVGap().
    EXPECT_EQ(2, shown(weSupportHeight));
    EXPECT_EQ("Vertical Gap:", d.lbSupportHeight->text());
    next();
    // Page 6 asks for the support and 12 is the summary; a single column does not visit 7, the
    // page for rows and columns.
    EXPECT_EQ(QList<int>({0, 1, 2, 3, 4, 5, 6, 12}), road);
    EXPECT_EQ("Finish", d.FieldWizard->EndButton()->text());
    const QString summary = d.memSummary->toPlainText();
    EXPECT_TRUE(summary.startsWith("You have chosen the following properties for your format:"));
    for (const char* line :
         {": Format1", ": Roll simple column", ": Shelf labels", ": 210", ": 80", ": 60", ": 2"})
        EXPECT_TRUE(summary.contains(line)) << line;
    vantu::format::testing::KeepPicture(d, "wizard-summary");

    auto format = finish();
    EXPECT_EQ(fkSimple, format->Kind());
    EXPECT_EQ("Format1", format->Name);
    EXPECT_EQ("Shelf labels", format->Description);
    // The edits show millimetres and the format holds tenths: 210 becomes 2100 and 2 becomes 20.
    EXPECT_EQ(2100, format->GetSupWidth());
    EXPECT_EQ(20, format->GetVGap());
    EXPECT_EQ(800, format->LabelShape.LabWidth);
    EXPECT_EQ(600, format->LabelShape.LabHeight);
    EXPECT_EQ(0, format->LabelShape.XRadius) << "radii keep the kind's initial values";
    EXPECT_EQ("", format->LabelShape.Background) << "\"<None>\" gives no background";
}

TEST_F(Wizard, ASeveralColumnRollGoesThroughItsRowsBeforeItsSupport) {
    auto& d = open();
    next();
    next();
    next();
    d.rbMulticolumn->click();
    next();
    EXPECT_EQ(50, shown(weLabelWidth));
    next();
    next();
    EXPECT_EQ(wpMultiRowsPage, page());
    // A roll has no fixed length to divide, so the count of labels down is hidden.
    EXPECT_FALSE(d.spin(weLabelDown)->isVisible());
    EXPECT_EQ(2, shown(weLabelAcross));
    EXPECT_EQ(10, shown(weHGap));
    type(weHGap, 2);
    next();
    EXPECT_EQ(wpLabelSupport, page());
    EXPECT_FALSE(d.spin(weSupportHeight)->isVisible());
    // Two columns of 50 mm with a 2 mm gap need 102 mm; "Apply layout" proposes 104.
    type(weSupportWidth, 101);
    next();
    // The check runs when the support page is left: 2 x 50 + 2 is 102, more than 101, so the page
    // stays.
    EXPECT_EQ(QStringList{"Label width is too hight for this support"}, messages());
    EXPECT_EQ(wpLabelSupport, page());
    type(weSupportWidth, 102);
    d.btApplyLayout->click();
    EXPECT_EQ(104, shown(weSupportWidth));
    next();
    // The rows page, 7, comes before the support page, 6, because the width check needs the count
    // and the gap. The second 6 is the refused step at 101 mm.
    EXPECT_EQ(QList<int>({0, 1, 2, 3, 4, 5, 7, 6, 6, 12}), road);

    auto format = finish();
    EXPECT_EQ(fkMultiple, format->Kind());
    EXPECT_EQ(1040, format->GetSupWidth());
    EXPECT_EQ(20, format->GetHGap());
    // The test enters no vertical gap and no label height; 10 mm and 40 mm are the starting values
    // of this kind.
    EXPECT_EQ(100, format->GetVGap());
    EXPECT_EQ(2, format->GetLabAccross());
    EXPECT_EQ(500, format->LabelShape.LabWidth);
    EXPECT_EQ(400, format->LabelShape.LabHeight);
}

TEST_F(Wizard, APageIsCheckedAgainstItsPaper) {
    auto& d = open();
    next();
    next();
    d.rbPage->click();
    next();
    EXPECT_EQ(wpLabelSize, page());
    EXPECT_EQ("Label size for page support", d.lbLabelSizeTitle->text());
    EXPECT_EQ(95, shown(weLabelWidth));
    type(weLabelWidth, 95.5); // tenths of a millimetre are kept
    next();
    EXPECT_EQ(wpPageMargins, page());
    EXPECT_EQ(1, shown(wePageTopMargin));
    next();
    EXPECT_EQ(wpMultiRowsPage, page());
    EXPECT_TRUE(d.spin(weLabelDown)->isVisible());
    EXPECT_EQ(4, shown(weLabelDown));
    EXPECT_EQ(6, shown(weHGap));
    EXPECT_EQ(14, shown(weVGap));
    vantu::format::testing::KeepPicture(d, "wizard-rows");
    next();
    EXPECT_EQ(wpPageSupport, page());
    vantu::format::testing::KeepPicture(d, "wizard-paper");
    // No paper in the settings: the one "A4 Sheet".
    EXPECT_EQ("A4 Sheet", d.cbPageCustom->currentText());
    EXPECT_EQ(210, shown(wePageSupportWidth));
    EXPECT_EQ(297, shown(wePageSupportHeight));
    // A listed paper fixes the size, so its edits are closed to typing.
    EXPECT_FALSE(d.spin(wePageSupportWidth)->isEnabled());

    // Each refusal keeps the page.
    const struct {
        TWizEdit edit;
        double value;
        const char* message;
    } refusals[] = {{weLabelDown, 5, "You have too many label down"},
                    {weHGap, 10, "Horizontal gap is too hight"},
                    {weLabelAcross, 3, "You have too many label across"}};
    // Each round starts and ends on the paper page with values that fit. It goes back to the rows
    // page, spoils one value, and expects the step to the paper page to pass and the step after it
    // to be refused, since the layout is checked when the paper page is left.
    for (const auto& r : refusals) {
        back();
        // The fitting value is put back at the end of the round, so the next one has a single
        // wrong value and its own message. Five labels down need 300 mm for the labels alone,
        // against 297; three across need 286.5, against 210.
        const double kept = shown(r.edit);
        type(r.edit, r.value);
        next();
        EXPECT_EQ(wpPageSupport, page());
        next();
        EXPECT_EQ(wpPageSupport, page()) << r.message;
        // Messages pile up over the rounds, so just the last one is compared; value() gives an
        // empty string instead of failing when there is none.
        EXPECT_EQ(r.message, messages().value(messages().size() - 1));
        back();
        type(r.edit, kept);
        next();
    }
    // A4, margins 1, labels 95.5 x 60 and gaps 6 and 14: 2 across and 4 down fit.
    m_messages.clear();
    next();
    EXPECT_EQ(wpFieldFinish, page());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    auto format = finish();
    EXPECT_EQ(fkPage, format->Kind());
    EXPECT_EQ(2100, format->GetSupWidth());
    EXPECT_EQ(2970, format->GetSupHeight());
    EXPECT_EQ(955, format->LabelShape.LabWidth);
    EXPECT_EQ(600, format->LabelShape.LabHeight);
    EXPECT_EQ(60, format->GetHGap());
    EXPECT_EQ(140, format->GetVGap());
    EXPECT_EQ(2, format->GetLabAccross());
    EXPECT_EQ(4, format->GetLabDown());
    EXPECT_EQ(10, format->GetLeftMargin());
    EXPECT_EQ(10, format->GetTopMargin());
    // The paper chosen at Finish is remembered.
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    // The fallback paper is stored as 0; the "?" would come back if the key had not been written.
    EXPECT_EQ("0", ReadIniString("Label default", "Paper", "?"));
}

TEST_F(Wizard, TenthsOfAMillimetreSurviveTheBuild) {
    auto& d = open();
    next();
    next();
    next();
    next();
    type(weLabelWidth, 79.5);
    next();
    next();
    // 79 is below 79.5 by less than a millimetre, so the refusal shows that the check does not
    // drop the tenths.
    type(weSupportWidth, 79);
    next();
    EXPECT_EQ(QStringList{"Label width is too hight for this support"}, messages());
    type(weSupportWidth, 80);
    next();
    EXPECT_EQ(wpFieldFinish, page());
    auto format = finish();
    EXPECT_EQ(795, format->LabelShape.LabWidth);
    (void)d;
}

TEST_F(Wizard, APlasticCardTakesTheShortRoad) {
    auto& d = open();
    next();
    next();
    d.rbCard->click();
    next();
    EXPECT_EQ(wpCardSize, page());
    EXPECT_FALSE(d.spin(weCardWidth)->isEnabled()) << "until Personalize is checked";
    d.ckbPersonalize->click();
    EXPECT_TRUE(d.spin(weCardWidth)->isEnabled());
    EXPECT_EQ(86, shown(weCardWidth));
    EXPECT_EQ(54, shown(weCardHeight));
    vantu::format::testing::KeepPicture(d, "wizard-card");
    next();
    next();
    EXPECT_EQ(QList<int>({0, 1, 2, 10, 11, 12}), road);
    auto format = finish();
    EXPECT_EQ(fkCard, format->Kind());
    EXPECT_EQ(860, format->LabelShape.LabWidth);
    EXPECT_EQ(540, format->LabelShape.LabHeight);
    // A card is its own support, so both widths are 860.
    EXPECT_EQ(860, format->GetSupWidth());
}

TEST_F(Wizard, NamesAreCheckedOnTheirPage) {
    auto& d = open({"Roll", "Format1", "format2"});
    // "Format1" and "format2" count as taken whatever their case, so 3 is the first free number.
    EXPECT_EQ("Format3", d.edFormatName->text());
    next();
    d.edFormatName->selectAll();
    QTest::keyClicks(d.edFormatName, "ROLL");
    next();
    EXPECT_EQ(wpFormatName, page());
    EXPECT_EQ(QStringList{"This name already exists"}, messages());
    d.edFormatName->selectAll();
    QTest::keyClick(d.edFormatName, Qt::Key_Backspace);
    next();
    EXPECT_EQ(wpFormatName, page());
    EXPECT_EQ("Please enter a name.", messages().last());
    // A name the library file would write as "????????".
    // Typed as a Russian keyboard gives it (keyClicks takes ASCII only).
    for (const QChar c : QStringLiteral("Этикетка"))
        QTest::sendKeyEvent(QTest::Click, d.edFormatName, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    next();
    EXPECT_EQ(wpFormatName, page());
    EXPECT_EQ(QString::fromLatin1(vantu::format::SFormatNameDoesNotFit), messages().last());
    d.edFormatName->selectAll();
    QTest::keyClick(d.edFormatName, Qt::Key_Backspace);
    QTest::keyClicks(d.edFormatName, "Shelf");
    next();
    EXPECT_EQ(wpFormatType, page());
}

TEST_F(Wizard, BackReturnsAlongTheRoadTaken) {
    auto& d = open();
    next();
    back();
    EXPECT_EQ(wpWelcome, page());
    next();
    next();
    d.rbPage->click();
    next();
    EXPECT_EQ(wpLabelSize, page());
    back();
    EXPECT_EQ(wpFormatType, page()) << "the page road skipped the layout page";
    d.FieldWizard->EndButton()->click();
    EXPECT_EQ(mrCancel, d.result());
}

TEST_F(Wizard, EachKindKeepsItsOwnLabelSizeWhileTheUserGoesBackAndForth) {
    auto& d = open();
    next();
    next();
    next();
    next();
    type(weLabelWidth, 70);
    // The typed 70 must survive although the page is left by Back and not by Next.
    back(); // 3
    back(); // 2
    d.rbPage->click();
    next();
    EXPECT_EQ(95, shown(weLabelWidth)) << "the page's own starting values";
    back();
    d.rbRoll->click();
    next();
    next();
    EXPECT_EQ(70, shown(weLabelWidth)) << "the roll's values as left";
}

TEST_F(Wizard, RememberedGapsFollowTheWorkingUnit) {
    setting("Metrics", "Metrics Units", "Inches");
    auto& d = open();
    next();
    next();
    next();
    d.rbMulticolumn->click();
    next();
    EXPECT_EQ(" in", edit(weLabelWidth).Prefix());
    // 50 mm divided by 25.4 is 1.9685, shown as 1.97; the 10 mm gap becomes 0.39 in the same way.
    EXPECT_DOUBLE_EQ(1.97, shown(weLabelWidth));
    next();
    next();
    EXPECT_EQ(" in", edit(weHGap).Prefix());
    EXPECT_DOUBLE_EQ(0.39, shown(weHGap));
    // A count change shows the remembered gap in the unit the edit shows.
    d.model().LabelAcrossChange(0);
    EXPECT_EQ(0, shown(weHGap));
    d.model().LabelAcrossChange(2);
    EXPECT_DOUBLE_EQ(0.39, shown(weHGap));
    next();
    type(weSupportWidth, 8.27);
    next();
    auto format = finish();
    // 0.39 in is 9.906 mm: tenths are kept.
    EXPECT_EQ(99, format->GetHGap());
    EXPECT_EQ(500, format->LabelShape.LabWidth);
    // 8.27 in is 210.058 mm, so 2100.58 tenths are rounded up to 2101, not cut off.
    EXPECT_EQ(2101, format->GetSupWidth());
}

TEST_F(Wizard, ThePaperListComesFromTheSettingsOrThePrinter) {
    setting("Paper Size", "DMPAPER_A5", "A5 sheet;148;210");
    setting("Paper Size", "DMPAPER_A4", "A4 sheet;210;297");
    const std::vector<TPaperSize> device{{1, "Letter", 215, 279}, {580, "Custom", 0, 0}};
    auto& d = open({}, device);
    EXPECT_EQ(2, d.cbPageCustom->count());
    EXPECT_EQ("A4 sheet", d.cbPageCustom->currentText()) << "the stored paper 9";
    d.cbPageCustom->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the test
    // emits it.
    emit d.cbPageCustom->activated(0);
    EXPECT_EQ(148, shown(wePageSupportWidth));
    EXPECT_EQ(210, shown(wePageSupportHeight));
    d.ckbDeviceOnly->click();
    EXPECT_EQ(2, d.cbPageCustom->count());
    EXPECT_EQ("Letter", d.cbPageCustom->itemText(0));
    d.cbPageCustom->setCurrentIndex(1);
    emit d.cbPageCustom->activated(1);
    EXPECT_TRUE(d.spin(wePageSupportWidth)->isEnabled()) << "the user-defined size";
    // The entry itself is 0 x 0, and the edits show 210 x 297 instead of zeros or the A5 size
    // shown before.
    EXPECT_EQ(210, shown(wePageSupportWidth));
    EXPECT_EQ(297, shown(wePageSupportHeight));
    d.ckbDeviceOnly->click();
    EXPECT_EQ("A5 sheet", d.cbPageCustom->currentText()) << "each list keeps its choice";

    // Finish stores the paper; the next wizard starts on it, and the check box is kept.
    d.ckbDeviceOnly->click();
    while (page() != wpFieldFinish) {
        next();
        if (page() == wpFormatType)
            d.rbPage->click();
        // A page that refuses to advance would keep the loop going for ever; the growing road ends
        // the test at 20 entries.
        ASSERT_LT(road.size(), 20);
    }
    finish();
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    EXPECT_EQ("580", ReadIniString("Label default", "Paper", "?"));
    // The first wizard is destroyed before the second is built, because the assignment in open()
    // would build the new one first.
    dialog.reset();
    auto& again = open({}, device);
    EXPECT_TRUE(again.ckbDeviceOnly->isChecked());
    EXPECT_EQ("Custom", again.cbPageCustom->currentText());
}

TEST_F(Wizard, AChosenPictureBecomesTheBackgroundAndIsRemembered) {
    const QString picture = path("Back.png");
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    auto& d = open();
    for (int i = 0; i < 4; ++i)
        next();
    EXPECT_EQ(1, d.cbLayoutBackground->count());
    // The queued path answers the file question raised by the click, so it has to be queued first.
    m_messages.queueText(picture);
    d.spbLayoutBackgroundIm->click();
    EXPECT_EQ(picture, d.cbLayoutBackground->currentText());
    next();
    next();
    next();
    auto format = finish();
    EXPECT_EQ(picture, format->LabelShape.Background);
    EXPECT_TRUE(format->LabelShape.HasPicture());
    EXPECT_TRUE(bytes("DlgDesktop.Ini").contains("[WF Background image]"));

    dialog.reset();
    auto& again = open();
    // The picture was chosen on the roll's page, yet the card's list offers it too, next to the
    // one starting entry.
    EXPECT_EQ(2, again.cbCardBackground->count());
    EXPECT_EQ(picture, again.cbCardBackground->currentText());
}

TEST_F(Wizard, StaysWholeWithALargerFont) {
    // The scale is in place before the dialog is built and lasts until the end of the test.
    vantu::testing::ScopedFontScale larger(1.25);
    TWizardFormatDlg d(nullptr, QStringList{}, std::vector<TPaperSize>{});
    // Every page of the wizard in turn.
    for (int page = 0; page < wpCount; ++page) {
        // Setting the index directly skips the wizard's checks and reaches the pages of every
        // road.
        d.WizField->setCurrentIndex(page);
        EXPECT_EQ(QStringList(), vantu::testing::cutTexts(d)) << "page " << page;
    }
}

// The papers offered with "Device only" are the default printer's, as CUPS describes them.
TEST(WizardPapers, TheDefaultPrinterGivesItsPaperSizes) {
    vantu::testing::PrivateCups cups;
    ASSERT_TRUE(cups.ok()) << cups.error().toStdString();
    EXPECT_TRUE(DefaultPrinterPapers().empty()) << "no printer: no papers, no message";
    ASSERT_TRUE(cups.addFileQueue("Sheets", cups.filePath("sheets.pdf")))
        << cups.log().toStdString();
    ASSERT_TRUE(cups.setDefault("Sheets"));
    const std::vector<TPaperSize> papers = DefaultPrinterPapers();

    // The scheduler's copy of the queue's description: every paper it lists is offered, with
    // its size (points there, whole millimetres here).
    QFile ppd(cups.filePath("ppd/Sheets.ppd"));
    ASSERT_TRUE(ppd.open(QIODevice::ReadOnly));
    // Captures the paper's name, width and height and skips the text between the slash and the
    // colon. A line *PaperDimension A4/A4: "595 842" gives A4, 595 and 842, which is 209.9 x 297.0
    // mm.
    const QRegularExpression dimension(R"re(^\*PaperDimension (\w+)/[^:]*: "(\d+) (\d+)")re");
    int listed = 0;
    for (const QString& line : QString::fromLatin1(ppd.readAll()).split('\n')) {
        const QRegularExpressionMatch m = dimension.match(line);
        if (!m.hasMatch())
            continue;
        ++listed;
        const auto paper = std::find_if(papers.begin(), papers.end(), [&](const TPaperSize& p) {
            return p.Name == m.captured(1);
        });
        // This has to be an ASSERT, as the lines below dereference the iterator.
        ASSERT_NE(papers.end(), paper) << m.captured(1).toStdString();
        EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, paper->Width, 1);
        EXPECT_NEAR(m.captured(3).toDouble() * 25.4 / 72, paper->Height, 1);
    }
    // Each listed paper was found above, so equal counts mean that nothing else is offered.
    EXPECT_EQ(listed, int(papers.size()));
    const auto a4 =
        std::find_if(papers.begin(), papers.end(), [](const TPaperSize& p) { return p.Code == 9; });
    ASSERT_NE(papers.end(), a4) << "A4 is the Windows paper 9";
    EXPECT_EQ(210, a4->Width);
    EXPECT_EQ(297, a4->Height);
}
