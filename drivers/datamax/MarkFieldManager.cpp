/*
 * Converts one field's dot positions into the numbers its DPL records carry, and checks those
 * numbers. A field's Generate builds one of these on the stack, collects its checked texts and
 * only then writes. Every failed check ends in fail, which raises EDplError with a message that
 * names the field.
 */
#include "drivers/datamax/MarkFieldManager.h"

#include "common/zUtils.h"
#include "drivers/datamax/DplMessages.h"
#include "drivers/datamax/DplText.h"
#include "drivers/datamax/Mark.h"
#include "drivers/engine/GraphicField.h"
#include "platform/numeric/Rounding.h"

namespace vantu::datamax {

namespace {

constexpr double InchPerMillimetre = 0.03937;

} // namespace

// Both factors are fixed here. At a horizontal resolution of 200, m_k is 0.5; a label 100 mm high
// gives m_h 393.7. The model and the field are held by reference and must outlive this object.
TMarkFieldManager::TMarkFieldManager(TMark& Model, const drvengine::TGraphicField& Field,
                                     QString Name)
    : m_model(Model), m_field(Field), m_name(std::move(Name)), m_k(100.0 / Model.GetResolutionX()),
      m_h(Model.GetLabelHeight() * 100 * InchPerMillimetre) {}

int32_t TMarkFieldManager::ToDots(double Hundredths) const {
    return static_cast<int32_t>(RoundHalfEven(Hundredths / m_k));
}

int32_t TMarkFieldManager::Column(double Dots) const {
    return static_cast<int32_t>(RoundHalfEven(m_k * Dots));
}

// Subtracting before rounding means one rounding only: with the factors 393.7 and 0.5, dot row 200
// gives 293.7, so 294.
int32_t TMarkFieldManager::Row(double Dots) const {
    return static_cast<int32_t>(RoundHalfEven(m_h - m_k * Dots));
}

char TMarkFieldManager::Letter() const {
    return m_field.Marker != 0 ? 'S' : 'R';
}

QByteArray TMarkFieldManager::MirrorLine() const {
    return m_model.GetTagRotation() == 1 ? QByteArray("M") + Crlf : QByteArray();
}

QByteArray TMarkFieldManager::Fixed(int64_t Value, int32_t Width, const char* What) const {
    // A limit of -1 admits no value, so this call always raises and digits never sees a value that
    // does not fit.
    if (!fitsDigits(Value, Width))
        Within(Value, -1, Width, What);
    return digits(Value, Width);
}

void TMarkFieldManager::Within(int64_t Value, int64_t Limit, int32_t Digits,
                               const char* What) const {
    // Both ends are allowed: with a limit of 0xFF, 255 passes and 256 raises.
    if (Value >= 0 && Value <= Limit)
        return;
    fail(TranslateText(QString::fromUtf8(SFieldValueError))
             .arg(Title(), TranslateText(QString::fromUtf8(What)), QString::number(Value),
                  QString::number(Digits)));
}

void TMarkFieldManager::CheckData(const QByteArray& Data) const {
    if (actsAsCommand(Data, m_model.PrinterData()))
        fail(TranslateText(QString::fromUtf8(SCommandDataError)).arg(Title()));
}

QString TMarkFieldManager::Title() const {
    return drvengine::FieldTitle(m_field.ObjectCode, m_name, m_field.AnchorX, m_field.AnchorY);
}

void TMarkFieldManager::Refuse(const char* Message) const {
    fail(TranslateText(QString::fromUtf8(Message)).arg(Title()));
}

void TMarkFieldManager::fail(const QString& Text) const {
    // The model's field call shows it, with every other failure of a field.
    throw EDplError(Text);
}

} // namespace vantu::datamax
