#include "platform/ui/MessageService.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/InteractiveMessageService.h"
#include "platform/ui/RecordingMessageService.h"
#include "platform/ui/UnattendedMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace vantu;
using Call = RecordingMessageService::Call;

// Collects what the unattended service writes, for the length of one test.
class SinkCapture {
public:
    SinkCapture() {
        m_previous = setUnattendedLogSink([this](const QString& unit, const QString& text) {
            lines.push_back({unit, text});
        });
    }
    ~SinkCapture() { setUnattendedLogSink(m_previous); }
    std::vector<std::pair<QString, QString>> lines;

private:
    LogSink m_previous;
};

TEST(MessageHelpers, DefaultAnswerIsTheNamedButtonOrTheGroupsFirst) {
    struct Case {
        MsgButtons buttons;
        int asked;
        int expected;
    };
    const Case cases[] = {
        {mbOK, mrNone, mrOk},
        {mbOK, mrCancel, mrOk},
        {mbOKCancel, mrCancel, mrCancel},
        {mbOKCancel, mrNone, mrOk},
        {mbYesNo, mrNo, mrNo},
        {mbYesNo, mrOk, mrYes},
        {mbYesNoCancel, mrCancel, mrCancel},
        {mbYesNoCancel, mrNone, mrYes},
        {mbAbortRetryIgnore, mrIgnore, mrIgnore},
        {mbAbortRetryIgnore, mrNone, mrAbort},
        {mbRetryCancel, mrCancel, mrCancel},
        {mbRetryCancel, mrYes, mrRetry},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultAnswer(c.buttons, c.asked), c.expected)
            << "buttons " << c.buttons << " asked " << c.asked;
}

TEST(MessageHelpers, StoredFiltersBecomeDialogFilters) {
    struct Case {
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Images (*.png *.jpg)", "Images (*.png *.jpg)"},
        {"Label documents (*.dct)|*.dct|All files (*.*)|*.*",
         "Label documents (*.dct);;All files (*)"},
        {"Pictures|*.bmp;*.jpg; *.png", "Pictures (*.bmp *.jpg *.png)"},
        {"Text|*.txt|Dangling", "Text (*.txt)"},
        {"Old label (*.lbl)|*.LBL", "Old label (*.LBL)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected))
            << c.filter;
}

TEST(MessageHelpers, SaveNamesReceiveTheDefaultExtensionWhenTheyHaveNone) {
    EXPECT_EQ(withDefaultExtension("/a/Label", "dct"), "/a/Label.dct");
    EXPECT_EQ(withDefaultExtension("/a/Label", ".dct"), "/a/Label.dct");
    EXPECT_EQ(withDefaultExtension("/a/Label.vnt", "dct"), "/a/Label.vnt");
    EXPECT_EQ(withDefaultExtension("/a.b/Label", "dct"), "/a.b/Label.dct");
    EXPECT_EQ(withDefaultExtension("/a/Label", ""), "/a/Label");
    EXPECT_EQ(withDefaultExtension("", "dct"), "");
}

TEST(RecordingService, RecordsExactTextsAndAnswersFromTheScript) {
    RecordingMessageService rec;
    rec.queueAnswer(mrNo);
    rec.queueText("/data/Label.dct");
    rec.queueInput(true, "Typed");
    rec.queueText(""); // the save dialog is cancelled

    EXPECT_EQ(rec.messageBox("Save changes to \"Label1\"?", "Vantu", mtConfirmation, mbYesNoCancel,
                             mrYes),
              mrNo);
    rec.ShowMessage("Printing finished."); // takes no answer from the script
    EXPECT_EQ(rec.openFileName("Open", "/data", "Labels|*.dct"), "/data/Label.dct");
    QString value = "initial";
    EXPECT_TRUE(rec.inputQuery("Name", "Enter the name:", value));
    EXPECT_EQ(value, "Typed");
    EXPECT_EQ(rec.saveFileName("Save as", "/data/x", "Labels|*.dct", "dct"), "");
    EXPECT_EQ(rec.pendingAnswers(), 0u);

    // With the script used up, the answers are those of an unattended run.
    EXPECT_EQ(rec.messageBox("Delete?", "", mtWarning, mbOKCancel, mrCancel), mrCancel);
    EXPECT_EQ(rec.selectDirectory("Folder", "/tmp"), "");
    value = "kept";
    EXPECT_FALSE(rec.inputQuery("Name", "Again:", value));
    EXPECT_EQ(value, "kept");

    EXPECT_EQ(rec.texts(),
              QStringList({"Save changes to \"Label1\"?", "Printing finished.", "Open",
                           "Enter the name:", "Save as", "Delete?", "Folder", "Again:"}));
    const auto& r = rec.records();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].call, Call::MessageBox);
    EXPECT_EQ(r[0].caption, "Vantu");
    EXPECT_EQ(r[0].type, mtConfirmation);
    EXPECT_EQ(r[0].buttons, mbYesNoCancel);
    EXPECT_EQ(r[0].defaultButton, mrYes);
    EXPECT_EQ(r[0].result, mrNo);
    EXPECT_EQ(r[1].call, Call::ShowMessage);
    EXPECT_EQ(r[2].call, Call::OpenFileName);
    EXPECT_EQ(r[2].path, "/data");
    EXPECT_EQ(r[2].filter, "Labels|*.dct");
    EXPECT_EQ(r[3].call, Call::InputQuery);
    EXPECT_EQ(r[3].path, "initial");
    EXPECT_EQ(r[3].answer, "Typed");
    EXPECT_EQ(r[4].call, Call::SaveFileName);
    EXPECT_EQ(r[4].defaultExt, "dct");
    EXPECT_EQ(r[4].result, mrCancel);
    EXPECT_EQ(r[6].call, Call::SelectDirectory);

    rec.clear();
    EXPECT_TRUE(rec.records().empty());
}

TEST(CurrentService, ScopedServicesNestAndRestore) {
    MessageService& automatic = messages();
    RecordingMessageService outer, inner;
    {
        ScopedMessageService a(outer);
        EXPECT_EQ(&messages(), &outer);
        {
            ScopedMessageService b(inner);
            messages().ShowMessage("to the inner one");
        }
        EXPECT_EQ(&messages(), &outer);
    }
    EXPECT_EQ(&messages(), &automatic);
    EXPECT_TRUE(outer.records().empty());
    EXPECT_EQ(inner.texts(), QStringList({"to the inner one"}));

    EXPECT_EQ(setMessageService(&outer), nullptr);
    EXPECT_EQ(setMessageService(nullptr), &outer);
}

TEST(UnattendedService, WritesTheTextAndTakesTheDefault) {
    SinkCapture sink;
    UnattendedMessageService svc;
    EXPECT_EQ(
        svc.messageBox("Printer \"Z1\" is not ready.", "Print", mtError, mbRetryCancel, mrCancel),
        mrCancel);
    EXPECT_EQ(svc.messageBox("Done.", "", mtInformation, mbOK), mrOk);
    svc.ShowMessage("Plain");
    EXPECT_EQ(svc.openFileName("Open label", "/x", ""), "");
    EXPECT_EQ(svc.saveFileName("Save label", "/x", "", "dct"), "");
    EXPECT_EQ(svc.selectDirectory("Backup folder", "/x"), "");
    QString value = "v";
    EXPECT_FALSE(svc.inputQuery("Password", "Enter the password:", value));
    EXPECT_EQ(value, "v");

    ASSERT_EQ(sink.lines.size(), 7u);
    for (const auto& [unit, text] : sink.lines)
        EXPECT_EQ(unit, "MessageService");
    EXPECT_EQ(sink.lines[0].second, "Print: Printer \"Z1\" is not ready. [answered Cancel]");
    EXPECT_EQ(sink.lines[1].second, "Done.");
    EXPECT_EQ(sink.lines[2].second, "Plain");
    EXPECT_TRUE(sink.lines[3].second.startsWith("Open label: "));
    EXPECT_TRUE(sink.lines[6].second.startsWith("Password: Enter the password:"));
}

TEST(UnattendedService, SinkCanBeReplacedAndRestored) {
    std::vector<QString> first, second;
    LogSink original =
        setUnattendedLogSink([&](const QString&, const QString& t) { first.push_back(t); });
    UnattendedMessageService svc;
    svc.ShowMessage("one");
    LogSink previous =
        setUnattendedLogSink([&](const QString&, const QString& t) { second.push_back(t); });
    svc.ShowMessage("two");
    setUnattendedLogSink(previous);
    svc.ShowMessage("three");
    setUnattendedLogSink(original);
    EXPECT_EQ(first, (std::vector<QString>{"one", "three"}));
    EXPECT_EQ(second, (std::vector<QString>{"two"}));
}

QApplication& application() {
    static int argc = 1;
    static char name[] = "platform_ui_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(CurrentService, NoOneToAskMeansUnattended) {
    if (!QCoreApplication::instance()) {
        EXPECT_NE(dynamic_cast<UnattendedMessageService*>(&messages()), nullptr);
    }
    application(); // tests run on the offscreen platform: still no one in front of it
    EXPECT_NE(dynamic_cast<UnattendedMessageService*>(&messages()), nullptr);
}

// Clicks a button of the next modal box once it shows, and notes which button was the default.
class BoxClicker {
public:
    explicit BoxClicker(QMessageBox::StandardButton toClick) : m_toClick(toClick) {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_timer.stop();
            defaultButton = box->standardButton(box->defaultButton());
            icon = box->icon();
            title = box->windowTitle();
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

TEST(InteractiveService, InputQueryKeepsValueWhenCancelled) {
    application();
    InteractiveMessageService svc;
    auto answer = [](bool accept, const QString& text) {
        auto* timer = new QTimer;
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, accept, text] {
            auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            timer->stop();
            timer->deleteLater();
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

} // namespace
