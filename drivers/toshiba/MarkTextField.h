#pragma once

#include "drivers/engine/GenericFields.h"
#include "drivers/toshiba/FM_30.h"
#include "drivers/toshiba/FM_72.h"

#include <QByteArrayList>

// The TEC text fields: each line of a text becomes a character-string format command ("PC"),
// written while the printer does not hold the label's formats yet, and a data command ("RC"
// or the B-30's "rC") under the line's string number. Positions are output units (tenths of a
// millimetre); magnifications clamp to the codes the family's table fills (B-30 1 to 16,
// B-372 1 to 8). Data that holds a framing character, or a position the commands cannot
// write, fails the field and its label.
namespace vantu::toshiba {

class TMarkTextField : public drvengine::TGenericTextField {
public:
    TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    void Generate() override;
    // The origin from the anchor point and the frame, then the rotation's placement.
    void Place() override;
    // The height (rotations 0 and 1800) or width of the frame shared by the lines.
    void ComputeLinePitch() override;
    // Line Index moves the field's origin by one pitch (from the second line on).
    drvengine::TGenericSingleTextLine CreateLine(int32_t Index, const QByteArray& Text) override;
    int32_t GetFontCode(const QByteArray& FontName) override;

    // 0 for rotation 0, 3 for 900, 2 for 1800, 1 for 2700.
    int32_t RotationDigit = 0;
    char Attribute = 'B'; // 'W' reversed
    char CommandLetter = 'C';
    char CountSign = 'I';
    char PitchSign = '-';
    int32_t IncrementStep = 0;
    QByteArrayList LineNumbers;

protected:
    virtual char FontCodeFromName(const QString& FontName) const = 0;
    // The clamped magnification index.
    virtual int32_t magnification() const = 0;
    virtual QByteArray GetFormatCommand(int32_t Line) = 0;
    virtual char GetFormatFile() const = 0;
    // The data command's head, up to the line's text.
    virtual QByteArray GetDataHead(int32_t Line) = 0;
    virtual char GetDataFile() const = 0;
    virtual void SetCounterMode();
    // Before the lines are numbered: the B-372 numbers labels across apart.
    virtual void beforeNumbering() {}
    // Whether the values of the commands fit their digits.
    virtual bool valuesFit() const;

    const char* p() const { return m_mark.P(); }
    const char* t1() const { return m_mark.T1(); }
    const char* t2() const { return m_mark.T2(); }

    TMark& m_mark;
};

class Tx30_TextField : public TMarkTextField {
public:
    Tx30_TextField(drvengine::TDriverFieldRecord& Record, TFM_30& Model);

    void Rotate90() override;
    void Rotate180() override;
    void Rotate270() override;
    void ComputeLinePitch() override;
    drvengine::TGenericSingleTextLine CreateLine(int32_t Index, const QByteArray& Text) override;

    // The width, in font dots, of the line's first character in the screen font of the
    // field's font code; 0 when no font has that code.
    int32_t FirstCharWidth(const QByteArray& Line) const;
    // The first character's extent on an axis, output units.
    int32_t FirstCharExtent(const QByteArray& Line, bool Horizontal) const;

protected:
    char FontCodeFromName(const QString& FontName) const override;
    int32_t magnification() const override;
    QByteArray GetFormatCommand(int32_t Line) override;
    char GetFormatFile() const override { return 'I'; }
    QByteArray GetDataHead(int32_t Line) override;
    char GetDataFile() const override { return 'J'; }
    void SetCounterMode() override;

    TFM_30& m_family;
};

class Tx72_TextField : public TMarkTextField {
public:
    Tx72_TextField(drvengine::TDriverFieldRecord& Record, TFM_72& Model);

    void Rotate90() override;
    void Rotate180() override;
    void Rotate270() override;

protected:
    char FontCodeFromName(const QString& FontName) const override;
    int32_t magnification() const override;
    QByteArray GetFormatCommand(int32_t Line) override;
    char GetFormatFile() const override { return 'G'; }
    QByteArray GetDataHead(int32_t Line) override;
    char GetDataFile() const override { return 'H'; }
    void SetCounterMode() override;
    void beforeNumbering() override;
};

// The magnification code of the B-30 family: '1' to '9', then 'A' to 'G'.
char magnificationCodeB30(int32_t Magnification);

} // namespace vantu::toshiba
