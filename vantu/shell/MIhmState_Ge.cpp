/*
 * Decides which bar items and side-bar modules a user sees, by showing the common set and then
 * taking away what the rights table forbids. The table serves two ends: UpdateItemStates walks it
 * to hide items by name, and isCommandAuthorized asks a map derived from it whether an identifier
 * may run. Showing has to come before hiding, since the rights pass never shows anything again.
 * HandleCommand picks between a rebuild of the common items, a full reload with the toolbar
 * layout, and the switching of a single bar, panel or status line.
 */
#include "vantu/shell/MIhmState_Ge.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MGeneralCmd.h"
#include "vantu/shell/MRefTable.h"
#include "vantu/shell/MainFormModel.h"

#include <QHash>

namespace vantu::shell {

namespace {

const int SideDesign[] = {modDesign};
const int SideDataSource[] = {modDataSource};
const int SideFormulary[] = {modFormulary};
const int SideAdministration[] = {modAdministration};
const int SidePrintingService[] = {modPrintingService};

const char* const Items2[] = {"btnModConception"};
const char* const Items4[] = {"btnModDataSource"};
const char* const Items5[] = {"btnModFormulary"};
const char* const Items6[] = {"btnModAdminSecure"};
const char* const Items7[] = {"btnModPrintingSrv"};
const char* const Items8[] = {"btnNew", "btnNewWindow"};
const char* const Items9[] = {"btnOpen", "liReOpenList"};
const char* const Items10[] = {"btnClose", "btnCloseAll"};
const char* const Items11[] = {"btnSave"};
const char* const Items12[] = {"btnSaveAs"};
const char* const Items13[] = {"btnProperties"};
const char* const Items15[] = {
    "siEdit",
    "siDisposition",
    "siInsertion",
    "siFormat",
    "btnUndo",
    "btnRedo",
    "btnCut",
    "btnCopy",
    "btnPaste",
    "btnSelectAll",
    "btnCopyAsImage",
    "btnDelete",
    "btnCopyTo",
    "btnSelector",
    "btnText",
    "btnBarcod",
    "btnLine",
    "btnRectangle",
    "btnBitmap",
    "btnImage",
    "btnInsHGuide",
    "btnInsVGuide",
    "btnEllipse",
    "btnBarcod2D",
    "btnBitmapTwain",
    "btnStripe",
    "btnForBarcodeProperties",
    "btnForImageProperties",
    "btnForObjectProperties",
    "btnForFonts",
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
    "cfFontName",
    "cbFontSize",
    "btnBold",
    "btnItalic",
    "btnUnderline",
    "btnAlignLeft",
    "btnAlignCenter",
    "btnAlignRight",
    "btnDynamicsFieldsWindows",
    "seHeight",
    "cbBarCode",
    "btnGrowFont1Pt",
    "btnShinkFont1Pt",
    "btnDecreaseBarCode",
    "btnIncreaseBarCode",
    "btnShowReadable",
    "cbBarCode2D",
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
    "ImgLineThickness",
    "ImgLineColor",
    "ImgFillColor",
    "ImgCopyTo",
    "ImgRestore",
};
const char* const Items16[] = {"cbFormat"};
const char* const Items17[] = {"cbPrinter"};
const char* const Items18[] = {"cbDynamicsFields"};
const char* const Items20[] = {"btnPrintSetup", "btnAddPrinter"};
const char* const Items21[] = {"btnPrint"};
const char* const Items27[] = {"btnNewUser", "btnNewProfil"};
const char* const Items32[] = {"btnOption"};
const char* const Items33[] = {"siNewDynamicFieldCategory",
                               "siInput",
                               "btnStandard",
                               "btnValueList",
                               "btnCustomed",
                               "btnRecord",
                               "siSystem",
                               "btnDate",
                               "btnTime",
                               "btnVariableAssist",
                               "btnCalculated",
                               "btnDynamicsFieldsWindows"};
const char* const Items34[] = {"btnFieldManager"};
const char* const Items35[] = {"btnTextFileDescriptor", "btnNewDataBase", "btnDBAliasAssist"};

// An item listed under several rights needs all of them: btnNewUser stands under 27 and 28,
// btnDynamicsFieldsWindows under 15 and 33, so one missing right is enough to hide it. Rows with
// {} touch no side-bar module. The spans point into the static arrays above and own nothing.
const TRightItems Rights[] = {
    {2, SideDesign, Items2},
    {4, SideDataSource, Items4},
    {5, SideFormulary, Items5},
    {6, SideAdministration, Items6},
    {7, SidePrintingService, Items7},
    {8, {}, Items8},
    {9, {}, Items9},
    {10, {}, Items10},
    {11, {}, Items11},
    {12, {}, Items12},
    {13, {}, Items13},
    {15, {}, Items15},
    {16, {}, Items16},
    {17, {}, Items17},
    {18, {}, Items18},
    {20, {}, Items20},
    {21, {}, Items21},
    {27, {}, Items27},
    {28, {}, Items27},
    {32, {}, Items32},
    {33, {}, Items33},
    {34, {}, Items34},
    {35, {}, Items35},
};

// The rights each bound identifier needs, from the table.
const QHash<uint16_t, QList<int32_t>>& rightsOfCommands() {
    // Built on the first call and kept. The map holds which rights an identifier needs, not
    // whether the user has them, so a change of user needs no rebuild.
    static const QHash<uint16_t, QList<int32_t>> map = [] {
        QHash<uint16_t, QList<int32_t>> result;
        // Names whose boundCommandId is 0 have no command to guard and stay out of the map. An
        // identifier met in several rows collects the right of each.
        for (const TRightItems& row : Rights)
            for (const char* name : row.Items)
                if (const uint16_t id = boundCommandId(QLatin1String(name)); id != 0)
                    result[id].append(row.Right);
        return result;
    }();
    return map;
}

const char* const CommonItems[] = {
    "siFile",
    "siView",
    "siTools",
    "siHelp",
    "siGoTo",
    "btnModConception",
    "btnModPrint",
    "btnModDataSource",
    "btnModFormulary",
    "btnModAdminSecure",
    "btnModPrintingSrv",
    "siToolBars",
    "btnStandardBar",
    "btnCustomizeBar",
    "btnModules",
    "btnStatusbar",
    "btnExit",
};
const char* const CommonHelpItems[] = {"btnOption", "btnContentsIndex", "btnOnline",
                                       "btnWinSupport", "btnAbout"};
// Entry i stands for toolbar i + 1, as ToggleBar pairs them: btnStandardBar with bar 1,
// btnFormularyBar with bar 5. The order must stay in step with the bar numbers.
const char* const BarButtons[] = {"btnStandardBar", "btnFormattingBar", "btnToolBar", "btnAlignBar",
                                  "btnFormularyBar"};

} // namespace

std::span<const TRightItems> rightsTable() {
    return Rights;
}

bool isCommandAuthorized(uint16_t CommandId) {
    const auto it = rightsOfCommands().constFind(CommandId);
    // An identifier in no row of the table needs no right and passes.
    if (it == rightsOfCommands().constEnd())
        return true;
    for (const int32_t right : *it)
        if (!isAuthorized(right))
            return false;
    return true;
}

TIhmState_Ge::TIhmState_Ge(TMainFormModel& MainForm) : m_mainForm(MainForm) {}

TIhmState_Ge::~TIhmState_Ge() = default;

void TIhmState_Ge::HideAllItems() {
    for (const auto& item : m_mainForm.bars().Items())
        item->SetVisible(false);
}

void TIhmState_Ge::ShowCommonItems() {
    // The modules are enabled again first, because the rights pass can only disable: a module
    // refused to the previous user would otherwise stay disabled for one who holds the right.
    for (int module :
         {modDesign, modPrint, modDataSource, modFormulary, modAdministration, modPrintingService})
        m_mainForm.view().setSideItemEnabled(module, true);
    for (const char* name : CommonItems)
        m_mainForm.item(QLatin1String(name)).SetVisible(true);
    // Without profile security the user items are left as they were, which is hidden after
    // HideAllItems. For a user named user1 the caption is the translated "Disconnect" followed by
    // " : user1".
    if (isProfileSecurityActive()) {
        QString user;
        const ComPtr<IRights_IT>& rights = programState().RightsIntf;
        rights->GetConnectUser(user);
        TBarItem& profile = m_mainForm.item(QStringLiteral("btnUserProfil"));
        profile.SetCaption(TranslateText(QStringLiteral("Disconnect")) + QStringLiteral(" : ") +
                           user);
        profile.SetVisible(true);
        if (rights->CanChangePwd())
            m_mainForm.item(QStringLiteral("btnChgPwd")).SetVisible(true);
    }
    for (const char* name : CommonHelpItems)
        m_mainForm.item(QLatin1String(name)).SetVisible(true);
    // Comes last so that the rights have the final word over what was shown above.
    UpdateItems();
}

void TIhmState_Ge::ShowModuleBars() {
    TBarManager& bars = m_mainForm.bars();
    bars.LockDrawing();
    HideAllItems();
    ShowCommonItems();
    LoadBarLayout(bars, BarsKey);
    HideAllBars();
    m_mainForm.dxBarManagerBarVisibleChange();
    bars.UnlockDrawing();
}

void TIhmState_Ge::UpdateItemStates() {
    for (const TRightItems& row : Rights) {
        // A right that is held changes nothing, so the order of overlapping rows does not matter:
        // with 27 held and 28 missing, row 27 is skipped and row 28 hides btnNewUser.
        if (isAuthorized(row.Right))
            continue;
        // The designer clears the active document's selection here for right 15 once it
        // exists; nothing else is open before.
        for (const int module : row.SideItems)
            m_mainForm.view().setSideItemEnabled(module, false);
        for (const char* name : row.Items)
            m_mainForm.item(QLatin1String(name)).SetVisible(false);
    }
}

// Unlike ShowModuleBars this does not load the layout again, so toolbar changes made since the
// module was shown are not overwritten by the stored ones. Items a descendant shows in its own
// ShowCommonItems come back too, through the virtual call.
void TIhmState_Ge::rebuildCommonItems() {
    TBarManager& bars = m_mainForm.bars();
    bars.LockDrawing();
    HideAllItems();
    ShowCommonItems();
    bars.UnlockDrawing();
}

void TIhmState_Ge::HandleCommand(const QString& Sender, uint16_t CommandId) {
    switch (CommandId) {
    case 25:
        // The connected user may have changed.
        rebuildCommonItems();
        // Runs after the rebuild, so that a descendant's override works on items already set for
        // the new user.
        ApplyRights();
        break;
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
        // Identifiers 58 to 62 map onto toolbars 1 to 5: 60 - 57 gives 3, the bar of btnToolBar.
        ToggleBar(CommandId - 57);
        break;
    case 65: {
        IMainFormView& view = m_mainForm.view();
        view.setModulePanelVisible(!view.modulePanelVisible());
        SetViewBarModul(view.modulePanelVisible());
        break;
    }
    case 67: {
        TStatusLine& line = m_mainForm.StatusLine();
        line.setVisible(!line.visible());
        SetViewBarStatus(line.visible());
        break;
    }
    case 119:
        // After the Options dialog; the module explorer learns of the change with its module.
        rebuildCommonItems();
        break;
    case 276:
        ShowModuleBars();
        break;
    default:
        break;
    }
}

// Sets only the listed flag and makes no call that changes visibility, which is why ShowModuleBars
// can run it after loading the layout.
void TIhmState_Ge::HideAllBars() {
    TBarManager& bars = m_mainForm.bars();
    for (int32_t i = MenuBar; i < BarCount; ++i)
        bars.Bar(i).SetListed(false);
}

void TIhmState_Ge::SaveBarLayout() {
    // The namespace has to be written out: inside the class the plain name would find this method,
    // which takes no arguments, and not the free function.
    vantu::shell::SaveBarLayout(m_mainForm.bars(), BarsKey);
}

void TIhmState_Ge::ToggleBar(int32_t Bar) {
    IMainFormView& view = m_mainForm.view();
    TBarManager& bars = m_mainForm.bars();
    view.lockWindowUpdate();
    bars.Bar(Bar).SetVisible(!bars.Bar(Bar).Visible());
    // All five buttons are set from the bars' present state, not only the one that was used, so a
    // bar shown or hidden in another way before is caught up with here.
    for (int32_t i = 0; i < 5; ++i)
        m_mainForm.item(QLatin1String(BarButtons[i])).SetDown(bars.Bar(i + 1).Visible());
    view.unlockWindowUpdate();
}

void TIhmState_Ge::ShowHelp() {
    ShowHelpTopic(HelpContext, 0);
}

} // namespace vantu::shell
