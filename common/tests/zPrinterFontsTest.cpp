// Printer selection in the printer holder and the fonts of the current printer, against the
// fake printer objects of the print engine and a fake display font enumeration.
#include "common/testing/SettingsTestEnv.h"

#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/zConvert.h"
#include "common/zPrinterFonts.h"

#include <QGuiApplication>

#include <algorithm>

using namespace vantu;

namespace {

// Stands in for the display's fonts. It counts the calls to Families, which shows whether a font
// list was built again or reused, and gives an empty face list for a family it does not know.
class TFakeScreenFonts : public IFontEnumerator {
public:
    TFontTypeList Families() override {
        ++FamiliesCalls;
        return FamilyList;
    }
    QList<TFontFaceEntry> Faces(const QString& FamilyName) override {
        return FaceLists.value(FamilyName);
    }
    int32_t PixelsPerInchX() override { return 96; }

    int FamiliesCalls = 0;
    TFontTypeList FamilyList;
    QMap<QString, QList<TFontFaceEntry>> FaceLists;
};

TFontFaceEntry face(const QString& style, int weight, int maxWidth, int avgWidth, int height,
                    int width, bool trueType) {
    TFontFaceEntry f;
    f.StyleName = style;
    f.Weight = weight;
    f.MaxCharWidth = maxWidth;
    f.AvgCharWidth = avgWidth;
    f.Height = height;
    f.Width = width;
    f.TrueType = trueType;
    return f;
}

// Every test starts with a Windows printer object in m_var and two of the four printers marked as
// native. Tests steer the fakes through m_state and m_screen and read back what was called or
// created.
class PrinterSelection : public ::testing::Test {
protected:
    void SetUp() override {
        m_state = vantu::testing::registerFakeComponents();
        ASSERT_NE(nullptr, m_state);
        m_state->Printers = {"Office Laser", "Label Zebra", "Label Datamax", "Plotter"};
        m_state->NativePrinters = {"Label Zebra", "Label Datamax"};
        m_state->PrinterFonts = {"Printer Mono"};
        // The leading digit is the style code and the rest its name, so "1Heavy" is later listed
        // as Heavy with code 1.
        m_state->PrinterFontStyles = {"0Regular", "1Heavy"};
        // The second value is a set of type bits: 4 | 2 gives the 6 expected for DejaVu Sans, and
        // Fixed has none.
        m_screen.FamilyList = {{"DejaVu Sans", 4 | 2}, {"Fixed", 0}, {"Liberation Serif", 4}};
        m_screen.FaceLists["DejaVu Sans"] = {face("Book", 400, 20, 8, 16, 7, true),
                                             face("Bold", 700, 20, 8, 16, 8, true)};
        m_screen.FaceLists["Fixed"] = {
            face("", 400, 8, 8, 13, 6, false), face("", 700, 8, 8, 13, 6, false),
            face("Oblique", 400, 16, 8, 13, 6, false), face("", 400, 8, 8, 20, 10, false)};
        SetScreenFonts(&m_screen);
        CreatePrinterIntf(m_var);
    }
    void TearDown() override {
        // The enumerator is a member of this fixture, so it is withdrawn before the fixture is
        // destroyed.
        SetScreenFonts(nullptr);
        m_var.PrinterIntf = nullptr;
    }
    // The pointer is borrowed from m_var and may dangle after a selection that replaces the
    // object, so fetch it again after each SelectPrinter.
    IPrinter_ItGe* printer() const { return m_var.PrinterIntf.get(); }

    vantu::testing::TIsolatedUser m_user;
    TScopedProgramState m_programState; // fonts stale, no resolution
    TFakeComponentState* m_state = nullptr;
    TFakeScreenFonts m_screen;
    TPrinterVar m_var;
};

} // namespace

// CanPrint tells the two kinds apart: true for a Windows printer object, false for a
// printer-native one. Each selection also updates the shared resolution, 600 dpi for the Windows
// printers and 203 for the native ones here.
TEST_F(PrinterSelection, TheObjectFollowsTheKindOfPrinter) {
    IPrinter_ItGe* windows = printer();
    ASSERT_TRUE(windows->CanPrint());

    SelectPrinter("Plotter", m_var, false);
    EXPECT_EQ(windows, printer()) << "between two Windows printers the object stays";
    EXPECT_EQ(QStringList({"WindowsPrinter"}), m_state->Created);
    EXPECT_EQ("Plotter", printer()->GetPrinterName());
    EXPECT_EQ(QPoint(600, 600), programState().PrinterResolution);

    SelectPrinter("Label Zebra", m_var, false);
    ASSERT_FALSE(printer()->CanPrint()) << "a native printer gets a printer-native object";
    EXPECT_TRUE(m_var.PrinterIntf.query<IPrinterNative_It>());
    EXPECT_EQ("Label Zebra", printer()->GetPrinterName());
    EXPECT_EQ(QPoint(203, 203), programState().PrinterResolution);

    // A freed object's address may come back, so count the objects made instead.
    SelectPrinter("Label Datamax", m_var, false);
    EXPECT_EQ(2, m_state->Created.filter("Native").size()) << "even between native printers";
    EXPECT_FALSE(printer()->CanPrint());

    SelectPrinter("Office Laser", m_var, false);
    EXPECT_TRUE(printer()->CanPrint());
    EXPECT_TRUE(m_var.PrinterIntf.query<IPrinter_It>());
    EXPECT_EQ("Office Laser", printer()->GetPrinterName());
    EXPECT_EQ(QPoint(600, 600), programState().PrinterResolution);
    EXPECT_EQ(QStringList({"WindowsPrinter", "WindowsPrinter"}),
              m_state->Created.filter("Windows"));
    EXPECT_EQ(2, m_state->Created.filter("Native").size());
    // Four objects were made, two of each kind, and only the one now held by m_var may be left.
    EXPECT_EQ(1, m_state->LiveObjects) << "replaced objects are released";
}

TEST_F(PrinterSelection, TheSameNameIsSelectedAgainOnlyWhenForced) {
    SelectPrinter("Office Laser", m_var, false);
    // The call list, the stale flag and the resolution are reset by hand, so any work done by the
    // next selection would show.
    m_state->PrinterCalls.clear();
    programState().PrinterFontsStale = false;
    programState().PrinterResolution = QPoint();
    // Names are compared without regard to case, so this is the printer already selected and
    // nothing happens.
    SelectPrinter("OFFICE LASER", m_var, false);
    EXPECT_TRUE(m_state->PrinterCalls.isEmpty());
    EXPECT_FALSE(programState().PrinterFontsStale);

    IPrinter_ItGe* windows = printer();
    // Forcing selects the printer again in the same Windows object, with one call to it, and marks
    // the fonts stale.
    SelectPrinter("Office Laser", m_var, true);
    EXPECT_EQ(windows, printer());
    EXPECT_EQ(QStringList({"WindowsPrinter"}), m_state->Created);
    EXPECT_EQ(1, m_state->PrinterCalls.size());
    EXPECT_TRUE(programState().PrinterFontsStale);
    EXPECT_EQ(QPoint(600, 600), programState().PrinterResolution);

    SelectPrinter("Label Zebra", m_var, false);
    SelectPrinter("Label Zebra", m_var, true);
    EXPECT_EQ(2, m_state->Created.filter("Native").size())
        << "a forced native selection makes a new object";
}

TEST_F(PrinterSelection, IfKnownSelectsOnlyListedOtherPrinters) {
    SelectPrinter("Office Laser", m_var, false);
    m_state->PrinterCalls.clear();
    // Neither call may reach the printer: the first names the current one, the second one that is
    // not listed.
    SelectPrinterIfKnown("Office Laser", m_var);
    SelectPrinterIfKnown("Nowhere", m_var);
    EXPECT_TRUE(m_state->PrinterCalls.isEmpty());
    // The name is found whatever its case, and the printer then reports the listed spelling.
    SelectPrinterIfKnown("plotter", m_var);
    EXPECT_EQ("Plotter", printer()->GetPrinterName());
}

TEST_F(PrinterSelection, FontsAreEnumeratedOncePerSelection) {
    TFontTypeList fonts;
    GetPrinterFonts(m_screen, fonts, m_var);
    // Fixed is dropped because its type has no TrueType bit, and the printer's own font is added
    // with type 3.
    const TFontTypeList expected{{"DejaVu Sans", 6}, {"Liberation Serif", 4}, {"Printer Mono", 3}};
    EXPECT_EQ(expected, fonts);
    GetPrinterFonts(m_screen, fonts, m_var);
    EXPECT_EQ(expected, fonts);
    EXPECT_EQ(1, m_screen.FamiliesCalls);
    EXPECT_EQ(1, m_state->FontNamesCalls);

    // Selecting another printer makes the font list stale, so the next request enumerates the
    // display a second time.
    SelectPrinter("Plotter", m_var, false);
    GetPrinterFonts(m_screen, fonts, m_var);
    EXPECT_EQ(2, m_screen.FamiliesCalls);

    // Type 6 contains the bit 4 and type 3 does not, so DejaVu Sans is TrueType and Printer Mono
    // is not. A font missing from the list counts as TrueType.
    EXPECT_TRUE(IsTrueTypeFont(fonts, "dejavu sans"));
    EXPECT_FALSE(IsTrueTypeFont(fonts, "Printer Mono"));
    EXPECT_TRUE(IsTrueTypeFont(fonts, "Not Listed"));
    EXPECT_FALSE(IsPrinterTrueTypeFont(m_screen, "Printer Mono", m_var));

    QStringList sizes{"6"};
    m_state->PrinterFontSizes = {"8", "10"};
    // The printer's sizes are added after those already in the list, so the caller's "6" stays in
    // front.
    GetFontSizes(fonts, "Printer Mono", sizes, m_var);
    EXPECT_EQ(QStringList({"6", "8", "10"}), sizes);
    EXPECT_FALSE(m_state->LastSizesTrueType);
    GetPrinterFontSizes("DejaVu Sans", sizes, m_var);
    EXPECT_TRUE(m_state->LastSizesTrueType);
}

// GetFontStyles offers the same four styles for a TrueType font whatever faces it has, while
// FontHasStyle looks at the faces. DejaVu Sans has weights 400 and 700 here but nothing italic, so
// only codes 0 and 1 are present.
TEST_F(PrinterSelection, StyleCodesAgreeWithTheirNames) {
    QList<TFontStyleEntry> styles;
    GetFontStyles("DejaVu Sans", styles, m_var);
    const QList<TFontStyleEntry> expected{
        {"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"Bold Italic", 3}};
    EXPECT_EQ(expected, styles);
    EXPECT_TRUE(FontHasStyle("DejaVu Sans", 0, m_var));
    EXPECT_TRUE(FontHasStyle("DejaVu Sans", 1, m_var));
    EXPECT_FALSE(FontHasStyle("DejaVu Sans", 2, m_var));
    EXPECT_FALSE(FontHasStyle("DejaVu Sans", 3, m_var));

    // The printer's own font: its style lines as the printer object reports them.
    styles.clear();
    GetFontStyles("Printer Mono", styles, m_var);
    EXPECT_EQ((QList<TFontStyleEntry>{{"Regular", 0}, {"Heavy", 1}}), styles);
    EXPECT_TRUE(FontHasStyle("Printer Mono", 0, m_var));
    // Being listed under code 1 is not enough: the printer calls that style Heavy, and
    // FontHasStyle does not take it for Bold.
    EXPECT_FALSE(FontHasStyle("Printer Mono", 1, m_var));
}

TEST_F(PrinterSelection, StylesOfAFaceWithoutOutlines) {
    // Not in the printer's list, so it counts as TrueType and is enumerated on the display.
    QList<TFontStyleEntry> styles;
    GetFontStyles("Fixed", styles, m_var);
    // The two nameless faces are named by weight, 400 as Normal and 700 as Bold, and Oblique keeps
    // its own name. The fourth face is another Normal that differs only in size.
    const QList<TFontStyleEntry> expected{{"Normal", 0}, {"Bold", 1}, {"Oblique", 2}};
    EXPECT_EQ(expected, styles) << "duplicates are listed once";
    EXPECT_TRUE(FontHasStyle("Fixed", 0, m_var));
    EXPECT_TRUE(FontHasStyle("Fixed", 1, m_var));
}

TEST_F(PrinterSelection, FontWidthOfTheFittingFace) {
    // 10 points at 600 dpi on a 96 dpi display: 62.5 pixels, rounded to 62.
    TFontWidthQuery query{0, 10, 600};
    // With a wanted height of 62, the heights 52 and 72 are both exactly 10 away and fit, while 40
    // and 73 do not. C comes after B, so its width 33 replaces 22.
    m_screen.FaceLists["Outline"] = {
        face("A", 400, 0, 0, 40, 11, true), face("B", 400, 0, 0, 52, 22, true),
        face("C", 400, 0, 0, 72, 33, true), face("D", 400, 0, 0, 73, 44, true)};
    FindFontWidth(m_screen, "Outline", query);
    EXPECT_EQ(33, query.Width) << "the last face within 10 pixels of the height wins";

    TFontWidthQuery bitmap{0, 10, 600};
    FindFontWidth(m_screen, "Fixed", bitmap);
    // The height plays no part here: the first face is 13 high, far from 62, and its width 6 is
    // still taken.
    EXPECT_EQ(6, bitmap.Width) << "a face without outlines gives the first width";
    // A family without faces leaves the caller's width of 5 untouched.
    TFontWidthQuery none{5, 10, 600};
    FindFontWidth(m_screen, "Nothing", none);
    EXPECT_EQ(5, none.Width);
}

TEST_F(PrinterSelection, MetricsAndPitchComeFromThePrinter) {
    TPrinterFontMetrics metrics;
    // The record goes both ways: the caller's size and resolution go in, and the printer
    // overwrites what it sets. Size 9 comes back as 10, while the resolution stays at 300.
    metrics.Size = 9;
    metrics.Resolution = 300;
    GetPrinterFontMetrics("Printer Mono", metrics, m_var);
    EXPECT_EQ(12.5, metrics.Width);
    EXPECT_EQ(10, metrics.Size);
    EXPECT_EQ(300, metrics.Resolution) << "a value the printer does not set keeps the caller's";
    EXPECT_EQ(0.8, metrics.Scale);
    EXPECT_EQ(700, metrics.Weight);

    uint8_t pitch = 1;
    // A font the printer does not know leaves the pitch as the caller set it.
    GetPrinterFontPitch("Unknown", pitch, m_var);
    EXPECT_EQ(1, pitch);
    GetPrinterFontPitch(QStringLiteral("Caf\u00e9"), pitch, m_var);
    EXPECT_EQ(0x31, pitch) << "the face name crosses whole";
}

// The display's own fonts, as a GUI run sees them through Qt.
TEST(ScreenFonts, ScalableFacesCountAsTrueType) {
    // Has to run before the application object below is created, since Qt has no font database
    // until then.
    EXPECT_TRUE(ScreenFonts().Families().isEmpty()) << "no font database without the GUI";
    // Static because the application object keeps references to them and is never deleted. Only
    // one application object can exist in a process at a time, so no later test in the same run
    // can create its own.
    static int argc = 1;
    static char name[] = "common_settings_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv); // kept to the end
    ASSERT_NE(nullptr, app);

    const TFontTypeList families = ScreenFonts().Families();
    const auto dejavu = std::find_if(families.begin(), families.end(),
                                     [](const auto& f) { return f.Name == "DejaVu Sans"; });
    ASSERT_NE(families.end(), dejavu) << "fonts-dejavu-core is installed for the tests";
    // Tested as a bit, because a family may carry other type bits as well.
    EXPECT_EQ(TrueTypeFontType, dejavu->FontType & TrueTypeFontType);
    const QList<TFontFaceEntry> faces = ScreenFonts().Faces("DejaVu Sans");
    // The all_of check below is true for an empty list, so the list must be shown to hold
    // something first.
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_TRUE(std::all_of(faces.begin(), faces.end(), [](const auto& f) { return f.TrueType; }));
    EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [](const auto& f) {
        return f.Weight == 700 && f.Width > 0 && f.Height > 0;
    }));
    EXPECT_TRUE(ScreenFonts().Faces("No Such Family").isEmpty());
    EXPECT_GT(ScreenFonts().PixelsPerInchX(), 0);
}
