#pragma once

// Surroundings of the printer tests: a private CUPS scheduler, a fresh data root with its
// settings file, and a recorder for the messages the printers show.
#include "platform/testing/Files.h"
#include "platform/testing/PrivateCups.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace vantu::testing {

class CupsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_cups.ok()) << m_cups.error().toStdString(); }

    // Lines of "Vantu.ini" section [General Tips] in the data root Home, written before a
    // printer list reads them (the settings server keeps a file it read, so each variant of
    // the settings takes a data root of its own).
public:
    static void writeSettings(const TempHome& Home, const QStringList& GeneralTips) {
        writeFile(Home.filePath("Vantu.ini"),
                  ("[General Tips]\r\n" + GeneralTips.join("\r\n") + "\r\n").toLatin1());
    }

protected:
    void writeDataFile(const QString& Name, const QStringList& Lines) {
        writeFile(m_home.filePath(Name), (Lines.join("\r\n") + "\r\n").toLatin1());
    }
    // A page queue named Name printing into the scheduler's folder; its output file.
    QString addPageQueue(const QString& Name) {
        const QString output = m_cups.filePath("out/" + Name + ".pdf");
        EXPECT_TRUE(m_cups.addFileQueue(Name, output)) << m_cups.log().toStdString();
        return output;
    }

    PrivateCups m_cups;
    TempHome m_home;
    RecordingMessageService m_messages;
    ScopedMessageService m_scoped{m_messages};
};

} // namespace vantu::testing
