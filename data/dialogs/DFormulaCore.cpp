/*
 * Provides the logic of a formula editor without widgets: a tree of elements to insert, the text
 * changes that insert them, a trial run of the formula and the deletion of a constant.
 * BuildFormulaTree collects entries from the evaluator, the stored constants and the field
 * manager, and gives each node an element made by CreateElement. Selecting an element fills a
 * TFormulaCommands record saying which commands apply to it. InsertElement and InsertOperator
 * return a new text with its selection, and TestFormula reports errors in the same editor
 * positions.
 */
#include "data/dialogs/DFormulaCore.h"

#include "common/zUtils.h"
#include "data/DDataIniFile.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldMg.h"
#include "data/DListField.h"
#include "data/DSvrMngField.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"

#include <algorithm>

namespace vantu::data {

namespace {

QString tr(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

// A heading in the tree. It offers no command, and its Select blanks the example, so a heading
// shows none even if it was created with one.
class TFormulaTreeTopic : public TFormulaTree_GE {
public:
    using TFormulaTree_GE::TFormulaTree_GE;
    TFormulaElementKind Kind() const override { return fkTopic; }
    void Select(TFormulaCommands& Commands) const override {
        TFormulaTree_GE::Select(Commands);
        Commands.ExampleName.clear();
        Commands.ExampleText.clear();
    }
};

// A heading above constants, which additionally allows creating a new one. It carries its own kind
// so that text and numeric headings can be told apart.
class TFormulaTreeCteTopic : public TFormulaTreeTopic {
public:
    TFormulaTreeCteTopic(const QString& Name, const QString& Text, TFormulaElementKind Kind)
        : TFormulaTreeTopic(Name, Text), m_kind(Kind) {}
    TFormulaElementKind Kind() const override { return m_kind; }
    void Select(TFormulaCommands& Commands) const override {
        TFormulaTreeTopic::Select(Commands);
        Commands.New = true;
    }

private:
    TFormulaElementKind m_kind;
};

// Base of the elements that can go into the formula. Derived classes keep Insert by calling this
// Select before they add their own flags.
class TFormulaTreeInsertable : public TFormulaTree_GE {
public:
    using TFormulaTree_GE::TFormulaTree_GE;
    TFormulaElementKind Kind() const override { return fkInsertable; }
    void Select(TFormulaCommands& Commands) const override {
        TFormulaTree_GE::Select(Commands);
        Commands.Insert = true;
    }
    bool CanInsert() const override { return true; }
};

class TFormulaTreeField : public TFormulaTreeInsertable {
public:
    using TFormulaTreeInsertable::TFormulaTreeInsertable;
    TFormulaElementKind Kind() const override { return fkField; }
    void Select(TFormulaCommands& Commands) const override {
        TFormulaTreeInsertable::Select(Commands);
        Commands.Properties = true;
    }
};

// A constant can be inserted, edited, created, deleted and copied. The kind kept here later tells
// AskDeleteConstant which section to delete from.
class TFormulaTreeCte : public TFormulaTreeInsertable {
public:
    TFormulaTreeCte(const QString& Name, const QString& Text, TFormulaElementKind Kind)
        : TFormulaTreeInsertable(Name, Text), m_kind(Kind) {}
    TFormulaElementKind Kind() const override { return m_kind; }
    void Select(TFormulaCommands& Commands) const override {
        TFormulaTreeInsertable::Select(Commands);
        Commands.Properties = Commands.New = Commands.Delete = Commands.Copy = true;
    }

private:
    TFormulaElementKind m_kind;
};

// Entries with a group go below a heading of that name, created when first met; the others go
// directly below Topic. Groups "Math", none and "Math" thus give one heading with two entries and
// one entry beside it. The search compares translated names because that is what the captions
// hold.
void addCatalogue(TFormulaNode& Topic, const QList<TEvaluatorInfo>& List) {
    for (const TEvaluatorInfo& info : List) {
        TFormulaNode* parent = &Topic;
        if (!info.Group.isEmpty()) {
            const QString group = TranslateText(info.Group);
            auto found = std::find_if(Topic.Children.begin(), Topic.Children.end(),
                                      [&](const auto& N) { return N->Caption == group; });
            parent = found != Topic.Children.end()
                         ? found->get()
                         : Topic.Add(group, CreateElement(fkTopic, {}, {}));
        }
        parent->Add(info.Name, CreateElement(fkInsertable, info.Example, info.Description));
    }
}

// A section other than the text one is treated as numeric. The heading is added even when there
// are no constants, so that the first one can still be created from it.
void addConstants(TFormulaNode& Constants, const QString& Section) {
    const bool text = Section == TextConstantSection;
    TFormulaNode* topic =
        Constants.Add(tr(text ? "Text Constants" : "Numeric Constants"),
                      CreateElement(text ? fkTextConstantTopic : fkNumericConstantTopic, {}, {}));
    QStringList names, values;
    ReadConstants(Section, names, &values);
    for (int i = 0; i < names.size(); ++i)
        topic->Add(names[i], CreateElement(text ? fkTextConstant : fkNumericConstant,
                                           names[i] + QStringLiteral(" = ") + values.value(i),
                                           text ? QStringLiteral("Type : String")
                                                : QStringLiteral("Type : Real")));
}

} // namespace

// Starting from a fresh record keeps flags of the previously selected element from surviving.
// Overrides must therefore call this before setting theirs, or their flags would be wiped.
void TFormulaTree_GE::Select(TFormulaCommands& Commands) const {
    Commands = TFormulaCommands();
    Commands.ExampleName = ExampleName;
    Commands.ExampleText = ExampleText;
}

// A kind that is not listed becomes a plain heading, so the result is not null.
std::unique_ptr<TFormulaTree_GE> CreateElement(uint8_t Kind, const QString& ExampleName,
                                               const QString& ExampleText) {
    switch (Kind) {
    case fkInsertable:
        return std::make_unique<TFormulaTreeInsertable>(ExampleName, ExampleText);
    case fkField:
        return std::make_unique<TFormulaTreeField>(ExampleName, ExampleText);
    case fkConstant:
    case fkTextConstant:
    case fkNumericConstant:
        return std::make_unique<TFormulaTreeCte>(ExampleName, ExampleText,
                                                 TFormulaElementKind(Kind));
    case fkConstantTopic:
    case fkTextConstantTopic:
    case fkNumericConstantTopic:
        return std::make_unique<TFormulaTreeCteTopic>(ExampleName, ExampleText,
                                                      TFormulaElementKind(Kind));
    default:
        return std::make_unique<TFormulaTreeTopic>(ExampleName, ExampleText);
    }
}

// The node belongs to Children and the returned pointer is for use only. It stays valid when more
// nodes are added or sorted, since the vector moves the owning pointers and not the nodes.
TFormulaNode* TFormulaNode::Add(const QString& NodeCaption,
                                std::unique_ptr<TFormulaTree_GE> NodeElement) {
    auto node = std::make_unique<TFormulaNode>();
    node->Caption = NodeCaption;
    node->Element = std::move(NodeElement);
    node->Parent = this;
    Children.push_back(std::move(node));
    return Children.back().get();
}

// Looks at the node itself and then depth first through its children, with exact case. If a
// caption occurs twice, the first in the present order wins, so sorting can change the result.
TFormulaNode* TFormulaNode::Find(const QString& Text) {
    if (Caption == Text)
        return this;
    for (const auto& child : Children)
        if (TFormulaNode* found = child->Find(Text))
            return found;
    return nullptr;
}

void TFormulaNode::Sort() {
    std::stable_sort(Children.begin(), Children.end(), [](const auto& A, const auto& B) {
        return QString::localeAwareCompare(A->Caption, B->Caption) < 0;
    });
    for (const auto& child : Children)
        child->Sort();
}

// Without an evaluator the functions, operators and keywords are missing, but variables and
// constants are still built. FormulaName is left out of the fields, so a formula is not offered as
// an element of itself.
std::unique_ptr<TFormulaNode> BuildFormulaTree(IEvaluator* Evaluator, TSvrMngField& Server,
                                               const QString& FormulaName) {
    auto root = std::make_unique<TFormulaNode>();
    root->Caption = tr("Expression elements");
    root->Element = CreateElement(fkTopic, {}, {});
    if (Evaluator != nullptr) {
        QList<TEvaluatorInfo> list;
        Evaluator->GetFunctions(list);
        addCatalogue(*root->Add(tr("Functions"), CreateElement(fkTopic, {}, {})), list);
        list.clear();
        Evaluator->GetOperators(list);
        addCatalogue(*root->Add(tr("Operators"), CreateElement(fkTopic, {}, {})), list);
        list.clear();
        Evaluator->GetKeyWords(list);
        addCatalogue(*root->Add(tr("KeyWords"), CreateElement(fkTopic, {}, {})), list);
    }
    TFormulaNode* variables = root->Add(tr("Variables"), CreateElement(fkTopic, {}, {}));
    TFormulaNode* constants =
        variables->Add(tr("Constants"), CreateElement(fkConstantTopic, {}, {}));
    addConstants(*constants, TextConstantSection);
    addConstants(*constants, NumericConstantSection);

    TListField fields;
    Server.fieldManager().GetListWithoutDoublons(fields);
    struct {
        uint8_t Type;
        const char* Topic;
        const char* Name;
    } const types[] = {{vtText, "String Fields", "String"},
                       {vtInteger, "Integer Fields", "Integer"},
                       {vtReal, "Real Fields", "Real"},
                       {vtBoolean, "Boolean Fields", "Boolean"}};
    for (const auto& type : types) {
        TFormulaNode* topic = nullptr;
        for (int i = 0; i < fields.Count(); ++i) {
            TField_Gen* field = fields.GetField(i);
            if (field->GetBaseField()->GetValueType() != type.Type || field->Name == FormulaName)
                continue;
            // The heading is made at the first matching field, so a type without fields leaves no
            // empty heading.
            if (topic == nullptr)
                topic = variables->Add(tr(type.Topic), CreateElement(fkTopic, {}, {}));
            topic->Add(field->Name,
                       CreateElement(fkField, field->Name,
                                     QStringLiteral("Type : ") + QString::fromUtf8(type.Name)));
        }
    }
    // Sorting comes last and covers the whole tree, so the order of the additions above does not
    // decide what the user sees.
    root->Sort();
    return root;
}

// Replaces the selection by the caption between spaces and selects the first argument. "Max(x,y)"
// inserted at 1 behind "a" gives "a Max(x,y) ": the bracket puts the mark at 6, the comma ends it
// at 7, and "x" is selected. Without a bracket the cursor lands behind the inserted text.
TFormulaEdit InsertElement(const TFormulaEdit& Edit, const QString& Caption) {
    const QString inserted = u' ' + Caption + u' ';
    TFormulaEdit out;
    out.Text = Edit.Text;
    out.Text.replace(Edit.SelStart, Edit.SelLength, inserted);
    const int start = Edit.SelStart;
    const int length = static_cast<int>(inserted.size());
    int mark = start + length;
    int end = -1;
    for (int i = 0; i < length; ++i) {
        const QChar ch = inserted[i];
        if (ch == u'(') {
            mark = start + i + 1;
        } else if (ch == u',' || ch == u')') {
            end = start + i;
            break;
        }
    }
    out.SelStart = mark;
    // For "f()" the end equals the mark, giving a bare cursor between the brackets; a comma
    // without a bracket before it ends in front of the mark and also selects nothing.
    out.SelLength = end > mark ? end - mark : 0;
    return out;
}

// Brackets are not looked at here: "+" inserted at 1 behind "1" gives "1 + " with the cursor at 4.
TFormulaEdit InsertOperator(const TFormulaEdit& Edit, const QString& Caption) {
    const QString inserted = u' ' + Caption + u' ';
    TFormulaEdit out;
    out.Text = Edit.Text;
    out.Text.replace(Edit.SelStart, Edit.SelLength, inserted);
    out.SelStart = Edit.SelStart + static_cast<int>(inserted.size());
    return out;
}

TFormulaTestResult TestFormula(const QStringList& Lines, TFieldCalculated& Field,
                               TSvrMngField& Server, IEvaluator& Evaluator) {
    TFormulaTestResult result;
    // The circular check works on the field's own lines, so the edited ones are lent to it and the
    // old ones put back before anything can return.
    const QStringList kept = Field.List;
    Field.List = Lines;
    const bool circular = Field.HasCircularReference();
    Field.List = kept;
    if (circular) {
        result.Message = QStringLiteral("Ciruclary Reference");
        return result;
    }
    // Constants enter with an empty text or 0, because the run is there to find errors; the
    // computed value is not handed out.
    TEVIdentList identifiers;
    QStringList names;
    ReadConstants(TextConstantSection, names);
    for (const QString& name : names)
        identifiers.Add(new TEVIdentString(name, QString()));
    names.clear();
    ReadConstants(NumericConstantSection, names);
    for (const QString& name : names)
        identifiers.Add(new TEVIdentDouble(name, 0));
    TListField fields;
    Server.fieldManager().GetListWithoutDoublons(fields);
    for (int i = 0; i < fields.Count(); ++i) {
        TField_Gen* field = fields.GetField(i);
        // No identifier may come back for a field, which is then skipped; otherwise release passes
        // ownership to the list.
        if (auto ident = identifierOf(field->Name, {}, field->GetBaseField()->GetValueType()))
            identifiers.Add(ident.release());
    }
    TEVError error;
    QString value;
    Evaluator.Evaluate(Lines, &error, value, identifiers);
    // The identifiers must live until Evaluate has finished, and are freed here before the early
    // return below.
    identifiers.FreeObjects();
    result.Message = error.Message;
    if (result.Message.isEmpty())
        return result;
    // The evaluator counts in the lines joined by CR LF, the editor by a line feed.
    const QString joined = Lines.join(QStringLiteral("\r\n"));
    // A negative position is taken as the end of the text, and a position beyond it is pulled back
    // to the end.
    int position = error.Position < 0 ? static_cast<int>(joined.size()) : error.Position;
    position = std::min(position, static_cast<int>(joined.size()));
    const int end = std::min(position + std::max(error.Length, 0), static_cast<int>(joined.size()));
    // Takes off one character for each line break before the index. For the lines "1+" and "*2",
    // position 4 in the joined text becomes 3 in the editor, where the "*" stands.
    const auto editorIndex = [&](int Index) {
        return Index - static_cast<int>(joined.left(Index).count(QStringLiteral("\r\n")));
    };
    result.Start = editorIndex(position);
    result.Length = editorIndex(end) - result.Start;
    return result;
}

// True means the constant was deleted from its section; the node stays in the tree, so removing it
// is up to the caller. Other kinds of node give false without a question.
bool AskDeleteConstant(const TFormulaNode& Node) {
    const TFormulaElementKind kind = Node.kind();
    if (kind != fkTextConstant && kind != fkNumericConstant)
        return false;
    if (messages().messageBox(u'\'' + Node.Caption + QStringLiteral("'\n\r") +
                                  tr("Delete constant ?"),
                              tr("Warning"), mtWarning, mbYesNo) != mrYes)
        return false;
    try {
        DeleteConstant(Node.Caption,
                       kind == fkTextConstant ? TextConstantSection : NumericConstantSection);
    } catch (const EVantuError& Error) {
        // not written: the constant stays
        messages().messageBox(TranslateText(QString::fromUtf8(Error.what())), tr("Error"), mtError,
                              mbOK);
        return false;
    }
    return true;
}

} // namespace vantu::data
