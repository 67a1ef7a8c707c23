#pragma once

#include "platform/com/InterfacedObject.h"
#include "vantu/automation/IGDI_It.h"

#include <QString>
#include <QStringList>

// The document drawing service for tests of its callers: every operation does nothing and
// answers a neutral value (false, nothing, an empty list), so a fake overrides only what its
// test looks at.
namespace vantu::testing {

class TGdiStub : public TInterfacedObject<IGDI_It> {
public:
    void BeginPrint(IInfoP_It*) override {}
    void PrintPage(TPrinterVar*) override {}
    void EndPrint() override {}
    bool CheckNativeObjects(IInfoP_It*) override { return false; }
    void LoadFormatData(IInfoP_It*, TFormatData*) override {}
    QString GetFormatName(IInfoP_It*) override { return {}; }
    QString GetFormatNameOf(const QString&) override { return {}; }
    const QStringList* GetVariableNames(IInfoP_It*) override { return &m_none; }
    const QStringList* GetVariableNamesOf(const QString&) override { return &m_none; }
    QString GetPrinterNameOf(const QString&) override { return {}; }
    const QStringList* GetLinkedFilesOf(const QString&) override { return &m_none; }
    bool HasAcquireImageOf(const QString&) override { return false; }
    bool HasStripeDataOf(const QString&) override { return false; }

private:
    QStringList m_none;
};

} // namespace vantu::testing
