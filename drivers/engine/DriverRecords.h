#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The records the driver engine builds from the print engine's calls and hands to the model
// object: the job (at BeginJob, refreshed at every label and field), the label format (once
// per job) and one record per label object. Texts that reach the printer are Windows-1252
// bytes; names and paths are kept whole.
namespace vantu::drvengine {

struct TDriverJobRecord {
    QString JobName;   // the label document's path
    QString ModelName; // the driver model name of the printer, at most 80 characters
    int32_t PrinterNumber = 0;
    int32_t LabelValue2 = 2;
    // 1: fields of several labels across share their numbers; 0: each label numbers its own.
    int32_t AcrossFlag = 1;
    int32_t LabelIndex = 0;
    uint8_t PictureFlag = 0;
    uint8_t Reserved1 = 0;
    int32_t Quantity = 0;  // copies of the current label
    uint16_t JobFlags = 1; // label position: 1 the first label of the job, 2 every later one
    int32_t LabelColumn = 1;
    uint8_t CutFlag = 1;
    int32_t CutInterval = 0; // labels between two cuts; 0 no cut commands
    uint8_t Reserved2 = 1;
};

// Lengths in millimetres. Several labels across arrive folded into one wide label.
struct TDriverFormatRecord {
    double LabelWidth = 0;
    int32_t LabelsAcross = 0;
    double AcrossGap = 0;
    double LabelHeight = 0;
    int32_t LabelsDown = 0;
    double VerticalGap = 0;
    uint16_t MediaKind = 0; // 0 continuous, 1 gap, 2 black mark; the print engine gives 0
    double VerticalGap2 = 0;
    double XOffset = 0;
    double YOffset = 0;
    uint8_t FormatFlag = 0;
    QString FormatName; // at most 35 characters
};

// The header every field record begins with, from the element's header object.
struct TDriverFieldHeader {
    uint16_t ObjectCode = 0;
    QString Name;  // the object's variable name, whole: it keys the field's number
    int32_t X = 0; // origin, printer dots
    int32_t Y = 0;
    int32_t Left = 0; // bounding rectangle, right and bottom outside
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Color = 0;
    int32_t Rotation = 0; // tenths of a degree: 0, 900, 1800, 2700
    // The data of text, barcode and picture fields; it lives until the field call returns.
    int32_t DataLength = 0;
    const char* Data = nullptr;
    int32_t FieldNumber = -1; // -1: a new field
    uint16_t Marker = 0;      // 2: an object collected on the first sheet
};

// The printer-counter values of a text or barcode: serial mode (0 none, 1 up, 2 down), step
// and zero-suppression count.
struct TDriverCounters {
    uint16_t Counter1 = 0;
    int32_t Counter2 = 0;
    int32_t Counter3 = 0;
    uint8_t Hold = 0;
};

struct TDriverTextPart {
    TDriverCounters Counters;
    int32_t FontSizeA = 0;
    int32_t FontSizeB = 0; // points, used for scaling
    QByteArray FontName;
    int32_t Reverse = 0;
    int32_t CharSpacing = 0;
};

struct TDriverBarcodePart {
    TDriverCounters Counters;
    uint16_t BarcodeType = 0; // symbology number of the linear barcode library
    uint16_t Reserved = 0;
    // Below 1: the narrow and wide bars below are used; else the ratio of the model's table.
    int16_t RatioIndex = 0;
    double WideRatio = 0;
    uint16_t NarrowBar = 0; // dots
    uint16_t WideBar = 0;
    int32_t BarHeight = 0; // tenths of a millimetre
    int32_t GuardHeight = 0;
    int32_t ShowReadable = 0; // 0 or -1
};

struct TDriverLinePart {
    int32_t EndX = 0;
    int32_t EndY = 0;
    int32_t Kind = 0; // 0 to 6: 0 horizontal, 2 vertical, 4 and 5 diagonals
    int32_t Thickness = 0;
};

struct TDriverBoxPart {
    int32_t CornerX = 0;
    int32_t CornerY = 0;
    int32_t RadiusX = 0;
    int32_t RadiusY = 0;
    int32_t Flag1 = 0;  // 0 or -1
    int32_t Filled = 0; // 0 or -1
    int32_t Thickness = 0;
};

// The picture's rows: one bit per pixel, a set bit printed, each row padded to 16 bits.
struct TDriverPicturePart {
    int32_t Width = 0; // pixels
    int32_t Height = 0;
    uint8_t Flag = 0;
};

// One label object: the header, then the part of its kind (the header's object code: 1 text,
// 2 barcode, 3 line, 4 and 7 box, 5 and 10 ellipse, 6 picture, 8 and 9 rounded box).
struct TDriverFieldRecord {
    TDriverFieldHeader Header;
    TDriverTextPart Text;
    TDriverBarcodePart Barcode;
    TDriverLinePart Line;
    TDriverBoxPart Box;
    TDriverPicturePart Picture;
};

} // namespace vantu::drvengine
