#pragma once

#include "vantu/dialogs/gCommonDlgModel.h"
#include "vantu/dialogs/zForms.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace vantu {
class TSpinPub;
}

// The common "Object properties" dialog of lines, rectangles, ellipses and of several objects
// at once: colours and lines, size with its scales, position, the text area, the data source
// and the options, driven by the common dialog mediator. The form adds the page handling, the
// proportional sizing, the options that depend on each other and the EAN standard tip.
namespace vantu::dialogs {

class TCommonDlg : public TZForm {
    Q_OBJECT

public:
    // VariableNames: the variable fields of the work database, listed after "<None>".
    explicit TCommonDlg(QWidget* Owner, const QStringList& VariableNames = {});

    QTabWidget* pcFormatObject;
    TSpinPub *spHeight, *spWidth, *spScaleHeight, *spScaleWidth, *spRotation, *spThickness;
    TSpinPub *spHorzPos, *spVertPos;
    QCheckBox *chbProportional, *chbAutosize, *chbFitInWindow;
    QComboBox* cbDataName;
    QPushButton *btnOk, *btnCancel, *btnApply, *btnReload, *btShowEan;

    // Handlers, public so that tests drive them as a person would.
    void RotationChanged();
    void spScaleHeightChange(double Percent);
    void spScaleWidthChange(double Percent);
    void spHeightChange(int32_t Value);
    void spWidthChange(int32_t Value);
    // Typing into a size or scale spin.
    void spEdDimChange(const QString& Control);
    void chbAutosizeClick();
    void chbFitInWindowClick();
    void btnOkClick();
    void btnApplyClick();
    void btnReloadClick();
    void btShowEanClick();
    // Choosing "None" as line colour: line style, dash size and thickness are disabled.
    void acDashColorDefaultSelect();
    void acDashColorDropChanged();

    const TCommonDlgSizing& Sizing() const { return m_sizing; }

protected:
    void showEvent(QShowEvent* Event) override;
    void FormClose() override;

private:
    TCommonSizeFields sizeFields() const;
    // Shows the fields without reporting and reports the controls named.
    void showSizeFields(const TCommonSizeFields& Fields, const QStringList& Reported);
    // Runs a step of the size page's model over what the page shows.
    template <typename TStep> void sizeStep(TStep Step);
    void takeInitialSize();
    void setMetricUnits();
    void pageChanged(int Index);

    TCommonDlgSizing m_sizing;
    int m_shownPage = 0;
    bool m_noLineColour = false;
};

} // namespace vantu::dialogs
