/*
 * Runs the text import for a bus object and keeps its state as one number. ServiceStart finds the
 * job file through the registry and builds m_importMg; ServiceStop destroys it, and pausing or
 * continuing passes through to it. The slots Pause and Continue act only from the matching state,
 * while Stop merely queues StopRequested and leaves the stopping to its receiver.
 */
#include "importservice/TFSImportServiceDg.h"

#include "common/zErrorMg.h"
#include "common/zRegistry.h"
#include "common/zServiceUtils.h"
#include "importservice/TFSErrorMg.h"
#include "importsetup/TFJobsStorage.h"

#include <QDir>

namespace vantu::importservice {

namespace {

void logService(int Code, const std::vector<FormatArg>& Arguments, const char* Method) {
    LogServiceError(Code, Arguments, QStringLiteral("TFSImportServiceDg"),
                    QStringLiteral("TVantuImportService"), QString::fromLatin1(Method));
}

std::vector<FormatArg> argumentsOf(const QStringList& Arguments) {
    std::vector<FormatArg> args;
    for (const QString& a : Arguments)
        args.emplace_back(a);
    return args;
}

} // namespace

TVantuImportService::TVantuImportService(const QDBusConnection& Bus, QObject* Parent)
    : QObject(Parent), m_bus(Bus) {}

// After a completed ServiceStop m_importMg is null, so nothing is stopped twice.
TVantuImportService::~TVantuImportService() {
    if (m_importMg) {
        bool stopped = false;
        ServiceStop(stopped);
    }
}

void TVantuImportService::ServiceStart(bool& Started) {
    Started = false;
    m_state = ssStartPending;
    try {
        QString programFolder;
        {
            TZRegistry registry;
            if (!registry.OpenKeyReadOnly(ParamsKey))
                throw EServiceError(1, {ParamsKey});
            // A value that cannot be read leaves programFolder empty and so ends in code 2, just
            // as an empty one does.
            try {
                programFolder = registry.ReadString(ExePathValue);
            } catch (const ERegistryException&) {
            }
            if (programFolder.isEmpty())
                throw EServiceError(2, {ParamsKey, ExePathValue});
        }
        const QString jobFile =
            QDir(programFolder).filePath(QLatin1String(importsetup::JobFileName));
        // If the constructor throws, m_importMg is not assigned and Started stays false; the
        // handlers below then log and set ssStopped.
        m_importMg = std::make_unique<TTextASCIIMg>(jobFile, m_bus);
        Started = true;
        m_state = ssRunning;
    } catch (const EServiceError& e) {
        logService(e.Code, argumentsOf(e.Arguments), "ServiceStart");
        m_state = ssStopped;
    } catch (const std::exception&) {
        // Exceptions other than EServiceError carry no log code of their own, so they share
        // seStart.
        logService(seStart, {}, "ServiceStart");
        m_state = ssStopped;
    }
}

void TVantuImportService::ServiceStop(bool& Stopped) {
    m_state = ssStopPending;
    try {
        // The pollers end first; files still queued stay in their folders for the next start.
        m_importMg.reset();
    } catch (const std::exception&) {
        logService(seStop, {}, "ServiceStop");
    }
    m_state = ssStopped;
    Stopped = true;
}

void TVantuImportService::ServicePause(bool& Paused) {
    if (m_importMg)
        m_importMg->Pause();
    m_state = ssPaused;
    Paused = true;
}

void TVantuImportService::ServiceContinue(bool& Continued) {
    if (m_importMg)
        m_importMg->Continue();
    m_state = ssRunning;
    Continued = true;
}

void TVantuImportService::Stop() {
    m_state = ssStopPending;
    // Queued, so this slot returns before a receiver can begin to shut down.
    QMetaObject::invokeMethod(this, &TVantuImportService::StopRequested, Qt::QueuedConnection);
}

void TVantuImportService::Pause() {
    bool paused = false;
    // In any other state the call does nothing and the caller gets no error.
    if (m_state == ssRunning)
        ServicePause(paused);
}

void TVantuImportService::Continue() {
    bool continued = false;
    if (m_state == ssPaused)
        ServiceContinue(continued);
}

} // namespace vantu::importservice
