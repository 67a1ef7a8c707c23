#pragma once

#include "platform/com/ComPtr.h"

#include <QString>

// Plug-in libraries: the system names them "Name.dll"; here they are the files "Name.so" in
// the program folder. A plug-in exports one `extern "C"` factory that hands out its interface
// through an out parameter. A missing file or export is not an error: the caller simply
// receives nothing.
namespace vantu {

using TLibraryHandle = void*;

// The usual factory export: void GetIName(vantu::IInterface** intf).
using TPluginFactory = void (*)(IInterface** intf);

// "Format.dll" (any letter case of the extension, or no extension) -> "<program folder>/Format.so".
QString pluginFileName(const QString& libraryName);

// What the last FreePluginLibrary of a plug-in does to its code and data.
enum class TPluginMapping {
    // They go, and the library's static objects are destroyed then: for a library whose going
    // does work the process waits for (the Data library writes the settings files back).
    UnmappedAtLastFree,
    // They stay until the process ends, and so do its static objects; a later load finds the
    // library as it was. For a library that runs Qt code: Qt's process-wide caches (fonts,
    // meta-types, icons, style sheets) keep pointers to its texts and tables and read them
    // whenever they look something up.
    KeptUntilExit,
};

// Loads the plug-in; null when the file is missing or does not load. Each successful load is
// paired with one FreePluginLibrary.
TLibraryHandle LoadPluginLibrary(const QString& libraryName,
                                 TPluginMapping Mapping = TPluginMapping::UnmappedAtLastFree);
// The address of an export; null for a null handle or a missing export.
void* GetPluginProc(TLibraryHandle library, const char* exportName);
// Drops one load of the library; a null handle is ignored.
void FreePluginLibrary(TLibraryHandle library);

// Calls the plug-in's factory export and casts its result to I. Null when the export is
// missing, the factory hands out nothing, or the object does not provide I.
template <ComInterface I>
ComPtr<I> GetPluginInterface(TLibraryHandle library, const char* factoryName) {
    auto factory = reinterpret_cast<TPluginFactory>(GetPluginProc(library, factoryName));
    if (factory == nullptr)
        return nullptr;
    IInterface* raw = nullptr;
    factory(&raw);
    // The factory's out parameter carries a reference of its own.
    ComPtr<IInterface> obj = ComPtr<IInterface>::attach(raw);
    return obj.template query<I>();
}

} // namespace vantu
