/*
 * Sets up the surroundings of a barcode test and builds the barcode data it draws. SetUp puts a
 * text factory of the test's own in the program-wide place and TearDown puts the former one back,
 * so the two work as a pair.
 */
#include "BarcodeFixtures.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"

namespace vantu::objects::testing {

using namespace document;

void BarcodeTest::SetUp() {
    EnsureGuiApp();
    // One printer dot per document pixel, so the drawn modules are whole pixels.
    programState().PrinterResolution = QPoint(96, 96);
    SavedFactory = GetTextFactory();
    Factory = std::make_unique<TTextFactory>();
    SetTextFactory(Factory.get());
}

void BarcodeTest::TearDown() {
    // Runs before the fixture's members are destroyed, so the program is not left pointing at a
    // freed Factory.
    SetTextFactory(SavedFactory);
}

std::unique_ptr<TBarCodeData> BarcodeTest::barcode(TBarcodeEnum Type, const QString& Data,
                                                   int32_t Narrow, double BarHeight, double X,
                                                   double Y) {
    auto D = TBarCodeData::CreateAt(X, Y);
    D->SetBarcodeType(Type);
    D->SetBCText(Data);
    D->Ratio.SetNarrowBar(Narrow);
    D->BarHeight = BarHeight;
    return D;
}

QString BarcodeTest::saved(const QImage& Picture, const QString& Name) const {
    const QString File = Home.filePath(Name + QStringLiteral(".png"));
    Picture.save(File);
    return File;
}

} // namespace vantu::objects::testing
