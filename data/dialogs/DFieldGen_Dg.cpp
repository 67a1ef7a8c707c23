/*
 * Shows a field's values on tabbed pages and returns the edits to the core it owns. The
 * constructor builds the controls; the first show loads the field and fills them; OK copies them
 * back and closes only if the core accepts, otherwise the page and control at fault come forward.
 * Derived dialogs join in through loadPages, readPages and cbDataCounterClick. Object names
 * matter, since pages and controls are also looked up by name.
 */
#include "data/dialogs/DFieldGen_Dg.h"

#include "common/controls/FormText.h"
#include "common/controls/IniParams.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "data/dialogs/DFolioAdvanced_Dg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

QLabel* note(const char* Text) {
    auto* label = new QLabel(translated(Text));
    label->setWordWrap(true);
    return label;
}

} // namespace

TDefautDlg::TDefautDlg(std::unique_ptr<TDefautDlgCore> Core, const QString& Caption)
    : m_core(std::move(Core)) {
    setObjectName(QStringLiteral("TDefautDlg"));
    setWindowTitle(Caption);
    // Must exist before the three builders, as each adds its tab to it.
    Pages = named(new QTabWidget, "Pages");
    buildGeneral();
    buildCounter();
    buildOptions();

    auto* buttons = new QDialogButtonBox;
    btOk = named(buttons->addButton(translated("OK"), QDialogButtonBox::AcceptRole), "btOk");
    btCancel =
        named(buttons->addButton(translated("Cancel"), QDialogButtonBox::RejectRole), "btCancel");
    btOk->setDefault(true);
    // OK goes through btOkClick and not straight to accept, so that a refusal can keep the dialog
    // open.
    connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Pages, 1);
    main->addWidget(buttons);

    // The window position is restored on the first show and saved in done.
    m_params = std::make_unique<TIniParams>(this);
    m_params->setFilename(QStringLiteral("DlgDesktop.Ini"));
    m_params->setPositionName(QStringLiteral("DlgDesktop.Ini"));
    m_params->setDefaultSection(QStringLiteral("FieldGenDG"));
    m_params->FormStorePosition = true;

    // Construction: the name box by mode, public only without a document.
    const TFieldGenValues& v = m_core->V;
    // Only the values the core settles at construction are shown here; the field's own arrive in
    // showEvent.
    edName->setReadOnly(v.NameReadOnly);
    edName->setText(v.Name);
    pnFileType->setEnabled(v.FileTypeEnabled);
    rbPublic->setChecked(v.Public);
    rbPrivate->setChecked(!v.Public);
    rbPrivate->setEnabled(v.PrivateEnabled);
    // Without a document the appended name is empty, and the button has just been disabled.
    rbPrivate->setText(rbPrivate->text() + QStringLiteral(" - ") + m_core->documentFileName());
}

TDefautDlg::~TDefautDlg() = default;

void TDefautDlg::buildGeneral() {
    m_general = named(new QWidget, "tsGeneral");
    auto* box = new QVBoxLayout(m_general);
    box->addWidget(note("Enter a name to identity your variable data"));
    auto* form = new QFormLayout;
    edName = named(new QLineEdit, "edName");
    edName->setMaxLength(255);
    edprompt = named(new QLineEdit, "edprompt");
    // The limit also cuts text set by the program, so a longer loaded prompt is shortened in the
    // box and is read back that way on OK.
    edprompt->setMaxLength(256);
    edDefaultValue = named(new QLineEdit, "edDefaultValue");
    edDefaultValue->setMaxLength(256);
    lbDefaultValue = named(new QLabel(translated("Default value:")), "lbDefaultValue");
    form->addRow(translated("Name:"), edName);
    form->addRow(translated("Prompt:"), edprompt);
    form->addRow(lbDefaultValue, edDefaultValue);
    box->addLayout(form);
    box->addWidget(new QLabel(translated("Description")));
    MemDescription = named(new QPlainTextEdit, "MemDescription");
    MemDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->addWidget(MemDescription, 1);
    pnFileType = named(new QGroupBox(translated("Share Variable Data")), "pnFileType");
    auto* share = new QVBoxLayout(pnFileType);
    rbPrivate =
        named(new QRadioButton(translated("Save with your document (private)")), "rbPrivate");
    rbPublic = named(
        new QRadioButton(translated("Sharing this variable data with all documents (public)")),
        "rbPublic");
    rbPrivate->setChecked(true);
    share->addWidget(rbPrivate);
    share->addWidget(rbPublic);
    box->addWidget(pnFileType);
    Pages->addTab(m_general, translated("General"));
}

void TDefautDlg::buildCounter() {
    m_counter = named(new QWidget, "tsCounter");
    auto* box = new QVBoxLayout(m_counter);
    auto* direction = new QGroupBox(translated("Direction"));
    auto* dir = new QGridLayout(direction);
    cbDataCounter = named(new QCheckBox(translated("Use data as counter")), "cbDataCounter");
    rbIncrement = named(new QRadioButton(translated("Increment")), "rbIncrement");
    rbDecrement = named(new QRadioButton(translated("Decrement ")), "rbDecrement");
    rbIncrement->setChecked(true);
    auto* incExample = named(new QLabel(QStringLiteral("1, 2, 3, 4...")), "lbIncrementExample");
    auto* decExample = named(new QLabel(QStringLiteral("9, 8, 7, 6...")), "lbDecrementExample");
    spIncrement = named(new QSpinBox, "spIncrement");
    // setValue clamps to this range: a loaded 0 shows as 1 and a 25 as 20, and OK stores what is
    // shown.
    spIncrement->setRange(1, 20);
    auto* digitsLabel = new QLabel(translated("Number of digits :"));
    auto* digitsExample = new QLabel(QStringLiteral("001-999"));
    btAdvanced = named(new QPushButton(translated("Advanced...")), "btAdvanced");
    dir->addWidget(cbDataCounter, 0, 0, 1, 3);
    dir->addWidget(rbIncrement, 1, 0);
    dir->addWidget(incExample, 1, 1);
    dir->addWidget(rbDecrement, 2, 0);
    dir->addWidget(decExample, 2, 1);
    dir->addWidget(digitsLabel, 3, 0);
    dir->addWidget(spIncrement, 3, 1);
    dir->addWidget(digitsExample, 3, 2);
    dir->addWidget(btAdvanced, 4, 0);
    dir->setColumnStretch(3, 1);
    box->addWidget(direction);

    // Radio buttons exclude each other within one parent. The separate group box keeps Manual and
    // Automatic independent of Increment and Decrement.
    pnCounterMode = named(new QGroupBox(translated("Mode")), "pnCounterMode");
    auto* mode = new QGridLayout(pnCounterMode);
    mode->addWidget(note("Manual mode, value must be entered before printing. Automatic mode keeps "
                         "the last value used after numbering: a public field in the shared "
                         "variables at once, a private field in its document when the document "
                         "is saved."),
                    0, 0, 1, 2);
    rbManual = named(new QRadioButton(translated("Manual")), "rbManual");
    rbAutomatic = named(new QRadioButton(translated("Automatic")), "rbAutomatic");
    rbManual->setChecked(true);
    mode->addWidget(rbManual, 1, 0);
    mode->addWidget(rbAutomatic, 2, 0);
    auto* current = new QFormLayout;
    edCurrentValue = named(new QLineEdit, "edCurrentValue");
    current->addRow(translated("Define current value:"), edCurrentValue);
    mode->addLayout(current, 3, 0, 1, 2);
    box->addWidget(pnCounterMode);
    box->addStretch(1);
    Pages->addTab(m_counter, translated("Counter"));

    // These follow the counter check box. The box itself is left out, or switching it off would
    // leave no way to switch it on again.
    m_counterControls = {rbIncrement, rbDecrement,   incExample, decExample,   spIncrement,
                         digitsLabel, digitsExample, btAdvanced, pnCounterMode};
    connect(cbDataCounter, &QCheckBox::toggled, this, [this] { cbDataCounterClick(); });
    // Watching rbManual is enough for both buttons: choosing Automatic unchecks it and so emits
    // toggled as well.
    connect(rbManual, &QRadioButton::toggled, this, [this] { rbManualClick(); });
    connect(btAdvanced, &QPushButton::clicked, this, [this] { btAdvancedClick(); });
    // Sets the starting state, all off. During construction this runs the base version, not an
    // override.
    cbDataCounterClick();
}

void TDefautDlg::buildOptions() {
    m_options = named(new QWidget, "tsOptions");
    auto* box = new QVBoxLayout(m_options);
    auto* parameters = new QGroupBox(translated("Parameters"));
    auto* grid = new QGridLayout(parameters);
    cbPrefix = named(new QCheckBox(translated("Prefix:")), "cbPrefix");
    edPrefix = named(new QLineEdit, "edPrefix");
    cbSuffix = named(new QCheckBox(translated("Suffix:")), "cbSuffix");
    edSuffix = named(new QLineEdit, "edSuffix");
    for (QLineEdit* edit : {edPrefix, edSuffix}) {
        edit->setMaxLength(256);
        // Matches the unticked check boxes. From then on toggled keeps each edit in step, also
        // when loadControls ticks a box.
        edit->setEnabled(false);
    }
    grid->addWidget(cbPrefix, 0, 0);
    grid->addWidget(edPrefix, 0, 1);
    grid->addWidget(cbSuffix, 1, 0);
    grid->addWidget(edSuffix, 1, 1);
    box->addWidget(parameters);
    auto* interpretation = new QGroupBox;
    auto* inter = new QVBoxLayout(interpretation);
    cbValueInterpretation =
        named(new QCheckBox(translated("Value interpretation")), "cbValueInterpretation");
    rbFileName = named(new QRadioButton(translated("File name")), "rbFileName");
    rbCatalogRef = named(new QRadioButton(translated("Catalog reference")), "rbCatalogRef");
    rbFileName->setChecked(true);
    inter->addWidget(cbValueInterpretation);
    inter->addWidget(rbFileName);
    inter->addWidget(rbCatalogRef);
    box->addWidget(interpretation);
    box->addStretch(1);
    Pages->addTab(m_options, translated("Options"));

    connect(cbPrefix, &QCheckBox::toggled, edPrefix, &QLineEdit::setEnabled);
    connect(cbSuffix, &QCheckBox::toggled, edSuffix, &QLineEdit::setEnabled);
    auto interpretationClick = [this] {
        rbFileName->setEnabled(cbValueInterpretation->isChecked());
        rbCatalogRef->setEnabled(cbValueInterpretation->isChecked());
    };
    connect(cbValueInterpretation, &QCheckBox::toggled, this, interpretationClick);
    // toggled comes only with a change, so the starting state needs one direct call.
    interpretationClick();
}

// A page for Check, List or Field needs the object name pageOf searches for, or a refusal cannot
// bring it forward.
void TDefautDlg::insertPage(int Index, QWidget* Page, const QString& Title) {
    Pages->insertTab(Index, Page, Title);
}

// replaceWidget also searches nested layouts, which is how it finds an editor in a form inside the
// page's box layout. It returns the layout item that held Old, and the caller must delete it; Old
// itself stays a hidden child of its parent, so pointers to it remain valid.
void TDefautDlg::replaceEditor(QWidget* Old, QWidget* New) {
    delete Old->parentWidget()->layout()->replaceWidget(Old, New);
    Old->hide();
}

QWidget* TDefautDlg::pageOf(TDlgPage Page) const {
    switch (Page) {
    case TDlgPage::General:
        return m_general;
    case TDlgPage::Counter:
        return m_counter;
    case TDlgPage::Options:
        return m_options;
    default:
        // Pages added by derived dialogs are known by name only. The result is null if this dialog
        // has no such page.
        return findChild<QWidget*>(Page == TDlgPage::Check  ? QStringLiteral("tsCheck")
                                   : Page == TDlgPage::List ? QStringLiteral("tsList")
                                                            : QStringLiteral("tsField"));
    }
}

void TDefautDlg::cbDataCounterClick() {
    const bool on = cbDataCounter->isChecked();
    for (QWidget* w : m_counterControls)
        w->setEnabled(on);
    // Enabling the mode panel does not settle the current value box, which also depends on the
    // mode, so that rule is applied afterwards.
    rbManualClick();
}

void TDefautDlg::rbManualClick() {
    // Open for typing only with the counter on and Automatic chosen; counter on with Manual, or
    // counter off, leaves it disabled.
    edCurrentValue->setEnabled(cbDataCounter->isChecked() && rbAutomatic->isChecked());
}

void TDefautDlg::btAdvancedClick() {
    // Digits and direction as they stand on the page go into Folio first, so the advanced dialog
    // starts from them and not from the loaded ones.
    m_core->V.Digits = spIncrement->value();
    m_core->V.Increment = rbIncrement->isChecked();
    m_core->StoreCounterBasics();
    TFolioAdvanced_Dg dialog(m_core->Folio);
    // Cancel leaves Folio as it was before the dialog opened. Digits and direction are written
    // again from the page when the counter is stored, so the page has the last word on those two.
    if (dialog.exec() == QDialog::Accepted)
        m_core->Folio.CopyFrom(&dialog.core().Work);
}

void TDefautDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A dialog can be shown more than once, for example after being hidden; loading again would
    // throw away what the user has typed.
    if (m_loaded)
        return;
    m_loaded = true;
    m_params->LoadPosition();
    // The order matters: the core reads the field, the base controls copy V, and only then do
    // derived dialogs fill their pages, which may correct what the base has set.
    m_core->Load();
    loadControls();
    loadPages();
    Pages->setCurrentWidget(m_general);
    // The consulted formula leaves the focus where it is. Elsewhere the name box gets it, with its
    // text selected except for a new field.
    if (m_core->mode() != dmConsultFormula) {
        if (m_core->mode() != dmCreate)
            edName->selectAll();
        edName->setFocus();
    }
}

// Both accept and reject pass through here, so the position is saved whichever way the dialog
// closes.
void TDefautDlg::done(int Result) {
    m_params->SaveParams();
    QDialog::done(Result);
}

void TDefautDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(m_helpContext, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TDefautDlg::loadControls() {
    const TFieldGenValues& v = m_core->V;
    // The counter box is set silently and its click handler called once at the end, when the mode
    // buttons are also in place. That direct call is needed anyway, as an unchanged box would emit
    // nothing.
    const QSignalBlocker block(cbDataCounter);
    edName->setText(v.Name);
    edprompt->setText(v.Prompt);
    edDefaultValue->setText(v.DefaultValue);
    MemDescription->setPlainText(v.Description.join(u'\n'));
    // The checked button of an exclusive pair ignores setChecked(false), so both buttons are set.
    // With Public false and rbPublic checked, the first call does nothing and the second moves the
    // mark.
    rbPublic->setChecked(v.Public);
    rbPrivate->setChecked(!v.Public);
    cbPrefix->setChecked(v.UsePrefix);
    edPrefix->setText(v.Prefix);
    cbSuffix->setChecked(v.UseSuffix);
    edSuffix->setText(v.Suffix);
    cbValueInterpretation->setChecked(v.Interpretation);
    rbFileName->setChecked(v.FileName);
    rbCatalogRef->setChecked(!v.FileName);
    cbDataCounter->setChecked(v.UseCounter);
    rbIncrement->setChecked(v.Increment);
    rbDecrement->setChecked(!v.Increment);
    spIncrement->setValue(v.Digits);
    rbAutomatic->setChecked(v.Automatic);
    rbManual->setChecked(!v.Automatic);
    edCurrentValue->setText(v.CurrentValue);
    TDefautDlg::cbDataCounterClick();
}

// Texts behind unticked boxes are read too; StoreCommon drops an unused prefix or suffix. Values
// without a control here, such as Nul and Empty, keep what Load gave them.
void TDefautDlg::readControls() {
    TFieldGenValues& v = m_core->V;
    v.Name = edName->text();
    v.Prompt = edprompt->text();
    v.DefaultValue = edDefaultValue->text();
    v.Description = MemDescription->toPlainText().split(u'\n');
    // Splitting an empty text gives a list with one empty line. Clearing it makes an empty
    // description come back as the empty list it was loaded from.
    if (v.Description == QStringList{QString()})
        v.Description.clear();
    v.Public = rbPublic->isChecked();
    v.UsePrefix = cbPrefix->isChecked();
    v.Prefix = edPrefix->text();
    v.UseSuffix = cbSuffix->isChecked();
    v.Suffix = edSuffix->text();
    v.Interpretation = cbValueInterpretation->isChecked();
    v.FileName = rbFileName->isChecked();
    v.UseCounter = cbDataCounter->isChecked();
    v.Increment = rbIncrement->isChecked();
    v.Digits = spIncrement->value();
    v.Automatic = rbAutomatic->isChecked();
    v.CurrentValue = edCurrentValue->text();
}

// Base controls and derived pages must both be read before Ok, which checks and stores only what
// the core holds. accept follows only once the field has been stored.
void TDefautDlg::btOkClick() {
    readControls();
    readPages();
    if (m_core->Ok()) {
        accept();
        return;
    }
    // The core may have mended the name (the quantity variable in capitals).
    edName->setText(m_core->V.Name);
    focusRefusal();
}

void TDefautDlg::focusRefusal() {
    const TDlgFocus& focus = m_core->Focus;
    // The page comes forward first, so that the control is visible when it takes the focus.
    if (QWidget* page = pageOf(focus.Page))
        Pages->setCurrentWidget(page);
    // With no control named, or none found under that name, showing the page is all that happens.
    if (focus.Control.isEmpty())
        return;
    auto* control = findChild<QWidget*>(focus.Control);
    if (control == nullptr)
        return;
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // For a name such as "5Lot" only the "5" is selected, so the next key replaces the wrong
        // character and keeps the rest.
        if (focus.SelectAll)
            edit->selectAll();
        else
            edit->setSelection(0, 1);
    }
}

} // namespace vantu::data
