#pragma once

#include "common/VntInterfaceFactory.h"
#include "vantu/designer/MGDIStates.h"
#include "vantu/designer/MGdiFacade.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGDIObserver.h"
#include "vantu/dialogs/gWizards.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/shell/MIhmMediator_Ge.h"

#include <QString>

#include <functional>
#include <memory>

class QMdiArea;

namespace vantu::dialogs {
class IDlgFonts;
class TDesignerDialogs;
class TPropertyForms;
} // namespace vantu::dialogs

// The Design module of the main window: its mediator turns the command identifiers of the
// menus, toolbars and combos into the module's commands over the facade of the active
// designer window, and its state sets the main window's items after each.
namespace vantu::designer {

// The main window's items, lists and bars as the Design state uses them.
class TDesignModuleHost : public IDesignHost {
public:
    explicit TDesignModuleHost(shell::TMainFormModel& Form) : m_form(Form) {}
    void SetEnabled(const QString& Item, bool Enabled) override;
    void SetDown(const QString& Item, bool Down) override;
    bool IsDown(const QString& Item) const override;
    QString Text(const QString& Item) const override;
    void SetText(const QString& Item, const QString& Text) override;
    void SelectItem(const QString& Item, int32_t Index) override;
    void SetImage(const QString&, int32_t) override {}
    bool ClipboardHasData() const override;
    bool Setting(const QString& Name) const override;
    void SetOpenDocuments(const QStringList& Names) override;
    void AddRecentFile(const QString& FileName) override;
    void RemoveOpenFile(const QString& FileName) override;
    void ClearStatusBar() override;
    int32_t BarCount() const override;
    void SetBarAvailable(int32_t Bar, bool Available) override;
    void SaveBarLayout(const QString& Module) override;
    void LoadBarLayout(const QString& Module) override;

private:
    shell::TMainFormModel& m_form;
};

// The main window's formatting toolbar as the selection's observers write and read it.
class TDesignToolbarHost : public IDesignToolbar {
public:
    explicit TDesignToolbarHost(shell::TMainFormModel& Form) : m_form(Form) {}
    void SetChangeLock(bool Locked) override;
    QString FontText() const override;
    void SetFontText(const QString& Text) override;
    QStringList SizeItems() const override;
    void SetSizeItems(const QStringList& Items) override;
    QString SizeText() const override;
    void SetSizeText(const QString& Text) override;
    QStringList FontSizes(const QString& Font) override;
    bool IsTrueTypeFont(const QString& Font) override;
    bool FontHasStyle(const QString& Font, int32_t Style) override;
    void SetButton(int32_t Id, bool Enabled, bool Down, int32_t Image) override;
    void SetHeight(int32_t Value) override;
    void SetColor(int32_t, TColor) override {}
    QStringList VariableItems() const override;
    void SetVariableText(const QString& Text) override;
    void SetBarcodeText(const QString& Text) override;
    void Set2DText(const QString& Text) override;

private:
    QString text(const char* Item) const;
    void setText(const char* Item, const QString& Text);
    shell::TMainFormModel& m_form;
};

// The main window follows the active document: its name and folder, the variable data's
// current document, the format, zoom and printer combos, the view-angle and view-mode buttons
// and the open-documents list.
class TDocumentObserver {
public:
    explicit TDocumentObserver(shell::TMainFormModel& Form) : m_form(Form) {}
    void Update(const TGdiFacade& Facade);

private:
    shell::TMainFormModel& m_form;
};

class TGDIMediator : public shell::TIhmMediator_Ge {
public:
    TGDIMediator(shell::TMainFormModel& MainForm, QMdiArea& Area);
    ~TGDIMediator() override;

    void RefreshView() override;

    TGdiFacade& GdiFacade() { return m_facade; }
    TGDIStates& States() { return m_states; }
    IDesignHost& Host() { return m_host; }
    bool HasOpenDocument() const { return m_facade.IsDocumentOpen(); }
    // The main window shows the active document's values (its document observer).
    void UpdateCurrentDocument() { m_documentObserver.Update(m_facade); }
    // The toolbar observer follows the active window's selection.
    void ObserveActiveChild() { m_facade.ObserveSelection(m_observer); }
    // What a toolbar control holds.
    TToolbarInput ToolbarInput(const QString& Control) const;
    TIHM_GDIObserver& Observer() { return m_observer; }

    // The name of the variable field last consulted through the "Variable Fields" combo.
    QString CurrentFieldName = QStringLiteral("None");
    // The variable field the last new-field command made; empty when it made none.
    QString NewFieldName;
    // The barcode and GS1-128 wizards, run modally; tests give their own.
    std::function<std::unique_ptr<document::TBarCodeData>(QWidget*)> BarcodeWizard =
        dialogs::RunBarcodeWizard;
    std::function<std::unique_ptr<document::TBarCodeData>(QWidget*,
                                                          const dialogs::TEAN128DataHooks&)>
        EAN128Wizard = dialogs::RunEAN128Wizard;
    // The document properties dialog; tests give their own.
    TPropertiesDialog PropertiesDialog;
    // The print engine's job, one per print; tests give their own.
    std::function<void(ComPtr<IVexoNof_It>&)> CreatePrintJob = CreateVexoNofIntf;
    // The dialogs of the designer windows: the property dialogs, the stripe's encoding and the
    // colours of a colour reduction.
    dialogs::TDesignerDialogs& DesignerDialogs() { return *m_dialogs; }

private:
    QStringList variableNames() const;

    // Before the facade: the windows it makes keep a link to the dialogs.
    std::unique_ptr<dialogs::IDlgFonts> m_fonts;
    std::unique_ptr<dialogs::TPropertyForms> m_forms;
    std::unique_ptr<dialogs::TDesignerDialogs> m_dialogs;
    TDesignModuleHost m_host;
    TDesignToolbarHost m_toolbar;
    TIHM_GDIObserver m_observer;
    TGdiFacade m_facade;
    TGDIStates m_states;
    TDocumentObserver m_documentObserver;
};

// The mediators of the program's modules: the Design module over the main window's MDI area,
// the base mediators elsewhere.
std::unique_ptr<shell::TIhmMediator_Ge> createDesignModuleMediators(int Module,
                                                                    shell::TMainFormModel& Form);

} // namespace vantu::designer
