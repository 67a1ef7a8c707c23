/*
 * Puts an exception barrier between callers of the evaluator interface and the worker that parses
 * and computes formulas. Every interface method runs its work as a lambda inside guarded; Evaluate
 * turns a failure into an error record, the others drop it silently. One worker serves all calls,
 * so the language set and the formulas parsed carry over to later ones.
 */
#include "evaluator/Evaluator_IMP.h"

#include <exception>

namespace vantu::evaluator {

namespace {

// Runs Body; any exception is kept from the caller and handed to OnFailure with its text.
template <class Body, class OnFailure> void guarded(Body&& body, OnFailure&& onFailure) noexcept {
    // Handlers run outside this try: as guarded is noexcept, one that throws ends the program
    // through std::terminate.
    try {
        body();
    } catch (const std::exception& e) {
        onFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        onFailure(QStringLiteral("unknown exception"));
    }
}

void ignore(const QString&) {}

} // namespace

TEvaluator_IMP::TEvaluator_IMP() : m_in(std::make_unique<TEvaluator_IN>()) {}

TEvaluator_IMP::~TEvaluator_IMP() = default;

void TEvaluator_IMP::GetIdentifiers(const QStringList& Formula, QStringList& Names) {
    // A failure leaves Names as it was.
    guarded(
        [&] {
            QStringList names;
            m_in->GetIdentifiers(Formula, names);
            // Reached only once the worker has returned, so a half-filled list stays in the local.
            Names = names;
        },
        ignore);
}

void TEvaluator_IMP::GetFunctions(QList<TEvaluatorInfo>& List) {
    guarded([&] { m_in->GetFunctions(List); }, ignore);
}

void TEvaluator_IMP::GetOperators(QList<TEvaluatorInfo>& List) {
    guarded([&] { m_in->GetOperators(List); }, ignore);
}

void TEvaluator_IMP::GetKeyWords(QList<TEvaluatorInfo>& List) {
    guarded([&] { m_in->GetKeyWords(List); }, ignore);
}

void TEvaluator_IMP::SetIdLanguage(int32_t Language) {
    guarded([&] { m_in->SetIdLanguage(Language); }, ignore);
}

void TEvaluator_IMP::Evaluate(const QStringList& Formula, TEVError* Error, QString& Result,
                              const TEVIdentList& Identifiers) {
    guarded([&] { m_in->Evaluate(Formula, Error, Result, Identifiers); },
            [&](const QString& text) {
                // The worker assigns Result before it fills Error, so a throw in between would
                // leave a value here.
                Result.clear();
                if (Error != nullptr) {
                    Error->Message = m_in->Translate(QStringLiteral("Internal error: ")) + text;
                    Error->Position = 0;
                    Error->Length = 0;
                }
            });
}

} // namespace vantu::evaluator
