#include "vantu/document/gFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantu::document {

int32_t TFont::PixelHeight() const {
    // As the drawing API turns points into a logical height: rounded, halves away from zero.
    return static_cast<int32_t>(std::lround(std::fabs(Size) * DocumentPixelsPerInch / 72.0));
}

QFont TFont::ToQFont(int32_t PixelSize, int32_t NaturalAverageWidth) const {
    QFont F(Name);
    F.setPixelSize(std::max(1, PixelSize));
    F.setBold(HasStyle(fsBold));
    F.setItalic(HasStyle(fsItalic));
    F.setUnderline(HasStyle(fsUnderline));
    F.setStrikeOut(HasStyle(fsStrikeOut));
    if (Width > 0 && NaturalAverageWidth > 0)
        F.setStretch(std::clamp(Width * 100 / NaturalAverageWidth, 1, 4000));
    F.setKerning(false);
    F.setHintingPreference(QFont::PreferNoHinting);
    return F;
}

QFont TQtFontMetrics::QtFont(const TFont& Font) {
    if (Font.Width <= 0)
        return Font.ToQFont(Font.PixelHeight());
    TFont Plain = Font;
    Plain.Width = 0;
    const QFontMetrics M(Plain.ToQFont(Plain.PixelHeight()));
    return Font.ToQFont(Font.PixelHeight(), M.averageCharWidth());
}

namespace {

// The figures of the fonts measured so far. Every character of every text drawn is measured,
// and each QFontMetrics made anew looks its face up again: the figures are kept by what makes
// the Qt font (face, pixel height, style, width), until the application's fonts change.
class TMeasuredFonts {
public:
    struct TFigures {
        std::optional<TTextMetric> Text;
        QHash<char16_t, TABCWidths> Chars;
    };

    // The figures kept for the font; run Measure with the lock held, to fill in what is missing.
    template <class Measure> void with(const TFont& Font, Measure&& Fill) {
        const QMutexLocker lock(&m_mutex);
        follow();
        const int32_t pixels = Font.PixelHeight();
        // A text asks for the same font over and over: that one is found without a key made.
        if (m_last != nullptr && m_lastKey.Pixels == pixels && m_lastKey.Style == Font.Style &&
            m_lastKey.Width == Font.Width && m_lastKey.Name == Font.Name) {
            Fill(*m_last);
            return;
        }
        const TKey key{Font.Name, pixels, Font.Style, Font.Width};
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            if (m_fonts.size() >= MaxFonts)
                forget();
            found = m_fonts.insert(key, TFigures());
        }
        m_last = &*found;
        m_lastKey = key;
        Fill(*m_last);
    }

private:
    struct TKey {
        QString Name;
        int32_t Pixels = 0;
        uint8_t Style = 0;
        int32_t Width = 0;
        bool operator==(const TKey&) const = default;
    };
    friend size_t qHash(const TKey& Key, size_t Seed) {
        return qHashMulti(Seed, Key.Name, Key.Pixels, Key.Style, Key.Width);
    }

    // A new application, or fonts added to or removed from it, start the figures over.
    void follow() {
        QGuiApplication* app = qGuiApp;
        if (app == m_app)
            return;
        forget();
        m_app = app;
        if (app != nullptr)
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] {
                const QMutexLocker lock(&m_mutex);
                forget();
            });
    }

    void forget() {
        m_fonts.clear();
        m_last = nullptr;
    }

    static constexpr qsizetype MaxFonts = 256;
    QMutex m_mutex;
    QPointer<QGuiApplication> m_app;
    QHash<TKey, TFigures> m_fonts;
    // The figures asked for last (a value of the table stays in place until the table changes:
    // every insertion passes through with, which sets them anew).
    TFigures* m_last = nullptr;
    TKey m_lastKey;
};

TMeasuredFonts& measuredFonts() {
    static TMeasuredFonts Fonts;
    return Fonts;
}

} // namespace

bool TQtFontMetrics::GetTextMetrics(const TFont& Font, TTextMetric& Metric) {
    measuredFonts().with(Font, [&](TMeasuredFonts::TFigures& Figures) {
        if (!Figures.Text) {
            const QFontMetrics M(QtFont(Font));
            TTextMetric Measured;
            Measured.Ascent = M.ascent();
            Measured.Descent = M.descent();
            Measured.Height = M.height();
            Measured.AveCharWidth = M.averageCharWidth();
            Figures.Text = Measured;
        }
        Metric = *Figures.Text;
    });
    Metric.Italic = Font.HasStyle(fsItalic);
    return true;
}

bool TQtFontMetrics::GetCharABCWidths(const TFont& Font, char16_t Code, TABCWidths& Widths) {
    measuredFonts().with(Font, [&](TMeasuredFonts::TFigures& Figures) {
        auto found = Figures.Chars.constFind(Code);
        if (found == Figures.Chars.cend()) {
            const QFontMetrics M(QtFont(Font));
            const QChar C(Code);
            const int Advance = M.horizontalAdvance(C);
            TABCWidths Measured;
            Measured.A = M.leftBearing(C);
            Measured.C = M.rightBearing(C);
            Measured.B = Advance - Measured.A - Measured.C;
            found = Figures.Chars.insert(Code, Measured);
        }
        Widths = *found;
    });
    return true;
}

bool TQtFontMetrics::GetTextExtent(const TFont& Font, const QString& Text, QSize& Size) {
    const QFontMetrics M(QtFont(Font));
    Size = QSize(M.horizontalAdvance(Text), M.height());
    return true;
}

QString TQtFontMetrics::RealizedFace(const TFont& Font) {
    return QFontInfo(QtFont(Font)).family();
}

IFontMetrics& QtFontMetrics() {
    static TQtFontMetrics Metrics;
    return Metrics;
}

} // namespace vantu::document
