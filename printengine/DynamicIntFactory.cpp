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
};

// A driver family: its library, export, interface and the kind it answers.
struct TDriverFamily {
    const char* Library;
    const char* Export;
    TGUID Interface;
    TPluginState State;
};

// Never destroyed: at exit an object must not be released into a library the process already
// finalised; libraries still loaded are left to the process's end.
TPluginState& FormatPlugin = *new TPluginState;
TPluginState& EvaluatorPlugin = *new TPluginState;

// By driver kind, 1 to 6.
TDriverFamily* const Families = new TDriverFamily[7]{
    {},
    {"ToshibaDriver.dll", "GetIToshibaDriver", IToshibaDriver_It::IID, {}},
    {"ZebraDriver.dll", "GetIZebraDriver", IZebraDriver_It::IID, {}},
    {"DatamaxDriver.dll", "GetIDatamaxDriver", IDatamaxDriver_It::IID, {}},
    {"AutonicsDriver.dll", "GetIAutonicsDriver", IAutonicsDriver_It::IID, {}},
    {"EplDriver.dll", "GetIEplDriver", IEplDriver_It::IID, {}},
    {"GodexDriver.dll", "GetIGodexDriver", IGodexDriver_It::IID, {}},
};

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
    TDriverFamily& family = Families[Kind];
    ++family.State.Count;
    if (family.State.Handle == nullptr)
        family.State.Handle = LoadPluginLibrary(QString::fromLatin1(family.Library));
    Driver = nullptr;
    if (family.State.Handle != nullptr)
        Driver = createDriver(family.State.Handle, family.Export, family.Interface);
}

void releaseDriverLibrary(TPluginState& State) {
    if (--State.Count <= 0)
        State.unload();
}

} // namespace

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
    releaseDriverLibrary(Families[kind].State);
}

void HoldDriverLibraries() {
    for (int kind = dkToshiba; kind <= dkGodex; ++kind)
        ++Families[kind].State.Count;
}

void ReleaseDriverLibraries() {
    for (int kind = dkToshiba; kind <= dkGodex; ++kind)
        releaseDriverLibrary(Families[kind].State);
}

TPluginCounts PluginCounts() {
    TPluginCounts counts;
    counts.Format = FormatPlugin.Count;
    counts.Evaluator = EvaluatorPlugin.Count;
    for (int kind = dkToshiba; kind <= dkGodex; ++kind)
        counts.Drivers[kind] = Families[kind].State.Count;
    return counts;
}

} // namespace vantu::printengine
