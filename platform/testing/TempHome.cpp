#include "platform/testing/TempHome.h"

#include <QDir>

#include <stdexcept>

namespace vantu::testing {

namespace {
constexpr char kHome[] = "VANTU_HOME";
}

TempHome::TempHome()
    : m_dir(QDir::tempPath() + QStringLiteral("/vantu-home-XXXXXX")),
      m_hadPrevious(qEnvironmentVariableIsSet(kHome)), m_previous(qgetenv(kHome)) {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary data root: " +
                                 m_dir.errorString().toStdString());
    qputenv(kHome, QFile::encodeName(m_dir.path()));
}

TempHome::~TempHome() {
    if (m_hadPrevious)
        qputenv(kHome, m_previous);
    else
        qunsetenv(kHome);
}

QString TempHome::path() const {
    return m_dir.path();
}

QString TempHome::filePath(const QString& name) const {
    return m_dir.filePath(name);
}

QString sourceDir() {
    const QString fromEnv = qEnvironmentVariable("VANTU_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(VANTU_BUILT_FROM) : fromEnv;
}

} // namespace vantu::testing
