#pragma once

#include "drivers/engine/GenericFields.h"
#include "drivers/toshiba/FM_30.h"
#include "drivers/toshiba/FM_72.h"

// The TEC picture fields: one graphic command with the picture's dots, as raw bytes with "Graphic
// High Speed" and else as two characters per byte (each nibble plus 48). The B-30 family sends
// its rows in bands ("SG0" then "SG1" per further row) into file J, or raw into file K; the
// B-372 family sends "SG" into file G, or H for a named picture. The picture's left and top
// corner is its origin; rotation plays no part.
namespace vantu::toshiba {

class TMarkBitmapField : public drvengine::TGenericBitmapField {
public:
    TMarkBitmapField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    void Place() override;

    // The picture's real bytes per row: ceil(width / 8).
    int32_t RowBytes() const { return BytesPerRow; }

protected:
    // Appends the rows: raw bytes (the last byte of a row masked, the padding dropped) or two
    // characters per byte, with Separator after every row but the last.
    void appendBody(QByteArray& Buffer, bool Raw, const QByteArray& Separator) const;
    // The two terminators as the bytes that end the command.
    QByteArray trailer() const;
    // Writes the whole command into the file of Letter; false after an error box.
    bool writeBuffer(char Letter, const QByteArray& Buffer);

    TMark& m_mark;
};

class Tx30_BitmapField : public TMarkBitmapField {
public:
    Tx30_BitmapField(drvengine::TDriverFieldRecord& Record, TFM_30& Model);
    void Generate() override;

    // Terminator 1, terminator 2, the prefix and "SG1;".
    QByteArray RowSeparator;

private:
    TFM_30& m_family;
};

class Tx72_BitmapField : public TMarkBitmapField {
public:
    Tx72_BitmapField(drvengine::TDriverFieldRecord& Record, TFM_72& Model);
    void Generate() override;

private:
    TFM_72& m_family;
};

} // namespace vantu::toshiba
