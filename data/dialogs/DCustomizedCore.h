#pragma once

#include "data/dialogs/DFieldGenCore.h"

// The mask dialog without widgets: the edit mask with its option fields kept in step with the
// space character and the literal check box, the predefined masks, and what OK stores.
namespace vantu::data {

struct TPredefinedMask {
    QString Description;
    QString Mask;
};

class TCustomizedDlgCore : public TDefautDlgCore {
public:
    TCustomizedDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);
    QString ClassName() const override { return QStringLiteral("TCustomizedDlg"); }

    // The masks of GS1 application identifiers the list offers, in order.
    static const QList<TPredefinedMask>& PredefinedMasks();
    // A list entry as the list holds it: the description, " | | " and the mask.
    static QString MaskEntry(int Index);

    // A new mask: its option fields become those of the boxes, the space character that of the
    // mask; the default value and the counter's current value are emptied.
    void MaskChanged(const QString& Mask);
    // A mask taken with its own option fields, as the field wizard takes what is typed or
    // chosen: the space character and the literal flag follow the mask; the default value and
    // the counter's current value are emptied.
    void MaskTaken(const QString& Mask);
    // The predefined mask Index chosen; -1 for a mask typed by hand.
    void MaskChosen(int Index);
    void SpaceChanged(const QString& Space);
    void LiteralChanged(bool Literal);

    QString Mask;
    QString SpaceCaract = QStringLiteral("/");
    bool LiteralCaract = true;
    int32_t NumMask = -1;
    // The values typed through the mask: the default value and the counter's current value.
    QString DefaultMasked;
    QString CurrentMasked;

protected:
    void InitFieldSpec(TField_Gen& Field) override;
    void StoreFieldData(TField_Gen& Field) override;
    void StoreCounter(TFolioField& Decorator) override;

private:
    void ApplyOptions();
};

} // namespace vantu::data
