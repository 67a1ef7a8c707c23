// The formula builder through the real evaluator: the catalogue in the tree, the insertion
// rule, the test of a formula (a circular one never reaches the evaluator), the constants
// edited from the tree, and the formula field's dialog.
#include "DataTestSupport.h"

#include "common/zUtils.h"
#include "data/DDataIniFile.h"
#include "data/DEvaluatorLib.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldMg.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DConstant_Dg.h"
#include "data/dialogs/DFormula_Dg.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/FormFit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <functional>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// The real evaluator behind a wrapper that counts the evaluations.
class TCountingEvaluator : public TInterfacedObject<IEvaluator> {
public:
    // The counter shares in the real evaluator through its ComPtr, which is released together with
    // the wrapper.
    explicit TCountingEvaluator(ComPtr<IEvaluator> Inner) : m_inner(std::move(Inner)) {}
    void GetIdentifiers(const QStringList& F, QStringList& N) override {
        m_inner->GetIdentifiers(F, N);
    }
    void GetFunctions(QList<TEvaluatorInfo>& L) override { m_inner->GetFunctions(L); }
    void GetOperators(QList<TEvaluatorInfo>& L) override { m_inner->GetOperators(L); }
    void GetKeyWords(QList<TEvaluatorInfo>& L) override { m_inner->GetKeyWords(L); }
    void SetIdLanguage(int32_t L) override { m_inner->SetIdLanguage(L); }
    void Evaluate(const QStringList& F, TEVError* E, QString& R, const TEVIdentList& I) override {
        // Counted before the call is forwarded, so an evaluation that ends in an error counts as
        // well.
        ++Evaluations;
        m_inner->Evaluate(F, E, R, I);
    }
    // Static because the loader creates the wrapper out of the tests' reach. The count also runs
    // on across several wrappers in one test, so SetUp sets it back to zero.
    static inline int Evaluations = 0;

private:
    ComPtr<IEvaluator> m_inner;
};

// Gives each test its own field service with its files under m_home, and puts the counting
// evaluator in place of the loader that TFormula uses. The loader is set before a test builds its
// TFormula, since the builder obtains its evaluator through it.
class FormulaBuilder : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        m_service = std::make_unique<TSvrMngField>();
        m_service->fieldManager().SetParamNewDoc(m_home.filePath("Public.dat"),
                                                 m_home.filePath("Label.dct"));
        TCountingEvaluator::Evaluations = 0;
        // The loader hook is reached without a TFormula object, so what is set here holds for
        // builders created later in the test.
        TFormula::evaluatorLoader() = [](ComPtr<IEvaluator>& E) {
            ComPtr<IEvaluator> real;
            LoadEvaluator(real);
            // ASSERT_TRUE returns from the lambda alone: the failure is recorded, E keeps what it
            // held and the test itself goes on.
            ASSERT_TRUE(real) << "Evaluator.so";
            E = ComPtr<IEvaluator>(new TCountingEvaluator(real));
        };
    }
    void TearDown() override {
        // The hook outlives the fixture, so the plain loader goes back in before the next test
        // runs.
        TFormula::evaluatorLoader() = &LoadEvaluator;
        // Undoes SetUp in reverse: the service goes first, while what the base class set up is
        // still there.
        m_service.reset();
        TDataTest::TearDown();
    }
    // Creates a field, names it and hands it to the field manager. The result is a borrowed
    // pointer, valid while m_service keeps the field, and it is null when Kind does not produce a
    // T.
    template <class T> T* add(TCtxtType Kind, const QString& Name) {
        std::unique_ptr<TField_Gen> field = m_service->CreateFieldOfKind(Kind);
        field->Name = Name;
        // The cast comes before release(), while the unique_ptr still holds the field.
        auto* typed = dynamic_cast<T*>(field.get());
        m_service->fieldManager().AddField(field.release());
        return typed;
    }

    std::unique_ptr<TSvrMngField> m_service;
};

// Counts the insertable nodes at the ends of the branches. A topic without children counts 0 and a
// node with children adds nothing for itself: a topic holding two insertable elements and one
// empty topic gives 2.
int countLeaves(const TFormulaNode& Node) {
    if (Node.Children.empty())
        return Node.kind() == fkInsertable ? 1 : 0;
    int n = 0;
    for (const auto& child : Node.Children)
        n += countLeaves(*child);
    return n;
}

// Looks among the direct children for an exact caption and returns the first match, or null. The
// pointer belongs to the tree, so the root must outlive it.
const TFormulaNode* child(const TFormulaNode& Node, const char* Caption) {
    for (const auto& c : Node.Children)
        if (c->Caption == QLatin1String(Caption))
            return c.get();
    return nullptr;
}

} // namespace

TEST_F(FormulaBuilder, TheTreeListsTheCatalogueConstantsAndFields) {
    WriteTextConstant("$Greeting", "Hello");
    WriteNumericConstant("$Rate", 1.5);
    add<TFieldInputStandard>(ctStandard, "Customer");
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    ComPtr<IEvaluator> evaluator;
    TFormula::evaluatorLoader()(evaluator);
    const auto root = BuildFormulaTree(evaluator.get(), *m_service, self->Name);
    // The evaluator is let go before the tree is looked at, so the nodes must hold their captions
    // and examples themselves.
    ReleaseEvaluator(evaluator);

    const TFormulaNode* functions = child(*root, "Functions");
    ASSERT_NE(functions, nullptr);
    // The totals are exact, so a function, operator or keyword added to or dropped from the
    // evaluator's catalogue shows up here and the numbers must follow.
    EXPECT_EQ(functions->Children.size(), 7u);
    EXPECT_EQ(countLeaves(*functions), 49);
    EXPECT_EQ(countLeaves(*child(*root, "Operators")), 16);
    EXPECT_EQ(countLeaves(*child(*root, "KeyWords")), 4);
    const TFormulaNode* constants = child(*child(*root, "Variables"), "Constants");
    ASSERT_NE(constants, nullptr);
    const TFormulaNode* text = child(*child(*constants, "Text Constants"), "$Greeting");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Element->ExampleName, "$Greeting = Hello");
    EXPECT_EQ(child(*child(*constants, "Numeric Constants"), "$Rate")->Element->ExampleName,
              "$Rate = 1.5");
    // The formula being edited is not offered to itself.
    const TFormulaNode* strings = child(*child(*root, "Variables"), "String Fields");
    ASSERT_NE(strings, nullptr);
    // Both Customer and Total were added; the single child shows that the name passed to
    // BuildFormulaTree was left out.
    ASSERT_EQ(strings->Children.size(), 1u);
    EXPECT_EQ(strings->Children[0]->Caption, "Customer");

    // What a selection enables, by kind.
    TFormulaCommands c;
    // One TFormulaCommands serves all three selections, so Select must also clear flags. Insert
    // and Delete are on after the constant and must be off after the topic; New is on after the
    // topic and must be off after the field.
    text->Element->Select(c);
    EXPECT_TRUE(c.Insert && c.Properties && c.New && c.Delete && c.Copy);
    constants->Element->Select(c);
    EXPECT_TRUE(c.New && !c.Insert && !c.Delete);
    strings->Children[0]->Element->Select(c);
    EXPECT_TRUE(c.Insert && c.Properties && !c.New && !c.Delete);
    EXPECT_FALSE(constants->Element->CanInsert());
}

TEST(FormulaInsertion, TheCaretLandsOnTheFirstParameter) {
    struct {
        const char* Text;
        int SelStart, SelLength;
        const char* Caption;
        const char* After;
        const char* Selected;
    } const cases[] = {
        {"", 0, 0, "Concat( string1 , string2, ..., stringN )",
         " Concat( string1 , string2, ..., stringN ) ", " string1 "},
        {"Len(", 4, 0, "Extract( string , integer1 , integer2 )",
         "Len( Extract( string , integer1 , integer2 ) ", " string "},
        {"a b", 1, 1, "( )", "a ( ) b", " "},
        {"x, y)", 2, 0, "Customer", "x, Customer  y)", ""},
        {"", 0, 0, "Now", " Now ", ""},
    };
    // The element goes in with a space on either side and replaces the selection. In "a b" with
    // the blank selected, "( )" gives "a ( ) b". In "x, y)" at 2 the existing blank stays behind
    // the added one, hence the two spaces after Customer.
    for (const auto& c : cases) {
        const TFormulaEdit out = InsertElement({c.Text, c.SelStart, c.SelLength}, c.Caption);
        EXPECT_EQ(out.Text, c.After);
        // The selection is compared as text, blanks included. For Concat in an empty formula it
        // starts at 8, just after the parenthesis, and is 9 characters long: " string1 ". An
        // element without parameters leaves nothing selected.
        EXPECT_EQ(out.Text.mid(out.SelStart, out.SelLength), c.Selected) << c.Caption;
    }
    const TFormulaEdit op = InsertOperator({"ab", 1, 0}, "+");
    EXPECT_EQ(op.Text, "a + b");
    // The caret ends up behind the operator and its blanks: 1 plus the three characters of " + "
    // is 4, just before the b.
    EXPECT_EQ(op.SelStart, 4);
}

TEST_F(FormulaBuilder, TheTestReportsTheEvaluatorsVerdict) {
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    // Other refers to Total, so a formula for Total that uses Other closes the circle.
    add<TFieldCalculated>(ctCalculated, "Other")->List = {"Total + 1"};
    TFormula builder(nullptr, *m_service, *self);
    EXPECT_TRUE(builder.btnTest->isEnabled());
    // Taken once the builder exists, so evaluations made while it was being built do not disturb
    // the comparisons below.
    const int built = TCountingEvaluator::Evaluations;

    // Through another formula back to itself: answered without an evaluation.
    builder.reFormula->setPlainText("Other * 2");
    builder.btnTestOClick();
    EXPECT_EQ(builder.lbMessage->text(), "Ciruclary Reference");
    EXPECT_EQ(TCountingEvaluator::Evaluations, built);
    // Testing works on the editor's text; the field's own formula is still empty afterwards.
    EXPECT_TRUE(self->List.isEmpty());

    // Two editor lines form one formula: the test succeeds with a single evaluation, not one for
    // each line.
    builder.reFormula->setPlainText("Concat( 'a' ,\n'b' )");
    builder.btnTestOClick();
    EXPECT_EQ(builder.lbMessage->text(), "Correct Formula");
    EXPECT_EQ(TCountingEvaluator::Evaluations, built + 1);

    // A faulty formula: the evaluator's span is selected in the editor.
    builder.reFormula->setPlainText("Len( 'a' )\n+ Nowhere( 1 )");
    builder.btnTestOClick();
    EXPECT_NE(builder.lbMessage->text(), "Correct Formula");
    EXPECT_FALSE(builder.lbMessage->text().isEmpty());
    const QString selected = builder.reFormula->textCursor().selectedText();
    // Whatever part of the faulty call the evaluator marks is accepted. The check for an empty
    // selection is needed because contains() is true for an empty string.
    EXPECT_TRUE(QStringLiteral("Nowhere( 1 )").contains(selected) && !selected.isEmpty())
        << selected.toStdString() << " / " << builder.lbMessage->text().toStdString();
}

TEST_F(FormulaBuilder, ConcatIsInsertedWithItsFirstParameterSelected) {
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    TFormula builder(nullptr, *m_service, *self);
    // Select makes the element the current one in the tree, and btnInsertClick works on that
    // element.
    ASSERT_TRUE(builder.select("Concat( string1 , string2, ..., stringN )"));
    EXPECT_TRUE(builder.btnInsert->isEnabled());
    EXPECT_TRUE(builder.lbExampleName->text().startsWith("Concat ( 'Hello'"));
    builder.btnInsertClick();
    EXPECT_EQ(builder.reFormula->textCursor().selectedText(), " string1 ");
}

TEST_F(FormulaBuilder, AnElementDroppedOnTheEditorGoesInWhereItFalls) {
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    TFormula builder(nullptr, *m_service, *self);
    builder.show();
    builder.reFormula->setPlainText("A + B");
    // The events go to the viewport because a scroll area receives its drags there, and cursorRect
    // gives its positions in viewport coordinates.
    QWidget* target = builder.reFormula->viewport();
    // The drag and the drop of the selected element, as the tree produces it, at character At.
    auto drop = [&](int At) {
        // The caller owns what mimeData returns, and both events merely point to it, so it must
        // live until the drop has been delivered.
        std::unique_ptr<QMimeData> data(
            builder.TreeView->model()->mimeData({builder.TreeView->currentIndex()}));
        QTextCursor at(builder.reFormula->document());
        at.setPosition(At);
        const QPoint point = builder.reFormula->cursorRect(at).center();
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // As in a real drag, a refused enter means that no drop follows.
        if (!enter.isAccepted())
            return false;
        QDropEvent event(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    ASSERT_TRUE(builder.select("Extract( string , integer1 , integer2 )"));
    // The caret is put at the end, away from the drop, so the result shows that the mouse position
    // decides. Position 4 in "A + B" is just before the B.
    builder.reFormula->moveCursor(QTextCursor::End);
    ASSERT_TRUE(drop(4));
    EXPECT_EQ(builder.reFormula->toPlainText(), "A +  Extract( string , integer1 , integer2 ) B");
    EXPECT_EQ(builder.reFormula->textCursor().selectedText(), " string ");

    // A topic cannot go into a formula; a caption that is not the selected element is refused.
    const QString before = builder.reFormula->toPlainText();
    ASSERT_TRUE(builder.select("Functions"));
    EXPECT_FALSE(drop(0));
    ASSERT_TRUE(builder.select("True"));
    QMimeData other;
    // True is selected in the tree while the data names False, so the editor must compare the two
    // before it accepts.
    other.setData(TFormula::ElementMime, "False");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(builder.reFormula->toPlainText(), before);
    ASSERT_TRUE(drop(0));
    EXPECT_TRUE(builder.reFormula->toPlainText().startsWith(" True A +"));
}

TEST_F(FormulaBuilder, TopicsShowAFolderOpenedWhenSelectedAndElementsTheirPicture) {
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    add<TFieldInputStandard>(ctStandard, "Qty");
    WriteTextConstant("$T", "x");
    TFormula builder(nullptr, *m_service, *self);
    // Selects an element and returns its picture for the given mode. It uses EXPECT because ASSERT
    // cannot stand in a lambda that returns a value, and it returns a QImage because those compare
    // by pixel.
    auto image = [&](const char* Caption, QIcon::Mode Mode) {
        EXPECT_TRUE(builder.select(Caption)) << Caption;
        return builder.TreeView->currentItem()->icon(0).pixmap(16, Mode).toImage();
    };
    const QImage element = image("Concat( string1 , string2, ..., stringN )", QIcon::Normal);
    ASSERT_FALSE(element.isNull());
    // One operator, one keyword, one field and one constant, each of which must show the same
    // picture as the function.
    for (const char* caption : {"+", "True", "Qty", "$T"})
        EXPECT_EQ(image(caption, QIcon::Normal), element) << caption;
    for (const char* topic : {"Functions", "Constants", "Text Constants", "String Fields"}) {
        const QImage closed = image(topic, QIcon::Normal);
        EXPECT_FALSE(closed.isNull()) << topic;
        EXPECT_NE(closed, element) << topic;
        EXPECT_NE(image(topic, QIcon::Selected), closed) << topic;
    }
}

TEST_F(FormulaBuilder, ConstantsAreDeletedOnlyWhenConfirmed) {
    WriteTextConstant("$A", "1");
    WriteTextConstant("$B", "2");
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    TFormula builder(nullptr, *m_service, *self);
    ASSERT_TRUE(builder.select("$B"));
    // The answer is queued before the click, because the question is put and answered inside
    // btnDeleteClick.
    m_messages.queueAnswer(mrNo);
    builder.btnDeleteClick();
    EXPECT_EQ(m_messages.texts(), QStringList({"'$B'\n\rDelete constant ?"}));
    // After a No the constant must still be in the tree; selecting it also makes it the target of
    // the second delete.
    EXPECT_TRUE(builder.select("$B"));
    m_messages.queueAnswer(mrYes);
    builder.btnDeleteClick();
    EXPECT_EQ(builder.selectedNode()->Caption, "$A");
    QStringList names;
    ReadConstants(TextConstantSection, names);
    EXPECT_EQ(names, QStringList({"$A"}));

    // A copy proposes a free default name with the same value.
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<TConstantDg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->edName->text(), "$Text01");
        EXPECT_EQ(d->edValue->text(), "1");
        d->BtnOkClick();
    });
    ASSERT_TRUE(builder.select("$A"));
    builder.miCopyConstantClick();
    EXPECT_EQ(ReadTextConstant("$Text01"), "1");
    EXPECT_EQ(builder.selectedNode()->Caption, "$Text01");
}

TEST_F(FormulaBuilder, WithoutTheEvaluatorOnlyConstantsAndFieldsAreListed) {
    // Replaces the fixture's loader with one that delivers nothing; it must be set before the
    // builder is constructed.
    TFormula::evaluatorLoader() = [](ComPtr<IEvaluator>& E) { E = nullptr; };
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    TFormula builder(nullptr, *m_service, *self);
    EXPECT_FALSE(builder.btnTest->isEnabled());
    EXPECT_FALSE(builder.select("Functions"));
    EXPECT_TRUE(builder.select("Constants"));
}

TEST_F(FormulaBuilder, TheFormsStayWholeWithALargerFont) {
    // Declared before the forms, so they are built with the larger font and destroyed before the
    // scale is taken back.
    vantu::testing::ScopedFontScale scale(1.25);
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    self->List = {"1 + 2"};
    TFormula builder(nullptr, *m_service, *self);
    // The cut texts are joined into one string so that a failure prints which ones do not fit.
    EXPECT_EQ(vantu::testing::cutTexts(builder).join(u'\n').toStdString(), "");
    TReloadField holder(self);
    TCalculatedDlg dialog(*m_service, dmConsultFormula, holder);
    EXPECT_EQ(vantu::testing::cutTexts(dialog).join(u'\n').toStdString(), "");
    EXPECT_FALSE(dialog.btEditFormula->isEnabled());
    EXPECT_EQ(dialog.MemFormula->toPlainText(), "1 + 2");
}

namespace {

// A file that is missing or cannot be opened reads as empty, the same as an empty file.
QByteArray dataIniBytes() {
    QFile file(dataIniFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the constant dialog that opens next with a name and a value.
void answerConstant(const QString& Name, const QString& Value) {
    // Must be called before the click that opens the dialog. Name and Value are captured by copy,
    // since the strings passed in may be gone when the timer fires.
    QTimer::singleShot(0, [Name, Value] {
        auto* d = dynamic_cast<TConstantDg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->edName->setText(Name);
        d->edValue->setText(Value);
        d->BtnOkClick();
    });
}

} // namespace

// "Data.ini" cannot be written (the disk is full): a new, a changed and a deleted constant are
// each told, no exception leaves the builder, which stays usable, and neither the file nor the
// tree shows what did not reach the file.
TEST_F(FormulaBuilder, AConstantDataIniCannotTakeIsToldAndNotShown) {
    WriteTextConstant("$A", "1");
    WriteTextConstant("$B", "2");
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    TFormula builder(nullptr, *m_service, *self);
    builder.show();
    const QByteArray before = dataIniBytes();
    // The steps build on one another: as each change is refused, $A and $B are still there for the
    // next step to select.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"New on the text constants",
         [&] {
             ASSERT_TRUE(builder.select("Text Constants"));
             answerConstant("$New", "3");
             builder.btnNewClick();
         }},
        {"Properties renaming $B",
         [&] {
             ASSERT_TRUE(builder.select("$B"));
             answerConstant("$Renamed", "4");
             builder.btnPropertiesClick();
         }},
        {"Delete of $A",
         [&] {
             ASSERT_TRUE(builder.select("$A"));
             m_messages.queueAnswer(mrYes);
             builder.btnDeleteClick();
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared so that the message looked at below comes from this step and not from the one
        // before.
        m_messages.clear();
        {
            // The limit lasts for this block alone. The constants were written before it, and the
            // checks and the final write run after it is lifted.
            const vantu::testing::TFileSizeLimit full(8);
            ASSERT_TRUE(full.ok());
            s.act();
        }
        ASSERT_FALSE(m_messages.texts().isEmpty());
        // The last message is the one to look at, since the delete step first asks for its
        // confirmation.
        EXPECT_TRUE(m_messages.texts().last().startsWith("Cannot write the settings file"))
            << m_messages.texts().join('\n').toStdString();
        EXPECT_EQ(dataIniBytes(), before);
        QStringList names, values;
        ReadConstants(TextConstantSection, names, &values);
        EXPECT_EQ(names, QStringList({"$A", "$B"}));
        EXPECT_EQ(values, QStringList({"1", "2"}));
        // Selecting by caption looks in the tree, so these four lines check the display, while the
        // constants read above check the file.
        EXPECT_TRUE(builder.select("$A"));
        EXPECT_TRUE(builder.select("$B"));
        EXPECT_FALSE(builder.select("$New"));
        EXPECT_FALSE(builder.select("$Renamed"));
        EXPECT_TRUE(builder.isVisible());
    }
    // with room again the change goes through
    ASSERT_TRUE(builder.select("Text Constants"));
    answerConstant("$New", "3");
    builder.btnNewClick();
    EXPECT_EQ(ReadTextConstant("$New"), "3");
    EXPECT_NE(dataIniBytes(), before);
}

TEST_F(FormulaBuilder, F1OpensTheBuildersHelp) {
    auto* self = add<TFieldCalculated>(ctCalculated, "Total");
    TFormula builder(nullptr, *m_service, *self);
    builder.show();
    QStringList opened;
    // The opener records the page instead of showing it, and returns true to report it as opened.
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        opened << Url.toLocalFile();
        return true;
    });
    QTest::keyClick(builder.reFormula, Qt::Key_F1);
    QTest::keyClick(builder.TreeView, Qt::Key_F1);
    // Put back before the first ASSERT, which could leave the test early: the opener refers to the
    // local list and must not remain set once that is gone.
    setHelpOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    for (const QString& file : opened)
        EXPECT_TRUE(file.endsWith("/html/hs4524.htm")) << file.toStdString();
}
