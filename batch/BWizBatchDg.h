#pragma once

#include "platform/com/ComPtr.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QTableView;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QComboBox;
class QSpinBox;
class QStackedWidget;

namespace vantu {
class ITablestore_It;
class TPrinterVar;
} // namespace vantu

namespace vantu::modules {
class TCommonsDM;
}

namespace vantu::modules::datasource {
class TzFilterComboGrid;
}

// The "Batch Print Wizard": a notebook of eleven pages walked by the navigator along its page
// script, the steps panel at the left, and the buttons Quit, Print, Create Job and Print Job.
// The controller owns the batch under edit and the page object of the page shown.
namespace vantu::batch {

// The navigator's page script of the wizard.
QStringList BatchPageScript();

class TBatchCommons;
class TDBGrid;
class TSeriesTable;
class TStage;
class TStateView;
class TWizardNavPanel;
class TWizBatchCtrl;

class TWizBatchDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWizBatchDlg(QWidget* Parent = nullptr);
    ~TWizBatchDlg() override;

    // Sets the wizard up on the batch at Path (empty: a new batch) and opens it in Mode (0 new,
    // 1 modify, 2 rows, 3 printer, 4 database). False, after saying why, when Path holds no
    // readable batch: the wizard must not be shown then.
    bool Init(int Mode, const QString& Path, TPrinterVar* PrinterVar);

    std::unique_ptr<TWizBatchCtrl> Controller;
    TPrinterVar* PrinterVar = nullptr;
    QString PublicFile;

    QStackedWidget* ntBatchPage;
    TWizardNavPanel* BatchNavig;
    TStateView* svViewBatchPos;
    TStage* stDebut;
    TStage* stGeneral;
    TStage* stImprimante;
    TStage* stType;
    TStage* stBD;
    TStage* stConfig;
    TStage* stLiaison;
    TStage* stTableau;
    QPushButton* btQuit;
    QPushButton* btPrint;
    QPushButton* btCreateJob;
    QPushButton* btPrintJob;

    // General page.
    QLineEdit* edName;
    QPlainTextEdit* meComments;
    // Mode page.
    QRadioButton* rbDocType;
    QLineEdit* edDocName;
    QPushButton* btSelectDocName;
    QRadioButton* rbBDType;
    // Printer page.
    QRadioButton* rbSelectPrinter;
    QComboBox* cbSelectPrinter;
    QPushButton* btPropertyPrinter;
    QRadioButton* rbAssoPrinter;
    QSpinBox* spSerieCount;
    QRadioButton* rbAssenblDoc;
    QRadioButton* rbAssemblSerie;
    QRadioButton* rbIncOrder;
    QRadioButton* rbDecOrder;
    // Document series page.
    TDBGrid* dxDocView;
    TSeriesTable* tbDocSeries;
    QPushButton* btAddDocSerie;
    QPushButton* btDelDocSerie;
    QLabel* lbDocPrinter;
    QLabel* lbDocFormat;
    QMenu* pmPopup;
    // The database pages: the layer and the data module they open records through, made by
    // Init when nobody set them before.
    ComPtr<ITablestore_It> Tablestore;
    std::unique_ptr<TBatchCommons> CommonsDM;
    // The program's data module over the same layer, which the filter page's criteria grid
    // works through (its value picker reads the distinct values there).
    std::unique_ptr<modules::TCommonsDM> CriteriaDM;
    TSeriesTable* tbBDLink;
    TSeriesTable* tbBDSeries;
    // Database selection page.
    QListWidget* lbTableRef;
    QRadioButton* rbBDAll;
    QRadioButton* rbBDFil;
    QRadioButton* rbBDRq;
    QListWidget* lbFilRqBD;
    // Extraction pages.
    QTableView* dxAllTable;
    QTableView* dxFilterTable;
    QTableView* dxRqTable;
    QLabel* lbAllCount;
    QLabel* lbFillCount;
    QLabel* lbRqEnrCount;
    QLabel* lblSQLQuery;
    QWidget* pnFilter;
    // Made by Init over the layer; null when there is no layer.
    modules::datasource::TzFilterComboGrid* FilterGrid = nullptr;
    QPushButton* btActiveFilter;
    QPushButton* btRefreshPreviewQuery;
    QPushButton* btRefreshBatchAll;
    QPushButton* btRefreshBatchFilter;
    QPushButton* btRefreshBatchQuery;
    // Link page.
    TDBGrid* dxLinkView;
    QCheckBox* chExistChDoc;
    QCheckBox* chExistChQte;
    QPushButton* btChangeLinks;
    // Database series page.
    TDBGrid* dxBDSeries;
    QLabel* lbDBPrinter;
    QLabel* lbDBFormat;
    QPushButton* btCheckFormat;
    QRadioButton* rbGroupDoc;
    QRadioButton* rbStrictOrder;

    QWidget* Page(const QString& Name) const;

protected:
    void done(int Result) override;

private:
    void buildPages();
    void buildStages();
    void btQuitClick();
};

} // namespace vantu::batch
