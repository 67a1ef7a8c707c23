#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>
#include <map>
#include <vector>

// A reader of EPL2 command streams written from the published EPL2 command reference, as the
// printer takes them: commands one a line, each ended by CR LF; forms stored between FS and
// FE and recalled with FR, their variables and counters fed after "?" (variables in order,
// then counters); graphics stored with GM and printed with GG; labels printed by P, each
// drawn from the image buffer with its variables, and cut after every label printed while the
// cutter option (OC) is on. Every line it cannot take as the printer would is an error.
namespace vantu::epl::testing {

// One drawing command with its values resolved: the kind (A, B, LE, LS, LO, X, GG, GX), its
// numbers and, for texts and bar codes, the parameter fields and the data printed.
struct TEplElement {
    QByteArray Kind;
    std::vector<int64_t> Numbers; // x, y and the other numeric parameters in order
    QByteArrayList Fields;        // every parameter as written, the data last
    QByteArray Data;              // the text or bar code data printed
    QByteArray Source;            // "literal", or the variable or counter it came from
};

struct TEplLabel {
    std::vector<TEplElement> Elements;
    bool Cut = false;
};

struct TEplDeclaration {
    QByteArray Name; // "V00", "C0"
    int32_t Length = 0;
    int32_t Step = 0;
    QByteArray Prompt;
};

struct TEplForm {
    QByteArrayList Lines;
    std::vector<TEplDeclaration> Variables;
    std::vector<TEplDeclaration> Counters;
};

struct TEplStream {
    std::vector<TEplLabel> Labels;
    // Setup commands in the order met: Q, q, R, S, D, Z, J, O, OC, I, M, f, N, FK, FS, FE, FR,
    // GK, GM, ?, P, and blank lines as "".
    QByteArrayList Commands;
    std::map<QByteArray, TEplForm> Forms;
    std::map<QByteArray, QByteArray> Graphics; // stored PCX files by name
    QByteArrayList InlineGraphics;             // GX data
    int32_t Cuts = 0;
    QStringList Errors;
};

TEplStream readEpl(const QByteArray& Stream);

} // namespace vantu::epl::testing
