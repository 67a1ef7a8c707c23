/*
 * Converts GS1 data between two written forms, bracketed "(01)..." and encoded with "^F1" as
 * separator, and checks which AIs may or must stand together. Both parsers run through parseAIs,
 * which looks each AI up in a table loaded once from a text file and lets readAIValue take the
 * value and move the position on. The resulting array can be written back in either form.
 * Requirements are checked on the parsed array, exclusions on a growing list of AI names, both
 * against tables built into the code. Functions that return false leave their explanation in a
 * message or in the value of the failed item.
 */
#include "vantu/document/gGS1AI.h"

#include "common/zUtils.h"
#include "platform/path/Path.h"

#include <QFile>
#include <QTextStream>

namespace vantu::document {

namespace {

const QString kTableFile = QStringLiteral("GS1AITable.txt");
const QString kFNC1 = QStringLiteral("^F1");

// An unreadable file gives an empty table, and then no AI is recognised: parsing fails for all
// data that holds a field.
std::vector<TAIInfos> loadTable() {
    std::vector<TAIInfos> table;
    QString path;
    if (ensureShippedFile(kTableFile))
        path = dataPath(kTableFile);
    else
        path = programDir() + QStringLiteral("/resources/") + kTableFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // The line was trimmed before the split, so an empty last column loses its tab and the
        // line is skipped for having six fields. Number columns that do not parse become 0.
        if (f.size() != 7)
            continue;
        TAIInfos e;
        e.AI = f[0];
        e.Title = f[1];
        e.Description = f[2];
        e.Format = f[3];
        e.MinLength = f[4].toInt();
        e.MaxLength = f[5].toInt();
        e.Kind = f[6];
        table.push_back(e);
    }
    return table;
}

// Entries whose last character stands for a digit of the data.
bool hasDigitSlot(const QString& ai) {
    return ai.endsWith(QLatin1Char('n')) || ai == QLatin1String("703x");
}

// Accepts ASCII digits alone, because callers subtract '0' from the character; QChar::isDigit
// would also let digits of other scripts through.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString& s, qsizetype count) {
    for (qsizetype i = 0; i < std::min(count, s.size()); ++i)
        if (!isDigit(s[i]))
            return false;
    return true;
}

// The L characters of the data at p name the entry (its slot character excepted).
bool entryAt(const TAIInfos& e, const QString& data, qsizetype p) {
    const qsizetype len = e.AI.size();
    if (p < 0 || p + len > data.size())
        return false;
    // The slot character is not compared, so whatever stands there matches; parseAIs refuses it
    // later when it is not a digit.
    const qsizetype compared = hasDigitSlot(e.AI) ? len - 1 : len;
    return QStringView(data).mid(p, compared) == QStringView(e.AI).left(compared);
}

int findBracketedAI(const QString& data, qsizetype p) {
    if (p >= data.size() || data[p] != QLatin1Char('('))
        return -1;
    const auto& table = AITable();
    for (size_t i = 0; i < table.size(); ++i) {
        // The ")" must come right after the entry's length, which keeps a short AI from matching
        // the start of a longer one: "10" does not match "(103)".
        const qsizetype len = table[i].AI.size();
        if (p + len + 1 < data.size() && data[p + len + 1] == QLatin1Char(')') &&
            entryAt(table[i], data, p + 1))
            return static_cast<int>(i);
    }
    return -1;
}

int findFNC1AI(const QString& data, qsizetype p) {
    // No bracket marks the end of the AI here, so the first entry in table order that fits wins.
    // If one AI were the beginning of another, their order in the file would decide.
    const auto& table = AITable();
    for (size_t i = 0; i < table.size(); ++i)
        if (entryAt(table[i], data, p))
            return static_cast<int>(i);
    return -1;
}

QString lengthMessage(qsizetype count, const char* ending) {
    return TranslateText(QStringLiteral("Bad data length ")) + QLatin1Char(' ') +
           QString::number(count) + QLatin1Char(' ') + TranslateText(QString::fromLatin1(ending));
}

// The GS1 modulo 10 check of a full GTIN or SSCC: weights 3 and 1 from the right.
bool gs1CheckDigitOk(const QString& value) {
    // For "12345670" the weighted sum is 3 + 2 + 9 + 4 + 15 + 6 + 21 = 60. The outer modulo turns
    // the resulting 10 into 0, which equals the last digit.
    int sum = 0;
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n - 1; ++i) {
        const int d = value[i].unicode() - '0';
        sum += ((n - 1 - i) % 2 == 1) ? 3 * d : d;
    }
    return (10 - sum % 10) % 10 == value[n - 1].unicode() - '0';
}

enum class ReadMode { Bracket, FNC1 };

// On success value holds the field and p stands behind it, including its separator in encoded
// data. On failure value holds the error text instead, which may be empty.
bool readAIValue(const TAIInfos& e, qsizetype& p, const QString& data, ReadMode mode, int digit,
                 QString& value) {
    // The last field is closed by a separator of its own unless the data ends with one; a "^"
    // inside a value does not count as that separator.
    QString text = data;
    // The added separator can leave p three characters past the end of data, which is why parseAIs
    // loops on p < end and not on inequality.
    if (mode == ReadMode::FNC1 && !data.endsWith(kFNC1))
        text += kFNC1;
    const qsizetype remaining = text.size() - p;
    bool variable = false;
    // A MinLength of -1 marks a fixed length, given by MaxLength. Such a field has no separator
    // after it, so its length alone tells where the next AI begins.
    if (e.MinLength == -1) {
        if (remaining < e.MaxLength) {
            value = lengthMessage(e.MaxLength, "characters needed");
            return false;
        }
        value = text.mid(p, e.MaxLength);
        p += e.MaxLength;
    } else if (e.AI == QLatin1String("23n")) {
        // The length follows from the digit in the AI itself: digit 3 gives 7 characters.
        // AIArrayToFNC1Data therefore writes no separator after this field either.
        const qsizetype len = 2 * digit + 1;
        if (remaining < len) {
            value = len > 1 ? lengthMessage(len, "characters needed") : QString();
            return false;
        }
        value = text.mid(p, len);
        p += len;
    } else if (mode == ReadMode::Bracket) {
        // A bracketed value runs up to the next "(" or the end of the data.
        qsizetype end = text.indexOf(QLatin1Char('('), p);
        if (end < 0)
            end = text.size();
        value = text.mid(p, end - p);
        p = end;
        variable = true;
    } else {
        const qsizetype end = text.indexOf(kFNC1, p);
        if (end < 0) {
            value = remaining > 1 ? lengthMessage(remaining, "characters needed") : QString();
            return false;
        }
        value = text.mid(p, end - p);
        p = end + kFNC1.size();
        variable = true;
    }
    // Either form must read back what the other writes: a value holding the separator would
    // split into two fields once encoded, and one holding "(" would start a field once
    // bracketed.
    if (value.contains(kFNC1) || value.contains(QLatin1Char('('))) {
        value = TranslateText(QStringLiteral("Character not allowed in the data : ")) +
                (value.contains(kFNC1) ? kFNC1 : QStringLiteral("("));
        return false;
    }
    // A variable field may not run past the longest length its AI allows.
    if (variable && value.size() > e.MaxLength) {
        value = lengthMessage(e.MaxLength, "characters maximum");
        return false;
    }
    // Kind sets how many leading characters have to be digits; a Kind not named here sets no such
    // rule.
    if (e.Kind == QLatin1String("N3AN") || e.Kind == QLatin1String("N3N")) {
        if (!allDigits(value, 3)) {
            value =
                QStringLiteral("Erreur : Il faut impérativement 3 chiffres au début de la donnée.");
            return false;
        }
    } else if (e.Kind == QLatin1String("N14AN")) {
        if (!allDigits(value, 14)) {
            value = QStringLiteral(
                "Erreur : Il faut impérativement 14 chiffres au début de la donnée.");
            return false;
        }
    } else if (e.Kind == QLatin1String("N")) {
        if (!allDigits(value, value.size())) {
            value = QStringLiteral("Erreur : Il ne faut que des chiffres pour cette donnée.");
            return false;
        }
    }
    // SSCC and GTIN carry their own check digit: a wrong one would scan as another item.
    if ((e.AI == QLatin1String("00") || e.AI == QLatin1String("01") ||
         e.AI == QLatin1String("02")) &&
        !gs1CheckDigitOk(value)) {
        value = TranslateText(QStringLiteral("Bad check digit"));
        return false;
    }
    return true;
}

// Reads the chain from p; the two forms differ only in how an AI is found and skipped.
bool parseAIs(const QString& data, TAIArray& items, ReadMode mode) {
    // When false is returned, items keeps the fields read so far, and a field whose value failed
    // comes last with the error text in its Value. An AI that is not found adds no item. Empty
    // data is accepted in both modes and gives no items.
    items.clear();
    const auto& table = AITable();
    // Every character is read: encoded data opens with the function character itself, and the
    // last character of either form belongs to a field like the others.
    if (mode == ReadMode::FNC1 && !data.isEmpty() && !data.startsWith(kFNC1))
        return false;
    // Encoded data starts behind the opening "^F1"; bracketed data starts at its first "(".
    qsizetype p = mode == ReadMode::Bracket ? 0 : kFNC1.size();
    const qsizetype end = data.size();
    while (p < end) {
        const int index =
            mode == ReadMode::Bracket ? findBracketedAI(data, p) : findFNC1AI(data, p);
        if (index < 0)
            return false;
        const TAIInfos& e = table[static_cast<size_t>(index)];
        TAIData item;
        item.Infos = e;
        // Brackets add two characters to skip. For "(3102)" at 0, p becomes 6 and the slot is
        // data[4], the "2"; for "^F13102" p goes from 3 to 7 and the slot is data[6], the same
        // digit.
        p += mode == ReadMode::Bracket ? e.AI.size() + 2 : e.AI.size();
        // The decimal-position digit stands just before ")" or just before the value.
        const QChar slot = data[mode == ReadMode::Bracket ? p - 2 : p - 1];
        const int digit = isDigit(slot) ? slot.unicode() - '0' : 0;
        // The item is stored before its value is read, so that the error text written into Value
        // reaches the caller.
        items.push_back(item);
        TAIData& added = items.back();
        if (!readAIValue(e, p, data, mode, digit, added.Value))
            return false;
        if (hasDigitSlot(e.AI)) {
            if (!isDigit(slot)) {
                added.Value.clear();
                return false;
            }
            added.Digit = digit;
            // Code gets the real digit while Infos.AI keeps the table name: entry "310n" read with
            // a 2 gives "3102". Writers use Code, the requirement check uses Infos.AI.
            added.Code = e.AI.left(e.AI.size() - 1) + slot;
        } else {
            added.Code = e.AI;
        }
    }
    return true;
}

// A requirement key names one AI, or a family when it holds "n" where any character may stand
// ("3nnn": every four-character AI that begins with 3).
bool keyApplies(const QString& key, const QString& ai) {
    // The ai given is a table name, so its own slot letter is compared too: "3nnn" covers "310n",
    // and "23n" matches by plain equality.
    if (key == ai)
        return true;
    if (key.size() != ai.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i)
        if (key[i] != QLatin1Char('n') && key[i] != ai[i])
            return false;
    return true;
}

} // namespace

const std::vector<TAIInfos>& AITable() {
    // Loaded on first use and kept until the program ends, so later changes to the file are not
    // seen. References to its entries stay valid.
    static const std::vector<TAIInfos> table = loadTable();
    return table;
}

const std::vector<AI_TRIPLET>& AIRequirementTable() {
    static const std::vector<AI_TRIPLET> table = [] {
        // In a row, the AI named by the key needs either of the other two: "02" needs "00" or
        // "37". Naming the same AI twice means that there is just one choice.
        std::vector<AI_TRIPLET> t{{"02", "00", "37"}};
        for (const char* key : {"10", "11", "12", "13", "14", "15", "16", "17", "20", "21", "22",
                                "23n", "240", "241", "30", "8005"})
            t.push_back({QString::fromLatin1(key), "01", "02"});
        t.push_back({"250", "01", "21"});
        t.push_back({"337n", "01", "01"});
        t.push_back({"37", "02", "02"});
        t.push_back({"422", "01", "01"});
        t.push_back({"8001", "01", "01"});
        // Measures name what they measure: a trade item (01, 02) or a logistic unit (00).
        t.push_back({"3nnn", "01", "02"});
        t.push_back({"3nnn", "00", "02"});
        return t;
    }();
    return table;
}

const std::vector<AI_COUPLE>& AIExclusionTable() {
    // A pair is listed one way round, since CheckAIExclusions tries each AI of its list as the
    // key. A row that names the same AI twice, as "01" does, forbids repeating it.
    static const std::vector<AI_COUPLE> table{
        {"01", "01"},     {"01", "02"},   {"10", "23n"},  {"22", "30"},   {"22", "10"},
        {"22", "17"},     {"22", "21"},   {"22", "23n"},  {"252", "01"},  {"252", "21"},
        {"420", "421"},   {"422", "426"}, {"423", "426"}, {"424", "426"}, {"425", "426"},
        {"390n", "391n"}, {"8006", "01"}};
    return table;
}

bool AIMatches(const QString& Pattern, const QString& AI) {
    const bool slot = Pattern.endsWith(QLatin1Char('n')) || AI.endsWith(QLatin1Char('n')) ||
                      Pattern == QLatin1String("703x") || AI == QLatin1String("703x");
    if (!slot)
        return Pattern == AI;
    // The last character is left out on both sides, so "310n" matches "3102" as well as "310n".
    // The sizes must still agree.
    return Pattern.size() == AI.size() &&
           Pattern.left(Pattern.size() - 1) == AI.left(AI.size() - 1);
}

bool ParseBracketedAIs(const QString& Data, TAIArray& Items) {
    return parseAIs(Data, Items, ReadMode::Bracket);
}

bool ParseFNC1AIs(const QString& Data, TAIArray& Items) {
    return parseAIs(Data, Items, ReadMode::FNC1);
}

void AIArrayToText(const TAIArray& Items, QString& Text) {
    // Appends to Text without clearing it, whereas AIArrayToFNC1Data overwrites its result.
    for (const TAIData& item : Items)
        Text += QLatin1Char('(') + item.Code + QLatin1Char(')') + item.Value;
}

void AIArrayToFNC1Data(const TAIArray& Items, QString& Data) {
    Data = kFNC1;
    for (const TAIData& item : Items) {
        Data += item.Code + item.Value;
        // A separator is needed just where the reader cannot work out the length. Batch "10" with
        // "AB" before an "01" field gives "^F110AB^F101...", while the fixed "01" field is
        // followed directly by the next AI.
        if (item.Infos.MinLength != -1 && item.Infos.AI != QLatin1String("23n"))
            Data += kFNC1;
    }
    // The closing separator is dropped because readAIValue supplies it again. With no items the
    // opening one goes too, and Data ends up empty.
    if (Data.endsWith(kFNC1))
        Data.chop(kFNC1.size());
}

bool CheckAIData(const QString& Data, QString& Message) {
    TAIArray items;
    // Tests the bracketed form and the values, not the requirements or exclusions. The parser's
    // own error text is replaced by a general one, and Message is left alone on success.
    if (ParseBracketedAIs(Data, items))
        return true;
    Message = TranslateText(QStringLiteral("Incorrect Value"));
    return false;
}

bool CheckAIRequirements(const TAIArray& Items, QString& Message) {
    const auto& rows = AIRequirementTable();
    for (size_t i = 0; i < Items.size(); ++i) {
        const QString& ai = Items[i].Infos.AI;
        auto met = [&](const AI_TRIPLET& row) {
            // An item cannot meet its own requirement, hence k != i. Two items can meet each
            // other's: "02" is satisfied by "37", and "37" by "02".
            for (size_t k = 0; k < Items.size(); ++k)
                if (k != i && (AIMatches(row.Required1, Items[k].Infos.AI) ||
                               AIMatches(row.Required2, Items[k].Infos.AI)))
                    return true;
            return false;
        };
        // Rows that share a key are alternatives: one of them met is enough.
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!keyApplies(rows[r].Key, ai))
                continue;
            // Rows with the same key are judged together at the first of them, and later ones are
            // skipped. Different keys count separately: "337n" has to satisfy its own row and also
            // one of the "3nnn" rows.
            bool firstOfKey = true;
            for (size_t q = 0; q < r; ++q)
                if (rows[q].Key == rows[r].Key)
                    firstOfKey = false;
            if (!firstOfKey)
                continue;
            bool ok = false;
            for (size_t q = r; q < rows.size() && !ok; ++q)
                if (rows[q].Key == rows[r].Key && met(rows[q]))
                    ok = true;
            if (!ok) {
                // The message names the first row of the key alone, even when further rows offer
                // alternatives, and shows the key as written in the table, such as "3nnn".
                const AI_TRIPLET& row = rows[r];
                Message = QStringLiteral("AI (") + row.Key + QStringLiteral(") ") +
                          TranslateText(QStringLiteral("nécessite")) + QStringLiteral(" (");
                if (row.Required1 == row.Required2)
                    Message += row.Required1 + QStringLiteral(").");
                else
                    Message += row.Required1 + QStringLiteral(") ") +
                               TranslateText(QStringLiteral("or")) + QStringLiteral(" (") +
                               row.Required2 + QLatin1Char(')');
                return false;
            }
        }
    }
    return true;
}

bool CheckAIExclusions(QStringList& AIs, const QString& AI, QString& Message) {
    // AI stays in the caller's list even when false is returned. The whole list is then checked
    // again, so the new AI is tried both as key and as excluded partner, whatever the order of
    // entry.
    AIs.append(AI);
    for (qsizetype i = 0; i < AIs.size(); ++i)
        for (const AI_COUPLE& row : AIExclusionTable()) {
            // Keys are compared exactly, unlike the excluded side, so AIs must hold table names:
            // "390n" finds its row, "3902" does not.
            if (row.Key != AIs[i])
                continue;
            for (qsizetype k = 0; k < AIs.size(); ++k)
                if (k != i && AIMatches(row.Excluded, AIs[k])) {
                    Message = QLatin1Char('(') + row.Key + QStringLiteral(") ") +
                              TranslateText(QStringLiteral("and")) + QStringLiteral(" (") +
                              row.Excluded + QLatin1Char(')');
                    return false;
                }
        }
    return true;
}

} // namespace vantu::document
