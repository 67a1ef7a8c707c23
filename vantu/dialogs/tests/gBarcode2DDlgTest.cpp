/*
 * The two-dimensional barcode dialog is tested for how its option lists, postal code, module sizes
 * and data checks follow the chosen symbology. A test makes a barcode object, builds a mediator
 * over it, and works the controls in a lambda inside the modal loop, which must close the dialog.
 * Controls are often set from code and their handler called straight after, in that order, since
 * the handler reads the new value. Refusals are checked through the message recorder, and the
 * object is read once the dialog has closed.
 */
#include "vantu/dialogs/gbarcode2D_dg.h"
#include "vantu/dialogs/tests/DialogFixture.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

namespace {

class Barcode2DDialog : public DialogTest {
protected:
    // The kind is set before a mediator is built, so the dialog opens on that symbology.
    std::unique_ptr<TBarcode2DData> matrix(TBarcode2DEnum Kind) {
        auto b = TBarcode2DData::CreateAt(10, 10);
        b->SetBarcodeType(Kind);
        return b;
    }
    // Setting the index from code does not emit the combo box's activated signal, which marks a
    // choice by the user, so the handler is called directly. A name not in the list gives index -1
    // and clears the box.
    static void choose(TBarcode2DDlg& F, const char* Name) {
        F.cbSymbology->setCurrentIndex(F.cbSymbology->findText(QLatin1String(Name)));
        F.cbSymbologyChange();
    }
    // Same as choose for any combo box; the caller passes the handler that belongs to Box.
    static void pick(QComboBox* Box, const QString& Text, std::function<void()> Handler) {
        Box->setCurrentIndex(Box->findText(Text));
        Handler();
    }
    static QStringList items(QComboBox* Box) {
        QStringList l;
        for (int i = 0; i < Box->count(); ++i)
            l << Box->itemText(i);
        return l;
    }
    // isHidden looks at the widget's own state. isVisible would also be false for a control on a
    // tab page that is not in front, even when the dialog means to show it.
    static bool shown(QWidget* W) { return !W->isHidden(); }
};

} // namespace

TEST_F(Barcode2DDialog, OptionListsOfEachSymbology) {
    auto b = matrix(bc2d_PDF417);
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_EQ(items(f->cbSecuErrorRatio),
                  QStringList({"1/1", "1/2", "1/3", "1/4", "1/5", "2/1", "2/3", "3/1", "3/2", "3/4",
                               "4/1", "4/3"}));
        EXPECT_EQ(items(f->cbCharSecu).size(), 9);
        EXPECT_EQ(items(f->cbColumns).front(), "<Auto>");
        EXPECT_EQ(items(f->cbColumns).back(), "90");
        // The count includes "<Auto>", which leaves 88 numbers; with 90 as the last, that fits 3
        // to 90 in steps of one.
        EXPECT_EQ(f->cbColumns->count(), 89);
        choose(*f, "DATAMATRIX");
        // The same box serves several symbologies: its items and tool tip are replaced at each
        // change, so an index kept from before no longer names the same value.
        EXPECT_EQ(items(f->cbSecuErrorRatio), QStringList({"0", "50", "80", "100", "140", "200"}));
        EXPECT_EQ(f->cbSecuErrorRatio->toolTip(), "ECC000 .. ECC200");
        EXPECT_FALSE(shown(f->cbColumns));
        choose(*f, "MAXICODE");
        EXPECT_EQ(items(f->cbSecuErrorRatio), QStringList({"2", "3", "4"}));
        EXPECT_EQ(f->cbSecuErrorRatio->toolTip(), "Level2 .. Level4");
        f->btnCancel->click();
    }));
}

TEST_F(Barcode2DDialog, Code16KGreysTheOptionsTab) {
    auto b = matrix(bc2d_PDF417);
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        choose(*f, "CODE 16K");
        EXPECT_FALSE(f->pcBarcode2D->isTabEnabled(1));
        // The click goes to the centre of the greyed tab's header; the first page must stay in
        // front.
        QTest::mouseClick(f->pcBarcode2D->tabBar(), Qt::LeftButton, {},
                          f->pcBarcode2D->tabBar()->tabRect(1).center());
        EXPECT_EQ(f->pcBarcode2D->currentIndex(), 0);
        QTest::keyClick(f->cbSymbology, Qt::Key_Escape);
    }));
    // Escape restores the object, symbology too.
    EXPECT_EQ(b->BarcodeType, bc2d_PDF417);
}

TEST_F(Barcode2DDialog, DataMatrixKeepsSquareModules) {
    auto b = matrix(bc2d_DATAMATRIX);
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_FALSE(f->spYmodule->isEnabled());
        f->spXmodule->setFloatValue(14);
        double v = 14;
        int32_t i = 14;
        // The change handler is called by hand with the new value, and the disabled Y box then
        // follows to 14. Both sizes reach the object on OK.
        f->spXmodule->core().OnChange(f->spXmodule->core(), v, i);
        EXPECT_EQ(f->spYmodule->FloatValue(), 14);
        f->btnOk->click();
    }));
    EXPECT_EQ(b->XModule, 14);
    EXPECT_EQ(b->YModule, 14);
}

TEST_F(Barcode2DDialog, MaxiCodePostalCodeFollowsTheMode) {
    auto b = matrix(bc2d_PDF417);
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        choose(*f, "MAXICODE");
        EXPECT_FALSE(shown(f->spXmodule));
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lbldefineWidth"))->text(), "Fixed Size");
        EXPECT_EQ(f->edClass->text(), "001");
        EXPECT_EQ(f->edCountryCode->text(), "033");
        EXPECT_EQ(f->edZipCode->text(), "066600");
        EXPECT_EQ(f->cbSecuErrorRatio->currentText(), "2");
        pick(f->cbSecuErrorRatio, QStringLiteral("4"), [f] { f->cbSecuErrorRatioChange(); });
        // Mode 4 takes nine characters, so 066600 is padded with zeros in front to 000066600.
        EXPECT_EQ(f->edZipCode->text(), "000066600");
        EXPECT_EQ(f->edZipCode->maxLength(), 9);
        pick(f->cbSecuErrorRatio, QStringLiteral("2"), [f] { f->cbSecuErrorRatioChange(); });
        // Going back to mode 2 keeps the first six of the nine, 000066, and not the original
        // 066600: switching there and back changes the code.
        EXPECT_EQ(f->edZipCode->text(), "000066");
        EXPECT_EQ(f->edZipCode->maxLength(), 6);
        f->btnOk->click();
    }));
    EXPECT_EQ(b->BarcodeType, bc2d_MAXICODE);
    EXPECT_EQ(b->SecurityLevel, 2);
    EXPECT_EQ(b->Classe, "001");
}

TEST_F(Barcode2DDialog, ModeTwoRefusesAPostalCodeThatIsNoNumber) {
    auto b = matrix(bc2d_PDF417);
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        choose(*f, "MAXICODE");
        pick(f->cbSecuErrorRatio, QStringLiteral("3"), [f] { f->cbSecuErrorRatioChange(); });
        f->edZipCode->setText(QStringLiteral("AB12"));
        // Messages from the earlier steps are dropped, so the final check sees just those of the
        // refused switch and of Cancel.
        recorder.clear();
        pick(f->cbSecuErrorRatio, QStringLiteral("2"), [f] { f->cbSecuErrorRatioChange(); });
        // The refusal puts the box back to mode 3 and leaves the typed code alone, so the user
        // loses nothing.
        EXPECT_EQ(f->cbSecuErrorRatio->currentText(), "3");
        EXPECT_EQ(f->edZipCode->text(), "AB12");
        f->btnCancel->click();
    }));
    EXPECT_EQ(recorder.texts(), QStringList{"Encoding Error : Incorrect Zip Code value  AB12."});
}

TEST_F(Barcode2DDialog, AutoColumnsAndRowsGoTogether) {
    auto b = matrix(bc2d_PDF417);
    b->SetData(QStringLiteral("HELLO"));
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_EQ(f->cbColumns->currentText(), "<Auto>");
        EXPECT_EQ(f->cbRows->currentText(), "<Auto>");
        // The enter handler is called before each pick, as happens when a person moves into the
        // box before choosing.
        f->cbColumnsEnter();
        pick(f->cbColumns, QStringLiteral("5"), [f] { f->cbColumnsChange(); });
        // Rows were on "<Auto>" too; a number for the columns gives them a number as well, and
        // "<Auto>" takes both back.
        EXPECT_EQ(f->cbRows->currentText(), "5");
        f->cbColumnsEnter();
        pick(f->cbColumns, QStringLiteral("<Auto>"), [f] { f->cbColumnsChange(); });
        EXPECT_EQ(f->cbRows->currentText(), "<Auto>");
        f->cbColumnsEnter();
        pick(f->cbColumns, QStringLiteral("6"), [f] { f->cbColumnsChange(); });
        f->btnOk->click();
    }));
    EXPECT_EQ(b->Columns, 6);
    EXPECT_EQ(b->Rows, 6);
    EXPECT_TRUE(recorder.texts().isEmpty());
}

TEST_F(Barcode2DDialog, Pdf417RatioIsWrittenOnlyWhenChosen) {
    auto b = matrix(bc2d_PDF417);
    b->SetRatio(0.6);
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    // Untouched: the ratio that matches no item is an item of its own, and OK writes nothing.
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_EQ(f->cbSecuErrorRatio->currentText(), "0.6");
        // The twelve standard ratios plus the added 0.6 make 13.
        EXPECT_EQ(f->cbSecuErrorRatio->count(), 13);
        f->btnOk->click();
    }));
    EXPECT_EQ(b->Ratio, 0.6);
    // A new mediator opens the dialog afresh on the same object; this time 3/4 is picked and
    // written as 0.75.
    auto again = mediator(dkBarcode2D, {b.get()});
    auto* g = form<TBarcode2DDlg>(*again);
    EXPECT_TRUE(run(*again, [&] {
        pick(g->cbSecuErrorRatio, QStringLiteral("3/4"), [g] { g->cbSecuErrorRatioChange(); });
        g->btnOk->click();
    }));
    EXPECT_EQ(b->Ratio, 0.75);
}

TEST_F(Barcode2DDialog, TooMuchDataIsRefusedOnLeavingAndOnOk) {
    // Code 16K holds at most 77 characters.
    auto b = matrix(bc2d_CODE16K);
    // Kept to prove that neither the long text nor the empty one reached the object.
    const QString before = b->Data;
    auto m = mediator(dkBarcode2D, {b.get()});
    auto* f = form<TBarcode2DDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        f->memoData->setPlainText(QString(120, QLatin1Char('W')));
        // False means the text is refused: 120 characters are over the limit.
        EXPECT_FALSE(f->memoDataExit());
        f->btnOk->click();
        // A refused OK leaves the dialog open, so the loop is still running and Cancel is needed
        // to end it.
        EXPECT_TRUE(f->isVisible());
        f->memoData->setPlainText(QString());
        EXPECT_FALSE(f->memoDataExit());
        f->btnCancel->click();
    }));
    EXPECT_EQ(b->Data, before);
    // One message per refusal, in order: leaving with the long text, OK with it, leaving with the
    // empty text. Cancel adds none.
    EXPECT_EQ(recorder.texts(),
              QStringList({"Encoding Error : Data message has too much characters.",
                           "Encoding Error : Data message has too much characters.",
                           "Encoding Error : The message to encode must be defined."}));
}
