#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// GS1-128 data: the application identifier (AI) table and the routines that read a chain of
// AI fields in its bracketed form "(00)...(10)..." and in its encoded form "^F1" + fields,
// check it, and turn one form into the other. Nothing here raises: every routine answers
// through its result.
namespace vantu::document {

// One AI of the table. A final "n" in AI stands for a decimal-position digit that the data
// supplies ("310n" covers 3100 to 3109); "703x" covers 7030 to 7039.
struct TAIInfos {
    QString AI;
    QString Title;
    QString Description;
    QString Format;        // GS1 notation: "n18", "an..20", "n3+an..9" ...
    int32_t MinLength = 0; // -1 for a fixed-length field
    int32_t MaxLength = 0;
    QString Kind; // "N", "AN", "N3N", "N3AN" or "N14AN"
    bool operator==(const TAIInfos&) const = default;
};

// One field found in the data.
struct TAIData {
    TAIInfos Infos;
    QString Code; // the AI as found, decimal-position digit filled in ("3102")
    QString Value;
    int32_t Digit = 0; // the digit that replaced "n" or "x"; 0 for other AIs
    bool operator==(const TAIData&) const = default;
};
using TAIArray = std::vector<TAIData>;

struct AI_TRIPLET {
    QString Key;
    QString Required1;
    QString Required2;
};
struct AI_COUPLE {
    QString Key;
    QString Excluded;
};

// The AI table in search order, read once from the shipped file "GS1AITable.txt" of the data
// root. Empty when that file cannot be read (then no data parses).
const std::vector<TAIInfos>& AITable();
const std::vector<AI_TRIPLET>& AIRequirementTable();
const std::vector<AI_COUPLE>& AIExclusionTable();

// Whether a table-form AI and another AI (table form or as found) name the same identifier.
bool AIMatches(const QString& Pattern, const QString& AI);

// The two written forms of a chain: "(10)ABC(21)7" and "^F110ABC^F1217". Every character is
// read (encoded data opens with "^F1"), and no value may hold "^F1" or "(", so what one form
// writes the other reads back. On failure the last field of Items holds the message.
bool ParseBracketedAIs(const QString& Data, TAIArray& Items);
bool ParseFNC1AIs(const QString& Data, TAIArray& Items);
void AIArrayToText(const TAIArray& Items, QString& Text);
void AIArrayToFNC1Data(const TAIArray& Items, QString& Data);
bool CheckAIData(const QString& Data, QString& Message);
bool CheckAIRequirements(const TAIArray& Items, QString& Message);
// AI is appended to AIs first; the caller's list keeps it.
bool CheckAIExclusions(QStringList& AIs, const QString& AI, QString& Message);

} // namespace vantu::document
