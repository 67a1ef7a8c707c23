/*
 * Supplies what TEC models share: settings, capability answers, the format check, field numbers
 * and conversion from dots to tenths of a millimetre. The constructor sets the unit scale first
 * and then the framing. The engine holds the framing as single bytes and m_framing holds it as
 * strings for command layouts, so changes must go through SetFraming to keep both equal. The
 * status helpers read fixed positions in a reply and leave its meaning to the family classes.
 */
#include "drivers/toshiba/Mark.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/toshiba/TecCommand.h"
#include "platform/numeric/Rounding.h"

namespace vantu::toshiba {

TMark::TMark(const drvengine::TDriverPlace& Place, const QString& ModelName,
             const QString& IniFileName)
    : TVirtualDrv(Place, ModelName, IniFileName), m_settings(*this) {
    FamilyCode = QStringLiteral("TEC");
    SetUnitsPerMillimetre(10.0);
    // Passes the engine's own values back unchanged; the point is to fill m_framing, which would
    // otherwise hold three empty strings.
    SetFraming(GetSeparator0(), GetTerminator1(), GetTerminator2(), GetTrailerLength());
}

void TMark::SetModelDefaults() {
    SetBarcodeRatioCount(5);
    SetMaxBarcodeAreas(31);
    SetDriverVersion(QStringLiteral("1.8"));
}

void TMark::LoadSettings() {
    TVirtualDrv::LoadSettings();
    m_settings.LoadSettings();
}

bool TMark::SaveSettings() {
    TVirtualDrv::SaveSettings();
    m_settings.SaveSettings();
    return true;
}

int32_t TMark::GetDeviceCaps(int32_t Index) {
    if (Index != 6)
        return TVirtualDrv::GetDeviceCaps(Index);
    const int32_t length = m_settings.Cutter ? GetAltMaxLabelLength() : GetExpandedMaxLabelLength();
    // The length is in tenths of a millimetre, 254 to the inch: 1000 at 203 dots per inch gives
    // 799.2, so 799 dots.
    return static_cast<int32_t>(
        RoundHalfEven(static_cast<double>(length) * GetResolutionY() / 254.0));
}

int32_t TMark::GetCharCapability(char Char) {
    if (Char == '"')
        return m_settings.StatusResponse == 1 ? 1 : 0;
    if (Char == ')')
        return m_settings.Cutter ? 1 : 0;
    return TVirtualDrv::GetCharCapability(Char);
}

int32_t TMark::CheckFormat() {
    const int32_t answer = TVirtualDrv::CheckFormat();
    // Taken before the switch, because media kind 0 overwrites the setting.
    const int32_t sensor = m_settings.Sensor;
    bool failed = false;
    switch (GetFormatMediaKind()) {
    case 0:
        m_settings.Sensor = 0;
        break;
    case 1:
        failed = sensor == 1;
        break;
    case 2:
        failed = sensor >= 2;
        break;
    default:
        break;
    }
    // A sensor mismatch outranks whatever the engine's own check answered.
    if (failed)
        return 1;
    if (answer == 3 && m_settings.ExpansionMemory == 1 &&
        GetLabelHeight() < GetExpandedMaxLabelLength())
        return 0;
    return answer;
}

int32_t TMark::BeginLabel() {
    drvengine::TVirtualSequence* sequence = GetSequence(0);
    return sequence ? sequence->WriteLabel() : -1;
}

int32_t TMark::FindFieldId(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) {
    return m_fieldIds.Find(Key, ObjectCode, Origin);
}

void TMark::RegisterFieldId(const QByteArray& Key, int32_t FieldNumber) {
    m_fieldIds.Register(Key, FieldNumber);
}

bool TMark::readStatusCount(const QByteArray& Reply, int32_t& Count) {
    // The highest position read below is 8, so nine bytes are needed. On false, Count keeps the
    // caller's value.
    if (Reply.size() < 9 || Reply[0] != '\x01' || Reply[1] != '\x02')
        return false;
    // Digits 0, 1, 2, 5 give 0 + 100 + 20 + 5 = 125.
    Count = 1000 * (Reply[5] - 48) + 100 * (Reply[6] - 48) + 10 * (Reply[7] - 48) + (Reply[8] - 48);
    return true;
}

int32_t TMark::statusNumber(const QByteArray& Reply) {
    // There is no length test here, so the caller must already know that the reply has at least
    // four bytes.
    return 10 * (Reply[2] - 48) + (Reply[3] - 48);
}

int32_t TMark::UnitsX(double Dots) const {
    // 100 dots at 300 dots per inch give 84.67, so 85 units.
    return static_cast<int32_t>(RoundHalfEven(Dots * 254 / GetResolutionX()));
}

int32_t TMark::UnitsY(double Dots) const {
    return static_cast<int32_t>(RoundHalfEven(Dots * 254 / GetResolutionY()));
}

void TMark::SetFraming(uint8_t Prefix, uint8_t Terminator1, uint8_t Terminator2, int32_t Trailer) {
    SetSeparator0(Prefix);
    SetTerminator1(Terminator1);
    SetTerminator2(Terminator2);
    SetTrailerLength(Trailer);
    const uint8_t characters[3] = {Prefix, Terminator1, Terminator2};
    for (int i = 0; i < 3; ++i) {
        m_framing[i][0] = static_cast<char>(characters[i]);
        m_framing[i][1] = 0;
    }
}

bool TMark::ActsAsFraming(const QByteArray& Data) const {
    const char characters[] = {static_cast<char>(GetSeparator0()),
                               static_cast<char>(GetTerminator1()),
                               static_cast<char>(GetTerminator2())};
    // The loop covers the whole array, so a zero byte in the data matches when a terminator is
    // NUL.
    for (const char c : Data)
        for (const char framing : characters)
            if (c == framing)
                return true;
    return false;
}

} // namespace vantu::toshiba
