/*
 * Answers the font dialog's queries through the printer holder, with empty lists when the holder
 * pointer is null. Sizes works on the font list its caller passes in, while Styles needs only the
 * face.
 */
#include "vantu/dialogs/gDlgFonts.h"

namespace vantu::dialogs {

TFontTypeList TPrinterDlgFonts::Fonts() {
    TFontTypeList fonts;
    if (m_var)
        GetPrinterFonts(ScreenFonts(), fonts, *m_var);
    return fonts;
}

QStringList TPrinterDlgFonts::Sizes(const TFontTypeList& Fonts, const QString& Face) {
    QStringList sizes;
    if (m_var)
        GetFontSizes(Fonts, Face, sizes, *m_var);
    return sizes;
}

QList<TFontStyleEntry> TPrinterDlgFonts::Styles(const QString& Face) {
    QList<TFontStyleEntry> styles;
    if (m_var)
        GetFontStyles(Face, styles, *m_var);
    return styles;
}

} // namespace vantu::dialogs
