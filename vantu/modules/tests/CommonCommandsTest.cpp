// The commands every module shares, in the Print, Administration and Printing services modules:
// on each of their pages the connect user, password, options, printer administration and About
// commands answer, and a start in one of these modules with profile security on asks for the
// login once.
#include "ShellTestEnv.h"

#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "vantu/modules/MAdmiModule.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/modules/MPrintModule.h"
#include "vantu/modules/MPrintingSrvModule.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell::testing;

namespace {

// The three explorer modules of the program, without plug-ins, in a main window made the
// program's way.
struct TModules {
    TFakeView view;
    TRecordingHooks hooks;
    TRightsGuard rights;
    std::unique_ptr<TModuleExplorer> explorer;
    std::unique_ptr<shell::TMainFormModel> form;

    // Before: settings written before the window is made.
    explicit TModules(const std::function<void()>& Before = {}) {
        freshSettings();
        FreeModifMg();
        const QString root = dataRoot() + QStringLiteral("/common-commands");
        QDir(root).removeRecursively();
        for (const char* folder : {"forms", "batches"})
            QDir().mkpath(root + u'/' + QLatin1String(folder));
        SetFormsDirectory(root + QStringLiteral("/forms"));
        SetBatchDirectory(root + QStringLiteral("/batches"));
        SetDefaultForm(QStringLiteral("<None>"));
        SetOpenStandardFormulary(false);
        RemoveIASDatabase();
        CreateIASDatabase();
        RemoveIPADatabase();
        CreateIPADatabase();
        CreateSidDatabase();
        if (Before)
            Before();
        form = std::make_unique<shell::TMainFormModel>(
            view, hooks, QStringList(),
            [this](int Module,
                   shell::TMainFormModel& Form) -> std::unique_ptr<shell::TIhmMediator_Ge> {
                if (!explorer)
                    explorer = std::make_unique<TModuleExplorer>(Form);
                switch (Module) {
                case shell::modPrint:
                    return std::make_unique<TPrintMediator>(Form, *explorer, TPrintServices{});
                case shell::modAdministration:
                    return std::make_unique<TAdmiMediator>(Form, *explorer, TAdmiServices{});
                case shell::modPrintingService:
                    return std::make_unique<TPrintingSrvMediator>(Form, *explorer,
                                                                  TPrintingSrvServices{});
                default:
                    return shell::createBaseMediator(Module, Form);
                }
            });
        form->FormCreate();
    }
    ~TModules() {
        form.reset();
        FreeModifMg();
        CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
        CloseWorkDatabase(QString::fromLatin1(WorkAliasIPA));
    }
    TIhmModuleMediator_Ge& module(int Module) const {
        return static_cast<TIhmModuleMediator_Ge&>(*form->mediator(Module));
    }
    // The root node of a page in the drawn tree.
    TViewNode* rootOf(const TIhmSubMediator_Ge& Page) const {
        TViewNode* found = nullptr;
        explorer->ForEach([&](TViewNode& n) {
            const bool own = n.Data != nullptr && n.Data->Mediator == &Page;
            const bool parentOwn = n.Parent != nullptr && n.Parent->Data != nullptr &&
                                   n.Parent->Data->Mediator == &Page;
            if (found == nullptr && own && !parentOwn)
                found = &n;
        });
        return found;
    }
};

// Every page of a module, the grafted ones after the page they hang under.
std::vector<TIhmSubMediator_Ge*> pagesOf(const TIhmModuleMediator_Ge& Module) {
    std::vector<TIhmSubMediator_Ge*> pages;
    const std::function<void(TIhmSubMediator_Ge&)> add = [&](TIhmSubMediator_Ge& Page) {
        pages.push_back(&Page);
        for (const auto& grafted : Page.GraftedPages)
            add(*grafted);
    };
    for (const auto& page : Module.Pages)
        add(*page);
    return pages;
}

} // namespace

TEST(CommonCommands, EveryPageOfTheExplorerModulesAnswersThem) {
    struct TCommand {
        uint16_t Id;
        const char* RightsCall; // what the rights object is asked, or null
        const char* HookCall;   // the dialog the main window shows, or null
    };
    const TCommand commands[] = {
        {25, "Connect 119", nullptr},  {26, "ChangePwd 119", nullptr},
        {119, nullptr, "showOptions"}, {121, nullptr, "showPrinterManager"},
        {190, nullptr, "showAbout"},
    };
    TModules m;
    m.form->FormActivate();
    m.rights->Active = true;
    for (const int module :
         {shell::modPrint, shell::modAdministration, shell::modPrintingService}) {
        m.form->SwitchModule(module);
        TIhmModuleMediator_Ge& mediator = m.module(module);
        const std::vector<TIhmSubMediator_Ge*> pages = pagesOf(mediator);
        ASSERT_GE(pages.size(), 3u) << module;
        for (TIhmSubMediator_Ge* page : pages) {
            TViewNode* root = m.rootOf(*page);
            ASSERT_NE(root, nullptr) << module << " page " << int(page->ModifiedPart);
            m.explorer->SetSelection({root});
            ASSERT_EQ(mediator.CurrentPage, page);
            for (const TCommand& c : commands) {
                SCOPED_TRACE(QStringLiteral("module %1, page %2, command %3")
                                 .arg(module)
                                 .arg(page->ModifiedPart)
                                 .arg(c.Id)
                                 .toStdString());
                m.rights->Calls.clear();
                m.hooks.Calls.clear();
                mediator.ExecuteCommand(QString(), c.Id);
                EXPECT_EQ(m.rights->Calls, c.RightsCall
                                               ? QStringList{QString::fromLatin1(c.RightsCall)}
                                               : QStringList());
                EXPECT_EQ(m.hooks.Calls, c.HookCall ? QStringList{QString::fromLatin1(c.HookCall)}
                                                    : QStringList());
            }
        }
    }
}

// The start-up login goes to the module the program starts in.
TEST(CommonCommands, AStartInAnExplorerModuleWithSecurityOnAsksForTheLoginOnce) {
    for (const int module :
         {shell::modPrint, shell::modAdministration, shell::modPrintingService}) {
        SCOPED_TRACE(module);
        TModules m([module] {
            SetOpenLastModule(true);
            SetIdStartModul(module);
        });
        ASSERT_EQ(m.form->CurrentModule(), module);
        m.rights->Active = true;
        m.form->FormActivate();
        EXPECT_EQ(m.rights->Calls, (QStringList{"Deconnect", "Connect 119"}));
    }
}
