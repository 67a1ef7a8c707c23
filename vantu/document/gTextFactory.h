#pragma once

#include "platform/error/EVantuError.h"
#include "vantu/document/gFont.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The resources the text engine shares between texts: the font cache (equal fonts are one
// object with a stable index, which is what documents store), the pool of characters, and
// the width ratios that adapt printer-resident fonts when the printer changes.
namespace vantu::document {

class TCharacter;
class TColumn;
class TRow;

class ETextFactoryError : public EVantuError {
public:
    explicit ETextFactoryError(const std::string& Message)
        : EVantuError("ETextFactoryError", Message) {}
};

// A list of fonts it does not own; reading outside it answers the first font.
class TFontList {
public:
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    const TFont* GetItems(int32_t Index) const;
    void SetItems(int32_t Index, const TFont* Font) {
        m_items.at(static_cast<size_t>(Index)) = Font;
    }
    void Add(const TFont* Font) { m_items.push_back(Font); }
    void Clear() { m_items.clear(); }

private:
    std::vector<const TFont*> m_items;
};

// What the current printer says of its own (resident) fonts.
class IPrinterFonts {
public:
    virtual ~IPrinterFonts() = default;
    // The face is listed by the printer without the TrueType flag.
    virtual bool IsPrinterFont(const QString& Face) = 0;
    // Average character width (pixels per inch of the screen) and weight of the face at Size;
    // False leaves both as they were.
    virtual bool GetFontMetrics(const QString& Face, int32_t Size, double& Width,
                                int32_t& Weight) = 0;
    virtual bool FontHasItalic(const QString& Face) = 0;
    // The native family of a printer, for telling whether printer fonts change with it.
    virtual QString NativeFamily(const QString& PrinterName) = 0;
    // Dots per inch vertically of the current printer.
    virtual int32_t ResolutionY() = 0;
    // The character width (pixels) the screen face must have to match the printer font at
    // Size; 0 when unknown.
    virtual double FindFontWidth(const QString& Face, int32_t Size) = 0;
    // The sizes the printer offers for the face, ascending.
    virtual QList<int32_t> FontSizes(const QString& Face) { return {}; }
    // The style codes it offers for the face (0 normal, 1 bold, 2 italic, 3 bold italic).
    virtual QList<int32_t> FontStyles(const QString& Face) { return {0, 1, 2, 3}; }
};

struct TPrinterFontRatio {
    double WidthRatio = 0;
    QString FaceName;
    int32_t XWidthDelta = 0;
};
using TPrinterFontRatios = QMap<QString, TPrinterFontRatio>;

class TTextFactory {
public:
    // Metrics and printer fonts are the caller's and outlive the factory; null metrics are
    // those of the installed fonts, null printer fonts mean a printer without fonts of its own.
    explicit TTextFactory(IFontMetrics* Metrics = nullptr, IPrinterFonts* PrinterFonts = nullptr);
    ~TTextFactory();
    TTextFactory(const TTextFactory&) = delete;
    TTextFactory& operator=(const TTextFactory&) = delete;

    const TFont* GetDefaultFont() const { return m_fonts.front().get(); }
    // The cached font equal to Font, made and cached when there is none.
    const TFont* GetFont(const TFont& Font);
    // 0 (the default font) when no cached font is equal.
    int32_t IndexOfFont(const TFont& Font) const;
    // Raises ETextFactoryError outside the cache.
    const TFont* GetFontByIndex(int32_t Index) const;
    int32_t FontCount() const { return static_cast<int32_t>(m_fonts.size()); }
    const TFontList& GetFontCacheList();

    // The pooled character of Code with one more reference.
    TCharacter* GetCharacter(char16_t Code);
    // One reference less; the last frees it. A character of another pool is left alone.
    void ReleaseCharacter(TCharacter* Character);
    int32_t PoolSize() const { return static_cast<int32_t>(m_characters.size()); }

    std::unique_ptr<TColumn> CreateColumn();
    std::unique_ptr<TRow> CreateRow();

    bool IsPrinterFontName(const QString& FaceName) const;
    // Fills Ratios when the printer family changes from OldPrinter's to NewPrinter's.
    void BuildPrinterFontRatios(const QString& OldPrinter, const QString& NewPrinter,
                                TPrinterFontRatios& Ratios);
    // Ratio and face of FaceName's entry; nothing changes for a face not in Ratios.
    static void LookUpPrinterFontRatio(const TPrinterFontRatios& Ratios, double& Ratio,
                                       QString& FaceName);

    IFontMetrics& Metrics() const { return *m_metrics; }
    void SetPrinterFonts(IPrinterFonts* PrinterFonts) { m_printerFonts = PrinterFonts; }
    IPrinterFonts* PrinterFonts() const { return m_printerFonts; }

private:
    friend class TTextFactoryRef;
    // Lives as long as the factory: what refers to the factory sees it go.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
    std::vector<std::unique_ptr<TFont>> m_fonts;
    std::vector<std::unique_ptr<TCharacter>> m_characters;
    TFontList m_fontList;
    IFontMetrics* m_metrics;
    IPrinterFonts* m_printerFonts;
};

// The factory a text's data was laid out with, which the data may outlive: a print view's
// factory goes with its job while the document keeps its data for the next one. Once the
// factory is freed the reference is empty.
class TTextFactoryRef {
public:
    TTextFactoryRef() = default;
    TTextFactoryRef(TTextFactory* Factory) { *this = Factory; }
    TTextFactoryRef& operator=(TTextFactory* Factory) {
        m_factory = Factory;
        m_alive = Factory ? std::weak_ptr<const int>(Factory->m_alive) : std::weak_ptr<const int>();
        return *this;
    }
    TTextFactory* get() const { return m_alive.expired() ? nullptr : m_factory; }

private:
    TTextFactory* m_factory = nullptr;
    std::weak_ptr<const int> m_alive;
};

// The process-wide factory of the designer (null until the program makes one).
TTextFactory* GetTextFactory();
void SetTextFactory(TTextFactory* Factory);

} // namespace vantu::document
