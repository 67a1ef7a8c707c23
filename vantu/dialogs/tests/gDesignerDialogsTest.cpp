// The dialogs a designer window opens: the object properties of a double click and the other
// property dialogs record one undo entry when they end with OK and changed something, none
// otherwise; the magnetic stripe's encoding dialog records nothing.
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/dialogs/tests/PictureProperties.h"

#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildState.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/dialogs/MColorsDlg.h"
#include "vantu/dialogs/gCommon_dg.h"
#include "vantu/dialogs/gDesignerDialogs.h"
#include "vantu/dialogs/gPropertyForms.h"
#include "vantu/dialogs/gStripeEncoding_Dg.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextFactory.h"

#include "common/controls/SpinPub.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::dialogs::testing::TFakeFonts;

namespace {

// The property forms, the common one the real dialog, counting the forms made.
class TCountingForms : public dialogs::IDlgForms {
public:
    // Replaces the factory for the common form alone, so that kind gets the real dialog with one
    // variable name, Price, to offer. The other kinds keep the factory's own forms.
    TCountingForms() {
        m_forms.CreateCommonForm = [](QWidget* Owner) {
            return new dialogs::TCommonDlg(Owner, {QStringLiteral("Price")});
        };
    }
    dialogs::IDlgForm* CreateForm(uint8_t Kind) override {
        // Counts before delegating, so a test can tell a command that refused to open a dialog
        // from a dialog that ended without a change.
        ++Made;
        return m_forms.CreateForm(Kind);
    }
    int Made = 0;

private:
    // Has to come before m_forms, which is built from it.
    TFakeFonts m_fonts;
    dialogs::TPropertyForms m_forms{m_fonts};
};

// Gives each test a real designer window in an MDI area, wired to the dialogs under test. The
// usual order is open, add and select an object, arm inDialog, then run the command, which blocks
// until the armed action has closed the dialog.
class DialogCommands : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextFactory(&Factory);
        Area = std::make_unique<QMdiArea>();
        Area->resize(800, 600);
        Area->show();
    }
    void TearDown() override {
        // The area goes first and takes its windows with it, while the text factory and the
        // dialogs they point to still exist. The global factory pointer is cleared after that,
        // because it refers to a member of this fixture.
        Area.reset();
        SetTextFactory(nullptr);
    }

    // Makes a window of the given document kind and connects it to the fixture. The window belongs
    // to the area from addSubWindow on.
    void open(uint8_t Kind) {
        Child = TGdiFactory().CreateDesignChild(Kind);
        Area->addSubWindow(Child)->show();
        Child->View->SetFormat(1000, 500, QString(), 0, 1, 0, 0);
        Child->Mediator->Dialogs = &Dialogs;
        // Looks in Rights at the time of the question, so a test may take a right away after the
        // window is open.
        Child->Mediator->IsAuthorize = [this](int32_t Action) { return Rights.count(Action) > 0; };
    }
    void addRectangle(bool Locked = false) {
        const auto R = TRectData::CreateAt(100, 100);
        R->Width = 200;
        R->Height = 100;
        R->PenWidth = 1;
        R->Locked = Locked;
        // Goes straight to the document, not through a mediator command, so the set-up adds no
        // undo entry and the tests can count from 0. A copy is inserted at the end of the layer,
        // and R itself may go.
        Child->Document->InsertCopy(layer().Count(), *R);
        Child->Document->SelectIndex(layer().Count() - 1);
        Child->ReloadView();
        // Brings the window's state in line with the selection just made in the document.
        Child->Mediator->SyncState();
    }
    TCalque& layer() const { return *Child->Document->GetLayer(0); }
    // The object at Index alone selected, as a click on it leaves the window.
    void selectOnly(int32_t Index) {
        Child->Document->ClearSelection();
        Child->Document->SelectIndex(Index);
        Child->ReloadView();
        Child->Mediator->SetState(skSelected);
        Child->Mediator->SyncState();
    }
    // Current is the index of the last command done, -1 when there is none, so adding one gives
    // the number of entries in effect: 0 with nothing recorded, 1 after one dialog.
    int32_t undoEntries() const { return layer().CommandManager().Current() + 1; }
    // Reads the object at index 0 anew on each call, so it does not matter whether undo puts
    // another object in its place.
    int32_t penWidth() const { return layer().GetGlyphData(0)->PenWidth; }

    // What a person does in the object properties dialog once it shows.
    static void inDialog(std::function<void(dialogs::TCommonDlg&)> Act) {
        // The timer fires as soon as the dialog's own event loop runs, so this must be called
        // before the command that opens the dialog. Act has to close the dialog, or the command
        // would not return.
        QTimer::singleShot(0, [Act] {
            auto* d = dynamic_cast<dialogs::TCommonDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            Act(*d);
        });
    }
    // Setting the value alone is not taken as a person's entry, so the change handler is called as
    // well, with the value as a double and as a truncated integer.
    static void thickness(dialogs::TCommonDlg& D, double Value) {
        D.spThickness->setFloatValue(Value);
        double v = Value;
        int32_t i = static_cast<int32_t>(Value);
        D.spThickness->core().OnChange(D.spThickness->core(), v, i);
    }

    // The temporary home is declared first and so destroyed last: the program state and the
    // dialogs come and go while it is in place.
    vantu::testing::TempHome home;
    TScopedProgramState state;
    TTextFactory Factory;
    TCountingForms Forms;
    dialogs::TDesignerDialogs Dialogs{Forms};
    // 15 is the right to open the properties, which a test below removes. 18 is the one asked for
    // before the variable name can be chosen.
    std::set<int32_t> Rights{15, 18};
    std::unique_ptr<QMdiArea> Area;
    // Owned by the area once open has run; a test that wants a second window on its own deletes it
    // first.
    TMDIChild* Child = nullptr;
};

} // namespace

TEST_F(DialogCommands, DoubleClickOkWithAChangeIsOneEntryUndoneAndRedone) {
    open(dkLabel);
    addRectangle();
    // On its outline: an empty rectangle is hit there.
    const QPoint P = Child->View->DocToWindow({100, 150});
    // Selects the rectangle first. The point lies on its left edge, x 100, halfway between top 100
    // and bottom 200.
    QTest::mouseClick(Child, Qt::LeftButton, {}, P);
    ASSERT_EQ(Child->State->Kind(), skSelected);
    // Armed before the double click, which does not return until the dialog has closed.
    inDialog([](dialogs::TCommonDlg& D) {
        thickness(D, 6);
        D.btnOk->click();
    });
    QTest::mouseDClick(Child, Qt::LeftButton, {}, P);
    EXPECT_EQ(Forms.Made, 1);
    EXPECT_EQ(penWidth(), 6);
    EXPECT_EQ(undoEntries(), 1);
    EXPECT_TRUE(Child->Document->GetState() & dsModified);
    // Undo, redo and undo again: the second undo shows that redoing leaves the entry fit to be
    // undone once more.
    Child->Mediator->Undo();
    EXPECT_EQ(penWidth(), 1);
    Child->Mediator->Redo();
    EXPECT_EQ(penWidth(), 6);
    Child->Mediator->Undo();
    EXPECT_EQ(penWidth(), 1);
}

TEST_F(DialogCommands, CancelOrOkWithoutChangeRecordsNothing) {
    open(dkLabel);
    addRectangle();
    // OK with nothing touched, Cancel after an entry, and Escape after a preview. The last is the
    // hardest, since the preview has already written 9 to the rectangle.
    const std::function<void(dialogs::TCommonDlg&)> Endings[] = {
        [](dialogs::TCommonDlg& D) { D.btnOk->click(); },
        [](dialogs::TCommonDlg& D) {
            thickness(D, 9);
            D.btnCancel->click();
        },
        [](dialogs::TCommonDlg& D) {
            thickness(D, 9);
            D.btnApply->click();
            QTest::keyClick(&D, Qt::Key_Escape);
        }};
    for (const auto& End : Endings) {
        inDialog(End);
        EXPECT_FALSE(Child->Mediator->PropertiesDialog());
        EXPECT_EQ(undoEntries(), 0);
        // The same rectangle serves all three rounds, so a round that left its width changed would
        // also spoil the start of the next.
        EXPECT_EQ(penWidth(), 1);
    }
    // A dialog did open each time, so the false results come from how it ended and not from a
    // refusal.
    EXPECT_EQ(Forms.Made, 3);
}

TEST_F(DialogCommands, NoDialogWithoutTheRightAnEditableDocumentOrAnUnlockedObject) {
    struct Case {
        // One condition is broken in each case while the other two hold, so a refusal can be put
        // down to that condition.
        const char* what;
        bool right, allowModif, locked;
    } Cases[] = {{"no right 15", false, true, false},
                 {"document read-only", true, false, false},
                 {"only a locked object", true, true, true}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.what);
        open(dkLabel);
        addRectangle(C.locked);
        if (!C.right)
            Rights.erase(15);
        // Set after the rectangle is in, so that the read-only state affects the command alone and
        // not the set-up.
        Child->Document->Properties().AllowModif = C.allowModif;
        EXPECT_FALSE(Child->Mediator->PropertiesDialog());
        // The counter runs on through all cases, so it must still be 0 at the last one: the
        // refusal comes before any form is made.
        EXPECT_EQ(Forms.Made, 0);
        EXPECT_EQ(undoEntries(), 0);
        // Puts the right back for the next case; inserting one that is still there changes
        // nothing.
        Rights.insert(15);
        // Removes this case's window from the area, so the next one starts with a single window.
        delete Child;
    }
}

TEST_F(DialogCommands, PropertyDialogsActOnlyOnTheKindsTheyEdit) {
    open(dkLabel);
    addRectangle();
    // A rectangle has no font, picture or barcode dialog.
    EXPECT_FALSE(Child->Mediator->EditFont());
    // These refusals have to come before a form is made as well, which the counter below confirms.
    EXPECT_FALSE(Child->Mediator->EditImageProperties());
    EXPECT_FALSE(Child->Mediator->EditBarcodeProperties());
    EXPECT_EQ(Forms.Made, 0);
    // The object properties of the menu: the same dialog as a double click.
    inDialog([](dialogs::TCommonDlg& D) {
        thickness(D, 3);
        D.btnOk->click();
    });
    EXPECT_TRUE(Child->Mediator->EditProperties());
    EXPECT_EQ(undoEntries(), 1);
    Child->Document->ClearSelection();
    // With nothing selected there is nothing to edit. The counter stays at the 1 of the accepted
    // dialog.
    EXPECT_FALSE(Child->Mediator->EditProperties());
    EXPECT_EQ(Forms.Made, 1);
}

TEST_F(DialogCommands, MagneticStripeTakesTheEncodingOfOkAndRecordsNothing) {
    open(dkStripe);
    TFormatData Format;
    // In tenths of a millimetre, so the card measures 85.6 by 54 mm.
    Format.LabWidth = 856;
    Format.LabHeight = 540;
    Child->Document->SetFormatData(Format);
    // Stand in for the document's variables and the printer's fonts, so the dialog has a name to
    // select for the second track.
    Dialogs.VariableNames = [] { return QStringList{QStringLiteral("Account")}; };
    Dialogs.PrinterFonts = [] { return QStringList{QStringLiteral("Arial")}; };
    bool Ok = true;
    // Takes the place of showing the dialog modally: it fills in the fields, clicks and returns
    // the result without an event loop. Ok is captured by reference, so the same function presses
    // Cancel in the second round.
    Dialogs.Run = [&Ok](QDialog& D) {
        auto& S = dynamic_cast<dialogs::TStripeEncoding_dg&>(D);
        S.chbEncode[0]->setChecked(true);
        S.edTrack[0]->setText(QStringLiteral("ABC 12"));
        S.cbVariable[1]->setCurrentText(QStringLiteral("Account"));
        (Ok ? S.btnOK : S.btnCancel)->click();
        return S.result();
    };
    Child->Mediator->InsertMagneticStripe();
    // The stripe goes to the second layer, the back of the card, although the first is the one the
    // other tests work on.
    TCalque& Back = *Child->Document->GetLayer(1);
    ASSERT_EQ(Back.Count(), 1);
    auto* Stripe = dynamic_cast<TStripeData*>(Back.GetGlyphData(0));
    ASSERT_NE(Stripe, nullptr);
    // The stripe spans the full width of the card, converted from tenths of a millimetre to
    // pixels.
    EXPECT_DOUBLE_EQ(Stripe->Width, TenthMMToPixel(856));
    EXPECT_TRUE(Stripe->EncodeT1);
    EXPECT_EQ(Stripe->DataTrackT1, QStringLiteral("ABC 12"));
    // Text was typed for track 1 and a variable chosen for track 2. Each has to land in its own
    // field, so the first track must have no variable.
    EXPECT_TRUE(Stripe->DynamicFieldT1.isEmpty());
    EXPECT_EQ(Stripe->DynamicFieldT2, QStringLiteral("Account"));
    EXPECT_TRUE(Child->Document->HasStripeData());
    // A second insertion edits the card's one stripe; Cancel leaves it as it was.
    Ok = false;
    Child->Mediator->InsertMagneticStripe();
    EXPECT_EQ(Back.Count(), 1);
    EXPECT_EQ(Stripe->DataTrackT1, QStringLiteral("ABC 12"));
    // Both sides are checked by the number of commands held, so not even an undone entry may
    // exist.
    for (int32_t Side = 0; Side < 2; ++Side)
        EXPECT_EQ(Child->Document->GetLayer(Side)->CommandManager().Count(), 0) << Side;
}

TEST_F(DialogCommands, ALabelTakesNoMagneticStripe) {
    open(dkLabel);
    int Shown = 0;
    // Only counts and returns 0, so a dialog that did open would be noticed without blocking the
    // test.
    Dialogs.Run = [&Shown](QDialog&) {
        ++Shown;
        return 0;
    };
    Child->Mediator->InsertMagneticStripe();
    EXPECT_EQ(Shown, 0);
    EXPECT_EQ(layer().Count(), 0);
    // The refusal must not mark the document as modified either.
    EXPECT_FALSE(Child->Document->GetState() & dsModified);
}

TEST(DesignerColours, ThePictureShowsItsValuesAndTakesTheChoiceOrNoReduction) {
    TCountingForms Forms;
    dialogs::TDesignerDialogs Dialogs{Forms};
    struct Case {
        bool ok;
        int32_t colors, dither;
    } Cases[] = {{true, 16, 4}, {false, -1, 2}};
    for (const Case& C : Cases) {
        int Shown = -1;
        Dialogs.Run = [&](QDialog& D) {
            auto& Colours = dynamic_cast<dialogs::TColorsDlg&>(D);
            D.show();
            // Read before the clicks below, so it is the depth the dialog was opened with.
            Shown = Colours.rgDepth->checkedId();
            // The buttons are numbered by position, not by colour count, so the values are
            // converted to indexes first.
            Colours.rgDepth->button(dialogs::ColorDepthIndexOf(16))->click();
            Colours.rgDither->button(dialogs::DitherIndexOf(4))->click();
            (C.ok ? Colours.btnApply : Colours.btnCancel)->click();
            return D.result();
        };
        int32_t Colors = 256, Dither = 2;
        Dialogs.ChooseColors(Colors, Dither);
        // Checked in the cancelled case too: the picture's own depth has to be preselected however
        // the dialog ends.
        EXPECT_EQ(Shown, dialogs::ColorDepthIndexOf(256));
        EXPECT_EQ(Colors, C.colors);
        EXPECT_EQ(Dither, C.dither);
    }
}

// A picture off the whole units (as a position typed in millimetres leaves it), mirrored both
// ways, reduced in colours and bound to a variable. The dialog unticks its default; it is
// deleted, copied and pasted: every undo gives the picture back whole, and the pasted copy
// differs only by the paste's shift.
TEST_F(DialogCommands, UndoAndCopiesGiveThePictureBackWhole) {
    using vantu::dialogs::testing::properties;
    TKCLipboard Clipboard;
    // The designer keeps only a pointer to this local clipboard, so it is cleared again at the end
    // of the test.
    SetDesignerClipboard(&Clipboard);
    open(dkLabel);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = home.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(image.save(file));
    auto Placed = TBitmapData::CreateAt(0, 0);
    Placed->SetPathFileName(file);
    Child->Document->InsertCopy(0, *Placed);
    // Fetches the object by index each time. Undo may bring it back as another object, so a
    // reference held across a command could point to one that is gone.
    const auto picture = [this](int32_t Index) -> TBitmapData& {
        return dynamic_cast<TBitmapData&>(*layer().GetGlyphData(Index));
    };
    TBitmapData& B = picture(0);
    // Set on the object already in the document, after the insertion, so nothing the insertion
    // does to positions can round the fractions away.
    B.XOrigin = 37.8;
    B.YOrigin = 11.3;
    B.SetAngle(0);
    B.MirrorHV = true;
    B.NbPixel = 16;
    B.DitherMethod = 1;
    B.DynamicsFieldName = QStringLiteral("Price");
    selectOnly(0);
    // The whole set of properties as texts, taken once and compared after each undo, so a field
    // that is not carried along shows up without being named here.
    const QStringList before = properties(B);
    // Kept separately from the properties, because the picture's content has to come back as well
    // as its settings.
    const QImage pixels = B.Bitmap.Image();

    inDialog([](dialogs::TCommonDlg& D) {
        auto* box = D.findChild<QCheckBox*>(QStringLiteral("ChbDataDefault"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isChecked());
        box->click();
        D.btnOk->click();
    });
    ASSERT_TRUE(Child->Mediator->PropertiesDialog());
    // Makes sure the dialog really changed something, or the undo that follows would prove
    // nothing.
    EXPECT_FALSE(picture(0).UseDefault);
    Child->Mediator->Undo();
    EXPECT_EQ(properties(picture(0)), before) << "undo of the dialog";

    selectOnly(0);
    ASSERT_TRUE(Child->Mediator->DeleteSelection());
    EXPECT_EQ(layer().Count(), 0);
    Child->Mediator->Undo();
    ASSERT_EQ(layer().Count(), 1);
    EXPECT_EQ(properties(picture(0)), before) << "undo of the deletion";
    EXPECT_EQ(picture(0).Bitmap.Image(), pixels);

    // The restored picture is copied, not the first one, so a loss in the deletion's undo would
    // also reach the clipboard.
    selectOnly(0);
    Child->Mediator->CopySelection();
    ASSERT_TRUE(Child->Mediator->Paste());
    ASSERT_EQ(layer().Count(), 2);
    const TBitmapData& pasted = picture(1);
    // Pasting shifts by 15 both ways, so 37.8 becomes 52.8 with its fraction intact.
    EXPECT_DOUBLE_EQ(pasted.XOrigin, 37.8 + 15);
    EXPECT_DOUBLE_EQ(pasted.YOrigin, 11.3 + 15);
    QStringList expected = before, got = properties(pasted);
    // Both lists lose the same entry, so the rest still lines up. The shift itself is covered by
    // the two origin checks above.
    expected.removeAt(4); // the origin and position, shifted by the paste
    got.removeAt(4);
    EXPECT_EQ(got, expected) << "the pasted copy";
    EXPECT_EQ(pasted.Bitmap.Image(), pixels);
    SetDesignerClipboard(nullptr);
}

// A line whose start lies off the whole units: undoing its deletion puts both ends back, and a
// pasted copy keeps its length and direction.
TEST_F(DialogCommands, UndoAndCopiesKeepBothEndsOfALine) {
    TKCLipboard Clipboard;
    SetDesignerClipboard(&Clipboard);
    open(dkLabel);
    auto Drawn = TLineData::CreateAt(10.4, 20.6);
    Drawn->XEnd = 110.3;
    Drawn->YEnd = 20.6;
    // Agrees with the ends: 110.3 less 10.4 is 99.9. The line is horizontal, both ends lying at
    // 20.6.
    Drawn->Width = 99.9;
    Drawn->PenWidth = 2;
    Child->Document->InsertCopy(0, *Drawn);
    const auto line = [this](int32_t Index) -> TLineData& {
        return dynamic_cast<TLineData&>(*layer().GetGlyphData(Index));
    };
    line(0).XOrigin = 10.4; // as drawn, whatever the insertion made of it
    line(0).YOrigin = 20.6;
    selectOnly(0);
    ASSERT_TRUE(Child->Mediator->DeleteSelection());
    Child->Mediator->Undo();
    ASSERT_EQ(layer().Count(), 1);
    // Start and end are checked separately: rounding the start alone would alter the line's length
    // and direction, not merely its place.
    EXPECT_DOUBLE_EQ(line(0).XOrigin, 10.4);
    EXPECT_DOUBLE_EQ(line(0).YOrigin, 20.6);
    EXPECT_DOUBLE_EQ(line(0).XEnd, 110.3);
    EXPECT_DOUBLE_EQ(line(0).YEnd, 20.6);

    selectOnly(0);
    Child->Mediator->CopySelection();
    ASSERT_TRUE(Child->Mediator->Paste());
    ASSERT_EQ(layer().Count(), 2);
    // The paste adds 15 to both coordinates: 10.4 becomes 25.4 and 20.6 becomes 35.6.
    EXPECT_DOUBLE_EQ(line(1).XOrigin, 25.4);
    EXPECT_DOUBLE_EQ(line(1).YOrigin, 35.6);
    // Compared as a difference, so the end must have moved by the same 15 as the start; a length
    // of 99.9 and a height of 0 have to remain.
    EXPECT_DOUBLE_EQ(line(1).XEnd - line(1).XOrigin, 110.3 - 10.4);
    EXPECT_DOUBLE_EQ(line(1).YEnd - line(1).YOrigin, 0);
    EXPECT_EQ(line(1).PenWidth, 2);
    SetDesignerClipboard(nullptr);
}
