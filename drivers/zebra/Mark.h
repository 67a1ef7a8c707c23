#pragma once

#include "drivers/engine/FieldKeys.h"
#include "drivers/engine/VirtualDrv.h"
#include "drivers/zebra/MarkData.h"

#include <QHash>
#include <QPoint>
#include <map>
#include <optional>
#include <utility>

// The ZPL language layer over the driver engine: the resident fonts of ZPL printers and their
// metrics, the answers to the print engine's queries, the status answer, the format check, the
// barcode kinds, the field-number list, the issue modes and the defaults every ZPL model
// shares. It owns the printer's settings record.
namespace vantu::zebra {

// One entry of the issue-mode table: the code stored in "Issue Mode" and its name.
struct TIssueMode {
    char Code;
    const char* Name;
};
inline constexpr TIssueMode IssueModes[4] = {
    {'P', "Peel off mode"}, {'T', "Tear off mode"}, {'R', "Rewind mode"}, {'A', "Cutter mode"}};

// What a status answer of the printer says: the severity (0 ready, 1 a fault), the code (900
// ready, 9xx the fault) and the labels the printer still has to print.
struct TZplStatus {
    int32_t State = 0;
    int32_t Code = 0;
    int32_t Count = 0;
};

class TMark : public drvengine::TVirtualDrv {
public:
    TMark(const drvengine::TDriverPlace& Place, const QString& ModelName,
          const QString& IniFileName);

    TMarkData& Settings() { return m_settings; }
    const TMarkData& Settings() const { return m_settings; }

    // ---- Engine operations ----
    void SetModelDefaults() override;
    // round(vertical resolution x Size / FontHeight / 72); 1 when that is below 1 or above 10.
    int32_t GetFontMultiplier(int32_t FontHeight, int32_t Size) override;
    // (cell width + spacing) x Multiplier, dots.
    double GetCharWidth(const QString& FontName, int32_t Multiplier) override;
    int32_t GetFontCellWidth(const QString& FontName) override;
    int32_t GetFontGap(const QString& FontName) override;
    void LoadSettings() override;
    bool SaveSettings() override;
    int32_t GetDeviceCaps(int32_t Index) override;
    // Index 256: the status request.
    int32_t GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) override;
    int32_t GetCharCapability(char Char) override;
    int32_t CheckFormat() override;
    uint8_t GetModelOption(int32_t, int32_t) override { return 1; }
    int32_t BeginLabel() override;
    void ListPrinterFonts(QStringList& Strings) override;
    void ListFontSizes(const QString& FontName, QStringList& Strings) override;
    void ListFontStyles(const QString& FontName, QStringList& Strings) override;
    // Width in inches of one character at the size, the cell's height-to-width ratio in Scale
    // and the font's weight; Size is the size in points, Resolution is not used.
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    void GetFontCharCode(const QByteArray& FontName, uint8_t& Code) override;
    int32_t GetFontHeight(const QString& FontName) override;
    // The character height: gap + Size / 6.
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override;
    // The size step of the designer's font sizes.
    int32_t GetTextOffsetX(int32_t, const QString&) override { return 2; }
    // The key becomes the name (or "Text:" for an unnamed text, "Barcod:" for an unnamed
    // barcode) followed by x, ":" and y.
    int32_t FindFieldId(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) override;
    void RegisterFieldId(const QByteArray& Key, int32_t FieldNumber) override;
    bool IsBarcodeTypeSupported(int32_t Type) override;
    bool IsBarCodeTypeNative(int32_t Type) override;
    int32_t GetMaxQuantity() override { return 99999999; }
    int32_t GetMaxValue44() override { return 70; }
    int32_t GetMaxValue45() override { return 1; }

    // Decodes the printer's answer to the status request; -1 when it does not start with STX.
    int32_t TranslateStatus(const QByteArray& Answer, TZplStatus& Status);

    // ---- Cutting, kept in the settings record ----
    bool GetCutAtEnd() const { return m_settings.CutAtEnd; }
    void SetCutAtEnd(bool Value) { m_settings.CutAtEnd = Value; }
    int32_t GetCutInterval() const { return m_settings.CutterQuantity; }
    void SetCutInterval(int32_t Value) { m_settings.CutterQuantity = Value; }

    // ---- Job values ----
    // The detection the job prints with: the stored one, or the one the format check took
    // from the media (which is not saved).
    int32_t GetDetection() const { return m_jobDetection.value_or(m_settings.Detection); }
    int32_t GetMaxVariableAreas() const { return GetDataValueJ(); }
    int32_t GetVariableFieldCount() const { return m_variableFields; }
    void SetVariableFieldCount(int32_t Value) { m_variableFields = Value; }
    int32_t GetSerialFieldCount() const { return m_serialFields; }
    void SetSerialFieldCount(int32_t Value) { m_serialFields = Value; }
    // The name under which a picture at that origin is stored for this job: "G", y and x when
    // that is at most 8 characters and no other origin has it, else "G" and a running number.
    QByteArray PictureName(QPoint Origin);
    // Texts and barcodes number only the fields that have a name: after the first label's
    // field the running number moves on, and a field met before takes its number back.
    void AdvanceNamedField(const QString& Name) {
        if (!Name.isEmpty())
            SetFieldCounter(GetFieldCounter() + 1);
    }
    void KeepNamedField(const QString& Name, int32_t Number) {
        if (!Name.isEmpty())
            SetFieldCounter(Number);
    }
    // The first IssueModeCount entries of IssueModes are offered.
    int32_t IssueModeCount = 4;

    // ---- Command pieces ----
    const QByteArray& FormatPrefix() const { return m_settings.FormatPrefix; }
    const QByteArray& ControlPrefix() const { return m_settings.ControlPrefix; }
    const QByteArray& Separator() const { return m_settings.Separator; }
    const QByteArray& Terminator() const { return m_settings.Terminator; }
    char FormatPrefixChar() const { return first(m_settings.FormatPrefix, '^'); }
    char ControlPrefixChar() const { return first(m_settings.ControlPrefix, '~'); }
    char SeparatorChar() const { return first(m_settings.Separator, ','); }

private:
    static char first(const QByteArray& Text, char Default) {
        return Text.isEmpty() ? Default : Text[0];
    }

    TMarkData m_settings;
    drvengine::TFieldKeys m_fieldIds;
    std::optional<int32_t> m_jobDetection;
    int32_t m_variableFields = 0;
    int32_t m_serialFields = 0;
    std::map<std::pair<int32_t, int32_t>, QByteArray> m_pictureNames;
    int32_t m_pictureNumber = 0;
};

} // namespace vantu::zebra
