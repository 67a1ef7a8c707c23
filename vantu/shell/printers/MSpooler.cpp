/*
 * Answers the printer administration's questions from CUPS. One object without fields, handed out
 * by SystemSpooler, turns queues and device reports into plain lists: queues come from
 * cupsDestinations, devices from a CUPS-Get-Devices request narrowed by one shared list of network
 * schemes, and pass-through queues are left to TGenericTextPrinter. The two free functions at the
 * end judge a printer or a port by its text alone, without asking CUPS.
 */
#include "vantu/shell/printers/MSpooler.h"

#include "common/zCupsDestinations.h"
#include "common/zGenericTextPrinter.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cups/cups.h>

namespace vantu {

namespace {

// The protocols of printers on the network, as CUPS names its backends.
const char* const NetworkSchemes = "dnssd,ipp,ipps,http,https,lpd,smb,snmp,socket";

struct TCupsDevice {
    QString Class;
    QString Uri;
    QString Info;
};

// The devices CUPS's backends report (CUPS-Get-Devices), within Timeout seconds.
QList<TCupsDevice> cupsDevices(int Timeout, const char* Include, const char* Exclude) {
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEVICES);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "timeout", Timeout);
    if (Include != nullptr)
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "include-schemes", nullptr, Include);
    if (Exclude != nullptr)
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "exclude-schemes", nullptr, Exclude);
    // cupsDoRequest frees the request itself, so just the response is deleted below. A scheduler
    // that does not answer gives null, which callers see as an empty list.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QList<TCupsDevice> devices;
    if (response == nullptr)
        return devices;
    TCupsDevice device;
    // A device without a URI is dropped, so a separator before the first device adds nothing. The
    // reset keeps a device that lacks an attribute from inheriting the value of the one before it.
    const auto flush = [&] {
        if (!device.Uri.isEmpty())
            devices.append(device);
        device = TCupsDevice();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
         a = ippNextAttribute(response)) {
        const char* name = ippGetName(a);
        if (name == nullptr) { // the separator between two devices
            flush();
            continue;
        }
        const QString value = QString::fromUtf8(ippGetString(a, 0, nullptr));
        if (qstrcmp(name, "device-class") == 0)
            device.Class = value;
        else if (qstrcmp(name, "device-uri") == 0)
            device.Uri = value;
        else if (qstrcmp(name, "device-info") == 0)
            device.Info = value;
    }
    // No separator follows the last device, so it would be lost without this call.
    flush();
    ippDelete(response);
    return devices;
}

class TCupsSpooler : public ISpooler {
public:
    QList<TSpoolPrinter> Printers() override {
        QList<TSpoolPrinter> printers;
        for (const TCupsDestination& dest : cupsDestinations())
            printers.append({dest.Name, dest.DeviceUri, dest.IsDefault});
        return printers;
    }

    QStringList Ports() override {
        QStringList ports;
        // The request leaves out the known network schemes; the class is checked as well, for a
        // backend whose scheme is not in that list.
        for (const TCupsDevice& device : cupsDevices(3, nullptr, NetworkSchemes))
            if (device.Class != QLatin1String("network") && !ports.contains(device.Uri))
                ports.append(device.Uri);
        for (const TCupsDestination& dest : cupsDestinations())
            if (!dest.DeviceUri.isEmpty() && !ports.contains(dest.DeviceUri))
                ports.append(dest.DeviceUri);
        ports.append(QStringLiteral("FILE:"));
        return ports;
    }

    QList<TNetworkPrinter> NetworkPrinters() override {
        QList<TNetworkPrinter> printers;
        // A network backend also reports itself by its bare scheme, such as "socket"; asking for a
        // slash keeps the entries that carry an address.
        for (const TCupsDevice& device : cupsDevices(5, NetworkSchemes, nullptr))
            if (device.Class == QLatin1String("network") && device.Uri.contains(u'/'))
                printers.append({device.Uri, device.Info});
        return printers;
    }

    bool PassThroughExists(const QString& Port) override {
        return TGenericTextPrinter().IsPrinterInstalled(Port);
    }

    bool InstallPassThrough(const QString& Port) override {
        return TGenericTextPrinter().Install(Port);
    }

    void OpenPrinterTool() override {
        const QString program = QStringLiteral("system-config-printer");
        const QString tool = QStandardPaths::findExecutable(program);
        if (!tool.isEmpty() && QProcess::startDetached(tool, {}))
            return;
        // Else the scheduler's own pages.
        QString host = QString::fromUtf8(cupsServer());
        // cupsServer may give a socket path or "host:port". A path becomes "localhost",
        // "printhost:631" becomes "printhost", and an IPv6 address, having several colons, stays
        // whole. The port comes from ippPort.
        if (host.isEmpty() || host.startsWith(u'/'))
            host = QStringLiteral("localhost");
        else if (host.count(u':') == 1)
            host = host.section(u':', 0, 0);
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(host);
        url.setPort(ippPort());
        url.setPath(QStringLiteral("/admin"));
        if (openWebAddress(url.toString()))
            return;
        const QString why =
            tool.isEmpty() ? TranslateText(QStringLiteral("\"%1\" is not installed")).arg(program)
                           : TranslateText(QStringLiteral("\"%1\" did not start")).arg(tool);
        messages().messageBox(
            TranslateText(QStringLiteral("The printer administration cannot be opened: %1, and no "
                                         "program of the desktop opens the pages %2."))
                .arg(why, url.toString()),
            TranslateText(QStringLiteral("Printers")), mtError, mbOK);
    }
};

} // namespace

ISpooler& SystemSpooler() {
    // Made at the first call and kept until the program ends; callers hold a reference and do not
    // own it.
    static TCupsSpooler spooler;
    return spooler;
}

bool IsPassThroughPrinter(const TSpoolPrinter& Printer) {
    return !Printer.Port.isEmpty() && Printer.Name == genericTextPrinterName(Printer.Port);
}

bool IsNetworkPort(const QString& Port) {
    if (Port.startsWith(QStringLiteral("\\\\")) || Port.startsWith(QStringLiteral("//")))
        return true;
    const QString scheme = Port.section(u':', 0, 0).toLower();
    return Port.contains(QStringLiteral("://")) &&
           QString::fromLatin1(NetworkSchemes).split(u',').contains(scheme);
}

} // namespace vantu
