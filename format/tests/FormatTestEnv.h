#pragma once

// Surroundings of the format tests: one offscreen application with the Data library loaded as
// the program loads it (its settings-file server holds every library file), a fresh data root
// and per-user registry per test with the program paths pointing into them, and the message
// service recording.
#include "common/ProgramState.h"
#include "common/testing/SettingsTestEnv.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/RecordingMessageService.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::format::testing {

class FormatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return m_home.filePath(name); }
    // The bytes of a file of the data root.
    QByteArray bytes(const QString& name) const;
    // The texts the message service was given, in order.
    QStringList messages() const { return m_messages.texts(); }

    vantu::testing::TIsolatedUser m_home;
    TScopedProgramState m_programState; // the paths of this data root only
    RecordingMessageService m_messages;
    std::unique_ptr<ScopedMessageService> m_scope;
};

} // namespace vantu::format::testing
