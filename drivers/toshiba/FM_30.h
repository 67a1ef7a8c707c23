#pragma once

#include "drivers/toshiba/Mark.h"

#include <array>
#include <utility>

// The B-30 family (B-30, B-65, T9700, B-402, B-402A, B-602, B-602A): its feed adjustment, its
// barcode list, its four resident fonts and their metrics, its status reply and control
// commands, and the ribbon-save areas of the label that the B-602 framing reads.
namespace vantu::toshiba {

class TFM_30 : public TMark {
public:
    TFM_30(const drvengine::TDriverPlace& Place, const QString& ModelName,
           const QString& IniFileName);

    // Key "Ajust Y Avance".
    int32_t FeedAdjust = 0;
    // Pairs (start, end) in output units along the label, sorted by start; a (0, 0) pair ends
    // the list.
    std::array<std::pair<int32_t, int32_t>, 16> RibbonSaveAreas{};

    // Runs after the model's own defaults.
    void SetModelDefaults() override;
    // round(vertical resolution x Size / FontHeight / 72); 1 when that is 0 or less, or 20 or
    // more.
    int32_t GetFontMultiplier(int32_t FontHeight, int32_t Size) override;
    int32_t GetFontCellWidth(const QString& FontName) override;
    int32_t GetFontGap(const QString& FontName) override;
    void LoadSettings() override;
    bool SaveSettings() override;
    // Kinds 1, 2 and 4: the batch, the reset and the plain XC command.
    int32_t GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) override;
    int32_t TranslateStatus(const QByteArray& Reply, TTecStatus& Status) override;
    // 2 when the feed or the cutter adjustment exceeds half the label height.
    int32_t CheckFormat() override;
    void ListPrinterFonts(QStringList& Strings) override;
    void ListFontSizes(const QString& FontName, QStringList& Strings) override;
    void ListFontStyles(const QString& FontName, QStringList& Strings) override;
    // Width of a character in inches at the size, the height-to-width ratio, the weight.
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    void GetFontCharCode(const QByteArray&, uint8_t&) override {}
    int32_t GetFontHeight(const QString& FontName) override;
    // The character height: multiplier x gap / horizontal resolution.
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override;
    bool IsBarcodeTypeSupported(int32_t Type) override;
    int32_t GetFontWeight(const QString& FontName);

    // ---- What the models of the family decide ----
    // The picture header of normal speed, filled with the prefix, x, y, height in bands of 8
    // rows and bytes per row.
    virtual const char* GetNormalHeaderFormat() const { return "%sSG0;%4.4d,%4.4d,%2.2d,%3.3d,"; }
    // Whether a picture of that width (dots) fits the printer.
    virtual bool FitsPrinter(int32_t PixelWidth) const { return PixelWidth / 8 < 98; }
    // The B-602 text format carries the character pitch.
    virtual bool WritesTextPitch() const { return false; }

private:
    void buildBarcodeList();
};

} // namespace vantu::toshiba
