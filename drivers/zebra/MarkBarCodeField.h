#pragma once

#include "drivers/engine/GenericFields.h"

// A barcode drawn by the printer: the barcode defaults (^BY), the field origin and the barcode
// command of its kind, followed by the data, a serial number, a field value or the numbered
// placeholder of a stored format with its data.
namespace vantu::zebra {

class TMark;

class TMarkBarCodeField : public drvengine::TGenericBarCodeField {
public:
    TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Family);

    void Init() override;
    void Generate() override;
    void IncFieldNumber() override;
    void KeepFieldNumber() override;
    // Module-width step n (from 1) takes the widths of the barcode list's step n.
    void SelectBarcode() override;
    // The bar height in dots, then the origin by rotation.
    void Place() override;
    void Rotate90() override;
    void Rotate180() override;
    void Rotate270() override;
    // The EAN and UPC origin: a number of modules by kind and rotation.
    void Prepare() override;

    // The Code 128 data in the printer's invocation codes.
    QByteArray ConvertCode128(const QByteArray& Data) const;
    // "2.0" to "3.0".
    QByteArray GetRatioText() const;
    // ^BY, ^FO and the barcode command of the kind, then ^FR; empty for a kind without one.
    QByteArray GetBarcodeCommand();

    QByteArray Data; // as the printer takes it
    int32_t BarHeightDots = 0;
    QByteArray RotationLetter;
    QByteArray ReadableLetter;
    QByteArray StartCharacter; // Codabar
    QByteArray StopCharacter;

private:
    void takeCodabarStartAndStop();
    void write(char Letter, const QByteArray& Text);
    QByteArray dataCommand(const char* Command) const;

    TMark& m_family;
};

} // namespace vantu::zebra
