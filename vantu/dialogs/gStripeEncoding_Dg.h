#pragma once

#include "vantu/dialogs/gStripeEncodingModel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The "Encoding Properties..." dialog of a card's magnetic stripe: each track's data or
// variable and the encoding on the "Data Tracks" page, the magnetic encoder's macro tags and
// fonts on the "Magnetic Encoder" page.
namespace vantu::dialogs {

class TStripeEncoding_dg : public QDialog {
    Q_OBJECT

public:
    // VariableNames: the variable fields of the work database; Fonts: the current printer's.
    TStripeEncoding_dg(QWidget* Owner, const QStringList& VariableNames, const QStringList& Fonts);

    void LoadEncoding(const TStripeEncoding& Record);
    // The record as OK left it.
    const TStripeEncoding& GetEncoding() const { return m_record; }

    // Handlers, public so that tests drive them as a person would.
    void rbClick();
    void chbSendDataClick();
    void chbSameMacroClick();
    void btnDefaultClick();
    void btnOKClick();
    TEncodingMode Encoding() const;

    QTabWidget* pcEncoding;
    std::array<QCheckBox*, kTrackCount> chbEncode;
    std::array<QLineEdit*, kTrackCount> edTrack;
    std::array<QComboBox*, kTrackCount> cbVariable;
    std::array<QLabel*, kTrackCount> lblData, lblVariable;
    QRadioButton *rbISO, *rbJIS, *rbUser;
    QCheckBox *chbSendData, *chbSameMacro;
    std::array<QLineEdit*, kTrackCount> edBeginTag, edEndTag;
    std::array<QComboBox*, kTrackCount> cbFont;
    std::array<QLabel*, kTrackCount> lblMacro;
    QPushButton *btnOK, *btnCancel, *btnDefault;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void setMacro(const TStripeMacro& Macro);
    void setMacroRowEnabled(int Track, bool Enabled);

    TStripeEncoding m_record;
    QStringList m_variableNames;
    // Each track as loaded or last typed: a shorter limit only cuts what is shown, so that a
    // track comes back whole under a longer one.
    std::array<QString, kTrackCount> m_tracks;
};

} // namespace vantu::dialogs
