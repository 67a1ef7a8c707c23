#pragma once

#include "drivers/engine/SpoolFiles.h"
#include "drivers/epl/EplModels.h"

#include <QByteArray>

// The EPL2 commands of a label that are not fields, written letter by letter into the
// sequence files: the setup and memory partition, the form store or recall, the media and
// reference point, the options, speed, density and orientation, and the print commands with
// their quantities and cuts. The family variant replaces single writers.
namespace vantu::epl {

class TMark;

class TMarkSequence : public drvengine::TVirtualSequence {
public:
    TMarkSequence(TMark& Model, TSequenceVariant Variant);

    // Every writer for the first label of the job, then the print commands of a later label.
    int32_t WriteLabel() override;
    int32_t WriteCommand(char Letter, const QByteArray& Text);

    TSequenceVariant Variant() const { return m_variant; }

    int32_t WriteFileA();
    int32_t WriteFileB();
    int32_t WriteFileC();
    int32_t WriteFileF();
    int32_t WriteFileJ();
    int32_t WriteFileK();
    int32_t WriteFileL();
    int32_t WriteFileM();
    int32_t WriteFileN();
    int32_t WriteFileO();
    int32_t WriteFileP();
    int32_t WriteFileR();
    int32_t WriteFileS();
    int32_t WriteFileT();
    int32_t WriteFileU();
    int32_t WriteFileW();

    // The memory partition from the total memory choice.
    void PartitionMemory();
    // The hardware options, First (or none) in front, the last character dropped.
    QByteArray BuildOptionList(char First = 0) const;

private:
    bool companion() const { return m_variant == TSequenceVariant::Companion; }
    bool qb() const {
        return m_variant == TSequenceVariant::QB || m_variant == TSequenceVariant::QB485;
    }
    bool tlp2046() const { return m_variant == TSequenceVariant::TLP2046; }
    double u() const;
    int32_t dots(double Millimetres) const;
    // "N,"/"P,", ribbon and label type, the QB verifier part; InFileL for the command of
    // letter C.
    QByteArray options(bool InFileL) const;
    QByteArray verifier(bool InFileL) const;
    void writeContinuousMedia();
    void writeGapMedia();
    void writeBlackMarkMedia();
    int32_t referenceXSingle() const;
    int32_t referenceXAcross() const;
    int32_t referenceY() const;
    int32_t rows() const;
    void writeCutBatches(char Letter);
    void writeCutSingleBase();
    void writePrintUncutQB();
    void writePrintCutSingleQB();
    void userCommands();

    TMark& m_mark;
    TSequenceVariant m_variant;
};

} // namespace vantu::epl
