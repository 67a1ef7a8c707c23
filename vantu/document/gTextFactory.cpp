/*
 * Holds the shared resources of the text layouts: one object per cached font, addressed by pointer
 * or index, and one counted object per character code. Fonts are looked up by value and appended
 * when absent; this code removes none, so their indices and addresses hold for the factory's life.
 * Characters come and go by reference count. When the printer family changes, the cached printer
 * fonts are measured against substitute screen faces, and the resulting ratios are looked up later
 * by face name.
 */
#include "vantu/document/gTextFactory.h"

#include "vantu/document/gTextEngine.h"

#include <algorithm>
#include <cmath>

namespace vantu::document {

namespace {
// Not owned: replacing or clearing it frees nothing.
TTextFactory* ProcessTextFactory = nullptr;
}

TTextFactory* GetTextFactory() {
    return ProcessTextFactory;
}
void SetTextFactory(TTextFactory* Factory) {
    ProcessTextFactory = Factory;
}

const TFont* TFontList::GetItems(int32_t Index) const {
    // An empty list has no first font to fall back on, so the answer is null. With three fonts,
    // index 7 or -1 gives font 0.
    if (m_items.empty())
        return nullptr;
    if (Index < 0 || Index >= Count())
        return m_items.front();
    return m_items[static_cast<size_t>(Index)];
}

TTextFactory::TTextFactory(IFontMetrics* Metrics, IPrinterFonts* PrinterFonts)
    : m_metrics(Metrics ? Metrics : &QtFontMetrics()), m_printerFonts(PrinterFonts) {
    // Entry 0 must exist from the start: GetDefaultFont reads the front unchecked and IndexOfFont
    // falls back to 0.
    auto Default = std::make_unique<TFont>();
    Default->Name = QStringLiteral("Arial");
    Default->Size = 10;
    m_fonts.push_back(std::move(Default));
}

TTextFactory::~TTextFactory() = default;

const TFont* TTextFactory::GetFont(const TFont& Font) {
    for (const auto& F : m_fonts)
        if (F->SameAs(Font))
            return F.get();
    auto New = std::make_unique<TFont>();
    New->Size = Font.Size;
    if (IsPrinterFontName(Font.Name)) {
        // A printer-resident face: the screen shows it at the width the printer reports.
        double Width = 0;
        int32_t Weight = 0;
        // The result is not tested: a failed query leaves both values at 0, hence width 0 and no
        // bold.
        m_printerFonts->GetFontMetrics(Font.Name, Font.Size, Width, Weight);
        New->Width = static_cast<int32_t>(std::nearbyint(DocumentPixelsPerInch * Width));
        New->Name = Font.Name.left(31);
        // Underline and strike-out follow the request, while bold and italic follow what the
        // printer reports.
        New->Style = Font.Style & (fsUnderline | fsStrikeOut);
        if (Weight >= 700)
            New->Style |= fsBold;
        if (m_printerFonts->FontHasItalic(Font.Name))
            New->Style |= fsItalic;
        New->Charset = Font.Charset;
    } else {
        New->Name = Font.Name;
        New->Style = Font.Style;
        New->Charset = Font.Charset;
    }
    New->Color = Font.Color;
    m_fonts.push_back(std::move(New));
    return m_fonts.back().get();
}

int32_t TTextFactory::IndexOfFont(const TFont& Font) const {
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i]->SameAs(Font))
            return static_cast<int32_t>(i);
    // The same answer as for a font found at index 0, so a caller cannot tell the two apart.
    return 0;
}

const TFont* TTextFactory::GetFontByIndex(int32_t Index) const {
    if (Index < 0 || Index >= FontCount())
        throw ETextFactoryError(
            "Impossible de retrouver la fonte. Erreur d'index : " + std::to_string(Index) + " ?!");
    return m_fonts[static_cast<size_t>(Index)].get();
}

// Refills one member list, so a reference kept from an earlier call shows the new content.
const TFontList& TTextFactory::GetFontCacheList() {
    m_fontList.Clear();
    for (const auto& F : m_fonts)
        m_fontList.Add(F.get());
    return m_fontList;
}

TCharacter* TTextFactory::GetCharacter(char16_t Code) {
    for (const auto& C : m_characters)
        if (C->Code == Code) {
            ++C->RefCount;
            return C.get();
        }
    // A new character starts with RefCount 1, so both paths hand the caller exactly one reference.
    m_characters.push_back(std::make_unique<TCharacter>(Code));
    return m_characters.back().get();
}

void TTextFactory::ReleaseCharacter(TCharacter* Character) {
    // Searched by address, so a pointer from another pool is not dereferenced. From RefCount 2 the
    // first release leaves 1; the second reaches 0, frees the character and leaves the pointer
    // dangling.
    const auto It = std::find_if(
        m_characters.begin(), m_characters.end(),
        [Character](const std::unique_ptr<TCharacter>& C) { return C.get() == Character; });
    if (It != m_characters.end() && --Character->RefCount <= 0)
        m_characters.erase(It);
}

std::unique_ptr<TColumn> TTextFactory::CreateColumn() {
    return std::make_unique<TColumn>();
}

std::unique_ptr<TRow> TTextFactory::CreateRow() {
    return std::make_unique<TRow>(*this);
}

bool TTextFactory::IsPrinterFontName(const QString& FaceName) const {
    return m_printerFonts && m_printerFonts->IsPrinterFont(FaceName);
}

void TTextFactory::BuildPrinterFontRatios(const QString& OldPrinter, const QString& NewPrinter,
                                          TPrinterFontRatios& Ratios) {
    if (!m_printerFonts)
        return;
    // Within one family the printer fonts stay as they are, and Ratios is returned untouched.
    if (m_printerFonts->NativeFamily(OldPrinter)
            .compare(m_printerFonts->NativeFamily(NewPrinter), Qt::CaseInsensitive) == 0)
        return;
    const double Dy = DocumentPixelsPerInch;
    const double Py = m_printerFonts->ResolutionY();
    const auto Advance = [this](const TFont& F) {
        TABCWidths W;
        return m_metrics->GetCharABCWidths(F, u'X', W) ? W.A + W.B + W.C : 0;
    };
    // Only the fonts cached now: the substitutes looked up below are appended behind them.
    const size_t Cached0 = m_fonts.size();
    for (size_t i = 0; i < Cached0; ++i) {
        const TFont Cached = *m_fonts[i];
        if (!m_printerFonts->IsPrinterFont(Cached.Name))
            continue;
        TTextMetric M;
        const int32_t L = m_metrics->GetTextMetrics(Cached, M)
                              ? (Cached.Width ? Cached.Width : M.AveCharWidth)
                              : 0;
        const QString Face = m_metrics->RealizedFace(Cached).left(31);
        const int32_t W1 = Advance(Cached);
        TFont Substitute;
        Substitute.Name = Face;
        Substitute.Size = Cached.Size;
        Substitute.Charset = Cached.Charset;
        Substitute.Color = Cached.Color;
        const int32_t W2 = Advance(*GetFont(Substitute));
        TPrinterFontRatio Ratio;
        // Rounded up before the sign is dropped: with Py / Dy at 6.25, a difference of 3 gives
        // 18.75 and so 19, while -3 gives -18.75 and so 18.
        Ratio.XWidthDelta = std::abs(static_cast<int32_t>(std::ceil(Py / Dy * (W1 - W2))));
        const long QueryWidth = std::lround(m_printerFonts->FindFontWidth(Face, Cached.Size));
        // Without a width to compare with, the face keeps its own width.
        Ratio.WidthRatio = QueryWidth != 0 ? double(L) / double(QueryWidth) : 1.0;
        Ratio.FaceName = Face;
        // Keyed by face name alone, so a later cached font of the same name replaces the earlier
        // entry.
        Ratios.insert(Cached.Name, Ratio);
    }
}

void TTextFactory::LookUpPrinterFontRatio(const TPrinterFontRatios& Ratios, double& Ratio,
                                          QString& FaceName) {
    const auto It = Ratios.constFind(FaceName);
    if (It == Ratios.constEnd())
        return;
    Ratio = It->WidthRatio;
    FaceName = It->FaceName;
}

} // namespace vantu::document
