#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// The six panels of the main window's status line: a text and an image each. A designer view
// hands its eight status texts here (mouse position, prompt, selection position and size,
// label size, new or read-only, modified, EAN standard name).
namespace vantu::shell {

inline constexpr int StatusPanelCount = 6;
// The panels' widths in pixels; the last one takes the EAN standard tip.
inline constexpr std::array<int32_t, StatusPanelCount> StatusPanelWidths = {150, 130, 130,
                                                                            120, 120, 50};

// Status images of the bar image list.
enum TStatusImage : int32_t {
    siNone = -1,
    siEanTip = 56,
    siSelectionPosition = 178,
    siSelectionSize = 179,
    siMousePosition = 180,
    siLabelSize = 181
};

class TStatusLine {
public:
    // Every panel empty and without image.
    void clear();
    // The texts of a designer view (eight strings; missing ones count as empty).
    void ShowDesignStatus(const QStringList& List);

    const QString& text(int Panel) const { return m_texts.at(Panel); }
    int32_t image(int Panel) const { return m_images.at(Panel); }
    // The image is drawn only for a panel with text.
    bool drawsImage(int Panel) const { return image(Panel) != siNone && !text(Panel).isEmpty(); }
    bool visible() const { return m_visible; }
    void setVisible(bool Visible);

    // The panel at X (pixels from the line's left); the last panel takes the rest.
    static int panelAt(int32_t X);
    // A click beyond the first five panels while the last one shows a tip.
    bool isTipClick(int32_t X) const;

    void setChangeListener(std::function<void()> Listener) { m_listener = std::move(Listener); }

private:
    void changed();

    std::array<QString, StatusPanelCount> m_texts;
    std::array<int32_t, StatusPanelCount> m_images{siNone, siNone, siNone, siNone, siNone, siNone};
    bool m_visible = true;
    std::function<void()> m_listener;
};

} // namespace vantu::shell
