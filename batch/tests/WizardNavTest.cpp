// The navigator over the wizard's own page script, without widgets: branches, tests, jumps,
// labels, refused changes and the state of Back and Next; and the steps panel's colours.
#include "batch/WizardNav.h"
#include "batch/BWizBatchDg.h"
#include "batch/StateView.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace vantu::batch;

namespace {

// A navigator with its callbacks wired to plain members: tests supplies the answers, refuse blocks
// page changes, and shown and changes record what the navigator did. The callbacks capture this,
// so a Walk must stay where it was built; in a copy they would still write to the first object.
struct Walk {
    TWizardNav nav;
    QMap<QString, bool> tests; // a test not listed answers false
    QStringList shown;
    QStringList changes;
    bool refuse = false;

    Walk() {
        nav.OnNavTest = [this](const QString& Name) { return tests.value(Name); };
        nav.OnChangePage = [this](const QString& Cur, const QString& Next, bool Forward,
                                  bool& Change) {
            // A step forward is recorded as "SelectBDPg>BDAllConfigPg", a step back as
            // "SelectBDPg>ChooseTypePg back".
            changes << QStringLiteral("%1>%2%3").arg(Cur, Next, Forward ? "" : " back");
            Change = !refuse;
        };
        nav.OnShowPage = [this](const QString& Page) { shown << Page; };
        nav.SetPageScript(BatchPageScript());
    }
    // Returned by value, so a stack taken before a click can be compared with the one after it.
    std::vector<int> stackLines() const { return nav.BackStack; }
    // The stack holds line numbers of the script, oldest first; they are turned into page names
    // here so that expectations do not depend on where a page stands in the script.
    QStringList stackPages() const {
        QStringList pages;
        for (int line : nav.BackStack)
            pages << nav.Line(line);
        return pages;
    }
    void next(int Times = 1) {
        for (int i = 0; i < Times; ++i)
            nav.NextClick();
    }
};

TEST(WizardNav, BranchesTestsJumpsAndLabels) {
    // Nexts counts the clicks from the first page, Page is where they end, and Stack lists the
    // pages passed on the way, without Page itself.
    struct Case {
        const char* Name;
        QMap<QString, bool> Tests;
        int Nexts;
        QString Page;
        QStringList Stack;
    };
    const QStringList start{"NewPg", "GeneralPg", "PrintConfigPg"};
    // Tests and labels in the script use up no click. With SiBD and SiBDRq true, four clicks reach
    // SelectBDPg, the fifth BDRqConfigPg and the sixth BDLinkPg, past the setup pages not chosen.
    const Case cases[] = {
        {"the document branch",
         {{"SiDoc", true}},
         4,
         "DocSeriesPg",
         start + QStringList{"ChooseTypePg"}},
        {"the database branch skips the document test",
         {{"SiBD", true}},
         4,
         "SelectBDPg",
         start + QStringList{"ChooseTypePg"}},
        {"no mode test passes: the label after them is passed over",
         {},
         4,
         "DocSeriesPg",
         start + QStringList{"ChooseTypePg"}},
        {"full table",
         {{"SiBD", true}, {"SiBDAll", true}},
         5,
         "BDAllConfigPg",
         start + QStringList{"ChooseTypePg", "SelectBDPg"}},
        {"a filter, the second of a run of tests",
         {{"SiBD", true}, {"SiBDFil", true}},
         5,
         "BDFilConfigPg",
         start + QStringList{"ChooseTypePg", "SelectBDPg"}},
        {"a query, the last of a run of tests",
         {{"SiBD", true}, {"SiBDRq", true}},
         5,
         "BDRqConfigPg",
         start + QStringList{"ChooseTypePg", "SelectBDPg"}},
        {"no setup test passes: the first page after them",
         {{"SiBD", true}},
         5,
         "BDAllConfigPg",
         start + QStringList{"ChooseTypePg", "SelectBDPg"}},
        {"$Goto sends Next to the page after its label",
         {{"SiBD", true}, {"SiBDRq", true}},
         6,
         "BDLinkPg",
         start + QStringList{"ChooseTypePg", "SelectBDPg", "BDRqConfigPg"}},
        {"the last page of the database branch",
         {{"SiBD", true}, {"SiBDFil", true}},
         7,
         "BDSeriesPg",
         start + QStringList{"ChooseTypePg", "SelectBDPg", "BDFilConfigPg", "BDLinkPg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Walk walk;
        walk.tests = c.Tests;
        walk.next(c.Nexts);
        EXPECT_EQ(c.Page, walk.nav.CurrentPage());
        // value() gives an empty string for an index out of range, so a walk that showed no page
        // fails the comparison without reading outside the list.
        EXPECT_EQ(c.Page, walk.shown.value(walk.shown.size() - 1));
        EXPECT_EQ(c.Stack, walk.stackPages());
        EXPECT_TRUE(walk.nav.BackEnabled());
        // Back always returns to the page Next was pressed on, in one step.
        walk.nav.BackClick();
        EXPECT_EQ(c.Stack.last(), walk.nav.CurrentPage());
    }
}

TEST(WizardNav, NextStopsBeforeEndAndBackEnablesIt) {
    Walk walk;
    EXPECT_FALSE(walk.nav.BackEnabled()) << "the first page";
    EXPECT_TRUE(walk.nav.NextEnabled());
    // The answer is asked for when Next meets the test, so setting it after the script was loaded
    // is early enough.
    walk.tests = {{"SiDoc", true}};
    walk.next(4);
    ASSERT_EQ("DocSeriesPg", walk.nav.CurrentPage());
    EXPECT_FALSE(walk.nav.NextEnabled());
    walk.nav.BackClick();
    EXPECT_EQ("ChooseTypePg", walk.nav.CurrentPage());
    EXPECT_TRUE(walk.nav.NextEnabled());
    // With the Back above, these three undo all four Nexts and leave the stack empty.
    walk.nav.BackClick();
    walk.nav.BackClick();
    walk.nav.BackClick();
    EXPECT_EQ("NewPg", walk.nav.CurrentPage());
    EXPECT_FALSE(walk.nav.BackEnabled());
    EXPECT_TRUE(walk.stackLines().empty());
    walk.nav.BackClick();
    EXPECT_EQ("NewPg", walk.nav.CurrentPage()) << "Back on the first page goes nowhere";
}

TEST(WizardNav, ARefusedChangeKeepsPageAndStack) {
    Walk walk;
    walk.tests = {{"SiBD", true}};
    walk.next(4);
    ASSERT_EQ("SelectBDPg", walk.nav.CurrentPage());
    // Line, stack and shown pages are copied before the refused clicks, so the checks below
    // compare against the state from before.
    const int line = walk.nav.CurrentLine;
    const std::vector<int> stack = walk.stackLines();
    const QStringList shown = walk.shown;
    walk.refuse = true;
    // The four changes that led here are dropped, leaving just the two refused ones in the list.
    walk.changes.clear();
    walk.nav.NextClick();
    // Next was refused, so Back too starts from SelectBDPg.
    walk.nav.BackClick();
    EXPECT_EQ(line, walk.nav.CurrentLine);
    EXPECT_EQ(stack, walk.stackLines());
    EXPECT_EQ(shown, walk.shown);
    EXPECT_TRUE(walk.nav.BackEnabled());
    // Moving forward, the page left is on top of the stack; moving back, the page shown.
    EXPECT_EQ((QStringList{"SelectBDPg>BDAllConfigPg", "SelectBDPg>ChooseTypePg back"}),
              walk.changes);
}

TEST(WizardNav, PagesPushedAndSetByTheirNamesAndUnknownTextsChangeNothing) {
    Walk walk;
    EXPECT_TRUE(walk.nav.PushPage("NewPg"));
    EXPECT_TRUE(walk.nav.PushPage("GeneralPg"));
    EXPECT_TRUE(walk.nav.SetCurrentPage("DocSeriesPg"));
    EXPECT_EQ(8, walk.nav.CurrentLine);
    EXPECT_FALSE(walk.nav.PushPage("NoSuchPg"));
    EXPECT_FALSE(walk.nav.SetCurrentPage("NoSuchPg"));
    EXPECT_EQ(8, walk.nav.CurrentLine);
    EXPECT_EQ((std::vector<int>{0, 1}), walk.stackLines());
    walk.nav.BackClick();
    EXPECT_EQ("GeneralPg", walk.nav.CurrentPage());
}

TEST(WizardNav, AScriptThatLeadsNowhereKeepsThePage) {
    TWizardNav nav;
    nav.OnNavTest = [](const QString&) { return true; };
    // As the test answers true, Next has to jump to :Missing, which the script does not hold. The
    // page must then stay One, and not fall through to Two on a later line.
    nav.SetPageScript({"One", "$Test,Go,:Missing", "", "Two", "$Goto,:Nowhere"});
    nav.NextClick();
    EXPECT_EQ("One", nav.CurrentPage());
    EXPECT_TRUE(nav.BackStack.empty());
    EXPECT_FALSE(nav.BackEnabled());
    // A new script starts again at its first page. OnChangePage and OnShowPage are not set on this
    // navigator, and Next still has to move.
    nav.SetPageScript({"One", "Two"});
    nav.NextClick();
    EXPECT_EQ("Two", nav.CurrentPage());
    nav.NextClick();
    EXPECT_EQ("Two", nav.CurrentPage()) << "past the end of the script";
    EXPECT_EQ(std::vector<int>{0}, nav.BackStack);
}

TEST(StateView, StagesLeftShowThePassedColourAndOnesNeverReachedTheirOwn) {
    TStateView view;
    // Passing the view as parent is all that ties a stage to it, and it is enough for ShowPage to
    // reach the stage.
    auto* first = new TStage(&view);
    first->ActivPages = {"A"};
    auto* second = new TStage(&view);
    second->ActivPages = {"B", "C"};
    auto* third = new TStage(&view);
    third->ActivPages = {"D"};
    const QColor passed(0xD8, 0xE4, 0xF8);
    // The default colours are checked first, since the expectations further down are built on
    // them.
    EXPECT_EQ(passed, first->PasseColor());
    EXPECT_EQ(QColor(Qt::gray), third->FillColor());
    view.ShowPage("A");
    EXPECT_EQ(QColor(Qt::red), first->FillColor());
    view.ShowPage("B");
    // Leaving A for B gives the first stage the passed colour, while the third, whose page D was
    // not shown, stays gray.
    EXPECT_EQ(passed, first->FillColor());
    EXPECT_EQ(QColor(Qt::red), second->FillColor());
    view.ShowPage("C");
    EXPECT_TRUE(second->Actif()) << "a stage stays active over its pages";
    EXPECT_EQ(QColor(Qt::gray), third->FillColor());
    // A colour setter moves the fill along only when the fill shows the old colour.
    third->SetInactifColor(Qt::blue);
    EXPECT_EQ(QColor(Qt::blue), third->FillColor());
    // The first stage shows the passed colour, not the inactive one, so this change must not be
    // seen.
    first->SetInactifColor(Qt::yellow);
    EXPECT_EQ(passed, first->FillColor());
    // The second stage is active and shows red, the old active colour, so its fill turns green at
    // once without another ShowPage.
    second->SetActifColor(Qt::green);
    EXPECT_EQ(QColor(Qt::green), second->FillColor());
}

} // namespace
