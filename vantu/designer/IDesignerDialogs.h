#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace vantu::document {
class TGlyphData_Ge;
class TStripeData;
} // namespace vantu::document

// The dialogs the designer window opens on its objects, built above the designer: the
// property dialogs of the selection and the encoding dialog of a card's magnetic stripe.
namespace vantu::designer {

class IScreenView;

class IDesignerDialogs {
public:
    virtual ~IDesignerDialogs() = default;
    // Runs the property dialog of Kind (0 object properties, 1 text, 2 picture, 3 linear
    // barcode, 4 two-dimensional barcode) on Selection, its top-left corner at Place; true when
    // it ended with OK having written into the objects.
    virtual bool EditProperties(uint8_t Kind,
                                const std::vector<document::TGlyphData_Ge*>& Selection,
                                IScreenView* View, const QPoint& Place,
                                const std::function<bool(int32_t Action)>& IsAuthorize) = 0;
    // Edits the stripe's tracks; true when the dialog ended with OK and the stripe took them.
    virtual bool EditStripeEncoding(document::TStripeData& Stripe, QWidget* Owner) = 0;
};

} // namespace vantu::designer
