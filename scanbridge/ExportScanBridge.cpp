#include "platform/com/ComPtr.h"
#include "scanbridge/ScanBridge.h"

// The plug-in's one export: a new acquisition object, its reference handed to the caller.
extern "C" __attribute__((visibility("default"))) void GetITwain(vantu::IInterface** Intf) {
    if (Intf == nullptr)
        return;
    *Intf = nullptr;
    try {
        vantu::ComPtr<vantu::ITwain_It> Bridge(new vantu::scanbridge::TScanBridge);
        *Intf = Bridge.detach();
    } catch (...) {
    }
}
