/*
 * Applies one table row to the driver: the constructor installs the sequence and sets the
 * defaults, and LoadSettings puts the forced positions back over the loaded values. For each label
 * object AddField picks a field class by the record's object code and runs it against this model.
 * The settings dialog is built from the same row, whose speed lists also turn the chosen indexes
 * into letters in ApplySpeedChoices.
 */
#include "drivers/datamax/DplModel.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "drivers/datamax/Dlgdpl.h"
#include "drivers/datamax/DplDialogRules.h"
#include "drivers/datamax/DplMessages.h"
#include "drivers/datamax/MarkBarCodeField.h"
#include "drivers/datamax/MarkBitmapField.h"
#include "drivers/datamax/MarkGraphicFields.h"
#include "drivers/datamax/MarkSequence.h"
#include "drivers/datamax/MarkTextField.h"

#include <exception>

namespace vantu::datamax {

// The row is held by reference, so it must outlive the model; rows from dplModels() do.
TDplModel::TDplModel(const drvengine::TDriverPlace& Place, const TDplModelRow& Row,
                     const QString& DisplayName)
    : TFM_DPLD(Place, QLatin1String(Row.ModelName), QLatin1String(Row.SettingsFile)), m_row(Row),
      m_displayName(DisplayName) {
    InstallSequence(std::make_unique<TMarkSequence>(*this, Row.Sequence));
    // Inside a constructor this runs TDplModel's own version, even for a derived class. It reads
    // m_row and m_displayName, which are set by now.
    SetModelDefaults();
}

TDplModel::~TDplModel() = default;

void TDplModel::SetModelDefaults() {
    SetDialogSection(m_row.DialogSection);
    SetDriverName(m_displayName);
    TFM_DPLD::SetModelDefaults();
    // The row's values are set after the family's defaults so that they win.
    if (m_row.TopOfFormInDefaults) {
        PrinterData().TopOfForm = m_row.ForcedTopOfForm;
        PrinterData().FormStopPosition = m_row.ForcedTopOfForm;
    }
    SetResolutionX(m_row.Resolution);
    SetResolutionY(m_row.Resolution);
    SetMaxPrintWidth(m_row.PrintWidth);
    SetMaxLabelLength(m_row.MaxLabelLength);
    SetAltMaxLabelLength(m_row.MaxCutterLabelLength);
    SetFontFileName(QLatin1String(m_row.FontFile));
}

void TDplModel::LoadSettings() {
    TFM_DPLD::LoadSettings();
    // Zero means that the model forces nothing: a Prodigy row puts 250 over whatever was loaded,
    // an Allegro row leaves both values alone.
    if (m_row.ForcedTopOfForm != 0) {
        PrinterData().TopOfForm = m_row.ForcedTopOfForm;
        PrinterData().FormStopPosition = m_row.ForcedTopOfForm;
    }
}

void TDplModel::AddField(drvengine::TDriverFieldRecord& Record) {
    const uint16_t kind = Record.Header.ObjectCode;
    if (kind > 10) {
        showDplError(TranslateText(QString::fromUtf8(SError)) + QLatin1String(STypingCode) +
                     TranslateText(QString::fromUtf8(STypingError)));
        return;
    }
    try {
        switch (kind) {
        case 1:
            drvengine::RunField<TMarkTextField>(Record, *this);
            break;
        case 2:
            drvengine::RunField<TMarkBarCodeField>(Record, *this);
            break;
        case 3:
            drvengine::RunField<TMarkLineField>(Record, *this);
            break;
        case 4:
        case 7:
            drvengine::RunField<TMarkRectangleField>(Record, *this);
            break;
        case 5:
        case 10:
            drvengine::RunField<TMarkEllipseField>(Record, *this, m_row.Ellipses);
            break;
        case 6:
            drvengine::RunField<TMarkBitmapField>(Record, *this);
            break;
        default:
            // Nothing (0) and rounded boxes (8, 9) have no record.
            break;
        }
    } catch (const std::exception& e) {
        showDplError(TranslateText(QString::fromUtf8(SFatalError)) + QStringLiteral("\r\n") +
                     QString::fromStdString(e.what()));
        // The box only reports; raising the same exception again is what tells the caller that the
        // field failed.
        throw;
    }
}

void TDplModel::ShowSettingsDialog(int32_t, bool AllowFormatChoice) {
    if (!drvdialogs::dialogsAvailable(QString::fromLatin1(m_row.ClassName)))
        return;
    // A dialog that cannot be built is the caller's failure.
    TDLG_DPL dialog(*this, dplDialogChanges(m_row.Dialog));
    try {
        dialog.prepare(AllowFormatChoice,
                       dplCaption(m_row.Dialog.Caption, dialog.windowTitle(), GetDriverName()));
        // The settings file is written only when runModal returns true. A standard exception
        // during the write ends in the same message as one from the dialog.
        if (drvdialogs::runModal(dialog))
            WriteSettingsFile();
    } catch (const std::exception&) {
        drvdialogs::showFailure(TranslateText(QString::fromLatin1(m_row.Dialog.FailureMessage)));
    }
}

void TDplModel::ApplySpeedChoices(const std::array<int32_t, 4>& Choices) {
    const TDplDialogRow& dialog = m_row.Dialog;
    TMarkData& printer = PrinterData();
    // Choices must be indexes into this row's lists. With a print list from 'C', index 2 stores
    // 'E', which is 3.0 ips.
    printer.PrintSpeed = dialog.Print.Letter(Choices[0]);
    printer.FeedSpeed = dialog.Feed.Letter(Choices[1]);
    printer.BackupSpeed = dialog.Backup.Letter(Choices[2]);
    printer.PageFeedSpeed = dialog.PageFeed.Letter(Choices[3]);
}

} // namespace vantu::datamax
