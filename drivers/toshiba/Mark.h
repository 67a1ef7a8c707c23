#pragma once

#include "drivers/engine/FieldKeys.h"
#include "drivers/engine/VirtualDrv.h"
#include "drivers/toshiba/MarkData.h"

#include <QHash>
#include <QPoint>
#include <vector>

// The TEC language layer over the driver engine: what all TEC printers share. Output units are
// tenths of a millimetre; it owns the printer's settings record, answers the print engine's
// questions that do not depend on the family, checks a label format against the media and the
// sensor, and keeps the area number of each field from one label to the next.
namespace vantu::toshiba {

// One issue mode the settings dialog offers: the letter stored in "Issue Mode" and its caption.
struct TIssueMode {
    char Letter;
    const char* Caption;
};

// What a status reply of the printer says: severity (0, 1 or 2), error code (900 and above) and
// the labels still to print. Fields the reply does not decide keep what the caller put there.
struct TTecStatus {
    int32_t Severity = 0;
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
    void LoadSettings() override;
    bool SaveSettings() override;
    // Index 6: the vertical size, from the label length the cutter setting allows.
    int32_t GetDeviceCaps(int32_t Index) override;
    // '"': the status response is on; ')': a cutter is used.
    int32_t GetCharCapability(char Char) override;
    // The engine's check, then the media kind against the sensor (1 when they disagree); a
    // continuous format sets the sensor to 0 in memory.
    int32_t CheckFormat() override;
    // 2 when every label sends all its field definitions, else 1.
    uint8_t GetModelOption(int32_t, int32_t) override { return m_settings.RewriteAllData ? 2 : 1; }
    int32_t BeginLabel() override;
    // The size step of the designer's font sizes.
    int32_t GetTextOffsetX(int32_t, const QString&) override { return 1; }
    // The key becomes the name (or "Text:" for an unnamed text, "Barcod:" for an unnamed
    // barcode) followed by x, ":" and y; -1 for a key not met before or an empty key.
    int32_t FindFieldId(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) override;
    // The first number of a key is kept; later ones change nothing.
    void RegisterFieldId(const QByteArray& Key, int32_t FieldNumber) override;
    int32_t GetMaxQuantity() override { return 9999; }
    int32_t GetMaxValue44() override { return 50; }
    // 1 when every label sends all its field definitions, else 2.
    int32_t GetMaxValue45() override { return m_settings.RewriteAllData ? 1 : 2; }

    // Decodes a status reply of the printer; -1 when it does not begin with SOH STX.
    virtual int32_t TranslateStatus(const QByteArray& Reply, TTecStatus& Status) = 0;

    // ---- What the models decide for their fields ----
    // Fields move right by half the unprinted width (all models but the B-30).
    virtual bool CentresFields() const { return true; }
    // A field's vertical extent on the label (output units), for the models that save ribbon.
    virtual void RecordArea(int32_t Top, int32_t Bottom) {}

    // ---- Framing ----
    // Sets the command prefix, the terminators and the trailer length of the engine.
    void SetFraming(uint8_t Prefix, uint8_t Terminator1, uint8_t Terminator2, int32_t Trailer);
    // The framing characters as the texts a "%s" of a command layout receives (empty for NUL).
    const char* P() const { return m_framing[0]; }
    const char* T1() const { return m_framing[1]; }
    const char* T2() const { return m_framing[2]; }
    // Whether field data holds a character of the active framing ('{' '|' '}', or ESC LF NUL):
    // TEC has no escape for them.
    bool ActsAsFraming(const QByteArray& Data) const;

    // Dots to output units, with the horizontal or the vertical resolution.
    int32_t UnitsX(double Dots) const;
    int32_t UnitsY(double Dots) const;
    // No label of the job has reached the printer yet: the label sends the job's setup and its
    // field definitions, even when an earlier label failed.
    bool FirstPrintedLabel() { return Files().CopiedLabels() == 0; }
    // The label's fields send their definitions: the first label printed, or every label by
    // the setting.
    bool DefinesFields() { return FirstPrintedLabel() || m_settings.RewriteAllData; }

    // ---- Running numbers of the label ----
    int32_t GetTextAreaNumber() { return Data().TextCounter; }
    void SetTextAreaNumber(int32_t Value) { Data().TextCounter = Value; }
    int32_t GetBarcodeAreaNumber() { return Data().BarcodeCounter; }
    void SetBarcodeAreaNumber(int32_t Value) { Data().BarcodeCounter = Value; }
    int32_t GetPictureNumber() { return Data().PictureCounter; }
    int32_t GetMaxGraphicAreas() { return Data().DataValueK; }
    void SetMaxGraphicAreas(int32_t Value) { SetDataValueK(Value); }
    int32_t GetMaxBarcodeAreas() { return Data().DataValueL; }
    void SetMaxBarcodeAreas(int32_t Value) { SetDataValueL(Value); }

    // The issue modes the settings dialog offers: the first IssueModeCount entries.
    std::vector<TIssueMode> IssueModes;
    int32_t IssueModeCount = 0;

protected:
    // A reply that begins with SOH STX and holds the four digits of the count at positions 5 to
    // 8; false for any other.
    static bool readStatusCount(const QByteArray& Reply, int32_t& Count);
    // The two digits at positions 2 and 3 as a number.
    static int32_t statusNumber(const QByteArray& Reply);

private:
    TMarkData m_settings;
    char m_framing[3][2] = {};
    drvengine::TFieldKeys m_fieldIds;
};

} // namespace vantu::toshiba
