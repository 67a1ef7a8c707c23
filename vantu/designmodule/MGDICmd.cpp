#include "vantu/designmodule/MGDICmd.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zEnumDefs.h"
#include "common/zFormatData.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"
#include "printengine/IPrinter_It.h"
#include "printengine/IVexo_It.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/zFileVerif.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/modules/IDataFacade.h"
#include "vantu/shell/MShellHooks.h"
#include "vantu/shell/MainFormModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace vantu::designer {

using shell::TMainFormModel;

namespace {

TMainFormModel& form(TGDIMediator& M) {
    return M.mainForm();
}

QString itemText(TGDIMediator& M, const char* Item) {
    const shell::TBarItem* I = form(M).bars().Item(QLatin1String(Item));
    return I ? I->Text() : QString();
}

// ---- File ----

void newDocument(TGDIMediator& M, const QString&, uint16_t) {
    TGdiFacade& F = M.GdiFacade();
    QString Folder = GetDocumentsDirectory();
    QString Name = F.NewDocumentName(Folder);
    // The new document is saved into the documents folder, which a fresh data root lacks.
    if (!MakeFolderOrWarn(Folder))
        Folder = QCoreApplication::applicationDirPath();
    const QString Path = QDir(Folder).filePath(Name);
    if (const ComPtr<IData_IT>& Data = programState().DataIntf)
        Data->SetParamNewDoc(publicStorePath(), Path);

    QString FormatName = GetDefaultFormatName();
    const shell::TBarItem* Formats = form(M).bars().Item(QStringLiteral("cbFormat"));
    if (Formats && !Formats->Items().contains(FormatName))
        FormatName = QStringLiteral("Unknown");
    if (FormatName == QLatin1String("Unknown") && Formats && Formats->ItemIndex() >= 0)
        FormatName = Formats->Items().at(Formats->ItemIndex());
    TFormatData Format;
    {
        ComPtr<IFormat_It> Intf;
        if (F.GetFormat)
            F.GetFormat(Intf);
        if (Intf) {
            Intf->ReadFormat(GetLabelsLibraryName(), FormatName, &Format);
            if (F.ReleaseFormat)
                F.ReleaseFormat(Intf);
        }
    }
    if (Format.FormatName.isEmpty()) {
        messages().messageBox(TranslateText(QStringLiteral("Format not available")), QString(),
                              mtError, mbOK);
        return;
    }
    F.CreateChildWindow();
    F.SetPrinter(GetDefaultPrinter());
    F.SetFormat(Format);
    F.InitNewDocument(Path);
}

bool openInWindow(TGDIMediator& M, const QString& Path, const QString& DocPath) {
    TGdiFacade& F = M.GdiFacade();
    F.CreateChildWindow();
    const bool Opened = F.OpenDocument(Path, itemText(M, "cbFormat"));
    if (Opened) {
        // The document may have made its own printer current: the font list is that printer's.
        programState().PrinterFontsStale = true;
        form(M).FillFontNameCombo();
    } else if (F.ShowDocumentWindow(DocPath)) {
        F.CloseActive();
    }
    return Opened;
}

void openFile(TGDIMediator& M, const QString& Path) {
    if (QFileInfo(Path).suffix().compare(QLatin1String("lbl"), Qt::CaseInsensitive) == 0) {
        const QFileInfo Info(Path);
        const QString DocPath = QDir(Info.path()).filePath(Info.completeBaseName() + ".DCT");
        if (M.GdiFacade().ShowDocumentWindow(DocPath)) {
            form(M).RecentFiles().AddFile(DocPath);
            return;
        }
        if (!TLvFileVerif(Path).Check())
            return;
        if (openInWindow(M, Path, DocPath)) {
            if (const ComPtr<IData_IT>& Data = programState().DataIntf)
                Data->SetParam(publicStorePath(), DocPath);
            form(M).RecentFiles().AddFile(DocPath);
        }
        return;
    }
    OpenDocumentFile(M, Path);
}

void openDocument(TGDIMediator& M, const QString&, uint16_t) {
    TMainFormModel& Form = form(M);
    if (Form.PendingOpenCount() > 0) {
        const QString Path = Form.PendingOpenPath();
        Form.setPendingOpen(QString(), 0);
        openFile(M, Path);
        return;
    }
    const QString Path = messages().openFileName(
        QString(), GetDocumentsDirectory(),
        QStringLiteral("Documents (*.dct *.DCT);;Documents (*.lbl *.LBL);;All files (*)"));
    if (!Path.isEmpty())
        openFile(M, Path);
}

void reopenDocument(TGDIMediator& M, const QString&, uint16_t) {
    const shell::TBarItem* List = form(M).bars().Item(QStringLiteral("liReOpenList"));
    const int32_t Index = List ? List->ItemIndex() : -1;
    if (Index < 0 || Index >= form(M).RecentFiles().Files().size())
        return;
    const QString Path = form(M).RecentFiles().GetFile(Index);
    if (QFileInfo::exists(Path))
        OpenDocumentFile(M, Path);
    else
        messages().messageBox(TranslateText(QStringLiteral("File not found :")) + Path + QChar(13) +
                                  TranslateText(QStringLiteral("Please check the document path.")),
                              QString(), mtError, mbOK);
}

void properties(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().EditProperties(M.PropertiesDialog);
}

void closeDocument(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().CloseActive();
}

void closeAll(TGDIMediator& M, const QString&, uint16_t) {
    form(M).setCloseAllResult(M.GdiFacade().CloseAll());
}

void save(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Save();
}

void saveAs(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().SaveAs();
}

void applyFormatNamed(TGDIMediator& M, const QString& Name) {
    TGdiFacade& F = M.GdiFacade();
    if (!F.GetAllowModif())
        return;
    ComPtr<IFormat_It> Intf;
    if (F.GetFormat)
        F.GetFormat(Intf);
    if (!Intf)
        return;
    TFormatData Format;
    Intf->ReadFormat(GetLabelsLibraryName(), Name, &Format);
    if (!Format.FormatName.isEmpty())
        F.SetFormat(Format);
    if (F.ReleaseFormat)
        F.ReleaseFormat(Intf);
}

// The format library may have changed in its dialog: every window's format is read again.
void documentFormat(TGDIMediator& M, const QString&, uint16_t) {
    TGdiFacade& F = M.GdiFacade();
    TMainFormModel& Form = form(M);
    const QString Previous = itemText(M, "cbFormat");
    QString Chosen = Previous;
    {
        ComPtr<IFormat_It> Intf;
        if (F.GetFormat)
            F.GetFormat(Intf);
        if (!Intf)
            return;
        Intf->ChooseFormat(GetLabelsLibraryName(), nullptr, Chosen);
        if (F.ReleaseFormat)
            F.ReleaseFormat(Intf);
    }
    const bool Lock = Form.ComboChangeLock();
    Form.SetComboChangeLock(true);
    Form.InitFormat(Chosen.isEmpty() ? Previous : Chosen);
    F.ReloadFormats();
    Form.SetComboChangeLock(Lock);
    if (!Chosen.isEmpty() && Chosen != Previous)
        applyFormatNamed(M, Chosen);
}

// The printer's own setup dialog; the printer it leaves current becomes the document's.
void printerSetup(TGDIMediator& M, const QString&, uint16_t) {
    TMainFormModel& Form = form(M);
    TPrinterVar* Printer = programState().PrinterVar;
    shell::TBarItem* Printers = Form.bars().Item(QStringLiteral("cbPrinter"));
    if (!Printer || !Printer->PrinterIntf || !Printers)
        return;
    SelectPrinterIfKnown(Printers->Text(), *Printer);
    Printer->PrinterIntf->PrinterSetupDialog(Form.view().nativeHandle());
    // The dialog may have chosen another printer.
    IPrinter_ItGe& Current = *Printer->PrinterIntf;
    programState().PrinterResolution = QPoint(Current.GetLogPixelsX(), Current.GetLogPixelsY());
    programState().PrinterFontsStale = true;
    const bool Lock = Form.ComboChangeLock();
    Form.SetComboChangeLock(true);
    Printers->SetText(Current.GetPrinterName());
    Form.SetComboChangeLock(Lock);
    M.GdiFacade().SetPrinter(Printers->Text());
    M.GdiFacade().RefreshActiveView();
}

void printDocument(TGDIMediator& M, const QString&, uint16_t) {
    TGdiFacade& F = M.GdiFacade();
    TMainFormModel& Form = form(M);
    const shell::TBarItem* Printers = Form.bars().Item(QStringLiteral("cbPrinter"));
    if (!Printers || Printers->Items().isEmpty()) {
        messages().ShowMessage(TranslateText(
            QStringLiteral("You must install one printer before opening Vantu software.")));
        return;
    }
    if (!F.HasActiveChild())
        return;
    ComPtr<IVexoNof_It> Job;
    const ComPtr<IData_IT>& Data = programState().DataIntf;
    // The working copy holds the document's variables as they are now.
    bool FieldsInCopy = false;
    try {
        // A job class registered nowhere raises: the operator hears that the engine is missing,
        // as when no job comes back.
        try {
            if (M.CreatePrintJob)
                M.CreatePrintJob(Job);
        } catch (const std::exception&) {
            Job = nullptr;
        }
        F.SaveWorkingCopy();
        const QString WorkingCopy = F.GetActiveChild()->Document->WorkingCopyPath();
        if (Data) {
            if (!Data->SaveToTemporaryFile(WorkingCopy))
                throw EVantuError(TChildMediator::FieldsNotWrittenText(WorkingCopy).toStdString());
            FieldsInCopy = true;
        }
        if (shell::TBarItem* Standard = Form.bars().Item(QStringLiteral("btnStandardMode")))
            Standard->SetDown(true);
        F.ChangeMode(1);
        if (!Job)
            throw EVantuError(
                TranslateText(QStringLiteral("The print engine is not available")).toStdString());
        // The job starts on the program's printer: it takes the label's own first, as the
        // printer box shows it (a new label takes the default printer without making it current).
        if (TPrinterVar* Printer = programState().PrinterVar)
            SelectPrinterIfKnown(Printers->Text(), *Printer);
        Job->PrintDocument(WorkingCopy, programState().PrinterVar, publicStorePath(),
                           Form.view().nativeHandle());
    } catch (const std::exception& E) {
        messages().messageBox(QString::fromUtf8(E.what()), QString(), mtError, mbOK);
    }
    // Whatever happened, the job goes and the printer comes back. The private fields come back
    // from the working copy only when they went into it: a copy that could not be written holds
    // older ones, or none. A private counter the print advanced is a change of the document,
    // which Save and the question at closing keep.
    Job = nullptr;
    if (Data && FieldsInCopy && Data->ReloadPrivateFields())
        F.MarkModified();
    if (TPrinterVar* Printer = programState().PrinterVar)
        SelectPrinterIfKnown(Printers->Text(), *Printer);
}

// ---- Windows ----

void cascade(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Cascade();
}
void tileVertical(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().TileVertical();
}
void tileHorizontal(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().TileHorizontal();
}
void nextWindow(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().NextWindow();
}
void previousWindow(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().PreviousWindow();
}
void showOpenDocument(TGDIMediator& M, const QString&, uint16_t) {
    const shell::TBarItem* List = form(M).bars().Item(QStringLiteral("liOpenDocument"));
    const int32_t Index = List ? List->ItemIndex() : -1;
    if (Index >= 0 && Index < form(M).OpenDocuments().Files().size())
        M.GdiFacade().ShowDocumentWindow(form(M).OpenDocuments().GetFile(Index));
}

// A designer window closes: the variable data forgets its document.
void windowClosing(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().NotifyWindowClosing();
    if (const ComPtr<IData_IT>& Data = programState().DataIntf) {
        const QString Name = M.GdiFacade().GetActiveDocumentFileName();
        if (!Name.isEmpty())
            Data->CloseDocument(Name);
    }
}

// A designer window became active: the variable data follows its document.
void windowActivated(TGDIMediator& M, const QString&, uint16_t) {
    if (const ComPtr<IData_IT>& Data = programState().DataIntf) {
        const QString Name = M.GdiFacade().GetActiveDocumentFileName();
        if (!Name.isEmpty())
            Data->ChangeCurrentPrivateDoc(Name);
    }
}

// ---- Editing and arrangement ----

void undo(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Undo();
}
void redo(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Redo();
}
void cut(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Cut();
    M.GdiFacade().RefreshActiveView();
}
void copy(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Copy();
}
void paste(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Paste();
    M.GdiFacade().RefreshActiveView();
}
void selectAll(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().SelectAll();
    M.GdiFacade().RefreshActiveView();
}
void deleteSelection(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().Delete();
    M.GdiFacade().UpdateViewModeContents();
    M.GdiFacade().RefreshActiveView();
}
void copyView(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().CopyViewAsImage();
}
// The picture commands: 257 to 265 in the order of their kinds, 267 restore, 44 and 266 copy.
void picture(TGDIMediator& M, const QString&, uint16_t Id) {
    const uint8_t Kind = Id == 44 || Id == 266 ? uint8_t(icCopyTo)
                         : Id == 267           ? uint8_t(icRestore)
                                               : static_cast<uint8_t>(Id - 257);
    M.GdiFacade().ImageCommand(Kind);
    M.GdiFacade().RefreshActiveView();
}
void order(TGDIMediator& M, const QString&, uint16_t Id) {
    M.GdiFacade().SetOrder(static_cast<uint8_t>(Id - 126));
}
void turn(TGDIMediator& M, const QString&, uint16_t Id) {
    switch (Id) {
    case 132:
        M.GdiFacade().TurnLeft();
        break;
    case 133:
        M.GdiFacade().TurnRight();
        break;
    case 134:
        M.GdiFacade().TurnRound();
        break;
    case 135:
        M.GdiFacade().TurnOver();
        break;
    default:
        break;
    }
}
void align(TGDIMediator& M, const QString&, uint16_t Id) {
    // Left 2 ... vertically adjusted 9, then horizontally centred 1, vertically centred 0.
    static constexpr uint8_t Codes[] = {2, 3, 4, 5, 6, 7, 8, 9, 1, 0};
    M.GdiFacade().Align(Codes[Id - 137]);
}
// The property dialogs of the selection: 112 barcode, 113 picture, 114 object, 115 font.
void propertyDialog(TGDIMediator& M, const QString&, uint16_t Id) {
    TGdiFacade& F = M.GdiFacade();
    switch (Id) {
    case 112:
        F.BarcodeProperties();
        break;
    case 113:
        F.ImageProperties();
        break;
    case 114:
        F.ObjectProperties();
        break;
    case 115:
        F.FontProperties();
        break;
    default:
        break;
    }
}
void magneticStripe(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().InsertMagneticStripe();
}
void lockUnlock(TGDIMediator& M, const QString& Sender, uint16_t) {
    const shell::TBarItem* Item = form(M).bars().Item(Sender);
    M.GdiFacade().LockSelection(Item && Item->Down());
    M.GdiFacade().RefreshActiveView();
}

// ---- Tools ----

void tool(TGDIMediator& M, const QString&, uint16_t Id) {
    static const std::pair<uint16_t, const char*> Tools[] = {
        {89, "BtnSelector"},    {272, "BtnSelector"},   {90, "BtnText"},
        {91, "BtnCB1d"},        {92, "BtnCB2d"},        {93, "BtnLine"},
        {94, "BtnRectangle"},   {95, "BtnEllipse"},     {96, "BtnBitmap"},
        {97, "btnBitmapTwain"}, {110, "BtnHGuideLine"}, {111, "BtnVGuideLine"}};
    for (const auto& [ToolId, Name] : Tools)
        if (ToolId == Id)
            M.GdiFacade().SelectTool(QLatin1String(Name));
}

// ---- View ----

void fullPage(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().ZoomFullPage();
}
void zoomIn(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().ZoomIn();
}
void zoomCombo(TGDIMediator& M, const QString&, uint16_t) {
    const QString Text = itemText(M, "cbZoom");
    QString Digits;
    for (const QChar C : Text)
        if (C.isDigit())
            Digits += C;
    if (!Digits.isEmpty())
        M.GdiFacade().ZoomPercent(Digits.toInt());
    else if (Text == TranslateText(QStringLiteral("Full Page")))
        M.GdiFacade().ZoomFullPage();
    else if (Text == TranslateText(QStringLiteral("Full Width")))
        M.GdiFacade().ZoomFullWidth();
    else if (Text == TranslateText(QStringLiteral("Full Height")))
        M.GdiFacade().ZoomFullHeight();
}
void rotateView(TGDIMediator& M, const QString&, uint16_t Id) {
    if (Id >= 73 && Id <= 76)
        M.GdiFacade().RotateView((Id - 73) * 90);
}
void changeMode(TGDIMediator& M, const QString& Sender, uint16_t Id) {
    switch (Id) {
    case 77: {
        const shell::TBarItem* Item = form(M).bars().Item(Sender);
        M.GdiFacade().ChangeMode(Item && Item->Down() ? 8 : 0);
        break;
    }
    case 78:
        M.GdiFacade().ChangeMode(1);
        break;
    case 79:
        M.GdiFacade().ChangeMode(2);
        break;
    case 80:
        M.GdiFacade().ChangeMode(4);
        break;
    default:
        break;
    }
}
// The designer switches: the setting turns over and the views read its new value.
void ruler(TGDIMediator& M, const QString&, uint16_t) {
    const bool Show = !GetRuleShow();
    SetRuleShow(Show);
    document::designerValues().RuleShow = Show;
    M.GdiFacade().ApplyRulerSetting();
}
void printZone(TGDIMediator& M, const QString&, uint16_t) {
    const bool Show = !GetPrintZoneShow();
    SetPrintZoneShow(Show);
    document::designerValues().ShowPrintZone = Show;
    M.GdiFacade().RefreshAllChildren();
}
void showGrid(TGDIMediator& M, const QString&, uint16_t) {
    const bool Show = !GetGridShow();
    SetGridShow(Show);
    document::designerValues().ShowGrid = Show;
    M.GdiFacade().RefreshAllChildren();
}
void activateGrid(TGDIMediator&, const QString&, uint16_t) {
    const bool Snap = !GetGridActivate();
    SetGridActivate(Snap);
    document::designerValues().SnapToGrid = Snap;
}
void refreshAll(TGDIMediator& M, const QString&, uint16_t) {
    M.GdiFacade().RefreshAllChildren();
}

// ---- Combos ----

// The document's printer fonts give way to the new printer's faces, which becomes current;
// the font and size lists are the new printer's. Answers the size shown before.
QString refreshPrinterFonts(TGDIMediator& M, const QString& Previous, const QString& Name,
                            TPrinterVar& Printer) {
    document::TPrinterFontRatios Ratios;
    if (document::TTextFactory* Factory = document::GetTextFactory())
        Factory->BuildPrinterFontRatios(Previous, Name, Ratios);
    M.GdiFacade().ApplyFontSubstitutions(Ratios);
    SelectPrinterIfKnown(Name, Printer);
    const TFontTypeList Fonts = form(M).FillFontNameCombo();
    const QString FontSize = itemText(M, "cbFontSize");
    QStringList Sizes;
    GetFontSizes(Fonts, itemText(M, "cfFontName"), Sizes, Printer);
    if (shell::TBarItem* SizeItem = form(M).bars().Item(QStringLiteral("cbFontSize")))
        SizeItem->SetItems(Sizes);
    return FontSize;
}

// The style buttons are those the face in the font box offers: all of a TrueType face, else
// the styles the printer has for it, released.
void setStyleButtons(TGDIMediator& M, TPrinterVar& Printer) {
    const QString Face = itemText(M, "cfFontName");
    const bool TrueType = IsTrueTypeFont(programState().PrinterFontList, Face);
    const char* const Styles[] = {"btnBold", "btnItalic", "btnUnderline", "btnStrikeOut"};
    for (int32_t Style = 0; Style < 4; ++Style)
        if (shell::TBarItem* Button = form(M).bars().Item(QLatin1String(Styles[Style]))) {
            Button->SetEnabled(TrueType || FontHasStyle(Face, Style, Printer));
            if (!TrueType)
                Button->SetDown(false);
        }
}

// The size shown stays when the new printer offers it, else its first size (the change lock
// set, so that no size command follows); the style buttons are those the face offers.
void restoreFontControls(TGDIMediator& M, const QString& FontSize, TPrinterVar& Printer) {
    TMainFormModel& Form = form(M);
    if (shell::TBarItem* SizeItem = Form.bars().Item(QStringLiteral("cbFontSize"))) {
        if (!SizeItem->Items().contains(FontSize)) {
            Form.SetComboChangeLock(true);
            SizeItem->SetText(SizeItem->Items().value(0));
        } else {
            SizeItem->SetText(FontSize);
        }
    }
    setStyleButtons(M, Printer);
}

void printerCombo(TGDIMediator& M, const QString&, uint16_t) {
    TGdiFacade& F = M.GdiFacade();
    const QString Name = itemText(M, "cbPrinter");
    if (Name.isEmpty() || !F.GetAllowModif())
        return;
    TPrinterVar* Printer = programState().PrinterVar;
    if (!Printer || !Printer->PrinterIntf) {
        F.SetPrinter(Name);
        F.RefreshActiveView();
        return;
    }
    const QString Previous = Printer->PrinterIntf->GetPrinterName();
    if (Previous.compare(Name, Qt::CaseInsensitive) == 0) {
        // Made current before (by the printer administration): the label still takes it, by
        // the printer's own name, and its dots, which it may not have had yet.
        F.SetPrinter(Previous);
        F.RefreshActiveView();
        return;
    }
    const QString FontSize = refreshPrinterFonts(M, Previous, Name, *Printer);
    restoreFontControls(M, FontSize, *Printer);
    F.SetPrinter(Name);
    F.RefreshActiveView();
    if (shell::TBarItem* Printers = form(M).bars().Item(QStringLiteral("cbPrinter")))
        Printers->SetHint(Printer->PrinterIntf->GetPortName());
}
void formatCombo(TGDIMediator& M, const QString&, uint16_t) {
    applyFormatNamed(M, itemText(M, "cbFormat"));
}
// The data-source module's facade, made once; null in a build without that module.
modules::IDataFacade* dataFacade() {
    static std::unique_ptr<modules::IDataFacade> Facade;
    if (!Facade)
        if (const modules::TDataFacadeMaker& Make = modules::dataFacadeMaker())
            Facade = Make();
    return Facade.get();
}

void consultField(TGDIMediator& M, const QString&, uint16_t) {
    const QString Name = itemText(M, "cbDynamicsFields");
    // "<None>" names no variable: the window of all the variables opens instead.
    if (Name.isEmpty() || Name == TranslateText(QStringLiteral("<None>"))) {
        if (modules::IDataFacade* Facade = dataFacade())
            Facade->ShowVariableManager();
    } else if (const ComPtr<IData_IT>& Data = programState().DataIntf) {
        Data->ConsultField(Name, dynamic_cast<QWidget*>(&form(M).view()));
    }
    M.CurrentFieldName = Name;
}

// A new variable field of the button's kind, made in the variable data's own dialog.
void newField(TGDIMediator& M, const QString&, uint16_t Id) {
    static const std::pair<uint16_t, TCtxtType> Kinds[] = {
        {154, ctStandard}, {155, ctValueList}, {156, ctCustomed},  {157, ctRecord},
        {159, ctDate},     {160, ctTime},      {161, ctCalculated}};
    M.NewFieldName.clear();
    // With the data-source module, its facade runs the dialog and shows the new variable in
    // the explorer too.
    if (modules::IDataFacade* facade = dataFacade()) {
        using TNew = void (modules::IDataFacade::*)();
        static const std::pair<uint16_t, TNew> Operations[] = {
            {154, &modules::IDataFacade::NewStandardField},
            {155, &modules::IDataFacade::NewValueListField},
            {156, &modules::IDataFacade::NewCustomField},
            {157, &modules::IDataFacade::NewRecordField},
            {159, &modules::IDataFacade::NewDateField},
            {160, &modules::IDataFacade::NewTimeField},
            {161, &modules::IDataFacade::NewCalculatedField}};
        for (const auto& [OperationId, Operation] : Operations)
            if (OperationId == Id) {
                (facade->*Operation)();
                if (!facade->CurrentName().isEmpty()) {
                    M.NewFieldName = facade->CurrentName();
                    M.GdiFacade().MarkModified();
                }
            }
        return;
    }
    const ComPtr<IData_IT>& Data = programState().DataIntf;
    if (!Data)
        return;
    for (const auto& [KindId, Kind] : Kinds) {
        if (KindId != Id)
            continue;
        uint8_t Result = 1;
        QString Name;
        Data->CreateField(Result, Name, Kind, dynamic_cast<QWidget*>(&form(M).view()));
        if (Result == 0 && !Name.isEmpty()) {
            M.NewFieldName = Name;
            M.GdiFacade().MarkModified();
        }
    }
}

// Another face in the font box: the size box offers the sizes the printer has for it and the
// style buttons follow it.
void fontFaceChosen(TGDIMediator& M) {
    TPrinterVar* Printer = programState().PrinterVar;
    if (!Printer || !Printer->PrinterIntf)
        return;
    QStringList Sizes;
    GetFontSizes(programState().PrinterFontList, itemText(M, "cfFontName"), Sizes, *Printer);
    if (shell::TBarItem* SizeItem = form(M).bars().Item(QStringLiteral("cbFontSize")))
        SizeItem->SetItems(Sizes);
    setStyleButtons(M, *Printer);
}

// A formatting control changed: the selection takes its value as one undo entry.
void attribute(TGDIMediator& M, const QString& Sender, uint16_t Id) {
    // The size steps read the size box rather than their own buttons.
    const QString Control = Id == 204 || Id == 205 ? QStringLiteral("cbFontSize") : Sender;
    // The control's value as the user left it, before the selection's observers write the
    // toolbar again.
    const TToolbarInput Input = M.ToolbarInput(Control);
    // A symbology chosen with no barcode selected is for the barcodes drawn next.
    if (Id == 215 && M.GdiFacade().GetSelectedBarcodeTypes().isEmpty()) {
        if (const int32_t Type = ToolbarBarcodeType(Input.Text); Type >= 0)
            M.GdiFacade().NextBarcodeType = static_cast<TBarcodeEnum>(Type);
        return;
    }
    M.GdiFacade().ChangeAttributes([&] {
        if (Id == 193)
            fontFaceChosen(M);
        M.Observer().ToolbarChanged(Id, Input);
    });
    // A variable or a symbology changes what the view mode shows.
    if (Id == 210 || Id == 215)
        M.GdiFacade().UpdateViewModeContents();
    else
        M.GdiFacade().RefreshActiveView();
}

// The barcode wizards: what they compose joins the active label; the GS1-128 wizard may have
// made a variable, so the field combo is filled again whatever its result.
void wizard(TGDIMediator& M, const QString&, uint16_t Id) {
    TGdiFacade& F = M.GdiFacade();
    if (!F.HasActiveChild() || !F.GetAllowModif())
        return;
    auto* Parent = dynamic_cast<QWidget*>(&form(M).view());
    std::unique_ptr<document::TBarCodeData> Barcode;
    if (Id == 174) {
        if (M.BarcodeWizard)
            Barcode = M.BarcodeWizard(Parent);
    } else if (M.EAN128Wizard) {
        TMainFormModel& Form = form(M);
        Barcode = M.EAN128Wizard(Parent, dialogs::ProgramEAN128Hooks([&Form] {
                                     QStringList Names;
                                     Form.hooks().GetVariableNames(Names);
                                     return Names;
                                 }));
        Form.FillVariableFieldCombo();
    }
    if (Barcode)
        F.InsertGlyph(*Barcode);
}

// The banner's links (database connection, variable data, text library) are commands of the
// data sources: here a link makes that module current and runs its command there.
void bannerLink(TGDIMediator& M, const QString& Sender, uint16_t Id) {
    TMainFormModel& Form = form(M);
    Form.SideBarItemClick(shell::modDataSource);
    shell::TIhmMediator_Ge* Current = Form.CurrentMediator();
    if (Form.CurrentModule() == shell::modDataSource && Current != nullptr && Current != &M)
        Current->ExecuteCommand(Sender, Id);
}

void nothing(TGDIMediator&, const QString&, uint16_t) {}

struct TRow {
    uint16_t First, Last;
    TGDIOperation Operation;
};

// Every identifier of the module and its operation; identifiers that share a class run one
// operation that reads the identifier.
constexpr TRow Rows[] = {
    {11, 11, newDocument},
    {13, 13, openDocument},
    {14, 14, reopenDocument},
    {15, 15, closeDocument},
    {16, 16, closeAll},
    {17, 17, save},
    {18, 18, saveAs},
    {19, 19, documentFormat},
    {20, 20, nothing},
    {21, 21, printerSetup},
    {22, 22, printDocument},
    {24, 24, properties},
    {27, 28, nothing},
    {33, 33, undo},
    {34, 34, redo},
    {35, 35, cut},
    {36, 36, copy},
    {37, 37, paste},
    {38, 38, selectAll},
    {39, 39, nothing},
    {40, 40, deleteSelection},
    {41, 41, nothing},
    {42, 42, saveAs},
    {43, 43, copyView},
    {44, 44, picture},
    {45, 45, fullPage},
    {46, 46, zoomCombo},
    {47, 47, zoomIn},
    {48, 48, nothing},
    {68, 68, ruler},
    {69, 69, printZone},
    {70, 70, showGrid},
    {71, 71, activateGrid},
    {73, 73, rotateView},
    {77, 77, changeMode},
    {88, 88, nothing},
    {89, 97, tool},
    {99, 99, magneticStripe},
    {100, 103, nothing},
    {110, 111, tool},
    {112, 115, propertyDialog},
    {116, 116, lockUnlock},
    {122, 124, nothing},
    {126, 129, order},
    {131, 131, nothing},
    {132, 135, turn},
    {137, 146, align},
    {149, 149, nothing},
    {154, 157, newField},
    {159, 161, newField},
    {174, 175, wizard},
    {179, 179, newDocument},
    {180, 180, cascade},
    {181, 181, tileVertical},
    {182, 182, tileHorizontal},
    {183, 183, nextWindow},
    {184, 184, previousWindow},
    {185, 185, showOpenDocument},
    {191, 191, printerCombo},
    {192, 192, formatCombo},
    {193, 202, attribute},
    {203, 203, nothing},
    {204, 206, attribute},
    {207, 207, nothing},
    {208, 208, attribute},
    {209, 209, consultField},
    {210, 219, attribute},
    {235, 237, bannerLink},
    {257, 267, picture},
    {268, 268, windowClosing},
    {270, 270, windowActivated},
    {275, 275, refreshAll},
};

constexpr std::array<TGDIOperation, shell::MaxCommandId + 1> buildOperations() {
    std::array<TGDIOperation, shell::MaxCommandId + 1> Table{};
    for (const TRow& R : Rows)
        for (uint16_t Id = R.First; Id <= R.Last; ++Id)
            Table[Id] = R.Operation;
    return Table;
}

constexpr std::array<TGDIOperation, shell::MaxCommandId + 1> Operations = buildOperations();

} // namespace

void TGDICmd::Execute(const QString& Sender, uint16_t CommandId) {
    m_operation(m_mediator, Sender, CommandId);
}

bool TGDICmdFactory::Serves(uint16_t CommandId) {
    return CommandId <= shell::MaxCommandId && Operations[operationOf(CommandId)] != nullptr;
}

std::unique_ptr<shell::TIhmCommand_Ge>
TGDICmdFactory::createOperation(uint16_t Operation, shell::TIhmMediator_Ge& Mediator) {
    if (Operation <= shell::MaxCommandId && Operations[Operation] != nullptr)
        return std::make_unique<TGDICmd>(static_cast<TGDIMediator&>(Mediator),
                                         Operations[Operation]);
    return TCmdFactory_Ge::createOperation(Operation, Mediator);
}

bool OpenDocumentFile(TGDIMediator& M, const QString& Path) {
    TGdiFacade& F = M.GdiFacade();
    if (F.ShowDocumentWindow(Path)) {
        form(M).RecentFiles().AddFile(Path);
        return false;
    }
    // The check lets the file go before the window opens it.
    {
        bool Opened = false;
        TFileVerif Verif(Path, Opened, true);
        if (!Opened || !Verif.Check())
            return false;
    }
    if (!openInWindow(M, Path, Path))
        return false;
    if (const ComPtr<IData_IT>& Data = programState().DataIntf)
        Data->SetParam(publicStorePath(), Path);
    form(M).RecentFiles().AddFile(Path);
    return true;
}

} // namespace vantu::designer
