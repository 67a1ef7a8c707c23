/*
 * Builds a label document in memory, puts a Code 128 and a text on layer 0, binds both to the same
 * variable and writes the document to a file, which the page loop benchmark then prints.
 */
#include "SavedDocument.h"

#include "vantu/designer/gDocument.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"

namespace vantu::bench {

void saveCounterDocument(const QString& Path, const TFormatData& F, const QString& Variable) {
    designer::TDocument doc;
    doc.SetFormatData(F);
    doc.SetPrinterName(QStringLiteral("Page"));
    auto barcode = document::TBarCodeData::CreateAt(10, 10);
    barcode->SetBarcodeType(bc_CODE128_Auto);
    // The zeros have the length of the benchmark's counter values, 00001 to 10000.
    barcode->SetBCText(QStringLiteral("00000"));
    barcode->Ratio.SetNarrowBar(3);
    barcode->BarHeight = 50;
    barcode->UseDefault = false;
    barcode->DynamicsFieldName = Variable;
    // The layer takes the glyph over here, so every property is set before this line.
    doc.GetLayer(0)->AddGlyphData(std::move(barcode));
    auto text = document::TTextData::CreateAt(10, 80);
    text->SetFontName(QStringLiteral("Arial"));
    text->SetFontSize(12);
    text->Lines = QStringList{QChar(document::StartCharCode) + QStringLiteral("00000")};
    text->DynamicsFieldName = Variable;
    doc.GetLayer(0)->AddGlyphData(std::move(text));
    doc.SaveToFile(Path);
}

} // namespace vantu::bench
