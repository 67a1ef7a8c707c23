#pragma once

#include "ShapeFixtures.h"

#include "common/ProgramState.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gTextFactory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <memory>
#include <optional>
#include <string>

// What the barcode tests share: a data root, the printer resolution of the test, the
// program's text resources, barcodes made from data, and their pictures read back by the
// independent readers.
namespace vantu::objects::testing {

class BarcodeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A barcode of Type holding Data at (X, Y), narrow bar Narrow dots, bars BarHeight high.
    static std::unique_ptr<document::TBarCodeData> barcode(TBarcodeEnum Type, const QString& Data,
                                                           int32_t Narrow = 2,
                                                           double BarHeight = 60, double X = 20,
                                                           double Y = 20);
    // The file a picture is saved to for a reader.
    QString saved(const QImage& Picture, const QString& Name) const;

    vantu::testing::TempHome Home;
    // A program state of the test's own: its printer resolution.
    TScopedProgramState State;
    document::TTextFactory* SavedFactory = nullptr;
    std::unique_ptr<document::TTextFactory> Factory;
};

// What zbar reads of every symbol in the picture, the EAN and UPC add-ons included, one line
// each.
inline std::optional<std::string> readAllWithZBar(const std::string& ImagePath) {
    return vantu::testing::readWithZBar(ImagePath, "-Sean2.enable -Sean5.enable");
}

} // namespace vantu::objects::testing
