// The printer settings record: its keys and defaults, what it refuses, and its fixed tables.
#include "ZebraTest.h"

#include "common/IniFileInterface.h"
#include "platform/path/Path.h"

#include <QFile>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

class Settings : public ZebraTest {};

TEST_F(Settings, AMissingSectionLoadsEveryDefault) {
    // No setting is stored before this call, so the values below are the record's own defaults.
    const auto model = jobModel(Z4000);
    const TMarkData& s = model->Settings();
    EXPECT_EQ('T', s.IssueMode);
    EXPECT_EQ(1, s.Ribbon);
    EXPECT_EQ(2, s.Speed);
    // An index into CharacterSetNames, where 7 is "France 1".
    EXPECT_EQ(7, s.CharacterSet);
    EXPECT_EQ(QByteArray(","), s.Separator);
    EXPECT_EQ(QByteArray("~"), s.ControlPrefix);
    EXPECT_EQ(QByteArray("^"), s.FormatPrefix);
    EXPECT_EQ(QByteArray("@"), s.PrinterCommand);
    EXPECT_EQ(QByteArray("\r\n"), s.Terminator);
    // The cast gives the braced list one element type; the loop would not compile with
    // BackFeedType in its own type.
    for (int32_t value :
         {s.HeadVoltage, s.AdjustX, s.CutterQuantity, s.BackFeedPercent, int32_t(s.BackFeedType),
          s.AdjustY, s.StatusResponse, s.WorkMode, s.Detection, s.DownloadType, s.ExpansionMemory,
          s.MediaSensor, s.WebSensor, s.RibbonSensor, s.MediaLed, s.RibbonLed})
        EXPECT_EQ(0, value);
    for (bool flag :
         {s.Cutter, s.CutAtEnd, s.Pause, s.DisableMargins, s.HighSpeedGraphics,
          s.FormatMemoryAlways, s.FormatMemoryNextJob, s.AdjustSensors, s.ChangeFormatPrefix,
          s.ChangeControlPrefix, s.ChangeSeparator, s.DefaultDelimiters, s.MemoryCard})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(s.PreviousFormatPrefix.isEmpty());
    EXPECT_EQ(3454, s.ContinuousLengthLimit);
}

TEST_F(Settings, EveryKeyIsReadAndWrittenBackUnchanged) {
    struct Key {
        const char* Name;
        const char* Value;
    };
    // The names are the stored keys, odd spellings included ("Ajust", "Precent", "Caracter");
    // correcting one here would make it miss the record's key. The values are chosen away from the
    // defaults, such as Speed 6 against 2 and Ribbon 0 against 1, so a key that is not read shows
    // up as its default when written back.
    const Key keys[] = {{"Ajust X Avance", "-120"},
                        {"Ajust Y Avance", "33"},
                        {"Status Response", "1"},
                        {"Work Mode", "3"},
                        {"Loading Mode", "1"},
                        {"Sensor", "2"},
                        {"Speed", "6"},
                        {"Ribbon", "0"},
                        {"Head Voltage", "-7"},
                        {"Issue Mode", "P"},
                        {"Cutter", "1"},
                        {"Cut at end", "1"},
                        {"Cutter Quantity", "25"},
                        {"Pause", "1"},
                        {"Back Feed Type", "3"},
                        {"Back Feed Precent", "42"},
                        {"Graphic High Speed", "1"},
                        {"Expansion Memory", "1"},
                        {"Set Printer Clock", "^BZ"},
                        {"Retrait", "1"},
                        {"Systematic Memory Format", "1"},
                        {"Next Label Format Memory", "1"},
                        {"Media Sensor", "11"},
                        {"Web Sensor", "12"},
                        {"Ribbon Sensor", "13"},
                        {"Media Led", "14"},
                        {"Ribbon Led", "15"},
                        {"Adjust Sensor", "1"},
                        {"Caracter Set", "13"},
                        {"Delimiter", ";"},
                        {"Control Prefix", "$"},
                        {"Format Prefix", "/"},
                        {"Change Caret", "1"},
                        {"Change Tilde", "1"},
                        {"Change Delimiter", "1"},
                        {"Default Delimiter", "1"},
                        {"Printer Change Option", "^"},
                        {"MemoryCard", "1"}};
    for (const Key& key : keys)
        setSetting(Z4000, key.Name, key.Value);
    // The record is filled when the model is made, so the settings must be stored before this
    // line.
    const auto model = jobModel(Z4000);
    const TMarkData& s = model->Settings();
    // A sample of the types: a negative number, a letter, a small range, texts and a flag. The
    // other keys are proved by the round trip below.
    EXPECT_EQ(-120, s.AdjustX);
    EXPECT_EQ('P', s.IssueMode);
    EXPECT_EQ(3, s.BackFeedType);
    EXPECT_EQ(QByteArray("^BZ"), s.PrinterCommand);
    EXPECT_EQ(QByteArray("/"), s.FormatPrefix);
    EXPECT_TRUE(s.MemoryCard);

    // Written back from the record: the same texts.
    for (const Key& key : keys)
        setSetting(Z4000, key.Name, "changed");
    // The stored texts were overwritten with "changed" first. Otherwise a save that wrote nothing
    // would pass, because the original values would still be there.
    model->SaveSettings();
    for (const Key& key : keys)
        EXPECT_EQ(QString::fromLatin1(key.Value), storedSetting(Z4000, key.Name)) << key.Name;
    // These two keys were not set above, yet a save writes them too, with fixed texts.
    EXPECT_EQ(QString("0"), storedSetting(Z4000, "Tag Rotation"));
    EXPECT_EQ(QString("(Aucun format)"), storedSetting(Z4000, "Printer Format Name"));
}

TEST_F(Settings, ValuesTheRecordCannotTakeKeepTheirDefaultAndAreLogged) {
    // Out of range, so the default 0 is kept; 3 is accepted in the test above.
    setSetting(Z4000, "Back Feed Type", 7);
    // The separator and the prefixes are one character each, so both an empty text and the two
    // characters of "~~" are refused.
    setSetting(Z4000, "Delimiter", "");
    setSetting(Z4000, "Control Prefix", "~~");
    setSetting(Z4000, "Format Prefix", "");
    // "Peel" begins with the valid letter P but must not be cut down to it: the record keeps T.
    setSetting(Z4000, "Issue Mode", "Peel");
    // Removed after the settings are stored and before the model loads them, so the entries found
    // below come from this load.
    QFile::remove(dataRoot() + "/Error.Log");
    const auto model = jobModel(Z4000);
    const TMarkData& s = model->Settings();
    EXPECT_EQ(0, s.BackFeedType);
    EXPECT_EQ(QByteArray(","), s.Separator);
    EXPECT_EQ(QByteArray("~"), s.ControlPrefix);
    EXPECT_EQ(QByteArray("^"), s.FormatPrefix);
    EXPECT_EQ('T', s.IssueMode);
    QFile log(dataRoot() + "/Error.Log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The search text includes the end of the bracket before the key, so an entry must start with
    // that key. "Delimiter" alone would also match inside "Change Delimiter" or "Default
    // Delimiter".
    const QByteArray text = log.readAll();
    for (const char* key : {"Delimiter", "Control Prefix", "Format Prefix", "Issue Mode"})
        EXPECT_TRUE(text.contains(QByteArray("] ") + key)) << key << "\n" << text.data();
}

TEST_F(Settings, TheTablesOfCharacterSetsDelimitersAndBarcodes) {
    // The position in the list is the number stored under "Caracter Set", so inserting or moving a
    // name would change the meaning of saved settings.
    EXPECT_EQ(14, TMarkData::CharacterSetNames().size());
    EXPECT_EQ(QString("France 1"), TMarkData::CharacterSetNames()[7]);
    EXPECT_EQ(QString("IBM Code Page 850"), TMarkData::CharacterSetNames()[13]);
    // The default separator and prefixes stand in the last three places, 19 to 21; the size is
    // asserted first because those places are then indexed.
    ASSERT_EQ(22, TMarkData::ControlCharacters().size());
    EXPECT_EQ(QByteArray(","), TMarkData::ControlCharacters()[20]);
    EXPECT_EQ(QByteArray("^"), TMarkData::ControlCharacters()[19]);
    EXPECT_EQ(QByteArray("~"), TMarkData::ControlCharacters()[21]);

    const auto model = jobModel(Z4000);
    const std::vector<drvengine::TBarCode>& items = model->BarcodeList().Items;
    // The order is part of the check and is not numeric: 7 comes before 6 and 20 before 19. Type
    // 16 is absent, and 6 and 7 share the command C. The name is what follows ^B in the command,
    // so type 19 is sent as ^B3.
    const QList<QPair<uint16_t, QByteArray>> expected{
        {1, "8"},   {2, "E"},   {3, "9"},    {4, "E2"},  {5, "E5"},  {7, "C"},  {6, "C"},
        {8, "A"},   {9, "UE2"}, {10, "UE5"}, {11, "82"}, {12, "85"}, {13, "U"}, {14, "U2"},
        {15, "U5"}, {17, "M"},  {18, "2"},   {20, "K"},  {19, "3"}};
    // Both sizes are asserted before indexing, because the loops run over the expected counts and
    // would read past a shorter table.
    ASSERT_EQ(size_t(19), items.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, items[size_t(i)].TypeCode) << i;
        EXPECT_EQ(expected[i].second, items[size_t(i)].CommandName) << i;
        ASSERT_EQ(size_t(10), items[size_t(i)].RatioTable.size());
        for (size_t step = 0; step < 10; ++step) {
            // Both numbers of a step are equal and count from 1: step 0 holds 1 and 1, step 9
            // holds 10 and 10.
            EXPECT_EQ(step + 1, items[size_t(i)].RatioTable[step][0]);
            EXPECT_EQ(step + 1, items[size_t(i)].RatioTable[step][1]);
        }
    }
    EXPECT_EQ(9999, model->GetBarcodeSetting(4));
    EXPECT_EQ(12, model->GetBarcodeSetting(7));
}

} // namespace
