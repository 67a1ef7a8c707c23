#pragma once

#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>

namespace vantu::tablestore::testing {

// Every test starts in a data root of its own with the messages recorded.
class TablestoreTest : public ::testing::Test {
protected:
    vantu::testing::TempHome home;
    RecordingMessageService messages;
    ScopedMessageService scope{messages};

    // The texts of the message boxes shown so far.
    QStringList shown() const { return messages.texts(); }
};

// Runs a Python program with Debian's python3, the file given as its first argument; its
// standard output.
std::string runPython(const std::string& Program, const QString& File);

} // namespace vantu::tablestore::testing
