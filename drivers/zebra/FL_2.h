#pragma once

#include "drivers/engine/ObjDriver.h"
#include "drivers/zebra/Mark.h"
#include "drivers/zebra/ZebraModels.h"

// The ZPL printer family: every model of the model table is this family with the model's row.
// It makes the framing's scenario and sequence, turns each field record into a field of its
// kind and takes the settings dialog's speed choice.
namespace vantu::zebra {

class TFL_2 : public TMark {
public:
    TFL_2(const drvengine::TDriverPlace& Place, const TZplModel& Model);

    const TZplModel& Model() const { return m_model; }

    // The language and family defaults, then the model's values.
    void SetModelDefaults() override;
    void AddField(drvengine::TDriverFieldRecord& Record) override;
    int32_t GetDeviceCaps(int32_t Index) override;
    QString GetDialogSection() override { return QString::fromLatin1(m_model.DialogSection); }
    // The settings dialog of the model; OK saves the settings.
    void ShowSettingsDialog(int32_t, bool) override;
    // The index of the chosen item of the dialog's speed list; no chosen item (-1) keeps the
    // speed.
    void StoreSpeedChoice(int32_t Index);

private:
    void CreateSequences();

    const TZplModel& m_model;
};

// The model factory of ZebraDriver: a family object for each display name of the model table.
class TZebraObjDriver : public drvengine::TObjDriver {
public:
    std::unique_ptr<drvengine::TVirtualDrv> NewModel(const QString& DisplayName,
                                                     const drvengine::TDriverPlace& Place) override;
};

} // namespace vantu::zebra
