#include "platform/testing/PrivateOdbc.h"

#include "platform/testing/Files.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace vantu::testing {

namespace {

const QString DriverFile = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

struct OdbcFolder {
    explicit OdbcFolder(const QList<QPair<QString, QString>>& Sources) {
        ready = QFileInfo::exists(DriverFile) && dir.isValid();
        if (!ready)
            return;
        // SQLite's driver loads unixODBC's ini library to read a data source on each
        // connection and unloads it after, losing the ini cache that library keeps (a leak each
        // time): held here, it stays loaded for the process.
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        writeFile(dir.filePath(QStringLiteral("odbcinst.ini")),
                  QByteArray("[") + SqliteOdbcDriver + "]\nDescription=SQLite3 ODBC Driver\n" +
                      "Driver=" + DriverFile.toUtf8() + "\n");
        QByteArray sources;
        for (const auto& [name, database] : Sources)
            sources += "[" + name.toUtf8() + "]\nDriver=" + SqliteOdbcDriver +
                       "\nDatabase=" + database.toUtf8() + "\n";
        writeFile(dir.filePath(QStringLiteral("odbc.ini")), sources);
        writeFile(dir.filePath(QStringLiteral("user.ini")), QByteArray());
        qputenv("ODBCSYSINI", QFile::encodeName(dir.path()));
        qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("user.ini"))));
    }
    QTemporaryDir dir;
    bool ready = false;
};

} // namespace

bool usePrivateOdbc(const QList<QPair<QString, QString>>& Sources) {
    static const OdbcFolder Folder(Sources);
    return Folder.ready;
}

} // namespace vantu::testing
