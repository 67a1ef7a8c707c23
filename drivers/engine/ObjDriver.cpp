/*
 * Replaces the driver's current model with a new one built by the family's NewModel, then gives it
 * its printer number and has it load its settings; for a job it gets the job and format records
 * first. Model() is null after a failed creation, so it has to be tested before use.
 */
#include "drivers/engine/ObjDriver.h"

#include "common/zErrorMg.h"
#include "drivers/engine/DrvMessages.h"
#include "platform/path/Path.h"

#include <exception>

namespace vantu::drvengine {

QString TObjDriver::settingsFolder() {
    return dataRoot();
}

bool TObjDriver::create(const QString& ModelName, const QString& WorkFolder) {
    // The old model goes before the new one is built, so a failure leaves none rather than the
    // previous one, and pointers taken from Model() end here.
    m_model.reset();
    try {
        m_model = NewModel(ModelName, TDriverPlace{WorkFolder, settingsFolder()});
    } catch (const std::exception& e) {
        // A model whose construction failed is no model; the log tells why.
        LogError(QStringLiteral("ObjDriver"), QStringLiteral("TObjDriver"),
                 QStringLiteral("SelectModel"), ModelName, &e, Continuable);
        return false;
    }
    if (!m_model) {
        showDriverWarning(STypeError);
        return false;
    }
    return true;
}

void TObjDriver::CreateForQuery(const QString& ModelName, int32_t PrinterNumber) {
    if (!create(ModelName, QString()))
        return;
    try {
        m_model->SetPrinterNumber(PrinterNumber);
        m_model->LoadSettings();
    } catch (const std::exception&) {
    }
}

void TObjDriver::CreateForJob(const TDriverJobRecord& Job, int32_t PrinterNumber,
                              const TDriverFormatRecord& Format, const QString& WorkFolder) {
    if (!create(Job.ModelName, WorkFolder))
        return;
    try {
        // A throw in one step skips the remaining ones but keeps the model.
        m_model->SetJob(&Job);
        m_model->SetFormat(&Format);
        m_model->SetPrinterNumber(PrinterNumber);
        m_model->LoadSettings();
    } catch (const std::exception&) {
    }
}

} // namespace vantu::drvengine
