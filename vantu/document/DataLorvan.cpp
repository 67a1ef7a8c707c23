/*
 * Imports a label file of an older format into the document's layers. LoadLvLabelFile() reads the
 * bytes, ReadLvStream() turns them into a list of components with the label header first, and the
 * components after it build drawing objects through CreateGlyphData(). The TConversion passed to
 * those calls carries the scale from millimetres to pixels and, for vertical printing, the turn
 * and label size that TurnIntoLabel() applies last. The reader fills the component fields through
 * the class tables and DefineProperties(), so conversion has to wait until reading is done. The
 * document receives the objects once the whole list has converted.
 */
#include "vantu/document/DataLorvan.h"

#include "common/DynamicIntFactory.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zConvert.h"
#include "common/zUtils.h"
#include "format/IFormat_It.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/Filer.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace vantu::document::lorvan {

namespace {

using filer::TFiler;
using filer::TReader;

// Single-precision values of the old format; integers and extended values read as well.
double readSingleValue(TReader& r) {
    if (r.NextValue() == filer::tagSingle)
        return r.ReadSingle();
    return r.ReadFloat();
}

// Binds a named property to a field by reference, so the field must outlive the filer's use of the
// callback. No writer is given, so the value can be read but not written back.
void defineSingle(TFiler& f, const char* name, double& value) {
    f.DefineProperty(
        QString::fromLatin1(name), [&value](TReader& r) { value = readSingleValue(r); }, nullptr,
        false);
}

// For names that old files carry and the import has no field for. SkipValue() still consumes the
// value, which keeps the reader in step with the next property.
void discard(TFiler& f, const char* name) {
    f.DefineProperty(
        QString::fromLatin1(name), [](TReader& r) { r.SkipValue(); }, nullptr, false);
}

QStringList readStringList(TReader& r) {
    QStringList list;
    r.ReadListBegin();
    while (!r.EndOfList())
        list << r.ReadString();
    r.ReadListEnd();
    return list;
}

// Raised when a component cannot be converted or the label formats cannot be had.
// LoadLvLabelFile() catches it by type around the format lookup alone, to tell a missing format
// library from a damaged file.
class EImport : public EVantuError {
public:
    explicit EImport(const std::string& message) : EVantuError("EImport", message) {}
};

} // namespace

// ---- The nested objects of the old format ----

class TLabelPoint : public filer::TPersistent {
    VANTU_PERSISTENT(TLabelPoint)
public:
    // X and Y are defined here and not published, because readSingleValue() has to choose the read
    // by the stored tag. The class table of this type is therefore empty.
    void DefineProperties(TFiler& f) override {
        defineSingle(f, "X", X);
        defineSingle(f, "Y", Y);
    }
    double X = 0;
    double Y = 0;
};

class TLvViewData : public filer::TPersistent {
    VANTU_PERSISTENT(TLvViewData)
public:
    QString Name;
    bool ViewTextAsDefault = false;
};

class TLvRatio : public filer::TPersistent {
    VANTU_PERSISTENT(TLvRatio)
public:
    int32_t NarrowBar = 0, WideBar = 0, NarrowSpace = 0, WideSpace = 0, WideRatio = 0;
    bool UseWideRatio = false, SpaceEqualsBar = false;
};

class TLvParameters : public filer::TPersistent {
    VANTU_PERSISTENT(TLvParameters)
public:
    int32_t XModule = 0, YModule = 0, Security = 0;
    // Read as one digit, one separator of any kind and one digit, so "3:2" means 1.5. The second
    // digit must not be 0.
    QString Proportion;
};

class TManFont : public filer::TPersistent {
    VANTU_PERSISTENT(TManFont)
public:
    uint8_t FontType = 0;
    QString Name;
    int32_t Pitch = 0, Size = 0, Width = 0;
    int64_t Style = 0;
};

class TLvTextAlign : public filer::TPersistent {
    VANTU_PERSISTENT(TLvTextAlign)
public:
    // Positions in the enumeration table: horizontal 0 is left, 1 centre, 2 right; vertical 0 is
    // top, 1 centre, 2 bottom. TTextManager translates the horizontal values, since the new text
    // uses other numbers.
    uint8_t Horizontal = 0;
    uint8_t Vertical = 0;
};

const filer::TClassInfo& TLabelPoint::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TLabelPoint, filer::TPersistent>("TLabelPoint", {});
    return info;
}
const filer::TClassInfo& TLvViewData::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TLvViewData, filer::TPersistent>(
        "TViewData", {String("Name", &TLvViewData::Name),
                      Boolean("ViewTextAsDefault", &TLvViewData::ViewTextAsDefault)});
    return info;
}
const filer::TClassInfo& TLvRatio::StaticClassInfo() {
    using namespace filer::published;
    using R = TLvRatio;
    static const filer::TClassInfo info = filer::TClassInfo::Of<R, filer::TPersistent>(
        "TRatio", {Integer("NarrowBar", &R::NarrowBar), Integer("WideBar", &R::WideBar),
                   Integer("NarrowSpace", &R::NarrowSpace), Integer("WideSpace", &R::WideSpace),
                   Integer("WideRatio", &R::WideRatio), Boolean("UseWideRatio", &R::UseWideRatio),
                   Boolean("SpaceEqualsBar", &R::SpaceEqualsBar)});
    return info;
}
const filer::TClassInfo& TLvParameters::StaticClassInfo() {
    using namespace filer::published;
    using P = TLvParameters;
    static const filer::TClassInfo info = filer::TClassInfo::Of<P, filer::TPersistent>(
        "TParameters", {Integer("XModule", &P::XModule), Integer("YModule", &P::YModule),
                        Integer("Security", &P::Security), String("Proportion", &P::Proportion)});
    return info;
}
const filer::TClassInfo& TManFont::StaticClassInfo() {
    using namespace filer::published;
    using F = TManFont;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, filer::TPersistent>(
        "TManFont",
        {Enumeration("FontType", &F::FontType, {"ftGraphic", "ftPrinter"}),
         String("Name", &F::Name), Integer("Pitch", &F::Pitch), Integer("Size", &F::Size),
         Set("Style", &F::Style, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}),
         Integer("Width", &F::Width)});
    return info;
}
const filer::TClassInfo& TLvTextAlign::StaticClassInfo() {
    using namespace filer::published;
    using A = TLvTextAlign;
    // The position of a name in an enumeration list is the number the conversion code works with,
    // so the order of the names must stay as it is.
    static const filer::TClassInfo info = filer::TClassInfo::Of<A, filer::TPersistent>(
        "TTextAlign", {Enumeration("Horizontal", &A::Horizontal, {"taLeft", "taCenter", "taRight"}),
                       Enumeration("Vertical", &A::Vertical, {"taTop", "taVCenter", "taBottom"})});
    return info;
}

// ---- The components ----

struct TConversion {
    // Degrees to turn the label, 0 or 270. LoadLvLabelFile() sets 270 for vertical output; at 0
    // TurnIntoLabel() is not called and LabelSize is not needed.
    int32_t Turn = 0;
    TDoublePoint LabelSize{0, 0};
    // Pixels per millimetre once the loader has set it: at 96 pixels per inch it is 96 / 25.399,
    // about 3.78, so an old width of 50 becomes about 189 pixels.
    double Scale = 1;
};

// The common base of the old components. It holds the fields that several of them share, but its
// own class table publishes none; a derived class lists the ones its streams carry. Positions and
// sizes stay in old units until X(), Y(), W() and H() apply the scale.
class TViewManager : public filer::TComponent {
    VANTU_PERSISTENT(TViewManager)
public:
    explicit TViewManager(filer::TComponent* Owner = nullptr) : filer::TComponent(Owner) {}
    void DefineProperties(TFiler& f) override {
        discard(f, "Id");
        discard(f, "Name");
        discard(f, "Tag");
    }
    virtual std::unique_ptr<TGlyphData_Ge> CreateGlyphData(const TConversion& c) const {
        throw EImport("The label holds an object that cannot be converted");
    }

    TLabelPoint Origin;
    TLabelPoint Size;
    TLvViewData Data;
    int32_t Color = 0;
    bool Disabled = false;
    uint8_t Rotation = 0;
    bool ShowBoundsRect = false;
    int32_t MaxLength = 0;
    bool ReverseVideo = false;
    bool AutoSize = false;
    QString Text;

protected:
    double X(const TConversion& c) const { return Origin.X * c.Scale; }
    double Y(const TConversion& c) const { return Origin.Y * c.Scale; }
    double W(const TConversion& c) const { return Size.X * c.Scale; }
    double H(const TConversion& c) const { return Size.Y * c.Scale; }
    // The old size is the one seen on the label; a quarter-turned object's own width is the
    // height seen.
    bool across() const { return Rotation == 1 || Rotation == 3; }
    // With Rotation 1 and a seen size of 30 by 10, the object's own width is 10 and its own height
    // 30, both times the scale.
    double ownWidth(const TConversion& c) const { return across() ? H(c) : W(c); }
    double ownHeight(const TConversion& c) const { return across() ? W(c) : H(c); }
    // The angle, the visible corner where the old object had its origin, and the turn.
    void place(TGlyphData_Ge& g, const TConversion& c) const {
        // The angle comes first because the moves work on the corner as seen after turning.
        // TurnIntoLabel() comes last since it starts from that visual corner and would otherwise
        // turn the old position.
        g.SetAngle(90 * Rotation);
        g.MoveVisualXOrigin(X(c));
        g.MoveVisualYOrigin(Y(c));
        if (c.Turn != 0)
            TurnIntoLabel(g, c.Turn, c.LabelSize);
    }
};

namespace {
using V = TViewManager;
// These descriptors point at TViewManager members, so one of them serves several derived class
// tables. A class that leaves one out does not publish that property, as TBarCodeManager does with
// Size.
filer::TPropInfo pColor() {
    return filer::published::Color("Color", &V::Color);
}
filer::TPropInfo pDisabled() {
    return filer::published::Boolean("Disabled", &V::Disabled);
}
filer::TPropInfo pOrigin() {
    return filer::published::Object("Origin", &V::Origin);
}
filer::TPropInfo pSize() {
    return filer::published::Object("Size", &V::Size);
}
filer::TPropInfo pData() {
    return filer::published::Object("Data", &V::Data);
}
filer::TPropInfo pRotation() {
    return filer::published::Enumeration("Rotation", &V::Rotation,
                                         {"Rot_0", "Rot_90", "Rot_180", "Rot_270"});
}
filer::TPropInfo pShowBoundsRect() {
    return filer::published::Boolean("ShowBoundsRect", &V::ShowBoundsRect);
}
filer::TPropInfo pMaxLength() {
    return filer::published::Integer("MaxLength", &V::MaxLength);
}
filer::TPropInfo pReverseVideo() {
    return filer::published::Boolean("ReverseVideo", &V::ReverseVideo);
}
filer::TPropInfo pText() {
    return filer::published::String("Text", &V::Text);
}
} // namespace

const filer::TClassInfo& TViewManager::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TViewManager, filer::TComponent>("TViewManager", {});
    return info;
}

// The label header, expected as the first component of the stream. It draws nothing;
// LoadLvLabelFile() takes the paper, work space, format and printer from it and refuses a file
// that holds a second one.
class TLabelManager : public TViewManager {
    VANTU_PERSISTENT(TLabelManager)
public:
    using TViewManager::TViewManager;
    void DefineProperties(TFiler& f) override {
        TViewManager::DefineProperties(f);
        discard(f, "Library");
        f.DefineProperty(
            "PaperWidth", [this](TReader& r) { PaperWidth = r.ReadInteger(); }, nullptr, false);
        f.DefineProperty(
            "PaperHeight", [this](TReader& r) { PaperHeight = r.ReadInteger(); }, nullptr, false);
    }
    QString DefaultFormat;
    QString DefaultPrinter;
    TLabelPoint WorkSpace;
    uint8_t PrintOutput = 0;
    int32_t PaperWidth = 0;
    int32_t PaperHeight = 0;
};

const filer::TClassInfo& TLabelManager::StaticClassInfo() {
    using namespace filer::published;
    using L = TLabelManager;
    static const filer::TClassInfo info = filer::TClassInfo::Of<L, TViewManager>(
        "TLabelManager",
        {String("DefaultFormat", &L::DefaultFormat), String("DefaultPrinter", &L::DefaultPrinter),
         Object("WorkSpace", &L::WorkSpace),
         Enumeration("PrintOutput", &L::PrintOutput, {"HorizontalOutput", "VerticalOutput"})});
    return info;
}

class TFigureManager : public TViewManager {
    VANTU_PERSISTENT(TFigureManager)
public:
    using TViewManager::TViewManager;
    void DefineProperties(TFiler& f) override {
        TViewManager::DefineProperties(f);
        defineSingle(f, "Radius_X", RadiusX);
        defineSingle(f, "Radius_Y", RadiusY);
    }
    std::unique_ptr<TGlyphData_Ge> CreateGlyphData(const TConversion& c) const override {
        std::unique_ptr<TGlyphData_Ge> g;
        // A rounded rectangle becomes a TRectData like a plain one, and an ellipse a TCercleData.
        // Values from 3 up, the bt names among them, throw and so refuse the whole label.
        if (FigureType == 0 || FigureType == 1)
            g = TRectData::CreateAt(X(c), Y(c));
        else if (FigureType == 2)
            g = TCercleData::CreateAt(X(c), Y(c));
        else
            throw EImport("The label holds a figure of an unknown type");
        g->SetDisabled(Disabled);
        g->SetWidth(W(c));
        g->Height = H(c);
        g->SetAngle(0);
        g->PenColor = Color;
        g->PenWidth = LineWidth;
        if (across()) {
            g->SetWidth(H(c));
            g->Height = W(c);
        }
        place(*g, c);
        // Style 0 clears the brush and 1 fills with the object's colour. Other values leave the
        // brush that CreateAt() gave.
        if (Style == 0) {
            g->BrushStyle = bsClear;
        } else if (Style == 1) {
            g->SetBrushColor(Color);
            g->BrushStyle = bsSolid;
        }
        return g;
    }
    uint8_t FigureType = 0;
    int32_t LineWidth = 0;
    double RadiusX = 0, RadiusY = 0;
    uint8_t Style = 0;
};

const filer::TClassInfo& TFigureManager::StaticClassInfo() {
    using namespace filer::published;
    using F = TFigureManager;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, TViewManager>(
        "TFigureManager",
        {pColor(), pDisabled(), pOrigin(), pRotation(), pSize(), pShowBoundsRect(),
         Enumeration("FigureType", &F::FigureType,
                     {"ftRectangle", "ftRoundRect", "ftEllipse", "ftNotDefine", "btRectangle",
                      "btRoundRect", "btEllipse"}),
         Integer("LineWidth", &F::LineWidth),
         Enumeration("Style", &F::Style,
                     {"fsTransparent", "fsOpaque", "fsNotDefine", "bsTransparent", "bsOpaque"})});
    return info;
}

class TLineManager : public TViewManager {
    VANTU_PERSISTENT(TLineManager)
public:
    using TViewManager::TViewManager;
    // The old line is one edge or one diagonal of its box. The switch picks the end point e for a
    // line starting at x, y, and dx, dy then shift the visual origin to the edge that is meant
    // under the given Rotation. Because of that shift, place() is not used here.
    std::unique_ptr<TGlyphData_Ge> CreateGlyphData(const TConversion& c) const override {
        const double x = X(c), y = Y(c);
        const double a = ownWidth(c);
        const double b = ownHeight(c);
        TDoublePoint e{x, y};
        double dx = 0, dy = 0;
        const int r = Rotation;
        switch (LineType) {
        case 0: // top
            e = (r == 0 || r == 2) ? TDoublePoint{x + a, y} : TDoublePoint{x, y + b};
            dy = r == 1 ? -a : r == 2 ? -b : 0;
            break;
        // Unturned, a box at 10, 20 with a = 30 and b = 8 gives the end 40, 20, so Width is 30 and
        // Height 0; dy = 8 then moves the line down to Y 28.
        case 1: // bottom
            e = (r == 0 || r == 2) ? TDoublePoint{x + a, y} : TDoublePoint{x, y + b};
            dy = r == 0 ? b : r == 3 ? a : 0;
            break;
        case 2: // left
            e = (r == 0 || r == 2) ? TDoublePoint{x, y + b} : TDoublePoint{x + a, y};
            dx = r == 2 ? -a : r == 3 ? -b : 0;
            break;
        case 3: // right
            e = (r == 0 || r == 2) ? TDoublePoint{x, y + b} : TDoublePoint{x + a, y};
            dx = r == 0 ? a : r == 1 ? b : 0;
            break;
        case 4: // north-west to south-east
            e = (r == 0 || r == 2) ? TDoublePoint{x + a, y + b} : TDoublePoint{x - a, y + b};
            dy = r == 1 ? -a : r == 3 ? a : 0;
            break;
        // This branch also takes a LineType above 5. Unturned, with x = 10 and a = 30, the end
        // lies at X -20 and dx moves the visual X origin to 40.
        default: // north-east to south-west
            e = (r == 0 || r == 2) ? TDoublePoint{x - a, y + b} : TDoublePoint{x + a, y + b};
            dx = r == 0 ? a : r == 2 ? -a : 0;
            break;
        }
        auto line = TLineData::CreateAt(x, y);
        line->PenColor = Color;
        line->PenWidth = LineWidth;
        // The size and end point describe the unturned line, so the angle is held at 0 while they
        // are written and gets its real value afterwards. fabs() is needed because a diagonal may
        // end to the left of its start.
        line->SetAngle(0);
        line->SetWidth(std::fabs(e.X - x));
        line->Height = std::fabs(e.Y - y);
        line->XEnd = e.X;
        line->YEnd = e.Y;
        line->SetAngle(90 * Rotation);
        line->MoveVisualXOrigin(x + dx);
        line->MoveVisualYOrigin(y + dy);
        // A label printed vertically turns its lines like every other object.
        if (c.Turn != 0)
            TurnIntoLabel(*line, c.Turn, c.LabelSize);
        return line;
    }
    uint8_t LineType = 0;
    int32_t LineWidth = 0;
};

const filer::TClassInfo& TLineManager::StaticClassInfo() {
    using namespace filer::published;
    using L = TLineManager;
    static const filer::TClassInfo info = filer::TClassInfo::Of<L, TViewManager>(
        "TLineManager", {pColor(), pDisabled(), pOrigin(), pRotation(), pSize(), pShowBoundsRect(),
                         Enumeration("LineType", &L::LineType,
                                     {"ltTopLine", "ltBottomLine", "ltLeftLine", "ltRightLine",
                                      "ltNWSELine", "ltNESWLine"}),
                         Integer("LineWidth", &L::LineWidth)});
    return info;
}

class TBitmapManager : public TViewManager {
    VANTU_PERSISTENT(TBitmapManager)
public:
    using TViewManager::TViewManager;
    std::unique_ptr<TGlyphData_Ge> CreateGlyphData(const TConversion& c) const override {
        auto p = TBitmapData::CreateAt(X(c), Y(c));
        p->SetDisabled(Disabled);
        p->AssignPathFileName(Bitmap);
        // The stored path is looked up without regard to letter case. If no file is found, a
        // placeholder of the seen size, rounded to whole pixels, is drawn.
        if (!QFileInfo(resolveCaseInsensitive(fromStoredPath(Bitmap))).isFile())
            p->DrawPlaceholder(RoundToInt(W(c)), RoundToInt(H(c)));
        p->ResetFromFile();
        // The natural size must be taken now, since SetWidth() and Height below replace it. A 200
        // by 100 picture with an own size of 100 by 100 gets the stretch 0.5 by 1.
        const double pw = p->Width, ph = p->Height;
        p->SetDisabled(Disabled);
        p->Proportional = false;
        p->ReverseVideo = ReverseVideo;
        p->Mirror = Mirror;
        const double w = ownWidth(c);
        const double h = ownHeight(c);
        // A picture without width or height keeps its stretch of 1.
        if (pw > 0 && ph > 0)
            p->SetStretchCoeffs({w / pw, h / ph});
        p->SetWidth(w);
        p->Height = h;
        p->DynamicsFieldName = Data.Name;
        place(*p, c);
        return p;
    }
    QString Bitmap;
    uint8_t ColorConversion = 0;
    bool Mirror = false;
    uint8_t PaintStyle = 0;
    uint8_t PaintResolution = 0;
};

const filer::TClassInfo& TBitmapManager::StaticClassInfo() {
    using namespace filer::published;
    using B = TBitmapManager;
    static const filer::TClassInfo info = filer::TClassInfo::Of<B, TViewManager>(
        "TBitmapManager", {pColor(), pData(), pDisabled(), pOrigin(), pReverseVideo(), pRotation(),
                           pShowBoundsRect(), pSize(), String("Bitmap", &B::Bitmap),
                           Enumeration("ColorConversion", &B::ColorConversion,
                                       {"Halftone_Mono", "Bayer_Mono", "Diffusion_Mono",
                                        "Octree_Color", "No_Dither"}),
                           Boolean("Mirror", &B::Mirror),
                           Enumeration("PaintStyle", &B::PaintStyle,
                                       {"Bitmap_Paint", "Stretch_Paint", "Trunc_Paint"}),
                           Enumeration("PaintResolution", &B::PaintResolution,
                                       {"Screen_Resolution", "Device_Resolution"})});
    return info;
}

class TTextManager : public TViewManager {
    VANTU_PERSISTENT(TTextManager)
public:
    using TViewManager::TViewManager;
    void DefineProperties(TFiler& f) override {
        TViewManager::DefineProperties(f);
        discard(f, "FontLib");
        discard(f, "FontCode");
        discard(f, "FontMagX");
        discard(f, "FontMagY");
        // HasTexte records that the property was present: an empty list of rows is accepted, while
        // a text without the property is refused.
        f.DefineProperty(
            "Texte",
            [this](TReader& r) {
                Texte = readStringList(r);
                HasTexte = true;
            },
            nullptr, false);
    }
    std::unique_ptr<TGlyphData_Ge> CreateGlyphData(const TConversion& c) const override {
        if (!HasTexte)
            throw EImport("A text of the label has no rows");
        auto t = TTextData::CreateAt(X(c), Y(c));
        t->SetAutosize(AutoSize);
        t->SetFitinWindow(AutoSize);
        t->SetDisabled(Disabled);
        t->SetWidth(ownWidth(c));
        t->Height = ownHeight(c);
        t->SetAngle(0);
        t->SetAngle(90 * Rotation);
        t->SetFontName(Font.Name);
        t->SetFontSize(Font.Size);
        t->SetFontStyle(Font.Style);
        t->RootVarField = 0;
        t->Lines.clear();
        t->SetBrushColor(OpaqueMode ? 0xFFFFFF : TransparentColor);
        for (const QString& row : Texte) {
            // A row gets StartCharCode in front, hence the extra 1. Rows "AB" and "CDE" add 3 and
            // 4, so RootVarField ends at 7, the total length of the stored rows.
            t->RootVarField += static_cast<int32_t>(row.size()) + 1;
            t->Lines.append(QChar(StartCharCode) + row);
        }
        // Maps the old left, centre and right to 1, 3 and 2. Numbers above 2 are held at 2, which
        // keeps the index inside the table.
        static const int32_t horizontal[] = {1, 3, 2};
        t->HAlign = horizontal[std::min<int>(TextAlign.Horizontal, 2)];
        t->VAlign = std::min<int>(TextAlign.Vertical, 2);
        place(*t, c);
        t->DynamicsFieldName = Data.Name;
        return t;
    }
    TManFont Font;
    TLvTextAlign TextAlign;
    bool OpaqueMode = false;
    bool WordBreak = false;
    QStringList Texte;
    bool HasTexte = false;
};

const filer::TClassInfo& TTextManager::StaticClassInfo() {
    using namespace filer::published;
    using T = TTextManager;
    static const filer::TClassInfo info = filer::TClassInfo::Of<T, TViewManager>(
        "TTextManager",
        {Boolean("AutoSize", &V::AutoSize), pColor(), pData(), pDisabled(), pMaxLength(), pOrigin(),
         pReverseVideo(), pRotation(), pShowBoundsRect(), pSize(), pText(),
         Object("Font", &T::Font), Object("TextAlign", &T::TextAlign),
         Boolean("OpaqueMode", &T::OpaqueMode), Boolean("WordBreak", &T::WordBreak)});
    return info;
}

// The height of a converted barcode: its bars, the guard bars of EAN and UPC, and room for the
// readable text at the size that fits its character cells.
double ComputeBarcodeHeight(bool ShowReadable, const TBarCodeData& Barcode) {
    const bool ean = Barcode.BarcodeType == bc_EAN13 || Barcode.BarcodeType == bc_EAN8 ||
                     Barcode.BarcodeType == bc_UPCE || Barcode.BarcodeType == bc_UPCA;
    const double g = ean ? Barcode.GuardHeight : 0;
    double d = 0;
    if (ShowReadable && Barcode.Symbology != nullptr) {
        TDoublePoint px{Barcode.Width, Barcode.Width};
        DotsToPixel(programState().PrinterResolution, Barcode.Width, px);
        ReadableTextLayout layout;
        Barcode.Symbology->LayoutReadableText(
            Barcode.Symbology->GetText(Barcode.BCText, Barcode.CheckDigit), layout,
            RoundToInt(px.X));
        const int32_t cell = std::max(layout[0], 0);
        const double ppi = ScreenPixelsPerInch();
        // Takes 1.4 cells as pixels and turns them into points: a cell of 10 at 96 pixels per inch
        // gives 14 * 72 / 96 = 10.5, rounded to 11.
        const int32_t points =
            static_cast<int32_t>(std::lround(RoundToInt(1.4 * cell) * 72.0 / ppi));
        const int32_t f = std::min(points, Barcode.GetFontSize());
        // The text height with a line spacing of 1.2. At 96 pixels per inch, f = 11 gives 17.6;
        // with g = 5, d is 12.6. The text shares the room of the guard bars, so the larger of the
        // two counts and not their sum.
        const double t = (ppi * f / 72.0) * 1.2;
        d = t > g ? t - g : 0;
    }
    return Barcode.BarHeight + g + d;
}

class TBarCodeManager : public TViewManager {
    VANTU_PERSISTENT(TBarCodeManager)
public:
    using TViewManager::TViewManager;
    void DefineProperties(TFiler& f) override {
        TViewManager::DefineProperties(f);
        defineSingle(f, "BarsHeight", BarsHeight);
    }
    std::unique_ptr<TGlyphData_Ge> CreateGlyphData(const TConversion& c) const override {
        // The order must match the Barcode names in the class table below. Numbers above 11 are
        // held at the last entry.
        static const TBarcodeEnum types[] = {bc_CODE128_Auto, bc_CODE128_Man, bc_EAN13, bc_EAN8,
                                             bc_UPCA,         bc_UPCE,        bc_ITF,   bc_CODE39,
                                             bc_CODE93,       bc_Codabar,     bc_NW7,   bc_MSI};
        auto b = std::make_unique<TBarCodeData>();
        b->SetDisabled(Disabled);
        b->XOrigin = X(c);
        b->YOrigin = Y(c);
        b->SetAngle(0);
        b->PenColor = Color;
        b->SetBrushColor(0xFFFFFF);
        b->CheckDigit = ckdNone;
        const TBarcodeEnum type = types[std::min<int>(Barcode, 11)];
        b->SetBarcodeType(type);
        switch (type) {
        case bc_CODE128_Auto:
        case bc_CODE128_Man:
            b->CheckDigit = ckdPseudo103;
            break;
        // ITF and Code 39 are the types where the stored CheckDigit decides. Elsewhere the type
        // alone fixes the kind, and EAN, UPC and MSI take modulo 10.
        case bc_ITF:
            b->CheckDigit = CheckDigit != 0 ? ckdModulo10 : ckdNone;
            break;
        case bc_CODE39:
            b->CheckDigit = CheckDigit != 0 ? ckdModulo43 : ckdNone;
            break;
        case bc_CODE93:
            b->CheckDigit = ckdModulo47;
            break;
        case bc_Codabar:
        case bc_NW7:
            b->CheckDigit = ckdNone;
            break;
        default:
            b->CheckDigit = ckdModulo10;
            break;
        }
        // The old ratio through the setters: the wide elements follow the narrow ones.
        b->Ratio.SetNarrowBar(Ratio.NarrowBar);
        b->Ratio.SetWideBar(Ratio.WideBar);
        b->Ratio.SetNarrowSpace(Ratio.NarrowSpace);
        b->Ratio.SetWideSpace(Ratio.WideSpace);
        b->Ratio.SetWideRatio(Ratio.WideRatio);
        b->Ratio.SetUseWideRatio(Ratio.UseWideRatio);
        b->Ratio.SetSpaceEqualsBar(Ratio.SpaceEqualsBar);
        // d serves for measuring. For types other than Code 128 the check digit is appended so
        // that the width covers it, while the barcode itself receives the plain Text.
        QString d = Text;
        if (type != bc_CODE128_Auto && type != bc_CODE128_Man)
            d += b->Symbology->GetCheckDigit(b->CheckDigit, d);
        // Filled after the ratio setters have run, so that the width rests on the file's ratio.
        // Old barcodes publish no Size, which is why the width is worked out here.
        TRatioRecord record;
        b->Ratio.FillRatioRecord(record);
        b->SetWidth(b->Symbology->GetRatioWidth(d, record));
        b->SetBarHeight(c.Scale * BarsHeight);
        b->SetBCText(Text);
        b->ShowReadableText = ShowReadable;
        b->SpaceEqualsBar = Ratio.SpaceEqualsBar;
        b->BarColor = Color;
        b->SetFontColor(Color);
        // Must follow the width, bar height, text and check digit, since ComputeBarcodeHeight()
        // reads them from the barcode.
        b->Height = ComputeBarcodeHeight(ShowReadable, *b);
        place(*b, c);
        b->DynamicsFieldName = Data.Name;
        return b;
    }
    uint8_t Barcode = 0;
    double BarsHeight = 0;
    int32_t CheckDigit = 0;
    TLvRatio Ratio;
    // Starts as true to agree with Default(1) in the class table: a file that does not mention the
    // property keeps the readable text.
    bool ShowReadable = true;
};

const filer::TClassInfo& TBarCodeManager::StaticClassInfo() {
    using namespace filer::published;
    using B = TBarCodeManager;
    static const filer::TClassInfo info = filer::TClassInfo::Of<B, TViewManager>(
        "TBarCodeManager", {pColor(), pData(), pDisabled(), pMaxLength(), pOrigin(), pRotation(),
                            pText(), pShowBoundsRect(),
                            Enumeration("Barcode", &B::Barcode,
                                        {"Code128", "Code128M", "EAN13", "EAN8", "UPCA", "UPCE",
                                         "ITF", "Code39", "Code93", "Codabar", "NW7", "MSI"}),
                            Integer("CheckDigit", &B::CheckDigit), Object("Ratio", &B::Ratio),
                            Boolean("ShowReadable", &B::ShowReadable).Default(1)});
    return info;
}

class TBarCode2DManager : public TViewManager {
    VANTU_PERSISTENT(TBarCode2DManager)
public:
    using TViewManager::TViewManager;
    void DefineProperties(TFiler& f) override {
        TViewManager::DefineProperties(f);
        f.DefineProperty(
            "Message", [this](TReader& r) { Message = readStringList(r).join("\r\n"); }, nullptr,
            false);
    }
    std::unique_ptr<TGlyphData_Ge> CreateGlyphData(const TConversion& c) const override {
        static const TBarcode2DEnum types[] = {bc2d_PDF417, bc2d_PDF417truncated, bc2d_DATAMATRIX,
                                               bc2d_CODE16K, bc2d_MAXICODE};
        const QString& p = Parameters.Proportion;
        // Compares with '0' to '9' directly, because QChar::isDigit() also accepts digits of other
        // scripts, for which subtracting '0' below would give a wrong number.
        auto digit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
        // The size test comes first, so a short or empty string is refused before its characters
        // are read. "3:2" passes, while "3:0" is refused because the second digit becomes the
        // divisor.
        if (p.size() < 3 || !digit(p[0]) || !digit(p[2]) || p[2] == QLatin1Char('0'))
            throw EImport("A two-dimensional barcode of the label has no valid proportion");
        auto b = std::make_unique<TBarcode2DData>();
        b->SetDisabled(Disabled);
        b->XOrigin = X(c);
        b->YOrigin = Y(c);
        b->SkipResize = false;
        b->SetBrushColor(0xFFFFFF);
        b->SetData(Message);
        const TBarcode2DEnum type = types[std::min<int>(Barcode2D, 4)];
        b->SetBarcodeType(type);
        b->SetRatio(double(p[0].unicode() - '0') / double(p[2].unicode() - '0'));
        b->SetECCLevel(static_cast<uint8_t>(Parameters.Security & 0xFF));
        b->SetSecurityLevel(Parameters.Security);
        b->SetColumns(0);
        b->SetRows(0);
        // MaxiCode is left without the module sizes from the file; the other types take both.
        if (type != bc2d_MAXICODE) {
            b->SetXModule(Parameters.XModule);
            b->SetYModule(Parameters.YModule);
        }
        b->LoadFromParams();
        place(*b, c);
        b->DynamicsFieldName = Data.Name;
        return b;
    }
    uint8_t Barcode2D = 0;
    TLvParameters Parameters;
    QString Message;
};

const filer::TClassInfo& TBarCode2DManager::StaticClassInfo() {
    using namespace filer::published;
    using B = TBarCode2DManager;
    static const filer::TClassInfo info = filer::TClassInfo::Of<B, TViewManager>(
        "TBarCode2DManager",
        {pData(), pDisabled(), pMaxLength(), pOrigin(), pRotation(), pText(),
         Enumeration("Barcode2D", &B::Barcode2D,
                     {"PDF417", "Truncated_PDF417", "Datamatrix", "Code16K", "MaxiCode"}),
         Object("Parameters", &B::Parameters)});
    return info;
}

// ---- Reading ----

namespace {
// The eight classes are known by name only while an old file is read.
class StreamClasses {
public:
    // The destructor takes the names out again however ReadLvStream() ends, exceptions included.
    // Nested types such as TLabelPoint are not listed, as they are read into members that already
    // exist.
    StreamClasses() {
        for (const filer::TClassInfo* c : classes())
            filer::RegisterClass(*c);
    }
    ~StreamClasses() {
        for (const filer::TClassInfo* c : classes())
            filer::UnRegisterClass(*c);
    }

private:
    // Both loops use this one list, so what is registered is also removed. A new component class
    // must be added here, or the reader will not know its name.
    static std::vector<const filer::TClassInfo*> classes() {
        return {&TLabelManager::StaticClassInfo(),  &TViewManager::StaticClassInfo(),
                &TFigureManager::StaticClassInfo(), &TBarCodeManager::StaticClassInfo(),
                &TBitmapManager::StaticClassInfo(), &TLineManager::StaticClassInfo(),
                &TTextManager::StaticClassInfo(),   &TBarCode2DManager::StaticClassInfo()};
    }
};

constexpr int kSignatureLength = 5; // "LVL02"
} // namespace

// Gives true when the header and the list after it were read to the end. On a failure List keeps
// the components read before it, so callers must not use List after false.
bool ReadLvStream(const QByteArray& Stream, TLvDataList& List) {
    StreamClasses registration;
    if (Stream.size() < kSignatureLength)
        return false;
    try {
        filer::TByteArraySource source(Stream, kSignatureLength);
        filer::TReader reader(source);
        List.push_back(reader.ReadRootComponent());
        reader.ReadListBegin();
        while (!reader.EndOfList())
            List.push_back(reader.ReadRootComponent());
        reader.ReadListEnd();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

TDoublePoint LookUpFormatSize(const QString& FormatName, const QString& FallbackName,
                              const QString& LibraryFile, double Scale) {
    ComPtr<IFormat_It> format;
    GetFormatIntf(format);
    if (!format)
        throw EImport("The label formats are not available");
    // The format named in the label is tried first, then the caller's format if that one cannot be
    // loaded.
    if (!format->LoadFormat(LibraryFile, FormatName))
        format->LoadFormat(LibraryFile, FallbackName);
    // Format sizes are in tenths of the unit that Scale converts: 1000 at 3.78 pixels per
    // millimetre gives 378 pixels.
    const TDoublePoint size{format->GetLabWidth() * Scale / 10,
                            format->GetLabHeight() * Scale / 10};
    format->FreeFormat();
    ReleaseFormatIntf(format);
    return size;
}

// Carries an object from the vertical layout, LabelSize.Y wide and LabelSize.X high, onto the
// label. Its position turns about the layout's centre q, and the sums at the end move that centre
// to the label's centre. For a label of 400 by 200, q is 100, 200; a corner at that point stays
// put in the turn and ends at 200, 100.
void TurnIntoLabel(TGlyphData_Ge& Object, int32_t Turn, const TDoublePoint& LabelSize) {
    const double wl = LabelSize.X, hl = LabelSize.Y;
    const TDoublePoint q{hl / 2, wl / 2};
    // Worked out before SetAngle(), because the visual origin belongs to the object at its old
    // angle.
    const TDoublePoint p =
        TransformPoint({Object.VisualXOrigin, Object.VisualYOrigin}, RotationAboutPoint(q, Turn));
    // The 270 is fixed and matches the one Turn the loader sets; with another Turn the object and
    // its position would turn by different amounts. An angle of 90 becomes 360 % 360 = 0.
    Object.SetAngle((Object.Angle + 270) % 360);
    Object.MoveVisualXOrigin(p.X + wl / 2 - hl / 2);
    Object.MoveVisualYOrigin(p.Y + hl / 2 - wl / 2);
}

} // namespace vantu::document::lorvan

namespace vantu::document {

// Returns false after showing a message, with the output arguments unchanged and the layer added
// here removed again. FormatName is also an input: on entry it names the format to fall back on.
bool LoadLvLabelFile(const QString& FileName, const QString& LibraryFile, TZCalqueList& Layers,
                     QString& FormatName, QString& PrinterName, TDoublePoint& Paper,
                     TDoublePoint& WorkSpace) {
    using namespace lorvan;
    const QString damaged =
        TranslateText(QStringLiteral("The label file \"")) + FileName +
        TranslateText(QStringLiteral("\" is damaged or incomplete and cannot be imported."));
    const auto refuse = [&](TCalque* layer, const QString& text) {
        if (layer != nullptr)
            Layers.Remove(layer);
        messages().messageBox(text, programState().ProductTitle, mtError, mbOK);
        return false;
    };
    TConversion c;
    c.Scale = ScreenPixelsPerInch() / 25.399;
    const QString fallback = FormatName;
    QFile file(resolveCaseInsensitive(fromStoredPath(FileName)));
    if (!file.open(QIODevice::ReadOnly))
        return refuse(nullptr, damaged);
    const QByteArray bytes = file.readAll();
    file.close();
    // The layer is added before parsing, so a refusal from here on must pass it to refuse(), or it
    // would stay in the document.
    TCalque* layer = Layers.GetItem(Layers.Add(std::make_unique<TCalque>()));

    TLvDataList list;
    if (!ReadLvStream(bytes, list) || list.empty())
        return refuse(layer, damaged);
    const auto* header = dynamic_cast<const TLabelManager*>(list.front().get());
    if (header == nullptr)
        return refuse(layer, damaged);
    // Every object is converted before any joins the document: all of the label or nothing.
    std::vector<std::unique_ptr<TGlyphData_Ge>> objects;
    try {
        if (header->PrintOutput == 1) {
            // The label size is needed for turning alone, so a horizontal label imports without
            // the format library.
            c.Turn = 270;
            try {
                c.LabelSize =
                    LookUpFormatSize(header->DefaultFormat, fallback, LibraryFile, c.Scale);
            } catch (const EImport&) {
                // Not a damaged file: the label is sound, the format library is what is missing.
                return refuse(layer, TranslateText(QStringLiteral("The label file \"")) + FileName +
                                         TranslateText(QStringLiteral(
                                             "\" is printed vertically and needs the label "
                                             "formats, which are not available.")));
            }
        }
        // Starts at 1 because element 0 is the header. A component of an unknown kind or a second
        // header refuses the file.
        for (size_t i = 1; i < list.size(); ++i) {
            const auto* v = dynamic_cast<const TViewManager*>(list[i].get());
            if (v == nullptr || dynamic_cast<const TLabelManager*>(v) != nullptr)
                return refuse(layer, damaged);
            // If a later object throws, those gathered so far are freed with the vector and the
            // layers hold none of them.
            objects.push_back(v->CreateGlyphData(c));
        }
    } catch (const std::exception&) {
        return refuse(layer, damaged);
    }
    // The outputs are written here, past the last refusal, so the caller's values survive a failed
    // import.
    FormatName = header->DefaultFormat;
    PrinterName = header->DefaultPrinter;
    Paper = {double(header->PaperWidth), double(header->PaperHeight)};
    WorkSpace = {header->WorkSpace.X, header->WorkSpace.Y};
    // The objects go to the layer at index 0 in file order, and their ownership is handed over.
    TCalque* first = Layers.GetItem(0);
    for (auto& g : objects)
        first->AddGlyphData(std::move(g));
    return true;
}

} // namespace vantu::document
