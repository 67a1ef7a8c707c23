#include "common/zGenericTextPrinter.h"

#include "common/zCupsDestinations.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <cups/cups.h>

namespace vantu {

namespace {

const QString NamePrefix = QStringLiteral("VntNatDrv_");

bool sameQueue(const TCupsDestination& Dest, const QString& Name) {
    return Dest.Name.compare(Name, Qt::CaseInsensitive) == 0; // CUPS names ignore case
}

void showRefusal(const QString& Text) {
    messages().messageBox(Text, QString(), mtError, mbOK);
}

} // namespace

QString genericTextPrinterName(const QString& Port) {
    QString name = NamePrefix + Port;
    for (qsizetype i = NamePrefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool kept = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                          (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        if (!kept)
            name[i] = u'_';
    }
    return name;
}

bool TGenericTextPrinter::IsPrinterInstalled(const QString& Port) {
    const QString name = genericTextPrinterName(Port);
    for (const TCupsDestination& dest : cupsDestinations())
        if (sameQueue(dest, name))
            return dest.DeviceUri == Port;
    return false;
}

bool TGenericTextPrinter::Install(const QString& Port) {
    const QString name = genericTextPrinterName(Port);
    for (const TCupsDestination& dest : cupsDestinations()) {
        if (!sameQueue(dest, name))
            continue;
        if (dest.DeviceUri == Port)
            return true;
        // Two ports that differ only in characters a queue name cannot hold.
        showRefusal(TranslateText(QStringLiteral("The printer \"%1\" already sends to \"%2\"."))
                        .arg(dest.Name, dest.DeviceUri));
        return false;
    }
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0,
                     "/printers/%s", name.toUtf8().constData());
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr,
                 Port.toUtf8().constData());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr,
                 "Added by Vantu do not remove");
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-location", nullptr,
                 "Morvi Systems");
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-shared", 0);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        showRefusal(QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    return true;
}

} // namespace vantu
