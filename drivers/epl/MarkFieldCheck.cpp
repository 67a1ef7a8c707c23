/*
 * Stops a field that cannot be printed by throwing EEplError with a translated message. Position
 * and Data both end in Refuse, which asks Title how to name the field. The rotation conversion for
 * the commands is here too.
 */
#include "drivers/epl/MarkFieldCheck.h"

#include "common/zUtils.h"
#include "drivers/engine/GraphicField.h"
#include "drivers/epl/EplMessages.h"
#include "drivers/epl/EplText.h"

namespace vantu::epl {

namespace {

// Any code not listed is called a box.
QString kindName(uint16_t Code) {
    switch (Code) {
    case 1:
        return QStringLiteral("text");
    case 2:
        return QStringLiteral("bar code");
    case 3:
        return QStringLiteral("line");
    case 6:
        return QStringLiteral("picture");
    default:
        return QStringLiteral("box");
    }
}

} // namespace

TMarkFieldCheck::TMarkFieldCheck(const drvengine::TGraphicField& Field, QString Name)
    : m_field(Field), m_name(std::move(Name)) {}

void TMarkFieldCheck::Position(std::initializer_list<int64_t> Values) const {
    for (const int64_t value : Values)
        if (value < 0)
            Refuse(SNegativePosition);
}

void TMarkFieldCheck::Data(const QByteArray& Data) const {
    if (endsLine(Data))
        Refuse(SLineBreakData);
}

// The template is translated before the title goes in, as the lookup needs the fixed text.
void TMarkFieldCheck::Refuse(const char* Message) const {
    throw EEplError(TranslateText(QString::fromUtf8(Message)).arg(Title()));
}

// Both values are filled in one call, so a "%2" inside a field name is not replaced in turn.
QString TMarkFieldCheck::Title() const {
    const QString kind = TranslateText(kindName(m_field.ObjectCode));
    if (!m_name.isEmpty())
        return TranslateText(QStringLiteral("The %1 \"%2\"")).arg(kind, m_name);
    return TranslateText(QStringLiteral("The %1 at %2, %3"))
        .arg(kind, QString::number(m_field.AnchorX), QString::number(m_field.AnchorY));
}

// The input is in tenths of a degree; any value other than the three listed, such as 450, counts
// as unrotated.
int32_t eplRotation(int32_t Rotation) {
    switch (Rotation) {
    case 900:
        return 3;
    case 1800:
        return 2;
    case 2700:
        return 1;
    default:
        return 0;
    }
}

} // namespace vantu::epl
