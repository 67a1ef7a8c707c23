// Opening a document file into a designer window: its printer, its label format as the format
// library defines it, and the view built from what was read; and saving it into a file.
#include "vantu/designer/gDirectCmd.h"

#include "common/VantuInterface.h"
#include "common/zFormatData.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/ui/MessageService.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gPrintView_Ge.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/gDocDataProperties.h"

#include <QFileInfo>

namespace vantu::designer {

namespace {

IPrinter_ItGe* printerOf(TPrinterVar* PrinterVar) {
    return PrinterVar ? PrinterVar->PrinterIntf.get() : nullptr;
}

// The format plug-in for the time of one open.
class TFormatLease {
public:
    explicit TFormatLease(TChildMediator& Mediator) : m_mediator(Mediator) {
        if (m_mediator.GetFormat)
            m_mediator.GetFormat(Intf);
    }
    ~TFormatLease() {
        if (Intf && m_mediator.ReleaseFormat)
            m_mediator.ReleaseFormat(Intf);
    }
    TFormatLease(const TFormatLease&) = delete;
    TFormatLease& operator=(const TFormatLease&) = delete;

    // Whether the library holds Name; the format loaded to ask is let go at once.
    bool Holds(const QString& Library, const QString& Name) {
        if (!Intf->LoadFormat(Library, Name))
            return false;
        Intf->FreeFormat();
        return true;
    }

    ComPtr<IFormat_It> Intf;

private:
    TChildMediator& m_mediator;
};

} // namespace

void TOpenDocCmd::makePrinterCurrent(TPrinterVar* PrinterVar, const QString& Name) {
    IPrinter_ItGe* Printer = printerOf(PrinterVar);
    if (!Printer || Name.isEmpty() || Printer->GetPrinterName() == Name)
        return;
    // The holder's object may be of the other kind (a native printer object with a page printer
    // stored): the printer is selected on an object of its own kind, which answers its dots.
    // Forced, since a selection ignores a name that differs only in its letter case, and a page
    // queue may be called as a native printer but for that.
    if (Printer->GetPrinters().contains(Name))
        SelectPrinter(Name, *PrinterVar, true);
}

void TOpenDocCmd::takePrinterResolution(TPrinterVar* PrinterVar) {
    if (IPrinter_ItGe* Printer = printerOf(PrinterVar))
        programState().PrinterResolution =
            QPoint(Printer->GetLogPixelsX(), Printer->GetLogPixelsY());
    view()->ApplyPrinterResolution();
}

void TDirectCmd::formatToView() {
    const TFormatData& F = Document()->FormatData();
    view()->SetFormat(F.LabWidth, F.LabHeight, F.Background, F.XOffset, F.FormatType,
                      F.YRadius * 2.0, F.XRadius * 2.0);
}

bool TOpenDocCmd::Open(const QString& CurrentFormatName, TPrinterVar* PrinterVar) {
    TMDIChild* Child = ChildWindow();
    TDocument& Doc = *Document();
    bool Result = true;
    Doc.SetFileName(m_fileName);
    QString StoredPrinter;
    if (Doc.ReadPrinterName(StoredPrinter))
        makePrinterCurrent(PrinterVar, StoredPrinter);
    if (!Doc.LoadFromFile())
        Result = false;
    // A printer that is not installed here gives way to the current one.
    IPrinter_ItGe* Printer = printerOf(PrinterVar);
    const QString Current = Printer ? Printer->GetPrinterName() : QString();
    // A label saved without any printer counts its dots as the screen's. It is built so, then
    // takes the current printer as a new label does, its modules following the printer's dots;
    // its first printer is no edit.
    const bool FirstPrinter = Doc.InScreenDots() && !Current.isEmpty();
    if (Printer && !FirstPrinter && Current != Doc.PrinterName()) {
        Doc.SetPrinterName(Current);
        Doc.SetState(Doc.GetState() | dsModified);
    }
    QString Caption = Doc.FileName();
    const QFileInfo Info(Doc.FileName());
    if (Info.exists() && !(Info.permissions() & QFileDevice::WriteOwner))
        Caption += QStringLiteral(" - Read only ");
    Child->setWindowTitle(Caption);
    if (FirstPrinter) {
        programState().PrinterResolution = QPoint();
        view()->ApplyPrinterResolution();
        Child->ReloadView();
        programState().PrinterResolution = PrinterDotsOf(*PrinterVar);
        TChangePrinterCmd(Child).Run(Current);
    } else {
        takePrinterResolution(PrinterVar);
        Child->ReloadView();
    }

    TFormatLease Format(*Child->Mediator);
    QString Added;
    if (Format.Intf) {
        const QString Library = GetLabelsLibraryName();
        TFormatData& Data = Doc.FormatData();
        if (Data.FormatName.isEmpty()) {
            QString Older;
            if (Doc.ReadFormatName(Older) && !Older.isEmpty())
                Format.Intf->ReadFormat(Library, Older, &Data);
            if (Data.FormatName.isEmpty())
                Format.Intf->ReadFormat(Library, CurrentFormatName, &Data);
        }
        // The library's definition of a format wins over the copy the document carries.
        if (Format.Holds(Library, Data.FormatName)) {
            Format.Intf->ReadFormat(Library, Data.FormatName, &Data);
        } else {
            Format.Intf->AddFormat(Library, &Data);
            if (Format.Holds(Library, Data.FormatName)) {
                Added = Data.FormatName;
            } else {
                messages().messageBox(TranslateText(QStringLiteral("Format not available")),
                                      QString(), mtError, mbOK);
                Result = false;
            }
        }
    }
    if (Result) {
        formatToView();
        Child->ReloadView();
    }
    if (!Added.isEmpty() && Child->Mediator->OnFormatAdded)
        Child->Mediator->OnFormatAdded(Added);
    return Result;
}

bool TOpenDocLvCmd::Open(const QString& CurrentFormatName, TPrinterVar* PrinterVar) {
    TMDIChild* Child = ChildWindow();
    TDocument& Doc = *Document();
    TFormatLease Format(*Child->Mediator);
    const QString Library = GetLabelsLibraryName();
    double Width = 0, Height = 0;
    QString FormatName = CurrentFormatName;
    const bool Result = Doc.ImportLabelFile(m_fileName, Library, Width, Height, FormatName);
    Child->setWindowTitle(Doc.FileName());
    Child->ReloadView();
    if (Format.Intf) {
        TFormatData& Data = Doc.FormatData();
        const QString Name =
            Format.Holds(Library, Data.FormatName) ? Data.FormatName : CurrentFormatName;
        Format.Intf->ReadFormat(Library, Name, &Data);
    }
    formatToView();
    makePrinterCurrent(PrinterVar, Doc.PrinterName());
    takePrinterResolution(PrinterVar);
    if (Result)
        Child->ReloadView();
    return Result;
}

void TSaveDocCmd::Apply() {
    TDocument& Doc = *Document();
    Doc.WriteToFile(m_fileName);
    if (Doc.GetState() != dsSaved)
        return;
    Doc.SetFileName(m_fileName);
    Doc.ClearGlyphDataModified();
    ChildWindow()->setWindowTitle(m_fileName);
    // The properties are stored as they were edited: a no-save setting holds from now on.
    Doc.Properties().PropertiesEdited = false;
}

std::unique_ptr<TOpenDocCmd> CreateOpenDocCmd(TMDIChild* Child, const QString& FileName) {
    if (QFileInfo(FileName).suffix().compare(QStringLiteral("LBL"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TOpenDocLvCmd>(Child, FileName);
    return std::make_unique<TOpenDocCmd>(Child, FileName);
}

} // namespace vantu::designer
