// "Field's dataset selection", offscreen: the choices of each dataset kept over the explorer's
// life with their scopes, the moves and button states of the real window, and the variables the
// choices become through a variable data object that records its calls.
#include "RecordingData.h"
#include "TablestoreTestEnv.h"

#include "platform/testing/FormFit.h"
#include "tablestore/connection/STFieldSelectForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vantu::tablestore::testing {
namespace {

TEST(FieldChoices, EachDatasetKeepsItsChoicesByScope) {
    TFieldChoices choices;
    TFieldSelectState state;
    state.Prepare("Client", 1, {"Code", "City", "Zip", "Name"}, choices);
    state.MoveDown({1}, false, ImgPublicField);
    state.MoveDown({1}, false, ImgPrivateField); // Zip, now second
    EXPECT_EQ(state.Fields, (QStringList{"Code", "Name"}));
    state.Store(choices);
    EXPECT_EQ(choices.PublicTableFields, (std::vector<QStringList>{{"Client", "City"}}));
    EXPECT_EQ(choices.PrivateTableFields, (std::vector<QStringList>{{"Client", "Zip"}}));

    // a query goes to the query lists; all fields at once, in list order
    state.Prepare("Orders", 3, {"No", "Qty"}, choices);
    state.MoveDown({}, true, ImgPrivateField);
    EXPECT_TRUE(state.Fields.isEmpty());
    state.Store(choices);
    EXPECT_EQ(choices.PrivateQueryFields, (std::vector<QStringList>{{"Orders", "No", "Qty"}}));
    EXPECT_TRUE(choices.PublicQueryFields.empty());

    // shown again: the choices come back with their scopes; a field the table lost is dropped
    state.Prepare("Client", 1, {"Code", "City", "Name"}, choices);
    EXPECT_EQ(state.Chosen, (std::vector<TChosenField>{{"City", ImgPublicField}}));
    EXPECT_EQ(state.Fields, (QStringList{"Code", "Name"}));
    // moved back: to the end of the list
    state.MoveUp({0}, false);
    EXPECT_EQ(state.Fields, (QStringList{"Code", "Name", "City"}));
    // OK with nothing chosen removes the dataset's entries and adds none
    state.Store(choices);
    EXPECT_TRUE(choices.PublicTableFields.empty());
    EXPECT_TRUE(choices.PrivateTableFields.empty());
    EXPECT_EQ(choices.PrivateQueryFields.size(), 1u);
    // rows out of range move nothing
    state.MoveDown({7, -1}, false, ImgPublicField);
    EXPECT_TRUE(state.Chosen.empty());
}

class FieldSelect : public TablestoreTest {
protected:
    static void select(QListWidget& List, const QStringList& Names) {
        List.clearSelection();
        for (int i = 0; i < List.count(); ++i)
            if (Names.contains(List.item(i)->text()))
                List.item(i)->setSelected(true);
        QApplication::processEvents();
    }
    static QStringList texts(const QListWidget& List) {
        QStringList result;
        for (int i = 0; i < List.count(); ++i)
            result << List.item(i)->text();
        return result;
    }
    static void chooseScope(TFFieldSelect& Form, QToolButton* Button, QAction* Scope) {
        QTest::mouseClick(Button, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(Form.pmScope->isVisible());
        Scope->trigger();
        Form.pmScope->close();
        QApplication::processEvents();
    }
};

TEST_F(FieldSelect, CityPublicAndZipPrivateBecomeTwoVariables) {
    TFFieldSelect form;
    form.Prepare("Client", 1, {"Code", "City", "Zip"});
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.ED_ActiveTable->text(), "Client");
    EXPECT_TRUE(form.ED_ActiveTable->isReadOnly());
    EXPECT_FALSE(form.SB_Down->isEnabled());
    EXPECT_TRUE(form.SB_DownAll->isEnabled());
    EXPECT_FALSE(form.SB_Up->isEnabled());
    EXPECT_FALSE(form.SB_UpAll->isEnabled());

    select(*form.LB_Field, {"City"});
    EXPECT_TRUE(form.SB_Down->isEnabled());
    chooseScope(form, form.SB_Down, form.miPublic);
    select(*form.LB_Field, {"Zip"});
    chooseScope(form, form.SB_Down, form.miPrivate);
    EXPECT_EQ(texts(*form.LB_Field), QStringList{"Code"});
    EXPECT_EQ(texts(*form.LV_Selected), (QStringList{"City", "Zip"}));
    EXPECT_EQ(form.LV_Selected->item(0)->data(Qt::UserRole).toInt(), ImgPublicField);
    EXPECT_EQ(form.LV_Selected->item(1)->data(Qt::UserRole).toInt(), ImgPrivateField);
    EXPECT_TRUE(form.SB_UpAll->isEnabled());
    const QByteArray shots = qgetenv("VANTU_FORM_SHOTS");
    if (!shots.isEmpty())
        form.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("FFieldSelect.png"));
    QTest::mouseClick(form.Ok, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    TRecordingData data;
    EXPECT_EQ(CreateVariables("Sales", form.Choices, data), 2);
    ASSERT_EQ(data.Calls.size(), 2u);
    EXPECT_EQ(data.Calls[0].Description,
              (QStringList{"SourceName=Sales", "LTableName=Client", "FieldName=City"}));
    EXPECT_EQ(data.Calls[0].Scope, 1);
    EXPECT_EQ(data.Calls[1].Description,
              (QStringList{"SourceName=Sales", "LTableName=Client", "FieldName=Zip"}));
    EXPECT_EQ(data.Calls[1].Scope, 2);

    // a query's fields are named as a query's
    TFieldChoices query;
    query.PublicQueryFields.push_back({"Late", "No"});
    data.Calls.clear();
    CreateVariables("Sales", query, data);
    ASSERT_EQ(data.Calls.size(), 1u);
    EXPECT_EQ(data.Calls[0].Description[1], "QueryName=Late");
}

TEST_F(FieldSelect, MovesButtonsDropsAndCancel) {
    TFFieldSelect form;
    form.Choices.PrivateTableFields.push_back({"Client", "Zip"});
    form.Prepare("Client", 1, {"Code", "City", "Zip"});
    form.show();
    QApplication::processEvents();
    // the earlier choice is back on the right, off the left
    EXPECT_EQ(texts(*form.LB_Field), (QStringList{"Code", "City"}));
    EXPECT_EQ(texts(*form.LV_Selected), QStringList{"Zip"});

    // all fields, then all back: appended at the end of the field list
    chooseScope(form, form.SB_DownAll, form.miPublic);
    EXPECT_EQ(texts(*form.LV_Selected), (QStringList{"Zip", "Code", "City"}));
    EXPECT_FALSE(form.SB_DownAll->isEnabled());
    EXPECT_FALSE(form.SB_Down->isEnabled());
    select(*form.LV_Selected, {"Code"});
    QTest::mouseClick(form.SB_Up, Qt::LeftButton);
    EXPECT_EQ(texts(*form.LB_Field), QStringList{"Code"});
    QTest::mouseClick(form.SB_UpAll, Qt::LeftButton);
    EXPECT_EQ(texts(*form.LB_Field), (QStringList{"Code", "Zip", "City"}));
    EXPECT_FALSE(form.SB_UpAll->isEnabled());

    // drops come only from the other list
    EXPECT_TRUE(form.AcceptsDropOnSelected(form.LB_Field));
    EXPECT_FALSE(form.AcceptsDropOnSelected(form.ED_ActiveTable));
    EXPECT_FALSE(form.AcceptsDropOnSelected(form.LV_Selected));
    EXPECT_TRUE(form.AcceptsDropOnFields(form.LV_Selected));
    EXPECT_FALSE(form.AcceptsDropOnFields(form.LB_Field));
    select(*form.LB_Field, {"Zip"});
    form.DroppedOnSelected(QPoint(5, 5));
    ASSERT_TRUE(form.pmScope->isVisible());
    form.miPrivate->trigger();
    form.pmScope->close();
    EXPECT_EQ(texts(*form.LV_Selected), QStringList{"Zip"});

    // Escape: the lists stay as they were
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.Choices.PrivateTableFields, (std::vector<QStringList>{{"Client", "Zip"}}));
}

TEST_F(FieldSelect, StaysWholeWithALargerFont) {
    vantu::testing::ScopedFontScale scale(1.25);
    TFFieldSelect form;
    form.Prepare("Client", 1, {"Code", "City"});
    EXPECT_EQ(vantu::testing::cutTexts(form), QStringList());
}

} // namespace
} // namespace vantu::tablestore::testing
