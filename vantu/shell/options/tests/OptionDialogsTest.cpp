/*
 * Drives the option dialogs as a user would, with fakes in place of the rights, the chronicle and
 * the message answers, and checks both the widgets and the settings stored afterwards. Hooks such
 * as chooseFolder, runModuleDialog and Opener are replaced so that no nested dialog or outside
 * program starts; where a real modal dialog has to open, a timer closes it again.
 */
#include "OptionsFixture.h"

#include "common/controls/SpinPub.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/QtPrinters.h"
#include "vantu/shell/options/MAbout_Dg.h"
#include "vantu/shell/options/MAdminSecure_Dg.h"
#include "vantu/shell/options/MDesign_Dg.h"
#include "vantu/shell/options/MDynField_Dg.h"
#include "vantu/shell/options/MFormulary_Dg.h"
#include "vantu/shell/options/MLanguage_Dg.h"
#include "vantu/shell/options/MOptionIcon_Dg.h"
#include "vantu/shell/options/MPntServices_Dg.h"
#include "vantu/shell/options/MPrint_Dg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vantu;
using namespace vantu::testing;

namespace {

// Activates the window by hand and waits for it to be exposed, since some dialogs react to
// activation. The result of the wait is dropped, so a window that does not appear shows up only in
// the later checks.
void show(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowExposed(&w);
}

} // namespace

TEST_F(OptionsTest, EveryOptionDialogStaysWholeWithALargerFont) {
    rightsObject->granted = {5, 22, 27};
    auto* chronicle = new FakeChronicle;
    chronicle->reports = {"Daily"};
    // Declared before the dialogs and therefore destroyed after the one that uses it.
    const ComPtr<IChronicle_IT> held(chronicle);
    // Must come before the first dialog, so that each is built with fonts 1.25 times as large.
    // cutTexts then has to find nothing.
    const ScopedFontScale larger(1.25);
    TOptionIcon_DG options;
    EXPECT_EQ(cutTexts(options), QStringList());
    TDesign_DG design(muMillimeters);
    EXPECT_EQ(cutTexts(design), QStringList());
    TPrint_DG print;
    EXPECT_EQ(cutTexts(print), QStringList());
    TFormulary_DG form;
    // This dialog needs a real show: its designer settings appear on activation, and the next
    // check wants them visible.
    show(form);
    EXPECT_TRUE(form.gbDesigner->isVisible());
    EXPECT_EQ(cutTexts(form), QStringList());
    TAdminSecure_DG admin;
    EXPECT_EQ(cutTexts(admin), QStringList());
    TPntServices_DG services(held, nullptr);
    EXPECT_EQ(cutTexts(services), QStringList());
    TDynField_DG fields;
    EXPECT_EQ(cutTexts(fields), QStringList());
    TDatabase_DG database;
    EXPECT_EQ(cutTexts(database), QStringList());
    TLanguage_Dg language;
    EXPECT_EQ(cutTexts(language), QStringList());
    TMAboutDlg about;
    EXPECT_EQ(cutTexts(about), QStringList());
}

TEST_F(OptionsTest, OptionsDialogPagesAndOk) {
    // OK keeps the dialog open when a folder is missing, so the folders behind the rows are made
    // first.
    for (const QString& folder :
         {GetDocumentsDirectory(), GetFormsDirectory(), GetImagesDirectory(),
          GetVariableFieldsDirectory(), GetTextCatalogDirectory(), GetDatabaseDirectory(),
          GetAuditReportDirectory(), GetBackupDirectory(), GetBatchDirectory()})
        QDir().mkpath(folder);
    // Starts from millimeters so that the switch to inches below is a real change.
    SetMetricsUnits(muMillimeters);
    TOptionIcon_DG dialog;
    show(dialog);
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.tsModules);
    EXPECT_EQ(dialog.PageControl->count(), 3);
    EXPECT_TRUE(dialog.rbMM->isChecked());
    // The form options need right 22; the data-source buttons are never shown.
    EXPECT_FALSE(dialog.btnFormulary->isEnabled());
    EXPECT_FALSE(dialog.btnDatabase->isVisible());
    EXPECT_FALSE(dialog.btnVariableFields->isEnabled());
    EXPECT_FALSE(dialog.btnDownload->isVisible());
    EXPECT_EQ(dialog.lbDirs[7]->text(), "Audit Report :");
    EXPECT_EQ(dialog.cbDirs[0]->property("tag").toInt(), 1);

    QStringList opened;
    // Records the button instead of opening the module dialog, whose exec would block the test.
    dialog.runModuleDialog = [&](QPushButton* b) { opened.append(b->objectName()); };
    dialog.btnDesign->click();
    dialog.btnPrintingServices->click();
    EXPECT_EQ(opened, (QStringList{"btnDesign", "btnPrintingServices"}));

    // "..." of the images row.
    QString started;
    dialog.chooseFolder = [&](const QString& start) {
        started = start;
        return home.filePath("Pictures");
    };
    QDir().mkpath(home.filePath("Pictures"));
    dialog.btnDirs[2]->click();
    EXPECT_EQ(started, GetImagesDirectory());
    EXPECT_EQ(dialog.cbDirs[2]->currentText(), home.filePath("Pictures"));
    EXPECT_EQ(dialog.cbDirs[2]->toolTip(), home.filePath("Pictures"));

    // The spin edit follows its box.
    dialog.ckbLastOpenedFile->setChecked(false);
    EXPECT_FALSE(dialog.spLastOpenedFile->isEnabled());
    // Unticked shows 1; ticking again returns to 4, so the 1 did not overwrite the number.
    EXPECT_EQ(dialog.spLastOpenedFile->IntValue(), 1);
    dialog.ckbLastOpenedFile->setChecked(true);
    EXPECT_EQ(dialog.spLastOpenedFile->IntValue(), 4);

    dialog.rbInch->setChecked(true);
    // Switched on just before OK, so the check below proves that accepting with the new unit
    // turned it off.
    SetGridShow(true);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetImagesDirectory(), home.filePath("Pictures"));
    EXPECT_EQ(GetMetricsUnits(), muInches);
    EXPECT_FALSE(GetGridShow());
    EXPECT_EQ(dialog.LastOpenedFiles(), 4);
}

// Without a rights library every right is held: the "Form" button opens the form options,
// which show the form designer's settings. A rights object still decides.
TEST_F(OptionsTest, WithoutARightsLibraryTheFormOptionsAreOpen) {
    // Keeps the fake rights object referenced while the first pass clears
    // programState().RightsIntf, as the loop goes on using rightsObject.
    const ComPtr<IRights_IT> held(rightsObject);
    for (const bool Library : {false, true}) {
        SCOPED_TRACE(Library);
        programState().RightsIntf =
            Library ? ComPtr<IRights_IT>(rightsObject) : ComPtr<IRights_IT>();
        // Nothing is granted in either pass, so an enabled Form button in the first one comes from
        // the absence of a library alone.
        rightsObject->granted = {};
        TOptionIcon_DG dialog;
        show(dialog);
        EXPECT_EQ(dialog.btnFormulary->isEnabled(), !Library);
        if (Library)
            continue;
        bool opened = false, designer = false;
        // Queued before the click because mouseClick does not return while the form dialog runs
        // its own event loop; the timer fires inside that loop and cancels the dialog.
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<TFormulary_DG*>(QApplication::activeModalWidget());
            if (!form)
                return;
            opened = true;
            // The settings show when the dialog is activated.
            QApplication::setActiveWindow(form);
            // Polls with events running, as the settings become visible only after the activation
            // is handled.
            designer = QTest::qWaitFor([form] { return form->gbDesigner->isVisible(); });
            form->btnCancel->click();
        });
        QTest::mouseClick(dialog.btnFormulary, Qt::LeftButton);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(designer);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

TEST_F(OptionsTest, OptionsDialogBringsTheDirectoriesPageForAMissingFolder) {
    TOptionIcon_DG dialog;
    show(dialog);
    // The answer must be waiting before the click, because the question comes up while OK is being
    // handled.
    recorder.queueAnswer(mrNo);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.tsDirectories);
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also 0, so the visibility check above is what tells a dialog still open from a
    // cancelled one.
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(OptionsTest, PrintOptionsEnableTheirControls) {
    TPrint_DG dialog;
    show(dialog);
    EXPECT_FALSE(dialog.edPath->isEnabled());
    EXPECT_FALSE(dialog.btnPath->isEnabled());
    EXPECT_FALSE(dialog.spLimitRec->isEnabled());
    EXPECT_FALSE(dialog.lbLimitRec->isEnabled());
    dialog.chbAddPath->setChecked(true);
    dialog.chbLimitRec->setChecked(true);
    EXPECT_TRUE(dialog.btnPath->isEnabled());
    EXPECT_TRUE(dialog.spLimitRec->isEnabled());
    QString started;
    dialog.chooseFolder = [&](const QString& start) {
        started = start;
        return QString("/srv/batch");
    };
    dialog.btnPath->click();
    EXPECT_EQ(started, GetDocumentsDirectory());
    EXPECT_EQ(dialog.edPath->text(), "/srv/batch");
    dialog.btnOk->click();
    EXPECT_EQ(GetBatchOptionDir(), "/srv/batch");
    EXPECT_TRUE(GetBatchAddPath());
    EXPECT_TRUE(GetBatchLimitRecord());
}

TEST_F(OptionsTest, DesignDialogShowsShiftsInTheChosenUnit) {
    SetFineShift(96); // one inch of document pixels
    TDesign_DG dialog(muInches);
    show(dialog);
    EXPECT_EQ(dialog.spFineShift->EditValue(), "1 in");
    dialog.cbSpacing->setCurrentIndex(1);
    dialog.btnOk->click();
    // The shift goes from 96 to 1 in and back to 96, so showing it in inches loses nothing.
    EXPECT_DOUBLE_EQ(GetFineShift(), 96);
    EXPECT_EQ(GetGridSpacingIndex(), 1);
}

TEST_F(OptionsTest, AdminDialogKeepsItselfOpenWhenActivationFails) {
    rightsObject->granted = {27};
    // Makes the fake refuse activation: OK then unticks the box again and does not close the
    // dialog.
    rightsObject->activationCancelled = true;
    TAdminSecure_DG dialog;
    show(dialog);
    EXPECT_TRUE(dialog.ckbRightsActivate->isEnabled());
    dialog.ckbRightsActivate->setChecked(true);
    dialog.btnOk->click();
    EXPECT_FALSE(dialog.ckbRightsActivate->isChecked());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(OptionsTest, AboutDialog) {
    TMAboutDlg dialog;
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "About " + programState().ProductTitle);
    EXPECT_EQ(dialog.lbVersion->text(), "1.8");
    EXPECT_EQ(dialog.lbBuild->text(), "09005");
    QList<QUrl> opened;
    // Takes the links before they reach a mail program or browser; true reports them as opened.
    dialog.model().Opener = [&](const QUrl& url) {
        opened.append(url);
        return true;
    };
    // Both labels send the same "#", so the two different addresses must come from the dialog's
    // side.
    emit dialog.lbMail->linkActivated("#");
    emit dialog.lbWeb->linkActivated("#");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[1].scheme(), "https");
    // Nothing of the help is installed beside the tests' program.
    dialog.btnHelp->click();
    EXPECT_EQ(recorder.texts(),
              QStringList{"The help is not installed: " +
                          QDir::toNativeSeparators(programDir() + "/Vantu_UK")});
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(OptionsTest, FormDialogWritesEverySettingAsShown) {
    rightsObject->granted = {};
    TFormulary_DG dialog;
    show(dialog);
    EXPECT_FALSE(dialog.gbDesigner->isVisible());
    dialog.btnOk->click();
    // Hidden settings are written too, system colours as the system colours they are.
    EXPECT_EQ(GetDesignerColor(), 0x8000000Fu);
    EXPECT_EQ(GetGrabLF(), 0x0000FFFFu);
    EXPECT_EQ(GetGridStep(), 8);
    // The whole list is compared, so OK must cause exactly one reload and no other recorded call.
    EXPECT_EQ(componentCalls(), QStringList{"reload"});
}
