#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>
#include <vector>

// A reader of DPL command streams, written from the published DPL programmer's reference and
// knowing nothing of the driver: immediate commands (SOH), system commands (STX), image
// downloads (Datamax seven-bit ASCII, and BMP and PCX files cut out whole), and label formats
// from "STX L" to "E" with their formatting commands and format records (text, bar code,
// graphics, images). Records end at CR; an LF after the CR is part of the terminator. What the
// reference does not allow is listed in Errors.
namespace vantu::datamax::testing {

struct TDplRecord {
    enum TKind { Text, BarCode, Line, Box, Circle, Image };
    TKind Kind = Text;
    int Rotation = 0; // 1 to 4
    char Id = 0;      // font ID, bar code ID, 'X' or 'Y'
    // Text: width and height multipliers. Bar code: wide and narrow bar widths.
    int Multiplier1 = 0;
    int Multiplier2 = 0;
    int Size = 0; // the three-digit field: bar height for bar codes, fill for circles
    int Row = 0;
    int Column = 0;
    QByteArray Data;    // text, bar code data, image name
    QByteArray Decoded; // Code 128 back in the host notation ("^F1", "^nn", "^^")
    bool Readable = false;
    bool Mirrored = false;
    int Width = 0; // lines and boxes; the radius of a circle
    int Height = 0;
    int EdgeTopBottom = 0;
    int EdgeSides = 0;
    QByteArray Increment; // the "+" or "-" record that follows
};

struct TDplLabel {
    // The formatting commands in order ("A1", "D11", "H0", "ySFR", "SC", ":0005" ...).
    QList<QByteArray> Commands;
    std::vector<TDplRecord> Records;
    int Quantity = -1;
};

struct TDplImage {
    QByteArray Name;
    char Module = 0;
    char Format = 0; // 'F' seven-bit ASCII, 'B' or 'b' BMP, 'P' or 'p' PCX
    // The image data as it came: hex rows in their order (each row's bytes), or the file.
    std::vector<QByteArray> HexRows;
    QByteArray File;
};

struct TDplStream {
    QList<QByteArray> Immediate; // letters after SOH, in order
    QList<QByteArray> System;    // STX commands without the lead character, in order
    QList<QByteArray> Stray;     // lines outside a label that are no command
    std::vector<TDplImage> Images;
    std::vector<TDplLabel> Labels;
    QStringList Errors;

    const TDplImage* image(const QByteArray& Name) const;
};

// Soh and Stx: the lead characters (0x01 and 0x02, or '^' and '~' in main-frame mode).
TDplStream readDpl(const QByteArray& Bytes, char Soh = 0x01, char Stx = 0x02);

// Code 128 data of bar code 'E' back in the host's notation; nullopt when it breaks the
// reference's rules.
std::optional<QByteArray> decodeCode128(const QByteArray& Data);

// The host's Code 128 data without its set hints ("^A", "^B", "^C", "^S"): what a symbol
// carries.
QByteArray withoutSetHints(const QByteArray& Data);

} // namespace vantu::datamax::testing
