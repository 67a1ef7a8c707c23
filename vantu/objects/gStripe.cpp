/*
 * Shows a card's magnetic stripe as a filled band and prints its tracks as tagged text.
 * UpdateFromData copies the track settings and sets the band's place and size itself, whatever the
 * base class took from the data. Values from the print run arrive through SetVariableValue or
 * MergeVariableValue and wait in MergedValue, which UpdateFromData leaves alone. PrintTo can
 * therefore refresh from the data first and still encode them.
 */
#include "vantu/objects/gStripe.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "common/zVntIniFile.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gSGrip.h"

#include <QPainter>

namespace vantu::objects {

using namespace document;

namespace {

constexpr TColor StripeColor = 0x021220;

// The values of the three tracks in one print value, each ended by the separator.
void splitTracks(QString Value, QString (&Parts)[3], bool (&Found)[3]) {
    // Writing | for the separator, "A||C|" gives A, an empty track and C. In "A|B" the B has no
    // separator after it, so track 2 stays empty and is marked as not found.
    for (int n = 0; n < 3; ++n) {
        const qsizetype At = Value.indexOf(QChar(TrackSeparator));
        Found[n] = At >= 0;
        Parts[n] = At >= 0 ? Value.left(At) : QString();
        if (At >= 0)
            Value.remove(0, At + 1);
    }
}

// Settings spell the escape character as a backslash and a capital E; here the pair becomes
// character 27.
QString withEscapes(QString Tag) {
    return Tag.replace(QStringLiteral("\\E"), QString(QChar(27)));
}

// Data must not carry commands of the encoder: control characters or the end tag.
bool safeTrackValue(const QString& Value, const QString& EndTag) {
    for (QChar C : Value)
        if (C.unicode() < 0x20 || C.unicode() == 0x7F)
            return false;
    // Qt finds an empty string in every text, so without the first test an empty end tag would
    // refuse every value. EndTag must already have its escapes replaced, as it is compared in the
    // form that is printed.
    return EndTag.isEmpty() || !Value.contains(EndTag);
}

} // namespace

TTrackTags TTrackTags::FromSettings() {
    TTrackTags T;
    T.UseSame = GetMacroUseSame();
    for (int n = 0; n < 3; ++n) {
        // The settings count tracks from 1, the arrays from 0.
        T.Begin[n] = GetBeginTagTrack(n + 1);
        T.End[n] = GetEndTagTrack(n + 1);
        T.Font[n] = GetFontTrack(n + 1);
    }
    return T;
}

TStripe::TStripe(TStripeData* AData) : TGeometricGlyph(AData, true) {
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    Init();
}

TStripe::~TStripe() {
    FreeDecorators(*this);
}

void TStripe::UpdateFromData(TGlyphData_Ge& AData) {
    TGeometricGlyph::UpdateFromData(AData);
    // AData must be a TStripeData; the cast does not check it.
    auto& D = static_cast<TStripeData&>(AData);
    Encode[0] = D.EncodeT1;
    Encode[1] = D.EncodeT2;
    Encode[2] = D.EncodeT3;
    TrackData[0] = D.DataTrackT1;
    TrackData[1] = D.DataTrackT2;
    TrackData[2] = D.DataTrackT3;
    Variable[0] = D.DynamicFieldT1;
    Variable[1] = D.DynamicFieldT2;
    Variable[2] = D.DynamicFieldT3;
    // A stripe lies 4 mm from the card's top and is 12 mm high, across the whole card.
    Width = D.GetWidth();
    Height = TenthMMToPixel(120);
    XOrigin = 0;
    YOrigin = TenthMMToPixel(40);
    BrushColor = StripeColor;
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

void TStripe::BuildShape() {
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + Width, YOrigin},
                   {XOrigin + Width, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TStripe::TransformShape() {
    BuildShape();
    TGeometricGlyph::TransformShape();
}

void TStripe::AdjustShape() {
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
}

void TStripe::Draw(QPainter& Canvas, TViewData& View) {
    ViewPoints.assign(4, {});
    TGeometricGlyph::Draw(Canvas, View);
    AdjustShape();
    Canvas.setBrush(QBrush(ColorOf(DisplayColor(BrushColor)), Qt::SolidPattern));
    Canvas.drawPolygon(RoundedPolygon(ViewPoints));
    ScreenX = RoundEven(XOrigin);
    ScreenY = RoundEven(YOrigin);
}

void TStripe::PrintTo(IPrinter_It& Printer, TViewData& View) {
    // Comes before the test of Disabled, so that a change in the data counts for this print.
    if (Data)
        UpdateFromData(*Data);
    if (Disabled) {
        Visible = false;
        return;
    }
    ViewPoints.assign(4, {});
    TGeometricGlyph::PrintTo(Printer, View);
    PrintTracks(Printer, TTrackTags::FromSettings());
}

void TStripe::PrintTracks(IPrinter_It& Printer, const TTrackTags& Tags) {
    Printer.SetFontName(QString());
    for (int n = 0; n < 3; ++n) {
        if (!Encode[n])
            continue;
        // A track bound to a field prints its merged value, even an empty one; without a field it
        // prints the fixed data.
        const QString Value = Variable[n].isEmpty() ? TrackData[n] : MergedValue[n];
        const int Own = Tags.UseSame ? 0 : n;
        QString Begin = withEscapes(Tags.Begin[Own]);
        // With shared tags all tracks use those of track 1, and the track's digit is added to tell
        // them apart: a begin tag of "~" becomes "~1", "~2" and "~3".
        if (Tags.UseSame)
            Begin += QChar(u'1' + n);
        const QString End = withEscapes(Tags.End[Own]);
        // A refused track is left out whole and the others still print. The log names the track
        // and its field but not the value, which may be card data.
        if (!safeTrackValue(Value, End)) {
            LogError(
                QStringLiteral("gStripe"), QStringLiteral("TStripe"), QStringLiteral("PrintTo"),
                QStringLiteral("Track %1%2 holds a control character or its end tag and "
                               "is not encoded")
                    .arg(n + 1)
                    .arg(Variable[n].isEmpty() ? QString()
                                               : QStringLiteral(" (field %1)").arg(Variable[n])),
                nullptr, Continuable);
            continue;
        }
        Printer.SetFontName(Tags.Font[Own]);
        // With the default tags, track 2 holding 123 is written as "~2;123?" at height 60.
        Printer.TextOut(0, 30 * (n + 1), Begin + Value + End);
    }
}

TGlyph_Ge* TStripe::CreateGrip() {
    return new TSGrip(OutermostGlyph(this));
}

QString TStripe::GetVariableName() const {
    return Data ? Data->GetVariableNames() : QString();
}

void TStripe::SetVariableValue(const QString& Value) {
    bool Found[3];
    // Replaces all three tracks, so one that is missing from Value becomes empty.
    splitTracks(Value, MergedValue, Found);
}

void TStripe::MergeVariableValue(const QString& Value) {
    QString Parts[3];
    bool Found[3];
    splitTracks(Value, Parts, Found);
    // Empty parts leave the earlier value, so several fields can fill one stripe in turn: "A|||"
    // and then "|B||" give A and B. A merge cannot clear a track.
    for (int n = 0; n < 3; ++n)
        if (!Parts[n].isEmpty())
            MergedValue[n] = Parts[n];
}

} // namespace vantu::objects
