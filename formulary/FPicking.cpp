/*
 * Turns the operator's picking text into a set of record positions and back. The validity check
 * and the reading go through one parser, so a text passes the first exactly when the second
 * accepts it; reading touches the caller's set only after the whole text has parsed. In the other
 * direction, the runs of a set and those of selected rows are written by one shared helper, so
 * both come out in the same form.
 */
#include "formulary/FPicking.h"

#include <QStringList>

#include <limits>

namespace vantu::formulary {

namespace {

constexpr std::int64_t kLargestPosition = std::numeric_limits<std::int32_t>::max();

// A position written with digits only, from 1 to the largest 32-bit integer.
bool readPosition(QStringView Text, std::int32_t& Value) {
    // Ten digits are enough for 2147483647 and keep the sum below well inside 64 bits; the range
    // test then refuses a value such as 9999999999. Leading zeros count towards the ten.
    if (Text.isEmpty() || Text.size() > 10)
        return false;
    std::int64_t value = 0;
    for (QChar c : Text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > kLargestPosition)
        return false;
    Value = static_cast<std::int32_t>(value);
    return true;
}

struct TPiece {
    std::int32_t Low = 0;
    std::int32_t High = 0;
};

// The pieces of Text; false for an invalid text.
bool readPieces(const QString& Text, std::vector<TPiece>& Pieces) {
    const QStringList pieces = Text.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece.isEmpty()) {
            // Only the piece after a final ";" (or of an empty text) may be empty.
            if (i + 1 < pieces.size())
                return false;
            continue;
        }
        // "7-4" passes with Low 7 and High 4: nothing here orders the two ends, so AddRange
        // receives them as typed.
        const qsizetype dash = piece.indexOf(QLatin1Char('-'));
        TPiece read;
        if (dash < 0) {
            if (!readPosition(piece, read.Low))
                return false;
            read.High = read.Low;
        } else if (!readPosition(QStringView(piece).left(dash), read.Low) ||
                   !readPosition(QStringView(piece).mid(dash + 1), read.High)) {
            // Covers a leading or trailing "-" and a second "-" alike.
            return false;
        }
        Pieces.push_back(read);
    }
    return true;
}

void appendRun(QString& Text, std::int64_t First, std::int64_t Last) {
    if (!Text.isEmpty())
        Text += QLatin1Char(';');
    Text += QString::number(First);
    if (Last > First)
        Text += QLatin1Char('-') + QString::number(Last);
}

} // namespace

bool IsPickingCharacter(QChar Character) {
    return (Character >= QLatin1Char('0') && Character <= QLatin1Char('9')) ||
           Character == QLatin1Char('-') || Character == QLatin1Char(';');
}

bool IsValidPicking(const QString& Text) {
    std::vector<TPiece> pieces;
    return readPieces(Text, pieces);
}

bool ReadPicking(const QString& Text, TPickingSet& Set) {
    std::vector<TPiece> pieces;
    if (!readPieces(Text, pieces))
        return false;
    for (const TPiece& piece : pieces)
        Set.AddRange(piece.Low, piece.High);
    return true;
}

QString PickingText(const TPickingSet& Set) {
    QString text;
    for (const TPickingSet::TRange& run : Set.Ranges())
        appendRun(text, run.First, run.Last);
    return text;
}

TPickingSet LimitedPicking(const TPickingSet& Set, std::int64_t Count) {
    TPickingSet limited;
    for (const TPickingSet::TRange& run : Set.Ranges()) {
        // Stopping at the first run past Count relies on runs in ascending order. Runs 1-3 and 5-9
        // with a Count of 6 give 1-3 and 5-6.
        if (run.First > Count)
            break;
        limited.AddRange(run.First,
                         static_cast<std::int32_t>(std::min<std::int64_t>(run.Last, Count)));
    }
    return limited;
}

QString PickingOfRows(const std::vector<bool>& Selected) {
    QString text;
    std::size_t row = 0;
    while (row < Selected.size()) {
        if (!Selected[row]) {
            ++row;
            continue;
        }
        const std::size_t first = row;
        while (row < Selected.size() && Selected[row])
            ++row;
        // row now stands one past the last selected index, which is that row's position counted
        // from 1: with indexes 1 and 2 selected, first is 1 and row is 3, giving "2-3".
        appendRun(text, std::int64_t(first) + 1, std::int64_t(row));
    }
    return text;
}

} // namespace vantu::formulary
