/*
 * Runs the barcode dialog against barcode objects held in memory. Each test builds an object,
 * wraps it in a mediator, takes the form from that mediator and works the controls inside the
 * callback given to run, which returns true after OK and false after Cancel or Escape. The form
 * changes the object while it is still open, so the checks made after run tell whether OK kept the
 * changes or Cancel took them back. Where setting a control from code does not stand for a user's
 * action, the helpers call the change handler themselves.
 */
#include "common/zVntIniFile.h"
#include "vantu/dialogs/GText_Dg.h"
#include "vantu/dialogs/gBarcodeControls_Mg.h"
#include "vantu/dialogs/gbarcode_dg.h"
#include "vantu/dialogs/tests/DialogFixture.h"

#include "platform/text/DelphiFormat.h"

#include <QListWidget>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

namespace {

// Shared helpers for the tests below. Those that look a widget up by name use the result at once,
// so the name must be that of an existing child of the form.
class BarcodeDialog : public DialogTest {
protected:
    // The text is set after the type, and an empty Data skips that step, so the object keeps
    // whatever text it has once its type is set.
    std::unique_ptr<TBarCodeData> barcode(TBarcodeEnum Type, const QString& Data = {}) {
        auto b = TBarCodeData::CreateAt(100, 200);
        b->SetBarcodeType(Type);
        if (!Data.isEmpty())
            b->SetBCText(Data);
        b->SetVisualXOrigin(100);
        b->SetVisualYOrigin(200);
        return b;
    }
    // Selecting the index alone does not stand for a user's choice here, so the form's handler is
    // called right after it. A name missing from the list gives index -1, which clears the
    // selection.
    static void choose(TBarcodeDlg& F, const QString& Name) {
        F.cbSymbology->setCurrentIndex(F.cbSymbology->findText(Name));
        F.cbSymbologyChange();
    }
    static QStringList items(QComboBox* Box) {
        QStringList l;
        for (int i = 0; i < Box->count(); ++i)
            l << Box->itemText(i);
        return l;
    }
    // Asks isHidden and not isVisible: a widget on a tab page that is not in front is not visible,
    // yet counts as shown here as long as nobody has hidden the widget itself.
    static bool shown(TBarcodeDlg& F, const char* Name) {
        return !F.findChild<QWidget*>(QLatin1String(Name))->isHidden();
    }
    static QString text(TBarcodeDlg& F, const char* Name) {
        return F.findChild<QLabel*>(QLatin1String(Name))->text();
    }
    // Sets the value, then calls the spin's change handler by hand with the value in both forms.
    // The integer is cut toward zero, so 2.5 would be passed as 2.5 and 2.
    static void spin(TSpinPub* S, double V) {
        S->setFloatValue(V);
        double v = V;
        int32_t i = static_cast<int32_t>(V);
        S->core().OnChange(S->core(), v, i);
    }
};

// One row of expectations. The list of check digits also decides whether its combo is enabled, and
// guard also decides the opposite state of the custom alignment box.
struct SymbologyCase {
    const char* name;
    bool module;
    std::vector<QString> checkDigits;
    int length;
    bool ean;
    bool guard;
};

} // namespace

// Each symbology in the order of the list: its state, check-digit methods, data length, the
// "Ean Standard" button and the guard bars.
TEST_F(BarcodeDialog, EverySymbologyShowsItsStateAndOptions) {
    const QString none = QStringLiteral("<None>");
    // The row number is the expected position in the combo, so rows can't be reordered freely. The
    // fixed lengths leave out the check digit and add the supplement: EAN13 takes 12, with 2
    // digits 12 + 2 = 14, with 5 digits 12 + 5 = 17.
    const SymbologyCase cases[] = {
        {"EAN8", true, {"Modulo 10"}, 7, true, true},
        {"EAN13", true, {"Modulo 10"}, 12, true, true},
        {"UPCE", true, {"Modulo 10"}, 6, true, true},
        {"EAN13 + 2 digits", true, {"Modulo 10"}, 14, false, true},
        {"EAN13 + 5 digits", true, {"Modulo 10"}, 17, false, true},
        {"Code 128", true, {"Modulo 103"}, 255, true, false},
        {"Code 128 auto", true, {"Modulo 103"}, 255, true, false},
        {"Code 93", true, {"Modulo 47 (C-K)"}, 255, false, false},
        {"UPCE + 2 digits", true, {"Modulo 10"}, 8, false, true},
        {"UPCE + 5 digits", true, {"Modulo 10"}, 11, false, true},
        {"EAN8 + 2 digits", true, {"Modulo 10"}, 9, false, true},
        {"EAN8 + 5 digits", true, {"Modulo 10"}, 12, false, true},
        {"UPCA", true, {"Modulo 10"}, 11, true, true},
        {"UPCA + 2 digits", true, {"Modulo 10"}, 13, false, true},
        {"UPCA + 5 digits", true, {"Modulo 10"}, 16, false, true},
        {"MSI", false, {"Modulo 10", "Double Modulo 10", "Modulo 11"}, 255, false, false},
        {"Interleaved 2 of 5", false, {none, "Modulo 10"}, 255, false, false},
        {"Code 39", false, {none, "Modulo 43"}, 255, false, false},
        {"Code 39 Full ASCII", false, {none, "Modulo 43"}, 255, false, false},
        {"Code 11", false, {"Modulo 9/11(1 digit)", "Modulo 9/11(2 digits)"}, 255, false, false},
        {"NW7, Monarch", false, {none}, 255, false, false},
        {"Codabar", false, {none}, 255, false, false},
        {"Postnet", false, {none, "Modulo 10"}, 255, false, false},
        {"Plessey", false, {"Recursive"}, 255, false, false},
        {"2 of 5", false, {"Modulo 10"}, 255, false, false},
        {"RSS14", false, {"Modulo 79"}, 255, false, false},
        {"RSS14 Stacked", false, {"Modulo 79"}, 255, false, false},
        {"EAN 128", true, {"Modulo 103"}, 255, true, false},
        {"ITF-14", false, {"Modulo 10"}, 13, true, false},
    };
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    auto* bc = dynamic_cast<TBCDlgMediator*>(m.get());
    // Checked first because the loop only visits the rows of the table: a symbology added at the
    // end of the list would otherwise go unnoticed.
    ASSERT_EQ(f->cbSymbology->count(), 29);
    EXPECT_FALSE(run(*m, [&] {
        for (const SymbologyCase& c : cases) {
            const QString name = QString::fromLatin1(c.name);
            // The distance of the row from the start of the array is its index in the combo.
            EXPECT_EQ(f->cbSymbology->itemText(&c - cases), name);
            choose(*f, name);
            SCOPED_TRACE(c.name);
            EXPECT_EQ(bc->IsModuleState(), c.module);
            QStringList digits;
            for (const QString& d : c.checkDigits)
                digits << d;
            EXPECT_EQ(items(f->cbCheckDigit), digits);
            // A single method leaves nothing to choose, so the combo is disabled. NW7 with only
            // "<None>" is disabled, Code 39 with two entries is enabled.
            EXPECT_EQ(f->cbCheckDigit->isEnabled(), digits.size() != 1);
            EXPECT_EQ(f->edData->maxLength(), c.length);
            // The data is carried from row to row, so after each switch the box must hold
            // something the new symbology accepts, whatever the previous one left there. The
            // failure text adds whether the dialog's sample data would pass.
            EXPECT_TRUE(bc->IsValidData(f->edData->text()))
                << f->edData->text().toStdString() << " " << bc->IsValidData(bc->SampleData());
            EXPECT_EQ(shown(*f, "btShowEan"), c.ean);
            EXPECT_EQ(shown(*f, "spGuardHeight"), c.guard);
            // Guard bars and custom alignment exclude each other: a symbology offers one or the
            // other.
            EXPECT_EQ(shown(*f, "chbCustomAlign"), !c.guard);
            EXPECT_EQ(shown(*f, "spSeparatorHeight"), name == QLatin1String("RSS14 Stacked"));
            // The second page is open only outside the module state.
            EXPECT_EQ(f->pcBarcode->isTabEnabled(1), !c.module);
        }
        f->btnCancel->click();
    }));
    // The last row chosen was ITF-14, so finding EAN13 here shows that Cancel undid the whole
    // series of choices.
    EXPECT_EQ(b->BarcodeType, bc_EAN13);
}

TEST_F(BarcodeDialog, OpeningOnEan13ShowsTheModuleState) {
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_EQ(text(*f, "lblEncoding"), "Module :");
        EXPECT_FALSE(shown(*f, "spRatioOrWide"));
        EXPECT_FALSE(f->pcBarcode->isTabEnabled(1));
        // A click on the disabled tab must leave the first page in front.
        QTest::mouseClick(f->pcBarcode->tabBar(), Qt::LeftButton, {},
                          f->pcBarcode->tabBar()->tabRect(1).center());
        EXPECT_EQ(f->pcBarcode->currentIndex(), 0);
        EXPECT_TRUE(shown(*f, "spGuardHeight"));
        EXPECT_FALSE(shown(*f, "chbCustomAlign"));
        EXPECT_TRUE(shown(*f, "btShowEan"));
        EXPECT_EQ(view.EanDialog, f);
        EXPECT_EQ(view.EanAnchor, f->btShowEan);
        EXPECT_EQ(text(*f, "lblInfoSymbology"), "Magnification Factor :");
        // Nothing has been edited yet, so there is nothing to preview, but OK is still accepted
        // below and makes run return true.
        EXPECT_FALSE(f->btnApply->isEnabled());
        f->btnOk->click();
    }));
    // The hidden "Customized Alignment" was marked changed: OK writes it off.
    EXPECT_FALSE(b->LayedText);
    // The EAN window belongs to this one session of the dialog: shown once, and closed once by the
    // time run has returned.
    EXPECT_EQ(view.EanShown, 1);
    EXPECT_EQ(view.EanClosed, 1);
    // The placement is kept in the data root's "DlgDesktop.Ini".
    QSettings placements(DlgDesktopIni(), QSettings::IniFormat);
    EXPECT_TRUE(placements.childGroups().contains(QStringLiteral("BarcodeDlg")));
}

TEST_F(BarcodeDialog, SwitchingToCode39MovesToTheRatioState) {
    auto b = barcode(bc_ITF, QStringLiteral("22511200"));
    b->CheckDigit = ckdNone;
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    auto* bc = dynamic_cast<TBCDlgMediator*>(m.get());
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_FALSE(bc->IsModuleState());
        // Passes through EAN13 first, so that Code 39 is entered from the module state and the
        // limits, labels and second page have to be set up again and not just kept from the
        // opening.
        choose(*f, QStringLiteral("EAN13"));
        EXPECT_TRUE(bc->IsModuleState());
        choose(*f, QStringLiteral("Code 39"));
        EXPECT_FALSE(bc->IsModuleState());
        EXPECT_EQ(f->spRatioOrWide->core().MinValue(), 2);
        EXPECT_EQ(f->spRatioOrWide->core().MaxValue(), 3.5);
        EXPECT_EQ(f->spRatioOrWide->core().Increment(), 0.1);
        EXPECT_TRUE(f->edRatioWBarOrXfactor->text().endsWith(QLatin1String(" dt")));
        EXPECT_FALSE(f->edRatioWBarOrXfactor->isEnabled());
        EXPECT_TRUE(f->pcBarcode->isTabEnabled(1));
        EXPECT_EQ(text(*f, "lblEncoding"), "Narrow bar :");
        EXPECT_EQ(text(*f, "lblRatioOrWide"), "Ratio :");
        // EAN-13's "Modulo 10" is not Code 39's: the first method stands.
        EXPECT_EQ(f->cbCheckDigit->currentText(), "<None>");
        // Index 1 of Code 39's list is "Modulo 43", which OK must store as ckdModulo43. The change
        // is reported by hand, as in the other helpers.
        f->cbCheckDigit->setCurrentIndex(1);
        f->onChange(f->cbCheckDigit);
        f->btnOk->click();
    }));
    EXPECT_EQ(b->BarcodeType, bc_CODE39);
    EXPECT_EQ(b->CheckDigit, ckdModulo43);
    EXPECT_TRUE(b->ChangedProperties & 0x20000);
}

TEST_F(BarcodeDialog, WideBarRoundsHalfToEven) {
    auto b = barcode(bc_CODE39, QStringLiteral("CODE39"));
    b->Ratio.UseWideRatio = true;
    b->Ratio.WideRatio = 2.5;
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        // Both widths are needed to pin the rounding. 5 x 2.5 = 12.5 gives 12, where rounding
        // halves up would give 13; 3 x 2.5 = 7.5 gives 8, where cutting off the fraction would
        // give 7.
        spin(f->spEncoding, 5);
        EXPECT_EQ(f->edRatioWBarOrXfactor->text(), "12 dt");
        spin(f->spEncoding, 3);
        EXPECT_EQ(f->edRatioWBarOrXfactor->text(), "8 dt");
        // The narrow bar on the second page follows the width set on the first, although that
        // page's own spin was not touched.
        EXPECT_EQ(f->spNarrowBar->FloatValue(), 3);
        f->btnOk->click();
    }));
    EXPECT_EQ(b->Ratio.NarrowBar, 3);
    EXPECT_EQ(b->Ratio.WideBar, 8);
}

TEST_F(BarcodeDialog, RatioAboveTheLimitIsShownAtTheLimit) {
    auto b = barcode(bc_CODE39, QStringLiteral("CODE39"));
    // Above the 3.5 that the ratio spin allows for Code 39, so the form has to bring the value
    // down when it fills the control.
    b->Ratio.WideRatio = 4.2;
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_EQ(f->spRatioOrWide->FloatValue(), 3.5);
        f->btnCancel->click();
    }));
}

TEST_F(BarcodeDialog, ManualRatioEnablesTheBarsAndSpacesFollowThem) {
    auto b = barcode(bc_CODE39, QStringLiteral("CODE39"));
    b->Ratio.UseWideRatio = true;
    // With spaces equal to bars, the space spins stay disabled even in manual mode and take their
    // values from the bar spins.
    b->Ratio.SpaceEqualsBar = true;
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_FALSE(f->spNarrowBar->isEnabled());
        // Manual mode swaps which controls can be edited: the two bar widths open, while the
        // narrow width and the ratio on the first page close and the ratio goes blank.
        f->chbManualRatio->click();
        EXPECT_TRUE(f->spNarrowBar->isEnabled());
        EXPECT_TRUE(f->spWideBar->isEnabled());
        EXPECT_FALSE(f->spEncoding->isEnabled());
        EXPECT_FALSE(f->spRatioOrWide->isEnabled());
        EXPECT_TRUE(f->spRatioOrWide->core().NoDisplay());
        EXPECT_FALSE(f->spNarrowSpace->isEnabled());
        spin(f->spNarrowBar, 4);
        EXPECT_EQ(f->spNarrowSpace->FloatValue(), 4);
        // The link also runs backwards: the disabled width on the first page shows the narrow bar
        // typed on the second.
        EXPECT_EQ(f->spEncoding->FloatValue(), 4);
        spin(f->spWideBar, 11);
        // In manual mode the wide bar is shown as typed, 11, and is not worked out from the narrow
        // bar of 4 and a ratio.
        EXPECT_EQ(f->edRatioWBarOrXfactor->text(), "11 dt");
        EXPECT_EQ(f->spWideSpace->FloatValue(), 11);
        f->btnOk->click();
    }));
    EXPECT_FALSE(b->Ratio.UseWideRatio);
    EXPECT_EQ(b->Ratio.NarrowBar, 4);
    EXPECT_EQ(b->Ratio.WideBar, 11);
}

TEST_F(BarcodeDialog, FiguresOfMeritAt203Dpi) {
    // The colours checked below are those shown with the EAN warning on, so the setting is
    // switched on and read back before the form is made.
    SetEanWarning(true);
    ASSERT_TRUE(GetEanWarning());
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    auto* label = f->findChild<QLabel*>(QStringLiteral("lblCPISymbology"));
    EXPECT_FALSE(run(*m, [&] {
        // Three dots at 203 per inch are 3 x 25.4 / 203 = 0.375 mm. Against the nominal EAN module
        // of 0.33 mm this gives 1.14, shown in green.
        spin(f->spEncoding, 3);
        EXPECT_EQ(label->text(), " 1.14");
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
        // One dot is 0.125 mm, and 0.125 / 0.33 = 0.38. This magnification is shown in red and
        // bold.
        spin(f->spEncoding, 1);
        EXPECT_EQ(label->text(), " 0.38");
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        EXPECT_TRUE(label->font().bold());
        choose(*f, QStringLiteral("Code 128"));
        // For Code 128 the figure is the module width itself: 2 x 25.4 / 203 = 0.25 mm.
        spin(f->spEncoding, 2);
        EXPECT_EQ(label->text(), " 0.25");
        choose(*f, QStringLiteral("Code 39 Full ASCII"));
        // The full ASCII variant shows -1.00 here, unlike plain Code 39 below, which gets a
        // density.
        EXPECT_EQ(label->text(), " -1.00");
        choose(*f, QStringLiteral("Code 39"));
        spin(f->spEncoding, 2);
        // 203 / ((3 x ratio + 6) x 2) characters per inch.
        const double ratio = f->spRatioOrWide->FloatValue();
        EXPECT_EQ(label->text(), Format(QStringLiteral(" %f"), 203.0 / ((3 * ratio + 6) * 2)));
        f->btnCancel->click();
    }));
}

TEST_F(BarcodeDialog, RefusedDataComesBackWithTheMessage) {
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        // Entering the box comes before the edit, as it does for a user: the text present at this
        // moment is the one expected back when the new text is refused on leaving.
        f->edDataEnter();
        f->edData->setText(QStringLiteral("ABC"));
        EXPECT_FALSE(f->edDataExit());
        EXPECT_EQ(f->edData->text(), "300254030013");
        f->btnCancel->click();
    }));
    ASSERT_EQ(recorder.texts(), QStringList{"Data doesn't match barcode symbology encodation."});
}

TEST_F(BarcodeDialog, Ean128DataIsEditedBracketed) {
    auto b = barcode(bc_EAN128);
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        // Field 10 has a variable length, so dropping the brackets alone would lose where LOT42
        // ends and 21 begins. The second opening below shows that this border survives in the
        // stored text.
        f->edData->setText(QStringLiteral("(10)LOT42(21)7"));
        f->btnOk->click();
    }));
    EXPECT_FALSE(b->BCText.contains(QLatin1Char('(')));
    // A second mediator reads the object afresh. Its form is fetched through it each time, as f
    // belongs to the first mediator.
    auto again = mediator(dkBarcode, {b.get()});
    EXPECT_FALSE(run(*again, [&] {
        EXPECT_EQ(form<TBarcodeDlg>(*again)->edData->text(), "(10)LOT42(21)7");
        form<TBarcodeDlg>(*again)->btnCancel->click();
    }));
}

TEST_F(BarcodeDialog, SymbologyChoiceIsUndoneByEscape) {
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        choose(*f, QStringLiteral("Code 93"));
        // The choice reaches the object at once, without Apply, so Escape has something to undo.
        EXPECT_EQ(b->BarcodeType, bc_CODE93);
        // The key is sent to the data box, not to the form, so it also has to get from a focused
        // child to the dialog.
        QTest::keyClick(f->edData, Qt::Key_Escape);
    }));
    EXPECT_EQ(b->BarcodeType, bc_EAN13);
}

TEST_F(BarcodeDialog, FontDialogConfirmedMakesTheBarcodeDialogEndWithOk) {
    auto b = barcode(bc_EAN13, QStringLiteral("300254030013"));
    auto m = mediator(dkBarcode, {b.get()});
    auto* f = form<TBarcodeDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        // Queued before the click because the font dialog is modal: the click returns only once
        // that dialog has ended, so whatever fills it in must already be waiting for its event
        // loop.
        QTimer::singleShot(0, [] {
            auto* font = qobject_cast<TTextDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(font, nullptr);
            font->edFontHeight->setText(QStringLiteral("14"));
            font->btnOkClick();
        });
        f->btnFont->click();
        // The font is the only thing changed, and it was changed in the inner dialog. OK here must
        // still end with true and leave the new size in the object.
        f->btnOk->click();
    }));
    EXPECT_EQ(b->GetFontSize(), 14);
}
