#include "evaluator/Evaluator_IN.h"

#include "common/zDictionary.h"
#include "common/zInit.h"
#include "evaluator/EVCatalogue.h"
#include "evaluator/EVText.h"

namespace vantu::evaluator {

namespace {

TFormulaValue inputValue(const TEVIdent_GE& Ident) {
    const QString kind = Ident.ClassName();
    if (kind == u"TEVIdentInt")
        return TFormulaValue::integer(Ident.GetInteger());
    if (kind == u"TEVIdentDouble")
        return TFormulaValue::real(Ident.GetReal());
    if (kind == u"TEVIdentBool")
        return TFormulaValue::boolean(Ident.GetBoolean());
    if (kind == u"TEVIdentString")
        return TFormulaValue::string(ToAnsi(Ident.GetString()));
    return TFormulaValue::string({});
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

void TEvaluator_IN::Evaluate(const QStringList& Formula, TEVError* Error, QString& Result,
                             const TEVIdentList& Identifiers) {
    m_inOut.Inputs.Clear();
    for (const TEVIdent_GE* ident : Identifiers) {
        if (ident == nullptr)
            continue;
        m_inOut.Inputs.Add({IdentName(ToAnsi(ident->Name)), inputValue(*ident)});
    }
    setFormula(Formula);
    m_analyser.WorkType = TWorkType::wtEvaluator;
    m_analyser.SetInOutAnalyse(&m_inOut);
    m_analyser.Analyse();

    Result = FromAnsi(m_inOut.ResultText).replace(u'|', QStringLiteral("\r\n"));
    if (Error != nullptr) {
        Error->Message =
            m_inOut.ErrorMessage.empty() ? QString() : Translate(FromAnsi(m_inOut.ErrorMessage));
        Error->Position = m_inOut.ErrorStart;
        Error->Length = m_inOut.ErrorLength;
    }
}

void TEvaluator_IN::GetIdentifiers(const QStringList& Formula, QStringList& Names) {
    // The input set plays no part: nothing is computed.
    m_inOut.Inputs.Clear();
    setFormula(Formula);
    m_analyser.WorkType = TWorkType::wtIdentification;
    m_analyser.SetInOutAnalyse(&m_inOut);
    m_analyser.Analyse();
    Names.clear();
    for (const std::string& name : m_inOut.UsedNames)
        Names.append(FromAnsi(name));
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
