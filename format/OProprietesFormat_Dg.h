#pragma once

#include "format/OProprietesFormatModel.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vantu {
class TSpinPub;
}

namespace vantu::format {

class TPictureBox;

// The format properties dialog: the label, its layout on the support, the name and the
// description of one format, with live previews. The format is changed in place; the caller
// keeps or drops it by the dialog's result.
class TProprietesFormatDlg : public QDialog {
public:
    TProprietesFormatDlg(QWidget* Owner, bool IsNew, const QStringList& Names, TFormatGen& Format);
    ~TProprietesFormatDlg() override;

    TProprietesFormatModel& model() { return *m_model; }
    TSpinPub* spin(TPropEdit Edit) const { return m_spins[Edit]; }
    // Redraws the layout preview.
    void RefreshLayout();

    QTabWidget* PageControl1;
    QWidget *tsLabel, *tsLayout, *tsParameters;
    TSpinPub *spLabWidth, *spLabHeight, *spXRadius, *spYRadius;
    TSpinPub *spPgWidth, *spPgHeight, *spLMargin, *spTMargin, *spHGap, *spVGap, *spLabAcross,
        *spLabDown, *spXOffset, *spYOffset;
    TPictureBox *VisuLabel, *VisuLayout;
    QCheckBox* chCircular;
    QComboBox* cbImage;
    QPushButton* SpeedButton1;
    QCheckBox* chbPrintBackground;
    QPushButton* btOptions;
    QLineEdit* edName;
    QPlainTextEdit* edDescription;
    QPushButton *btOk, *btCancel, *btChangeUnit;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void buildLabelTab();
    void buildLayoutTab();
    void buildParametersTab();
    void wire();
    // Shows what the model holds.
    void sync();

    std::array<TSpinPub*, peCount> m_spins{};
    std::array<QLabel*, peCount> m_captions{};
    std::unique_ptr<TProprietesFormatModel> m_model;
    bool m_syncing = false;
};

} // namespace vantu::format
