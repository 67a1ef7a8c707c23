#pragma once

#include <QDBusConnection>
#include <QString>
#include <QWidget>

// Runs one custom data-entry form outside the designer: the main program's automation service
// opens it and runs it through its print engine.
namespace vantu::launcher {

// The small window shown while the automation service is reached.
class TProgressDg : public QWidget {
    Q_OBJECT
public:
    explicit TProgressDg(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// The form file of the command line (its first argument), or the one picked in the open
// dialog; empty when there is none.
QString FormFileOf(const QStringList& Arguments);

// Asks the service on Bus to run FormFile and waits until the form is closed, with no time
// limit. A missing file ends at once and silently (0); a service that cannot be reached or
// refuses the form is told to the user (1).
int RunForm(const QString& FormFile, const QDBusConnection& Bus);

} // namespace vantu::launcher
