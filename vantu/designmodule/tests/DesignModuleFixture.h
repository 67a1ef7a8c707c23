#pragma once

// The Design module in the real main window on the offscreen platform, driven by command
// identifiers as the menus and toolbars send them, with a format library held in memory.
#include "vantu/shell/tests/ShellTestEnv.h"

#include "common/ProgramState.h"
#include "common/zVntIniFile.h"
#include "vantu/designer/MGdiFacade.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildState.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/tests/FakeFormatLibrary.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vantu::designmodule_testing {

using namespace vantu::designer;
using namespace vantu::document;
using namespace vantu::shell;
using namespace vantu::shell::testing;
using vantu::designer::testing::format;
using vantu::designer::testing::TFakeLibrary;

class DesignModule : public ::testing::Test {
protected:
    void SetUp() override {
        freshSettings();
        RegisterDocumentClasses();
        SetTextFactory(&Factory);
        Library = new TFakeLibrary;
        Library->Formats["A4"] = format("A4", 1000);
        Library->Names = {"A4"};
        LibraryRef = Library;
        Form = std::make_unique<TVantuMainForm>(Hooks, QStringList(), createDesignModuleMediators);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        (void)QTest::qWaitForWindowActive(Form.get());
        Mediator = dynamic_cast<TGDIMediator*>(Form->model().mediator(modDesign));
        ASSERT_NE(Mediator, nullptr);
        // The first activation ends the start-up with a new document, when the format plug-in
        // beside the tests gives one; the tests start from an empty client area.
        Form->model().FormActivate();
        ASSERT_TRUE(Mediator->GdiFacade().CloseAll());
        Mediator->GdiFacade().FirstChildMaximised = false;
        TGdiFacade& F = Mediator->GdiFacade();
        F.GetFormat = [this](ComPtr<IFormat_It>& Intf) { Intf = LibraryRef; };
        F.ReleaseFormat = [](ComPtr<IFormat_It>& Intf) { Intf = nullptr; };
        Form->model().setFormatItems({"A4"}, "A4");
        Documents = QDir(GetDocumentsDirectory());
        QDir().mkpath(Documents.path());
        recorder().clear();
    }
    void TearDown() override {
        Form.reset();
        SetTextFactory(nullptr);
        programState().RightsIntf = nullptr;
    }

    void run(uint16_t Id, const QString& Sender = {}) { Mediator->ExecuteCommand(Sender, Id); }
    TBarItem& item(const char* Name) { return Form->model().item(QLatin1String(Name)); }
    bool on(const char* Name) { return item(Name).Enabled(); }
    QMdiArea& area() { return Form->clientArea(); }
    TMDIChild* active() { return Mediator->GdiFacade().GetActiveChild(); }
    int objects() {
        TGlyphDataGroups Groups;
        active()->Document->GetGlyphDataOfAllLayers(Groups);
        int Count = 0;
        for (const auto& Group : Groups)
            Count += static_cast<int>(Group.size());
        return Count;
    }
    void drag(QPoint From, QPoint To) {
        TMDIChild* Child = active();
        QTest::mousePress(Child, Qt::LeftButton, {}, From);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(Child, From + (To - From) * i / 4);
        QTest::mouseRelease(Child, Qt::LeftButton, {}, To);
    }
    QPoint at(double X, double Y) { return active()->View->DocToWindow({X, Y}); }
    // The main window's action of that name, as the menu or the toolbar triggers it.
    void trigger(const char* Name) {
        QAction* Action = Form->barView().action(QLatin1String(Name));
        ASSERT_NE(Action, nullptr) << Name;
        EXPECT_TRUE(Action->isEnabled()) << Name;
        Action->trigger();
    }
    // A new document with a rectangle and, beside it, a text in edit whose characters "abc"
    // are selected.
    void editedTextBesideAShape() {
        run(11);
        run(94);
        drag(at(20, 20), at(120, 70));
        run(90);
        QTest::mouseClick(active(), Qt::LeftButton, {}, at(200, 150));
        ASSERT_EQ(active()->Mediator->StateKind, skTextEditing);
        QTest::keyClicks(active(), "abc");
        QTest::keyClick(active(), Qt::Key_Home, Qt::ShiftModifier);
        ASSERT_EQ(objects(), 2);
    }
    // A picture of a small colour ramp in the documents folder, alone selected in the active
    // window.
    TBitmapData* selectedPicture() {
        QImage Ramp(12, 6, QImage::Format_RGB32);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 12; ++x)
                Ramp.setPixel(x, y, qRgb(x * 20, x * 20, 100 + y * 20));
        const QString File = Documents.filePath("ramp.png");
        if (!Ramp.save(File))
            return nullptr;
        auto Picture = TBitmapData::CreateAt(20, 20);
        Picture->SetPathFileName(File);
        Picture->Width = 48;
        Picture->Height = 24;
        active()->Document->InsertCopy(0, *Picture);
        active()->Document->SelectIndex(0);
        active()->ReloadView();
        return dynamic_cast<TBitmapData*>(active()->Document->GetLastGlyphData());
    }
    TTextData* text() {
        TGlyphDataGroups Groups;
        active()->Document->GetGlyphDataOfAllLayers(Groups);
        for (const auto& Group : Groups)
            for (TGlyphData_Ge* G : Group)
                if (auto* T = dynamic_cast<TTextData*>(G))
                    return T;
        return nullptr;
    }

    TRecordingHooks Hooks;
    TTextFactory Factory;
    TFakeLibrary* Library = nullptr;
    ComPtr<IFormat_It> LibraryRef;
    std::unique_ptr<TVantuMainForm> Form;
    TGDIMediator* Mediator = nullptr;
    QDir Documents;
};

} // namespace vantu::designmodule_testing
