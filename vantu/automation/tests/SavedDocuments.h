#pragma once

// Label documents saved by the document model, for the tests of the services that read them.
#include "printengine/testing/PrintJobTestSupport.h"

#include "vantu/designer/gDocument.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"

#include <functional>
#include <memory>

namespace vantu::testing {

// A Code 128 (or another type) at height Y bound to Field.
inline std::unique_ptr<document::TBarCodeData> boundBarcode(const QString& Field, double Y,
                                                            TBarcodeEnum Type = bc_CODE128_Auto) {
    auto D = document::TBarCodeData::CreateAt(10, Y);
    D->SetBarcodeType(Type);
    D->SetBCText(Type == bc_CODE128_Auto ? QStringLiteral("Design")
                                         : QStringLiteral("590123412345"));
    D->Ratio.SetNarrowBar(3);
    D->BarHeight = 50;
    D->UseDefault = false;
    D->DynamicsFieldName = Field;
    return D;
}

// The modules of an EAN-13 symbol from guard to guard.
inline constexpr int EanBarModules = 95;

// An EAN-13 at height 20 bound to no field, its modules NarrowBar dots of those its label counts
// in.
inline std::unique_ptr<document::TBarCodeData> ean13(int32_t NarrowBar) {
    auto D = boundBarcode(QString(), 20, bc_EAN13);
    D->Ratio.SetNarrowBar(NarrowBar);
    return D;
}

// Labels of 90 by 40 mm, wide enough for an EAN-13 of the screen's two-dot modules, three down
// the sheet of pageOfTen.
inline TFormatData eanSheet() {
    TFormatData F = pageOfTen();
    F.LabAccross = 1;
    F.LabDown = 3;
    F.LabWidth = 900;
    F.LabHeight = 400;
    return F;
}

// A text of Font in 16 points at height Y that shows Field.
inline std::unique_ptr<document::TTextData> boundText(const QString& Field, double Y,
                                                      const QString& Font) {
    auto D = document::TTextData::CreateAt(10, Y);
    D->SetFontName(Font);
    D->SetFontSize(16);
    D->Lines = {QChar(document::StartCharCode) + Field};
    D->DynamicsFieldName = Field;
    return D;
}

// A label document saved at Path, its format record F, its printer "Page"; Fill adds the
// objects.
inline QString saveLabelDocument(const QString& Path, const TFormatData& F,
                                 const std::function<void(designer::TDocument&)>& Fill) {
    designer::TDocument doc;
    doc.SetFormatData(F);
    doc.SetPrinterName(QStringLiteral("Page"));
    Fill(doc);
    doc.SaveToFile(Path);
    return Path;
}

} // namespace vantu::testing
