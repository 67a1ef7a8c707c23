// The field wizard: the page table and its history, default names, the kinds' own checks run
// from the name page, and each kind stored as its dialog would store it.
#include "DataTestSupport.h"

#include "common/controls/MaskEdit.h"
#include "common/zUtils.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldMg.h"
#include "data/DFieldTime.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DFormatDesign_Dg.h"
#include "data/dialogs/DInputCore.h"
#include "data/dialogs/DSystemDtCore.h"
#include "data/dialogs/DValueListCore.h"
#include "data/dialogs/DValueList_Dg.h"
#include "data/dialogs/DWizFieldsCore.h"
#include "data/dialogs/DWizFields_Dg.h"
#include "data/zDatTime.h"
#include "platform/testing/FormFit.h"
#include "vantu/designer/gStepWizard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Each test gets its own service and field manager, so default names start again from 01 and a
// name taken in one test is free in the next. The tests drive either the wizard's core directly or
// the real form, and both end by putting the finished field into this manager.
class FieldWizard : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        // The base set-up has to run first, because the two document paths are built from m_home,
        // which belongs to the base class.
        m_service = std::make_unique<TSvrMngField>();
        m_service->fieldManager().SetParamNewDoc(m_home.filePath("Public.dat"),
                                                 m_home.filePath("Label.dct"));
    }
    void TearDown() override {
        // The service goes before the base is torn down, the reverse of SetUp, so it never
        // outlives what the base class provides.
        m_service.reset();
        TDataTest::TearDown();
    }
    // Walks from the welcome page to the kind's settings page.
    static void toSettings(TWizFieldCore& W, TWizFieldType Type, TCtxtType Input = ctStandard,
                           bool Date = true) {
        // A failed ASSERT returns from this helper alone. The test is marked as failed, but its
        // body goes on from whatever page was reached, which is why several callers check Page
        // next.
        ASSERT_TRUE(W.Next()); // field type
        W.FieldTypeClicked(Type);
        W.InputKind = Input;
        W.SystemDate = Date;
        ASSERT_TRUE(W.Next());
        // Input and system fields have one more choice page, for the input kind or for date
        // against time, so they need a third Next. A database field is taken to its settings
        // straight from the type page. Input and Date are set for each type, but matter just on
        // the path that reads them.
        if (Type != TWizFieldType::Database) {
            ASSERT_TRUE(W.Next());
        }
    }
    // Finishes the wizard and hands the field to the document as the service does.
    TField_Gen* finish(TWizFieldCore& W) {
        // This holder is destroyed on return while callers go on reading the field, so the field
        // has to live on in the document's manager. A refused Finish gives nullptr and adds
        // nothing.
        TReloadField holder(nullptr);
        if (!W.Finish(holder))
            return nullptr;
        m_service->fieldManager().AddField(holder.GetField());
        return holder.GetField();
    }

    std::unique_ptr<TSvrMngField> m_service;
};

} // namespace

TEST_F(FieldWizard, FreeInputFieldsGetTheNextDefaultName) {
    // Both passes share one service but use a new wizard. The first pass stores FreeInput01, so
    // the second one is offered FreeInput02. Without the finish call below, the second pass would
    // be offered 01 again.
    for (const char* expected : {"FreeInput01", "FreeInput02"}) {
        TWizFieldCore w(*m_service);
        toSettings(w, TWizFieldType::Input);
        EXPECT_EQ(w.Page, wpFieldFormat);
        ASSERT_TRUE(w.Next());
        EXPECT_EQ(w.Page, wpName);
        EXPECT_EQ(w.Name, expected);
        w.Prompt = "Quantity";
        ASSERT_TRUE(w.Next());
        EXPECT_EQ(w.Page, wpFinish);
        TField_Gen* field = finish(w);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Name, expected);
        EXPECT_EQ(fieldAs<TFieldInputStandard>(*field).Prompt, "Quantity");
    }
    EXPECT_TRUE(m_service->fieldManager().FieldExists("FreeInput02", rPrivate));
}

TEST_F(FieldWizard, AFailingNumericFreeInputShowsBothLinesAtOnce) {
    TWizFieldCore w(*m_service);
    toSettings(w, TWizFieldType::Input);
    TInputDlgCore* input = w.as<TInputDlgCore>();
    ASSERT_NE(input, nullptr);
    // The limits contradict each other (10 is above 5) and the default 3 is under the minimum 10.
    // As 3 is not above the maximum 5, exactly two complaints are expected and not three.
    input->CharsChanged(TInputChars::Numeric);
    input->C.CheckValue = true;
    input->C.MinValueOn = input->C.MaxValueOn = true;
    input->C.SpinMin = 10;
    input->C.SpinMax = 5;
    // Leaving the format page succeeds in spite of the contradictory limits: the kind's own checks
    // run when the name page is left, where the default value is known too.
    ASSERT_TRUE(w.Next());
    w.DefaultValue = "3";
    // Taken before the refused Next and compared afterwards, to show that a refusal adds no page
    // to the history. A stray entry would make a later Back stop on the wrong page.
    const std::vector<int> history = w.history();
    EXPECT_FALSE(w.Next());
    // Both errors arrive in one message, parted by a line break and numbered "1)" and "2)", so the
    // user sees them together and not one after each attempt.
    ASSERT_EQ(m_messages.records().size(), 1u);
    const QStringList lines = m_messages.records()[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << m_messages.records()[0].text.toStdString();
    EXPECT_TRUE(lines[0].startsWith("1) Maxi value must be greater than mini value"));
    EXPECT_TRUE(lines[1].startsWith("2) Default value must be >= to")) << lines[1].toStdString();
    EXPECT_EQ(w.history(), history);
    // Finish runs the checks as well, so calling it straight from the name page does not get round
    // the refused Next.
    TReloadField holder(nullptr);
    EXPECT_FALSE(w.Finish(holder));
}

TEST_F(FieldWizard, NamesAreCheckedAndQtyIsWrittenInCapitals) {
    TWizFieldCore w(*m_service);
    toSettings(w, TWizFieldType::Input);
    ASSERT_TRUE(w.Next());
    w.Name = "";
    EXPECT_FALSE(w.Next());
    EXPECT_EQ(m_messages.texts(), QStringList({"Please enter a name."}));
    // A name starting with a digit is refused, and the wizard stays on the name page so it can be
    // corrected.
    w.Name = "1st";
    EXPECT_FALSE(w.Next());
    EXPECT_EQ(w.Page, wpName);
    // The lower case name passes the check, and the stored field carries it as "@QTY". The second
    // wizard below therefore asks for the capital form to meet the duplicate.
    w.Name = "@qty";
    ASSERT_TRUE(w.Next());
    TField_Gen* field = finish(w);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Name, "@QTY");
    // The same name again is taken.
    TWizFieldCore again(*m_service);
    toSettings(again, TWizFieldType::Input);
    ASSERT_TRUE(again.Next());
    again.Name = "@QTY";
    // The refusals of the empty name and of "1st" may have left messages, and texts()[0] has to be
    // the one about the duplicate.
    m_messages.clear();
    EXPECT_FALSE(again.Next());
    ASSERT_FALSE(m_messages.texts().isEmpty());
    EXPECT_TRUE(m_messages.texts()[0].startsWith(
        "Already exists a variable field of same range using that name"));
}

TEST_F(FieldWizard, BackKeepsTheChoices) {
    TWizFieldCore w(*m_service);
    toSettings(w, TWizFieldType::Input, ctValueList);
    EXPECT_EQ(w.Page, wpValueList);
    // The history holds the pages already left, in order, and not the current one: on the value
    // list it has three entries, and Page supplies the fourth.
    EXPECT_EQ(w.history(), std::vector<int>({wpWelcome, wpFieldType, wpInputType}));
    ASSERT_TRUE(w.Back());
    EXPECT_EQ(w.Page, wpInputType);
    EXPECT_EQ(w.InputKind, ctValueList);
    ASSERT_TRUE(w.Back());
    EXPECT_EQ(w.FieldType, TWizFieldType::Input);
    // Neither choice is set again here. Two plain Nexts reach the value list just because the
    // field type and the input kind survived going back.
    ASSERT_TRUE(w.Next());
    ASSERT_TRUE(w.Next());
    EXPECT_EQ(w.Page, wpValueList);
    // Three steps undo the three history entries: value list to input kind, to field type, to
    // welcome. With the history empty, the next Back returns false.
    ASSERT_TRUE(w.Back());
    ASSERT_TRUE(w.Back());
    ASSERT_TRUE(w.Back());
    EXPECT_EQ(w.Page, wpWelcome);
    EXPECT_FALSE(w.Back());
}

TEST_F(FieldWizard, AValueListDropsBlankRowsAndRefusesLongValues) {
    TWizFieldCore w(*m_service);
    toSettings(w, TWizFieldType::Input, ctValueList);
    TValueListDlgCore* list = w.as<TValueListDlgCore>();
    ASSERT_NE(list, nullptr);
    // Two rows are blank, one empty and one a single space, and the row at index 3 is one
    // character over the limit of 256.
    list->Rows = {"red", "", " ", QString(257, u'x'), "blue"};
    // The list page lets the long row through. It is refused when the name page is left, and the
    // wizard then returns to the list page, where the row can be corrected.
    ASSERT_TRUE(w.Next());
    EXPECT_EQ(w.Name, "Valuelist01");
    w.DefaultValue = "blue";
    EXPECT_FALSE(w.Next());
    EXPECT_EQ(m_messages.texts(),
              QStringList({"Character string is too long (256 characters maxi)"}));
    EXPECT_EQ(w.Page, wpValueList);
    // Index 3 is the long row. The blank rows stay in the list on purpose, since the finished
    // field has to show that they were dropped.
    list->Rows.removeAt(3);
    // Setting Page directly skips the walk from the list to the name page. The name and the
    // default "blue" entered before are still in the core, so Next can check them again.
    w.Page = wpName;
    ASSERT_TRUE(w.Next());
    auto& field = fieldAs<TFieldInputValueList>(*finish(w));
    EXPECT_EQ(field.List, QStringList({"red", "blue"}));
    EXPECT_EQ(field.DefaultValue, "blue");
}

TEST_F(FieldWizard, SystemFieldsKeepTheirFormatAndIncrement) {
    // The formats are saved before the wizard exists so that its date list can offer them. Their
    // order matters, because the test picks one by its index.
    SaveFormat("Date model 1", "[dm];English", DateFormatsSection);
    SaveFormat("Long", "[dddd][\" \"][dm];English", DateFormatsSection);
    TWizFieldCore date(*m_service);
    toSettings(date, TWizFieldType::System, ctStandard, true);
    EXPECT_EQ(date.Page, wpDate);
    TSystemFieldCore* system = date.as<TSystemFieldCore>();
    ASSERT_NE(system, nullptr);
    // Models count from 0, so 1 picks "Long". The stored field must then carry both that name and
    // its full format string.
    system->PreviewModel(1);
    ASSERT_TRUE(date.Next());
    EXPECT_EQ(date.Page, wpDateInc);
    // The date keeps its increment page untouched, so this half tests the format alone. The time
    // half below does the opposite, setting an increment and leaving the format as offered.
    ASSERT_TRUE(date.Next());
    EXPECT_EQ(date.Name, "Date01");
    ASSERT_TRUE(date.Next());
    auto& stored = fieldAs<TFieldDate>(*finish(date));
    EXPECT_EQ(stored.FormatName, "Long");
    EXPECT_EQ(stored.DataSelection, "[dddd][\" \"][dm];English");

    TWizFieldCore time(*m_service);
    toSettings(time, TWizFieldType::System, ctStandard, false);
    EXPECT_EQ(time.Page, wpTime);
    ASSERT_TRUE(time.Next());
    TSystemFieldCore* clock = time.as<TSystemFieldCore>();
    clock->SetIncrement(true);
    // Units count from 0 as well: index 1 comes back as MinutInc, so with the value 15 the field
    // moves on by 15 minutes.
    clock->SetUnit(1);
    clock->SetValue(15);
    ASSERT_TRUE(time.Next());
    EXPECT_EQ(time.Name, "Time01");
    ASSERT_TRUE(time.Next());
    auto& t = fieldAs<TFieldTime>(*finish(time));
    EXPECT_EQ(t.IncrementType, TIncrementSystem::MinutInc);
    EXPECT_EQ(t.IncrementValue, 15);
    // No time format was saved or chosen here, so this is the name the wizard supplies by default.
    EXPECT_EQ(t.FormatName, "Time model 1");
}

TEST_F(FieldWizard, TheServiceCreatesAFieldThroughTheWizardForm) {
    // WizardField blocks while its form is open, so the user's steps are queued first and run
    // inside the form's own event loop. The last EndClick closes the form and lets WizardField
    // return.
    QTimer::singleShot(0, [] {
        auto* w = dynamic_cast<TWizFieldDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Variable Field Wizard");
        EXPECT_EQ(w->FieldWizard->ActivePageName(), "WelcomePage");
        w->NextClick();
        w->rbSystem->setChecked(true);
        w->NextClick();
        w->rbTime->setChecked(true);
        w->NextClick();
        EXPECT_EQ(w->FieldWizard->ActivePageName(), "FieldSystemHr");
        // In these paired controls index 0 is the date side and index 1 the time side. With no
        // time format saved, the list still offers one.
        EXPECT_EQ(w->lbxFormat[1]->count(), 1);
        w->NextClick();
        w->cbIncrement[1]->click();
        w->lbIncrement[1]->setCurrentRow(1);
        // Changing the current row from code does not emit itemClicked in Qt, so the click is sent
        // by hand for the wizard to take the minute unit.
        emit w->lbIncrement[1]->itemClicked(w->lbIncrement[1]->currentItem());
        w->seIncrement[1]->setValue(5);
        w->NextClick();
        EXPECT_EQ(w->FieldWizard->ActivePageName(), "FieldName");
        EXPECT_EQ(w->edName->text(), "Time01");
        // A system field takes its value from the clock, so the name page shows no box for a
        // default.
        EXPECT_FALSE(w->edDefault->isVisible());
        // Back and forth keeps what was chosen.
        w->BackClick();
        EXPECT_TRUE(w->cbIncrement[1]->isChecked());
        EXPECT_EQ(w->seIncrement[1]->value(), 5);
        w->NextClick();
        w->edName->setText("Shift");
        w->NextClick();
        EXPECT_EQ(w->FieldWizard->ActivePageName(), "FieldFinish");
        EXPECT_TRUE(w->FieldWizard->IsLastPage());
        w->FieldWizard->EndClick();
    });
    QString name;
    // The result is 0 when a field was created, with its name passed back in the argument, and 1
    // when the wizard was cancelled, as checked at the end.
    ASSERT_EQ(m_service->WizardField(name), 0);
    EXPECT_EQ(name, "Shift");
    auto& time = fieldAs<TFieldTime>(*m_service->fieldManager().GetField("Shift"));
    EXPECT_EQ(time.IncrementType, TIncrementSystem::MinutInc);
    EXPECT_EQ(time.IncrementValue, 5);
    EXPECT_TRUE(time.IncrementSys);

    // Cancel creates nothing.
    QTimer::singleShot(0, [] {
        auto* w = dynamic_cast<TWizFieldDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->NextClick();
        // The same call that finished the wizard on its last page cancels it here, one step after
        // the welcome page.
        w->FieldWizard->EndClick();
    });
    EXPECT_EQ(m_service->WizardField(name), 1);
}

TEST_F(FieldWizard, TheValueGridNumbersItsRowsAndMovesThemByItsMenu) {
    TReloadField holder(nullptr);
    TWizFieldDlg wizard(nullptr, holder, *m_service);
    wizard.show();
    wizard.NextClick();
    wizard.rbInput->setChecked(true);
    wizard.NextClick();
    wizard.rbValueList->setChecked(true);
    wizard.NextClick();
    ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldInputValueList");
    TValueGrid* grid = wizard.SGValueList;
    auto cells = [grid] {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->item(r, 0)->text();
        return texts;
    };
    // The numbers are read from the vertical header through the model, as they are shown, so this
    // catches headers that are not renewed after rows move.
    auto numbers = [grid] {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->model()->headerData(r, Qt::Vertical).toString();
        return texts;
    };
    grid->item(0, 0)->setText("red");
    // Return in the last row adds the next one, which the following line fills. The third row
    // comes from the menu's Add, so both ways of adding are covered.
    QTest::keyClick(grid, Qt::Key_Return);
    grid->item(1, 0)->setText("green");
    grid->pmAdd->trigger();
    grid->item(2, 0)->setText("blue");
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3"}));
    // The menu is the value-list dialog's.
    QStringList menu;
    for (QAction* a : grid->actions())
        menu << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(menu, QStringList({"Add", "Delete", "Insert", "-", "Move Up", "Move Down"}));
    // The steps build on one another, starting from red, green, blue. Moving row 2 up gives red,
    // blue, green; moving row 0 down gives blue, red, green; inserting at 1 puts an empty row
    // before red; deleting row 2 removes red. Selected is the current row afterwards: a moved row
    // stays selected, and after the delete green has slid into row 2.
    struct {
        QAction* Action;
        int Row;
        QStringList Cells;
        int Selected;
    } const steps[] = {
        {grid->pmMoveUp, 2, {"red", "blue", "green"}, 1},
        {grid->pmMoveDown, 0, {"blue", "red", "green"}, 1},
        {grid->pmInsert, 1, {"blue", "", "red", "green"}, 1},
        {grid->pmDelete, 2, {"blue", "", "green"}, 2},
    };
    for (const auto& s : steps) {
        grid->setCurrentCell(s.Row, 0);
        s.Action->trigger();
        EXPECT_EQ(cells(), s.Cells) << s.Action->text().toStdString();
        EXPECT_EQ(grid->currentRow(), s.Selected) << s.Action->text().toStdString();
    }
    // One insert and one delete leave three rows again, and the numbers must run on without a gap
    // or a repeat.
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3"}));

    // Back from the name page keeps the rows; the finished field drops the empty one.
    wizard.NextClick();
    ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldName");
    EXPECT_EQ(wizard.cbDefault->count(), 3);
    wizard.BackClick();
    EXPECT_EQ(cells(), QStringList({"blue", "", "green"}));
    wizard.NextClick();
    wizard.NextClick();
    wizard.FieldWizard->EndClick();
    // EndClick leaves the new field in the holder. With no service call around the form, the test
    // adds the field to the manager itself.
    ASSERT_NE(holder.GetField(), nullptr);
    m_service->fieldManager().AddField(holder.GetField());
    EXPECT_EQ(fieldAs<TFieldInputValueList>(*holder.GetField()).List,
              QStringList({"blue", "green"}));
}

TEST_F(FieldWizard, HelpAndF1OpenTheWizardsHelpTopic) {
    TReloadField holder(nullptr);
    TWizFieldDlg wizard(nullptr, holder, *m_service);
    wizard.show();
    QStringList opened;
    // The replacement records the file in place of opening a browser, and returns true to report
    // the request as handled. It holds a reference to the local list.
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        opened << Url.toLocalFile();
        return true;
    });
    wizard.FieldWizard->HelpButton()->click();
    QTest::keyClick(&wizard, Qt::Key_F1);
    // The former opener is put back before the ASSERT below, which can leave the test early.
    // Otherwise the global opener would keep a reference to a list that no longer exists.
    setHelpOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    for (const QString& file : opened)
        EXPECT_TRUE(file.endsWith("/html/hs4508.htm")) << file.toStdString();
}

TEST_F(FieldWizard, ThePagesStayWholeWithALargerFont) {
    // Declared before the wizard, so the larger font is in force while the form is built and lasts
    // until the form is destroyed.
    vantu::testing::ScopedFontScale scale(1.25);
    TReloadField holder(nullptr);
    TWizFieldDlg wizard(nullptr, holder, *m_service);
    // The cut texts are joined and compared with an empty string, not counted, so that a failure
    // prints the very labels that do not fit.
    EXPECT_EQ(vantu::testing::cutTexts(wizard).join(u'\n').toStdString(), "");
    // No choice is made, so three steps follow the preset path: field type, input kind, format.
    // The fourth Next reaches the name page, and two steps back lead to the input kind, where the
    // value list is chosen instead.
    for (int i = 0; i < 3; ++i) {
        wizard.NextClick();
        EXPECT_EQ(vantu::testing::cutTexts(wizard).join(u'\n').toStdString(), "")
            << wizard.FieldWizard->ActivePageName().toStdString();
    }
    wizard.NextClick();
    EXPECT_EQ(wizard.FieldWizard->ActivePageName(), "FieldName");
    EXPECT_EQ(vantu::testing::cutTexts(wizard).join(u'\n').toStdString(), "");
    wizard.BackClick();
    wizard.BackClick();
    wizard.rbValueList->setChecked(true);
    wizard.NextClick();
    ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldInputValueList");
    EXPECT_EQ(vantu::testing::cutTexts(wizard).join(u'\n').toStdString(), "");
}

namespace {

// The wizard's window on a page: the kind and, for input fields, the input kind chosen.
void toPage(TWizFieldDlg& W, const char* Type, const char* Input = nullptr) {
    W.NextClick();
    // The buttons are found by object name. In Qt setChecked emits toggled but not clicked, so the
    // wizard has to follow the choice without a real click.
    W.findChild<QRadioButton*>(Type)->setChecked(true);
    W.NextClick();
    // System fields pass their second choice here too, such as "rbDate" after "rbSystem".
    if (Input) {
        W.findChild<QRadioButton*>(Input)->setChecked(true);
        W.NextClick();
    }
}

} // namespace

// The mask page: a mask typed or chosen brings its own space character and literal flag, the
// test box and the name page's default box take it; the default is typed through the mask.
TEST_F(FieldWizard, AMaskTakesItsOwnOptionsAndItsDefaultGoesThroughIt) {
    struct Case {
        const char* what;
        std::function<void(TWizFieldDlg&)> act;
        QString mask, blank;
        bool literal;
    };
    // The cases run in order on one wizard, each starting from what the last one left. The mask
    // text has three parts split by semicolons: the mask, 1 or 0 for keeping literals, and the
    // space character. "00 0000;0;*" therefore clears the tick and puts "*" in the blank box, and
    // changing either control rewrites its part of the text.
    const Case cases[] = {
        {"a mask typed with its options",
         [](TWizFieldDlg& W) { QTest::keyClicks(W.InputMask, "00 0000;0;*"); }, "00 0000;0;*", "*",
         false},
        {"a predefined mask chosen", [](TWizFieldDlg& W) { W.MasksListBox->setCurrentRow(1); },
         "\\(\\0\\1\\)00 00000000000000;1;_", "_", true},
        {"then another space character",
         [](TWizFieldDlg& W) {
             // The box already holds "_", so it is selected first and the typed character replaces
             // it.
             W.BlankEdit->selectAll();
             QTest::keyClicks(W.BlankEdit, "#");
         },
         "\\(\\0\\1\\)00 00000000000000;1;#", "#", true},
        {"then the literals left out", [](TWizFieldDlg& W) { W.SaveMaskCheck->click(); },
         "\\(\\0\\1\\)00 00000000000000;0;#", "#", false},
    };
    TReloadField holder(nullptr);
    TWizFieldDlg wizard(nullptr, holder, *m_service);
    wizard.show();
    toPage(wizard, "rbInput", "rbCustomed");
    ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldInputCustomed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(wizard);
        EXPECT_EQ(wizard.InputMask->text(), c.mask);
        EXPECT_EQ(wizard.BlankEdit->text(), c.blank);
        EXPECT_EQ(wizard.SaveMaskCheck->isChecked(), c.literal);
        EXPECT_EQ(wizard.edMaskTest->EditMask(), c.mask);
    }
    // the typed mask again; the test box takes digits through it
    wizard.InputMask->selectAll();
    QTest::keyClicks(wizard.InputMask, "00 0000;0;*");
    wizard.edMaskTest->setFocus();
    QTest::keyClicks(wizard.edMaskTest, "12");
    // Two digits fill the first group, the literal space stands, and the four open places show the
    // mask's own space character.
    EXPECT_EQ(wizard.edMaskTest->text(), "12 ****");
    wizard.NextClick();
    ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldName");
    EXPECT_TRUE(wizard.edDefaultMask->isVisible());
    EXPECT_FALSE(wizard.edDefault->isVisible());
    EXPECT_EQ(wizard.edDefaultMask->EditMask(), "00 0000;0;*");
    wizard.edDefaultMask->setFocus();
    // The letters find no place in a mask of digits and are dropped, so the six digits fill it
    // completely.
    QTest::keyClicks(wizard.edDefaultMask, "abc123456");
    wizard.NextClick();
    wizard.FieldWizard->EndClick();
    ASSERT_NE(holder.GetField(), nullptr);
    m_service->fieldManager().AddField(holder.GetField());
    const auto& mask = fieldAs<TFieldInputCustom>(*holder.GetField());
    EXPECT_EQ(mask.Mask, "00 0000;0;*");
    EXPECT_EQ(mask.SpaceCaract, "*");
    EXPECT_FALSE(mask.LiteralCaract);
    // A listed mask was chosen earlier in this test, but the final one was typed, and the field
    // must not keep the number of the listed one.
    EXPECT_EQ(mask.NumMask, -1);
    // The literal flag is 0, so the space of the mask is left out of the stored value: "123456"
    // and not "12 3456".
    EXPECT_EQ(mask.DefaultValue, "123456");
}

// Page 3: the numeric type sets its limits with real spin boxes from -99999999 to 99999999,
// the other types with text boxes; each box follows its tick.
TEST_F(FieldWizard, NumericLimitsAreRealSpinBoxes) {
    TReloadField holder(nullptr);
    TWizFieldDlg wizard(nullptr, holder, *m_service);
    wizard.show();
    toPage(wizard, "rbInput", "rbStandard");
    ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldFormat");
    wizard.rbLimits->setChecked(true);
    wizard.cbMinValue->setChecked(true);
    // Numeric comes twice to test the switch back from text boxes to spin boxes, and it leaves the
    // wizard on the numeric type for the values entered below.
    const struct {
        const char* type;
        bool spins;
    } types[] = {
        {"rbNumeric", true}, {"rbAlphabetic", false}, {"rbAll", false}, {"rbNumeric", true}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        wizard.findChild<QRadioButton*>(t.type)->setChecked(true);
        EXPECT_EQ(wizard.seMinValue->isVisible(), t.spins);
        EXPECT_EQ(wizard.seMaxValue->isVisible(), t.spins);
        EXPECT_EQ(wizard.edMinValue->isVisible(), !t.spins);
        EXPECT_EQ(wizard.edMaxValue->isVisible(), !t.spins);
        // The minimum is ticked and the maximum is not, so whichever pair of boxes is visible, the
        // first must be enabled and the second disabled. The ticks have to survive each change of
        // type.
        EXPECT_TRUE(
            (t.spins ? static_cast<QWidget*>(wizard.seMinValue) : wizard.edMinValue)->isEnabled());
        EXPECT_FALSE(
            (t.spins ? static_cast<QWidget*>(wizard.seMaxValue) : wizard.edMaxValue)->isEnabled());
    }
    EXPECT_EQ(wizard.seMinValue->minimum(), -99999999);
    EXPECT_EQ(wizard.seMaxValue->maximum(), 99999999);
    wizard.cbMaxValue->setChecked(true);
    wizard.seMinValue->setValue(-5.25);
    wizard.seMaxValue->setValue(1e12); // held at the top
    EXPECT_EQ(wizard.seMaxValue->value(), 99999999);
    wizard.NextClick();
    ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldName");
    wizard.NextClick();
    wizard.FieldWizard->EndClick();
    ASSERT_NE(holder.GetField(), nullptr);
    m_service->fieldManager().AddField(holder.GetField());
    const auto& input = fieldAs<TFieldInputStandard>(*holder.GetField());
    // The field stores its limits as text: the decimals of -5.25 are kept, and the clamped maximum
    // has no trailing zeros.
    EXPECT_EQ(input.MinValue, "-5.25");
    EXPECT_EQ(input.MaxValue, "99999999");
}

// The format lists' menus: a right click selects the format and opens "Modify" and "Delete";
// Delete asks and keeps the last format; Modify renames through the designer. Each list, its
// own section of "Data.ini".
TEST_F(FieldWizard, TheFormatListsModifyAndDeleteTheirFormats) {
    SaveFormat("Days", "[dm];English", DateFormatsSection);
    SaveFormat("Years", "[yyyy];English", DateFormatsSection);
    SaveFormat("Hours", "[hh]", TimeFormatsSection);
    SaveFormat("Minutes", "[nn]", TimeFormatsSection);
    const struct {
        int time;
        const char* system;
        const char* modify;
        const char* erase;
        QString section;
        QStringList models;
    } lists[] = {{0, "rbDate", "Modifier1", "Supprimer1", DateFormatsSection, {"Days", "Years"}},
                 {1, "rbTime", "MenuItem1", "MenuItem2", TimeFormatsSection, {"Hours", "Minutes"}}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.system);
        TReloadField holder(nullptr);
        TWizFieldDlg wizard(nullptr, holder, *m_service);
        wizard.show();
        toPage(wizard, "rbSystem", l.system);
        QListWidget* list = wizard.lbxFormat[l.time];
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(wizard.miModify[l.time]->objectName(), l.modify);
        EXPECT_EQ(wizard.miDelete[l.time]->objectName(), l.erase);
        EXPECT_EQ(wizard.miModify[l.time]->text(), "Modify");
        EXPECT_EQ(wizard.miDelete[l.time]->text(), "Delete");
        // the right click on the second format
        emit list->customContextMenuRequested(list->visualItemRect(list->item(1)).center());
        EXPECT_EQ(list->currentRow(), 1);
        auto* menu = list->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        // The menu is closed at once because its actions are triggered directly below, without
        // going through the popup.
        menu->close();
        // Modify: the designer renames it
        QTimer::singleShot(0, [] {
            auto* d = dynamic_cast<TFormatDesignDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->edFormatName->setText("Second");
            d->BitBtnOkClick();
        });
        wizard.miModify[l.time]->trigger();
        EXPECT_EQ(list->item(1)->text(), "Second");
        QStringList names;
        ReadFormatNames(l.section, names);
        EXPECT_EQ(names, QStringList({l.models[0], "Second"}));
        // Delete asks; the last format stays
        m_messages.clear();
        // The answer must be waiting before Delete asks its question. The second Delete needs
        // none, as it is refused with a plain message.
        m_messages.queueAnswer(mrYes);
        wizard.miDelete[l.time]->trigger();
        EXPECT_EQ(m_messages.texts(), QStringList({"Delete format : Second"}));
        ASSERT_EQ(list->count(), 1);
        wizard.miDelete[l.time]->trigger();
        EXPECT_EQ(m_messages.texts().last(), "You can't delete the last format.");
        EXPECT_EQ(list->count(), 1);
        // The list still holds the two names read before, so the single expected name also shows
        // that reading replaces the old content.
        ReadFormatNames(l.section, names);
        EXPECT_EQ(names, QStringList({l.models[0]}));
    }
}

// The pages this wizard shows a mask, real limits and a mask default on stay whole with a
// larger font.
TEST_F(FieldWizard, TheMaskAndLimitPagesStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale scale(1.25);
    // When this variable names a folder, pictures of the pages are saved there for viewing by eye.
    // When it is unset, the checks run just the same and nothing is written.
    const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
    const struct {
        const char* input;
        const char* page;
    } pages[] = {{"rbCustomed", "FieldInputCustomed"}, {"rbStandard", "FieldFormat"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        TReloadField holder(nullptr);
        TWizFieldDlg wizard(nullptr, holder, *m_service);
        wizard.show();
        toPage(wizard, "rbInput", p.input);
        ASSERT_EQ(wizard.FieldWizard->ActivePageName(), p.page);
        // Each page is put into its fullest state before measuring: a mask is chosen from the
        // list, or the numeric type brings in the spin boxes. The choice also decides which
        // default box the name page shows next.
        if (std::string(p.input) == "rbCustomed")
            wizard.MasksListBox->setCurrentRow(3);
        else
            wizard.rbNumeric->setChecked(true);
        EXPECT_EQ(vantu::testing::cutTexts(wizard).join(u'\n').toStdString(), "");
        if (!shots.isEmpty())
            wizard.grab().save(QString::fromLocal8Bit(shots) + "/TWizFieldDlg-" + p.page + ".png");
        wizard.NextClick();
        ASSERT_EQ(wizard.FieldWizard->ActivePageName(), "FieldName");
        EXPECT_EQ(vantu::testing::cutTexts(wizard).join(u'\n').toStdString(), "");
        if (!shots.isEmpty())
            wizard.grab().save(QString::fromLocal8Bit(shots) + "/TWizFieldDlg-name-after-" +
                               p.page + ".png");
    }
}
