#include "vantu/document/gBarCodeData.h"

#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "common/zEnumDefs.h"
#include "platform/filer/Filer.h"
#include "vantu/document/gGeometry.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gTextEngine.h"

namespace vantu::document {

namespace {

const QStringList& fontStyleNames() {
    static const QStringList names{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    return names;
}

const QChar kStart(StartCharCode);

// A move keeps the readable text with the bars.
class TMoveBCMemento : public TMemento {
public:
    void SaveState(const TGlyphData_Ge& Data) override {
        TMemento::SaveState(Data);
        const auto& b = dynamic_cast<const TBarCodeData&>(Data);
        XOrigin = b.XOrigin;
        YOrigin = b.YOrigin;
        TextXOrigin = b.TextXOrigin;
        TextYOrigin = b.TextYOrigin;
    }
    void RestoreState(TGlyphData_Ge& Data) override {
        TMemento::RestoreState(Data);
        auto& b = dynamic_cast<TBarCodeData&>(Data);
        b.SetXOrigin(XOrigin);
        b.SetYOrigin(YOrigin);
        b.SetTextXOrigin(TextXOrigin);
        b.SetTextYOrigin(TextYOrigin);
    }
    double XOrigin = 0, YOrigin = 0, TextXOrigin = 0, TextYOrigin = 0;
};

// A one-integer list, as "BCTextHAlign" and "BCTextVAlign" are stored.
std::pair<filer::TFiler::ReaderProc, filer::TFiler::WriterProc> byteList(uint8_t& value) {
    return {[&value](filer::TReader& r) {
                r.ReadListBegin();
                while (!r.EndOfList())
                    value = static_cast<uint8_t>(r.ReadInteger());
                r.ReadListEnd();
            },
            [&value](filer::TWriter& w) {
                w.WriteListBegin();
                w.WriteInteger(value);
                w.WriteListEnd();
            }};
}

bool isEanOrUpc(TBarcodeEnum t) {
    return !((t >= bc_CODE128_Man && t <= bc_Code11) || (t >= bc_MSI && t <= bc_ITF14));
}

// Width in document units at the printer resolution, across the object at 90 and 270 degrees.
double documentWidth(double dots, int32_t angle) {
    TDoublePoint w{dots, dots};
    DotsToPixel(programState().PrinterResolution, dots, w);
    return (angle == 90 || angle == 270) ? w.Y : w.X;
}

} // namespace

const QStringList& BarcodeTypeNames() {
    static const QStringList names = EnumIdentifierList<TBarcodeEnum>();
    return names;
}

const QStringList& CheckDigitNames() {
    static const QStringList names = EnumIdentifierList<TBarCodeCheckDigit>();
    return names;
}

const filer::TClassInfo& TBarCodeData::StaticClassInfo() {
    using namespace filer::published;
    using B = TBarCodeData;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBarCodeData, TGlyphData_Ge>(
        "TBarCodeData",
        withBaseProperties(
            {
                Boolean("UseDefault", &B::UseDefault),
                Boolean("LayedText", &B::LayedText),
            },
            TBaseLayout::Shape,
            {
                Object("Ratio", &B::Ratio),
                Enumeration("BarcodeType", &B::BarcodeType, &B::SetBarcodeType, BarcodeTypeNames()),
                Enumeration("CheckDigit", &B::CheckDigit, CheckDigitNames()),
                Float("BarHeight", &B::BarHeight, &B::SetBarHeight),
                String("BCText", &B::BCText, &B::SetBCText),
                String("StandardText", &B::StandardText),
                String("VisualText", &B::VisualText),
                Boolean("UseVisualText", &B::UseVisualText),
                Integer("DispModule", &B::DispModule),
                Float("GuardHeight", &B::GuardHeight, &B::SetGuardHeight),
                Integer("SeparatorHeight", &B::SeparatorHeight),
                Boolean("ShowReadableText", &B::ShowReadableText),
                Boolean("DockedText", &B::DockedText),
                Boolean("SpaceEqualsBar", &B::SpaceEqualsBar),
                Float("TextHeight", &B::TextHeight),
                Float("TextXOrigin", &B::TextXOrigin, &B::SetTextXOrigin),
                Float("TextYOrigin", &B::TextYOrigin, &B::SetTextYOrigin),
                Integer("TextAngle", &B::TextAngle),
                Color("BarColor", &B::BarColor),
                String("FontName", &B::GetFontName, &B::SetFontName),
                Set("FontStyle", &B::GetFontStyle, &B::SetFontStyle, fontStyleNames()),
                Integer("FontSize", &B::GetFontSize, &B::SetFontSize),
                Color("FontColor", &B::GetFontColor, &B::SetFontColor),
                filer::published::Charset("Charset", &B::GetCharset, &B::SetCharset),
                String("DynamicsFieldName", &B::DynamicsFieldName),
            }));
    return info;
}

TBarCodeData::TBarCodeData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    Kind = gkBarcode;
    loadDefaultRatio();
    SetDefaults();
    newReadableTextData();
    if (!StandardText.isEmpty())
        BCText = StandardText;
    RefreshReadableText();
    FromStream = true;
    // The stream constructor leaves the pen as the stream gives it; the brush is white.
    BrushColor = 0xFFFFFF;
    Transparent = false;
}

TBarCodeData::~TBarCodeData() = default;

std::unique_ptr<TBarCodeData> TBarCodeData::CreateAt(double X, double Y) {
    auto d = std::make_unique<TBarCodeData>();
    d->InitAt(X, Y);
    d->BrushColor = 0xFFFFFF;
    d->Transparent = false;
    d->FromStream = false;
    return d;
}

std::unique_ptr<TBarCodeData> TBarCodeData::CreateCopy(const TBarCodeData& Source) {
    auto d = CreateAt(RoundEven(Source.XOrigin), RoundEven(Source.YOrigin));
    d->Symbology = Source.Symbology;
    d->AddOnSymbology = Source.AddOnSymbology;
    d->ReadableTextData->Lines = Source.ReadableTextData->Lines;
    d->AssignProperties(Source);
    return d;
}

std::unique_ptr<TGlyphData_Ge> TBarCodeData::Clone() const {
    return CreateCopy(*this);
}

void TBarCodeData::loadDefaultRatio() {
    TRatioRecord r;
    r.NarrowBar = 2;
    r.WideBar = 6;
    r.NarrowSpace = 2;
    r.WideSpace = 6;
    r.WideRatio = 3.0;
    r.UseWideRatio = true;
    r.SpaceEqualsBar = true;
    Ratio.LoadFromRecord(r);
}

void TBarCodeData::newReadableTextData() {
    ReadableTextData = TTextData::CreateAt(0, 0);
    ReadableTextData->SetFontName(QStringLiteral("Arial"));
    ReadableTextData->SetFontSize(10);
}

void TBarCodeData::SetDefaults() {
    TextChanged = true;
    UseDefault = true;
    BarHeight = 50.0;
    GuardHeight = 6.0;
    SeparatorHeight = 1;
    TextHeight = 12.0;
    Symbology = TEAN13::Class();
    AddOnSymbology = nullptr;
    BarcodeType = bc_EAN13;
    TextXOrigin = TextYOrigin = 0;
    TextAngle = 0;
    BCText = TEAN13::Class()->GetSampleData();
    StandardText.clear();
    CheckDigit = ckdNone;
    ShowReadableText = true;
    DockedText = true;
    SpaceEqualsBar = false;
    TextHAlign = 5;
    TextVAlign = 0;
    BarColor = clBlack;
    DynamicsFieldName.clear();
    DispModule = 2;
    LayedText = false;
    UseVisualText = false;
    VisualText.clear();
}

void TBarCodeData::AssignProperties(const TGlyphData_Ge& Source) {
    TGlyphData_Ge::AssignProperties(Source);
    const auto* s = dynamic_cast<const TBarCodeData*>(&Source);
    if (s == nullptr)
        return;
    DynamicsFieldName = s->DynamicsFieldName;
    DockedText = s->DockedText;
    TextXOrigin = s->TextXOrigin;
    TextYOrigin = s->TextYOrigin;
    TextHeight = s->TextHeight;
    TextAngle = s->TextAngle;
    BarHeight = s->BarHeight;
    SeparatorHeight = s->SeparatorHeight;
    GuardHeight = s->GuardHeight;
    Symbology = s->Symbology;
    AddOnSymbology = s->AddOnSymbology;
    BarcodeType = s->BarcodeType;
    BCText = s->BCText;
    VisualText = s->VisualText;
    UseVisualText = s->UseVisualText;
    CheckDigit = s->CheckDigit;
    ShowReadableText = s->ShowReadableText;
    DispModule = s->DispModule;
    BarColor = s->BarColor;
    UseDefault = s->UseDefault;
    LayedText = s->LayedText;
    TextHAlign = s->TextHAlign;
    TextVAlign = s->TextVAlign;
    StandardText = s->StandardText;
    if (!StandardText.isEmpty())
        BCText = StandardText;
    RefreshReadableText();
    ReadableTextData->AssignProperties(*s->ReadableTextData);
    Ratio.CopyFrom(s->Ratio);
}

void TBarCodeData::SetBarcodeType(TBarcodeEnum Value) {
    BarcodeType = Value;
    AddOnSymbology = nullptr;
    UseVisualText = false;
    BarcodeClassesOf(Value, Symbology, AddOnSymbology);
    switch (Value) {
    case bc_CODE128_Man:
    case bc_CODE128_Auto:
    case bc_EAN128:
        CheckDigit = ckdPseudo103;
        break;
    case bc_CODE93:
        CheckDigit = ckdModulo47;
        break;
    case bc_Code11:
        CheckDigit = ckdModulo9_11_1D;
        break;
    case bc_CODE39:
    case bc_Code39_FA:
    case bc_NW7:
    case bc_Codabar:
        CheckDigit = ckdNone;
        break;
    case bc_PLESSEY:
        CheckDigit = ckdRecursive;
        break;
    case bc_RSS14_Single:
    case bc_RSS14_Stacked:
        CheckDigit = ckdModulo79;
        break;
    default:
        CheckDigit = ckdModulo10;
        break;
    }
    ApplyData(BCText);
}

void TBarCodeData::SetBarHeight(double Value) {
    BarHeight = Value;
    if (const TEanSizeRule& rule = designerValues().NormaliseEanSizeFromHeight)
        rule(*this, 1.0);
}

void TBarCodeData::SetWidth(double Value) {
    TGlyphData_Ge::SetWidth(Value);
    const double before = Width;
    if (const TEanSizeRule& rule = designerValues().NormaliseEanSizeFromWidth)
        rule(*this, 1.0);
    if (Width != before &&
        (BarcodeType == bc_EAN13 || BarcodeType == bc_EAN8 || BarcodeType == bc_UPCA) &&
        Symbology != nullptr) {
        const int32_t modules = Symbology->GetLineWidth(BCText);
        if (modules > 0)
            Ratio.NarrowBar = RoundEven(Width / modules);
    }
}

void TBarCodeData::SetBCText(const QString& Value) {
    if (Symbology != nullptr)
        ApplyData(Value);
    RefreshReadableText();
}

QString TBarCodeData::MainData(const QString& Data) const {
    if (AddOnSymbology == nullptr)
        return Data;
    return Data.left(std::max<qsizetype>(0, Data.size() - AddOnSymbology->GetMaxLength()));
}

QString TBarCodeData::AddOnData(const QString& Data) const {
    if (AddOnSymbology == nullptr)
        return {};
    return Data.right(AddOnSymbology->GetMaxLength());
}

bool TBarCodeData::IsValidData(const QString& Data) const {
    if (Symbology == nullptr)
        return false;
    if (AddOnSymbology != nullptr)
        return Symbology->IsValid(MainData(Data)) && AddOnSymbology->IsValid(AddOnData(Data));
    return Symbology->IsValid(Data);
}

void TBarCodeData::ApplyData(const QString& Data) {
    if (IsValidData(Data)) {
        BCText = Data;
    } else if (IsValidData(BCText)) {
        // the previous data stays
    } else if (AddOnSymbology != nullptr) {
        BCText = Symbology->GetSampleData() + AddOnSymbology->GetSampleData();
        ReadableTextData->Lines = QStringList{kStart + BCText};
    } else {
        BCText = Symbology->GetSampleData();
    }
}

QString TBarCodeData::BuildReadableText(const QString& Data) {
    QString row = kStart;
    if (AddOnSymbology != nullptr)
        row += Symbology->GetText(MainData(Data), CheckDigit) +
               AddOnSymbology->GetText(AddOnData(Data), ckdNone);
    else if (Symbology != nullptr)
        row += Symbology->GetText(Data, CheckDigit);
    ReadableTextData->Lines = QStringList{row};
    return row + QStringLiteral("\r\n");
}

void TBarCodeData::SetReadableText(const QString& Text) {
    if (!ReadableTextData)
        newReadableTextData();
    TTextData& t = *ReadableTextData;
    t.ClearFonts();
    t.ClearFontIndices();
    t.ClearFontVarFields();
    t.MixedName = t.MixedColor = t.MixedSize = t.MixedCharset = false;
    QString text = Text;
    if (!text.isEmpty() && !text.startsWith(kStart))
        text.prepend(kStart);
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    t.Lines = body.isEmpty() && text.isEmpty() ? QStringList() : body.split(QLatin1Char('\n'));
    qsizetype length = 0;
    for (const QString& line : t.Lines)
        length += line.size() + 2;
    t.RootVarField = static_cast<int32_t>(length);
    t.NodeCount = 0;
    t.SetCharSpacing(0);
    t.XOrigin = TextXOrigin;
    t.YOrigin = TextYOrigin;
    t.Width = Width;
    t.Height = TextHeight;
    if (DockedText) {
        t.SetBrushColor(TransparentColor);
        t.HAlign = ReadableTextHAlign();
        t.SetAutosize(false);
        t.Transparent = true;
    } else {
        t.SetBrushColor(BrushColor);
        t.HAlign = 1;
        t.SetAutosize(true);
        t.Transparent = Transparent;
    }
    TextChanged = true;
}

void TBarCodeData::RefreshReadableText() {
    if (UseVisualText)
        SetReadableText(VisualText);
    else
        SetReadableText(BuildReadableText(BCText));
}

void TBarCodeData::SetDataAndText(const QString& Data, const QString& Text) {
    if (Symbology != nullptr)
        ApplyData(Data);
    SetReadableText(Text);
}

uint8_t TBarCodeData::ReadableTextHAlign() const {
    return LayedText && !isEanOrUpc(BarcodeType) ? TextHAlign : 5;
}

void TBarCodeData::SetTextXOrigin(double Value) {
    TextXOrigin = Value;
    if (!DockedText)
        ReadableTextData->SetXOrigin(Value);
}

void TBarCodeData::SetTextYOrigin(double Value) {
    TextYOrigin = Value;
    if (!DockedText)
        ReadableTextData->SetYOrigin(Value);
}

void TBarCodeData::DefineProperties(filer::TFiler& Filer) {
    auto h = byteList(TextHAlign);
    Filer.DefineProperty(QStringLiteral("BCTextHAlign"), h.first, h.second, true);
    auto v = byteList(TextVAlign);
    Filer.DefineProperty(QStringLiteral("BCTextVAlign"), v.first, v.second, true);
}

void TBarCodeData::SetAngle(int32_t Value) {
    Angle = Value;
    const double w = documentWidth(Width, Angle);
    SetVisualOriginAbout({XOrigin + w / 2, YOrigin + Height / 2}, Angle);
}

void TBarCodeData::ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX,
                                       double NewY, double OldX, double OldY, double AWidth,
                                       double AHeight) const {
    const TDoublePoint moved{XOrigin + NewX - OldX, YOrigin + NewY - OldY};
    const double w = documentWidth(Width, AAngle);
    const TDoublePoint centre{moved.X + w / 2, moved.Y + AHeight / 2};
    Point = TransformPoint(moved, RotationAboutPoint(centre, AAngle));
}

std::unique_ptr<TMemento> TBarCodeData::NewMemento(uint8_t MementoKind) const {
    if (MementoKind == mkMove)
        return std::make_unique<TMoveBCMemento>();
    if (MementoKind == mkResize)
        return std::make_unique<TAttributMemento>();
    return TGlyphData_Ge::NewMemento(MementoKind);
}

void TBarCodeData::RestoreMemento(TMemento& Memento) {
    const double distance = BarHeight - Height;
    Memento.RestoreState(*this);
    BarHeight = RoundEven(Height + distance);
    ChangeKind = 5;
    ChangeCode = 17;
    TextChanged = true;
    Notify();
}

} // namespace vantu::document
