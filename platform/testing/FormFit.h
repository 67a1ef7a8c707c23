#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

// Checks that a form laid out with Qt layouts stays whole with a larger desktop font: every
// text a person must read keeps the room it asks for.
namespace vantu::testing {

// The application font scaled for the guard's lifetime (1.25: a desktop font 25% larger);
// forms made while it lives take it.
class ScopedFontScale {
public:
    explicit ScopedFontScale(double factor);
    ~ScopedFontScale();
    ScopedFontScale(const ScopedFontScale&) = delete;
    ScopedFontScale& operator=(const ScopedFontScale&) = delete;

private:
    QFont m_previous;
};

// Shows the form and returns the texts it cuts: each visible label, check box, radio button,
// push or tool button and tab bar whose size hint does not fit in its geometry, on every page
// of every tab widget of the form, as "<objectName or class> \"<text>\"". Empty when the form
// stays whole.
//
// With VANTU_FORM_SHOTS naming a folder, each page is also written there as
// "<form objectName>-<page>.png", for a person to look at.
QStringList cutTexts(QWidget& form);

} // namespace vantu::testing
