/*
 * Connects a barcode dialog's controls to the object being edited, with one manager per symbology
 * behind a main manager. Values go from the observer into control wrappers through FillValues,
 * onto the screen through ShowValues, and back into the observer through WriteControl. Symbology
 * managers hold no observer: they reach the main manager's through Obs() and share its form, so
 * several of them wrap the same combo with different meanings. A change of symbology switches
 * Active, and the new manager then lays out the options for itself. The validity checks read the
 * controls, not the observer.
 */
#include "vantu/dialogs/gBarcode2dControls_Mg.h"

#include "common/zUtils.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/DelphiFormat.h"

namespace vantu::dialogs {

using namespace vantu::document;

namespace {

struct TNameId {
    uint8_t Id;
    const char* Name;
};

// The switches and the FillValues and showList calls below use these ids as plain numbers, so an
// id changed here must be changed there too. No entry may use 0, which GetControlId returns for an
// unknown name.
constexpr TNameId k2DNames[] = {
    {6, "TabOption"},           {8, "BtnOk"},
    {9, "BtnCancel"},           {10, "BtnApply"},
    {102, "lblBCcolor"},        {111, "lblSymbology"},
    {112, "lblData"},           {135, "cbSymbology"},
    {139, "acBarCodeColor"},    {144, "pcBarcode2D"},
    {145, "tabSymbology"},      {146, "lblXModule"},
    {147, "lblYmodule"},        {148, "spXmodule"},
    {149, "tabOptions"},        {150, "memoData"},
    {151, "lpDimension"},       {152, "spYmodule"},
    {153, "lpDisplay"},         {154, "lpConstruction"},
    {155, "cbColumns"},         {156, "cbRows"},
    {157, "lblColumns"},        {158, "lblRows"},
    {159, "lblSecuErrorRatio"}, {160, "lblCharSecu"},
    {161, "cbSecuErrorRatio"},  {162, "cbCharSecu"},
    {163, "lblClass"},          {164, "lblCountryCode"},
    {165, "lblZipCode"},        {166, "edClass"},
    {167, "edCountryCode"},     {168, "edZipCode"},
    {169, "lblDefineHeight"},   {170, "lblDefineWidth"},
};

// Serves both to fill the lists and to recognise the entry again in comboNumber, so the two texts
// agree in any language.
QString autoText() {
    return TranslateText(QStringLiteral("<Auto>"));
}

QStringList constructionItems() {
    QStringList items{autoText()};
    // 1 and 2 have no entry. A held "2" is therefore not found by showList, which selects "<Auto>"
    // instead and marks the box changed.
    for (int i = 3; i <= 90; ++i)
        items << QString::number(i);
    return items;
}

QString numberText(int32_t V) {
    // The observer keeps "automatic" as 0; comboNumber turns the text back into 0 on the way in.
    return V == 0 ? autoText() : QString::number(V);
}

} // namespace

// ---- main manager ----

TBarcode2DControls_Mg::TBarcode2DControls_Mg(IDlgForm* Form,
                                             std::unique_ptr<TDlgObserver_Ge> Observer)
    : TControls_Mg_Ge(Form, std::move(Observer)) {
    // The slots are indexed by enum value and must be filled before ManagerOf can pick Active.
    // Each manager keeps a pointer to this object, so it must stay at its address while they live.
    Symbologies[bc2d_DATAMATRIX] = std::make_unique<TDataMatrixControls_Mg>(*this);
    Symbologies[bc2d_CODE16K] = std::make_unique<TCode16KControls_Mg>(*this);
    Symbologies[bc2d_PDF417] = std::make_unique<TPDF417Controls_Mg>(*this);
    Symbologies[bc2d_PDF417truncated] = std::make_unique<TPDF417TruncatedControls_Mg>(*this);
    Symbologies[bc2d_MAXICODE] = std::make_unique<TMaxicodeControls_Mg>(*this);
    Active = ManagerOf(Obs().BarcodeType);
}

TBarcode2DControls_Mg::TBarcode2DControls_Mg(TBarcode2DControls_Mg* Main)
    : TControls_Mg_Ge(Main->Form, nullptr), Main_(Main) {}

TBarcode2DControls_Mg::~TBarcode2DControls_Mg() = default;

TDlgBarCode2DObs& TBarcode2DControls_Mg::Obs() const {
    const TBarcode2DControls_Mg& m = Main_ ? *Main_ : *this;
    // The cast is unchecked, so the observer given to the public constructor must be a
    // TDlgBarCode2DObs.
    return static_cast<TDlgBarCode2DObs&>(*m.Observer);
}

TBarcode2DSymbologyControls_Mg* TBarcode2DControls_Mg::ManagerOf(TBarcode2DEnum Kind) const {
    const TBarcode2DControls_Mg& m = Main_ ? *Main_ : *this;
    // A kind beyond bc2d_MAXICODE gets the manager in slot 0, so Active, which is used without a
    // null test, still points to one.
    return Kind <= bc2d_MAXICODE ? m.Symbologies[Kind].get() : m.Symbologies[0].get();
}

void TBarcode2DControls_Mg::wrap(const char* Name) {
    const QString name = QString::fromLatin1(Name);
    // Each manager adds to its own Controls, so one dialog control can have several wrappers, each
    // holding the value its symbology gives it.
    Controls.Add(CreateBarcode2DComp(Ctl(name), GetControlId(name)));
}

QString TBarcode2DControls_Mg::textOf(const char* Name) const {
    TDlgControl* c = ctl(Name);
    return c ? c->Text() : QString();
}

int32_t TBarcode2DControls_Mg::moduleOf(const char* Name) const {
    TDlgControl* c = ctl(Name);
    return c ? TBarcode2DSymbologyControls_Mg::ModuleValue(c->FloatValue()) : 0;
}

void TBarcode2DControls_Mg::show(const char* Name, bool Visible) {
    if (TDlgControl* c = ctl(Name))
        c->SetVisible(Visible);
}

void TBarcode2DControls_Mg::enable(const char* Name, bool Enabled) {
    if (TDlgControl* c = ctl(Name))
        c->SetEnabled(Enabled);
}

uint8_t TBarcode2DControls_Mg::GetControlId(const QString& Name) const {
    for (const TNameId& n : k2DNames)
        if (Name.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return n.Id;
    return 0;
}

void TBarcode2DControls_Mg::DisableControls() {
    for (const char* page : {"tabSymbology", "tabOptions"})
        for (TDlgControl* c : Form->ControlsOn(QString::fromLatin1(page)))
            c->SetEnabled(false);
    // These options belong to some symbologies only. The display() of the next active manager
    // shows the ones it needs.
    for (const char* name :
         {"lblSecuErrorRatio", "cbSecuErrorRatio", "lblCharSecu", "cbCharSecu", "lblClass",
          "lblCountryCode", "lblZipCode", "edClass", "edCountryCode", "edZipCode"})
        show(name, false);
}

void TBarcode2DControls_Mg::CreateControls() {
    for (const char* name : {"lblSymbology", "cbSymbology", "lblData", "memoData", "lblXModule",
                             "lblYmodule", "spXmodule", "spYmodule", "lblBCcolor", "acBarCodeColor",
                             "lbldefineWidth", "lbldefineHeight"})
        wrap(name);
    for (auto& s : Symbologies)
        s->CreateControls();
    FillValues();
    ShowValues();
    Active = ManagerOf(Obs().BarcodeType);
    // Several managers write to the same controls, cbSecuErrorRatio for one. The active manager
    // goes last so that its list and value are the ones left on screen.
    for (auto& s : Symbologies)
        if (s.get() != Active)
            s->ShowValues();
    Active->ShowValues();
}

void TBarcode2DControls_Mg::FillValues() {
    // TCode16KControls_Mg does not override this method, so it also runs on a symbology manager.
    // Going through Main() puts the shared values into the main manager's wrappers in that case
    // too.
    TBarcode2DControls_Mg& m = Main();
    const TDlgBarCode2DObs& o = Obs();
    m.Controls.SetStringOf(135, o.GetSymbologyName());
    m.Controls.SetStringOf(150, o.DataText);
    m.Controls.SetFloatOf(148, o.XModule);
    m.Controls.SetFloatOf(152, o.YModule);
    m.Controls.SetIntegerOf(139, o.BarColor);
}

void TBarcode2DControls_Mg::WriteControl(uint8_t Id) {
    // Symbology managers pass on every id they get, including their own options, so an id without
    // a wrapper here is simply ignored.
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgBarCode2DObs& o = Obs();
    switch (Id) {
    case 135:
        o.SetSymbologyByName(c->GetString());
        break;
    case 150:
        o.DataText = c->GetString();
        break;
    case 148:
        o.XModule = TBarcode2DSymbologyControls_Mg::ModuleValue(c->GetFloat());
        break;
    case 152:
        o.YModule = TBarcode2DSymbologyControls_Mg::ModuleValue(c->GetFloat());
        break;
    case 139:
        o.BarColor = c->GetInteger();
        break;
    default:
        break;
    }
}

TControls_Mg_Ge* TBarcode2DControls_Mg::GetActive() {
    return Main().Active;
}

void TBarcode2DControls_Mg::ResetDefaults() {
    Main().Active->ResetDefaults();
}

void TBarcode2DControls_Mg::SetSymbology(const QString& Name) {
    TBarcode2DControls_Mg& m = Main();
    // The observer comes first, because ManagerOf is asked for the type it now holds.
    Obs().SetSymbologyByName(Name);
    TBarcode2DSymbologyControls_Mg* wanted = ManagerOf(Obs().BarcodeType);
    if (wanted != m.Active) {
        // Everything is switched off before the new manager's EnableControls turns its own part
        // on; the reverse order would undo that manager's layout.
        m.DisableControls();
        m.Active = wanted;
        m.Controls.EnableAll();
    }
    m.Active->EnableControls();
}

// ---- symbology managers ----

int32_t TBarcode2DSymbologyControls_Mg::ModuleValue(double Spin) {
    // Both WriteControl and moduleOf round through here, so the value checked and the value stored
    // are the same whole number.
    return static_cast<int32_t>(RoundHalfEven(Spin));
}

int32_t TBarcode2DSymbologyControls_Mg::comboNumber(const char* Name) const {
    TDlgControl* c = ctl(Name);
    int32_t v = 0;
    if (c && c->Text().compare(autoText(), Qt::CaseInsensitive) != 0)
        TryStrToInt(c->Text(), v);
    return v;
}

void TBarcode2DSymbologyControls_Mg::CreateControls() {
    // The wrappers must exist before FillValues can load them. Showing is left to the main
    // manager, which decides whose values are shown last.
    createOwn();
    FillValues();
}

void TBarcode2DSymbologyControls_Mg::ShowValues() {
    Controls.ShowAll();
}

void TBarcode2DSymbologyControls_Mg::showList(uint8_t Id, const QStringList& Items,
                                              bool AbsentMarks) {
    TComp_Ge* w = Controls.Find(Id);
    if (!w)
        return;
    w->Control->SetItems(Items);
    const int index = static_cast<int>(Items.indexOf(w->GetString()));
    if (index >= 0 || w->Unset) {
        w->Show();
    } else if (AbsentMarks) {
        w->Control->SetItemIndex(0);
        // The selected item is not the value the object holds, so the box has to be marked for the
        // replacement to count as an edit.
        MarkChanged(w->Control->Name());
    } else {
        // Here the value is left alone: a Data Matrix level of 120, say, is in no list entry, so
        // the box shows no selection and is not marked.
        w->Control->SetItemIndex(-1);
    }
}

void TBarcode2DSymbologyControls_Mg::EnableControls() {
    Controls.EnableAll();
    // TMaxicodeControls_Mg::display() hides these and rewrites the width label, so both are
    // restored for whichever symbology comes next.
    for (const char* name :
         {"lblXModule", "lblYmodule", "spXmodule", "spYmodule", "lbldefineHeight"})
        show(name, true);
    if (TDlgControl* w = ctl("lbldefineWidth"))
        w->SetText(TranslateText(QStringLiteral("Define Element Width :")));
    enable("tabOptions", true);
    Main().Controls.EnableAll();
    Main().EndLoad();
    // Must stay last. It takes back part of what the general steps above turned on, such as the Y
    // spin for Data Matrix or the options page for Code 16K.
    display();
}

bool TBarcode2DSymbologyControls_Mg::MarkChanged(const QString& ControlName) {
    return markChangedWith(Main(), ControlName);
}

void TBarcode2DSymbologyControls_Mg::WriteControl(uint8_t Id) {
    // The ids in the writeOwn switches and in the main manager's switch do not overlap, so an id
    // is stored by one of the two at most.
    writeOwn(Id);
    Main().WriteControl(Id);
}

bool TBarcode2DSymbologyControls_Mg::ApplyAll() {
    return applyAllWith(Main());
}

void TBarcode2DSymbologyControls_Mg::SetSymbology(const QString& Name) {
    Main().SetSymbology(Name);
    // The call above may have changed Active, so this resets to the defaults of the new symbology,
    // not of this manager.
    Main().ResetDefaults();
}

void TBarcode2DSymbologyControls_Mg::ResetDefaults() {
    // The order is observer, wrappers, controls: FillValues reads the defaults set here, and the
    // show calls then display what it loaded.
    Obs().SetSymbologyDefaults(Kind);
    Main().FillValues();
    for (uint8_t id : {135, 150, 148, 152})
        Main().Controls.ShowId(id);
    FillValues();
    ShowValues();
}

// Data Matrix: square modules and the error correction.

void TDataMatrixControls_Mg::createOwn() {
    for (const char* name : {"lblSecuErrorRatio", "lblCharSecu", "lblColumns", "lblRows",
                             "cbCharSecu", "cbSecuErrorRatio"})
        wrap(name);
}

void TDataMatrixControls_Mg::FillValues() {
    // Held as text because showList looks it up among strings: level 80 selects "80", at index 2.
    Controls.SetStringOf(161, QString::number(Obs().ECCLevel));
}

void TDataMatrixControls_Mg::ShowValues() {
    showList(161,
             {QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("80"),
              QStringLiteral("100"), QStringLiteral("140"), QStringLiteral("200")},
             false);
}

void TDataMatrixControls_Mg::writeOwn(uint8_t Id) {
    if (Id == 161)
        if (TComp_Ge* c = Controls.Find(Id))
            Obs().ECCLevel = static_cast<uint8_t>(c->GetString().toInt());
}

void TDataMatrixControls_Mg::display() {
    // The Y module follows X through ModuleChanged, so the user may not edit it. The label, list
    // and hint below are set each time because other symbologies use the same combo for something
    // else.
    enable("spYmodule", false);
    show("lblSecuErrorRatio", true);
    show("cbSecuErrorRatio", true);
    if (TDlgControl* l = ctl("lblSecuErrorRatio"))
        l->SetText(TranslateText(QStringLiteral("Error Correction :")));
    ShowValues();
    if (TDlgControl* c = ctl("cbSecuErrorRatio"))
        c->SetHint(TranslateText(QStringLiteral("ECC000 .. ECC200")));
    for (const char* name : {"lpConstruction", "lblColumns", "cbColumns", "lblRows", "cbRows",
                             "lblCharSecu", "cbCharSecu"})
        show(name, false);
}

void TDataMatrixControls_Mg::ModuleChanged(const QString&) {
    TDlgControl* x = ctl("spXmodule");
    TDlgControl* y = ctl("spYmodule");
    if (!x || !y)
        return;
    y->SetFloatValue(x->FloatValue());
    // Y was set by code in a disabled box, so it is marked here to be recorded along with X.
    MarkChanged(y->Name());
}

bool TDataMatrixControls_Mg::IsValid() {
    // Only the data text and the correction level come from the dialog; the constants fill the
    // places where the PDF 417 check passes module sizes, ratio, columns and rows.
    return TBarcode2DData::IsValidBarcode2D(Kind, textOf("memoData"), {}, {}, {}, 10, 10, 1,
                                            comboNumber("cbSecuErrorRatio"), 1, 1);
}

// Code 16K: no options.

void TCode16KControls_Mg::display() {
    // EnableControls enables this page just before calling display(), so the page ends up
    // disabled.
    enable("tabOptions", false);
}

bool TCode16KControls_Mg::IsValid() {
    return TBarcode2DData::IsValidBarcode2D(Kind, textOf("memoData"), {}, {}, {}, 3, 20, 1, 0, 1,
                                            2);
}

// PDF 417: ratio, security level, columns and rows.

const QStringList& TPDF417Controls_Mg::RatioItems() {
    static const QStringList items{"1/1", "1/2", "1/3", "1/4", "1/5", "2/1",
                                   "2/3", "3/1", "3/2", "3/4", "4/1", "4/3"};
    return items;
}

double TPDF417Controls_Mg::RatioOfText(const QString& Text) {
    // Only single digits with a non-zero divisor count as a fraction: "3/2" gives 1.5. Other text,
    // such as "0.7", is parsed as a plain number.
    if (Text.size() == 3 && Text[1] == QLatin1Char('/') && Text[0].isDigit() && Text[2].isDigit() &&
        Text[2] != QLatin1Char('0'))
        return double(Text[0].digitValue()) / Text[2].digitValue();
    double v = 0;
    TryIniStrToFloat(Text, v);
    return v;
}

void TPDF417Controls_Mg::createOwn() {
    for (const char* name : {"lblSecuErrorRatio", "lblCharSecu", "lblColumns", "lblRows",
                             "cbColumns", "cbRows", "cbCharSecu", "cbSecuErrorRatio"})
        wrap(name);
}

void TPDF417Controls_Mg::FillValues() {
    const TDlgBarCode2DObs& o = Obs();
    Controls.SetStringOf(162, QString::number(o.SecurityLevel));
    QString ratio = QString::number(o.Ratio);
    // Prefers the fraction text when one has the same value: 0.75 becomes "3/4", while 0.7 stays
    // "0.7". The listed ratios all differ, so at most one item matches.
    for (const QString& item : RatioItems())
        if (RatioOfText(item) == o.Ratio)
            ratio = item;
    Controls.SetStringOf(161, ratio);
    Controls.SetStringOf(155, numberText(o.Columns));
    Controls.SetStringOf(156, numberText(o.Rows));
}

QStringList TPDF417Controls_Mg::ratioList() const {
    // A ratio of the object that is no item of the list is offered as an item of its own, so
    // that an untouched box keeps it.
    QStringList items = RatioItems();
    // The cast is unchecked: the wrapper made for id 161 must be a TEditComp.
    if (TComp_Ge* w = Controls.Find(161); w && !w->Unset && !items.contains(w->GetString()))
        items << static_cast<TEditComp*>(w)->Held;
    return items;
}

void TPDF417Controls_Mg::ShowValues() {
    showList(161, ratioList(), false);
    QStringList levels;
    for (int i = 0; i <= 8; ++i)
        levels << QString::number(i);
    // Levels and counts outside their lists fall back to the first item, "0" or "<Auto>", and are
    // marked changed. The ratio above is never replaced that way.
    showList(162, levels, true);
    showList(155, constructionItems(), true);
    showList(156, constructionItems(), true);
}

void TPDF417Controls_Mg::writeOwn(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgBarCode2DObs& o = Obs();
    switch (Id) {
    case 161:
        o.Ratio = RatioOfText(c->GetString());
        break;
    case 162:
        o.SecurityLevel = c->GetString().toInt();
        break;
    case 155:
        // Goes through comboNumber, not the wrapper's text, so that "<Auto>" is stored as 0.
        o.Columns = comboNumber("cbColumns");
        break;
    case 156:
        o.Rows = comboNumber("cbRows");
        break;
    default:
        break;
    }
}

void TPDF417Controls_Mg::display() {
    // In this symbology cbSecuErrorRatio holds the X/Y ratio and cbCharSecu the security level, so
    // both labels are rewritten to match.
    show("lblSecuErrorRatio", true);
    show("cbSecuErrorRatio", true);
    if (TDlgControl* l = ctl("lblSecuErrorRatio"))
        l->SetText(QStringLiteral("Ratio X/Y :"));
    show("lblCharSecu", true);
    show("cbCharSecu", true);
    if (TDlgControl* l = ctl("lblCharSecu"))
        l->SetText(TranslateText(QStringLiteral("Security Level :")));
    if (TDlgControl* c = ctl("cbCharSecu"))
        c->SetHint(TranslateText(QStringLiteral("Level1 .. Level8")));
    for (const char* name : {"lpConstruction", "lblColumns", "cbColumns", "lblRows", "cbRows"})
        show(name, true);
    ShowValues();
    for (const char* name : {"cbColumns", "cbRows"})
        if (TDlgControl* c = ctl(name))
            c->SetItemIndex(0);
}

bool TPDF417Controls_Mg::IsValid() {
    // Every option is read from the controls, so edits that have not reached the observer are
    // checked as well.
    return TBarcode2DData::IsValidBarcode2D(
        Kind, textOf("memoData"), {}, {}, {}, moduleOf("spXmodule"), moduleOf("spYmodule"),
        RatioOfText(textOf("cbSecuErrorRatio")), comboNumber("cbCharSecu"),
        comboNumber("cbColumns"), comboNumber("cbRows"));
}

// MaxiCode: mode, class, country and postal code.

void TMaxicodeControls_Mg::createOwn() {
    for (const char* name : {"lblSecuErrorRatio", "lblZipCode", "lblCountryCode", "lblClass",
                             "cbSecuErrorRatio", "edZipCode", "edCountryCode", "edClass"})
        wrap(name);
}

void TMaxicodeControls_Mg::FillValues() {
    const TDlgBarCode2DObs& o = Obs();
    // The mode is kept in SecurityLevel, the same observer field that PDF 417 uses for its
    // security level.
    Controls.SetStringOf(161, QString::number(o.SecurityLevel));
    Controls.SetStringOf(168, o.ZipCode);
    Controls.SetStringOf(166, o.Classe);
    Controls.SetStringOf(167, o.CountryCode);
    // Gives SecurityChanged a mode to return to if the first one the user picks is refused.
    LastMode = QString::number(o.SecurityLevel);
}

void TMaxicodeControls_Mg::ShowValues() {
    Controls.ShowAll();
    // A stored mode outside 2 to 4 is replaced by "2" and marked changed.
    showList(161, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, true);
}

void TMaxicodeControls_Mg::writeOwn(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgBarCode2DObs& o = Obs();
    switch (Id) {
    case 161:
        o.SecurityLevel = c->GetString().toInt();
        break;
    case 166:
        o.Classe = c->GetString();
        break;
    case 167:
        o.CountryCode = c->GetString();
        break;
    case 168:
        o.ZipCode = c->GetString();
        break;
    default:
        break;
    }
}

void TMaxicodeControls_Mg::display() {
    // The module size cannot be chosen for this symbology. EnableControls has just shown these
    // controls, so they are hidden again here.
    for (const char* name :
         {"lblXModule", "lblYmodule", "spXmodule", "spYmodule", "lbldefineHeight"})
        show(name, false);
    if (TDlgControl* w = ctl("lbldefineWidth"))
        w->SetText(TranslateText(QStringLiteral("Fixed Size")));
    show("lblSecuErrorRatio", true);
    show("cbSecuErrorRatio", true);
    if (TDlgControl* l = ctl("lblSecuErrorRatio"))
        l->SetText(TranslateText(QStringLiteral("Security Level :")));
    ShowValues();
    if (TDlgControl* c = ctl("cbSecuErrorRatio"))
        c->SetHint(TranslateText(QStringLiteral("Level2 .. Level4")));
    for (const char* name :
         {"lblClass", "edClass", "lblCountryCode", "edCountryCode", "lblZipCode", "edZipCode"})
        show(name, true);
    for (const char* name : {"lpConstruction", "lblColumns", "cbColumns", "lblRows", "cbRows",
                             "lblCharSecu", "cbCharSecu"})
        show(name, false);
}

// Fits the postal code to the newly picked mode. Modes 2 and 3 shorten it to six characters, any
// other mode pads a number to nine digits. The code, its length limit and LastMode change only if
// the mode is accepted.
bool TMaxicodeControls_Mg::SecurityChanged() {
    TDlgControl* mode = ctl("cbSecuErrorRatio");
    TDlgControl* zip = ctl("edZipCode");
    if (!mode || !zip)
        return true;
    QString code = zip->Text();
    const QString m = mode->Text();
    int32_t number = 0;
    if (m == QLatin1String("2")) {
        // A postal code that is no number has no mode-2 form: the mode is refused.
        if (!TryStrToInt(code, number)) {
            messages().messageBox(
                TranslateText(QStringLiteral("Encoding Error : Incorrect Zip Code value ")) +
                    QStringLiteral(" ") + code + QStringLiteral("."),
                {}, mtError, mbOK);
            // Puts the previous mode back in the box. If LastMode is not in the list, indexOf
            // gives -1 and nothing is selected.
            mode->SetItemIndex(static_cast<int>(mode->Items().indexOf(LastMode)));
            return false;
        }
        if (code.size() >= 7 && code.size() <= 9)
            code.truncate(6);
        zip->SetMaxLength(6);
    } else if (m == QLatin1String("3")) {
        // Unlike mode 2, this mode takes letters too: "AB12345" becomes "AB1234".
        if (code.size() >= 7 && code.size() <= 9)
            code.truncate(6);
        zip->SetMaxLength(6);
    } else {
        // Leading zeros fill the number up to nine digits, so 12345 becomes "000012345". A code
        // that is no number is kept as it is.
        if (TryStrToInt(code, number))
            code = Format(QStringLiteral("%.9d"), number);
        zip->SetMaxLength(9);
    }
    // Set after the length limit, so that a code padded to nine digits is not measured against the
    // earlier limit of six.
    zip->SetText(code);
    LastMode = m;
    return true;
}

bool TMaxicodeControls_Mg::IsValid() {
    // The module spins are still read here although display() hides them. The last two values are
    // constants, as this symbology offers no columns or rows.
    return TBarcode2DData::IsValidBarcode2D(
        Kind, textOf("memoData"), textOf("edClass"), textOf("edZipCode"), textOf("edCountryCode"),
        moduleOf("spXmodule"), moduleOf("spYmodule"), 1, comboNumber("cbSecuErrorRatio"), 10, 10);
}

} // namespace vantu::dialogs
