#include "platform/testing/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cups/cups.h>

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vantu::testing {

namespace {

constexpr std::chrono::seconds StartTimeout(30);

// A driver for a page printer that keeps the PDF it is sent: the only filter passes its
// input through unchanged.
const char* const PassThroughPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VNTPDF.PPD"
*Manufacturer: "Vantu"
*Product: "(PDF File)"
*ModelName: "Vantu PDF File"
*ShortNickName: "Vantu PDF File"
*NickName: "Vantu PDF File"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 300dpi
*Resolution 300dpi/300 dpi: ""
*CloseUI: *Resolution
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*VariablePaperSize: True
*MaxMediaWidth: "1000"
*MaxMediaHeight: "1000"
*HWMargins: 0 0 0 0
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]>>setpagedevice"
*ParamCustomPageSize Width: 1 points 36 1000
*ParamCustomPageSize Height: 2 points 36 1000
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0
)PPD";

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// True when something listens on the unix socket.
bool socketAccepts(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (static_cast<size_t>(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

// A temporary folder with a short path: a unix socket name holds at most 107 bytes.
QString temporaryTemplate() {
    QString base = QDir::tempPath();
    if (base.size() > 60)
        base = QStringLiteral("/tmp");
    return base + QStringLiteral("/vantu-cups-XXXXXX");
}

} // namespace

PrivateCups::PrivateCups() : m_dir(temporaryTemplate()) {
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    // libcups and its tools also read and write per-user files under HOME (lpoptions,
    // client.conf): while the daemon lives they see a home of its own, never the user's.
    m_hadHome = qEnvironmentVariableIsSet("HOME");
    m_previousHome = qgetenv("HOME");
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
    m_ok = start();
}

PrivateCups::~PrivateCups() {
    stop();
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_previousServer);
    else
        qunsetenv("CUPS_SERVER");
    if (m_hadHome)
        qputenv("HOME", m_previousHome);
    else
        qunsetenv("HOME");
    cupsSetServer(nullptr);
}

QString PrivateCups::socketPath() const {
    return m_dir.filePath(QStringLiteral("sock/cups.sock"));
}

QString PrivateCups::filePath(const QString& name) const {
    return m_dir.filePath(name);
}

QString PrivateCups::writeConfiguration() {
    const QDir root(m_dir.path());
    for (const char* sub : {"spool/tmp", "cache", "state", "log", "sock", "out"})
        if (!root.mkpath(QString::fromLatin1(sub)))
            return QStringLiteral("cannot create %1").arg(QString::fromLatin1(sub));
    // Only this user reaches the socket: the scheduler writes files wherever a file queue
    // points, as the user it runs as.
    QFile::setPermissions(root.filePath(QStringLiteral("sock")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray r = QFile::encodeName(root.path());
    QByteArray files = "FileDevice Yes\n"
                       "ServerRoot " +
                       r +
                       "\n"
                       "StateDir " +
                       r +
                       "/state\n"
                       "CacheDir " +
                       r +
                       "/cache\n"
                       "RequestRoot " +
                       r +
                       "/spool\n"
                       "TempDir " +
                       r +
                       "/spool/tmp\n"
                       "AccessLog " +
                       r +
                       "/log/access_log\n"
                       "ErrorLog " +
                       r +
                       "/log/error_log\n"
                       "PageLog " +
                       r +
                       "/log/page_log\n"
                       "Printcap " +
                       r +
                       "/state/printcap\n"
                       "ServerBin /usr/lib/cups\n"
                       "DataDir /usr/share/cups\n";
    if (geteuid() == 0) {
        // Filters and backends run as the scheduler's own "lp" user then.
        files += "SystemGroup root\n";
    } else {
        // An ordinary user's scheduler runs everything as that user.
        const passwd* user = getpwuid(geteuid());
        const group* grp = getgrgid(getegid());
        if (user == nullptr || grp == nullptr)
            return QStringLiteral("unknown user or group");
        files += QByteArray("User ") + user->pw_name + "\nGroup " + grp->gr_name +
                 "\nSystemGroup " + grp->gr_name + "\n";
    }
    const QByteArray daemon = "Listen " + QFile::encodeName(socketPath()) +
                              "\n"
                              "Browsing Off\n"
                              "WebInterface No\n"
                              "LogLevel info\n"
                              "MaxLogSize 0\n"
                              "PreserveJobHistory Yes\n"
                              "<Policy default>\n"
                              "<Limit All>\n"
                              "Order deny,allow\n"
                              "</Limit>\n"
                              "</Policy>\n";
    if (!writeText(root.filePath(QStringLiteral("cups-files.conf")), files) ||
        !writeText(root.filePath(QStringLiteral("cupsd.conf")), daemon) ||
        !writeText(root.filePath(QStringLiteral("passthrough.ppd")), PassThroughPpd))
        return QStringLiteral("cannot write the configuration");
    return QString();
}

bool PrivateCups::start() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        m_error = QStringLiteral("cupsd is not installed (package cups-daemon)");
        return false;
    }
    m_error = writeConfiguration();
    if (!m_error.isEmpty())
        return false;

    m_cupsd.setProgram(cupsd);
    m_cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                          m_dir.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                          m_dir.filePath(QStringLiteral("cups-files.conf"))});
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes takes its scheduler with it.
    m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start();
    if (!m_cupsd.waitForStarted(10000)) {
        m_error = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    // Ready once its socket accepts; between tries wait on the process itself, which also
    // notices a scheduler that gave up.
    const QDeadlineTimer deadline(StartTimeout);
    while (!socketAccepts(socketPath())) {
        if (m_cupsd.state() == QProcess::NotRunning || m_cupsd.waitForFinished(20)) {
            m_error =
                QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(m_cupsd.readAll()) + log();
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("cupsd did not listen in time: ") + log();
            stop();
            return false;
        }
    }
    qputenv("CUPS_SERVER", QFile::encodeName(socketPath()));
    cupsSetServer(nullptr); // forget a server libcups read before: it takes CUPS_SERVER again
    return true;
}

void PrivateCups::stop() {
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

QString PrivateCups::runTool(const QString& program, const QStringList& arguments, bool* ok) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    tool.setProcessEnvironment(env);
    tool.setProgram(program);
    tool.setArguments(arguments);
    tool.start();
    const bool finished = tool.waitForStarted(10000) && tool.waitForFinished(30000);
    const bool succeeded =
        finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (ok != nullptr)
        *ok = succeeded;
    QString output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    if (!succeeded)
        output += QString::fromLocal8Bit(tool.readAllStandardError());
    return output;
}

bool PrivateCups::addRawQueue(const QString& name, const QString& deviceUri) {
    bool ok = false;
    runTool(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), name, QStringLiteral("-v"), deviceUri, QStringLiteral("-E")},
            &ok);
    return ok;
}

bool PrivateCups::addFileQueue(const QString& name, const QString& outputFile) {
    bool ok = false;
    runTool(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), name, QStringLiteral("-v"),
             QStringLiteral("file://") + outputFile, QStringLiteral("-P"),
             m_dir.filePath(QStringLiteral("passthrough.ppd")), QStringLiteral("-E")},
            &ok);
    return ok;
}

bool PrivateCups::stopQueue(const QString& name) {
    bool disabled = false;
    bool rejecting = false;
    runTool(QStringLiteral("cupsdisable"), {name}, &disabled);
    runTool(QStringLiteral("cupsreject"), {name}, &rejecting);
    return disabled && rejecting;
}

bool PrivateCups::setDefault(const QString& name) {
    bool ok = false;
    runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}, &ok);
    return ok;
}

bool PrivateCups::removeQueue(const QString& name) {
    bool ok = false;
    runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}, &ok);
    return ok;
}

int PrivateCups::completedJobs(const QString& queue) const {
    http_t* http = httpConnect2(QFile::encodeName(socketPath()).constData(), 0, nullptr, AF_LOCAL,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (http == nullptr)
        return 0;
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_COMPLETED);
    int completed = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].state == IPP_JSTATE_COMPLETED)
            ++completed;
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return completed;
}

QStringList PrivateCups::completedJobAttribute(const QString& queue, const QString& name) const {
    QStringList values;
    http_t* http = httpConnect2(QFile::encodeName(socketPath()).constData(), 0, nullptr, AF_LOCAL,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (http == nullptr)
        return values;
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_COMPLETED);
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        if (jobs[i].state == IPP_JSTATE_COMPLETED)
            ids << jobs[i].id;
    cupsFreeJobs(count, jobs);
    std::sort(ids.begin(), ids.end());
    const QByteArray attribute = name.toUtf8();
    for (const int id : ids) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        const char* wanted[] = {attribute.constData()};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1,
                      nullptr, wanted);
        ipp_t* response = cupsDoRequest(http, request, "/");
        ipp_attribute_t* found =
            response != nullptr ? ippFindAttribute(response, attribute.constData(), IPP_TAG_ZERO)
                                : nullptr;
        const char* text = found != nullptr ? ippGetString(found, 0, nullptr) : nullptr;
        values << (text != nullptr ? QString::fromUtf8(text) : QString());
        ippDelete(response);
    }
    httpClose(http);
    return values;
}

bool PrivateCups::waitForCompletedJobs(const QString& queue, int count,
                                       std::chrono::milliseconds timeout) const {
    const QDeadlineTimer deadline(timeout);
    while (completedJobs(queue) < count) {
        if (deadline.hasExpired())
            return false;
        // Each pass asks the scheduler once; between passes wait on the scheduler process,
        // which ends the wait at once should it die.
        auto& cupsd = const_cast<QProcess&>(m_cupsd);
        if (cupsd.state() == QProcess::NotRunning || cupsd.waitForFinished(20))
            return false;
    }
    return true;
}

QString PrivateCups::log() const {
    QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace vantu::testing
