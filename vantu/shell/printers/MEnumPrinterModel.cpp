/*
 * Sorts the spooler's network printers into a four-level tree and checks the address the user
 * settles on. The constructor takes the list once, and NetworkPlaceOf splits each address into the
 * texts of the levels, under which childNamed finds or creates the nodes. Only printer nodes carry
 * an address; a click copies it to Path, and Accept compares Path with the list taken at the
 * start.
 */
#include "vantu/shell/printers/MEnumPrinterModel.h"

#include <QRegularExpression>
#include <QUrl>

namespace vantu {

namespace {

// Matches the text exactly, letter case included. The reference returned points into the list and
// holds only until that list grows again.
TNetworkNode& childNamed(QList<TNetworkNode>& Nodes, int Level, const QString& Text) {
    for (TNetworkNode& node : Nodes)
        if (node.Text == Text)
            return node;
    Nodes.append({Level, Text, QString(), {}});
    return Nodes.last();
}

} // namespace

TNetworkPlace NetworkPlaceOf(const QString& Uri) {
    // Taken apart by hand: the names DNS-SD gives hold blanks and other characters a host
    // name may not.
    TNetworkPlace place;
    const qsizetype schemeEnd = Uri.indexOf(QStringLiteral("://"));
    place.Network = schemeEnd < 0 ? QString() : Uri.left(schemeEnd).toLower();
    const QString rest = schemeEnd < 0 ? Uri : Uri.mid(schemeEnd + 3);
    // Drops a user name before the last "@". Percent codes are decoded only after the cuts, so an
    // encoded slash does not split a name.
    const QString authority = rest.section(u'/', 0, 0).section(u'@', -1);
    const QString decoded = QUrl::fromPercentEncoding(authority.toUtf8());
    const QStringList path =
        rest.section(u'?', 0, 0).section(u'/', 1).split(u'/', Qt::SkipEmptyParts);
    if (place.Network == QLatin1String("dnssd")) {
        // "<name>._<service>._tcp.<domain>": the service's name is the printer.
        const qsizetype service = decoded.indexOf(QStringLiteral("._"));
        place.Printer = service < 0 ? decoded : decoded.left(service);
        qsizetype proto = decoded.indexOf(QStringLiteral("._tcp."));
        if (proto < 0)
            proto = decoded.indexOf(QStringLiteral("._udp."));
        // Both markers are 6 characters long: "Laser._ipp._tcp.local." gives printer "Laser" and
        // domain "local", its closing dot removed below.
        place.Domain = proto < 0 ? QStringLiteral("local") : decoded.mid(proto + 6);
        if (place.Domain.endsWith(u'.'))
            place.Domain.chop(1);
        // Such a name holds no separate host, so the printer's name fills that level too.
        place.Host = place.Printer;
        return place;
    }
    // With fewer than two path parts there is no workgroup form, and the general rules below
    // apply.
    if (place.Network == QLatin1String("smb") && path.size() >= 2) {
        // "smb://<workgroup>/<server>/<share>"
        place.Domain = decoded;
        place.Host = QUrl::fromPercentEncoding(path.at(0).toUtf8());
        place.Printer = QUrl::fromPercentEncoding(path.at(1).toUtf8());
        return place;
    }
    QString host = decoded;
    if (host.startsWith(u'[')) // an IPv6 address
        host = host.section(u']', 0, 0).mid(1);
    else if (host.count(u':') == 1)
        host = host.section(u':', 0, 0);
    static const QRegularExpression ipv4(QStringLiteral("^\\d+(\\.\\d+){3}$"));
    const bool address = host.contains(u':') || ipv4.match(host).hasMatch();
    const qsizetype dot = host.indexOf(u'.');
    // A name is split at its first dot: "lab.office.lan" gives host "lab" and domain "office.lan".
    // A numeric address stays whole, as its dots separate no domain.
    place.Host = address || dot < 0 ? host : host.left(dot);
    place.Domain = address || dot < 0 ? QStringLiteral("-") : host.mid(dot + 1);
    place.Printer = path.isEmpty() ? decoded : QUrl::fromPercentEncoding(path.last().toUtf8());
    return place;
}

TEnumPrinterModel::TEnumPrinterModel(ISpooler& Spooler) : Entries(Spooler.NetworkPrinters()) {
    for (const TNetworkPrinter& entry : Entries) {
        const TNetworkPlace place = NetworkPlaceOf(entry.Uri);
        // These references stay good through the pass because each later append goes to a deeper
        // list than the one they point into.
        TNetworkNode& network = childNamed(Tree, 0, place.Network);
        TNetworkNode& domain = childNamed(network.Children, 1, place.Domain);
        TNetworkNode& host = childNamed(domain.Children, 2, place.Host);
        host.Children.append({3, place.Printer, entry.Uri, {}});
    }
}

void TEnumPrinterModel::NodeClicked(const TNetworkNode& Node) {
    Path = Node.Level == 3 ? Node.Uri : QString();
}

bool TEnumPrinterModel::Accept() {
    if (Path.isEmpty() || !Path.contains(QStringLiteral("://")))
        return false;
    for (const TNetworkPrinter& entry : Entries)
        if (entry.Uri.compare(Path, Qt::CaseInsensitive) == 0) {
            // Hands back the spooler's own spelling, not the letter case typed.
            Result = entry.Uri;
            return true;
        }
    return false;
}

} // namespace vantu
