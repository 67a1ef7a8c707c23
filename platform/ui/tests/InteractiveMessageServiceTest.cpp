/*
 * Drives the interactive service through real modal boxes and dialogs and answers them from
 * within. Since messageBox, inputQuery and chooseFileName block until their window closes, each
 * test arms a timer or a typist first and calls the service second. The timer then fires inside
 * the modal loop, finds the active modal widget and answers it. Tests that show widgets call
 * application() first, as Qt needs the application object before any widget.
 */
#include "platform/ui/InteractiveMessageService.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/UnattendedMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace vantu;

// An extension counts only in the file name, so the dot of the folder in "/a.b/Label" doesn't stop
// ".dct" from being added. The default works with or without its dot, and an empty name stays
// empty instead of becoming ".dct".
TEST(MessageHelpers, SaveNamesReceiveTheDefaultExtensionWhenTheyHaveNone) {
    EXPECT_EQ(withDefaultExtension("/a/Label", "dct"), "/a/Label.dct");
    EXPECT_EQ(withDefaultExtension("/a/Label", ".dct"), "/a/Label.dct");
    EXPECT_EQ(withDefaultExtension("/a/Label.vnt", "dct"), "/a/Label.vnt");
    EXPECT_EQ(withDefaultExtension("/a.b/Label", "dct"), "/a.b/Label.dct");
    EXPECT_EQ(withDefaultExtension("/a/Label", ""), "/a/Label");
    EXPECT_EQ(withDefaultExtension("", "dct"), "");
}

// QApplication keeps references to argc and argv, so both are static and outlive it. The object is
// made on the first call and never deleted, which lets the tests share it in whatever order they
// run.
QApplication& application() {
    static int argc = 1;
    static char name[] = "platform_ui_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(CurrentService, NoOneToAskMeansUnattended) {
    useInteractiveMessages();
    // Holds only if no earlier test in this process has made the application; otherwise just the
    // check after application() runs.
    if (!QCoreApplication::instance()) {
        EXPECT_NE(dynamic_cast<UnattendedMessageService*>(&messages()), nullptr);
    }
    application(); // tests run on the offscreen platform: still no one in front of it
    EXPECT_NE(dynamic_cast<UnattendedMessageService*>(&messages()), nullptr);
    // The source is process-wide, so it is taken out again for the tests that follow.
    setInteractiveMessageSource(nullptr);
}

// Clicks a button of the next modal box once it shows, and notes which button was the default.
class BoxClicker {
public:
    // Must exist before the call that opens the box, because that call returns only once the box
    // is closed. The lambda holds this, so the object has to stay in place while its timer runs.
    explicit BoxClicker(QMessageBox::StandardButton toClick) : m_toClick(toClick) {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The box may not be up yet; the cast then gives null and the next tick, 1 ms later,
            // looks again.
            if (!box)
                return;
            // Stopped before the answer, so one clicker answers one box and leaves a later one
            // alone.
            m_timer.stop();
            defaultButton = box->standardButton(box->defaultButton());
            icon = box->icon();
            title = box->windowTitle();
            // NoButton stands for closing the box without a choice, which reject() does.
            if (m_toClick == QMessageBox::NoButton)
                box->reject();
            else
                box->button(m_toClick)->click();
        });
        m_timer.start();
    }
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;

private:
    QMessageBox::StandardButton m_toClick;
    QTimer m_timer;
};

TEST(InteractiveService, ButtonsMapToModalResults) {
    application();
    InteractiveMessageService svc;
    struct Case {
        MsgButtons buttons;
        int defaultButton;
        QMessageBox::StandardButton click;
        QMessageBox::StandardButton expectedDefault;
        int expected;
    };
    // Clicked button and default differ on purpose in most rows: with mbOKCancel and mrCancel the
    // box must mark Cancel, yet a click on OK still gives mrOk. With mrNone the box picks the
    // default, such as Yes for mbYesNoCancel.
    const Case cases[] = {
        {mbOK, mrNone, QMessageBox::Ok, QMessageBox::Ok, mrOk},
        {mbOKCancel, mrCancel, QMessageBox::Ok, QMessageBox::Cancel, mrOk},
        {mbYesNo, mrNo, QMessageBox::Yes, QMessageBox::No, mrYes},
        {mbYesNoCancel, mrNone, QMessageBox::Cancel, QMessageBox::Yes, mrCancel},
        {mbAbortRetryIgnore, mrRetry, QMessageBox::Ignore, QMessageBox::Retry, mrIgnore},
        {mbRetryCancel, mrNone, QMessageBox::Retry, QMessageBox::Retry, mrRetry},
        // Closed without a button: the escape choice.
        {mbYesNoCancel, mrYes, QMessageBox::NoButton, QMessageBox::Yes, mrCancel},
        {mbYesNo, mrYes, QMessageBox::NoButton, QMessageBox::Yes, mrNo},
    };
    for (const Case& c : cases) {
        // A new clicker for each row, since the timer of the last one has stopped.
        BoxClicker clicker(c.click);
        EXPECT_EQ(
            svc.messageBox("Question?", "Caption", mtConfirmation, c.buttons, c.defaultButton),
            c.expected)
            << "buttons " << c.buttons;
        EXPECT_EQ(clicker.defaultButton, c.expectedDefault) << "buttons " << c.buttons;
        EXPECT_EQ(clicker.icon, QMessageBox::Question);
        EXPECT_EQ(clicker.title, "Caption");
    }
    BoxClicker error(QMessageBox::Ok);
    svc.messageBox("Broken", "Err", mtError, mbOK);
    EXPECT_EQ(error.icon, QMessageBox::Critical);
}

// The wait cursor for as long as the outermost wait lasts, and the cursor before it after.
TEST(InteractiveService, AWaitShowsTheWaitCursorUntilItEnds) {
    application();
    InteractiveMessageService svc;
    // Override cursors form a stack shared by the whole application; one left over from before
    // would spoil the checks below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    svc.busy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The depth of waits runs 1, 2, 1, 0: the cursor has to survive the step back to 1 and go at
    // 0.
    svc.busy(true);
    svc.busy(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr) << "the outer wait goes on";
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    svc.busy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(InteractiveService, InputQueryKeepsValueWhenCancelled) {
    application();
    InteractiveMessageService svc;
    // Returns at once with the timer armed, and the inputQuery call after it blocks until the
    // timer answers. The lambda copies accept and text because the locals of this call are gone by
    // the time it fires.
    auto answer = [](bool accept, const QString& text) {
        auto* timer = new QTimer;
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, accept, text] {
            auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            timer->stop();
            // The timer has no parent and is inside its own signal here, so it is deleted later
            // and not on the spot.
            timer->deleteLater();
            // Set even when the dialog is to be rejected, so the cancelled run shows that typed
            // text does not reach value.
            dlg->setTextValue(text);
            accept ? dlg->accept() : dlg->reject();
        });
        timer->start();
    };
    QString value = "before";
    answer(false, "ignored");
    EXPECT_FALSE(svc.inputQuery("Caption", "Prompt", value));
    EXPECT_EQ(value, "before");
    answer(true, "after");
    EXPECT_TRUE(svc.inputQuery("Caption", "Prompt", value));
    EXPECT_EQ(value, "after");
}

// chooseFileName takes a name no file has yet and an existing file as it stands, without the
// question whether to replace it; a name in a folder that is not there is refused in Qt's own
// words and asked again. A file dialog that opens only takes existing files ("File not found").
TEST(InteractiveService, ChooseFileNameTakesNewNamesInExistingFolders) {
    application();
    InteractiveMessageService svc;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile old(dir.filePath("Old.bkp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // Typed holds the names entered one after another, Boxes the number of message boxes expected
    // on the way. In the last row "gone/Weekly.bkp" brings one box, then "Weekly.bkp" is taken.
    struct Case {
        QStringList Typed;
        QString Chosen;
        int Boxes;
    };
    const Case cases[] = {
        {{"Daily.bkp"}, dir.filePath("Daily.bkp"), 0},
        {{"Old.bkp"}, dir.filePath("Old.bkp"), 0},
        {{"gone/Weekly.bkp", "Weekly.bkp"}, dir.filePath("Weekly.bkp"), 1},
    };
    for (const Case& c : cases) {
        vantu::testing::TFileDialogTypist person(c.Typed);
        EXPECT_EQ(svc.chooseFileName("Open", dir.path(), "Backups (*.bkp)"), c.Chosen)
            << c.Typed.join('|').toStdString();
        // An ASSERT, because Boxes[0] is read below and must exist.
        ASSERT_EQ(person.Boxes.size(), c.Boxes) << person.Boxes.join('|').toStdString();
        if (c.Boxes > 0) {
            EXPECT_TRUE(person.Boxes[0].startsWith(dir.filePath("gone") + "\n"))
                << person.Boxes[0].toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Daily.bkp"))) << "only chosen, not made";
}

} // namespace
