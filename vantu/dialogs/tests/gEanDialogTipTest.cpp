// The EAN tip of the barcode wizard, offscreen: shown when a symbology of the EAN standards is
// picked while "Ean Warning" is on, standing above the help button inside the wizard, grown,
// kept and shrunk tick by tick, closed with the wizard; its check box is the setting.
#include "vantu/dialogs/gEanDialogTip.h"
#include "vantu/dialogs/gWizBarcode_Dg.h"

#include "common/ProgramState.h"
#include "common/zVntIniFile.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gStepWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::dialogs;

namespace {

class EanDialogTip : public ::testing::Test {
protected:
    void SetUp() override {
        programState().ApplicationIniFile = Home.filePath("Vantu.ini");
        SetEanWarning(true);
        Wizard.show();
        // To the symbology list: name, then construction with a symbology.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(Wizard.Wizard().NextButton(), Qt::LeftButton);
        Symbologies = Wizard.findChild<QComboBox*>("cbBarcodSymbol");
    }

    // A person picks the symbology in the list.
    void pick(const QString& Name) {
        Symbologies->setCurrentIndex(Symbologies->findText(Name));
        emit Symbologies->activated(Symbologies->currentIndex());
    }

    TEanDialogTip* tip() { return EanDialogTipOf(&Wizard); }

    vantu::testing::TempHome Home;
    TScopedProgramState Scoped;
    TWizardBarcodeDlg Wizard;
    QComboBox* Symbologies = nullptr;
};

TEST_F(EanDialogTip, PickingAnEanSymbologyShowsTheTipThatGrowsStaysAndShrinks) {
    ASSERT_EQ(Wizard.findChild<QStackedWidget*>("WizField")->currentWidget()->objectName(),
              "BarcodeSymbology");
    pick("Code 39");
    EXPECT_FALSE(tip()->isVisible());
    pick("EAN13");
    ASSERT_TRUE(tip()->isVisible());
    EXPECT_FALSE(tip()->isWindow()); // an overlay inside the wizard
    EXPECT_EQ(tip()->Timeline().Phase(), designer::TEanTipTimeline::TPhase::Growing);
    tip()->FinishSlideIn();
    EXPECT_EQ(tip()->height(), 121);
    // just above the help button it speaks of
    const QPushButton* help = Wizard.Wizard().HelpButton();
    const QRect button(help->mapTo(&Wizard, QPoint(0, 0)), help->size());
    EXPECT_LE(tip()->geometry().bottom(), button.top());
    EXPECT_GE(tip()->geometry().right(), button.left());
    EXPECT_TRUE(Wizard.rect().contains(tip()->geometry()));
    if (const char* dir = std::getenv("VANTU_GRAB_DIR"))
        Wizard.grab().save(QString(dir) + "/eandialogtip.png");

    const int bottom = tip()->geometry().bottom();
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(tip()->isVisible());
        tip()->Tick();
    }
    EXPECT_EQ(tip()->Timeline().Phase(), designer::TEanTipTimeline::TPhase::Shrinking);
    int steps = 1;
    while (tip()->Step()) {
        EXPECT_EQ(tip()->geometry().bottom(), bottom);
        ++steps;
    }
    EXPECT_EQ(steps, 121);
    EXPECT_FALSE(tip()->isVisible());

    // UPC-A shows it again; the wizard's end closes it
    pick("UPCA");
    EXPECT_TRUE(tip()->isVisible());
    QTest::mouseClick(Wizard.Wizard().EndButton(), Qt::LeftButton);
    EXPECT_EQ(Wizard.result(), QDialog::Rejected);
    EXPECT_FALSE(tip()->isVisible());
}

TEST_F(EanDialogTip, ShowNextTimeIsTheEanWarningSetting) {
    pick("EAN 128");
    ASSERT_TRUE(tip()->isVisible());
    auto* box = tip()->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(GetEanWarning());
    HideEanDialogTip(&Wizard);
    pick("ITF-14");
    EXPECT_FALSE(tip()->isVisible());
}

} // namespace
