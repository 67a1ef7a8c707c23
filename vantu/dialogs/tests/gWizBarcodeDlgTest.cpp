// The barcode wizard dialog driven offscreen through its buttons and controls.
#include "vantu/dialogs/gWizBarcode_Dg.h"

#include "common/testing/DataLibraryEnvironment.h"
#include "platform/testing/FormFit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/designer/gStepWizard.h"
#include "vantu/document/gBarCodeData.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::dialogs;

namespace {

// One application for the program's tests, with the Data library's settings server.
::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("vantu_wizardforms_tests"));

// A missing control is reported by name, but null still goes back to the caller. EXPECT is used
// because the ASSERT macros return without a value and so cannot stand in a function that returns
// one.
template <typename T> T* child(QWidget& W, const char* Name) {
    T* c = W.findChild<T*>(Name);
    EXPECT_NE(c, nullptr) << Name;
    return c;
}

QString pageName(TWizardBarcodeDlg& D) {
    return child<QStackedWidget>(D, "WizField")->currentWidget()->objectName();
}

// A real mouse click is sent, so the button has to be enabled for the page to change.
void next(TWizardBarcodeDlg& D) {
    QTest::mouseClick(D.Wizard().NextButton(), Qt::LeftButton);
}

TEST(WizardBarcodeDlgTest, DomainPathToAFinishedBarcode) {
    // The recorder takes the wizard's messages, so the refusal below can be compared as text.
    RecordingMessageService recorder;
    ScopedMessageService scoped(recorder);
    TWizardBarcodeDlg d;
    d.show();
    EXPECT_EQ(pageName(d), "WelcomePage");
    next(d);
    QLineEdit* name = child<QLineEdit>(d, "edBarcodName");
    EXPECT_EQ(name->text(), "Barcode 01");
    name->setText("Shelf");
    next(d);
    child<QRadioButton>(d, "rbDomainBar")->click();
    next(d);
    EXPECT_EQ(pageName(d), "BarcodeActivity");
    child<QComboBox>(d, "cbActivDomain")->setCurrentText("Industry");
    // Choosing the domain refills the list of uses and selects a suggestion, which the value page
    // then shows as its symbology.
    EXPECT_EQ(child<QComboBox>(d, "cbBarcodUse")->currentText(), "Code 39");
    next(d);
    EXPECT_EQ(pageName(d), "BarcodeValue");
    EXPECT_EQ(child<QLineEdit>(d, "edBarcodSymbol")->text(), "Code 39");
    QLineEdit* value = child<QLineEdit>(d, "edBarcodValue");
    // The page opens with a sample value, which has to go before anything is typed.
    value->clear();
    QTest::keyClicks(value, "abc~");
    next(d);
    EXPECT_EQ(pageName(d), "BarcodeValue"); // refused, with the message
    EXPECT_EQ(recorder.texts(), QStringList{"Incorrect value for barcode type"});
    value->clear();
    QTest::keyClicks(value, "SHELF-7");
    next(d);
    EXPECT_EQ(pageName(d), "BarcodeNarrowWide");
    EXPECT_EQ(child<QLineEdit>(d, "edConstructDesignat")->text(), "Code 39");
    QTest::mouseClick(d.Wizard().BackButton(), Qt::LeftButton);
    EXPECT_EQ(pageName(d), "BarcodeValue");
    // The value survived the trip back, so the first Next passes its check again and the second
    // leaves the bar page.
    next(d);
    next(d);
    EXPECT_EQ(pageName(d), "FieldFinish");
    EXPECT_EQ(d.Wizard().EndButton()->text(), "Finish");
    const QString summary = child<QPlainTextEdit>(d, "Memo5")->toPlainText();
    EXPECT_TRUE(summary.contains(" Symbology     : Code 39")) << summary.toStdString();
    EXPECT_TRUE(summary.contains(" Value         : SHELF-7"));
    if (const char* dir = std::getenv("VANTU_GRAB_DIR"))
        d.grab().save(QString(dir) + "/barcodewizard.png");

    // One button serves both ends: on the last page it reads "Finish" and accepts, while on
    // earlier pages it reads "Cancel" and rejects.
    QTest::mouseClick(d.Wizard().EndButton(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const auto barcode = d.GetResult();
    EXPECT_EQ(barcode->BarcodeType, bc_CODE39);
    EXPECT_EQ(barcode->BCText, "SHELF-7");
    EXPECT_EQ(barcode->DataName, "Shelf");
}

// Covers both ways out: the button, one page into the wizard, and the Escape key on the welcome
// page.
TEST(WizardBarcodeDlgTest, CancelAndEscapeCloseWithoutResult) {
    TWizardBarcodeDlg a;
    a.show();
    next(a);
    EXPECT_EQ(a.Wizard().EndButton()->text(), "Cancel");
    QTest::mouseClick(a.Wizard().EndButton(), Qt::LeftButton);
    EXPECT_EQ(a.result(), QDialog::Rejected);

    TWizardBarcodeDlg b;
    b.show();
    QTest::keyClick(&b, Qt::Key_Escape);
    EXPECT_EQ(b.result(), QDialog::Rejected);
}

TEST(WizardBarcodeDlgTest, PagesStayWholeWithALargerFont) {
    // The scale is set before the dialog is built, so that the controls are created with the
    // larger font.
    vantu::testing::ScopedFontScale larger(1.25);
    TWizardBarcodeDlg d;
    auto* book = child<QStackedWidget>(d, "WizField");
    for (int i = 0; i < book->count(); ++i) {
        // Pages are set directly, not reached by Next, so the test also covers those that a single
        // path through the wizard would pass by.
        d.Wizard().SetPage(i);
        const QStringList cut = vantu::testing::cutTexts(d);
        EXPECT_TRUE(cut.isEmpty())
            << book->widget(i)->objectName().toStdString() << ": " << cut.join(", ").toStdString();
    }
}

} // namespace
