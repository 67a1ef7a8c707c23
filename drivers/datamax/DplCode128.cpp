/*
 * Turns Code 128 data with caret notation into a DPL data string. code128Plan gives a row of
 * letters, and the walk follows it while m_i moves through the data: a, b and c choose a set, s
 * shifts one element, C takes a digit pair or FNC1, and other letters take one element. Plan and
 * data must stay in step, so each branch has to consume exactly what its letter stands for.
 */
#include "drivers/datamax/DplCode128.h"

#include "drivers/engine/Code128Plan.h"

namespace vantu::datamax {

namespace {

bool isDigit(char C) {
    return C >= '0' && C <= '9';
}

// Walks the data element by element (a character, or '^' and what it takes) along the plan.
class TCode128Walk {
public:
    explicit TCode128Walk(const QByteArray& Data) : m_data(Data) {}

    QByteArray Convert() {
        bool first = true;
        for (const char letter : drvengine::code128Plan(m_data)) {
            if (letter != 'C' && m_set == 'c')
                skipSetCHints();
            switch (letter) {
            case 'a':
            case 'b':
            case 'c':
                // The first set letter becomes the start character, 'b' giving "B"; later ones
                // become switch codes, 'c' giving "&D".
                if (first)
                    m_out += static_cast<char>(letter - 'a' + 'A');
                else
                    m_out += letter == 'a' ? "&F" : letter == 'b' ? "&E" : "&D";
                m_set = letter;
                first = false;
                break;
            case 's':
                m_out += "&C";
                m_shifted = true;
                break;
            case 'C':
                pairOrFnc1();
                break;
            default:
                element();
                break;
            }
        }
        return m_out;
    }

private:
    // Reading past the end gives '\0', which matches no caret form, so look-ahead needs no bounds
    // check.
    char at(qsizetype I) const { return I < m_data.size() ? m_data[I] : '\0'; }

    // "^C" hints inside and after a set-C run take no place in the plan.
    void skipSetCHints() {
        while (at(m_i) == '^' && (at(m_i + 1) == 'C' || at(m_i + 1) == 'c'))
            m_i += 2;
    }

    // For "^F112" the first call writes "&G" and the second copies "12".
    void pairOrFnc1() {
        skipSetCHints();
        if (at(m_i) == '^' && (at(m_i + 1) == 'F' || at(m_i + 1) == 'f') && at(m_i + 2) == '1') {
            m_out += "&G";
            m_i += 3;
        } else if (m_i + 1 < m_data.size()) {
            m_out += m_data.mid(m_i, 2);
            m_i += 2;
        }
    }

    void element() {
        if (m_i >= m_data.size())
            return;
        // A shift swaps sets A and B for this element alone; the set matters below only for FNC4.
        const char set = m_shifted ? (m_set == 'a' ? 'b' : 'a') : m_set;
        m_shifted = false;
        const char c = m_data[m_i];
        if (c != '^') {
            // '&' introduces the codes written here, so one in the data is doubled.
            m_out += c == '&' ? QByteArray("&&") : QByteArray(1, c);
            ++m_i;
            return;
        }
        const char next = at(m_i + 1);
        const char third = at(m_i + 2);
        if (m_i + 1 >= m_data.size()) {
            // A caret at the end names nothing.
            ++m_i;
        } else if (isDigit(next) && m_i + 2 < m_data.size()) {
            // "^13" gives character 96 + 13 = 109, 'm'; "^32" is above 31 and writes nothing,
            // though its three characters are still consumed.
            const int value = (next - '0') * 10 + (isDigit(third) ? third - '0' : 0);
            if (isDigit(third) && value <= 31)
                m_out += static_cast<char>(96 + value);
            m_i += 3;
        } else if ((next == 'F' || next == 'f') && m_i + 2 < m_data.size()) {
            switch (third) {
            case '1':
                m_out += "&G";
                break;
            case '2':
                m_out += "&B";
                break;
            case '3':
                m_out += "&A";
                break;
            case '4':
                m_out += set == 'a' ? "&F" : set == 'b' ? "&E" : "";
                break;
            default:
                break;
            }
            m_i += 3;
        } else if (next == '^') {
            m_out += '^';
            m_i += 2;
        } else {
            // Set hints, and carets that name nothing, carry no character.
            m_i += 2;
        }
    }

    // Held by reference: the data must outlive the walk, as it does within dplCode128's single
    // expression.
    const QByteArray& m_data;
    QByteArray m_out;
    qsizetype m_i = 0;
    char m_set = 'b';
    bool m_shifted = false;
};

} // namespace

QByteArray dplCode128(const QByteArray& Data) {
    return TCode128Walk(Data).Convert();
}

} // namespace vantu::datamax
