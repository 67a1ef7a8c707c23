/*
 * Paints the test controls and registers their classes through the object filer for as long as a
 * TRegistration lives.
 */
#include "TestControls.h"

#include "platform/filer/ObjectFiler.h"

namespace fdtest {

using namespace vantu::filer;

void TControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = Face();
    // A Face with alpha 0, as TLabel has, skips both fill and frame, so the parent shows through.
    if (face.alpha()) {
        p.fillRect(rect(), face);
        p.setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel pen draws its right and bottom edges one pixel outside the rectangle; the
        // cut keeps the frame visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.setPen(Qt::black);
    p.drawText(rect().adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
               m_caption.isEmpty() ? objectName() : m_caption);
}

TRegistration::TRegistration() {
    RegisterObjectClass<TPanel, QWidget>();
    RegisterObjectClass<TButton, QWidget>();
    RegisterObjectClass<TLabel, QWidget>();
    RegisterObjectClass<TEdit, QWidget>();
    RegisterObjectClass<TForm, QWidget>();
    RegisterObjectClass<TTimer>();
}

TRegistration::~TRegistration() {
    for (const QMetaObject* m :
         {&TPanel::staticMetaObject, &TButton::staticMetaObject, &TLabel::staticMetaObject,
          &TEdit::staticMetaObject, &TForm::staticMetaObject, &TTimer::staticMetaObject})
        UnRegisterObjectClass(*m);
}

} // namespace fdtest
