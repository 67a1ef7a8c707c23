#include "BarcodeFixtures.h"

#include "common/zConvert.h"
#include "platform/testing/Command.h"

namespace vantu::objects::testing {

using namespace document;

void BarcodeTest::SetUp() {
    EnsureGuiApp();
    SavedResolution = PrinterResolution;
    // One printer dot per document pixel, so the drawn modules are whole pixels.
    PrinterResolution = QPoint(96, 96);
    SavedFactory = GetTextFactory();
    Factory = std::make_unique<TTextFactory>();
    SetTextFactory(Factory.get());
}

void BarcodeTest::TearDown() {
    SetTextFactory(SavedFactory);
    PrinterResolution = SavedResolution;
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

std::optional<std::string> readAllWithZBar(const std::string& ImagePath) {
    std::string Out =
        vantu::testing::runCommand("zbarimg -q --raw -Sean2.enable -Sean5.enable " +
                                   vantu::testing::shellQuoted(ImagePath) + " 2>/dev/null");
    if (Out.empty())
        return std::nullopt;
    if (Out.back() == '\n')
        Out.pop_back();
    return Out;
}

} // namespace vantu::objects::testing
