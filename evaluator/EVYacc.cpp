#include "evaluator/EVYacc.h"

#include "evaluator/EVFunctions.h"
#include "evaluator/EVGrammar.h"
#include "evaluator/EVOperators.h"
#include "evaluator/EVParsedFormula.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vantu::evaluator {

namespace {

using K = TValueSubtype;

const std::string kResult = "result";

// A declared variable starts at 0, 0.0, True or "?".
TFormulaValue initialValue(K Kind) {
    switch (Kind) {
    case K::vsReal:
        return TFormulaValue::real(0.0);
    case K::vsString:
        return TFormulaValue::string("?");
    case K::vsBoolean:
        return TFormulaValue::boolean(true);
    default:
        return TFormulaValue::integer(0);
    }
}

bool sameValue(const TFormulaValue& A, const TFormulaValue& B) {
    switch (A.Kind) {
    case K::vsReal:
        return A.Real == B.Real;
    case K::vsString:
        return A.String == B.String;
    case K::vsBoolean:
        return A.Boolean == B.Boolean;
    case K::vsInteger:
        return A.Integer == B.Integer;
    default:
        return false;
    }
}

TFormulaValue kindOnly(K Kind) {
    TFormulaValue value;
    value.Kind = Kind;
    return value;
}

constexpr std::array<bool, kProductionCount> passThroughTable() {
    std::array<bool, kProductionCount> table{};
    for (int32_t p : {3,  7,  8,  9,  13, 14, 15, 16, 21, 23, 24, 25, 26, 27, 28,
                      29, 30, 31, 43, 50, 54, 60, 65, 66, 67, 70, 71, 81, 82})
        table[static_cast<size_t>(p)] = true;
    return table;
}
constexpr std::array<bool, kProductionCount> kPassesValueOn = passThroughTable();

// Lists start with room for this many elements: most calls take a few arguments, and the block
// stays below the size the allocator serves fastest (about 1 KiB).
constexpr size_t kListRoom = 1024 / sizeof(DtStack);

// The productions whose result holds items: lists, a case and an argument part.
bool leavesItems(int32_t Production) {
    return (Production >= 38 && Production <= 42) || (Production >= 76 && Production <= 80);
}

// The tokens whose text or span an action reads: numbers, identifiers and strings.
bool carriesText(int32_t Token) {
    return Token >= 23 && Token <= 26;
}

} // namespace

DtYaccClass::DtYaccClass(char16_t DecimalSeparator, std::vector<std::string>& DeclaredNames)
    : m_decimalSeparator(DecimalSeparator), m_declaredNames(DeclaredNames) {}

bool DtYaccClass::PassesValueOn(int32_t Production) {
    return Production >= 0 && Production < kProductionCount &&
           kPassesValueOn[static_cast<size_t>(Production)];
}

void DtYaccClass::Start(bool Evaluating, TIdentifiers& Inputs,
                        std::vector<std::string>& UsedNames) {
    m_recorder = nullptr;
    m_call = nullptr;
    m_evaluating = Evaluating;
    m_usedNames = &UsedNames;
    m_levels.Reset(&Inputs);
    m_formulaValue = TFormulaValue();
}

void DtYaccClass::SyntaxError(const TTextSpan& Location, const std::string& Message) {
    if (Message != "syntax error")
        throw EVantuError("DtYaccClass", Message);
    throw ESyntaxicException("Syntax error",
                             TTextSpan::lexeme(Location.StartLine, Location.StartColumn, 1));
}

void DtYaccClass::StartRecording(TParseRecorder* Recorder) {
    m_recorder = Recorder;
    m_call = nullptr;
    m_evaluating = false;
    m_usedNames = nullptr;
    m_levels.Reset(nullptr);
    m_formulaValue = TFormulaValue();
}

void DtYaccClass::Reduce(int32_t Production, DtStack& Result, TTextSpan& Span,
                         std::initializer_list<DtStack*> Rhs) {
    reduce(Production, Result, Span, TRhs(Rhs.begin(), Rhs.size()));
}

void DtYaccClass::reduce(int32_t Production, DtStack& Result, TTextSpan& Span, TRhs Rhs) {
    if (Production < 1 || Production >= kProductionCount ||
        kProductions[Production].Length != static_cast<int>(Rhs.size()))
        throw EVantuError("DtYaccClass", "The parser does not match the grammar's actions");
    DtStack out;
    if (m_recorder != nullptr) {
        // The span the run gives an assignment, so that the spans built on it match too.
        if (Production == 32)
            Span = Rhs[0]->Span;
        m_recorder->Reduced(Production, Span, Rhs);
    } else if (m_evaluating) {
        evaluate(Production, out, Span, Rhs);
    } else {
        identify(Production, Rhs);
    }
    out.Span = Span;
    Result = std::move(out);
}

void DtYaccClass::Compact(TParsedFormula& Formula) {
    // A step that passes a value on leaves its element with no token, lexeme or items: a
    // second one right after it on that element changes nothing.
    std::vector<TParseStep> steps;
    steps.reserve(Formula.Steps.size());
    bool passedOn = false;
    for (TParseStep step : Formula.Steps) {
        if (step.Production != 0) {
            step.Length = kProductions[step.Production].Length;
            step.PassesValueOn = step.Length == 1 && PassesValueOn(step.Production);
        }
        // Nor does one right after a reduction that leaves no items: the element it passes on
        // already has no token or lexeme, and the span a one-element step gives is its own.
        const bool afterPlainResult = !steps.empty() && steps.back().Production != 0 &&
                                      !leavesItems(steps.back().Production) &&
                                      steps.back().Span == step.Span;
        if (!(step.PassesValueOn && (passedOn || afterPlainResult)))
            steps.push_back(step);
        passedOn = step.PassesValueOn;
    }
    Formula.Steps = std::move(steps);
    Formula.Calls.assign(Formula.Steps.size(), std::nullopt);
}

DtStack* DtYaccClass::newElement() {
    m_elements.push_back(std::make_unique<DtStack>());
    return m_elements.back().get();
}

void DtYaccClass::Replay(const TParsedFormula& Formula) {
    // The elements outlive the run, one for each depth of the stack and one that takes the
    // next result: a run makes no element anew and moves none. Every element starts as the
    // parser would have it, a copy of its token or a fresh result.
    const auto fresh = [](DtStack& Element) {
        Element.Token = 0;
        Element.Lexeme.clear();
        Element.Value.Kind = K::vsUndefined;
        Element.Value.Integer = 0;
        Element.Value.Boolean = false;
        Element.Value.String.clear();
        Element.Value.Real = 0.0;
        Element.Items.clear();
    };
    std::vector<DtStack*>& stack = m_replayStack;
    if (m_result == nullptr)
        m_result = newElement();
    size_t top = 0;
    size_t nextToken = 0;
    for (size_t index = 0; index < Formula.Steps.size(); ++index) {
        const TParseStep& step = Formula.Steps[index];
        if (step.Production == 0) {
            if (nextToken >= Formula.Tokens.size())
                throw EVantuError("DtYaccClass", "The recorded parse lacks a token");
            const DtStack& token = Formula.Tokens[nextToken++];
            if (top == stack.size())
                stack.push_back(newElement());
            DtStack& element = *stack[top++];
            // No action reads a sign or a keyword: its element is left as it is. A token's
            // element holds its number, lexeme and span, and nothing else.
            if (carriesText(token.Token)) {
                fresh(element);
                element.Token = token.Token;
                element.Lexeme = token.Lexeme;
                element.Span = token.Span;
            }
            continue;
        }
        const size_t length = static_cast<size_t>(step.Length);
        if (length == 0 || length > top)
            throw EVantuError("DtYaccClass", "The recorded parse does not match the grammar");
        const size_t base = top - length;
        if (step.PassesValueOn) {
            // What the action leaves, made in place: the value and span stay, the rest goes.
            DtStack& element = *stack[base];
            element.Token = 0;
            element.Lexeme.clear();
            element.Items.clear();
            element.Span = step.Span;
            continue;
        }
        DtStack& result = *m_result;
        fresh(result);
        TTextSpan span = step.Span;
        // A call resolves its function once: its name and argument count stay the same.
        m_call = nullptr;
        if (step.Production == 72 && index < Formula.Calls.size()) {
            std::optional<TResolvedCall>& call = Formula.Calls[index];
            const size_t count = stack[base + 1]->Items.size();
            if (!call || call->ArgumentCount != count)
                call = ResolveCall(stack[base]->Lexeme, count);
            m_call = &*call;
        }
        evaluate(step.Production, result, span, TRhs(stack.data() + base, length));
        m_call = nullptr;
        result.Span = span;
        // The result takes the first element's depth; that element takes the next result.
        std::swap(stack[base], m_result);
        top = base + 1;
    }
    if (!Formula.Accepted)
        throw ESyntaxicException(Formula.ErrorMessage, Formula.ErrorSpan);
}

bool DtYaccClass::isDeclared(const std::string& Name) const {
    return std::any_of(m_declaredNames.begin(), m_declaredNames.end(),
                       [&](const std::string& declared) { return SameName(declared, Name); });
}

void DtYaccClass::identify(int32_t Production, TRhs Rhs) {
    switch (Production) {
    case 32: // assignment target
    case 63: // a variable read
        if (!isDeclared(Rhs[0]->Lexeme))
            m_usedNames->push_back(Rhs[0]->Lexeme);
        break;
    case 79:
    case 80: {
        const std::string& name = Rhs.back()->Lexeme;
        if (!isDeclared(name))
            m_declaredNames.push_back(name);
        break;
    }
    default:
        break;
    }
}

void DtYaccClass::evaluate(int32_t Production, DtStack& Out, TTextSpan& Span, TRhs Rhs) {
    auto take = [&](size_t i) -> DtStack& { return *Rhs[i]; };
    // A list's items change hands by a swap: the result starts without items, and the element
    // given up keeps the room for its next use.
    auto append = [&](size_t list, size_t item) {
        Out.Items.swap(take(list).Items);
        Out.Items.push_back(std::move(take(item)));
    };
    if (PassesValueOn(Production)) {
        Out.Value = std::move(take(0).Value);
        return;
    }
    switch (Production) {
    case 1:
        computeFormula(take(0));
        break;
    case 2:
        Out.Value = std::move(take(1).Value);
        break;
    case 4: // declarations and var sections act in production 12
    case 5:
    case 6:
    case 10:
    case 11:
        break;
    case 12:
        declare(take(0), take(1));
        break;
    case 17:
        Out.Value = kindOnly(K::vsReal);
        break;
    case 18:
        Out.Value = kindOnly(K::vsInteger);
        break;
    case 19:
        Out.Value = kindOnly(K::vsBoolean);
        break;
    case 20:
        Out.Value = kindOnly(K::vsString);
        break;
    case 22: // the value of the last statement
        Out.Value = std::move(take(2).Value);
        break;
    case 32:
        Span = take(0).Span; // an assignment is found at its target's name
        assign(take(0), take(2), Out);
        break;
    case 33:
    case 69:
        Out.Value = std::move(take(1).Value);
        break;
    case 34:
        endIf(take(1), take(3), nullptr, Out);
        break;
    case 35:
        endIf(take(1), take(3), &take(5), Out);
        break;
    case 36:
        endSwitch(take(1), take(3), nullptr, Out);
        break;
    case 37:
        endSwitch(take(1), take(3), &take(5), Out);
        break;
    case 38: // a list of one element, with room for the usual few more (still a small block)
    case 41:
    case 78:
    case 79:
        Out.Items.reserve(kListRoom);
        Out.Items.push_back(std::move(take(0)));
        break;
    case 39:
        append(0, 1);
        break;
    case 40: // a case: its labels, and its statement's value
        Out.Items.swap(take(1).Items);
        Out.Value = std::move(take(3).Value);
        break;
    case 42:
    case 77:
    case 80:
        append(0, 2);
        break;
    case 44:
        Out.Value = Compare(TComparison::Equal, take(0), take(2), Span);
        break;
    case 45:
        Out.Value = Compare(TComparison::NotEqual, take(0), take(2), Span);
        break;
    case 46:
        Out.Value = Compare(TComparison::Less, take(0), take(2), Span);
        break;
    case 47:
        Out.Value = Compare(TComparison::Greater, take(0), take(2), Span);
        break;
    case 48:
        Out.Value = Compare(TComparison::LessOrEqual, take(0), take(2), Span);
        break;
    case 49:
        Out.Value = Compare(TComparison::GreaterOrEqual, take(0), take(2), Span);
        break;
    case 51:
        Out.Value = Arithmetic(TArithmetic::Add, take(0), take(2), Span);
        break;
    case 52:
        Out.Value = Arithmetic(TArithmetic::Subtract, take(0), take(2), Span);
        break;
    case 53:
        Out.Value = Logical(TLogical::Or, take(0), take(2), Span);
        break;
    case 55:
        Out.Value = Arithmetic(TArithmetic::Multiply, take(0), take(2), Span);
        break;
    case 56:
        Out.Value = Arithmetic(TArithmetic::Divide, take(0), take(2), Span);
        break;
    case 57:
        Out.Value = Arithmetic(TArithmetic::IntDivide, take(0), take(2), Span);
        break;
    case 58:
        Out.Value = Arithmetic(TArithmetic::Modulo, take(0), take(2), Span);
        break;
    case 59:
        Out.Value = Logical(TLogical::And, take(0), take(2), Span);
        break;
    case 61:
        Out.Value = UnaryPlus(take(1), Span);
        break;
    case 62:
        Out.Value = UnaryMinus(take(1), Span);
        break;
    case 63:
        readVariable(take(0), Out);
        break;
    case 64:
    case 83:
        Out.Value = StringLiteral(take(0).Lexeme);
        break;
    case 68:
        Out.Value = LogicalNot(take(1), Span);
        break;
    case 72:
        Out.Value = m_call != nullptr ? CallResolved(*m_call, take(0), take(1).Items, Span)
                                      : CallFunction(take(0), take(1).Items, Span);
        break;
    case 73:
        Out.Value = ClockValue(TClockValue::Now);
        break;
    case 74:
        Out.Value = ClockValue(TClockValue::Date);
        break;
    case 75:
        Out.Value = ClockValue(TClockValue::Time);
        break;
    case 76:
        Out.Items.swap(take(1).Items);
        break;
    case 84:
        Out.Value = IntegerLiteral(take(0).Lexeme);
        break;
    case 85:
        Out.Value = RealLiteral(take(0).Lexeme, m_decimalSeparator);
        break;
    case 86:
        Out.Value = TFormulaValue::boolean(true);
        break;
    case 87:
        Out.Value = TFormulaValue::boolean(false);
        break;
    case 88: // then, else, case: the branch that follows gets a set of its own
    case 90:
    case 92:
        m_levels.AddSet();
        break;
    case 89: // if, switch: a level for the branches of the statement
    case 91:
        m_levels.PushLevel();
        break;
    default: // every production has its action above or passes its value on
        throw EVantuError("DtYaccClass", "The parser does not match the grammar's actions");
    }
}

void DtYaccClass::computeFormula(DtStack& Statement) {
    const TIdentEntry* result = m_levels.Read(kResult);
    TFormulaValue value =
        result && result->Value.Kind != K::vsUndefined ? result->Value : std::move(Statement.Value);
    if (value.Kind == K::vsBoolean)
        throw ESemanticException("Result can't be Boolean subtype", TTextSpan::lexeme(1, 0, 1));
    m_formulaValue = std::move(value);
}

void DtYaccClass::declare(const DtStack& Type, const DtStack& Names) {
    TIdentifiers& inputs = m_levels.Level0();
    for (const DtStack& name : Names.Items) {
        if (inputs.Find(name.Lexeme))
            Fail(SameName(name.Lexeme, kResult) ? "Identifier name not allowed"
                                                : "Identifier name already declared",
                 name.Span);
        inputs.Add({name.Lexeme, initialValue(Type.Value.Kind)});
        if (!isDeclared(name.Lexeme))
            m_declaredNames.push_back(name.Lexeme);
    }
}

void DtYaccClass::readVariable(const DtStack& Name, DtStack& Out) {
    const TIdentEntry* entry = m_levels.Read(Name.Lexeme);
    if (entry == nullptr)
        Fail("Unknown identifier", Name.Span);
    if (!entry->Unreadable.empty())
        Fail(entry->Unreadable, Name.Span);
    if (entry->Value.Kind == K::vsUndefined)
        Fail("Result type is not initialized", Name.Span);
    Out.Value = entry->Value;
}

void DtYaccClass::assign(const DtStack& Name, const DtStack& Expression, DtStack& Out) {
    TIdentEntry* target = m_levels.WriteTarget(Name.Lexeme);
    if (target == nullptr)
        Fail("Unknown identifier", Name.Span);
    // There is no conversion, not even from integer to real; "result" takes any kind.
    if (!SameName(Name.Lexeme, kResult) && target->Value.Kind != Expression.Value.Kind)
        Fail("Incompatible types for an assignation", Name.Span);
    target->Value = Expression.Value;
    if (Expression.Value.Kind == K::vsUndefined)
        Fail("Unknown identifier subtype", Name.Span);
    Out.Value = Expression.Value;
}

void DtYaccClass::endIf(const DtStack& Condition, const DtStack& Then, const DtStack* Else,
                        DtStack& Out) {
    if (Condition.Value.Kind != K::vsBoolean)
        Fail("If condition is not Boolean subtype", Condition.Span);
    const bool taken = Condition.Value.Boolean;
    if (Else == nullptr) {
        // The statement's value is the then statement's, whatever the condition.
        Out.Value = Then.Value;
        m_levels.PopLevel(taken ? 0 : -1);
    } else {
        Out.Value = taken ? Then.Value : Else->Value;
        m_levels.PopLevel(taken ? 0 : 1);
    }
}

void DtYaccClass::endSwitch(const DtStack& Selector, const DtStack& Cases, const DtStack* Else,
                            DtStack& Out) {
    const TFormulaValue& selector = Selector.Value;
    if (selector.Kind == K::vsUndefined)
        Fail("Unknown constant subtype", Selector.Span);
    for (const DtStack& branch : Cases.Items)
        for (const DtStack& label : branch.Items)
            if (label.Value.Kind != selector.Kind)
                Fail("Not expecting constant value", label.Span);
    const int count = static_cast<int>(Cases.Items.size());
    for (int i = 0; i < count; ++i) {
        const DtStack& branch = Cases.Items[static_cast<size_t>(i)];
        for (const DtStack& label : branch.Items)
            if (sameValue(label.Value, selector)) {
                Out.Value = branch.Value;
                m_levels.PopLevel(i);
                return;
            }
    }
    if (Else == nullptr) {
        // No match and no else: the last case is taken.
        Out.Value = Cases.Items.back().Value;
        m_levels.PopLevel(count - 1);
    } else {
        Out.Value = Else->Value;
        m_levels.PopLevel(count);
    }
}

} // namespace vantu::evaluator
