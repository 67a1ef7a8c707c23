/*
 * Puts widgets around the wizard flow. The constructor builds the pages; then each step forward
 * copies the current page's widgets into FFlow (readPage), lets FFlow pick the next page
 * (pageChanging) and fills that page from FFlow (showPage). FFlow holds the state and the barcode
 * object, so the widgets decide nothing about the order of pages. GetResult hands over the object
 * once the dialog is done.
 */
#include "vantu/dialogs/gWizBarcode_Dg.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"
#include "vantu/designer/gEanStandard.h"
#include "vantu/designer/gStepWizard.h"
#include "vantu/dialogs/gEanDialogTip.h"
#include "vantu/document/gBarCodeData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {

template <typename T> T* named(T* Widget, const char* Name) {
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Adds a page at the next index of Book. The flow uses these indexes as page numbers, so the
// constructor has to call this in the order of TBarcodeWizardPage: welcome 0, name 1, up to finish
// 10. Heading goes into rich text unescaped, so a less-than sign in it could be read as markup.
QWidget* page(QStackedWidget* Book, const char* Name, const QString& Heading) {
    auto* p = named(new QWidget(Book), Name);
    auto* layout = new QVBoxLayout(p);
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(Heading), p);
    title->setWordWrap(true);
    layout->addWidget(title);
    Book->addWidget(p);
    return p;
}

// The cast holds only for widgets made by page, which gives each one a QVBoxLayout.
QVBoxLayout* box(QWidget* Page) {
    return static_cast<QVBoxLayout*>(Page->layout());
}

} // namespace

TWizardBarcodeDlg::TWizardBarcodeDlg(QWidget* Parent)
    : QDialog(Parent), FPages(named(new QStackedWidget(this), "WizField")),
      FWizard(named(new TStepWizard(this), "FieldWizard")) {
    setObjectName(QStringLiteral("WizardBarcodeDlg"));
    setWindowTitle(QStringLiteral("Barcode Wizard"));
    resize(475, 333);

    QWidget* p = page(FPages, "WelcomePage", QStringLiteral("Welcome to Barcode wizard"));
    for (const char* text :
         {"This barcode wizard will help you through the creation of customized barcodes.",
          "Some barcodes depend on standards: the help button explains the EAN/UCC standard.",
          "To continue, click Next"}) {
        auto* l = new QLabel(QString::fromLatin1(text), p);
        l->setWordWrap(true);
        box(p)->addWidget(l);
    }
    box(p)->addStretch();

    p = page(FPages, "BarcodeName", QStringLiteral("Object barcode name"));
    auto* hint = new QLabel(QStringLiteral("Enter a name for the new barcode you will have created "
                                           "in the text area below. Give a blank name to name "
                                           "automatically the object."),
                            p);
    hint->setWordWrap(true);
    box(p)->addWidget(hint);
    edBarcodName = named(new QLineEdit(FFlow.Name, p), "edBarcodName");
    box(p)->addWidget(edBarcodName);
    box(p)->addStretch();

    p = page(FPages, "BarcodeSpecific", QStringLiteral("Barcode specification"));
    rbSymbologyBar =
        named(new QRadioButton(QStringLiteral("Construction with symbology"), p), "rbSymbologyBar");
    rbDomainBar = named(new QRadioButton(QStringLiteral("Construction with application domain"), p),
                        "rbDomainBar");
    rbDataBar = named(new QRadioButton(QStringLiteral("Construction with data type to encode"), p),
                      "rbDataBar");
    // The buttons share the page as parent, so Qt keeps one checked at a time. This one matches
    // the flow's starting Construction.
    rbSymbologyBar->setChecked(true);
    for (QWidget* w : {rbSymbologyBar, rbDomainBar, rbDataBar})
        box(p)->addWidget(w);
    box(p)->addStretch();

    p = page(FPages, "BarcodeSymbology", QStringLiteral("Choosing a symbology"));
    cbBarcodSymbol = named(new QComboBox(p), "cbBarcodSymbol");
    QStringList names;
    FillBarcodeNames(names);
    cbBarcodSymbol->addItems(names);
    // A symbology of the EAN standards picked in the list: the tip points at the help button.
    connect(cbBarcodSymbol, &QComboBox::activated, this, [this] {
        // activated fires for a pick by the user, not for setCurrentText, so showPage can select
        // an entry without raising the tip.
        if (designer::ShowsEanTip(BarcodeTypeFromName(cbBarcodSymbol->currentText())))
            ShowEanDialogTip(this, FWizard->HelpButton());
    });
    box(p)->addWidget(cbBarcodSymbol);
    box(p)->addStretch();

    p = page(FPages, "BarcodeValue", QStringLiteral("You have selected the following symbology:"));
    edBarcodSymbol = named(new QLineEdit(p), "edBarcodSymbol");
    edBarcodSymbol->setReadOnly(true);
    edBarcodValue = named(new QLineEdit(p), "edBarcodValue");
    box(p)->addWidget(edBarcodSymbol);
    box(p)->addWidget(new QLabel(QStringLiteral("Enter the barcode value to encode below:"), p));
    box(p)->addWidget(edBarcodValue);
    box(p)->addStretch();

    p = page(FPages, "BarcodeNarrowWide", QStringLiteral("Narrow/Wide Bar construction"));
    auto* form = new QFormLayout;
    edConstructDesignat = named(new QLineEdit(p), "edConstructDesignat");
    edConstructDesignat->setReadOnly(true);
    spConstructHeight = named(new QDoubleSpinBox(p), "spConstructHeight");
    // The starting values repeat the flow's defaults of 20, 5 and 3, and the ratio is held between
    // 2 and 3.5. readPage copies them when the page is left; until then the flow works with its
    // own.
    spConstructHeight->setRange(1, 500);
    spConstructHeight->setValue(20);
    spConstructNarrow = named(new QSpinBox(p), "spConstructNarrow");
    spConstructNarrow->setRange(1, 99);
    spConstructNarrow->setValue(5);
    spConstructRatio = named(new QDoubleSpinBox(p), "spConstructRatio");
    spConstructRatio->setRange(2, 3.5);
    spConstructRatio->setSingleStep(0.1);
    spConstructRatio->setValue(3);
    cbConstructDigit = named(new QComboBox(p), "cbConstructDigit");
    form->addRow(edConstructDesignat);
    form->addRow(QStringLiteral("Bar Height:"), spConstructHeight);
    form->addRow(QStringLiteral("Narrow Bar:"), spConstructNarrow);
    form->addRow(QStringLiteral("Narrow/Wide Bar ratio:"), spConstructRatio);
    form->addRow(QStringLiteral("Check digit:"), cbConstructDigit);
    box(p)->addLayout(form);
    box(p)->addStretch();

    p = page(FPages, "BarcodeModule", QStringLiteral("Module Bar construction"));
    form = new QFormLayout;
    edModuleDesignat = named(new QLineEdit(p), "edModuleDesignat");
    edModuleDesignat->setReadOnly(true);
    spModuleHeight = named(new QDoubleSpinBox(p), "spModuleHeight");
    spModuleHeight->setRange(1, 500);
    spModuleHeight->setValue(20);
    spModuleValue = named(new QSpinBox(p), "spModuleValue");
    spModuleValue->setRange(1, 50);
    spModuleValue->setValue(2);
    cbModuleDigit = named(new QComboBox(p), "cbModuleDigit");
    form->addRow(edModuleDesignat);
    form->addRow(QStringLiteral("Bar Height:"), spModuleHeight);
    form->addRow(QStringLiteral("Module:"), spModuleValue);
    form->addRow(QStringLiteral("Check digit:"), cbModuleDigit);
    box(p)->addLayout(form);
    box(p)->addStretch();

    p = page(FPages, "BarcodeActivity", QStringLiteral("Selecting activity domain"));
    cbActivDomain = named(new QComboBox(p), "cbActivDomain");
    // Filled before the connection below: adding the first item changes the current text, and the
    // handler would then reach cbBarcodSuggest before it exists.
    cbActivDomain->addItems(ApplicationDomains());
    cbSelectSymbol1 =
        named(new QCheckBox(QStringLiteral("Choose your symbology"), p), "cbSelectSymbol1");
    cbBarcodUse = named(new QComboBox(p), "cbBarcodUse");
    box(p)->addWidget(cbActivDomain);
    box(p)->addWidget(cbBarcodUse);
    box(p)->addWidget(cbSelectSymbol1);
    box(p)->addStretch();
    connect(cbActivDomain, &QComboBox::currentTextChanged, this, [this](const QString& Text) {
        FFlow.Domain = Text;
        FFlow.DomainChanged();
        refreshSuggestions();
    });

    p = page(FPages, "NumericAlpha", QStringLiteral("Selecting by data type"));
    rbNumericData = named(new QRadioButton(QStringLiteral("Numeric"), p), "rbNumericData");
    rbAlphanumericData =
        named(new QRadioButton(QStringLiteral("Alphanumeric"), p), "rbAlphanumericData");
    // Checked before the handlers are connected, and equal to the flow's starting value, so the
    // suggestion built by its constructor already fits.
    rbNumericData->setChecked(true);
    cbCompressedData =
        named(new QCheckBox(QStringLiteral("Compressed data"), p), "cbCompressedData");
    cbCompressedData->setChecked(true);
    cbCompactVersion =
        named(new QCheckBox(QStringLiteral("Compact version"), p), "cbCompactVersion");
    cbBarcodSuggest = named(new QComboBox(p), "cbBarcodSuggest");
    cbSelectSymbolData =
        named(new QCheckBox(QStringLiteral("Choose your symbology"), p), "cbSelectSymbolData");
    for (QWidget* w :
         std::initializer_list<QWidget*>{rbNumericData, rbAlphanumericData, cbCompressedData,
                                         cbCompactVersion, cbBarcodSuggest, cbSelectSymbolData})
        box(p)->addWidget(w);
    box(p)->addStretch();
    // The list follows every data-type choice at once.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             rbNumericData, rbAlphanumericData, cbCompressedData, cbCompactVersion})
        connect(b, &QAbstractButton::toggled, this, [this] {
            // All three options are read on each signal. Switching between the two radio buttons
            // fires once for each of them, and the last run rebuilds the list from the final
            // state.
            FFlow.Numeric = rbNumericData->isChecked();
            FFlow.Compressed = cbCompressedData->isChecked();
            FFlow.Compact = cbCompactVersion->isChecked();
            FFlow.DataTypeChanged();
            refreshSuggestions();
        });

    // Holds index 9, so that the finish page lands on bwFinish, 10.
    p = page(FPages, "TextBarcode", QStringLiteral("Readable text"));
    box(p)->addStretch();

    p = page(FPages, "FieldFinish",
             QStringLiteral("Barcode wizard has been successfully completed"));
    box(p)->addWidget(new QLabel(QStringLiteral("To close the wizard, click Finish"), p));
    Memo5 = named(new QPlainTextEdit(p), "Memo5");
    Memo5->setReadOnly(true);
    // Summary pads its labels with spaces, which line up only in a fixed-width font.
    Memo5->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box(p)->addWidget(Memo5, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addWidget(FWizard);
    FWizard->setNoteBook(FPages);
    // NewPage goes out by reference: the flow, not the neighbouring index, decides where a step
    // leads, for instance from page 2 to page 7.
    FWizard->OnPageChanging = [this](int Direction, int& NewPage) {
        pageChanging(Direction, NewPage);
    };
    FWizard->OnPageChange = [this](TStepWizard&) { showPage(FPages->currentIndex()); };
    FWizard->OnEndClick = [this](TStepWizard& W) {
        // Ending on the last page accepts the barcode; ending on an earlier one cancels it.
        done(W.IsLastPage() ? QDialog::Accepted : QDialog::Rejected);
    };
    // Fills the data-type list and hides cbCompactVersion, since the flow starts with numeric
    // compressed data. The domain list is still empty; leaving bwSpecific builds it.
    refreshSuggestions();
    showPage(bwWelcome);
}

TWizardBarcodeDlg::~TWizardBarcodeDlg() = default;

void TWizardBarcodeDlg::refreshSuggestions() {
    // Blocked while the lists are swapped, so that clearing and refilling does not report passing
    // selections.
    const QSignalBlocker a(cbBarcodUse), b(cbBarcodSuggest);
    cbBarcodUse->clear();
    cbBarcodUse->addItems(FFlow.DomainList());
    cbBarcodUse->setCurrentText(FFlow.DomainSymbology);
    cbBarcodSuggest->clear();
    cbBarcodSuggest->addItems(FFlow.DataTypeList());
    // The suggestion is not always the first entry: with the compact option it is Code 93, the
    // second.
    cbBarcodSuggest->setCurrentText(FFlow.DataSymbology);
    cbCompactVersion->setVisible(FFlow.CompactVisible());
}

// Reads only the page being left, since the others may hold values of a path not taken. Pages
// without inputs fall to the default.
void TWizardBarcodeDlg::readPage(int Page) {
    switch (Page) {
    case bwName:
        FFlow.Name = edBarcodName->text();
        break;
    case bwSpecific:
        FFlow.Construction = rbSymbologyBar->isChecked() ? TBarcodeConstruction::Symbology
                             : rbDomainBar->isChecked()  ? TBarcodeConstruction::Domain
                                                         : TBarcodeConstruction::DataType;
        // Taken here because leaving this page can make the flow build its suggestions from
        // Domain.
        FFlow.Domain = cbActivDomain->currentText();
        break;
    case bwSymbology:
        FFlow.ListSymbology = cbBarcodSymbol->currentText();
        break;
    case bwValue:
        FFlow.Value = edBarcodValue->text();
        break;
    case bwNarrowWide:
        FFlow.Height = spConstructHeight->value();
        FFlow.Narrow = spConstructNarrow->value();
        FFlow.Ratio = spConstructRatio->value();
        FFlow.CheckDigitText = cbConstructDigit->currentText();
        break;
    case bwModule:
        FFlow.Height = spModuleHeight->value();
        FFlow.Module = spModuleValue->value();
        FFlow.CheckDigitText = cbModuleDigit->currentText();
        break;
    case bwActivity:
        FFlow.DomainSymbology = cbBarcodUse->currentText();
        FFlow.ChooseAfterDomain = cbSelectSymbol1->isChecked();
        break;
    case bwDataType:
        FFlow.DataSymbology = cbBarcodSuggest->currentText();
        FFlow.ChooseAfterDataType = cbSelectSymbolData->isChecked();
        break;
    default:
        break;
    }
}

void TWizardBarcodeDlg::pageChanging(int Direction, int& NewPage) {
    // Direction 1 is the step back. It reads no widgets, so what was changed on the page being
    // left does not reach the flow.
    if (Direction == 1) {
        NewPage = FFlow.Back();
        return;
    }
    // Has to come before Next, which checks and applies the values just read.
    readPage(FFlow.Page());
    QString message;
    NewPage = FFlow.Next(message);
    // A message means the value was refused and NewPage is still bwValue, so the focus returns to
    // the edit to correct it.
    if (!message.isEmpty()) {
        messages().ShowMessage(message);
        edBarcodValue->setFocus();
    }
}

void TWizardBarcodeDlg::showPage(int Page) {
    const QString designation = FFlow.Designation();
    switch (Page) {
    case bwSymbology:
        cbBarcodSymbol->setCurrentText(FFlow.ListSymbology);
        break;
    case bwValue:
        edBarcodSymbol->setText(designation);
        edBarcodValue->setText(FFlow.Value);
        break;
    case bwNarrowWide:
    case bwModule: {
        QComboBox* digits = Page == bwModule ? cbModuleDigit : cbConstructDigit;
        // Emptied first, or the names of the previous symbology would stay. Adding to an empty
        // combo selects the first name, the one the flow preselects in CheckDigitText.
        digits->clear();
        digits->addItems(FFlow.CheckDigitList());
        (Page == bwModule ? edModuleDesignat : edConstructDesignat)->setText(designation);
        break;
    }
    case bwActivity:
        // Leaving bwSpecific rebuilt the domain list in the flow without touching the widgets. The
        // data-type page needs no such step, as its handler refreshes at once.
        refreshSuggestions();
        break;
    case bwFinish:
        // The decimal point follows the default locale, so a ratio of 2.5 may read "2,5".
        Memo5->setPlainText(FFlow.Summary(QLocale().decimalPoint().at(0)).join(u'\n'));
        break;
    default:
        break;
    }
}

// accept and reject both end in done, so the tip is taken down whichever way the dialog is closed.
void TWizardBarcodeDlg::done(int Result) {
    HideEanDialogTip(this);
    QDialog::done(Result);
}

void TWizardBarcodeDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(Event);
}

// To be called once: the flow gives its object away, and showing a page afterwards would reach for
// the moved object through Designation.
std::unique_ptr<document::TBarCodeData> TWizardBarcodeDlg::GetResult() {
    return FFlow.TakeResult();
}

} // namespace vantu::dialogs
