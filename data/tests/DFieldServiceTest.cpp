// The field service and its field manager in this process: the confirmation of a deletion
// through the message recorder, the dialogs scripted through the launcher, the lists and names.
#include "EngineTestSupport.h"

#include "data/DIniFileAccess.h"
#include "data/DInterpretationField.h"
#include "data/DStorageIni.h"
#include "data/DSvrMngField.h"
#include "platform/path/Path.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/ScriptNames.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Answers every dialog with Accept; Edit may change the holder's field first.
class TScriptedLauncher : public TIntDLG {
public:
    TScriptedLauncher(uint8_t Mode, bool Accept, std::function<void(TReloadField&)> Edit,
                      QList<int>& Modes)
        : TIntDLG(Mode), m_accept(Accept), m_edit(std::move(Edit)) {
        Modes << Mode;
    }
    bool CallDlg(uint8_t, TReloadField& Holder, TSvrMngField&) override {
        if (m_edit)
            m_edit(Holder);
        return m_accept;
    }
    bool WizardField(TSvrMngField&, TReloadField& Holder) override {
        if (m_edit)
            m_edit(Holder);
        return m_accept;
    }

private:
    bool m_accept;
    std::function<void(TReloadField&)> m_edit;
};

class DFieldServiceTest : public TDataTest {
protected:
    void SetUp() override {
        TDataTest::SetUp();
        m_service = std::make_unique<TSvrMngField>();
        m_service->fieldManager().SetParamNewDoc(publicFile(), m_home.filePath("Label.dct"));
    }
    void TearDown() override {
        m_service.reset();
        TDataTest::TearDown();
    }
    QString publicFile() const { return m_home.filePath("Public.dat"); }
    void script(bool Accept, std::function<void(TReloadField&)> Edit = {}) {
        m_service->setDialogLauncher([this, Accept, Edit](uint8_t Mode) {
            return std::make_unique<TScriptedLauncher>(Mode, Accept, Edit, m_modes);
        });
    }
    QStringList storedNames() {
        TOwnedFields fields;
        TStorageIni().ReadPublicList(fields, publicFile());
        QStringList names;
        for (TField_Gen* field : fields)
            names << field->Name;
        return names;
    }
    TFieldMg& manager() { return m_service->fieldManager(); }

    std::unique_ptr<TSvrMngField> m_service;
    QList<int> m_modes;
};

} // namespace

TEST_F(DFieldServiceTest, DeletionAsksFirstAndAnswersNo) {
    manager().AddField(inputField("Other", "x", rPublic).release());
    m_messages.queueAnswer(mrNo);
    EXPECT_EQ(m_service->DeleteField("Other"), 1);
    EXPECT_TRUE(m_service->IsExistField("Other"));
    ASSERT_EQ(m_messages.records().size(), 1u);
    EXPECT_EQ(m_messages.records()[0].text, "Field deletion:   Other?");
    EXPECT_EQ(m_messages.records()[0].type, mtConfirmation);
    EXPECT_EQ(m_messages.records()[0].buttons, mbYesNo);

    // Yes deletes what the public store holds now, and writes it.
    manager().SavePublicField(publicFile(), QString());
    m_messages.queueAnswer(mrYes);
    EXPECT_EQ(m_service->DeleteField("Other"), 0);
    EXPECT_FALSE(m_service->IsExistField("Other"));
    EXPECT_EQ(storedNames(), QStringList());
    m_messages.queueAnswer(mrYes);
    EXPECT_EQ(m_service->DeleteField("Other"), 1); // no such variable any more
}

TEST_F(DFieldServiceTest, CreatedFieldsJoinTheirListWhenTheDialogAccepts) {
    script(false);
    QString name = "kept?";
    EXPECT_EQ(m_service->CreateField(name, ctStandard), 1);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(m_modes, QList<int>{dmCreate});

    script(true, [](TReloadField& Holder) {
        Holder.GetField()->Name = "Lot";
        Holder.GetField()->Range = rPublic;
    });
    EXPECT_EQ(m_service->CreateField(name, ctStandard), 0);
    EXPECT_EQ(name, "Lot");
    EXPECT_EQ(storedNames(), QStringList{"Lot"});
    EXPECT_EQ(manager().GetFieldKind("Lot"), ctStandard);

    // Copy cancelled: nothing added, the name is emptied.
    script(false);
    name = "Lot";
    EXPECT_EQ(m_service->CopyField(name), 1);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(m_modes.last(), dmCopy);
}

TEST_F(DFieldServiceTest, AnUpdateThatMakesAPrivateVariablePublicMovesIt) {
    manager().AddField(inputField("First", "1", rPublic).release());
    manager().AddField(inputField("Lot", "x", rPrivate).release());
    manager().SavePublicField(publicFile(), QString());
    script(true, [](TReloadField& Holder) { Holder.GetField()->Range = rPublic; });
    QString name = "Lot";
    EXPECT_EQ(m_service->UpdateField(name), 0);
    EXPECT_EQ(m_modes, QList<int>{dmUpdate});
    EXPECT_EQ(name, "Lot");
    EXPECT_EQ(manager().currentPrivateList()->Count(), 0);
    EXPECT_EQ(storedNames(), (QStringList{"First", "Lot"}));
}

// While a variable dialog is open other programs go on: a job prints (the counter Serial moves
// from 100 to 110) and another designer adds a variable. What the dialog confirms is applied to
// the store as it is then, under its lock: the dialogs used to write back the whole list they
// had read before they opened, taking the counter back to 100 and dropping the added variable.
TEST_F(DFieldServiceTest, ADialogsChangeReachesTheStoreAsOtherProgramsLeftIt) {
    const auto publicInput = [](const QString& Name) {
        return inputField(Name, "", rPublic).release();
    };
    struct {
        const char* Operation;
        std::function<uint8_t(TSvrMngField&, QString&)> Run;
        QString Name;
        std::function<void(TReloadField&)> Edit;
        QStringList Stored;
    } const cases[] = {
        {"CreateField",
         [](TSvrMngField& S, QString& N) { return S.CreateField(N, ctStandard); },
         "",
         [](TReloadField& H) {
             H.GetField()->Name = "Lot";
             H.GetField()->Range = rPublic;
         },
         {"Serial", "Shop", "Added", "Lot"}},
        {"CopyField",
         [](TSvrMngField& S, QString& N) { return S.CopyField(N); },
         "Shop",
         [](TReloadField& H) {
             H.GetField()->Name = "Shop2";
             H.GetField()->Range = rPublic;
         },
         {"Serial", "Shop", "Added", "Shop2"}},
        {"WizardField",
         [](TSvrMngField& S, QString& N) { return S.WizardField(N); },
         "",
         [&](TReloadField& H) { H.SetField(publicInput("Wizard")); },
         {"Serial", "Shop", "Added", "Wizard"}},
        {"UpdateField",
         [](TSvrMngField& S, QString& N) { return S.UpdateField(N); },
         "Shop",
         [](TReloadField& H) { H.GetField()->Prompt = "Where"; },
         {"Serial", "Shop", "Added"}},
        {"UpdateField of the counter",
         [](TSvrMngField& S, QString& N) { return S.UpdateField(N); },
         "Serial",
         [](TReloadField& H) { H.GetField()->Prompt = "Number"; },
         {"Serial", "Shop", "Added"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Operation);
        {
            TOwnedFields fields;
            fields.Add(
                counterOn(inputField("Serial", "100", rPublic), 3, mfAutomatic, "100").release());
            fields.Add(inputField("Shop", "Morvi", rPublic).release());
            ASSERT_TRUE(TStorageIni().WritePublicList(fields, publicFile()));
        }
        script(true, [&](TReloadField& Holder) {
            // Meanwhile, in other programs.
            TStorageIni().MergeCounterValues({{"Serial", "110"}}, publicFile());
            TOwnedFields fields;
            TStorageIni().ReadPublicList(fields, publicFile());
            fields.Add(inputField("Added", "new", rPublic).release());
            TStorageIni().WritePublicList(fields, publicFile());
            c.Edit(Holder);
        });
        QString name = c.Name;
        EXPECT_EQ(c.Run(*m_service, name), 0);
        EXPECT_EQ(storedNames(), c.Stored);
        TOwnedFields stored;
        TStorageIni().ReadPublicList(stored, publicFile());
        auto* serial = dynamic_cast<TFolioField*>(stored.FindByName("Serial"));
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(serial->CurrentValue, "110");
        if (c.Name == "Shop") {
            EXPECT_EQ(stored.FindByName("Shop")->Prompt,
                      QString(c.Operation) == "UpdateField" ? "Where" : "");
        }
        if (c.Name == "Serial") {
            EXPECT_EQ(serial->Prompt, "Number");
        }
        // The service's own list is the store as it is now.
        EXPECT_TRUE(m_service->IsExistField("Added"));
    }
}

// A public variable is written only under the store's lock. While another program holds it,
// a deletion, an update and a creation change nothing, and each tells the user so with the
// reason, as the dialog that asked for it has closed. They used to write after waiting for the
// lock in vain, and then to say nothing: the change looked made.
TEST_F(DFieldServiceTest, WithoutTheStoresLockAPublicVariableStaysAndTheUserIsTold) {
    {
        TOwnedFields fields;
        fields.Add(inputField("Other", "x", rPublic).release());
        ASSERT_TRUE(TStorageIni().WritePublicList(fields, publicFile()));
    }
    const QByteArray stored = vantu::testing::fileBytes(publicFile());
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(programDir() + "/data_lock_holder", {publicFile()});
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    ASSERT_EQ(holder.readLine().trimmed(), "locked");

    const QString told = "The public variables were not changed: \"" + publicFile() +
                         "\" is locked by another writer.";
    m_messages.queueAnswer(mrYes);
    EXPECT_EQ(m_service->DeleteField("Other"), 1);
    EXPECT_TRUE(m_service->IsExistField("Other"));
    script(true, [](TReloadField& Holder) { Holder.GetField()->Prompt = "Where"; });
    QString name = "Other";
    EXPECT_EQ(m_service->UpdateField(name), 1);
    script(true, [](TReloadField& Holder) {
        Holder.GetField()->Name = "Lot";
        Holder.GetField()->Range = rPublic;
    });
    name.clear();
    EXPECT_EQ(m_service->CreateField(name, ctStandard), 1);
    EXPECT_FALSE(m_service->IsExistField("Lot"));
    EXPECT_EQ(vantu::testing::fileBytes(publicFile()), stored);
    QStringList texts;
    for (const auto& record : m_messages.records())
        if (record.type == mtError)
            texts << record.text;
    EXPECT_EQ(texts, QStringList(3, told));
    QStringList logged;
    for (const auto& entry : errorLogEntries())
        if (entry.value("Message").contains("locked"))
            logged << entry.value("Unit") + " " + entry.value("MethodName");
    EXPECT_EQ(logged, QStringList(3, "DFieldMg SavePublicField"));

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.exitCode(), 0);
    m_messages.queueAnswer(mrYes);
    EXPECT_EQ(m_service->DeleteField("Other"), 0);
    EXPECT_EQ(storedNames(), QStringList());
}

// A fresh data root has no folder for the public store: the first public variable made makes
// it, and "Public.dat" holds the variable as crudini reads it. A folder that cannot be written
// refuses the variable with the system's reason, not as the store locked by another writer,
// which the first variable used to be told on every fresh data root.
TEST_F(DFieldServiceTest, TheFirstPublicVariableMakesTheStoresFolderOrSaysWhyNot) {
    REQUIRE_PEER("crudini");
    const QString locked = m_home.filePath("Locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    struct {
        QString Folder;
        QString Told;
    } const cases[] = {
        {m_home.filePath("Samples/Data"), QString()},
        {locked + "/Data", "The public variables were not changed: Cannot create the folder \"" +
                               locked + "/Data\": Permission denied."},
        {locked, "The public variables were not changed: The lock file \"" + locked +
                     "/Public.dat.lock\" cannot be made: Permission denied."},
    };
    const vantu::testing::TNoPermissionOverride asAnyone;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString());
        const QString store = c.Folder + "/Public.dat";
        manager().SetParamNewDoc(store, m_home.filePath("Label.dct"));
        m_messages.clear();
        script(true, [](TReloadField& Holder) {
            Holder.GetField()->Name = "Lot";
            Holder.GetField()->Range = rPublic;
        });
        QString name;
        EXPECT_EQ(m_service->CreateField(name, ctStandard), c.Told.isEmpty() ? 0 : 1);
        QStringList told;
        for (const auto& record : m_messages.records())
            if (record.type == mtError)
                told << record.text;
        EXPECT_EQ(told, c.Told.isEmpty() ? QStringList() : QStringList{c.Told});
        EXPECT_EQ(vantu::testing::runCommand("crudini --get " +
                                             vantu::testing::shellQuoted(store.toStdString()) +
                                             " Lot_F Name 2>/dev/null"),
                  c.Told.isEmpty() ? "Lot\n" : "");
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

// A public name is taken in any letter case of every script, as the public store takes it: the
// dialog's check finds "ÉTÉ" when "été" is stored, and a variable created or renamed to it is
// refused by the stored variable's name, the store keeping that one whole (Python's
// configparser reads it). The other name used to pass, and the store then held one variable
// with a mix of both; labels bound to the other printed nothing.
TEST_F(DFieldServiceTest, APublicNameInAnotherLetterCaseIsRefusedByName) {
    for (const auto& pair : vantu::testing::NamesThatDifferInCaseOnly()) {
        SCOPED_TRACE(pair.Script);
        {
            TOwnedFields fields;
            auto first = inputField(pair.First, "", rPublic);
            first->Prompt = "first";
            fields.Add(first.release());
            fields.Add(inputField("Other", "", rPublic).release());
            ASSERT_TRUE(TStorageIni().WritePublicList(fields, publicFile()));
        }
        manager().ReloadPublicList();
        EXPECT_TRUE(manager().FieldExists(pair.Second, rPublic));
        EXPECT_FALSE(manager().FieldExists(pair.First + "2", rPublic));
        const QByteArray stored = vantu::testing::fileBytes(publicFile());

        m_messages.clear();
        script(true, [&](TReloadField& Holder) {
            Holder.GetField()->Name = pair.Second;
            Holder.GetField()->Range = rPublic;
            Holder.GetField()->Prompt = "second";
        });
        QString name;
        EXPECT_EQ(m_service->CreateField(name, ctStandard), 1);
        name = "Other";
        EXPECT_EQ(m_service->UpdateField(name), 1);
        EXPECT_EQ(vantu::testing::fileBytes(publicFile()), stored);
        QStringList told;
        for (const auto& record : m_messages.records())
            if (record.type == mtError)
                told << record.text;
        EXPECT_EQ(told, QStringList(2, "The public variables were not changed: A variable \"" +
                                           pair.First + "\" is stored already."));
        EXPECT_EQ(storedNames(), (QStringList{pair.First, "Other"}));
        const QStringList lines = vantu::testing::configparserLines(publicFile());
        EXPECT_TRUE(lines.contains(pair.First + "_F|Prompt=first"))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.filter(pair.Second + "_F|").isEmpty()) << lines.join('\n').toStdString();
    }
}

TEST_F(DFieldServiceTest, NamesAreMadeValidThenUnique) {
    manager().AddField(inputField("Field", "", rPublic).release());
    manager().AddField(inputField("Field01", "", rPrivate).release());
    manager().AddField(inputField("ItemA", "", rPublic).release());
    manager().AddField(
        inputField(QString::fromUtf8("\xd0\xa6\xd0\x95\xd0\x9d\xd0\x90"), "", rPublic).release());
    struct {
        QString Text;
        QString Name;
    } const cases[] = {
        {"12 Item#B", "ItemB"},
        {"$$$", "Field02"},
        {"field", "field02"}, // letter case ignored when comparing
        {"12 Item#A", "ItemA01"},
        // letters of any script stay, and the public store's letter case is that of every script
        {QString::fromUtf8("Caf\xc3\xa9"), QString::fromUtf8("Caf\xc3\xa9")},
        {QString::fromUtf8("7 \xd0\xa6\xd0\xb5\xd0\xbd\xd0\xb0"),
         QString::fromUtf8("\xd0\xa6\xd0\xb5\xd0\xbd\xd0\xb0") + "01"},
    };
    for (const auto& c : cases) {
        QString name = c.Text;
        m_service->MakeUniqueName(name);
        EXPECT_EQ(name, c.Name) << c.Text.toStdString();
    }
}

TEST_F(DFieldServiceTest, APrivateFieldHidesAPublicOneOfTheSameName) {
    TField_Gen* privateItem = inputField("Item", "p", rPrivate).release();
    TField_Gen* publicItem = inputField("ITEM", "P", rPublic).release();
    manager().AddField(publicItem);
    manager().AddField(privateItem);
    TListField all;
    manager().GetListWithoutDoublons(all);
    ASSERT_EQ(all.Count(), 1);
    EXPECT_EQ(all.GetField(0), privateItem);
    EXPECT_EQ(manager().GetField("ITEM"), publicItem);
    EXPECT_EQ(manager().GetField("Item"), privateItem);

    manager().SetListAllFields();
    EXPECT_EQ(manager().GetWorkingList().Count(), 2);
    EXPECT_EQ(manager().GetWorkingList().GetField(0), publicItem);
}

TEST_F(DFieldServiceTest, TheWorkingListFollowsTheListsOrderAndRepeats) {
    manager().AddField(inputField("A", "", rPrivate).release());
    manager().AddField(inputField("B", "", rPrivate).release());
    manager().SetListField({"B", "A"});
    ASSERT_EQ(manager().GetWorkingList().Count(), 2);
    EXPECT_EQ(manager().GetWorkingList().GetField(0)->Name, "A");
    manager().SetListField({"A", "A"});
    EXPECT_EQ(manager().GetWorkingList().Count(), 2);
    // Deleting a field empties the working list instead of leaving it pointing at the field.
    uint8_t range = 0;
    const int32_t index = manager().GetIndexOfField("A", range);
    manager().DeleteFieldAt(range, index);
    EXPECT_EQ(manager().GetWorkingList().Count(), 0);
}

TEST_F(DFieldServiceTest, CountersThePrinterMayRun) {
    auto info = ComPtr<TFakeInfo>(new TFakeInfo);
    info->CounterLimit = 4;
    info->Usable = {"serial", "Unknown"};
    m_service->interfaces().SetPrintInfo(info.get());
    TFolioField* simple = counterOn(inputField("Serial", "1"), 4, mfAutomatic, "0001").release();
    TFolioField* wide = counterOn(inputField("Wide", "1"), 6, mfAutomatic, "000001").release();
    auto affixed = counterOn(inputField("Affixed", "1"), 2, mfAutomatic, "01");
    affixed->Prefix = "#";
    manager().AddField(simple);
    manager().AddField(wide);
    manager().AddField(affixed.release());
    manager().SetListField({"Serial", "Wide", "Affixed"});
    EXPECT_TRUE(m_service->CollectCounters());
    EXPECT_EQ(info->Counters, QStringList{"Serial"});

    m_service->ClearCounterFlags(); // "serial" found ignoring case, "Unknown" skipped
    EXPECT_FALSE(simple->IsVaryingPerLabel());
    EXPECT_TRUE(wide->IsVaryingPerLabel());
    m_service->RestoreCounterFlags();
    EXPECT_TRUE(simple->IsVaryingPerLabel());

    m_service->interfaces().ReleasePrintInfo();
    EXPECT_FALSE(m_service->CollectCounters());
}

// The design view shows a picture-file variable's file text only for a file of the data root
// or of the document's folder, reached without "..", of at most 1 MB.
TEST_F(DFieldServiceTest, DynamicContentReadsOnlyNearbySmallFiles) {
    const auto write = [](const QString& Path, const QByteArray& Bytes) {
        QDir().mkpath(QFileInfo(Path).absolutePath());
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    };
    QTemporaryDir outside;
    const QString near = m_home.filePath("Texts/Note.txt");
    const QString far = outside.filePath("Note.txt");
    const QString big = m_home.filePath("Texts/Big.txt");
    write(near, "near text");
    write(far, "far text");
    write(big, QByteArray(1024 * 1024 + 1, 'x'));
    struct {
        QString Path;
        QString Shown;
    } const cases[] = {
        {near, "near text"},
        {far, "@" + far},
        {m_home.filePath("Texts/../Texts/Note.txt"),
         "@" + m_home.filePath("Texts/../Texts/Note.txt")},
        {big, "@" + big},
        {m_home.filePath("Texts/Missing.txt"), "@" + m_home.filePath("Texts/Missing.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        auto input = inputField("Picture", "ignored");
        input->DefaultValue = c.Path;
        auto picture = std::make_unique<TInterpretationField>();
        picture->Decorate(std::move(input));
        picture->ValueInterpretation = tiFile;
        picture->FileName = true;
        manager().CloseAll();
        manager().SetParamNewDoc(publicFile(), m_home.filePath("Label.dct"));
        manager().AddField(picture.release());
        QStringList list{"Picture", "Unknown"};
        m_service->GetDynContent(ctStandard, list);
        EXPECT_EQ(list, (QStringList{"Picture=" + c.Shown, "Unknown"}));
    }
}

// A relative name is looked for beside the document, wherever the document is kept, never in
// the working folder; a link is followed before the check, so one inside the data root that
// leads elsewhere shows nothing.
TEST_F(DFieldServiceTest, DynamicContentResolvesBesideTheDocumentAndFollowsLinks) {
    const auto write = [](const QString& Path, const QByteArray& Bytes) {
        QDir().mkpath(QFileInfo(Path).absolutePath());
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    };
    QTemporaryDir documents, elsewhere, working;
    write(documents.filePath("Note.txt"), "beside the document");
    write(elsewhere.filePath("Secret.txt"), "secret");
    write(working.filePath("Only.txt"), "in the working folder");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("Secret.txt"), m_home.filePath("Link.txt")));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    struct {
        QString Path;
        QString Shown;
    } const cases[] = {
        {"Note.txt", "beside the document"},
        {"Only.txt", "@Only.txt"},
        {m_home.filePath("Link.txt"), "@" + m_home.filePath("Link.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        auto input = inputField("Picture", "ignored");
        input->DefaultValue = c.Path;
        auto picture = std::make_unique<TInterpretationField>();
        picture->Decorate(std::move(input));
        picture->ValueInterpretation = tiFile;
        picture->FileName = true;
        manager().CloseAll();
        manager().SetParamNewDoc(publicFile(), documents.filePath("Label.dct"));
        manager().AddField(picture.release());
        QStringList list{"Picture"};
        m_service->GetDynContent(ctStandard, list);
        EXPECT_EQ(list, QStringList{"Picture=" + c.Shown});
    }
    QDir::setCurrent(previous);
}
