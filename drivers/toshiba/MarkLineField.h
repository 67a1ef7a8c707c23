#pragma once

#include "drivers/engine/GenericFields.h"
#include "drivers/toshiba/FM_30.h"
#include "drivers/toshiba/FM_72.h"

#include <QByteArrayList>

// The TEC lines, boxes and round boxes: line commands ("LC"), several of them, each moved on
// by its stroke less one unit, when the stroke is thicker than the printer draws at once. The
// B-30 family writes them into file I, the B-372 family into file G. A round box of the B-30
// family is drawn as its box. The commands of a field are all written or, when one of them
// cannot place its corners, none (the label then fails).
namespace vantu::toshiba {

// The largest stroke of one command, output units: the smaller of the model's line size and
// its conversion.
int32_t largestStroke(const TMark& Model, int32_t MaxLineSize);

class TMarkLineField : public drvengine::TGenericLineField {
public:
    TMarkLineField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    void Init() override;
    // The corners of the line kind (output units).
    void Place() override;
    void Generate() override;

    int32_t Thick = 1;   // output units
    int32_t Largest = 1; // output units
    int32_t Stroke = 1;

protected:
    void WriteLineCommand();
    void WriteThickLine();
    virtual void StepStroke();
    virtual QByteArray GetLineCommand() = 0;
    virtual char GetLineFile() const = 0;
    // The corners of kinds 1 and 4, in dots, the family's way.
    virtual void placeKind1(double& YDots) const = 0;
    virtual void placeKind4() = 0;

    TMark& m_mark;
    // The commands of the field and the area of each, written once all can be.
    QByteArrayList m_commands;
    QList<std::pair<int32_t, int32_t>> m_areas;
    bool m_fits = true;
};

class Tx30_LineField : public TMarkLineField {
public:
    Tx30_LineField(drvengine::TDriverFieldRecord& Record, TFM_30& Model)
        : TMarkLineField(Record, Model) {}

protected:
    void StepStroke() override;
    QByteArray GetLineCommand() override;
    char GetLineFile() const override { return 'I'; }
    void placeKind1(double& YDots) const override;
    void placeKind4() override;
};

class Tx72_LineField : public TMarkLineField {
public:
    Tx72_LineField(drvengine::TDriverFieldRecord& Record, TFM_72& Model)
        : TMarkLineField(Record, Model) {}

protected:
    void StepStroke() override;
    QByteArray GetLineCommand() override;
    char GetLineFile() const override { return 'G'; }
    void placeKind1(double& YDots) const override;
    void placeKind4() override;
};

class TMarkRectangleField : public drvengine::TGenericRectangleField {
public:
    TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Model);

    void Init() override;
    // The anchor point and the second corner (output units).
    void Place() override;
    void Generate() override;
    // Moves the four corners inwards by the stroke less K.
    void Inset(int32_t K);

    int32_t Thick = 1;
    int32_t Largest = 1;
    int32_t Stroke = 1;

protected:
    void WriteBoxCommand();
    void WriteThickBorder();
    void WriteFilledBox();
    void WriteInnerStrokes();
    // Before each inner stroke (the round box shrinks its radius).
    virtual void beforeInnerStroke() {}
    virtual QByteArray GetBoxCommand() = 0;
    virtual char GetBoxFile() const = 0;

    TMark& m_mark;
    // The commands of the field and the area of each, written once all can be.
    QByteArrayList m_commands;
    QList<std::pair<int32_t, int32_t>> m_areas;
    bool m_fits = true;
};

class Tx30_RectangleField : public TMarkRectangleField {
public:
    Tx30_RectangleField(drvengine::TDriverFieldRecord& Record, TFM_30& Model)
        : TMarkRectangleField(Record, Model) {}

protected:
    QByteArray GetBoxCommand() override;
    char GetBoxFile() const override { return 'I'; }
};

class Tx72_RectangleField : public TMarkRectangleField {
public:
    Tx72_RectangleField(drvengine::TDriverFieldRecord& Record, TFM_72& Model)
        : TMarkRectangleField(Record, Model) {}

protected:
    QByteArray GetBoxCommand() override;
    char GetBoxFile() const override { return 'G'; }
};

class Tx72_RoundRectangleField : public Tx72_RectangleField {
public:
    using Tx72_RectangleField::Tx72_RectangleField;
    void Init() override;

    int32_t Radius = 0; // output units, horizontal

protected:
    void beforeInnerStroke() override;
    QByteArray GetBoxCommand() override;
};

} // namespace vantu::toshiba
