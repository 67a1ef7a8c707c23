#pragma once

// Surroundings of the engine tests: a model of the test family working in a folder of its
// own, and a recorder of the boxes the engine shows.
#include "drivers/engine/testing/TestFamily.h"
#include "platform/ui/RecordingMessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantu::drvengine::testing {

class EngineTest : public ::testing::Test {
protected:
    // A model of the test family at 300 dpi (76 mm by 230 mm, the engine's defaults) in job
    // mode in the test's work folder.
    std::unique_ptr<testfamily::TTestDrv> jobModel() {
        return std::make_unique<testfamily::TTestDrv>(TDriverPlace{m_work.path(), m_work.path()},
                                                      "Test 300", 300);
    }
    QString workFile(const QString& Name) const { return m_work.filePath(Name); }

    QTemporaryDir m_work;
    RecordingMessageService m_messages;
    ScopedMessageService m_scoped{m_messages};
};

} // namespace vantu::drvengine::testing
