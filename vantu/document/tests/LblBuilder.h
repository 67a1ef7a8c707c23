#pragma once
// Old label files (".LBL") for the import tests and the fuzz seeds.

#include "platform/filer/Filer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantu::document::testing {

using filer::TWriter;

// Builds an old label file value by value, as its layout gives it.
class LblBuilder {
public:
    using Props = std::function<void(TWriter&)>;
    void header(const Props& props) { component("TLabelManager", props); }
    void beginObjects() { w.WriteListBegin(); }
    void object(const char* cls, const Props& props) { component(cls, props); }
    void endObjects() { w.WriteListEnd(); }
    QByteArray bytes() const { return QByteArray("LVL02") + w.Data(); }

    static void prop(TWriter& w, const char* name) { w.WriteStr(QString::fromLatin1(name)); }
    static void single(TWriter& w, const char* name, float v) {
        prop(w, name);
        w.WriteSingle(v);
    }
    static void integer(TWriter& w, const char* name, int64_t v) {
        prop(w, name);
        w.WriteInteger(v);
    }
    static void ident(TWriter& w, const char* name, const char* v) {
        prop(w, name);
        w.WriteIdent(QString::fromLatin1(v));
    }
    static void string(TWriter& w, const char* name, const QString& v) {
        prop(w, name);
        w.WriteString(v);
    }
    static void boolean(TWriter& w, const char* name, bool v) {
        prop(w, name);
        w.WriteBoolean(v);
    }
    static void strings(TWriter& w, const char* name, const QStringList& v) {
        prop(w, name);
        w.WriteListBegin();
        for (const QString& s : v)
            w.WriteString(s);
        w.WriteListEnd();
    }
    static void origin(TWriter& w, float x, float y) {
        single(w, "Origin.X", x);
        single(w, "Origin.Y", y);
    }
    static void place(TWriter& w, float x, float y, float width, float height) {
        single(w, "Origin.X", x);
        single(w, "Origin.Y", y);
        single(w, "Size.X", width);
        single(w, "Size.Y", height);
    }

private:
    void component(const char* cls, const Props& props) {
        w.WriteSignature();
        w.WriteStr(QString::fromLatin1(cls));
        w.WriteStr(QString());
        integer(w, "Id", 7);
        props(w);
        w.WriteListEnd();
        w.WriteListEnd();
    }
    TWriter w;
};

inline void standardHeader(LblBuilder& b, const char* output = "HorizontalOutput") {
    b.header([output](TWriter& w) {
        LblBuilder::string(w, "DefaultFormat", "Etiq 100x50");
        LblBuilder::string(w, "DefaultPrinter", "Zebra S4M");
        LblBuilder::single(w, "WorkSpace.X", 120.5f);
        LblBuilder::single(w, "WorkSpace.Y", 80);
        LblBuilder::ident(w, "PrintOutput", output);
        LblBuilder::string(w, "Library", "labels.fmt");
        LblBuilder::integer(w, "PaperWidth", 2100);
        LblBuilder::integer(w, "PaperHeight", 2970);
    });
}

inline QByteArray fullLabel(const QString& pictureFile) {
    LblBuilder b;
    standardHeader(b);
    b.beginObjects();
    b.object("TLineManager", [](TWriter& w) {
        LblBuilder::integer(w, "Color", 255);
        LblBuilder::place(w, 10, 20, 30, 0);
        LblBuilder::ident(w, "LineType", "ltTopLine");
        LblBuilder::integer(w, "LineWidth", 2);
    });
    b.object("TFigureManager", [](TWriter& w) {
        LblBuilder::integer(w, "Color", 0x00FF00);
        LblBuilder::place(w, 10, 20, 30, 10);
        LblBuilder::ident(w, "Rotation", "Rot_90");
        LblBuilder::ident(w, "FigureType", "ftRoundRect");
        LblBuilder::integer(w, "LineWidth", 1);
        LblBuilder::single(w, "Radius_X", 2);
        LblBuilder::ident(w, "Style", "fsOpaque");
    });
    b.object("TTextManager", [](TWriter& w) {
        LblBuilder::boolean(w, "AutoSize", true);
        LblBuilder::string(w, "Data.Name", "Customer");
        LblBuilder::place(w, 5, 6, 40, 8);
        LblBuilder::string(w, "Font.Name", "Arial");
        LblBuilder::integer(w, "Font.Size", 12);
        LblBuilder::prop(w, "Font.Style");
        w.WriteSet({"fsBold"});
        LblBuilder::ident(w, "TextAlign.Horizontal", "taCenter");
        LblBuilder::ident(w, "TextAlign.Vertical", "taBottom");
        LblBuilder::boolean(w, "OpaqueMode", true);
        LblBuilder::string(w, "FontLib", "LIB");
        LblBuilder::integer(w, "FontCode", 3);
        LblBuilder::string(w, "FontMagX", "1");
        LblBuilder::strings(w, "Texte", {"Hello", "World"});
    });
    b.object("TBarCodeManager", [](TWriter& w) {
        LblBuilder::string(w, "Data.Name", "Ean");
        LblBuilder::origin(w, 15, 25);
        LblBuilder::string(w, "Text", "300254030013");
        LblBuilder::ident(w, "Barcode", "EAN13");
        LblBuilder::single(w, "BarsHeight", 10);
        LblBuilder::integer(w, "CheckDigit", 1);
        LblBuilder::integer(w, "Ratio.NarrowBar", 2);
        LblBuilder::integer(w, "Ratio.WideBar", 5);
        LblBuilder::integer(w, "Ratio.WideRatio", 3);
        LblBuilder::boolean(w, "Ratio.UseWideRatio", true);
        LblBuilder::boolean(w, "Ratio.SpaceEqualsBar", false);
    });
    b.object("TBitmapManager", [&](TWriter& w) {
        LblBuilder::place(w, 1, 2, 20, 10);
        LblBuilder::string(w, "Bitmap", pictureFile);
        LblBuilder::boolean(w, "Mirror", true);
        LblBuilder::ident(w, "PaintStyle", "Stretch_Paint");
    });
    b.object("TBarCode2DManager", [](TWriter& w) {
        LblBuilder::origin(w, 50, 5);
        LblBuilder::ident(w, "Barcode2D", "PDF417");
        LblBuilder::integer(w, "Parameters.XModule", 3);
        LblBuilder::integer(w, "Parameters.YModule", 9);
        LblBuilder::integer(w, "Parameters.Security", 2);
        LblBuilder::string(w, "Parameters.Proportion", "1:2");
        LblBuilder::strings(w, "Message", {"Line1", "Line2"});
    });
    b.endObjects();
    return b.bytes();
}

} // namespace vantu::document::testing
