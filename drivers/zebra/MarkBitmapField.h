#pragma once

#include "drivers/engine/GenericFields.h"

// A picture downloaded into the printer's memory under a name (~DG, its dots as hexadecimal
// rows, plain or compressed) into the sequence file 'S', and recalled at its place (^XG) in the
// format ('O') or the label's data ('P').
namespace vantu::zebra {

class TMark;

class TMarkBitmapField : public drvengine::TGenericBitmapField {
public:
    TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Family);

    void Generate() override;
    // Pictures never move the running field number.
    void IncFieldNumber() override {}
    void KeepFieldNumber() override {}

    // The rows of the picture as the download command's data: each row's bytes as two
    // hexadecimal digits each, or compressed with the repeat counts of ZPL.
    static QByteArray EncodeRows(const QByteArray& Rows, int32_t RowBytes, int32_t Stride,
                                 int32_t Height, bool Compressed);
    // One run of Count equal digits: the repeat letters (G to Y for 1 to 19, g to z for 20 to
    // 400) and the digit; runs longer than 419 are written as several.
    static void AppendRun(QByteArray& Out, char Digit, qsizetype Count);

    QByteArray PictureName;

private:
    TMark& m_family;
};

} // namespace vantu::zebra
