#pragma once

#include "common/controls/ChronicleCombo.h"
#include "common/controls/FormLayout.h"
#include "vantu/dialogs/MrvLineCombos.h"
#include "vantu/dialogs/gCommon_dg.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gDlgParts.h"
#include "vantu/dialogs/zForms.h"

#include <QButtonGroup>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The common "Object properties" form the dialog tests drive, with two variables listed.
namespace vantu::dialogs::testing {

class TCommonTestDlg : public TCommonDlg {
public:
    explicit TCommonTestDlg(QWidget* Owner)
        : TCommonDlg(Owner, {QStringLiteral("Price"), QStringLiteral("Name")}) {}
};

} // namespace vantu::dialogs::testing
