#include "vantu/document/gTextData.h"

#include "platform/filer/Filer.h"
#include "vantu/document/gMemento.h"

#include <algorithm>
#include <cmath>

namespace vantu::document {

namespace {
const QStringList& FontStyleNames() {
    static const QStringList Names{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    return Names;
}
} // namespace

const filer::TClassInfo& TTextData::StaticClassInfo() {
    using namespace filer::published;
    using T = TTextData;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TTextData, TGlyphData_Ge>(
        "TTextData", withBaseProperties(
                         {
                             Float("Hcoeff", &T::Hcoeff),
                             Float("Wcoeff", &T::Wcoeff),
                             Boolean("Autosize", &T::Autosize, &T::SetAutosize),
                             Boolean("FitinWindow", &T::FitinWindow, &T::SetFitinWindow),
                             Integer("CharSpacing", &T::CharSpacing, &T::SetCharSpacing),
                             Integer("NodeCount", &T::NodeCount),
                             Integer("RootVarField", &T::RootVarField),
                             Integer("RootFontIndex", &T::RootFontIndex),
                             String("FontName", &T::FontName, &T::SetFontName),
                             Set("FontStyle", &T::FontStyle, &T::SetFontStyle, FontStyleNames()),
                             Integer("FontSize", &T::FontSize, &T::SetFontSize),
                             Color("FontColor", &T::FontColor, &T::SetFontColor),
                             filer::published::Charset("Charset", &T::Charset),
                             Boolean("Bordered", &T::Bordered),
                             String("DynamicsFieldName", &T::DynamicsFieldName),
                             Boolean("IsClone", &T::IsClone),
                             Boolean("UseDefault", &T::UseDefault),
                         },
                         TBaseLayout::Text));
    return info;
}

QStringList SplitLineBreaks(const QString& Text) {
    QStringList Lines{QString()};
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar C = Text[i];
        if (C == u'\r' || C == u'\n') {
            if (C == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n')
                ++i;
            Lines.append(QString());
        } else {
            Lines.last().append(C);
        }
    }
    return Lines;
}

QStringList ValueLines(const QString& Text) {
    QStringList Lines = SplitLineBreaks(Text);
    if (Lines.size() > 1 && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}

void RegisterTextClasses() {
    filer::RegisterClass<TTextData>();
}
void UnRegisterTextClasses() {
    filer::UnRegisterClass(TTextData::StaticClassInfo());
}

TTextData::TTextData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    Kind = gkText;
    SetBrushColor(TransparentColor);
    ChangedProperties = 0;
}

TTextData::~TTextData() = default;

std::unique_ptr<TTextData> TTextData::CreateAt(double X, double Y) {
    auto T = std::make_unique<TTextData>();
    T->InitAt(X, Y);
    T->HAlign = 1;
    T->VAlign = 0;
    return T;
}

TTextFactory* TTextData::Factory() const {
    TTextFactory* Own = TextFactory.get();
    return Own ? Own : GetTextFactory();
}

TFont TTextData::SingleFont() const {
    TFont F;
    if (FontName != QLatin1String("none"))
        F.Name = FontName;
    else if (TTextFactory* Fa = Factory())
        F.Name = Fa->GetDefaultFont()->Name;
    // A text read or made without a size shows the default font's until it gets one.
    F.Size = FontSize;
    if (F.Size == 0)
        if (TTextFactory* Fa = Factory())
            F.Size = Fa->GetDefaultFont()->Size;
    F.Style = static_cast<uint8_t>(FontStyle);
    F.Color = FontColor;
    F.Charset = Charset;
    return F;
}

void TTextData::RebuildFontsFromIndices() {
    Fonts.clear();
    TTextFactory* Fa = Factory();
    if (!Fa)
        return;
    for (int32_t I : FontIndices)
        Fonts.push_back(I >= 0 && I < Fa->FontCount() ? Fa->GetFontByIndex(I)
                                                      : Fa->GetDefaultFont());
}

void TTextData::CopyTextFrom(const TTextData& S) {
    DynamicsFieldName = S.DynamicsFieldName;
    RootFontIndex = S.RootFontIndex;
    Bordered = S.Bordered;
    CharSpacing = S.CharSpacing;
    FontName = S.FontName; // stored directly: no printer-font rules for a copy
    FontStyle = S.FontStyle;
    FontSize = S.FontSize;
    FontColor = S.FontColor;
    Charset = S.Charset;
    PrinterFace = S.PrinterFace;
    HAlign = S.HAlign;
    VAlign = S.VAlign;
    TextFactory = S.TextFactory;
    NodeCount = S.NodeCount;
    RootVarField = S.RootVarField;
    Autosize = S.Autosize;
    Hcoeff = S.Hcoeff;
    Wcoeff = S.Wcoeff;
    FitinWindow = S.FitinWindow;
    FontIndices = S.FontIndices;
    FontVarFields = S.FontVarFields;
    Lines = S.Lines;
    RebuildFontsFromIndices();
}

std::unique_ptr<TTextData> TTextData::CreateCopy(const TTextData& S) {
    auto T = std::make_unique<TTextData>();
    T->XOrigin = S.XOrigin;
    T->YOrigin = S.YOrigin;
    T->Disabled = S.Disabled;
    T->PenColor = S.PenColor;
    T->PenMode = S.PenMode;
    T->PenStyle = S.PenStyle;
    T->PenWidth = S.PenWidth;
    T->SetBrushColor(S.BrushColor);
    T->BrushStyle = S.BrushStyle;
    T->Angle = S.Angle;
    T->Height = S.Height;
    T->Width = S.Width;
    T->VisualXOrigin = S.VisualXOrigin;
    T->VisualYOrigin = S.VisualYOrigin;
    T->Memento = S.CloneMemento(S.Memento.get());
    T->CopyTextFrom(S);
    T->Transparent = S.Transparent;
    T->UseDefault = S.UseDefault;
    return T;
}

std::unique_ptr<TGlyphData_Ge> TTextData::Clone() const {
    return CreateCopy(*this);
}

void TTextData::AssignProperties(const TGlyphData_Ge& Source) {
    TGlyphData_Ge::AssignProperties(Source);
    const auto* S = dynamic_cast<const TTextData*>(&Source);
    if (!S)
        return;
    RebuildLayout = true;
    CopyTextFrom(*S);
}

std::unique_ptr<TTextData>
TTextData::CreateTextDataFromTemplate(const TTextData& Template, const TDoublePoint& Offset,
                                      const QStringList& Rows, const std::vector<TRunSpec>& Runs) {
    auto T = CreateCopy(Template);
    T->XOrigin += Offset.X;
    T->YOrigin += Offset.Y;
    T->Lines = Rows;
    T->Fonts.clear();
    T->FontIndices.clear();
    T->FontVarFields.clear();
    if (Runs.size() == 1) {
        const TRunSpec& R = Runs.front();
        T->RootVarField = R.Length;
        T->RootFontIndex = 0;
        T->NodeCount = 0;
        T->FontName = R.Font.Name;
        T->FontStyle = R.Font.Style;
        T->FontColor = R.Font.Color;
        T->FontSize = R.Font.Size;
        T->Charset = R.Font.Charset;
    } else {
        int32_t Sum = 0;
        TTextFactory* Fa = T->Factory();
        for (const TRunSpec& R : Runs) {
            Sum += R.Length;
            T->FontVarFields.push_back(R.Length);
            T->FontIndices.push_back(Fa ? Fa->IndexOfFont(R.Font) : 0);
        }
        T->RootVarField = Sum;
        T->NodeCount = static_cast<int32_t>(Runs.size());
    }
    T->Angle = 0;
    T->SetAutosize(true);
    return T;
}

void TTextData::SetAutosize(bool Value) {
    Autosize = Value;
    if (!Value)
        FitinWindow = false;
}

void TTextData::SetFontName(const QString& Value) {
    FontName = Value;
    TTextFactory* Fa = Factory();
    PrinterFace = Fa && Fa->IsPrinterFontName(Value);
    if (!IsPrinterFont())
        return;
    Wcoeff = 1.0;
    Hcoeff = 1.0;
    CharSpacing = 0;
    IPrinterFonts* P = Fa->PrinterFonts();
    const QList<int32_t> Styles = P ? P->FontStyles(Value) : QList<int32_t>{0, 1, 2, 3};
    if (!Styles.contains(1) && !Styles.contains(3))
        SetFontStyle(FontStyle & ~int64_t(fsBold));
    if (!Styles.contains(2) && !Styles.contains(3))
        SetFontStyle(FontStyle & ~int64_t(fsItalic));
}

void TTextData::SetFontStyle(int64_t Value) {
    if (IsPrinterFont()) {
        TTextFactory* Fa = Factory();
        IPrinterFonts* P = Fa ? Fa->PrinterFonts() : nullptr;
        const QList<int32_t> Styles = P ? P->FontStyles(FontName) : QList<int32_t>{0, 1, 2, 3};
        if (!Styles.contains(3)) {
            if (!Styles.contains(1))
                Value &= ~int64_t(fsBold);
            if (!Styles.contains(2))
                Value &= ~int64_t(fsItalic);
        }
    }
    FontStyle = Value;
}

void TTextData::SetFontSize(int32_t Value) {
    if (IsPrinterFont()) {
        TTextFactory* Fa = Factory();
        IPrinterFonts* P = Fa ? Fa->PrinterFonts() : nullptr;
        QList<int32_t> Sizes = P ? P->FontSizes(FontName) : QList<int32_t>{};
        std::sort(Sizes.begin(), Sizes.end());
        // A printer without sizes for the face keeps the value asked for.
        if (!Sizes.isEmpty() && !Sizes.contains(Value)) {
            qsizetype I = Sizes.size() - 1;
            for (qsizetype k = 0; k < Sizes.size(); ++k)
                if (Sizes[k] > Value) {
                    I = k;
                    break;
                }
            if (I == 0)
                Value = Sizes[0];
            else
                Value = std::abs(Sizes[I] - Value) < std::abs(Value - Sizes[I - 1]) ? Sizes[I]
                                                                                    : Sizes[I - 1];
        }
    }
    FontSize = Value;
}

void TTextData::SetCharSpacing(int32_t Value) {
    if (!IsPrinterFont())
        CharSpacing = Value;
}

void TTextData::RestoreLines() {
    if (BackupLines.join(QString()).isEmpty())
        return;
    Lines = BackupLines;
    BackupLines.clear();
}

void TTextData::ApplyPrinterFontRatio(const TPrinterFontRatios& Ratios) {
    double Ratio = Wcoeff;
    QString Face = FontName;
    if (!Ratios.contains(Face))
        return;
    TTextFactory::LookUpPrinterFontRatio(Ratios, Ratio, Face);
    Wcoeff = Ratio;
    FontName = Face;
}

std::unique_ptr<TMemento> TTextData::CloneMemento(const TMemento* Source) const {
    const auto* A = dynamic_cast<const TAttributMemento*>(Source);
    if (!Source)
        return nullptr;
    auto M = std::make_unique<TAttributMemento>();
    M->DataName = Source->DataName;
    M->ItemIndex = Source->ItemIndex;
    M->LayerIndex = Source->LayerIndex;
    M->Locked = Source->Locked;
    if (A && A->SavedCopy)
        M->SaveState(*A->SavedCopy);
    return M;
}

std::unique_ptr<TMemento> TTextData::NewMemento(uint8_t MementoKind) const {
    if (MementoKind == mkResize) {
        if (FitinWindow && Autosize)
            return std::make_unique<TAttributMemento>();
        return std::make_unique<TResizeMemento>();
    }
    return TGlyphData_Ge::NewMemento(MementoKind);
}

void TTextData::DefineProperties(filer::TFiler& Filer) {
    using filer::TReader;
    using filer::TWriter;
    const auto IntList = [](std::vector<int32_t>& List) {
        return [&List](TReader& R) {
            List.clear();
            R.ReadListBegin();
            while (!R.EndOfList())
                List.push_back(R.ReadInteger());
            R.ReadListEnd();
        };
    };
    const auto WriteInts = [](const std::vector<int32_t>& List) {
        return [&List](TWriter& W) {
            W.WriteListBegin();
            for (int32_t V : List)
                W.WriteInteger(V);
            W.WriteListEnd();
        };
    };
    Filer.DefineProperty(
        QStringLiteral("Text"),
        [this](TReader& R) {
            Lines.clear();
            R.ReadListBegin();
            while (!R.EndOfList())
                Lines.append(R.ReadWideString());
            R.ReadListEnd();
        },
        [this](TWriter& W) {
            // The design rows, also while a display mode shows other content.
            const QStringList& Rows = BackupLines.join(QString()).isEmpty() ? Lines : BackupLines;
            W.WriteListBegin();
            for (const QString& Row : Rows)
                W.WriteWideString(Row);
            W.WriteListEnd();
        },
        true);
    Filer.DefineProperty(QStringLiteral("FontIndices"), IntList(FontIndices),
                         WriteInts(FontIndices), true);
    Filer.DefineProperty(QStringLiteral("FontVarFields"), IntList(FontVarFields),
                         WriteInts(FontVarFields), true);
    Filer.DefineProperty(
        QStringLiteral("FontList"),
        [this](TReader& R) {
            Fonts.clear();
            TTextFactory* Fa = Factory();
            R.ReadListBegin();
            while (!R.EndOfList()) {
                TFont F;
                F.Name = R.ReadString();
                F.Size = R.ReadInteger();
                F.Charset = static_cast<uint8_t>(R.ReadInteger());
                F.Color = R.ReadInteger();
                F.Style = 0;
                F.SetStyle(fsBold, R.ReadBoolean());
                F.SetStyle(fsItalic, R.ReadBoolean());
                F.SetStyle(fsUnderline, R.ReadBoolean());
                F.SetStyle(fsStrikeOut, R.ReadBoolean());
                if (Fa)
                    Fonts.push_back(Fa->GetFont(F));
            }
            R.ReadListEnd();
        },
        [this](TWriter& W) {
            TTextFactory* Fa = Factory();
            W.WriteListBegin();
            for (int32_t I : FontIndices) {
                TFont F;
                if (Fa)
                    F = *(I >= 0 && I < Fa->FontCount() ? Fa->GetFontByIndex(I)
                                                        : Fa->GetDefaultFont());
                W.WriteString(F.Name);
                W.WriteInteger(F.Size);
                W.WriteInteger(F.Charset);
                W.WriteInteger(F.Color);
                W.WriteBoolean(F.HasStyle(fsBold));
                W.WriteBoolean(F.HasStyle(fsItalic));
                W.WriteBoolean(F.HasStyle(fsUnderline));
                W.WriteBoolean(F.HasStyle(fsStrikeOut));
            }
            W.WriteListEnd();
        },
        true);
    const auto OneInt = [](int32_t& Field) {
        return std::make_pair(
            [&Field](TReader& R) {
                R.ReadListBegin();
                while (!R.EndOfList())
                    Field = R.ReadInteger();
                R.ReadListEnd();
            },
            [&Field](TWriter& W) {
                W.WriteListBegin();
                W.WriteInteger(Field);
                W.WriteListEnd();
            });
    };
    const auto H = OneInt(HAlign);
    Filer.DefineProperty(QStringLiteral("HAlign"), H.first, H.second, true);
    const auto V = OneInt(VAlign);
    Filer.DefineProperty(QStringLiteral("VAlign"), V.first, V.second, true);
}

} // namespace vantu::document
