// The wizard page control driving a page book, offscreen.
#include "vantu/designer/gStepWizard.h"

#include "platform/testing/FormFit.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace vantu;

namespace {

class WizardEnvironment : public ::testing::Environment {
public:
    // Runs once before the first test, since widgets need an application. The platform must be set
    // before QApplication is constructed, which is when Qt chooses it. QApplication keeps a
    // reference to argc and uses argv as long as it lives, hence the static variables.
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vantu_stepwizard_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// Registered during static initialisation, before the tests are run. GoogleTest takes the object
// over and deletes it, so it must not be deleted here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WizardEnvironment);

// A dialog with a page book of `pages` named pages and the bar bound to it.
class StepWizard : public ::testing::Test {
protected:
    // The pages are added before the book is bound, so that the bar finds its end page: index 2
    // with three pages. The handlers are also set before, so an event raised by the binding would
    // be recorded. The layout makes window the parent of book and bar; both pointers here are only
    // borrowed.
    void build(int pages) {
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        book = new QStackedWidget;
        for (int i = 0; i < pages; ++i) {
            auto* page = new QLabel(QStringLiteral("Page %1").arg(i));
            page->setObjectName(QStringLiteral("Page%1").arg(i));
            book->addWidget(page);
        }
        column->addWidget(book);
        bar = new TStepWizard;
        column->addWidget(bar);
        bar->OnBackClick = [this](TStepWizard&) { events << "back"; };
        bar->OnNextClick = [this](TStepWizard&) { events << "next"; };
        bar->OnEndClick = [this](TStepWizard&) { events << "end"; };
        bar->OnHelpClick = [this](TStepWizard&) { events << "help"; };
        bar->OnPageChange = [this](TStepWizard&) { events << "change"; };
        bar->setNoteBook(book);
        window->resize(420, 200);
        window->show();
    }
    // A real mouse click, which a disabled button ignores. Tests that need the step regardless of
    // the button's state call NextClick or BackClick directly.
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<QWidget> window;
    QStackedWidget* book = nullptr;
    TStepWizard* bar = nullptr;
    QStringList events;
};

} // namespace

TEST_F(StepWizard, StartsOnTheFirstPageWithTheDefaultCaptions) {
    build(3);
    EXPECT_EQ(0, book->currentIndex());
    EXPECT_EQ(2, bar->EndPage());
    EXPECT_EQ("< Back", bar->BackButton()->text());
    EXPECT_EQ("Next >", bar->NextButton()->text());
    EXPECT_EQ("Cancel", bar->EndButton()->text());
    EXPECT_EQ("Help", bar->HelpButton()->text());
    EXPECT_FALSE(bar->BackButton()->isEnabled());
    EXPECT_TRUE(bar->NextButton()->isEnabled());
    EXPECT_TRUE(bar->EndButton()->isEnabled());
    EXPECT_TRUE(bar->HelpButton()->isVisible());
    EXPECT_GE(bar->height(), 44);
    EXPECT_GE(bar->BackButton()->width(), 75);
    // From the right: finish, next, back, help.
    EXPECT_LT(bar->NextButton()->x(), bar->EndButton()->x());
    EXPECT_LT(bar->BackButton()->x(), bar->NextButton()->x());
    EXPECT_LT(bar->HelpButton()->x(), bar->BackButton()->x());
    bar->setEnableHelp(false);
    EXPECT_FALSE(bar->HelpButton()->isVisible());
    bar->setReadyCaption("Done");
    EXPECT_EQ("Cancel", bar->EndButton()->text()) << "the finish caption is only stored";
}

TEST_F(StepWizard, NextAndBackMoveOnePageAndTheLastPageOffersFinishing) {
    build(3);
    QList<int> directions;
    // The direction is 0 for next and 1 for back. The second argument is the proposed page, left
    // as it is here.
    bar->OnPageChanging = [&](int direction, int&) { directions << direction; };
    click(bar->NextButton());
    click(bar->NextButton());
    EXPECT_EQ(2, book->currentIndex());
    EXPECT_TRUE(bar->IsLastPage());
    EXPECT_EQ("Finish", bar->EndButton()->text());
    EXPECT_FALSE(bar->NextButton()->isEnabled());
    EXPECT_EQ("Page2", bar->ActivePageName());
    click(bar->BackButton());
    EXPECT_EQ(1, book->currentIndex());
    EXPECT_EQ("Cancel", bar->EndButton()->text());
    click(bar->EndButton());
    click(bar->HelpButton());
    // Three moves give three directions; end and help raise their own event and ask for no page
    // change.
    EXPECT_EQ(QList<int>({0, 0, 1}), directions);
    EXPECT_EQ(QStringList({"next", "change", "next", "change", "back", "change", "end", "help"}),
              events);
}

TEST_F(StepWizard, BackOnTheFirstPageStaysAndStillReports) {
    build(3);
    int proposed = -1;
    bar->OnPageChanging = [&](int, int& page) { proposed = page; };
    // Called directly because the Back button is disabled on page 0. The step before it is held at
    // 0 before the handler sees it; -1 would mean that the handler had not been called.
    bar->BackClick();
    EXPECT_EQ(0, proposed);
    EXPECT_EQ(0, book->currentIndex());
    EXPECT_EQ(QStringList({"back", "change"}), events);
}

TEST_F(StepWizard, TheHandlerDecidesThePageShownAndTheButtonsFollowIt) {
    build(5);
    // The handler may overwrite the proposed page. From page 0 next proposes 1, 4 is shown
    // instead, and the buttons are set for page 4.
    bar->OnPageChanging = [](int direction, int& page) {
        if (direction == 0)
            page = 4; // skip to the end
    };
    click(bar->NextButton());
    EXPECT_EQ(4, book->currentIndex());
    EXPECT_TRUE(bar->IsLastPage());
    EXPECT_TRUE(bar->BackButton()->isEnabled());
    EXPECT_FALSE(bar->NextButton()->isEnabled());
    // A handler that refuses keeps the page.
    bar->OnPageChanging = [this](int, int& page) { page = book->currentIndex(); };
    click(bar->BackButton());
    EXPECT_EQ(4, book->currentIndex());
}

TEST_F(StepWizard, AnEndPageBeforeTheLastStopsTheButtonButNotTheStep) {
    build(4);
    bar->setEndPage(1);
    // SetPage moves without asking a handler or raising an event, but it does bring the buttons up
    // to date.
    bar->SetPage(1);
    EXPECT_TRUE(events.isEmpty()) << "going to a page raises no event";
    EXPECT_FALSE(bar->NextButton()->isEnabled());
    EXPECT_TRUE(bar->IsLastPage());
    EXPECT_EQ("Finish", bar->EndButton()->text());
    // The end page only disables the button; the direct step goes on to page 2. IsLastPage is then
    // false again, as it compares with the end page itself and not with everything after it.
    bar->NextClick();
    EXPECT_EQ(2, book->currentIndex());
    EXPECT_FALSE(bar->IsLastPage());
    bar->OnPageChanging = [](int, int& page) { page = 3; };
    bar->NextClick();
    EXPECT_EQ(3, book->currentIndex());
}

TEST_F(StepWizard, OnePageDisablesBothMovesAndKeepsTheCancelCaption) {
    build(1);
    EXPECT_FALSE(bar->BackButton()->isEnabled());
    EXPECT_FALSE(bar->NextButton()->isEnabled());
    // Page 0 is both first and last here. Binding the book leaves the cancel caption all the same,
    // and only the next UpdateButtons puts "Finish" there.
    EXPECT_EQ("Cancel", bar->EndButton()->text());
    bar->UpdateButtons();
    EXPECT_EQ("Finish", bar->EndButton()->text());
}

TEST_F(StepWizard, AFreedPageBookLeavesOnlyTheEvents) {
    build(3);
    bar->NextClick();
    events.clear();
    // Deleting the book also detaches it from the window, which will not delete it a second time.
    // The bar notices and returns null from NoteBook.
    delete book;
    EXPECT_EQ(nullptr, bar->NoteBook());
    EXPECT_FALSE(bar->BackButton()->isEnabled());
    EXPECT_FALSE(bar->NextButton()->isEnabled());
    EXPECT_EQ("Finish", bar->EndButton()->text());
    bar->NextClick();
    bar->BackClick();
    bar->SetPage(2);
    // Both steps still raise their events without a book, while SetPage remains silent.
    EXPECT_EQ(QStringList({"next", "change", "back", "change"}), events);
}

TEST_F(StepWizard, CaptionsShowOnTheirButtons) {
    build(2);
    bar->setBackCaption("< Zurück");
    bar->setNextCaption("Weiter >");
    // Visible at once because page 0 of two is not the end page, so the end button carries the
    // abort caption.
    bar->setAbortCaption("Abbrechen");
    bar->setHelpCaption("Hilfe");
    EXPECT_EQ("< Zurück", bar->BackButton()->text());
    EXPECT_EQ("Weiter >", bar->NextButton()->text());
    EXPECT_EQ("Abbrechen", bar->EndButton()->text());
    EXPECT_EQ("Hilfe", bar->HelpButton()->text());
}

TEST_F(StepWizard, StaysWholeWithALargerFont) {
    // Must come before build(), so that the widgets are created with the larger font.
    vantu::testing::ScopedFontScale larger(1.25);
    build(3);
    window->setObjectName("StepWizardForm");
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(*window));
    // A longer caption set afterwards has to fit too, so the button must grow with its text.
    bar->setBackCaption("< Zurück zur vorigen Seite");
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(*window));
}
