// The designer on a real form, driven offscreen with the mouse and the keys.

#include "DesignFixture.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

using namespace vantu::design;
using namespace fdtest;

namespace {

using DesignerTest = DesignFixture;

// The fixture hands over an active designer with an empty selection. The timer has no window of
// its own, so an icon represents it at the position kept for the component, here (300, 200).
TEST_F(DesignerTest, ActivationPutsTheFormIntoDesignAndBack) {
    EXPECT_TRUE(designer->Active());
    EXPECT_EQ(designer->ControlCount(), 0);
    ASSERT_EQ(designer->Icons().size(), 1);
    EXPECT_EQ(designer->Icons()[0]->Component(), timer1);
    EXPECT_EQ(designer->Icons()[0]->pos(), QPoint(300, 200));
    // A hidden control shows while designing, and keeps counting as hidden.
    designer->SetActive(false);
    // Hidden while the designer is off, so this is the control's own state. Under design,
    // isVisible() reports what is on screen while Visible() still reports that state, which is why
    // the two differ below and why switching off hides the button again.
    button2->hide();
    designer->SetActive(true);
    EXPECT_TRUE(button2->isVisible());
    EXPECT_FALSE(button2->Visible());
    designer->SetActive(false);
    EXPECT_FALSE(button2->isVisible());
    EXPECT_TRUE(designer->Icons().isEmpty());
}

TEST_F(DesignerTest, GoesAloneOrWithItsFormCleanly) {
    click(button1);
    // The selection made just before means that grab handles and the timer's icon exist at this
    // moment. The destructor has to take both kinds off a form that lives on.
    delete designer;
    // The deleted object must not be reached through the fixture's member for the rest of the
    // test.
    designer = nullptr;
    // Alone: nothing of it stays on the form, and the form works as before.
    EXPECT_TRUE(form->findChildren<TGrabHandle*>().isEmpty());
    EXPECT_TRUE(form->findChildren<TComponentContainer*>().isEmpty());
    click(button1);
    // Exactly one press: the first click went to the designer and never reached the button, the
    // second came after the designer was gone.
    EXPECT_EQ(button1->Presses, 1);
    // With its form, active and with a selection.
    auto* second = new TFormDesigner(form.get());
    second->SetActive(true);
    click(button2);
    EXPECT_EQ(second->ControlCount(), 1);
    // Nothing is expected after this line because the check is that the teardown itself gets
    // through. The designer's pointer and those to the controls must not be used from here on.
    form.reset();
}

TEST_F(DesignerTest, SettingsKeepToTheirRanges) {
    // Values out of range are moved to the nearest limit instead of being refused: the step stays
    // within 2 to 128, so 1 becomes 2 and 200 becomes 128.
    designer->SetGridStep(1);
    EXPECT_EQ(designer->GridStep(), 2);
    designer->SetGridStep(200);
    EXPECT_EQ(designer->GridStep(), 128);
    designer->SetGrabSize(2);
    EXPECT_EQ(designer->GrabSize(), 3);
    // The handle picture follows the clamped size, not the requested one: asking for 2 gives 3 by
    // 3 pixels.
    EXPECT_EQ(designer->GrabBitmap(0).size(), QSize(3, 3));
    designer->SetGrabSize(40);
    EXPECT_EQ(designer->GrabSize(), 32);
}

TEST_F(DesignerTest, IconsStandForComponentsAndKeepTheirPlace) {
    QObject* selected = nullptr;
    designer->OnSelectControl = [&](TCustomFormDesigner&, QObject* c) { selected = c; };
    TComponentContainer* icon = designer->Icons().value(0);
    ASSERT_TRUE(icon);
    // The last argument is the distance, not the target: (300, 200) plus (10, 4) gives (310, 204).
    // Snapping is off here, so the distance is taken to the pixel.
    drag(icon, QPoint(5, 5), QPoint(10, 4));
    EXPECT_EQ(selected, timer1); // the component, not its icon
    EXPECT_EQ(icon->pos(), QPoint(310, 204));
    // Moving the icon also writes the place back to the component, packed into one number with y
    // in the upper 16 bits and x in the lower 16.
    EXPECT_EQ(timer1->property(vantu::filer::kDesignInfo).toUInt(), (204u << 16) | 310u);
    designer->SelectAll();
    // SelectAll goes into containers and counts icons too: Panel1, Button3 and Label1 inside it,
    // Button1, Button2, Edit1 and the timer's icon make seven.
    EXPECT_EQ(designer->ControlCount(), 7);
}

TEST_F(DesignerTest, ErrorsNameTheirCause) {
    // Turns a call into its error text so that each case fits on one line. If nothing is thrown,
    // the words "no error" make the comparison fail readably; an exception of another type passes
    // through and fails the test.
    const auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const EFormDesigner& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { designer->SetMessageProcessor(mpHook); }),
              "Cannot change message processor when TFormDesigner is active");
    // A refused change leaves the old processor in force.
    EXPECT_EQ(designer->MessageProcessor(), mpEvent);
    // Nothing is selected, so even index 0 is out of range.
    EXPECT_EQ(message([&] { designer->Controls(0); }), "Index of Controls array is out or range.");
    TFormDesigner orphan;
    EXPECT_EQ(message([&] { orphan.SetActive(true); }), "TFormDesigner has no parent window.");
    // Declared before the designer that takes its address, so that it is destroyed after it.
    QObject notAForm;
    TFormDesigner onObject(&notAForm);
    EXPECT_EQ(message([&] { onObject.SetActive(true); }),
              "Owner of TFormDesigner must be TCustomForm descendant.");
    // A failed activation must not leave the designer half switched on.
    EXPECT_FALSE(onObject.Active());
    designer->SetActive(false);
    // The same call that failed above goes through once the designer is inactive.
    designer->SetMessageProcessor(mpHook);
    EXPECT_EQ(designer->MessageProcessor(), mpHook);
}

TEST_F(DesignerTest, ClickSelectsAndShiftToggles) {
    int selectionChanges = 0;
    designer->OnSelectionChange = [&](TCustomFormDesigner&) { ++selectionChanges; };
    click(button1);
    EXPECT_EQ(selection(), QStringList{"Button1"});
    // Only that the event comes is checked, not how often, since one click may change the
    // selection in more than one step.
    EXPECT_GT(selectionChanges, 0);
    EXPECT_EQ(button1->Presses, 0); // a designed control never sees the press
    click(button2, QPoint(5, 5), Qt::ShiftModifier);
    // The order counts here, as the list is compared unsorted: the control added last comes first.
    EXPECT_EQ(selection(), (QStringList{"Button2", "Button1"}));
    click(button1, QPoint(5, 5), Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringList{"Button2"});
    // The only selected control stays selected.
    click(button2, QPoint(5, 5), Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringList{"Button2"});
    // A click on an empty spot of the form clears the selection.
    click(form.get(), QPoint(390, 290));
    EXPECT_TRUE(selection().isEmpty());
}

TEST_F(DesignerTest, OneSelectedControlHasEightHandlesSeveralHaveNone) {
    click(button1);
    int shown = 0;
    for (QWidget* w : form->findChildren<TGrabHandle*>())
        if (w->isVisible()) {
            ++shown;
            // Each visible handle has to lie wholly within the button's rectangle grown by 3
            // pixels. For a button at (16, 120) of 75 by 25 that is 13 to 93 across and 117 to 147
            // down.
            EXPECT_TRUE(QRect(button1->geometry()).adjusted(-3, -3, 3, 3).contains(w->geometry()));
        }
    EXPECT_EQ(shown, 8);
    // The handles are hidden and not necessarily deleted, so the loop below asks for visibility
    // and not for an empty list.
    designer->AddControl(button2);
    for (QWidget* w : form->findChildren<TGrabHandle*>())
        EXPECT_FALSE(w->isVisible());
}

TEST_F(DesignerTest, BandOverOneContainerReplacesTheSelection) {
    click(button1);
    // A band from the empty inside of the panel (Ctrl: not a move) over both its children.
    press(panel1, QPoint(180, 78), Qt::ControlModifier);
    // The first move stays on the pressed point and adds no distance; the next two draw the band
    // up and to the left.
    moveHeld(panel1, QPoint(180, 78));
    moveHeld(panel1, QPoint(100, 60));
    moveHeld(panel1, QPoint(4, 4));
    // The release goes to the form, not to the panel where the press was, so the panel's point is
    // converted through screen coordinates into the form's.
    release(form.get(), form->mapFromGlobal(panel1->mapToGlobal(QPoint(4, 4))));
    QStringList names = selection();
    // Sorted because the order in which a band collects its controls is not the subject here.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Button3", "Label1"}));
    // A band on the form selects the form's own children only.
    press(form.get(), QPoint(390, 290));
    moveHeld(form.get(), QPoint(390, 290));
    // Touching is enough. The band runs from (100, 130) to (390, 290), and Button2, which starts
    // at y 120, is only partly inside. Button1 ends at x 91 and stays out, and so do the children
    // of the panel.
    moveHeld(form.get(), QPoint(100, 130));
    release(form.get(), QPoint(100, 130));
    names = selection();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Button2", "Edit1", "icon_Timer1"}));
}

TEST_F(DesignerTest, DragsSnapToTheGridUnlessAltIsHeld) {
    designer->SnapToGrid = true;
    int changes = 0, moved = 0;
    designer->OnChange = [&](TCustomFormDesigner&) { ++changes; };
    designer->OnMoveSizeControl = [&](TCustomFormDesigner&, QObject*) { ++moved; };
    drag(button1, QPoint(10, 10), QPoint(11, 13));
    // With a grid step of 8 the distance 11 rounds to 8 and 13 rounds to 16, so the button goes
    // from (16, 120) to (24, 136).
    EXPECT_EQ(button1->pos(), QPoint(16 + 8, 120 + 16));
    // One drag reports one change, and the move event comes once for the one control that moved.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(moved, 1);
    drag(button1, QPoint(10, 10), QPoint(11, 13), Qt::AltModifier);
    // Alt takes the distance as it is. The button now stands off the grid at (35, 149), which the
    // next steps rely on.
    EXPECT_EQ(button1->pos(), QPoint(24 + 11, 136 + 13));
    // Ties go to the even multiple: 4 moves by 0, 12 by 16, 20 by 16.
    const QPoint start = button1->pos();
    drag(button1, QPoint(10, 10), QPoint(4, 12));
    // It is the distance that snaps, not the position: y goes from 149 to 165, and neither is a
    // multiple of 8.
    EXPECT_EQ(button1->pos(), start + QPoint(0, 16));
    drag(button1, QPoint(10, 10), QPoint(20, 0));
    EXPECT_EQ(button1->pos(), start + QPoint(16, 16));
}

// The hint that follows a drag: where the selection goes, or the size it takes.
QString shownHint() {
    // The hint is a window of its own and not a child of the form, so it is looked for among the
    // top-level widgets and told from other labels by its property. An empty result means that no
    // hint is up.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->isVisible() && label->property("vantuDesignerWidget").toBool())
            return label->text();
    return QString();
}

TEST_F(DesignerTest, HintsTellWhereADragGoes) {
    designer->SnapToGrid = true;
    press(button1, QPoint(10, 10));
    // The hint is up from the press on, with the position before any move.
    EXPECT_EQ(shownHint(), "16, 120");
    moveHeld(button1, QPoint(21, 23));
    // The pointer has gone 11 and 13 pixels from the press point, and the hint shows the snapped
    // target, not the raw one.
    EXPECT_EQ(shownHint(), "24, 136");
    release(form.get(), QPoint(37, 143));
    EXPECT_EQ(shownHint(), "");
    designer->SetShowMoveSizeHint(false);
    press(button1, QPoint(10, 10));
    EXPECT_EQ(shownHint(), "");
    // The button stands at (24, 136) after the first drag, so this is the very point that was
    // pressed and the button does not move.
    release(form.get(), QPoint(34, 146));
}

TEST_F(DesignerTest, SizingWithTheHandleSnapsTheMovedEdges) {
    designer->SnapToGrid = true;
    click(button1);
    TGrabHandle* corner = nullptr;
    // All the handles are of one class, so the wanted one is picked by its position.
    for (TGrabHandle* h : form->findChildren<TGrabHandle*>())
        if (h->Position() == gpRightBottom)
            corner = h;
    ASSERT_TRUE(corner && corner->isVisible());
    // Right 91 moves by -54 to 37: a grid line and one, 33.
    drag(corner, QPoint(2, 2), QPoint(37 - 91, 0));
    // The bottom edge goes through the same snapping though the pointer did not move vertically:
    // 145 / 8 * 8 is 144, and one more is 145, so the height stays 25. Left and top are not
    // touched by this handle.
    EXPECT_EQ(button1->geometry(), QRect(16, 120, 33 - 16, 145 / 8 * 8 + 1 - 120));
}

TEST_F(DesignerTest, EscapeDuringADragLeavesEverythingWhereItWas) {
    click(button1);
    designer->AddControl(button2);
    press(button1, QPoint(10, 10));
    moveHeld(button1, QPoint(40, 50));
    key(Qt::Key_Escape);
    // The pointer is well away from the press point here. If Escape had not ended the drag, this
    // release would move both buttons.
    release(form.get(), QPoint(60, 170));
    EXPECT_EQ(button1->pos(), QPoint(16, 120));
    EXPECT_EQ(button2->pos(), QPoint(120, 120));
    // During a drag Escape cancels only the drag; the selection stays. Without a drag it changes
    // the selection.
    EXPECT_EQ(designer->ControlCount(), 2);
}

TEST_F(DesignerTest, SeveralSelectedMoveTogether) {
    click(button1);
    click(button2, QPoint(5, 5), Qt::ShiftModifier);
    // Only one control is dragged, but the whole selection takes the same distance of (7, 3).
    drag(button1, QPoint(10, 10), QPoint(7, 3));
    EXPECT_EQ(button1->pos(), QPoint(23, 123));
    EXPECT_EQ(button2->pos(), QPoint(127, 123));
}

TEST_F(DesignerTest, LockedControlsAreSelectedButNeverMoved) {
    designer->SetLockedControls({"Button2"});
    drag(button2, QPoint(10, 10), QPoint(30, 30));
    EXPECT_EQ(selection(), QStringList{"Button2"});
    EXPECT_EQ(button2->pos(), QPoint(120, 120));
    // The handles still belong to the selected control but carry the lock, so they cannot size it
    // either.
    for (TGrabHandle* h : form->findChildren<TGrabHandle*>())
        EXPECT_TRUE(h->Locked);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringList{"Button2"});
    key(Qt::Key_Right, Qt::ControlModifier); // this one also drops it from the selection
    // Checked once after all three keys: neither sizing, nor the larger step, nor the single pixel
    // step has changed the button.
    EXPECT_EQ(button2->geometry(), QRect(120, 120, 75, 25));
    // A locked control in a multiple selection stays behind.
    click(button2);
    click(button1, QPoint(5, 5), Qt::ShiftModifier);
    EXPECT_EQ(designer->ControlCount(), 2);
    drag(button1, QPoint(10, 10), QPoint(5, 0));
    EXPECT_EQ(button1->pos(), QPoint(21, 120));
    EXPECT_EQ(button2->pos(), QPoint(120, 120));
}

TEST_F(DesignerTest, TransparentControlsLetTheClickThrough) {
    designer->SetTransparentControls({"Label1"});
    click(label1);
    // The label lies on the panel, so the click goes to the panel beneath it.
    EXPECT_EQ(selection(), QStringList{"Panel1"});
    designer->SetControl(label1);
    // Selecting it by code is refused as well, and the refusal leaves the earlier selection alone.
    EXPECT_EQ(selection(), QStringList{"Panel1"});
}

TEST_F(DesignerTest, ProtectedControlsWorkAsInARunningProgram) {
    designer->SetProtectedControls({"Edit1"});
    click(button1);
    click(edit1);
    // The click on a protected control also drops the selection made before it, and the control
    // gets the focus and the press itself.
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    EXPECT_EQ(edit1->Presses, 1);
    // Under pmUnselect the designer still takes the keys of a control of the form.
    designer->SetControl(edit1);
    EXPECT_TRUE(selection().isEmpty());
    // Children follow their parent when asked to.
    designer->SetProtectedControls({"Panel1"});
    // Protecting a container does not by itself cover what it contains.
    EXPECT_FALSE(designer->IsProtectedControl(button3));
    designer->SetProtectChildren(cmRecurse);
    EXPECT_TRUE(designer->IsProtectedControl(button3));
    click(button3);
    EXPECT_EQ(button3->Presses, 1);
}

TEST_F(DesignerTest, ArrowsMoveAndSizeWithinTheParent) {
    click(button1);
    // Ctrl moves by one pixel, Ctrl with Shift by 8, and Shift alone sizes by one pixel.
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(button1->pos(), QPoint(17, 120));
    key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(button1->pos(), QPoint(17, 128));
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(button1->size(), QSize(76, 25));
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(button1->size(), QSize(76, 24));
    // At the parent's left edge a move left keeps it there; down stops half a handle short.
    button1->move(0, 270);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(button1->x(), 0);
    // More presses than there is room for: from y 270 and a height of 24 the bottom is at 294, and
    // ten free steps would take it to 304, past the form's 300.
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(button1->y() + button1->height(), 300 - designer->GrabSize() / 2);
}

TEST_F(DesignerTest, TabAndArrowsSelectInTurnAndWrap) {
    designer->SetControl(edit1);
    key(Qt::Key_Tab);
    // The timer's icon comes after the controls, and it is the last stop before the round starts
    // again.
    EXPECT_EQ(selection(), QStringList{"icon_Timer1"});
    key(Qt::Key_Tab);
    EXPECT_EQ(selection(), QStringList{"Panel1"}); // round to the first
    key(Qt::Key_Right);
    // The walk goes into containers: after Panel1 comes its child and not its next sibling.
    EXPECT_EQ(selection(), QStringList{"Button3"});
    key(Qt::Key_Left);
    EXPECT_EQ(selection(), QStringList{"Panel1"});
    key(Qt::Key_Escape);
    // Escape goes up to the parent. Panel1 lies directly on the form, so nothing is left to
    // select; Button3 below goes up to Panel1.
    EXPECT_TRUE(selection().isEmpty());
    designer->SetControl(button3);
    key(Qt::Key_Escape);
    EXPECT_EQ(selection(), QStringList{"Panel1"});
}

TEST_F(DesignerTest, TabOnAnEmptyFormSelectsNothing) {
    designer->SetActive(false);
    // Direct children only, because each one deletes its own children. A recursive list would
    // still hold Button3 and Label1 after Panel1 had taken them along, and they would be deleted
    // twice.
    qDeleteAll(form->findChildren<TControl*>(Qt::FindDirectChildrenOnly));
    // Without the timer there is no icon either, so the Tab key finds nothing to go to.
    delete timer1;
    designer->SetActive(true);
    form->setFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(selection().isEmpty());
}

TEST_F(DesignerTest, RightClickSelectsAndPopsTheMenuUp) {
    QMenu menu;
    menu.addAction(QStringLiteral("Properties"));
    designer->SetPopupMenu(&menu);
    bool shown = false;
    // Set before the click, because the click does not return until the menu is closed. The menu's
    // own event loop runs the timer, which notes the menu and closes it.
    QTimer::singleShot(0, [&] {
        shown = menu.isVisible();
        menu.close();
    });
    QTest::mouseClick(button2, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(shown);
    EXPECT_EQ(selection(), QStringList{"Button2"});
    // The popup must leave no message lock behind, or the next click would go to the host.
    EXPECT_FALSE(designer->MessagesLocked());
    // A handler that takes the popup keeps the menu away.
    designer->OnContextPopup = [](TCustomFormDesigner&, bool& handled) { handled = true; };
    shown = false;
    QTimer::singleShot(0, [&] {
        shown = menu.isVisible();
        menu.close();
    });
    QTest::mouseClick(button1, Qt::RightButton, {}, QPoint(5, 5));
    // No menu loop runs this time, so the timer has to be run here, while the variables it refers
    // to still exist.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    // The right click selects even when the handler keeps the menu away.
    EXPECT_EQ(selection(), QStringList{"Button1"});
}

TEST_F(DesignerTest, LockedMessagesGoToTheHostUntilTheButtonComesUp) {
    QList<QEvent::Type> seen;
    designer->OnMessage = [&](TCustomFormDesigner&, QObject*, QEvent* e, bool& swallow) {
        // Other events reach the handler too, so only the two that matter are noted, while all are
        // swallowed.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
            seen << e->type();
        swallow = true;
    };
    designer->LockMessages();
    EXPECT_TRUE(designer->MessagesLocked());
    click(button1);
    EXPECT_EQ(seen, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(button1->pos(), QPoint(16, 120));
    // The release ended the lock: the next click selects.
    EXPECT_FALSE(designer->MessagesLocked());
    // The handler is still set and would swallow this click if it were asked, so the selection
    // shows that the designer handles it again.
    click(button1);
    EXPECT_EQ(selection(), QStringList{"Button1"});
}

TEST_F(DesignerTest, DoubleClickReachesTheHost) {
    QObject* clicked = nullptr;
    designer->OnControlDblClick = [&](TCustomFormDesigner&, QObject* c) { clicked = c; };
    // The window sends a press, then the double click in the press's place.
    click(button2);
    QTest::mouseDClick(button2, Qt::LeftButton, {}, QPoint(5, 5));
    // The release completes the sequence; without it the button would still be down when the next
    // step begins.
    QTest::mouseRelease(button2, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked, button2);
    // Moved since the press: no double click.
    clicked = nullptr;
    click(button2);
    QTest::mouseDClick(button2, Qt::LeftButton, {}, QPoint(9, 9));
    QTest::mouseRelease(button2, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(clicked, nullptr);
    // The form's empty area: the form itself.
    click(form.get(), QPoint(300, 60));
    QTest::mouseDClick(form.get(), Qt::LeftButton, {}, QPoint(300, 60));
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, QPoint(300, 60));
    EXPECT_EQ(clicked, form.get());
}

TEST_F(DesignerTest, TheFormLooksLikeADesignSurface) {
    designer->SetDisplayGrid(true);
    designer->SetGridStep(16);
    // Together with the step of 16 this gives dots that can be told from the background by a
    // single pixel.
    designer->SetGridColor(0x008000);
    click(button1);
    // Taken before the second control is added, since one picture must show handles and the other
    // corner marks.
    const QImage one = form->grab().toImage();
    designer->AddControl(button2);
    const QImage two = form->grab().toImage();
    if (const char* dir = getenv("VANTU_FORM_SHOTS")) {
        one.save(QString::fromLocal8Bit(dir) + "/designer-one.png");
        two.save(QString::fromLocal8Bit(dir) + "/designer-two.png");
    }
    // Grid dots on the empty form, the handles of one control, the corner marks of two.
    EXPECT_EQ(one.pixelColor(352, 256), QColor(0, 128, 0));
    EXPECT_EQ(one.pixelColor(353, 256), form->palette().color(QPalette::Window));
    // The last pixel of Button1, (90, 144), is covered by its bottom right handle.
    EXPECT_EQ(one.pixelColor(16 + 75 - 1, 120 + 25 - 1), QColor(Qt::black));
    // The marks lie just inside the corners: one pixel in from the top left of Button2, and on the
    // next line one pixel in from the bottom right of Button1.
    EXPECT_EQ(two.pixelColor(120 + 1, 120 + 1), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(two.pixelColor(16 + 75 - 2, 120 + 25 - 2), QColor(0x80, 0x80, 0x80));
}

} // namespace
