// The data-source module and the Design module in the program's main window, offscreen: a
// variable made, changed, copied, deleted, made by the wizard or by a drop in Data Sources, or
// in the Variable Manager, through the explorer the module's slot makes for the program, is a
// change of the label open in the designer, which closing then offers to save.
#include "DataSourceTestEnv.h"

#include "common/DynamicIntFactory.h"
#include "vantu/designer/MGdiFacade.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/modules/datasource/MDataSourceFieldManager.h"
#include "vantu/modules/datasource/MDataSource_Dg.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/Main.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace vantu;
using namespace vantu::datasource_testing;
using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

// The program's modules of these two slots, as its start-up fills them.
std::unique_ptr<TIhmMediator_Ge> labelAndDataSources(int Module, TMainFormModel& Form) {
    if (Module == modDesign)
        return designer::createDesignModuleMediators(Module, Form);
    if (Module == modDataSource)
        if (auto mediator = createDataSourceMediator(Form))
            return mediator;
    return createBaseMediator(Module, Form);
}

struct TLabelWindow : TDsFixture {
    TRecordingHooks hooks;
    document::TTextFactory texts;
    std::unique_ptr<TVantuMainForm> form;
    TLabelWindow() {
        explorer.reset(); // the module's slot makes the program's own
        fillCatalogue();
        document::SetTextFactory(&texts);
        form = std::make_unique<TVantuMainForm>(hooks, QStringList(), labelAndDataSources);
        form->resize(1000, 640);
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        // The first activation ends the start-up, with a new label when the format plug-in
        // gives one: the cases start from an empty designer.
        form->model().FormActivate();
        EXPECT_TRUE(labels().CloseAll());
    }
    ~TLabelWindow() {
        form.reset();
        document::SetTextFactory(nullptr);
        FinalizeDynamicIntFactory();
    }
    designer::TGdiFacade& labels() {
        return dynamic_cast<designer::TGDIMediator&>(*form->model().mediator(modDesign))
            .GdiFacade();
    }
    TDataSourceExplorer& model() { return *DataSourceExplorer(); }
    // A new label in the designer, unchanged.
    void newLabel() {
        labels().CreateChildWindow();
        labels().InitNewDocument(QDir(dataRoot()).filePath("Document1.dct"));
    }
    bool labelModified() {
        return labels().GetActiveChild()->Document->GetState() & designer::dsModified;
    }
    // Back in Design, the label closed; the questions asked, answered No.
    QStringList closeLabel() {
        form->model().SideBarItemClick(modDesign);
        recorder().clear();
        recorder().queueAnswer(mrNo);
        recorder().queueAnswer(mrNo);
        EXPECT_TRUE(labels().CloseActive());
        return recorder().texts();
    }
};

TEST(DataSourceCommands, TheProgramsExplorerMarksTheActiveLabel) {
    struct TCase {
        const char* Name;
        std::function<void(TLabelWindow&)> Run;
    } cases[] = {
        {"new", [](TLabelWindow& w) { w.model().NewField(ctStandard); }},
        {"modify",
         [](TLabelWindow& w) {
             w.model().RebuildAndFocus("Lot", ctStandard);
             w.model().ModifyVariable();
         }},
        {"copy",
         [](TLabelWindow& w) {
             w.model().RebuildAndFocus("Lot", ctStandard);
             w.model().CopyVariable();
         }},
        {"delete",
         [](TLabelWindow& w) {
             w.model().RebuildAndFocus("Made", ctDate);
             w.model().DeleteVariable();
         }},
        {"wizard",
         [](TLabelWindow& w) {
             w.model().RebuildAndFocus("Variables", ctVariables);
             w.model().WizardVariable();
         }},
        {"drop",
         [](TLabelWindow& w) {
             TDsNode* field = nullptr;
             TDsNode* variables = nullptr;
             w.model().Tree.ForEach([&](TDsNode& n) {
                 if (n.Caption == "Ref" && n.Kind() == ctField)
                     field = &n;
                 if (n.Kind() == ctVariables)
                     variables = &n;
             });
             ASSERT_TRUE(field != nullptr && variables != nullptr);
             w.model().BeginDrag({field});
             w.model().Drop(variables, 10, 10);
             if (QMenu* menu = w.form->formPanel().findChild<TzcDatasourceDlg*>()->popupMenu())
                 menu->close();
             w.model().MenuItemClick("miPrivate");
         }},
        {"manager add",
         [](TLabelWindow& w) {
             TDSFieldManager manager(w.model(), nullptr);
             manager.AddField(1);
         }},
        {"manager properties",
         [](TLabelWindow& w) {
             TDSFieldManager manager(w.model(), nullptr);
             manager.PropertiesOfCurrent();
         }},
        {"manager delete",
         [](TLabelWindow& w) {
             TDSFieldManager manager(w.model(), nullptr);
             manager.DeleteCurrent();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLabelWindow w;
        w.newLabel();
        w.form->model().SideBarItemClick(modDataSource);
        calls().clear();
        c.Run(w);
        EXPECT_FALSE(calls().isEmpty()) << "the variable data library was asked";
        EXPECT_TRUE(w.labelModified());
        EXPECT_EQ(w.closeLabel(), QStringList{"Save Document1.dct before close?"});
    }

    // Nothing done in Data Sources: the label closes without a question; without a label the
    // commands mark nothing.
    TLabelWindow w;
    w.newLabel();
    EXPECT_EQ(w.closeLabel(), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.labels().HasActiveChild());
    calls().clear();
    w.model().NewField(ctStandard);
    EXPECT_EQ(calls(), QStringList{"CreateField 23"});
}

// The banner shows the data sources' links in Design too: each makes Data sources current and
// runs its command there.
TEST(DataSourceCommands, TheBannerLinksInDesignRunInDataSources) {
    const struct {
        const char* Link;
        QStringList Calls;
    } cases[] = {
        {"pnDatabase", {QStringLiteral("CreateRef %1 [] data").arg(ctSource)}},
        {"pnVariable", {"ShowVariableManager"}},
        {"pnText", {}}, // the text library's link has no command of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link);
        TLabelWindow w;
        w.model().Services.ShowVariableManager = [] { calls() << "ShowVariableManager"; };
        ASSERT_EQ(w.form->model().CurrentModule(), modDesign);
        auto* link = w.form->findChild<QLabel*>(QLatin1String(c.Link));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->isVisibleTo(w.form.get()));
        calls().clear();
        w.form->model().OtherBtnClick(QLatin1String(c.Link));
        EXPECT_EQ(w.form->model().CurrentModule(), modDataSource);
        QStringList asked = calls();
        asked.removeIf([](const QString& Call) { return Call.startsWith("SetParam"); });
        EXPECT_EQ(asked, c.Calls);
    }
}

// "Variable Fields" with "<None>" in the combo names no variable: the Variable Manager opens,
// and the button is up again afterwards. Without the right to the manager it stays shut, as
// the banner's link to it is hidden in Design as in Data source.
TEST(DataSourceCommands, VariableFieldsWithNoneOpensTheVariableManager) {
    for (const bool Allowed : {true, false}) {
        SCOPED_TRACE(Allowed ? "with the right" : "without the right");
        TLabelWindow w;
        w.model().Services.ShowVariableManager = [] { calls() << "ShowVariableManager"; };
        if (!Allowed)
            w.rights->Denied = {arDSVariablesView};
        w.newLabel();
        // Design shown again, under the rights now in force
        w.form->model().SideBarItemClick(modDataSource);
        w.form->model().SideBarItemClick(modDesign);
        auto* link = w.form->findChild<QLabel*>(QStringLiteral("pnVariable"));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->isVisibleTo(w.form.get()), Allowed);
        w.form->model().FillVariableFieldCombo();
        TBarItem& combo = w.form->model().item(QStringLiteral("cbDynamicsFields"));
        combo.SetItemIndex(0);
        ASSERT_EQ(combo.Text(), "<None>");
        QAction* button = w.form->barView().action(QStringLiteral("btnDynamicsFieldsWindows"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        calls().clear();
        button->trigger();
        QStringList asked = calls();
        asked.removeIf([](const QString& Call) { return Call.startsWith("SetParam"); });
        EXPECT_EQ(asked, Allowed ? QStringList{"ShowVariableManager"} : QStringList());
        EXPECT_FALSE(w.form->model().item(QStringLiteral("btnDynamicsFieldsWindows")).Down());
        EXPECT_FALSE(button->isChecked());
    }
}

} // namespace
