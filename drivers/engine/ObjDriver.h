#pragma once

#include "drivers/engine/VirtualDrv.h"

#include <memory>

// The model factory of a driver: owns the current model object and creates it by display
// name, for queries (no job, no work folder: no file is written) or for a job.
namespace vantu::drvengine {

class TObjDriver {
public:
    virtual ~TObjDriver() = default;

    // A new model object of the family for the display name; null when the family has none.
    virtual std::unique_ptr<TVirtualDrv> NewModel(const QString& DisplayName,
                                                  const TDriverPlace& Place) = 0;

    // The model of ModelName with its settings read; an unknown name shows "Type error opening
    // the Dll." and leaves no model, a model that fails to build is logged and leaves none.
    // Failures after creation are swallowed (the model stays as far as it was built).
    void CreateForQuery(const QString& ModelName, int32_t PrinterNumber);
    // The model named by the job record, which copies the job and the format and works in the
    // job's work folder.
    void CreateForJob(const TDriverJobRecord& Job, int32_t PrinterNumber,
                      const TDriverFormatRecord& Format, const QString& WorkFolder);
    TVirtualDrv* Model() const { return m_model.get(); }
    // Frees the model (its sequence files go with it).
    void Free() { m_model.reset(); }

    // The folder of the models' settings files: the data root.
    static QString settingsFolder();

private:
    bool create(const QString& ModelName, const QString& WorkFolder);

    std::unique_ptr<TVirtualDrv> m_model;
};

} // namespace vantu::drvengine
