#pragma once

#include "backup/IBackupRestore_it.h"

// The backup plug-in for tests of its callers: no page, no job, nothing deleted or renamed.
// Base is the counted object the fake derives from.
namespace vantu::testing {

template <class Base> class TBackupStub : public Base {
public:
    using Base::Base;
    void ShowView(const QString&, int32_t, WId, int32_t, int32_t) override {}
    void AddJob(QString& JobFileName) override { JobFileName.clear(); }
    bool DeleteJob(const QString&) override { return false; }
    bool RenameJob(const QString&, const QString&) override { return false; }
    void BackupNow(const QString&) override {}
    void RestoreNow(const QString&) override {}
    void SetIdLanguage(int32_t) override {}
    void ApplyPendingConfiguration() override {}
};

} // namespace vantu::testing
