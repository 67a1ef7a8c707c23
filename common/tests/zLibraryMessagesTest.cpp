// The message start-up of a library: the interactive service becomes its choice where someone
// sees the screen, and the error log its unattended sink again, whatever sink was there.
#include "common/zLibraryMessages.h"

#include "common/testing/SettingsTestLog.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/MessageService.h"

#include <gtest/gtest.h>

using namespace vantu;

TEST(LibraryMessages, StartTheInteractiveServiceAndTheErrorLog) {
    vantu::testing::TempHome home;
    setInteractiveMessageSource(nullptr);
    QStringList elsewhere;
    setUnattendedLogSink([&](const QString&, const QString& Text) { elsewhere << Text; });

    useLibraryMessages();
    EXPECT_NE(setInteractiveMessageSource(nullptr), nullptr)
        << "boxes show where someone sees the screen";
    useLibraryMessages(); // a second object of the library changes nothing

    // No one sees a window here: the box takes its default answer and goes to the log.
    EXPECT_EQ(messages().messageBox("Model is empty", "Warning", mtWarning, mbYesNo), mrYes);
    EXPECT_TRUE(elsewhere.isEmpty());
    const auto entries = vantu::testing::errorLogEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].value("Unit"), "MessageService");
    EXPECT_EQ(entries[0].value("MethodName"), "Unattended");
    EXPECT_EQ(entries[0].value("Info"), "Warning: Model is empty [answered Yes]");
    setInteractiveMessageSource(nullptr);
}
