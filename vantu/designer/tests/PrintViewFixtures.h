#pragma once

#include "common/ProgramState.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/TempHome.h"
#include "printengine/IInfoP_It.h"
#include "testing/InfoPValues.h"
#include "vantu/document/ZStructuredFile.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gTextFactory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the print view tests share: a print-values storage written as the print engine writes
// it, page after page, the job's record, the fake print history's calls, and bars read back.
namespace vantu::designer::testing {

// The job's storage as the print engine hands it on.
class TTestStorage : public TInterfacedObject<IStorage> {
public:
    explicit TTestStorage(std::shared_ptr<storage::Storage> S) : Storage(std::move(S)) {}
    std::shared_ptr<storage::Storage> GetStorage() override { return Storage; }
    std::shared_ptr<storage::Storage> Storage;
};

// The print-values storage of a job: its header once, then one page after the other.
class TPrintValues {
public:
    explicit TPrintValues(const QString& Path);
    // Fixed streams are written only when there are fixed names.
    void Header(const QStringList& FixedNames, const QStringList& FixedValues,
                const QStringList& VariableNames);
    // The offsets of the page and the values of its labels by number (from 1); a label left
    // out of Labels has no stream.
    void Page(const std::vector<QPoint>& Offsets, const QMap<int, QStringList>& Labels);
    IInterface* Storage() { return m_handle.get(); }

private:
    void write(const QString& Name, int Kind);
    std::shared_ptr<storage::Storage> m_storage;
    std::unique_ptr<document::TStructuredFile> m_writer;
    ComPtr<TTestStorage> m_handle;
};

class PrintViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A Code 128 barcode bound to Field at (X, Y), no default data.
    static std::unique_ptr<document::TBarCodeData> boundBarcode(const QString& Field, double X,
                                                                double Y);
    // Switches the print history on in the data root: Mode "Global" records every print into
    // "History.txt" under the definition "H" with these header names (display names for the
    // fixed fields), "Local" records nothing for a document without a definition of its own.
    void useHistory(const QString& Mode, const QStringList& Header);
    // The lines of the report file, empty while there is none.
    QStringList historyLines() const;
    // Every symbol zbar reads in the picture, one line each, sorted.
    QStringList readBars(const QImage& Picture, const QString& Name);
    // One page of labels of Faces on a label format of Width x Height tenths of a millimetre,
    // printed through the page view into the PDF file Pdf, an A4 page at Dpi: Page writes the
    // page's offsets and values into Values, whose header is written.
    void printToPdf(const QString& Pdf, TPrintValues& Values, document::TGlyphDataGroups& Faces,
                    int Width, int Height, const std::function<void()>& Page, int Dpi = 300);
    // Labels of the objects at the offsets (printer dots) printed through the page view to a
    // PDF file of an A4 page at Dpi, drawn back by pdftoppm at Dpi; the picture is kept under
    // Name among the build tree's pictures.
    QImage printPage(const QString& Name, document::TGlyphDataGroups& Faces,
                     const QStringList& Names, const std::vector<QPoint>& Offsets,
                     const QMap<int, QStringList>& Labels, int Dpi = 300);
    QString errorLog() const;

    vantu::testing::TempHome Home;
    ComPtr<vantu::testing::TInfoPValues> Info;
    TScopedProgramState State;
    document::TTextFactory* SavedFactory = nullptr;
    std::unique_ptr<document::TTextFactory> Factory;
};

} // namespace vantu::designer::testing
