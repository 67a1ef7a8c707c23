#include "drivers/toshiba/MarkData.h"

#include "common/IniFileInterface.h"
#include "drivers/engine/SettingsKeys.h"
#include "drivers/toshiba/Mark.h"

namespace vantu::toshiba {

using drvengine::TSettingsKeys;

namespace {

// The stored keys in the order they are read.
const TSettingsKeys<TMarkData>& settingsKeys() {
    using R = TMarkData;
    static const TSettingsKeys<R> keys = [] {
        TSettingsKeys<R> k;
        k.integer("Control Code", &R::ControlCode, 1)
            .integer("Begin Sequence", &R::BeginSequence, 0)
            .integer("End Sequence", &R::EndSequence, 1)
            .custom(
                "Issue Mode",
                [](R& r, IIniFile_It& ini, const QString& s, const QString& key) {
                    // The first character, a letter: the feed and issue commands carry it as it
                    // is, where a framing character would end them. Anything else is the
                    // continuous mode.
                    const QString value = ini.ReadString(s, key, QStringLiteral("C"));
                    const bool letter = !value.isEmpty() && value[0] >= u'A' && value[0] <= u'Z';
                    r.IssueMode = letter ? static_cast<char>(value[0].unicode()) : 'C';
                    if (!letter)
                        TSettingsKeys<R>::logDefault(ini, s, key, value);
                },
                [](const R& r, IIniFile_It& ini, const QString& s, const QString& key) {
                    ini.WriteString(s, key, fromCp1252(QByteArray(1, r.IssueMode)));
                })
            .integer("Ribbon", &R::Ribbon, DefaultRibbon)
            // The adjustment commands write each magnitude in a field of its own width.
            .integer("Head Voltage", &R::HeadVoltage, 0, -MaxTwoDigits, MaxTwoDigits)
            .boolean("Cutter", &R::Cutter, false)
            .boolean("Cut at end", &R::CutAtEnd, false)
            .integer("Cutter Quantity", &R::CutterQuantity, 0)
            .integer("Ajust Cutter", &R::CutterAdjust, 0, -MaxAdjustment, MaxAdjustment)
            .integer("Ajust Recul ", &R::BackfeedAdjust, 0, -MaxTwoDigits, MaxTwoDigits)
            .integer("Speed", &R::Speed, 5)
            .boolean("Graphic High Speed", &R::GraphicHighSpeed, false)
            .boolean("Feed Label", &R::FeedLabel, true)
            .integer("Status Response", &R::StatusResponse, 0)
            .integer("Sensor", &R::Sensor, 0)
            .integer("Expansion Memory", &R::ExpansionMemory, 0)
            .boolean("RewritingAllData", &R::RewriteAllData, false);
        return k;
    }();
    return keys;
}

// The order in which the keys are written.
const QStringList& saveOrder() {
    static const QStringList order{
        "Control Code",       "Issue Mode",   "Ribbon",          "Cutter",       "Cut at end",
        "Cutter Quantity",    "Ajust Cutter", "Head Voltage",    "Ajust Recul ", "Speed",
        "Graphic High Speed", "Feed Label",   "Status Response", "Sensor",       "Expansion Memory",
        "Begin Sequence",     "End Sequence", "RewritingAllData"};
    return order;
}

} // namespace

void TMarkData::LoadSettings() {
    if (!GetIniFile(m_owner.GetSettingsFile()))
        return;
    settingsKeys().Load(*this, m_owner.GetSettingsFile(), m_owner.GetIniSection());
    applyFraming();
}

void TMarkData::applyFraming() {
    if (ControlCode != 0)
        m_owner.SetFraming('{', '|', '}', 0);
    else
        // The NUL that ends every command is the engine's trailer byte.
        m_owner.SetFraming(27, 10, 0, 1);
    // A begin text is never written.
    BeginSequence = 0;
    m_owner.SetPrefixText(false, " ");
    if (EndSequence != 0)
        m_owner.SetSuffixText(true, "\r\n");
    else
        m_owner.SetSuffixText(false, " ");
}

void TMarkData::SaveSettings() {
    settingsKeys().Save(*this, m_owner.GetSettingsFile(), m_owner.GetIniSection(), saveOrder());
}

} // namespace vantu::toshiba
