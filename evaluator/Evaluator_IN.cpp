#include "evaluator/Evaluator_IN.h"

#include "common/zDictionary.h"
#include "common/zInit.h"
#include "evaluator/EVCatalogue.h"
#include "evaluator/EVText.h"
#include "platform/text/Cp1252.h"

namespace vantu::evaluator {

namespace {

TEvaluator_IN::TInputKind inputKind(const QString& ClassName) {
    using K = TEvaluator_IN::TInputKind;
    if (ClassName == u"TEVIdentInt")
        return K::Integer;
    if (ClassName == u"TEVIdentDouble")
        return K::Real;
    if (ClassName == u"TEVIdentBool")
        return K::Boolean;
    if (ClassName == u"TEVIdentString")
        return K::String;
    return K::Other;
}

// The value of the variable into Target, whose text keeps its room for the next value.
void setInputValue(TFormulaValue& Target, const TEVIdent_GE& Ident,
                   TEvaluator_IN::TInputKind Kind) {
    using K = TEvaluator_IN::TInputKind;
    switch (Kind) {
    case K::Integer:
        Target = TFormulaValue::integer(Ident.GetInteger());
        break;
    case K::Real:
        Target = TFormulaValue::real(Ident.GetReal());
        break;
    case K::Boolean:
        Target = TFormulaValue::boolean(Ident.GetBoolean());
        break;
    case K::String:
        toCp1252(Ident.GetString(), Target.String);
        Target.Kind = TValueSubtype::vsString;
        Target.Integer = 0;
        Target.Boolean = false;
        Target.Real = 0.0;
        break;
    default:
        Target = TFormulaValue::string({});
        break;
    }
}

} // namespace

TEvaluator_IN::TEvaluator_IN()
    : m_dictionary(InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("EvaluatorDico"))) {}

TEvaluator_IN::~TEvaluator_IN() = default;

QString TEvaluator_IN::Translate(const QString& Text) const {
    return m_dictionary ? m_dictionary->translate(Text) : Text;
}

void TEvaluator_IN::setFormula(const QStringList& Formula) {
    m_inOut.Formula.clear();
    for (const QString& line : Formula)
        m_inOut.Formula.push_back(ToAnsi(line));
}

bool TEvaluator_IN::sameVariables(const TEVIdentList& Identifiers) {
    size_t at = 0;
    bool same = true;
    for (const TEVIdent_GE* ident : Identifiers) {
        if (ident == nullptr)
            continue;
        same = same && at < m_variables.size() && m_variables[at].Name == ident->Name &&
               m_variables[at].ClassName == ident->ClassName();
        ++at;
    }
    if (same && at == m_variables.size())
        return true;
    m_parsed.clear();
    m_lastFormula.clear();
    m_lastParsed = nullptr;
    m_variables.clear();
    m_beyondAscii.clear();
    m_namedFormula.clear();
    for (const TEVIdent_GE* ident : Identifiers)
        if (ident != nullptr) {
            const QString kind = ident->ClassName();
            const QString ascii = TFormulaNames::AsciiName(ident->Name);
            if (ascii != ident->Name)
                m_beyondAscii.insert(ascii.toUpper());
            m_variables.push_back({ident->Name, kind, inputKind(kind), IdentName(ToAnsi(ascii))});
        }
    return false;
}

const TParsedFormula* TEvaluator_IN::parsedFormula(const QStringList& Formula) {
    // A field's formula comes as the same list label after label: that needs no hashing.
    if (m_lastParsed && m_lastFormula == Formula)
        return m_lastParsed.get();
    auto found = m_parsed.constFind(Formula);
    if (found == m_parsed.constEnd()) {
        if (m_parsed.size() >= MaxParsedFormulas)
            m_parsed.clear();
        setFormula(Formula);
        found = m_parsed.insert(Formula, m_analyser.Parse(m_inOut.Formula));
    }
    m_lastFormula = Formula;
    m_lastParsed = *found;
    return m_lastParsed.get();
}

namespace {

// Text the analyser's code page cannot hold is refused as a whole, never computed with other
// characters in its place: no result, and the message names the character.
void refuse(const QString& Message, TEVError* Error, QString& Result) {
    Result.clear();
    if (Error != nullptr) {
        Error->Message = Message;
        Error->Position = -1;
        Error->Length = 0;
    }
}

} // namespace

const QStringList& TEvaluator_IN::asciiNamed(const QStringList& Formula) {
    // a job gives the same formula label after label
    if (m_namedFormula != Formula || m_namedFormula.isEmpty()) {
        m_namedFormula = Formula;
        m_asciiLines = m_names.Apply(Formula, &m_beyondAscii);
    }
    return m_asciiLines;
}

void TEvaluator_IN::Evaluate(const QStringList& Formula, TEVError* Error, QString& Result,
                             const TEVIdentList& Identifiers) {
    // variables named in any script are read by their ASCII names
    const bool sameInputs = sameVariables(Identifiers);
    const QStringList& formula = asciiNamed(Formula);
    for (const QString& line : formula)
        if (const QString unfit = UnfitText(line); !unfit.isEmpty()) {
            // the input set was not made for the variables noted
            m_inputsKept = m_inputsKept && sameInputs;
            return refuse(unfit, Error, Result);
        }
    // The input set: the entries of the last call keep their names when the variables are the
    // same, and take this call's values.
    TIdentifiers& inputs = m_inOut.Inputs;
    if (!sameInputs || !m_inputsKept) {
        inputs.Clear();
        for (const TVariable& variable : m_variables)
            inputs.Add({variable.AnsiName, TFormulaValue()});
    }
    inputs.Truncate(m_variables.size());
    m_inputsKept = inputs.Count() == m_variables.size();
    size_t at = 0;
    for (const TEVIdent_GE* ident : Identifiers) {
        if (ident == nullptr)
            continue;
        // A text value the code page cannot hold fails the formula that reads it, and only
        // that one.
        // named by its ASCII name, which the message gives back as the formula writes it
        inputs[at].Unreadable =
            m_variables[at].Kind == TInputKind::String
                ? UnfitValue(TFormulaNames::AsciiName(ident->Name), ident->GetString())
                : std::string();
        if (inputs[at].Unreadable.empty())
            setInputValue(inputs[at].Value, *ident, m_variables[at].Kind);
        else
            inputs[at].Value = TFormulaValue::string({});
        ++at;
    }
    const TParsedFormula* parsed = parsedFormula(formula);
    m_analyser.WorkType = TWorkType::wtEvaluator;
    m_analyser.SetInOutAnalyse(&m_inOut);
    if (parsed != nullptr) {
        m_analyser.Analyse(*parsed);
    } else {
        setFormula(formula);
        m_analyser.Analyse();
    }

    Result = FromAnsi(m_inOut.ResultText);
    // A bar is a line break; most results have none, which needs no second pass.
    if (m_inOut.ResultText.find('|') != std::string::npos)
        Result.replace(u'|', QStringLiteral("\r\n"));
    if (Error != nullptr) {
        Error->Message = m_inOut.ErrorMessage.empty()
                             ? QString()
                             : m_names.OriginalText(Translate(FromAnsi(m_inOut.ErrorMessage)));
        Error->Position = m_names.OriginalOffset(m_inOut.ErrorStart);
        Error->Length = m_inOut.ErrorStart < 0
                            ? m_inOut.ErrorLength
                            : m_names.OriginalOffset(m_inOut.ErrorStart + m_inOut.ErrorLength) -
                                  Error->Position;
    }
}

void TEvaluator_IN::GetIdentifiers(const QStringList& Formula, QStringList& Names) {
    // The input set plays no part: nothing is computed.
    m_inputsKept = false;
    m_inOut.Inputs.Clear();
    // every name beyond ASCII may be a variable's: the caller learns them here
    m_namedFormula.clear();
    setFormula(m_names.Apply(Formula, nullptr));
    m_analyser.WorkType = TWorkType::wtIdentification;
    m_analyser.SetInOutAnalyse(&m_inOut);
    m_analyser.Analyse();
    Names.clear();
    for (const std::string& name : m_inOut.UsedNames)
        Names.append(m_names.Original(FromAnsi(name)));
}

namespace {

template <size_t N>
void appendEntries(const TCatalogueEntry (&Entries)[N], QList<TEvaluatorInfo>& List,
                   const TEvaluator_IN& Worker) {
    for (const TCatalogueEntry& entry : Entries) {
        TEvaluatorInfo info;
        info.Name = QString::fromLatin1(entry.Name) + QString::fromLatin1(entry.Parameters);
        info.Example = Worker.Translate(QString::fromLatin1(entry.Example));
        info.Description = Worker.Translate(QString::fromLatin1(entry.Description));
        info.Group = Worker.Translate(QString::fromLatin1(entry.Category));
        List.append(info);
    }
}

} // namespace

void TEvaluator_IN::GetFunctions(QList<TEvaluatorInfo>& List) {
    appendEntries(kFunctionCatalogue, List, *this);
}

void TEvaluator_IN::GetOperators(QList<TEvaluatorInfo>& List) {
    List.clear();
    appendEntries(kOperatorCatalogue, List, *this);
}

void TEvaluator_IN::GetKeyWords(QList<TEvaluatorInfo>& List) {
    List.clear();
    appendEntries(kKeyWordCatalogue, List, *this);
}

void TEvaluator_IN::SetIdLanguage(int32_t Language) {
    if (m_dictionary)
        m_dictionary->setLanguage(Language);
}

} // namespace vantu::evaluator
