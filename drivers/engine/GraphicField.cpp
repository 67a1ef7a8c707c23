/*
 * Turns one field record into printer commands: the field copies its geometry from the record,
 * settles its running number, works out its centring offset and sends its commands through the
 * model. The running number lives both in the record and in the model's counters; Init brings the
 * two into step and Free may then move the counters on, so Init has to come first and Free last.
 * Commands are either queued with AddOutput and sent by WriteOutputs, or sent at once by
 * WriteText.
 */
#include "drivers/engine/GraphicField.h"

#include "common/zUtils.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/VirtualDrv.h"
#include "platform/numeric/Rounding.h"

namespace vantu::drvengine {

// Record and Model are held by reference, so both must outlive the field, and the number it takes
// is written back into the record.
TGraphicField::TGraphicField(TDriverFieldRecord& Record, TVirtualDrv& Model)
    : m_record(Record), m_model(Model) {
    const TDriverFieldHeader& header = Record.Header;
    ObjectCode = header.ObjectCode;
    Color = header.Color;
    AnchorX = header.X;
    AnchorY = header.Y;
    BoxLeft = header.Left;
    BoxTop = header.Top;
    BoxRight = header.Right;
    BoxBottom = header.Bottom;
    Rotation = header.Rotation;
}

void TGraphicField::Init() {
    AssignFieldNumber();
    FieldNumber = m_record.Header.FieldNumber;
    Marker = m_record.Header.Marker;
    InitOrigin();
}

void TGraphicField::Free() {
    if (m_model.GetLabelCounter() == 1)
        AdvanceFieldNumber();
}

int32_t& TGraphicField::OwnCounter() {
    return m_model.Data().FieldCounter;
}

void TGraphicField::AssignFieldNumber() {
    // -1 in the record means that no number has been taken yet; once one is stored, a later call
    // with the same record goes to KeepFieldNumber, except in the per-label case, which does not
    // look at this flag.
    const bool isNew = m_record.Header.FieldNumber == -1;
    if (m_model.GetLabelsAcross() <= 1) {
        if (isNew)
            NewFieldNumber();
        else
            KeepFieldNumber();
    } else if (m_model.Label().FlagValue != 0) {
        if (isNew)
            NewFieldNumberAcross();
        else
            KeepFieldNumber();
    } else {
        NewFieldNumberPerLabel();
    }
}

void TGraphicField::AdvanceFieldNumber() {
    if (m_model.GetLabelsAcross() <= 1)
        IncFieldNumber();
    else if (m_model.Label().FlagValue != 0)
        IncFieldNumberAcross();
    else
        IncFieldNumberPerLabel();
}

void TGraphicField::NewFieldNumber() {
    m_record.Header.FieldNumber = CounterNumbering ? OwnCounter() : m_model.Data().FieldCounter;
}

void TGraphicField::NewFieldNumberAcross() {
    NewFieldNumber();
}

void TGraphicField::NewFieldNumberPerLabel() {
    if (CounterNumbering) {
        NewFieldNumber();
        return;
    }
    int32_t& counter = m_model.Data().FieldCounter;
    // Record number 5 with step 1 gives 1 + 5 + 1 - 2 = 5 in column 1 and 6 in column 2; the
    // result goes to both the counter and the record.
    counter = m_model.Label().LabelColumn + m_record.Header.FieldNumber + AdvanceStep() - 2;
    m_record.Header.FieldNumber = counter;
}

void TGraphicField::IncFieldNumber() {
    const int32_t step = AdvanceStep();
    m_model.Data().FieldCounter += step;
    AdvanceOwnCounters(step);
}

void TGraphicField::IncFieldNumberAcross() {
    if (!m_advanceByAcross) {
        IncFieldNumber();
        return;
    }
    const int32_t step = m_model.GetLabelsAcross();
    m_model.Data().FieldCounter += step;
    AdvanceOwnCounters(step);
}

void TGraphicField::IncFieldNumberPerLabel() {
    IncFieldNumber();
}

// The reverse of NewFieldNumber: the record's number is put into the counter, so that a following
// advance counts on from it.
void TGraphicField::KeepFieldNumber() {
    if (CounterNumbering)
        OwnCounter() = m_record.Header.FieldNumber;
    else
        m_model.Data().FieldCounter = m_record.Header.FieldNumber;
}

double TGraphicField::GetCentringOffset() {
    if (!CentreOnWidth)
        return 0;
    // With a printable width of 104, a label width of 100 and 8 units per millimetre, (104 - 100)
    // * 8 / 2 gives 16; a label wider than the printable width gives a negative offset.
    const double unprinted = m_model.GetMaxPrintWidth() - m_model.GetLabelWidth();
    return static_cast<double>(RoundHalfEven(unprinted * m_model.GetUnitsPerMillimetre() / 2));
}

void TGraphicField::InitOrigin() {
    OffsetX = static_cast<int32_t>(GetCentringOffset());
    OffsetY = 0;
}

void TGraphicField::rotate() {
    switch (Rotation) {
    case 0:
        Rotate0();
        break;
    case 900:
        Rotate90();
        break;
    case 1800:
        Rotate180();
        break;
    case 2700:
        Rotate270();
        break;
    // Other angles run no hook, so 450 leaves the coordinates as Place set them.
    default:
        break;
    }
}

void TGraphicField::Place() {
    X1 = AnchorX;
    Y1 = AnchorY;
    X2 = BoxRight;
    Y2 = BoxBottom;
    rotate();
}

// Belongs after Place, which overwrites all four coordinates; each call shifts them again.
void TGraphicField::addCentring() {
    X1 += OffsetX;
    X2 += OffsetX;
    Y1 += OffsetY;
    Y2 += OffsetY;
}

void TGraphicField::ScaleToUnits(int32_t& Value) {
    Value = static_cast<int32_t>(RoundHalfEven(m_model.GetUnitsPerMillimetre() * Value));
}

void TGraphicField::FreeOutputs() {
    m_outputs = {};
    m_outputCount = 0;
}

void TGraphicField::AddOutput(char Letter, const QByteArray& Text) {
    if (m_outputCount >= static_cast<int32_t>(m_outputs.size()))
        throw EDriverError(QStringLiteral("A field has more than five commands."));
    m_outputs[m_outputCount++] =
        TOutputStr{Text, Letter, static_cast<int32_t>(Text.size()) + m_model.GetTrailerLength()};
}

bool TGraphicField::WriteOutputs() {
    bool ok = true;
    for (int32_t i = 0; i < m_outputCount; ++i) {
        const TOutputStr& output = m_outputs[i];
        // Ten bytes with a trailer length of 2 go out as twelve, the last two zero; a negative
        // length counts as 0.
        const qsizetype length = qMax<qsizetype>(output.Length, 0);
        // A text of its own length goes as it is; otherwise it is cut, or padded with zeros.
        int32_t written = 0;
        if (length == output.Text.size()) {
            written = m_model.WriteSequence(output.Letter, output.Text.constData(), length);
        } else {
            QByteArray bytes = output.Text;
            bytes.resize(length, '\0');
            written = m_model.WriteSequence(output.Letter, bytes.constData(), bytes.size());
        }
        // The loop goes on after a failed write, so later commands are still tried and one message
        // covers them all.
        if (written != 0)
            ok = false;
    }
    if (!ok)
        showDriverError(SSequenceWriteError);
    return ok;
}

QString FieldTitle(uint16_t ObjectCode, const QString& Name, int32_t X, int32_t Y) {
    QString kind;
    switch (ObjectCode) {
    case 1:
        kind = QStringLiteral("text");
        break;
    case 2:
        kind = QStringLiteral("bar code");
        break;
    case 3:
        kind = QStringLiteral("line");
        break;
    case 5:
    case 10:
        kind = QStringLiteral("ellipse");
        break;
    case 6:
        kind = QStringLiteral("picture");
        break;
    default:
        kind = QStringLiteral("box");
        break;
    }
    kind = TranslateText(kind);
    // Both values go into a single arg call, which Qt fills in one pass, so a "%2" inside the name
    // is left alone.
    if (!Name.isEmpty())
        return TranslateText(QStringLiteral("The %1 \"%2\"")).arg(kind, Name);
    return TranslateText(QStringLiteral("The %1 at %2, %3"))
        .arg(kind, QString::number(X), QString::number(Y));
}

QString TGraphicField::Title() const {
    return FieldTitle(ObjectCode, m_record.Header.Name, AnchorX, AnchorY);
}

void TGraphicField::Refuse(const char* Message) {
    showDriverErrorText(TranslateText(QString::fromUtf8(Message)).arg(Title()));
    m_model.FailLabel();
}

bool TGraphicField::WriteText(char Letter, const QByteArray& Text) {
    if (m_model.WriteCommand(Letter, Text) == 0)
        return true;
    showDriverError(SSequenceWriteError);
    return false;
}

TGraphicData::TGraphicData(TDriverFieldRecord& Record, TVirtualDrv& Model,
                           const TDriverCounters& Counters)
    : TGraphicField(Record, Model) {
    Name = Record.Header.Name;
    FamilyValue1 = Counters.Counter1;
    FamilyValue2 = Counters.Counter2;
    FamilyValue3 = Counters.Counter3;
    FamilyValue4 = Counters.Hold;
}

void TGraphicData::Init() {
    DataLength = m_record.Header.DataLength;
    LineCount = CountLines(DataLength, m_record.Header.Data);
    // Null data also counts as one line, so the pointer needs its own test; DataText then stays
    // empty.
    if (LineCount == 1 && m_record.Header.Data != nullptr)
        DataText = QByteArray(m_record.Header.Data, DataLength);
    TGraphicField::Init();
}

int32_t TGraphicData::CountLines(qsizetype Length, const char* Text) {
    int32_t lines = 1;
    // A, CR, LF, B, C has length 5 and two characters after the break, so it counts 2 lines;
    // without the C one character is left and it counts 1.
    for (qsizetype i = 0; Text != nullptr && i + 1 < Length; ++i)
        if (Text[i] == '\r' && Text[i + 1] == '\n' && Length - (i + 2) >= 2)
            ++lines;
    return lines;
}

} // namespace vantu::drvengine
