// The module explorer without a window: page trees and their expansion, the pending node of a
// module, page routing of commands, the tree events and the pop-up items that rename.
#include "ShellTestEnv.h"

#include "vantu/modules/MIhmModule_Ge.h"
#include "vantu/modules/MModuleExplorer.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell::testing;

namespace {

// What the test module's pages and commands did, in order.
QStringList Log;

class TLogCmd : public TIhmModuleCommand_Ge {
public:
    explicit TLogCmd(TIhmSubMediator_Ge& Page) : m_page(Page) {}
    void Execute(const TCommandSender& Sender, uint16_t CommandId) override {
        QStringList names;
        for (TContextSubModule* c : Sender.Selection)
            names << c->Name;
        Log << QStringLiteral("cmd %1 page %2 sender %3 [%4]")
                   .arg(CommandId)
                   .arg(m_page.ModifiedPart)
                   .arg(Sender.name(), names.join(QLatin1Char(',')));
        if (Sender.Exchange != nullptr) {
            Log << QStringLiteral("exchange ") + Sender.Exchange->Strings.join(QLatin1Char('|'));
            Sender.Exchange->Accept = Sender.Exchange->Strings[0] != QLatin1String("bad");
            Sender.Exchange->Strings[2] = QStringLiteral("refused");
        }
    }

private:
    TIhmSubMediator_Ge& m_page;
};

class TPageState : public TIhmSubState_Ge {
public:
    TPageState(shell::TMainFormModel& Form, TModuleExplorer& Explorer, bool WithPopup)
        : TIhmSubState_Ge(Form, Explorer, nullptr) {
        if (WithPopup)
            PopupFactory = std::make_unique<TPopup>(Explorer);
    }
    struct TPopup : TIhmModulePopupFactory_Ge {
        using TIhmModulePopupFactory_Ge::TIhmModulePopupFactory_Ge;
        void BuildMenu(TCtxtType Kind) override {
            TIhmModulePopupFactory_Ge::BuildMenu(Kind);
            if (Kind == ctBatch) {
                AddItem(QStringLiteral("Print"), 250, true, 3);
                AddSeparator();
                AddItem(QStringLiteral("Rename"), 255, true, -1);
                AddItem(QStringLiteral("Rename job"), 240, true, -1);
                AddItem(QStringLiteral("Rename report"), 245, true, -1);
            }
        }
    };
};

// A page listing Names under a root of RootKind; its builder opens every node it makes, so
// only the saved expansion decides.
class TPage : public TIhmSubMediator_Ge {
public:
    TPage(TIhmModuleMediator_Ge& Module, uint8_t Part, uint8_t Sub, TCtxtType RootKind,
          QString RootName, TCtxtType Kind, QStringList* Names, bool Popup,
          const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, Part,
              std::make_unique<TPageState>(Module.mainForm(), Module.Explorer(), Popup),
              std::make_unique<TModuleCmdFactory>(
                  std::vector<TModuleCommandRow>{
                      {{277, 278, 279, 280, 281, 282, 250, 300},
                       [](TIhmSubMediator_Ge& P) { return std::make_unique<TLogCmd>(P); }}},
                  ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            TBuilder(TPage* P) : TIhmAbstractTreeCreation_Ge(P), page(P) {}
            void BuildTree(TihmNodeAbstractTree& Root) override {
                Root.Context = std::make_unique<TContextSubModule>(page->sub, page->rootKind, -1,
                                                                   page->rootName, false, page);
                if (page->names != nullptr)
                    for (qsizetype i = 0; i < page->names->size(); ++i) {
                        TihmNodeAbstractTree* n = TihmNodeAbstractTree::AddChild(
                            Root, (*page->names)[i], page->sub, page->kind, int32_t(i), true, page);
                        TihmNodeAbstractTree::AddChild(*n, QStringLiteral("leaf"), page->sub,
                                                       ctUnknown, -1, true, page);
                    }
            }
            TPage* page;
        };
        sub = Sub;
        rootKind = RootKind;
        rootName = std::move(RootName);
        kind = Kind;
        names = Names;
        TreeCreation = std::make_unique<TBuilder>(this);
        InitTree();
    }
    void Activate() override {
        Log << QStringLiteral("enter %1").arg(ModifiedPart);
        TIhmSubMediator_Ge::Activate();
    }
    void Deactivate() override {
        Log << QStringLiteral("leave %1").arg(ModifiedPart);
        TIhmSubMediator_Ge::Deactivate();
    }
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return hidden ? nullptr : tree;
    }
    uint8_t sub = 0;
    TCtxtType rootKind = ctUnknown;
    QString rootName;
    TCtxtType kind = ctUnknown;
    QStringList* names = nullptr;
    bool hidden = false;
};

class TModuleState : public TIhmModuleState_Ge {
public:
    using TIhmModuleState_Ge::TIhmModuleState_Ge;
    void ShowTitle() override {
        explorer().setTitles(QStringLiteral("PRINT"), QStringLiteral("Print"));
    }
};

// Home "Print", custom forms, batches, and a users page grafted under the batches page.
class TModule : public TIhmModuleMediator_Ge {
public:
    TModule(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmModuleMediator_Ge(
              Form, Explorer, std::make_unique<TModuleState>(Form, Explorer, 1),
              std::make_unique<TModuleCmdFactory>(std::vector<TModuleCommandRow>{}, nullptr)) {
        const TModuleCmdFactory* f = &ModuleFactory();
        Pages.push_back(std::make_unique<TPage>(*this, mpPrintHome, smPrintHome, ctPrintRoot,
                                                QStringLiteral("Print"), ctUnknown, nullptr, false,
                                                f));
        Pages.push_back(std::make_unique<TPage>(*this, mpCustForms, smCustForms, ctCustFormRoot,
                                                QStringLiteral("Custom forms"), ctCustForm, &forms,
                                                true, f));
        Pages.push_back(std::make_unique<TPage>(*this, mpBatches, smBatches, ctBatchRoot,
                                                QStringLiteral("Batches"), ctBatch, &batches, true,
                                                f));
        auto users = std::make_unique<TPage>(*this, mpUsers, smUsers, ctUsers,
                                             QStringLiteral("Users"), ctUser, &userNames, true, f);
        usersPage = users.get();
        Pages.back()->GraftedPages.push_back(std::move(users));
        CurrentPage = Pages.front().get();
    }
    TPage& page(size_t i) const { return static_cast<TPage&>(*Pages[i]); }
    QStringList forms{QStringLiteral("Form B"), QStringLiteral("Form A")};
    QStringList batches{QStringLiteral("B1"), QStringLiteral("B2")};
    QStringList userNames{QStringLiteral("Anna"), QStringLiteral("Bert")};
    TPage* usersPage = nullptr;
};

struct TRecordingView : IModuleExplorerView {
    void treeLoaded() override { Calls << "loaded"; }
    void treeStateChanged() override {}
    void displayModeChanged() override { Calls << "mode"; }
    void setExplorerVisible(bool V) override { Calls << (V ? "shown" : "hidden"); }
    void startRename() override { Calls << "rename"; }
    void titlesChanged() override {}
    QStringList Calls;
};

struct TFixture {
    TFakeView view;
    TRecordingHooks hooks;
    std::unique_ptr<shell::TMainFormModel> form;
    std::unique_ptr<TModuleExplorer> explorer;
    TRecordingView explorerView;
    std::unique_ptr<TModule> module;

    TFixture() {
        freshSettings();
        FreeModifMg();
        Log.clear();
        form = std::make_unique<shell::TMainFormModel>(view, hooks, QStringList());
        explorer = std::make_unique<TModuleExplorer>(*form);
        explorer->View = &explorerView;
        module = std::make_unique<TModule>(*form, *explorer);
    }
    ~TFixture() {
        module.reset();
        FreeModifMg();
    }
    TViewNode* node(const QString& caption) const {
        TViewNode* found = nullptr;
        explorer->ForEach([&](TViewNode& n) {
            if (found == nullptr && n.Caption == caption)
                found = &n;
        });
        return found;
    }
    // The drawn tree, one line per node, indented by depth, "+" for an open node.
    QStringList drawn() const {
        QStringList lines;
        explorer->ForEach([&](TViewNode& n) {
            int depth = 0;
            for (TViewNode* p = n.Parent; p; p = p->Parent)
                ++depth;
            lines << QString(depth * 2, QLatin1Char(' ')) + n.Caption +
                         (n.Expanded ? QStringLiteral("+") : QString());
        });
        return lines;
    }
    void focus(const QString& caption) {
        TViewNode* n = node(caption);
        ASSERT_NE(n, nullptr) << caption.toStdString();
        explorer->SetSelection({n});
    }
};

} // namespace

TEST(Explorer, NodeKeyIsTheKindsIdentifierThenTheName) {
    TihmNodeAbstractTree n(QStringLiteral("B1"), smBatches, ctBatch, 0, false, nullptr);
    EXPECT_EQ(TIhmAbstractTreeCreation_Ge::NodeKey(n), QStringLiteral("ctBatchB1"));
    TihmNodeAbstractTree root;
    EXPECT_EQ(TIhmAbstractTreeCreation_Ge::NodeKey(root), QString());
    EXPECT_TRUE(root.IsPageRoot);
}

TEST(Explorer, ModifiedPartsStartWithZeroToTwelveAndIgnoreNumbersAboveFifteen) {
    TModifMg m;
    for (uint8_t part = 0; part <= 16; ++part)
        EXPECT_EQ(m.IsModified(part), part <= 12) << int(part);
    m.SetModified(16);
    EXPECT_FALSE(m.IsModified(16));
    m.SetModified(15);
    EXPECT_TRUE(m.IsModified(15));
    m.ClearModified(3);
    EXPECT_FALSE(m.IsModified(3));
    EXPECT_TRUE(m.IsModified(4));

    // The pending context keeps its SubModule; clearing names no node.
    m.Contexts[1].SubModule = 8;
    m.SetContext(1, QStringLiteral("B2"), 4, ctBatch);
    TContext got;
    m.GetContext(1, got);
    EXPECT_EQ(got.Name, QStringLiteral("B2"));
    EXPECT_EQ(got.Id, 4);
    EXPECT_EQ(got.Kind, ctBatch);
    EXPECT_EQ(m.Contexts[1].SubModule, 8);
    m.ClearContext(1);
    m.GetContext(1, got);
    EXPECT_EQ(got.Kind, ctNoNode);
    EXPECT_EQ(got.Id, -1);
    EXPECT_TRUE(got.Name.isEmpty());
}

TEST(Explorer, FirstActivationDrawsEveryPageAndEntersTheHomePage) {
    TFixture f;
    f.module->Activate();
    // The home root is the single top node; the other roots its children, sorted; the grafted
    // users page under the batches root. Nodes nobody opened before start shut.
    EXPECT_EQ(f.drawn(), (QStringList{"Print+", "  Batches", "    B1", "      leaf", "    B2",
                                      "      leaf", "    Users", "      Anna", "        leaf",
                                      "      Bert", "        leaf", "  Custom forms", "    Form A",
                                      "      leaf", "    Form B", "      leaf"}));
    ASSERT_NE(f.explorer->FocusedNode, nullptr);
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Print"));
    EXPECT_EQ(f.module->CurrentPage, f.module->Pages[0].get());
    EXPECT_EQ(Log, (QStringList{"enter 0"}));
    EXPECT_TRUE(f.view.FormPanel);
    EXPECT_TRUE(f.explorer->Visible);
    for (uint8_t part = 0; part <= 12; ++part)
        EXPECT_EQ(GetModifMg().IsModified(part), part != 0 && part != 1 && part != 2 && part != 4)
            << int(part);
}

TEST(Explorer, RebuildKeepsExpansionAndShutsRenamedOrNewNodes) {
    TFixture f;
    f.module->Activate();
    f.explorer->SetExpanded(f.node("Batches"), true);
    f.explorer->SetExpanded(f.node("B1"), true);
    f.explorer->SetExpanded(f.node("B2"), true);
    f.module->batches = {QStringLiteral("B1"), QStringLiteral("B2 renamed"), QStringLiteral("B0")};
    GetModifMg().SetModified(mpBatches);
    f.module->RebuildTree();
    EXPECT_TRUE(f.node("Batches")->Expanded);
    EXPECT_TRUE(f.node("B1")->Expanded);
    EXPECT_FALSE(f.node("B2 renamed")->Expanded);
    EXPECT_FALSE(f.node("B0")->Expanded);
    // The grafted page survives its host's rebuild and keeps its own tree.
    EXPECT_NE(f.node("Anna"), nullptr);
    EXPECT_TRUE(f.node("Print")->Expanded);
    EXPECT_FALSE(GetModifMg().IsModified(mpBatches));
}

TEST(Explorer, PendingContextFocusesItsNodeElseTheLastElseTheTop) {
    TFixture f;
    f.module->Activate();
    Log.clear();
    // Id -1: the first node of that kind and caption, whatever its Id.
    GetModifMg().SetContext(1, QStringLiteral("B2"), -1, ctBatch);
    f.module->RebuildTree();
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("B2"));
    EXPECT_EQ(f.module->CurrentPage, f.module->Pages[2].get());
    EXPECT_EQ(Log, (QStringList{"leave 0", "enter 2"}));
    EXPECT_EQ(GetModifMg().Contexts[1].Kind, ctNoNode);

    // A wrong Id matches nothing: the module's last node.
    GetModifMg().SetContext(1, QStringLiteral("Form A"), 7, ctCustForm);
    f.module->ModuleState().LastContext = TContext(smBatches, ctBatch, 0, QStringLiteral("B1"));
    f.module->RebuildTree();
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("B1"));

    // Neither: the top node.
    GetModifMg().SetContext(1, QStringLiteral("none"), -1, ctBatch);
    f.module->ModuleState().LastContext = TContext();
    f.module->RebuildTree();
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Print"));
}

TEST(Explorer, AHiddenPageIsLeftOutAndTheOthersStay) {
    TFixture f;
    f.module->page(1).hidden = true;
    f.module->Activate();
    EXPECT_EQ(f.node("Custom forms"), nullptr);
    EXPECT_NE(f.node("Batches"), nullptr);
}

TEST(Explorer, TheSameContextDoesNotReenterItsPageButAModuleSwitchDoes) {
    TFixture f;
    f.module->Activate();
    f.focus(QStringLiteral("B1"));
    Log.clear();
    f.focus(QStringLiteral("B1"));
    EXPECT_TRUE(Log.isEmpty());
    f.focus(QStringLiteral("B2"));
    EXPECT_EQ(Log, (QStringList{"leave 2", "enter 2"}));
    Log.clear();
    f.module->Deactivate();
    EXPECT_FALSE(f.view.FormPanel);
    f.module->Activate();
    // The module's last node is focused again and its page entered.
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("B2"));
    EXPECT_EQ(Log, (QStringList{"leave 2", "enter 2"}));
}

TEST(Explorer, TreeEventsReachTheCurrentPagesCommands) {
    TFixture f;
    f.module->Activate();
    f.focus(QStringLiteral("B1"));
    Log.clear();
    f.explorer->DblClick();
    f.explorer->KeyEnter();
    f.explorer->KeyInsert();
    f.module->ExecuteCommand(QStringLiteral("btnPrint"), 300);
    EXPECT_EQ(
        Log,
        (QStringList{"cmd 277 page 2 sender dxTreeView []", "cmd 278 page 2 sender dxTreeView []",
                     "cmd 280 page 2 sender dxTreeView []", "cmd 300 page 2 sender btnPrint []"}));
    // Nothing once the main window closes.
    Log.clear();
    f.form->FormClose();
    f.explorer->DblClick();
    EXPECT_TRUE(Log.isEmpty());
}

TEST(Explorer, DeleteHandsEverySelectedNodeOnlyOnMultiSelectKinds) {
    TFixture f;
    f.module->Activate();
    // Custom forms allow several.
    f.explorer->SetSelection({f.node("Form B"), f.node("Form A")});
    EXPECT_TRUE(f.explorer->Options.MultiSelect);
    Log.clear();
    f.explorer->KeyDelete();
    EXPECT_EQ(Log, (QStringList{"cmd 279 page 1 sender Selection [Form B,Form A]"}));
    // Batches do not: only the focused one.
    f.explorer->SetSelection({f.node("B2")});
    f.node("B1")->Selected = true;
    EXPECT_FALSE(f.explorer->Options.MultiSelect);
    Log.clear();
    f.explorer->KeyDelete();
    EXPECT_EQ(Log, (QStringList{"cmd 279 page 2 sender Selection [B2]"}));
}

TEST(Explorer, OnlyAProfileDropsOnAUser) {
    TFixture f;
    f.module->Activate();
    f.focus(QStringLiteral("B1"));
    f.explorer->BeginDrag();
    EXPECT_TRUE(f.explorer->Dragging);
    EXPECT_FALSE(f.explorer->DragOver(f.node("Anna")));
    Log.clear();
    f.explorer->DragDrop(f.node("Anna"));
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_FALSE(f.explorer->Dragging);

    // A profile node dragged onto a user, and onto anything else.
    f.focus(QStringLiteral("Anna"));
    f.explorer->FocusedNode->Data->Kind = ctProfil;
    f.explorer->BeginDrag();
    // Focus changes during a drag are ignored.
    f.explorer->ChangeNode(f.node("B2"));
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Anna"));
    EXPECT_FALSE(f.explorer->DragOver(f.node("B2")));
    EXPECT_TRUE(f.explorer->DragOver(f.node("Bert")));
    Log.clear();
    f.explorer->DragDrop(f.node("Bert"));
    // The profile first, the user it was dropped on last.
    EXPECT_EQ(Log.value(0), QStringLiteral("cmd 281 page 4 sender Selection [Anna,Bert]"));
    EXPECT_FALSE(f.explorer->Dragging);
}

TEST(Explorer, RenameItemsOpenTheEditorAndOnlyTheEditsEndSendsACommand) {
    TFixture f;
    f.module->Activate();
    f.focus(QStringLiteral("B1"));
    ASSERT_EQ(f.explorer->Popup.size(), 5u);
    EXPECT_EQ(f.explorer->Popup[1].Caption, QStringLiteral("-"));
    Log.clear();
    for (int item : {2, 3, 4})
        f.explorer->PopupItemClick(item);
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(f.explorerView.Calls.count(QStringLiteral("rename")), 3);
    f.explorer->PopupItemClick(0);
    EXPECT_EQ(Log, (QStringList{"cmd 250 page 2 sender Selection [B1]"}));

    Log.clear();
    QString error;
    EXPECT_FALSE(f.explorer->EditValidate(QStringLiteral("bad"), error));
    EXPECT_EQ(error, QStringLiteral("refused"));
    EXPECT_EQ(Log, (QStringList{"cmd 282 page 2 sender CmdExchange []", "exchange bad|B1|"}));
}

TEST(Explorer, TheBannerButtonHidesTheTreeAndBringsBackItsMode) {
    TFixture f;
    f.module->Activate();
    EXPECT_EQ(f.explorer->DisplayMode, 2);
    f.explorer->btnSpInfoViewClick();
    EXPECT_EQ(f.explorer->DisplayMode, 0);
    f.explorer->btnSpInfoViewClick();
    EXPECT_EQ(f.explorer->DisplayMode, 2);
    f.explorer->imgCrossClick();
    f.explorer->btnSpInfoViewClick();
    EXPECT_EQ(f.explorer->DisplayMode, 1);
    f.explorer->SetDisplayMode(7);
    EXPECT_EQ(f.explorer->DisplayMode, 1);
    // The module keeps its mode while another module is shown.
    f.module->Deactivate();
    f.explorer->SetDisplayMode(2);
    f.module->Activate();
    EXPECT_EQ(f.explorer->DisplayMode, 1);
}

TEST(Explorer, PreviousAndParentContextsFollowTheDisplayOrder) {
    TFixture f;
    f.module->Activate();
    f.explorer->SetExpanded(f.node("B1"), true);
    f.focus(QStringLiteral("B2"));
    TIhmSubMediator_Ge& page = *f.module->Pages[2];
    EXPECT_EQ(page.GetCurrentContext()->Name, QStringLiteral("B2"));
    // The open B1's last visible descendant.
    EXPECT_EQ(page.GetPreviousContext()->Name, QStringLiteral("leaf"));
    EXPECT_EQ(page.GetParentContext()->Name, QStringLiteral("Batches"));
    f.focus(QStringLiteral("Print"));
    EXPECT_EQ(page.GetParentContext(), nullptr);
    EXPECT_EQ(page.GetPreviousContext(), nullptr);
}
