#include "common/DynamicIntFactory.h"

#include "audit/IAudit_It.h"
#include "backup/IBackupRestore_it.h"
#include "batch/IBatch_It.h"
#include "chronicle/IChronicle_IT.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "format/IFormat_It.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/com/Plugin.h"

namespace vantu {

namespace {

// Each of these libraries shows windows or runs Qt code, which leaves pointers to its data in
// Qt's process-wide caches: freed, it stays mapped, so that nothing the process still reaches
// goes with it.
TLibraryHandle loadPlugin(const char* LibraryName) {
    return LoadPluginLibrary(QString::fromLatin1(LibraryName), TPluginMapping::KeptUntilExit);
}

// A library kept loaded while it has users, with the interface every user shares.
struct TCountedPlugin {
    TLibraryHandle Handle = nullptr;
    int Count = 0;
    ComPtr<IInterface> Cached;

    void unload() {
        Cached = nullptr; // the object's code lives in the library: drop it first
        FreePluginLibrary(Handle);
        Handle = nullptr;
    }
    // At exit, or when a plug-in that holds this code is unloaded, a cached object is
    // abandoned rather than released into a library the process may already have finalised.
    ~TCountedPlugin() { Cached.detach(); }
};

TCountedPlugin FormatPlugin;
TCountedPlugin BackupPlugin;
TCountedPlugin ChroniclePlugin;

TLibraryHandle AuditHandle = nullptr;
TLibraryHandle BatchHandle = nullptr;
TLibraryHandle PhrasebookHandle = nullptr;
TLibraryHandle TwainHandle = nullptr;

template <ComInterface I> ComPtr<I> cachedAs(const TCountedPlugin& plugin) {
    return plugin.Cached.template query<I>();
}

// One user fewer; the last one unloads the library. Extra releases do no harm.
template <ComInterface I> void releaseCounted(TCountedPlugin& plugin, ComPtr<I>& Intf) {
    Intf = nullptr;
    if (--plugin.Count <= 0) {
        plugin.Count = 0;
        plugin.unload();
    }
}

template <ComInterface I>
void getPerUse(TLibraryHandle& Handle, const char* LibraryName, const char* FactoryName,
               ComPtr<I>& Intf) {
    Handle = loadPlugin(LibraryName);
    if (Handle != nullptr)
        Intf = GetPluginInterface<I>(Handle, FactoryName);
}

template <ComInterface I> void releasePerUse(TLibraryHandle& Handle, ComPtr<I>& Intf) {
    Intf = nullptr;
    if (Handle != nullptr) {
        FreePluginLibrary(Handle);
        Handle = nullptr;
    }
}

} // namespace

void GetFormatIntf(ComPtr<IFormat_It>& Intf) {
    ++FormatPlugin.Count;
    if (FormatPlugin.Handle != nullptr) {
        Intf = cachedAs<IFormat_It>(FormatPlugin);
        return;
    }
    FormatPlugin.Handle = loadPlugin("Format.dll");
    if (FormatPlugin.Handle == nullptr) {
        Intf = nullptr;
        return;
    }
    Intf = GetPluginInterface<IFormat_It>(FormatPlugin.Handle, GetIFormatExportName);
    FormatPlugin.Cached = Intf; // possibly nothing: later users get nothing too
}

void ReleaseFormatIntf(ComPtr<IFormat_It>& Intf) {
    releaseCounted(FormatPlugin, Intf);
}

void GetBackupIntf(ComPtr<IBackupRestore_it>& Intf) {
    ++BackupPlugin.Count;
    if (BackupPlugin.Handle == nullptr)
        BackupPlugin.Handle = loadPlugin("Backup.dll");
    if (BackupPlugin.Handle != nullptr && BackupPlugin.Count == 1) {
        auto factory = reinterpret_cast<TGetIBackupProc>(
            GetPluginProc(BackupPlugin.Handle, GetIBackupExportName));
        if (factory != nullptr) {
            IInterface* raw = nullptr;
            factory(programState().ApplicationHandle, &raw);
            BackupPlugin.Cached = ComPtr<IInterface>::attach(raw);
        }
    }
    Intf = cachedAs<IBackupRestore_it>(BackupPlugin);
}

void ReleaseBackupIntf(ComPtr<IBackupRestore_it>& Intf) {
    releaseCounted(BackupPlugin, Intf);
}

void GetChronicleIntf(ComPtr<IChronicle_IT>& Intf) {
    if (ChroniclePlugin.Count == 0) {
        ChroniclePlugin.Handle = loadPlugin("Chronicle.dll");
        if (ChroniclePlugin.Handle != nullptr)
            ChroniclePlugin.Cached = GetPluginInterface<IChronicle_IT>(ChroniclePlugin.Handle,
                                                                       GetIChronicle_itExportName);
    }
    ++ChroniclePlugin.Count;
    Intf = cachedAs<IChronicle_IT>(ChroniclePlugin);
}

void ReleaseChronicleIntf(ComPtr<IChronicle_IT>& Intf) {
    Intf = nullptr;
    if (ChroniclePlugin.Count <= 0)
        return;
    if (--ChroniclePlugin.Count == 0)
        ChroniclePlugin.unload();
}

void GetAuditIntf(ComPtr<IAudit_It>& Intf) {
    getPerUse(AuditHandle, "Audit.dll", GetIAuditExportName, Intf);
}

void ReleaseAuditIntf(ComPtr<IAudit_It>& Intf) {
    releasePerUse(AuditHandle, Intf);
}

void GetBatchIntf(ComPtr<IBatch_It>& Intf) {
    getPerUse(BatchHandle, "Batch.dll", GetIBatchExportName, Intf);
}

void ReleaseBatchIntf(ComPtr<IBatch_It>& Intf) {
    releasePerUse(BatchHandle, Intf);
}

void GetPhrasebookIntf(ComPtr<IPhrasebook_It>& Intf) {
    getPerUse(PhrasebookHandle, "Phrasebook.dll", GetIPhrasebookExportName, Intf);
}

void ReleasePhrasebookIntf(ComPtr<IPhrasebook_It>& Intf) {
    releasePerUse(PhrasebookHandle, Intf);
}

void GetTwainIntf(ComPtr<ITwain_It>& Intf) {
    getPerUse(TwainHandle, "ScanBridge.dll", GetITwainExportName, Intf);
    if (Intf) {
        Intf->SetImagingLibrary(pluginFileName(QStringLiteral("imgman32.dll")));
        Intf->Open();
    }
}

void ReleaseTwainIntf(ComPtr<ITwain_It>& Intf) {
    if (Intf) {
        Intf->Close();
        Intf->Shutdown();
    }
    releasePerUse(TwainHandle, Intf);
}

void FinalizeDynamicIntFactory() {
    FormatPlugin.Cached = nullptr;
    BackupPlugin.Cached = nullptr;
    ChroniclePlugin.Cached = nullptr;
}

} // namespace vantu
