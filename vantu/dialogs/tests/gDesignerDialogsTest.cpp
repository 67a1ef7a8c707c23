// The dialogs a designer window opens: the object properties of a double click and the other
// property dialogs record one undo entry when they end with OK and changed something, none
// otherwise; the magnetic stripe's encoding dialog records nothing.
#include "vantu/dialogs/tests/DialogFixture.h"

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
#include "vantu/document/gCalque.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"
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
    TCountingForms() {
        m_forms.CreateCommonForm = [](QWidget* Owner) {
            return new dialogs::TCommonDlg(Owner, {QStringLiteral("Price")});
        };
    }
    dialogs::IDlgForm* CreateForm(uint8_t Kind) override {
        ++Made;
        return m_forms.CreateForm(Kind);
    }
    int Made = 0;

private:
    TFakeFonts m_fonts;
    dialogs::TPropertyForms m_forms{m_fonts};
};

class DialogCommands : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextFactory(&Factory);
        Area = std::make_unique<QMdiArea>();
        Area->resize(800, 600);
        Area->show();
    }
    void TearDown() override {
        Area.reset();
        SetTextFactory(nullptr);
    }

    void open(uint8_t Kind) {
        Child = TGdiFactory().CreateDesignChild(Kind);
        Area->addSubWindow(Child)->show();
        Child->View->SetFormat(1000, 500, QString(), 0, 1, 0, 0);
        Child->Mediator->Dialogs = &Dialogs;
        Child->Mediator->IsAuthorize = [this](int32_t Action) { return Rights.count(Action) > 0; };
    }
    void addRectangle(bool Locked = false) {
        const auto R = TRectData::CreateAt(100, 100);
        R->Width = 200;
        R->Height = 100;
        R->PenWidth = 1;
        R->Locked = Locked;
        Child->Document->InsertCopy(layer().Count(), *R);
        Child->Document->SelectIndex(layer().Count() - 1);
        Child->ReloadView();
        Child->Mediator->SyncState();
    }
    TCalque& layer() const { return *Child->Document->GetLayer(0); }
    int32_t undoEntries() const { return layer().CommandManager().Current() + 1; }
    int32_t penWidth() const { return layer().GetGlyphData(0)->PenWidth; }

    // What a person does in the object properties dialog once it shows.
    static void inDialog(std::function<void(dialogs::TCommonDlg&)> Act) {
        QTimer::singleShot(0, [Act] {
            auto* d = dynamic_cast<dialogs::TCommonDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            Act(*d);
        });
    }
    static void thickness(dialogs::TCommonDlg& D, double Value) {
        D.spThickness->setFloatValue(Value);
        double v = Value;
        int32_t i = static_cast<int32_t>(Value);
        D.spThickness->core().OnChange(D.spThickness->core(), v, i);
    }

    vantu::testing::TempHome home;
    TScopedProgramState state;
    TTextFactory Factory;
    TCountingForms Forms;
    dialogs::TDesignerDialogs Dialogs{Forms};
    std::set<int32_t> Rights{15, 18};
    std::unique_ptr<QMdiArea> Area;
    TMDIChild* Child = nullptr;
};

} // namespace

TEST_F(DialogCommands, DoubleClickOkWithAChangeIsOneEntryUndoneAndRedone) {
    open(dkLabel);
    addRectangle();
    // On its outline: an empty rectangle is hit there.
    const QPoint P = Child->View->DocToWindow({100, 150});
    QTest::mouseClick(Child, Qt::LeftButton, {}, P);
    ASSERT_EQ(Child->State->Kind(), skSelected);
    inDialog([](dialogs::TCommonDlg& D) {
        thickness(D, 6);
        D.btnOk->click();
    });
    QTest::mouseDClick(Child, Qt::LeftButton, {}, P);
    EXPECT_EQ(Forms.Made, 1);
    EXPECT_EQ(penWidth(), 6);
    EXPECT_EQ(undoEntries(), 1);
    EXPECT_TRUE(Child->Document->GetState() & dsModified);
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
        EXPECT_EQ(penWidth(), 1);
    }
    EXPECT_EQ(Forms.Made, 3);
}

TEST_F(DialogCommands, NoDialogWithoutTheRightAnEditableDocumentOrAnUnlockedObject) {
    struct Case {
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
        Child->Document->Properties().AllowModif = C.allowModif;
        EXPECT_FALSE(Child->Mediator->PropertiesDialog());
        EXPECT_EQ(Forms.Made, 0);
        EXPECT_EQ(undoEntries(), 0);
        Rights.insert(15);
        delete Child;
    }
}

TEST_F(DialogCommands, PropertyDialogsActOnlyOnTheKindsTheyEdit) {
    open(dkLabel);
    addRectangle();
    // A rectangle has no font, picture or barcode dialog.
    EXPECT_FALSE(Child->Mediator->EditFont());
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
    EXPECT_FALSE(Child->Mediator->EditProperties());
    EXPECT_EQ(Forms.Made, 1);
}

TEST_F(DialogCommands, MagneticStripeTakesTheEncodingOfOkAndRecordsNothing) {
    open(dkStripe);
    TFormatData Format;
    Format.LabWidth = 856;
    Format.LabHeight = 540;
    Child->Document->SetFormatData(Format);
    Dialogs.VariableNames = [] { return QStringList{QStringLiteral("Account")}; };
    Dialogs.PrinterFonts = [] { return QStringList{QStringLiteral("Arial")}; };
    bool Ok = true;
    Dialogs.Run = [&Ok](QDialog& D) {
        auto& S = dynamic_cast<dialogs::TStripeEncoding_dg&>(D);
        S.chbEncode[0]->setChecked(true);
        S.edTrack[0]->setText(QStringLiteral("ABC 12"));
        S.cbVariable[1]->setCurrentText(QStringLiteral("Account"));
        (Ok ? S.btnOK : S.btnCancel)->click();
        return S.result();
    };
    Child->Mediator->InsertMagneticStripe();
    TCalque& Back = *Child->Document->GetLayer(1);
    ASSERT_EQ(Back.Count(), 1);
    auto* Stripe = dynamic_cast<TStripeData*>(Back.GetGlyphData(0));
    ASSERT_NE(Stripe, nullptr);
    EXPECT_DOUBLE_EQ(Stripe->Width, TenthMMToPixel(856));
    EXPECT_TRUE(Stripe->EncodeT1);
    EXPECT_EQ(Stripe->DataTrackT1, QStringLiteral("ABC 12"));
    EXPECT_TRUE(Stripe->DynamicFieldT1.isEmpty());
    EXPECT_EQ(Stripe->DynamicFieldT2, QStringLiteral("Account"));
    EXPECT_TRUE(Child->Document->HasStripeData());
    // A second insertion edits the card's one stripe; Cancel leaves it as it was.
    Ok = false;
    Child->Mediator->InsertMagneticStripe();
    EXPECT_EQ(Back.Count(), 1);
    EXPECT_EQ(Stripe->DataTrackT1, QStringLiteral("ABC 12"));
    for (int32_t Side = 0; Side < 2; ++Side)
        EXPECT_EQ(Child->Document->GetLayer(Side)->CommandManager().Count(), 0) << Side;
}

TEST_F(DialogCommands, ALabelTakesNoMagneticStripe) {
    open(dkLabel);
    int Shown = 0;
    Dialogs.Run = [&Shown](QDialog&) {
        ++Shown;
        return 0;
    };
    Child->Mediator->InsertMagneticStripe();
    EXPECT_EQ(Shown, 0);
    EXPECT_EQ(layer().Count(), 0);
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
            Shown = Colours.rgDepth->checkedId();
            Colours.rgDepth->button(dialogs::ColorDepthIndexOf(16))->click();
            Colours.rgDither->button(dialogs::DitherIndexOf(4))->click();
            (C.ok ? Colours.btnApply : Colours.btnCancel)->click();
            return D.result();
        };
        int32_t Colors = 256, Dither = 2;
        Dialogs.ChooseColors(Colors, Dither);
        EXPECT_EQ(Shown, dialogs::ColorDepthIndexOf(256));
        EXPECT_EQ(Colors, C.colors);
        EXPECT_EQ(Dither, C.dither);
    }
}
