#include "platform/filer/IdentTables.h"

#include <iterator>

namespace vantu::filer {

namespace {

struct Ident {
    int32_t value;
    const char* name;
};

constexpr Ident kColors[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {int32_t(0x80000000), "clScrollBar"},
    {int32_t(0x80000001), "clBackground"},
    {int32_t(0x80000002), "clActiveCaption"},
    {int32_t(0x80000003), "clInactiveCaption"},
    {int32_t(0x80000004), "clMenu"},
    {int32_t(0x80000005), "clWindow"},
    {int32_t(0x80000006), "clWindowFrame"},
    {int32_t(0x80000007), "clMenuText"},
    {int32_t(0x80000008), "clWindowText"},
    {int32_t(0x80000009), "clCaptionText"},
    {int32_t(0x8000000A), "clActiveBorder"},
    {int32_t(0x8000000B), "clInactiveBorder"},
    {int32_t(0x8000000C), "clAppWorkSpace"},
    {int32_t(0x8000000D), "clHighlight"},
    {int32_t(0x8000000E), "clHighlightText"},
    {int32_t(0x8000000F), "clBtnFace"},
    {int32_t(0x80000010), "clBtnShadow"},
    {int32_t(0x80000011), "clGrayText"},
    {int32_t(0x80000012), "clBtnText"},
    {int32_t(0x80000013), "clInactiveCaptionText"},
    {int32_t(0x80000014), "clBtnHighlight"},
    {int32_t(0x80000015), "cl3DDkShadow"},
    {int32_t(0x80000016), "cl3DLight"},
    {int32_t(0x80000017), "clInfoText"},
    {int32_t(0x80000018), "clInfoBk"},
    {0x1FFFFFFF, "clNone"},
};

constexpr Ident kCharsets[] = {
    {0, "ANSI_CHARSET"},     {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},     {128, "SHIFTJIS_CHARSET"},   {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},  {134, "GB2312_CHARSET"},     {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},  {162, "TURKISH_CHARSET"},    {177, "HEBREW_CHARSET"},
    {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"},     {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},   {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

template <size_t N> bool toIdent(const Ident (&table)[N], int32_t value, QString& ident) {
    for (const Ident& i : table)
        if (i.value == value) {
            ident = QString::fromLatin1(i.name);
            return true;
        }
    return false;
}

// Names are looked up without regard to case, as the streams' original readers do.
template <size_t N> bool fromIdent(const Ident (&table)[N], const QString& ident, int32_t& value) {
    for (const Ident& i : table)
        if (ident.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0) {
            value = i.value;
            return true;
        }
    return false;
}

} // namespace

bool ColorToIdent(int32_t color, QString& ident) {
    return toIdent(kColors, color, ident);
}
bool IdentToColor(const QString& ident, int32_t& color) {
    return fromIdent(kColors, ident, color);
}
bool CharsetToIdent(int32_t charset, QString& ident) {
    return toIdent(kCharsets, charset, ident);
}
bool IdentToCharset(const QString& ident, int32_t& charset) {
    return fromIdent(kCharsets, ident, charset);
}

} // namespace vantu::filer
