#pragma once

#include "evaluator/EVIdentifiers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantu::evaluator {

// What a run takes and gives: the formula's lines, the input variables, and the outcome
// (result text, or an error with the span of the faulty text; the names used, when only
// identifying). Text is Windows-1252.
class TInOutAnalyse {
public:
    std::vector<std::string> Formula;
    std::string ErrorMessage;
    int32_t ErrorStart = 0;
    int32_t ErrorLength = 0;
    TIdentifiers Inputs;
    std::vector<std::string> UsedNames;
    std::string ResultText;
};

enum class TWorkType { wtIdentification, wtSemantic, wtEvaluator };

class DtLexClass;
class DtYaccClass;
class TYaccRuntime;
struct TParsedFormula;

// Runs formulas: parses one and computes it on the way (or only lists the variables it uses,
// in identification), then writes its value as text.
class TAnalyser {
public:
    // The decimal separator is the user's at creation.
    TAnalyser();
    ~TAnalyser();
    TAnalyser(const TAnalyser&) = delete;
    TAnalyser& operator=(const TAnalyser&) = delete;

    TWorkType WorkType = TWorkType::wtEvaluator;

    // Prepares a run over InOut: its input set gets the variable "result", not yet assigned.
    void SetInOutAnalyse(TInOutAnalyse* InOut);
    // Runs the prepared formula. False when a formula error was recorded in the in/out object;
    // other faults leave as exceptions.
    bool Analyse();
    // Runs a parse that Parse recorded instead of the in/out object's lines, with the same
    // outcome as Analyse on its text.
    bool Analyse(const TParsedFormula& Formula);
    // The formula's lines parsed once, for the runs above; null when the parse cannot be
    // recorded (the text then has to run through Analyse()).
    std::unique_ptr<const TParsedFormula> Parse(const std::vector<std::string>& Lines);

private:
    template <class Run> bool analyse(const std::string& Text, Run&& RunParse);

    std::vector<std::string> m_declaredNames;
    TInOutAnalyse* m_inOut = nullptr;
    // One lexer and parser serve every run, each started over on the run's text.
    std::unique_ptr<DtLexClass> m_lexer;
    std::unique_ptr<DtYaccClass> m_yacc;
    std::unique_ptr<TYaccRuntime> m_parser;
};

} // namespace vantu::evaluator
