#pragma once

#include "common/controls/SpinPubCore.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace vantu {
class TSpinPub;
}

// Pieces the format dialogs share: their spin edits, the picture boxes of the previews, and
// the help of the product.
namespace vantu::format {

// A spin edit used as a plain number with 2 decimals (or an integer), named after its
// component.
TSpinPub* MakeSpin(QWidget* Parent, const char* Name, TValueType Type, TSpinEnum Tag);

// A caption for a control, the control as its buddy.
QLabel* MakeCaption(const QString& Text, QWidget* Buddy, const char* Name = nullptr);

// A picture box of a fixed size that shows an image drawn elsewhere.
class TPictureBox : public QWidget {
public:
    TPictureBox(const char* Name, QSize Size, QWidget* Parent = nullptr);
    void setImage(const QImage& Image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage m_image;
};

// Opens a help topic of the product's help in the user's language.
void ShowFormatHelp(int32_t Topic);

} // namespace vantu::format
