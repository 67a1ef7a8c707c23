// A label's own (private) variable fields through the Design module's saves and prints, with
// the variable data library's own object: a save that ticks "Read only", a save whose fields
// cannot be written, prints whose working copy cannot be written. What the file holds is read
// back by olefile and by a Data object of its own.
#include "vantu/designmodule/tests/DesignModuleFixture.h"

#include "data/IData_IT.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "printengine/IVexo_It.h"
#include "testing/DataStub.h"
#include "testing/KnownFields.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designmodule/MGDICmd.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <set>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::shell::testing;
using vantu::designmodule_testing::DesignModule;

namespace {

constexpr uint16_t CmdSave = 17, CmdSaveAs = 18, CmdClose = 15, CmdPrint = 22, CmdProperties = 24,
                   CmdNew = 11;

// The variable data library's object, whose writes of the variables find the disk full (a
// file size bounded below any compound file) while their name is in Full.
class TBoundedData : public vantu::testing::TDataStub {
public:
    explicit TBoundedData(ComPtr<IData_IT> Real) : Real(std::move(Real)) {}
    void SetParam(const QString& Public, const QString& Document) override {
        Real->SetParam(Public, Document);
    }
    void SetParamNewDoc(const QString& Public, const QString& Document) override {
        Real->SetParamNewDoc(Public, Document);
    }
    void ChangeCurrentPrivateDoc(const QString& Document) override {
        Real->ChangeCurrentPrivateDoc(Document);
    }
    void CloseDocument(const QString& Document) override { Real->CloseDocument(Document); }
    bool SavePrivateField(const QString& Document, const QString& FileName) override {
        const auto full = bound("SavePrivateField");
        return Real->SavePrivateField(Document, FileName);
    }
    bool SaveToTemporaryFile(const QString& FileName) override {
        const auto full = bound("SaveToTemporaryFile");
        return Real->SaveToTemporaryFile(FileName);
    }
    bool ReloadPrivateFields() override { return Real->ReloadPrivateFields(); }
    void IsExistField(const QString& Name, bool& Exists) override {
        Real->IsExistField(Name, Exists);
    }

    ComPtr<IData_IT> Real;
    std::set<QString> Full;

private:
    std::unique_ptr<vantu::testing::TFileSizeLimit> bound(const char* Call) const {
        if (!Full.count(QLatin1String(Call)))
            return nullptr;
        auto limit = std::make_unique<vantu::testing::TFileSizeLimit>(512);
        EXPECT_TRUE(limit->ok());
        return limit;
    }
};

// The names and components of the stream "Variable Field" of a saved file, as olefile reads it:
// the stream's bytes in hex, empty when there is no such stream.
QString variableStream(const QString& Path) {
    const auto run = vantu::testing::runOlefile(
        "import sys, olefile\n"
        "ole = olefile.OleFileIO(sys.argv[1])\n"
        "print(ole.openstream('Variable Field').read().hex() if ole.exists('Variable Field') "
        "else '')\n",
        {Path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QString::fromUtf8(run.out).trimmed();
}

// The stream holds one root component per name, each name among them.
::testing::AssertionResult holdsFields(const QString& Path, const QStringList& Names) {
    const QString hex = variableStream(Path);
    const QString root = QString::fromLatin1(QByteArray("TPF0").toHex());
    if (hex.count(root) != Names.size())
        return ::testing::AssertionFailure()
               << hex.count(root) << " components in \"" << hex.toStdString() << "\"";
    for (const QString& name : Names)
        if (!hex.contains(QString::fromLatin1(name.toLatin1().toHex())))
            return ::testing::AssertionFailure() << name.toStdString() << " missing";
    return ::testing::AssertionSuccess();
}

class PrivateFields : public DesignModule {
protected:
    void SetUp() override {
        DesignModule::SetUp();
        // The labels of an earlier case (read-only ones among them) are gone.
        ASSERT_TRUE(Documents.removeRecursively() && QDir().mkpath(Documents.path()));
        ASSERT_EQ(RegisterComServer(library()), S_OK);
        Real = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
        ASSERT_TRUE(Real);
        Data = new TBoundedData(Real);
        programState().DataIntf = ComPtr<IData_IT>(Data);
        item("cbPrinter").SetItems({"Alpha"});
        // No print engine here: the print writes its working copy, then says so.
        Mediator->CreatePrintJob = [](ComPtr<IVexoNof_It>& Job) { Job = nullptr; };
    }
    void TearDown() override {
        Form.reset();
        programState().DataIntf = nullptr;
        Data = nullptr;
        Real = nullptr;
        UnregisterComServer(library());
        DesignModule::TearDown();
    }
    static QString library() { return programDir() + QStringLiteral("/Data.so"); }

    // A private variable of the active document, as a field dropped in Data Sources makes it.
    void addVariable(const QString& Name) {
        uint8_t Result = 9;
        QString Made;
        Real->CreateRecordField(
            Result, {"SourceName=Shop", "LTableName=Stock", "FieldName=" + Name}, Made, 2);
        ASSERT_EQ(Made, Name);
    }
    // The names of Asked a Data object of its own finds in the document Path.
    QStringList storedNames(const QString& Path, const QStringList& Asked) {
        ComPtr<IData_IT> Reader = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
        Reader->SetParam(Documents.filePath("Public.dat"), Path);
        return vantu::testing::knownFields(*Reader, Asked);
    }
    QStringList namesInMemory(const QStringList& Asked) {
        return vantu::testing::knownFields(*Real, Asked);
    }
    // "Read Only" ticked in Document > Properties.
    void tickReadOnly() {
        Mediator->PropertiesDialog = [](TDocDataProperties& Properties, uint8_t, bool& Changed) {
            Properties.AttReadOnly = true;
            Changed = true;
            return true;
        };
        run(CmdProperties);
    }
    // A write bit in the file's mode (what Qt says of the current user is root's right).
    static bool writable(const QString& Path) {
        return QFileInfo(Path).permissions() &
               (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
    }
    // A new document with the private variable Lot, saved as Path.
    void newLabelWithLot(const QString& Path) {
        run(CmdNew);
        addVariable("Lot");
        recorder().queueText(Path);
        run(CmdSave);
        ASSERT_EQ(active()->Document->FileName(), Path)
            << recorder().texts().join('|').toStdString();
    }

    ComPtr<IData_IT> Real;
    TBoundedData* Data = nullptr;
};

// "Read only" ticked, then Save: the variables are in the file before its mode takes the write
// bits away, for a new document and for one opened with variables (root is held to the
// file's mode as anyone). The save says nothing; closed and read again, the variables are
// there.
TEST_F(PrivateFields, AReadOnlySaveKeepsTheVariables) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    // The properties dialog names the new document: it is saved under that name.
    run(CmdNew);
    const QString Fresh = active()->Document->FileName();
    addVariable("Lot");
    tickReadOnly();
    recorder().clear();
    {
        vantu::testing::TNoPermissionOverride AsAnyone;
        run(CmdSave);
    }
    EXPECT_TRUE(recorder().records().empty()) << recorder().texts().join('|').toStdString();
    EXPECT_FALSE(active()->Document->GetState() & dsModified);
    EXPECT_TRUE(holdsFields(Fresh, {"Lot"}));
    EXPECT_FALSE(writable(Fresh));
    run(CmdClose);
    EXPECT_EQ(storedNames(Fresh, {"Lot"}), QStringList{"Lot"});

    const QString Box = Documents.filePath("Box.dct");
    newLabelWithLot(Box);
    run(CmdClose);
    ASSERT_TRUE(OpenDocumentFile(*Mediator, Box));
    addVariable("Batch");
    tickReadOnly();
    recorder().clear();
    {
        vantu::testing::TNoPermissionOverride AsAnyone;
        run(CmdSave);
    }
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join('|').toStdString();
    EXPECT_TRUE(holdsFields(Box, {"Lot", "Batch"}));
    EXPECT_FALSE(writable(Box));
    run(CmdClose);
    EXPECT_EQ(storedNames(Box, {"Lot", "Batch"}), (QStringList{"Lot", "Batch"}));
}

// The last variables deleted, then Save: the new file, which first takes over what the old one
// held besides the label (its variables too), holds an empty list, and the label opens again
// without them.
TEST_F(PrivateFields, DeletingTheLastVariablesReachesTheSavedFile) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QString Box = Documents.filePath("Box.dct");
    newLabelWithLot(Box);
    addVariable("Batch");
    Mediator->GdiFacade().MarkModified();
    run(CmdSave);
    run(CmdClose);
    ASSERT_TRUE(holdsFields(Box, {"Lot", "Batch"}));

    ASSERT_TRUE(OpenDocumentFile(*Mediator, Box));
    for (const char* Name : {"Lot", "Batch"}) {
        recorder().clear();
        recorder().queueAnswer(mrYes);
        uint8_t Result = 9;
        Real->DeleteField(Result, QString::fromLatin1(Name));
        EXPECT_EQ(Result, 0) << Name << ": " << recorder().texts().join('|').toStdString();
    }
    Mediator->GdiFacade().MarkModified();
    recorder().clear();
    run(CmdSave);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join('|').toStdString();
    // An empty component list: the list's start and its end.
    EXPECT_EQ(variableStream(Box), "0100");
    run(CmdClose);
    EXPECT_EQ(storedNames(Box, {"Lot", "Batch"}), QStringList());
    ASSERT_TRUE(OpenDocumentFile(*Mediator, Box));
    EXPECT_EQ(namesInMemory({"Lot", "Batch"}), QStringList());
}

// Save As where the document is written and then the disk is full for its variables: the save
// says it failed, with the file's name, and the document stays modified, so that the close
// asks again.
TEST_F(PrivateFields, ASaveWhoseVariablesCannotBeWrittenFails) {
    const QString Box = Documents.filePath("Box.dct");
    newLabelWithLot(Box);
    addVariable("Batch");
    const QString Other = Documents.filePath("Other.dct");
    Data->Full = {"SavePrivateField"};
    recorder().clear();
    recorder().queueText(Other);
    run(CmdSaveAs);
    Data->Full.clear();
    ASSERT_EQ(recorder().records().size(), 2u);
    EXPECT_EQ(recorder().records()[1].type, mtError);
    EXPECT_EQ(recorder().texts()[1],
              "The label's own variable fields could not be written into \"" + Other + "\".");
    EXPECT_TRUE(active()->Document->GetState() & dsModified);
    EXPECT_EQ(storedNames(Other, {"Lot", "Batch"}), QStringList());

    recorder().clear();
    recorder().queueAnswer(mrYes);
    run(CmdClose);
    ASSERT_EQ(recorder().texts().size(), 1);
    EXPECT_EQ(recorder().texts()[0], "Save Other.dct before close?");
    EXPECT_EQ(storedNames(Other, {"Lot", "Batch"}), (QStringList{"Lot", "Batch"}));
}

// A print whose working copy cannot be written, its folder read-only or the disk full for the
// copy or for its variables: after the error the variables are those the user had before the
// print, not those of the previous print, and the next Save writes them.
TEST_F(PrivateFields, APrintWhoseWorkingCopyCannotBeWrittenKeepsTheVariables) {
    struct TCase {
        const char* Name;
        bool ReadOnlyFolder;
        std::set<QString> Full;
        bool FullCopy;
    } Cases[] = {
        {"read-only folder", true, {}, false},
        {"disk full for the copy", false, {}, true},
        {"disk full for the variables", false, {"SaveToTemporaryFile"}, false},
    };
    int N = 0;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Folder = Documents.filePath(QStringLiteral("shop%1").arg(++N));
        ASSERT_TRUE(QDir().mkpath(Folder));
        const QString Label = Folder + "/Label.dct";
        newLabelWithLot(Label);
        recorder().clear();
        run(CmdPrint); // the working copy takes Lot
        ASSERT_EQ(recorder().texts(), QStringList{"The print engine is not available"});

        // Batch is added in Data Sources, which marks the document.
        addVariable("Batch");
        Mediator->GdiFacade().MarkModified();
        recorder().clear();
        {
            std::unique_ptr<vantu::testing::TNoPermissionOverride> AsAnyone;
            if (C.ReadOnlyFolder) {
                AsAnyone = std::make_unique<vantu::testing::TNoPermissionOverride>();
                ASSERT_TRUE(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner));
            }
            std::unique_ptr<vantu::testing::TFileSizeLimit> Limit;
            if (C.FullCopy)
                Limit = std::make_unique<vantu::testing::TFileSizeLimit>(512);
            Data->Full = C.Full;
            run(CmdPrint);
            Data->Full.clear();
            QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        ASSERT_EQ(recorder().records().size(), 1u) << recorder().texts().join('|').toStdString();
        EXPECT_EQ(recorder().records()[0].type, mtError);
        EXPECT_NE(recorder().texts()[0], "The print engine is not available")
            << "the print went no further";
        EXPECT_EQ(namesInMemory({"Lot", "Batch"}), (QStringList{"Lot", "Batch"}));

        run(CmdSave);
        EXPECT_FALSE(active()->Document->GetState() & dsModified);
        EXPECT_EQ(storedNames(Label, {"Lot", "Batch"}), (QStringList{"Lot", "Batch"}));
        run(CmdClose);
    }
}

// A label in a folder nobody may write opens: its working copy goes to a folder of the user's
// own, where the variables and the print find it too, and the label's folder is left as it
// was. When the working copy can be written nowhere, the open says why and the label stays out
// of the recent files.
TEST_F(PrivateFields, ALabelInAFolderNobodyMayWriteOpensAndPrints) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QString Folder = Documents.filePath("share");
    ASSERT_TRUE(QDir().mkpath(Folder));
    const QString Label = Folder + "/Label.dct";
    newLabelWithLot(Label);
    run(CmdClose);
    const auto ReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(Folder, ReadOnly));
    const auto entries = [&] {
        return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    };
    const QStringList Before = entries();
    {
        vantu::testing::TNoPermissionOverride AsAnyone;
        recorder().clear();
        ASSERT_TRUE(OpenDocumentFile(*Mediator, Label))
            << recorder().texts().join('|').toStdString();
        EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join('|').toStdString();
        EXPECT_EQ(active()->Document->FileName(), Label);
        EXPECT_EQ(Form->model().RecentFiles().Files().value(0), Label);
        const QString Copy = active()->Document->WorkingCopyPath();
        EXPECT_NE(QFileInfo(Copy).absolutePath(), Folder);
        EXPECT_TRUE(QFileInfo(Copy).isFile()) << Copy.toStdString();
        EXPECT_EQ(namesInMemory({"Lot"}), QStringList{"Lot"});
        run(CmdPrint);
        EXPECT_EQ(recorder().texts(), QStringList{"The print engine is not available"});
        EXPECT_TRUE(holdsFields(Copy, {"Lot"}));
        run(CmdClose);
        EXPECT_FALSE(QFileInfo::exists(Copy));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(Copy).absolutePath())) << "its folder went too";
        EXPECT_EQ(entries(), Before);

        // Nowhere to put the working copy: what holds the name of its folder is no folder.
        const QString Own = dataPath("Working copies");
        ASSERT_TRUE(QDir(Own).removeRecursively());
        vantu::testing::writeFile(Own, "not a folder");
        Form->model().RecentFiles().SetFiles({});
        recorder().clear();
        EXPECT_FALSE(OpenDocumentFile(*Mediator, Label));
        ASSERT_EQ(recorder().records().size(), 1u) << recorder().texts().join('|').toStdString();
        EXPECT_EQ(recorder().records()[0].type, mtError);
        EXPECT_TRUE(recorder().texts()[0].contains("Label.~dct"))
            << recorder().texts()[0].toStdString();
        EXPECT_TRUE(area().subWindowList().isEmpty());
        EXPECT_TRUE(Form->model().RecentFiles().Files().isEmpty());
        QFile::remove(Own);
    }
    EXPECT_EQ(entries(), Before);
    QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
