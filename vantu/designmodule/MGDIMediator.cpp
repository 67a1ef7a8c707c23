/*
 * Connects the designer windows to the main window's bars, lists and status line. After a command,
 * the shell state lets the design states react, points the toolbar observer at the active window's
 * selection and, for certain identifiers, has the document observer publish that window's values.
 * A notice from a window comes back through a facade callback and either refreshes the selection's
 * items or runs as a command. The host and toolbar adapters look items up in the form's bars; a
 * missing item is skipped or read as empty. They all share the one form, and programState()
 * supplies the current printer and data interface.
 */
#include "vantu/designmodule/MGDIMediator.h"

#include "accesscontrol/IRights_IT.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gPrintView_Ge.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designmodule/MGDICmd.h"
#include "vantu/dialogs/gCommon_dg.h"
#include "vantu/dialogs/gDesignerDialogs.h"
#include "vantu/dialogs/gDlgFonts.h"
#include "vantu/dialogs/gDocProperties_Dg.h"
#include "vantu/dialogs/gEanDialogTip.h"
#include "vantu/dialogs/gPropertyForms.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MShellHooks.h"
#include "vantu/shell/Main.h"
#include "vantu/shell/MainFormModel.h"
#include "vantu/shell/options/MDesign_Dg.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace vantu::designer {

using shell::TBarItem;
using shell::TBarItemKind;
using shell::TMainFormModel;

namespace {

// The items the Design module shows besides those of every module.
const char* const DesignItems[] = {"siEdit",
                                   "siInsertion",
                                   "siDisposition",
                                   "siAction",
                                   "siWindow",
                                   "siFormat",
                                   "btnNew",
                                   "btnOpen",
                                   "liReOpenList",
                                   "btnClose",
                                   "btnCloseAll",
                                   "btnSave",
                                   "btnSaveAs",
                                   "btnDocumentFormat",
                                   "btnPrintSetup",
                                   "btnPrint",
                                   "btnProperties",
                                   "btnUndo",
                                   "btnRedo",
                                   "btnCut",
                                   "btnCopy",
                                   "btnPaste",
                                   "btnSelectAll",
                                   "btnCopyAsImage",
                                   "btnDelete",
                                   "btnCopyTo",
                                   "cbZoom",
                                   "btnFormattingBar",
                                   "btnAlignBar",
                                   "btnCustomizeBar",
                                   "btnShowGrid",
                                   "btnShowPrintZone",
                                   "btnActivateGrid",
                                   "btnRuler",
                                   "btnToolBar",
                                   "btnViewOrientation",
                                   "btnRotate0",
                                   "btnRotate90",
                                   "btnRotate180",
                                   "btnRotate270",
                                   "btnToggleTag",
                                   "btnStandardMode",
                                   "btnSizeMode",
                                   "btnContentMode",
                                   "btnSelector",
                                   "btnText",
                                   "btnBarcod",
                                   "btnLine",
                                   "btnRectangle",
                                   "btnEllipse",
                                   "btnBitmap",
                                   "siImage",
                                   "btnInsHGuide",
                                   "btnInsVGuide",
                                   "btnBarcod2D",
                                   "btnBitmapTwain",
                                   "btnStripe",
                                   "btnForBarcodeProperties",
                                   "btnForImageProperties",
                                   "btnForObjectProperties",
                                   "btnForFonts",
                                   "btnForLockUnlock",
                                   "siOrder",
                                   "btnForegroundDisplay",
                                   "btnBackgroundDisplay",
                                   "btnMoveForward",
                                   "btnMoveBackward",
                                   "siAlignmentOrAjusted",
                                   "btnLeftAlignment",
                                   "btnCenterAlignment",
                                   "btnRightAlignment",
                                   "btnTopAlignment",
                                   "btnMiddleAlignment",
                                   "btnBottomAlignment",
                                   "btnHorizontallyAjusted",
                                   "btnVerticallyAjusted",
                                   "btnVerticallyCenter",
                                   "btnHorizontallyCenter",
                                   "siRotationOrReversal",
                                   "btnTurnLeft",
                                   "btnTurnRight",
                                   "btnBarCodeWizard",
                                   "btnEAN128Wizard",
                                   "siNewDynamicFieldCategory",
                                   "siInput",
                                   "btnStandard",
                                   "btnValueList",
                                   "btnCustomed",
                                   "btnRecord",
                                   "siSystem",
                                   "btnDate",
                                   "btnTime",
                                   "btnCalculated",
                                   "btnNewWindow",
                                   "btnCascade",
                                   "btnTileVertical",
                                   "btnTileHorizontal",
                                   "btnNextWindow",
                                   "btnPreviousWindow",
                                   "liOpenDocument",
                                   "cbPrinter",
                                   "cbFormat",
                                   "cfFontName",
                                   "cbFontSize",
                                   "btnBold",
                                   "btnItalic",
                                   "btnUnderline",
                                   "btnAlignLeft",
                                   "btnAlignCenter",
                                   "btnAlignRight",
                                   "btnDynamicsFieldsWindows",
                                   "cbDynamicsFields",
                                   "seHeight",
                                   "cbBarCode",
                                   "btnGrowFont1Pt",
                                   "btnShinkFont1Pt",
                                   "btnDecreaseBarCode",
                                   "btnIncreaseBarCode",
                                   "btnShowReadable",
                                   "cbBarCode2D",
                                   "btnAddPrinter",
                                   "cciPoliceColor",
                                   "cciPenColor",
                                   "cciBrushColor",
                                   "cciBarCodeColor",
                                   "ImgConvertColor",
                                   "ImgIncreaseContrast",
                                   "ImgDecreaseContrast",
                                   "ImgIncreaseBrightness",
                                   "ImgDecreaseBrightness",
                                   "ImgTruncate",
                                   "ImgCopyTo",
                                   "ImgRestore"};

// The fonts of the printer current at each use.
class TCurrentPrinterFonts : public dialogs::IDlgFonts {
public:
    TFontTypeList Fonts() override { return printer().Fonts(); }
    QStringList Sizes(const TFontTypeList& Fonts, const QString& Face) override {
        return printer().Sizes(Fonts, Face);
    }
    QList<TFontStyleEntry> Styles(const QString& Face) override { return printer().Styles(Face); }

private:
    // Built anew from PrinterVar for each call and returned by value, so the class holds no
    // printer pointer that could go stale when another printer becomes current while a form still
    // refers to this object.
    static dialogs::TPrinterDlgFonts printer() {
        return dialogs::TPrinterDlgFonts(programState().PrinterVar);
    }
};

// The Design module's state in the main window: its items and bars, then the shared steps.
class TGDIShellState : public shell::TIhmState_Ge {
public:
    // Runs while the mediator's base class is being initialised, before its facade, states and
    // observers exist. The reference may be stored here but not used; the bars key and help topic
    // therefore come from TGDIStates itself, not from the mediator's States().
    TGDIShellState(TMainFormModel& Form, TGDIMediator& Mediator)
        : TIhmState_Ge(Form), m_mediator(Mediator) {
        BarsKey = shell::barsKeyOf(TGDIStates::BarsModule());
        HelpContext = TGDIStates::HelpTopic;
    }

    // Turns items on but hides none, so OnActivate calls HideAllItems first. A name in the table
    // without an item in the bars is passed over, and the items common to every module are left to
    // the base class.
    void ShowCommonItems() override {
        for (const char* Name : DesignItems)
            if (TBarItem* Item = mainForm().bars().Item(QLatin1String(Name)))
                Item->SetVisible(true);
        TIhmState_Ge::ShowCommonItems();
    }
    void HideAllBars() override {
        TIhmState_Ge::HideAllBars();
        m_mediator.States().HideAllBars();
    }
    // Without the right to the Design module the main window is sent to the Print module; the
    // design items are not disabled one by one.
    void ApplyRights() override {
        if (!isAuthorized(arModDesign))
            mainForm().SwitchModule(shell::modPrint);
    }
    void HandleCommand(const QString& Sender, uint16_t CommandId) override {
        // The printer is taken before the rest because 121 is also in the publishing set:
        // UpdateCurrentDocument below reads the window's printer name, which must already be the
        // new one.
        if (CommandId == 121)
            takeCurrentPrinter();
        // The design states react first, then the observer is attached to the window that is
        // active now, since the command may have opened, closed or switched windows. Values are
        // published after that, and the shared steps of the base class come last.
        m_mediator.States().HandleCommand(CommandId);
        m_mediator.ObserveActiveChild();
        if (publishes(CommandId))
            m_mediator.UpdateCurrentDocument();
        // Cleared after the states and observers have run, so that they still find the value the
        // command left; from here on the flag is down for the next close.
        if (CommandId == 268)
            m_mediator.GdiFacade().ClosingByUser = false;
        // 158 lies between the two ranges and is left out: 157 and 159 reach the field combo, 158
        // does not. The nested command 210 is in neither range, so it cannot bring control back to
        // this step.
        if ((CommandId >= 154 && CommandId <= 157) || (CommandId >= 159 && CommandId <= 161))
            fieldsAfterNewField();
        if (CommandId == 209)
            fieldsAfterConsult();
        TIhmState_Ge::HandleCommand(Sender, CommandId);
    }
    void OnActivate() override {
        TGdiFacade& Facade = m_mediator.GdiFacade();
        // The data interface, when there is one, is told the public store and the current
        // document. TDocumentObserver ends CurrentDocFolder with a separator, so joining folder
        // and name gives the full path without adding one.
        if (const ComPtr<IData_IT>& Data = programState().DataIntf)
            Data->SetParam(publicStorePath(),
                           mainForm().CurrentDocFolder + mainForm().CurrentDocName);
        // Counterpart of the SaveWindowState call in OnDeactivate; the designer windows are back
        // before the items and bars are set, so the states and the printer check below can work
        // with the active one.
        Facade.RestoreWindowState();
        shell::TBarManager& Bars = mainForm().bars();
        // The items, then the layout under "Bars/Design", the bars offered, the module button
        // and the items' states, drawn once.
        Bars.LockDrawing();
        // Hiding comes first so that items left visible by the previous module disappear; the
        // design items and the shared ones are then shown. A return added between LockDrawing and
        // UnlockDrawing would leave the bars' drawing locked.
        HideAllItems();
        ShowCommonItems();
        m_mediator.States().OnActivate();
        // Comes after the states' activation and inside the drawing lock, so the font combo and
        // the printer text change together with the rest of the bars.
        followCurrentPrinter();
        // The bar buttons follow the layout just loaded.
        mainForm().dxBarManagerBarVisibleChange();
        Bars.UnlockDrawing();
        // Another module may have hidden the status line or shown links of its own.
        mainForm().StatusLine().setVisible(GetViewBarStatus());
        // The button takes its pressed state from the status line itself, not from the setting a
        // second time, so the two agree.
        if (TBarItem* Button = Bars.Item(QStringLiteral("btnStatusbar")))
            Button->SetDown(mainForm().StatusLine().visible());
        // The links run in Data source: those its rights hide there are hidden here too.
        for (const QString& Link : shell::BannerLinkNames())
            mainForm().Banner().ShowLink(Link, bannerLinkAllowed(Link));
    }
    // The window state is saved while the dialogs are still up, and they are hidden afterwards; in
    // the reverse order the save would run with the dialogs already gone.
    void OnDeactivate() override {
        m_mediator.States().OnDeactivate();
        m_mediator.GdiFacade().SaveWindowState();
        m_mediator.GdiFacade().HideDialogs();
    }

private:
    static bool bannerLinkAllowed(const QString& Link) {
        if (Link == QLatin1String("pnVariable"))
            return isAuthorized(arDSVariablesView);
        if (Link == QLatin1String("pnDatabase"))
            return isAuthorized(arDSDatabasesView);
        // A link with no right attached here is shown. A new link that depends on a right needs
        // its own test above, or it appears for everybody.
        return true;
    }
    // A printer made current while another module was shown (its Tools > Add Printer...) has
    // other dots than the active label was drawn in: the label takes it as from the printer
    // administration here, and the list shows it.
    void followCurrentPrinter() {
        TPrinterVar* Printer = programState().PrinterVar;
        const designer::TMDIChild* Child = m_mediator.GdiFacade().GetActiveChild();
        // The tests run from the outer object to the inner one, so each pointer is checked before
        // it is followed. The last one compares resolutions, not names: when the current printer
        // has the same dots as the label's view, the label keeps its own printer and the list is
        // left alone.
        if (!Printer || !Printer->PrinterIntf || Printer->PrinterIntf->GetPrinterName().isEmpty() ||
            !Child || !Child->View ||
            Child->View->GetPrinterResolution() == designer::PrinterDotsOf(*Printer))
            return;
        takeCurrentPrinter();
        // takeCurrentPrinter changes the label and the font list but not the printer list's text,
        // so the text is set here.
        if (TBarItem* List = mainForm().bars().Item(QStringLiteral("cbPrinter")))
            List->SetText(Printer->PrinterIntf->GetPrinterName());
    }

    // The printer administration makes a printer current (the first one installed, or the
    // list's first when the one shown is gone), which the list then shows: the active label
    // takes it as when it is chosen there, its modules following its dots, and the font list is
    // that printer's.
    void takeCurrentPrinter() {
        // PrinterVar is read again rather than passed in, because command 121 calls this directly,
        // without the checks of followCurrentPrinter. With no printer or no interface the label
        // and the font list stay as they are.
        TPrinterVar* Printer = programState().PrinterVar;
        if (!Printer || !Printer->PrinterIntf)
            return;
        TGdiFacade& Facade = m_mediator.GdiFacade();
        // The printer is set before the view is refreshed, so the redraw already uses the new
        // dots. The font combo is filled whether or not a window is active, as it depends on the
        // printer.
        Facade.SetPrinter(Printer->PrinterIntf->GetPrinterName());
        Facade.RefreshActiveView();
        mainForm().FillFontNameCombo();
    }

    // The commands after which the active document's values are shown again: opened, saved,
    // activated, formatted, printer added or changed, zoomed, turned, view mode changed.
    static bool publishes(uint16_t Id) {
        // Built once, at the first call. An identifier whose command changes something
        // TDocumentObserver::Update shows belongs here, or the combos and buttons keep the old
        // values. 210, for instance, is absent: choosing a variable field does not publish the
        // document again.
        static const QSet<uint16_t> Ids{11, 13, 14, 17, 18, 19, 42,  45,  46,  47,  73, 74,
                                        75, 76, 77, 78, 79, 80, 121, 179, 191, 192, 270};
        return Ids.contains(Id);
    }
    // The combo of variable fields holds the new field. With objects selected it is chosen
    // for them as the combo would choose it, one undo entry: the combo shows the selection's
    // own binding, never one it does not have.
    void fieldsAfterNewField() {
        // An empty name means the command made no field, for example after a cancelled dialog, and
        // the combo is then left untouched.
        if (m_mediator.NewFieldName.isEmpty())
            return;
        // Filled before the text is set, so the new name is already among the entries when it is
        // chosen for the selection. With nothing selected the work ends with the filled list.
        mainForm().FillVariableFieldCombo();
        if (m_mediator.GdiFacade().GetSelectedCount() > 0)
            if (TBarItem* Combo = mainForm().bars().Item(QStringLiteral("cbDynamicsFields"))) {
                // The text goes in before command 210 runs, so that reading the combo through
                // ToolbarInput gives the new field's name and not the previous binding.
                Combo->SetText(m_mediator.NewFieldName);
                m_mediator.ExecuteCommand(QStringLiteral("cbDynamicsFields"), 210);
            }
    }
    // The combo filled again, on the field consulted or on "<None>".
    void fieldsAfterConsult() {
        // Filling comes first, since the index must refer to the new list. indexOf gives -1 for a
        // name the list does not hold and the maximum turns that into 0, the first entry; a name
        // at position 4 stays at 4.
        mainForm().FillVariableFieldCombo();
        if (TBarItem* Combo = mainForm().bars().Item(QStringLiteral("cbDynamicsFields")))
            Combo->SetItemIndex(std::max<int32_t>(
                0, static_cast<int32_t>(Combo->Items().indexOf(m_mediator.CurrentFieldName))));
    }

    TGDIMediator& m_mediator;
};

} // namespace

namespace {

// The rotation button of the view angle is pressed, the three others released (no button for
// any other angle).
void pressRotationButton(TMainFormModel& Form, int32_t Angle) {
    // The position in the table is the angle divided by 90, so the order of the names matters.
    // With 180 the third button goes down, since 2 * 90 matches, and the others come up. Angles
    // are not normalised: 360 or -90 matches none and releases all four.
    const char* const Rotations[] = {"btnRotate0", "btnRotate90", "btnRotate180", "btnRotate270"};
    for (int32_t I = 0; I < 4; ++I)
        if (TBarItem* Button = Form.bars().Item(QLatin1String(Rotations[I])))
            Button->SetDown(Angle == I * 90);
}

} // namespace

// Put together at each call, so a change of the variable-fields folder takes effect at the next
// use. The file's existence is not tested.
QString publicStorePath() {
    return QDir(GetVariableFieldsDirectory()).filePath(QStringLiteral("Public.dat"));
}

// ---- Host ----

void TDesignModuleHost::SetEnabled(const QString& Item, bool Enabled) {
    if (TBarItem* I = m_form.bars().Item(Item))
        I->SetEnabled(Enabled);
}

void TDesignModuleHost::SetDown(const QString& Item, bool Down) {
    if (TBarItem* I = m_form.bars().Item(Item))
        I->SetDown(Down);
}

// A missing item reads as released, so a caller cannot tell it from a button that is up.
bool TDesignModuleHost::IsDown(const QString& Item) const {
    const TBarItem* I = m_form.bars().Item(Item);
    return I && I->Down();
}

QString TDesignModuleHost::Text(const QString& Item) const {
    const TBarItem* I = m_form.bars().Item(Item);
    if (!I)
        return QString();
    // A button carries its wording in the caption, the other kinds in their text; SetText makes
    // the same distinction.
    return I->Kind() == TBarItemKind::Button ? I->Caption() : I->Text();
}

void TDesignModuleHost::SetText(const QString& Item, const QString& Text) {
    TBarItem* I = m_form.bars().Item(Item);
    if (!I)
        return;
    // A button's caption and hint are translated, while the text of a combo or edit goes in
    // unchanged, since it can be data such as a name. Reading a button back with Text therefore
    // gives the translated wording, not the string passed in.
    if (I->Kind() == TBarItemKind::Button) {
        I->SetCaption(TranslateText(Text));
        I->SetHint(TranslateText(Text));
    } else {
        I->SetText(Text);
    }
}

void TDesignModuleHost::SelectItem(const QString& Item, int32_t Index) {
    if (TBarItem* I = m_form.bars().Item(Item))
        I->SetItemIndex(Index);
}

bool TDesignModuleHost::ClipboardHasData() const {
    return m_form.view().clipboardHasFormats();
}

// Names are compared exactly, and their spelling is uneven: "Grid Show" has a space, "RuleShow"
// has none. An unknown name gives false, so a misspelt one looks like a setting that is off.
bool TDesignModuleHost::Setting(const QString& Name) const {
    if (Name == QLatin1String("RuleShow"))
        return GetRuleShow();
    if (Name == QLatin1String("Grid Show"))
        return GetGridShow();
    if (Name == QLatin1String("Grid Activate"))
        return GetGridActivate();
    if (Name == QLatin1String("PrintZoneShow"))
        return GetPrintZoneShow();
    return false;
}

void TDesignModuleHost::SetOpenDocuments(const QStringList& Names) {
    // The list is replaced before the current document is looked up, because the index selected in
    // the item must refer to the new names.
    m_form.OpenDocuments().SetFiles(Names);
    if (TBarItem* I = m_form.bars().Item(QStringLiteral("liOpenDocument")))
        I->SetItemIndex(
            m_form.OpenDocuments().IndexOfFile(m_form.CurrentDocFolder + m_form.CurrentDocName));
}

void TDesignModuleHost::AddRecentFile(const QString& FileName) {
    m_form.RecentFiles().AddFile(FileName);
}

void TDesignModuleHost::RemoveOpenFile(const QString& FileName) {
    m_form.OpenDocuments().RemoveFile(FileName);
}

void TDesignModuleHost::ClearStatusBar() {
    m_form.ClearStatusLine();
}

int32_t TDesignModuleHost::BarCount() const {
    return shell::BarCount;
}

void TDesignModuleHost::SetBarAvailable(int32_t Bar, bool Available) {
    m_form.bars().Bar(Bar).SetListed(Available);
}

void TDesignModuleHost::SaveBarLayout(const QString& Module) {
    // Saving and loading derive the key with the same barsKeyOf call, as the shell state does for
    // its BarsKey. A change to the key on one side alone would make saved layouts impossible to
    // find again.
    shell::SaveBarLayout(m_form.bars(), shell::barsKeyOf(Module));
}

void TDesignModuleHost::LoadBarLayout(const QString& Module) {
    shell::LoadBarLayout(m_form.bars(), shell::barsKeyOf(Module));
}

// ---- Toolbar ----

QString TDesignToolbarHost::text(const char* Item) const {
    // A missing item gives an empty string, the same as a control with nothing in it.
    const TBarItem* I = m_form.bars().Item(QLatin1String(Item));
    return I ? I->Text() : QString();
}

void TDesignToolbarHost::setText(const char* Item, const QString& Text) {
    if (TBarItem* I = m_form.bars().Item(QLatin1String(Item)))
        I->SetText(Text);
}

void TDesignToolbarHost::SetChangeLock(bool Locked) {
    // Passes on a plain on or off value with no counting. Code that locks while a lock may already
    // be held has to put the earlier value back itself, as TDocumentObserver::Update does.
    m_form.SetComboChangeLock(Locked);
}

QString TDesignToolbarHost::FontText() const {
    return text("cfFontName");
}

void TDesignToolbarHost::SetFontText(const QString& Text) {
    setText("cfFontName", Text);
}

QStringList TDesignToolbarHost::SizeItems() const {
    const TBarItem* I = m_form.bars().Item(QStringLiteral("cbFontSize"));
    return I ? I->Items() : QStringList();
}

void TDesignToolbarHost::SetSizeItems(const QStringList& Items) {
    if (TBarItem* I = m_form.bars().Item(QStringLiteral("cbFontSize")))
        I->SetItems(Items);
}

QString TDesignToolbarHost::SizeText() const {
    return text("cbFontSize");
}

void TDesignToolbarHost::SetSizeText(const QString& Text) {
    setText("cbFontSize", Text);
}

QStringList TDesignToolbarHost::FontSizes(const QString& Font) {
    TPrinterVar* Printer = programState().PrinterVar;
    // Without a printer the sizes already in the combo are returned, so a caller that writes the
    // result back leaves the list as it was instead of emptying it.
    if (!Printer)
        return SizeItems();
    QStringList Sizes;
    GetPrinterFontSizes(Font, Sizes, *Printer);
    return Sizes;
}

bool TDesignToolbarHost::IsTrueTypeFont(const QString& Font) {
    // The namespace is needed: inside the class the bare name finds this member and hides the free
    // function. The same holds for FontHasStyle below.
    return vantu::IsTrueTypeFont(programState().PrinterFontList, Font);
}

bool TDesignToolbarHost::FontHasStyle(const QString& Font, int32_t Style) {
    TPrinterVar* Printer = programState().PrinterVar;
    // With no printer every style counts as available, and the short-circuit keeps the null
    // pointer from being dereferenced.
    return !Printer || vantu::FontHasStyle(Font, Style, *Printer);
}

void TDesignToolbarHost::SetButton(int32_t Id, bool Enabled, bool Down, int32_t) {
    // The button is found through the command identifier, not by item name as elsewhere in this
    // class. An identifier with no item changes nothing, and the image argument is ignored.
    if (TBarItem* I = m_form.RefTable().ItemOfCommand(static_cast<uint16_t>(Id))) {
        I->SetEnabled(Enabled);
        I->SetDown(Down);
    }
}

void TDesignToolbarHost::SetHeight(int32_t Value) {
    if (TBarItem* I = m_form.bars().Item(QStringLiteral("seHeight")))
        I->SetValue(Value);
}

QStringList TDesignToolbarHost::VariableItems() const {
    const TBarItem* I = m_form.bars().Item(QStringLiteral("cbDynamicsFields"));
    return I ? I->Items() : QStringList();
}

void TDesignToolbarHost::SetVariableText(const QString& Text) {
    setText("cbDynamicsFields", Text);
}

void TDesignToolbarHost::SetBarcodeText(const QString& Text) {
    setText("cbBarCode", Text);
}

void TDesignToolbarHost::Set2DText(const QString& Text) {
    setText("cbBarCode2D", Text);
}

// ---- Mediator ----

TGDIMediator::TGDIMediator(TMainFormModel& MainForm, QMdiArea& Area)
    : TIhmMediator_Ge(MainForm, std::make_unique<TGDICmdFactory>(),
                      std::make_unique<TGDIShellState>(MainForm, *this)),
      m_host(MainForm), m_toolbar(MainForm), m_observer(m_toolbar), m_facade(Area),
      m_states(m_facade, m_host), m_documentObserver(MainForm) {
    // The callbacks set from here on capture this and run later, when they read the rights, form
    // and dialogs as they are then. They are assigned in the body, once every member they reach
    // has been constructed.
    m_facade.IsAuthorize = [](int32_t Right) { return isAuthorized(Right); };
    // A view that is not a widget gives null here, and the property forms then have no owner
    // window.
    auto* Owner = dynamic_cast<QWidget*>(&MainForm.view());
    // Fonts, forms and dialogs are made in this order because each takes a reference to the one
    // before. The members are declared in the same order, so destruction runs backwards and no
    // reference outlives its object.
    m_fonts = std::make_unique<TCurrentPrinterFonts>();
    m_forms = std::make_unique<dialogs::TPropertyForms>(*m_fonts, Owner);
    // The variable names are fetched when the form is created, so fields added since the last time
    // are offered. The form is returned as a plain pointer, with Parent as its Qt parent.
    m_forms->CreateCommonForm = [this](QWidget* Parent) {
        return new dialogs::TCommonDlg(Parent, variableNames());
    };
    m_dialogs = std::make_unique<dialogs::TDesignerDialogs>(*m_forms);
    m_dialogs->VariableNames = [this] { return variableNames(); };
    m_dialogs->PrinterFonts = [this] {
        QStringList Names;
        for (const TFontTypeEntry& Font : m_fonts->Fonts())
            Names << Font.Name;
        return Names;
    };
    // The facade gets a plain pointer and does not own the dialogs. They are declared before it in
    // the class and so are destroyed after it.
    m_facade.Dialogs = m_dialogs.get();
    m_facade.ChooseColors = [this](int32_t& Count, int32_t& Dither) {
        m_dialogs->ChooseColors(Count, Dither);
    };
    // The dialog is built for each call, with the measuring unit in force at that moment. True
    // means it was accepted; closing or cancelling it gives false.
    m_facade.DesignOptions = [this] {
        TDesign_DG Dialog(GetMetricsUnits(), dynamic_cast<QWidget*>(&mainForm().view()));
        return Dialog.exec() == QDialog::Accepted;
    };
    m_facade.PressRotationButton = [this](int32_t Angle) {
        pressRotationButton(mainForm(), Angle);
    };
    m_facade.ShowDesignStatus = [this](const QStringList& Texts) {
        mainForm().ShowDesignStatus(Texts);
    };
    m_facade.ShowEanDialogTip = dialogs::ShowEanDialogTip;
    m_facade.HideEanDialogTip = dialogs::HideEanDialogTip;
    PropertiesDialog = [this](document::TDocDataProperties& Properties, uint8_t State,
                              bool& Changed) {
        TDocPropertiesDg Dialog(dynamic_cast<QWidget*>(&mainForm().view()));
        // The view is filled from the flags: a document never saved shows no size.
        Dialog.DocumentFlags() = State;
        // The flags above must be in place before this call. The properties object belongs to the
        // caller and is passed by address, so it has to live until exec returns.
        Dialog.SetDocProperties(&Properties);
        const bool Accepted = Dialog.exec() == QDialog::Accepted;
        // Reported apart from the return value and written after a cancel too, so the caller can
        // tell an accepted dialog without changes from one with changes.
        Changed = Dialog.Changed();
        return Accepted;
    };
    // What a window tells the module runs as the module's command of that identifier.
    // A selection change alone (notice 0) moves the toolbar observer, and the items that
    // follow the selection follow it (a deselection included).
    m_facade.OnWindowNotice = [this](int32_t Id) {
        // Notice 0 goes straight to the design states and so skips the document observer and the
        // base class's shared steps, which a mere selection change does not need. Other notices
        // run with an empty sender, their identifier cut to 16 bits.
        if (Id == 0) {
            ObserveActiveChild();
            States().HandleCommand(0);
        } else
            ExecuteCommand(QString(), static_cast<uint16_t>(Id));
    };
}

TGDIMediator::~TGDIMediator() {
    // The states and the document observer are declared after the facade and so are destroyed
    // before it. A window giving notice while the facade closes down would otherwise reach members
    // that no longer exist.
    m_facade.OnWindowNotice = nullptr;
}

QStringList TGDIMediator::variableNames() const {
    QStringList Names;
    // The hook fills the list anew for each call; nothing is cached, so the dialogs see fields
    // created or removed in the meantime.
    mainForm().hooks().GetVariableNames(Names);
    return Names;
}

TToolbarInput TGDIMediator::ToolbarInput(const QString& Control) const {
    // For a control that does not exist the input goes back as constructed. Otherwise all three
    // values are copied whatever the kind of control, and the command takes the one it needs.
    TToolbarInput Input;
    if (const TBarItem* Item = mainForm().bars().Item(Control)) {
        Input.Down = Item->Down();
        Input.Text = Item->Text();
        Input.Value = static_cast<int32_t>(Item->Value());
    }
    return Input;
}

void TGDIMediator::RefreshView() {
    if (TMDIChild* Child = m_facade.GetActiveChild())
        Child->View->RefreshStatus();
}

void TDocumentObserver::Update(const TGdiFacade& Facade) {
    TMDIChild* Child = Facade.GetActiveChild();
    // With no active window nothing is cleared: the form keeps the folder, name and combo texts of
    // the last document shown.
    if (!Child)
        return;
    TChildMediator& Window = *Child->Mediator;
    // Qt's MDI area keeps a maximised window's caption to itself: the main window keeps the
    // product title either way.
    const QString Path = Window.DocumentName();
    // On Windows "C:/Labels/box.lbl" gives the folder "C:\Labels\" and the name "box.lbl". A bare
    // name such as "box" has the path ".", so its folder becomes ".\" and is never empty. The
    // closing separator is what lets other code join the two directly.
    const QFileInfo Info(Path);
    m_form.CurrentDocFolder = QDir::toNativeSeparators(Info.path()) + QDir::separator();
    m_form.CurrentDocName = Info.fileName();
    // The document is made current in the data interface before the variable combo is filled, so
    // the fill runs with this document's data and not the previous one's.
    if (const ComPtr<IData_IT>& Data = programState().DataIntf)
        Data->ChangeCurrentPrivateDoc(m_form.CurrentDocFolder + m_form.CurrentDocName);
    m_form.FillVariableFieldCombo();
    auto item = [this](const char* Name) { return m_form.bars().Item(QLatin1String(Name)); };
    // The earlier value is kept and put back at the end, not simply cleared, so a caller that
    // already holds the lock still has it afterwards. A return added between the two would leave
    // the lock on.
    const bool Lock = m_form.ComboChangeLock();
    m_form.SetComboChangeLock(true);
    if (TBarItem* Format = item("cbFormat"))
        Format->SetText(Window.FormatName());
    if (TBarItem* Zoom = item("cbZoom"))
        Zoom->SetText(TranslateText(Window.ZoomText()));
    pressRotationButton(m_form, Window.ViewAngle());
    // Bit 3 (value 8) is the tag button and independent of the rest; bits 0 to 2 are the three
    // exclusive modes in the order of ModeButtons. For 10, that is 8 + 2, the tag and size buttons
    // go down and the standard and content buttons come up.
    const uint8_t Modes = Window.ViewMode();
    if (TBarItem* Tag = item("btnToggleTag"))
        Tag->SetDown(Modes & 8);
    const char* const ModeButtons[] = {"btnStandardMode", "btnSizeMode", "btnContentMode"};
    for (int32_t Bit = 0; Bit < 3; ++Bit)
        if (Modes & (1 << Bit)) {
            for (int32_t I = 0; I < 3; ++I)
                if (TBarItem* Button = item(ModeButtons[I]))
                    Button->SetDown(I == Bit);
            // Stopping at the first bit found keeps one mode button pressed: 6 has bits 1 and 2
            // and presses the size button. When none of the three bits is set the buttons stay as
            // they were.
            break;
        }
    const QString Printer = Window.PrinterName();
    // The text changes only when the list holds the document's printer. For a label made for a
    // printer not listed here, the combo goes on showing its previous entry.
    if (TBarItem* Printers = item("cbPrinter"); Printers && Printers->Items().contains(Printer))
        Printers->SetText(Printer);
    if (TBarItem* Open = item("liOpenDocument"))
        Open->SetItemIndex(m_form.OpenDocuments().IndexOfFile(Path));
    m_form.SetComboChangeLock(Lock);
}

std::unique_ptr<shell::TIhmMediator_Ge> createDesignModuleMediators(int Module,
                                                                    TMainFormModel& Form) {
    // The Design mediator needs the MDI area, which comes from the real main window. With another
    // kind of view the cast gives null and even the Design module gets the base mediator, as do
    // all other modules.
    if (Module == shell::modDesign)
        if (auto* Window = dynamic_cast<shell::TVantuMainForm*>(&Form.view()))
            return std::make_unique<TGDIMediator>(Form, Window->clientArea());
    return shell::createBaseMediator(Module, Form);
}

} // namespace vantu::designer
