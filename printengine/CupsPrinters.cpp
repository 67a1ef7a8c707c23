/*
 * Asks CUPS for the default settings of a destination and sends files to it as print jobs. Both
 * functions use the default libcups connection, so a job's requests must follow in order: the job
 * is created with its options, its single document is opened, written in blocks and finished, and
 * only then is the outcome judged. A job that fails after its creation is cancelled.
 */
#include "printengine/CupsPrinters.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>

namespace vantu::printengine {

namespace {

// cupsFreeDests needs the element count besides the array, so the deleter carries it.
struct TDestsDeleter {
    int Count;
    void operator()(cups_dest_t* Dests) const { cupsFreeDests(Count, Dests); }
};

QString lastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

// A missing attribute gives an empty string, which the callers read as no default; a text over 255
// bytes is cut to fit the buffer.
QString attributeText(ipp_attribute_t* Attribute) {
    if (Attribute == nullptr)
        return QString();
    char text[256] = "";
    ippAttributeString(Attribute, text, sizeof(text));
    return QString::fromUtf8(text);
}

} // namespace

TCupsDeviceDefaults cupsDeviceDefaults(const QString& Name) {
    TCupsDeviceDefaults result;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::unique_ptr<cups_dest_t, TDestsDeleter> owner(dests, TDestsDeleter{count});
    // The destination found points into the array held by owner, so it must not outlive owner.
    cups_dest_t* dest = cupsGetDest(Name.toUtf8().constData(), nullptr, count, dests);
    if (dest == nullptr)
        return result;
    // Set before the details are asked for: a known destination whose details cannot be fetched is
    // still found, with 300 dpi and 210 x 297 mm.
    result.Found = true;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info == nullptr)
        return result;
    const QString resolution =
        attributeText(cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution"));
    // "300dpi" or "300x600dpi": the first figure is across.
    const int dpi = resolution.section(QLatin1Char('x'), 0, 0).remove(QLatin1String("dpi")).toInt();
    // "300x600dpi" gives 300; an empty or unreadable text converts to 0 and leaves the preset 300.
    if (dpi > 0)
        result.Dpi = dpi;
    // CUPS measures media in hundredths of a millimetre, so 21000 x 29700 becomes 210 x 297 mm.
    cups_size_t size;
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 &&
        size.length > 0)
        result.paperMm = QSizeF(size.width / 100.0, size.length / 100.0);
    result.Color = attributeText(cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info,
                                                     "print-color-mode")) == QLatin1String("color");
    const QString sides =
        attributeText(cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "sides"));
    // Both "two-sided-long-edge" and "two-sided-short-edge" count as duplex; no default counts as
    // one-sided.
    result.Duplex = !sides.isEmpty() && sides != QLatin1String("one-sided");
    cupsFreeDestInfo(info);
    return result;
}

bool submitCupsJob(const QString& Queue, const QString& Title, const QString& FileName,
                   const char* Format, const TCupsOptions& Options, QString& Error) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString());
        return false;
    }
    // Kept in variables because the pointers to their bytes are passed to several calls below.
    const QByteArray queue = Queue.toUtf8();
    const QByteArray title = Title.toUtf8();
    // cupsAddOption copies both strings and may move the array, so the temporaries may die at
    // once, while the count and pointer must be carried from call to call.
    cups_option_t* options = nullptr;
    int optionCount = 0;
    for (const auto& [name, value] : Options)
        optionCount = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(),
                                    optionCount, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(),
                                  optionCount, options);
    cupsFreeOptions(optionCount, options);
    // Job numbers start at 1; 0 means that no job exists, so there is nothing to cancel.
    if (job == 0) {
        Error = lastCupsError();
        return false;
    }
    if (file.size() == 0) {
        // CUPS takes no empty document: the job is closed without one (it ends at once,
        // nothing reaching the printer, as an empty raw job would).
        ipp_t* request = ippNewRequest(IPP_OP_CLOSE_JOB);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0,
                         "/printers/%s", queue.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        // cupsDoRequest frees the request itself; only the response is left to delete here.
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/"));
        // The successful IPP status codes are the lowest ones, up to this value.
        if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
            return true;
        Error = lastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return false;
    }
    // The final 1 marks this as the job's last document, so no separate close request is needed.
    // HTTP_STATUS_CONTINUE means that CUPS is ready for data.
    bool written = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(),
                                     Format, 1) == HTTP_STATUS_CONTINUE;
    QByteArray block;
    while (written && !file.atEnd()) {
        // A file of 10000 bytes goes out as 4096, 4096 and 1808 bytes.
        block = file.read(CupsBlockSize);
        if (block.isEmpty() && file.error() != QFileDevice::NoError) {
            written = false;
            break;
        }
        written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, block.constData(),
                                       static_cast<size_t>(block.size())) == HTTP_STATUS_CONTINUE;
    }
    // The document is closed in every case, so the connection is ready for the next request.
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    if (written && finished <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return true;
    // Taken before the cancel, which is a request of its own and replaces the last error.
    Error = lastCupsError();
    // Half a job must not print.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
    return false;
}

} // namespace vantu::printengine
