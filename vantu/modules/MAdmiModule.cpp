#include "vantu/modules/MAdmiModule.h"

#include "backup/IBackupRestore_it.h"
#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MainFormModel.h"

#include <QDir>
#include <QFileInfo>

namespace vantu::modules {

namespace {

constexpr int32_t arModDesign = 2;
constexpr int32_t arModAdmin = 6;
constexpr int32_t arAdminBacRes = 30;
constexpr uint8_t AdmiSlot = 5;

TAdmiMediator& admiModule(TIhmSubMediator_Ge& Page) {
    return static_cast<TAdmiMediator&>(Page.Module());
}

// A reference to the backup plug-in for one call; empty when the plug-in is missing.
class TBackupRef {
public:
    explicit TBackupRef(TAdmiMediator& M) : m_module(M) {
        if (M.Services.GetBackup)
            M.Services.GetBackup(m_intf);
    }
    ~TBackupRef() {
        if (m_intf && m_module.Services.ReleaseBackup)
            m_module.Services.ReleaseBackup(m_intf);
    }
    IBackupRestore_it* operator->() const { return m_intf.get(); }
    explicit operator bool() const { return bool(m_intf); }

private:
    TAdmiMediator& m_module;
    ComPtr<IBackupRestore_it> m_intf;
};

class TAdmiCmd : public TIhmModuleCommand_Ge {
public:
    explicit TAdmiCmd(TIhmSubMediator_Ge& Page) : m_page(Page) {}

protected:
    TIhmSubMediator_Ge& page() const { return m_page; }
    TAdmiMediator& module() const { return admiModule(m_page); }

private:
    TIhmSubMediator_Ge& m_page;
};

template <class C> TModuleCommandRow row(std::vector<uint16_t> Ids) {
    return {std::move(Ids), [](TIhmSubMediator_Ge& P) { return std::make_unique<C>(P); }};
}

// ---- Backup page ----

class TBacResAddJobCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arAdminBacRes))
            return;
        TBackupRef backup(module());
        if (!backup)
            return;
        QString name;
        backup->AddJob(name);
        if (name.isEmpty())
            return;
        GetModifMg().SetModified(mpBackup);
        GetModifMg().SetContext(AdmiSlot, QFileInfo(name).completeBaseName(), -1, ctBacResJob);
    }
};

class TBacResDeleteJobCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        if (!context || context->Kind != ctBacResJob)
            return;
        const QString file =
            QDir(SecurityDirectory()).filePath(context->Name + QStringLiteral(".bkf"));
        if (!QFileInfo(file).isFile())
            return;
        if (messages().messageBox(TranslateText(QStringLiteral("Confirm Job deletion ?")),
                                  QString(), mtConfirmation, mbYesNo) != mrYes)
            return;
        TBackupRef backup(module());
        if (!backup || !backup->DeleteJob(file))
            return;
        GetModifMg().SetModified(mpBackup);
        if (const std::unique_ptr<TContext> above = page().GetPreviousContext())
            GetModifMg().SetContext(AdmiSlot, above->Name, above->Id, above->Kind);
    }
};

class TBacRestvEditValidateCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender& Sender, uint16_t) override {
        TCmdExchange* exchange = Sender.Exchange;
        if (exchange == nullptr || exchange->Strings.size() < 3)
            return;
        const QString text = exchange->Strings[0];
        TBackupRef backup(module());
        if (IsValidName(text) && backup && backup->RenameJob(exchange->Strings[1], text)) {
            GetModifMg().SetModified(mpBackup);
            GetModifMg().SetContext(AdmiSlot, text, -1, ctBacResJob);
            exchange->Accept = true;
            return;
        }
        exchange->Strings[2] = TranslateText(QStringLiteral("Ivalid file name !"));
    }
};

// The pop-up item opens the in-place editor; the identifier itself does nothing.
class TNoCmd : public TAdmiCmd {
public:
    using TAdmiCmd::TAdmiCmd;
    void Execute(const TCommandSender&, uint16_t) override {}
};

class TBacResState : public TIhmSubState_Ge {
public:
    TBacResState(shell::TMainFormModel& Form, TModuleExplorer& Explorer, TAdmiMediator& Module)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 7000), m_module(Module) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            TPopup(TModuleExplorer& E, TAdmiMediator& M)
                : TIhmModulePopupFactory_Ge(E), module(M) {}
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                // Without the plug-in no job can be made, deleted or renamed. Backup Now and
                // Restore Now stay hidden: the plug-in does nothing for them yet.
                bool available = false;
                {
                    TBackupRef backup(module);
                    available = bool(backup);
                }
                if (Kind == ctBacRes) {
                    AddItem(QStringLiteral("Add Job"), 238, available, -1);
                } else if (Kind == ctBacResJob) {
                    AddItem(QStringLiteral("Delete Job"), 239, available, 45);
                    AddItem(QStringLiteral("Rename Job"), 240, available, -1);
                }
            }
            TAdmiMediator& module;
        };
        PopupFactory = std::make_unique<TPopup>(Explorer, Module);
    }
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        if (node == nullptr || node->Data == nullptr || node->Parent == nullptr)
            return;
        QString job;
        if (node->Data->Kind == ctBacResJob)
            job = node->Data->Name;
        else if (node->Data->Kind != ctBacRes && node->Parent->Data != nullptr)
            job = node->Parent->Data->Name;
        TBackupRef backup(m_module);
        if (!backup)
            return;
        const WId parent = m_module.Services.PageHandle ? m_module.Services.PageHandle() : 0;
        const QSize size = m_module.Services.PageSize ? m_module.Services.PageSize() : QSize();
        backup->ShowView(job, node->Data->Kind, parent, size.width(), size.height());
    }

private:
    TAdmiMediator& m_module;
};

class TBacResMediator : public TIhmSubMediator_Ge {
public:
    TBacResMediator(TAdmiMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, mpBackup,
              std::make_unique<TBacResState>(Module.mainForm(), Module.Explorer(), Module),
              std::make_unique<TModuleCmdFactory>(
                  std::vector<TModuleCommandRow>{row<TBacResDeleteJobCmd>({239}),
                                                 row<TNoCmd>({240, 241, 242}),
                                                 row<TBacRestvEditValidateCmd>({282})},
                  ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            using TIhmAbstractTreeCreation_Ge::TIhmAbstractTreeCreation_Ge;
            void BuildTree(TihmNodeAbstractTree& Root) override {
                Root.Context = std::make_unique<TContextSubModule>(
                    smBackup, ctBacRes, -1, QStringLiteral("Backup Restore"), false, mediator());
                int32_t n = 0;
                for (const QFileInfo& file :
                     QDir(SecurityDirectory())
                         .entryInfoList({QStringLiteral("*.bkf")}, QDir::Files | QDir::Hidden,
                                        QDir::Name)) {
                    TihmNodeAbstractTree* job = TihmNodeAbstractTree::AddChild(
                        Root, file.completeBaseName(), smBackup, ctBacResJob, n, true, mediator());
                    TihmNodeAbstractTree::AddChild(*job, TranslateText(QStringLiteral("Backup")),
                                                   smBackup, ctBacResBackup, n, true, mediator());
                    TihmNodeAbstractTree::AddChild(*job, TranslateText(QStringLiteral("Restore")),
                                                   smBackup, ctBacResRestore, n, true, mediator());
                    ++n;
                }
            }
        };
        TreeCreation = std::make_unique<TBuilder>(this);
        InitTree();
    }
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arAdminBacRes) ? tree : nullptr;
    }
};

// ---- Presentation page ----

class TAdmiRootMediator : public TIhmSubMediator_Ge {
public:
    TAdmiRootMediator(TAdmiMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(Module, mpAdminHome,
                             std::make_unique<TIhmSubState_Ge>(Module.mainForm(), Module.Explorer(),
                                                               nullptr, 7000),
                             std::make_unique<TModuleCmdFactory>(std::vector<TModuleCommandRow>{},
                                                                 ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            using TIhmAbstractTreeCreation_Ge::TIhmAbstractTreeCreation_Ge;
            void BuildTree(TihmNodeAbstractTree& Root) override {
                Root.Context = std::make_unique<TContextSubModule>(
                    smAdminHome, ctAdmiRoot, -1, QStringLiteral("Administration and Security"),
                    false, mediator());
            }
        };
        TreeCreation = std::make_unique<TBuilder>(this);
        InitTree();
    }
};

class TAdmiStates : public TIhmModuleState_Ge {
public:
    TAdmiStates(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmModuleState_Ge(Form, Explorer, AdmiSlot) {
        HelpContext = 7000;
        BarsKey = shell::barsKeyOf(QStringLiteral("Admin"));
    }
    // The program may end while the module is shown: the plug-in's count goes back too.
    ~TAdmiStates() override {
        if (m_backup && Module != nullptr && Module->Services.ReleaseBackup)
            Module->Services.ReleaseBackup(m_backup);
    }
    TAdmiMediator* Module = nullptr;

    void ShowCommonItems() override {
        for (const char* name : {"siAction", "btnNewProfil", "btnNewUser"})
            if (shell::TBarItem* item = mainForm().bars().Item(QLatin1String(name)))
                item->SetVisible(true);
        TIhmModuleState_Ge::ShowCommonItems();
    }
    void HideAllBars() override {
        TIhmModuleState_Ge::HideAllBars();
        mainForm().bars().Bar(shell::StandardBar).SetVisible(true);
    }
    void OnActivate() override {
        TIhmModuleState_Ge::OnActivate();
        // Keeps the plug-in loaded while the module is shown.
        if (Module != nullptr && Module->Services.GetBackup)
            Module->Services.GetBackup(m_backup);
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModAdminSecure")))
            button->SetDown(true);
        mainForm().StatusLine().setVisible(false);
    }
    void OnDeactivate() override {
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModAdminSecure")))
            button->SetDown(false);
        SaveBarLayout();
        mainForm().StatusLine().setVisible(true);
        if (m_backup && Module != nullptr && Module->Services.ReleaseBackup)
            Module->Services.ReleaseBackup(m_backup);
        m_backup = nullptr;
        TIhmModuleState_Ge::OnDeactivate();
    }
    void ShowTitle() override {
        explorer().setTitles(TranslateText(QStringLiteral("Administration and Security")),
                             TranslateText(QStringLiteral("List of Services")));
    }
    void ApplyRights() override {
        if (isAuthorized(arModAdmin))
            return;
        mainForm().SwitchModule(isAuthorized(arModDesign) ? shell::modDesign : shell::modPrint);
    }

private:
    ComPtr<IBackupRestore_it> m_backup;
};

} // namespace

TAdmiServices defaultAdmiServices() {
    TAdmiServices services;
    services.GetBackup = [](ComPtr<IBackupRestore_it>& B) { GetBackupIntf(B); };
    services.ReleaseBackup = [](ComPtr<IBackupRestore_it>& B) { ReleaseBackupIntf(B); };
    return services;
}

QString SecurityDirectory() {
    return QDir(dataRoot()).filePath(QStringLiteral("Security"));
}

TAdmiMediator::TAdmiMediator(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                             TAdmiServices Services)
    : TIhmModuleMediator_Ge(
          MainForm, Explorer, std::make_unique<TAdmiStates>(MainForm, Explorer),
          std::make_unique<TModuleCmdFactory>(
              std::vector<TModuleCommandRow>{row<TBacResAddJobCmd>({238})}, nullptr)),
      Services(std::move(Services)) {
    static_cast<TAdmiStates&>(ModuleState()).Module = this;
    const TModuleCmdFactory* factory = &ModuleFactory();
    Pages.push_back(std::make_unique<TAdmiRootMediator>(*this, factory));
    Pages.push_back(std::make_unique<TBacResMediator>(*this, factory));
    CurrentPage = Pages.front().get();
}

void TAdmiMediator::RefreshBackupPage() {
    if (CurrentPage != nullptr && CurrentPage->ModifiedPart == mpBackup)
        CurrentPage->SubState().ShowPage();
}

} // namespace vantu::modules
