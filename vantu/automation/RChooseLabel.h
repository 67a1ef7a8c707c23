#pragma once

#include "vantu/automation/RChooseLabelModel.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vantu {

class TSpinPub;
class TChooseLabelDlg;

// The sheet the operator clicks.
class TLabelPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TLabelPaintBox(TChooseLabelDlg& Dialog);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TChooseLabelDlg& m_dialog;
};

// The start-label chooser "ChooseLabelDlg": the sheet of a label format to scale with its
// positions numbered in print order; a click or a typed number chooses the first position to
// print, and the positions before it are crossed out. The caller reads spStartLab after OK.
class TChooseLabelDlg : public QDialog {
    Q_OBJECT

public:
    explicit TChooseLabelDlg(const TPaoFormatInfo& Format, QWidget* parent = nullptr);
    ~TChooseLabelDlg() override;

    const TChooseLabelModel& model() const { return *m_model; }
    void pbViewMouseUp(QPoint Point);
    void pbViewPaint(QPainter& Canvas);

    QLabel* lbClick;
    TLabelPaintBox* pbView;
    QLabel* lbStart;
    TSpinPub* spStartLab;
    QPushButton* btPrint;
    QPushButton* btCancel;

private:
    void spStartLabChange();

    TPaoFormatInfo m_format;
    std::unique_ptr<TChooseLabelModel> m_model;
};

// Shows the chooser modally on Format; true, with Start the chosen position, when the
// operator closed it with "Print".
bool ChooseStartLabel(const TPaoFormatInfo& Format, int32_t& Start);

} // namespace vantu
