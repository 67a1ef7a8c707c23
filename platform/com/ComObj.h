#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/ComServer.h"

#include <QString>

// Creation of objects by class identifier through the per-user class registry. A library
// loaded for a class stays loaded until CoFreeUnusedLibraries finds it unused.
namespace vantu {

// Loads the component library at `libraryPath` and calls its registration export
// (DllRegisterServer) or its removal export (DllUnregisterServer). CO_E_DLLNOTFOUND when the
// file does not load, CO_E_ERRORINDLL when the export is missing, else the export's answer.
HRESULT RegisterComServer(const QString& libraryPath);
HRESULT UnregisterComServer(const QString& libraryPath);

// The class object (IClassFactory or another interface iid) of a registered class.
HRESULT CoGetClassObject(const TGUID& classId, const TGUID& iid, void** obj);
// A new object of a registered class, asked for iid. REGDB_E_CLASSNOTREG for an unknown class.
HRESULT CoCreateInstance(const TGUID& classId, IInterface* outer, const TGUID& iid, void** obj);

// A new object of a registered class; raises EOleSysError when it cannot be created.
ComPtr<IInterface> CreateComObject(const TGUID& classId);

// The interface I of obj; raises EIntfCastError when obj does not provide it (a null obj
// gives null, as a cast of nothing does).
template <ComInterface I> ComPtr<I> InterfaceCast(const ComPtr<IInterface>& obj);

// Unloads the component libraries whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

[[noreturn]] void raiseInterfaceCastError();

template <ComInterface I> ComPtr<I> InterfaceCast(const ComPtr<IInterface>& obj) {
    if (!obj)
        return nullptr;
    ComPtr<I> result = obj.template query<I>();
    if (!result)
        raiseInterfaceCastError();
    return result;
}

} // namespace vantu
