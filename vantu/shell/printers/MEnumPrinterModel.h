#pragma once

#include "vantu/shell/printers/MSpooler.h"

#include <QList>
#include <QString>

// The network printer browser without its widgets: the printers the spooler found when the
// browser opened, as a tree of networks (the protocol), domains, hosts and printers, and the
// address the user picks.
namespace vantu {

// One node of the tree: its level (0 network, 1 domain, 2 host, 3 printer, also its
// picture), its text, and for a printer its address.
struct TNetworkNode {
    int Level = 0;
    QString Text;
    QString Uri;
    QList<TNetworkNode> Children;
};

// Where a printer's address places it: network, domain, host and printer.
struct TNetworkPlace {
    QString Network;
    QString Domain;
    QString Host;
    QString Printer;
};
TNetworkPlace NetworkPlaceOf(const QString& Uri);

class TEnumPrinterModel {
public:
    // Enumerates the network.
    explicit TEnumPrinterModel(ISpooler& Spooler);

    QList<TNetworkPrinter> Entries;
    QList<TNetworkNode> Tree;
    // The edit box, and the result handed back: a printer's address, or empty.
    QString Path;
    QString Result;

    // A click on a node: a printer writes its address into the edit box, any other node
    // empties it.
    void NodeClicked(const TNetworkNode& Node);
    // "OK" takes the edit box when it names one of the printers found (letter case ignored)
    // by a full address; false keeps the browser open.
    bool Accept();
    void Cancel() { Result.clear(); }
};

} // namespace vantu
