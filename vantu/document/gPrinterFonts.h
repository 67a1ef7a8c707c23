#pragma once

#include "vantu/document/gTextFactory.h"

#include <functional>

namespace vantu {
class TPrinterVar;
}

// The text factory's view of the printer's own fonts, answered by the printer the holder
// holds and the printer-font routines of the common foundation.
namespace vantu::document {

class TPrinterVarFonts : public IPrinterFonts {
public:
    explicit TPrinterVarFonts(TPrinterVar& Var) : m_var(Var) {}

    bool IsPrinterFont(const QString& Face) override;
    bool GetFontMetrics(const QString& Face, int32_t Size, double& Width, int32_t& Weight) override;
    bool FontHasItalic(const QString& Face) override;
    QString NativeFamily(const QString& PrinterName) override;
    int32_t ResolutionY() override;
    double FindFontWidth(const QString& Face, int32_t Size) override;
    QList<int32_t> FontSizes(const QString& Face) override;
    QList<int32_t> FontStyles(const QString& Face) override;

    // The native family of a printer, from the printer list of the main program; without it
    // every printer counts as the same family and printer fonts are left as they are.
    std::function<QString(const QString&)> NativeFamilyOf;

private:
    TPrinterVar& m_var;
};

} // namespace vantu::document
