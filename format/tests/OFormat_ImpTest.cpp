// The Format plug-in as its callers reach it: loaded from the program folder, asked for its
// interface through its one export.
#include "FormatTestEnv.h"

#include "common/DynamicIntFactory.h"
#include "common/IniFileInterface.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zFormatData.h"
#include "format/IFormat_It.h"
#include "platform/com/ComPtr.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <dlfcn.h>

using namespace vantu;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

// The plug-in stays loaded for the whole run, as a program keeps it.
TGetIFormatProc factory() {
    static void* library =
        dlopen(QFile::encodeName(programDir() + "/Format.so").constData(), RTLD_NOW);
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<TGetIFormatProc>(dlsym(library, GetIFormatExportName));
}

class FormatPlugin : public vantu::format::testing::FormatTest {
protected:
    void SetUp() override {
        FormatTest::SetUp();
        TGetIFormatProc get = factory();
        ASSERT_NE(nullptr, get) << dlerror();
        IInterface* object = nullptr;
        get(&object);
        ASSERT_NE(nullptr, object);
        format = ComPtr<IInterface>::attach(object).query<IFormat_It>();
        ASSERT_TRUE(format);
        library = path("Kinds.fmt");
        writeFile(library,
                  "[FORMAT0]\r\nType=1\r\nName=Roll\r\nSup Width=1030\r\nV Gap=20\r\n"
                  "Lab Width=1000\r\nLab Height=700\r\nCircular=1\r\nPrint Background=1\r\n"
                  "\r\n[FORMAT1]\r\nType=2\r\nName=Two\r\nLab Accross=2\r\nH Gap=30\r\n"
                  "Start Corner=1\r\n\r\n[FORMAT2]\r\nType=3\r\nName=Sheet\r\nSup Height=2970\r\n"
                  "Lab Down=4\r\nLab Accross=2\r\nLast End=8\r\nStart Last=1\r\nQ Start=1\r\n"
                  "Start Corner=3\r\nSens Imp=1\r\nLeft Margin=-5\r\n\r\n[FORMAT3]\r\nType=4\r\n"
                  "Name=Badge\r\nLab Width=860\r\nLab Height=540\r\nX Radius=30\r\n\r\n");
    }
    ComPtr<IFormat_It> format;
    QString library;
};

} // namespace

TEST_F(FormatPlugin, EachKindAnswersItsValuesAndDefaults) {
    ASSERT_EQ(WordTrue, format->LoadFormat(library, "roll"));
    EXPECT_EQ("Roll", format->GetFormatName());
    EXPECT_EQ(1, format->GetFormatType());
    EXPECT_EQ(1030, format->GetSupWidth());
    EXPECT_EQ(20, format->GetVGap());
    EXPECT_EQ(1000, format->GetLabWidth());
    EXPECT_EQ(700, format->GetLabHeight());
    EXPECT_EQ(1, format->GetLabAccross());
    EXPECT_EQ(1, format->GetLabDown());
    EXPECT_EQ(0, format->GetHGap());
    EXPECT_EQ(0, format->GetSupHeight());
    EXPECT_EQ(WordTrue, format->GetCircular());
    EXPECT_EQ(WordTrue, format->GetPrintBackground());
    EXPECT_EQ(WordFalse, format->GetStartLast());

    ASSERT_EQ(WordTrue, format->LoadFormat(library, "Two"));
    EXPECT_EQ(2, format->GetLabAccross());
    EXPECT_EQ(30, format->GetHGap());
    EXPECT_EQ(1, format->GetStartCorner());
    EXPECT_EQ(1, format->GetLabDown());

    ASSERT_EQ(WordTrue, format->LoadFormat(library, "SHEET"));
    EXPECT_EQ(3, format->GetFormatType());
    EXPECT_EQ(2970, format->GetSupHeight());
    EXPECT_EQ(4, format->GetLabDown());
    EXPECT_EQ(8, format->GetLastEnd());
    EXPECT_EQ(WordTrue, format->GetStartLast());
    EXPECT_EQ(WordTrue, format->GetQStart());
    EXPECT_EQ(3, format->GetStartCorner());
    EXPECT_EQ(1, format->GetSensImp());
    EXPECT_EQ(-5, format->GetLeftMargin());
    EXPECT_EQ(WordFalse, format->GetCircular());

    ASSERT_EQ(WordTrue, format->LoadFormat(library, "Badge"));
    EXPECT_EQ(860, format->GetSupWidth()) << "a card is its own support";
    EXPECT_EQ(30, format->GetXRadius());
    EXPECT_EQ(1, format->GetLabAccross());

    // A name the library does not hold loads nothing, and the previous format is gone.
    EXPECT_EQ(WordFalse, format->LoadFormat(library, "Nothing"));
    EXPECT_EQ(0, format->GetFormatType());
    EXPECT_EQ(0, format->GetLabWidth());
    EXPECT_EQ("", format->GetFormatName());
    format->FreeFormat();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FormatPlugin, AMissingLibraryIsCreatedWithAWarningOnlyWhenLoadingOrListing) {
    TFormatData data;
    data.FormatName = "Doc";
    format->ReadFormat(path("Silent.fmt"), "Doc", &data);
    EXPECT_EQ("", data.FormatName);
    EXPECT_FALSE(bytes("Error.Log").contains("Your format file is empty"));

    // The plug-in runs unattended here: its warning goes to the error log.
    EXPECT_EQ(WordTrue, format->LoadFormat(path("New.fmt"), "Simple Format"));
    EXPECT_TRUE(
        bytes("Error.Log")
            .contains("Your format file is empty. Vantu must create a default labels.fmt file."));
    EXPECT_TRUE(QFile::exists(path("New.fmt")));
    EXPECT_EQ(1000, format->GetLabWidth());
}

TEST_F(FormatPlugin, TheNamesListIsAViewShowingTheLatestLibrary) {
    const QStringList* names = format->GetFormatNames(library);
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(QStringList({"Roll", "Two", "Sheet", "Badge"}), *names);
    writeFile(path("Other.fmt"), "[FORMAT0]\r\nType=4\r\nName=Solo\r\n\r\n");
    const QStringList* again = format->GetFormatNames(path("Other.fmt"));
    EXPECT_EQ(names, again);
    EXPECT_EQ(QStringList{"Solo"}, *names);
}

TEST_F(FormatPlugin, AFormatAddedFromADocumentReadsBackWithoutPrintBackground) {
    TFormatData data;
    data.FormatType = 3;
    data.FormatName = "From document";
    data.LabWidth = 950;
    data.LabHeight = 600;
    data.SupHeight = 2970;
    data.LabDown = 4;
    data.QStart = true;
    format->AddFormat(library, &data);
    EXPECT_TRUE(fileBytes(library).contains("[FORMAT4]\r\nSup Height=2970"));
    ASSERT_EQ(WordTrue, format->LoadFormat(library, "from document"));
    EXPECT_EQ(WordFalse, format->GetPrintBackground());
    EXPECT_EQ(WordTrue, format->GetQStart());
    EXPECT_EQ(4, format->GetLabDown());

    TFormatData back;
    format->ReadFormat(library, "FROM DOCUMENT", &back);
    EXPECT_EQ("From document", back.FormatName);
    EXPECT_EQ(950, back.LabWidth);
    EXPECT_TRUE(back.QStart);

    // Present under another letter case: nothing is added.
    const QByteArray before = fileBytes(library);
    data.FormatName = "ROLL";
    format->AddFormat(library, &data);
    EXPECT_EQ(before, fileBytes(library));
}

// A record of a kind no reader lists used to be stored as a section nobody found, and so was
// added again at every print: it is refused and logged, and a library that holds such a
// section still serves its other formats.
TEST_F(FormatPlugin, ARecordOfNoFormatKindIsRefusedAndTheOthersStillLoad) {
    const QByteArray before = fileBytes(library);
    for (uint8_t kind : {0, 5, 7, 255}) {
        SCOPED_TRACE(int(kind));
        TFormatData data;
        data.FormatType = kind;
        data.FormatName = "Odd";
        data.LabWidth = 500;
        for (int print = 0; print < 3; ++print)
            format->AddFormat(library, &data);
        EXPECT_EQ(before, fileBytes(library));
        const auto entries = vantu::testing::errorLogEntries();
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ("AddFormat", entries.last().value("MethodName"));
        EXPECT_TRUE(entries.last().value("Message").contains(
            QString("\"Odd\" is of kind %1, which is no label format kind").arg(kind)))
            << entries.last().value("Message").toStdString();
    }

    writeFile(library, "[FORMAT0]\r\nType=0\r\nName=Odd\r\nLab Width=500\r\n\r\n"
                       "[FORMAT1]\r\nType=2\r\nName=Two\r\nLab Accross=2\r\n\r\n");
    GetIniFile(library)->Reload();
    EXPECT_EQ(QStringList{"Two"}, *format->GetFormatNames(library));
    EXPECT_EQ(WordFalse, format->LoadFormat(library, "Odd"));
    ASSERT_EQ(WordTrue, format->LoadFormat(library, "Two"));
    EXPECT_EQ(2, format->GetLabAccross());
    format->FreeFormat();
}

// What a print does with its document's format: looked up, added when missing. A name the
// file writes otherwise than it reads (a line break written as a blank, a character outside
// Windows-1252 as "?") was found no more once the library was read again, so every print
// added it anew. Such a name is refused and logged; the others are added once.
TEST_F(FormatPlugin, EachPrintOfANameTheLibraryCannotKeepAddsNothing) {
    struct TCase {
        QString Name;
        bool Kept;
    };
    const TCase cases[] = {{QStringLiteral("Line\nbreak"), false},
                           {QStringLiteral("Line\r\nbreak"), false},
                           {QStringLiteral("Этикетка"), false},
                           {QStringLiteral("Étiquette 5 €"), true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        const QByteArray before = fileBytes(library);
        TFormatData data;
        data.FormatType = 1; // a simple roll
        data.FormatName = c.Name;
        data.LabWidth = 500;
        for (int print = 0; print < 2; ++print) {
            if (format->LoadFormat(library, c.Name) != WordTrue)
                format->AddFormat(library, &data);
            format->FreeFormat();
            // The next program start reads the file again.
            GetIniFile(library)->Reload();
        }
        const QStringList names = *format->GetFormatNames(library);
        if (!c.Kept) {
            EXPECT_EQ(before, fileBytes(library));
            const auto entries = vantu::testing::errorLogEntries();
            ASSERT_FALSE(entries.isEmpty());
            EXPECT_EQ("AddFormat", entries.last().value("MethodName"));
            EXPECT_TRUE(entries.last().value("Message").contains("outside Windows-1252"))
                << entries.last().value("Message").toStdString();
            continue;
        }
        EXPECT_EQ(1, names.count(c.Name)) << names.join('|').toStdString();
        ASSERT_EQ(WordTrue, format->LoadFormat(library, c.Name));
        EXPECT_EQ(500, format->GetLabWidth());
        format->FreeFormat();
    }
}

// Another program changes the library after this process read it (a second workstation printed
// on "Sheet" up to label 12 and added "Crate"): the plug-in answers from the file as it is now.
// It answered from its first reading: a print that starts after the last label printed started
// on labels already used, and the list lacked the new format.
TEST_F(FormatPlugin, LoadingAndListingReadTheLibraryAgainWhenAnotherProgramChangedIt) {
    REQUIRE_PEER("crudini");
    ASSERT_EQ(WordTrue, format->LoadFormat(library, "Sheet"));
    EXPECT_EQ(8, format->GetLastEnd());
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT2", "Last End", "12"));
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT4", "Type", "4"));
    ASSERT_TRUE(vantu::testing::crudiniSet(library, "FORMAT4", "Name", "Crate"));
    ASSERT_EQ(WordTrue, format->LoadFormat(library, "Sheet"));
    EXPECT_EQ(12, format->GetLastEnd());
    format->FreeFormat();
    const QStringList* names = format->GetFormatNames(library);
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(QStringList({"Roll", "Two", "Sheet", "Badge", "Crate"}), *names);
}

TEST_F(FormatPlugin, ChooseFormatKeepsTheNameUnlessApplied) {
    QWidget window;
    QString name = "Two";
    // Closed: the name stays.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ("Document format", dialog->windowTitle());
        dialog->findChild<QPushButton*>("btnClose")->click();
    });
    format->ChooseFormat(library, &window, name);
    EXPECT_EQ("Two", name);

    // Applied on another row: the name of that row. The given name was selected first.
    QString selected;
    QTimer::singleShot(0, [&selected] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, dialog);
        auto* grid = dialog->findChild<QTreeWidget*>("dxGridFormat");
        selected = grid->currentItem() ? grid->currentItem()->text(1) : QString();
        grid->setCurrentItem(grid->findItems("Badge", Qt::MatchExactly, 1).value(0));
        dialog->findChild<QPushButton*>("btnApply")->click();
    });
    format->ChooseFormat(library, &window, name);
    EXPECT_EQ("Two", selected);
    EXPECT_EQ("Badge", name);
}

TEST_F(FormatPlugin, TheProgramsLoaderServesThePlugin) {
    ComPtr<IFormat_It> cached;
    GetFormatIntf(cached);
    ASSERT_TRUE(cached);
    EXPECT_EQ(WordTrue, cached->LoadFormat(library, "Two"));
    EXPECT_EQ(2, cached->GetLabAccross());
    cached->FreeFormat();
    ReleaseFormatIntf(cached);
}
