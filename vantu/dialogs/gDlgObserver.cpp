/*
 * Carries values between label objects and the fields their property dialogs edit. Init, in the
 * header, saves a copy and runs ReadFrom, which fills the fields; Commit runs WriteTo, and Restore
 * goes back to the saved state. Each WriteTo runs the shared base version, which clears the change
 * flags and calls the virtual ApplyWidth, ApplyHeight and ApplyPosition steps, then adds the
 * fields of its kind and notifies. Fields wait for WriteTo, but the angle and position setters
 * mark the edited object's change code at once, and a linear barcode's symbology is applied to the
 * object immediately.
 */
#include "vantu/dialogs/gDlgObserver.h"

#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "vantu/document/gFont.h"
#include "vantu/document/gGS1AI.h"

namespace vantu::dialogs {

using namespace vantu::document;

// The limits lie halfway between the right angles and each belongs to the upper one: 44 gives 0,
// 45 gives 90, 314 gives 270. From 315 up the result is 0, with no reduction by full turns, so 450
// gives 0 and not 90.
int32_t SnapAngle(int32_t A) {
    if (A < 45)
        return 0;
    if (A < 135)
        return 90;
    if (A < 225)
        return 180;
    if (A < 315)
        return 270;
    return 0;
}

// ---- base ----

void TDlgObserver_Ge::SetAngle(int32_t A) {
    // The mark goes on the edited object from GetData(), even when ReadFrom is reading the saved
    // copy. The unsnapped angle is what gets compared; the field then holds the snapped one.
    if (A != Angle) {
        GetData().ChangeKind = kDialogChangeKind;
        GetData().ChangeCode = ccRotated;
    }
    Angle = SnapAngle(A);
}

namespace {
// A move after a rotation is both; any other move is a move.
void markMoved(TGlyphData_Ge& D) {
    // Once both are recorded, a further move must not reduce the code to a plain move. Starting
    // from 26 the first move gives 27, and later moves leave it at 27.
    if (D.ChangeCode == ccRotatedMoved)
        return;
    if (D.ChangeCode == ccRotated) {
        D.ChangeKind = kDialogChangeKind;
        D.ChangeCode = ccRotatedMoved;
    } else {
        D.ChangeCode = ccMoved;
    }
}
} // namespace

void TDlgObserver_Ge::SetVisualX(double X) {
    // The comparison needs the old value, so it has to come before the assignment; setting the
    // same position again leaves the change code alone.
    if (X != VisualX)
        markMoved(GetData());
    VisualX = X;
}

void TDlgObserver_Ge::SetVisualY(double Y) {
    if (Y != VisualY)
        markMoved(GetData());
    VisualY = Y;
}

// The anchors hold the position of the previous computation, and X and Y the present one, so a
// move made in between can be told apart. The result becomes the new anchor for the next turn.
// Angle, VisualX and VisualY are not touched here; the caller has to take over the returned point.
TDoublePoint TDlgObserver_Ge::ComputeRotatedPosition(TGlyphData_Ge& Data, int32_t A, double X,
                                                     double Y, double W, double H) {
    TDoublePoint P;
    Data.ComputeRotatedPoint(SnapAngle(A), P, X, Y, AnchorX, AnchorY, W, H);
    AnchorX = P.X;
    AnchorY = P.Y;
    return P;
}

void TDlgObserver_Ge::ReadFrom(TGlyphData_Ge& Data) {
    Disabled = Data.Disabled;
    Width = Data.Width;
    Height = Data.Height;
    // The angle is read before the position because markMoved looks for ccRotated: a fresh
    // observer on an object at 90 degrees, away from the origin, marks 26 and then 27. In the
    // other order the rotation would overwrite the move.
    SetAngle(Data.Angle);
    SetVisualY(Data.VisualYOrigin);
    SetVisualX(Data.VisualXOrigin);
    // No move is pending right after a read, so the anchors start at the position just read.
    AnchorX = VisualX;
    AnchorY = VisualY;
    PenColor = Data.PenColor;
    PenStyle = Data.PenStyle;
    PenWidth = Data.PenWidth;
    BrushColor = Data.BrushColor;
    Name = Data.DataName;
    Transparent = Data.Transparent;
}

void TDlgObserver_Ge::ApplyWidth(TGlyphData_Ge& Data) {
    // Writing only on a difference keeps cfSize for real size changes and spares the setter call
    // otherwise.
    if (Data.Width != Width) {
        Data.SetWidth(Width);
        Data.ChangedProperties |= cfSize;
    }
}

void TDlgObserver_Ge::ApplyHeight(TGlyphData_Ge& Data) {
    if (Data.Height != Height) {
        Data.SetHeight(Height);
        Data.ChangedProperties |= cfSize;
    }
}

void TDlgObserver_Ge::ApplyPosition(TGlyphData_Ge& Data) {
    // Each axis is tested by itself, so a purely horizontal move does not call the vertical
    // setter. The anchors follow in either case, since the position is now the applied one.
    if (Data.VisualYOrigin != VisualY) {
        Data.MoveVisualYOrigin(VisualY);
        Data.ChangedProperties |= cfPosition;
    }
    if (Data.VisualXOrigin != VisualX) {
        Data.MoveVisualXOrigin(VisualX);
        Data.ChangedProperties |= cfPosition;
    }
    AnchorX = VisualX;
    AnchorY = VisualY;
}

void TDlgObserver_Ge::WriteTo(TGlyphData_Ge& Data) {
    Data.SetDisabled(Disabled);
    Data.DataName = Name;
    // Flags from an earlier write are dropped here, so a derived WriteTo has to add its own flags
    // after calling this one. The name and the disabled state are written without a flag.
    Data.ChangedProperties = 0;
    ApplyWidth(Data);
    ApplyHeight(Data);
    if (Data.Angle != Angle) {
        Data.SetAngle(Angle);
        Data.ChangedProperties |= cfAngle;
    }
    // Position comes after size and angle, so the comparison sees the origin as those setters left
    // it, and the observer's position is the one that stands.
    ApplyPosition(Data);
    if (Data.PenColor != PenColor) {
        Data.PenColor = PenColor;
        Data.ChangedProperties |= cfPen;
    }
    if (Data.PenStyle != PenStyle) {
        Data.PenStyle = PenStyle;
        Data.ChangedProperties |= cfPen;
    }
    if (Data.PenWidth != PenWidth) {
        Data.PenWidth = PenWidth;
        Data.ChangedProperties |= cfPen;
    }
    if (Data.BrushColor != BrushColor) {
        Data.SetBrushColor(BrushColor);
        Data.ChangedProperties |= cfBrush;
    }
}

// ---- line, rectangle, ellipse ----

void TDlgLineObs::WriteTo(TGlyphData_Ge& D) {
    // The base version does not notify, so that each kind can do it once its own fields are in the
    // object too.
    TDlgObserver_Ge::WriteTo(D);
    D.Notify();
}

void TDlgLineObs::Restore() {
    if (Data->Locked)
        return;
    // This also puts the opening values back into the observer's own fields, which the shared
    // Restore of the other kinds leaves as edited.
    ReadFrom(*Copy);
    WriteTo(*Data);
}

void TDlgRectObs::ReadFrom(TGlyphData_Ge& D) {
    TDlgObserver_Ge::ReadFrom(D);
    const auto& r = static_cast<const TRectData&>(D);
    RadiusX = r.RadiusX;
    RadiusY = r.RadiusY;
}

void TDlgRectObs::WriteTo(TGlyphData_Ge& D) {
    TDlgObserver_Ge::WriteTo(D);
    auto& r = static_cast<TRectData&>(D);
    // The radii have no change flag and are written every time; they must be in place before
    // Notify. The casts here rely on the observer being handed rectangle data only.
    r.RadiusX = RadiusX;
    r.RadiusY = RadiusY;
    D.Notify();
}

void TDlgCercleObs::ReadFrom(TGlyphData_Ge& D) {
    TDlgObserver_Ge::ReadFrom(D);
    const auto& c = static_cast<const TCercleData&>(D);
    Proportional = c.Proportional;
    Ratio = c.Ratio;
}

void TDlgCercleObs::WriteTo(TGlyphData_Ge& D) {
    TDlgObserver_Ge::WriteTo(D);
    static_cast<TCercleData&>(D).Proportional = Proportional;
    D.Notify();
}

// ---- picture ----

void TDlgImgObs::ReadFrom(TGlyphData_Ge& D) {
    TDlgObserver_Ge::ReadFrom(D);
    const auto& b = static_cast<const TBitmapData&>(D);
    FileName = b.PathFileName;
    // Both names start equal; WriteTo takes a difference between them as the sign that the user
    // picked another picture.
    OriginalFileName = FileName;
    DynamicsFieldName = b.DynamicsFieldName;
    ReverseVideo = b.ReverseVideo;
    Mirror = b.Mirror;
    Proportional = b.Proportional;
    Ratio = b.Ratio;
    InitialWidth = b.InitialWidth;
    InitialHeight = b.InitialHeight;
    RealSize = b.RealSize;
    UseDefault = b.UseDefault;
    Acquire = b.Acquire;
}

void TDlgImgObs::writeCommon(TGlyphData_Ge& D) {
    TDlgObserver_Ge::WriteTo(D);
}

void TDlgImgObs::WriteTo(TGlyphData_Ge& D) {
    auto& b = static_cast<TBitmapData&>(D);
    // The file is looked for only when the name changed, so an object whose picture file has since
    // gone can still have its other properties edited.
    const bool newFile = FileName != OriginalFileName;
    // Said before anything is written, and the dialog stays open: the object keeps its
    // picture, and its name and kind with it.
    if (newFile && !PictureFileExists(FileName))
        throw EVantuError(
            "EFOpenError",
            (TranslateText(QStringLiteral("File not found :")) + FileName).toStdString());
    D.ChangeDetail = 1;
    writeCommon(D);
    // The common part has just given the data the observer's size, so the coefficients stay
    // as they were for a size other than 0.
    TDoublePoint k;
    // A zero width or height would make the division invalid, so that axis gets the coefficient 1.
    k.X = b.Width != 0 ? std::abs(Width) / std::abs(b.Width) * b.StretchCoeffX : 1;
    k.Y = b.Height != 0 ? std::abs(Height) / std::abs(b.Height) * b.StretchCoeffY : 1;
    b.SetStretchCoeffs(k);
    // The common part runs again so that a size, angle or position altered by setting the
    // coefficients returns to the observer's values.
    writeCommon(D);
    if (newFile) {
        D.ChangeCode = ccPictureFile;
        b.SetPathFileName(FileName);
    }
    b.ReverseVideo = ReverseVideo;
    b.Mirror = Mirror;
    b.RealSize = RealSize;
    b.Acquire = Acquire;
    // With a new file these four keep what SetPathFileName left in the object. The observer still
    // holds the values of the previous picture, and writing them would put the old initial size on
    // the new one.
    if (!newFile) {
        b.DynamicsFieldName = DynamicsFieldName;
        b.Proportional = Proportional;
        b.InitialWidth = InitialWidth;
        b.InitialHeight = InitialHeight;
    }
    b.UseDefault = UseDefault;
    b.PictureChanged = true;
    D.Notify();
}

void TDlgImgObs::SaveCopy() {
    // The values are matched to TKept by position, so this list and the members of that struct
    // must stay in the same order.
    TDlgKindObs::SaveCopy();
    m_kept = {Data->MirrorHV,     Data->UseDefault, Data->FileMissing, Data->NbPixel,
              Data->DitherMethod, Data->XOrigin,    Data->YOrigin};
}

void TDlgImgObs::Restore() {
    if (Data->Locked)
        return;
    // The copy taken at the opening, picture included: loading its file again would give the
    // picture at its natural size, unturned and uncropped, or keep a previewed picture when
    // the file has gone since.
    Data->AssignProperties(*Copy);
    // These must follow AssignProperties, because the copy does not carry them, or carries the
    // origin only in rounded form.
    Data->MirrorHV = m_kept.MirrorHV;
    Data->UseDefault = m_kept.UseDefault;
    Data->FileMissing = m_kept.FileMissing;
    Data->NbPixel = m_kept.NbPixel;
    Data->DitherMethod = m_kept.DitherMethod;
    Data->XOrigin = m_kept.XOrigin;
    Data->YOrigin = m_kept.YOrigin;
    Data->ChangeCode = ccPictureFile;
    Data->Notify();
}

// ---- text ----

void TDlgTextObs::ReadFrom(TGlyphData_Ge& D) {
    TDlgObserver_Ge::ReadFrom(D);
    const auto& t = static_cast<const TTextData&>(D);
    CharSpacing = t.CharSpacing;
    HorizontalAlignment = static_cast<uint8_t>(t.HAlign);
    VerticalAlignment = static_cast<uint8_t>(t.VAlign);
    DynamicsFieldName = t.DynamicsFieldName;
    Autosize = t.Autosize;
    FitinWindow = t.FitinWindow;
    FontName = t.FontName;
    FontSize = t.FontSize;
    FontColor = t.FontColor;
    Charset = t.Charset;
    FontStyle = t.FontStyle;
    // The order of this array is the meaning of the Mixed indexes: WriteTo and the font text
    // methods use the same numbers, 0 for the name through 7 for strike-out.
    const bool mixed[8] = {t.MixedName, t.MixedColor,  t.MixedSize,      t.MixedCharset,
                           t.MixedBold, t.MixedItalic, t.MixedUnderline, t.MixedStrikeOut};
    std::copy(std::begin(mixed), std::end(mixed), Mixed);
    UseDefault = t.UseDefault;
}

void TDlgTextObs::WriteTo(TGlyphData_Ge& D) {
    TDlgObserver_Ge::WriteTo(D);
    auto& t = static_cast<TTextData&>(D);
    t.SetCharSpacing(CharSpacing);
    t.HAlign = HorizontalAlignment;
    t.VAlign = VerticalAlignment;
    t.DynamicsFieldName = DynamicsFieldName;
    t.SetAutosize(Autosize);
    t.SetFitinWindow(FitinWindow);
    t.SetFontName(FontName);
    t.SetFontSize(FontSize);
    t.SetFontColor(FontColor);
    t.SetCharset(Charset);
    t.SetFontStyle(FontStyle);
    // The flags are written after the font setters, so the observer's view of what is mixed is
    // what remains, whatever the setters do.
    t.MixedName = Mixed[0];
    t.MixedColor = Mixed[1];
    t.MixedSize = Mixed[2];
    t.MixedCharset = Mixed[3];
    t.MixedBold = Mixed[4];
    t.MixedItalic = Mixed[5];
    t.MixedUnderline = Mixed[6];
    t.MixedStrikeOut = Mixed[7];
    t.UseDefault = UseDefault;
    // The call is virtual: for a barcode's readable text it notifies the barcode instead of the
    // text data.
    NotifyData();
}

void TDlgTextObs::NotifyData() {
    Data->Notify();
}

// An empty text stands for a mixed attribute, and the matching setter ignores an empty text. A
// dialog that hands back an untouched field therefore leaves the attribute mixed.
QString TDlgTextObs::GetFontNameText() const {
    return Mixed[0] ? QString() : FontName;
}

QString TDlgTextObs::GetFontSizeText() const {
    return Mixed[2] ? QString() : QString::number(FontSize);
}

QString TDlgTextObs::GetFontStyleText() const {
    if (Mixed[4] || Mixed[5])
        return {};
    const bool bold = (FontStyle & fsBold) != 0, italic = (FontStyle & fsItalic) != 0;
    if (bold && italic)
        return TranslateText(QStringLiteral("Bold Italic"));
    if (italic)
        return TranslateText(QStringLiteral("Italic"));
    if (bold)
        return TranslateText(QStringLiteral("Bold"));
    // A style with only underline or strike-out is not zero, so it gives an empty text and not
    // "Normal". Bold with underline has already returned "Bold".
    return FontStyle == 0 ? TranslateText(QStringLiteral("Normal")) : QString();
}

void TDlgTextObs::SetFontColor(int32_t Colour) {
    FontColor = Colour;
    Mixed[1] = false;
}

void TDlgTextObs::SetFontNameText(const QString& S) {
    if (S.isEmpty())
        return;
    FontName = S;
    Mixed[0] = false;
}

void TDlgTextObs::SetFontSizeText(const QString& S) {
    if (S.isEmpty())
        return;
    // StrToInt raises before anything is assigned, so a refused text leaves both the size and its
    // mixed flag as they were.
    FontSize = StrToInt(S);
    Mixed[2] = false;
}

// Names are compared in translated form without regard to case, and an empty or unknown one
// changes nothing. Choosing "Italic" for bold underlined text gives italic underlined text.
void TDlgTextObs::SetFontStyleText(const QString& S) {
    int64_t style;
    if (S.compare(TranslateText(QStringLiteral("Italic")), Qt::CaseInsensitive) == 0)
        style = fsItalic;
    else if (S.compare(TranslateText(QStringLiteral("Bold Italic")), Qt::CaseInsensitive) == 0)
        style = fsBold | fsItalic;
    else if (S.compare(TranslateText(QStringLiteral("Bold")), Qt::CaseInsensitive) == 0)
        style = fsBold;
    else if (S.compare(TranslateText(QStringLiteral("Normal")), Qt::CaseInsensitive) == 0)
        style = 0;
    else
        return;
    // Underline and strike-out are not the style list's to change.
    FontStyle = (FontStyle & ~int64_t(fsBold | fsItalic)) | style;
    Mixed[4] = false;
    Mixed[5] = false;
}

void TDlgBCTextObs::SaveCopy() {
    // The whole barcode is cloned, not the text, and the inherited Copy stays null. That is why
    // Restore must be overridden here: the shared one would dereference Copy.
    BarcodeCopy = Barcode->Clone();
}

bool TDlgBCTextObs::Commit() {
    if (Data->Locked)
        return false;
    WriteTo(*Data);
    return true;
}

void TDlgBCTextObs::Restore() {
    if (Data->Locked)
        return;
    // The lock is tested on the text data, but the properties go back to the whole barcode, so
    // changes made to its other properties since the copy was taken are undone as well.
    Barcode->AssignProperties(*BarcodeCopy);
    NotifyData();
}

void TDlgBCTextObs::NotifyData() {
    Barcode->Notify();
}

// ---- linear barcode ----

QString TDlgBarCodeObs::ShownText(TBarcodeEnum Type, const QString& Data) {
    if (Type != bc_EAN128)
        return Data;
    TAIArray items;
    // Data that cannot be split into application identifiers is shown as stored, so the user still
    // sees something to correct.
    if (!ParseFNC1AIs(Data, items))
        return Data;
    QString text;
    AIArrayToText(items, text);
    return text;
}

void TDlgBarCodeObs::ApplyPosition(TGlyphData_Ge& D) {
    // Unlike the base version this moves and flags without comparing, so every write of a linear
    // barcode carries cfPosition.
    D.MoveVisualYOrigin(VisualY);
    D.ChangedProperties |= cfPosition;
    D.MoveVisualXOrigin(VisualX);
    D.ChangedProperties |= cfPosition;
    AnchorX = VisualX;
    AnchorY = VisualY;
}

void TDlgBarCodeObs::ReadFrom(TGlyphData_Ge& D) {
    TDlgObserver_Ge::ReadFrom(D);
    auto& b = static_cast<TBarCodeData&>(D);
    // The width the glyph laid the symbol out at is kept in the data's width.
    Width = b.Width;
    DataWidth = b.Width;
    // This points into the barcode itself and is not a copy; it is valid only as long as the
    // barcode keeps that text object.
    ReadableText = &b.GetReadableTextData();
    BarHeight = b.BarHeight;
    BarcodeType = b.BarcodeType;
    NarrowBar = b.Ratio.NarrowBar;
    WideBar = b.Ratio.WideBar;
    NarrowSpace = b.Ratio.NarrowSpace;
    WideSpace = b.Ratio.WideSpace;
    SpaceEqualsBar = b.Ratio.SpaceEqualsBar;
    WideRatio = b.Ratio.WideRatio;
    UseWideRatio = b.Ratio.UseWideRatio;
    // BarcodeType has to be read before this line, as it decides whether the data is shown in
    // bracketed form.
    BCText = ShownText(BarcodeType, b.BCText);
    ShowReadableText = b.ShowReadableText;
    DockedText = b.DockedText;
    LayedText = b.LayedText;
    BarColor = b.BarColor;
    GuardHeight = b.GuardHeight;
    CheckDigit = b.CheckDigit;
    FontName = b.GetFontName();
    FontStyle = b.GetFontStyle();
    FontSize = b.GetFontSize();
    FontColor = b.GetFontColor();
    Charset = b.GetCharset();
    TextHeight = b.TextHeight;
    TextXOrigin = b.TextXOrigin;
    TextYOrigin = b.TextYOrigin;
    TextAngle = b.TextAngle;
    DynamicsFieldName = b.DynamicsFieldName;
    SeparatorHeight = b.SeparatorHeight;
    UseDefault = b.UseDefault;
}

void TDlgBarCodeObs::WriteTo(TGlyphData_Ge& D) {
    auto& b = static_cast<TBarCodeData&>(D);
    D.ChangeDetail = 1;
    D.ChangedProperties = 0;
    TDlgObserver_Ge::WriteTo(D);
    // The ApplyWidth of this kind does nothing, so the base part has left the width alone; it is
    // set here from DataWidth, without cfSize.
    b.SetWidth(DataWidth);
    // TextPart is the height not taken by bars, measured once at opening. An object 30 high with
    // bars of 25 gives 5; raising Height to 40 then gives bars of 35. The BarHeight field is not
    // consulted, so a new bar height has to come through SetBarHeight.
    const double bars = Height - TextPart;
    if (D.VisualXOrigin != VisualX || D.VisualYOrigin != VisualY) {
        b.SetBarHeight(bars);
        D.ChangedProperties |= cfBarHeight;
    }
    if (bars != b.BarHeight) {
        b.SetBarHeight(bars);
        D.ChangedProperties |= cfBarHeight;
    }
    if (GuardHeight != b.GuardHeight) {
        b.SetGuardHeight(GuardHeight);
        D.ChangedProperties |= cfBarHeight;
    }
    if (BarColor != b.BarColor) {
        b.BarColor = BarColor;
        D.ChangedProperties |= cfBarColor;
    }
    if (DynamicsFieldName != b.DynamicsFieldName) {
        b.DynamicsFieldName = DynamicsFieldName;
        D.ChangedProperties |= cfVariable;
    }
    // The type itself is already in the object, put there by SetSymbologyByName. Only the flag is
    // passed on, and clearing it keeps the next write from announcing the change again.
    if (SymbologyChanged) {
        D.ChangedProperties |= cfSymbology;
        SymbologyChanged = false;
    }
    // The check digit has no flag of its own and is announced with cfPen.
    if (CheckDigit != b.CheckDigit) {
        b.CheckDigit = CheckDigit;
        D.ChangedProperties |= cfPen;
    }
    if (ShowReadableText != b.ShowReadableText) {
        b.ShowReadableText = ShowReadableText;
        D.ChangedProperties |= cfReadable;
    }
    if (DockedText != b.DockedText) {
        b.DockedText = DockedText;
        D.ChangedProperties |= cfReadable;
    }
    if (LayedText != b.LayedText) {
        b.LayedText = LayedText;
        D.ChangedProperties |= cfReadable;
    }
    // Shown form is compared with shown form, so untouched "EAN 128" data is not rewritten merely
    // because of its brackets. Edited bracketed text is encoded back to FNC1 data; text that does
    // not parse is stored as typed.
    if (BCText != ShownText(b.BarcodeType, b.BCText)) {
        TAIArray items;
        if (b.BarcodeType == bc_EAN128 && ParseBracketedAIs(BCText, items)) {
            QString encoded;
            AIArrayToFNC1Data(items, encoded);
            b.SetBCText(encoded);
        } else {
            b.SetBCText(BCText);
        }
        D.ChangedProperties |= cfReadable;
    }
    auto& r = b.Ratio;
    // Each comparison is evaluated just before its own write, so it sees what the setters above it
    // have already changed in the ratio.
    auto ratio = [&](bool differs, auto&& write) {
        if (differs) {
            write();
            D.ChangedProperties |= cfRatio;
        }
    };
    ratio(UseWideRatio != r.UseWideRatio, [&] { r.SetUseWideRatio(UseWideRatio); });
    // The two flags are opposites, so being equal means they disagree: SpaceEqualsBar true calls
    // for SpacesAdjustable false.
    ratio(SpaceEqualsBar == r.SpacesAdjustable, [&] { r.SetSpacesAdjustable(!SpaceEqualsBar); });
    ratio(SpaceEqualsBar != r.SpaceEqualsBar, [&] { r.SetSpaceEqualsBar(SpaceEqualsBar); });
    ratio(WideRatio != r.WideRatio, [&] { r.SetWideRatio(WideRatio); });
    ratio(NarrowBar != r.NarrowBar, [&] { r.SetNarrowBar(NarrowBar); });
    ratio(WideBar != r.WideBar, [&] { r.SetWideBar(WideBar); });
    ratio(WideSpace != r.WideSpace, [&] { r.SetWideSpace(WideSpace); });
    ratio(NarrowSpace != r.NarrowSpace, [&] { r.SetNarrowSpace(NarrowSpace); });
    ratio(SeparatorHeight != b.SeparatorHeight, [&] { b.SeparatorHeight = SeparatorHeight; });
    D.ChangeKind = kDialogChangeKind;
    D.ChangeDetail = 1;
    b.UseDefault = UseDefault;
    D.Notify();
}

QString TDlgBarCodeObs::GetSymbologyName() const {
    return BarcodeDisplayName(BarcodeType);
}

void TDlgBarCodeObs::SetSymbologyByName(const QString& Name) {
    TBarcodeEnum type = bc_EAN13;
    if (!Name.isEmpty()) {
        QStringList names;
        FillBarcodeNames(names);
        if (!names.contains(Name))
            return;
        type = BarcodeTypeFromName(Name);
    }
    // The test has to precede SetBarcodeType, which makes the two types equal. The flag is only
    // raised here, so going to another symbology and back still counts as a change.
    if (type != Data->BarcodeType)
        SymbologyChanged = true;
    BarcodeType = type;
    Data->SetBarcodeType(type);
    // The object's type carries its default method; a method the new type offers stays.
    bool offered = false;
    // CheckDigitCount and main() look at the object's type, so this loop examines the new
    // symbology only because SetBarcodeType ran first.
    for (int32_t i = 0; i < CheckDigitCount(); ++i)
        offered = offered || main()->GetCheckDigitMethod(i) == CheckDigit;
    if (!offered)
        CheckDigit = Data->CheckDigit;
}

QString TDlgBarCodeObs::GetCheckDigitName() const {
    return CheckDigitDisplayName(CheckDigit);
}

// The method must be among those of the object's present symbology. It is kept in the observer
// until WriteTo, whereas the symbology is applied at once.
void TDlgBarCodeObs::SetCheckDigitByName(const QString& Name) {
    TBarCodeCheckDigit method;
    if (!CheckDigitFromDisplayName(Name, method))
        return;
    for (int32_t i = 0; i < CheckDigitCount(); ++i)
        if (main()->GetCheckDigitMethod(i) == method) {
            CheckDigit = method;
            return;
        }
}

// The type comes from the edited object, not from the BarcodeType field. Callers use the result
// without a null test, so the object's symbology must have a main class; only the add-on may be
// missing.
TBarcodeClass TDlgBarCodeObs::main() const {
    TBarcodeClass m = nullptr, addOn = nullptr;
    BarcodeClassesOf(Data->BarcodeType, m, addOn);
    return m;
}

TBarcodeClass TDlgBarCodeObs::addOn() const {
    TBarcodeClass m = nullptr, a = nullptr;
    BarcodeClassesOf(Data->BarcodeType, m, a);
    return a;
}

int32_t TDlgBarCodeObs::MaxDataLength() const {
    int32_t n = main()->GetMaxLength();
    // A main maximum of 1 is replaced by 255, and the total is capped at 255. A main part of 12
    // with an add-on of 5 gives 17; a main part of 1 with the same add-on gives 260, cut to 255.
    if (n == 1)
        n = 255;
    if (addOn())
        n += addOn()->GetMaxLength();
    return std::min(n, 255);
}

int32_t TDlgBarCodeObs::CheckDigitCount() const {
    return main()->GetCheckDigitCount();
}

QString TDlgBarCodeObs::CheckDigitName(int32_t Index) const {
    return main()->GetCheckDigitName(Index);
}

QString TDlgBarCodeObs::SampleData() const {
    QString sample = main()->GetSampleData();
    if (addOn())
        sample += addOn()->GetSampleData();
    // The samples are joined first and converted afterwards, so the result has the same form as
    // BCText and can go into the same field.
    return ShownText(Data->BarcodeType, sample);
}

bool TDlgBarCodeObs::UsesModule() const {
    return main()->IsModuleBased();
}

bool TDlgBarCodeObs::IsValidData(const QString& Text) const {
    // The user types bracketed text for this symbology, so it is valid when it parses; the parsed
    // items are not kept. Other symbologies ask the object itself.
    if (Data->BarcodeType == bc_EAN128) {
        TAIArray items;
        return ParseBracketedAIs(Text, items);
    }
    return Data->IsValidData(Text);
}

QString TDlgBarCodeObs::GetDensityText() const {
    return QString::number(Density, 'f', 4);
}

void TDlgBarCodeObs::SetBarHeight(double H) {
    BarHeight = H;
    // Height must follow because WriteTo derives the bars from it: with a TextPart of 5, bars of
    // 25 make a height of 30.
    Height = H + TextPart;
}

void TDlgBarCodeObs::SetNarrowBar(int32_t V) {
    NarrowBar = V;
    // While spaces equal bars, the space has to follow here, or WriteTo would send the old space
    // along with the new bar.
    if (SpaceEqualsBar)
        NarrowSpace = V;
}

void TDlgBarCodeObs::SetWideBar(int32_t V) {
    WideBar = V;
    if (SpaceEqualsBar)
        WideSpace = V;
}

bool TDlgBarCodeObs::IsUpcEanType() const {
    // This relies on the order of the enumerators: a type inserted inside either range would count
    // as UPC or EAN.
    return BarcodeType <= bc_EAN13_5d || (BarcodeType >= bc_UPCE_2d && BarcodeType <= bc_UPCA_5d);
}

// ---- 2D barcode ----

namespace {
struct T2DDefaults {
    const char* Name;
    int32_t XModule, YModule;
    double Ratio;
    int32_t SecurityLevel, Columns, Rows;
    uint8_t ECCLevel;
    const char *Classe, *CountryCode, *ZipCode;
};
// Rows are found by the numeric value of TBarcode2DEnum, so their order must match it and a new
// kind needs its row. The name doubles as the key for translation.
constexpr T2DDefaults k2DDefaults[] = {
    {"DATAMATRIX", 10, 10, 1.0, 0, 1, 1, 0, "", "", ""},
    {"CODE 16K", 3, 20, 1.0, 0, 1, 2, 0, "", "", ""},
    {"PDF 417", 2, 6, 1.0, 1, 0, 0, 0, "", "", ""},
    {"TRUNCATED PDF417", 2, 6, 1.0, 1, 0, 0, 0, "", "", ""},
    {"MAXICODE", 10, 10, 1.0, 2, 1, 1, 0, "001", "033", "066600"},
};
} // namespace

QString TDlgBarCode2DObs::SymbologyName(TBarcode2DEnum Kind) {
    return TranslateText(QString::fromLatin1(k2DDefaults[Kind].Name));
}

// The match is exact, case included, against the names in the current language. Kind is written
// only on success.
bool TDlgBarCode2DObs::KindOfName(const QString& Name, TBarcode2DEnum& Kind) {
    for (int k = bc2d_DATAMATRIX; k <= bc2d_MAXICODE; ++k)
        if (SymbologyName(static_cast<TBarcode2DEnum>(k)) == Name) {
            Kind = static_cast<TBarcode2DEnum>(k);
            return true;
        }
    return false;
}

void TDlgBarCode2DObs::ApplyPosition(TGlyphData_Ge& D) {
    D.MoveVisualYOrigin(VisualY);
    D.MoveVisualXOrigin(VisualX);
    D.ChangedProperties |= cfPosition;
    AnchorX = VisualX;
    AnchorY = VisualY;
}

void TDlgBarCode2DObs::ReadFrom(TGlyphData_Ge& D) {
    TDlgObserver_Ge::ReadFrom(D);
    const auto& b = static_cast<const TBarcode2DData&>(D);
    // The base reader has put the object's raw size in Width and Height. Two conversions at the
    // printer resolution replace it, the width taken from X of the first and the height from Y of
    // the second.
    TDoublePoint w{Width, Height}, h{Width, Height};
    DotsToPixel(programState().PrinterResolution, b.Width, w);
    DotsToPixel(programState().PrinterResolution, b.Height, h);
    Width = w.X;
    Height = h.Y;
    BarcodeType = b.BarcodeType;
    BarColor = b.BarColor;
    DynamicsFieldName = b.DynamicsFieldName;
    XModule = b.XModule;
    YModule = b.YModule;
    DataText = b.Data;
    Ratio = b.Ratio;
    SecurityLevel = b.SecurityLevel;
    Truncated = b.Truncated;
    Columns = b.Columns;
    Rows = b.Rows;
    ECCLevel = b.ECCLevel;
    Classe = b.Classe;
    CountryCode = b.CountryCode;
    ZipCode = b.ZipCode;
    UseDefault = b.useDefault;
    SymbologyName_ = SymbologyName(BarcodeType);
}

void TDlgBarCode2DObs::WriteTo(TGlyphData_Ge& D) {
    TDlgObserver_Ge::WriteTo(D);
    auto& b = static_cast<TBarcode2DData&>(D);
    // The type goes first, so the parameter setters that follow find the new symbology in the
    // object.
    b.SetBarcodeType(BarcodeType);
    b.SetRatio(Ratio);
    b.SetXModule(XModule);
    b.SetYModule(YModule);
    b.SetColumns(Columns);
    b.SetRows(Rows);
    b.SetData(DataText);
    b.SetSecurityLevel(SecurityLevel);
    b.SetECCLevel(ECCLevel);
    b.SetClasse(Classe);
    b.SetCountryCode(CountryCode);
    b.SetZipCode(ZipCode);
    b.SetTruncated(Truncated);
    QPoint size;
    // The size is not the user's to set: it is asked of the symbol once all parameters and the
    // data are in, since asking earlier would measure the old symbol.
    b.GetSymbolSize(size);
    b.Width = size.x();
    b.Height = size.y();
    b.useDefault = UseDefault;
    b.DynamicsFieldName = DynamicsFieldName;
    b.BarColor = BarColor;
    b.Notify();
    // The position is given again after Notify, so the observer's values stand whatever the
    // notification did to the origin.
    b.SetVisualXOrigin(VisualX);
    b.SetVisualYOrigin(VisualY);
}

QString TDlgBarCode2DObs::GetSymbologyName() const {
    return SymbologyName(BarcodeType);
}

void TDlgBarCode2DObs::SetSymbologyByName(const QString& Name) {
    TBarcode2DEnum kind;
    if (!KindOfName(Name, kind))
        return;
    // Only the observer changes; the object keeps its type until WriteTo. The module sizes and
    // other parameters stay too, whereas SetSymbologyDefaults replaces them.
    BarcodeType = kind;
    SymbologyName_ = Name;
}

void TDlgBarCode2DObs::SetSymbologyDefaults(TBarcode2DEnum Kind) {
    // Kind must be one of the five in the table, as the index is not checked. "CODE 16K", for
    // instance, gives a module of 3 by 20, one column and two rows. The data text, the colour and
    // Truncated are kept.
    const T2DDefaults& d = k2DDefaults[Kind];
    BarcodeType = Kind;
    XModule = d.XModule;
    YModule = d.YModule;
    Ratio = d.Ratio;
    SecurityLevel = d.SecurityLevel;
    Columns = d.Columns;
    Rows = d.Rows;
    ECCLevel = d.ECCLevel;
    Classe = QString::fromLatin1(d.Classe);
    CountryCode = QString::fromLatin1(d.CountryCode);
    ZipCode = QString::fromLatin1(d.ZipCode);
    SymbologyName_ = SymbologyName(Kind);
}

} // namespace vantu::dialogs
