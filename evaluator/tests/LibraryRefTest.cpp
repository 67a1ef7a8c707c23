// Phrases of the phrase library, which the evaluator loads from the program folder for each
// call. This program runs from a folder of its own, once with a phrase library in it
// (WITH_PHRASEBOOK) and once without.
#include "EvaluatorHost.h"

#include "common/testing/SettingsTestLog.h"
#include "platform/path/Path.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <QFile>

#include <dlfcn.h>

using namespace vantu;
using namespace vantu::evaltest;

namespace {

class LibraryRef : public ::testing::Test {
protected:
    vantu::testing::TempHome home;
    // The plug-in lives in the program folder above this one.
    TEvaluatorHost host{programDir() + QStringLiteral("/../Evaluator.so")};
};

} // namespace

#if WITH_PHRASEBOOK

namespace {

bool phrasebookMapped() {
    const QByteArray path = QFile::encodeName(programDir() + QStringLiteral("/Phrasebook.so"));
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST_F(LibraryRef, PhrasesOfTheLibrary) {
    ASSERT_TRUE(host.Loaded());
    const TRow rows[] = {
        Ok("Library_Ref('topic1\\key1')", "Hello word  \t"),
        Ok("Concat(Library_Ref('Topic2\\Caf\xC3\xA9'), '!')", "Caf\xC3\xA9 cr\xC3\xA8me!"),
        Ok("Library_Ref('topic1\\missing')", ""),
        Ok("Library_Block('topic1\\key1', 6)", "Hello \r\nword"), // trailing blanks cut first
        Ok("Library_Block('topic1\\key1', 0)", "Hello word"),
        Err("Library_Ref(1)", "This parameter must be 'text' subtype", 12, 1),
        Err("Library_Block('topic1\\key1', 'a')", "This parameter must be 'integer' subtype", 29,
            3),
    };
    ExpectRows(host, TInputs(), rows);
    // Loaded for each call and let go after it, the library stays mapped: the texts it gave Qt
    // stay readable.
    EXPECT_TRUE(phrasebookMapped());
    EXPECT_TRUE(vantu::testing::errorLogEntries().isEmpty());
}

#else

TEST_F(LibraryRef, WithoutALibraryThePhraseIsEmptyAndTheMissIsLogged) {
    ASSERT_TRUE(host.Loaded());
    ASSERT_FALSE(QFile::exists(programDir() + QStringLiteral("/Phrasebook.so")));
    EXPECT_EQ(host.Evaluate("Concat('[', Library_Ref('topic1\\key1'), ']')").Result, "[]");
    auto entries = vantu::testing::errorLogEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].value("MethodName"), "Library_Ref");
    EXPECT_EQ(entries[0].value("Level"), "Continuable");

    const TOutcome block = host.Evaluate("Library_Block('topic1\\key1', 6)");
    EXPECT_EQ(block.Message, "");
    EXPECT_EQ(block.Result, "");
    EXPECT_EQ(vantu::testing::errorLogEntries().size(), 2);
}

#endif
