/*
 * Carries a printer's settings between the fields of TMarkData and its section of the settings
 * file, and fills the owner's barcode list with ZPL command letters. One key table, built on first
 * use, serves both LoadSettings and SaveSettings, but saving follows SaveOrder and not the table's
 * order. The constructor sets up only the owner's font name and barcode data, so the fields hold
 * their in-class defaults until LoadSettings runs. The name and delimiter lists are shared
 * constants whose positions carry meaning.
 */
#include "drivers/zebra/MarkData.h"

#include "drivers/engine/SettingsKeys.h"
#include "drivers/zebra/Mark.h"

namespace vantu::zebra {

using drvengine::TSettingsKeys;

namespace {

// The stored keys in the order they are read.
const TSettingsKeys<TMarkData>& settingsKeys() {
    using R = TMarkData;
    // Built once, on the first call, and shared by all printers, so the table holds member
    // pointers and no values of a record. The defaults repeat the initialisers in TMarkData; a
    // changed default has to be changed in both places.
    static const TSettingsKeys<R> keys = [] {
        TSettingsKeys<R> k;
        // The key texts are what the settings file holds and stay as spelled, "Ajust", "Precent"
        // and "Caracter" included: a corrected spelling would no longer find values already saved.
        // Several keys are named differently from their field: "Sensor" fills Detection, "Loading
        // Mode" DownloadType, "Retrait" DisableMargins, "Set Printer Clock" PrinterCommand and
        // "Printer Change Option" PreviousFormatPrefix.
        k.integer("Ajust X Avance", &R::AdjustX, 0)
            .integer("Ajust Y Avance", &R::AdjustY, 0)
            .integer("Status Response", &R::StatusResponse, 0)
            .integer("Work Mode", &R::WorkMode, 0)
            .integer("Loading Mode", &R::DownloadType, 0)
            .integer("Sensor", &R::Detection, 0)
            .integer("Speed", &R::Speed, 2)
            .integer("Ribbon", &R::Ribbon, 1)
            .integer("Head Voltage", &R::HeadVoltage, 0)
            .custom(
                "Issue Mode",
                [](R& r, IIniFile_It& ini, const QString& s, const QString& key) {
                    // One character; anything else is the default tear-off mode.
                    const QString value = ini.ReadString(s, key, QStringLiteral("T"));
                    // Only length and code page are checked, so a single letter outside the four
                    // known modes is kept as it is. An empty or longer text becomes 'T' and is
                    // logged; a missing key reads as "T" and is not.
                    const bool taken = value.size() == 1 && fitsCp1252(value);
                    r.IssueMode = taken ? toCp1252(value).at(0) : 'T';
                    if (!taken)
                        TSettingsKeys<R>::logDefault(ini, s, key, value);
                },
                [](const R& r, IIniFile_It& ini, const QString& s, const QString& key) {
                    // The mode is held as one Windows-1252 byte, so it is converted back to text
                    // before it is written.
                    ini.WriteString(s, key, fromCp1252(QByteArray(1, r.IssueMode)));
                })
            .boolean("Cutter", &R::Cutter, false)
            .boolean("Cut at end", &R::CutAtEnd, false)
            .integer("Cutter Quantity", &R::CutterQuantity, 0)
            .boolean("Pause", &R::Pause, false)
            .custom(
                "Back Feed Type",
                [](R& r, IIniFile_It& ini, const QString& s, const QString& key) {
                    // Only the four known types are taken.
                    const int32_t value = ini.ReadInteger(s, key, 0);
                    // The range is checked before the cast, since 256 would otherwise narrow to 0.
                    // A value outside 0 to 3 leaves the field as it was, whereas a missing key
                    // reads as 0 and sets it.
                    if (value >= 0 && value <= 3)
                        r.BackFeedType = static_cast<uint8_t>(value);
                },
                [](const R& r, IIniFile_It& ini, const QString& s, const QString& key) {
                    ini.WriteInteger(s, key, r.BackFeedType);
                })
            .integer("Back Feed Precent", &R::BackFeedPercent, 0)
            .boolean("Graphic High Speed", &R::HighSpeedGraphics, false)
            .integer("Expansion Memory", &R::ExpansionMemory, 0)
            .text("Set Printer Clock", &R::PrinterCommand, "@")
            .boolean("Retrait", &R::DisableMargins, false)
            .boolean("Systematic Memory Format", &R::FormatMemoryAlways, false)
            .boolean("Next Label Format Memory", &R::FormatMemoryNextJob, false)
            .integer("Media Sensor", &R::MediaSensor, 0)
            .integer("Web Sensor", &R::WebSensor, 0)
            .integer("Ribbon Sensor", &R::RibbonSensor, 0)
            .integer("Media Led", &R::MediaLed, 0)
            .integer("Ribbon Led", &R::RibbonLed, 0)
            .boolean("Adjust Sensor", &R::AdjustSensors, false)
            .integer("Caracter Set", &R::CharacterSet, 7)
            .character("Delimiter", &R::Separator, ",")
            .character("Control Prefix", &R::ControlPrefix, "~")
            .character("Format Prefix", &R::FormatPrefix, "^")
            .boolean("Change Caret", &R::ChangeFormatPrefix, false)
            .boolean("Change Tilde", &R::ChangeControlPrefix, false)
            .boolean("Change Delimiter", &R::ChangeSeparator, false)
            .boolean("Default Delimiter", &R::DefaultDelimiters, false)
            .text("Printer Change Option", &R::PreviousFormatPrefix, "")
            .boolean("MemoryCard", &R::MemoryCard, false);
        return k;
    }();
    return keys;
}

} // namespace

// Names the same 38 keys as the table above in a different order: "Sensor" comes before "Loading
// Mode" here, and "Head Voltage" much later. A key added to the table needs its place here too.
const QStringList& TMarkData::SaveOrder() {
    static const QStringList order{"Ajust X Avance",
                                   "Ajust Y Avance",
                                   "Status Response",
                                   "Work Mode",
                                   "Sensor",
                                   "Loading Mode",
                                   "Speed",
                                   "Ribbon",
                                   "Issue Mode",
                                   "Cutter",
                                   "Cut at end",
                                   "Pause",
                                   "Cutter Quantity",
                                   "Back Feed Type",
                                   "Back Feed Precent",
                                   "Graphic High Speed",
                                   "Expansion Memory",
                                   "Set Printer Clock",
                                   "Head Voltage",
                                   "Retrait",
                                   "Systematic Memory Format",
                                   "Next Label Format Memory",
                                   "Media Sensor",
                                   "Web Sensor",
                                   "Ribbon Sensor",
                                   "Media Led",
                                   "Ribbon Led",
                                   "Adjust Sensor",
                                   "Caracter Set",
                                   "Delimiter",
                                   "Control Prefix",
                                   "Format Prefix",
                                   "Change Caret",
                                   "Change Tilde",
                                   "Change Delimiter",
                                   "Default Delimiter",
                                   "Printer Change Option",
                                   "MemoryCard"};
    return order;
}

namespace {

// Barcode kinds of the host and the ZPL barcode command letters, in list order: the first
// 15 entries form the list's first group, the last 4 its second.
struct TBarcodeEntry {
    // The host's number for the kind. It is not the position in the list: 7 stands before 6 and 20
    // before 19, and 16 does not occur.
    uint16_t Kind;
    // One to three characters; kinds 6 and 7 share "C".
    const char* Letters;
};
constexpr TBarcodeEntry BarcodeTable[] = {
    {1, "8"},   {2, "E"},   {3, "9"},    {4, "E2"},  {5, "E5"},  {7, "C"},  {6, "C"},
    {8, "A"},   {9, "UE2"}, {10, "UE5"}, {11, "82"}, {12, "85"}, {13, "U"}, {14, "U2"},
    {15, "U5"}, {17, "M"},  {18, "2"},   {20, "K"},  {19, "3"}};

} // namespace

// The owner is called while this object is still being built, so its font name and barcode list
// must be usable by then.
TMarkData::TMarkData(TMark& Owner) : m_owner(Owner) {
    m_owner.SetFontFileName(QString());
    buildBarcodeList();
}

void TMarkData::buildBarcodeList() {
    // The item count equals the entries of BarcodeTable, and settings 8 and 9 hold the sizes of
    // its two groups, 15 and 4. Adding a kind means changing these together with the table. All of
    // them are set before Initialise is called.
    m_owner.SetBarcodeItemCount(19);
    m_owner.SetBarcodeSetting(4, 9999);
    m_owner.SetBarcodeSetting(7, 12);
    m_owner.SetBarcodeSetting(8, 15);
    m_owner.SetBarcodeSetting(9, 4);
    // If the list cannot be set up, its items are left without kinds and commands, and the caller
    // is not told.
    if (!m_owner.BarcodeList().Initialise())
        return;
    std::vector<drvengine::TBarCode>& items = m_owner.BarcodeList().Items;
    // Items and table entries are paired by position, so reordering the table changes which list
    // item gets which command. The double bound keeps a shorter list or table from being overrun.
    for (size_t i = 0; i < items.size() && i < std::size(BarcodeTable); ++i) {
        drvengine::TBarCode& item = items[i];
        item.TypeCode = BarcodeTable[i].Kind;
        item.CommandName = BarcodeTable[i].Letters;
        item.DefaultRatioIndex = 10;
        // Size step j (from 1) is a module of j dots, narrow and wide alike.
        for (size_t j = 0; j < item.RatioTable.size(); ++j) {
            // The first entry is one dot wide: j = 0 gives {1, 1, 0, 0, 0, 0} and j = 2 gives {3,
            // 3, 0, 0, 0, 0}.
            const auto dots = static_cast<uint8_t>(j + 1);
            item.RatioTable[j] = {dots, dots, 0, 0, 0, 0};
        }
    }
}

// The position is the number sent with "CI", so entries must not be reordered or removed. The
// default CharacterSet of 7 is "France 1" and 13 is the code page 850 entry. The 14 names match
// CharacterSetCount.
const QStringList& TMarkData::CharacterSetNames() {
    static const QStringList names{QStringLiteral("USA 1"),
                                   QStringLiteral("USA 2"),
                                   QStringLiteral("Royaume Uni"),
                                   QStringLiteral("Hollande"),
                                   QStringLiteral("Danemark / Norv\u00E8ge"),
                                   QStringLiteral("Su\u00E8de / Finlande"),
                                   QStringLiteral("Allemagne"),
                                   QStringLiteral("France 1"),
                                   QStringLiteral("France 2"),
                                   QStringLiteral("Italie"),
                                   QStringLiteral("Espagne"),
                                   QStringLiteral("Divers"),
                                   QStringLiteral("Japon"),
                                   QStringLiteral("IBM Code Page 850")};
    return names;
}

// The 22 entries match ControlCharacterCount. A character inserted before the end would shift the
// caret, comma and tilde from positions 19, 20 and 21.
const QByteArrayList& TMarkData::ControlCharacters() {
    static const QByteArrayList characters{"/", "+", "?", "%",  "&", "$", "(", ")", "-", ";", "<",
                                           "=", ">", "[", "\\", "]", "{", "|", "}", "^", ",", "~"};
    return characters;
}

// File and section are asked of the owner at each call, so a changed printer number or file takes
// effect on the next load or save.
void TMarkData::LoadSettings() {
    settingsKeys().Load(*this, m_owner.GetSettingsFile(), m_owner.GetIniSection());
}

// Uses the same table as loading, so both custom keys go through their own writers.
void TMarkData::SaveSettings() {
    settingsKeys().Save(*this, m_owner.GetSettingsFile(), m_owner.GetIniSection(), SaveOrder());
}

} // namespace vantu::zebra
