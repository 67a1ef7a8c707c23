#pragma once

#include "format/OFormatGen.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vantu::format {

// The print-order options of a multiple or page format: where printing starts, the primary
// direction, and the two starting-label options. Every change goes into the format at once;
// RefreshLayout, when given, redraws the preview of the dialog that opened it.
class TOptionsFormatDlg : public QDialog {
public:
    TOptionsFormatDlg(QWidget* Owner, TFormatGen& Format, std::function<void()> RefreshLayout);

    QComboBox* cbStartCorner;
    QComboBox* cbSensImp;
    QCheckBox* chQStart;
    QCheckBox* chMemLast;
    QPushButton* btnClose;

private:
    TFormatGen& FFormat;
    std::function<void()> FRefreshLayout;
};

} // namespace vantu::format
