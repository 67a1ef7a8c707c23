#include "platform/com/ComServer.h"

#include "platform/com/ClassRegistry.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>

namespace vantu {

namespace {

std::vector<TComFactoryEntry*>& factories() {
    static std::vector<TComFactoryEntry*> list;
    return list;
}

std::vector<const TComFactoryEntry*>& localClasses() {
    static std::vector<const TComFactoryEntry*> list;
    return list;
}

const TComFactoryEntry* findFactory(const TGUID& classId) {
    for (const TComFactoryEntry* entry : factories())
        if (entry->ClassID() == classId)
            return entry;
    return nullptr;
}

// Hands out the objects of one class; while it lives it keeps the library loaded.
class TClassFactory final : public TInterfacedObject<IClassFactory> {
public:
    explicit TClassFactory(const TComFactoryEntry& entry) : m_entry(entry) {}

    HRESULT CreateInstance(IInterface* outer, const TGUID& iid, void** obj) override {
        if (obj == nullptr)
            return E_POINTER;
        *obj = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        try {
            return m_entry.createInstance(iid, obj);
        } catch (...) {
            // A constructor's failure must not cross the library.
            *obj = nullptr;
            return E_FAIL;
        }
    }

    HRESULT LockServer(bool lock) override {
        if (lock)
            ++moduleCounts().locks;
        else
            --moduleCounts().locks;
        return S_OK;
    }

private:
    const TComFactoryEntry& m_entry;
};

} // namespace

TComFactoryEntry::TComFactoryEntry(const TGUID& classId, QString className, QString description)
    : m_classId(classId), m_className(std::move(className)), m_description(std::move(description)) {
    factories().push_back(this);
}

TComFactoryEntry::~TComFactoryEntry() {
    std::erase(factories(), this);
}

const std::vector<TComFactoryEntry*>& moduleFactories() {
    return factories();
}

void RegisterLocalClass(const TComFactoryEntry& entry) {
    RevokeLocalClass(entry.ClassID());
    localClasses().push_back(&entry);
}

void RevokeLocalClass(const TGUID& classId) {
    std::erase_if(localClasses(),
                  [&](const TComFactoryEntry* entry) { return entry->ClassID() == classId; });
}

namespace com_server {

HRESULT registerServer(const void* moduleAddress) {
    Dl_info info{};
    if (dladdr(moduleAddress, &info) == 0 || info.dli_fname == nullptr)
        return SELFREG_E_CLASS;
    const QString library = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
    try {
        for (const TComFactoryEntry* entry : factories())
            registerComClass(entry->ClassID(), entry->ClassName(), library);
    } catch (...) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT unregisterServer() {
    try {
        for (const TComFactoryEntry* entry : factories())
            unregisterComClass(entry->ClassID());
    } catch (...) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

namespace {

HRESULT classObjectOf(const TComFactoryEntry* entry, const TGUID& iid, void** obj) {
    try {
        ComPtr<TClassFactory> factory(new TClassFactory(*entry));
        return factory->QueryInterface(iid, obj);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

} // namespace

HRESULT getClassObject(const TGUID& classId, const TGUID& iid, void** obj) {
    if (obj == nullptr)
        return E_POINTER;
    *obj = nullptr;
    const TComFactoryEntry* entry = findFactory(classId);
    if (entry == nullptr)
        return CLASS_E_CLASSNOTAVAILABLE;
    return classObjectOf(entry, iid, obj);
}

HRESULT localClassObject(const TGUID& classId, const TGUID& iid, void** obj) {
    if (obj == nullptr)
        return E_POINTER;
    *obj = nullptr;
    for (const TComFactoryEntry* entry : localClasses())
        if (entry->ClassID() == classId)
            return classObjectOf(entry, iid, obj);
    return REGDB_E_CLASSNOTREG;
}

HRESULT canUnloadNow() {
    const TModuleCounts& counts = moduleCounts();
    return counts.objects == 0 && counts.locks == 0 ? S_OK : S_FALSE;
}

} // namespace com_server

} // namespace vantu
