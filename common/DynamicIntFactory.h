#pragma once

#include "common/ITwain_It.h"
#include "platform/com/ComPtr.h"

// The plug-in libraries of the program folder, each loaded by file name and asked for its
// interface through its factory export. Each get is paired with one release by the same
// caller. A missing file or export leaves the caller's variable empty and is not reported.
//
// Format, Backup and Chronicle are counted: the library stays loaded and its interface cached
// while a caller uses it. Audit, Batch, Phrasebook and ScanBridge are loaded for each use and
// freed on release; their uses are never nested. A freed library stays mapped until the
// process ends (TPluginMapping::KeptUntilExit): a later use loads it again and calls its
// factory again, on the statics the last use left.
namespace vantu {

// A caller includes the interface it uses from the plug-in's own folder.
class IAudit_It;
class IBackupRestore_it;
class IBatch_It;
class IChronicle_IT;
class IFormat_It;
class IPhrasebook_It;

void GetFormatIntf(ComPtr<IFormat_It>& Intf);
void ReleaseFormatIntf(ComPtr<IFormat_It>& Intf);
// The factory is called with the main window's handle, on the first use only.
void GetBackupIntf(ComPtr<IBackupRestore_it>& Intf);
void ReleaseBackupIntf(ComPtr<IBackupRestore_it>& Intf);
void GetChronicleIntf(ComPtr<IChronicle_IT>& Intf);
void ReleaseChronicleIntf(ComPtr<IChronicle_IT>& Intf);

void GetAuditIntf(ComPtr<IAudit_It>& Intf);
void ReleaseAuditIntf(ComPtr<IAudit_It>& Intf);
void GetBatchIntf(ComPtr<IBatch_It>& Intf);
void ReleaseBatchIntf(ComPtr<IBatch_It>& Intf);
void GetPhrasebookIntf(ComPtr<IPhrasebook_It>& Intf);
void ReleasePhrasebookIntf(ComPtr<IPhrasebook_It>& Intf);
// Points the acquisition library at the imaging library of the program folder and opens it.
void GetTwainIntf(ComPtr<ITwain_It>& Intf);
void ReleaseTwainIntf(ComPtr<ITwain_It>& Intf);

// End of the process: drops the cached interfaces of the counted libraries.
void FinalizeDynamicIntFactory();

} // namespace vantu
