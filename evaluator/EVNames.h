#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Names of variables beyond ASCII in formulas. The language's names are ASCII; a variable may
// be named in any script, so each name of a variable that holds another character takes, before
// the analyser reads the formula, an ASCII name of its own: the name with each such character
// written as "~", its code in hexadecimal and "~". Letter case is ignored in the ASCII letters
// only, as the variables' names are told apart. String literals, comments and every other text
// stay as they are written.
namespace vantu::evaluator {

class TFormulaNames {
public:
    // The ASCII name a variable's name is read by; the name itself when it is ASCII.
    static QString AsciiName(const QString& Name);

    // The formula's lines with each name beyond ASCII replaced by its ASCII name, when Known
    // (ASCII names in capitals) holds it or when there is no Known; the names are noted for the
    // way back.
    QStringList Apply(const QStringList& Lines, const QSet<QString>* Known);
    // Whether Apply replaced any name.
    bool Replaced() const { return !m_spans.empty(); }
    // The name an ASCII name stands for, as the formula first wrote it; Name itself when it
    // stands for none.
    QString Original(const QString& Name) const;
    // A text (a message) with each ASCII name Apply gave written as the formula wrote it.
    QString OriginalText(const QString& Text) const;
    // An offset in the lines Apply gave, each followed by CR LF, as an offset in the lines it
    // was given; a negative offset stays as it is.
    int32_t OriginalOffset(int32_t Offset) const;

private:
    struct TSpan {
        int32_t At = 0;     // in the replaced text
        int32_t Length = 0; // of the ASCII name
        int32_t OriginalLength = 0;
    };
    std::vector<TSpan> m_spans;
    // by the ASCII name in capitals: the name as first written
    QHash<QString, QString> m_names;
};

} // namespace vantu::evaluator
