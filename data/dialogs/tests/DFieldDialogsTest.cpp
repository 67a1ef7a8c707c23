// The launcher, the base dialog and the free-input dialog: the cores as tables (names, the
// decorators, the checks of OK), the forms offscreen, and the field service running the real
// dialogs through its launcher and storing what they confirm.
#include "DataTestSupport.h"

#include "common/zDictionary.h"
#include "common/zUtils.h"
#include "data/DFieldInputStandard.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"
#include "data/DStorageIni.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DCustomized_Dg.h"
#include "data/dialogs/DFolioAdvanced_Dg.h"
#include "data/dialogs/DFormatDesign_Dg.h"
#include "data/dialogs/DFormula_Dg.h"
#include "data/dialogs/DInput_Dg.h"
#include "data/dialogs/DRecord_Dg.h"
#include "data/dialogs/DSystemDt_Dg.h"
#include "data/dialogs/DValueList_Dg.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/Peer.h"
#include "platform/text/FormatSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// The caller owns the returned field. Tests that give it to the manager or to a field list call
// release(), while tests that keep it pass only a raw pointer to a TReloadField.
std::unique_ptr<TFieldInputStandard> input(const QString& Name, TRange Range) {
    auto field = std::make_unique<TFieldInputStandard>();
    field->Name = Name;
    field->Range = Range;
    return field;
}

// Each test gets a new field service whose manager is given a public store and a private document,
// both in the test's own home directory. Tests work at two levels: on a bare TInputDlgCore through
// core(), with no form, or through the service, which opens the real modal dialog that onDialog
// answers.
class FieldDialogs : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        m_service = std::make_unique<TSvrMngField>();
        // The manager gets both file names before a test adds a field. The document name is what
        // makes private fields possible: WithoutADocumentOnlyPublicFields clears it to get the
        // other case.
        m_service->fieldManager().SetParamNewDoc(publicFile(), m_home.filePath("Label.dct"));
    }
    void TearDown() override {
        // The service goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        m_service.reset();
        TDataTest::TearDown();
    }
    QString publicFile() const { return m_home.filePath("Public.dat"); }
    TFieldMg& manager() { return m_service->fieldManager(); }
    // A core on a fresh free-input field of its own.
    struct TNewCore {
        // The initialisers depend on each other: Holder takes the raw pointer out of Owned, and
        // Core works on Holder. Load then fills the values a test reads or changes, so a new
        // TNewCore is in the state of a dialog just opened.
        TNewCore(TSvrMngField& Service, uint8_t Mode, std::unique_ptr<TField_Gen> Field)
            : Owned(std::move(Field)), Holder(Owned.get()), Core(Service, Mode, Holder) {
            Core.Load();
        }
        // After a successful Ok the holder's head may be a decorator around the field Owned
        // started with. Owned therefore gives up its pointer first and the field is freed through
        // the holder; otherwise the same field could be deleted twice. A test that moves the chain
        // to another holder must put the final head back into Holder.
        ~TNewCore() {
            Owned.release();
            if (Holder.GetField() != nullptr)
                delete Holder.GetField()->DetachBaseField();
        }
        // The declaration order is the construction order, so these three members must not be
        // rearranged: Holder needs Owned, and Core needs Holder.
        std::unique_ptr<TField_Gen> Owned;
        TReloadField Holder;
        TInputDlgCore Core;
    };
    // With no arguments this is a new, private field without a name, for which Load proposes one.
    // The object is made on the heap so that Holder keeps its address for as long as Core works on
    // it.
    std::unique_ptr<TNewCore> core(uint8_t Mode = dmCreate, const QString& Name = QString()) {
        return std::make_unique<TNewCore>(*m_service, Mode, input(Name, rPrivate));
    }

    std::unique_ptr<TSvrMngField> m_service;
};

// Runs Answer on the modal dialog the launcher opens next.
template <class D> void onDialog(std::function<void(D&)> Answer) {
    // The zero timer fires only once an event loop runs, which here is the loop of the modal
    // dialog. So onDialog must be called before the blocking call that opens the dialog. Answer is
    // captured by copy because onDialog has returned by the time it runs.
    QTimer::singleShot(0, [Answer] {
        // The cast checks the dialog's class too: if the launcher opened another kind of dialog,
        // or none, the pointer is null and the test fails.
        auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        Answer(*d);
    });
}

} // namespace

// The second proposal has to avoid a public "FreeInput" and a private "freeinput01", so the search
// covers both ranges and ignores case, and the first free name is "FreeInput02". A kind that only
// decorates, such as ctFolio, has an empty name base.
TEST_F(FieldDialogs, NewFieldsAreProposedAFreeName) {
    EXPECT_EQ(core()->Core.V.Name, "FreeInput");
    manager().AddField(input("FreeInput", rPublic).release());
    manager().AddField(input("freeinput01", rPrivate).release());
    EXPECT_EQ(core()->Core.V.Name, "FreeInput02");
    EXPECT_EQ(defaultNameBase(ctCustomed), "MaskEdit");
    EXPECT_EQ(defaultNameBase(ctFolio), "");
}

// Each row opens a private field called Old in the given mode, types Name, picks the range and
// presses OK. "Lot" is taken in the private range and "Shared" in the public one, so "LOT" is
// refused as private while "Lot" is accepted as public.
TEST_F(FieldDialogs, NameRulesByMode) {
    manager().AddField(input("Lot", rPrivate).release());
    manager().AddField(input("Shared", rPublic).release());
    struct {
        uint8_t Mode;
        QString Old, Name;
        bool Public;
        bool Ok;
        // An empty text means that no message may appear, even on a refusal: the dmConsultFormula
        // row is refused silently.
        QString Message; // what the refusal shows (start of it)
        // Compared only in rows that are accepted. It differs from the typed name where OK
        // rewrites it, as "@qty" becomes "@QTY".
        QString Stored;
    } const cases[] = {
        {dmCreate, "", "@qty", false, true, "", "@QTY"},
        {dmCreate, "", "Batch_1.a", false, true, "", "Batch_1.a"},
        {dmCreate, "", "1abc", false, false, "First character of field name", ""},
        {dmCreate, "", "$x", false, false, "First character of field name", ""},
        {dmCreate, "", " x", false, false, "Valid characters", ""},
        {dmCreate, "", "a#b", false, false, "Valid characters", ""},
        // names of any script, as they are kept everywhere else
        {dmCreate, "", QString::fromUtf8("Ilość"), false, true, "", QString::fromUtf8("Ilość")},
        {dmCreate, "", QString::fromUtf8("Ilość_szt"), false, true, "",
         QString::fromUtf8("Ilość_szt")},
        {dmCreate, "", QString::fromUtf8("Цена"), true, true, "", QString::fromUtf8("Цена")},
        {dmCreate, "", QString::fromUtf8("數量"), false, true, "", QString::fromUtf8("數量")},
        {dmCreate, "", QString::fromUtf8("٣x"), false, false, "First character of field name", ""},
        {dmCreate, "", "a\\b", false, false, "Valid characters", ""},
        {dmCreate, "", "", false, false, "Please modify the name", ""},
        {dmCreate, "", "LOT", false, false, "Already exists a variable field of same range", ""},
        {dmCreate, "", "Lot", true, true, "", "Lot"}, // the other range
        {dmCopy, "Shared", "shared", true, false, "Already exists", ""},
        {dmUpdate, "1bad", "1bad", false, true, "", "1bad"}, // unchanged: not checked
        {dmUpdate, "Old", "1bad", false, false, "First character", ""},
        {dmConsult, "1bad", "1bad", false, true, "", "1bad"},
        {dmConsultFormula, "Old", "New", false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString() + " mode " + std::to_string(c.Mode));
        m_messages.clear();
        // The field carries the old name before Load runs, which lets an update tell an unchanged
        // name from a new one: "1bad" passes when it was already "1bad" and is refused when it
        // replaces "Old".
        auto made = std::make_unique<TNewCore>(*m_service, c.Mode, input(c.Old, rPrivate));
        TInputDlgCore& dlg = made->Core;
        dlg.V.Name = c.Name;
        dlg.V.Public = c.Public;
        EXPECT_EQ(dlg.Ok(), c.Ok);
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(m_messages.records().empty());
        } else {
            // A refusal stops at one message, and the focus goes to the name box so that the user
            // can correct it there.
            ASSERT_EQ(m_messages.records().size(), 1u);
            EXPECT_TRUE(m_messages.records()[0].text.startsWith(c.Message))
                << m_messages.records()[0].text.toStdString();
            EXPECT_EQ(dlg.Focus.Control, "edName");
        }
        // An accepted name is read from the base field, as the head could be a decorator. After a
        // refusal the holder must still point to the very field it was given, so a failed OK
        // replaces nothing.
        if (c.Ok)
            EXPECT_EQ(made->Holder.GetField()->GetBaseField()->Name, c.Stored);
        else
            EXPECT_EQ(made->Holder.GetField(), made->Owned.get());
    }
    // The refused characters are named in words.
    for (const auto& [name, named] : {std::pair{"a b", "Space"}, std::pair{"a\\b", "Backslash"},
                                      std::pair{"Ilo\xc5\x9b\xc4\x87 szt", "Space"}}) {
        SCOPED_TRACE(name);
        m_messages.clear();
        auto spaced = core();
        // The third name has two accented letters in front of its space. The message must still
        // end with "Space", which shows that the letters pass and that the check works on
        // characters, not on UTF-8 bytes.
        spaced->Core.V.Name = QString::fromUtf8(name);
        EXPECT_FALSE(spaced->Core.Ok());
        ASSERT_EQ(m_messages.records().size(), 1u);
        EXPECT_TRUE(
            m_messages.records()[0].text.endsWith(QStringLiteral("Invalid character : ") + named))
            << m_messages.records()[0].text.toStdString();
    }
}

// With an empty document name there is nowhere to keep a private field. Opening the private field
// "Kept" already turns it public, in the field itself and before any OK, and the choice of private
// is disabled.
TEST_F(FieldDialogs, WithoutADocumentOnlyPublicFields) {
    manager().SetParamNewDoc(publicFile(), QString());
    auto made = std::make_unique<TNewCore>(*m_service, dmUpdate, input("Kept", rPrivate));
    EXPECT_TRUE(made->Core.V.Public);
    EXPECT_FALSE(made->Core.V.PrivateEnabled);
    EXPECT_EQ(made->Owned->Range, rPublic);
}

// Follows one field through four cores and checks the nesting of its decorators. When both are
// switched on in one OK the counter is put on first, so the chain is interpretation, counter,
// plain field. When they are added in separate updates, the later one ends up outside.
TEST_F(FieldDialogs, DecoratorsWrapInTheOrderTheyAreAdded) {
    auto made = core();
    TInputDlgCore& dlg = made->Core;
    dlg.V.Name = "Serial";
    dlg.V.UseCounter = true;
    dlg.V.Interpretation = true;
    ASSERT_TRUE(dlg.Ok());
    TField_Gen* head = made->Holder.GetField();
    ASSERT_NE(dynamic_cast<TInterpretationField*>(head), nullptr);
    // GetDecorateField goes one step inwards, from the interpretation to the counter; the same
    // call on the counter must then give the original field object, which was wrapped and not
    // copied.
    auto* counter =
        dynamic_cast<TFolioField*>(static_cast<TDecorate_Gen*>(head)->GetDecorateField());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetDecorateField(), made->Owned.get());
    EXPECT_EQ(counter->Name, "Serial");

    // Both taken off again: the plain field is the head.
    made->Owned.release();
    // Owned held the inner field, which now sits inside the chain. It takes over the head instead,
    // so that the chain has a single owner while the next core works on it.
    made->Owned.reset(head);
    TReloadField again(head);
    TInputDlgCore second(*m_service, dmUpdate, again);
    second.Load();
    // Load sets both flags from the decorators it finds in the chain; clearing them and pressing
    // OK is what takes the decorators off.
    EXPECT_TRUE(second.V.UseCounter);
    EXPECT_TRUE(second.V.Interpretation);
    second.V.UseCounter = false;
    second.V.Interpretation = false;
    ASSERT_TRUE(second.Ok());
    TField_Gen* plain = again.GetField();
    EXPECT_NE(dynamic_cast<TFieldInputStandard*>(plain), nullptr);
    made->Owned.release();
    made->Owned.reset(plain);
    // The destructor of TNewCore frees through Holder, which still points to the interpretation
    // that was just taken off. It has to follow the chain to its new head.
    made->Holder.SetField(plain);

    // An interpretation first, a counter later: the counter is outermost.
    TReloadField third(plain);
    // This update adds only the interpretation. The next core loads that chain and adds the
    // counter, which wraps what is already there, so the order is the opposite of the one at the
    // start of the test.
    TInputDlgCore withInterpretation(*m_service, dmUpdate, third);
    withInterpretation.Load();
    withInterpretation.V.Interpretation = true;
    ASSERT_TRUE(withInterpretation.Ok());
    TReloadField fourth(third.GetField());
    TInputDlgCore withCounter(*m_service, dmUpdate, fourth);
    withCounter.Load();
    withCounter.V.UseCounter = true;
    ASSERT_TRUE(withCounter.Ok());
    EXPECT_NE(dynamic_cast<TFolioField*>(fourth.GetField()), nullptr);
    EXPECT_TRUE(fourth.GetField()->HasDecorator(dkInterpretation));
    made->Owned.release();
    // The final chain was built through other holders, so it is handed back here for the
    // destructor to free.
    made->Holder.SetField(fourth.GetField());
}

// Calls LimitFailures on filled-in values and compares the numbered lines. Equal limits are valid,
// an empty default value is not checked, and a wrong pair of limits does not stop the check of the
// default: limits 6 and 5 with "abc" give two lines.
TEST_F(FieldDialogs, LimitChecksListTheirFailuresNumbered) {
    struct {
        TInputChars Chars;
        // Chooses the pair of limits that counts: true checks values, false checks the length of
        // the text.
        bool CheckValue;
        bool MinOn, MaxOn;
        // The numeric type compares these numbers; the other type in the table compares the texts
        // below as strings, where upper case comes before lower case.
        double SpinMin, SpinMax;
        QString TextMin, TextMax;
        // With 3 and 2 and the default "ab" there are two failures: the limits are in the wrong
        // order, and two characters are fewer than 3. The maximum of 2 is met and adds no line. A
        // maximum of 0 sets no limit, so "abcdef" passes.
        int MinLen, MaxLen;
        QString Default;
        QStringList Lines;
    } const cases[] = {
        {TInputChars::Numeric, true, true, true, 5, 5, "", "", 0, 0, "", {}},
        {TInputChars::Numeric,
         true,
         true,
         true,
         6,
         5,
         "",
         "",
         0,
         0,
         "",
         {"1) Maxi value must be greater than mini value"}},
        {TInputChars::Numeric,
         true,
         true,
         true,
         6,
         5,
         "",
         "",
         0,
         0,
         "abc",
         {"1) Maxi value must be greater than mini value",
          "2) Default value: Value is not numeric"}},
        {TInputChars::Numeric,
         true,
         true,
         true,
         2,
         9,
         "",
         "",
         0,
         0,
         "1.5",
         {"1) Default value must be >= to  2"}},
        {TInputChars::Numeric,
         true,
         false,
         true,
         2,
         9,
         "",
         "",
         0,
         0,
         "10",
         {"1) Default value must be <= to  9"}},
        {TInputChars::All,
         true,
         true,
         true,
         0,
         0,
         "B",
         "A",
         0,
         0,
         "",
         {"1) Maxi value must be greater than mini value"}},
        {TInputChars::All, true, true, true, 0, 0, "B", "a", 0, 0, "Z", {}}, // "a" sorts after "Z"
        {TInputChars::All,
         true,
         true,
         false,
         0,
         0,
         "B",
         "",
         0,
         0,
         "A",
         {"1) Default value must be >= to B"}},
        {TInputChars::All,
         false,
         true,
         true,
         0,
         0,
         "",
         "",
         3,
         2,
         "ab",
         {"1) Maxi length must be greater than mini length ", "2) Mimimum Length : 3"}},
        {TInputChars::All, false, false, true, 0, 0, "", "", 0, 0, "abcdef", {}}, // max 0
        {TInputChars::Numeric,
         false,
         true,
         true,
         0,
         0,
         "",
         "",
         1,
         2,
         "123",
         {"1) Maximum Length : 2"}},
    };
    for (const auto& c : cases) {
        auto made = core();
        TInputDlgCore& dlg = made->Core;
        dlg.C.Chars = c.Chars;
        dlg.C.CheckValue = c.CheckValue;
        // One flag of the row switches both the value limit and the length limit. CheckValue alone
        // then decides which is used, so a failure from the wrong pair would show up as an extra
        // line.
        dlg.C.MinValueOn = dlg.C.MinLengthOn = c.MinOn;
        dlg.C.MaxValueOn = dlg.C.MaxLengthOn = c.MaxOn;
        dlg.C.SpinMin = c.SpinMin;
        dlg.C.SpinMax = c.SpinMax;
        dlg.C.TextMin = c.TextMin;
        dlg.C.TextMax = c.TextMax;
        dlg.C.MinLength = c.MinLen;
        dlg.C.MaxLength = c.MaxLen;
        dlg.V.DefaultValue = c.Default;
        EXPECT_EQ(dlg.LimitFailures(), c.Lines) << c.Default.toStdString();
    }
}

TEST_F(FieldDialogs, NumbersFollowTheDecimalSeparator) {
    TFormatSettings& settings = defaultFormatSettings();
    // The format settings are shared by the whole process, and the last pass leaves a comma in
    // them. The old separator is put back at the end because other tests write numbers with a
    // point, such as "-12.5".
    const QChar kept = settings.DecimalSeparator;
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        settings.DecimalSeparator = separator;
        auto made = core();
        TInputDlgCore& dlg = made->Core;
        dlg.V.Name = "Weight";
        dlg.C.Chars = TInputChars::Numeric;
        dlg.C.MinValueOn = true;
        // The limit is a number here but is stored as text with the current separator: 1.5 becomes
        // "1,5" under a comma. The default "2,5" passes only if it is read with that same
        // separator and then compared as 2.5 >= 1.5.
        dlg.C.SpinMin = 1.5;
        dlg.V.DefaultValue = QStringLiteral("2") + separator + QStringLiteral("5");
        EXPECT_TRUE(dlg.Ok()) << QString(separator).toStdString();
        auto& stored = fieldAs<TFieldInputStandard>(*made->Holder.GetField());
        EXPECT_EQ(stored.MinValue, QStringLiteral("1") + separator + QStringLiteral("5"));
        // One limit switched on is enough to store the field as limited by value.
        EXPECT_EQ(stored.LimitValidation, tlValueLimit);
        EXPECT_EQ(stored.CaractType, tfistdNumeric);
    }
    settings.DecimalSeparator = kept;
}

TEST_F(FieldDialogs, ACounterChecksItsStartAndDropsTheLimits) {
    auto made = core();
    TInputDlgCore& dlg = made->Core;
    dlg.V.Name = "Count";
    dlg.C.Chars = TInputChars::Numeric;
    // The counter takes its alphabet from the character type, so the type has to be set before
    // this call.
    dlg.CounterChanged(true);
    EXPECT_EQ(dlg.Folio.BaseType, btNumeric);
    EXPECT_EQ(dlg.Folio.Base, "0123456789");
    // This limit would normally be stored with the field. Since the counter is on, the accepted
    // field must end with tlNoLimit instead.
    dlg.C.MinValueOn = true;
    dlg.C.SpinMin = 5;
    dlg.V.Automatic = true;
    // "1.5" would do as numeric input but not as the start of a counter. The refusal names the
    // counter page and its box, so the form knows which page to bring forward.
    dlg.V.CurrentValue = "1.5";
    EXPECT_FALSE(dlg.Ok());
    EXPECT_EQ(dlg.Focus.Page, TDlgPage::Counter);
    EXPECT_EQ(dlg.Focus.Control, "edCurrentValue");
    dlg.V.CurrentValue = "15";
    dlg.V.Digits = 4;
    ASSERT_TRUE(dlg.Ok());
    auto* counter = dynamic_cast<TFolioField*>(made->Holder.GetField());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentValue, "15");
    EXPECT_EQ(counter->FolioMode, mfAutomatic);
    EXPECT_EQ(counter->Folio->NbDigit, 4);
    EXPECT_EQ(counter->Folio->BaseType, btNumeric);
    EXPECT_EQ(fieldAs<TFieldInputStandard>(*counter->GetBaseField()).LimitValidation, tlNoLimit);

    // Alphabetic input gives an alphabetic counter; a loaded counter keeps its own alphabet.
    dlg.C.Chars = TInputChars::Alphabetic;
    // This changes only the dialog's own counter settings, as no OK follows. The core loaded next
    // reads the stored counter and still finds digits, although its sibling has just switched to
    // letters.
    dlg.CounterChanged(true);
    EXPECT_EQ(dlg.Folio.Base, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    TReloadField again(made->Holder.GetField());
    TInputDlgCore reloaded(*m_service, dmUpdate, again);
    reloaded.Load();
    EXPECT_EQ(reloaded.Folio.BaseType, btNumeric);
    EXPECT_TRUE(reloaded.V.Automatic);
    EXPECT_EQ(reloaded.V.Digits, 4);
}

TEST_F(FieldDialogs, DefaultValueCharactersByChoice) {
    struct {
        TInputChars Chars;
        // The interpretation lifts the character check on the default value: the path with its
        // colon, backslashes and point is accepted, while a plain "a.b" is refused.
        bool Interpretation;
        QString Default;
        bool Ok;
    } const cases[] = {
        {TInputChars::All, false, "Ab 1_-", true},
        {TInputChars::All, false, "a.b", false},
        {TInputChars::All, false, QString::fromUtf8("caf\xc3\xa9"), false},
        {TInputChars::All, true, "C:\\pics\\a.png", true},
        {TInputChars::Alphabetic, false, "abc1", false},
        {TInputChars::Numeric, false, "-12.5", true},
    };
    for (const auto& c : cases) {
        auto made = core();
        made->Core.V.Name = "Text";
        made->Core.C.Chars = c.Chars;
        made->Core.V.Interpretation = c.Interpretation;
        made->Core.V.DefaultValue = c.Default;
        EXPECT_EQ(made->Core.Ok(), c.Ok) << c.Default.toStdString();
        if (!c.Ok) {
            EXPECT_EQ(made->Core.Focus.Control, "edDefaultValue");
        }
    }
}

// Counter and interpretation are decorators without a dialog of their own, and 0 is no kind. The
// holder has a valid field, so the refusal comes from the kind alone, and no window may have been
// created on the way.
TEST_F(FieldDialogs, TheLauncherOpensOnlyTheDialogsOfFieldKinds) {
    auto field = input("X", rPrivate);
    TReloadField holder(field.get());
    for (uint8_t kind : {uint8_t(ctFolio), uint8_t(ctInterpretation), uint8_t(0)})
        EXPECT_FALSE(TIntDLG(dmCreate).CallDlg(kind, holder, *m_service));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

TEST_F(FieldDialogs, CreateFieldStoresWhatTheDialogConfirms) {
    // Queued before CreateField, which blocks in the modal dialog until btOkClick accepts it.
    onDialog<TInputDlg>([](TInputDlg& d) {
        EXPECT_EQ(d.windowTitle(), "\"Free input\" properties");
        EXPECT_EQ(d.Pages->tabText(1), "Check");
        EXPECT_EQ(d.edName->text(), "FreeInput");
        d.edName->setText("Serial");
        d.edprompt->setText("Serial number");
        // The public range sends the field to the public store, which is the file read back below.
        d.rbPublic->setChecked(true);
        d.edDefaultValue->setText("7");
        // The numeric type is chosen before the counter is switched on, because the counter then
        // gets the digits as its alphabet.
        d.rbNumeric->click();
        d.cbDataCounter->setChecked(true);
        // Despite its name this box holds the number of digits: the 5 comes back as NbDigit of the
        // stored counter.
        d.spIncrement->setValue(5);
        d.rbAutomatic->setChecked(true);
        d.edCurrentValue->setText("100");
        d.cbPrefix->setChecked(true);
        d.edPrefix->setText("SN");
        d.cbValueInterpretation->setChecked(true);
        d.btOkClick();
    });
    QString name;
    // The result is 0 when the dialog was confirmed and 1 when it was cancelled, as the copy at
    // the end shows. The chosen name comes back through the argument.
    ASSERT_EQ(m_service->CreateField(name, ctStandard), 0);
    EXPECT_EQ(name, "Serial");

    // Read back from the public store.
    TOwnedFields stored;
    // A separate storage object reads the file itself, so the checks see what was written and not
    // what the manager holds in memory.
    TStorageIni().ReadPublicList(stored, publicFile());
    ASSERT_EQ(stored.Count(), 1);
    TField_Gen* head = stored.GetField(0);
    auto* interpretation = dynamic_cast<TInterpretationField*>(head);
    ASSERT_NE(interpretation, nullptr);
    // The form was only told to use an interpretation, not which one, so tiFile is the kind it
    // picks by itself.
    EXPECT_EQ(interpretation->ValueInterpretation, tiFile);
    // GetDecorator searches the chain from the head, so the counter is found although the
    // interpretation lies outside it.
    auto* counter = dynamic_cast<TFolioField*>(head->GetDecorator(dkCounter));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentValue, "100");
    EXPECT_EQ(counter->Folio->NbDigit, 5);
    EXPECT_EQ(counter->Folio->Base, "0123456789");
    auto& base = fieldAs<TFieldInputStandard>(*head->GetBaseField());
    EXPECT_EQ(base.Name, "Serial");
    EXPECT_EQ(base.Prompt, "Serial number");
    EXPECT_EQ(base.Prefix, "SN");
    EXPECT_EQ(base.DefaultValue, "7");
    EXPECT_EQ(base.CaractType, tfistdNumeric);
    EXPECT_EQ(base.LimitValidation, tlNoLimit);

    // Reopened for an update the form shows it all; the counter is taken off.
    onDialog<TInputDlg>([](TInputDlg& d) {
        EXPECT_EQ(d.edName->text(), "Serial");
        EXPECT_TRUE(d.rbNumeric->isChecked());
        EXPECT_TRUE(d.cbDataCounter->isChecked());
        EXPECT_EQ(d.spIncrement->value(), 5);
        EXPECT_EQ(d.edCurrentValue->text(), "100");
        EXPECT_TRUE(d.cbValueInterpretation->isChecked());
        // Only the counter is removed; the interpretation around the same field must survive the
        // update.
        d.cbDataCounter->setChecked(false);
        d.btOkClick();
    });
    name = "Serial";
    ASSERT_EQ(m_service->UpdateField(name), 0);
    TOwnedFields updated;
    TStorageIni().ReadPublicList(updated, publicFile());
    ASSERT_EQ(updated.Count(), 1);
    EXPECT_FALSE(updated.GetField(0)->HasDecorator(dkCounter));
    EXPECT_TRUE(updated.GetField(0)->HasDecorator(dkInterpretation));

    // A copy cancelled adds nothing.
    onDialog<TInputDlg>([](TInputDlg& d) { d.reject(); });
    name = "Serial";
    EXPECT_EQ(m_service->CopyField(name), 1);
}

// The update dialog of a public counter stays open while a print job in another process takes
// ten values and another program stores a variable. OK changes only this variable in the store
// as it is then: the job's 110 and the added variable stay, unless the user typed another
// value. The dialog used to write back the whole list it had read, with 100 and without the
// added variable.
TEST_F(FieldDialogs, AnUpdateConfirmedAfterAnotherProcessPrinted) {
    struct {
        QString Typed;
        QString Stored;
    } const cases[] = {{"", "110"}, {"500", "500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        {
            // The store is written anew for each case, so the second one also starts at 100 and
            // without the variable "Added".
            TOwnedFields fields;
            auto counter = std::make_unique<TFolioField>();
            counter->Decorate(input("Serial", rPublic));
            counter->Folio->BaseType = btNumeric;
            counter->Folio->Base = QStringLiteral("0123456789");
            counter->Folio->NbDigit = 3;
            counter->FolioMode = mfAutomatic;
            counter->CurrentValue = "100";
            fields.Add(counter.release());
            fields.Add(input("Shop", rPublic).release());
            ASSERT_TRUE(TStorageIni().WritePublicList(fields, publicFile()));
        }
        // The answer may capture by reference because UpdateField runs it to its end before this
        // pass of the loop is over.
        onDialog<TInputDlg>([&](TInputDlg& d) {
            EXPECT_EQ(d.edCurrentValue->text(), "100");
            QProcess job;
            job.setProcessChannelMode(QProcess::ForwardedChannels);
            job.start(programDir() + "/data_counter_job",
                      {publicFile(), m_home.filePath("Job.~dat"), "10"});
            // The wait blocks the dialog, which has already read 100, until the job has taken its
            // ten values and written 110. A job that is not done after 120000 ms, two minutes,
            // fails the test.
            EXPECT_TRUE(job.waitForFinished(120000));
            EXPECT_EQ(job.exitCode(), 0);
            TOwnedFields fields;
            // The list is read only after the job has ended. Read earlier, it would hold 100, and
            // writing it back would undo the job's 110 before OK is even pressed.
            TStorageIni().ReadPublicList(fields, publicFile());
            fields.Add(input("Added", rPublic).release());
            TStorageIni().WritePublicList(fields, publicFile());

            d.edprompt->setText("Serial number");
            // In the first case the box is left alone and still shows 100. OK must not take that
            // old number for the user's input, or the stored value would fall back from 110 to
            // 100.
            if (!c.Typed.isEmpty())
                d.edCurrentValue->setText(c.Typed);
            d.btOkClick();
        });
        QString name = "Serial";
        ASSERT_EQ(m_service->UpdateField(name), 0);

        TOwnedFields stored;
        TStorageIni().ReadPublicList(stored, publicFile());
        QStringList names;
        for (TField_Gen* field : stored)
            names << field->Name;
        // The updated variable keeps its place in the list, and the one added meanwhile stays at
        // the end.
        EXPECT_EQ(names, (QStringList{"Serial", "Shop", "Added"}));
        auto* serial = dynamic_cast<TFolioField*>(stored.FindByName("Serial"));
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(serial->Prompt, "Serial number");
        EXPECT_EQ(serial->CurrentValue, c.Stored);
    }
}

TEST_F(FieldDialogs, TheFreeInputFormStaysWhole) {
    auto field = input("Lot", rPrivate);
    TReloadField holder(field.get());
    // The scale must be in force before the dialog is built, so that its layout is made with the
    // larger font.
    vantu::testing::ScopedFontScale scale(1.25);
    TInputDlg dialog(*m_service, dmUpdate, holder);
    // Compared as text with an empty string so that a failure prints the captions that were cut
    // off.
    EXPECT_EQ(vantu::testing::cutTexts(dialog).join(u'\n').toStdString(), "");
    // The counter's mode says where each kind of field keeps an automatic counter's value.
    const QList<QLabel*> notes = dialog.pnCounterMode->findChildren<QLabel*>();
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(notes.first()->text(),
              "Manual mode, value must be entered before printing. Automatic mode keeps the last "
              "value used after numbering: a public field in the shared variables at once, a "
              "private field in its document when the document is saved.");
    // A refusal brings its page forward.
    dialog.edName->setText("1Lot");
    dialog.btOkClick();
    EXPECT_EQ(dialog.Pages->currentWidget()->objectName(), "tsGeneral");
    EXPECT_EQ(dialog.edName->selectedText(), "1");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(FieldDialogs, TheFormsSpeakTheInterfaceLanguage) {
    // The French dictionary is compiled during the test, which needs the lrelease tool.
    REQUIRE_PEER(vantu::testing::dictionaryCompilerPresent(), "lrelease");
    const QString compiled = vantu::testing::compileDictionary(
        m_home.path(), QStringLiteral("fr"),
        {{QStringLiteral("DataDico"),
          {{QStringLiteral("\"Free input\" properties"),
            QStringLiteral("Propri\u00e9t\u00e9s \"Saisie libre\"")},
           {QStringLiteral("Check"), QStringLiteral("Contr\u00f4le")},
           {QStringLiteral("Use data as counter"), QStringLiteral("Utiliser comme compteur")},
           {QStringLiteral("Advanced Counter"), QStringLiteral("Compteur avanc\u00e9")}}}});
    ASSERT_FALSE(compiled.isEmpty());
    TDictionary dictionary(m_home.filePath("AllVantu.mld"), QStringLiteral("DataDico"));
    // Language 1 shows the texts compiled above and 2 shows the English ones. The dialogs take
    // their texts when they are built, so each language is checked on a new dialog.
    dictionary.setLanguage(1);
    dictionary.open();
    auto field = input("Lot", rPrivate);
    TReloadField holder(field.get());
    {
        TInputDlg dialog(*m_service, dmUpdate, holder);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Propri\u00e9t\u00e9s \"Saisie libre\""));
        EXPECT_EQ(dialog.Pages->tabText(1), QStringLiteral("Contr\u00f4le"));
        EXPECT_EQ(dialog.cbDataCounter->text(), "Utiliser comme compteur");
        const TFolioComplex folio;
        TFolioAdvanced_Dg advanced(folio);
        EXPECT_EQ(advanced.windowTitle(), QStringLiteral("Compteur avanc\u00e9"));
    }
    // Back in English the texts are the program's own again.
    dictionary.setLanguage(2);
    TInputDlg dialog(*m_service, dmUpdate, holder);
    EXPECT_EQ(dialog.Pages->tabText(1), "Check");
    QFile::remove(compiled);
}

// F1 opens each dialog's help topic, whichever page is in front.
TEST_F(FieldDialogs, F1OpensTheTopicOfEachDialogOnEveryPage) {
    struct Row {
        const char* dialog;
        TCtxtType kind; // the field of the dialog; 0 for the windows without a field
        int topic;
    };
    // The field kind alone does not select the dialog: TDefautDlg and TInputDlg both work on
    // ctStandard, so the chain below compares the names first. A new row needs a branch there, or
    // the null check after it fails.
    const Row rows[] = {
        {"TDefautDlg", ctStandard, 100},
        {"TInputDlg", ctStandard, 4511},
        {"TValueListdlg", ctValueList, 4512},
        {"TCustomizedDlg", ctCustomed, 4513},
        {"TRecordDlg", ctRecord, 4514},
        {"TSystemFieldDtDlg", ctDate, 4518},
        {"TSystemFieldHrDlg", ctTime, 4519},
        {"TCalculatedDlg", ctCalculated, 4523},
        {"TFolioAdvanced_Dg", TCtxtType(0), 4902},
        {"TFormatDateDlg", TCtxtType(0), 4516},
        {"TFormatTimeDlg", TCtxtType(0), 4517},
    };
    QStringList opened;
    // Replaces the program's help opener for the length of the test: the address is recorded and
    // true reports it as opened, so no help viewer starts. The lambda refers to the local list, so
    // the previous opener is put back before the test ends.
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        opened << Url.toLocalFile();
        return true;
    });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dialog);
        std::unique_ptr<TField_Gen> field =
            r.kind ? m_service->CreateFieldOfKind(r.kind) : std::unique_ptr<TField_Gen>();
        TReloadField holder(field.get());
        const QString name = QString::fromLatin1(r.dialog);
        // Declared after the field and its holder, so the dialog that works on them is also
        // destroyed before them.
        std::unique_ptr<QDialog> dialog;
        if (name == "TDefautDlg")
            dialog = std::make_unique<TDefautDlg>(
                std::make_unique<TInputDlgCore>(*m_service, dmUpdate, holder), "base");
        else if (name == "TFolioAdvanced_Dg")
            dialog = std::make_unique<TFolioAdvanced_Dg>(TFolioComplex());
        else if (name == "TFormatDateDlg")
            dialog = std::make_unique<TFormatDateDlg>();
        else if (name == "TFormatTimeDlg")
            dialog = std::make_unique<TFormatTimeDlg>();
        else if (r.kind == ctStandard)
            dialog = std::make_unique<TInputDlg>(*m_service, dmUpdate, holder);
        else if (r.kind == ctValueList)
            dialog = std::make_unique<TValueListdlg>(*m_service, dmUpdate, holder);
        else if (r.kind == ctCustomed)
            dialog = std::make_unique<TCustomizedDlg>(*m_service, dmUpdate, holder);
        else if (r.kind == ctRecord)
            dialog = std::make_unique<TRecordDlg>(*m_service, dmUpdate, holder);
        else if (r.kind == ctDate)
            dialog = std::make_unique<TSystemFieldDtDlg>(*m_service, dmUpdate, holder);
        else if (r.kind == ctTime)
            dialog = std::make_unique<TSystemFieldHrDlg>(*m_service, dmUpdate, holder);
        else if (r.kind == ctCalculated)
            dialog = std::make_unique<TCalculatedDlg>(*m_service, dmUpdate, holder);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        // every page of a field dialog
        auto* pages = dialog->findChild<QTabWidget*>();
        const int count = pages ? pages->count() : 1;
        for (int page = 0; page < count; ++page) {
            // A hidden page cannot be brought to the front by the user, so it is left out.
            if (pages && !pages->isTabVisible(page))
                continue;
            if (pages)
                pages->setCurrentIndex(page);
            // Emptied for each page, so the count of one below means exactly one topic for this
            // key press.
            opened.clear();
            QWidget* focus = pages ? pages->currentWidget() : dialog.get();
            // The key goes to the page, not to the dialog. Qt passes a key event that a widget
            // does not accept on to its parent, so F1 has to reach the dialog's handler from
            // inside each page.
            QTest::keyClick(focus, Qt::Key_F1);
            ASSERT_EQ(opened.size(), 1) << page;
            // The topic number is part of the file name: 4511 must open a path ending in
            // "/html/hs4511.htm".
            EXPECT_TRUE(opened[0].endsWith("/html/hs" + QString::number(r.topic) + ".htm"))
                << page << " " << opened[0].toStdString();
        }
        dialog.reset();
    }
    setHelpOpener(previous);
}
