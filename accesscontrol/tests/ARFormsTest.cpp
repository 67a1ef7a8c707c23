// The action tree and the look of the three dialogs: every text whole with a larger font.
#include "RightsTestEnv.h"

#include "accesscontrol/ARConnectUser_Dg.h"
#include "accesscontrol/ARProfils_Dg.h"
#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARUser_Dg.h"
#include "platform/testing/FormFit.h"
#include "vantu/modules/FrameActionGrp.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

using namespace vantu;
using namespace vantu::accesscontrol;
using namespace vantu::accesscontrol::testing;

namespace {

// Two separate checks on forms that are never driven by a person. The first builds the action
// tree, reads every node back by its position on the screen, then grants a few actions and empties
// the tree. The others share a fixture that holds one rights manager in memory. Each opens a
// dialog over that manager under an enlarged font and expects no text to be cut.
TEST(FrameActionGrp, EightGroupsWithTheirActionsInOrder) {
    TFrameActionGrp frame;
    frame.BuildTree();
    QStringList groups, all;
    QList<int32_t> codes;
    QTreeWidget* tree = frame.tvGrpAct;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        groups << group->text(0);
        for (int a = 0; a < group->childCount(); ++a) {
            all << group->child(a)->text(0);
            // Looking the node up by the centre of its rectangle tests the hit lookup as well. A
            // child of a collapsed group has no rectangle, so the groups must be open after
            // BuildTree.
            TNodeCtxt* node = frame.NodeAt(tree->visualItemRect(group->child(a)).center());
            ASSERT_NE(node, nullptr);
            codes << node->Code;
            EXPECT_EQ(node->State, TNodeCtxt::nsRefused);
        }
    }
    EXPECT_EQ(groups,
              (QStringList{"Modules", "File Menu", "Tools", "Document", "Print", "DataSources",
                           "Administration and Security", "Printing Services"}));
    EXPECT_EQ(tree->topLevelItem(6)->childCount(), 4);
    EXPECT_EQ(tree->topLevelItem(6)->child(0)->text(0), "Document Audit");
    EXPECT_EQ(tree->topLevelItem(6)->child(2)->text(0), "Edit User Profile");
    EXPECT_EQ(tree->topLevelItem(1)->child(6)->text(0), "Document Format");
    EXPECT_EQ(codes.size(), 34);
    for (int32_t hidden : {0, 1, 3, 25, 31, 39})
        EXPECT_FALSE(codes.contains(hidden)) << hidden;
    // A set drops duplicates, so equal sizes mean that no action code stands under two groups.
    EXPECT_EQ(QSet<int32_t>(codes.begin(), codes.end()).size(), codes.size());

    // Granting works on the tree already built: the two codes given turn granted, while arPrtAgt,
    // which is not in the set, stays refused and a group keeps its own state.
    frame.SetActions({arModDesign, arPrtJob});
    EXPECT_EQ(frame.NodeOf(arModDesign)->State, TNodeCtxt::nsGranted);
    EXPECT_EQ(frame.NodeOf(arPrtJob)->State, TNodeCtxt::nsGranted);
    EXPECT_EQ(frame.NodeOf(arPrtAgt)->State, TNodeCtxt::nsRefused);
    EXPECT_EQ(frame.NodeAt(tree->visualItemRect(tree->topLevelItem(0)).center())->State,
              TNodeCtxt::nsGroup);
    // A code without a node, such as 31, gives null, so the result needs a check before State is
    // read.
    EXPECT_EQ(frame.NodeOf(31), nullptr);
    frame.ClearTree();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

class Forms : public RightsTest {
protected:
    Forms() {
        mg = std::make_unique<TRights_Mg>();
        auto anna = std::make_unique<TUser>();
        anna->UserName = "Anna";
        anna->SetPassword("Abc1");
        anna->Profils = {"Default"};
        mg->Users.Add(std::move(anna));
    }
    // Each page whole with a desktop font 25% larger; with VANTU_FORM_SHOTS set, a picture of
    // each page is written there.
    void expectWhole(QWidget& Form) {
        // Comparing with an empty list makes a failure print the cut texts themselves, after the
        // form's object name.
        EXPECT_EQ(vantu::testing::cutTexts(Form), QStringList()) << Form.objectName().toStdString();
        Form.close();
    }

    // The dialogs are given this manager by reference; as locals of a test body they are gone
    // before the fixture releases it.
    std::unique_ptr<TRights_Mg> mg;
};

TEST_F(Forms, TheLoginDialogStaysWhole) {
    // Declared before the dialogs, so the larger font is in force while they are built and until
    // they are destroyed.
    vantu::testing::ScopedFontScale larger(1.25);
    TConnectUser_Dg login(nullptr, *mg);
    expectWhole(login);
    TConnectUser_Dg change(nullptr, "Anna", *mg);
    change.NeedsChange = true;
    // A name of its own tells this second form from the first in a failure message.
    change.setObjectName("ConnectUser_Dg_change");
    expectWhole(change);
}

TEST_F(Forms, TheUserDialogStaysWholeInBothModes) {
    vantu::testing::ScopedFontScale larger(1.25);
    TUser fresh;
    TUser_Dg created(nullptr, *mg, fresh, TUser_Dg::dmNew);
    expectWhole(created);
    // Find is dereferenced unchecked: the fixture adds only Anna, so this relies on a new manager
    // already holding the Administrator.
    TUser_Dg modified(nullptr, *mg, *mg->Users.Find("Administrator"), TUser_Dg::dmModify);
    modified.setObjectName("User_Dg_modify");
    expectWhole(modified);
}

TEST_F(Forms, TheProfileDialogStaysWhole) {
    vantu::testing::ScopedFontScale larger(1.25);
    TProfils_Dg profiles(nullptr, *mg, "Administrator", TProfils_Dg::dmModify);
    expectWhole(profiles);
}

} // namespace
