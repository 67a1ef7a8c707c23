// The view modes that show variable data: lengths and input values from the variable data
// object, record values from the "Field Navigator" pane shared by every view, phrase-library
// and file variables.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/TempHome.h"
#include "testing/DataStub.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gTextFactory.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::EnsureApp;
using vantu::modules::IFieldNavigator;
using vantu::modules::TNavigatorRecord;

namespace {

// Stands in for the pane: it draws nothing and only keeps what it was last given, for the tests to
// read back.
class TFakeNavigator : public IFieldNavigator {
public:
    void SetFields(const QStringList& Names, const QString& DocumentFile,
                   const QString& PublicFile) override {
        Fields = Names;
        Document = DocumentFile;
        Public = PublicFile;
    }
    void SetRecordChanged(TRecordChanged Callback) override { OnRecord = std::move(Callback); }
    void PlaceOver(QWidget* Control) override { Over = Control; }
    void Show() override { Visible = true; }
    void Hide() override { Visible = false; }
    bool IsVisible() const override { return Visible; }

    QStringList Fields;
    QString Document, Public;
    // Kept so that a test can call it and play the part of a user moving to another record.
    TRecordChanged OnRecord;
    QWidget* Over = nullptr;
    bool Visible = false;
};

class TFakeData : public vantu::testing::TDataStub {
public:
    void SetListField(const QStringList& Names, bool& Ok) override {
        Listed = Names;
        Ok = true;
    }
    // Edits the caller's list in place: "Logo" becomes "Logo=7".
    void GetDynMaxCharList(QStringList& Names) override {
        for (QString& Name : Names)
            Name += QStringLiteral("=7");
    }
    // Replaces the list with fixed "Name=Value" lines and counts the call, so a test can tell a
    // fresh request from values shown again.
    void GetDynContent(uint8_t Kind, QStringList& List) override {
        ContentKind = Kind;
        ++ContentAsked;
        List = {QStringLiteral("Logo=typed"), QStringLiteral("Other=")};
    }
    void GetDynFieldTypes(QStringList& Names) override { Names = Kinds; }

    QStringList Listed;
    QStringList Kinds;
    uint8_t ContentKind = 0;
    int ContentAsked = 0;
};

// The answer carries the key it was asked for, so "phrase T1\K1" proves both that the library was
// used and which key reached it.
class TFakePhrases : public TInterfacedObject<IPhrasebook_It> {
public:
    QString ReturnTextInTopic(const QString& KeyPath) override {
        return QStringLiteral("phrase ") + KeyPath;
    }
    QString ReturnAPathOfText(const QString&, int32_t) override { return {}; }
    QString ReturnTextFromPath(const QString& KeyPath, int32_t, WId) override {
        return ReturnTextInTopic(KeyPath);
    }
    void SetIdLanguage(int32_t) override {}
    bool IsPathValid(const QString&) override { return true; }
};

class Navigator : public vantu::designer::testing::TWindowTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the window opened there already needs a pane.
        // Creations counts the calls, which shows whether a second window made its own.
        fieldNavigatorShare().Create = [this] {
            auto Pane = std::make_shared<TFakeNavigator>();
            // Made is a weak pointer, so the fixture does not keep the pane alive and can see when
            // its last owner lets go.
            Made = Pane;
            ++Creations;
            return Pane;
        };
        // Data is a plain pointer beside the ComPtr, for reading the fake's fields; use it only
        // while programState holds the object.
        Data = new TFakeData;
        programState().DataIntf = ComPtr<IData_IT>(Data);
        TWindowTest::SetUp();
        bind(Child);
    }
    // The windows close first, while the data object and the pane's share are still in place. The
    // factory is cleared last; it captures this fixture and must not outlive it.
    void TearDown() override {
        TWindowTest::TearDown();
        programState().DataIntf = nullptr;
        fieldNavigatorShare().Create = nullptr;
    }

    // One picture bound to the variable "Logo".
    TMDIChild* bind(TMDIChild* Window) {
        // The name puts the document in the test's home folder, where the tests also write their
        // small files.
        Window->Document->SetFileName(home.filePath("Label.dct"));
        auto Picture = TBitmapData::CreateAt(10, 10);
        Picture->Width = Picture->Height = 20;
        Picture->DynamicsFieldName = QStringLiteral("Logo");
        Window->Document->InsertCopy(0, *Picture);
        // Rebuilds the view's list, from which caption() reads entry 0.
        Window->ReloadView();
        return Window;
    }
    // Null once the pane is freed, which the tests check for; otherwise valid only while a view
    // holds it.
    TFakeNavigator* pane() const { return Made.lock().get(); }
    // A bound object that is not selected can be listed as its hatch, so the caption is taken from
    // the real glyph behind the entry. No entry, or one that is not geometric, gives an empty
    // string.
    QString caption(TMDIChild* Window) const {
        TGlyph_Ge* Entry = Window->View->ListManager->GetItem(0);
        auto* G = Entry ? dynamic_cast<TGeometricGlyph*>(Entry->GetRealGlyph()) : nullptr;
        return G ? G->Caption : QString();
    }

    TFakeData* Data = nullptr;
    std::weak_ptr<TFakeNavigator> Made;
    int Creations = 0;
};

} // namespace

// Mode 4 lists the variables with the data object, gives the pane the label's variables and
// the public store, shows the input values typed so far and shows the pane; other modes hide
// it. The names mode combines with either.
TEST_F(Navigator, RecordValuesModeFillsAndShowsThePane) {
    // The pane exists as soon as a window is open, before any mode is chosen.
    ASSERT_NE(pane(), nullptr);
    Child->Mediator->ChangeMode(vmRecordValues);
    EXPECT_EQ(Data->Listed, QStringList{"Logo"});
    EXPECT_EQ(Data->ContentKind, 23);
    EXPECT_EQ(pane()->Fields, QStringList{"Logo"});
    EXPECT_EQ(pane()->Document, home.filePath("Label.dct"));
    EXPECT_EQ(pane()->Public, AddBackslash(GetVariableFieldsDirectory()) + "Public.dat");
    EXPECT_EQ(pane()->Over, Child->View->Host->DrawingControl());
    EXPECT_TRUE(pane()->Visible);
    // No record has arrived yet, so the caption comes from the fake's "Logo=typed" line.
    EXPECT_EQ(caption(Child), "typed");
    EXPECT_EQ(Child->Mediator->ViewMode(), vmRecordValues);

    // The names mode is a bit added to the value mode, while value modes replace each other:
    // record values, then names, then lengths ends as lengths with names.
    Child->Mediator->ChangeMode(vmVariableNames);
    EXPECT_EQ(Child->Mediator->ViewMode(), vmRecordValues | vmVariableNames);
    EXPECT_TRUE(pane()->Visible);
    Child->Mediator->ChangeMode(vmMaxLengths);
    EXPECT_EQ(Child->Mediator->ViewMode(), vmMaxLengths | vmVariableNames);
    EXPECT_FALSE(pane()->Visible);
    Child->Mediator->ChangeMode(vmRecordValues);
    // Hides the pane without leaving the mode, which is why the refresh below can show it again.
    Child->Mediator->HideNavigator();
    EXPECT_FALSE(pane()->Visible);

    // Refreshing the contents asks for the values again and shows the pane again, names kept.
    const int Asked = Data->ContentAsked;
    Child->Mediator->UpdateViewModeContents();
    EXPECT_EQ(Data->ContentAsked, Asked + 1);
    EXPECT_TRUE(pane()->Visible);
    EXPECT_EQ(Child->Mediator->ViewMode(), vmRecordValues | vmVariableNames);
    // In the lengths mode neither the change nor the refresh asks for input values, so the count
    // stays at Asked + 1.
    Child->Mediator->ChangeMode(vmMaxLengths);
    Child->Mediator->UpdateViewModeContents();
    EXPECT_EQ(Data->ContentAsked, Asked + 1);
    EXPECT_EQ(Child->Mediator->ViewMode(), vmMaxLengths | vmVariableNames);
}

// One pane for every view: made for the first, kept while a view is left, freed with the last.
TEST_F(Navigator, ThePaneIsSharedByEveryView) {
    // SetUp opened the first window, so this is the second user of the one pane.
    TMDIChild* Second = bind(OpenWindow());
    EXPECT_EQ(Creations, 1);
    EXPECT_EQ(fieldNavigatorShare().Users, 2);
    delete Child->parentWidget();
    Child = nullptr;
    ASSERT_NE(pane(), nullptr);
    // The pane reaches the view that set a mode last, never a closed one.
    Second->Mediator->ChangeMode(vmRecordValues);
    ASSERT_TRUE(pane()->OnRecord);
    delete Second->parentWidget();
    // The weak pointer empties only when the last shared owner is gone, so null here means freed
    // and not just hidden.
    EXPECT_EQ(pane(), nullptr);
    EXPECT_EQ(fieldNavigatorShare().Users, 0);
}

// A record's values by the kind of each variable: plain, null, phrase-library key, and a file
// read only as "@" and a small text file.
TEST_F(Navigator, RecordValuesByVariableKind) {
    QFile Small(home.filePath("small.txt"));
    ASSERT_TRUE(Small.open(QIODevice::WriteOnly));
    Small.write("from file");
    Small.close();
    QFile Big(home.filePath("big.txt"));
    ASSERT_TRUE(Big.open(QIODevice::WriteOnly));
    Big.write(QByteArray(3000, 'x'));
    Big.close();
    // "Name=kind" lines that the fake returns as they are; they decide how RecordValues treats
    // each value below.
    Data->Kinds = {"Plain=ctStandard", "Key=ctIntAsLibRef", "Text=ctIntAsFile"};
    int Loads = 0, Releases = 0;
    TVisualModeMg& Modes = *Child->View->ModeManager;
    // Both hooks take the interface by reference: this one fills it, the other empties it, and
    // each counts its calls.
    Modes.GetPhrasebook = [&](ComPtr<IPhrasebook_It>& Intf) {
        ++Loads;
        Intf = ComPtr<IPhrasebook_It>(new TFakePhrases);
    };
    Modes.ReleasePhrasebook = [&](ComPtr<IPhrasebook_It>& Intf) {
        ++Releases;
        Intf = nullptr;
    };
    struct TCase {
        QString Variable;
        QVariant Value;
        QString Shown;
    };
    // Only a file variable whose value starts with "@" is read. The 3000-byte file and the missing
    // one keep their value as text, and a plain variable keeps its "@".
    const std::vector<TCase> Cases{
        {"Plain", QStringLiteral("abc"), "abc"},
        {"Plain", QVariant(), ""},
        {"Key", QStringLiteral("T1\\K1"), "phrase T1\\K1"},
        {"Text", QStringLiteral("@small.txt"), "from file"},
        {"Text", QStringLiteral("small.txt"), "small.txt"},
        {"Text", QStringLiteral("@big.txt"), "@big.txt"},
        {"Text", QStringLiteral("@missing.txt"), "@missing.txt"},
        {"Plain", QStringLiteral("@small.txt"), "@small.txt"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Variable.toStdString() + " " + C.Value.toString().toStdString());
        // "Other" is bound to no variable and must add no line to the result.
        const TNavigatorRecord Record{{"Other", QStringLiteral("x")}, {"F", C.Value}};
        EXPECT_EQ(Modes.RecordValues({C.Variable + "=F"}, Record),
                  QStringList{C.Variable + "=" + C.Shown});
    }
    // One case of the eight has a library key, so the library is loaded and released once and left
    // alone for the rest.
    EXPECT_EQ(Loads, 1);
    EXPECT_EQ(Releases, 1);

    // In field order, each field for every variable bound to it; the view shows them.
    const TNavigatorRecord Record{{"A", QStringLiteral("1")}, {"B", QStringLiteral("2")}};
    // The record sets the order: A comes first and gives "Plain=1", though its binding is listed
    // second; B then gives Logo and Key2 in binding order.
    EXPECT_EQ(Modes.RecordValues({"Logo=B", "Plain=A", "Key2=B"}, Record),
              (QStringList{"Plain=1", "Logo=2", "Key2=2"}));
    Child->Mediator->ChangeMode(vmRecordValues);
    // Called by hand as the pane would on a new record; the caption then shows field B, to which
    // Logo is bound.
    pane()->OnRecord({"Logo=B"}, true, Record);
    EXPECT_EQ(caption(Child), "2");
}
