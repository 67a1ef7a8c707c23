#include "vantu/shell/printers/MAddPrinterModel.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MPrinterList_Mg.h"
#include "vantu/shell/printers/MSpooler.h"

namespace vantu {

void TAddPrinterModel::Load() {
    Factories = GroupByFactory(LoadPrinterCatalogue());
    ExtraPorts = ReadListFile(PortsLstFile());
    Ports = m_spooler.Ports();
    for (const QString& port : ExtraPorts)
        if (!port.isEmpty() && !Ports.contains(port, Qt::CaseInsensitive))
            Ports.append(port);
}

int TAddPrinterModel::NetworkPrinterChosen(const QString& Path) {
    if (!Path.isEmpty()) {
        NetworkPath = Path;
        if (!Ports.contains(Path, Qt::CaseInsensitive)) {
            ExtraPorts.append(Path);
            WriteListFile(PortsLstFile(), ExtraPorts);
        }
    }
    Load();
    if (NetworkPath.isEmpty())
        return -1;
    for (int i = 0; i < Ports.size(); ++i)
        if (Ports.at(i).compare(NetworkPath, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TAddPrinterModel::AddPrinter(const TPrinterObj* Model, const QString& Port) {
    if (Port.isEmpty() || Model == nullptr)
        return QString();
    for (const QString& text : {Port, Model->Name, Model->Library, Model->Factory, Model->Type}) {
        if (IsValidNativeText(text))
            continue;
        messages().messageBox(InvalidNativeTextMessage(text),
                              TranslateText(QStringLiteral("Add a Printer")), mtWarning, mbOK);
        return QString();
    }
    const TPrinterList_Mg printers(m_spooler);
    // "FILE:" needs none: the print engine writes the stream to the file itself.
    if (Port != QLatin1String("FILE:") && printers.IsPortUnlisted(Port) &&
        !m_spooler.PassThroughExists(Port))
        m_spooler.InstallPassThrough(Port);

    QStringList lines = ReadListFile(PrintersNatFile());
    TNativePrinter printer;
    printer.Name = NewNativePrinterName(lines, Model->Name);
    printer.Port = Port;
    printer.Model = Model->Name;
    printer.Library = Model->Library;
    printer.Factory = Model->Factory;
    printer.Type = Model->Type;
    printer.Number = NewInstanceNumber(lines, Model->Name);
    lines.append(NativeLine(printer));
    if (!WriteListFile(PrintersNatFile(), lines))
        return QString();
    return printer.Name;
}

} // namespace vantu
