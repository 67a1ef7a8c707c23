/*
 * Holds the accessors that move texts, pairs and rectangles in and out of the element holders, and
 * the factories through which the six element classes can be created by identifier. Registration
 * builds the factories on its first run and enters each in the local class table; revoking works
 * from the identifiers alone.
 */
#include "vantu/automation/PrintElements.h"

#include "platform/com/ComServer.h"

namespace vantu::automation {

void TFieldHeader_Imp::SetName(const QString& Value) {
    m_in.Name = Value;
}

void TFieldHeader_Imp::SetOrigin(int32_t X, int32_t Y) {
    m_in.OriginX = X;
    m_in.OriginY = Y;
}

void TFieldHeader_Imp::SetBounds(const QRect& Value) {
    // The far edges are stored as position plus size, not as QRect::right() and bottom(), which
    // lie one less. A rectangle at x 10 with width 5 is kept as 10 and 15, and GetBounds subtracts
    // to return width 5 again.
    m_in.Left = Value.x();
    m_in.Top = Value.y();
    m_in.Right = Value.x() + Value.width();
    m_in.Bottom = Value.y() + Value.height();
}

QString TFieldHeader_Imp::GetName() {
    return m_in.Name;
}

QRect TFieldHeader_Imp::GetBounds() {
    return QRect(m_in.Left, m_in.Top, m_in.Right - m_in.Left, m_in.Bottom - m_in.Top);
}

void TPrintText_Imp::SetText(const QString& Value) {
    m_in.Text = Value;
}

void TPrintText_Imp::SetFontSize(int32_t A, int32_t B) {
    m_in.FontSizeA = A;
    m_in.FontSizeB = B;
}

void TPrintText_Imp::SetFontName(const QString& Value) {
    m_in.FontName = Value;
}

QString TPrintText_Imp::GetText() {
    return m_in.Text;
}

void TPrintText_Imp::GetFontSize(int32_t& A, int32_t& B) {
    A = m_in.FontSizeA;
    B = m_in.FontSizeB;
}

QString TPrintText_Imp::GetFontName() {
    return m_in.FontName;
}

void TPrintBarCode_Imp::SetData(const QString& Value) {
    m_in.Data = Value;
}

QString TPrintBarCode_Imp::GetData() {
    return m_in.Data;
}

void TPrintLine_Imp::SetEndPoint(int32_t X, int32_t Y) {
    m_in.EndX = X;
    m_in.EndY = Y;
}

void TPrintBox_Imp::SetCorner(int32_t X, int32_t Y) {
    m_in.CornerX = X;
    m_in.CornerY = Y;
}

void TPrintBox_Imp::SetRadii(int32_t X, int32_t Y) {
    m_in.RadiusX = X;
    m_in.RadiusY = Y;
}

namespace {

struct TElementClasses {
    TComObjectFactory<TFieldHeader_Imp> Header{CLASS_FieldHeader, "FieldHeader_It",
                                               "FieldHeader_It"};
    TComObjectFactory<TPrintText_Imp> Text{CLASS_PrintText, "PrintText_It", "PrintText_It"};
    TComObjectFactory<TPrintBarCode_Imp> BarCode{CLASS_PrintBarCode, "PrintBarCode_It",
                                                 "PrintBarCode_It"};
    TComObjectFactory<TPrintLine_Imp> Line{CLASS_PrintLine, "PrintLine_It", "PrintLine_It"};
    TComObjectFactory<TPrintBox_Imp> Box{CLASS_PrintBox, "PrintBox_It", "PrintBox_It"};
    TComObjectFactory<TPrintBitmap_Imp> Bitmap{CLASS_PrintBitmap, "PrintBitmap_It",
                                               "PrintBitmap_It"};
};

const TElementClasses& elementClasses() {
    // Built on the first call and kept until the program exits, so that the entries handed to the
    // class table keep their addresses throughout the run.
    static const TElementClasses classes;
    return classes;
}

} // namespace

void RegisterPrintElementClasses() {
    const TElementClasses& c = elementClasses();
    // The factories are different template types; the casts to their common base give the braced
    // list the single element type that the loop needs.
    for (const TComFactoryEntry* entry : {static_cast<const TComFactoryEntry*>(&c.Header),
                                          static_cast<const TComFactoryEntry*>(&c.Text),
                                          static_cast<const TComFactoryEntry*>(&c.BarCode),
                                          static_cast<const TComFactoryEntry*>(&c.Line),
                                          static_cast<const TComFactoryEntry*>(&c.Box),
                                          static_cast<const TComFactoryEntry*>(&c.Bitmap)})
        RegisterLocalClass(*entry);
}

void RevokePrintElementClasses() {
    // This list must match the one in RegisterPrintElementClasses: a class added only there would
    // not be taken out here. Going by identifier also avoids building the factories just to revoke
    // them.
    for (const TGUID& id : {CLASS_FieldHeader, CLASS_PrintText, CLASS_PrintBarCode, CLASS_PrintLine,
                            CLASS_PrintBox, CLASS_PrintBitmap})
        RevokeLocalClass(id);
}

} // namespace vantu::automation
