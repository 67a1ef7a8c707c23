/*
 * Turns a counter definition into editable values and back without touching a widget. Construction
 * copies the source into Work, sizes the per-position cells to its digit count, lets BaseChanged
 * fill in defaults and then lays the stored values over them. The key tests and the limit check
 * read the control fields, and Store moves those fields into Work. Test stores first, so a trial
 * counts with the current field values.
 */
#include "data/dialogs/DFolioAdvancedCore.h"

#include "common/zUtils.h"

#include <algorithm>

namespace vantu::data {

namespace {

// Text fitted into N characters: its last N ones.
QString lastChars(const QString& Text, int32_t N) {
    return Text.size() > N ? Text.right(N) : Text;
}

// Stored per-position characters into N cells from the right; "|" is an empty cell and cells
// beyond the stored length keep what they hold.
void spreadFromRight(const QString& Stored, QStringList& Cells) {
    // With 4 cells, "A|9" puts 9 in cell 3, empties cell 2, puts A in cell 1 and leaves cell 0
    // alone. Surplus characters on the left are ignored.
    qsizetype column = Cells.size() - 1;
    for (qsizetype i = Stored.size() - 1; i >= 0 && column >= 0; --i, --column)
        Cells[column] = Stored[i] == u'|' ? QString() : QString(Stored[i]);
}

// The reverse of spreadFromRight: one character per cell, so positions survive a reload. Cells 9,
// empty, A give "9|A".
QString joinCells(const QStringList& Cells) {
    QString text;
    for (const QString& cell : Cells)
        text += cell.isEmpty() ? QStringLiteral("|") : cell.left(1);
    return text;
}

} // namespace

// BaseChanged and Store cast a position in this list to TBasesTypes, so the items must keep the
// order of that enumeration.
QStringList TFolioAdvancedCore::BaseItems() {
    return {TranslateText(QStringLiteral("Alphabetic or Numeric")),
            TranslateText(QStringLiteral("Numeric (Base 10)")),
            TranslateText(QStringLiteral("Alphabetic (Base 26)")),
            TranslateText(QStringLiteral("AlphaNumeric (Base 36)")),
            TranslateText(QStringLiteral("Hexa decimal (Base 16)")),
            TranslateText(QStringLiteral("Customized Sequence"))};
}

// Display text only; the alphabet itself comes from baseOfType in BaseChanged. The customized item
// gets an empty string here because its text is kept in Custom.
QString TFolioAdvancedCore::SequenceText(int32_t Index) {
    switch (Index) {
    case 0:
        return QStringLiteral("0 to 9 or A to Z");
    case 1:
        return QStringLiteral("0 to 9");
    case 2:
        return QStringLiteral("A to Z");
    case 3:
        return QStringLiteral("0 to 9 and A to Z");
    case 4:
        return QStringLiteral("0 to 9 and A to F");
    default:
        return {};
    }
}

TFolioAdvancedCore::TFolioAdvancedCore(const TFolioComplex& Source) {
    Work.CopyFrom(&Source);
    // A digit count of 0 still gives one cell, so there is a last column to fill from.
    const int32_t digits = std::max(1, Work.NbDigit);
    StepCells = QStringList(digits, QString());
    Up = QStringList(digits, QString());
    Down = QStringList(digits, QString());
    if (Work.BaseType == btCustom)
        Custom = Work.Base;
    // Needs Custom set and the cells sized beforehand, and must run before the limits are read, or
    // its defaults would replace the stored ones.
    BaseChanged(std::clamp<int32_t>(Work.BaseType, 0, 5));

    StepOn = Work.StepBool;
    // The step from its last character backwards: a "|" moves one column to the left.
    qsizetype column = digits - 1;
    // Prepending keeps a longer piece in order: with 3 digits, "12|3" gives an empty cell, "12"
    // and "3".
    for (qsizetype i = Work.Step.size() - 1; i >= 0 && column >= 0; --i) {
        if (Work.Step[i] == u'|')
            --column;
        else
            StepCells[column].prepend(Work.Step[i]);
    }

    LimitOn = Work.LimitType != flNo;
    ResetChoice = Work.LimitType != flCustom;
    // An empty stored value leaves the default from BaseChanged in place.
    if (!Work.ResetTo.isEmpty())
        ResetTo = lastChars(Work.ResetTo, digits);
    if (!Work.ResetAfter.isEmpty())
        ResetAfter = lastChars(Work.ResetAfter, digits);
    spreadFromRight(Work.UpValue, Up);
    spreadFromRight(Work.DownValue, Down);

    CopyCount = Work.CopyCount;
    NbrZeroMax = Work.NbDigit - 1 > 0 ? Work.NbDigit - 1 : 1;
    NbrZero = std::clamp(Work.NbrZero, 0, NbrZeroMax);
    TestCaption = TranslateText(Work.Sens == dIncrement   ? QStringLiteral("Increment")
                                : Work.Sens == dDecrement ? QStringLiteral("Decrement")
                                                          : QStringLiteral("Test"));
}

void TFolioAdvancedCore::BaseChanged(int32_t Index) {
    BaseIndex = Index;
    SequenceReadOnly = Index != btCustom;
    // Custom is left untouched while a built-in base is selected, so coming back to the customized
    // item restores the typed sequence.
    if (Index == btCustom) {
        Sequence = Custom;
        Alphabet = Custom;
    } else {
        Sequence = SequenceText(Index);
        Alphabet = baseOfType(static_cast<TBasesTypes>(Index));
    }
    FillLimitDefaults();
}

void TFolioAdvancedCore::FillLimitDefaults() {
    // For a first group ABC, an incrementing counter resets to A after C and a decrementing one to
    // C after A. Up cells get C and down cells A in either direction.
    const QString first = Alphabet.section(u'|', 0, 0);
    if (first.isEmpty() || Work.Sens == dUnknown) {
        ResetTo.clear();
        ResetAfter.clear();
    } else {
        const QString f(first.front()), l(first.back());
        ResetTo = Work.Sens == dIncrement ? f : l;
        ResetAfter = Work.Sens == dIncrement ? l : f;
    }
    for (int32_t i = 0; i < Up.size(); ++i) {
        Up[i] = first.isEmpty() ? QString() : QString(first.back());
        Down[i] = first.isEmpty() ? QString() : QString(first.front());
    }
}

bool TFolioAdvancedCore::SequenceKey(QChar Key, const QString& Text) const {
    if (Key == u'\b')
        return true;
    const bool plain = (Key >= u'0' && Key <= u'9') || (Key >= u'A' && Key <= u'Z') ||
                       (Key >= u'a' && Key <= u'z');
    // A character may occur once, which keeps its rank in the sequence unambiguous. The test is
    // case-sensitive, so A and a can both be present.
    return plain && !Text.contains(Key);
}

void TFolioAdvancedCore::SequenceExit(const QString& Text) {
    // For a built-in base the box shows a description such as "0 to 9", which must not become the
    // alphabet.
    if (BaseIndex != btCustom)
        return;
    const bool changed = Text != Custom;
    Custom = Text;
    Sequence = Text;
    Alphabet = Text;
    if (changed)
        FillLimitDefaults();
}

QChar TFolioAdvancedCore::StepKey(QChar Key) {
    const QChar up = Key.toUpper();
    if (up == u'\b' || (up >= u'0' && up <= u'9') || up == u'L' || up == u'X')
        return up;
    return {};
}

bool TFolioAdvancedCore::ResetKey(QChar Key) const {
    return Key == u'\b' || (Key != u'|' && Alphabet.contains(Key));
}

bool TFolioAdvancedCore::LimitKey(int32_t Row, int32_t Column, QChar Key) const {
    if (Column < 0 || Column >= Up.size() || Key == u'|')
        return false;
    // The key is ranked against the opposite cell of the same column. If that holds 3 and its
    // sub-alphabet is 0123456789, row 0 takes 3 to 9.
    const QString other = Row == 0 ? Down[Column] : Up[Column];
    const QChar otherChar = other.isEmpty() ? QChar() : other.front();
    const QString alphabet =
        otherChar.isNull() ? QString() : TFolioComplex::FindAlphabetOf(otherChar, Alphabet);
    if (alphabet.isEmpty())
        return Alphabet.contains(Key);
    const qsizetype key = alphabet.indexOf(Key), bound = alphabet.indexOf(otherChar);
    if (key < 0)
        return false;
    return Row == 0 ? key >= bound : key <= bound;
}

void TFolioAdvancedCore::Store() {
    Work.BaseType = static_cast<TBasesTypes>(BaseIndex);
    Work.Base = Alphabet;
    Work.StepBool = StepOn;
    if (StepOn) {
        QStringList cells;
        for (const QString& cell : StepCells)
            cells << (cell.isEmpty() ? QStringLiteral("0") : cell);
        // Empty cells were written as "0" so that every column keeps its place: empty, 1, 2
        // becomes "0|1|2".
        Work.Step = cells.join(u'|');
    } else {
        Work.Step = QStringLiteral("1");
    }
    if (LimitOn) {
        // Reset values and custom cells are both stored whichever is chosen; LimitType tells which
        // kind applies.
        Work.LimitType = ResetChoice ? flReset : flCustom;
        Work.ResetAfter = ResetAfter;
        Work.ResetTo = ResetTo;
        Work.UpValue = joinCells(Up);
        Work.DownValue = joinCells(Down);
    } else {
        Work.LimitType = flNo;
        Work.ResetAfter.clear();
        Work.ResetTo.clear();
        Work.UpValue.clear();
        Work.DownValue.clear();
    }
    Work.NbrZero = NbrZero;
    Work.CopyCount = CopyCount;
}

// Judges the fields, not Work. Equal values pass, and so does a counter whose direction is neither
// increment nor decrement.
QString TFolioAdvancedCore::LimitRefusal() const {
    if (!LimitOn || !ResetChoice)
        return {};
    if (Work.Sens == dIncrement && ResetAfter != ResetTo &&
        !TFolioComplex::IsAfter(ResetAfter, ResetTo, Alphabet))
        return TranslateText(
            QStringLiteral("Increment counter => ResetAfter value >= ResetTo value"));
    if (Work.Sens == dDecrement && ResetTo != ResetAfter &&
        !TFolioComplex::IsAfter(ResetTo, ResetAfter, Alphabet))
        return TranslateText(
            QStringLiteral("Decrement counter => ResetTo value >= ResetAfter value"));
    return {};
}

QString TFolioAdvancedCore::Test(const QString& Value) {
    Store();
    return Work.GetNextValue(Value);
}

} // namespace vantu::data
