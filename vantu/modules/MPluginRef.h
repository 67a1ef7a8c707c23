#pragma once

#include "platform/com/ComPtr.h"

#include <functional>

namespace vantu::modules {

// A plug-in's interface held for one use: taken through the module's getter and handed back
// through its release when the reference ends; empty when the plug-in is missing.
template <class Intf> class TPluginRef {
public:
    using TAccess = std::function<void(ComPtr<Intf>&)>;
    TPluginRef(const TAccess& Get, const TAccess& Release) : m_release(Release) {
        if (Get)
            Get(m_intf);
    }
    ~TPluginRef() {
        if (m_intf && m_release)
            m_release(m_intf);
    }
    TPluginRef(const TPluginRef&) = delete;
    TPluginRef& operator=(const TPluginRef&) = delete;

    Intf* operator->() const { return m_intf.get(); }
    Intf& operator*() const { return *m_intf; }
    explicit operator bool() const { return bool(m_intf); }

private:
    TAccess m_release;
    ComPtr<Intf> m_intf;
};

} // namespace vantu::modules
