/*
 * Decides what the main window does without owning widgets: clicks, messages and window events
 * come in and mostly become commands for the current module's mediator. The calls follow the
 * window's life, from FormCreate through FormShow and FormActivate to FormCloseQuery, FormClose
 * and FormDestroy. Until the first activation m_starting holds back deactivation and the unlocking
 * of the display. m_comboChangeLock keeps changes that the program makes in a combo from being
 * sent as commands. Errors thrown by a clicked command are logged here and do not reach the
 * window.
 */
#include "vantu/shell/MainFormModel.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "data/IData_IT.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/GFormat.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gGuideLine.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MGeneralCmd.h"
#include "vantu/shell/MIhmMediator_Ge.h"
#include "vantu/shell/MShellHooks.h"

#include <QFileInfo>

#include <algorithm>

namespace vantu::shell {

namespace {

const QString UnitMain = QStringLiteral("Main");
const QString ClassMain = QStringLiteral("TVantuMainForm");
const QString FormName = QStringLiteral("VantuMainForm");

// The module buttons, by module.
const char* const ModuleButtons[] = {"btnModConception", "btnModPrint",     "btnModDataSource",
                                     "btnModDownload",   "btnModFormulary", "btnModAdminSecure",
                                     "btnModPrintingSrv"};
// Entry i belongs to bar i + 1, as dxBarManagerBarVisibleChange pairs them, so the order has to
// follow the bars.
const char* const BarButtons[] = {"btnStandardBar", "btnFormattingBar", "btnToolBar", "btnAlignBar",
                                  "btnFormularyBar"};
// Items without a click handler of their own.
const char* const SilentItems[] = {"siFormat", "btnStrikeOut", "btnAlignJustified",
                                   "siSystem", "siImage",      "btnViewOrientation"};
// The identifiers a combo sends when it changes.
const uint16_t ComboCommands[] = {46, 191, 192, 193, 194, 208, 210, 214, 215, 216};

struct TOtherSender {
    const char* Name;
    uint16_t CommandId;
};
const TOtherSender OtherSenders[] = {
    {"pnDatabase", 235},  {"pnVariable", 236},      {"pnText", 237},        {"btnPoliceColor", 206},
    {"btnPenColor", 218}, {"btnBarCodeColor", 217}, {"btnBrushColor", 219}, {"lblHttp", 187},
};

// The message numbers the log names, as the system numbered them.
constexpr int MessageKeyDown = 256;
constexpr int MessageDropFiles = 563;
constexpr int MessagePrivate = 0x8161;

// The suffix is compared in lower case, so LABEL.DCT leads to the design module. Any other suffix,
// or none, stays with Current.
int moduleOfPath(const QString& Path, int Current) {
    const QString suffix = QFileInfo(Path).suffix().toLower();
    if (suffix == QLatin1String("dct"))
        return modDesign;
    if (suffix == QLatin1String("frp"))
        return modFormulary;
    return Current;
}

} // namespace

// The caption comes back untranslated, and a number outside the modules gives an empty string. The
// array follows the module numbers.
QString moduleCaption(int Module) {
    static const char* const captions[] = {"Design",          "Print",
                                           "Data source",     "Download",
                                           "Formulary",       "Administration and Secure",
                                           "Printing service"};
    return Module >= 0 && Module < ModuleCount ? QString::fromLatin1(captions[Module]) : QString();
}

// A null result is normal and means that a module has no mediator. For that reason code that reads
// m_mediators tests the slot before using it.
std::unique_ptr<TIhmMediator_Ge> createBaseMediator(int Module, TMainFormModel& Form) {
    if (Module != modDesign)
        return nullptr;
    auto mediator = std::make_unique<TIhmMediator_Ge>(Form);
    mediator->State().BarsKey = barsKeyOf(QStringLiteral("Design"));
    return mediator;
}

// Stores its arguments and does no work with them, because the view is still under construction
// when it passes itself in. View and hooks are held by reference and must outlive the model.
TMainFormModel::TMainFormModel(IMainFormView& View, TShellHooks& Hooks, QStringList Arguments,
                               TMediatorFactory Mediators)
    : m_view(View), m_hooks(Hooks), m_arguments(std::move(Arguments)),
      m_mediatorFactory(std::move(Mediators)) {}

// The main window normally calls FormDestroy itself, which clears m_created; this covers an owner
// that did not.
TMainFormModel::~TMainFormModel() {
    if (m_created)
        FormDestroy();
}

// Name must be an existing bar item, since the result is a reference and the assertion is active
// in debug builds only. Where a name may be unknown, use m_bars.Item and test for null, as
// itemClick does.
TBarItem& TMainFormModel::item(const QString& Name) {
    TBarItem* item = m_bars.Item(Name);
    Q_ASSERT_X(item != nullptr, "TMainFormModel::Item", qPrintable(Name));
    return *item;
}

void TMainFormModel::setPendingOpen(const QString& Path, int32_t Count) {
    m_pendingOpenPath = Path;
    m_pendingOpenCount = Count;
}

void TMainFormModel::logError(const QString& Method, const QString& Info, const std::exception& E) {
    LogError(UnitMain, ClassMain, Method, Info, &E, Continuable);
}

// ---- Life of the window ----

void TMainFormModel::FormCreate() {
    // The lock covers the combo filling in initBars. It stays on afterwards, until a combo closes
    // up or a key is pressed in the font size box.
    m_comboChangeLock = true;
    m_starting = true;
    m_closing = false;
    m_closeAllResult = true;
    m_clipboard = std::make_unique<document::TKCLipboard>();
    // The document code keeps a plain pointer to this clipboard, so FormDestroy has to withdraw it
    // before freeing the object.
    document::SetDesignerClipboard(m_clipboard.get());
    createModules();
    // This lock is meant to last beyond the function: SwitchModule leaves it alone while
    // m_starting is set, and FormActivate ends it.
    m_view.lockWindowUpdate();
    // BtnClick and cbChange translate item names into command numbers through this table, so it is
    // filled before any item can be used.
    for (const auto& item : m_bars.Items())
        m_refTable.Bind(*item);
    m_recentFiles = std::make_unique<TOpenedFiles>(
        &item(QStringLiteral("liReOpenList")), dmShortenedPath, QStringLiteral("LastOpenedFiles"),
        programState().ApplicationIniFile, 9, 9);
    m_openDocuments = std::make_unique<TOpenedFiles>(&item(QStringLiteral("liOpenDocument")),
                                                     dmFileName, QString(), QString(), 1000, 1000);
    m_created = true;
    // initBars may replace m_currentModule with the stored start module, and the switch below then
    // activates that one. Swapping the two lines would activate the wrong module.
    initBars();
    SwitchModule(m_currentModule);
    document::TDesignerValues& values = document::designerValues();
    values.FineShift = GetFineShift();
    values.QuickShift = GetQuickShift();
    UpdatePasteButton();
}

void TMainFormModel::createModules() {
    // Old mediators go first, so a slot that the loops below do not fill stays null.
    for (auto& slot : m_mediators)
        slot.reset();
    for (int module : {modDesign, modPrint, modDataSource})
        m_mediators[module] = m_mediatorFactory(module, *this);
    // The design mediator becomes current between the two loops, so the factory already finds a
    // current module while it makes the second group.
    m_currentMediator = m_mediators[modDesign].get();
    m_currentModule = modDesign;
    for (int module : {modFormulary, modAdministration, modPrintingService})
        m_mediators[module] = m_mediatorFactory(module, *this);
}

void TMainFormModel::initBars() {
    m_view.setFormPanelVisible(false);
    FillPrinterCombo();
    InitFormat(GetDefaultFormatName());
    FillVariableFieldCombo();
    FillBarcodeCombo();
    FillBarcode2DCombo();

    // The designer values the label painter, the grips, the guides and the rulers read.
    document::TDesignerValues& values = document::designerValues();
    // The stored settings are copied into shared values first and the buttons set from those
    // values, so button and drawing agree from the start.
    values.GridSpacing = GetGridSpacingValue();
    values.ShowGrid = GetGridShow();
    values.SnapToGrid = GetGridActivate();
    values.RuleShow = GetRuleShow();
    values.ShowPrintZone = GetPrintZoneShow();
    values.MagnetTolerance = document::DefaultMagnetTolerance;
    item(QStringLiteral("btnShowGrid")).SetDown(values.ShowGrid);
    item(QStringLiteral("btnActivateGrid")).SetDown(values.SnapToGrid);
    item(QStringLiteral("btnRuler")).SetDown(values.RuleShow);
    item(QStringLiteral("btnShowPrintZone")).SetDown(values.ShowPrintZone);

    BannerLinkColor = GetModuleDgRectColor();
    item(QStringLiteral("btnSelector")).SetDown(true);
    m_view.SelectSideItem(modDesign);

    const bool modules = GetViewBarModul();
    m_view.setModulePanelVisible(modules);
    item(QStringLiteral("btnModules")).SetDown(modules);
    // Set after the window has registered its listener, so a stored setting of hidden reaches the
    // widget. The button reads the state back from the line itself.
    m_statusLine.setVisible(GetViewBarStatus());
    item(QStringLiteral("btnStatusbar")).SetDown(m_statusLine.visible());
    dxBarManagerBarVisibleChange();

    // Changes the number alone. The mediator and the display follow when FormCreate calls
    // SwitchModule.
    if (GetOpenLastModule())
        m_currentModule = StartModule();
}

TFontTypeList TMainFormModel::FillFontNameCombo() {
    TPrinterVar none;
    TPrinterVar* current = programState().PrinterVar;
    TFontTypeList fonts;
    GetPrinterFonts(ScreenFonts(), fonts, current != nullptr ? *current : none);
    QStringList names;
    QStringList images;
    for (const TFontTypeEntry& font : fonts) {
        names.append(font.Name);
        // FontType is a set of bits, so one bit is tested instead of comparing the whole value.
        images.append((font.FontType & TrueTypeFontType) ? QStringLiteral("TRUETYPEFONT")
                                                         : QStringLiteral("PRINTERFONT"));
    }
    item(QStringLiteral("cfFontName")).SetItems(names, images);
    return fonts;
}

void TMainFormModel::FormShow() {
    TPrinterVar* current = programState().PrinterVar;
    // Drawing is held back while both combos change, so the toolbar does not show a half-filled
    // state.
    m_bars.LockDrawing();
    const TFontTypeList fonts = FillFontNameCombo();
    TBarItem& fontName = item(QStringLiteral("cfFontName"));
    fontName.SetText(QStringLiteral("Arial"));
    // Without a printer object the stored size list stays.
    if (current != nullptr && current->PrinterIntf) {
        QStringList sizes;
        // The sizes depend on the font list and on the printer, so the fonts have to be filled
        // first. Size 10 is preferred, then the first size; an empty list leaves the text empty.
        GetFontSizes(fonts, QStringLiteral("Arial"), sizes, *current);
        TBarItem& fontSize = item(QStringLiteral("cbFontSize"));
        fontSize.SetItems(sizes);
        fontSize.SetText(sizes.contains(QStringLiteral("10"))
                             ? QStringLiteral("10")
                             : (sizes.isEmpty() ? QString() : sizes.first()));
    }
    m_bars.UnlockDrawing();
}

void TMainFormModel::FormActivate() {
    if (m_starting) {
        m_view.lockWindowUpdate();
        // Cleared before the work starts: a dialog opened below can cause another activation,
        // which must not run this block again. From here SwitchModule also deactivates the module
        // it leaves.
        m_starting = false;
        try {
            if (isProfileSecurityActive()) {
                bool cancel = false;
                programState().RightsIntf->DeconnectCurrentUser(cancel);
                m_currentMediator->ExecuteCommand(QString(), 25);
            }
            // A document given at the start wins over the last one used, and that one over a new
            // document. Without right 9 the first two are out, and right 8 alone decides whether a
            // new document is made.
            if (!m_arguments.isEmpty() && isAuthorized(9)) {
                openInModuleOf(m_arguments.first(), static_cast<int32_t>(m_arguments.size()));
            } else if (isAuthorized(9) && GetOpenLastDoc() && !m_recentFiles->Files().isEmpty()) {
                m_pendingOpenPath = m_recentFiles->GetFile(0);
                // The document opens in its own module, whichever module the start shows.
                if (QFileInfo::exists(m_pendingOpenPath)) {
                    openInModuleOf(m_pendingOpenPath, 1);
                } else {
                    BtnClick(QStringLiteral("btnNew"));
                    // The message is posted, not shown at once, so the first activation can finish
                    // and the window can paint before a box appears.
                    m_view.postPrivateMessage(PrivateMessageFileNotFound);
                }
            } else if (isAuthorized(8)) {
                BtnClick(QStringLiteral("btnNew"));
            }
        } catch (const std::exception& e) {
            logError(QStringLiteral("FormActivate"), QStringLiteral("First activation Error"), e);
        }
    }
    // Runs on each activation and after a logged error too, so the display cannot stay locked from
    // FormCreate.
    m_view.unlockWindowUpdate();
}

bool TMainFormModel::FormCloseQuery() {
    try {
        if (TIhmMediator_Ge* design = m_mediators[modDesign].get())
            design->ExecuteCommand(FormName, 16);
        // The formulary module is asked only if the design module's close left m_closeAllResult
        // true. After a refusal there is no point in closing further documents.
        if (m_closeAllResult)
            if (TIhmMediator_Ge* formulary = m_mediators[modFormulary].get())
                formulary->ExecuteCommand(FormName, 16);
    } catch (const std::exception& e) {
        // A close-all that failed half way must not lose what it did not save.
        logError(QStringLiteral("FormCloseQuery"), QStringLiteral("Close All Error"), e);
        return false;
    }
    const bool canClose = m_closeAllResult;
    // The refusal counts for this attempt alone; without the reset the next attempt would be
    // refused as well.
    if (!canClose)
        m_closeAllResult = true;
    return canClose;
}

void TMainFormModel::FormClose() {
    try {
        // An error here is logged and no more, because the close has already been agreed and the
        // modules below must still get their exit command.
        if (const ComPtr<IData_IT>& data = programState().DataIntf)
            data->SetParam(AddBackslash(GetVariableFieldsDirectory()) +
                               QStringLiteral("Public.dat"),
                           QString());
    } catch (const std::exception& e) {
        logError(QStringLiteral("FormClose"), QStringLiteral("Public Fields Error"), e);
    }
    // Set before the exit commands, so code that runs under them already finds the form closing.
    m_closing = true;
    for (const auto& mediator : m_mediators)
        if (mediator)
            mediator->ExecuteCommand(QStringLiteral("btnExit"), 28);
}

void TMainFormModel::FormDestroy() {
    if (!m_created)
        return;
    // Cleared first, so a second call, from the destructor for instance, returns at once, and
    // cbChange ignores combo events during the teardown.
    m_created = false;
    m_recentFiles.reset();
    m_openDocuments.reset();
    // The module shown goes as when another one is chosen, while every page still stands: its
    // pages ask what they would ask then and let go of the plug-ins that draw in them, and its
    // bar layout is saved as leaving it saves it (once: the program's end waits for it).
    if (m_currentMediator != nullptr)
        m_currentMediator->Deactivate();
    // Set to null before the mediators are freed, so a click or F1 arriving meanwhile finds no
    // mediator instead of a deleted one.
    m_currentMediator = nullptr;
    for (auto& mediator : m_mediators)
        mediator.reset();
    // The shared pointer is withdrawn before the object behind it goes.
    document::SetDesignerClipboard(nullptr);
    m_clipboard.reset();
}

// ---- Modules ----

void TMainFormModel::SwitchModule(int Module) {
    m_view.lockWindowUpdate();
    // During the start no module has been activated yet, so there is nothing to leave.
    if (!m_starting && m_currentMediator != nullptr)
        m_currentMediator->Deactivate();
    m_currentModule = Module;
    // Remembers the module for the next start, where StartModule reads it back.
    SetIdStartModul(Module);
    ShowBanner(QString());
    // The links are the module's: its state shows those it serves.
    m_banner.HideLinks();
    if (Module >= 0 && Module < ModuleCount && m_mediators[Module]) {
        m_currentMediator = m_mediators[Module].get();
        m_view.SelectSideItem(Module);
    }
    if (m_currentMediator != nullptr)
        m_currentMediator->Activate();
    // While starting, an unlock here would show the window half built, since a single unlock ends
    // every earlier lock.
    if (!m_starting)
        m_view.unlockWindowUpdate();
}

int TMainFormModel::StartModule() const {
    struct TStart {
        int Stored;
        int32_t Right;
    };
    static const TStart starts[] = {{1, 3}, {2, 4}, {4, 5}, {5, 6}, {6, 7}};
    // Only the low seven bits hold the module: a stored 130 gives 2, which then needs right 4.
    const int stored = GetIdStartModul() & 0x7F;
    int module = modDesign;
    for (const TStart& start : starts)
        if (start.Stored == stored && isAuthorized(start.Right))
            module = stored;
    // A number missing from the table, or one without its right, falls back to the design module.
    // Without right 2 for that, the print module is the last resort and is taken without a further
    // check.
    if (module == modDesign && !isAuthorized(2))
        module = modPrint;
    return module;
}

void TMainFormModel::SideBarItemClick(int Module) {
    // A click on the module already shown must not deactivate and reload it.
    if (Module != m_currentModule)
        SwitchModule(Module);
}

void TMainFormModel::UnlockDisplay() {
    if (!m_starting)
        m_view.unlockWindowUpdate();
}

// ---- Events of the items ----

void TMainFormModel::itemClick(const QString& Name) {
    // The order of the tests matters: silent items and containers stop here, module buttons and
    // the exit button have handlers of their own, and whatever is left goes out as a command.
    for (const char* silent : SilentItems)
        if (Name == QLatin1String(silent))
            return;
    const TBarItem* item = m_bars.Item(Name);
    if (item != nullptr && item->Kind() == TBarItemKind::Container)
        return;
    for (const char* button : ModuleButtons)
        if (Name == QLatin1String(button))
            return btnModClick(Name);
    if (Name == QLatin1String("btnExit"))
        return btnExitClick();
    BtnClick(Name);
}

void TMainFormModel::BtnClick(const QString& Sender) {
    const uint16_t id = m_refTable.CommandOf(Sender);
    try {
        if (m_currentMediator != nullptr)
            m_currentMediator->ExecuteCommand(Sender, id);
    } catch (const std::exception& e) {
        // The names are indexed by the item's kind, so they must stay in the order of
        // TBarItemKind.
        static const char* const classNames[] = {"TBarButton", "TBarSubItem",  "TBarListItem",
                                                 "TBarCombo",  "TBarSpinEdit", "TBarContainerItem"};
        const TBarItem* item = m_bars.Item(Sender);
        const QString className =
            item != nullptr ? QString::fromLatin1(classNames[static_cast<int>(item->Kind())])
                            : QStringLiteral("TObject");
        logError(QStringLiteral("BtnClick"), className + QStringLiteral(" Error"), e);
    }
}

void TMainFormModel::btnModClick(const QString& Sender) {
    try {
        for (int module = 0; module < ModuleCount; ++module)
            if (Sender == QLatin1String(ModuleButtons[module]))
                SwitchModule(module);
    } catch (const std::exception& e) {
        logError(QStringLiteral("btnModClick"), QStringLiteral("Update IHM->Module Error"), e);
    }
}

void TMainFormModel::btnExitClick() {
    // Goes through the normal window close, so FormCloseQuery can still refuse.
    m_view.closeWindow();
}

// For senders that are not bar items: the caller supplies the command number, and the reference
// table is not consulted.
void TMainFormModel::executeLogged(const QString& Sender, uint16_t CommandId,
                                   const QString& Method) {
    try {
        if (m_currentMediator != nullptr)
            m_currentMediator->ExecuteCommand(Sender, CommandId);
    } catch (const std::exception& e) {
        logError(Method, Sender + QStringLiteral(" Error"), e);
    }
}

void TMainFormModel::OtherBtnClick(const QString& Sender) {
    // A click on lblHttp, for example, is sent as command 187. Names missing from the table are
    // ignored.
    for (const TOtherSender& other : OtherSenders)
        if (Sender == QLatin1String(other.Name))
            return executeLogged(Sender, other.CommandId, QStringLiteral("OtherBtnClick"));
}

void TMainFormModel::btnSpInfoViewClick() {
    executeLogged(QStringLiteral("btnSpInfoView"), 234, QStringLiteral("btnSpInfoViewClick"));
}

void TMainFormModel::dxBarManagerBarAfterReset() {
    executeLogged(QStringLiteral("dxBarManager"), 276, QStringLiteral("dxBarManagerBarAfterReset"));
}

void TMainFormModel::dxBarManagerHelpButtonClick() {
    ShowHelpTopic(1501, 0);
}

void TMainFormModel::seHeightCurChange(double Value) {
    // The value is stored in the item before the command goes out, because the command carries the
    // sender's name and not the value.
    item(QStringLiteral("seHeight")).SetValue(Value);
    BtnClick(QStringLiteral("seHeight"));
}

void TMainFormModel::cbChange(const QString& Sender) {
    // Combos also change while the window is being built or is hidden; such changes are not the
    // user's.
    if (!m_created || !m_view.windowVisible())
        return;
    try {
        const uint16_t id = m_refTable.CommandOf(Sender);
        if (std::find(std::begin(ComboCommands), std::end(ComboCommands), id) ==
            std::end(ComboCommands))
            return;
        if (!m_comboChangeLock) {
            BtnClick(Sender);
            // Lets one command through and then shuts: if carrying it out changes combos again,
            // those changes send nothing. cbCloseUp or cbFontSizeKeyDown opens the lock for the
            // next choice.
            m_comboChangeLock = true;
        }
    } catch (const std::exception& e) {
        logError(QStringLiteral("cbChange"), QStringLiteral("TBarCombo Error"), e);
    }
}

void TMainFormModel::cbCloseUp(const QString&) {
    m_comboChangeLock = false;
}

void TMainFormModel::cbFontSizeKeyDown() {
    m_comboChangeLock = false;
}

void TMainFormModel::dxBarManagerBarVisibleChange() {
    // Button 0 reflects bar 1 and button 4 reflects bar 5; bar 0 has no button here.
    for (int32_t i = 0; i < 5; ++i)
        item(QLatin1String(BarButtons[i])).SetDown(m_bars.Bar(i + 1).Visible());
}

void TMainFormModel::dxBarManagerHideCustomizingForm() {
    dxBarManagerBarVisibleChange();
}

// ---- Messages ----

void TMainFormModel::KeyF1() {
    try {
        if (m_currentMediator != nullptr)
            m_currentMediator->ShowHelp();
    } catch (const std::exception& e) {
        logError(QStringLiteral("MessageManager"),
                 QStringLiteral("Message Msg.message=%1 Error").arg(MessageKeyDown), e);
    }
}

void TMainFormModel::HelpHandler(int32_t HelpContext) {
    ShowHelpTopic(HelpContext, 0);
}

void TMainFormModel::openInModuleOf(const QString& Path, int32_t Count) {
    // A name relative to where this program started would mean another file once a module
    // changes folder, and in the recent files.
    m_pendingOpenPath = Path.isEmpty() ? Path : QFileInfo(Path).absoluteFilePath();
    // Path and count are left in members because the open command below receives just a sender and
    // a number. They have to be in place before the switch and the click.
    m_pendingOpenCount = Count;
    const int module = moduleOfPath(Path, m_currentModule);
    if (module != m_currentModule)
        SwitchModule(module);
    BtnClick(QStringLiteral("btnOpen"));
}

QString fileNotFoundText(const QString& Path) {
    return TranslateText(QStringLiteral("File not found :")) + Path + u'\n' +
           TranslateText(QStringLiteral("Please check the document path."));
}

void TMainFormModel::showFileNotFound(const QString& Path) {
    messages().ShowMessage(fileNotFoundText(Path));
}

void TMainFormModel::DropFiles(const QStringList& Files) {
    try {
        for (const QString& file : Files) {
            const QString suffix = QFileInfo(file).suffix().toLower();
            // Files of other types are skipped without a message, whereas a matching name that is
            // no file is reported and the loop goes on with the next.
            if (suffix != QLatin1String("dct") && suffix != QLatin1String("frp"))
                continue;
            if (!QFileInfo(file).isFile()) {
                showFileNotFound(file);
                continue;
            }
            openInModuleOf(file, 1);
        }
    } catch (const std::exception& e) {
        logError(QStringLiteral("MessageManager"),
                 QStringLiteral("Message Msg.message=%1 Error").arg(MessageDropFiles), e);
    }
}

void TMainFormModel::ForwardedPath(const QString& Path) {
    // A missing file is reported before anything changes, so the current module and the pending
    // path stay as they were.
    if (!QFileInfo(Path).isFile()) {
        showFileNotFound(Path);
        return;
    }
    openInModuleOf(Path, 2);
}

void TMainFormModel::PrivateMessage(int WParam) {
    try {
        // The message carries a number only; the path is the one FormActivate left in
        // m_pendingOpenPath when it posted the message.
        if (WParam == PrivateMessageFileNotFound)
            showFileNotFound(m_pendingOpenPath);
        else if (WParam == PrivateMessageBadFormat)
            messages().ShowMessage(TranslateText(QStringLiteral("Error : Bad format media.")));
    } catch (const std::exception& e) {
        logError(QStringLiteral("MessageManager"),
                 QStringLiteral("Message Msg.message=%1 Error").arg(MessagePrivate), e);
    }
}

// ---- Status line ----

void TMainFormModel::StatusLineMouseDown(bool RightButton, int32_t X, int32_t Y) {
    // Clicks on other panels, or on the last one while it is empty, do nothing with either button.
    if (!m_statusLine.isTipClick(X))
        return;
    if (RightButton)
        m_view.popupEanMenu(GetEanWarning(), X, Y);
    else
        ShowHelpTopic(m_tipHelpTopic, 0);
}

void TMainFormModel::EanMenuItemClick(bool Checked) {
    SetEanWarning(Checked);
}

void TMainFormModel::UpdatePasteButton() {
    // Any format on the clipboard enables the button, whether or not the designer can use it.
    item(QStringLiteral("btnPaste")).SetEnabled(m_view.clipboardHasFormats());
}

} // namespace vantu::shell
