/*
 * Presents the format wizard as a Qt dialog while TWizardFormatModel keeps the user's choices.
 * User actions reach the model through the handlers set up in wire(), and sync() then copies the
 * model's view back into the widgets. Spin values are the exception: the model holds pointers to
 * the spin cores and works on them directly. Construction runs in a fixed order of spins, model,
 * pages, parameters, wiring and first sync, because later steps use what earlier ones made. A
 * page's index in WizField doubles as its TWizPage number.
 */
#include "format/oWizFormat_Dg.h"

#include "common/controls/IniParams.h"
#include "common/controls/SpinPub.h"
#include "common/zUtils.h"
#include "format/OFormatForms.h"
#include "platform/ui/MessageService.h"
#include "vantu/designer/gStepWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vantu::format {

namespace {

// Ties one TWizEdit slot to the name and value type its spin edit is made with.
struct TSpinEntry {
    TWizEdit edit;
    const char* name;
    TValueType type;
};

// Needs one entry for every TWizEdit value below weCount: the constructor fills m_spins and the
// model's core pointers from this table, and sync() later dereferences every slot. Entries are
// placed by their edit field, so their order here does not matter. The label counts and the page
// size are whole numbers; the other measures take fractions.
constexpr TSpinEntry Spins[] = {
    {weLabelWidth, "spLabelWidth", vtFloat},
    {weLabelHeight, "spLabelHeight", vtFloat},
    {weSupportWidth, "spSupportWidth", vtFloat},
    {weSupportHeight, "spSupportHeight", vtFloat},
    {weLabelAcross, "spLabelAcross", vtInt},
    {weLabelDown, "spLabelDown", vtInt},
    {weHGap, "spHGap", vtFloat},
    {weVGap, "spVGap", vtFloat},
    {wePageTopMargin, "spPageTopMargin", vtFloat},
    {wePageLeftMargin, "spPageLeftMargin", vtFloat},
    {wePageSupportWidth, "spPageSupportWidth", vtInt},
    {wePageSupportHeight, "spPageSupportHeight", vtInt},
    {weCardWidth, "spCardWidth", vtFloat},
    {weCardHeight, "spCardHeight", vtFloat},
};

// Shared by the wizard's Help button and the F1 key, so both open the same topic.
constexpr int32_t HelpTopic = 2702;

// Returns a label without a parent; the page layout it is added to takes it over.
QLabel* text(const char* Text, bool WordWrap = true) {
    auto* label = new QLabel(TranslateText(QLatin1String(Text)));
    label->setWordWrap(WordWrap);
    return label;
}

QPlainTextEdit* memo(const char* Name) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(QLatin1String(Name));
    return edit;
}

// Builds an editable combo where the user can pick a listed picture or type one. NoInsert keeps
// typed text out of the list, so the item indexes stay those of the model's image list. The fixed
// minimum length stops a long picture name from widening the page.
QComboBox* pictureCombo(const char* Name) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(Name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    return combo;
}

QPushButton* browseButton(const char* Name) {
    auto* b = new QPushButton(QStringLiteral("..."));
    b->setObjectName(QLatin1String(Name));
    // Inside a QDialog push buttons are auto-default, so without this Enter could open the picture
    // choice instead of acting on the wizard.
    b->setAutoDefault(false);
    return b;
}

// Brings a combo in line with the model while changing as little as possible. The list is rebuilt
// just when it differs, since clear() also drops the selection and the edit text. An Index of -1
// leaves nothing selected. Text counts for editable combos alone.
void setItems(QComboBox* Combo, const QStringList& Items, int Index, const QString& Text) {
    QStringList current;
    for (int i = 0; i < Combo->count(); ++i)
        current << Combo->itemText(i);
    if (current != Items) {
        Combo->clear();
        Combo->addItems(Items);
    }
    // The index has to be set before the text, because selecting an item writes that item's text
    // into the edit field. With index 0 on "<None>" and Text "logo.bmp", the field may show
    // "<None>" for a moment and then gets "logo.bmp"; in the reverse order the typed name would be
    // lost.
    Combo->setCurrentIndex(Index);
    if (Combo->isEditable() && Combo->currentText() != Text)
        Combo->setEditText(Text);
}

// Writes the memo just when its text differs, because setPlainText() resets the cursor and the
// undo history, which would disturb a user who is typing there.
void setLines(QPlainTextEdit* Memo, const QStringList& Lines) {
    const QString text = Lines.join(QLatin1Char('\n'));
    if (Memo->toPlainText() != text)
        Memo->setPlainText(text);
}

} // namespace

// Lists the paper sizes of the default printer in the order the printer reports them. Without a
// default printer the result is empty, which the model accepts as having no device papers.
std::vector<TPaperSize> DefaultPrinterPapers() {
    std::vector<TPaperSize> papers;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return papers;
    for (const QPageSize& size : printer.supportedPageSizes()) {
        // The integer division cuts off the tenths and does not round: Letter at 215.9 x 279.4 mm
        // becomes 2159 / 10 = 215 by 2794 / 10 = 279. Rounding to tenths first keeps a
        // floating-point value just under a whole millimetre, such as 209.99999, from dropping to
        // 209.
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Tenths of a millimetre divided down to whole millimetres.
        papers.push_back({static_cast<int16_t>(size.windowsId()), size.name(),
                          static_cast<int32_t>(qRound(mm.width() * 10)) / 10,
                          static_cast<int32_t>(qRound(mm.height() * 10)) / 10});
    }
    return papers;
}

TWizardFormatDlg::TWizardFormatDlg(QWidget* Owner, const QStringList& Names,
                                   std::vector<TPaperSize> DevicePapers)
    : QDialog(Owner) {
    setObjectName(QStringLiteral("WizardFormatDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Format Document Wizard")));
    TWizardFormatModel::TEdits cores{};
    for (const TSpinEntry& s : Spins) {
        // Spins are made without a parent and get one when buildPages() puts them into the page
        // layouts. They must exist before the model, which receives the address of each core and
        // uses it for as long as it lives.
        m_spins[s.edit] = MakeSpin(nullptr, s.name, s.type, seAA);
        cores[s.edit] = &m_spins[s.edit]->core();
    }
    m_model = std::make_unique<TWizardFormatModel>(cores, Names, std::move(DevicePapers));

    WizField = new QStackedWidget;
    WizField->setObjectName(QStringLiteral("WizField"));
    // The pages go into WizField, so it has to exist first; the step wizard below is then given a
    // notebook that is already filled.
    buildPages();
    FieldWizard = new TStepWizard;
    FieldWizard->setObjectName(QStringLiteral("FieldWizard"));
    FieldWizard->setBackCaption(TranslateText(QStringLiteral("< Back")));
    FieldWizard->setNextCaption(TranslateText(QStringLiteral("Next >")));
    FieldWizard->setAbortCaption(TranslateText(QStringLiteral("Cancel")));
    FieldWizard->setReadyCaption(TranslateText(QStringLiteral("Finish")));
    FieldWizard->setHelpCaption(TranslateText(QStringLiteral("Help")));
    FieldWizard->setNoteBook(WizField);
    FieldWizard->setEndPage(wpFieldFinish);
    auto* main = new QVBoxLayout(this);
    main->addWidget(WizField, 1);
    main->addWidget(FieldWizard);

    m_params = std::make_unique<TIniParams>(this);
    m_params->setFilename(QStringLiteral("DlgDesktop.Ini"));
    m_params->setPositionName(QStringLiteral("DlgDesktop.Ini"));
    m_params->setDefaultSection(QStringLiteral("WizardFormatDlg"));
    m_params->FormStorePosition = true;
    // The first part of each entry is the object name buildPages() gives the check box, so the two
    // must be renamed together. The values are read in showEvent() and written in changeEvent()
    // and done().
    m_params->Params = QStringList{QStringLiteral("ckbDeviceOnly;WizardFormatDlg;ckbDeviceOnly"),
                                   QStringLiteral("ckbPersonalize;WizardFormatDlg;ckbPersonalize"),
                                   QStringLiteral("ckbRectoVerso;WizardFormatDlg;ckbRectoVerso")};

    // Measured with the summary memo's own font, so the caption padding the model computes matches
    // what is displayed. The metrics are copied into the function, which therefore does not depend
    // on the memo afterwards.
    const QFontMetrics metrics(memSummary->font());
    m_model->TextWidth = [metrics](const QString& t) { return metrics.horizontalAdvance(t); };
    wire();
    sync();
}

// Defined here because the members held by unique_ptr need their complete types when they are
// destroyed.
TWizardFormatDlg::~TWizardFormatDlg() = default;

// Appends a page with a bold title to WizField and returns it for the caller to fill. The page
// gets its index from the order of these calls. TitleLabel may be null; it is passed for the
// titles that sync() rewrites later.
QWidget* TWizardFormatDlg::page(const char* Name, const char* Title, QLabel** TitleLabel) {
    auto* widget = new QWidget;
    widget->setObjectName(QLatin1String(Name));
    auto* box = new QVBoxLayout(widget);
    auto* title = new QLabel(TranslateText(QLatin1String(Title)));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    box->addWidget(title);
    if (TitleLabel != nullptr)
        *TitleLabel = title;
    WizField->addWidget(widget);
    return widget;
}

// Creates the pages in exactly the order of TWizPage, since the wizard handlers pass WizField's
// current index to the model as the page number. Adding or moving a page here calls for the same
// change in the enum.
void TWizardFormatDlg::buildPages() {
    // The cast relies on page() having given every page a QVBoxLayout.
    const auto box = [](QWidget* w) { return static_cast<QVBoxLayout*>(w->layout()); };
    // Adds a captioned spin as a form row and returns the caption, so that callers can keep it
    // when sync() has to hide or rename it along with its spin.
    const auto field = [this](QFormLayout* form, const char* caption, TWizEdit e) {
        QLabel* label = MakeCaption(QLatin1String(caption), m_spins[e]);
        form->addRow(label, m_spins[e]);
        return label;
    };

    QWidget* p = page("WelcomePage", "Welcome to Format Wizard");
    box(p)->addWidget(text("This wizard helps you to create a new label format."));
    box(p)->addWidget(text("To continue, click Next."));
    box(p)->addStretch(1);

    p = page("FormatName", "Format name");
    edFormatName = new QLineEdit;
    edFormatName->setObjectName(QStringLiteral("edFormatName"));
    // Typing stops at 30 characters, so NameChanged() gets no longer name from this field.
    edFormatName->setMaxLength(30);
    box(p)->addWidget(text("Enter the name of the new format:"));
    box(p)->addWidget(edFormatName);
    box(p)->addStretch(1);

    p = page("FormatType", "Physical format selection");
    rbRoll = new QRadioButton(TranslateText(QStringLiteral("Label in roll form")));
    rbPage = new QRadioButton(TranslateText(QStringLiteral("Label in block or page form")));
    rbCard = new QRadioButton(TranslateText(QStringLiteral("Plastic card in credit card format")));
    auto* types = new QButtonGroup(p);
    int id = 0;
    for (QRadioButton* r : {rbRoll, rbPage, rbCard}) {
        types->addButton(r, id++);
        box(p)->addWidget(r);
    }
    rbRoll->setObjectName(QStringLiteral("rbRoll"));
    rbPage->setObjectName(QStringLiteral("rbPage"));
    rbCard->setObjectName(QStringLiteral("rbCard"));
    box(p)->addStretch(1);

    p = page("LabelFormat", "Label layout");
    rbSimple = new QRadioButton(TranslateText(QStringLiteral("Simple")));
    rbSimple->setObjectName(QStringLiteral("rbSimple"));
    rbMulticolumn = new QRadioButton(TranslateText(QStringLiteral("Multicolumn")));
    rbMulticolumn->setObjectName(QStringLiteral("rbMulticolumn"));
    auto* layouts = new QButtonGroup(p);
    layouts->addButton(rbSimple, 0);
    layouts->addButton(rbMulticolumn, 1);
    box(p)->addWidget(rbSimple);
    box(p)->addWidget(rbMulticolumn);
    box(p)->addStretch(1);

    p = page("LabelSize ", "Label description", &lbLabelSizeTitle);
    auto* sizes = new QFormLayout;
    field(sizes, "Label width:", weLabelWidth);
    field(sizes, "Label height:", weLabelHeight);
    box(p)->addLayout(sizes);
    chCircular = new QCheckBox(TranslateText(QStringLiteral("Circular or oval")));
    chCircular->setObjectName(QStringLiteral("chCircular"));
    box(p)->addWidget(chCircular);
    cbLayoutBackground = pictureCombo("cbLayoutBackground");
    spbLayoutBackgroundIm = browseButton("spbLayoutBackgroundIm");
    auto* image = new QHBoxLayout;
    image->addWidget(MakeCaption(QStringLiteral("Background image:"), cbLayoutBackground));
    image->addWidget(cbLayoutBackground, 1);
    image->addWidget(spbLayoutBackgroundIm);
    box(p)->addLayout(image);
    box(p)->addStretch(1);

    p = page("LabelDescription", "Label description");
    memLabelDescription = memo("memLabelDescription");
    box(p)->addWidget(text("Enter a description of the label:"));
    box(p)->addWidget(memLabelDescription, 1);

    p = page("LabelSupport", "Backing paper", &lbSupportTitle);
    auto* support = new QFormLayout;
    field(support, "Support width:", weSupportWidth);
    // The hint stands between the width and the height, which is why this page uses two form
    // layouts instead of one.
    lbSupportHeightHint = new QLabel;
    lbSupportHeightHint->setWordWrap(true);
    box(p)->addLayout(support);
    box(p)->addWidget(lbSupportHeightHint);
    auto* height = new QFormLayout;
    lbSupportHeight = field(height, "Support height:", weSupportHeight);
    box(p)->addLayout(height);
    lbApplyLayoutHint = new QLabel;
    lbApplyLayoutHint->setWordWrap(true);
    btApplyLayout = new QPushButton(TranslateText(QStringLiteral("Apply layout")));
    btApplyLayout->setObjectName(QStringLiteral("btApplyLayout"));
    btApplyLayout->setAutoDefault(false);
    box(p)->addWidget(lbApplyLayoutHint);
    box(p)->addWidget(btApplyLayout, 0, Qt::AlignLeft);
    box(p)->addStretch(1);

    p = page("MultiRowsPage", "Label layout for multicolumn or page format");
    lbRowsPrompt = new QLabel;
    lbRowsPrompt->setWordWrap(true);
    box(p)->addWidget(lbRowsPrompt);
    auto* rows = new QFormLayout;
    field(rows, "Label across:", weLabelAcross);
    lbLabelDown = field(rows, "Label down:", weLabelDown);
    field(rows, "Horizontal gap:", weHGap);
    field(rows, "Vertical gap:", weVGap);
    box(p)->addLayout(rows);
    box(p)->addStretch(1);

    p = page("PageMargins", "Page description");
    auto* margins = new QFormLayout;
    field(margins, "Top margin:", wePageTopMargin);
    field(margins, "Left margin:", wePageLeftMargin);
    box(p)->addLayout(margins);
    memPageDescription = memo("memPageDescription");
    box(p)->addWidget(text("Enter a description of the page:"));
    box(p)->addWidget(memPageDescription, 1);

    p = page("PageSupport", "Page size");
    cbPageCustom = new QComboBox;
    cbPageCustom->setObjectName(QStringLiteral("cbPageCustom"));
    ckbDeviceOnly = new QCheckBox(TranslateText(QStringLiteral("Device only")));
    ckbDeviceOnly->setObjectName(QStringLiteral("ckbDeviceOnly"));
    auto* paper = new QFormLayout;
    paper->addRow(MakeCaption(QStringLiteral("Paper:"), cbPageCustom), cbPageCustom);
    paper->addRow(QString(), ckbDeviceOnly);
    field(paper, "Page width:", wePageSupportWidth);
    field(paper, "Page height:", wePageSupportHeight);
    box(p)->addLayout(paper);
    box(p)->addStretch(1);

    p = page("CardSize", "Card size");
    ckbPersonalize = new QCheckBox(TranslateText(QStringLiteral("Personalize")));
    ckbPersonalize->setObjectName(QStringLiteral("ckbPersonalize"));
    ckbRectoVerso = new QCheckBox(TranslateText(QStringLiteral("Recto/Verso")));
    ckbRectoVerso->setObjectName(QStringLiteral("ckbRectoVerso"));
    box(p)->addWidget(ckbPersonalize);
    box(p)->addWidget(ckbRectoVerso);
    auto* card = new QFormLayout;
    field(card, "Card width:", weCardWidth);
    field(card, "Card height:", weCardHeight);
    box(p)->addLayout(card);
    cbCardBackground = pictureCombo("cbCardBackground");
    spbCardBackgroundIm = browseButton("spbCardBackgroundIm");
    auto* cardImage = new QHBoxLayout;
    cardImage->addWidget(MakeCaption(QStringLiteral("Background image:"), cbCardBackground));
    cardImage->addWidget(cbCardBackground, 1);
    cardImage->addWidget(spbCardBackgroundIm);
    box(p)->addLayout(cardImage);
    box(p)->addStretch(1);

    p = page("CardDescription", "Card description");
    memCardDescription = memo("memCardDescription");
    box(p)->addWidget(text("Enter a description of the card:"));
    box(p)->addWidget(memCardDescription, 1);

    p = page("FieldFinish", "Format wizard has been successfully completed.");
    memSummary = memo("memSummary");
    // Filled by sync() from the model's summary; wire() attaches no handler to it.
    memSummary->setReadOnly(true);
    box(p)->addWidget(memSummary, 1);
}

// Connects each control to its model method. Most connections use signals that fire on user action
// alone, such as clicked, activated and textEdited. The editTextChanged and textChanged signals
// also fire when sync() writes a widget, so their handlers check m_syncing first.
void TWizardFormatDlg::wire() {
    // Wraps a model call so that it is skipped during sync() and followed by a sync() otherwise.
    // The signal's arguments are passed on if the step can take them and dropped if not:
    // clicked(bool) reaches CircularChanged() with its value, while a radio button's step runs
    // without it.
    const auto after = [this](auto step) {
        return [this, step](auto&&... args) {
            if (m_syncing)
                return;
            if constexpr (std::is_invocable_v<decltype(step), decltype(args)...>)
                step(args...);
            else
                step();
            sync();
        };
    };
    // NewPage goes in and out: the model can replace the page the wizard proposes, to follow the
    // chosen kind or to refuse the move.
    FieldWizard->OnPageChanging = [this](int Direction, int& NewPage) {
        m_model->PageChanging(WizField->currentIndex(), Direction, NewPage);
    };
    FieldWizard->OnPageChange = [this](TStepWizard&) {
        // Only a page really changed runs the entering rules: a refused page keeps what
        // the user typed.
        const int shown = WizField->currentIndex();
        if (shown != m_lastPage) {
            m_lastPage = shown;
            m_model->PageChanged(shown);
        }
        sync();
    };
    FieldWizard->OnEndClick = [this](TStepWizard&) {
        done(m_model->EndClick(WizField->currentIndex()));
    };
    FieldWizard->OnHelpClick = [](TStepWizard&) { ShowFormatHelp(HelpTopic); };

    connect(edFormatName, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_model->NameChanged(t); });
    // These indexes must agree with the button array in sync() and with TypeIndex: 0 roll, 1 page,
    // 2 card. The button group's ids are not read.
    for (auto [button, index] : {std::pair{rbRoll, 0}, {rbPage, 1}, {rbCard, 2}})
        connect(button, &QRadioButton::clicked, this,
                after([this, index = index] { m_model->TypeChosen(index); }));
    for (auto [button, index] : {std::pair{rbSimple, 0}, {rbMulticolumn, 1}})
        connect(button, &QRadioButton::clicked, this,
                after([this, index = index] { m_model->LayoutChosen(index); }));
    connect(chCircular, &QCheckBox::clicked, this,
            after([this](bool on) { m_model->CircularChanged(on); }));
    connect(cbLayoutBackground, &QComboBox::activated, this,
            after([this](int i) { m_model->ImageChosen(i); }));
    // Stores the text without a sync(), as the field already shows it. The m_syncing check matters
    // because sync() passes the model's own ImageText by reference; an intermediate item text
    // stored here would overwrite it before it is written to the field.
    connect(cbLayoutBackground, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!m_syncing)
            m_model->ImageEdited(t);
    });
    connect(cbCardBackground, &QComboBox::activated, this,
            after([this](int i) { m_model->CardImageChosen(i); }));
    connect(cbCardBackground, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!m_syncing)
            m_model->CardImageEdited(t);
    });
    connect(spbLayoutBackgroundIm, &QPushButton::clicked, this,
            after([this] { m_model->ChooseLayoutImage(); }));
    connect(spbCardBackgroundIm, &QPushButton::clicked, this,
            after([this] { m_model->ChooseCardImage(); }));
    for (auto [edit, which] : {std::pair{memLabelDescription, TWizardFormatModel::mmLabel},
                               {memPageDescription, TWizardFormatModel::mmPage},
                               {memCardDescription, TWizardFormatModel::mmCard}})
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit = edit, which = which] {
            // Splitting at newlines is the inverse of the join in setLines(): "a\nb" becomes two
            // lines and joins back to the same text, so the next sync() leaves the memo and its
            // cursor alone. An empty memo is stored as one empty line, which also joins back to
            // empty text.
            if (!m_syncing)
                m_model->MemoChanged(which, edit->toPlainText().split(QLatin1Char('\n')));
        });
    // Spins report through their core's OnChange and not through a Qt signal. The sync() that
    // follows shows whatever else the model adjusted; it writes no spin value, only the enabled
    // and visible states.
    m_spins[weLabelAcross]->core().OnChange = [this](SpinPubCore&, double& v, int32_t&) {
        m_model->LabelAcrossChange(v);
        sync();
    };
    m_spins[weLabelDown]->core().OnChange = [this](SpinPubCore&, double& v, int32_t&) {
        m_model->LabelDownChange(v);
        sync();
    };
    connect(btApplyLayout, &QPushButton::clicked, this,
            after([this] { m_model->ApplyLayoutClick(); }));
    connect(cbPageCustom, &QComboBox::activated, this,
            after([this](int i) { m_model->PaperChosen(i); }));
    connect(ckbDeviceOnly, &QCheckBox::clicked, this,
            after([this](bool on) { m_model->DeviceOnlyClick(on); }));
    connect(ckbPersonalize, &QCheckBox::clicked, this,
            after([this](bool on) { m_model->PersonalizeClick(on); }));
    connect(ckbRectoVerso, &QCheckBox::clicked, this,
            after([this](bool on) { m_model->RectoVersoClick(on); }));
}

// Copies the whole model view into the widgets. m_syncing is set throughout, so that signals
// raised by these writes are not taken for user input and sent back to the model.
void TWizardFormatDlg::sync() {
    m_syncing = true;
    const TWizardFormatModel::TView& v = m_model->View();
    if (edFormatName->text() != v.Name)
        edFormatName->setText(v.Name);
    // A one-time request: it is cleared once served, or every later sync() would pull the focus
    // back to the name field.
    if (v.FocusName) {
        edFormatName->setFocus();
        m_model->NameFocused();
    }
    // TypeIndex is used unchecked and must stay within 0 to 2.
    std::array<QRadioButton*, 3>{rbRoll, rbPage, rbCard}[v.TypeIndex]->setChecked(true);
    (v.LayoutIndex == 0 ? rbSimple : rbMulticolumn)->setChecked(true);
    lbLabelSizeTitle->setText(v.LabelSizeTitle);
    chCircular->setChecked(v.Circular);
    setItems(cbLayoutBackground, v.Images, v.ImageIndex, v.ImageText);
    setLines(memLabelDescription, v.LabelDescription);
    lbSupportTitle->setText(v.SupportTitle);
    // An empty caption means the model has not set one yet, so the text from buildPages() stays.
    if (!v.SupportHeightCaption.isEmpty())
        lbSupportHeight->setText(v.SupportHeightCaption);
    lbSupportHeightHint->setText(v.SupportHeightHint);
    lbSupportHeightHint->setVisible(v.SupportHeightVisible && !v.SupportHeightHint.isEmpty());
    lbSupportHeight->setVisible(v.SupportHeightVisible);
    m_spins[weSupportHeight]->setVisible(v.SupportHeightVisible);
    lbApplyLayoutHint->setText(v.ApplyLayoutHint);
    lbRowsPrompt->setText(v.RowsPrompt);
    lbLabelDown->setVisible(v.LabelDownVisible);
    m_spins[weLabelDown]->setVisible(v.LabelDownVisible);
    setLines(memPageDescription, v.PageDescription);
    // The paper combo is not editable, so the empty text is ignored.
    setItems(cbPageCustom, v.Papers, v.PaperIndex, QString());
    ckbDeviceOnly->setChecked(v.DeviceOnly);
    ckbPersonalize->setChecked(v.Personalize);
    ckbRectoVerso->setChecked(v.RectoVerso);
    setItems(cbCardBackground, v.CardImages, v.CardImageIndex, v.CardImageText);
    setLines(memCardDescription, v.CardDescription);
    setLines(memSummary, v.Summary);
    for (int e = 0; e < weCount; ++e)
        m_spins[e]->setEnabled(v.EditEnabled[e]);
    m_syncing = false;
}

// Prepares the wizard on the first show only; showing the dialog again keeps the page and the
// values. The check boxes are restored before FormShow(), which takes their state as arguments,
// because setting them in code raises no clicked signal that would tell the model.
void TWizardFormatDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (m_shown)
        return;
    m_shown = true;
    m_params->LoadPosition();
    m_params->LoadParams();
    m_model->FormShow(ckbDeviceOnly->isChecked(), ckbPersonalize->isChecked(),
                      ckbRectoVerso->isChecked());
    FieldWizard->SetPage(wpWelcome);
    // Records the start page, so that OnPageChange compares the next move with it.
    m_lastPage = wpWelcome;
    sync();
}

void TWizardFormatDlg::changeEvent(QEvent* Event) {
    QDialog::changeEvent(Event);
    // Saves the check boxes when the dialog loses activation. The m_shown test keeps the
    // unrestored defaults from overwriting the stored values before the first show.
    if (Event->type() == QEvent::ActivationChange && m_shown && !isActiveWindow())
        m_params->SaveParams();
}

// Both the wizard's end button and reject() close the dialog through here, so this one place
// covers saving on every such exit. A dialog that was never shown has nothing restored and saves
// nothing.
void TWizardFormatDlg::done(int Result) {
    // The check boxes are kept for the next run, even when it never lost activation.
    if (m_shown)
        m_params->SaveParams();
    QDialog::done(Result);
}

// Escape and the window's close button arrive here and return mrCancel, the same code EndClick()
// gives for leaving before the summary.
void TWizardFormatDlg::reject() {
    done(mrCancel);
}

// F1 is used up here; other keys go on to QDialog, which handles Escape and Enter.
void TWizardFormatDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowFormatHelp(HelpTopic);
        return;
    }
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::format
