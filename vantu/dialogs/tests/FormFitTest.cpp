// Every property dialog form stays whole with a desktop font 25% larger, in each of its states.
#include "platform/testing/FormFit.h"
#include "vantu/dialogs/GText_Dg.h"
#include "vantu/dialogs/gBitmap_dg.h"
#include "vantu/dialogs/gbarcode2D_dg.h"
#include "vantu/dialogs/gbarcode_dg.h"
#include "vantu/dialogs/tests/DialogFixture.h"

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

namespace {

// The font scale is a member of the fixture, so it is in force before a test body builds its
// mediator, and the form is then laid out with the larger font. An empty list from cut means no
// text was cut; a failing comparison prints the texts that were.
class FormFit : public DialogTest {
protected:
    // The texts the form cuts, looked at inside its modal run (filled and in its state).
    QStringList cut(TDlgMediator_Ge& M, std::function<void(QWidget&)> Before = {}) {
        QStringList texts;
        QWidget* w = dynamic_cast<QWidget*>(M.Form());
        // The lambda may hold locals by reference because run returns after the modal loop has
        // ended. Its result is ignored: reject cancels the dialog, and what matters here is the
        // list gathered before that.
        run(M, [&] {
            if (Before)
                Before(*w);
            texts = vantu::testing::cutTexts(*w);
            static_cast<QDialog*>(w)->reject();
        });
        return texts;
    }
    vantu::testing::ScopedFontScale larger{1.25};
};

} // namespace

TEST_F(FormFit, CommonDialog) {
    auto text = TTextData::CreateAt(0, 0);
    auto r = TRectData::CreateAt(0, 0);
    auto m = mediator(dkCommon, {text.get(), r.get()});
    EXPECT_EQ(cut(*m), QStringList());
}

TEST_F(FormFit, FontDialog) {
    auto text = TTextData::CreateAt(0, 0);
    auto m = mediator(dkText, {text.get()});
    EXPECT_EQ(cut(*m), QStringList());
}

TEST_F(FormFit, PictureDialog) {
    auto picture = TBitmapData::CreateAt(0, 0);
    auto m = mediator(dkPicture, {picture.get()});
    EXPECT_EQ(cut(*m), QStringList());
}

// Each type gets a fresh object and mediator, and the type is set before the mediator is built, so
// the form opens in that state. The number after the check tells which type failed.
TEST_F(FormFit, LinearBarcodeDialogInBothStates) {
    for (TBarcodeEnum type : {bc_EAN13, bc_CODE39}) {
        auto b = TBarCodeData::CreateAt(0, 0);
        b->SetBarcodeType(type);
        auto m = mediator(dkBarcode, {b.get()});
        EXPECT_EQ(cut(*m), QStringList()) << int(type);
    }
}

TEST_F(FormFit, TwoDimensionalBarcodeDialogForEachOptionsPage) {
    for (TBarcode2DEnum kind : {bc2d_PDF417, bc2d_MAXICODE, bc2d_DATAMATRIX}) {
        auto b = TBarcode2DData::CreateAt(0, 0);
        b->SetBarcodeType(kind);
        auto m = mediator(dkBarcode2D, {b.get()});
        EXPECT_EQ(cut(*m), QStringList()) << int(kind);
    }
}
