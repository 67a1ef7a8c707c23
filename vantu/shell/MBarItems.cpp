/*
 * Builds the command items, submenus and toolbars of the main window from static tables, and tells
 * one listener when they change. The manager owns items and bars; submenus and bars refer to items
 * by name, so one item can appear in several places with a single state. A setter stores its value
 * first and then goes through changed() to the manager's notify, which calls the listener at once
 * or, while drawing is locked, only remembers that something happened. The constructor creates the
 * items before anything looks them up by name.
 */
#include "vantu/shell/MBarItems.h"

#include <algorithm>

namespace vantu::shell {

namespace {

// Each flag has its own bit, so a row can combine several with | and the constructor can test them
// one by one. A further flag would take 8, and the Flags byte has room for eight bits in all.
enum TItemFlag : uint8_t { fToggle = 1, fEditable = 2, fSorted = 4 };

// One row of ItemDefs. Name is the key under which the manager finds the item, and links in
// submenus and bars must spell it exactly the same. The constructor reads Caption as UTF-8, which
// the degree signs of the rotation items need, but Name and ShortCut as Latin-1. An empty ShortCut
// gives an empty string.
struct TItemDef {
    const char* Name;
    TBarItemKind Kind;
    const char* Caption;
    uint8_t Flags;
    const char* ShortCut;
};

constexpr auto B = TBarItemKind::Button;
constexpr auto M = TBarItemKind::Submenu;
constexpr auto L = TBarItemKind::List;
constexpr auto C = TBarItemKind::Combo;
constexpr auto S = TBarItemKind::SpinEdit;
constexpr auto K = TBarItemKind::Container;

// The items of the window in component order.
const TItemDef ItemDefs[] = {
    {"siFile", M, "&File", 0, ""},
    {"siEdit", M, "&Edit", 0, ""},
    {"siView", M, "&View", 0, ""},
    {"siInsertion", M, "&Insert", 0, ""},
    {"siTools", M, "&Tools", 0, ""},
    {"siDisposition", M, "&Disposition", 0, ""},
    {"siAction", M, "&Action", 0, ""},
    {"siWindow", M, "&Window", 0, ""},
    {"siHelp", M, "&Help", 0, ""},
    {"siFormat", M, "F&ormat", 0, ""},
    {"btnNew", B, "&New", 0, "Ctrl+N"},
    {"siNewDataSource", M, "New", 0, ""},
    {"btnOpen", B, "&Open...", 0, "Ctrl+O"},
    {"liReOpenList", L, "Recent Documents", 0, ""},
    {"btnClose", B, "&Close", 0, "Ctrl+F4"},
    {"btnCloseAll", B, "Close A&ll", 0, ""},
    {"btnSave", B, "&Save", 0, "Ctrl+S"},
    {"btnSaveAs", B, "Save &As...", 0, ""},
    {"btnDocumentFormat", B, "Document &Format...", 0, ""},
    {"btnPrintPreview", B, "Print Pre&view", 0, ""},
    {"btnPrintSetup", B, "Print Set&up...", 0, ""},
    {"btnPrint", B, "&Print...", 0, "Ctrl+P"},
    {"btnProperties", B, "P&roperties...", 0, ""},
    {"btnUserProfil", B, "Connect User", 0, ""},
    {"btnChgPwd", B, "Change Password", 0, ""},
    {"siExecute", M, "E&xecute", 0, ""},
    {"btnExit", B, "&Quit", 0, ""},
    {"siLastFileOpen", M, "Last Opened Files", 0, ""},
    {"btnNewTextCatalog", B, "Text Catalog", 0, ""},
    {"btnNewVariablesData", B, "Variable Data", 0, ""},
    {"btnNewTables", B, "Tables", 0, ""},
    {"btnUndo", B, "&Undo", 0, "Ctrl+Z"},
    {"btnRedo", B, "&Redo", 0, "Ctrl+Y"},
    {"btnCut", B, "Cu&t", 0, "Ctrl+X"},
    {"btnCopy", B, "&Copy", 0, "Ctrl+C"},
    {"btnPaste", B, "&Paste", 0, "Ctrl+V"},
    {"btnSelectAll", B, "Select &All", 0, "Ctrl+A"},
    {"btnCopyAsImage", B, "Copy as Picture", 0, ""},
    {"btnClear", B, "Clear", 0, ""},
    {"btnDelete", B, "&Delete", 0, ""},
    {"btnDuplicate", B, "D&uplicate", 0, "Ctrl+D"},
    {"btnRename", B, "Re&name...", 0, ""},
    {"btnCopyTo", B, "Copy &To...", 0, ""},
    {"btnFullScreen", B, "&Full Page", 0, ""},
    {"cbZoom", C, "Zoom", fEditable, ""},
    {"btnZoomIn", B, "Zoom &In", 0, ""},
    {"btnZoomOut", B, "Zoom &Out", 0, ""},
    {"siGoTo", M, "Go To", 0, ""},
    {"btnModConception", B, "Design", fToggle, ""},
    {"btnModPrint", B, "Print", fToggle, ""},
    {"btnModDataSource", B, "Data source", fToggle, ""},
    {"btnModDownload", B, "Download", fToggle, ""},
    {"btnModFormulary", B, "Formulary", fToggle, ""},
    {"btnModAdminSecure", B, "Administration and Secure", fToggle, ""},
    {"btnModPrintingSrv", B, "Printing service", fToggle, ""},
    {"siToolBars", M, "Toolbars", 0, ""},
    {"btnStandardBar", B, "Standard", fToggle, ""},
    {"btnFormattingBar", B, "Formatting", fToggle, ""},
    {"btnToolBar", B, "Tools", fToggle, ""},
    {"btnAlignBar", B, "Alignment", fToggle, ""},
    {"btnFormularyBar", B, "Formulary", fToggle, ""},
    {"btnCustomizeBar", B, "Customize...", 0, ""},
    {"btnModules", B, "Modules", fToggle, ""},
    {"btnInfoView", B, "Information View", fToggle, ""},
    {"btnStatusbar", B, "Status Bar", fToggle, ""},
    {"btnRuler", B, "Rulers", fToggle, ""},
    {"btnShowGrid", B, "Show Grid", fToggle, ""},
    {"btnShowPrintZone", B, "Show Printable Zone", fToggle, ""},
    {"btnActivateGrid", B, "Snap to Grid", fToggle, ""},
    {"btnViewOrientation", M, "Orientation", 0, ""},
    {"btnRotate0", B, "0\u00b0", fToggle, ""},
    {"btnRotate90", B, "90\u00b0", fToggle, ""},
    {"btnRotate180", B, "180\u00b0", fToggle, ""},
    {"btnRotate270", B, "270\u00b0", fToggle, ""},
    {"btnToggleTag", B, "Show Tags", fToggle, ""},
    {"btnStandardMode", B, "Standard Mode", fToggle, ""},
    {"btnSizeMode", B, "Size Mode", fToggle, ""},
    {"btnContentMode", B, "Content Mode", fToggle, ""},
    {"btnAlignmentPalette", B, "Alignment Palette", 0, ""},
    {"btnAlignToGrid", B, "Align to Grid", 0, ""},
    {"btnAlignDialog", B, "Align...", 0, ""},
    {"btnTabOrder", B, "Tab Order...", 0, ""},
    {"btnSizeDialog", B, "Size...", 0, ""},
    {"btnShowInspector", B, "Object Inspector", 0, ""},
    {"btnMultiCreate", B, "Multiple Creation", fToggle, ""},
    {"btnSelector", B, "Selection", fToggle, ""},
    {"btnText", B, "Text", fToggle, ""},
    {"btnBarcod", B, "Barcode", fToggle, ""},
    {"btnBarcod2D", B, "2D Barcode", fToggle, ""},
    {"btnLine", B, "Line", fToggle, ""},
    {"btnRectangle", B, "Rectangle", fToggle, ""},
    {"btnEllipse", B, "Ellipse", fToggle, ""},
    {"btnBitmap", B, "Picture...", fToggle, ""},
    {"btnBitmapTwain", B, "Acquire Picture...", fToggle, ""},
    {"siImage", M, "&Image", 0, ""},
    {"btnStripe", B, "Magnetic Stripe", 0, ""},
    {"btnSmartCard", B, "Smart Card", 0, ""},
    {"btnRfid", B, "RFID Tag", 0, ""},
    {"btnVariable", B, "Variable", 0, ""},
    {"btnObject", B, "Object", 0, ""},
    {"btnInsDatabaseAlias", B, "Database Alias", 0, ""},
    {"btnInsQuery", B, "Query", 0, ""},
    {"btnInsFilter", B, "Filter", 0, ""},
    {"btnInsRubric", B, "Rubric", 0, ""},
    {"btnInsSubrubric", B, "Sub-rubric", 0, ""},
    {"btnInsDataField", B, "Data Field", 0, ""},
    {"btnInsHGuide", B, "Horizontal Guide Line", fToggle, ""},
    {"btnInsVGuide", B, "Vertical Guide Line", fToggle, ""},
    {"btnForBarcodeProperties", B, "&Barcode...", 0, ""},
    {"btnForImageProperties", B, "&Picture...", 0, ""},
    {"btnForObjectProperties", B, "Object &Properties...", 0, ""},
    {"btnForFonts", B, "&Font...", 0, ""},
    {"btnForLockUnlock", B, "&Lock / Unlock", fToggle, ""},
    {"btnTextFileDescriptor", B, "Text File Descriptor...", 0, ""},
    {"btnJoinsTables", B, "Table Joins...", 0, ""},
    {"btnOption", B, "&Options ...", 0, ""},
    {"btnAddPrinter", B, "Add Printer...", 0, ""},
    {"btnGroup", B, "Group", 0, ""},
    {"btnDissociate", B, "Ungroup", 0, ""},
    {"btnRegroup", B, "Regroup", 0, ""},
    {"siOrder", M, "&Order", 0, ""},
    {"btnForegroundDisplay", B, "Bring to Front", 0, ""},
    {"btnBackgroundDisplay", B, "Send to Back", 0, ""},
    {"btnMoveForward", B, "Bring Forward", 0, ""},
    {"btnMoveBackward", B, "Send Backward", 0, ""},
    {"siRotationOrReversal", M, "&Rotation or Reversal ", 0, ""},
    {"btnFreeRotation", B, "Free Rotation", 0, ""},
    {"btnTurnLeft", B, "Turn Left", 0, ""},
    {"btnTurnRight", B, "Turn Right", 0, ""},
    {"btnTurnRound", B, "Turn Round", 0, ""},
    {"btnTurnOver", B, "Turn Over", 0, ""},
    {"siAlignmentOrAjusted", M, "&Alignment or Adjusted", 0, ""},
    {"btnLeftAlignment", B, "Align Left Sides", 0, ""},
    {"btnCenterAlignment", B, "Align Centres", 0, ""},
    {"btnRightAlignment", B, "Align Right Sides", 0, ""},
    {"btnTopAlignment", B, "Align Tops", 0, ""},
    {"btnMiddleAlignment", B, "Align Middles", 0, ""},
    {"btnBottomAlignment", B, "Align Bottoms", 0, ""},
    {"btnHorizontallyAjusted", B, "Same Width", 0, ""},
    {"btnVerticallyAjusted", B, "Same Height", 0, ""},
    {"btnVerticallyCenter", B, "Centre Vertically", 0, ""},
    {"btnHorizontallyCenter", B, "Centre Horizontally", 0, ""},
    {"btnConceptionAssist", B, "Design Wizard...", 0, ""},
    {"btnFormularyAssist", B, "Form Wizard...", 0, ""},
    {"btnFormatWizard", B, "Format Wizard...", 0, ""},
    {"btnApplyModel", B, "Apply Model...", 0, ""},
    {"btnNewDataBase", B, "New Database...", 0, ""},
    {"siNewDynamicFieldCategory", M, "New Variable Category", 0, ""},
    {"siInput", M, "Input", 0, ""},
    {"btnStandard", B, "Standard", 0, ""},
    {"btnValueList", B, "Value List", 0, ""},
    {"btnCustomed", B, "Custom", 0, ""},
    {"btnRecord", B, "Database Field", 0, ""},
    {"siSystem", M, "System", 0, ""},
    {"btnDate", B, "Date", 0, ""},
    {"btnTime", B, "Time", 0, ""},
    {"btnCalculated", B, "Formula", 0, ""},
    {"btnTableManagement", B, "Table Management...", 0, ""},
    {"btnBackupRestoreAssist", B, "Backup and Restore Wizard...", 0, ""},
    {"btnPrintPrintEngineAssist", B, "Print Wizard...", 0, ""},
    {"btnOpenFormulary", B, "Open Form...", 0, ""},
    {"btnVariableAssist", B, "Variable Wizard...", 0, ""},
    {"btnDBJoinsAssist", B, "Joins Wizard...", 0, ""},
    {"btnDBAliasAssist", B, "Database Wizard...", 0, ""},
    {"btnActDBManager", B, "Database Manager...", 0, ""},
    {"btnDBRequestAssist", B, "Query Wizard...", 0, ""},
    {"btnDBFilterAssist", B, "Filter Wizard...", 0, ""},
    {"btnBarCodeWizard", B, "Barcode Wizard...", 0, ""},
    {"btnEAN128Wizard", B, "GS1-128 Wizard...", 0, ""},
    {"btnFieldManager", B, "Variable Manager...", 0, ""},
    {"btnNewProfil", B, "New Profile...", 0, ""},
    {"btnNewUser", B, "New User...", 0, ""},
    {"btnRun", B, "Run", 0, ""},
    {"btnStartImportService", B, "Start the import service", 0, ""},
    {"btnStopImportService", B, "Stop the import service", 0, ""},
    {"btnNewWindow", B, "New Window", 0, ""},
    {"btnCascade", B, "Cascade", 0, ""},
    {"btnTileVertical", B, "Tile Vertically", 0, ""},
    {"btnTileHorizontal", B, "Tile Horizontally", 0, ""},
    {"btnNextWindow", B, "Next Window", 0, "Ctrl+F6"},
    {"btnPreviousWindow", B, "Previous Window", 0, "Ctrl+Shift+F6"},
    {"liOpenDocument", L, "Open Documents", 0, ""},
    {"btnContentsIndex", B, "Contents and Index", 0, ""},
    {"btnOnline", B, "Vantu on the Web", 0, ""},
    {"btnTechnicalSupport", B, "Technical Support", 0, ""},
    {"btnWinSupport", B, "Printer Help", 0, ""},
    {"btnAbout", B, "About...", 0, ""},
    {"cbPrinter", C, "Printer", 0, ""},
    {"cbFormat", C, "Format", fSorted, ""},
    {"cfFontName", C, "Font", fEditable, ""},
    {"cbFontSize", C, "Font Size", fEditable, ""},
    {"btnBold", B, "Bold", fToggle, "Ctrl+B"},
    {"btnItalic", B, "Italic", fToggle, "Ctrl+I"},
    {"btnUnderline", B, "Underline", fToggle, "Ctrl+U"},
    {"btnStrikeOut", B, "Strike Out", fToggle, ""},
    {"btnAlignLeft", B, "Align Text Left", fToggle, ""},
    {"btnAlignCenter", B, "Centre Text", fToggle, ""},
    {"btnAlignRight", B, "Align Text Right", fToggle, ""},
    {"btnAlignJustified", B, "Justify Text", fToggle, ""},
    {"btnFitToWindow", B, "Fit to Window", 0, ""},
    {"btnGrowFont1Pt", B, "Grow Font", 0, ""},
    {"btnShinkFont1Pt", B, "Shrink Font", 0, ""},
    {"btnFontColor", B, "Font Colour", 0, ""},
    {"btnHightlight", B, "Highlight", 0, ""},
    {"ccBarColorCombo", C, "Bar Colour", 0, ""},
    {"btnDynamicsFieldsWindows", B, "Variable Fields", 0, ""},
    {"cbDynamicsFields", C, "Variable", 0, ""},
    {"btnIncreaseBarCode", B, "Wider Bars", 0, ""},
    {"btnDecreaseBarCode", B, "Narrower Bars", 0, ""},
    {"seHeight", S, "Barcode Height", 0, ""},
    {"cbBarCode", C, "Barcode", 0, ""},
    {"cbBarCode2D", C, "2D Barcode", 0, ""},
    {"btnShowReadable", B, "Human Readable Text", fToggle, ""},
    {"btnSelectorB", B, "Select", fToggle, ""},
    {"btnLabel", B, "Label", fToggle, ""},
    {"btnEditText", B, "Edit Box", fToggle, ""},
    {"btnComboBox", B, "Combo Box", fToggle, ""},
    {"btnListBox", B, "List Box", fToggle, ""},
    {"btnCheckBox", B, "Check Box", fToggle, ""},
    {"btnRadioBox", B, "Radio Button", fToggle, ""},
    {"btnButton", B, "Button", fToggle, ""},
    {"btnFrame", B, "Frame", fToggle, ""},
    {"btnCommandButton", B, "Command Button", fToggle, ""},
    {"btnTabSheet", B, "Tab Sheet", fToggle, ""},
    {"btnMultiPage", B, "Multi-page", fToggle, ""},
    {"btnSpinButton", B, "Spin Button", fToggle, ""},
    {"btnImage", B, "Image", fToggle, ""},
    {"ImgConvertColor", B, "Convert Colours", 0, ""},
    {"ImgIncreaseContrast", B, "More Contrast", 0, ""},
    {"ImgDecreaseContrast", B, "Less Contrast", 0, ""},
    {"ImgIncreaseBrightness", B, "More Brightness", 0, ""},
    {"ImgDecreaseBrightness", B, "Less Brightness", 0, ""},
    {"ImgTruncate", B, "Crop", 0, ""},
    {"ImgLineThickness", B, "Line Thickness", 0, ""},
    {"ImgLineColor", B, "Line Colour", 0, ""},
    {"ImgFillColor", B, "Fill Colour", 0, ""},
    {"ImgCopyTo", B, "Copy Picture To...", 0, ""},
    {"ImgRestore", B, "Restore Picture", 0, ""},
    {"cciPoliceColor", K, "Font Colour", 0, ""},
    {"cciPenColor", K, "Pen Colour", 0, ""},
    {"cciBrushColor", K, "Fill Colour", 0, ""},
    {"cciBarCodeColor", K, "Barcode Colour", 0, ""},
};

// Field takes Value; true when that changed it (the window hears only of changes).
template <class T> bool takes(T& Field, const T& Value) {
    // An equal value leaves the field alone, so hiding an item that is already hidden sends no
    // notice. The comparison is plain ==, which for a double means exact equality.
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

// "|name" starts a group.
std::vector<TItemLink> links(std::initializer_list<const char*> names) {
    // The names are not checked against ItemDefs here, so a misspelt one still yields a link. The
    // order of the arguments is the order of the links.
    std::vector<TItemLink> result;
    for (const char* name : names) {
        const bool group = name[0] == '|';
        // The bar is only a marker and is skipped: "|btnSave" becomes the name "btnSave" with
        // group true, while "btnSaveAs" is taken whole with group false.
        result.push_back({QString::fromLatin1(group ? name + 1 : name), group});
    }
    return result;
}

// Pairs the name of a submenu item with its content. The constructor moves Links out, which leaves
// the entry spent.
struct TSubmenuDef {
    const char* Name;
    std::vector<TItemLink> Links;
};

// Builds a fresh table on each call, so the caller may move the links out of it. Each Name must
// also stand in ItemDefs, because the constructor uses the item it finds without a test for null.
// Submenus nest by naming another submenu in their links: siView leads to siToolBars, and
// siInsertion to siImage. The "si" prefix is no rule, as btnViewOrientation is a submenu too.
std::vector<TSubmenuDef> submenus() {
    return {
        {"siFile", links({"siNewDataSource", "btnNew", "btnOpen", "btnClose", "btnCloseAll",
                          "|btnSave", "btnSaveAs", "|btnDocumentFormat", "|btnPrintPreview",
                          "btnPrintSetup", "btnPrint", "|btnProperties", "|siExecute",
                          "|btnUserProfil", "btnChgPwd", "|liReOpenList", "|btnExit"})},
        {"siEdit", links({"btnUndo", "btnRedo", "|btnCut", "btnCopy", "btnPaste", "btnCopyTo",
                          "|btnClear", "btnDelete", "btnSelectAll", "btnDuplicate", "|btnRename"})},
        {"siView", links({"btnFullScreen", "|btnZoomIn", "btnZoomOut", "cbZoom", "|siGoTo",
                          "|btnViewOrientation", "siToolBars", "btnModules", "btnInfoView",
                          "btnStatusbar", "|btnRuler", "btnShowGrid", "btnActivateGrid",
                          "|btnToggleTag", "btnStandardMode", "btnSizeMode", "btnContentMode"})},
        {"siInsertion",
         links({"btnMultiCreate", "|btnSelector", "btnText", "btnBarcod", "btnBarcod2D", "btnLine",
                "btnRectangle", "btnEllipse", "btnVariable", "btnObject", "btnInsDatabaseAlias",
                "btnInsQuery", "btnInsFilter", "siImage", "|btnInsRubric", "btnInsSubrubric",
                "|btnInsDataField"})},
        {"siFormat", links({"btnForFonts", "|btnForBarcodeProperties", "btnForImageProperties",
                            "|btnForObjectProperties", "|btnForLockUnlock"})},
        {"siTools", links({"btnTextFileDescriptor", "|btnJoinsTables", "btnTableManagement",
                           "|btnOption", "btnAddPrinter"})},
        {"siDisposition", links({"btnGroup", "btnDissociate", "btnRegroup", "|siOrder",
                                 "|siAlignmentOrAjusted", "siRotationOrReversal"})},
        {"siAction",
         links({"btnConceptionAssist", "btnFormularyAssist", "btnFormatWizard", "btnBarCodeWizard",
                "btnApplyModel", "btnDBAliasAssist", "btnNewDataBase", "btnDBJoinsAssist",
                "btnDBRequestAssist", "btnDBFilterAssist", "btnActDBManager", "|btnFieldManager",
                "btnVariableAssist", "siNewDynamicFieldCategory", "btnBackupRestoreAssist",
                "btnPrintPrintEngineAssist", "btnOpenFormulary"})},
        {"siExecute", links({"btnRun"})},
        {"siWindow", links({"btnNewWindow", "btnCascade", "btnTileVertical", "btnTileHorizontal",
                            "btnNextWindow", "btnPreviousWindow", "|liOpenDocument"})},
        {"siHelp", links({"btnContentsIndex", "|btnOnline", "btnTechnicalSupport", "btnWinSupport",
                          "|btnAbout"})},
        {"siNewDataSource", links({"btnNewTextCatalog", "btnNewVariablesData", "|btnNewTables"})},
        {"siGoTo", links({"btnModConception", "btnModPrint", "btnModDataSource", "btnModDownload",
                          "btnModFormulary", "btnModAdminSecure", "btnModPrintingSrv"})},
        {"siToolBars", links({"btnStandardBar", "btnFormattingBar", "btnToolBar", "btnAlignBar",
                              "btnFormularyBar", "|btnCustomizeBar"})},
        {"siNewDynamicFieldCategory", links({"siInput", "btnRecord", "siSystem", "btnCalculated"})},
        {"siInput", links({"btnStandard", "btnValueList", "btnCustomed"})},
        {"siSystem", links({"btnDate", "btnTime"})},
        {"siOrder", links({"btnForegroundDisplay", "btnBackgroundDisplay", "btnMoveForward",
                           "btnMoveBackward"})},
        {"siRotationOrReversal",
         links({"btnFreeRotation", "btnTurnLeft", "btnTurnRight", "btnTurnRound", "btnTurnOver"})},
        {"siAlignmentOrAjusted",
         links({"btnLeftAlignment", "btnCenterAlignment", "btnRightAlignment", "|btnTopAlignment",
                "btnMiddleAlignment", "btnBottomAlignment", "|btnHorizontallyAjusted",
                "btnVerticallyAjusted", "|btnHorizontallyCenter", "btnVerticallyCenter"})},
        {"siImage", links({"btnBitmap", "btnBitmapTwain"})},
        {"btnViewOrientation",
         links({"btnRotate0", "btnRotate90", "btnRotate180", "btnRotate270"})},
    };
}

// Shown in this order, since cbZoom is not flagged as sorted. The entries are matched as exact
// text, including the space before the percent sign, so the "100 %" set in the constructor has to
// be spelt as it is here.
const QStringList ZoomItems = {"500 %", "200 %", "150 %",       "100 %",      "75 %",     "50 %",
                               "25 %",  "10 %",  "Full Height", "Full Width", "Full Page"};
// The stored order of the form; the window replaces it with the printer's sizes.
const QStringList FontSizeItems = {"10", "11", "12", "14", "16", "18", "20", "22", "24",
                                   "26", "28", "36", "4",  "48", "6",  "72", "8",  "9"};

} // namespace

// ---- TBarItem ----

TBarItem::TBarItem(TBarManager& Manager, QString Name, TBarItemKind Kind, QString Caption)
    : m_manager(Manager), m_name(std::move(Name)), m_kind(Kind), m_caption(std::move(Caption)) {}

// Call this only after the fields are updated: without a lock the listener runs inside this call
// and may read the item straight away. The null second argument says that no bar changed.
void TBarItem::changed() {
    m_manager.notify(this, nullptr);
}

void TBarItem::SetCaption(const QString& Caption) {
    if (takes(m_caption, Caption))
        changed();
}

void TBarItem::SetHint(const QString& Hint) {
    if (takes(m_hint, Hint))
        changed();
}

void TBarItem::SetVisible(bool Visible) {
    if (takes(m_visible, Visible))
        changed();
}

void TBarItem::SetEnabled(bool Enabled) {
    if (takes(m_enabled, Enabled))
        changed();
}

void TBarItem::SetDown(bool Down) {
    if (takes(m_down, Down))
        changed();
}

// Unlike the setters that go through takes(), this one notifies even when the new links equal the
// old ones. The vector comes by value, so a caller that is done with its list can move it in.
void TBarItem::SetLinks(std::vector<TItemLink> Links) {
    m_links = std::move(Links);
    changed();
}

// Replaces the rows and their images together, sorting them if the item is sorted, and then finds
// the current text again among the new rows. The work is done on local copies because SetSorted
// passes the item's own lists in as arguments.
void TBarItem::SetItems(const QStringList& Items, const QStringList& Images) {
    QStringList items = Items;
    QStringList images = Images;
    // Gives each row an image entry, so that the pairing below can index both lists alike. Three
    // items with one image get two empty strings added.
    while (images.size() < items.size())
        images.append(QString());
    if (m_sorted) {
        // Text and image travel as a pair, since sorting the texts alone would leave the images
        // beside the wrong rows.
        std::vector<std::pair<QString, QString>> rows;
        for (qsizetype i = 0; i < items.size(); ++i)
            rows.emplace_back(items[i], images[i]);
        // Case is ignored, and rows that differ only in case keep the order they came in: "b",
        // "A", "a" becomes "A", "a", "b".
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        items.clear();
        images.clear();
        for (const auto& [item, image] : rows) {
            items.append(item);
            images.append(image);
        }
    }
    m_items = items;
    // Cuts off images beyond the last item. After a sort the lengths already agree, so this
    // matters for unsorted items given more images than rows.
    m_itemImages = images.mid(0, items.size());
    // The selection follows the text, not the old position. If "B" was at 0 and the new rows are
    // "A", "B", the index becomes 1. If the text is gone the index is -1, but m_text itself stays,
    // so a later list that contains it selects it again. With duplicate rows the first one wins.
    m_itemIndex = m_items.indexOf(m_text);
    changed();
}

void TBarItem::SetItemIndex(int32_t Index) {
    // Any index outside the list means no selection: with eleven rows, 10 is kept, while 11 and -5
    // both become -1.
    const int32_t index = Index >= 0 && Index < m_items.size() ? Index : -1;
    m_itemIndex = index;
    // Only a combo takes over the text of the chosen row. Clearing the selection with -1 leaves
    // the last text in place, and other kinds keep m_text unchanged, which is also the text
    // SetItems looks for later.
    if (m_kind == TBarItemKind::Combo && index >= 0)
        m_text = m_items[index];
    changed();
}

// Accepts text that is not among the rows, in which case the index is -1. The match is exact and
// case-sensitive, so in cbZoom "100 %" finds its row but "100%" does not. The notice goes out even
// if the text is the same as before.
void TBarItem::SetText(const QString& Text) {
    m_text = Text;
    m_itemIndex = m_items.indexOf(Text);
    changed();
}

void TBarItem::SetSorted(bool Sorted) {
    // The flag has to be set before SetItems runs, because SetItems reads it to decide whether to
    // sort.
    m_sorted = Sorted;
    // Switching sorting on reorders the present rows and sends a notice. Switching it off does
    // neither: the rows stay in sorted order, since the earlier order is not kept, and only later
    // calls of SetItems are affected.
    if (Sorted)
        SetItems(m_items, m_itemImages);
}

// The value is stored as given, with no range applied here. A tiny rounding difference counts as a
// change and sends a notice.
void TBarItem::SetValue(double Value) {
    if (takes(m_value, Value))
        changed();
}

// ---- TBar ----

TBar::TBar(TBarManager& Manager, QString Name, QString Caption, std::vector<TItemLink> Links,
           TDockSide Dock, bool Visible)
    : m_manager(Manager), m_name(std::move(Name)), m_caption(std::move(Caption)),
      m_links(std::move(Links)), m_dock(Dock), m_visible(Visible) {}

// Counterpart of TBarItem::changed: here the item is null and the bar is set, which is how the
// listener tells the two cases apart.
void TBar::changed() {
    m_manager.notify(nullptr, this);
}

void TBar::SetVisible(bool Visible) {
    if (takes(m_visible, Visible))
        changed();
}

void TBar::SetDock(TDockSide Dock) {
    if (takes(m_dock, Dock))
        changed();
}

// The row is not checked against other bars, and two bars may hold the same one, as Formulary and
// Graphic do at the start.
void TBar::SetRow(int32_t Row) {
    if (takes(m_row, Row))
        changed();
}

// ---- TBarManager ----

TBarManager::TBarManager() {
    // Items come first because the submenus and combo setup below find them through Item(). Each
    // item keeps a reference to this manager, so the manager must stay at the same address while
    // they live. Some setters called here already reach notify, which relies on the lock count and
    // the listener having their initial values by then.
    for (const TItemDef& def : ItemDefs) {
        auto item = std::make_unique<TBarItem>(*this, QString::fromLatin1(def.Name), def.Kind,
                                               QString::fromUtf8(def.Caption));
        item->SetToggle(def.Flags & fToggle);
        item->SetEditable(def.Flags & fEditable);
        // The masked value is 4 or 0 and turns into true or false. For cbFormat this sorts a still
        // empty list; the effect comes later, when SetItems puts the rows it receives in order.
        item->SetSorted(def.Flags & fSorted);
        item->SetShortCut(QString::fromLatin1(def.ShortCut));
        // The raw pointer is taken before the move on the next line, after which the local pointer
        // would be null. The item itself does not move when m_items grows, so the pointers in the
        // map stay valid as long as m_items keeps the item. A second row with the same name would
        // replace the first one in the map.
        m_byName.insert(item->Name(), item.get());
        m_items.push_back(std::move(item));
    }
    // The table is a temporary that lives until the loop ends, and the non-const reference is what
    // allows the links to be moved out instead of copied.
    for (TSubmenuDef& menu : submenus())
        Item(QString::fromLatin1(menu.Name))->SetLinks(std::move(menu.Links));
    Item(QStringLiteral("cbZoom"))->SetItems(ZoomItems);
    // Selects index 3 of ZoomItems. Until this call the text is empty and matches no row, so the
    // SetItems above leaves the index at -1.
    Item(QStringLiteral("cbZoom"))->SetText(QStringLiteral("100 %"));
    Item(QStringLiteral("cbFontSize"))->SetItems(FontSizeItems);
    // Finds "8" at index 16, because the sizes are kept in their stored order and not by number.
    // Both the rows and the text are strings, so "8" matches only that entry and not "18" or "28".
    Item(QStringLiteral("cbFontSize"))->SetText(QStringLiteral("8"));

    // Creates one bar and appends it, so the order of the calls below is the order in m_bars. The
    // names, captions and links here are plain Latin-1 text.
    auto bar = [&](const char* name, const char* caption, std::vector<TItemLink> barLinks,
                   TDockSide dock, bool visible, int32_t row) {
        auto b =
            std::make_unique<TBar>(*this, QString::fromLatin1(name), QString::fromLatin1(caption),
                                   std::move(barLinks), dock, visible);
        // The TBar constructor takes no row, so it is set afterwards. A notice sent from here
        // would concern a bar that is not yet in m_bars.
        b->SetRow(row);
        m_bars.push_back(std::move(b));
    };
    // The menu bar is a bar like the others, whose links all lead to submenu items. Its order is
    // the one given here and not that of ItemDefs, where siFormat comes after siHelp.
    bar("Menu", "Main Menu",
        links({"siFile", "siEdit", "siView", "siInsertion", "siFormat", "siDisposition", "siTools",
               "siAction", "siWindow", "siHelp"}),
        TDockSide::Top, true, 0);
    bar("Standard", "Standard",
        links({"btnNew", "btnOpen", "btnSave", "|btnPrint", "btnPrintSetup", "btnPrintPreview",
               "|btnDelete", "btnDuplicate", "|btnCut", "btnCopy", "btnPaste", "|btnUndo",
               "btnRedo", "|btnToggleTag", "btnStandardMode", "btnSizeMode", "btnContentMode",
               "|cbFormat", "cbPrinter", "|btnStartImportService", "btnStopImportService"}),
        TDockSide::Top, true, 1);
    // Combos, a spin edit and the colour containers stand among the buttons here; a link names an
    // item of any kind in the same way. The text for cbFontSize was already set above, while the
    // rows of cfFontName, cbBarCode and cbDynamicsFields are not filled in this constructor.
    bar("Formatting", "Formatting",
        links({"cciPoliceColor",
               "cciPenColor",
               "cciBrushColor",
               "cciBarCodeColor",
               "|seHeight",
               "|cfFontName",
               "cbFontSize",
               "|btnBold",
               "btnItalic",
               "btnUnderline",
               "btnGrowFont1Pt",
               "btnShinkFont1Pt",
               "btnStrikeOut",
               "|btnAlignLeft",
               "btnAlignCenter",
               "btnAlignRight",
               "|btnIncreaseBarCode",
               "btnDecreaseBarCode",
               "btnShowReadable",
               "cbBarCode",
               "|btnDynamicsFieldsWindows",
               "cbDynamicsFields"}),
        TDockSide::Top, true, 2);
    // Rows are given per dock side: this bar has row 0 on the left, while the menu has row 0 at
    // the top.
    bar("Tools", "Tools",
        links({"btnSelector", "|btnInsHGuide", "btnInsVGuide", "|btnMultiCreate", "btnText",
               "btnBarcod", "btnBarcod2D", "btnLine", "btnRectangle", "btnRfid", "btnSmartCard",
               "btnStripe", "btnVariable", "btnEllipse", "siImage"}),
        TDockSide::Left, true, 0);
    // Holds the same links and groups as the siAlignmentOrAjusted submenu. Both refer to the same
    // items, so disabling btnTopAlignment once takes effect for both, but adding a command to one
    // list does not add it to the other. The bar starts hidden.
    bar("Alignment", "Alignment",
        links({"btnLeftAlignment", "btnCenterAlignment", "btnRightAlignment", "|btnTopAlignment",
               "btnMiddleAlignment", "btnBottomAlignment", "|btnHorizontallyAjusted",
               "btnVerticallyAjusted", "|btnHorizontallyCenter", "btnVerticallyCenter"}),
        TDockSide::Left, false, 1);
    // Starts hidden. It shares btnDynamicsFieldsWindows with the Formatting bar, so a change of
    // that item concerns both bars.
    bar("Formulary", "Formulary",
        links({"btnSelectorB", "|btnLabel", "btnEditText", "btnComboBox", "btnListBox",
               "btnCheckBox", "btnRadioBox", "btnButton", "btnFrame", "btnCommandButton",
               "btnDynamicsFieldsWindows", "btnTabSheet", "btnMultiPage", "btnSpinButton",
               "btnImage"}),
        TDockSide::Top, false, 3);
    // Starts hidden in row 3 at the top, the same place as Formulary. Its btnForLockUnlock is the
    // item that the siFormat submenu also uses, so its pressed state is common to both.
    bar("Graphic", "Graphic",
        links({"ImgIncreaseContrast", "ImgDecreaseContrast", "ImgIncreaseBrightness",
               "ImgDecreaseBrightness", "|ImgTruncate", "ImgLineThickness", "ImgLineColor",
               "btnForLockUnlock", "ImgFillColor", "|ImgCopyTo", "ImgRestore", "ImgConvertColor"}),
        TDockSide::Top, false, 3);
}

// Gives null for an unknown name, and the match is case-sensitive. The manager keeps ownership, so
// the caller must not delete the result.
TBarItem* TBarManager::Item(const QString& Name) const {
    return m_byName.value(Name, nullptr);
}

void TBarManager::UnlockDrawing() {
    // Locks nest, and only the last unlock can send a notice. With two locks and three changes,
    // the first unlock lowers the count to 1 and stays silent; the second reaches 0 and calls the
    // listener once. An unlock at 0 is ignored, so the count never goes below zero here. The count
    // is lowered before m_pending is read, so it drops even if nothing changed.
    if (m_locks > 0 && --m_locks == 0 && m_pending) {
        // Cleared before the call, so that a listener which locks and unlocks again does not set
        // off the same notice a second time.
        m_pending = false;
        if (m_listener)
            m_listener(nullptr, nullptr);
    }
}

void TBarManager::notify(const TBarItem* Item, const TBar* Bar) {
    if (m_locks > 0) {
        // Only the fact of a change is kept, not its source, so any number of changes under a lock
        // ends in one general notice.
        m_pending = true;
        return;
    }
    // Without a listener the change is simply not reported; nothing is stored to be sent later.
    if (m_listener)
        m_listener(Item, Bar);
}

} // namespace vantu::shell
