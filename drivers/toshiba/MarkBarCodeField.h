#pragma once

#include "drivers/engine/GenericFields.h"
#include "drivers/toshiba/FM_30.h"
#include "drivers/toshiba/FM_72.h"

// The TEC barcode fields: one barcode format command ("XB", the B-30's "XNB") while the printer
// does not hold the label's formats yet, and one data command ("RB", the B-30's "rB") under the
// label's barcode-area number. The printer draws the bars, the check digit and the readable
// digits. Code 128 data goes in the printer's '>' notation. A kind the family's list does not
// name writes nothing.
namespace vantu::toshiba {

class TMarkBarCodeField : public drvengine::TGenericBarCodeField {
public:
    TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    void Init() override;
    void Generate() override;
    // The origin (output units) from the anchor point and the frame, then the rotation's.
    void Place() override;
    void Rotate90() override;
    // EAN and UPC origins move by 7 or 9 modules.
    void Prepare() override;

    int32_t CheckDigitMode = 1;
    int32_t RotationDigit = 0;
    int32_t PrintDigits = 0;
    char CountSign = 'I';
    int32_t IncrementStep = 0;
    int32_t GuardLength = 0;
    // The data as sent.
    QByteArray SentData;

protected:
    virtual void SetCounterMode();
    virtual QByteArray GetFormatCommand() = 0;
    virtual char GetFormatFile() const = 0;
    virtual QByteArray GetDataHead() = 0;
    virtual char GetDataFile() const = 0;
    virtual void beforeNumbering() {}
    virtual bool valuesFit() const;

    const char* p() const { return m_mark.P(); }
    const char* t1() const { return m_mark.T1(); }
    const char* t2() const { return m_mark.T2(); }

    TMark& m_mark;
};

class Tx30_BarCodeField : public TMarkBarCodeField {
public:
    Tx30_BarCodeField(drvengine::TDriverFieldRecord& Record, TFM_30& Model);
    void Rotate180() override;
    void Rotate270() override;

protected:
    void SetCounterMode() override;
    QByteArray GetFormatCommand() override;
    char GetFormatFile() const override { return 'I'; }
    QByteArray GetDataHead() override;
    char GetDataFile() const override { return 'J'; }
    bool valuesFit() const override;
};

class Tx72_BarCodeField : public TMarkBarCodeField {
public:
    Tx72_BarCodeField(drvengine::TDriverFieldRecord& Record, TFM_72& Model);
    void Rotate180() override;
    void Rotate270() override;
    // 0 for kinds 17 and 18, the narrow width for the others.
    int32_t GetCharacterGap() const;

protected:
    void SetCounterMode() override;
    QByteArray GetFormatCommand() override;
    char GetFormatFile() const override { return 'G'; }
    QByteArray GetDataHead() override;
    char GetDataFile() const override { return 'H'; }
    void beforeNumbering() override;
    bool valuesFit() const override;
};

} // namespace vantu::toshiba
