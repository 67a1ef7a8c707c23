/*
 * Drives real settings dialogs without a user and checks what their OK writes. A scoped runner
 * takes the place of the one that shows dialogs, and the test's function then works on the dialog,
 * usually by clicking a button through press. The saving check combines both with blocked files
 * and compares the settings file and the shared settings object before and after. Files are read
 * back by Python and crudini, so a mistake in the program's own ini code cannot hide itself. The
 * application has to exist before any dialog is made.
 */
#include "drivers/engine/dialogs/testing/DialogTesting.h"

#include "common/IniFileInterface.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/VariantApplier.h"
#include "platform/path/Path.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/WriteFailure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace vantu::drvdialogs::testing {

// Defined here, where QApplication is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TApplicationEnvironment::TApplicationEnvironment() = default;
TApplicationEnvironment::~TApplicationEnvironment() = default;

void TApplicationEnvironment::SetUp() {
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "drivers_dialog_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<QApplication>(argc, argv);
}

void TApplicationEnvironment::TearDown() {
    m_app.reset();
}

// The runner holds its own share of the counter, so a copy of it stays valid even after this
// object is gone. The count rises before Drive runs, so a dialog counts even if Drive throws.
ScopedDialogRunner::ScopedDialogRunner(TDialogRunner Drive) : m_count(std::make_shared<int>(0)) {
    m_previous = setDialogRunner([Drive, count = m_count](QDialog& Dialog) {
        ++*count;
        return Drive(Dialog);
    });
}

ScopedDialogRunner::~ScopedDialogRunner() {
    // Puts back the runner found at construction, so nested runners have to end in the reverse
    // order of their start.
    setDialogRunner(m_previous);
}

// A missing control raises in child, while a control that is no list gives an empty result.
QStringList listItems(QDialog& Dialog, const char* Name) {
    return itemsOf(child<QWidget>(Dialog, Name));
}

// The "=" is part of the comparison, so the key "Speed" does not match "Speed2=5". The first match
// wins, and the value may itself contain "=".
QString valueOf(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines)
        if (line.startsWith(Key + QLatin1Char('=')))
            return line.mid(Key.size() + 1);
    return QStringLiteral("<missing>");
}

// The result is set to Rejected first, so that an answer left from an earlier showing is not taken
// for this click's.
int press(QDialog& Dialog, const QString& Button) {
    Dialog.setResult(QDialog::Rejected);
    Dialog.show();
    auto* button = Dialog.findChild<QAbstractButton*>(Button);
    // EXPECT records the failure and goes on, hence the null test before the click.
    EXPECT_NE(nullptr, button) << Button.toStdString();
    if (button != nullptr)
        QTest::mouseClick(button, Qt::LeftButton);
    Dialog.hide();
    return Dialog.result();
}

QStringList iniSection(const QString& File, const QString& Section) {
    if (!QFile::exists(File))
        return {};
    // The options keep the text as written: no interpolation leaves "%" alone, optionxform=str
    // keeps the case of keys, and strict=False accepts repeated keys, the last one winning. File
    // and section travel as quoted arguments because section names contain spaces and "#".
    const std::string out = vantu::testing::runCommand(
        "/usr/bin/python3 -c 'import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding=\"cp1252\")\n"
        "s=sys.argv[2]\n"
        "[print(k+\"=\"+v) for k,v in (c[s].items() if c.has_section(s) else [])]' " +
        vantu::testing::shellQuoted(File.toStdString()) + " " +
        vantu::testing::shellQuoted(Section.toStdString()));
    QStringList lines = QString::fromStdString(out).split(QLatin1Char('\n'));
    // Drops the empty piece after the last line feed, and the single one that empty output splits
    // into.
    lines.removeAll(QString());
    return lines;
}

void shootPages(QDialog& Dialog) {
    const QString folder = qEnvironmentVariable("VANTU_FORM_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    Dialog.show();
    auto* tabs = Dialog.findChild<QTabWidget*>(QStringLiteral("Notebook1"));
    // A dialog without the tab widget is shot once, as page 0.
    const int pages = tabs ? tabs->count() : 1;
    for (int i = 0; i < pages; ++i) {
        if (tabs)
            tabs->setCurrentIndex(i);
        // Lets the page just selected lay itself out and paint before it is grabbed.
        QCoreApplication::processEvents();
        Dialog.grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, Dialog.objectName()).arg(i));
    }
    Dialog.hide();
}

namespace {

using vantu::testing::TScopedWriteFailure;
using vantu::testing::TWriteFailure;

// What the shared settings object holds for the printer.
QString sharedValue(const TSavingRoad& Road) {
    const ComPtr<IIniFile_It> ini = GetIniFile(Road.SettingsFile);
    // Two different markers keep a key that is not set apart from a settings object that could not
    // be had.
    return ini ? ini->ReadString(QStringLiteral("PRINTER #1"), QLatin1String(Road.Key),
                                 QStringLiteral("<none>"))
               : QStringLiteral("<no server>");
}

// The marker tells a missing file from an empty one, which gives no bytes.
QByteArray bytesOrNone(const QString& File) {
    return QFile::exists(File) ? vantu::testing::fileBytes(File) : QByteArray("<none>");
}

// A folder in the place of "InitDlg.ini" while it lives: the file cannot be written, whatever
// the rights of whoever runs the test; the file comes back afterwards.
class TStoreInTheWay {
public:
    TStoreInTheWay() : m_file(TControlStore::fileName()) {
        // The bytes are read before the file is removed, and the file has to go before a folder
        // can take its name.
        m_bytes = bytesOrNone(m_file);
        QFile::remove(m_file);
        m_set = QDir().mkdir(m_file);
    }
    ~TStoreInTheWay() {
        // The folder goes first to free the name. A file that was not there before is not created.
        QDir().rmdir(m_file);
        if (m_bytes != "<none>")
            vantu::testing::writeFile(m_file, m_bytes);
    }
    bool ok() const { return m_set; }

private:
    QString m_file;
    QByteArray m_bytes;
    bool m_set = false;
};

} // namespace

void checkSavingRoad(const TSavingRoad& Road, RecordingMessageService& Messages) {
    REQUIRE_PEER("crudini");
    const QString section = QStringLiteral("PRINTER #1");
    // Opens the dialog, enters Value, lets Fail block the files and presses OK. The answer stays
    // -1 when no dialog came or Fail did not succeed, so it cannot pass for Rejected, which is 0.
    const auto pressOk = [&](int32_t Value, const std::function<bool()>& Fail) {
        int closed = -1;
        EXPECT_TRUE(Road.Open([&](QDialog& Dialog) {
            child<QSpinBox>(Dialog, Road.Control).setValue(Value);
            // A spin box silently cuts a value outside its range, so reading it back shows whether
            // Value fits.
            EXPECT_EQ(Value, child<QSpinBox>(Dialog, Road.Control).value()) << "in its range";
            if (!Fail())
                return int(QDialog::Rejected);
            closed = press(Dialog, QStringLiteral("BitBtnOk"));
            return closed;
        }));
        return closed;
    };
    // What the dialog says of files it could not write (a dialog may ask its own questions
    // on OK too).
    const auto failures = [&] {
        QStringList texts;
        for (const QString& text : Messages.texts())
            if (text.startsWith(QStringLiteral("Cannot write the settings file ")))
                texts << text;
        return texts;
    };
    const auto failsWithOne = [&](const QString& File, const QString& Reason) {
        const QStringList texts = failures();
        // ASSERT leaves only this lambda, and it guards the reads of texts[0] below.
        ASSERT_EQ(texts.size(), 1) << Messages.texts().join(QLatin1Char('\n')).toStdString();
        const QString head = QStringLiteral("Cannot write the settings file \"%1\": ").arg(File);
        EXPECT_TRUE(texts[0].startsWith(head)) << texts[0].toStdString();
        // With an empty Reason only the file name in the message is checked, as for the folder in
        // the place of "InitDlg.ini".
        if (!Reason.isEmpty())
            EXPECT_EQ(texts[0], head + Reason);
        EXPECT_EQ(Messages.texts().last(), texts[0]) << "told last, as the dialog stays open";
    };
    for (const TWriteFailure failure : {TWriteFailure::ReadOnlyRoot, TWriteFailure::DiskFull}) {
        SCOPED_TRACE(vantu::testing::writeFailureName(failure));
        Messages.clear();
        // Both states are taken before the dialog opens, to compare with after the failed OK.
        const QByteArray before = bytesOrNone(Road.SettingsFile);
        const QString shared = sharedValue(Road);
        // Declared outside the lambda so that the failure lasts until the dialog has closed.
        std::unique_ptr<TScopedWriteFailure> scoped;
        const int closed = pressOk(Road.Value, [&] {
            scoped = std::make_unique<TScopedWriteFailure>(failure, dataRoot());
            return scoped->ok();
        });
        // Writing is restored before the files are looked at and the next failure is set up.
        scoped.reset();
        EXPECT_EQ(closed, int(QDialog::Rejected)) << "the dialog stays open";
        failsWithOne(Road.SettingsFile, vantu::testing::writeFailureReason(failure));
        EXPECT_EQ(bytesOrNone(Road.SettingsFile), before);
        EXPECT_EQ(sharedValue(Road), shared) << "Cancel after the failed OK changed nothing";
    }
    {
        SCOPED_TRACE("InitDlg.ini cannot be written");
        Messages.clear();
        std::unique_ptr<TStoreInTheWay> store;
        const int closed = pressOk(Road.Value, [&] {
            store = std::make_unique<TStoreInTheWay>();
            return store->ok();
        });
        store.reset();
        EXPECT_EQ(closed, int(QDialog::Rejected));
        failsWithOne(TControlStore::fileName(), QString());
        // The dialog stays open, yet the printer's own file already holds the new value: only the
        // store's file was blocked.
        EXPECT_EQ(vantu::testing::crudiniGet(Road.SettingsFile, section, QLatin1String(Road.Key)),
                  QString::number(Road.Value));
    }
    SCOPED_TRACE(vantu::testing::writeFailureName(TWriteFailure::None));
    Messages.clear();
    // One more than before, because Road.Value is already in the file from the step above and
    // would prove no new write. The spin edit's range therefore has to hold both values.
    EXPECT_EQ(pressOk(Road.Value + 1, [] { return true; }), int(QDialog::Accepted));
    EXPECT_EQ(failures(), QStringList());
    EXPECT_EQ(vantu::testing::crudiniGet(Road.SettingsFile, section, QLatin1String(Road.Key)),
              QString::number(Road.Value + 1));
}

} // namespace vantu::drvdialogs::testing
