// The program's language, chosen in the Options: the program's own dictionary switches and the
// main window's menus show their texts in it. This program runs from a folder of its own, the
// program folder where it writes its French dictionary, with the settings-file server beside it.
#include "ShellTestEnv.h"

#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/path/Path.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/Peer.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/MProgramHooks.h"
#include "vantu/shell/MStartupUi.h"
#include "vantu/shell/Main.h"
#include "vantu/shell/options/MLanguage.h"
#include "vantu/shell/options/MLanguage_Dg.h"
#include "vantu/shell/options/MOptionIcon_Dg.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

// Tools > Options ..., "Languages...", the language named Name, OK; then the Options dialog is
// left with Escape. False when a dialog did not show.
bool chooseLanguage(TVantuMainForm& Form, const QString& Name) {
    bool Chosen = false;
    QTimer::singleShot(0, [&Chosen, Name] {
        auto* Options = dynamic_cast<TOptionIcon_DG*>(QApplication::activeModalWidget());
        if (!Options)
            return;
        QTimer::singleShot(0, [&Chosen, Name] {
            auto* Language = dynamic_cast<TLanguage_Dg*>(QApplication::activeModalWidget());
            if (!Language)
                return;
            const QList<QListWidgetItem*> Items =
                Language->lbLanguages->findItems(Name, Qt::MatchExactly);
            if (Items.isEmpty())
                return;
            Language->lbLanguages->setCurrentItem(Items.first());
            Chosen = true;
            QTest::mouseClick(Language->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(Options->btnLanguages, Qt::LeftButton);
        QTest::keyClick(Options, Qt::Key_Escape);
    });
    QAction* Option = Form.barView().action(QStringLiteral("btnOption"));
    if (!Option)
        return false;
    Option->trigger();
    return Chosen;
}

QStringList menuTitles(TVantuMainForm& Form) {
    QStringList Titles;
    for (QAction* Menu : Form.menuBar()->actions())
        Titles << Menu->text();
    return Titles;
}

} // namespace

TEST(ProgramLanguage, TheOptionsChoiceTranslatesTheMainWindow) {
    REQUIRE_PEER(vantu::testing::dictionaryCompilerPresent(), "lrelease");
    freshSettings();
    const QString Compiled = vantu::testing::compileDictionary(
        programDir(), QStringLiteral("fr"),
        {{QStringLiteral("VantuDico"),
          {{QStringLiteral("&File"), QStringLiteral("&Fichier")},
           {QStringLiteral("&Tools"), QStringLiteral("&Outils")},
           {QStringLiteral("&Options ..."), QStringLiteral("&Options ...")},
           {QStringLiteral("File not found :"), QStringLiteral("Fichier introuvable :")}}}});
    ASSERT_FALSE(Compiled.isEmpty());
    {
        TStartupUi Ui;
        TProgramHooks Hooks([&Ui]() -> QWidget* { return Ui.mainForm(); });
        // As the program's first instance holds it, for the whole run.
        const TProgramDictionary Dictionary(Ui);
        Ui.createMainForm({}, Hooks);
        TVantuMainForm& Form = *Ui.mainForm();
        Form.show();
        const QStringList English = menuTitles(Form);
        ASSERT_TRUE(English.contains(QStringLiteral("&File"))) << English.join(u' ').toStdString();

        ASSERT_TRUE(chooseLanguage(Form, QStringLiteral("French")));
        EXPECT_EQ(TZVntRegistry().GetLanguage(), 1);
        QStringList French = English;
        French.replace(French.indexOf(QStringLiteral("&File")), QStringLiteral("&Fichier"));
        French.replace(French.indexOf(QStringLiteral("&Tools")), QStringLiteral("&Outils"));
        EXPECT_EQ(menuTitles(Form), French);
        EXPECT_EQ(Form.barView().menu(QStringLiteral("siFile"))->title(),
                  QStringLiteral("&Fichier"));
        EXPECT_EQ(TranslateText(QStringLiteral("File not found :")),
                  QStringLiteral("Fichier introuvable :"));
        Form.grab().save(picturesDir() + QStringLiteral("/main-window-french.png"));

        ASSERT_TRUE(chooseLanguage(Form, QStringLiteral("English")));
        EXPECT_EQ(menuTitles(Form), English);
        EXPECT_EQ(TranslateText(QStringLiteral("File not found :")),
                  QStringLiteral("File not found :"));
    }
    // The switch goes with the program's dictionary.
    EXPECT_FALSE(languageSwitch().SwitchProgramLanguage);
    QFile::remove(Compiled);
}
