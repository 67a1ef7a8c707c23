// The per-user registry on QSettings and the language value kept in it.
#include "common/testing/SettingsTestEnv.h"

#include "common/zRegistry.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/RecordingMessageService.h"

#include <QFile>

#include <optional>

#include <vector>

using namespace vantu;

TEST(Language, MissingKeyMissingValueAndStoredValue) {
    vantu::testing::TIsolatedUser user;
    TZVntRegistry registry;
    EXPECT_EQ(-1, registry.GetLanguage()) << "no key at all";

    {
        TZRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Morvi Systems\\Vantu\\Language", true));
        reg.WriteString("Other", "x");
    }
    EXPECT_EQ(2, registry.GetLanguage()) << "the key without its value";

    registry.SetLanguage(3);
    EXPECT_EQ(3, registry.GetLanguage());
    // The value sits in the product's store, group "Language".
    QSettings store(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
    EXPECT_EQ(3, store.value("Language/Language").toInt());
}

TEST(Language, SetCreatesTheKeyAndAValueOfAnotherTypeRaises) {
    vantu::testing::TIsolatedUser user;
    TZVntRegistry registry;
    registry.SetLanguage(5);
    EXPECT_EQ(5, registry.GetLanguage());
    {
        QSettings store(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
        store.setValue("Language/Language", "French");
    }
    EXPECT_THROW(registry.GetLanguage(), ERegistryException);
}

// Help folders of the printer family "Dpl" beside the program, for the life of the object.
class DplHelp {
public:
    explicit DplHelp(const QStringList& languages) : m_folders(languages) {
        for (const QString& l : m_folders)
            QDir(programDir()).mkpath("Dpl_" + l + "/html");
    }
    ~DplHelp() {
        for (const QString& l : m_folders)
            QDir(programDir() + "/Dpl_" + l).removeRecursively();
    }

private:
    QStringList m_folders;
};

TEST(Help, TopicInTheLanguageOfTheRegistry) {
    vantu::testing::TIsolatedUser user;
    DplHelp help({"GR", "UK"});
    std::vector<QUrl> opened;
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    auto page = [](const QString& folder) {
        return QUrl::fromLocalFile(programDir() + "/" + folder + "/html/hs7.htm");
    };
    EXPECT_TRUE(ShowHelpTopic(7, 4)); // no language kept: English
    TZVntRegistry registry;
    registry.SetLanguage(4);
    EXPECT_TRUE(ShowHelpTopic(7, 4));
    registry.SetLanguage(3); // no Spanish help of the family: its English one
    EXPECT_TRUE(ShowHelpTopic(7, 4));
    {
        QSettings store(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
        store.setValue("Language/Language", "German"); // unreadable: English
    }
    EXPECT_TRUE(ShowHelpTopic(7, 4));
    setHelpOpener(previous);
    EXPECT_EQ(opened,
              (std::vector<QUrl>{page("Dpl_UK"), page("Dpl_GR"), page("Dpl_UK"), page("Dpl_UK")}));
}

// A topic that does not open says which folder or page is missing, or that nothing opens it:
// one message each, and the call answers false.
TEST(Help, ATopicThatDoesNotOpenSaysWhy) {
    vantu::testing::TIsolatedUser user;
    const QString dpl = QDir::toNativeSeparators(programDir() + "/Dpl_UK");
    const struct {
        const char* what;
        bool folder;
        bool page;
        int32_t family;
        QString text;
    } cases[] = {
        {"no help at all", false, false, 3,
         "The help is not installed: " + QDir::toNativeSeparators(programDir() + "/Vantu_UK")},
        {"no page", true, false, 4, "The help has no page \"hs7.htm\": " + dpl},
        {"nothing opens it", true, true, 4,
         "The help page \"" + dpl +
             "/html/hs7.htm\" cannot be opened: no program of the "
             "desktop opens it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<DplHelp> help;
        if (c.folder)
            help.emplace(QStringList{"UK"});
        if (c.page) {
            QFile page(programDir() + "/Dpl_UK/html/hs7.htm");
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        }
        // A missing page never reaches the desktop; one that is there, the desktop refuses
        // here, as one without a browser does.
        const THelpOpener previous =
            c.page ? setHelpOpener([](const QUrl&) { return false; }) : setHelpOpener({});
        RecordingMessageService recorder;
        ScopedMessageService scoped(recorder);
        EXPECT_FALSE(ShowHelpTopic(7, c.family));
        setHelpOpener(previous);
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_EQ(recorder.records().front().text, c.text);
        EXPECT_EQ(recorder.records().front().caption, "Help");
    }
}

TEST(Registry, KeyPathsIgnoreLetterCaseAndMapToGroups) {
    vantu::testing::TIsolatedUser user;
    {
        TZRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Morvi Systems\\Vantu\\Bars\\Design", true));
        reg.WriteInteger("Rows", 2);
        reg.WriteBool("Visible", true);
        EXPECT_EQ("Bars\\Design", reg.CurrentPath());
    }
    TZRegistry reg;
    EXPECT_FALSE(reg.OpenKey("\\Software\\Morvi Systems\\Vantu\\Bars\\Print", false));
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\morvi systems\\VANTU\\bars", false));
    EXPECT_EQ(QStringList({"Design"}), reg.GetKeyNames());
    ASSERT_TRUE(reg.OpenKey("DESIGN", false)) << "relative to the open key";
    EXPECT_EQ(2, reg.ReadInteger("rows"));
    EXPECT_TRUE(reg.ReadBool("Visible"));
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    EXPECT_EQ(QStringList({"Rows", "Visible"}), reg.GetValueNames());
    EXPECT_TRUE(reg.DeleteValue("ROWS"));
    EXPECT_FALSE(reg.ValueExists("Rows"));
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey("\\Software\\Morvi Systems\\Vantu\\Bars"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Morvi Systems\\Vantu\\Bars\\Design"));
}
