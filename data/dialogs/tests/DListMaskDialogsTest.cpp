// The value-list and mask dialogs: their cores as tables (the grid commands, the stored list
// and default, the option fields of the mask), the predefined masks typed key by key, the
// forms offscreen, and each kind through the field service into the public store and back.
#include "DataTestSupport.h"

#include "common/controls/MaskEdit.h"
#include "common/zErrorMg.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputValueList.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"
#include "data/DStorageIni.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DCustomized_Dg.h"
#include "data/dialogs/DProcess_Dg.h"
#include "data/dialogs/DValueList_Dg.h"
#include "platform/testing/FormFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Fixture over a store and a document in the test's home directory. A test either drives a dialog
// core directly through listCore or maskCore, or lets m_service open the real form, answers it
// through onDialog and reads the outcome back with storedField.
class ListMaskDialogs : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        m_service = std::make_unique<TSvrMngField>();
        // Binds the service to the two paths, so that a field marked public lands in the same file
        // that storedField reads.
        m_service->fieldManager().SetParamNewDoc(publicFile(), m_home.filePath("Label.dct"));
    }
    // Runs SetUp backwards: the service goes before the base fixture is torn down.
    void TearDown() override {
        m_service.reset();
        TDataTest::TearDown();
    }
    QString publicFile() const { return m_home.filePath("Public.dat"); }

    // A core over a field of its own, loaded as the form's show loads it.
    template <class Core> struct TMade {
        // The members are initialised in the order of their declaration: Holder takes the raw
        // pointer out of Owned, and C takes Holder, so Owned has to stay declared first and C
        // last.
        TMade(TSvrMngField& Service, std::unique_ptr<TField_Gen> Field)
            : Owned(std::move(Field)), Holder(Owned.get()), C(Service, dmUpdate, Holder) {
            C.Load();
        }
        // Ok can put a decorator in front of the field, as the counter test shows, so the holder's
        // head need not be the field made here. Owned therefore lets go without deleting, and the
        // base field is detached from whatever head the holder has now and deleted once.
        ~TMade() {
            Owned.release();
            if (Holder.GetField() != nullptr)
                delete Holder.GetField()->DetachBaseField();
        }
        std::unique_ptr<TField_Gen> Owned;
        TReloadField Holder;
        Core C;
    };
    // The core runs in update mode over a field that already has a name. Without arguments the
    // list and the default are empty, and the test fills Rows itself.
    std::unique_ptr<TMade<TValueListDlgCore>> listCore(const QStringList& List = {},
                                                       const QString& Default = {}) {
        auto field = std::make_unique<TFieldInputValueList>();
        field->Name = QStringLiteral("Colour");
        field->List = List;
        field->DefaultValue = Default;
        return std::make_unique<TMade<TValueListDlgCore>>(*m_service, std::move(field));
    }
    // The counterpart of listCore for masks; an empty mask leaves the core without one until a
    // test chooses or types it.
    std::unique_ptr<TMade<TCustomizedDlgCore>> maskCore(const QString& Mask = {}) {
        auto field = std::make_unique<TFieldInputCustom>();
        field->Name = QStringLiteral("Code");
        field->Mask = Mask;
        return std::make_unique<TMade<TCustomizedDlgCore>>(*m_service, std::move(field));
    }
    // The first field of the public store.
    TField_Gen* storedField() {
        // The result points into m_stored, and each call replaces that container. Pointers and
        // references taken from an earlier call, decorators and base fields included, dangle
        // afterwards. A store with no field or with several gives null.
        m_stored = std::make_unique<TOwnedFields>();
        TStorageIni().ReadPublicList(*m_stored, publicFile());
        return m_stored->Count() == 1 ? m_stored->GetField(0) : nullptr;
    }

    std::unique_ptr<TSvrMngField> m_service;
    std::unique_ptr<TOwnedFields> m_stored;
};

// Has to be called before the service call that opens the form, because that call returns once the
// form is closed. The zero timer fires in the form's own event loop, where the form is the active
// modal widget. The answer must close the form, or the service call goes on waiting.
template <class D> void onDialog(std::function<void(D&)> Answer) {
    QTimer::singleShot(0, [Answer] {
        auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
        // A failed assertion leaves the lambda alone, not the test, and Answer is then not run.
        ASSERT_NE(d, nullptr);
        Answer(*d);
    });
}

} // namespace

// One core goes through the whole table, so each step starts from the rows the step before it
// left; inserting or reordering a step changes what the later ones expect.
TEST_F(ListMaskDialogs, GridCommandsMoveTheValues) {
    auto made = listCore({"A", "B", "C"});
    TValueListDlgCore& core = made->C;
    struct {
        // A pointer to a member function, so that four commands with the same signature share one
        // table: each takes the row it acts on and returns the row to select next.
        int (TValueListDlgCore::*Command)(int);
        int Row;
        QStringList Rows;
        int Selected;
    } const steps[] = {
        {&TValueListDlgCore::MoveUp, 0, {"A", "B", "C"}, 0},   // the first stays
        {&TValueListDlgCore::MoveDown, 2, {"A", "B", "C"}, 2}, // the last stays
        {&TValueListDlgCore::MoveDown, 0, {"B", "A", "C"}, 1},
        {&TValueListDlgCore::MoveUp, 2, {"B", "C", "A"}, 1},
        {&TValueListDlgCore::Insert, 1, {"B", "", "C", "A"}, 1},
        {&TValueListDlgCore::Delete, 1, {"B", "C", "A"}, 1},
        {&TValueListDlgCore::Delete, 2, {"B", "C"}, 1},
        {&TValueListDlgCore::Delete, 0, {"C"}, 0},
        {&TValueListDlgCore::Delete, 0, {""}, 0}, // the only row is emptied
    };
    for (const auto& s : steps) {
        // The selection follows the moved value: moving row 2 of B, A, C up gives B, C, A and
        // selects row 1. After a deletion it keeps its index while a row remains there, and
        // otherwise falls back to the new last row, as when row 2 of three goes and row 1 is
        // selected.
        EXPECT_EQ((core.*s.Command)(s.Row), s.Selected);
        EXPECT_EQ(core.Rows, s.Rows);
    }
    // The table ended with one blank row, so the appended row gets index 1 and is selected, blank
    // like the first.
    EXPECT_EQ(core.Add(), 1);
    EXPECT_EQ(core.Rows, QStringList({"", ""}));
}

// Three scopes of the list's life: what Ok stores, what an edit does to the two choices, and what
// loading does with a default that matches no value.
TEST_F(ListMaskDialogs, TheListKeepsItsValuesAndItsDefault) {
    {
        // Empty rows and a lone blank are left out; with no default chosen the first value is it.
        auto made = listCore();
        made->C.Rows = {"Red", "", " ", "Blue"};
        // Rows was written directly, so the core has to be told; RowsEdited is what brings the
        // choices back in line with the rows.
        made->C.RowsEdited();
        // Cleared after RowsEdited and not before, since RowsEdited itself picks a first value as
        // default. This way Ok meets an empty choice and has to fall back to \"Red\" on its own.
        made->C.DefaultChoice.clear();
        ASSERT_TRUE(made->C.Ok());
        // Read through the holder, because Ok writes into the field there; the rows of the core
        // still include the blanks.
        auto& stored = fieldAs<TFieldInputValueList>(*made->Holder.GetField()->GetBaseField());
        EXPECT_EQ(stored.List, QStringList({"Red", "Blue"}));
        EXPECT_EQ(stored.DefaultValue, "Red");
    }
    {
        // Loaded: the default is selected; an edit brings the first value back.
        auto made = listCore({"A", "B"}, "B");
        EXPECT_EQ(made->C.Rows, QStringList({"A", "B"}));
        EXPECT_EQ(made->C.DefaultChoice, "B");
        // Overwrites the chosen default: the rows become A, C, and \"B\" is no longer among them.
        made->C.Rows[1] = "C";
        made->C.RowsEdited();
        EXPECT_EQ(made->C.DefaultChoice, "A");
        // The current choice behaves differently from the default. Once row 0 turns from A into Z,
        // the value it named is gone and it ends empty instead of moving to the first row.
        made->C.CurrentChoice = "A";
        made->C.Rows[0] = "Z";
        made->C.RowsEdited();
        EXPECT_EQ(made->C.CurrentChoice, "");
    }
    // A default no longer in the list is chosen no more.
    EXPECT_EQ(listCore({"A", "B"}, "Q")->C.DefaultChoice, "");
}

TEST_F(ListMaskDialogs, ValuesOver256CharactersAreRefused) {
    // The two lengths on either side of the limit: 256 characters are still taken, 257 are the
    // first refused.
    for (int length : {256, 257}) {
        m_messages.clear();
        // The log outlives a pass, so it is removed together with the recorded messages; what is
        // read below then comes from this length alone.
        QFile::remove(ErrorLogFileName());
        auto made = listCore();
        // The long value is the second row, after a valid one, so the check has to go past the
        // first row.
        made->C.Rows = {"A", QString(length, u'x')};
        made->C.RowsEdited();
        EXPECT_EQ(made->C.Ok(), length == 256) << length;
        if (length == 256) {
            EXPECT_TRUE(m_messages.records().empty());
            continue;
        }
        ASSERT_EQ(m_messages.records().size(), 1u);
        EXPECT_EQ(m_messages.records()[0].text,
                  "Character string is too long (256 characters maxi)");
        // A refusing core has no widgets; it names the control the form should focus.
        EXPECT_EQ(made->C.Focus.Control, "sgValueList");
        QFile log(ErrorLogFileName());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The refusal is logged besides being shown. The entry names the form's unit and its key
        // handler, although here the value came through Rows and no key was pressed.
        const QString entry = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(entry.contains("DValueList_Dg")) << entry.toStdString();
        EXPECT_TRUE(entry.contains("sgValueListKeyPress")) << entry.toStdString();
        EXPECT_TRUE(entry.contains("Character string is too long")) << entry.toStdString();
    }
}

// With the counter on, the default has to be made of the characters of Folio.Base. \"1A\" fails on
// its A, while \"12\" passes.
TEST_F(ListMaskDialogs, ACounterListTakesOnlyItsAlphabetAsDefault) {
    auto made = listCore({"12", "1A"});
    // Turns the field into a counter, which brings the alphabet check into play; the list was
    // loaded without it.
    made->C.V.UseCounter = true;
    made->C.Folio.Base = QStringLiteral("0123456789");
    made->C.DefaultChoice = "1A";
    EXPECT_FALSE(made->C.Ok());
    ASSERT_EQ(m_messages.records().size(), 1u);
    EXPECT_EQ(m_messages.records()[0].text,
              "Invalid character. Is a Counter value. Valid characters are : '0123456789'");
    EXPECT_EQ(made->C.Focus.Control, "cbDefaultValue");
    // The list still holds \"1A\" when Ok succeeds, so the alphabet binds the chosen values and
    // not the whole list.
    made->C.DefaultChoice = "12";
    made->C.CurrentChoice = "12";
    ASSERT_TRUE(made->C.Ok());
    // After Ok the head of the holder is the counter, with the value list as its base field. TMade
    // deletes by way of DetachBaseField for this reason.
    auto* counter = dynamic_cast<TFolioField*>(made->Holder.GetField());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentValue, "12");
}

// A mask has three parts between semicolons: the characters, 1 or 0 for keeping the literals in
// the value, and the character shown in open positions. A backslash makes the character after it a
// literal. The boxes rewrite the last two parts and leave the first alone.
TEST_F(ListMaskDialogs, TheMaskFollowsTheSpaceAndLiteralBoxes) {
    auto made = maskCore();
    TCustomizedDlgCore& core = made->C;
    EXPECT_EQ(core.Mask, "");
    EXPECT_EQ(core.SpaceCaract, "_"); // the field's
    core.SpaceChanged("/");
    EXPECT_EQ(core.Mask, ""); // no mask is no mask
    // "Net weight in kg" with "/" and literals: its blank becomes "/".
    core.MaskChosen(8);
    // NumMask is the index of the predefined entry, and -1 stands for a mask that was typed.
    EXPECT_EQ(core.NumMask, 8);
    EXPECT_EQ(core.Mask, "\\(\\3\\1\\0\\)0000 0000;1;/");
    EXPECT_EQ(core.SpaceCaract, "/");
    // Changes the middle part alone, from 1 to 0; the \"/\" chosen before stays.
    core.LiteralChanged(false);
    EXPECT_EQ(core.Mask, "\\(\\3\\1\\0\\)0000 0000;0;/");
    // A new space character keeps the flag.
    core.LiteralChanged(true);
    // Set after LiteralChanged, because a change of mask empties both values; set earlier, they
    // would be gone before SpaceChanged is tried.
    core.DefaultMasked = "(310)1234 5678";
    core.CurrentMasked = "(310)0000 0001";
    core.SpaceChanged("*");
    EXPECT_EQ(core.Mask, "\\(\\3\\1\\0\\)0000 0000;1;*");
    // ... and as any mask change, empties the values typed through the old mask.
    EXPECT_EQ(core.DefaultMasked, "");
    EXPECT_EQ(core.CurrentMasked, "");
    // A mask without option fields takes them from the boxes.
    core.MaskChosen(-1);
    // Typed without semicolons, the mask is completed from the boxes as they stand now, literals
    // on and \"*\" as space character, which gives \"LL-00;1;*\".
    core.MaskChanged("LL-00");
    EXPECT_EQ(core.Mask, "LL-00;1;*");
    EXPECT_EQ(core.NumMask, -1);
    ASSERT_TRUE(core.Ok());
    // Ok stores the flag and the space character in fields of their own besides the mask text, so
    // the three have to agree.
    auto& stored = fieldAs<TFieldInputCustom>(*made->Holder.GetField()->GetBaseField());
    EXPECT_EQ(stored.Mask, "LL-00;1;*");
    EXPECT_EQ(stored.NumMask, -1);
    EXPECT_EQ(stored.SpaceCaract, "*");
    EXPECT_TRUE(stored.LiteralCaract);
}

// Works out the value each predefined mask should give from its text, then types the same digits
// into a real edit and compares.
TEST_F(ListMaskDialogs, ThePredefinedMasksTakeTheirDigitsKeyByKey) {
    ASSERT_EQ(TCustomizedDlgCore::PredefinedMasks().size(), 24);
    EXPECT_EQ(TCustomizedDlgCore::MaskEntry(1),
              "EAN article code | | \\(\\0\\1\\)00 00000000000000;1;_");
    // The supply of digits for one mask. The loop below indexes it without a check, so a mask with
    // more than 22 open positions would read past the end.
    const QString digits = QStringLiteral("1234567890123456789012");
    for (int i = 0; i < 24; ++i) {
        const QString mask = TCustomizedDlgCore::PredefinedMasks().at(i).Mask;
        SCOPED_TRACE(mask.toStdString());
        // The value expected: the identifier's digits between brackets, then the typed digits
        // with the blank of the mask where it has one.
        const QString chars = mask.left(mask.indexOf(u';'));
        QString expected;
        qsizetype typed = 0;
        for (qsizetype k = 0; k < chars.size(); ++k) {
            // An escaped character is copied and its backslash dropped, a plain 0 takes the next
            // digit, and anything else is copied. So \(\3\1\0\)0000 0000 gives (310)1234 5678 with
            // eight digits typed. The escape has to be tested first, or the 0 of 310 would take a
            // digit.
            if (chars[k] == u'\\')
                expected += chars[++k];
            else if (chars[k] == u'0')
                expected += digits[typed++];
            else
                expected += chars[k];
        }
        TMaskEdit edit;
        edit.SetEditMask(mask);
        edit.show();
        edit.setFocus();
        // Types exactly the digits the mask has room for, then a 9 and an x too many; both must
        // leave the full value as it is.
        QTest::keyClicks(&edit, digits.left(typed) + QStringLiteral("9x"));
        EXPECT_EQ(edit.Value(), expected);
        EXPECT_TRUE(edit.core().IsComplete());
        // With no position open, the display has no space character left and equals the value,
        // literals included.
        EXPECT_EQ(edit.text(), expected);
    }
}

// Create, update and copy in turn on one store, each reading the file again afterwards, so a step
// builds on what the previous one saved.
TEST_F(ListMaskDialogs, ValueListRoundTripThroughThePublicStore) {
    onDialog<TValueListdlg>([](TValueListdlg& d) {
        EXPECT_EQ(d.windowTitle(), "\"Value List input\" properties");
        EXPECT_EQ(d.Pages->tabText(1), "Check");
        EXPECT_EQ(d.edName->text(), "Valuelist");
        // The default of a list is picked from cbDefaultValue, so the plain edit for it stays
        // hidden.
        EXPECT_FALSE(d.edDefaultValue->isVisible());
        d.edName->setText("Colour");
        d.rbPublic->setChecked(true);
        // A new list already has one row to write into.
        d.sgValueList->item(0, 0)->setText("A");
        QTest::keyClick(d.sgValueList, Qt::Key_Return); // a new row
        EXPECT_EQ(d.sgValueList->rowCount(), 2);
        // Setting the text of the cell is enough for the form to refill the combo boxes: both
        // values are there, and the first is the default.
        d.sgValueList->item(1, 0)->setText("B");
        EXPECT_EQ(d.cbDefaultValue->count(), 2);
        EXPECT_EQ(d.cbDefaultValue->currentText(), "A");
        d.cbDataCounter->setChecked(true);
        // The current value can be chosen once the field is a counter that runs automatically.
        d.rbAutomatic->setChecked(true);
        EXPECT_TRUE(d.edCurrentValueList->isEnabled());
        // Index 1 is \"B\", deliberately not the default \"A\", so that the two values cannot be
        // mistaken for each other in the store.
        d.edCurrentValueList->setCurrentIndex(1);
        d.cbValueInterpretation->setChecked(true);
        d.btOkClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    QString name;
    // The service answers 0 on success and writes the confirmed name back into the argument, which
    // went in empty.
    ASSERT_EQ(m_service->CreateField(name, ctValueList), 0);
    EXPECT_EQ(name, "Colour");
    // The head may be a decorator: the interpretation and the counter are asked for by kind, and
    // GetBaseField reaches the value list behind them.
    TField_Gen* head = storedField();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->HasDecorator(dkInterpretation));
    auto* counter = dynamic_cast<TFolioField*>(head->GetDecorator(dkCounter));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentValue, "B");
    EXPECT_EQ(counter->FolioMode, mfAutomatic);
    auto& base = fieldAs<TFieldInputValueList>(*head->GetBaseField());
    EXPECT_EQ(base.List, QStringList({"A", "B"}));
    EXPECT_EQ(base.DefaultValue, "A");

    // Reopened it shows the same; confirmed unchanged it stores the same.
    onDialog<TValueListdlg>([](TValueListdlg& d) {
        EXPECT_EQ(d.sgValueList->rowCount(), 2);
        EXPECT_EQ(d.sgValueList->item(1, 0)->text(), "B");
        EXPECT_EQ(d.cbDefaultValue->currentText(), "A");
        EXPECT_EQ(d.edCurrentValueList->currentText(), "B");
        EXPECT_TRUE(d.cbDataCounter->isChecked());
        d.btOkClick();
    });
    // Here the name is an input: it picks the field to reopen.
    name = "Colour";
    ASSERT_EQ(m_service->UpdateField(name), 0);
    // This call replaces m_stored, so counter and base from above must not be used any more.
    head = storedField();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(fieldAs<TFieldInputValueList>(*head->GetBaseField()).List, QStringList({"A", "B"}));
    EXPECT_EQ(dynamic_cast<TFolioField*>(head->GetDecorator(dkCounter))->CurrentValue, "B");

    // A copy under a new name holds the same list.
    onDialog<TValueListdlg>([](TValueListdlg& d) {
        d.edName->setText("Colour2");
        d.btOkClick();
    });
    name = "Colour";
    ASSERT_EQ(m_service->CopyField(name), 0);
    // Read into a list of its own, since storedField answers null as soon as the store holds two
    // fields.
    TOwnedFields all;
    TStorageIni().ReadPublicList(all, publicFile());
    ASSERT_EQ(all.Count(), 2);
    // Both are compared, so the original must have kept its list when the copy was made.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fieldAs<TFieldInputValueList>(*all.GetField(i)->GetBaseField()).List,
                  QStringList({"A", "B"}));
}

// The same three operations for a mask. The update also turns the literals off, and the copy then
// has to carry the changed mask.
TEST_F(ListMaskDialogs, MaskRoundTripThroughThePublicStore) {
    onDialog<TCustomizedDlg>([](TCustomizedDlg& d) {
        EXPECT_EQ(d.windowTitle(), "\"Mask Edit input\" properties");
        EXPECT_EQ(d.edName->text(), "MaskEdit");
        d.edName->setText("Weight");
        d.rbPublic->setChecked(true);
        EXPECT_EQ(d.edSpaceCaract->text(), "_");
        d.edSpaceCaract->setFocus();
        // The old character is selected first, so that the typed \"/\" replaces it.
        d.edSpaceCaract->selectAll();
        QTest::keyClicks(d.edSpaceCaract, "/");
        EXPECT_EQ(d.edMask->text(), "");
        d.lbxMask->setCurrentRow(8);
        EXPECT_EQ(d.edMask->text(), "\\(\\3\\1\\0\\)0000 0000;1;/");
        // The test line shows the literals with the new space character in each open position.
        EXPECT_EQ(d.edMaskTest->text(), "(310)//// ////");
        d.meDefaultValue->setFocus();
        QTest::keyClicks(d.meDefaultValue, "12345678");
        d.cbDataCounter->setChecked(true);
        d.rbAutomatic->setChecked(true);
        EXPECT_TRUE(d.edCurrentValueMask->isEnabled());
        // Given without the blank of the mask; the form puts it in, and the store later holds
        // \"(310)0000 0001\".
        d.edCurrentValueMask->SetValue("(310)00000001");
        d.cbValueInterpretation->setChecked(true);
        d.btOkClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    QString name;
    ASSERT_EQ(m_service->CreateField(name, ctCustomed), 0);
    TField_Gen* head = storedField();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->HasDecorator(dkInterpretation));
    auto* counter = dynamic_cast<TFolioField*>(head->GetDecorator(dkCounter));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentValue, "(310)0000 0001") << counter->CurrentValue.toStdString();
    auto& base = fieldAs<TFieldInputCustom>(*head->GetBaseField());
    EXPECT_EQ(base.Mask, "\\(\\3\\1\\0\\)0000 0000;1;/");
    // The public store keeps no entry number: a predefined mask comes back as typed.
    EXPECT_EQ(base.SpaceCaract, "/");
    EXPECT_TRUE(base.LiteralCaract);
    EXPECT_EQ(base.DefaultValue, "(310)1234 5678");

    onDialog<TCustomizedDlg>([](TCustomizedDlg& d) {
        EXPECT_TRUE(d.lbxMask->selectedItems().isEmpty());
        EXPECT_EQ(d.edMask->text(), "\\(\\3\\1\\0\\)0000 0000;1;/");
        EXPECT_EQ(d.meDefaultValue->Value(), "(310)1234 5678");
        EXPECT_EQ(d.edCurrentValueMask->Value(), "(310)0000 0001");
        // Without the literals in the value.
        d.cbLiteralCaract->click();
        EXPECT_EQ(d.edMask->text(), "\\(\\3\\1\\0\\)0000 0000;0;/");
        // One blank for each of the eight open positions: neither the literals nor the \"/\" shown
        // on screen are part of the value.
        EXPECT_EQ(d.meDefaultValue->Value(), "        ");
        d.meDefaultValue->setFocus();
        QTest::keyClicks(d.meDefaultValue, "87654321");
        d.btOkClick();
    });
    name = "Weight";
    ASSERT_EQ(m_service->UpdateField(name), 0);
    head = storedField();
    ASSERT_NE(head, nullptr);
    auto& updated = fieldAs<TFieldInputCustom>(*head->GetBaseField());
    EXPECT_EQ(updated.Mask, "\\(\\3\\1\\0\\)0000 0000;0;/");
    EXPECT_FALSE(updated.LiteralCaract);
    // Only the typed digits are stored, without the (310) and the blank that the first version of
    // the field held.
    EXPECT_EQ(updated.DefaultValue, "87654321");

    onDialog<TCustomizedDlg>([](TCustomizedDlg& d) {
        d.edName->setText("Weight2");
        d.btOkClick();
    });
    name = "Weight";
    ASSERT_EQ(m_service->CopyField(name), 0);
    TOwnedFields all;
    TStorageIni().ReadPublicList(all, publicFile());
    ASSERT_EQ(all.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fieldAs<TFieldInputCustom>(*all.GetField(i)->GetBaseField()).Mask,
                  "\\(\\3\\1\\0\\)0000 0000;0;/");
}

TEST_F(ListMaskDialogs, TheFormsStayWhole) {
    auto list = std::make_unique<TFieldInputValueList>();
    list->Name = "Colour";
    list->List = QStringList{"Red", "Green"};
    // The holders are given raw pointers and the dialogs are not confirmed here, so the unique
    // pointers go on owning both fields.
    TReloadField listHolder(list.get());
    auto mask = std::make_unique<TFieldInputCustom>();
    mask->Name = "Code";
    mask->Mask = "\\(\\0\\1\\)00 00000000000000;1;_";
    TReloadField maskHolder(mask.get());
    // Has to stand before the dialogs, so that they are built and measured with the larger font;
    // it lasts until the end of the test.
    vantu::testing::ScopedFontScale scale(1.25);
    TValueListdlg listDialog(*m_service, dmUpdate, listHolder);
    // Joined into one string, so that a failure prints the texts that no longer fit.
    EXPECT_EQ(vantu::testing::cutTexts(listDialog).join(u'\n').toStdString(), "");
    TCustomizedDlg maskDialog(*m_service, dmUpdate, maskHolder);
    EXPECT_EQ(vantu::testing::cutTexts(maskDialog).join(u'\n').toStdString(), "");
    EXPECT_EQ(maskDialog.edMaskTest->text().toStdString(), "(01)__ ______________");
}

TEST(DataStatus, TheFormCountsAndStaysWhole) {
    vantu::testing::ScopedFontScale scale(1.25);
    TProcessForm form;
    EXPECT_EQ(form.windowTitle(), "Data Status");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    // A lower bound and not an exact size, since the form may grow with the scaled font.
    EXPECT_GE(form.width(), 155);
    EXPECT_GE(form.height(), 39);
    for (int i = 0; i < 1234; ++i)
        form.StepLabel();
    EXPECT_EQ(form.text(), "Write Label : 1234");
    // Measured after the counting, when the label carries a number of four digits.
    EXPECT_EQ(vantu::testing::cutTexts(form).join(u'\n').toStdString(), "");
}
