#include "drivers/engine/dialogs/testing/DialogTesting.h"

#include "drivers/engine/dialogs/VariantApplier.h"
#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace vantu::drvdialogs::testing {

TApplicationEnvironment::TApplicationEnvironment() = default;
TApplicationEnvironment::~TApplicationEnvironment() = default;

void TApplicationEnvironment::SetUp() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "drivers_dialog_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<QApplication>(argc, argv);
}

void TApplicationEnvironment::TearDown() {
    m_app.reset();
}

ScopedDialogRunner::ScopedDialogRunner(TDialogRunner Drive) : m_count(std::make_shared<int>(0)) {
    m_previous = setDialogRunner([Drive, count = m_count](QDialog& Dialog) {
        ++*count;
        return Drive(Dialog);
    });
}

ScopedDialogRunner::~ScopedDialogRunner() {
    setDialogRunner(m_previous);
}

QStringList listItems(QDialog& Dialog, const char* Name) {
    return itemsOf(child<QWidget>(Dialog, Name));
}

QString valueOf(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines)
        if (line.startsWith(Key + QLatin1Char('=')))
            return line.mid(Key.size() + 1);
    return QStringLiteral("<missing>");
}

int press(QDialog& Dialog, const QString& Button) {
    Dialog.setResult(QDialog::Rejected);
    Dialog.show();
    auto* button = Dialog.findChild<QAbstractButton*>(Button);
    EXPECT_NE(nullptr, button) << Button.toStdString();
    if (button != nullptr)
        QTest::mouseClick(button, Qt::LeftButton);
    Dialog.hide();
    return Dialog.result();
}

QStringList iniSection(const QString& File, const QString& Section) {
    if (!QFile::exists(File))
        return {};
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
    const int pages = tabs ? tabs->count() : 1;
    for (int i = 0; i < pages; ++i) {
        if (tabs)
            tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        Dialog.grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, Dialog.objectName()).arg(i));
    }
    Dialog.hide();
}

} // namespace vantu::drvdialogs::testing
