#pragma once

#include "drivers/engine/DriverRecords.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The generic field classes every family derives its field classes from: the common base
// (numbering, origin and centring, rotation hooks, scaling, output) and the base of fields
// with data. A field lives for one field call: the family's AddField runs it with RunField.
namespace vantu::drvengine {

class TVirtualDrv;

// A field as a message names it: its variable name, or its kind (by object code) and position.
QString FieldTitle(uint16_t ObjectCode, const QString& Name, int32_t X, int32_t Y);

// One prepared command of a field: its bytes, its group letter and its length (the text and
// the trailer bytes).
struct TOutputStr {
    QByteArray Text;
    char Letter = 0;
    int32_t Length = 0;
};

class TGraphicField {
public:
    TGraphicField(TDriverFieldRecord& Record, TVirtualDrv& Model);
    virtual ~TGraphicField() = default;
    TGraphicField(const TGraphicField&) = delete;
    TGraphicField& operator=(const TGraphicField&) = delete;

    // Numbering and origin, then the kind's own values and placement; once, after creation.
    virtual void Init();
    // The field's commands, written to their sequence files; the family's.
    virtual void Generate() {}
    // The end of the field call: during the first label of the job the running numbers move on.
    void Free();

    virtual void AssignFieldNumber();
    virtual void AdvanceFieldNumber();
    virtual void NewFieldNumber();
    virtual void NewFieldNumberAcross();
    virtual void NewFieldNumberPerLabel();
    virtual void IncFieldNumber();
    virtual void IncFieldNumberAcross();
    virtual void IncFieldNumberPerLabel();
    virtual void KeepFieldNumber();
    // Half the unprinted width in output units while centring is on, else 0.
    virtual double GetCentringOffset();
    virtual void InitOrigin();
    virtual void Prepare() {}
    virtual void Place();
    virtual void Rotate0() {}
    virtual void Rotate90() {}
    virtual void Rotate180() {}
    virtual void Rotate270() {}
    // Millimetres to output units.
    virtual void ScaleToUnits(int32_t& Value);
    virtual void FreeOutputs();
    // Writes the prepared commands; false, after one error box, when any write failed.
    virtual bool WriteOutputs();
    // Appends Text (and the trailer) to the group of Letter; false after an error box.
    virtual bool WriteText(char Letter, const QByteArray& Text);

    // Adds a prepared command (at most five).
    void AddOutput(char Letter, const QByteArray& Text);
    const std::array<TOutputStr, 5>& Outputs() const { return m_outputs; }
    int32_t OutputCount() const { return m_outputCount; }

    // The field as a message names it: its variable name, or its kind and position.
    QString Title() const;
    // The field cannot be printed as it is: an error box shows Message, whose %1 takes the
    // title, and the label fails, so it never prints with this field missing.
    void Refuse(const char* Message);

    // Set by the family: the field takes its number from its kind's own counter, and the
    // field is centred on the printable width.
    bool CounterNumbering = false;
    bool CentreOnWidth = false;
    uint16_t ObjectCode = 0;
    int32_t Color = 0;
    int32_t FieldNumber = 0;
    uint16_t Marker = 0;
    int32_t AnchorX = 0; // origin, printer dots
    int32_t AnchorY = 0;
    int32_t BoxLeft = 0; // bounding rectangle
    int32_t BoxTop = 0;
    int32_t BoxRight = 0;
    int32_t BoxBottom = 0;
    int32_t Rotation = 0; // tenths of a degree
    int32_t OffsetX = 0;  // centring, output units
    int32_t OffsetY = 0;
    int32_t X1 = 0; // output position and far corner, printer dots plus the centring offset
    int32_t X2 = 0;
    int32_t Y1 = 0;
    int32_t Y2 = 0;

protected:
    // The counter the kind numbers from when it is kept apart, and how far one field moves
    // the running numbers.
    virtual int32_t& OwnCounter();
    virtual int32_t AdvanceStep() { return 1; }
    // Moves the kind's own counters on (boxes keep two).
    virtual void AdvanceOwnCounters(int32_t Step) { OwnCounter() += Step; }
    // Runs the rotation hook of the field's rotation.
    void rotate();
    void addCentring();
    // Texts, pictures and barcodes numbered across move on by the labels across.
    bool m_advanceByAcross = false;

    TDriverFieldRecord& m_record;
    TVirtualDrv& m_model;

private:
    std::array<TOutputStr, 5> m_outputs;
    int32_t m_outputCount = 0;
};

// Fields that carry data: texts and barcodes.
class TGraphicData : public TGraphicField {
public:
    TGraphicData(TDriverFieldRecord& Record, TVirtualDrv& Model, const TDriverCounters& Counters);

    void Init() override;
    // 1, plus 1 for every CR LF that has at least two more characters after it.
    virtual int32_t CountLines(qsizetype Length, const char* Text);

    QString Name;
    int32_t DataLength = 0;
    QByteArray DataText; // kept when the data has one line
    int32_t LineCount = 0;
    uint16_t FamilyValue1 = 0; // the printer-counter values
    int32_t FamilyValue2 = 0;
    int32_t FamilyValue3 = 0;
    int32_t FamilyValue4 = 0;
};

// Creates a field of the family's class F for the model (of the family's class), lets it write
// its commands and ends it; the record keeps the field number the field took.
template <class F, class M, class... Args>
void RunField(TDriverFieldRecord& Record, M& Model, Args&&... args) {
    F field(Record, Model, std::forward<Args>(args)...);
    field.Init();
    field.Generate();
    field.Free();
}

} // namespace vantu::drvengine
