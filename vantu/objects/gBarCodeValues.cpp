// The data side of a linear barcode glyph: what a notification of its data changes in it, the
// designer's display modes of a barcode bound to a variable field, and the print-time value.
#include "common/ProgramState.h"
#include "vantu/objects/gBarCodeGlyph.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gBCUpdateSequencer.h"
#include "vantu/objects/gBarcodeFacade.h"

namespace vantu::objects {

using namespace document;

namespace {

// Rests on the order of the enumerators: a type inserted inside one of these two ranges joins the
// family, and ApplyData then gives it a guard height.
bool isEanUpcFamily(TBarcodeEnum T) {
    return (T >= bc_EAN13 && T <= bc_EAN13_5d) || (T >= bc_UPCE_2d && T <= bc_UPCA_5d);
}

// ShowFieldSize asks this to decide whether the field's own length counts or the symbology's fixed
// one. The last range depends on the enumerator order too.
bool isVariableLength(TBarcodeEnum T) {
    return T == bc_CODE128_Man || T == bc_CODE128_Auto || T == bc_CODE93 || T == bc_Code11 ||
           (T >= bc_MSI && T <= bc_EAN128);
}

// For these types printedReadableText leaves the text to the data and appends no check digit.
bool readableWithoutCheck(TBarcodeEnum T) {
    return T == bc_CODE128_Man || T == bc_CODE128_Auto || T == bc_EAN128;
}

} // namespace

// Parts 3 and 4 take the add-on symbology, every other part the main one. Either may leave
// Descriptor null, which is why the users below test it; without data the former choice stays.
void TBarCodeGlyph::SelectDescriptor() {
    if (TBarCodeData* D = BarcodeData())
        Descriptor = (Part == 3 || Part == 4) ? D->AddOnSymbology : D->Symbology;
}

void TBarCodeGlyph::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBarCodeData&>(AData);
    // The flag is cleared once the layout is reset, so one change of the text resets it once.
    // Without a readable text it stays set.
    if (D.TextChanged && ReadableText) {
        TextGrip.reset();
        ResetBarcodeTextLayout(*ReadableText);
        D.TextChanged = false;
    }
    UseDefault = D.UseDefault;
    Sequencer->Dispatch(D);
}

// Takes the data over into the glyph and writes derived values (guard height, width, text
// position) back into the same data. The comparisons with the glyph's old fields have to run
// before those fields are overwritten, so the order of the steps matters.
void TBarCodeGlyph::ApplyData(TBarCodeData& D) {
    // The dots the data counts in, from its first data on: another printer's come only with
    // its own notification, which rescales the modules first.
    if (Ratio == nullptr)
        Resolution = programState().PrinterResolution;
    if (D.FromStream || D.Disabled != Disabled)
        Dirty = true;
    TGeometricGlyph::UpdateFromData(D);
    ShowReadableText = D.ShowReadableText;
    // Points into the data instead of copying. Being non-null from here on, it also marks the
    // first data as taken for the Resolution step above.
    Ratio = &D.Ratio;
    GuardHeight = D.GuardHeight;
    SelectDescriptor();
    CheckDigit = (Part == 3 || Part == 4) ? ckdNone : D.CheckDigit;
    TextAngle = D.TextAngle;
    BarColor = D.BarColor;
    FontColor = D.GetFontColor();
    TTextData& TD = D.GetReadableTextData();
    // Docked still holds the previous state here, so this block runs only when the docking
    // changes. BarHeight is likewise the previous one, as the data's value is taken further down.
    if (D.DockedText != Docked && ReadableText) {
        if (!D.DockedText) {
            TD.SetAutosize(true);
            TD.HAlign = 1;
            D.SetTextXOrigin(ReadableText->XOrigin);
            D.SetTextYOrigin(ReadableText->YOrigin + BarHeight);
            D.TextAngle = Angle;
            TextAngle = Angle;
            TextGrip.reset();
        } else {
            TD.HAlign = 5;
            TD.SetAutosize(false);
            TD.Angle = Angle;
        }
    }
    Docked = D.DockedText;
    const bool TypeChanged = D.BarcodeType != BarcodeType;
    // A guard height already set is kept for the EAN/UPC family: 4.0 stays 4.0, while 0 becomes
    // 6.0. Other types drop to 0, and the result goes back to the data so that both agree.
    if (TypeChanged) {
        BarcodeType = D.BarcodeType;
        if (isEanUpcFamily(BarcodeType)) {
            if (GuardHeight == 0)
                GuardHeight = 6.0;
        } else {
            GuardHeight = 0;
        }
        D.SetGuardHeight(GuardHeight);
    }
    DataText = D.BCText;
    VisualText = D.VisualText;
    UseVisualText = D.UseVisualText;
    VariableName = D.DynamicsFieldName;
    ModuleDisplay = D.DispModule;
    // Comes after type, text and module have been taken over. Only part 0 writes the width back;
    // another part would overwrite the width of the main symbol in the shared data.
    UpdateSymbolWidth();
    if (Part == 0)
        D.Width = Width;
    BarHeight = D.BarHeight;
    if (ShowReadableText && ReadableText && Descriptor) {
        const QString Expected =
            UseVisualText ? VisualText : Descriptor->GetText(PartText(DataText), CheckDigit);
        // A text that has no data yet counts as differing, which gets it built and placed the
        // first time.
        const bool Differs =
            ReadableText->GetData() == nullptr || ReadableText->GetDisplayText() != Expected;
        // Only the design mode rebuilds the text from the data. In modes 2 and 4 the text set by
        // ShowFieldSize or ShowFieldValue has to survive this notification.
        if (DisplayMode == 1 && (Differs || TypeChanged || D.FromStream)) {
            ReadableString = DataText;
            D.FromStream = false;
            D.SetReadableText(UseVisualText ? VisualText : D.BuildReadableText(ReadableString));
            TextGrip.reset();
            ResetBarcodeTextLayout(*ReadableText);
            D.TextChanged = false;
        }
        ReadableText->TextSymbology = Descriptor;
        ReadableText->TextCheckDigit = CheckDigit;
        // Docked text hangs directly below the bars and is as wide as the symbol: with YOrigin 100
        // and BarHeight 50 it starts at 150. The position is written to the data as well as to the
        // text's own data.
        if (Docked) {
            TD.SetXOrigin(XOrigin);
            TD.SetYOrigin(YOrigin + BarHeight);
            TD.Angle = Angle;
            D.TextXOrigin = XOrigin;
            D.TextYOrigin = YOrigin + BarHeight;
            D.TextAngle = Angle;
            TD.Transparent = true;
            TD.SetWidth(GetSymbolWidth());
            TD.SetHeight(ReadableTextHeight());
        } else {
            TD.Angle = TextAngle;
            TD.SetBrushColor(BrushColor);
            TD.Transparent = Transparent;
        }
        ReadableText->CentreMode = Docked;
        TD.Disabled = Disabled;
        // Free text takes its position from the data only when first placed or when its content
        // differs; otherwise the position already in its own data stands.
        if (!Docked && (FirstPlacement || Differs)) {
            TD.SetXOrigin(D.TextXOrigin);
            TD.SetYOrigin(D.TextYOrigin);
            TD.Angle = D.TextAngle;
            FirstPlacement = false;
        }
        TD.HAlign = D.ReadableTextHAlign();
        TD.VAlign = D.TextVAlign;
        // Hands over everything set in TD above, so a new text property has to be assigned before
        // this call.
        ReadableText->UpdateFromData(TD);
    } else if (!ShowReadableText) {
        TextHeight = 0;
        D.TextHeight = 0;
    }
    if (Decorator)
        Decorator->UpdateFromData(D);
    // Cleared after the decorator has been told, so that a later pass over the same data does not
    // take the change for a new one.
    D.ChangeCode = 0;
}

// ---- Display modes ----

void TBarCodeGlyph::SwitchDisplayMode(const TViewData& View) {
    // The lower tests lose to the upper ones: a value of 6 shows the field size, 0 leaves the mode
    // alone. A stale flag repeats the display even when the mode is already the right one.
    if (View.DisplayModes & 2) {
        if (DisplayMode != 2 || FieldLengthsStale)
            ShowFieldSize();
        // Set after the call, because ShowFieldSize recognises by DisplayMode == 1 that the design
        // text must be saved. The assignment still counts when that method leaves early for want
        // of data or symbology.
        DisplayMode = 2;
    } else if (View.DisplayModes & 4) {
        if (DisplayMode != 4 || FieldValuesStale)
            ShowFieldValue();
        DisplayMode = 4;
    } else if (View.DisplayModes & 1) {
        if (DisplayMode != 1)
            ShowDesignData();
        DisplayMode = 1;
    }
}

// The display mode's notification goes through the facade, which keeps its copy of the geometry
// and hands it to the glyph; the decorators around the facade follow.
static void notifyShown(TBarCodeGlyph& G, TBarCodeData& D, uint8_t Kind, uint8_t Code) {
    // Code 17 sends the facade through RecreateGlyph. With the type unchanged it keeps its glyph,
    // which matters here because the call usually starts inside that very glyph.
    D.ChangeKind = Kind;
    D.ChangeCode = Code;
    if (G.Facade) {
        G.Facade->UpdateFromData(D);
    } else {
        G.UpdateFromData(D);
        if (G.Decorator)
            G.Decorator->UpdateFromData(D);
    }
}

void TBarCodeGlyph::ShowFieldValue() {
    TBarCodeData* D = BarcodeData();
    if (!D || !Descriptor)
        return;
    // Read before the mode changes. Only in design mode is DataText the user's own text; coming
    // from mode 2 it may be a placeholder, which must not replace the saved one.
    const bool FromDesign = DisplayMode == 1;
    DisplayMode = 4;
    FieldValuesStale = 0;
    // Nothing is lost by clearing the lengths as well: a switch to mode 2 from here rebuilds the
    // display because the mode differs.
    FieldLengthsStale = 0;
    if (FromDesign) {
        SavedDataText = DataText;
        D->StandardText = DataText;
    }
    // Caption is shown as the field's value if the symbology accepts this part of it. The add-on's
    // digits are cut from its end: with an add-on length of 2, a caption ending in 47 appends
    // "47". A caption that is refused gives way to sample data, so bars can still be drawn.
    if (!Caption.isEmpty() && Descriptor->IsValid(PartText(Caption))) {
        DataText = Caption;
        ReadableString = Descriptor->GetText(PartText(Caption), CheckDigit);
        if (D->AddOnSymbology)
            ReadableString += Caption.right(D->AddOnSymbology->GetMaxLength());
    } else {
        DataText = Descriptor->GetSampleData();
        ReadableString = TranslateText(QStringLiteral("Invalid data"));
    }
    Dirty = true;
    D->SetDataAndText(DataText, ReadableString);
    notifyShown(*this, *D, 6, 19);
}

void TBarCodeGlyph::ShowFieldSize() {
    TBarCodeData* D = BarcodeData();
    if (!D || !Descriptor)
        return;
    const bool FromDesign = DisplayMode == 1;
    // Add-on parts save the design text for themselves but leave the shared data to the main part.
    const bool AddOn = Part == 3 || Part == 4;
    DisplayMode = 2;
    FieldLengthsStale = 0;
    if (FromDesign) {
        SavedDataText = DataText;
        if (!AddOn)
            D->StandardText = DataText;
    }
    int32_t N = Descriptor->GetMaxLength();
    if (isVariableLength(BarcodeType)) {
        // A maximum of 1 is treated as no limit of the symbology, leaving CaptionSize to decide.
        // Otherwise the smaller one wins: 48 and a CaptionSize of 12 give twelve placeholders.
        N = N == 1 ? CaptionSize : std::min(N, CaptionSize);
        if (N <= 1) {
            // A field without a maximum length: a sample of nine characters.
            DataText = Descriptor->GetPlaceholderData(9);
            ReadableString = QStringLiteral("NO LIMITS");
        } else {
            DataText = Descriptor->GetPlaceholderData(N);
            ReadableString = QString(N, QLatin1Char('@'));
        }
    } else {
        // A fixed length keeps the bars of the present data and replaces only the text, for
        // example by twelve @ signs for a length of 12.
        ReadableString = QString(N, QLatin1Char('@'));
    }
    Dirty = true;
    if (!AddOn)
        D->SetDataAndText(DataText, ReadableString);
    notifyShown(*this, *D, 7, 17);
}

void TBarCodeGlyph::ShowDesignData() {
    TBarCodeData* D = BarcodeData();
    // Set before the notification, since ApplyData rebuilds the readable text only in mode 1. An
    // empty SavedDataText means nothing was put aside, and DataText stays.
    DisplayMode = 1;
    if (!SavedDataText.isEmpty() && SavedDataText != DataText)
        DataText = SavedDataText;
    ReadableString = DataText;
    Dirty = true;
    if (!D)
        return;
    D->SetBCText(DataText);
    notifyShown(*this, *D, 8, 17);
}

// ---- Print values ----

void TBarCodeGlyph::noteRefused(const QString& Value) {
    // Keeps the first refused value until TakeRefusedValue collects it; later ones are dropped
    // meanwhile. Empty values are not recorded.
    if (!Value.isEmpty() && !m_refused)
        m_refused = TRefusedValue{GetVariableName(), Value, UseDefault};
}

// Hands a refusal over once and makes room for the next. Refused is left untouched when the result
// is false.
bool TBarCodeGlyph::TakeRefusedValue(TRefusedValue& Refused) {
    if (!m_refused)
        return false;
    Refused = *m_refused;
    m_refused.reset();
    return true;
}

namespace {

// Accepts either case, so "^b12" counts. The length test protects the two index accesses.
bool startsWithCodeSet(const QString& Data) {
    return Data.size() >= 2 && Data[0] == u'^' && QStringLiteral("ABC").contains(Data[1].toUpper());
}

} // namespace

// With DefaultData "^B123" the value "0001" becomes "^B0001". If the symbology rejects that, the
// plain value goes on to the normal check. Descriptor must be set, which beginValue has ensured
// for its caller.
QString TBarCodeGlyph::withDesignCodeSet(const QString& Value) const {
    if (BarcodeType != bc_CODE128_Man || Part != 0 || Value.isEmpty() || startsWithCodeSet(Value) ||
        !startsWithCodeSet(DefaultData))
        return Value;
    const QString Coded = DefaultData.left(2) + Value;
    return Descriptor->IsValid(Coded) ? Coded : Value;
}

QString TBarCodeGlyph::printedReadableText(TBarCodeData& D, const QString& Data) const {
    const QString P = PartText(Data);
    if (readableWithoutCheck(BarcodeType))
        return D.BuildReadableText(P);
    return P + Descriptor->GetCheckDigit(CheckDigit, P);
}

// Opens the change of a print value: the symbol is hidden until takeValue or takeDefault shows it,
// and the anchor is saved while the old value still determines the width. A null result ends
// SetVariableValue with the symbol hidden.
TBarCodeData* TBarCodeGlyph::beginValue() {
    Visible = false;
    ValueJustSet = true;
    UpdateSymbolWidth();
    Sequencer->AnchorLock = false;
    SaveAnchor();
    return Descriptor ? BarcodeData() : nullptr;
}

void TBarCodeGlyph::takeValue(TBarCodeData& D, const QString& Value) {
    Visible = true;
    DataText = Value;
    D.BCText = Value;
    ReadableString = Value;
    // The width follows DataText and so has to be computed after the assignment; takeDefault keeps
    // the same order.
    UpdateSymbolWidth();
}

void TBarCodeGlyph::takeDefault(TBarCodeData& D) {
    Visible = true;
    DataText = DefaultData;
    UpdateSymbolWidth();
    D.BCText = DefaultData;
}

// Closes what beginValue opened. Kind and code are set before the data go out, and only the main
// part goes through the facade; an add-on part updates itself alone.
void TBarCodeGlyph::endValue(TBarCodeData& D, bool ThroughFacade) {
    if (ReadableText) {
        TextGrip.reset();
        ResetBarcodeTextLayout(*ReadableText);
        D.TextChanged = false;
    }
    Dirty = true;
    Sequencer->AnchorLock = true;
    D.ChangeKind = 2;
    D.ChangeCode = 0;
    if (Facade && ThroughFacade)
        Facade->UpdateFromData(D);
    else
        UpdateFromData(D);
}

// Ends in one of three ways: the value is valid and shown, it is refused and the design data take
// its place, or it is refused without a default and the symbol stays hidden. endValue runs in all
// three once beginValue has delivered data.
void TBarCodeGlyph::SetVariableValue(const QString& Value) {
    TBarCodeData* D = beginValue();
    if (!D)
        return;
    // A counter's "0001" has no code set of its own: it takes the one the label was drawn with.
    const QString V = withDesignCodeSet(Value);
    m_printsDesignData = false;
    if (!V.isEmpty() && Descriptor->IsValid(PartText(V))) {
        takeValue(*D, V);
        D->SetReadableText(printedReadableText(*D, V));
    } else {
        // Records the value as it arrived, without the borrowed code set, and does so even when
        // the default is printed instead.
        noteRefused(Value);
        if (UseDefault) {
            takeDefault(*D);
            m_printsDesignData = true;
            D->SetReadableText(printedReadableText(*D, DefaultData));
        }
    }
    endValue(*D, Part == 0);
}

} // namespace vantu::objects
