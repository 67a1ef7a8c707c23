// The document list and the two files of the field manager.
#include "DataTestSupport.h"

#include "data/DDocument.h"
#include "data/DFieldInputStandard.h"
#include "data/DFolioField.h"
#include "data/DParamData.h"

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

// Two independent tests run here. The first fills a document list with one document holding two
// fields and one holding none, reads both back by index, then empties the list and expects a clean
// error log. The second changes the file names of one TParamData object and checks that the
// working copy's name follows the document's name.
TEST_F(TDataTest, DocumentsFreeTheirFieldChains) {
    TListDocument documents;
    auto box = std::make_unique<TDocument>("Labels\\Box.dct");
    auto counted = std::make_unique<TFolioField>();
    // The counter takes over the input field, so the list gets one chain of two objects.
    counted->Decorate(std::make_unique<TFieldInputStandard>());
    box->GetFields().Add(counted.release());
    box->GetFields().Add(new TFieldInputStandard);
    documents.Add(std::move(box));
    documents.Add(std::make_unique<TDocument>("Empty.dct"));
    // The move left box null, so the document is reached through the list.
    EXPECT_EQ(documents.GetDocument(0)->FileName, "Labels\\Box.dct");
    EXPECT_EQ(documents.GetDocument(1)->GetFields().Count(), 0);
    documents.Clear(); // the sanitizer tells a chain left behind
    EXPECT_TRUE(errorLogEntries().isEmpty());
}

TEST(TParamData, FilesAndTheWorkingCopy) {
    TParamData params;
    EXPECT_TRUE(params.GetPublicFile().isEmpty() && params.GetDocumentFile().isEmpty());
    EXPECT_EQ(params.GetWorkingCopyName(), ".~dct");
    params.SetFiles("Data\\Public.dat", "Labels\\Box.dct");
    EXPECT_EQ(params.GetWorkingCopyName(), "Labels\\Box.~dct");
    EXPECT_EQ(params.GetPublicFile(), "Data\\Public.dat");
    params.SetPublicFile("Other.dat");
    EXPECT_EQ(params.GetPublicFile(), "Other.dat");
    // Only a dot in the last path part starts an extension: "my.labels/Box" gains ".~dct", while
    // "Box.old.dct" loses just ".dct".
    for (const auto& [document, copy] : std::vector<std::pair<QString, QString>>{
             {"Box", "Box.~dct"},
             {"my.labels/Box", "my.labels/Box.~dct"},
             {"C:\\v1.2\\Box.old.dct", "C:\\v1.2\\Box.old.~dct"},
             {"/tmp/a.b/c.DCT", "/tmp/a.b/c.~dct"}}) {
        params.SetDocumentFile(document);
        EXPECT_EQ(params.GetWorkingCopyName(), copy) << document.toStdString();
    }
}
