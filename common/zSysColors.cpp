#include "common/zSysColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace vantu {

namespace {

struct TSysColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr TSysColorRole active(QPalette::ColorRole role) {
    return {QPalette::Active, role};
}

// By system colour index: the palette entry that plays the same part in a Qt window.
const std::array<TSysColorRole, 31> kSysColors = {{
    active(QPalette::Button),                        // 0 clScrollBar
    active(QPalette::Window),                        // 1 clBackground
    active(QPalette::Highlight),                     // 2 clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // 3 clInactiveCaption
    active(QPalette::Window),                        // 4 clMenu
    active(QPalette::Base),                          // 5 clWindow
    active(QPalette::Shadow),                        // 6 clWindowFrame
    active(QPalette::WindowText),                    // 7 clMenuText
    active(QPalette::Text),                          // 8 clWindowText
    active(QPalette::HighlightedText),               // 9 clCaptionText
    active(QPalette::Button),                        // 10 clActiveBorder
    active(QPalette::Button),                        // 11 clInactiveBorder
    active(QPalette::Mid),                           // 12 clAppWorkSpace
    active(QPalette::Highlight),                     // 13 clHighlight
    active(QPalette::HighlightedText),               // 14 clHighlightText
    active(QPalette::Button),                        // 15 clBtnFace
    active(QPalette::Dark),                          // 16 clBtnShadow
    {QPalette::Disabled, QPalette::Text},            // 17 clGrayText
    active(QPalette::ButtonText),                    // 18 clBtnText
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 clInactiveCaptionText
    active(QPalette::Light),                         // 20 clBtnHighlight
    active(QPalette::Shadow),                        // 21 cl3DDkShadow
    active(QPalette::Midlight),                      // 22 cl3DLight
    active(QPalette::ToolTipText),                   // 23 clInfoText
    active(QPalette::ToolTipBase),                   // 24 clInfoBk
    active(QPalette::Button),                        // 25 not defined
    active(QPalette::Link),                          // 26 clHotLight
    active(QPalette::Highlight),                     // 27 clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // 28 clGradientInactiveCaption
    active(QPalette::Highlight),                     // 29 clMenuHighlight
    active(QPalette::Window),                        // 30 clMenuBar
}};

} // namespace

QColor ColorToQColor(std::uint32_t Color) {
    if (Color & 0x80000000u) {
        const std::uint32_t index = Color & 0xFF;
        const TSysColorRole r =
            index < kSysColors.size() ? kSysColors[index] : active(QPalette::Button);
        return QGuiApplication::palette().color(r.group, r.role);
    }
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}

} // namespace vantu
