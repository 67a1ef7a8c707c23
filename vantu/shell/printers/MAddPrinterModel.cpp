/*
 * Gathers what the add-printer dialog offers and writes what the user settles on. Load fills the
 * manufacturers and one port list, merged from the spooler's ports and the extra ports file. A
 * network path is first saved to that file and then reaches the port list through a fresh Load, so
 * the list shows what was really stored. Adding a printer reads the native printers file, appends
 * one line and writes the whole list back.
 */
#include "vantu/shell/printers/MAddPrinterModel.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MPrinterList_Mg.h"
#include "vantu/shell/printers/MSpooler.h"

#include <optional>

namespace vantu {

void TAddPrinterModel::Load() {
    Factories = GroupByFactory(LoadPrinterCatalogue());
    ExtraPorts = ReadListFile(PortsLstFile());
    Ports = m_spooler.Ports();
    // The extra ports follow the system's, without blanks or names already present in another
    // letter case: "A", "B" with extras "b", "C" gives "A", "B", "C".
    for (const QString& port : ExtraPorts)
        if (!port.isEmpty() && !Ports.contains(port, Qt::CaseInsensitive))
            Ports.append(port);
}

namespace {

void tellAddPrinter(const QString& Text) {
    messages().messageBox(Text, TranslateText(QStringLiteral("Add a Printer")), mtWarning, mbOK);
}

} // namespace

int TAddPrinterModel::NetworkPrinterChosen(const QString& Path) {
    if (!Path.isEmpty()) {
        NetworkPath = Path;
        if (!Ports.contains(Path, Qt::CaseInsensitive)) {
            // Written to what the file holds now: the ports read when the dialog became
            // active may be gone from an unreadable file, or older than another's change.
            QString failure;
            // One optional carries both outcomes: it is empty after a failed read and is reset
            // after a failed write, so a single message below serves both.
            std::optional<QStringList> extra = ReadListFileToChange(PortsLstFile(), failure);
            if (extra && !extra->contains(Path, Qt::CaseInsensitive)) {
                extra->append(Path);
                if (!WriteListFile(PortsLstFile(), *extra, &failure))
                    extra.reset();
            }
            if (!extra)
                tellAddPrinter(failure);
        }
    }
    // Done even for an empty Path; the index returned must count in the reloaded list, which the
    // caller then shows.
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
    // These texts go into the stored line, so one bad text stops everything before the file is
    // read or a port installed.
    for (const QString& text : {Port, Model->Name, Model->Library, Model->Factory, Model->Type}) {
        if (IsValidNativeText(text))
            continue;
        messages().messageBox(InvalidNativeTextMessage(text),
                              TranslateText(QStringLiteral("Add a Printer")), mtWarning, mbOK);
        return QString();
    }
    // The other native printers must stay: a file that cannot be read is not written over.
    QString failure;
    std::optional<QStringList> stored = ReadListFileToChange(PrintersNatFile(), failure);
    if (!stored) {
        tellAddPrinter(failure);
        return QString();
    }
    // An alias, not a copy: the line appended here is in the list written back.
    QStringList& lines = *stored;
    const TPrinterList_Mg printers(m_spooler);
    // "FILE:" needs none: the print engine writes the stream to the file itself.
    if (Port != QLatin1String("FILE:") && printers.IsPortUnlisted(Port) &&
        !m_spooler.PassThroughExists(Port))
        m_spooler.InstallPassThrough(Port);

    TNativePrinter printer;
    // The name and the number are both worked out from the existing lines, before the new one
    // joins them.
    printer.Name = NewNativePrinterName(lines, Model->Name);
    printer.Port = Port;
    printer.Model = Model->Name;
    printer.Library = Model->Library;
    printer.Factory = Model->Factory;
    printer.Type = Model->Type;
    printer.Number = NewInstanceNumber(lines, Model->Name);
    lines.append(NativeLine(printer));
    if (!WriteListFile(PrintersNatFile(), lines, &failure)) {
        tellAddPrinter(failure);
        return QString();
    }
    return printer.Name;
}

} // namespace vantu
