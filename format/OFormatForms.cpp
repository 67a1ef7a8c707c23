/*
 * Builds the widgets the format dialogs have in common and forwards their help requests;
 * TPictureBox repaints from its own stored image, so a dialog only has to hand it a finished
 * picture.
 */
#include "format/OFormatForms.h"

#include "common/controls/SpinPub.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"

#include <QLabel>
#include <QPainter>

namespace vantu::format {

TSpinPub* MakeSpin(QWidget* Parent, const char* Name, TValueType Type, TSpinEnum Tag) {
    auto* spin = new TSpinPub(Parent);
    spin->setObjectName(QLatin1String(Name));
    SpinPubCore& core = spin->core();
    core.setValueType(Type);
    core.setPrecision(Type == vtFloat ? 2 : 0);
    core.setPrefixPosition(ppRight);
    core.setEnum(Tag);
    spin->setEditSize(80);
    // The edit lays its parts out itself; the layouts keep its height and at least its width.
    spin->setMinimumSize(spin->size());
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

// The label is created without a parent, so the caller must put it in a layout or otherwise take
// ownership.
QLabel* MakeCaption(const QString& Text, QWidget* Buddy, const char* Name) {
    auto* label = new QLabel(TranslateText(Text));
    if (Name != nullptr)
        label->setObjectName(QLatin1String(Name));
    label->setBuddy(Buddy);
    return label;
}

TPictureBox::TPictureBox(const char* Name, QSize Size, QWidget* Parent) : QWidget(Parent) {
    setObjectName(QLatin1String(Name));
    setFixedSize(Size);
    // Move events then arrive even with no button held.
    setMouseTracking(true);
}

void TPictureBox::setImage(const QImage& Image) {
    m_image = Image;
    update();
}

void TPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn from the top left corner without fitting: what exceeds the fixed size is cut off, and
    // a null image draws nothing.
    painter.drawImage(0, 0, m_image);
}

void ShowFormatHelp(int32_t Topic) {
    ShowHelpTopic(Topic, 0);
}

} // namespace vantu::format
