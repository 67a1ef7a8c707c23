// A plug-in with factory exports, for the tests of plug-in loading.
#include "TestInterfaces.h"

#include "platform/com/InterfacedObject.h"

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class TPluginGreeter final : public vantu::TInterfacedObject<IGreeter> {
public:
    QString Greet(const QString& name) override { return "Plug-in greets " + name; }
};

class TPluginCounter final : public vantu::TInterfacedObject<ICounter> {
public:
    std::int32_t Next() override { return 1; }
};

template <class T> void handOut(vantu::IInterface** intf) {
    T* object = new T;
    object->QueryInterface(vantu::IInterface::IID, reinterpret_cast<void**>(intf));
}

} // namespace

PLUGIN_EXPORT void GetIGreeter(vantu::IInterface** intf) {
    handOut<TPluginGreeter>(intf);
}

// Hands out an object that is no greeter.
PLUGIN_EXPORT void GetICounter(vantu::IInterface** intf) {
    handOut<TPluginCounter>(intf);
}

PLUGIN_EXPORT void GetINothing(vantu::IInterface** intf) {
    *intf = nullptr;
}

// How many objects of this plug-in are alive, so a test can see them freed.
PLUGIN_EXPORT std::int32_t ComTestPluginLiveObjects() {
    return vantu::moduleCounts().objects;
}

// A text of the plug-in's own data, as Qt's caches keep them.
PLUGIN_EXPORT const QString* ComTestPluginText() {
    static const QString text = QStringLiteral("Kept by the process");
    return &text;
}
