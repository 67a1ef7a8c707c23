#pragma once

// Label documents saved by the document model, for the tests of the services that read them.
#include "vantu/designer/gDocument.h"
#include "vantu/document/gBarCodeData.h"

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
