#pragma once

#include "vantu/shell/printers/MPrinterCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

// The add-printer dialog without its widgets: the catalogue's models by manufacturer, the
// ports, the network printers chosen in the browser, and the new line of "Printers.nat".
namespace vantu {

class ISpooler;

class TAddPrinterModel {
public:
    explicit TAddPrinterModel(ISpooler& Spooler) : m_spooler(Spooler) {}

    // Reads the catalogue and the ports again (the dialog became active): the system's
    // ports, then the extra ports of "Ports.Lst" (a missing file has none).
    void Load();

    QList<TPrinterFactory> Factories;
    QStringList Ports;
    QStringList ExtraPorts;
    // The last network printer the browser returned; empty while it returned none.
    QString NetworkPath;

    // The browser returned Path (empty: nothing chosen). A new one joins the ports and is
    // written to "Ports.Lst" (a list that cannot be read or written is told, and the path is
    // not listed); the ports are read again. Answers the port to select: the last path the
    // browser returned, -1 when it never returned one or it is not listed.
    int NetworkPrinterChosen(const QString& Path);

    // "OK" with a model and a port (either may be missing): installs the pass-through
    // printer of a port that is not an extra port and has none (a refusal is shown, the
    // printer is still added), then appends the new native printer to "Printers.nat".
    // Answers its name; empty when nothing was added. A "Printers.nat" that exists but
    // cannot be read refuses the printer before anything is installed, and one that cannot
    // be written refuses it too; both are told.
    QString AddPrinter(const TPrinterObj* Model, const QString& Port);

private:
    ISpooler& m_spooler;
};

} // namespace vantu
