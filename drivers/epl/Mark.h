#pragma once

#include "drivers/engine/FieldKeys.h"
#include "drivers/engine/VirtualDrv.h"
#include "drivers/epl/EplModels.h"
#include "drivers/epl/MarkData.h"

#include <QSet>
#include <array>
#include <vector>

// The EPL2 language over the driver engine: the printer data of one printer (and the QB
// options), the answers to the print engine's queries (resident fonts and their metrics,
// device capabilities, symbologies, limits), the register that keeps variable fields numbered
// alike across labels, the counters and variables of a label and the names of its pictures.
namespace vantu::epl {

class TMarkSequence;

// A resident font: its code in the text command, cell width and height in dots.
struct TEplFont {
    const char* Name;
    char Code;
    int32_t CellWidth;
    double Height;
};

const std::array<TEplFont, 5>& eplFonts();
// The font of a name compared without regard to case; any other name: code 'A', 8 x 16.
const TEplFont& eplFont(const QString& Name);

// The highest variable number of a label.
inline constexpr int32_t MaxVariable = 29;

class TMark : public drvengine::TVirtualDrv {
public:
    TMark(const drvengine::TDriverPlace& Place, const TEplModelRow& Row);
    ~TMark() override;

    void SetModelDefaults() override;
    int32_t GetFontMultiplier(int32_t CellHeight, int32_t Size) override;
    int32_t GetFontCellWidth(const QString& FontName) override;
    int32_t GetFontGap(const QString&) override { return 2; }
    int32_t GetFontHeight(const QString& FontName) override;
    void GetFontCharCode(const QByteArray& FontName, uint8_t& Code) override;
    void LoadSettings() override;
    bool SaveSettings() override;
    int32_t GetDeviceCaps(int32_t Index) override;
    int32_t GetCharCapability(char Char) override;
    int32_t CheckFormat() override;
    int32_t BeginLabel() override;
    void ListPrinterFonts(QStringList& Strings) override;
    void ListFontSizes(const QString& FontName, QStringList& Strings) override;
    void ListFontStyles(const QString& FontName, QStringList& Strings) override;
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    // The character height: round(height correction + Size / 6).
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override;
    // The key becomes the name followed by x ":" y, or "Text:" / "Barcod:" and the position.
    int32_t FindFieldId(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) override;
    void RegisterFieldId(const QByteArray& Key, int32_t FieldNumber) override;
    bool IsBarcodeTypeSupported(int32_t Type) override;
    int32_t GetMaxQuantity() override { return 65535; }
    // What the host sends: 1, the fixed objects with the first label of a job only, as the
    // driver keeps them for the job; 0, every object with every label, on the Companion family.
    uint8_t GetModelOption(int32_t, int32_t) override { return SendsWholeLabels() ? 0 : 1; }
    // The object limit.
    int32_t GetMaxValue44() override { return 70; }
    // The print mode: 1, the printer counts serial numbers in its stored form; 0, the host
    // sends each label's value, in work mode 3 and on the Companion family, which store none.
    int32_t GetMaxValue45() override { return StoresForm() ? 1 : 0; }
    // Every label goes whole, every object sent with it and none kept for the next: the
    // Companion family, which stores no form and deletes every graphic at every label.
    bool SendsWholeLabels() const { return m_row.Family == TEplFamily::Companion; }
    // Changing values are declared in a form stored in the printer and fed at every label:
    // work modes 0 to 2, but not on the Companion family.
    bool StoresForm() const { return m_printer.WorkMode != 3 && !SendsWholeLabels(); }

    const TEplModelRow& Row() const { return m_row; }
    TEplFamily Family() const { return m_row.Family; }
    TMarkData& PrinterData() { return m_printer; }
    const TMarkData& PrinterData() const { return m_printer; }
    TQBData& QBData() { return m_qb; }
    const TQBData& QBData() const { return m_qb; }
    TMarkSequence* MarkSequence() const { return m_markSequence; }
    void InstallSequence(std::unique_ptr<TMarkSequence> Sequence);

    // The counters and variables declared on the label being built.
    int32_t CounterCount = 0;
    int32_t VariableCount = 0;

    // A picture name of at most 8 characters, unique per position in the job: the proposed
    // name when no other position had it, else "G" and a running number.
    QByteArray PictureName(const QByteArray& Proposed, int32_t X, int32_t Y);

private:
    const TEplModelRow& m_row;
    TMarkData m_printer;
    TQBData m_qb;
    drvengine::TFieldKeys m_fieldIds;
    TMarkSequence* m_markSequence = nullptr;
    // Picture names by position.
    std::vector<std::pair<std::pair<int32_t, int32_t>, QByteArray>> m_pictureNames;
};

} // namespace vantu::epl
