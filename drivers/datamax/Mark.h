#pragma once

#include "drivers/datamax/MarkData.h"
#include "drivers/engine/VirtualDrv.h"

#include <QSet>
#include <array>
#include <vector>

// The DPL language over the driver engine: the printer data of one printer, the answers to the
// print engine's queries (resident fonts and their metrics, device capabilities, symbologies,
// limits), the table of DPL bar code identifiers, the register that keeps variable fields
// numbered alike across labels, and the names of the job's stored pictures.
namespace vantu::datamax {

class TMarkSequence;

// A resident font: its DPL font ID, height, cell width, spacing and offset in dots, and the
// screen font's character code (-1 leaves the caller's code).
struct TDplFont {
    const char* Name;
    char Id;
    int32_t Height;
    int32_t CellWidth;
    int32_t Spacing;
    int32_t Offset;
    int32_t CharCode;
};

// The nine resident fonts in their order.
const std::array<TDplFont, 9>& dplFonts();
// The font of a name compared without regard to case; any other name takes the last row.
const TDplFont& dplFont(const QString& Name);

class TMark : public drvengine::TVirtualDrv {
public:
    TMark(const drvengine::TDriverPlace& Place, const QString& ModelName,
          const QString& IniFileName);
    ~TMark() override;

    void SetModelDefaults() override;
    // Size / FontHeight / 72 x vertical resolution, rounded; 1 outside 1 to 10.
    int32_t GetFontMultiplier(int32_t FontHeight, int32_t Size) override;
    // Inches: (cell width + spacing) x Multiplier / horizontal resolution.
    double GetCharWidth(const QString& FontName, int32_t Multiplier) override;
    int32_t GetFontCellWidth(const QString& FontName) override;
    int32_t GetFontGap(const QString& FontName) override;
    int32_t GetFontHeight(const QString& FontName) override;
    void GetFontCharCode(const QByteArray& FontName, uint8_t& Code) override;
    void LoadSettings() override;
    bool SaveSettings() override;
    int32_t GetDeviceCaps(int32_t Index) override;
    int32_t GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Length) override;
    int32_t GetCharCapability(char Char) override;
    int32_t GetModelValue(int32_t, int32_t) override { return 0; }
    uint8_t GetModelOption(int32_t, int32_t) override { return 2; }
    int32_t GetModelValue2(int32_t, int32_t) override { return -1; }
    int32_t CheckFormat() override;
    int32_t BeginLabel() override;
    void ListPrinterFonts(QStringList& Strings) override;
    void ListFontSizes(const QString& FontName, QStringList& Strings) override;
    void ListFontStyles(const QString& FontName, QStringList& Strings) override;
    // Width in inches, Size in points (given), Scale the font's height over its cell width.
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    // The height the host adds to a text's position: multiplier x the font's offset.
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override;
    int32_t FindFieldId(QByteArray& Name, uint16_t ObjectCode, QPoint Origin) override;
    void RegisterFieldId(const QByteArray& Name, int32_t FieldNumber) override;
    bool IsBarcodeTypeSupported(int32_t Type) override;
    int32_t GetMaxQuantity() override { return 9999; }
    int32_t GetMaxValue44() override { return 100; }
    int32_t GetMaxValue45() override { return 2; }

    // The six values of a ratio entry b0..b5 of a bar code item: b1, b0, b3, b2, b5, b5.
    int32_t GetBarcodeRatio(int32_t Item, int32_t Entry, std::array<int32_t, 6>& Values);

    TMarkData& PrinterData() { return m_printer; }
    const TMarkData& PrinterData() const { return m_printer; }
    TMarkSequence* MarkSequence() const { return m_markSequence; }
    // The sequence object of the model; the model owns it.
    void InstallSequence(std::unique_ptr<TMarkSequence> Sequence);

    // The name a stored picture takes: the proposed name, unless an earlier picture of the job
    // had it; then the name and "N" with a running number.
    QByteArray PictureName(const QByteArray& Proposed);

private:
    TMarkData m_printer;
    // The field register: key and number, keys compared without regard to case.
    std::vector<std::pair<QString, int32_t>> m_fieldIds;
    TMarkSequence* m_markSequence = nullptr;
    QSet<QByteArray> m_pictureNames;
    int32_t m_renamedPictures = 0;
};

} // namespace vantu::datamax
