#pragma once

#include "drivers/toshiba/Mark.h"

// The B-372 family (B-372 and the other 18 models of that line): its own settings, its barcode
// list, its twenty resident fonts and their metrics, its status reply and control commands.
namespace vantu::toshiba {

class TFM_72 : public TMark {
public:
    TFM_72(const drvengine::TDriverPlace& Place, const QString& ModelName,
           const QString& IniFileName);

    int32_t FeedAdjust = 0;       // "Ajust X Avance"
    int32_t WriteInPause = 0;     // "Write In Pause": 1 makes status 4 no error
    bool ClearMemory = false;     // "Clear Memory"
    bool GraphicInMemory = false; // "Graphic in memory"
    int32_t RecoverMode = 0;      // "Recover Mode": the data mode of pictures

    void SetModelDefaults() override;
    // As the B-30 family's, but a result above 8 becomes 1.
    int32_t GetFontMultiplier(int32_t FontHeight, int32_t Size) override;
    // (cell width + width correction) x Multiplier / horizontal resolution.
    double GetCharWidth(const QString& FontName, int32_t Multiplier) override;
    int32_t GetFontCellWidth(const QString& FontName) override;
    // The gap of the horizontal resolution: below 300 dots per inch, or from 300.
    int32_t GetFontGap(const QString& FontName) override;
    // The family keys, then the files emptied after every label: F, H, and G when every label
    // sends its field definitions.
    void LoadSettings() override;
    bool SaveSettings() override;
    int32_t GetDeviceCaps(int32_t Index) override;
    // Kinds 4 and 256: WR and WS.
    int32_t GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) override;
    // The apostrophe: "Clear Memory".
    int32_t GetCharCapability(char Char) override;
    int32_t TranslateStatus(const QByteArray& Reply, TTecStatus& Status) override;
    void ListPrinterFonts(QStringList& Strings) override;
    void ListFontSizes(const QString& FontName, QStringList& Strings) override;
    void ListFontStyles(const QString& FontName, QStringList& Strings) override;
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    // The designer's code byte of a known font; nothing for another name.
    void GetFontCharCode(const QByteArray& FontName, uint8_t& Code) override;
    int32_t GetFontHeight(const QString& FontName) override;
    // The character height: multiplier x gap.
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override;
    bool IsBarcodeTypeSupported(int32_t Type) override;
    int32_t GetWidthCorrection(const QString& FontName);
    int32_t GetFontWeight(const QString& FontName);

private:
    void buildBarcodeList();
};

} // namespace vantu::toshiba
