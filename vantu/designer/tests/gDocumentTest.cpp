// The designer document: its state after saving, the working copy, renaming through the
// properties, loading into each kind, the layers' undo lists reached through it, and a save
// that keeps what other parts of the program stored in the file.
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gCmd_Ge.h"
#include "vantu/designer/gDocumentSubject.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gRectoVersoDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"

#include "platform/storage/Storage.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gRectData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace vantu;
using namespace vantu::designer;
using document::TCalque;
using document::TMergeCmd;
using document::TRectData;

namespace {

class TLoggedCmd : public TCmd_GE {
public:
    TLoggedCmd(TDocument* Doc, std::vector<std::string>& Log, std::string Name, bool Lock = false)
        : TCmd_GE(nullptr, Doc), m_log(Log), m_name(std::move(Name)), m_lock(Lock) {}
    ~TLoggedCmd() override { m_log.push_back("free " + m_name); }
    void Undo() override { m_log.push_back("undo " + m_name); }
    void Redo() override { m_log.push_back("redo " + m_name); }
    bool IsLockStateCommand() const override { return m_lock; }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_lock;
};

class Documents : public ::testing::Test {
protected:
    void SetUp() override { document::RegisterDocumentClasses(); }

    QString path(const QString& Name) const { return home.filePath(Name); }

    static TGlyphData_Ge* addRect(TDocument& Doc, double X, double Y) {
        auto R = TRectData::CreateAt(X, Y);
        R->Width = 40;
        R->Height = 20;
        return Doc.GetLayer(0)->AddGlyphData(std::move(R));
    }

    // A label with one rectangle saved as Name and open under that name, its working copy
    // written.
    static void saveAndOpen(TDocument& Doc, const QString& Name) {
        addRect(Doc, 5, 5);
        Doc.SaveToFile(Name);
        Doc.SetFileName(Name);
    }

    vantu::testing::TempHome home;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
};

// The dialog as the user leaves it: DocName renamed to Name, or cancelled.
TPropertiesDialog renameTo(const QString& Name, bool Ok = true) {
    return [Name, Ok](document::TDocDataProperties& P, uint8_t, bool& Changed) {
        if (!Ok)
            return false;
        Changed = P.DocName != Name;
        P.DocName = Name;
        return true;
    };
}

} // namespace

TEST_F(Documents, StateAfterSavingFollowsTheExtension) {
    TDocument Doc;
    EXPECT_EQ(Doc.GetState(), dsNew);
    EXPECT_EQ(Doc.Properties().Build, "09005");
    EXPECT_EQ(Doc.Properties().VersionNumber, "1.8");
    ASSERT_NE(Doc.CreateGlyphData(document::dtRectangle, 10, 10), nullptr);
    EXPECT_EQ(Doc.GetState(), dsNew | dsModified);

    // Another extension: saved is added, new and modified stay.
    Doc.SaveToFile(path("label.lbx"));
    EXPECT_EQ(Doc.GetState(), dsNew | dsModified | dsSaved);
    EXPECT_EQ(Doc.Properties().DocName, path("label.lbx"));

    // ".dct" in any case: exactly saved.
    Doc.SaveToFile(path("label.DCT"));
    EXPECT_EQ(Doc.GetState(), dsSaved);
    EXPECT_EQ(Doc.Properties().DocName, path("label.DCT"));

    TDocument Loaded(path("label.DCT"));
    EXPECT_TRUE(Loaded.LoadFromFile());
    EXPECT_EQ(Loaded.GetState(), dsSaved);
    EXPECT_EQ(Loaded.GetLayer(0)->Count(), 1);
    EXPECT_EQ(Loaded.Layers().CurrentCalque(), Loaded.GetLayer(0));
}

TEST_F(Documents, WorkingCopyIsWrittenMovedAndDeleted) {
    const QString A = path("a.dct"), CopyA = path("a.~dct");
    const QString B = path("b.dct"), CopyB = path("b.~dct");
    {
        TDocument Doc;
        addRect(Doc, 5, 5);
        Doc.SetFileName(A);
        EXPECT_EQ(Doc.WorkingCopyPath(), CopyA);
        ASSERT_TRUE(QFile::exists(CopyA));
        EXPECT_EQ(Doc.GetState(), dsNew) << "the state is put back after the copy";
        // Still new: the properties are those of a new file of that name.
        EXPECT_EQ(Doc.Properties().DocName, A);
        EXPECT_EQ(Doc.Properties().DocType, "Vantu Document");

        // The same name again writes nothing.
        QFile::remove(CopyA);
        Doc.RenewWorkingCopy(A);
        EXPECT_FALSE(QFile::exists(CopyA));

        // A new name: the previous copy goes, the new one is written.
        Doc.SaveWorkingCopy();
        ASSERT_TRUE(QFile::exists(CopyA));
        Doc.RenewWorkingCopy(B);
        EXPECT_FALSE(QFile::exists(CopyA));
        EXPECT_TRUE(QFile::exists(CopyB));

        // The working copy never takes the read-only attribute; the document file does.
        Doc.Properties().AttReadOnly = true;
        Doc.SaveWorkingCopy();
        EXPECT_TRUE(QFileInfo(CopyB).isWritable());
        Doc.SaveToFile(B);
        EXPECT_FALSE(QFileInfo(B).permissions() & QFile::WriteOwner);
        EXPECT_TRUE(document::TDocDataProperties::HasFileAttribute(B, 1));
    }
    EXPECT_FALSE(QFile::exists(CopyB)) << "the working copy goes with the document";
    EXPECT_TRUE(QFile::exists(B));
}

// The working copy holds the whole label: it may be read by no one who may not read the
// label, at no moment, and stays its writer's to write again when the label is read-only. A
// label not yet on disk leaves it as any new file.
TEST_F(Documents, AWorkingCopyHasTheModeOfItsDocument) {
    const mode_t mask = ::umask(022);
    struct Case {
        mode_t label, copy; // 0: no label on disk
    };
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0664, 0664}, {0444, 0644}, {0, 0644}};
    int n = 0;
    for (const Case& c : cases) {
        const QString label = path(QStringLiteral("m%1.dct").arg(++n));
        SCOPED_TRACE(label.toStdString() + " at " + QString::number(c.label, 8).toStdString());
        if (c.label != 0) {
            TDocument Doc;
            addRect(Doc, 5, 5);
            Doc.SaveToFile(label);
            ASSERT_EQ(::chmod(QFile::encodeName(label).constData(), c.label), 0);
        }
        TDocument Doc(label);
        if (c.label != 0)
            ASSERT_TRUE(Doc.LoadFromFile());
        Doc.SetFileName(label);
        const QByteArray copy = QFile::encodeName(Doc.WorkingCopyPath());
        struct stat st {};
        ASSERT_EQ(::stat(copy.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.copy) << std::oct << (st.st_mode & 07777);
        addRect(Doc, 20, 20);
        Doc.SaveWorkingCopy();
        EXPECT_TRUE(recorder.texts().empty()) << "the copy is written again";
        ASSERT_EQ(::stat(copy.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.copy);
    }
    ::umask(mask);
}

TEST_F(Documents, PropertiesRenameMovesTheFilesOrNothing) {
    const QString A = path("a.dct"), B = path("b.dct"), C = path("c.dct");
    TDocument Doc;
    saveAndOpen(Doc, A);
    ASSERT_TRUE(QFile::exists(path("a.~dct")));

    // Cancelled, or left unchanged: nothing happens.
    EXPECT_FALSE(Doc.EditProperties(renameTo(B, false)));
    EXPECT_FALSE(Doc.EditProperties(renameTo(A)));
    EXPECT_EQ(Doc.GetState(), dsSaved);

    // A saved document: the file and its working copy both move.
    EXPECT_TRUE(Doc.EditProperties(renameTo(B)));
    EXPECT_EQ(Doc.FileName(), B);
    EXPECT_EQ(Doc.WorkingCopyPath(), path("b.~dct"));
    EXPECT_TRUE(QFile::exists(B));
    EXPECT_TRUE(QFile::exists(path("b.~dct")));
    EXPECT_FALSE(QFile::exists(A));
    EXPECT_FALSE(QFile::exists(path("a.~dct")));
    EXPECT_EQ(Doc.GetState(), dsSaved | dsModified);

    // A name another file has: refused, the names and the files stay.
    vantu::testing::writeFile(C, "someone else's");
    recorder.clear();
    EXPECT_TRUE(Doc.EditProperties(renameTo(C)));
    EXPECT_EQ(recorder.texts(), QStringList{"The document cannot take the name \"" + C +
                                            "\": a file of that name exists."});
    EXPECT_EQ(Doc.FileName(), B);
    EXPECT_EQ(Doc.Properties().DocName, B);
    EXPECT_EQ(Doc.WorkingCopyPath(), path("b.~dct"));
    EXPECT_TRUE(QFile::exists(B));
    EXPECT_TRUE(QFile::exists(path("b.~dct")));
    EXPECT_EQ(vantu::testing::fileBytes(C), "someone else's");

    // A working copy in the way is refused the same.
    vantu::testing::writeFile(path("d.~dct"), "another window's copy");
    recorder.clear();
    Doc.EditProperties(renameTo(path("d.dct")));
    EXPECT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(Doc.FileName(), B);
    EXPECT_TRUE(QFile::exists(path("b.~dct")));
    EXPECT_EQ(vantu::testing::fileBytes(path("d.~dct")), "another window's copy");
}

// "Read Only" ticked together with a new name: it reaches the file once the document has that
// name, and no other label when the name is refused.
TEST_F(Documents, ReadOnlyWithARenameReachesOnlyTheRenamedFile) {
    const QString A = path("a.dct"), B = path("b.dct"), C = path("c.dct");
    TDocument Doc;
    saveAndOpen(Doc, A);
    vantu::testing::writeFile(C, "someone else's");
    const auto readOnlyAs = [](const QString& Name) -> TPropertiesDialog {
        return [Name](document::TDocDataProperties& P, uint8_t, bool& Changed) {
            Changed = true;
            P.DocName = Name;
            P.AttReadOnly = true;
            return true;
        };
    };
    const auto writable = [](const QString& F) {
        return bool(QFileInfo(F).permissions() & QFile::WriteOwner);
    };

    EXPECT_TRUE(Doc.EditProperties(readOnlyAs(C)));
    EXPECT_EQ(recorder.texts().size(), 1) << "the name is refused";
    EXPECT_TRUE(writable(C));
    EXPECT_TRUE(writable(A));

    recorder.clear();
    EXPECT_TRUE(Doc.EditProperties(readOnlyAs(B)));
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join('|').toStdString();
    EXPECT_EQ(Doc.FileName(), B);
    EXPECT_FALSE(writable(B));
    EXPECT_TRUE(writable(path("b.~dct"))) << "the working copy never takes it";
    EXPECT_TRUE(writable(C));
    QFile::setPermissions(B, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(Documents, NewDocumentRenameMovesOnlyItsWorkingCopy) {
    const QString Provisional = path("Document1.dct");
    vantu::testing::writeFile(Provisional, "not this document's");
    TDocument Doc;
    Doc.SetFileName(Provisional);
    ASSERT_TRUE(QFile::exists(path("Document1.~dct")));
    EXPECT_TRUE(Doc.EditProperties(renameTo(path("Shelf.dct"))));
    EXPECT_EQ(Doc.FileName(), path("Shelf.dct"));
    EXPECT_TRUE(QFile::exists(path("Shelf.~dct")));
    EXPECT_FALSE(QFile::exists(path("Document1.~dct")));
    EXPECT_FALSE(QFile::exists(path("Shelf.dct")));
    EXPECT_EQ(vantu::testing::fileBytes(Provisional), "not this document's");
    EXPECT_EQ(Doc.GetState(), dsModified) << "no longer new, and changed";
}

// The working copy of a label in a folder the user cannot write lies in a folder kept for that
// folder alone; it goes with the last copy in it, never before, and comes back when a copy is
// written again (by a second Vantu on the same label, which shares that copy).
TEST_F(Documents, AFolderKeptForWorkingCopiesGoesWithTheLastOfThem) {
    const QString Share = path("share"), A = Share + "/a.dct", B = Share + "/b.dct";
    ASSERT_TRUE(QDir().mkpath(Share));
    {
        TDocument Doc;
        addRect(Doc, 5, 5);
        Doc.SaveToFile(A);
        Doc.SaveToFile(B);
    }
    ASSERT_TRUE(QFile::setPermissions(Share, QFile::ReadOwner | QFile::ExeOwner));
    const QString Copies = path("Working copies");
    const auto kept = [&] { return QDir(Copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot); };
    {
        vantu::testing::TNoPermissionOverride AsAnyone;
        const auto open = [](const QString& Name) {
            auto Doc = std::make_unique<TDocument>(Name);
            EXPECT_TRUE(Doc->LoadFromFile());
            Doc->SetFileName(Name);
            return Doc;
        };
        auto First = open(A), Other = open(B), Second = open(A);
        const QString Copy = First->WorkingCopyPath();
        ASSERT_TRUE(Copy.startsWith(Copies + "/")) << Copy.toStdString();
        EXPECT_EQ(Second->WorkingCopyPath(), Copy);
        EXPECT_EQ(QFileInfo(Other->WorkingCopyPath()).absolutePath(),
                  QFileInfo(Copy).absolutePath());
        ASSERT_EQ(kept().size(), 1);

        First.reset();
        EXPECT_FALSE(QFileInfo::exists(Copy));
        EXPECT_EQ(kept().size(), 1) << "the other label's copy is still in it";
        Other.reset();
        EXPECT_TRUE(kept().isEmpty());

        Second->SaveWorkingCopy();
        EXPECT_TRUE(QFileInfo(Copy).isFile()) << "the copy is written again";

        // A rename the folder refuses: the copy goes back into its folder, which stays.
        recorder.clear();
        EXPECT_TRUE(Second->EditProperties(renameTo(path("c.dct"))));
        EXPECT_EQ(recorder.texts().size(), 1);
        EXPECT_EQ(Second->WorkingCopyPath(), Copy);
        EXPECT_TRUE(QFileInfo(Copy).isFile());
        Second.reset();
        EXPECT_TRUE(kept().isEmpty());

        // A new label named in that folder, then renamed into a folder it can write: its copy
        // moves beside it and the folder kept for the other goes.
        TDocument New;
        New.SetFileName(Share + "/Document1.dct");
        EXPECT_EQ(kept().size(), 1);
        EXPECT_TRUE(New.EditProperties(renameTo(path("Shelf.dct"))));
        EXPECT_EQ(New.WorkingCopyPath(), path("Shelf.~dct"));
        EXPECT_TRUE(QFileInfo(path("Shelf.~dct")).isFile());
        EXPECT_TRUE(kept().isEmpty());
    }
    EXPECT_TRUE(QFileInfo(Copies).isDir());
    EXPECT_EQ(QDir(Share).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.dct", "b.dct"}));
    QFile::setPermissions(Share, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Documents, LoadingIntoEachKind) {
    // A file without layers: no current layer, and the document answers without one.
    const QString Empty = path("empty.dct");
    {
        document::TList_Mg None;
        None.Clear();
        document::TDocDataProperties P;
        document::TDocumentNtt(Empty).Save(None.GetCalqueList(), P, "P", TFormatData());
    }
    std::vector<std::string> Log;
    TDocument Doc(Empty);
    EXPECT_TRUE(Doc.LoadFromFile());
    EXPECT_EQ(Doc.Layers().CurrentCalque(), nullptr);
    EXPECT_EQ(Doc.GetSelectionCount(), 0);
    EXPECT_EQ(Doc.GetSelectionFlags(), 1u);
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Doc.Undo(), 0);
    TCmd_GE::AddToUndoList(std::make_unique<TLoggedCmd>(&Doc, Log, "orphan"));
    EXPECT_EQ(Log, std::vector<std::string>{"free orphan"});

    // One face stored: a card opens it with an empty back; two faces stay two.
    const QString One = path("one.dct");
    TDocument Label;
    addRect(Label, 1, 1);
    Label.SaveToFile(One);
    for (auto& Card : {std::unique_ptr<TDocument>(std::make_unique<TRectoVersoDocument>(One)),
                       std::unique_ptr<TDocument>(std::make_unique<TStripeDocument>(One))}) {
        EXPECT_TRUE(Card->LoadFromFile());
        ASSERT_EQ(Card->Layers().GetCalqueList().Count(), 2);
        EXPECT_EQ(Card->GetLayer(0)->Count(), 1);
        EXPECT_EQ(Card->GetLayer(1)->Count(), 0);
        const QString Two = path("two.dct");
        Card->SaveToFile(Two);
        TRectoVersoDocument Again(Two);
        Again.LoadFromFile();
        EXPECT_EQ(Again.Layers().GetCalqueList().Count(), 2);
    }
    EXPECT_EQ(TGdiFactory().CreateDocumentForFile(One)->Kind(), dkStripe);
}

TEST_F(Documents, FactoryKindsAndCardDeselection) {
    const TGdiFactory Factory;
    for (uint8_t Kind : {dkLabel, dkRectoVerso, dkStripe}) {
        auto Doc = Factory.CreateDocument(Kind);
        ASSERT_NE(Doc, nullptr);
        EXPECT_EQ(Doc->Kind(), Kind);
        EXPECT_EQ(Doc->GetState(), dsNew);
        EXPECT_NE(Factory.CreateListManager(Kind), nullptr);
        EXPECT_NE(Factory.CreateScreenListManager(Kind), nullptr);
    }
    EXPECT_EQ(Factory.CreateDocument(3), nullptr);
    EXPECT_EQ(Factory.CreateListManager(3), nullptr);
    EXPECT_EQ(Factory.CreateScreenListManager(3), nullptr);
    EXPECT_EQ(Factory.CreateScreenView(3, nullptr, nullptr), nullptr);
    EXPECT_NE(dynamic_cast<TRectoVersoScreenListMg*>(Factory.CreateScreenListManager(2).get()),
              nullptr);
    Factory.FreeGlyphDataList(Factory.CreateGlyphDataList());

    // A card deselects both faces.
    TRectoVersoDocument Card;
    TGlyphData_Ge* Front = addRect(Card, 1, 1);
    TGlyphData_Ge* Back = Card.GetLayer(1)->AddGlyphData(TRectData::CreateAt(2, 2));
    Card.Select(Front);
    Card.SelectSide(1);
    Card.Select(Back);
    EXPECT_TRUE(Card.GetLayer(0)->IsSelected(Front));
    EXPECT_TRUE(Card.GetLayer(1)->IsSelected(Back));
    Card.DeselectAll();
    EXPECT_EQ(Card.GetLayer(0)->GetSelectionCount(), 0);
    EXPECT_EQ(Card.GetLayer(1)->GetSelectionCount(), 0);
}

// Change, lock, unlock, lock: one undo entry holding the change and the last lock.
TEST_F(Documents, LockChangesMergeIntoTheEntryBefore) {
    std::vector<std::string> Log;
    {
        TDocument Doc;
        EXPECT_FALSE(TCmd_GE::Merge(std::make_unique<TLoggedCmd>(&Doc, Log, "early", true)));
        EXPECT_EQ(Log, std::vector<std::string>{"free early"});
        Log.clear();

        TCmd_GE::AddToUndoList(std::make_unique<TLoggedCmd>(&Doc, Log, "change"));
        EXPECT_TRUE(TCmd_GE::Merge(std::make_unique<TLoggedCmd>(&Doc, Log, "lock", true)));
        EXPECT_TRUE(TCmd_GE::Merge(std::make_unique<TLoggedCmd>(&Doc, Log, "unlock", true)));
        EXPECT_TRUE(TCmd_GE::Merge(std::make_unique<TLoggedCmd>(&Doc, Log, "lock2", true)));
        EXPECT_EQ(Log, (std::vector<std::string>{"free lock", "free unlock"}));
        Log.clear();

        auto& Manager = Doc.GetLayer(0)->CommandManager();
        ASSERT_EQ(Manager.Count(), 1);
        auto* Merged = dynamic_cast<TMergeCmd*>(Manager.GetItem(0));
        ASSERT_NE(Merged, nullptr);
        EXPECT_EQ(Merged->Commands().Count(), 2);
        EXPECT_TRUE(Doc.CanUndo());
        EXPECT_EQ(Doc.Undo(), 0);
        EXPECT_TRUE(Doc.CanRedo());
        Doc.Redo();
        EXPECT_EQ(Log, (std::vector<std::string>{"undo lock2", "undo change", "redo change",
                                                 "redo lock2"}));
        Log.clear();
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"free lock2", "free change"}));
}

TEST_F(Documents, SubjectKeepsTheMediatorsValues) {
    struct TQueries : TDocumentQueries {
        QString GetDocumentName() override { return "a.dct"; }
        QString GetFormatName() override { return "Format 1"; }
        QString GetZoomText() override { return "150%"; }
        QString GetPrinterName() override { return "Zebra"; }
        int32_t GetViewAngle() override { return 270; }
        uint8_t GetViewMode() override { return 4; }
    } Queries;
    struct TCounting : document::TObserver_Ge {
        void Update(document::TSubjectObs_Ge* S) override {
            Seen = static_cast<TDocumentSubject*>(S)->ZoomText;
        }
        QString Seen;
    } Observer;
    TDocumentSubject Subject(&Queries);
    Subject.Attach(&Observer);
    Subject.Changed();
    EXPECT_EQ(Subject.DocumentName, "a.dct");
    EXPECT_EQ(Subject.FormatName, "Format 1");
    EXPECT_EQ(Subject.PrinterName, "Zebra");
    EXPECT_EQ(Subject.ViewAngle, 270);
    EXPECT_EQ(Subject.ViewMode, 4);
    EXPECT_EQ(Observer.Seen, "150%");
}

// What the variable data and print values put in the document file, and what a later version
// adds, comes through a save by the designer unchanged. The file is packed by libgsf and read
// back by olefile.
TEST_F(Documents, SaveKeepsTheStreamsOthersWrote) {
    REQUIRE_PEER("gsf");
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QString Ours = path("ours.dct");
    {
        TDocument Doc;
        addRect(Doc, 3, 4);
        Doc.SaveToFile(Ours);
    }
    // The four streams as we write them, with a private variables stream, a stream of an
    // unknown part and a storage holding one, packed by another writer.
    const QString Src = path("src");
    QDir().mkpath(Src + "/Later Storage");
    {
        auto Root = storage::Storage::open(Ours, storage::Access::ReadOnly);
        for (const storage::ElementInfo& E : Root->elements()) {
            auto S = Root->openStream(E.name, storage::Access::ReadOnly);
            QByteArray Data(qsizetype(S->size()), '\0');
            S->read(Data.data(), size_t(Data.size()));
            vantu::testing::writeFile(Src + "/" + E.name, Data);
        }
    }
    QByteArray Variables;
    for (int i = 0; i < 700; ++i)
        Variables.append(char(i * 7));
    const QByteArray Unknown("\x01\x02 later part \xFF", 16);
    vantu::testing::writeFile(Src + "/Variable Field", Variables);
    vantu::testing::writeFile(Src + "/Unknown Part", Unknown);
    vantu::testing::writeFile(Src + "/Later Storage/Inner", "inner bytes");
    const QString Packed = path("packed.dct");
    const auto Made = vantu::testing::runProgram(vantu::testing::gsfProgram(),
                                                 {"createole", Packed, "Document", "GraphicObjects",
                                                  "FormatData", "PrinterName", "Variable Field",
                                                  "Unknown Part", "Later Storage"},
                                                 Src);
    ASSERT_EQ(Made.exitCode, 0) << Made.err.toStdString();

    TDocument Doc(Packed);
    ASSERT_TRUE(Doc.LoadFromFile());
    addRect(Doc, 50, 60);
    Doc.SaveToFile(Packed);

    const auto Run =
        vantu::testing::runOlefile("import sys, olefile\n"
                                   "ole = olefile.OleFileIO(sys.argv[1])\n"
                                   "for e in sorted(ole.listdir()):\n"
                                   "    print('/'.join(e), ole.openstream(e).read().hex())\n",
                                   {Packed});
    ASSERT_EQ(Run.exitCode, 0) << Run.err.toStdString();
    std::map<QString, QString> Streams;
    for (const QString& Line : QString::fromUtf8(Run.out).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype Space = Line.lastIndexOf(' ');
        Streams[Line.left(Space)] = Line.mid(Space + 1);
    }
    EXPECT_EQ(Streams["Variable Field"], QString::fromLatin1(Variables.toHex()));
    EXPECT_EQ(Streams["Unknown Part"], QString::fromLatin1(Unknown.toHex()));
    EXPECT_EQ(Streams["Later Storage/Inner"],
              QString::fromLatin1(QByteArray("inner bytes").toHex()));
    EXPECT_EQ(Streams.size(), 7u);

    // The four streams are the new ones: the second object is there.
    TDocument Again(Packed);
    ASSERT_TRUE(Again.LoadFromFile());
    EXPECT_EQ(Again.GetLayer(0)->Count(), 2);
}
