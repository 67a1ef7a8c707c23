// The numbering the analyser's actions are keyed by, against what the parser generator made
// of the grammar (its report lists every rule with its number).
#include "evaluator/EVGrammar.h"
#include "evaluator/EVLexer.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace vantu::evaluator;

// Reads the parser generator's report and checks the hand-keyed production table against it, rule
// by rule: number, left side and count of right-hand symbols. A final count and index check catch
// entries the report does not have.
TEST(Grammar, ProductionTableMatchesTheGeneratedRules) {
    QFile report(QStringLiteral(EVALUATOR_GRAMMAR_REPORT));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << EVALUATOR_GRAMMAR_REPORT;
    const QString text = QString::fromUtf8(report.readAll());
    // The search is confined to this section, so numbered lines elsewhere in the report are not
    // taken for rules.
    const qsizetype start = text.indexOf(QStringLiteral("\nGrammar\n"));
    const qsizetype end = text.indexOf(QStringLiteral("\nTerminals, with rules"));
    ASSERT_GT(start, 0);
    ASSERT_GT(end, start);

    // "   12 declaration: type identifier_list ";"" and "   13     | ..." lines.
    const QRegularExpression rule(QStringLiteral(R"(^\s+(\d+) (\S+): (.*)$)"));
    const QRegularExpression alternative(QStringLiteral(R"(^\s+(\d+)\s+\| (.*)$)"));
    // Kept from line to line: a "|" alternative omits its left side and takes that of the rule
    // above it.
    QString left;
    int rules = 0;
    for (const QString& line : text.mid(start, end - start).split(u'\n')) {
        QRegularExpressionMatch m = rule.match(line);
        QString right;
        int number = -1;
        if (m.hasMatch()) {
            number = m.captured(1).toInt();
            left = m.captured(2);
            right = m.captured(3);
        } else if ((m = alternative.match(line)).hasMatch()) {
            number = m.captured(1).toInt();
            right = m.captured(2);
        } else {
            continue;
        }
        // Stops the test before a number past the table is used as an index.
        ASSERT_LT(number, kProductionCount);
        const TProductionEntry& entry = kProductions[number];
        EXPECT_EQ(entry.Generated, number);
        EXPECT_EQ(QString::fromLatin1(entry.Left),
                  left == u"$accept" ? QStringLiteral("(start)") : left)
            << number;
        // Symbols are separated by blanks: type identifier_list ";" counts 3.
        EXPECT_EQ(entry.Length, right.split(u' ', Qt::SkipEmptyParts).size()) << number;
        ++rules;
    }
    // Fails if the table holds more entries than the report has rules, which the loop alone would
    // not notice.
    EXPECT_EQ(rules, kProductionCount);
    for (int i = 0; i < kProductionCount; ++i)
        EXPECT_EQ(kProductions[i].Production, i);
}

TEST(Grammar, TokenNames) {
    // Negative numbers have names too, down to -2. 47 has no name here although FindToken below
    // knows it; 0, 52 and -3 lie just outside the known numbers.
    const struct {
        int Token;
        const char* Name;
    } rows[] = {
        {1, "illegal"},
        {5, "{"},
        {22, ":="},
        {23, "intval"},
        {24, "realval"},
        {25, "identifier"},
        {26, "strval"},
        {42, "ifkey"},
        {46, "casekey"},
        {-1, "eof"},
        {-2, "%error"},
        {2, "Token Not Found"},
        {47, "Token Not Found"},
        {0, "Token Not Found"},
        {52, "Token Not Found"},
        {-3, "Token Not Found"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DtLexClass::TokenName(row.Token), row.Name) << row.Token;
    // FindToken must have an entry for each number from 1 to 51, as its result is dereferenced
    // unchecked.
    for (int token = 1; token <= 51; ++token)
        EXPECT_EQ(FindToken(token)->Token, token);
}
