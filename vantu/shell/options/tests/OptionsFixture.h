/*
 * Prepares each options test with a temporary home, fresh program state, fake components and a
 * message recorder. The constructor puts the fakes into the program state, where the code under
 * test finds them; FakeChronicle is instead created by the test that needs it. Calls that matter
 * are written as short texts such as "data 4" into one shared list, so tests can check the order
 * across components.
 */
#pragma once

#include "accesscontrol/IRights_IT.h"
#include "chronicle/IChronicle_IT.h"
#include "common/VantuInterface.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "tablestore/ITablestore_It.h"
#include "testing/ChronicleStub.h"
#include "testing/DataStub.h"
#include "testing/FormularyDesignStub.h"
#include "testing/RightsStub.h"
#include "testing/TablestoreStub.h"

#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

namespace vantu::testing {

// What the fake components were asked, in order.
inline QStringList& componentCalls() {
    // An inline function has one static for the whole program, so the list outlives a test; the
    // fixture's constructor empties it for the next.
    static QStringList calls;
    return calls;
}

class FakeData : public vantu::testing::TDataStub {
public:
    void SetIdLanguage(int32_t Language) override {
        componentCalls().append("data " + QString::number(Language));
    }
    void SetParam(const QString&, const QString&) override {}
};

class FakeTablestore : public vantu::testing::TTablestoreStub {
public:
    void SetIdLanguage(int32_t Language) override {
        componentCalls().append("tablestore " + QString::number(Language));
    }
};

class FakeRights : public vantu::testing::TRightsStub {
public:
    QList<int32_t> granted;
    bool active = false;
    bool activationCancelled = false;
    bool IsAuthorize(int32_t Action) override { return granted.contains(Action); }
    void GetConnectUser(QString& Name) override { Name = QStringLiteral("Administrator"); }
    bool IsActivate() override { return active; }
    // Logs the request before deciding, so a cancelled one shows up too. Only mode 1 can be
    // cancelled, and active then stays as it was; with mode 2 Cancel is false and active becomes
    // false.
    void UpdateActivate(bool& Cancel, uint8_t Mode) override {
        componentCalls().append("activate " + QString::number(Mode));
        Cancel = Mode == 1 && activationCancelled;
        if (!Cancel)
            active = Mode == 1;
    }
    void SetIdLanguage(int32_t Language) override {
        componentCalls().append("rights " + QString::number(Language));
    }
};

class FakeFormularyDesign
    : public vantu::testing::TFormularyDesignStub<TInterfacedObject<IFormularyDesign>> {
public:
    void ReloadSettings() override { componentCalls().append("reload"); }
    void SetIdLanguage(int32_t Language) override {
        componentCalls().append("formulary " + QString::number(Language));
    }
};

// Implements the interface directly, so each method needs a body; only the language call is
// logged.
class FakeImportSetup : public TInterfacedObject<ITextFileJobs> {
public:
    void Init(WId, TPrinterVar*) override {}
    void NewJob(QString&) override {}
    void EditJob(QString&) override {}
    void Reserved(int32_t) override {}
    void DeleteJob(const QString&) override {}
    void ClearJobs() override {}
    void ActivateJob(const QString&) override {}
    void DeactivateJob(const QString&) override {}
    void SetIdLanguage(int32_t Language) override {
        componentCalls().append("importsetup " + QString::number(Language));
    }
};

// The history's mode as "kind": 1 one definition per document (local), 0 one global one.
class FakeChronicle : public vantu::testing::TChronicleStub<TInterfacedObject<IChronicle_IT>> {
public:
    bool active = false;
    int32_t kind = 1;
    QString global;
    QStringList reports;
    // A WordBool may hold any non-zero value for true, so the log text is reduced to 1 or 0.
    void SetActive(WordBool Active) override {
        componentCalls().append(QString("active ") + (Active ? "1" : "0"));
        active = Active != WordFalse;
    }
    WordBool IsActive() override { return active ? WordTrue : WordFalse; }
    void SetLocalMode(WordBool Local) override {
        kind = Local ? 1 : 0;
        componentCalls().append("kind " + QString::number(kind));
    }
    bool IsLocalMode() override { return kind != 0; }
    void SetCurrentGlobal(const QString& Name) override {
        componentCalls().append("global " + Name);
        global = Name;
    }
    QString GetCurrentGlobal() override { return global; }
    // Appends to the caller's list without clearing it.
    void ListGlobals(QStringList& Strings) override { Strings += reports; }
};

// A fresh data root and registry, a program state of its own with the program's paths and core
// objects in it, and a message recorder.
class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() {
        // QSettings objects that already exist ignore a new path, so this comes before anything
        // opens the settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
        InitApplicationPaths();
        componentCalls().clear();
        // The program state holds the object through RightsIntf; this plain pointer only lets
        // tests set the fake's answers and must not be deleted.
        rightsObject = new FakeRights;
        TProgramState& program = programState();
        program.RightsIntf = ComPtr<IRights_IT>(rightsObject);
        program.DataIntf = ComPtr<IData_IT>(new FakeData);
        program.TablestoreIntf = ComPtr<ITablestore_It>(new FakeTablestore);
        program.FormularyDesignIntf = ComPtr<IFormularyDesign>(new FakeFormularyDesign);
        program.ImportSetupIntf = ComPtr<ITextFileJobs>(new FakeImportSetup);
    }

    // Declaration order matters: the members are ready before the constructor body fills the
    // program state, and scoped needs recorder. Destruction runs backwards, so the program state
    // goes before the home folder.
    TempHome home;
    TScopedProgramState freshState;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
    FakeRights* rightsObject = nullptr;
};

} // namespace vantu::testing
