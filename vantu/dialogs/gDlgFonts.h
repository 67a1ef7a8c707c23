#pragma once

#include "common/zPrinterFonts.h"

#include <QStringList>

namespace vantu {
class TPrinterVar;
}

// The fonts the font dialog offers: those of the current printer (scalable faces and the
// printer's own), their sizes and styles.
namespace vantu::dialogs {

class IDlgFonts {
public:
    virtual ~IDlgFonts() = default;
    virtual TFontTypeList Fonts() = 0;
    virtual QStringList Sizes(const TFontTypeList& Fonts, const QString& Face) = 0;
    virtual QList<TFontStyleEntry> Styles(const QString& Face) = 0;
};

// The current printer's fonts through the printer holder (none while it holds no printer).
class TPrinterDlgFonts : public IDlgFonts {
public:
    explicit TPrinterDlgFonts(TPrinterVar* Var) : m_var(Var) {}
    TFontTypeList Fonts() override;
    QStringList Sizes(const TFontTypeList& Fonts, const QString& Face) override;
    QList<TFontStyleEntry> Styles(const QString& Face) override;

private:
    TPrinterVar* m_var;
};

} // namespace vantu::dialogs
