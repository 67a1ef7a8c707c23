/*
 * Drives the barcode wizard as a state machine: the page inputs are plain fields, Next hands the
 * current page to leave, which applies those fields to the barcode object and names the following
 * page, and Back retraces the pages visited. The barcode object exists from the constructor on,
 * and its symbology decides the sample value, the check digits and which width page follows.
 * Inputs have to be set before Next, and TakeResult comes last because it gives the object away.
 */
#include "vantu/dialogs/gWizBarcodeModel.h"

#include "common/zUtils.h"
#include "platform/text/Cp1252.h"
#include "vantu/document/gBarCodeData.h"

#include <array>
#include <cmath>

namespace vantu::dialogs {

using document::TBarCodeData;

namespace {

// Domains that lead to the same symbologies share one entry; the first symbology is the one
// DomainChanged preselects.
struct DomainGroup {
    std::vector<const char*> Domains;
    std::vector<const char*> Symbologies;
};

const std::vector<DomainGroup>& domainGroups() {
    static const std::vector<DomainGroup> groups = {
        {{"Librairies", "Blood banks", "Overnight package delivery industry",
          "Processing applications", "Air parcel Express application"},
         {"Codabar"}},
        {{"USA librairies", "Retail grocery shelf marking", "Library applications"}, {"MSI"}},
        {{"Industry", "US Department of Defense", "Automotive industry", "Inter Company shipments",
          "Non-Retail applications"},
         {"Code 39"}},
        {{"High Data Density barcode", "All 128 ASCII characters Industry",
          "Blood product identification"},
         {"Code 128", "Code 128 auto"}},
        {{"Making retail optical products", "Distribution Industry"}, {"Interleaved 2 of 5"}},
        {{"Retail industry"}, {"UPCA", "EAN8", "EAN13"}},
    };
    return groups;
}

QStringList names(const std::vector<const char*>& List) {
    QStringList out;
    for (const char* s : List)
        out << QString::fromLatin1(s);
    return out;
}

} // namespace

// These texts are also the keys DomainSuggestions compares exactly, so a spelling changed here has
// to change in domainGroups as well, or the domain suggests nothing.
const QStringList& ApplicationDomains() {
    static const QStringList domains =
        names({"Librairies", "Blood banks", "Overnight package delivery industry",
               "Processing applications", "Air parcel Express application", "Retail industry",
               "USA librairies", "Retail grocery shelf marking", "Library applications", "Industry",
               "Automotive industry", "Inter Company shipments", "Non-Retail applications",
               "High Data Density barcode", "All 128 ASCII characters Industry",
               "US Department of Defense", "Making retail optical products",
               "Blood product identification", "Distribution Industry"});
    return domains;
}

QStringList DomainSuggestions(const QString& Domain) {
    for (const DomainGroup& g : domainGroups())
        for (const char* d : g.Domains)
            if (Domain == QLatin1String(d))
                return names(g.Symbologies);
    return {};
}

QString SymbologyDesignation(TBarcodeEnum Type) {
    // Depends on the order of the enumeration: types up to bc_ITF14 get a name, later ones an
    // empty text.
    return Type <= bc_ITF14 ? BarcodeDisplayName(Type) : QString();
}

TBarCodeCheckDigit CheckDigitFromText(const QString& Text) {
    static const std::pair<const char*, TBarCodeCheckDigit> methods[] = {
        {"No", ckdNone},
        {"Modulo 10", ckdModulo10},
        {"Modulo 11", ckdModulo11},
        {"Modulo 43", ckdModulo43},
        {"Modulo 47(c-k)", ckdModulo47},
        {"Modulo 103", ckdPseudo103}};
    for (const auto& [name, method] : methods)
        if (Text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return method;
    // An empty or unlisted name means no check digit.
    return ckdNone;
}

QString WizardDecimal(double Value, QChar DecimalSeparator) {
    // Four decimals are written in every case, so the point is there to stop the trimming of
    // zeros: 20 goes from "20.0000" to "20." and then "20", while 3.5 ends as "3.5".
    QString s = QString::number(std::round(Value * 10000) / 10000, 'f', 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.replace(QLatin1Char('.'), DecimalSeparator);
}

TBarcodeWizardFlow::TBarcodeWizardFlow() : FBarcode(TBarCodeData::CreateAt(0, 0)) {
    QStringList all;
    FillBarcodeNames(all);
    ListSymbology = all.value(0);
    Domain = ApplicationDomains().first();
    // Numeric and Compressed both start true, so the first suggestion is Interleaved 2 of 5. The
    // domain list stays empty until DomainChanged runs.
    DataTypeChanged();
}

// Defined here, where TBarCodeData is a complete type, as unique_ptr needs that to delete the
// object.
TBarcodeWizardFlow::~TBarcodeWizardFlow() = default;

TBarcodeEnum TBarcodeWizardFlow::Symbology() const {
    return FBarcode->BarcodeType;
}

bool TBarcodeWizardFlow::IsModuleKind() const {
    return FBarcode->Symbology && FBarcode->Symbology->IsModuleBased();
}

QString TBarcodeWizardFlow::Designation() const {
    return SymbologyDesignation(Symbology());
}

void TBarcodeWizardFlow::DomainChanged() {
    FDomainList = DomainSuggestions(Domain);
    DomainSymbology = FDomainList.value(0);
}

void TBarcodeWizardFlow::DataTypeChanged() {
    if (Numeric) {
        FDataTypeList =
            Compressed ? QStringList{"Interleaved 2 of 5"} : QStringList{"EAN8", "UPCA"};
        FCompactVisible = false;
    } else if (Compressed) {
        FDataTypeList = {"Code 128"};
        FCompactVisible = false;
    } else {
        FCompactVisible = true;
        FDataTypeList = Compact ? QStringList{"Code 39", "Code 93"} : QStringList{"Code 39"};
    }
    // Compact keeps its value while its box is hidden, so it counts only for plain alphanumeric
    // data. There it picks the last entry, Code 93; otherwise the first is taken, such as EAN8 for
    // numeric uncompressed data.
    DataSymbology =
        (!Numeric && !Compressed && Compact) ? FDataTypeList.last() : FDataTypeList.first();
}

void TBarcodeWizardFlow::chooseSymbology(const QString& Name) {
    FBarcode->SetBarcodeType(BarcodeTypeFromName(Name));
}

int32_t TBarcodeWizardFlow::leave(int32_t Page, QString& Message) {
    switch (Page) {
    case bwWelcome:
        return bwName;
    case bwName:
        return bwSpecific;
    case bwSpecific:
        if (Construction == TBarcodeConstruction::Symbology)
            return bwSymbology;
        if (Construction == TBarcodeConstruction::Domain) {
            DomainChanged();
            return bwActivity;
        }
        return bwDataType;
    case bwSymbology:
        chooseSymbology(ListSymbology);
        // Each pass through this page replaces Value with the symbology's sample, including a
        // value typed earlier.
        Value = FBarcode->Symbology->GetSampleData();
        return bwValue;
    case bwValue: {
        // Bar codes encode Windows-1252 bytes: the character that keeps the value out is named.
        const QString outside = firstOutsideCp1252(Value);
        if (!outside.isEmpty()) {
            Message =
                QStringLiteral("Incorrect value for barcode type: a bar code cannot encode \"%1\".")
                    .arg(outside);
            return bwValue;
        }
        if (!FBarcode->IsValidData(Value)) {
            Message = QStringLiteral("Incorrect value for barcode type");
            return bwValue;
        }
        FBarcode->SetBCText(Value);
        // The names depend on the symbology, so the list is rebuilt each time a value is accepted,
        // and the first name is preselected.
        FCheckDigits.clear();
        for (int32_t i = 0; i < FBarcode->Symbology->GetCheckDigitCount(); ++i)
            FCheckDigits << FBarcode->Symbology->GetCheckDigitName(i);
        CheckDigitText = FCheckDigits.value(0);
        return IsModuleKind() ? bwModule : bwNarrowWide;
    }
    case bwNarrowWide:
        return bwFinish;
    case bwModule:
        FBarcode->DispModule = Module;
        FBarcode->Ratio.SetNarrowBar(Module);
        return bwFinish;
    case bwActivity:
    case bwDataType: {
        const bool domain = Page == bwActivity;
        chooseSymbology(domain ? DomainSymbology : DataSymbology);
        // When the user asked to choose, the symbology set above is provisional: the list page
        // opens on the first name and sets the symbology again when it is left.
        if (domain ? ChooseAfterDomain : ChooseAfterDataType) {
            QStringList all;
            FillBarcodeNames(all);
            ListSymbology = all.value(0);
            return bwSymbology;
        }
        Value = FBarcode->Symbology->GetSampleData();
        return bwValue;
    }
    default:
        return Page;
    }
}

int32_t TBarcodeWizardFlow::Next(QString& Message) {
    Message.clear();
    const int32_t next = leave(FPage, Message);
    // A page that stays is not pushed, or Back would need several steps to leave it.
    if (next != FPage)
        FVisited.push_back(next);
    FPage = next;
    return FPage;
}

// The top of FVisited is the current page, and the starting bwWelcome is not stored. After
// welcome, name and specific the stack is {1, 2}: the first Back pops 2 and shows 1, the second
// empties it and shows welcome, where more calls change nothing.
int32_t TBarcodeWizardFlow::Back() {
    if (!FVisited.empty())
        FVisited.pop_back();
    FPage = FVisited.empty() ? bwWelcome : FVisited.back();
    return FPage;
}

QStringList TBarcodeWizardFlow::Summary(QChar DecimalSeparator) const {
    // Comes to 15 characters, so with the colon and space each text starts after 17; a longer
    // label would not be cut but would shift its line.
    const qsizetype width = QStringLiteral(" Barcode name: ").size();
    auto line = [&](const QString& Label, const QString& Text) {
        return (QLatin1Char(' ') + Label).leftJustified(width) + QStringLiteral(": ") + Text;
    };
    QStringList lines{QStringLiteral("You have chosen the following properties for your barcode:"),
                      line("Barcode name", Name), line("Symbology", Designation())};
    if (IsModuleKind()) {
        lines << line("Height", WizardDecimal(Height, DecimalSeparator))
              << line("Module", QString::number(Module));
    } else {
        lines << line("Height", WizardDecimal(Height, DecimalSeparator))
              << line("Narrow", QString::number(Narrow))
              << line("Ratio", WizardDecimal(Ratio, DecimalSeparator));
    }
    lines << line("Digit", CheckDigitText) << line("Value", Value);
    return lines;
}

std::unique_ptr<TBarCodeData> TBarcodeWizardFlow::TakeResult() {
    FBarcode->DataName = Name;
    // Rounded to a whole number: 20.4 becomes 20, while Summary shows the unrounded height.
    FBarcode->SetBarHeight(std::round(Height));
    if (IsModuleKind()) {
        // The narrow bar of a module kind was already set when leave handled bwModule; Narrow and
        // Ratio reach the object only in the other branch.
        FBarcode->DispModule = Module;
    } else {
        FBarcode->Ratio.SetNarrowBar(Narrow);
        FBarcode->Ratio.SetWideRatio(Ratio);
    }
    FBarcode->CheckDigit = CheckDigitFromText(CheckDigitText);
    FBarcode->SetBCText(Value);
    // Leaves FBarcode null, so no method that reads the object, among them Designation, Summary
    // and a second TakeResult, may run afterwards.
    return std::move(FBarcode);
}

} // namespace vantu::dialogs
