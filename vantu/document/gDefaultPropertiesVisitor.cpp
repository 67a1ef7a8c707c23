#include "vantu/document/gDefaultPropertiesVisitor.h"

#include "common/zColorText.h"
#include "common/zErrorMg.h"
#include "platform/path/Path.h"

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
    default:
        // Texts and barcodes keep their defaults with their own data; pictures and stripes
        // have none.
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
    : FIniFile(std::make_unique<TzIniFile>(FileName)) {}

TDefaultPropertiesVisitor::~TDefaultPropertiesVisitor() = default;

void TDefaultPropertiesVisitor::Visit(TGlyphData_Ge& G) {
    Visited = &G;
    Section = sectionOf(G.GetKind());
    if (Section.isEmpty())
        return;
    const bool withBrush = (G.GetKind() & 0x7F) != gkLine;
    if (Mode == 0)
        writeShape(G, withBrush);
    else if (Mode == 1 && FIniFile->SectionExists(Section))
        readShape(G, withBrush);
}

void TDefaultPropertiesVisitor::writeShape(const TGlyphData_Ge& G, bool withBrush) {
    FIniFile->WriteString(Section, "0", ColorToText(static_cast<uint32_t>(G.PenColor)));
    FIniFile->WriteInteger(Section, "1", G.PenStyle);
    FIniFile->WriteInteger(Section, "2", G.PenWidth);
    if (withBrush) {
        FIniFile->WriteString(Section, "3", ColorToText(static_cast<uint32_t>(G.BrushColor)));
        FIniFile->WriteBool(Section, "4", G.Transparent);
    }
}

TColor TDefaultPropertiesVisitor::readColor(const QString& Key, TColor Default) {
    const QString text = FIniFile->ReadString(Section, Key, QString());
    uint32_t color = 0;
    if (TryTextToColor(text, color))
        return static_cast<TColor>(color);
    LogError(QStringLiteral("gDefaultPropertiesVisitor"),
             QStringLiteral("TDefaultPropertiesVisitor"), QStringLiteral("Visit"),
             QStringLiteral("[%1] key %2 in %3 holds no colour (\"%4\"); the default colour is "
                            "used")
                 .arg(Section, Key, FIniFile->FileName(), text),
             nullptr, Continuable);
    return Default;
}

void TDefaultPropertiesVisitor::readShape(TGlyphData_Ge& G, bool withBrush) {
    G.PenColor = readColor("0", clBlack);
    const int32_t style = FIniFile->ReadInteger(Section, "1", 0);
    G.PenStyle =
        style >= psSolid && style <= psInsideFrame ? static_cast<TPenStyle>(style) : psSolid;
    G.PenWidth = FIniFile->ReadInteger(Section, "2", 0);
    if (withBrush) {
        G.SetBrushColor(readColor("3", TransparentColor));
        // After the colour, so that the stored flag decides.
        G.Transparent = FIniFile->ReadBool(Section, "4", false);
    }
}

} // namespace vantu::document
