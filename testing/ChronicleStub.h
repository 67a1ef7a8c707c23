/*
 * Supplies a do-nothing body for the print history operations, so that a test's fake can be
 * created without writing them all. Calls keep no state: what a setter receives is dropped, and a
 * later getter still gives its fixed answer. Callers may therefore use the operations in any
 * order.
 */
#pragma once

#include "chronicle/IChronicle_IT.h"

// A print history for tests of its callers: every operation does nothing and answers a neutral
// value (history off, global mode, no definition), so a fake overrides only what its test
// looks at. Base is the counted object the fake derives from.
namespace vantu::testing {

// Base must be default constructible, since its constructors are not passed on to the fake. It
// must also declare these operations as virtual, or the overrides do not compile.
template <class Base> class TChronicleStub : public Base {
public:
    void SetLanguage(int32_t) override {}
    void SetActive(WordBool) override {}
    WordBool IsActive() override { return WordFalse; }
    void SetLocalMode(WordBool) override {}
    bool IsLocalMode() override { return false; }
    void SetCurrentGlobal(const QString&) override {}
    QString GetCurrentGlobal() override { return {}; }
    // The list is left as the caller passed it, not cleared, so entries already in it remain. The
    // editing operations and ListFields treat their lists the same way.
    void ListGlobals(QStringList&) override {}
    void EditGlobal(const QString&, QStringList&, QStringList&, WId) override {}
    void RenameGlobal(const QString&, const QString&) override {}
    void DuplicateGlobal(const QString&, const QString&) override {}
    void RemoveGlobal(const QString&) override {}
    void EditLocal(const QString&, QStringList&, QStringList&, WId) override {}
    void DeleteLocal(const QString&) override {}
    WordBool HasOwnDefinition(const QString&) override { return WordFalse; }
    QString GetReportFile(const QString&) override { return {}; }
    QString GetEditedName() override { return {}; }
    int32_t GetStructure(const QString&) override { return 0; }
    QString GetDocumentPath(const QString&) override { return {}; }
    void ListFields(const QString&, QStringList&) override {}
    WordBool OpenSession(const QString&) override { return WordFalse; }
    // Closing answers true although opening answers false, so a caller that closes without a
    // session sees no failure.
    WordBool CloseSession() override { return WordTrue; }
    void SetLabelName(const QString&) override {}
    void SetPort(const QString&) override {}
    void SetPrinter(const QString&) override {}
    void SetPrintername(const QString&) override {}
    void SetFormatName(const QString&) override {}
    void SetFormatSize(const QString&) override {}
    void SetQuantity(const QString&) override {}
    void SetOperator(const QString&) override {}
    void SetValues(const QStringList&) override {}
    void WriteRecord() override {}
    void SetAutoCommit(WordBool) override {}
    void SetFilename(const QString&) override {}
    void SetTransmission(const QString&) override {}
    void Commit() override {}
    void Flush() override {}
    void RenameDefinitionFile(const QString&, const QString&) override {}
    void SetHeader(const QStringList&) override {}
};

} // namespace vantu::testing
