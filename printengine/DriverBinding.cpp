/*
 * Holds one printer-language driver at a time and finds the plug-in that serves a printer family.
 * A family name leads to a plug-in description, which Load turns into a driver object through the
 * counted plug-in loader.
 */
#include "printengine/DriverBinding.h"

#include "printengine/DynamicIntFactory.h"

namespace vantu::printengine {

bool TDriverBinding::Load(const TDriverPlugin& Plugin) {
    // Must come first: GetDriverIntf would drop the old reference without lowering the use count
    // of its library.
    Release();
    // Set before the attempt, so the name is known after a failed load too.
    m_libraryFile = pluginFileName(QString::fromLatin1(Plugin.Library));
    GetDriverIntf(Plugin, m_driver);
    return static_cast<bool>(m_driver);
}

void TDriverBinding::Release() {
    // Into the library of the driver's kind; a driver of no family's kind is let go alone.
    ReleaseDriverIntf(m_driver);
    m_driver = nullptr;
}

const TDriverPlugin* driverPluginOfFamily(const QString& Family) {
    struct TFamily {
        const char* Name;
        const TDriverPlugin* Plugin;
    };
    static constexpr TFamily Families[] = {
        {"Zebra", &ZebraDriverPlugin},       {"Godex", &GodexDriverPlugin},
        {"TEC", &ToshibaDriverPlugin},       {"DATAMAX", &DatamaxDriverPlugin},
        {"AUTONICS", &AutonicsDriverPlugin}, {"ELTRON", &EplDriverPlugin},
    };
    for (const TFamily& family : Families)
        if (Family.compare(QLatin1String(family.Name), Qt::CaseInsensitive) == 0)
            return family.Plugin;
    return nullptr;
}

} // namespace vantu::printengine
