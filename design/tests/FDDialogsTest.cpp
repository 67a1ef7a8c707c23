// The designer's small windows: the Alignment, Size and tab order dialogs and the alignment
// palette, on their own and run by the designer's commands.

#include "design/FDDialogs.h"
#include "DesignFixture.h"
#include "platform/testing/FormFit.h"
#include "platform/ui/RecordingMessageService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace vantu::design;
using namespace fdtest;

namespace {

// Counts the beeps the dialogs sound.
class BeepCounter : public vantu::RecordingMessageService {
public:
    void beep() override { ++Beeps; }
    int Beeps = 0;
};

// Runs `answer` on the modal dialog the next command opens.
template <class D> void onDialog(const std::function<void(D&)>& answer) {
    // Must be called before the command, which does not return while its dialog is open; the
    // dialog's event loop then runs the timer. The answer is copied, as the caller's temporary is
    // gone by then. Each answer has to close the dialog, or the command would wait forever.
    QTimer::singleShot(0, [answer] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        answer(*d);
    });
}

TEST(FDDialogs, SizeEditsWaitForTheirChoiceAndTakeOnlyNumbers) {
    BeepCounter beeps;
    // Declared after the counter it refers to, so it is gone before the counter is destroyed.
    vantu::ScopedMessageService scoped(beeps);
    TfrmSize dialog;
    dialog.show();
    EXPECT_FALSE(dialog.edtWidth->isEnabled());
    EXPECT_FALSE(dialog.edtHeight->isEnabled());
    EXPECT_TRUE(dialog.rbtWNoChange->isChecked());
    dialog.rbtWidth->click();
    EXPECT_TRUE(dialog.edtWidth->isEnabled());
    EXPECT_FALSE(dialog.edtHeight->isEnabled());
    QTest::keyClicks(dialog.edtWidth, "1a2.");
    // The letter is refused with one beep, the digits and the point go in. The filter works key by
    // key and does not judge the whole text, so "12." can stand.
    EXPECT_EQ(dialog.edtWidth->text(), "12.");
    EXPECT_EQ(beeps.Beeps, 1);
    QTest::keyClick(dialog.edtWidth, Qt::Key_Backspace);
    EXPECT_EQ(dialog.edtWidth->text(), "12");
    QTest::keyClicks(dialog.edtWidth, "3456789999");
    // Ten more digits after "12" would make twelve characters; the edit stops at nine.
    EXPECT_EQ(dialog.edtWidth->text().size(), 9);
    dialog.rbtWToLargest->click();
    // Any choice but the one for a typed value disables the edit again.
    EXPECT_FALSE(dialog.edtWidth->isEnabled());
}

TEST(FDDialogs, TabOrderDragsAndMoves) {
    TfrmTabOrder dialog;
    for (const char* name : {"First", "Second", "Third"})
        dialog.lsbControls->addItem(QLatin1String(name));
    dialog.lsbControls->setCurrentRow(2);
    // Picks up the current row, here 2, as the one being dragged.
    dialog.StartDrag();
    EXPECT_FALSE(dialog.DragOver(2)); // onto itself
    EXPECT_FALSE(dialog.DragOver(-1));
    // DragOver tells whether a drop is possible there and remembers the row, since DragDrop takes
    // no argument.
    EXPECT_TRUE(dialog.DragOver(0));
    dialog.DragDrop();
    QStringList order;
    for (int i = 0; i < 3; ++i)
        order << dialog.lsbControls->item(i)->text();
    EXPECT_EQ(order, (QStringList{"Third", "First", "Second"}));
    // The current row follows the moved item, so the move calls below go on with "Third".
    EXPECT_EQ(dialog.lsbControls->currentRow(), 0);
    dialog.MoveUp(); // already first
    EXPECT_EQ(dialog.lsbControls->item(0)->text(), "Third");
    dialog.MoveDown();
    EXPECT_EQ(dialog.lsbControls->item(1)->text(), "Third");
    // The order is now First, Third, Second, so row 2 is "Second".
    dialog.lsbControls->setCurrentRow(2);
    dialog.MoveDown(); // already last
    EXPECT_EQ(dialog.lsbControls->item(2)->text(), "Second");
}

TEST(FDDialogs, FormsStayWholeWithALargerFont) {
    // In force before the dialogs are created, so that they are laid out with the larger font.
    vantu::testing::ScopedFontScale larger(1.25);
    TfrmAlign align;
    TfrmSize size;
    TfrmTabOrder tabOrder;
    // Gives the list a row, so that an item's text is among those on the form.
    tabOrder.lsbControls->addItem(QStringLiteral("Button1: TButton"));
    TRegistration registration;
    TForm form;
    TFormDesigner designer(&form);
    TfrmAlignmentPalette palette(designer);
    for (QWidget* w : std::initializer_list<QWidget*>{&align, &size, &tabOrder, &palette})
        EXPECT_EQ(vantu::testing::cutTexts(*w), QStringList()) << w->objectName().toStdString();
    // The pictures are written only when the variable names a directory; the checks do not depend
    // on them.
    if (const char* dir = getenv("VANTU_FORM_SHOTS"))
        for (QWidget* w : std::initializer_list<QWidget*>{&align, &size, &tabOrder, &palette})
            w->grab().save(QString::fromLocal8Bit(dir) + '/' + w->objectName() + ".png");
}

using DialogCommandsTest = DesignFixture;

TEST_F(DialogCommandsTest, AlignDialogAppliesTheChosenModes) {
    // The control added first is the one the others are aligned to, so the order of these two
    // calls matters.
    designer->AddControl(edit1);
    designer->AddControl(button1);
    onDialog<TfrmAlign>([](TfrmAlign& d) {
        EXPECT_EQ(d.windowTitle(), "Alignment");
        EXPECT_EQ(d.rgrHorizontal->ItemIndex(), 0);
        // Index 3 lines up the right edges: Button1, 75 wide, ends at 137 like Edit1, so its left
        // edge goes from 16 to 62.
        d.rgrHorizontal->SetItemIndex(3);
        d.btnOk->click();
    });
    EXPECT_TRUE(designer->AlignDialog());
    EXPECT_EQ(button1->x() + button1->width(), 137);
    onDialog<TfrmAlign>([](TfrmAlign& d) { d.btnCancel->click(); });
    // The result tells OK from Cancel.
    EXPECT_FALSE(designer->AlignDialog());
}

TEST_F(DialogCommandsTest, SizeDialogSetsTheValuesAndRefusesNonIntegers) {
    designer->AddControl(button2);
    designer->AddControl(button1);
    onDialog<TfrmSize>([](TfrmSize& d) {
        d.rbtWidth->click();
        QTest::keyClicks(d.edtWidth, "40");
        // Width and height are chosen independently. Both buttons are 25 high already, so the
        // largest height leaves them so, while the typed width goes to both.
        d.rbtHToLargest->click();
        d.btnOk->click();
    });
    EXPECT_TRUE(designer->SizeDialog());
    EXPECT_EQ(button1->size(), QSize(40, 25));
    EXPECT_EQ(button2->size(), QSize(40, 25));
    onDialog<TfrmSize>([](TfrmSize& d) {
        d.rbtHeight->click();
        // Each of these characters passes the key filter, so the text is refused only when the
        // command converts it after OK.
        QTest::keyClicks(d.edtHeight, "1.5");
        d.btnOk->click();
    });
    try {
        designer->SizeDialog();
        // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "no conversion error";
    } catch (const vantu::EVantuError& e) {
        EXPECT_EQ(e.className(), "EConvertError");
        EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
    }
    // The conversion fails before any control is touched.
    EXPECT_EQ(button1->size(), QSize(40, 25));
}

TEST_F(DialogCommandsTest, TabOrderDialogReordersTheContainersChildren) {
    designer->SetControl(button2);
    onDialog<TfrmTabOrder>([](TfrmTabOrder& d) {
        // A selected control without children stands for its parent, so the list holds the form's
        // four controls. Button3 and Label1 are in the panel and the timer's icon is not a control
        // with a tab order, so they are left out.
        EXPECT_EQ(d.lsbControls->count(), 4);
        EXPECT_EQ(d.lsbControls->item(0)->text(), "Panel1: TPanel");
        EXPECT_EQ(d.lsbControls->item(2)->text(), "Button2: TButton");
        EXPECT_TRUE(d.btnOK->isEnabled());
        d.lsbControls->setCurrentRow(2);
        d.StartDrag();
        // Drops "Button2" in front of "Panel1", the row it was dragged over last.
        d.DragOver(0);
        d.DragDrop();
        d.btnOK->click();
    });
    EXPECT_TRUE(designer->TabOrderDialog());
    // The controls that take the focus follow the new order; the dialog shows it again.
    QStringList chain;
    // The chain is a ring that starts and ends at the form and also passes through nested widgets,
    // hence the filters. Panel1 is in the dialog's list but takes no focus by Tab, so it is
    // missing from the result.
    for (QWidget* w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain())
        if (w->parentWidget() == form.get() && designer->Belongs(w) &&
            (w->focusPolicy() & Qt::TabFocus))
            chain << w->objectName();
    EXPECT_EQ(chain, (QStringList{"Button2", "Button1", "Edit1"}));
    onDialog<TfrmTabOrder>([](TfrmTabOrder& d) {
        QStringList items;
        for (int i = 0; i < d.lsbControls->count(); ++i)
            items << d.lsbControls->item(i)->text();
        // Panel1 keeps its place in the list, so the order of the controls without focus is kept
        // too.
        EXPECT_EQ(items, (QStringList{"Button2: TButton", "Panel1: TPanel", "Button1: TButton",
                                      "Edit1: TEdit"}));
        d.btnCancel->click();
    });
    EXPECT_FALSE(designer->TabOrderDialog());
    // A container without children: its parent's order; a form without any: OK is disabled.
    auto* empty = make<TPanel>("Panel9", form.get(), 250, 10, 50, 50);
    // A widget added to a parent that is already on screen stays hidden until it is shown itself.
    empty->show();
    designer->SetControl(empty);
    onDialog<TfrmTabOrder>([](TfrmTabOrder& d) {
        // Panel9 has nothing inside, so the list shows the form's controls, which now number five
        // with Panel9 itself.
        EXPECT_EQ(d.lsbControls->count(), 5);
        d.btnCancel->click();
    });
    EXPECT_FALSE(designer->TabOrderDialog());
    designer->ClearForm();
    onDialog<TfrmTabOrder>([](TfrmTabOrder& d) {
        EXPECT_EQ(d.lsbControls->count(), 0);
        EXPECT_FALSE(d.btnOK->isEnabled());
        d.btnCancel->click();
    });
    EXPECT_FALSE(designer->TabOrderDialog());
}

TEST_F(DialogCommandsTest, PaletteAlignsAndKeepsItsSettingsInTheDesigner) {
    // Edit1 comes first and is the control that Button1 is aligned to below.
    designer->AddControl(edit1);
    designer->AddControl(button1);
    designer->ShowAlignmentPalette();
    TfrmAlignmentPalette* palette = designer->Palette();
    ASSERT_TRUE(palette && palette->isVisible());
    EXPECT_TRUE(palette->StayOnTop());
    EXPECT_EQ(palette->sbtLeft->toolTip(), "Align left edges");
    // Button1 already starts at x 16, level with the edit, so it is moved away to give the click
    // something to do.
    button1->move(30, 120);
    palette->sbtLeft->click();
    EXPECT_EQ(button1->x(), 16);
    palette->sbtBottom->click();
    EXPECT_EQ(button1->y() + button1->height(), edit1->y() + edit1->height());
    // "Stay on top" off: the designer's setting follows, so the palette comes up normal.
    emit palette->pmnMain->aboutToShow();
    EXPECT_TRUE(palette->mniStayOnTop->isChecked());
    palette->mniStayOnTop->trigger();
    EXPECT_FALSE(designer->AlignmentPalette().Contains(apStayOnTop));
    EXPECT_FALSE(palette->StayOnTop());
    palette->mniShowHints->trigger(); // it was on
    EXPECT_FALSE(designer->AlignmentPalette().Contains(apShowHints));
    EXPECT_TRUE(palette->sbtLeft->toolTip().isEmpty());
    palette->mniHide->trigger();
    EXPECT_FALSE(palette->isVisible());
    // Hiding does not destroy the palette: the same object comes back and takes the setting from
    // the designer.
    designer->ShowAlignmentPalette();
    EXPECT_FALSE(palette->StayOnTop());
    // Replaces the whole set, and the palette that is already open follows at once.
    designer->SetAlignmentPalette({apFlatButtons, apStayOnTop});
    EXPECT_TRUE(palette->sbtLeft->autoRaise());
    EXPECT_TRUE(palette->StayOnTop());
}

} // namespace
