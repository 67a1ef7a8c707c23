/*
 * Drives the guided part of the wizard from two static tables, one of choice pages and one of data
 * pages, both keyed by page name. Next follows the selected choice, or checks the page's fields
 * and lets leaveDataPage add their values to the composition and name the following page. Text and
 * data grow side by side, and a step is recorded for each page that is left, so Back can remove
 * just what that page added. This holds only while the page history and the composition steps grow
 * and shrink together. Example separately builds the preview of the identification-key pages from
 * the same field values.
 */
#include "vantu/dialogs/gWizEAN128Pages.h"

#include "vantu/dialogs/gWizEAN128Model.h"

#include <algorithm>

namespace vantu::dialogs {

namespace {

const QString kFNC1 = QStringLiteral("^F1");
const QString kFinish = QStringLiteral("TPFieldFinish");
// Marks a page that leaves the symbology as it is; 0 cannot serve for this because it is a
// symbology value in use here.
constexpr int32_t kNoChange = -1;

// True for an empty text too, so callers test the length or handle empty input themselves. Only
// ASCII digits count, not the other Unicode digits that QChar::isDigit accepts.
bool allDigits(const QString& Text) {
    return std::all_of(Text.begin(), Text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

using K = TFieldCheck;
// The numbers after the kind are Fixed and Max as FieldPasses reads them: a GTIN has exactly 14
// digits, while kCount leaves Fixed at 0 and allows up to 8.
const TFieldCheck kGTIN{K::NumFix, 14};
const TFieldCheck kSSCC{K::NumFix, 18};
const TFieldCheck kDate{K::Date};
const TFieldCheck kCount{K::NumFlou, 0, 8};
const TFieldCheck kBatch{K::ANFlou, 0, 20};
const TFieldCheck kAN30{K::ANFlou, 0, 30};
const TFieldCheck kMeasure{K::N7CP};
constexpr TFieldCheck numFix(int32_t N) {
    return {K::NumFix, N};
}

// A required field. FNC1 asks for a "^F1" after the value, which ends a field whose length can
// vary.
TGuidedField req(const char* Name, const char* AI, TFieldCheck Check, bool FNC1 = false) {
    return {QString::fromLatin1(Name), QString::fromLatin1(AI), Check, true, FNC1, {}};
}
// The same as req, except that leaveDataPage skips the field when it is empty instead of staying
// on the page.
TGuidedField opt(const char* Name, const char* AI, TFieldCheck Check, bool FNC1 = false) {
    return {QString::fromLatin1(Name), QString::fromLatin1(AI), Check, false, FNC1, {}};
}
// A measure field has no AI of its own: the AI is put together in AppendMeasure from the combo's
// text and the first digit of the value. An empty Combo makes leaveDataPage use "310".
TGuidedField measure(const char* Name, const char* Combo, bool Required) {
    return {QString::fromLatin1(Name), {}, kMeasure, Required, false, QString::fromLatin1(Combo)};
}

struct TPageDef {
    std::vector<TGuidedField> Fields;
    QString Next; // empty: the page decides in code
    int32_t Symbology = kNoChange;
};

// The data pages. Pages with options or assisted fields list their fields for the checks and
// compose in code (Next empty).
const QMap<QString, TPageDef>& dataPages() {
    // Built once on first use and constant afterwards, so the references into it that Fields hands
    // out stay valid.
    static const QMap<QString, TPageDef> pages = [] {
        QMap<QString, TPageDef> p;
        // For pages that end the guided path with a GS1-128 barcode.
        const auto finish = [](std::vector<TGuidedField> F) {
            return TPageDef{std::move(F), kFinish, 27};
        };
        p["TPOtherHealthcare"] = finish({req("edGLNPatientMove", "410", numFix(13)),
                                         req("edGLNTreatmentCenter", "414", numFix(13)),
                                         req("edIntUseHealthcare", "90", kAN30, true),
                                         req("edSeqEqHealth", "8003", kAN30, true)});
        p["TPCarcass"] = {
            {req("edGTINCarcass", "01", kGTIN), req("edEarTagNbCarcass", "251", kAN30, true)},
            "TPCarcassAdd"};
        // All fields are optional, so this page can be left empty. The fattening countries take 3
        // to 12 digits: 3 fixed ones and up to 9 more.
        p["TPCarcassAdd"] =
            finish({opt("edCountryBirthCarcass", "422", numFix(3)),
                    opt("edCountriesFatteningCarcass", "423", {K::FixNFlou, 3, 9}, true),
                    opt("edCountrySlaugtherCarcass", "7030", {K::FixANFlou, 3, 27}, true)});
        p["TPProcessing"] = {
            {req("edGTINProcessLab", "01", kGTIN), req("edEarTagProcessLab", "251", kAN30, true)},
            "TPProcessingAdd"};
        // The first three fields have the same names as on TPCarcassAdd. Values are looked up by
        // field name alone, so both pages read the same entries.
        p["TPProcessingAdd"] =
            finish({opt("edCountryBirthCarcass", "422", numFix(3)),
                    opt("edCountriesFatteningCarcass", "423", {K::FixNFlou, 3, 9}, true),
                    opt("edCountrySlaugtherCarcass", "7030", {K::FixANFlou, 3, 27}, true),
                    opt("edCountryCuttingProcessLab", "7031", {K::FixANFlou, 3, 27}, true)});
        // A 12-digit number: EAN-13, which adds its check digit.
        p["TPConsumerLabel"] = {{req("edConsumerLbl", "", numFix(12))}, kFinish, 0};
        p["TPTradeUnit"] = {
            {req("edGTINTradeUnits", "01", kGTIN), req("edBatchNbTradeUnits", "10", kBatch, true)},
            "TPTradeUnitAdd"};
        p["TPTradeUnitAdd"] = finish({opt("edProdDateTradeUnits", "11", kDate),
                                      opt("edPackDateTradeUnits", "13", kDate),
                                      measure("edWeightTradeUnits", "cbAIChoiceTradeUnits", false),
                                      opt("edCountTradeUnits", "30", kCount, true),
                                      opt("edPurchasedTradeUnits", "412", numFix(13))});
        // The fields are optional one by one, but not as a whole: leaveDataPage accepts only
        // certain combinations of them.
        p["TPHomoLogisticUnit"] = {{opt("edSSCCHomoLog", "00", kSSCC),
                                    opt("edGTINHomoLog", "01", kGTIN),
                                    opt("edGTINHomoLog2", "02", kGTIN),
                                    opt("edCountTradeItemsHomoLog", "37", kCount, true)},
                                   {}};
        p["TPHomoLogisticUnitAdd"] =
            finish({opt("edProdDateHomoLog", "11", kDate), opt("edPackDateHomoLog", "13", kDate),
                    measure("edWeightHomoLog", "cbAIChoiceHomoLog", false),
                    opt("edPurchasedHomoLog", "412", numFix(13))});
        p["TPMixLogisticUnit"] = {{req("edSSCCMixLog", "00", kSSCC)}, "TPMixLogisticUnitAdd"};
        p["TPMixLogisticUnitAdd"] =
            finish({opt("edProdDateMixLog", "11", kDate), opt("edPackDateMixLog", "13", kDate),
                    measure("edWeightMixLog", "cbAIChoiceMixLog", false),
                    opt("edPurchasedMixLog", "412", numFix(13))});
        // These pages differ only in name and share the field edGTIN, so a number entered on one
        // of them is also the value of the others.
        for (const char* page : {"TPAutomotiveAftermarketItem", "TPAutomotiveAftermarketInnerPack",
                                 "TPPharmaSupplierProduct", "TPPharmaMedSurgMedical", "TPGTINpage"})
            p[page] = finish({req("edGTIN", "01", kGTIN)});
        for (const char* page : {"TPAutomotiveAfterMarketPallet", "TPChemicalPackageLicense",
                                 "TPChemicalUnitLoadMixedLabel", "TPPharmaTransSerializedPallet",
                                 "TPPharmTransMedSurgSerialPallet"})
            p[page] = finish({req("edSSCC", "00", kSSCC)});
        // Leaving this page adds nothing to the composition. It only selects which of the two
        // following pages comes next, and that page writes the number entered here.
        p["TPChemicalPackageContainer"] = {
            {opt("edSSCCChemPackCont", "00", kSSCC), opt("edGTINChemPackCont", "01", kGTIN)}, {}};
        p["TPChemicalPackageContainerSSCCAdd"] =
            finish({req("edNetWChemPackCont", "3201", numFix(6)),
                    req("edLotChemPackCont", "10", kBatch, true)});
        // The measure is required here, and its combo gets no default in the constructor, so the
        // page is not left until the combo has a text.
        p["TPChemicalPackageContainerGTINAdd"] =
            finish({req("edSerialChemPackCont", "21", kBatch, true),
                    req("edBatLotChemPackCont", "10", kBatch, true),
                    req("edVarCountChemPackCont", "30", kCount, true),
                    measure("edMeasChemPackCont", "cbMeasChemPackCont", true)});
        p["TPChemicalUnitLoadMaster"] =
            finish({req("edSSCCChemUnitMaster", "00", kSSCC),
                    req("edWeightChemUnitMaster", "3201", numFix(6)),
                    req("edLotChemUnitLoadMaster", "10", kBatch, true)});
        // Pages without fields: they add nothing, leave the symbology alone and go straight to the
        // finish page.
        for (const char* page :
             {"TPChemicalSupplierSegmentLabel", "TPChemicalReturnableIncoming",
              "TPChemicalReturnableBulkShipment", "TPChemicalReturnableMROSupplier"})
            p[page] = {{}, kFinish};
        p["TPChemicalSupplierCustomerLabel"] =
            finish({req("EdChemSuppCustLblPartNumber", "241", kAN30, true),
                    req("EdChemSuppCustLblPurOrdNumber", "400", kAN30, true)});
        p["TPChemicalReturnableReturnable"] = finish(
            {req("edGTINRetCont", "01", kGTIN), req("edReUseAssetSerialNb", "8004", kAN30, true),
             req("edLotNbRetCont", "10", kBatch, true)});
        p["TPPharmaSupplierInnerPack"] =
            finish({req("edGTINPharmaSuppInner", "01", kGTIN),
                    req("edExpDatePharmaSuppInner", "17", kDate),
                    req("edPharmaSuppInnerQty", "30", kCount, true),
                    req("edBatLotPharmaSuppInner", "10", kBatch, true)});
        p["TPPharmaMedSurgProductCatalogNumber"] =
            finish({req("EdPharmaMedSurgProdCatNumGtin", "01", kGTIN),
                    req("EdPharmaMedSurgProdCatNum", "240", kAN30, true)});
        p["TPPharmaMedSurgStdCase"] = finish({req("edGTINPharmMedSurgStdCase", "01", kGTIN),
                                              req("edCatalogNbPharmMedStd", "240", kAN30, true),
                                              req("PharmaMedSurgStanCaseQtt", "30", kCount, true)});
        p["TPPharmaTransStdCase"] =
            finish({req("EdPharmaTranspStandCaseGtin", "01", kGTIN),
                    req("EdPharmaTranspStandCaseQtt", "30", kCount, true),
                    req("EdPharmaTranspStandCaseExpDate", "17", kDate),
                    req("EdPharmaTranspStandCaseLotNum", "10", kBatch, true)});
        p["TPPharmaTransMedSurgStdCase"] =
            finish({req("edGTINPharmTransMedSurgStdCase", "01", kGTIN),
                    req("edQtityPharmTransMedSurgStdCase", "30", kCount, true),
                    req("edCatalogNbPharmTransMedSurgStdCase", "240", kAN30, true)});
        p["TPLogistic/Transport"] = {{opt("edSSCCNumberLT", "00", kSSCC),
                                      opt("edConsignmentNumber", "401", kAN30, true),
                                      opt("edShipmentIdNumber", "402", numFix(17))},
                                     {}};
        p["TPLogistic/TransportAdd"] =
            finish({opt("edShipTo", "410", numFix(13)), opt("edShipFor", "413", numFix(13))});
        // Both numbers have 12 digits and no AI. The page's option tells which one is used, so
        // neither can be marked as required.
        p["TPBooksSerialP"] = {{opt("edISBN", "", numFix(12)), opt("edISSN", "", numFix(12))}, {}};
        // The measure field names no combo, so its AI starts with the default "310".
        p["TPVariableMesure"] = {
            {req("edGTINVarMesU", "01", kGTIN), measure("edNetWghtVarMesU", "", true)},
            kFinish,
            27};
        // Either the full 14-digit number or its three parts: 1 + 7 + 5 = 13 digits, to which the
        // calculated check digit is added.
        p["TPTradeItems"] = {
            {opt("edGTINTradeIt", "01", kGTIN), opt("edTradeItPackIndic", "", {K::Indicator}),
             opt("edTradeItCompPrefix", "", numFix(7)), opt("edTradeItProdNb", "", numFix(5))},
            {}};
        // The parts give 1 + 6 + 9 = 16 digits. A "0" after the extension digit makes 17, and the
        // check digit completes the 18.
        p["TPLogisticUnits"] = {
            {opt("edSSCCLogisUnits", "00", kSSCC), opt("edExtLogUnit", "", numFix(1)),
             opt("edCompanyLogUnit", "", numFix(6)), opt("edSerialNbLogUnit", "", numFix(9))},
            {}};
        p["TPAssetsFixed"] = finish({req("edGIAIAssFix", "8004", kAN30, true)});
        // The complete number is 14 digits with up to 30 more characters. In the assisted form 12
        // digits are entered, and the leading "0" and the check digit are added in code.
        p["TPReturnableAssets"] = {{opt("edGRAIReturnAsset", "", {K::FixANFlou, 14, 30}),
                                    opt("edCompPrefGRAI", "", numFix(12)),
                                    opt("edSerialNbGRAI", "", kAN30)},
                                   {}};
        // Next is empty, so the generic test of required fields does not run for this page; its
        // branch in leaveDataPage tests for an empty number itself. The AI comes from the
        // cbLocations combo.
        p["TPLocations"] = {{req("edGLNLocations", "", numFix(13))}, {}};
        p["TPServiceRelations"] = finish({req("edGSRNServiceRel", "8018", numFix(18))});
        // The four parts have 2 + 6 + 8 + 1 = 17 digits, and the calculated check digit makes them
        // as long as the complete number.
        p["TPPatientsIdentity"] = {
            {opt("edGSRNPatients", "", numFix(18)), opt("edEANorgPI", "", numFix(2)),
             opt("edHCodePI", "", numFix(6)), opt("edServCodePI", "", numFix(8)),
             opt("edResHospiPI", "", numFix(1))},
            {}};
        return p;
    }();
    return pages;
}

struct TChoiceDef {
    TGuidedChoice Choice;
    bool Hidden = false;
};

// The order of the entries matters: a page's selection is stored as an index into its visible
// choices, so inserting, moving or hiding one shifts the meaning of the indexes after it.
const QMap<QString, std::vector<TChoiceDef>>& choicePages() {
    static const QMap<QString, std::vector<TChoiceDef>> pages = [] {
        QMap<QString, std::vector<TChoiceDef>> p;
        const auto c = [](const char* Caption, const char* Target, bool Hidden = false) {
            return TChoiceDef{{QString::fromUtf8(Caption), QString::fromLatin1(Target)}, Hidden};
        };
        // A single choice without a caption gives the welcome page its successor by the same path
        // as other choice pages.
        p["TPWelcomePage"] = {c("", "TPCodifMethod")};
        p["TPCodifMethod"] = {c("By Industry", "TPDomainSelection"),
                              c("By System Identification Number", "TPSystemIdentificationNumber"),
                              c("By Application Identifier", "TPAllAI")};
        // Hidden entries take no index. With "Packaging and Supply Chain" left out, "Paper" has
        // index 9, not 10. The hidden entries here have an empty target, which must not become
        // reachable.
        p["TPDomainSelection"] = {c("Automotive Aftermarket", "TPAutomotiveAftermarket"),
                                  c("Agro and Food", "TPAgroFood"),
                                  c("Books and Periodicals", "TPBooksSerialP"),
                                  c("Chemical", "TPChemical"),
                                  c("General Merchandise", "TPGTINpage"),
                                  c("Grocery", "TPGTINpage"),
                                  c("Healthcare", "TPHealthcare"),
                                  c("Industrial Supply", "TPGTINpage"),
                                  c("Logistic and Transport Units", "TPLogistic/Transport"),
                                  c("Packaging and Supply Chain", "", true),
                                  c("Paper", "TPGTINpage"),
                                  c("Pharmaceutical", "TPPharmaceutical"),
                                  c("Textile and Apparel Industry", "", true),
                                  c("Variable Measure Unit", "TPVariableMesure")};
        p["TPHealthcare"] = {c("Patients Identity (Hospital)", "TPPatientsIdentity"),
                             c("Other Codes", "TPOtherHealthcare")};
        p["TPAgroFood"] = {c("Beef", "TPBeef"), c("Fresh Produce", "TPFreshProduce")};
        p["TPBeef"] = {c("Carcass Ticket", "TPCarcass"), c("Processing Label", "TPProcessing"),
                       c("Consumer Label", "TPConsumerLabel")};
        p["TPFreshProduce"] = {c("Trade Unit (Box, Carton..)", "TPTradeUnit"),
                               c("Homogeneous Logistic Unit (Pallet)", "TPHomoLogisticUnit"),
                               c("Mixed Logistic Unit (Pallet)", "TPMixLogisticUnit")};
        p["TPAutomotiveAftermarket"] = {c("Item", "TPAutomotiveAftermarketItem"),
                                        c("Inner Pack", "TPAutomotiveAftermarketInnerPack"),
                                        c("Pallet", "TPAutomotiveAfterMarketPallet")};
        p["TPChemical"] = {c("Package", "TPChemicalPackage"), c("Unit Load", "TPChemicalUnitLoad"),
                           c("Supplier", "TPChemicalSupplier"),
                           c("Returnable container", "TPChemicalReturnableContainer")};
        p["TPChemicalPackage"] = {c("Container Label (Bag, drum, carton, tote, super sack)",
                                    "TPChemicalPackageContainer"),
                                  c("License Plate Label", "TPChemicalPackageLicense")};
        p["TPChemicalUnitLoad"] = {c("Master Label", "TPChemicalUnitLoadMaster"),
                                   c("Mixed Label", "TPChemicalUnitLoadMixedLabel")};
        p["TPChemicalSupplier"] = {c("Supplier Segment Label", "TPChemicalSupplierSegmentLabel"),
                                   c("Customer Label", "TPChemicalSupplierCustomerLabel")};
        p["TPChemicalReturnableContainer"] = {
            c("Incoming Labels", "TPChemicalReturnableIncoming"),
            c("Returnable Container", "TPChemicalReturnableReturnable"),
            c("Bulk Shipment", "TPChemicalReturnableBulkShipment"),
            c("MRO Supplier", "TPChemicalReturnableMROSupplier")};
        p["TPPharmaceutical"] = {c("Supplier", "TPPharmaSupplier"),
                                 c("Medical / Surgical", "TPPharmaMedicalSurgical"),
                                 c("Transport", "TPPharmaTransport")};
        p["TPPharmaSupplier"] = {c("Product", "TPPharmaSupplierProduct"),
                                 c("Inner Pack", "TPPharmaSupplierInnerPack")};
        p["TPPharmaMedicalSurgical"] = {
            c("Product", "TPPharmaMedSurgMedical"),
            c("Product Catalog Number", "TPPharmaMedSurgProductCatalogNumber"),
            c("Standard Case", "TPPharmaMedSurgStdCase")};
        p["TPPharmaTransport"] = {
            c("Standard Case", "TPPharmaTransStdCase"),
            c("Serialized Pallet", "TPPharmaTransSerializedPallet"),
            c("Medical / Surgical Standard Case", "TPPharmaTransMedSurgStdCase"),
            c("Medical / Surgical Serialized Pallet", "TPPharmTransMedSurgSerialPallet")};
        // The GII has no application identifier of its own yet ("TBA"): not offered.
        p["TPSystemIdentificationNumber"] = {
            c("Trade Items (Global Trade Item Number/GTIN)", "TPTradeItems"),
            c("Logistic Units (Serial Shipping Container Code/SSCC)", "TPLogisticUnits"),
            c("Assets Fixed (Global Individual Asset Identifier/GIAI)", "TPAssetsFixed"),
            c("Returnable Assets (Global Returnable Asset Identifier/GRAI)", "TPReturnableAssets"),
            c("Locations (Global Location Number/GLN)", "TPLocations"),
            c("Service Relations (Global Service Relation Number/GSRN)", "TPServiceRelations"),
            c("Global Instance Identifier/GII", "TPGII", true),
            c("Application Identifiers", "TPAllAI")};
        return p;
    }();
    return pages;
}

QString digits(int32_t Value) {
    return QString::number(Value);
}

// Fills up on the left: "123" with length 5 gives "00123". A text that is already long enough
// comes back whole and is not cut.
QString zeroFilled(const QString& Text, qsizetype Length) {
    return Text.size() >= Length ? Text : QString(Length - Text.size(), QLatin1Char('0')) + Text;
}

// The identification-key pages' example memos and the length each shows.
struct TExampleDef {
    // Points to a string literal, which lives as long as the program, so nothing has to free it.
    const char* Memo;
    int32_t Length;
};
const QMap<QString, TExampleDef>& examplePages() {
    // The lengths are the full size of the key's value without its AI. For the returnable assets
    // 44 is 14 digits plus a serial of up to 30 characters.
    static const QMap<QString, TExampleDef> pages = {
        {"TPTradeItems", {"memTradeItems", 14}}, {"TPLogisticUnits", {"memLogisticUnits", 18}},
        {"TPAssetsFixed", {"memAssets", 30}},    {"TPReturnableAssets", {"memReturnable", 44}},
        {"TPLocations", {"memLocation", 13}},    {"TPServiceRelations", {"memServiceRelation", 18}},
    };
    return pages;
}

} // namespace

// Checks the six digits as year, month and day. Any year is accepted, and because the year is not
// looked at, February can have 29 days in each of them.
bool IsDateYYMMDD(const QString& Text) {
    if (Text.size() != 6 || !allDigits(Text))
        return false;
    const int month = Text.mid(2, 2).toInt();
    const int day = Text.mid(4, 2).toInt();
    if (month < 1 || month > 12)
        return false;
    int last = 30;
    if (month == 2)
        last = 29;
    else if (month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 ||
             month == 12)
        last = 31;
    // Only the upper limit is tested, so day 00 passes, as in "250600".
    return day <= last;
}

bool FieldPasses(const TFieldCheck& Check, const QString& Text) {
    // An empty field passes every kind of check. Whether it may stay empty is decided in
    // leaveDataPage, which keeps this function usable for optional fields.
    if (Text.isEmpty())
        return true;
    switch (Check.Kind) {
    case K::None:
        return true;
    case K::NumFix:
        return Text.size() == Check.Fixed && allDigits(Text);
    case K::NumFlou:
        return Text.size() <= Check.Max && allDigits(Text);
    case K::ANFlou:
        return Text.size() <= Check.Max;
    case K::FixNFlou:
        // Max counts only what follows the fixed part: with Fixed 3 and Max 9, texts of 3 to 12
        // digits pass.
        return Text.size() >= Check.Fixed && allDigits(Text) &&
               Text.size() - Check.Fixed <= Check.Max;
    case K::FixANFlou:
        // Only the first Fixed characters must be digits. The rest, up to Max characters, can be
        // anything.
        return Text.size() >= Check.Fixed && allDigits(Text.left(Check.Fixed)) &&
               Text.size() - Check.Fixed <= Check.Max;
    case K::Date:
        return IsDateYYMMDD(Text);
    case K::N7CP:
        // The first digit becomes the last digit of the AI in AppendMeasure, where it gives the
        // number of decimal places. It is limited to 0 to 6; the other six digits are the value.
        return Text.size() == 7 && allDigits(Text) && Text[0] < QLatin1Char('7');
    case K::Indicator:
        // One digit from 0 to 8; 9 is refused.
        return Text.size() == 1 && Text[0] >= QLatin1Char('0') && Text[0] <= QLatin1Char('8');
    }
    // Reached only with a kind that has no case above; such a check fails rather than letting the
    // text through.
    return false;
}

// The text gets the AI in brackets and no separator mark, the data gets the bare AI and, if asked
// for, a "^F1". AI "10" with "AB" and FNC1 gives "(10)AB" and "10AB^F1".
void TGuidedComposition::Append(const QString& AI, const QString& Value, bool FNC1) {
    FText += QLatin1Char('(') + AI + QLatin1Char(')') + Value;
    FData += AI + Value;
    if (FNC1)
        FData += kFNC1;
}

// The combo's first three characters and the value's first digit make up the AI. "310 - NET WEIGHT
// (kg)" with "2001250" gives the text "(3102)001250" and the data "3102001250". The value should
// have passed the N7CP check before, as nothing is tested here.
void TGuidedComposition::AppendMeasure(const QString& ComboText, const QString& Value, bool FNC1) {
    const QString ai = ComboText.left(3);
    FText += QLatin1Char('(') + ai + Value.left(1) + QLatin1Char(')') + Value.mid(1);
    FData += ai + Value;
    if (FNC1)
        FData += kFNC1;
}

// For numbers without an AI: no brackets and no "^F1" are added.
void TGuidedComposition::AppendRaw(const QString& Text, const QString& Data) {
    FText += Text;
    FData += Data;
}

// Remembers the two lengths instead of copying the strings. This is enough because the Append
// methods only add at the end.
void TGuidedComposition::BeginStep() {
    FSteps.emplace_back(FText.size(), FData.size());
}

void TGuidedComposition::UndoStep() {
    if (FSteps.empty())
        return;
    // Cutting both strings back to their recorded lengths removes whatever was appended since the
    // matching BeginStep, even if that was several fields or nothing.
    FText.truncate(FSteps.back().first);
    FData.truncate(FSteps.back().second);
    FSteps.pop_back();
}

// The history starts with the welcome page and Back keeps that entry, so there is always a current
// page.
TGuidedWizard::TGuidedWizard() : FHistory{QStringLiteral("TPWelcomePage")} {
    Choice[QStringLiteral("TPCodifMethod")] = 1;
    // The combos need a text that starts with the three characters of the AI, because that is the
    // part AppendMeasure takes. The same holds for cbLocations below, where those three characters
    // are the complete AI.
    for (const char* combo : {"cbAIChoiceTradeUnits", "cbAIChoiceHomoLog", "cbAIChoiceMixLog"})
        Field[QString::fromLatin1(combo)] = QStringLiteral("310 - NET WEIGHT (kg)");
    Field[QStringLiteral("cbLocations")] = QStringLiteral("410 - SHIP TO LOC");
}

// The welcome page comes first, then the other choice pages and the data pages, each group in the
// sorted key order of its QMap. The finish page is in neither table and so is not listed.
QStringList TGuidedWizard::PageNames() {
    QStringList names{QStringLiteral("TPWelcomePage")};
    for (const QString& page : choicePages().keys())
        if (page != names.front())
            names << page;
    names << dataPages().keys();
    return names;
}

bool TGuidedWizard::IsChoicePage(const QString& Page) {
    return choicePages().contains(Page);
}

// The index of a choice in this list is what Next expects in Choice. A page that is not in the
// table gives an empty list.
std::vector<TGuidedChoice> TGuidedWizard::VisibleChoices(const QString& Page) const {
    std::vector<TGuidedChoice> out;
    for (const TChoiceDef& c : choicePages().value(Page))
        if (!c.Hidden)
            out.push_back(c.Choice);
    return out;
}

const std::vector<TGuidedField>& TGuidedWizard::Fields(const QString& Page) const {
    // Static, because the function returns a reference and an unknown page needs an empty list
    // that outlives the call.
    static const std::vector<TGuidedField> none;
    const auto it = dataPages().find(Page);
    return it == dataPages().end() ? none : it->Fields;
}

// Gives the first field of the current page, in table order, whose text does not fit its check.
// Empty required fields are not reported here, since FieldPasses accepts empty text.
QString TGuidedWizard::FailingField() const {
    for (const TGuidedField& f : Fields(Page()))
        if (!FieldPasses(f.Check, value(f.Name)))
            return f.Name;
    return {};
}

QString TGuidedWizard::ExampleMemoName(const QString& Page) {
    const auto it = examplePages().find(Page);
    return it == examplePages().end() ? QString() : QString::fromLatin1(it->Memo);
}

// Builds the preview from unfinished input: missing digits are shown as zeros, so the line has its
// full shape from the start. leaveDataPage builds the real value on its own and is stricter, so a
// change to how a key is put together has to be made in both.
QString TGuidedWizard::Example(const QString& Page) const {
    const auto it = examplePages().find(Page);
    if (it == examplePages().end())
        return {};
    auto v = [this](const char* Name) { return value(QString::fromLatin1(Name)); };
    const bool assisted = Option.value(Page) == 1;
    QString line;
    if (Page == QLatin1String("TPTradeItems")) {
        QString number = zeroFilled(v("edGTINTradeIt"), 14);
        // The typed number is replaced by one made from the parts. Indicator 1, prefix 1234567 and
        // product 12345 give 1123456712345; the weighted sum is 88, so the check digit is 2 and
        // the number 11234567123452.
        if (assisted) {
            const QString indicator = v("edTradeItPackIndic");
            const QString thirteen = (indicator.isEmpty() ? QStringLiteral("0") : indicator) +
                                     zeroFilled(v("edTradeItCompPrefix"), 7) +
                                     zeroFilled(v("edTradeItProdNb"), 5);
            number = thirteen + digits(EanCheckDigit(thirteen));
        }
        line = QStringLiteral("(01)") + number;
    } else if (Page == QLatin1String("TPLogisticUnits")) {
        QString number = zeroFilled(v("edSSCCLogisUnits"), 18);
        if (assisted) {
            const QString extension = v("edExtLogUnit");
            // The same 17 digits as in leaveDataPage, including the fixed "0" after the extension,
            // but with zeros for parts still empty.
            const QString seventeen = (extension.isEmpty() ? QStringLiteral("0") : extension) +
                                      QLatin1Char('0') + zeroFilled(v("edCompanyLogUnit"), 6) +
                                      zeroFilled(v("edSerialNbLogUnit"), 9);
            number = seventeen + digits(EanCheckDigit(seventeen));
        }
        line = QStringLiteral("(00)") + number;
    } else if (Page == QLatin1String("TPAssetsFixed")) {
        line = QStringLiteral("(8004)") + v("edGIAIAssFix");
    } else if (Page == QLatin1String("TPReturnableAssets")) {
        if (assisted) {
            const QString thirteen = QLatin1Char('0') + zeroFilled(v("edCompPrefGRAI"), 12);
            const QString serial = v("edSerialNbGRAI");
            // With nothing entered this gives 15 zeros: 13 digits, the check digit 0 and "0" for
            // the serial. That is why the direct entry below is filled up to 15 as well.
            line = QStringLiteral("(8003)") + thirteen + digits(EanCheckDigit(thirteen)) +
                   (serial.isEmpty() ? QStringLiteral("0") : serial);
        } else {
            line = QStringLiteral("(8003)") + zeroFilled(v("edGRAIReturnAsset"), 15);
        }
    } else if (Page == QLatin1String("TPLocations")) {
        line = QLatin1Char('(') + v("cbLocations").left(3) + QLatin1Char(')') +
               zeroFilled(v("edGLNLocations"), 13);
    } else {
        // Only TPServiceRelations is left here, since pages outside examplePages have already
        // returned. A page added to that table needs its own branch above.
        line = QStringLiteral("(8018)") + zeroFilled(v("edGSRNServiceRel"), 18);
    }
    // The memo's second line is the fixed length from the table, not the length of the number
    // shown.
    return line + QLatin1Char('\n') + QString::number(it->Length);
}

// Returns the new page, or the current one if it cannot be left. The finish page and other pages
// outside both tables always return themselves.
QString TGuidedWizard::Next() {
    const QString page = Page();
    QString target;
    if (choicePages().contains(page)) {
        const std::vector<TGuidedChoice> choices = VisibleChoices(page);
        // A selection out of range is moved to the nearest choice, and a page without a stored one
        // uses the first. The upper limit needs at least one visible choice on each choice page,
        // otherwise it would be -1.
        const int32_t i =
            std::clamp<int32_t>(Choice.value(page), 0, static_cast<int32_t>(choices.size()) - 1);
        target = choices[static_cast<size_t>(i)].Target;
        // A choice page adds nothing but still records a step, because Back undoes one step for
        // each page it drops.
        FComposition.BeginStep();
    } else if (dataPages().contains(page)) {
        // Tested before BeginStep, so a wrong field returns without a step to take back.
        if (!FailingField().isEmpty())
            return page;
        FComposition.BeginStep();
        target = leaveDataPage(page);
        // An empty target means the page is incomplete. leaveDataPage may already have appended
        // some fields by then, and undoing the step removes them along with the step itself.
        if (target.isEmpty()) {
            FComposition.UndoStep();
            return page;
        }
    } else {
        return page;
    }
    FHistory.push_back(target);
    return target;
}

QString TGuidedWizard::Back() {
    // The welcome page stays at the bottom of the history. The undo belongs inside the condition,
    // or a Back there could upset the balance of steps and pages.
    if (FHistory.size() > 1) {
        FHistory.pop_back();
        FComposition.UndoStep();
    }
    return Page();
}

// Adds the page's values to the composition and returns the next page, or an empty name if the
// page cannot be left yet. It relies on Next to have checked the fields' format and opened a step,
// which Next also takes back on an empty result.
QString TGuidedWizard::leaveDataPage(const QString& Page) {
    // On a const QMap operator[] returns a copy, and binding it to the reference keeps that copy
    // alive until the function ends.
    const TPageDef& def = dataPages()[Page];
    TGuidedComposition& c = FComposition;
    const int32_t option = Option.value(Page);
    auto v = [this](const char* Name) { return value(QString::fromLatin1(Name)); };
    auto setSymbology = [this](int32_t S) { FSymbology = S; };

    // Pages with a fixed successor are handled by their table entry alone.
    if (!def.Next.isEmpty()) {
        // All required fields are tested before anything is appended.
        for (const TGuidedField& f : def.Fields)
            if (f.Required && value(f.Name).isEmpty())
                return {};
        // The steps after the chemical container's choice lead with its number.
        if (Page == QLatin1String("TPChemicalPackageContainerSSCCAdd"))
            c.Append(QStringLiteral("00"), v("edSSCCChemPackCont"), false);
        else if (Page == QLatin1String("TPChemicalPackageContainerGTINAdd"))
            c.Append(QStringLiteral("01"), v("edGTINChemPackCont"), false);
        // The table order of the fields is their order in the barcode.
        for (const TGuidedField& f : def.Fields) {
            const QString text = value(f.Name);
            if (text.isEmpty())
                continue;
            // Tested before the empty AI below, because measure fields have no AI in the table
            // either and would otherwise be appended as raw digits.
            if (f.Check.Kind == K::N7CP) {
                const QString combo =
                    f.MeasureCombo.isEmpty() ? QStringLiteral("310") : value(f.MeasureCombo);
                // Without a combo text there is no AI to build. Earlier fields of the page may
                // already be appended; Next removes them again.
                if (combo.isEmpty())
                    return {};
                c.AppendMeasure(combo, text, f.FNC1);
            } else if (f.AI.isEmpty()) {
                // A field without an AI, such as the 12-digit number of the consumer label, goes
                // in unchanged.
                c.AppendRaw(text, text);
            } else {
                c.Append(f.AI, text, f.FNC1);
            }
        }
        // Pages in the middle of a path leave this to a later one: TPCarcass changes nothing, and
        // TPCarcassAdd after it sets 27.
        if (def.Symbology != kNoChange)
            setSymbology(def.Symbology);
        return def.Next;
    }

    if (Page == QLatin1String("TPPatientsIdentity")) {
        const QString gsrn = v("edGSRNPatients");
        // A complete number takes priority over the four parts, which are then ignored even if
        // they are filled in.
        if (!gsrn.isEmpty()) {
            c.Append("8018", gsrn, false);
        } else {
            const QString assisted =
                v("edEANorgPI") + v("edHCodePI") + v("edServCodePI") + v("edResHospiPI");
            if (v("edEANorgPI").isEmpty() || v("edHCodePI").isEmpty() ||
                v("edServCodePI").isEmpty() || v("edResHospiPI").isEmpty())
                return {};
            c.Append("8018", assisted + digits(EanCheckDigit(assisted)), false);
        }
        setSymbology(27);
        return kFinish;
    }
    if (Page == QLatin1String("TPHomoLogisticUnit")) {
        const QString sscc = v("edSSCCHomoLog");
        // An SSCC with its own GTIN comes first. Otherwise the SSCC needs the GTIN of the
        // contained items (AI 02) together with their count (AI 37), since these two belong
        // together. Without an SSCC the page is not left in either case.
        if (!sscc.isEmpty() && !v("edGTINHomoLog").isEmpty()) {
            c.Append("00", sscc, false);
            c.Append("01", v("edGTINHomoLog"), false);
        } else {
            if (sscc.isEmpty() || v("edGTINHomoLog2").isEmpty() ||
                v("edCountTradeItemsHomoLog").isEmpty())
                return {};
            c.Append("00", sscc, false);
            c.Append("02", v("edGTINHomoLog2"), false);
            c.Append("37", v("edCountTradeItemsHomoLog"), true);
        }
        return QStringLiteral("TPHomoLogisticUnitAdd");
    }
    if (Page == QLatin1String("TPChemicalPackageContainer")) {
        // The option decides which number is needed; the other one is ignored. Nothing is appended
        // here because the following page puts the number in front of its own fields.
        if (option == 0 && !v("edSSCCChemPackCont").isEmpty())
            return QStringLiteral("TPChemicalPackageContainerSSCCAdd");
        if (option == 1 && !v("edGTINChemPackCont").isEmpty())
            return QStringLiteral("TPChemicalPackageContainerGTINAdd");
        return {};
    }
    if (Page == QLatin1String("TPLogistic/Transport")) {
        // Only the first number filled in is used, in the order SSCC, consignment, shipment;
        // further ones are ignored. At least one is needed.
        if (!v("edSSCCNumberLT").isEmpty())
            c.Append("00", v("edSSCCNumberLT"), false);
        else if (!v("edConsignmentNumber").isEmpty())
            c.Append("401", v("edConsignmentNumber"), true);
        else if (!v("edShipmentIdNumber").isEmpty())
            c.Append("402", v("edShipmentIdNumber"), false);
        else
            return {};
        return QStringLiteral("TPLogistic/TransportAdd");
    }
    if (Page == QLatin1String("TPBooksSerialP")) {
        // Only the number selected by the option counts, so text in the other field does not help
        // to leave the page.
        const QString number = v(option == 0 ? "edISBN" : "edISSN");
        if (number.isEmpty())
            return {};
        c.AppendRaw(number, number);
        setSymbology(0); // 12 digits: an EAN-13
        return kFinish;
    }
    if (Page == QLatin1String("TPTradeItems")) {
        const QString symbology = v("cbTradeItSymb");
        // The combo's prompt text counts as no selection, so a symbology must be chosen before the
        // page can be left.
        if (symbology.isEmpty() || symbology == QLatin1String("Select symbology"))
            return {};
        QString number;
        if (option == 0) {
            number = v("edGTINTradeIt");
        } else if (!v("edTradeItPackIndic").isEmpty() && !v("edTradeItCompPrefix").isEmpty() &&
                   !v("edTradeItProdNb").isEmpty()) {
            // No zeros are filled in here, unlike in Example: the field checks have made sure of 1
            // + 7 + 5 digits, so the number has 14 digits with its check digit.
            const QString thirteen =
                v("edTradeItPackIndic") + v("edTradeItCompPrefix") + v("edTradeItProdNb");
            number = thirteen + digits(EanCheckDigit(thirteen));
        }
        if (number.isEmpty())
            return {};
        // The comparison needs the exact combo text. Any other selection takes the branch below.
        if (symbology == QLatin1String("UCC/EAN 14 (Code 128)")) {
            c.Append("01", number, false);
            setSymbology(27);
        } else {
            // The digits alone, without an AI, because the other symbology carries no AI
            // structure.
            c.AppendRaw(number, number);
            setSymbology(17);
        }
        return kFinish;
    }
    if (Page == QLatin1String("TPLogisticUnits")) {
        const QString symbology = v("cbLogUnit");
        // The selection is required, but it does not change the result: every symbology leads to
        // AI 00 and 27 below.
        if (symbology.isEmpty() || symbology == QLatin1String("Select symbology"))
            return {};
        QString number;
        if (option == 0) {
            number = v("edSSCCLogisUnits");
        } else if (!v("edExtLogUnit").isEmpty() && !v("edCompanyLogUnit").isEmpty() &&
                   !v("edSerialNbLogUnit").isEmpty()) {
            // The "0" stands between the extension digit and the six company digits, at the same
            // place as in Example.
            const QString seventeen = v("edExtLogUnit") + QLatin1Char('0') + v("edCompanyLogUnit") +
                                      v("edSerialNbLogUnit");
            number = seventeen + digits(EanCheckDigit(seventeen));
        }
        if (number.isEmpty())
            return {};
        c.Append("00", number, false);
        setSymbology(27);
        return kFinish;
    }
    if (Page == QLatin1String("TPReturnableAssets")) {
        QString grai;
        if (option == 0) {
            grai = v("edGRAIReturnAsset");
        } else if (!v("edCompPrefGRAI").isEmpty() && !v("edSerialNbGRAI").isEmpty()) {
            // The leading "0" brings the 12 entered digits to the 13 the check digit is calculated
            // from; the serial follows after it and is not part of the calculation. Unlike in
            // Example, an empty serial is not replaced by "0" but keeps the page open.
            const QString thirteen = QLatin1Char('0') + v("edCompPrefGRAI");
            grai = thirteen + digits(EanCheckDigit(thirteen)) + v("edSerialNbGRAI");
        }
        if (grai.isEmpty())
            return {};
        c.Append("8003", grai, true);
        setSymbology(27);
        return kFinish;
    }
    if (Page == QLatin1String("TPLocations")) {
        if (v("edGLNLocations").isEmpty())
            return {};
        // The AI is the start of the combo's text: "410 - SHIP TO LOC" gives "410".
        c.Append(v("cbLocations").left(3), v("edGLNLocations"), false);
        setSymbology(27);
        return kFinish;
    }
    // Reached by a data page that has no Next in the table and no branch above. Such a page could
    // not be left, so a new one needs either of the two.
    return {};
}

} // namespace vantu::dialogs
