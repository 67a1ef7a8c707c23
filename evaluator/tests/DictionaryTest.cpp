// The evaluator's own texts, "EvaluatorDico" of the dictionary file beside the program, in the
// user's interface language and in the one its host switches it to. This program runs from a
// folder of its own, where it writes its French dictionary, and loads the evaluator from the
// program folder above.
#include "EvaluatorHost.h"

#include "common/testing/SettingsTestEnv.h"
#include "common/zVntRegistry.h"
#include "platform/path/Path.h"
#include "platform/testing/Dictionaries.h"

#include <QFile>

using namespace vantu;
using namespace vantu::evaltest;

namespace {

class EvaluatorDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PEER(vantu::testing::dictionaryCompilerPresent(), "lrelease");
        // Another dictionary of the same file holds the same text: the evaluator reads its own.
        m_compiled = vantu::testing::compileDictionary(
            programDir(), QStringLiteral("fr"),
            {{QStringLiteral("EvaluatorDico"),
              {{QStringLiteral("Syntax error"), QStringLiteral("Erreur de syntaxe")},
               {QStringLiteral("Text functions"), QStringLiteral("Fonctions de texte")}}},
             {QStringLiteral("DataDico"),
              {{QStringLiteral("Syntax error"), QStringLiteral("Erreur dans les données")}}}});
        ASSERT_FALSE(m_compiled.isEmpty());
    }
    void TearDown() override {
        if (!m_compiled.isEmpty())
            QFile::remove(m_compiled);
    }
    // The syntax error's message and the first function's category, as the host sees them.
    static std::pair<QString, QString> texts(const TEvaluatorHost& Host) {
        QList<TEvaluatorInfo> Functions;
        Host->GetFunctions(Functions);
        return {Host.Evaluate(QStringLiteral("1 +")).Message,
                Functions.isEmpty() ? QString() : Functions.first().Group};
    }

    vantu::testing::TIsolatedUser m_user;
    QString m_compiled;
};

const std::pair<QString, QString> English{QStringLiteral("Syntax error"),
                                          QStringLiteral("Text functions")};
const std::pair<QString, QString> French{QStringLiteral("Erreur de syntaxe"),
                                         QStringLiteral("Fonctions de texte")};

} // namespace

TEST_F(EvaluatorDictionary, TheHostSwitchesTheLanguage) {
    const TEvaluatorHost Host(programDir() + QStringLiteral("/../Evaluator.so"));
    ASSERT_TRUE(Host.Loaded());
    EXPECT_EQ(texts(Host), English) << "the user's language";
    Host->SetIdLanguage(1);
    EXPECT_EQ(texts(Host), French);
    // German has no file here: the texts stay as they are written.
    Host->SetIdLanguage(4);
    EXPECT_EQ(texts(Host), English);
    Host->SetIdLanguage(1);
    EXPECT_EQ(texts(Host), French);
    Host->SetIdLanguage(2);
    EXPECT_EQ(texts(Host), English);
}

TEST_F(EvaluatorDictionary, ANewEvaluatorSpeaksTheUsersLanguage) {
    TZVntRegistry().SetLanguage(1);
    const TEvaluatorHost Host(programDir() + QStringLiteral("/../Evaluator.so"));
    ASSERT_TRUE(Host.Loaded());
    EXPECT_EQ(texts(Host), French);
    // A run that fails after a good one still speaks French, and a good one says nothing.
    EXPECT_EQ(Host.Evaluate(QStringLiteral("Concat('a', 'b')")).Message, QString());
    EXPECT_EQ(Host.Evaluate(QStringLiteral("1 +")).Message, French.first);
}
