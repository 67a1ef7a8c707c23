// The designer's record-values mode with the real "Field Navigator" over the real Tablestore.so:
// the label shows the record the pane moves to.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "common/ProgramState.h"
#include "testing/DataStub.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/MFNavFieldDlg.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace vantu::modules::testing {
namespace {

using namespace vantu::designer;

// The variable data object of a label whose variable "Logo" is bound to the field Name of the
// table People.
class TLabelData : public vantu::testing::TDataStub {
public:
    void SetListField(const QStringList&, bool& Ok) override { Ok = true; }
    void GetContextFromDyn(QStringList& Names, const QString&, const QString&, uint8_t,
                           QStringList& Values) override {
        for (QString& name : Names)
            if (name == "Logo")
                name += "=Name";
        Values << "SourceName=S"
               << "LDBName=D"
               << "LTableName=People"
               << "FieldName=Name";
    }
};

class DesignerNavigator : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        document::RegisterDocumentClasses();
        document::SetTextFactory(&factory);
        programState().DataIntf = ComPtr<IData_IT>(new TLabelData);
        CreateCommonsDM(layer);
        main = std::make_unique<QMdiArea>();
        main->resize(800, 600);
        main->show();
        fieldNavigatorShare().Create = [this] { return CreateFieldNavigator(main.get()); };
        child = new TMDIChild(0);
        main->addSubWindow(child)->show();
        child->View->SetFormat(1000, 500, QString(), 0, 1, 0, 0);
        child->Document->SetFileName(home.filePath("Label.dct"));
        auto picture = document::TBitmapData::CreateAt(10, 10);
        picture->Width = picture->Height = 20;
        picture->DynamicsFieldName = QStringLiteral("Logo");
        child->Document->InsertCopy(0, *picture);
        child->ReloadView();
    }
    void TearDown() override {
        main.reset();
        fieldNavigatorShare().Create = nullptr;
        FreeCommonsDM();
        programState().DataIntf = nullptr;
        document::SetTextFactory(nullptr);
        RecordsTest::TearDown();
    }
    QString caption() const {
        document::TGlyph_Ge* entry = child->View->ListManager->GetItem(0);
        auto* glyph =
            entry ? dynamic_cast<document::TGeometricGlyph*>(entry->GetRealGlyph()) : nullptr;
        return glyph ? glyph->Caption : QString();
    }

    document::TTextFactory factory;
    std::unique_ptr<QMdiArea> main;
    TMDIChild* child = nullptr;
};

TEST_F(DesignerNavigator, TheLabelShowsTheRecordThePaneMovesTo) {
    auto* pane = main->findChild<TFNavFieldDlg*>();
    ASSERT_NE(pane, nullptr);
    child->Mediator->ChangeMode(vmRecordValues);
    EXPECT_TRUE(pane->IsVisible());
    const QStringList names = sqliteColumn("SELECT Name FROM People ORDER BY Id");
    EXPECT_EQ(pane->CountText(), "1 / 10");
    EXPECT_EQ(caption(), names[0]);
    pane->findChild<QToolButton*>("nbNext")->click();
    pane->findChild<QToolButton*>("nbNext")->click();
    EXPECT_EQ(pane->CountText(), "3 / 10");
    EXPECT_EQ(caption(), names[2]);
    pane->findChild<QToolButton*>("nbLast")->click();
    EXPECT_EQ(caption(), names[9]);
    child->Mediator->ChangeMode(vmDesign);
    EXPECT_FALSE(pane->IsVisible());
}

} // namespace
} // namespace vantu::modules::testing
