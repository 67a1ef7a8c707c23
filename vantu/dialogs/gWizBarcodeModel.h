#pragma once

#include "common/zEnumDefs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantu::document {
class TBarCodeData;
}

// The barcode wizard without its widgets: the page flow from the name through the choice of
// symbology (from the list, by application domain or by data type) and the value to the bar
// widths and the summary, and the barcode object it builds.
namespace vantu::dialogs {

enum TBarcodeWizardPage : int32_t {
    bwWelcome = 0,
    bwName = 1,
    bwSpecific = 2,
    bwSymbology = 3,
    bwValue = 4,
    bwNarrowWide = 5,
    bwModule = 6,
    bwActivity = 7,
    bwDataType = 8,
    bwText = 9,
    bwFinish = 10,
};

enum class TBarcodeConstruction { Symbology, Domain, DataType };

// The symbologies a domain suggests (display names); none for an unknown domain.
QStringList DomainSuggestions(const QString& Domain);
// The application domains the wizard offers, in order.
const QStringList& ApplicationDomains();
// The designation the wizard shows for a symbology; empty outside the linear ones.
QString SymbologyDesignation(TBarcodeEnum Type);
// The check-digit method of a check-digit name ("Modulo 10" ...), without regard to case.
TBarCodeCheckDigit CheckDigitFromText(const QString& Text);
// A decimal with at most four decimals and no trailing zeros.
QString WizardDecimal(double Value, QChar DecimalSeparator);

class TBarcodeWizardFlow {
public:
    TBarcodeWizardFlow();
    ~TBarcodeWizardFlow();

    // Inputs of the pages.
    QString Name = QStringLiteral("Barcode 01");
    TBarcodeConstruction Construction = TBarcodeConstruction::Symbology;
    QString ListSymbology;   // the symbology list's text
    QString Domain;          // the domain list's text
    QString DomainSymbology; // the domain page's suggestion
    bool ChooseAfterDomain = false;
    bool Numeric = true;
    bool Compressed = true;
    bool Compact = false;
    QString DataSymbology; // the data-type page's suggestion
    bool ChooseAfterDataType = false;
    QString Value;
    double Height = 20; // both height spins, in printer dots
    int32_t Narrow = 5;
    double Ratio = 3;
    int32_t Module = 2;
    QString CheckDigitText; // the shown check-digit list's text

    // What the pages show.
    int32_t Page() const { return FPage; }
    const QStringList& DomainList() const { return FDomainList; }
    const QStringList& DataTypeList() const { return FDataTypeList; }
    bool CompactVisible() const { return FCompactVisible; }
    const QStringList& CheckDigitList() const { return FCheckDigits; }
    QString Designation() const;
    bool IsModuleKind() const;
    TBarcodeEnum Symbology() const;

    // Rebuild the suggestion lists (a domain picked; a data-type option changed).
    void DomainChanged();
    void DataTypeChanged();
    // The next page; the value page stays (Message set) while the symbology refuses Value.
    int32_t Next(QString& Message);
    int32_t Back();
    bool Finished() const { return FPage == bwFinish; }
    // The summary page's lines, labels padded to the widest one (fixed-width text).
    QStringList Summary(QChar DecimalSeparator) const;
    // The barcode object with the wizard's choices; ownership passes to the caller.
    std::unique_ptr<document::TBarCodeData> TakeResult();

private:
    void chooseSymbology(const QString& Name);
    int32_t leave(int32_t Page, QString& Message);

    int32_t FPage = bwWelcome;
    std::vector<int32_t> FVisited;
    QStringList FDomainList;
    QStringList FDataTypeList;
    bool FCompactVisible = false;
    QStringList FCheckDigits;
    std::unique_ptr<document::TBarCodeData> FBarcode;
};

} // namespace vantu::dialogs
