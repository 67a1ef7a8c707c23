/*
 * Supplies the canvas part of a printer component once, as a base class that reaches its own
 * Derived by static_cast and so needs no virtual calls for tools() and Worker(). Most setters only
 * store a value, which takes effect when the canvas tools are next read. Drawing and measuring
 * calls go to the worker through guarded() or answer(), which name the method for the log.
 * SetBrushColor and SetClipRect go to the worker directly, without that guard.
 */
#pragma once

#include "platform/numeric/Rounding.h"
#include "printengine/CanvasTools.h"
#include "printengine/ComGuards.h"

#include <QPicture>

// What the printer objects that draw on a canvas (the Windows printer, the preview) do alike:
// font, pen and brush settings go into the worker's canvas tools, and drawing goes to the
// worker, its failures logged. Base is the component class; Derived gives tools(), Worker()
// and its TGuardPlace Place.
namespace vantu::printengine {

// Derived must inherit from this template with itself as the second argument, or the casts below
// are invalid. Its tools() and Worker() must be accessible from here, and Place must be static
// because guarded() and answer() are.
template <class Base, class Derived> class TCanvasOperations : public Base {
public:
    void SetFontName(const QString& Name) override { canvasTools().FontName = Name; }
    void SetFontStyle(uint8_t Style) override { canvasTools().FontStyle = Style; }
    void SetFontColor(uint32_t Color) override { canvasTools().FontColor = Color; }
    void SetFontSize(int32_t Size) override { canvasTools().FontSize = Size; }
    void SetFontAngle(int32_t Angle) override { canvasTools().FontAngle = Angle; }
    void SetFontCharset(uint8_t Charset) override { canvasTools().FontCharset = Charset; }
    void SetFontWidthScale(double Scale) override { canvasTools().FontWidthScale = Scale; }
    void SetBrushStyle(uint8_t Style) override { canvasTools().BrushStyle = Style; }
    void SetPenStyle(uint8_t Style) override { canvasTools().PenStyle = Style; }
    void SetPenColor(uint32_t Color) override { canvasTools().PenColor = Color; }
    void SetPenMode(uint8_t Mode) override { canvasTools().PenMode = Mode; }
    void SetPenWidth(int32_t Width) override { canvasTools().PenWidth = Width; }
    // Does more than store: it also sets colour, line ends, joins and dashes. A later SetPenStyle
    // changes the style code alone and leaves the ends, joins and dashes as they were.
    void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush, uint32_t Count,
                       const uint32_t* Styles) override {
        canvasTools().SetPenPattern(Style, Width, Brush, Count, Styles);
    }
    void SetCopyMode(int32_t Mode) override { canvasTools().CopyMode = Mode; }
    // Scalable fonts only: the standard sizes and the four styles.
    void GetFontSizes(const QString&, QStringList& Strings, bool) override {
        // Replaces what the list held; the font name plays no part.
        Strings = standardFontSizes();
    }
    void GetFontStyles(const QString&, QStringList& Strings) override {
        Strings = scalableFontStyles();
    }
    // The current font size / 6 + 4, rounded.
    int32_t GetTextOffset(const QString&) override {
        // Size 12 gives 2 + 4 = 6, and size 10 gives 5.67, rounded to 6.
        return static_cast<int32_t>(RoundHalfEven(canvasTools().FontSize / 6.0 + 4));
    }

    // The one brush setting that isn't stored here: the worker gets the colour itself.
    void SetBrushColor(uint32_t Color) override { worker().SetBrushColor(Color); }
    void SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override {
        worker().SetClipRect(X1, Y1, X2, Y2);
    }
    void SetLabelRegion(double X1, double Y1, double X2, double Y2, double CornerWidth,
                        double CornerHeight) override {
        // The lambda captures by reference, so the work has to run before this call returns and
        // must not be kept for later.
        guarded("SetLabelRegion",
                [&] { worker().SetLabelRegion(X1, Y1, X2, Y2, CornerWidth, CornerHeight); });
    }
    void Polygon(const QPolygon& Points) override {
        guarded("Polygon", [&] { worker().Polygon(Points); });
    }
    void Polyline(const QPolygon& Points) override {
        guarded("Polyline", [&] { worker().Polyline(Points); });
    }
    void Draw(int32_t X, int32_t Y, const QImage& Picture) override {
        guarded("Draw", [&] { worker().Draw(X, Y, Picture); });
    }
    // The rectangle's right and bottom edges lie outside it, as the system counts them.
    void StretchDraw(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                     const QImage& Graphic) override {
        guarded("StretchDraw", [&] { worker().StretchDraw(rect(X1, Y1, X2, Y2), Graphic); });
    }
    int32_t PlayMetafile(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                         const QPicture& Metafile) override {
        // A failure answers 0, which a caller can't tell from a real 0; the log is where the
        // difference shows. The text measures below do the same.
        return answer("PlayMetafile", 0,
                      [&] { return worker().PlayMetafile(rect(X1, Y1, X2, Y2), Metafile); });
    }
    // Takes ready QRects and passes them on unchanged; the edge correction of rect() applies only
    // to calls that come with four coordinates.
    void CopyRect(const QRect& Dest, const QRect& Source) override {
        guarded("CopyRect", [&] { worker().CopyRect(Dest, Source); });
    }
    void FillRect(const QRect& Rect) override {
        guarded("FillRect", [&] { worker().FillRect(Rect); });
    }
    void ExtTextOut(int32_t X, int32_t Y, const QString& Text) override {
        guarded("ExtTextOut", [&] { worker().ExtTextOut(X, Y, Text); });
    }
    void TextOutW(int32_t X, int32_t Y, const QString& Text) override {
        guarded("TextOutW", [&] { worker().TextOutW(X, Y, Text); });
    }
    int32_t TextHeight(const QString& Text) override {
        return answer("TextHeight", 0, [&] { return worker().TextHeight(Text); });
    }
    int32_t TextWidth(const QString& Text) override {
        return answer("TextWidth", 0, [&] { return worker().TextWidth(Text); });
    }
    int32_t GetTextDescent(const QString& Text) override {
        return answer("GetTextDescent", 0, [&] { return worker().GetTextDescent(Text); });
    }

protected:
    // Work, its failure logged.
    template <class Work> static void guarded(const char* Method, Work work) {
        runOrLog(Derived::Place, Method, work);
    }
    // Work's answer, or Failed when it raised.
    template <class T, class Work> static T answer(const char* Method, T Failed, Work work) {
        // T is deduced from Failed, so the type of that argument decides the type returned.
        return answerOrLog(Derived::Place, Method, Failed, work);
    }

private:
    static QRect rect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
        // QRect counts its bottom-right point as inside, hence the minus 1: corners (10, 10) and
        // (20, 15) give a rectangle 10 wide and 5 high. Equal corners give an empty one.
        return QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
    }
    // Called inside the guarded lambdas, so a failure to get the worker is handled like a failure
    // of the drawing itself.
    auto& worker() { return static_cast<Derived*>(this)->Worker(); }
    TCanvasTools& canvasTools() { return static_cast<Derived*>(this)->tools(); }
};

} // namespace vantu::printengine
