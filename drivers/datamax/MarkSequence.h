#pragma once

#include "drivers/datamax/DplModels.h"
#include "drivers/engine/SpoolFiles.h"

#include <QByteArray>

// The DPL job and label-format commands each label begins with, written letter by letter into
// the sequence files: the job setup (A to H and J) once for the first label, the label-format
// commands (K to O, T, V) once and repeated by the files for every later label, and the
// quantity (U) for every label. The model's header variant leaves out or replaces single
// commands.
namespace vantu::datamax {

class TMark;

class TMarkSequence : public drvengine::TVirtualSequence {
public:
    TMarkSequence(TMark& Model, TSequenceVariant Variant);

    // The label-begin chain: every writer for the first label of the job, the quantity for a
    // later one. 0, or -1 when the cut or the quantity could not be written or a value does not
    // fit its command (the label then fails).
    int32_t WriteLabel() override;
    // The writer of letter 'A' + Number - 1 (the three of N for 14).
    int32_t WriteGroup(int32_t Number) override;
    // Appends Text to the sequence file of the letter; 0 or -1.
    int32_t WriteCommand(char Letter, const QByteArray& Text);

    TSequenceVariant Variant() const { return m_variant; }

    int32_t WriteA();
    int32_t WriteB();
    int32_t WriteC();
    int32_t WriteD();
    int32_t WriteE();
    int32_t WriteF();
    int32_t WriteG();
    int32_t WriteH();
    int32_t WriteJ();
    int32_t WriteK();
    int32_t WriteL();
    int32_t WriteM();
    int32_t WriteN1(); // dot size and heat
    int32_t WriteN2(); // zero conversion
    int32_t WriteN3(); // symbol set
    int32_t WriteO();
    int32_t WriteT();
    int32_t WriteU();
    int32_t WriteV();

private:
    // Lead character + Text + CR LF.
    QByteArray stx(const QByteArray& Text) const;
    // The value in Width digits, or a failed label with the message naming What.
    bool fixed(int64_t Value, int32_t Width, const char* What, QByteArray& Out);
    bool allegroMemory() const;
    bool prodigy() const;

    TMark& m_mark;
    TSequenceVariant m_variant;
};

} // namespace vantu::datamax
