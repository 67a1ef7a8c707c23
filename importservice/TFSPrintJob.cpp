/*
 * Prints records through the automation server, using blocking calls on the bus. The constructor
 * obtains a server object and its list of printer ports, Print runs the records through it, and
 * the destructor releases it. Failures come in two kinds: EAutomationFailure means the server
 * refused a call, and Print logs it or goes on where it catches it; EPeerLost means the bus or the
 * server is gone, and it leaves Print at once.
 */
#include "importservice/TFSPrintJob.h"

#include "common/zErrorMg.h"
#include "importservice/TFSErrorMg.h"
#include "vantu/automation/dbus/PrintServerNames.h"

#include <QDBusError>
#include <QDBusObjectPath>
#include <QFileInfo>

#include <limits>

namespace vantu::importservice {

namespace {

// A call the server refused or failed: the record's print fails, the rest goes on.
class EAutomationFailure : public EVantuError {
public:
    explicit EAutomationFailure(const std::string& message)
        : EVantuError("EAutomationFailure", message) {}
};

const QString ObjectName = QStringLiteral("Vantu.PrintServer");

void logPrint(int Code, const QString& Document) {
    LogServiceError(Code, {Document}, QStringLiteral("TFSPrintJob"), QStringLiteral("TPrintJob"),
                    QStringLiteral("Print"));
}

// The server left the bus while it ended a data session: it may have printed or not.
void logOutcomeUnknown(const QString& Document, const std::exception& Error) {
    LogError(QStringLiteral("TFSPrintJob"), QStringLiteral("TPrintJob"), QStringLiteral("Print"),
             QStringLiteral("The automation server left while it printed \"%1\": the outcome is "
                            "unknown, and its records are not printed again.")
                 .arg(Document),
             &Error, Continuable);
}

// Errors of the bus itself rather than of the server's code.
bool isTransportError(const QDBusError& Error) {
    // Timeouts belong here too: a server that does not answer within the limit is treated as lost.
    // UnknownObject means that something answered but no longer has the object at m_path.
    switch (Error.type()) {
    case QDBusError::NoReply:
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::UnknownObject:
    case QDBusError::NoNetwork:
        return true;
    default:
        return false;
    }
}

// No time limit: the bus answers the call with an error when the server leaves it.
constexpr int WhileOnTheBus = std::numeric_limits<int>::max();

} // namespace

TPrintJob::TPrintJob(const QDBusConnection& Bus, int CallTimeoutMs)
    : m_bus(Bus), m_timeoutMs(CallTimeoutMs) {
    try {
        if (!m_bus.isConnected())
            throw EPeerLost("no session bus");
        QDBusMessage create =
            QDBusMessage::createMethodCall(PrintServerService, PrintServerPath,
                                           PrintServerFactoryInterface, QStringLiteral("Create"));
        const QDBusMessage reply = m_bus.call(create, QDBus::Block, m_timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            throw EPeerLost(reply.errorMessage().toStdString());
        // An answer of another type converts to an empty path, which the next check turns into a
        // failure.
        m_path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
        if (m_path.isEmpty())
            throw EPeerLost("no object");
        call(QStringLiteral("SetIsService"), {true});
        // The ports are read once, in the server's order, because their index is what
        // SetPrinterPort is given. Printers that appear later are not found by this object.
        const int count = value<int>(QStringLiteral("PrinterPortsCount"));
        for (int i = 0; i < count; ++i)
            Ports.append(value<QString>(QStringLiteral("PrinterPorts"), {i}));
    } catch (const EVantuError& e) {
        // The destructor does not run when a constructor throws, so an object already created must
        // be released here. An empty m_path means that there is none.
        if (!m_path.isEmpty())
            m_bus.call(QDBusMessage::createMethodCall(PrintServerService, PrintServerPath,
                                                      PrintServerFactoryInterface,
                                                      QStringLiteral("Release"))
                           << QVariant::fromValue(QDBusObjectPath(m_path)),
                       QDBus::Block, 5000);
        // The bus's own words say why: no activation file, a program that failed to start...
        throw EServiceError(7, {ObjectName, QString::fromLocal8Bit(e.what())});
    }
}

TPrintJob::~TPrintJob() {
    QDBusMessage release =
        QDBusMessage::createMethodCall(PrintServerService, PrintServerPath,
                                       PrintServerFactoryInterface, QStringLiteral("Release"));
    release << QVariant::fromValue(QDBusObjectPath(m_path));
    // The server also lets go of the objects of a client that leaves the bus.
    m_bus.call(release, QDBus::Block, 5000);
}

// A TimeoutMs of 0 or less selects the limit given to the constructor. An error reply is always
// thrown, so a returned message is never one.
QDBusMessage TPrintJob::call(const QString& Member, const QVariantList& Arguments, int TimeoutMs) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(PrintServerService, m_path, PrintServerInterface, Member);
    message.setArguments(Arguments);
    const QDBusMessage reply =
        m_bus.call(message, QDBus::Block, TimeoutMs > 0 ? TimeoutMs : m_timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        if (isTransportError(error))
            throw EPeerLost((Member + QStringLiteral(": ") + error.message()).toStdString());
        throw EAutomationFailure((Member + QStringLiteral(": ") + error.message()).toStdString());
    }
    return reply;
}

// A reply without arguments is a failure, but one of a type that does not convert gives a default
// value, such as 0 or false.
template <class T> T TPrintJob::value(const QString& Member, const QVariantList& Arguments) {
    const QDBusMessage reply = call(Member, Arguments);
    if (reply.arguments().isEmpty())
        throw EAutomationFailure(Member.toStdString() + ": no answer");
    return qvariant_cast<T>(reply.arguments().constFirst());
}

// With the ports "laser" and "Laser", the name "Laser" gives 1 and "LASER" gives 0. An unknown
// name gives -1, which Print passes on to the server unchanged.
int TPrintJob::PortIndex(const QString& Name) const {
    // A page queue may be called as a native printer but for its letter case: the printer named
    // to the letter comes first.
    if (const qsizetype exact = Ports.indexOf(Name); exact >= 0)
        return int(exact);
    for (int i = 0; i < Ports.size(); ++i)
        if (Ports[i].compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Works in passes: open the documents, begin the data sessions, send the records, end the
// sessions. Ended is called once for each opened document whose session end was attempted, even if
// the server refused it. When the server is lost, EPeerLost ends the method and the documents not
// reached get no Ended call.
void TPrintJob::Print(const TPrintInfoList& Records,
                      const std::function<bool(const QString&)>& Skip,
                      const std::function<void(const QString&)>& Ended) {
    // Skip is asked once for each record before anything is opened, so a document whose records
    // are all skipped is never opened. The pointers refer into Records.
    std::vector<const TPrintInfo*> records;
    for (const TPrintInfo& record : Records)
        if (!Skip(record.Document))
            records.push_back(&record);

    QStringList opened;
    for (const TPrintInfo* record : records) {
        // A document is opened once however many records use it. One that is missing or refused is
        // tried and logged again for each of its records.
        if (!QFileInfo(record->Document).isFile()) {
            logPrint(seDocumentOpen, record->Document);
        } else if (!opened.contains(record->Document)) {
            bool ok = false;
            try {
                ok = value<bool>(QStringLiteral("OpenDocument"), {record->Document});
            } catch (const EAutomationFailure&) {
            }
            if (ok)
                opened.append(record->Document);
            else
                logPrint(seDocumentOpen, record->Document);
        }
    }
    if (opened.isEmpty())
        return;

    // The sessions go by the server's own count of open documents, read once before the loop.
    for (int i = 0, n = value<int>(QStringLiteral("OpenDocumentsCount")); i < n; ++i)
        call(QStringLiteral("BeginDataSession"), {i});

    // Remembers the server's active document to spare calls: for records of A, A, B, A the
    // document is switched only before B and before the last A.
    QString active = opened.constFirst();
    call(QStringLiteral("SetActiveDocument"), {active});
    for (const TPrintInfo* record : records) {
        // Quantities from 1 to 99999 are printed; others are passed over without a log entry,
        // though the session of their document is still ended below.
        if (record->Quantity <= 0 || record->Quantity >= 100000)
            continue;
        if (!opened.contains(record->Document)) {
            // The server answers 1 when its last refusal was a document with record fields.
            int reason = 0;
            // If the question itself is refused, reason stays 0 and the record is logged under
            // seDocumentOpen.
            try {
                reason = value<int>(QStringLiteral("ServiceError"));
            } catch (const EAutomationFailure&) {
            }
            logPrint(reason == 1 ? seRecordField : seDocumentOpen, record->Document);
            continue;
        }
        try {
            if (active != record->Document) {
                active = record->Document;
                call(QStringLiteral("SetActiveDocument"), {active});
            }
            // Set for each record, as records of one document may name different printers.
            call(QStringLiteral("SetPrinterPort"), {PortIndex(record->Printer)});
            call(QStringLiteral("SetPrintQuantity"), {record->Quantity});
            for (const QString& line : record->Values) {
                // Only the first equals sign divides: "Lot=a=b" has the name "Lot" and the value
                // "a=b". A line without one is all name, with an empty value.
                const QString name = line.section(u'=', 0, 0);
                // Of two lines with one name, both pass the first one's value.
                QString first;
                // Names compare without letter case, so "Lot=1" followed by "LOT=2" sends 1 both
                // times. The line always finds at least itself.
                for (const QString& other : record->Values)
                    if (other.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
                        first = other.section(u'=', 1);
                        break;
                    }
                call(QStringLiteral("SetDataValue"), {name, first});
            }
            // An answer of false and a refused call are logged alike, and the next record follows.
            if (!value<bool>(QStringLiteral("SmartPrint")))
                logPrint(seDocumentPrint, record->Document);
        } catch (const EAutomationFailure&) {
            logPrint(seDocumentPrint, record->Document);
        }
    }

    // Ends each session once: the document leaves opened after its first record here, so for A, B,
    // A the last record is passed over.
    for (const TPrintInfo* record : records) {
        if (!opened.contains(record->Document))
            continue;
        const QString document = record->Document;
        bool closed = false;
        bool ended = false;
        try {
            call(QStringLiteral("SetActiveDocument"), {document});
            // The printer is that of the document's first record in the list, whatever printers
            // its later records named.
            call(QStringLiteral("SetPrinterPort"), {PortIndex(record->Printer)});
            try {
                // The server prints here, for as long as its printers take.
                call(QStringLiteral("EndDataSession"), {}, WhileOnTheBus);
            } catch (const EPeerLost& e) {
                // With the outcome unknown the document is still reported as ended, so that it is
                // not printed twice. The rethrow then tells the caller that the server is gone.
                logOutcomeUnknown(document, e);
                Ended(document);
                throw;
            }
            ended = true;
        } catch (const EAutomationFailure&) {
        }
        if (ended) {
            // Kept before anything else can fail: the records went to the printer.
            Ended(document);
            // A refused close is only logged below, as the document has already been reported.
            try {
                closed = value<bool>(QStringLiteral("CloseDocument"), {document});
            } catch (const EAutomationFailure&) {
            }
        }
        // Also reached when the server refused to end the session, since CloseDocument is not
        // called then.
        if (!closed)
            logPrint(seDocumentClose, document);
        opened.removeOne(document);
        // A refused session is reported too, after its log entry; the successful case was reported
        // above, so no document is reported twice.
        if (!ended)
            Ended(document);
    }
}

} // namespace vantu::importservice
