#include "platform/com/ComObj.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComError.h"
#include "platform/com/Plugin.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace vantu {

namespace {

// Component libraries this process loaded for their classes, by absolute path.
struct TLoadedServers {
    std::mutex lock;
    std::map<QString, void*> handles;
};

TLoadedServers& loadedServers() {
    static TLoadedServers servers;
    return servers;
}

void* openLibrary(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    void* handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        dlerror(); // clear the pending error text; callers only report the result code
    return handle;
}

HRESULT callServerExport(const QString& libraryPath, const char* exportName) {
    void* handle = openLibrary(QFileInfo(libraryPath).absoluteFilePath());
    if (handle == nullptr)
        return CO_E_DLLNOTFOUND;
    HRESULT hr = CO_E_ERRORINDLL;
    if (auto proc = reinterpret_cast<TDllRegisterServer>(GetPluginProc(handle, exportName)))
        hr = proc();
    dlclose(handle);
    return hr;
}

// The program's process-local table, when the program hands it out; null otherwise.
TDllGetClassObject programClassTable() {
    static const TDllGetClassObject table = [] {
        auto found =
            reinterpret_cast<TDllGetClassObject>(dlsym(RTLD_DEFAULT, ProgramClassTableExport));
        if (found == nullptr)
            dlerror();
        return found;
    }();
    return table;
}

} // namespace

std::string comErrorMessage(HRESULT hr) {
    switch (hr) {
    case S_OK:
        return "The operation completed successfully";
    case E_NOTIMPL:
        return "Not implemented";
    case E_NOINTERFACE:
        return "Interface not supported";
    case E_POINTER:
        return "Invalid pointer";
    case E_OUTOFMEMORY:
        return "Not enough memory";
    case CLASS_E_NOAGGREGATION:
        return "Class does not support aggregation (or class object is remote)";
    case CLASS_E_CLASSNOTAVAILABLE:
        return "ClassFactory cannot supply requested class";
    case REGDB_E_CLASSNOTREG:
        return "Class not registered";
    case CO_E_DLLNOTFOUND:
        return "DLL for class not found";
    case CO_E_ERRORINDLL:
        return "Error in the DLL";
    case SELFREG_E_CLASS:
        return "Error registering class";
    default:
        return "Unspecified error";
    }
}

void raiseInterfaceCastError() {
    throw EIntfCastError("Interface not supported");
}

HRESULT RegisterComServer(const QString& libraryPath) {
    return callServerExport(libraryPath, "DllRegisterServer");
}

HRESULT UnregisterComServer(const QString& libraryPath) {
    return callServerExport(libraryPath, "DllUnregisterServer");
}

HRESULT CoGetClassObject(const TGUID& classId, const TGUID& iid, void** obj) {
    if (obj == nullptr)
        return E_POINTER;
    *obj = nullptr;
    const HRESULT local = com_server::localClassObject(classId, iid, obj);
    if (local != REGDB_E_CLASSNOTREG)
        return local;
    if (const TDllGetClassObject program = programClassTable()) {
        const HRESULT served = program(classId, iid, obj);
        if (served != REGDB_E_CLASSNOTREG)
            return served;
    }
    const std::optional<TComClassRecord> record = findComClass(classId);
    if (!record)
        return REGDB_E_CLASSNOTREG;
    const QString path = QFileInfo(record->Library).absoluteFilePath();

    TLoadedServers& servers = loadedServers();
    void* handle = nullptr;
    {
        std::lock_guard guard(servers.lock);
        auto it = servers.handles.find(path);
        if (it != servers.handles.end()) {
            handle = it->second;
        } else {
            handle = openLibrary(path);
            if (handle == nullptr)
                return CO_E_DLLNOTFOUND;
            servers.handles.emplace(path, handle);
        }
    }
    auto getClassObject =
        reinterpret_cast<TDllGetClassObject>(GetPluginProc(handle, "DllGetClassObject"));
    if (getClassObject == nullptr)
        return CO_E_ERRORINDLL;
    return getClassObject(classId, iid, obj);
}

HRESULT CoCreateInstance(const TGUID& classId, IInterface* outer, const TGUID& iid, void** obj) {
    if (obj == nullptr)
        return E_POINTER;
    *obj = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    ComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(classId, IClassFactory::IID, factory.putVoid());
    if (Failed(hr))
        return hr;
    if (!factory)
        return E_NOINTERFACE;
    return factory->CreateInstance(nullptr, iid, obj);
}

ComPtr<IInterface> CreateComObject(const TGUID& classId) {
    ComPtr<IInterface> result;
    const HRESULT hr = CoCreateInstance(classId, nullptr, IInterface::IID, result.putVoid());
    if (Failed(hr))
        throw EOleSysError(comErrorMessage(hr), hr);
    if (!result)
        throw EOleSysError(comErrorMessage(E_NOINTERFACE), E_NOINTERFACE);
    return result;
}

void CoFreeUnusedLibraries() {
    TLoadedServers& servers = loadedServers();
    std::lock_guard guard(servers.lock);
    for (auto it = servers.handles.begin(); it != servers.handles.end();) {
        auto canUnload =
            reinterpret_cast<TDllCanUnloadNow>(GetPluginProc(it->second, "DllCanUnloadNow"));
        if (canUnload != nullptr && canUnload() == S_OK) {
            dlclose(it->second);
            it = servers.handles.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace vantu
