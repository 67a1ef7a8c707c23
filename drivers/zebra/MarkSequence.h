#pragma once

#include "drivers/engine/SpoolFiles.h"

#include <QByteArray>

// The framing of a ZPL label: the commands of a label that belong to no field, written into the
// sequence files 'A' to 'T' when the label begins. Each writer fills the file of its letter
// (the engine's group number: 'A' is 1). The first label writes every file but 'O', 'P', 'S'
// and 'T', which the fields fill; later labels write only the quantity ('K').
namespace vantu::zebra {

class TMark;

class TMarkSequence : public drvengine::TVirtualSequence {
public:
    explicit TMarkSequence(TMark& Family);

    // 0, or -1 at the first file that could not be written (or without a label position).
    int32_t WriteLabel() override;
    int32_t WriteGroup(int32_t Number) override;
    // ^XA^ID*.*^XZ: the printer's memory formatted.
    QByteArray MemoryFormatCommand() const;

protected:
    // The files of one letter; 0 or -1.
    virtual int32_t WriteFile(char Letter);
    int32_t write(char Letter, const QByteArray& Text);
    // The one-shot orders; always 0.
    int32_t writeOneShotOrders();
    // The quantity of the label, which also starts the counts of variable and serial fields.
    int32_t writeQuantity();
    // N.GRF and N.ZPL of the job name.
    QByteArray storedName(const char* Extension) const;

    TMark& m_family;
};

// The sequence of the ZPL family: media and label setup ('D'), media commands ('G') and the
// image-keeping order ('R').
class TSequence_FL_2 : public TMarkSequence {
public:
    using TMarkSequence::TMarkSequence;

    QByteArray MediaTrackingCommand() const;
    // The sensor adjustment when "Adjust Sensor" is set, which it then clears and saves; else
    // empty.
    virtual QByteArray SensorCommand();

protected:
    int32_t WriteFile(char Letter) override;
    // The sensor command, once: the adjustment is then cleared and saved.
    QByteArray takeSensorCommand(bool WithLeds);
};

// The sequence of the stripe printers, whose sensor command has no LED values.
class TSequence_Stripe : public TSequence_FL_2 {
public:
    using TSequence_FL_2::TSequence_FL_2;
    QByteArray SensorCommand() override;
};

} // namespace vantu::zebra
