#pragma once

// The surroundings of the rights tests: one offscreen application, and per test a fresh data
// root with the IAS work database the program makes at start, a per-user registry of its own,
// a message recorder, cheap password digests and the connected user as a new process has it.
#include "accesscontrol/ARCurrentProfil.h"
#include "accesscontrol/ARPassword.h"
#include "accesscontrol/ARUser.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantu::accesscontrol::testing {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "accesscontrol_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        RegisterRightsClasses();
    }
    void TearDown() override {
        UnRegisterRightsClasses();
        m_app.reset();
    }

private:
    std::unique_ptr<QApplication> m_app;
};

class RightsTest : public ::testing::Test {
protected:
    RightsTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           home.filePath(QStringLiteral("config")));
        CreateIASDatabase();
        // The smallest cost the scheme allows: these tests make many digests.
        setPasswordCost({1, 8192});
        CurrentProfil() = TCurrentProfil();
    }
    ~RightsTest() override {
        CurrentProfil() = TCurrentProfil();
        setPasswordCost(m_cost);
    }

    vantu::testing::TempHome home;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};

private:
    TPasswordCost m_cost = passwordCost();
};

} // namespace vantu::accesscontrol::testing

namespace vantu::accesscontrol::testing {

// The independent readers of a rights file are there: python3-olefile takes a stream out, Free
// Pascal's component reader decodes it. False, with the test marked as REQUIRE_PEER says, when
// one is missing.
bool RightsPeersReady();
// What Free Pascal reads in the stream Name ("Users" or "Profils") of the rights file File, the
// stream taken out by olefile into the folder Scratch: one line per property, such as
// "2 TUser.UserName=Anna".
QStringList PeerReadsStream(const QString& File, const QString& Name, const QString& Scratch);

using vantu::testing::onModal;

} // namespace vantu::accesscontrol::testing
