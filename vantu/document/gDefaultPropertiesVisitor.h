#pragma once

#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/zIniFiles.h"

#include <memory>

// The attributes a new object starts with, per object kind, kept in "DefaultGDI.ini" in the
// data root. Mode 0 writes the visited object's attributes as the defaults of its kind; mode 1
// reads them into a new object. Kinds without a section (pictures, stripes) are left alone.
namespace vantu::document {

class TBarCodeData;
class TBarcode2DData;
class TTextData;

class TDefaultPropertiesVisitor : public TGlyphDataVisitor {
public:
    TDefaultPropertiesVisitor();
    // The file at another place (tests).
    explicit TDefaultPropertiesVisitor(const QString& FileName);
    ~TDefaultPropertiesVisitor() override;

    void Visit(TGlyphData_Ge& G) override;

    static QString DefaultFileName();

    uint8_t Mode = 0;
    TGlyphData_Ge* Visited = nullptr;
    QString Section;
    TzIniFile& IniFile() { return *m_iniFile; }

private:
    void writeShape(const TGlyphData_Ge& G, bool withBrush);
    void readShape(TGlyphData_Ge& G, bool withBrush);
    void writeText(const TTextData& T);
    void readText(TTextData& T);
    void writeBarcode(const TBarCodeData& B);
    void readBarcode(TBarCodeData& B);
    void writeBarcode2D(const TBarcode2DData& B);
    void readBarcode2D(TBarcode2DData& B);
    // A colour key that is missing or holds no colour keeps Default and is logged: the object
    // is still created.
    TColor readColor(const QString& Key, TColor Default);

    std::unique_ptr<TzIniFile> m_iniFile;
};

} // namespace vantu::document
