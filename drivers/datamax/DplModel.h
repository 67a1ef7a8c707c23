#pragma once

#include "drivers/datamax/DplModels.h"
#include "drivers/datamax/FM_DPLD.h"

#include <array>

// One DPL printer model, configured by its row of the model table: identity, resolution and
// limits, the printer data it forces, its label-header variant and whether it prints
// ellipses. It builds the field object of each label object and lets it write its records.
namespace vantu::datamax {

class TDplModel : public TFM_DPLD {
public:
    // DisplayName: the name under which the factory created the model, shown as its driver
    // name.
    TDplModel(const drvengine::TDriverPlace& Place, const TDplModelRow& Row,
              const QString& DisplayName);
    ~TDplModel() override;

    void SetModelDefaults() override;
    // The family's settings, then the model's forced "Top of Form" and "Form Stop Position".
    void LoadSettings() override;
    // Kind 0 writes nothing; kinds above 10 show the typing error and write nothing; a field
    // that fails shows "Erreur fatale" with its reason and raises (its label fails).
    void AddField(drvengine::TDriverFieldRecord& Record) override;
    void ShowSettingsDialog(int32_t Ignored, bool AllowFormatChoice) override;
    QString GetDialogSection() override { return m_row.DialogSection; }

    // The four list indexes of the settings dialog (print, feed, backup, page feed) as DPL
    // speed letters: the first entry's letter plus the index.
    void ApplySpeedChoices(const std::array<int32_t, 4>& Choices);

    const TDplModelRow& Row() const { return m_row; }

private:
    const TDplModelRow& m_row;
    QString m_displayName;
};

} // namespace vantu::datamax
