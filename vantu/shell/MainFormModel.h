#pragma once

#include "common/zPrinterFonts.h"
#include "vantu/shell/MBanner.h"
#include "vantu/shell/MBarItems.h"
#include "vantu/shell/MIhmMediator_Ge.h"
#include "vantu/shell/MOpenedFiles.h"
#include "vantu/shell/MRefTable.h"
#include "vantu/shell/MStatusLine.h"

#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The main window without its widgets: the frame of every module. It holds the bars and their
// binding table, the side bar's module set, the banner, the recent and open documents and the
// status line; it turns menu, toolbar, combo and side-bar events into module switches and
// commands of the current module's mediator; it opens the first document, takes dropped and
// forwarded paths, and runs the closing sequence. The window (TVantuMainForm) draws it.
namespace vantu::document {
class TKCLipboard;
}

namespace vantu::shell {

class TShellHooks;

// Module numbers; module 3 has a number, a side item and a button but never a mediator.
enum TModule : uint8_t {
    modDesign,
    modPrint,
    modDataSource,
    modDownload,
    modFormulary,
    modAdministration,
    modPrintingService,
    ModuleCount
};

// The side item captions, by module.
QString moduleCaption(int Module);

// The message that a path to open is not an existing file.
QString fileNotFoundText(const QString& Path);

// The private message of the window ($8161): wParam 1 the path of PendingOpenPath was not
// found, 2 the medium has a bad format.
inline constexpr int PrivateMessageFileNotFound = 1;
inline constexpr int PrivateMessageBadFormat = 2;

// What the model asks of its window.
class IMainFormView {
public:
    virtual ~IMainFormView() = default;
    // Stops and restarts drawing of the whole window; one unlock ends every lock.
    virtual void lockWindowUpdate() = 0;
    virtual void unlockWindowUpdate() = 0;
    virtual bool windowVisible() const = 0;
    virtual WId nativeHandle() const = 0;
    // The side bar with its module panel.
    virtual void setModulePanelVisible(bool Visible) = 0;
    virtual bool modulePanelVisible() const = 0;
    virtual void SelectSideItem(int Module) = 0;
    virtual void setSideItemEnabled(int Module, bool Enabled) = 0;
    // The panel that hosts a module's own window (the module explorer), over the client area.
    virtual void setFormPanelVisible(bool Visible) = 0;
    // The bar manager's customising dialog.
    virtual void customizeBars() = 0;
    virtual void closeWindow() = 0;
    // Posts the private message to the window.
    virtual void postPrivateMessage(int WParam) = 0;
    virtual bool clipboardHasFormats() const = 0;
    // Redraws every designer window.
    virtual void RefreshAllChildren() = 0;
    // The check of the status line's pop-up menu and its showing at (X, Y) of the line.
    virtual void popupEanMenu(bool Checked, int32_t X, int32_t Y) = 0;
};

// Creates the mediator of a module slot; null leaves the slot empty.
using TMediatorFactory =
    std::function<std::unique_ptr<TIhmMediator_Ge>(int Module, class TMainFormModel& Form)>;
// The slots of a build without designer and module explorer: a plain mediator over the base
// factory and state in the Design slot, nothing in the others.
std::unique_ptr<TIhmMediator_Ge> createBaseMediator(int Module, TMainFormModel& Form);

class TMainFormModel {
public:
    // Arguments: the document paths of the command line. View and Hooks outlive the model.
    TMainFormModel(IMainFormView& View, TShellHooks& Hooks, QStringList Arguments,
                   TMediatorFactory Mediators = createBaseMediator);
    ~TMainFormModel();
    TMainFormModel(const TMainFormModel&) = delete;
    TMainFormModel& operator=(const TMainFormModel&) = delete;

    // ---- Life of the window ----
    // The creation steps of the window once its widgets exist (FormCreate).
    void FormCreate();
    // The printer's font lists, each time the window is shown (FormShow).
    void FormShow();
    // Login and first document at the first activation; later activations do nothing.
    void FormActivate();
    // Close-all in the Design and Formulary modules; false keeps the program open.
    bool FormCloseQuery();
    // The public variable store to the variable data object, then the closing flag; the exit
    // command sent to every mediator is dropped because of it.
    void FormClose();
    // Writes the recent list and the current module's bar layout, frees the mediators.
    void FormDestroy();

    // ---- Modules ----
    void SwitchModule(int Module);
    int StartModule() const;
    TIhmMediator_Ge* mediator(int Module) const { return m_mediators.at(Module).get(); }
    TIhmMediator_Ge* CurrentMediator() const { return m_currentMediator; }
    int CurrentModule() const { return m_currentModule; }
    void SideBarItemClick(int Module);
    void ShowBanner(const QString& Title) { m_banner.Show(Title); }
    // Ends the window-update lock unless the window is still starting.
    void UnlockDisplay();

    // ---- Events of the items ----
    void BtnClick(const QString& Sender);
    void btnModClick(const QString& Sender);
    void btnExitClick();
    // Colour pickers, banner links and the web link.
    void OtherBtnClick(const QString& Sender);
    void btnSpInfoViewClick();
    void dxBarManagerBarAfterReset();
    void dxBarManagerHelpButtonClick();
    void seHeightCurChange(double Value);
    void cbChange(const QString& Sender);
    void cbCloseUp(const QString& Sender);
    void cbFontSizeKeyDown();
    // Down state of the bar buttons from the bars' visibility.
    void dxBarManagerBarVisibleChange();
    void dxBarManagerHideCustomizingForm();
    // A click of a bar item, routed to its handler (most items send their command, the module
    // buttons switch modules, Quit closes the window, a few items have no handler).
    void itemClick(const QString& Name);

    // ---- Messages ----
    void KeyF1();
    // The application's help hook: opens the topic.
    void HelpHandler(int32_t HelpContext);
    // Files dropped on the window, whole paths in drop order.
    void DropFiles(const QStringList& Files);
    // A path a second start of the program handed over.
    void ForwardedPath(const QString& Path);
    void PrivateMessage(int WParam);

    // ---- Toolbar lists and status line ----
    void FillPrinterCombo();
    // The printer list's entries, each with the image of its kind (native or system printer).
    void setPrinterItems(const QStringList& Names);
    void InitFormat(const QString& FormatName);
    // The format list's entries, sorted, with FormatName chosen (the first entry when the
    // list lacks it); "<None>" alone for no names.
    void setFormatItems(const QStringList& Names, const QString& FormatName);
    void FillVariableFieldCombo();
    // The current printer's fonts in the font list, each with the image of its type (TrueType
    // or the printer's own); answers them.
    TFontTypeList FillFontNameCombo();
    void FillBarcodeCombo();
    void FillBarcode2DCombo();
    void SortCbFontSize();
    void ClearStatusLine() { m_statusLine.clear(); }
    void ShowDesignStatus(const QStringList& List) { m_statusLine.ShowDesignStatus(List); }
    // Right button: the pop-up with the EAN warning switch; others: the tip's help topic.
    void StatusLineMouseDown(bool RightButton, int32_t X, int32_t Y);
    void EanMenuItemClick(bool Checked);
    void UpdatePasteButton();

    // ---- State ----
    IMainFormView& view() const { return m_view; }
    TShellHooks& hooks() const { return m_hooks; }
    TBarManager& bars() { return m_bars; }
    TRefTable& RefTable() { return m_refTable; }
    TStatusLine& StatusLine() { return m_statusLine; }
    TBanner& Banner() { return m_banner; }
    TOpenedFiles& RecentFiles() const { return *m_recentFiles; }
    TOpenedFiles& OpenDocuments() const { return *m_openDocuments; }
    void setBannerView(IBannerView* View) { m_banner = TBanner(View); }
    // The item of that name; raises nothing, the table knows every name used here.
    TBarItem& item(const QString& Name);

    bool Starting() const { return m_starting; }
    bool Closing() const { return m_closing; }
    bool ComboChangeLock() const { return m_comboChangeLock; }
    void SetComboChangeLock(bool Lock) { m_comboChangeLock = Lock; }
    bool CloseAllResult() const { return m_closeAllResult; }
    void setCloseAllResult(bool Result) { m_closeAllResult = Result; }
    const QString& PendingOpenPath() const { return m_pendingOpenPath; }
    int32_t PendingOpenCount() const { return m_pendingOpenCount; }
    void setPendingOpen(const QString& Path, int32_t Count);
    int32_t TipHelpTopic() const { return m_tipHelpTopic; }
    void setTipHelpTopic(int32_t Topic) { m_tipHelpTopic = Topic; }
    QString CurrentDocName;
    QString CurrentDocFolder;
    uint32_t BannerLinkColor = 0;

private:
    void createModules();
    void initBars();
    // Opens Path in the module of its extension (".dct" Design, ".frp" Formulary).
    void openInModuleOf(const QString& Path, int32_t Count);
    void showFileNotFound(const QString& Path);
    void logError(const QString& Method, const QString& Info, const std::exception& E);
    // Runs the command in the current module; an exception is logged as the sender's error.
    void executeLogged(const QString& Sender, uint16_t CommandId, const QString& Method);

    IMainFormView& m_view;
    TShellHooks& m_hooks;
    QStringList m_arguments;
    TMediatorFactory m_mediatorFactory;

    TBarManager m_bars;
    TRefTable m_refTable;
    TStatusLine m_statusLine;
    TBanner m_banner{nullptr};
    std::unique_ptr<TOpenedFiles> m_recentFiles;
    std::unique_ptr<TOpenedFiles> m_openDocuments;
    std::unique_ptr<document::TKCLipboard> m_clipboard;
    std::array<std::unique_ptr<TIhmMediator_Ge>, ModuleCount> m_mediators;
    TIhmMediator_Ge* m_currentMediator = nullptr;
    int m_currentModule = modDesign;

    bool m_starting = true;
    bool m_closing = false;
    bool m_comboChangeLock = true;
    bool m_closeAllResult = true;
    bool m_created = false;
    QString m_pendingOpenPath;
    int32_t m_pendingOpenCount = 0;
    int32_t m_tipHelpTopic = 0;
};

} // namespace vantu::shell
