#include "printengine/DriverBinding.h"

namespace vantu::printengine {

bool TDriverBinding::Load(const TDriverPlugin& Plugin) {
    Release();
    m_libraryFile = pluginFileName(QString::fromLatin1(Plugin.Library));
    m_library = LoadPluginLibrary(QString::fromLatin1(Plugin.Library));
    if (m_library == nullptr)
        return false;
    auto factory = reinterpret_cast<TPluginFactory>(GetPluginProc(m_library, Plugin.Export));
    IInterface* raw = nullptr;
    if (factory != nullptr)
        factory(&raw);
    const ComPtr<IInterface> object = ComPtr<IInterface>::attach(raw);
    void* driver = nullptr;
    // Every driver interface extends the common one without adjusting the pointer.
    if (object && Succeeded(object->QueryInterface(Plugin.Iid, &driver)))
        m_driver = ComPtr<IDrv_ItGe>::attach(static_cast<IDrv_ItGe*>(driver));
    if (!m_driver) {
        FreePluginLibrary(m_library);
        m_library = nullptr;
    }
    return static_cast<bool>(m_driver);
}

void TDriverBinding::Release() {
    m_driver = nullptr;
    if (m_library != nullptr)
        FreePluginLibrary(m_library);
    m_library = nullptr;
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
