/*
 * Runs the dialog that leads the user to a GS1-128 barcode by one of two routes. Guided pages are
 * built from the tables of TGuidedWizard, while the free mode goes from a list of Application
 * Identifiers to a data page and a summary. The step wizard asks pageChanging for the next page,
 * which nextFrom or backFrom names and FIndex turns into a stack position. Guided input must be
 * copied into FGuided by readGuidedPage before FGuided.Next or FGuided.Example uses it. Both
 * routes leave their result in FComposedText and FComposedData, from which pageShown fills the end
 * page and GetBarcode builds the barcode.
 */
#include "vantu/dialogs/gWizEAN128_dg.h"

#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"
#include "vantu/designer/gStepWizard.h"
#include "vantu/document/gBarCodeData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {

// A page name is at once the widget's object name, the key in FIndex and the routing target, so
// these must match what TGuidedWizard returns. TPFieldFinish, for instance, is also what
// TGuidedWizard::Finished compares with.
const QString kWelcome = QStringLiteral("TPWelcomePage");
const QString kAllAI = QStringLiteral("TPAllAI");
const QString kParam = QStringLiteral("TPAIParam");
const QString kResume = QStringLiteral("TPAIResume");
const QString kFinish = QStringLiteral("TPFieldFinish");
// Kept untranslated because buildGuidedPage compares a combo's start text with it to decide
// whether the box gets a caption.
const QString kSelectSymbology = QStringLiteral("Select symbology");

// Returns the widget with its own type, so that creating and naming fit into one initializer. The
// names matter: fields are found again by findChild, and readGuidedPage uses them as keys in
// FGuided.Field.
template <typename T> T* named(T* Widget, const QString& Name) {
    Widget->setObjectName(Name);
    return Widget;
}

// Translates the text itself, so callers pass the source string and not a translated one.
QLabel* wrapped(const QString& Text, QWidget* Parent) {
    auto* l = new QLabel(TranslateText(Text), Parent);
    l->setWordWrap(true);
    return l;
}

// Gives the memo the system's fixed-width font. A caller that wants another font must set it
// before fitLines, which measures with the font in force.
QPlainTextEdit* memo(QWidget* Parent, const char* Name) {
    auto* m = named(new QPlainTextEdit(Parent), QString::fromLatin1(Name));
    m->setReadOnly(true);
    m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return m;
}

// A memo just tall enough for Lines lines.
void fitLines(QPlainTextEdit* Memo, int Lines) {
    // With both scroll bars off, a line beyond the height could not be seen, so the height has to
    // cover the text, both document margins, both frame edges and 6 spare pixels. With a line
    // spacing of 16, a margin of 4 and a frame of 1, two lines give 32 + 8 + 2 + 6 = 48.
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setFixedHeight(Memo->fontMetrics().lineSpacing() * Lines +
                         2 * static_cast<int>(Memo->document()->documentMargin()) +
                         2 * Memo->frameWidth() + 6);
}

// The options of the pages that offer some: each option's button, caption and fields.
struct TOptionDef {
    // The button name becomes the object name of the radio button. The strings in Fields must
    // equal the names of the page's TGuidedField entries, since buildGuidedPage matches them by
    // text; a field not listed here belongs to no option.
    const char* Button;
    const char* Caption;
    std::vector<const char*> Fields;
};
// The position of an option in its list is the number stored in FGuided.Option. FOptions is filled
// in the order in which the page's fields first mention an option, so the lists here must follow
// the field order of TGuidedWizard or a click would enable the wrong fields.
const QMap<QString, std::vector<TOptionDef>>& optionPages() {
    static const QMap<QString, std::vector<TOptionDef>> pages = {
        {"TPPatientsIdentity",
         {{"rbPIpro", "Global Service Relation Number (GSRN):", {"edGSRNPatients"}},
          {"rbPIassist",
           "Assisted Mode",
           {"edEANorgPI", "edHCodePI", "edServCodePI", "edResHospiPI"}}}},
        {"TPHomoLogisticUnit",
         {{"rbGTINHomoLog", "GTIN:", {"edGTINHomoLog"}},
          {"rbGTINHomoLog2",
           "GTIN of the trade items contained:",
           {"edGTINHomoLog2", "edCountTradeItemsHomoLog"}}}},
        {"TPChemicalPackageContainer",
         {{"rbChemPackCont1", "SSCC Code:", {"edSSCCChemPackCont"}},
          {"rbChemPackCont2", "GTIN:", {"edGTINChemPackCont"}}}},
        {"TPLogistic/Transport",
         {{"rbSSCC", "Unique worldwide identification of a logistic unit", {"edSSCCNumberLT"}},
          {"rbConsignment", "Consignment number", {"edConsignmentNumber"}},
          {"RadioButton1", "Shipment identification number", {"edShipmentIdNumber"}}}},
        {"TPBooksSerialP",
         {{"rbBook", "Book:", {"edISBN"}}, {"rbSerialP", "Serial Publication:", {"edISSN"}}}},
        {"TPTradeItems",
         {{"rbTradeItPro", "Global Trade Item Number (GTIN):", {"edGTINTradeIt"}},
          {"rbTradeItAssist",
           "Assisted Mode",
           {"edTradeItPackIndic", "edTradeItCompPrefix", "edTradeItProdNb"}}}},
        {"TPLogisticUnits",
         {{"RadioButton23", "SSCC Code:", {"edSSCCLogisUnits"}},
          {"RadioButton24",
           "Assisted mode",
           {"edExtLogUnit", "edCompanyLogUnit", "edSerialNbLogUnit"}}}},
        {"TPReturnableAssets",
         {{"rbGRAIpro", "GRAI Code:", {"edGRAIReturnAsset"}},
          {"rbGRAIAssist", "Assisted Mode", {"edCompPrefGRAI", "edSerialNbGRAI"}}}},
    };
    return pages;
}

// Captions of the fields that carry no AI of their own, or whose AI says too little.
QString fieldCaption(const QString& Name) {
    // Takes precedence over the caption made from the AI table. A name missing here yields an
    // empty string, which tells buildGuidedPage to try the field's AI instead.
    static const QMap<QString, const char*> captions = {
        {"edEANorgPI", "EAN organisation:"},
        {"edHCodePI", "Hospital code:"},
        {"edServCodePI", "Service code:"},
        {"edResHospiPI", "Reserved:"},
        {"edConsumerLbl", "EAN 13 code:"},
        {"edTradeItPackIndic", "Indicator digit:"},
        {"edTradeItCompPrefix", "Company prefix:"},
        {"edTradeItProdNb", "Item reference:"},
        {"edExtLogUnit", "Extension digit:"},
        {"edCompanyLogUnit", "Company prefix:"},
        {"edSerialNbLogUnit", "Serial reference:"},
        {"edCompPrefGRAI", "Company prefix and asset type:"},
        {"edSerialNbGRAI", "Serial number:"},
        {"edGLNLocations", "Global Location Number (GLN):"},
        {"edNetWghtVarMesU", "(310n) Net weight (kg):"},
    };
    const auto it = captions.find(Name);
    return it == captions.end() ? QString() : TranslateText(QString::fromLatin1(*it));
}

// For a box that is not editable, Text has to be one of Items, because setCurrentText then selects
// a matching entry and does nothing without one.
struct TComboDef {
    const char* Name;
    QStringList Items;
    QString Text; // shown at start; an editable box keeps what is typed
    bool Editable;
    bool Leading; // above the page's fields
};

// The leading three digits are data, not decoration: AppendMeasure takes the AI from them. The
// items are therefore shown untranslated, and a new one must start with its three digits, as in
// "310 - NET WEIGHT (kg)", which gives 310.
QStringList weightItems() {
    return {"310 - NET WEIGHT (kg)", "320 - NET WEIGHT (lb)", "330 - GROSS WEIGHT (kg)",
            "340 - GROSS WEIGHT (lb)"};
}

QStringList measureItems() {
    // Same format as the weight items, with the AI in the first three characters. Text after them
    // is for the reader.
    static const char* const rows[] = {
        "310 - NET WEIGHT (kg)",  "311 - LENGTH (m)",        "312 - WIDTH (m)",
        "313 - HEIGHT (m)",       "314 - AREA (m2)",         "315 - NET VOLUME (l)",
        "316 - NET VOLUME (m3)",  "320 - NET WEIGHT (lb)",   "321 - LENGTH (i) ",
        "322 - LENGTH (f)",       "323 - LENGTH (y)",        "324 - WIDTH (i)",
        "325 - WIDTH (f)",        "326 - WIDTH (y)",         "327 - HEIGHT (i)",
        "328 - HEIGHT (f)",       "329 - HEIGHT (y)",        "330 - GROSS WEIGHT (kg)",
        "331 - LENGTH (m), log",  "332 - WIDTH (m), log",    "333 - HEIGHT (m), log",
        "334 - AREA (m2), log",   "335 - VOLUME (l), log",   "336 - VOLUME (m3), log",
        "337 - KG PER m2",        "340 - GROSS WEIGHT (lb)", "341 - LENGTH (i), log",
        "342 - LENGTH (f), log",  "343 - LENGTH (y), log",   "344 - WIDTH (i), log",
        "345 - WIDTH (f), log",   "346 - WIDTH (y), log",    "347 - HEIGHT (i), log",
        "348 - HEIGHT (f), log",  "349 - HEIGHT (y), log",   "350 - AREA (i2)",
        "351 - AREA (f2)",        "352 - AREA (y2)",         "353 - AREA (i2), log",
        "354 - AREA (f2), log",   "355 - AREA (y2), log",    "356 - NET WEIGHT (t)",
        "357 - NET VOLUME (oz)",  "360 - NET VOLUME (lb)",   "361 - NET VOLUME (g)",
        "362 - VOLUME (q), log",  "363 - VOLUME (g), log",   "364 - NET VOLUME (i3)",
        "365 - NET VOLUME (f3)",  "366 - NET VOLUME (y3)",   "367 - VOLUME (i3), log",
        "368 - VOLUME (f3), log", "369 - VOLUME (y3), log"};
    QStringList items;
    for (const char* r : rows)
        items << QString::fromLatin1(r);
    return items;
}

// The combo boxes of the guided pages beside their fields.
const QMap<QString, std::vector<TComboDef>>& pageCombos() {
    // Filled once by the lambda on the first call and shared from then on. The keys are page
    // names, and the combo names are what TGuidedField::MeasureCombo refers to.
    static const QMap<QString, std::vector<TComboDef>> combos = [] {
        QMap<QString, std::vector<TComboDef>> c;
        const QStringList weights = weightItems();
        c["TPTradeUnitAdd"] = {{"cbAIChoiceTradeUnits", weights, weights[0], false, false}};
        c["TPHomoLogisticUnitAdd"] = {{"cbAIChoiceHomoLog", weights, weights[0], false, false}};
        c["TPMixLogisticUnitAdd"] = {{"cbAIChoiceMixLog", weights, weights[0], false, false}};
        // Editable with an empty start text, so no measure is preselected, unlike the weight boxes
        // above, which start on their first item.
        c["TPChemicalPackageContainerGTINAdd"] = {
            {"cbMeasChemPackCont", measureItems(), QString(), true, false}};
        c["TPTradeItems"] = {
            {"cbTradeItSymb", {"UCC/EAN 14 (Code 128)"}, kSelectSymbology, true, false}};
        c["TPLogisticUnits"] = {
            {"cbLogUnit", {"UCC/EAN 128 (Code 128)"}, kSelectSymbology, true, false}};
        const QStringList locations = {"410 - SHIP TO LOC",
                                       "411 - BILL TO",
                                       "412 - PURCHASE FROM",
                                       "413 - SHIP FOR LOC",
                                       QString::fromUtf8("414 - LOC N°"),
                                       "415 - PAY TO"};
        // The one leading box: it stands above the page's fields, so the kind of location is
        // chosen before its number is typed.
        c["TPLocations"] = {{"cbLocations", locations, locations[0], false, true}};
        c["TPServiceRelations"] = {{"cbServiceRel",
                                    {"UCC/EAN 128 (Code 128)", "RSS Expanded"},
                                    "UCC/EAN 128 (Code 128)",
                                    false,
                                    false}};
        return c;
    }();
    return combos;
}

// Gives the edit's input limit, which stops overlong typing but checks nothing else; FieldPasses
// does that when the focus leaves. For the kinds with a fixed start, the limit covers both parts:
// Fixed 3 and Max 30 allow 33 characters.
int maxLengthOf(const TFieldCheck& Check) {
    switch (Check.Kind) {
    case TFieldCheck::NumFix:
        return Check.Fixed;
    case TFieldCheck::NumFlou:
    case TFieldCheck::ANFlou:
        return Check.Max;
    case TFieldCheck::FixNFlou:
    case TFieldCheck::FixANFlou:
        return Check.Fixed + Check.Max;
    case TFieldCheck::Date:
        return 6;
    case TFieldCheck::N7CP:
        return 7;
    case TFieldCheck::Indicator:
        return 1;
    // A field without a check still gets a limit, the 30 characters returned below.
    case TFieldCheck::None:
        break;
    }
    return 30;
}

} // namespace

TWizardEAN128Dlg::TWizardEAN128Dlg(TEAN128DataHooks Hooks, QWidget* Parent)
    : QDialog(Parent), FHooks(std::move(Hooks)),
      FPages(named(new QStackedWidget(this), QStringLiteral("WizField"))),
      FWizard(named(new TStepWizard(this), QStringLiteral("FieldWizard"))) {
    setObjectName(QStringLiteral("WizardEAN128Dlg"));
    setWindowTitle(TranslateText(QStringLiteral("EAN/UCC 128 wizard")));
    // The tables ship with the program; a missing one leaves its lists empty.
    QString error;
    // Both tables must be read before the pages are built: captions of guided fields and the rows
    // of the AI list come from FAIRows, and FCountries is handed to WizFrame.
    LoadAIRows(ShippedTablePath(QStringLiteral("System\\DB\\AI.dbf")), FAIRows, error);
    LoadCountryRows(ShippedTablePath(QStringLiteral("System\\DB\\Iso.dbf")), FCountries, error);

    // The position of a page in the stack carries no order of visit, since moves go by name
    // through FIndex. The fixed pages come after the guided ones, which leaves the finish page
    // last in the stack.
    const QStringList guided = TGuidedWizard::PageNames();
    for (const QString& page : guided)
        buildGuidedPage(page);
    buildFixedPages();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addWidget(FWizard);
    FWizard->setNoteBook(FPages);
    // NewPage is a reference, so the page that pageChanging picks replaces the neighbour in the
    // stack that the step wizard would otherwise go to.
    FWizard->OnPageChanging = [this](int Direction, int& NewPage) {
        pageChanging(Direction, NewPage);
    };
    FWizard->OnPageChange = [this](TStepWizard&) { pageShown(); };
    // One button serves both ends: on the last page it accepts the dialog, and before that it
    // rejects it. FFinished keeps which of the two happened.
    FWizard->OnEndClick = [this](TStepWizard& W) {
        FFinished = W.IsLastPage();
        done(FFinished ? QDialog::Accepted : QDialog::Rejected);
    };
    FWizard->OnHelpClick = [](TStepWizard&) { ShowHelpTopic(13010, 0); };
    // Comes last, when the pages exist and the handlers are set.
    FWizard->SetPage(indexOf(kWelcome));
}

TWizardEAN128Dlg::~TWizardEAN128Dlg() = default;

// Returns -1 for a name without a page, which pageChanging treats as a reason to stay and Page
// turns into a null pointer.
int TWizardEAN128Dlg::indexOf(const QString& Name) const {
    return FIndex.value(Name, -1);
}

// Empty while the stack holds no page.
QString TWizardEAN128Dlg::PageName() const {
    return FPages->currentWidget() ? FPages->currentWidget()->objectName() : QString();
}

QWidget* TWizardEAN128Dlg::Page(const QString& Name) const {
    const int i = indexOf(Name);
    return i < 0 ? nullptr : FPages->widget(i);
}

// Builds one guided page in one of three shapes: the welcome text, a choice page with a radio
// button per visible choice, or a data page with a form. The first two return early, so the code
// from the form onwards deals with data pages alone. FGuided supplies the choices and fields, and
// the tables above add the options and combo boxes.
void TWizardEAN128Dlg::buildGuidedPage(const QString& Name) {
    auto* page = named(new QWidget(FPages), Name);
    FIndex[Name] = FPages->addWidget(page);
    auto* box = new QVBoxLayout(page);

    if (Name == kWelcome) {
        auto* title = new QLabel(
            QStringLiteral("<b>%1</b>").arg(TranslateText("Welcome to EAN/UCC 128 Wizard")), page);
        box->addWidget(title);
        box->addWidget(wrapped(QStringLiteral("This wizard will help you through the creation of "
                                              "a EAN/UCC 128 symbology barcode."),
                               page));
        QPlainTextEdit* note = memo(page, "memWelcome");
        // The dialog's own font replaces the fixed-width one, and must do so before fitLines
        // measures the two lines.
        note->setFont(font());
        note->setPlainText(TranslateText(QStringLiteral("This barcode is standard dependant. ")) +
                           QLatin1Char('\n') +
                           TranslateText(QStringLiteral("Please consult help for details.")));
        fitLines(note, 2);
        box->addWidget(note);
        box->addStretch();
        box->addWidget(wrapped(QStringLiteral("To continue, click Next"), page));
        return;
    }

    // The heading: what the choice that leads here says.
    QString heading;
    // Set first so that the search below, which fills an empty heading and nothing else, leaves it
    // alone.
    if (Name == QLatin1String("TPCodifMethod"))
        heading = QStringLiteral("Codification Method");
    // Looks through the choices of the guided pages for one that leads here. When several do, the
    // first caption found wins, because heading is no longer empty after it.
    for (const QString& from : TGuidedWizard::PageNames())
        for (const TGuidedChoice& c : FGuided.VisibleChoices(from))
            if (heading.isEmpty() && c.Target == Name && !c.Caption.isEmpty())
                heading = c.Caption;
    // Reached by pages that no captioned choice leads to, such as those entered from another data
    // page. A name ending in "Add" is then headed as additional data.
    if (heading.isEmpty())
        heading = Name.endsWith(QLatin1String("Add")) ? QStringLiteral("Additional data")
                                                      : QStringLiteral("Data input");
    // The heading is set inside markup, so characters such as & or < in a caption have to be
    // escaped to appear as typed.
    box->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(TranslateText(heading).toHtmlEscaped()), page));

    if (TGuidedWizard::IsChoicePage(Name)) {
        if (Name == QLatin1String("TPCodifMethod"))
            box->addWidget(wrapped(QStringLiteral("Check the codification method:"), page));
        const std::vector<TGuidedChoice> choices = FGuided.VisibleChoices(Name);
        // A page without a stored choice gives 0, so its first button starts checked and Next has
        // a choice to follow.
        const int selected = FGuided.Choice.value(Name);
        for (size_t i = 0; i < choices.size(); ++i) {
            auto* rb = new QRadioButton(TranslateText(choices[i].Caption), page);
            rb->setObjectName(Name == QLatin1String("TPCodifMethod")
                                  ? QStringLiteral("rgMethod%1").arg(i)
                                  : QStringLiteral("%1_%2").arg(Name).arg(i));
            // Carries the index into VisibleChoices that readGuidedPage copies to FGuided.Choice.
            // The property also tells these buttons from the option buttons of data pages, which
            // do not have it.
            rb->setProperty("choice", static_cast<int>(i));
            rb->setChecked(static_cast<int>(i) == selected);
            box->addWidget(rb);
        }
        box->addStretch();
        return;
    }

    auto* form = new QFormLayout;
    box->addLayout(form);
    const auto& options = optionPages();
    // Empty for a page without options; optionOf then gives -1 for its fields and no option button
    // is made.
    const std::vector<TOptionDef> pageOptions = options.value(Name);
    // Marks the options whose button already stands in the form. An option with four fields, as in
    // the assisted mode of TPPatientsIdentity, thus gets one button, above the first of them.
    std::vector<bool> placed(pageOptions.size(), false);
    // Finds the option a field belongs to, or -1 for a field that is open whatever option is
    // selected.
    auto optionOf = [&](const QString& Field) -> int {
        for (size_t o = 0; o < pageOptions.size(); ++o)
            for (const char* f : pageOptions[o].Fields)
                if (Field == QLatin1String(f))
                    return static_cast<int>(o);
        return -1;
    };
    // Creates the box as a child of the page under its table name. It must run once per
    // definition, or two boxes would share a name and write the same key in FGuided.Field.
    auto addCombo = [&](const TComboDef& Def) {
        auto* cb = named(new QComboBox(page), QString::fromLatin1(Def.Name));
        cb->setEditable(Def.Editable);
        cb->addItems(Def.Items);
        if (Def.Editable) {
            // Adding items selects the first one, and dropping that selection empties the edit
            // text, so the start text has to be set afterwards.
            cb->setCurrentIndex(-1);
            cb->setEditText(Def.Text);
        } else
            cb->setCurrentText(Def.Text);
        return cb;
    };
    const std::vector<TComboDef> combos = pageCombos().value(Name);
    for (const TComboDef& c : combos)
        if (c.Leading)
            form->addRow(addCombo(c));

    // Follows the order in which TGuidedWizard appends the elements, so the form reads in the same
    // order as the barcode's data.
    for (const TGuidedField& f : FGuided.Fields(Name)) {
        const int option = optionOf(f.Name);
        if (option >= 0 && !placed[static_cast<size_t>(option)]) {
            placed[static_cast<size_t>(option)] = true;
            const TOptionDef& def = pageOptions[static_cast<size_t>(option)];
            auto* rb = named(new QRadioButton(TranslateText(QString::fromUtf8(def.Caption)), page),
                             QString::fromLatin1(def.Button));
            QStringList fields;
            for (const char* field : def.Fields)
                fields << QString::fromLatin1(field);
            // The index this entry gets must equal option, since selectOption looks the option up
            // by position.
            FOptions[Name].emplace_back(rb, fields);
            form->addRow(rb);
            // The clicked signal comes from the user and not from setChecked, so selectOption can
            // set the buttons without being called again through this connection.
            connect(rb, &QRadioButton::clicked, this,
                    [this, Name, option] { selectOption(Name, option); });
        }
        auto* edit = named(new QLineEdit(page), f.Name);
        edit->setMaxLength(maxLengthOf(f.Check));
        // The check is stored by widget for eventFilter, which looks it up when the field loses
        // the focus. The filter installed on the next line is what brings that event to the
        // dialog.
        FChecks[edit] = f.Check;
        edit->installEventFilter(this);
        QString caption = fieldCaption(f.Name);
        if (caption.isEmpty() && !f.AI.isEmpty()) {
            // Stays empty when the AI table is missing or lacks the AI, and the caption then shows
            // the number without a description. With AI 01 and a code of GTIN, the caption reads
            // "(01) GTIN :".
            QString code;
            for (const TAIRow& r : FAIRows)
                if (r.AI == f.AI)
                    code = TranslateText(r.Code);
            caption = QStringLiteral("(%1) %2 :").arg(f.AI, code);
        }
        // The widget that goes into the form: the edit itself, or for a measure a row that holds
        // the combo box and the edit.
        QWidget* field = edit;
        if (!f.MeasureCombo.isEmpty()) {
            auto* row = new QWidget(page);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            for (const TComboDef& c : combos)
                if (f.MeasureCombo == QLatin1String(c.Name))
                    h->addWidget(addCombo(c), 1);
            // The row's layout makes the edit a child of the row. It is still found from the page,
            // because findChild and findChildren search nested widgets too.
            h->addWidget(edit);
            field = row;
            // Replaces whatever caption was found before, since the AI of a measure depends on the
            // item chosen in the box.
            caption = TranslateText(QStringLiteral("Measure :"));
        }
        // An option's only field stands under its button without a caption of its own.
        if (option >= 0 && pageOptions[static_cast<size_t>(option)].Fields.size() == 1)
            form->addRow(field);
        else if (caption.isEmpty())
            form->addRow(field);
        else
            form->addRow(caption, field);
    }
    // The remaining boxes (symbology choices) below the fields; measure boxes stand in their
    // field's row.
    for (const TComboDef& c : combos) {
        // True when some field of the page names this box as its measure. Such a box was already
        // created in the field's row, and a leading one above the fields, so both are skipped.
        bool measure = false;
        for (const TGuidedField& f : FGuided.Fields(Name))
            measure = measure || f.MeasureCombo == QLatin1String(c.Name);
        if (c.Leading || measure)
            continue;
        QComboBox* cb = addCombo(c);
        if (c.Text == kSelectSymbology)
            form->addRow(TranslateText(kSelectSymbology), cb);
        else
            form->addRow(cb);
    }
    // These six edits are not in the field table of the wizard. They are named edChemSuppSegment1
    // to edChemSuppSegment6, get no entry in FChecks and no event filter, and so can be left with
    // whatever text they hold.
    if (Name == QLatin1String("TPChemicalSupplierSegmentLabel")) {
        int i = 1;
        for (const char* caption :
             {"Electronic manifest number (Ship notice/manifest):",
              "Customer-assigned item identification (Part number):", "Quantity:",
              "Order reference number (Customer P.O.):",
              "Customer-specified package identification:",
              "Customer-specified supplier/manufacturer identification code:"}) {
            auto* edit = named(new QLineEdit(page), QStringLiteral("edChemSuppSegment%1").arg(i++));
            form->addRow(wrapped(QString::fromLatin1(caption), page));
            form->addRow(edit);
        }
    }
    // The identification keys show their element string as it is typed.
    if (const QString memoName = TGuidedWizard::ExampleMemoName(Name); !memoName.isEmpty()) {
        QPlainTextEdit* example = memo(page, memoName.toLatin1().constData());
        fitLines(example, 2);
        form->addRow(example);
        // Connected after the form is complete, so that every field is covered. textChanged also
        // fires when code changes the text, so the example follows when selectOption clears a
        // field.
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            connect(e, &QLineEdit::textChanged, this, [this, Name] { refreshExample(Name); });
        for (QComboBox* c : page->findChildren<QComboBox*>())
            connect(c, &QComboBox::currentTextChanged, this,
                    [this, Name] { refreshExample(Name); });
    }
    // Needs the buttons and edits to exist, and leaves the first option's fields open and the
    // others disabled.
    if (!pageOptions.empty())
        selectOption(Name, 0);
    // Fills the memo of pages without options as well; on a page without an example memo it
    // returns without effect.
    refreshExample(Name);
    box->addStretch();
}

void TWizardEAN128Dlg::refreshExample(const QString& Page) {
    // The parameter hides the method of the same name, hence the explicit this.
    QWidget* page = this->Page(Page);
    const QString memoName = TGuidedWizard::ExampleMemoName(Page);
    auto* example =
        page && !memoName.isEmpty() ? page->findChild<QPlainTextEdit*>(memoName) : nullptr;
    if (!example)
        return;
    // Example works from FGuided.Field, so the current input has to be copied there first.
    readGuidedPage(Page);
    // The example ends with its length, and the words added here complete that line.
    example->setPlainText(FGuided.Example(Page) +
                          TranslateText(QStringLiteral(" numerical characters")));
}

// Opens the fields of one option and closes those of the others. Option is an index into both
// FOptions[Page] and the page's list in optionPages.
void TWizardEAN128Dlg::selectOption(const QString& Page, int Option) {
    const auto& options = FOptions[Page];
    QWidget* page = this->Page(Page);
    for (size_t o = 0; o < options.size(); ++o) {
        const bool on = static_cast<int>(o) == Option;
        {
            // Keeps the change of state from being signalled, as the buttons are only being
            // brought into line with Option.
            const QSignalBlocker quiet(options[o].first);
            options[o].first->setChecked(on);
        }
        for (const QString& field : options[o].second) {
            auto* edit = page ? page->findChild<QLineEdit*>(field) : nullptr;
            if (!edit)
                continue;
            // A disabled edit is also exempt from the focus check in eventFilter. Clearing it
            // keeps a value typed under the other option from being read into FGuided.
            edit->setEnabled(on);
            if (!on)
                edit->clear();
        }
    }
    // Set after the fields are cleared. The clearing already refreshes the example through
    // textChanged, with the former option still stored, so the refresh below is the one that shows
    // the new state.
    FGuided.Option[Page] = Option;
    refreshExample(Page);
}

// Builds the AI list, the data page, the summary and the finish page, which is added last. The
// lambdas here keep the list, the frame and the summary in step with FCurrent and FComposition.
void TWizardEAN128Dlg::buildFixedPages() {
    // The AI list.
    auto* page = named(new QWidget(FPages), kAllAI);
    FIndex[kAllAI] = FPages->addWidget(page);
    auto* box = new QVBoxLayout(page);
    box->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>")
                       .arg(TranslateText(QStringLiteral("Free mode by Application Identifier"))),
                   page));
    box->addWidget(wrapped(QStringLiteral("Select your Application Identifier in the list and "
                                          "click on the 'Next' button to construct your barcode"),
                           page));
    box->addWidget(wrapped(QStringLiteral("Select an Application Identifier in the list :"), page));
    // Row r of the grid shows FAIRows[r], and candidate uses the current row as an index into that
    // table. The rows must therefore stay in table order; sorting the grid would select the wrong
    // AI.
    dxDBGrid = named(new QTableWidget(static_cast<int>(FAIRows.size()), 4, page),
                     QStringLiteral("dxDBGrid"));
    dxDBGrid->setHorizontalHeaderLabels({QStringLiteral("AI"), TranslateText("Code"),
                                         TranslateText(QString::fromUtf8("Libellé")),
                                         TranslateText("Format")});
    dxDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxDBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    dxDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDBGrid->setAlternatingRowColors(true);
    dxDBGrid->verticalHeader()->hide();
    dxDBGrid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < static_cast<int>(FAIRows.size()); ++r) {
        const TAIRow& row = FAIRows[static_cast<size_t>(r)];
        // Translations go into the cells alone. The entries of the composition keep the source
        // strings and are translated again when shown.
        const QString cells[] = {row.AI, TranslateText(row.Code), TranslateText(row.Libelle),
                                 row.FormatDesc};
        for (int c = 0; c < 4; ++c)
            dxDBGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    dxDBGrid->resizeColumnsToContents();
    box->addWidget(dxDBGrid, 1);
    memExemple = memo(page, "memExemple");
    fitLines(memExemple, 2);
    box->addWidget(memExemple);
    // The page test holds back the setCurrentCell call below, which runs before the radio buttons
    // used by candidate exist. It also means that code moving to this page from elsewhere must
    // call candidate itself.
    connect(dxDBGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (PageName() == kAllAI)
            candidate();
    });
    // Selects a row from the start, so that candidate finds one when the page is first entered.
    if (!FAIRows.empty())
        dxDBGrid->setCurrentCell(0, 0);

    // One entry's data.
    page = named(new QWidget(FPages), kParam);
    FIndex[kParam] = FPages->addWidget(page);
    box = new QVBoxLayout(page);
    box->addWidget(new QLabel(
        QStringLiteral("<b>%1</b>").arg(TranslateText(QStringLiteral("Data input"))), page));
    box->addWidget(wrapped(QStringLiteral("You can use a fixed data or a variable data"), page));
    lblAI = named(new QLabel(page), QStringLiteral("lblAI"));
    lblAI->setWordWrap(true);
    box->addWidget(lblAI);
    auto* kinds = new QHBoxLayout;
    rbFix = named(new QRadioButton(TranslateText(QStringLiteral("Fixed Data")), page),
                  QStringLiteral("rbFix"));
    rbVar = named(new QRadioButton(TranslateText(QStringLiteral("Variable Data")), page),
                  QStringLiteral("rbVar"));
    rbFix->setChecked(true);
    kinds->addWidget(rbFix);
    kinds->addWidget(rbVar);
    kinds->addStretch();
    box->addLayout(kinds);
    chkCheckDigit = named(
        new QCheckBox(TranslateText(QStringLiteral("Automatic Check Digit Calculation")), page),
        QStringLiteral("chkCheckDigit"));
    box->addWidget(chkCheckDigit);
    WizFrame = new TWizFrame(FCountries, FHooks.Variables, page);
    box->addWidget(WizFrame, 1);
    memExemplep2 = memo(page, "memExemplep2");
    fitLines(memExemplep2, 2);
    box->addWidget(memExemplep2);
    // The frame is created before the memo that stands under it, so it gets these controls in a
    // separate call.
    WizFrame->SetPageControls(rbVar, chkCheckDigit, memExemplep2);
    for (QRadioButton* rb : {rbFix, rbVar})
        connect(rb, &QRadioButton::clicked, this, [this] {
            // The frame's present content is fetched before the kind is switched; calling Init
            // with the older FCurrent would lose what the user has typed.
            FCurrent = WizFrame->Current();
            FCurrent.IsVariable = rbVar->isChecked();
            WizFrame->Init(FCurrent);
        });
    connect(chkCheckDigit, &QCheckBox::clicked, this, [this] { WizFrame->CheckDigitChanged(); });

    // The composition.
    page = named(new QWidget(FPages), kResume);
    FIndex[kResume] = FPages->addWidget(page);
    box = new QVBoxLayout(page);
    box->addWidget(new QLabel(
        QStringLiteral("<b>%1</b>").arg(TranslateText(QStringLiteral("Compostion modification"))),
        page));
    box->addWidget(wrapped(QStringLiteral("You can modify the composition of your EAN/UCC 128 , "
                                          "adding, modifying, or deleting a Application "
                                          "Identifier"),
                           page));
    box->addWidget(wrapped(QStringLiteral("EAN/UCC 128 composition :"), page));
    memData = memo(page, "memData");
    memData->setMinimumHeight(memData->fontMetrics().lineSpacing() * 3);
    box->addWidget(memData);
    auto* recap = new QHBoxLayout;
    lbRecap = named(new QListWidget(page), QStringLiteral("lbRecap"));
    // Striped lines as in the AI list.
    lbRecap->setAlternatingRowColors(true);
    QPalette stripes = lbRecap->palette();
    stripes.setColor(QPalette::Base, QColor(0xE2, 0xEE, 0xF1));
    stripes.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF5, 0xF4));
    lbRecap->setPalette(stripes);
    recap->addWidget(lbRecap, 1);
    auto* buttons = new QVBoxLayout;
    btnAdd = named(new QPushButton(TranslateText(QStringLiteral("Add")), page),
                   QStringLiteral("btnAdd"));
    btnModify = named(new QPushButton(TranslateText(QStringLiteral("Modify")), page),
                      QStringLiteral("btnModify"));
    btnDel = named(new QPushButton(TranslateText(QStringLiteral("Delete")), page),
                   QStringLiteral("btnDel"));
    for (QPushButton* b : {btnAdd, btnModify, btnDel})
        buttons->addWidget(b);
    buttons->addStretch();
    recap->addLayout(buttons);
    box->addLayout(recap, 1);
    // Modify and Delete act on a row of the summary, so they stay disabled until one is current.
    // The row is -1 when there is none.
    btnModify->setEnabled(false);
    btnDel->setEnabled(false);
    connect(lbRecap, &QListWidget::currentRowChanged, this, [this](int Row) {
        btnModify->setEnabled(Row >= 0);
        btnDel->setEnabled(Row >= 0);
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        // Makes Back on the AI list return to the summary once, instead of going back through the
        // guided pages.
        FReturnToSummary = true;
        FWizard->SetPage(indexOf(kAllAI));
        // The current row of the grid may not change on this way in, so no signal would come. The
        // row must still be judged anew, because its AI may have been added or deleted since.
        candidate();
    });
    // Jumps to the data page without enterParam, so the frame, the label and the radio buttons are
    // set up here. FModifyMode makes the following Next update the entry instead of appending one.
    connect(btnModify, &QPushButton::clicked, this, [this] {
        FModifyMode = true;
        FAddMode = false;
        // Rows of the summary and entries of the composition correspond one to one, as
        // refreshSummary adds a line per entry in order.
        const int row = lbRecap->currentRow();
        if (row < 0 || row >= FComposition.Count())
            return;
        // A copy: the composition changes when the data page is left with Next, and Back drops the
        // edit.
        FCurrent = FComposition.Entries()[static_cast<size_t>(row)];
        FWizard->SetPage(indexOf(kParam));
        WizFrame->Init(FCurrent);
        lblAI->setText(TEAN128Composition::EntryCaption(FCurrent));
        rbFix->setChecked(!FCurrent.IsVariable);
        rbVar->setChecked(FCurrent.IsVariable);
    });
    // The list is rebuilt when Delete reports that an entry was removed.
    connect(btnDel, &QPushButton::clicked, this, [this] {
        if (FComposition.Delete(lbRecap->currentRow()))
            refreshSummary();
    });

    // The end.
    page = named(new QWidget(FPages), kFinish);
    FIndex[kFinish] = FPages->addWidget(page);
    box = new QVBoxLayout(page);
    box->addWidget(new QLabel(QStringLiteral("<b>%1</b>")
                                  .arg(TranslateText(QStringLiteral(
                                      "EAN/UCC 128 wizard has been successfully completed"))),
                              page));
    box->addWidget(wrapped(QStringLiteral("To close the wizard, click Finish"), page));
    EndMemo = memo(page, "EndMemo");
    box->addWidget(EndMemo, 1);
}

// Prepares FCurrent for the row selected in the AI list and settles what Next will do with it. An
// AI that can be added starts empty in add mode, one already in the composition is opened for
// modification with its stored data, and one refused for another reason blocks Next.
void TWizardEAN128Dlg::candidate() {
    const int r = dxDBGrid->currentRow();
    if (r < 0 || r >= static_cast<int>(FAIRows.size()))
        return;
    const TAIRow& row = FAIRows[static_cast<size_t>(r)];
    // Starts from an empty part, so no data of the row selected before carries over.
    FCurrent = TCodePart{};
    FCurrent.AI = row.AI;
    FCurrent.Code = row.Code;
    FCurrent.Libelle = row.Libelle;
    FCurrent.MinLength = row.FormatMin;
    FCurrent.MaxLength = row.FormatMax;
    FCurrent.IsNumeric = row.IsNumeric;
    FCurrent.IsFixed = row.IsFixed;
    FCurrent.EntryPanel = row.EntryPanel;
    FModifyMode = false;
    QString message;
    if (FComposition.CanAddAI(row.AI, message)) {
        FBlocked = false;
        FAddMode = true;
        rbFix->setChecked(true);
    } else if (const int i = FComposition.IndexOfAI(row.AI); i >= 0) {
        const TCodePart& stored = FComposition.Entries()[static_cast<size_t>(i)];
        // Takes over what the user entered, while the limits and format set above remain those of
        // the AI table.
        FCurrent.ElementText = stored.ElementText;
        FCurrent.AutoCheckDigit = stored.AutoCheckDigit;
        FCurrent.IsVariable = stored.IsVariable;
        FCurrent.VariableName = stored.VariableName;
        rbVar->setChecked(stored.IsVariable);
        rbFix->setChecked(!stored.IsVariable);
        FModifyMode = true;
        FAddMode = false;
        FBlocked = false;
    } else {
        // The refusal is only noted here, so the user can move through the list undisturbed;
        // nextFrom shows the message when Next is pressed.
        FBlocked = true;
        FBlockedMessage = message;
    }
    // The first line gives the kind of length and the second the maximum. A fixed numeric AI with
    // FormatMax 14 shows "Fixed data length" above 14 and "numerical characters".
    memExemple->setPlainText(TranslateText(row.IsFixed ? QStringLiteral("Fixed data length")
                                                       : QStringLiteral("Variable data length")) +
                             QLatin1Char('\n') + QString::number(row.FormatMax) + QLatin1Char(' ') +
                             TranslateText(row.IsNumeric
                                               ? QStringLiteral(" numerical characters")
                                               : QStringLiteral(" alphanumerical characters")));
}

// Readies the data page for FCurrent before it is shown. nextFrom calls it on leaving the AI list.
void TWizardEAN128Dlg::enterParam() {
    lblAI->setText(
        QStringLiteral("(%1) %2 %3")
            .arg(FCurrent.AI, TranslateText(FCurrent.Code), TranslateText(FCurrent.Libelle)));
    // Without variables to pick from, the entry is forced to fixed data. This has to happen before
    // Init, which sets the frame up from FCurrent.
    rbVar->setEnabled(WizFrame->HasVariables());
    if (!rbVar->isEnabled()) {
        rbFix->setChecked(true);
        FCurrent.IsVariable = false;
    }
    WizFrame->Init(FCurrent);
}

// Stores FCurrent according to the mode that candidate, the Modify button or backFrom has set. The
// mode is cleared afterwards, so the same entry cannot be appended a second time by a repeated
// call.
void TWizardEAN128Dlg::addOrUpdateEntry() {
    if (FAddMode) {
        FComposition.Append(FCurrent);
        FAddMode = false;
    } else if (FModifyMode) {
        FComposition.Update(FCurrent);
        FModifyMode = false;
    }
    refreshSummary();
}

void TWizardEAN128Dlg::refreshSummary() {
    memData->setPlainText(FComposition.ComposeText());
    lbRecap->clear();
    for (const TCodePart& e : FComposition.Entries()) {
        // The translation is done on a copy, leaving the stored entry with its source strings.
        TCodePart shown = e;
        shown.Code = TranslateText(e.Code);
        shown.Libelle = TranslateText(e.Libelle);
        lbRecap->addItem(TEAN128Composition::EntryCaption(shown));
    }
    lbRecap->setCurrentRow(-1);
    // Set explicitly because no row signal comes when the current row was already -1.
    btnModify->setEnabled(false);
    btnDel->setEnabled(false);
}

// Copies the widgets of a page into FGuided, keyed by object name. The text is taken as typed;
// TGuidedWizard trims it when it reads a value.
void TWizardEAN128Dlg::readGuidedPage(const QString& Page) {
    QWidget* page = this->Page(Page);
    if (!page)
        return;
    for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
        // An editable combo box's own line edit has no name of ours.
        if (!e->objectName().isEmpty())
            FGuided.Field[e->objectName()] = e->text();
    }
    // Fields and combo boxes share the one map, so their names must not clash. The text stored for
    // a measure box is the whole item, from which the AI is cut later.
    for (QComboBox* c : page->findChildren<QComboBox*>())
        FGuided.Field[c->objectName()] = c->currentText();
    // Option buttons have no "choice" property and are passed over here; selectOption records them
    // in FGuided.Option.
    for (QRadioButton* rb : page->findChildren<QRadioButton*>())
        if (rb->isChecked() && rb->property("choice").isValid())
            FGuided.Choice[Page] = rb->property("choice").toInt();
}

// Does the work of leaving a page forwards and returns the name of the page to show. Returning the
// same name means the dialog stays. The pages of the free mode are handled here, and the rest are
// left to FGuided.Next.
QString TWizardEAN128Dlg::nextFrom(const QString& Page) {
    if (Page == kAllAI) {
        if (FBlocked) {
            messages().ShowMessage(FBlockedMessage);
            return Page;
        }
        // Must run before the data page appears, as it loads FCurrent into the frame.
        enterParam();
        return kParam;
    }
    if (Page == kParam) {
        QString message;
        if (!WizFrame->Validate(message)) {
            messages().ShowMessage(message);
            return Page;
        }
        // Taken over after validation, so the composition receives no entry that Validate turned
        // down.
        FCurrent = WizFrame->Current();
        addOrUpdateEntry();
        return kResume;
    }
    if (Page == kResume) {
        QString message;
        if (!FComposition.CheckComposition(message)) {
            // A refusal can come without a message; the page then stays without a message box.
            if (!message.isEmpty())
                messages().ShowMessage(message);
            return Page;
        }
        // The result is fixed at this moment. Back from the finish page clears it, and passing
        // here again composes it anew.
        FComposedText = FComposition.ComposeText();
        FComposedData = FComposition.ComposeData();
        return kFinish;
    }
    if (Page == kFinish)
        return Page;

    // Next checks and appends what is in FGuided, so the page's input has to be there first.
    readGuidedPage(Page);
    const QString target = FGuided.Next();
    if (target == Page) {
        // Next stayed on the page, so the focus goes to the field that stopped it. When no failing
        // field is named, the focus stays where it is.
        const QString failing = FGuided.FailingField();
        if (QWidget* page = this->Page(Page); page && !failing.isEmpty())
            if (auto* edit = page->findChild<QLineEdit*>(failing))
                edit->setFocus();
        return Page;
    }
    // The list's own signal is ignored while another page is shown, so the selected row is judged
    // here before the list appears.
    if (target == kAllAI)
        candidate();
    if (target == kFinish) {
        FComposedText = FGuided.Composition().Text();
        FComposedData = FGuided.Composition().Data();
    }
    return target;
}

// Counterpart of nextFrom for Back. The free mode's way back is spelled out here, while guided
// pages follow the history that FGuided keeps.
QString TWizardEAN128Dlg::backFrom(const QString& Page) {
    if (Page == kAllAI && FReturnToSummary) {
        // Used up at once, so a later Back from the list goes to the guided pages again.
        FReturnToSummary = false;
        return kResume;
    }
    if (Page == kParam)
        return kAllAI;
    if (Page == kResume) {
        // The entry is already in the composition, so the following Next has to go through Update;
        // add mode would append it twice.
        FModifyMode = true;
        FAddMode = false;
        WizFrame->Init(FCurrent);
        return kParam;
    }
    if (Page == kFinish) {
        // The composed strings belong to the finish page and are refilled when it is reached
        // again. Left in place, they would still yield a barcode from GetBarcode.
        FComposedText.clear();
        FComposedData.clear();
        EndMemo->clear();
        // The free mode came through the AI list; the guided pages recorded the way here.
        if (FGuided.Page() != kFinish)
            return kResume;
    }
    return FGuided.Back();
}

// Direction 0 is Next and other values are Back. The target is worked out by name, and side
// effects such as storing an entry happen during that call.
void TWizardEAN128Dlg::pageChanging(int Direction, int& NewPage) {
    const QString page = PageName();
    const QString target = Direction == 0 ? nextFrom(page) : backFrom(page);
    const int index = indexOf(target);
    // A name without a page keeps the current one, which also covers a refused step, since that
    // returns the current page's own name.
    NewPage = index >= 0 ? index : FPages->currentIndex();
}

// Acts on the finish page alone; the other pages are prepared before the move to them.
void TWizardEAN128Dlg::pageShown() {
    if (PageName() != kFinish)
        return;
    // Made from the same inputs as in GetBarcode, so the symbology named here is the one the
    // barcode gets.
    const TEAN128Result r =
        MakeEAN128Result(FComposition, FGuided.Symbology(), FComposedText, FComposedData);
    // Four parts on separate lines: a label, the composed text, a second label and the symbology's
    // name.
    EndMemo->setPlainText(QStringList{TranslateText(QStringLiteral("Data :")), FComposedText,
                                      TranslateText(QStringLiteral("Symbology :")),
                                      SymbologyName(r.Symbology)}
                              .join(QLatin1Char('\n')));
}

bool TWizardEAN128Dlg::eventFilter(QObject* Watched, QEvent* Event) {
    // A guided field that fails its check keeps the focus, without a message.
    if (Event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QLineEdit*>(Watched);
        const auto reason = static_cast<QFocusEvent*>(Event)->reason();
        // Focus lost to another window or to a popup is let go, or the field would fight for it
        // while the user switches programs or opens a menu. Disabled fields are exempt because
        // selectOption has emptied them.
        if (edit && edit->isEnabled() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            // Edits without an entry, such as those added by hand on the segment label page, can
            // be left freely. The text is trimmed as TGuidedWizard does, so both judge the same
            // value; an empty field passes.
            const auto check = FChecks.constFind(edit);
            if (check != FChecks.constEnd() && !FieldPasses(*check, edit->text().trimmed()))
                edit->setFocus();
        }
    }
    // The event is passed on in either case, so the edit still carries out its own focus handling.
    return QDialog::eventFilter(Watched, Event);
}

// Builds the barcode from the strings composed on the way to the finish page, and hands its
// ownership to the caller. Without a result, for instance when the wizard was left before that
// page, it returns null, which the caller must expect.
std::unique_ptr<document::TBarCodeData> TWizardEAN128Dlg::GetBarcode() {
    const TEAN128Result r =
        MakeEAN128Result(FComposition, FGuided.Symbology(), FComposedText, FComposedData);
    if (r.IsEmpty())
        return nullptr;
    auto barcode = document::TBarCodeData::CreateAt(0, 0);
    // The number in the result serves directly as the enum value, for example 27 for GS1-128, so
    // the two numberings have to agree.
    barcode->SetBarcodeType(static_cast<TBarcodeEnum>(r.Symbology));
    barcode->UseVisualText = false;
    // With variable data, the hook creates the formula and returns the field name that links the
    // barcode to it. When no hook was given, the name stays unset.
    if (!r.Formula.isEmpty() && FHooks.CreateFormula)
        barcode->DynamicsFieldName = FHooks.CreateFormula(r.Formula);
    barcode->SetBCText(r.BCText);
    // A formula's argument list is no data the symbology takes; the variable replaces it when
    // printed.
    if (!r.Formula.isEmpty())
        barcode->BCText = r.BCText;
    barcode->SetBarHeight(20);
    barcode->Ratio.SetNarrowBar(5);
    barcode->Ratio.SetWideRatio(3.0);
    barcode->ShowReadableText = true;
    barcode->VisualText = r.VisualText;
    // Called last, once the text, the dimensions and the directly assigned fields are in place.
    barcode->Notify();
    return barcode;
}

} // namespace vantu::dialogs
