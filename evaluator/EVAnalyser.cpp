/*
 * Runs a formula from text to result text, or to an error placed in that text. The lines are
 * joined into one text, the lexer and parser work through it while the yacc object gathers names
 * or computes the value, and a formula error becomes an offset and a length. Parse makes a
 * recording of the same work without an in/out object, and the Analyse that takes a recording
 * replays it. Those runs need SetInOutAnalyse first.
 */
#include "evaluator/EVAnalyser.h"

#include "evaluator/EVLexer.h"
#include "evaluator/EVParsedFormula.h"
#include "evaluator/EVText.h"
#include "evaluator/EVYacc.h"
#include "platform/text/FormatSettings.h"

#include "EVParser.hpp"

namespace vantu::evaluator {

namespace {

// The formula's lines joined, each followed by CR LF.
std::string joinedText(const std::vector<std::string>& Lines) {
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    return text;
}

// Offset in the joined text of a position given by line (from 1) and column.
int64_t offsetOf(const std::string& Text, int32_t Line, int32_t Column) {
    int64_t start = 0;
    for (int32_t l = 1; l < Line; ++l) {
        const size_t feed = Text.find('\n', static_cast<size_t>(start));
        if (feed == std::string::npos)
            break;
        start = static_cast<int64_t>(feed) + 1;
    }
    return start + Column;
}

std::string valueText(TFormulaValue Value) {
    switch (Value.Kind) {
    case TValueSubtype::vsReal:
        return RealText(Value.Real);
    case TValueSubtype::vsInteger:
        return std::to_string(Value.Integer);
    case TValueSubtype::vsString:
        // The value is the function's own copy, so its string can be moved out.
        return std::move(Value.String);
    default:
        return {};
    }
}

} // namespace

TAnalyser::TAnalyser()
    : m_lexer(std::make_unique<DtLexClass>()),
      m_yacc(std::make_unique<DtYaccClass>(defaultFormatSettings().DecimalSeparator.unicode(),
                                           m_declaredNames)),
      m_parser(std::make_unique<TYaccRuntime>(*m_lexer, *m_yacc)) {}

// Defined here because the header only declares the lexer, yacc and parser classes, and unique_ptr
// needs them complete to delete them.
TAnalyser::~TAnalyser() = default;

void TAnalyser::SetInOutAnalyse(TInOutAnalyse* InOut) {
    // The object is not owned and has to outlive the runs made on it.
    m_inOut = InOut;
    TIdentEntry result;
    result.Name = "result";
    m_inOut->Inputs.Add(result);
}

template <class Run> bool TAnalyser::analyse(const std::string& Text, Run&& RunParse) {
    TInOutAnalyse& io = *m_inOut;
    io.ErrorMessage.clear();
    io.ErrorStart = 0;
    io.ErrorLength = 0;
    io.UsedNames.clear();
    // A run that fails gives no result, never an earlier run's.
    io.ResultText.clear();
    m_declaredNames.clear();

    const bool evaluating = WorkType != TWorkType::wtIdentification;
    m_yacc->Start(evaluating, io.Inputs, io.UsedNames);
    try {
        RunParse();
    } catch (const EVException& e) {
        io.ErrorMessage = e.what();
        const TTextSpan& span = e.Span;
        // A start line of 0 means no known place, and gives -1.
        const int64_t start =
            span.StartLine == 0 ? -1 : offsetOf(Text, span.StartLine, span.StartColumn);
        // Without an end line the length is the start's own. Otherwise, a start at offset 4 and an
        // end part at offset 9 of length 3 give 9 + 3 - 4 = 8.
        const int64_t length = span.EndLine == -1 ? span.StartLength
                                                  : offsetOf(Text, span.EndLine, span.EndColumn) +
                                                        span.EndLength - start;
        io.ErrorStart = static_cast<int32_t>(start);
        io.ErrorLength = static_cast<int32_t>(length);
        return false;
    }
    if (evaluating)
        io.ResultText = valueText(m_yacc->TakeFormulaValue());
    return true;
}

bool TAnalyser::Analyse() {
    const std::string text = joinedText(m_inOut->Formula);
    return analyse(text, [&] {
        m_lexer->Start(text);
        if (m_parser->parse() != 0)
            throw EVantuError("TAnalyser", "The parser stopped without an error");
    });
}

bool TAnalyser::Analyse(const TParsedFormula& Formula) {
    // The recording's own text is passed, since its spans are turned into offsets within it.
    return analyse(Formula.Text, [&] { m_yacc->Replay(Formula); });
}

std::unique_ptr<const TParsedFormula> TAnalyser::Parse(const std::vector<std::string>& Lines) {
    auto formula = std::make_unique<TParsedFormula>();
    formula->Text = joinedText(Lines);
    TParseRecorder recorder(*formula);
    // The recorder is local while the lexer and yacc live on, so it is detached on each way out,
    // exceptions included.
    struct TStopRecording {
        DtLexClass& Lexer;
        DtYaccClass& Yacc;
        ~TStopRecording() {
            Lexer.SetRecorder(nullptr);
            Yacc.StartRecording(nullptr);
        }
    } stop{*m_lexer, *m_yacc};
    m_lexer->Start(formula->Text);
    m_lexer->SetRecorder(&recorder);
    m_yacc->StartRecording(&recorder);
    try {
        if (m_parser->parse() != 0)
            return nullptr;
        formula->Accepted = true;
    } catch (const ESyntaxicException& e) {
        // A syntax error is kept as part of the recording instead of giving null.
        recorder.Failed(e.what(), e.Span);
    } catch (const std::exception&) {
        // Anything else is no formula error: the text takes the direct road, which meets it.
        return nullptr;
    }
    DtYaccClass::Compact(*formula);
    return formula;
}

} // namespace vantu::evaluator
