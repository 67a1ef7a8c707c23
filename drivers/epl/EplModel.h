#pragma once

#include "drivers/epl/Mark.h"

// One EPL2 printer model, configured by its row of the model table over its family: the
// family's and the model's limits, the scenario and sequence of its family variant, and the
// field object of each label object.
namespace vantu::epl {

class TEplModel : public TMark {
public:
    TEplModel(const drvengine::TDriverPlace& Place, const TEplModelRow& Row,
              const QString& DisplayName);
    ~TEplModel() override;

    void SetModelDefaults() override;
    // The settings, then the letters emptied after every label: work mode 3 also empties the
    // fixed fields, which the host sends with every label.
    void LoadSettings() override;
    // Kinds 1 to 10; others write nothing. A field that fails shows why and raises: its label
    // fails.
    void AddField(drvengine::TDriverFieldRecord& Record) override;
    void ShowSettingsDialog(int32_t Ignored, bool AllowFormatChoice) override;
    QString GetDialogSection() override { return Row().DialogSection(); }

    // The speed code of the settings dialog's button Index (TLP and Strata models).
    void StoreSpeedChoice(int32_t Index);

private:
    QString m_displayName;
};

} // namespace vantu::epl
