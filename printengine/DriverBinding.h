#pragma once

#include "drivers/engine/IDrv_ItGe.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Plugin.h"

#include <QString>

// The driver plug-in a native printer holds: the driver interface of its printer's family, taken
// through the print engine's plug-in loader. Released when another family is chosen or the
// printer goes.
namespace vantu::printengine {

class TDriverBinding {
public:
    TDriverBinding() = default;
    ~TDriverBinding() { Release(); }
    TDriverBinding(const TDriverBinding&) = delete;
    TDriverBinding& operator=(const TDriverBinding&) = delete;

    // Releases the current driver, then takes a new one of the plug-in; false, with no
    // driver, when the library or its export is missing.
    bool Load(const TDriverPlugin& Plugin);
    void Release();
    IDrv_ItGe* Driver() const { return m_driver.get(); }
    // The file of the plug-in last asked for.
    const QString& LibraryFile() const { return m_libraryFile; }

private:
    ComPtr<IDrv_ItGe> m_driver;
    QString m_libraryFile;
};

// The driver plug-in of a family of "Printers.nat" (field 5, compared without regard to case);
// null for a family no driver serves.
const TDriverPlugin* driverPluginOfFamily(const QString& Family);

} // namespace vantu::printengine
