#include "vantu/document/gDefaultPropertiesVisitor.h"

#include "common/zColorText.h"
#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gTextData.h"

namespace vantu::document {

namespace {
QString sectionOf(uint8_t kind) {
    switch (kind & 0x7F) {
    case gkLine:
        return QStringLiteral("DF_LINEPROP");
    case gkRectangle:
        return QStringLiteral("DF_RECTANGLEPROP");
    case gkEllipse:
        return QStringLiteral("DF_CERCLEPROP");
    case gkBarcode2D:
        return QStringLiteral("DF_CB2DPROP");
    case gkBarcode:
        return QStringLiteral("DF_CB1DPROP");
    case gkText:
    case gkVariableText:
        return QStringLiteral("DF_TEXTPROP");
    default:
        // Pictures and stripes have none.
        return QString();
    }
}
} // namespace

QString TDefaultPropertiesVisitor::DefaultFileName() {
    return dataPath(QStringLiteral("DefaultGDI.ini"));
}

TDefaultPropertiesVisitor::TDefaultPropertiesVisitor()
    : TDefaultPropertiesVisitor(DefaultFileName()) {}

TDefaultPropertiesVisitor::TDefaultPropertiesVisitor(const QString& FileName)
    : m_iniFile(std::make_unique<TzIniFile>(FileName)) {}

TDefaultPropertiesVisitor::~TDefaultPropertiesVisitor() = default;

void TDefaultPropertiesVisitor::Visit(TGlyphData_Ge& G) {
    Visited = &G;
    Section = sectionOf(G.GetKind());
    if (Section.isEmpty())
        return;
    const bool reading = Mode == 1 && m_iniFile->SectionExists(Section);
    if (auto* t = dynamic_cast<TTextData*>(&G)) {
        if (Mode == 0)
            writeText(*t);
        else if (reading)
            readText(*t);
        return;
    }
    if (auto* b = dynamic_cast<TBarCodeData*>(&G)) {
        if (Mode == 0)
            writeBarcode(*b);
        else if (reading)
            readBarcode(*b);
        return;
    }
    if (auto* b = dynamic_cast<TBarcode2DData*>(&G)) {
        if (Mode == 0)
            writeBarcode2D(*b);
        else if (reading)
            readBarcode2D(*b);
        return;
    }
    const bool withBrush = (G.GetKind() & 0x7F) != gkLine;
    if (Mode == 0)
        writeShape(G, withBrush);
    else if (reading)
        readShape(G, withBrush);
}

namespace {
constexpr TFontStyleBit styleBits[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
}

void TDefaultPropertiesVisitor::writeText(const TTextData& T) {
    TzIniFile& f = *m_iniFile;
    f.WriteInteger(Section, "0", T.Charset);
    f.WriteInteger(Section, "1", T.HAlign);
    f.WriteInteger(Section, "2", T.VAlign);
    f.WriteString(Section, "3", T.FontName);
    f.WriteInteger(Section, "4", T.FontSize);
    f.WriteString(Section, "5", ColorToText(static_cast<uint32_t>(T.FontColor)));
    for (int i = 0; i < 4; ++i)
        f.WriteBool(Section, QString::number(6 + i), (T.FontStyle & styleBits[i]) != 0);
}

void TDefaultPropertiesVisitor::readText(TTextData& T) {
    TzIniFile& f = *m_iniFile;
    T.SetCharset(f.ReadInteger(Section, "0", 0));
    T.HAlign = f.ReadInteger(Section, "1", 0);
    T.VAlign = f.ReadInteger(Section, "2", 0);
    T.SetFontName(f.ReadString(Section, "3", QString()));
    T.SetFontSize(f.ReadInteger(Section, "4", 0));
    T.FontColor = readColor("5", clBlack);
    // A style stored on is added; one stored off removes nothing.
    int64_t style = T.FontStyle;
    for (int i = 0; i < 4; ++i)
        if (f.ReadBool(Section, QString::number(6 + i), false))
            style |= styleBits[i];
    T.SetFontStyle(style);
}

void TDefaultPropertiesVisitor::writeBarcode(const TBarCodeData& B) {
    TzIniFile& f = *m_iniFile;
    f.WriteString(Section, "0", B.GetFontName());
    f.WriteInteger(Section, "1", B.GetFontSize());
    for (int i = 0; i < 4; ++i)
        f.WriteBool(Section, QString::number(2 + i), (B.GetFontStyle() & styleBits[i]) != 0);
    f.WriteFloat(Section, "6", B.BarHeight);
    f.WriteFloat(Section, "7", B.GuardHeight);
    f.WriteInteger(Section, "8", B.BarcodeType);
    f.WriteFloat(Section, "9", B.Ratio.WideRatio);
    f.WriteInteger(Section, "10", B.Ratio.NarrowBar);
}

void TDefaultPropertiesVisitor::readBarcode(TBarCodeData& B) {
    TzIniFile& f = *m_iniFile;
    B.SetFontName(f.ReadString(Section, "0", QString()));
    B.SetFontSize(f.ReadInteger(Section, "1", 0));
    int64_t style = B.GetFontStyle();
    for (int i = 0; i < 4; ++i)
        if (f.ReadBool(Section, QString::number(2 + i), false))
            style |= styleBits[i];
    B.SetFontStyle(style);
    B.SetBarHeight(f.ReadFloat(Section, "6", 15.0));
    B.SetGuardHeight(f.ReadFloat(Section, "7", 6.0));
    const int32_t type = f.ReadInteger(Section, "8", 0);
    if (type >= bc_EAN13 && type <= bc_ITF14)
        B.SetBarcodeType(static_cast<TBarcodeEnum>(type));
    B.Ratio.SetWideRatio(f.ReadFloat(Section, "9", 0.1));
    B.Ratio.SetNarrowBar(f.ReadInteger(Section, "10", 0));
}

void TDefaultPropertiesVisitor::writeBarcode2D(const TBarcode2DData& B) {
    TzIniFile& f = *m_iniFile;
    f.WriteInteger(Section, "0", B.BarcodeType);
    switch (B.BarcodeType) {
    case bc2d_MAXICODE:
        f.WriteString(Section, "1", ColorToText(static_cast<uint32_t>(B.BarColor)));
        f.WriteInteger(Section, "2", B.SecurityLevel);
        f.WriteString(Section, "3", B.Classe);
        f.WriteString(Section, "4", B.CountryCode);
        f.WriteString(Section, "5", B.ZipCode);
        break;
    default:
        f.WriteString(Section, "1", ColorToText(static_cast<uint32_t>(B.BarColor)));
        f.WriteInteger(Section, "2", B.XModule);
        f.WriteInteger(Section, "3", B.YModule);
        if (B.BarcodeType == bc2d_DATAMATRIX) {
            f.WriteInteger(Section, "4", B.ECCLevel);
            f.WriteInteger(Section, "5", B.SecurityLevel);
        } else if (B.BarcodeType == bc2d_PDF417 || B.BarcodeType == bc2d_PDF417truncated) {
            f.WriteFloat(Section, "4", B.Ratio);
            f.WriteInteger(Section, "5", B.SecurityLevel);
            f.WriteInteger(Section, "6", B.Columns);
            f.WriteInteger(Section, "7", B.Rows);
        }
        break;
    }
}

void TDefaultPropertiesVisitor::readBarcode2D(TBarcode2DData& B) {
    TzIniFile& f = *m_iniFile;
    const int32_t type = f.ReadInteger(Section, "0", 0);
    if (type >= bc2d_DATAMATRIX && type <= bc2d_MAXICODE)
        B.SetBarcodeType(static_cast<TBarcode2DEnum>(type));
    B.BarColor = readColor("1", clBlack);
    if (B.BarcodeType == bc2d_MAXICODE) {
        B.SetSecurityLevel(f.ReadInteger(Section, "2", 0));
        B.SetClasse(f.ReadString(Section, "3", QString()));
        B.SetCountryCode(f.ReadString(Section, "4", QString()));
        B.SetZipCode(f.ReadString(Section, "5", QString()));
    } else {
        B.SetXModule(f.ReadInteger(Section, "2", 0));
        B.SetYModule(f.ReadInteger(Section, "3", 0));
    }
    if (B.BarcodeType == bc2d_DATAMATRIX) {
        B.SetECCLevel(static_cast<uint8_t>(f.ReadInteger(Section, "4", 0)));
        B.SetSecurityLevel(f.ReadInteger(Section, "5", 0));
    } else if (B.BarcodeType == bc2d_PDF417 || B.BarcodeType == bc2d_PDF417truncated) {
        B.SetRatio(f.ReadFloat(Section, "4", 0.01));
        B.SetSecurityLevel(f.ReadInteger(Section, "5", 0));
        B.SetColumns(f.ReadInteger(Section, "6", 0));
        B.SetRows(f.ReadInteger(Section, "7", 0));
    }
    // The new object takes the size of the symbol these values make.
    B.LoadFromParams();
}

void TDefaultPropertiesVisitor::writeShape(const TGlyphData_Ge& G, bool withBrush) {
    m_iniFile->WriteString(Section, "0", ColorToText(static_cast<uint32_t>(G.PenColor)));
    m_iniFile->WriteInteger(Section, "1", G.PenStyle);
    m_iniFile->WriteInteger(Section, "2", G.PenWidth);
    if (withBrush) {
        m_iniFile->WriteString(Section, "3", ColorToText(static_cast<uint32_t>(G.BrushColor)));
        m_iniFile->WriteBool(Section, "4", G.Transparent);
    }
}

TColor TDefaultPropertiesVisitor::readColor(const QString& Key, TColor Default) {
    const QString text = m_iniFile->ReadString(Section, Key, QString());
    uint32_t color = 0;
    if (TryTextToColor(text, color))
        return static_cast<TColor>(color);
    LogError(QStringLiteral("gDefaultPropertiesVisitor"),
             QStringLiteral("TDefaultPropertiesVisitor"), QStringLiteral("Visit"),
             QStringLiteral("[%1] key %2 in %3 holds no colour (\"%4\"); the default colour is "
                            "used")
                 .arg(Section, Key, m_iniFile->FileName(), text),
             nullptr, Continuable);
    return Default;
}

void TDefaultPropertiesVisitor::readShape(TGlyphData_Ge& G, bool withBrush) {
    G.PenColor = readColor("0", clBlack);
    const int32_t style = m_iniFile->ReadInteger(Section, "1", 0);
    G.PenStyle =
        style >= psSolid && style <= psInsideFrame ? static_cast<TPenStyle>(style) : psSolid;
    G.PenWidth = m_iniFile->ReadInteger(Section, "2", 0);
    if (withBrush) {
        G.SetBrushColor(readColor("3", TransparentColor));
        // After the colour, so that the stored flag decides.
        G.Transparent = m_iniFile->ReadBool(Section, "4", false);
    }
}

} // namespace vantu::document
