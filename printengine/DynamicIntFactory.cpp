#include "printengine/DynamicIntFactory.h"

#include "drivers/engine/IDrv_ItGe.h"
#include "evaluator/IEvaluator.h"
#include "format/IFormat_It.h"
#include "platform/com/Plugin.h"

namespace vantu::printengine {

namespace {

// The state of one plug-in library, zero when the print engine is loaded.
struct TPluginState {
    TLibraryHandle Handle = nullptr;
    int32_t Count = 0;
    ComPtr<IInterface> Object; // the format's cached object, the evaluator's held one

    void unload() {
        if (Handle == nullptr)
            return;
        Object = nullptr; // the object's code lives in the library
        FreePluginLibrary(Handle);
        Handle = nullptr;
    }
    // At the print engine's unload an object is abandoned rather than released into a library
    // the process may already have finalised; libraries still loaded are left to its end.
    ~TPluginState() { Object.detach(); }
};

TPluginState FormatPlugin;
TPluginState EvaluatorPlugin;

// The driver families by kind, 1 to 6, and the state of each one's library.
const TDriverPlugin* const Families[7] = {nullptr,
                                          &ToshibaDriverPlugin,
                                          &ZebraDriverPlugin,
                                          &DatamaxDriverPlugin,
                                          &AutonicsDriverPlugin,
                                          &EplDriverPlugin,
                                          &GodexDriverPlugin};
TPluginState DriverPlugins[7];

enum TDriverKind { dkToshiba = 1, dkZebra, dkDatamax, dkAutonics, dkEpl, dkGodex };

// The factory's new object asked for Interface, as the common driver layout.
ComPtr<IDrv_ItGe> createDriver(TLibraryHandle Library, const char* Export, const TGUID& Interface) {
    auto factory = reinterpret_cast<TPluginFactory>(GetPluginProc(Library, Export));
    if (factory == nullptr)
        return nullptr;
    IInterface* raw = nullptr;
    factory(&raw);
    const ComPtr<IInterface> object = ComPtr<IInterface>::attach(raw);
    ComPtr<IDrv_ItGe> driver;
    if (object)
        object->QueryInterface(Interface, driver.putVoid());
    return driver;
}

void getDriver(TDriverKind Kind, ComPtr<IDrv_ItGe>& Driver) {
    GetDriverIntf(*Families[Kind], Driver);
}

void releaseDriverLibrary(TPluginState& State) {
    if (--State.Count <= 0)
        State.unload();
}

} // namespace

void GetDriverIntf(const TDriverPlugin& Family, ComPtr<IDrv_ItGe>& Driver) {
    TPluginState& state = DriverPlugins[Family.Kind];
    ++state.Count; // also when loading fails: every call is paired with its release
    if (state.Handle == nullptr)
        state.Handle = LoadPluginLibrary(QString::fromLatin1(Family.Library));
    Driver = nullptr;
    if (state.Handle != nullptr)
        Driver = createDriver(state.Handle, Family.Export, Family.Iid);
}

void GetFormatIntf(ComPtr<IFormat_It>& Format) {
    ++FormatPlugin.Count;
    if (FormatPlugin.Handle != nullptr) {
        Format = FormatPlugin.Object.query<IFormat_It>();
        return;
    }
    Format = nullptr;
    FormatPlugin.Handle = LoadPluginLibrary(QStringLiteral("Format.dll"));
    if (FormatPlugin.Handle == nullptr)
        return;
    Format = GetPluginInterface<IFormat_It>(FormatPlugin.Handle, GetIFormatExportName);
    // Also an empty one: later users get nothing without a new attempt until the count is
    // back to zero.
    FormatPlugin.Object = Format;
}

void ReleaseFormatIntf(ComPtr<IFormat_It>& Format) {
    Format = nullptr;
    if (--FormatPlugin.Count == 0)
        FormatPlugin.unload();
}

void AcquireEvaluatorIntf() {
    if (EvaluatorPlugin.Count <= 0) {
        EvaluatorPlugin.Handle = LoadPluginLibrary(QStringLiteral("Evaluator.dll"));
        if (EvaluatorPlugin.Handle != nullptr)
            EvaluatorPlugin.Object =
                GetPluginInterface<IEvaluator>(EvaluatorPlugin.Handle, GetIEvaluatorExportName);
    }
    ++EvaluatorPlugin.Count;
}

void ReleaseEvaluatorIntf() {
    --EvaluatorPlugin.Count;
    EvaluatorPlugin.Object = nullptr;
    if (EvaluatorPlugin.Count != 0)
        return;
    if (EvaluatorPlugin.Handle != nullptr)
        FreePluginLibrary(EvaluatorPlugin.Handle);
    EvaluatorPlugin.Handle = nullptr;
}

void GetToshibaDriverIntf(ComPtr<IDrv_ItGe>& Driver) {
    getDriver(dkToshiba, Driver);
}
void GetZebraDriverIntf(ComPtr<IDrv_ItGe>& Driver) {
    getDriver(dkZebra, Driver);
}
void GetGodexDriverIntf(ComPtr<IDrv_ItGe>& Driver) {
    getDriver(dkGodex, Driver);
}
void GetDatamaxDriverIntf(ComPtr<IDrv_ItGe>& Driver) {
    getDriver(dkDatamax, Driver);
}
void GetAutonicsDriverIntf(ComPtr<IDrv_ItGe>& Driver) {
    getDriver(dkAutonics, Driver);
}
void GetEplDriverIntf(ComPtr<IDrv_ItGe>& Driver) {
    getDriver(dkEpl, Driver);
}

void ReleaseDriverIntf(ComPtr<IDrv_ItGe>& Driver) {
    if (!Driver)
        return;
    const int kind = Driver->GetDriverKind() & 0x7F;
    if (kind < dkToshiba || kind > dkGodex)
        return;
    Driver = nullptr;
    releaseDriverLibrary(DriverPlugins[kind]);
}

void HoldDriverLibraries() {
    for (int kind = dkToshiba; kind <= dkGodex; ++kind)
        ++DriverPlugins[kind].Count;
}

void ReleaseDriverLibraries() {
    for (int kind = dkToshiba; kind <= dkGodex; ++kind)
        releaseDriverLibrary(DriverPlugins[kind]);
}

TPluginCounts PluginCounts() {
    TPluginCounts counts;
    counts.Format = FormatPlugin.Count;
    counts.Evaluator = EvaluatorPlugin.Count;
    for (int kind = dkToshiba; kind <= dkGodex; ++kind)
        counts.Drivers[kind] = DriverPlugins[kind].Count;
    return counts;
}

} // namespace vantu::printengine
