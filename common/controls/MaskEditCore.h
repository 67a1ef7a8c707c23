#pragma once

#include <QString>

#include <vector>

// Edit masks as the variable fields store them: the mask characters, then optionally ";", the
// literal flag ("1" the literals are part of the value, "0" not) and ";" with the blank shown
// for a position not filled yet ("\(\0\1\)00 0000;1;_"). Mask characters: "0" digit, "9"
// optional digit, "#" optional digit or sign, "L"/"l" letter, "A"/"a" letter or digit, "C"/"c"
// any character (capital: required), ">" and "<" capitals and small letters from there on ("<>"
// neither), "!" no effect here, "\" makes the next character a literal; any other character is
// a literal of its own. The option fields count only within the last four characters.
namespace vantu {

// The operations on the option fields; positions are 1-based.
// 0 beyond the end, 1 literal, 2 date or time separator, 3 directive or escape, 4 required
// position, 5 optional position, 6 option field separator, 7 option field value.
int MaskCharKind(const QString& Mask, int Pos);
// The position of the first option field separator; -1 when the mask has none.
int MaskFieldSeparatorPos(const QString& Mask);
// Mask with Blank as its blank character; the literal flag is kept ("1" when it had none).
QString MaskSetBlank(const QString& Mask, const QString& Blank);
// Mask with the literal flag and Blank as its option fields.
QString MaskSetLiteralFlag(const QString& Mask, const QString& Blank, bool Flag);
QString PadTo40(const QString& Text);
// The blank character of a mask: the first of its third field, "_" without one.
QChar MaskBlank(const QString& Mask);
// Whether the literals are part of the value: only a flag field "0" leaves them out.
bool MaskSavesLiterals(const QString& Mask);

// The edit a mask drives, free of widgets: the positions, what is typed into them, and the
// value the field receives.
class TMaskEditCore {
public:
    void SetEditMask(const QString& Mask);
    const QString& EditMask() const { return m_mask; }
    bool HasMask() const { return !m_positions.empty(); }

    // The edit's text: every position, blanks where nothing was typed.
    QString EditText() const;
    // The value: what was typed, a space for each position not filled, the literals only when
    // the mask saves them.
    QString Value() const;
    // Spreads Value over the positions (as Value gives it back); the rest is emptied.
    void SetValue(const QString& Value);
    void Clear();
    // Every required position holds a character.
    bool IsComplete() const;

    // Types Ch at the first position from Cursor that takes characters; the new cursor (past
    // the literals that follow), or -1 when the character does not fit there.
    int Type(int Cursor, QChar Ch);
    // Empties the position before Cursor that takes characters; the new cursor.
    int Backspace(int Cursor);
    // Empties the position at or after Cursor that takes characters.
    void Delete(int Cursor);
    // Empties every position from From up to, not including, To.
    void Erase(int From, int To);
    // The first position from Cursor that takes characters (the end when none does).
    int NextInput(int Cursor) const;

private:
    enum class TCase { None, Upper, Lower };
    struct TPos {
        QChar Literal; // null for a position that takes characters
        QChar Kind;
        TCase Case = TCase::None;
        QChar Typed;
    };
    static bool Accepts(QChar Kind, QChar Ch);

    QString m_mask;
    std::vector<TPos> m_positions;
    QChar m_blank = u'_';
    bool m_saveLiterals = true;
};

} // namespace vantu
