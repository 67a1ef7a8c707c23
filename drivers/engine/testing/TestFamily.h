#pragma once

#include "drivers/engine/GenericFields.h"
#include "drivers/engine/ObjDriver.h"

#include <QHash>

// A printer family of the tests: the driver engine with the smallest command language, one
// plain line per field (kind, number, position, data), so that the engine's road from print
// elements to the command file can be checked byte for byte. Its library is "GodexDriver"
// (a family whose library the system does not ship).
//
// Groups: A the job header (first label only), B the label's fields, C the label's end with
// its quantity; B and C are emptied after every label. Lines:
//   "JOB <model> <format> <width>x<height>"
//   "T<number> <x>,<y> R<rotation> F<font letter> M<magnification> <line>|<line>..."
//   "B<number> <x>,<y> R<rotation> <command> <narrow>:<wide> H<height> <data and check>"
//   "L<number> <x1>,<y1> <x2>,<y2> W<thickness> K<kind>"
//   "R<number> <x1>,<y1> <x2>,<y2> W<thickness> F<filled>"
//   "P<number> <x>,<y> <width>x<height> <rows in hex>"
//   "END Q<quantity>"
// each ended by LF. Models "Test 203" and "Test 300" (dots per inch); "Broken" fails to build. Fields are numbered by
// their whole variable name; fixed objects always take a new number.
namespace vantu::drvengine::testfamily {

inline constexpr const char* TestFamilyName = "Godex";

class TTestDrv : public TVirtualDrv {
public:
    TTestDrv(const TDriverPlace& Place, const QString& ModelName, int32_t Resolution);

    void SetModelDefaults() override;
    int32_t BeginLabel() override;
    void AddField(TDriverFieldRecord& Record) override;
    void ShowSettingsDialog(int32_t, bool) override {}
    int32_t FindFieldId(QByteArray& Name, uint16_t ObjectCode, QPoint Origin) override;
    void RegisterFieldId(const QByteArray& Name, int32_t FieldNumber) override;
    void ListPrinterFonts(QStringList& Strings) override;
    void ListFontSizes(const QString& FontName, QStringList& Strings) override;
    void ListFontStyles(const QString& FontName, QStringList& Strings) override;
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    void GetFontCharCode(const QByteArray& FontName, uint8_t& Code) override;
    int32_t GetFontHeight(const QString& FontName) override;
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override { return Size / 4; }
    bool IsBarcodeTypeSupported(int32_t Type) override { return Type == 7; }

private:
    int32_t m_resolution;
    QHash<QByteArray, int32_t> m_fieldIds;
};

class TTestObjDriver : public TObjDriver {
public:
    std::unique_ptr<TVirtualDrv> NewModel(const QString& DisplayName,
                                          const TDriverPlace& Place) override;
};

} // namespace vantu::drvengine::testfamily
