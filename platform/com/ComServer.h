#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/InterfacedObject.h"

#include <QString>

#include <vector>

namespace vantu {

// Creates the objects of one class for its callers.
class IClassFactory : public IInterface {
public:
    VANTU_INTERFACE(IClassFactory, IInterface, "{00000001-0000-0000-C000-000000000046}");
    // outer must be null: objects are never aggregated.
    virtual HRESULT CreateInstance(IInterface* outer, const TGUID& iid, void** obj) = 0;
    // Keeps the library loaded while a caller means to create more objects.
    virtual HRESULT LockServer(bool lock) = 0;
};

// The exports of a component library, looked up by these names.
using TDllRegisterServer = HRESULT (*)();
using TDllUnregisterServer = HRESULT (*)();
using TDllGetClassObject = HRESULT (*)(const TGUID& classId, const TGUID& iid, void** obj);
using TDllCanUnloadNow = HRESULT (*)();

// One class a component library serves. Declare one object per class at namespace scope in
// the library, so it is listed when the library loads:
//   static vantu::TComObjectFactory<TFoo> fooFactory(CLSID_Foo, "TFoo", "Foo object");
class TComFactoryEntry {
public:
    TComFactoryEntry(const TGUID& classId, QString className, QString description);
    virtual ~TComFactoryEntry();
    TComFactoryEntry(const TComFactoryEntry&) = delete;
    TComFactoryEntry& operator=(const TComFactoryEntry&) = delete;

    const TGUID& ClassID() const noexcept { return m_classId; }
    const QString& ClassName() const noexcept { return m_className; }
    const QString& Description() const noexcept { return m_description; }

    // A new object asked for the interface iid.
    virtual HRESULT createInstance(const TGUID& iid, void** obj) const = 0;

private:
    TGUID m_classId;
    QString m_className;
    QString m_description;
};

template <class T> class TComObjectFactory : public TComFactoryEntry {
public:
    using TComFactoryEntry::TComFactoryEntry;
    HRESULT createInstance(const TGUID& iid, void** obj) const override {
        T* object = new T;
        // Hold it while asking, so an object without the interface is freed again.
        object->AddRef();
        const HRESULT hr = object->QueryInterface(iid, obj);
        object->Release();
        return hr;
    }
};

// The classes of this library (or program), in declaration order.
const std::vector<TComFactoryEntry*>& moduleFactories();

// The process-local class table: classes the running program serves to itself (the print
// elements that its objects hand to the print engine). CoGetClassObject looks here before the
// per-user registry, so they are created without a registry record or a library load. The
// table belongs to the module that holds this code (each shared library keeps its own copy),
// so a program registers its own classes and creates them from its own code. Registering a
// class again replaces its entry; the entry must outlive its registration.
void RegisterLocalClass(const TComFactoryEntry& entry);
void RevokeLocalClass(const TGUID& classId);

// The name under which a program hands its process-local table to the libraries it loads
// (VANTU_PROGRAM_CLASS_TABLE_EXPORT). Creation in any library of the process asks the
// library's own table, then the program's, then the per-user registry: the classes a program
// registers are then served to the component libraries it calls, as its objects need the
// program's own state (printer holder, settings, document classes).
inline constexpr char ProgramClassTableExport[] = "VantuProgramClassObject";

namespace com_server {
// The implementations behind the exports; `moduleAddress` is any address inside the library,
// so registration can record the library's own file.
HRESULT registerServer(const void* moduleAddress);
HRESULT unregisterServer();
HRESULT getClassObject(const TGUID& classId, const TGUID& iid, void** obj);
HRESULT canUnloadNow();
// The class object of a class of the process-local table; REGDB_E_CLASSNOTREG when it has none.
HRESULT localClassObject(const TGUID& classId, const TGUID& iid, void** obj);
} // namespace com_server

} // namespace vantu

// Hands the program's process-local table to the libraries of the process. Use once, in the
// program's own code at global scope, and link the program with vantu_program_class_table().
#define VANTU_PROGRAM_CLASS_TABLE_EXPORT()                                                         \
    extern "C" __attribute__((visibility("default"))) ::vantu::HRESULT VantuProgramClassObject(    \
        const ::vantu::TGUID& classId, const ::vantu::TGUID& iid, void** obj) {                    \
        return ::vantu::com_server::localClassObject(classId, iid, obj);                           \
    }

// Defines the four exports of a component library over the classes declared in it. Use once
// per library, at global scope.
#define VANTU_COM_SERVER_EXPORTS()                                                                 \
    extern "C" __attribute__((visibility("default"))) ::vantu::HRESULT DllRegisterServer() {       \
        return ::vantu::com_server::registerServer(                                                \
            reinterpret_cast<const void*>(&::vantu::com_server::registerServer));                  \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) ::vantu::HRESULT DllUnregisterServer() {     \
        return ::vantu::com_server::unregisterServer();                                            \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) ::vantu::HRESULT DllGetClassObject(          \
        const ::vantu::TGUID& classId, const ::vantu::TGUID& iid, void** obj) {                    \
        return ::vantu::com_server::getClassObject(classId, iid, obj);                             \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) ::vantu::HRESULT DllCanUnloadNow() {         \
        return ::vantu::com_server::canUnloadNow();                                                \
    }
