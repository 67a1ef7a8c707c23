#pragma once

#include "batch/IBatch_It.h"

// A batch plug-in for tests of its callers: every operation does nothing and answers false,
// empty or 0, as for a batch that does not exist, so a fake overrides only what its test looks
// at. Base is the counted object the fake derives from.
namespace vantu::testing {

template <class Base> class TBatchStub : public Base {
public:
    WordBool CheckBatchKind(const QString&, int32_t) override { return WordFalse; }
    void RunBatchWizard(int32_t, const QString&, WId, TPrinterVar*) override {}
    void PrintBatch(const QString&, TPrinterVar*) override {}
    void RenameBatch(const QString&, const QString&) override {}
    void DuplicateBatch(const QString&) override {}
    void DeleteBatch(const QString&) override {}
    void GetBatchComment(const QString&, QString& Comment) override { Comment.clear(); }
    void GetBatchParameter(const QString&, QString& Value) override { Value.clear(); }
    void GetBatchReference(const QString&, QString& Value) override { Value.clear(); }
    void GetBatchTypeName(const QString&, QString& Text) override { Text.clear(); }
    double GetBatchLastPrint(const QString&) override { return 0; }
};

} // namespace vantu::testing
