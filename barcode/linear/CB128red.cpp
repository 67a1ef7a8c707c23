#include "barcode/linear/CB128red.h"

#include "barcode/linear/Ucode128.h"
#include "barcode/linear/uBCPriv.h"

namespace vantu::linearcode::cb128 {

namespace {

enum class Tok {
    CharSetA,
    CharSetB,
    CharSetC,
    ErreurInconnue,
    ErreurRC,
    ErreurTab,
    AlphaA,
    ChapeauA,
    CtrlA,
    FctA,
    ShiftA,
    ErreurInconnueA,
    ValueShiftA,
    ValueShiftAChap,
    ValueShiftAFct,
    ErreurInconnueShiftA,
    AlphaB,
    ChapeauB,
    FctB,
    ShiftB,
    ErreurInconnueB,
    ValueShiftB,
    ValueShiftBChap,
    ValueShiftBFct,
    ErreurInconnueShiftB,
    Paire,
    FctC,
    ErreurInconnueC,
    Erreur,
};

struct Token {
    Tok tok;
    std::string_view text;
};

enum class Mode { Start, A, AShift, B, BShift, C, Error };

bool isHeader(std::string_view s, char set) {
    return s.size() >= 2 && s[0] == '^' && upper(s[1]) == set;
}

// Bytes that stand for themselves: printable ASCII and DEL in set B, the printable part of
// set A; a caret is always doubled.
bool isShiftable(unsigned char c) {
    return c >= 0x20 && c <= 0x7F && c != 0x5E;
}

bool isPrintableInA(unsigned char c) {
    return c >= 0x20 && c <= 0x5F && c != 0x5E;
}

// "^A", "^B" or "^C" naming a set other than `current` (0 before any set): its letter, else 0.
char otherSetHeader(std::string_view s, char current) {
    for (const char set : {'A', 'B', 'C'})
        if (set != current && isHeader(s, set))
            return set;
    return 0;
}

// The token and the lexer mode of a header that starts a section in `set`.
void startSet(char set, Tok& tok, Mode& mode) {
    tok = set == 'A' ? Tok::CharSetA : set == 'B' ? Tok::CharSetB : Tok::CharSetC;
    mode = set == 'A' ? Mode::A : set == 'B' ? Mode::B : Mode::C;
}

// Reads the tokens one at a time; the data holds no line feed (the parse refuses it before).
class Lexer {
public:
    explicit Lexer(std::string_view s) : s(s) { advance(); }

    // The token at hand; null at the end of the data.
    const Token* peek() const { return m_has ? &m_token : nullptr; }
    void advance() {
        m_has = !s.empty();
        if (m_has)
            m_token = next();
    }

private:
    Token next() {
        const unsigned char c = static_cast<unsigned char>(s[0]);
        size_t len = 1;
        Tok tok;
        switch (mode) {
        case Mode::Start:
            if (const char set = otherSetHeader(s, 0)) {
                startSet(set, tok, mode);
                len = 2;
            } else if (c == '\r' && s.size() >= 2 && s[1] == '\n') {
                tok = Tok::ErreurRC;
                len = 2;
            } else if (c == '\t') {
                tok = Tok::ErreurTab;
            } else {
                tok = Tok::ErreurInconnue;
                mode = Mode::Error;
            }
            break;
        case Mode::A:
            if (isPrintableInA(c)) {
                tok = Tok::AlphaA;
            } else if (s.substr(0, 2) == "^^") {
                tok = Tok::ChapeauA;
                len = 2;
            } else if (code128::isControlEscape(s)) {
                tok = Tok::CtrlA;
                len = 3;
            } else if (code128::isFncEscape(s)) {
                tok = Tok::FctA;
                len = 3;
            } else if (isHeader(s, 'S')) {
                tok = Tok::ShiftA;
                len = 2;
                beforeShift = Mode::A;
                mode = Mode::AShift;
            } else if (const char set = otherSetHeader(s, 'A')) {
                startSet(set, tok, mode);
                len = 2;
            } else {
                tok = Tok::ErreurInconnueA;
                mode = Mode::Error;
            }
            break;
        case Mode::AShift:
            if (isShiftable(c)) {
                tok = Tok::ValueShiftA;
            } else if (s.substr(0, 2) == "^^") {
                tok = Tok::ValueShiftAChap;
                len = 2;
            } else if (code128::isFncEscape(s)) {
                tok = Tok::ValueShiftAFct;
                len = 3;
            } else {
                tok = Tok::ErreurInconnueShiftA;
                mode = Mode::Error;
                break;
            }
            mode = beforeShift;
            break;
        case Mode::B:
            if (isShiftable(c)) {
                tok = Tok::AlphaB;
            } else if (s.substr(0, 2) == "^^") {
                tok = Tok::ChapeauB;
                len = 2;
            } else if (code128::isFncEscape(s)) {
                tok = Tok::FctB;
                len = 3;
            } else if (isHeader(s, 'S')) {
                tok = Tok::ShiftB;
                len = 2;
                beforeShift = Mode::B;
                mode = Mode::BShift;
            } else if (const char set = otherSetHeader(s, 'B')) {
                startSet(set, tok, mode);
                len = 2;
            } else {
                tok = Tok::ErreurInconnueB;
                mode = Mode::Error;
            }
            break;
        case Mode::BShift:
            // Bytes from 0x60 read in set A would be control characters the readable text
            // does not show, so only what set A holds as printable is taken.
            if (isPrintableInA(c)) {
                tok = Tok::ValueShiftB;
            } else if (s.substr(0, 2) == "^^") {
                tok = Tok::ValueShiftBChap;
                len = 2;
            } else if (code128::isControlEscape(s) || code128::isFncEscape(s)) {
                tok = Tok::ValueShiftBFct;
                len = 3;
            } else {
                tok = Tok::ErreurInconnueShiftB;
                mode = Mode::Error;
                break;
            }
            mode = beforeShift;
            break;
        case Mode::C:
            if (s.size() >= 2 && isDigit(c) && isDigit(s[1])) {
                tok = Tok::Paire;
                len = 2;
            } else if (s.size() >= 3 && s[0] == '^' && upper(s[1]) == 'F' && s[2] == '1') {
                tok = Tok::FctC;
                len = 3;
            } else if (const char set = otherSetHeader(s, 'C')) {
                startSet(set, tok, mode);
                len = 2;
            } else {
                tok = Tok::ErreurInconnueC;
                mode = Mode::Error;
            }
            break;
        case Mode::Error:
        default:
            tok = Tok::Erreur;
            break;
        }
        const Token token{tok, s.substr(0, len)};
        s.remove_prefix(len);
        return token;
    }

    std::string_view s;
    Mode mode = Mode::Start;
    Mode beforeShift = Mode::A;
    Token m_token{Tok::Erreur, {}};
    bool m_has = false;
};

// Recursive reading of Program → Section+ with the actions of each rule.
class Parser {
public:
    explicit Parser(Lexer& lexer) : m_lexer(lexer) {}

    // False when the tokens do not form a program.
    bool run() {
        if (peek() == nullptr)
            return false;
        while (peek() != nullptr)
            if (!section())
                return false;
        return true;
    }

    bool error = false;
    ShortText code;
    ShortText shown;

private:
    const Token* peek() const { return m_lexer.peek(); }
    void advance() { m_lexer.advance(); }

    void emit(int v) { code.push(static_cast<char>(v)); }

    void header(int start, int change) {
        if (m_firstHeader) {
            emit(start);
            m_firstHeader = false;
        } else {
            emit(change);
        }
    }

    bool section() {
        const Tok tok = peek()->tok;
        advance();
        switch (tok) {
        case Tok::ErreurInconnue:
        case Tok::Erreur:
            error = true;
            return true;
        case Tok::CharSetA:
            header(103, 101);
            return items();
        case Tok::CharSetB:
            header(104, 100);
            return items();
        case Tok::CharSetC:
            header(105, 99);
            return items();
        default:
            return false;
        }
    }

    bool items() {
        int count = 0;
        while (peek() != nullptr) {
            const int r = item();
            if (r < 0)
                return false;
            if (r == 0)
                break;
            ++count;
        }
        return count > 0;
    }

    // A character of the data: its value in the current set, and the text it shows.
    void character(std::string_view text) {
        emit(static_cast<unsigned char>(text[0]) - 32);
        shown.append(text);
    }

    void caret() {
        emit(62);
        shown.push('^');
    }

    // The lexer gives only the tokens of the section's own set (and its shift) until the next
    // header, so one reading serves all three sets.
    // 1 an item was read, 0 the next token starts no item, -1 the parse cannot go on.
    int item() {
        const Token& t = *peek();
        switch (t.tok) {
        case Tok::AlphaA:
        case Tok::AlphaB:
            character(t.text);
            break;
        case Tok::ChapeauA:
        case Tok::ChapeauB:
            caret();
            break;
        case Tok::CtrlA:
            emit(code128::controlValue(t.text));
            break;
        case Tok::FctA:
            emit(code128::fncValue(t.text[2], true));
            break;
        case Tok::FctB:
            emit(code128::fncValue(t.text[2], false));
            break;
        case Tok::Paire:
            emit((t.text[0] - '0') * 10 + (t.text[1] - '0'));
            shown.append(t.text);
            break;
        case Tok::FctC:
            emit(102);
            break;
        case Tok::ErreurInconnueA:
        case Tok::ErreurInconnueB:
        case Tok::ErreurInconnueC:
            error = true;
            break;
        case Tok::ShiftA:
        case Tok::ShiftB:
            advance();
            return shifted();
        default:
            return 0;
        }
        advance();
        return 1;
    }

    // The character after a shift, read in the other of sets A and B.
    int shifted() {
        const Token* t = peek();
        if (t == nullptr)
            return -1;
        emit(98);
        switch (t->tok) {
        case Tok::ValueShiftA:
        case Tok::ValueShiftB:
            character(t->text);
            break;
        case Tok::ValueShiftAChap:
        case Tok::ValueShiftBChap:
            caret();
            break;
        // Shifted out of set A the character is read in set B, where FNC4 is 100.
        case Tok::ValueShiftAFct:
            emit(code128::fncValue(t->text[2], false));
            break;
        case Tok::ValueShiftBFct:
            if (upper(t->text[1]) == 'F')
                emit(code128::fncValue(t->text[2], true)); // read in set A
            else
                emit(code128::controlValue(t->text));
            break;
        case Tok::ErreurInconnueShiftA:
        case Tok::ErreurInconnueShiftB:
            error = true;
            break;
        default:
            return -1;
        }
        advance();
        return 1;
    }

    Lexer& m_lexer;
    bool m_firstHeader = true;
};

} // namespace

ParseResult parse(std::string_view data) {
    ParseResult result;
    result.code.append("^Berror");
    result.readable.append("erreur");
    const size_t zero = data.find('\0');
    if (zero != std::string_view::npos)
        data = data.substr(0, zero);
    // A line feed matches no lexer rule: the parse cannot go on.
    if (data.find('\n') != std::string_view::npos) {
        result.valid = false;
        return result;
    }
    Lexer lexer(data);
    Parser parser(lexer);
    if (!parser.run()) {
        result.valid = false;
        return result;
    }
    result.code = parser.code;
    result.code.resize(253);
    result.readable = parser.shown;
    result.valid = !parser.error;
    return result;
}

} // namespace vantu::linearcode::cb128
