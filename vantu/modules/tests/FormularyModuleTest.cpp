// The Form design module on a recording form designer: the designer starts once and is shown
// and hidden after, its size follows the module window, its commands and call-backs reach
// the bar buttons, and its close question can keep the program open.
#include "ShellTestEnv.h"

#include "common/ProgramState.h"
#include "design/IFormularyDesign.h"
#include "platform/com/InterfacedObject.h"
#include "testing/FormularyDesignStub.h"
#include "vantu/modules/MFormularyModule.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell::testing;

namespace {

// One log for the designer, the host and the form options hook, so a test can check the order of
// calls across all of them, such as the host being shown before the designer starts. It is global
// and outlives a test, which is why the fixture empties it.
QStringList Calls;

class TRecordingDesigner
    : public vantu::testing::TFormularyDesignStub<TInterfacedObject<IFormularyDesign>> {
public:
    void Init(WId App, WId Parent, int32_t L, int32_t T, int32_t W, int32_t H) override {
        Calls << QStringLiteral("Init %1 %2 %3 %4 %5 %6")
                     .arg(App)
                     .arg(Parent)
                     .arg(L)
                     .arg(T)
                     .arg(W)
                     .arg(H);
    }
    void ResizeContainer(int32_t W, int32_t H) override {
        Calls << QStringLiteral("ResizeContainer %1 %2").arg(W).arg(H);
    }
    // Keeps the call-backs so that a test can play the designer's part and call back into the
    // module. They arrive when the module first starts the designer, so a test must switch to the
    // Form design module before using Events.
    void SetEvents(const TFormularyDesignEvents& E) override {
        Calls << "SetEvents";
        Events = E;
    }
    void SetInterfaces(IData_IT*, ITablestore_It*, TPrinterVar*) override {
        Calls << "SetInterfaces";
    }
    void ShowDesigner(bool Show) override { Calls << QStringLiteral("ShowDesigner %1").arg(Show); }
    void Open() override { Calls << "Open"; }
    void OpenFile(const QString& Name) override { Calls << "OpenFile " + Name; }
    bool CloseQuery() override {
        Calls << "CloseQuery";
        return MayClose;
    }
    void Run() override { Calls << "Run"; }
    void Lock() override { Calls << "Lock"; }
    void Copy() override { Calls << "Copy"; }
    TFormularyDesignEvents Events;
    bool MayClose = true;
};

class TFakeHost : public IFormularyHost {
public:
    void showHost() override { Calls << "showHost"; }
    void hideHost() override { Calls << "hideHost"; }
    // 0x42 is 66 in decimal, the second number expected in the "Init" entry.
    WId containerHandle() const override { return 0x42; }
    QSize panelSize() const override { return {640, 480}; }
};

// The form is declared after the view, hooks and host it is built on, so it is also destroyed
// before them. The designer and module pointers own nothing: the program state holds the designer,
// and the form receives the mediator as a unique_ptr.
struct TFixture {
    TFakeView view;
    TRecordingHooks hooks;
    TFakeHost host;
    TRecordingDesigner* designer = nullptr;
    std::unique_ptr<shell::TMainFormModel> form;
    TFormularyMediator* module = nullptr;

    TFixture() {
        freshSettings();
        Calls.clear();
        designer = new TRecordingDesigner;
        programState().FormularyDesignIntf = ComPtr<IFormularyDesign>(designer);
        form = std::make_unique<shell::TMainFormModel>(
            view, hooks, QStringList(),
            [this](int Module,
                   shell::TMainFormModel& Form) -> std::unique_ptr<shell::TIhmMediator_Ge> {
                // Only the Form design module is built here, to give it the fake host and keep a
                // pointer to it. The other modules come from the shell's own factory, so switching
                // to them runs the shell's mediators.
                if (Module == shell::modFormulary) {
                    auto m = std::make_unique<TFormularyMediator>(Form, &host);
                    module = m.get();
                    m->ShowFormOptions = [] { Calls << "FormOptions"; };
                    return m;
                }
                return shell::createBaseMediator(Module, Form);
            });
        form->FormCreate();
        // The window is up: module switches now leave the module they come from.
        form->FormActivate();
        // Drops whatever start-up logged, so each test's expected list begins with its own first
        // action.
        Calls.clear();
    }
    ~TFixture() {
        // The form goes first, while the designer is still registered in the program state; after
        // the next line the designer pointer must not be used.
        form.reset();
        programState().FormularyDesignIntf = nullptr;
    }
};

} // namespace

TEST(FormularyModule, TheDesignerStartsOnceAndIsShownAndHiddenAfter) {
    TFixture f;
    f.form->SwitchModule(shell::modFormulary);
    // At the start the host's 640 x 480 panel becomes 640 x 472 for the designer, eight pixels
    // less in height.
    EXPECT_EQ(Calls,
              (QStringList{"showHost", "SetInterfaces", "Init 119 66 0 0 640 472", "SetEvents"}));
    EXPECT_TRUE(f.view.FormPanel);
    Calls.clear();
    f.form->SwitchModule(shell::modDesign);
    EXPECT_EQ(Calls, (QStringList{"ShowDesigner 0", "hideHost"}));
    EXPECT_FALSE(f.view.FormPanel);
    Calls.clear();
    f.form->SwitchModule(shell::modFormulary);
    EXPECT_EQ(Calls, (QStringList{"showHost", "ShowDesigner 1"}));
    // The designer gets the module window less four pixels of height.
    Calls.clear();
    f.host.OnResize(800, 600);
    EXPECT_EQ(Calls, QStringList{"ResizeContainer 800 596"});
}

TEST(FormularyModule, CommandsRunTheDesignersOperationsAndAHandedOverFormOpensOnce) {
    TFixture f;
    f.form->SwitchModule(shell::modFormulary);
    Calls.clear();
    f.form->setPendingOpen(QStringLiteral("/forms/Entry.frp"), 1);
    // Command 13 comes twice on purpose: the first takes the pending path and gives "OpenFile",
    // the second finds none left and gives a plain "Open".
    for (uint16_t id : {13, 13, 87, 116, 36, 120})
        f.module->ExecuteCommand(QString(), id);
    EXPECT_EQ(Calls, (QStringList{"OpenFile /forms/Entry.frp", "Open", "Run", "Lock", "Copy",
                                  "FormOptions"}));
    EXPECT_TRUE(f.form->PendingOpenPath().isEmpty());
}

TEST(FormularyModule, TheDesignersButtonStatesComeBackAfterAnotherModule) {
    TFixture f;
    f.form->SwitchModule(shell::modFormulary);
    TFormularyDesignEvents& events = f.designer->Events;
    // 116 Lock and 36 Copy are buttons; 46 is a list, never driven.
    events.SetItemEnabled(116, true);
    events.SetItemEnabled(36, false);
    EXPECT_TRUE(events.IsItemEnabled(116));
    EXPECT_FALSE(events.IsItemEnabled(46));
    events.SetItemDown(116, true);
    EXPECT_TRUE(events.IsItemDown(116));
    f.form->SwitchModule(shell::modDesign);
    // Changes the lock button while another module is current, so the check after the return
    // proves that the module puts back the state the designer last set.
    f.form->item(QStringLiteral("btnForLockUnlock")).SetEnabled(false);
    f.form->SwitchModule(shell::modFormulary);
    EXPECT_TRUE(f.form->item(QStringLiteral("btnForLockUnlock")).Enabled());
    EXPECT_FALSE(f.form->item(QStringLiteral("btnCopy")).Enabled());
    Calls.clear();
    // A round trip: the designer's call-back enters the module, which runs command 87 on the
    // designer again.
    events.ExecuteCommand(87);
    EXPECT_EQ(Calls, QStringList{"Run"});
}

TEST(FormularyModule, ACancelledCloseQuestionKeepsTheProgram) {
    TFixture f;
    f.designer->MayClose = false;
    // The designer was never started in this test, yet it is still asked. The second query shows
    // that a refusal is not remembered: the answer is fetched anew each time.
    EXPECT_FALSE(f.form->FormCloseQuery());
    EXPECT_TRUE(Calls.contains(QStringLiteral("CloseQuery")));
    f.designer->MayClose = true;
    EXPECT_TRUE(f.form->FormCloseQuery());
}
