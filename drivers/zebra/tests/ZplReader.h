#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QMap>
#include <QStringList>

// A reader of ZPL II command streams, written from the published language reference: it
// follows the prefixes and the delimiter (^CC, ^CT, ^CD and their ~ forms), splits the stream
// into commands, collects each format's fields (^FO, ^A, ^FW, ^CF, ^BY and the barcode
// commands, ^GB, ^XG, ^FN, ^FH with ^FD, ^FV or ^SN, ^FR, ^FS), stores and recalls formats
// (^DF, ^XF) and label images (^IS, ^IL), keeps the bitmap after printing while ^MC is N (less
// its ^FV fields), decodes ~DG graphics (plain or compressed rows) and lists the labels that
// print, with their quantity.
namespace vantu::zebra::testing {

struct TZplCommand {
    char Prefix = '^';
    QByteArray Name; // "FO", "A", "BC", "DG" ...
    QByteArray Parameters;
};

struct TZplField {
    bool HasOrigin = false;
    int X = 0;
    int Y = 0;
    char Font = 0; // the font letter of ^A (or the ^CF default)
    char Orientation = 'N';
    int FontHeight = 0;
    int FontWidth = 0;
    QByteArray Barcode; // the barcode command: "BC", "B3", "BE" ...
    QByteArrayList BarcodeParameters;
    int ModuleWidth = 2; // ^BY
    QByteArray Ratio = "3.0";
    int FieldNumber = -1;
    bool Hex = false; // the data came under ^FH
    bool HasData = false;
    bool FieldValue = false; // ^FV: cleared from a kept bitmap
    bool Serial = false;
    QByteArray SerialIncrement;
    QByteArray Data; // after ^FH
    // The barcode's human text: Code 128 data with its invocation codes read; else Data.
    QByteArray Text;
    bool Reverse = false;
    bool Box = false;
    int BoxWidth = 0;
    int BoxHeight = 0;
    int BoxThickness = 1;
    QByteArray Graphic; // ^XG name
};

struct TZplGraphic {
    int TotalBytes = 0;
    int RowBytes = 0;
    QByteArray Bytes; // rows of RowBytes
    bool Compressed = false;
};

struct TZplLabel {
    QList<TZplField> Fields;
    int Quantity = 1;
    // The field of that number (the last one), or null.
    const TZplField* field(int FieldNumber) const;
    // The first field at that origin, or null.
    const TZplField* fieldAt(int X, int Y) const;
};

// Code 128 field data with its invocation codes, as the printer reads it: the text it encodes
// (FNC1 as the group separator 0x1D). Error is set for a code the reference does not know.
QByteArray decodeCode128(const QByteArray& Data, QString* Error = nullptr);

class TZplReader {
public:
    explicit TZplReader(const QByteArray& Stream);

    QList<TZplCommand> Commands;
    QList<TZplLabel> Labels;
    QMap<QByteArray, QList<TZplField>> StoredFormats; // by name as sent
    QMap<QByteArray, QList<TZplField>> StoredImages;
    QMap<QByteArray, TZplGraphic> Graphics;
    QStringList Errors;

    // The names of the commands, prefix and name, in order ("^XA", "~DG" ...).
    QByteArrayList commandNames() const;

private:
    void run(const QByteArray& Stream);
    void command(char Prefix, const QByteArray& Name, const QByteArray& Parameters);
    void endField();
    void endFormat();
    void readGraphic(const QByteArray& Stream, qsizetype& Pos, const QByteArrayList& Header);

    char m_format = '^';
    char m_control = '~';
    char m_delimiter = ',';
    // The format being read.
    bool m_inFormat = false;
    QList<TZplField> m_fields;
    TZplField m_field;
    bool m_fieldOpen = false;
    QByteArray m_storeAs;      // ^DF
    QByteArray m_recall;       // ^XF
    QByteArray m_imageAs;      // ^IS name
    bool m_imagePrints = true; // ^IS ...,Y
    QList<TZplField> m_recalledImage;
    int m_quantity = 1;
    bool m_hasQuantity = false;
    char m_defaultFont = 'A';
    char m_defaultOrientation = 'N';
    int m_moduleWidth = 2;
    QByteArray m_ratio = "3.0";
    bool m_nextHex = false;
    char m_hexIndicator = '_';
    bool m_keepBitmap = false;     // ^MCN of the format being read
    QList<TZplField> m_keptBitmap; // what the last label left for the next
};

} // namespace vantu::zebra::testing
