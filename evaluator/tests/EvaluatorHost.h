#pragma once

// The formula evaluator as its hosts have it: the plug-in loaded from the program folder with
// the Data library beside it, input variables built by the caller, and the outcome of a run.
#include "evaluator/IEvaluator.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Plugin.h"
#include "platform/testing/Peer.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <variant>

namespace vantu::evaltest {

struct TOutcome {
    QString Result;
    QString Message;
    int32_t Position = 0;
    int32_t Length = 0;
};

// An input variable of each kind, by the C++ type of its value.
struct TInput {
    QString Name;
    std::variant<int32_t, double, bool, QString> Value;
};

// A caller's identifier list that frees its objects.
class TInputs {
public:
    TInputs(std::initializer_list<TInput> Inputs = {});
    ~TInputs();
    TInputs(const TInputs&) = delete;
    TInputs& operator=(const TInputs&) = delete;
    void Add(TEVIdent_GE* Ident) { m_list.Add(Ident); }
    const TEVIdentList& List() const { return m_list; }

private:
    TEVIdentList m_list;
};

class TEvaluatorHost {
public:
    // The plug-in "Evaluator.dll" of the program folder, or the library at LibraryPath.
    explicit TEvaluatorHost(const QString& LibraryPath = QString());
    ~TEvaluatorHost();
    TEvaluatorHost(const TEvaluatorHost&) = delete;
    TEvaluatorHost& operator=(const TEvaluatorHost&) = delete;

    IEvaluator* operator->() const { return m_evaluator.get(); }
    bool Loaded() const { return static_cast<bool>(m_evaluator); }

    // Lines are split at "\n".
    TOutcome Evaluate(const QString& Formula, const TInputs& Inputs = TInputs()) const;
    QStringList Identifiers(const QString& Formula) const;

private:
    void* m_library = nullptr;
    bool m_ownHandle = false;
    ComPtr<IEvaluator> m_evaluator;
};

// One formula of a table and what it gives: a result, or an error message with its span.
struct TRow {
    const char* Formula; // UTF-8; "\n" starts a new line
    const char* Result;  // "{d}" stands for the user's decimal separator
    const char* Message = nullptr;
    int32_t Position = 0;
    int32_t Length = 0;
};

inline TRow Ok(const char* Formula, const char* Result) {
    return {Formula, Result};
}

inline TRow Err(const char* Formula, const char* Message, int32_t Position, int32_t Length) {
    return {Formula, "", Message, Position, Length};
}

// Evaluates every row on one interface and checks its outcome; a failing run must leave the
// result empty.
void ExpectRows(const TEvaluatorHost& Host, const TInputs& Inputs, std::span<const TRow> Rows);

// The user's locale of this test run: the decimal comma with day/month/year dates, or the
// decimal point with month/day/year dates. The runner says which one it set up.
bool CommaLocale();
// The real number as the user writes it: "." in Text stands for the decimal separator.
QString Decimal(QString Text);

// "Data.ini" in the data root with the given lines (the settings server reads it on first use).
void WriteDataIni(const QString& Lines);

} // namespace vantu::evaltest
