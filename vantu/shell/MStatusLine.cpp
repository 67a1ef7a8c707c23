/*
 * Holds what the status line shows and calls one listener after a change, so that the window can
 * redraw. It also turns a pixel position into a panel for clicks.
 */
#include "vantu/shell/MStatusLine.h"

#include "common/zUtils.h"

namespace vantu::shell {

void TStatusLine::changed() {
    if (m_listener)
        m_listener();
}

void TStatusLine::clear() {
    m_texts.fill(QString());
    m_images.fill(siNone);
    changed();
}

void TStatusLine::ShowDesignStatus(const QStringList& List) {
    const auto at = [&](int i) { return i < List.size() ? List[i] : QString(); };
    m_images = {siSelectionSize, siLabelSize, siSelectionPosition, siNone, siNone, siEanTip};
    // A mouse position at index 0 takes panel 2, and the prompt takes panel 0 without an image.
    // Otherwise the two panels show the selection's position and size.
    if (!at(0).isEmpty()) {
        m_texts[2] = at(0);
        m_images[2] = siMousePosition;
        m_texts[0] = at(1);
        m_images[0] = siNone;
    } else {
        m_texts[2] = at(2);
        m_texts[0] = at(3);
    }
    m_texts[1] = at(4);
    m_texts[3] = at(5);
    m_texts[4] = at(6);
    m_texts[5] = at(7).isEmpty()
                     ? QString()
                     : at(7) + u' ' +
                           TranslateText(QStringLiteral(
                               "barcode use EAN Standard. Click here for information."));
    changed();
}

void TStatusLine::setVisible(bool Visible) {
    if (Visible == m_visible)
        return;
    m_visible = Visible;
    changed();
}

// X = 150 is not left of panel 0's edge, so it gives panel 1. From 650 on the last panel answers,
// and a negative X gives panel 0.
int TStatusLine::panelAt(int32_t X) {
    int32_t right = 0;
    for (int panel = 0; panel < StatusPanelCount - 1; ++panel) {
        right += StatusPanelWidths[panel];
        if (X < right)
            return panel;
    }
    return StatusPanelCount - 1;
}

bool TStatusLine::isTipClick(int32_t X) const {
    return panelAt(X) == StatusPanelCount - 1 && !m_texts[StatusPanelCount - 1].isEmpty();
}

} // namespace vantu::shell
