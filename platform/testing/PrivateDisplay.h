#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// An X display of the test's own (Xvfb, package xvfb), for the cases that must see what a person
// sees: the program's real message boxes, shown by its interactive message service, which
// stays silent on the offscreen platform. The server takes the first free display number and
// listens on no network; the destructor stops it.
namespace vantu::testing {

class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return !m_display.isEmpty(); }
    QString error() const { return m_error; }
    // The value of DISPLAY, such as ":3".
    QString display() const { return m_display; }
    // The system environment with DISPLAY set to this display and Qt on its X platform.
    QProcessEnvironment environment() const;

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
};

} // namespace vantu::testing
