#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the printer lists and the printer administration ask of the system's spooler (CUPS):
// its printers, its ports, the printers it finds on the network and the pass-through printers
// of the native printers. Tests put a fake in its place.
namespace vantu {

// A printer of the system: its name, its port (the device URI) and whether it is the
// system's default printer.
struct TSpoolPrinter {
    QString Name;
    QString Port;
    bool IsDefault = false;
};

// A printer found on the network: its URI, and the text the network gives for it.
struct TNetworkPrinter {
    QString Uri;
    QString Info;
};

class ISpooler {
public:
    virtual ~ISpooler() = default;

    // The printers, in the spooler's order, pass-through printers included.
    virtual QList<TSpoolPrinter> Printers() = 0;
    // The ports a printer can use: the local devices the spooler reports, the ports of its
    // printers, then "FILE:" (the stream goes to a file the print engine writes).
    virtual QStringList Ports() = 0;
    // The printers the spooler discovers on the network.
    virtual QList<TNetworkPrinter> NetworkPrinters() = 0;
    // Whether the pass-through printer of Port exists.
    virtual bool PassThroughExists(const QString& Port) = 0;
    // Installs it; a refusal is shown with the spooler's own text and answers false.
    virtual bool InstallPassThrough(const QString& Port) = 0;
    // Opens the desktop's printer tool, where printers and their network ports are added, or
    // else the print system's pages in the browser; when neither opens, says so and why.
    virtual void OpenPrinterTool() = 0;
};

// The system's spooler.
ISpooler& SystemSpooler();

// Whether Name is the pass-through printer of its own port (a name "VntNatDrv_" + port,
// compared with case): such printers are hidden from every printer list.
bool IsPassThroughPrinter(const TSpoolPrinter& Printer);

// The port of a printer on the network (a URI of a network protocol, or a share
// "\\server\printer").
bool IsNetworkPort(const QString& Port);

} // namespace vantu
