// The rows of the parameters form.

#include "TablestoreTestEnv.h"

#include "platform/testing/FormFit.h"
#include "tablestore/STFieldRows.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QWidget>

using namespace vantu::tablestore;

namespace {

TEST(FieldRows, CaptionWithALeaderAndAnEditNamedAfterTheParameter) {
    QWidget box;
    auto* form = new QFormLayout(&box);
    AddFieldRow(*form, {"Town", "Town of delivery", "Lyon"});
    AddFieldRow(*form, {"Zip", "", "69000"});
    // With an empty name the row is still added, but its edit gets neither an object name nor the
    // value "ignored".
    AddFieldRow(*form, {"", "Unnamed", "ignored"});
    // Showing the box activates the layout; the widths compared below are not settled before that.
    box.show();

    auto* first = qobject_cast<TLeaderLabel*>(form->itemAt(0, QFormLayout::LabelRole)->widget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption(), "Town of delivery");
    // text() carries the dots and caption() does not: 16 characters of caption, then 126 dots.
    EXPECT_EQ(first->text(), "Town of delivery" + QString(126, '.'));
    auto* second = qobject_cast<TLeaderLabel*>(form->itemAt(1, QFormLayout::LabelRole)->widget());
    EXPECT_EQ(second->caption(), "Zip") << "the name stands in for a missing caption";
    // The shorter caption's leader runs to the width of the longest.
    EXPECT_EQ(second->width(), first->width());

    auto* town = box.findChild<QLineEdit*>("Town");
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->text(), "Lyon");
    EXPECT_EQ(town->width(), 200);
    EXPECT_TRUE(town->hasFrame());
    // An edit without an object name cannot be looked up by name, so it is reached by its row.
    auto* unnamed = qobject_cast<QLineEdit*>(form->itemAt(2, QFormLayout::FieldRole)->widget());
    EXPECT_EQ(unnamed->objectName(), "");
    EXPECT_EQ(unnamed->text(), "");

    // Built without a form row; box is the parent and deletes the edit.
    QLineEdit* bare = AddFieldEdit(120, {"Bare", "", "x"}, false, &box);
    EXPECT_FALSE(bare->hasFrame());
    EXPECT_EQ(bare->parentWidget(), &box);
}

TEST(FieldRows, CaptionsStayWholeWithALargerFont) {
    // Declared before the box, so the larger scale is set before any widget exists and outlasts
    // them all.
    vantu::testing::ScopedFontScale larger(1.25);
    QWidget box;
    box.setObjectName("ParamsForm");
    auto* form = new QFormLayout(&box);
    AddFieldRow(*form, {"Town", "Town of delivery", "Lyon"});
    AddFieldRow(*form, {"Zip", "", "69000"});
    EXPECT_EQ(vantu::testing::cutTexts(box), QStringList());
}

} // namespace
