#pragma once

#include <QString>
#include <QStringView>

namespace vantu {

// Text with "%" and each character of Chars written by its code: "%" and two hexadecimal digits
// in upper case ("%25", "%2C", "%0D"); a character above U+00FF takes as many digits as it needs.
QString PercentCoded(const QString& Text, QStringView Chars);
// The two-digit codes of "%" and of Chars turned back (their digits in either case); any other
// "%" stands as it is.
QString PercentDecoded(const QString& Text, QStringView Chars);

} // namespace vantu
