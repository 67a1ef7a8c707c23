#pragma once

#include "drivers/engine/ObjDriver.h"
#include "drivers/toshiba/FM_30.h"
#include "drivers/toshiba/FM_72.h"
#include "drivers/toshiba/TecModels.h"

// The TEC printer models: every model of the model table is one of the two family classes
// with the model's row. The row gives the identity, the limits, the framing, the forced and
// own settings and how the settings dialog's choices become settings; the model turns each
// field record into a field of its kind. The B-602 and B-602A also decode a two-digit status,
// know one more control command and record the label areas that need ribbon.
namespace vantu::toshiba {

// What the B-30 family's settings dialog hands over on OK.
struct TDialogModelValues30 {
    int32_t SpeedIndex = 0;
    int32_t Backfeed = 0;
    int32_t DetectionIndex = 0;
    int32_t RibbonIndex = 0;
    bool LoadingInPause = false;
    bool RibbonSaving = false;
};

// What the B-372 family's settings dialog hands over on OK.
struct TDialogModelValues72 {
    int32_t SpeedIndex = 0;
    int32_t RewindMotor = 0;
    int32_t BackMotor = 0;
};

class TModel_Bx30 : public TFM_30 {
public:
    TModel_Bx30(const drvengine::TDriverPlace& Place, const TTecModel& Row);

    const TTecModel& Row() const { return m_row; }
    // "Write In Pause" and "Save Ribon" of the B-602 and B-602A.
    int32_t WriteInPause = 0;
    int32_t SaveRibbon = 0;

    void SetModelDefaults() override;
    void LoadSettings() override;
    bool SaveSettings() override;
    // The B-30 family's settings dialog adapted to the model; OK saves the settings.
    void ShowSettingsDialog(int32_t, bool AllowFormatChoice) override;
    void AddField(drvengine::TDriverFieldRecord& Record) override;
    QString GetDialogSection() override { return QString::fromLatin1(m_row.DialogSection); }
    bool CentresFields() const override;
    void RecordArea(int32_t Top, int32_t Bottom) override;
    const char* GetNormalHeaderFormat() const override;
    bool FitsPrinter(int32_t PixelWidth) const override;
    bool WritesTextPitch() const override { return isB602(); }

    // The B-602 and B-602A: index 32 answers 207.
    int32_t GetDeviceCaps(int32_t Index) override;
    // The B-602 and B-602A: kind 256 is WS;1.
    int32_t GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) override;
    // The B-602 and B-602A read a two-digit status number.
    int32_t TranslateStatus(const QByteArray& Reply, TTecStatus& Status) override;
    // The B-602 and B-602A write their label size again, with the label's ribbon-save areas.
    int32_t EndLabel() override;

    // The settings dialog's choices.
    void StoreSpeedChoice(const TDialogModelValues30& Values);
    // "Printer parameters" and the model's word.
    QString GetDialogCaption() const;

private:
    bool isB602() const { return m_row.Framing == TTecFraming::B602; }

    const TTecModel& m_row;
};

class TModel_Bx72 : public TFM_72 {
public:
    TModel_Bx72(const drvengine::TDriverPlace& Place, const TTecModel& Row);

    const TTecModel& Row() const { return m_row; }
    // "Volt Rewind Motor" and "Volt Back Motor" of the B-492 and B-672.
    int32_t RewindMotorVolt = 0;
    int32_t BackMotorVolt = 0;

    void SetModelDefaults() override;
    void LoadSettings() override;
    bool SaveSettings() override;
    // The B-372 family's settings dialog adapted to the model; OK saves the settings.
    void ShowSettingsDialog(int32_t, bool AllowFormatChoice) override;
    void AddField(drvengine::TDriverFieldRecord& Record) override;
    QString GetDialogSection() override { return QString::fromLatin1(m_row.DialogSection); }

    void StoreSpeedChoice(const TDialogModelValues72& Values);
    QString GetDialogCaption() const;

private:
    const TTecModel& m_row;
};

// The model factory of ToshibaDriver: the model of each display name of the model table.
class TToshibaObjDriver : public drvengine::TObjDriver {
public:
    std::unique_ptr<drvengine::TVirtualDrv> NewModel(const QString& DisplayName,
                                                     const drvengine::TDriverPlace& Place) override;
};

} // namespace vantu::toshiba
