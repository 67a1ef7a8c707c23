/*
 * Checks the helpers behind message boxes, the two services that answer without a person, and how
 * messages() chooses between services. An installed service goes first, then the one the
 * interactive source returns, and the unattended one when there is neither. The installed service,
 * the source and the log sink are process-wide, so each test that changes one puts it back; later
 * tests rely on starting from the automatic choice.
 */
#include "platform/ui/MessageService.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/RecordingMessageService.h"
#include "platform/ui/UnattendedMessageService.h"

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
    // Setting a sink returns the one before it, which is kept for the destructor. The lambda
    // writes through this, so the object must not be copied or moved while its sink is in place.
    SinkCapture() {
        m_previous = setUnattendedLogSink([this](const QString& unit, const QString& text) {
            lines.push_back({unit, text});
        });
    }
    // Without this the process would keep a sink that writes into a destroyed vector.
    ~SinkCapture() { setUnattendedLogSink(m_previous); }
    std::vector<std::pair<QString, QString>> lines;

private:
    LogSink m_previous;
};

// A button that is not in the group counts as none asked for: mbYesNo with mrOk gives mrYes, and
// mbOK with mrCancel gives mrOk.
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

// A stored filter is a row of description|patterns pairs. The patterns replace what the
// description has in brackets, so "Old label (*.lbl)|*.LBL" keeps *.LBL; semicolons become blanks
// and *.* becomes *. A description left without patterns is dropped, and text without a bar passes
// unchanged.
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

// Answers are used up in the order they were queued, so the calls below must follow the same
// order: mrNo for the box, the path for the open dialog, "Typed" for the input, the empty text for
// the save dialog.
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
    // Four answers queued and four calls that take one; the ShowMessage in between would show up
    // here had it used one.
    EXPECT_EQ(rec.pendingAnswers(), 0u);

    // With the script used up, the answers are those of an unattended run.
    EXPECT_EQ(rec.messageBox("Delete?", "", mtWarning, mbOKCancel, mrCancel), mrCancel);
    // Nothing is queued any more, so a folder dialog answers with an empty path, as a cancelled
    // one does.
    EXPECT_EQ(rec.selectDirectory("Folder", "/tmp"), "");
    value = "kept";
    EXPECT_FALSE(rec.inputQuery("Name", "Again:", value));
    EXPECT_EQ(value, "kept");
    // A wait shows no box: it is kept apart from the boxes.
    rec.busy(true);
    rec.busy(false);

    EXPECT_EQ(rec.busyCalls(), (std::vector<bool>{true, false}));
    // Boxes and input queries are listed by their message or prompt, file and folder dialogs by
    // their title. Busy calls are missing from the list.
    EXPECT_EQ(rec.texts(),
              QStringList({"Save changes to \"Label1\"?", "Printing finished.", "Open",
                           "Enter the name:", "Save as", "Delete?", "Folder", "Again:"}));
    const auto& r = rec.records();
    // Stops the test before the indexing below if a record is missing.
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
    // For an input query, path holds the value it started with and answer the text it gave back.
    EXPECT_EQ(r[3].path, "initial");
    EXPECT_EQ(r[3].answer, "Typed");
    EXPECT_EQ(r[4].call, Call::SaveFileName);
    EXPECT_EQ(r[4].defaultExt, "dct");
    // An empty file name is recorded as a cancelled dialog.
    EXPECT_EQ(r[4].result, mrCancel);
    EXPECT_EQ(r[6].call, Call::SelectDirectory);

    // Empties records and busy calls alike, so the next call is found at index 0.
    rec.clear();
    EXPECT_TRUE(rec.records().empty());
    EXPECT_TRUE(rec.busyCalls().empty());

    // A file that may not exist yet has a call of its own, answered from the script as well.
    rec.queueText("/data/New.bkp");
    EXPECT_EQ(rec.chooseFileName("Open", "/data", "Backups (*.bkp)"), "/data/New.bkp");
    ASSERT_EQ(rec.records().size(), 1u);
    EXPECT_EQ(rec.records()[0].call, Call::ChooseFileName);
    EXPECT_EQ(rec.records()[0].path, "/data");
    EXPECT_EQ(rec.records()[0].filter, "Backups (*.bkp)");
}

TEST(CurrentService, ScopedServicesNestAndRestore) {
    // Kept by address, to show at the end that the scopes lead back to the very same service.
    MessageService& automatic = messages();
    RecordingMessageService outer, inner;
    {
        ScopedMessageService a(outer);
        EXPECT_EQ(&messages(), &outer);
        {
            ScopedMessageService b(inner);
            messages().ShowMessage("to the inner one");
        }
        // Leaving the inner scope brings back the service that was installed before it, not the
        // automatic one.
        EXPECT_EQ(&messages(), &outer);
    }
    EXPECT_EQ(&messages(), &automatic);
    EXPECT_TRUE(outer.records().empty());
    EXPECT_EQ(inner.texts(), QStringList({"to the inner one"}));

    // The setter returns the service installed before. Null here proves that both scopes left
    // nothing installed, and the next line takes outer out again before it is destroyed.
    EXPECT_EQ(setMessageService(&outer), nullptr);
    EXPECT_EQ(setMessageService(nullptr), &outer);
}

TEST(UnattendedService, WritesTheTextAndTakesTheDefault) {
    // Made before the first call, so that no line goes to the sink that was set earlier.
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

    // One line per call: two boxes, one ShowMessage, three file or folder dialogs and one input
    // query make 7.
    ASSERT_EQ(sink.lines.size(), 7u);
    for (const auto& [unit, text] : sink.lines)
        EXPECT_EQ(unit, "MessageService");
    // A caption goes in front with a colon, and the answer taken follows in brackets. The box with
    // only OK and no caption leaves its bare text.
    EXPECT_EQ(sink.lines[0].second, "Print: Printer \"Z1\" is not ready. [answered Cancel]");
    EXPECT_EQ(sink.lines[1].second, "Done.");
    EXPECT_EQ(sink.lines[2].second, "Plain");
    EXPECT_TRUE(sink.lines[3].second.startsWith("Open label: "));
    EXPECT_TRUE(sink.lines[6].second.startsWith("Password: Enter the password:"));
    // Comes after the count of 7, so its line is read from the end of the list.
    EXPECT_EQ(svc.chooseFileName("Backup file", "/x", ""), "");
    EXPECT_EQ(sink.lines.back().second, "Backup file: file not chosen (unattended)");
}

// The source is installed as the address of a function without arguments, so the service it hands
// out lives outside the test.
RecordingMessageService g_seen;
MessageService* someoneSees() {
    return &g_seen;
}
MessageService* noOneSees() {
    return nullptr;
}

TEST(CurrentService, InteractiveSourceAnswersOnlyWhileSomeoneSees) {
    EXPECT_NE(dynamic_cast<UnattendedMessageService*>(&messages()), nullptr);
    // A source may return null to say that nobody is there; messages() then falls back to the
    // unattended service although a source is set.
    EXPECT_EQ(setInteractiveMessageSource(&noOneSees), nullptr);
    EXPECT_NE(dynamic_cast<UnattendedMessageService*>(&messages()), nullptr);
    setInteractiveMessageSource(&someoneSees);
    EXPECT_EQ(&messages(), &g_seen);
    // An installed service still goes first.
    RecordingMessageService installed;
    {
        ScopedMessageService scope(installed);
        EXPECT_EQ(&messages(), &installed);
    }
    // Returns the source being removed and leaves none, so the final check finds the unattended
    // service again.
    EXPECT_EQ(setInteractiveMessageSource(nullptr), &someoneSees);
    EXPECT_NE(dynamic_cast<UnattendedMessageService*>(&messages()), nullptr);
}

TEST(UnattendedService, SinkCanBeReplacedAndRestored) {
    std::vector<QString> first, second;
    LogSink original =
        setUnattendedLogSink([&](const QString&, const QString& t) { first.push_back(t); });
    UnattendedMessageService svc;
    svc.ShowMessage("one");
    // Holds the first lambda, so putting it back sends "three" to first again, while second has
    // only "two".
    LogSink previous =
        setUnattendedLogSink([&](const QString&, const QString& t) { second.push_back(t); });
    svc.ShowMessage("two");
    setUnattendedLogSink(previous);
    svc.ShowMessage("three");
    // Both lambdas refer to vectors of this test and must be out of use before it ends.
    setUnattendedLogSink(original);
    EXPECT_EQ(first, (std::vector<QString>{"one", "three"}));
    EXPECT_EQ(second, (std::vector<QString>{"two"}));
}

} // namespace
