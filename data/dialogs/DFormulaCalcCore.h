#pragma once

#include "data/dialogs/DFieldGenCore.h"

// The formula field dialog without widgets: its formula lines.
namespace vantu::data {

class TCalculatedDlgCore : public TDefautDlgCore {
public:
    TCalculatedDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
        : TDefautDlgCore(Server, Mode, Reload, ctCalculated) {}
    QString ClassName() const override { return QStringLiteral("TCalculatedDlg"); }

    QStringList Formula;

protected:
    void InitFieldSpec(TField_Gen& Field) override;
    void StoreFieldData(TField_Gen& Field) override;
};

} // namespace vantu::data
