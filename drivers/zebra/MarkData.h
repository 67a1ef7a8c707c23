#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>
#include <cstdint>

// The settings of one ZPL printer that the driver engine does not keep itself, from the model's
// settings file, section "PRINTER #" and the printer number. The framing and the field
// generators build their commands from it; the settings dialog edits it. One-shot orders (the
// delimiter changes, the next-job memory format, the printer command, the sensor adjustment)
// are cleared by the framing once sent and saved again.
namespace vantu::zebra {

class TMark;

class TMarkData {
public:
    // Sets the command terminator, empties the screen font file name, builds the owner's
    // barcode list of the ZPL barcode commands and the character-set and delimiter tables.
    explicit TMarkData(TMark& Owner);

    // Reads every stored key from the printer's section; a missing key gives its default.
    // Without the settings server the record keeps its values.
    void LoadSettings();
    void SaveSettings();
    // The stored keys in the order SaveSettings writes them.
    static const QStringList& SaveOrder();

    static constexpr int32_t CharacterSetCount = 14;
    static constexpr int32_t ControlCharacterCount = 22;
    // The names of the printer's international character sets ("CI" and the index).
    static const QStringList& CharacterSetNames();
    // The characters that may serve as ZPL delimiters; index 19 the caret, 20 the comma, 21
    // the tilde.
    static const QByteArrayList& ControlCharacters();

    char IssueMode = 'T'; // 'P' peel off, 'T' tear off, 'R' rewind, 'A' cutter
    int32_t Ribbon = 1;   // 0 thermal direct, 1 thermal transfer
    int32_t HeadVoltage = 0;
    int32_t AdjustX = 0;
    bool Cutter = false;
    bool CutAtEnd = false;
    int32_t CutterQuantity = 0;
    int32_t BackFeedPercent = 0;
    uint8_t BackFeedType = 0; // 0 none, 1 100 % before, 2 100 % after, 3 percent after
    bool Pause = false;
    int32_t AdjustY = 0;
    int32_t Speed = 2; // inches per second
    int32_t StatusResponse = 0;
    int32_t WorkMode = 0; // 0 download and print, 1 download only, 2 print stored, 3 print only
    bool DisableMargins = false;
    int32_t Detection = 0;    // 0 none, 1 transparence (gap), 2 black spot
    int32_t DownloadType = 0; // 0 ASCII format, 1 bitmap
    bool HighSpeedGraphics = false;
    int32_t ExpansionMemory = 0;
    bool FormatMemoryAlways = false;
    bool FormatMemoryNextJob = false;
    bool AdjustSensors = false;
    int32_t MediaSensor = 0;
    int32_t WebSensor = 0;
    int32_t RibbonSensor = 0;
    int32_t MediaLed = 0;
    int32_t RibbonLed = 0;
    int32_t CharacterSet = 7;
    QByteArray Separator = ",";
    QByteArray ControlPrefix = "~";
    QByteArray FormatPrefix = "^";
    QByteArray PrinterCommand = "@"; // a text beginning with '@' is no command
    QByteArray Terminator = "\r\n";  // not stored
    bool ChangeFormatPrefix = false;
    bool ChangeControlPrefix = false;
    bool ChangeSeparator = false;
    QByteArray PreviousFormatPrefix;
    bool DefaultDelimiters = false;
    int32_t ContinuousLengthLimit = 0; // millimetres; the model's, not stored
    bool MemoryCard = false;

private:
    void buildBarcodeList();

    TMark& m_owner;
};

} // namespace vantu::zebra
