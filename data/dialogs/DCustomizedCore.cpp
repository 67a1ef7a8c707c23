#include "data/dialogs/DCustomizedCore.h"

#include "common/controls/MaskEditCore.h"
#include "data/DFieldInputCustom.h"
#include "data/DFolioField.h"

namespace vantu::data {

namespace {

// The mask characters without the option fields.
QString maskChars(const QString& Mask) {
    const int sep = MaskFieldSeparatorPos(Mask);
    return sep < 0 ? Mask : Mask.left(sep - 1);
}

} // namespace

TCustomizedDlgCore::TCustomizedDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlgCore(Server, Mode, Reload, ctCustomed) {}

const QList<TPredefinedMask>& TCustomizedDlgCore::PredefinedMasks() {
    static const QList<TPredefinedMask> masks = [] {
        struct {
            const char *Description, *Mask;
        } const table[] = {
            {"Parcel sequential number", "\\(\\0\\0\\)00 000000000000000000;1;_"},
            {"EAN article code", "\\(\\0\\1\\)00 00000000000000;1;_"},
            {"Article code contained", "\\(\\0\\2\\)00 00000000000000;1;_"},
            {"Manufacturing date (AAMMJJ)", "\\(\\1\\1\\)00 000000;1;_"},
            {"Packaging date (AAMMJJ)", "\\(\\1\\3\\)00 000000;1;_"},
            {"Minimum expiration date (AAMMJJ)", "\\(\\1\\5\\)00 000000;1;_"},
            {"Maximum expiration date (AAMMJJ)", "\\(\\1\\7\\)00 000000;1;_"},
            {"Product variance", "\\(\\2\\0\\)00 00;1;_"},
            {"Net weight in kg", "\\(\\3\\1\\0\\)0000 0000;1;_"},
            {"Length, in meters", "\\(\\3\\1\\1\\)0000 0000;1;_"},
            {"Width, diameter, in meters", "\\(\\3\\1\\2\\)0000 0000;1;_"},
            {"Depth, thickness, height, in meters", "\\(\\3\\1\\3\\)0000 0000;1;_"},
            {"Area, in square meters", "\\(\\3\\1\\4\\)0000 0000;1;_"},
            {"Net volume, in liters", "\\(\\3\\1\\5\\)0000 0000;1;_"},
            {"Net volume, in cubic meters", "\\(\\3\\1\\6\\)0000 0000;1;_"},
            {"Net weight, in pounds", "\\(\\3\\2\\0\\)0000 0000;1;_"},
            {"Gross weight, in kg", "\\(\\3\\3\\0\\)0000 0000;1;_"},
            {"Length, in meters", "\\(\\3\\3\\1\\)0000 0000;1;_"},
            {"Width, diameter, in meters", "\\(\\3\\3\\2\\)0000 0000;1;_"},
            {"Depth, thickness, height, in meters", "\\(\\3\\3\\3\\)0000 0000;1;_"},
            {"Area, in square meters", "\\(\\3\\3\\4\\)0000 0000;1;_"},
            {"Gross volume, in liters", "\\(\\3\\3\\5\\)0000 0000;1;_"},
            {"Gross volume, in cubic meters", "\\(\\3\\3\\6\\)0000 0000;1;_"},
            {"Gross weight, in pounds", "\\(\\3\\4\\0\\)0000 0000;1;_"},
        };
        QList<TPredefinedMask> list;
        for (const auto& m : table)
            list.append({QString::fromLatin1(m.Description), QString::fromLatin1(m.Mask)});
        return list;
    }();
    return masks;
}

QString TCustomizedDlgCore::MaskEntry(int Index) {
    const TPredefinedMask& m = PredefinedMasks().at(Index);
    return m.Description + QStringLiteral(" | | ") + m.Mask;
}

void TCustomizedDlgCore::ApplyOptions() {
    // No mask is no mask: options alone would make a field of nothing but literals.
    if (Mask.isEmpty())
        return;
    Mask = MaskSetLiteralFlag(Mask, SpaceCaract, LiteralCaract);
}

void TCustomizedDlgCore::MaskChanged(const QString& NewMask) {
    Mask = NewMask;
    ApplyOptions();
    SpaceCaract = QString(MaskBlank(Mask));
    DefaultMasked.clear();
    CurrentMasked.clear();
}

void TCustomizedDlgCore::MaskTaken(const QString& NewMask) {
    Mask = NewMask;
    SpaceCaract = QString(MaskBlank(Mask));
    LiteralCaract = MaskSavesLiterals(Mask);
    DefaultMasked.clear();
    CurrentMasked.clear();
}

void TCustomizedDlgCore::MaskChosen(int Index) {
    NumMask = Index >= 0 && Index < PredefinedMasks().size() ? Index : -1;
    if (NumMask >= 0)
        MaskChanged(PredefinedMasks().at(NumMask).Mask);
}

// Both rewrite the mask, which then counts as a new one.
void TCustomizedDlgCore::SpaceChanged(const QString& Space) {
    SpaceCaract = Space;
    if (Mask.isEmpty())
        return;
    if (const QString mask = MaskSetBlank(Mask, Space); mask != Mask)
        MaskChanged(mask);
}

void TCustomizedDlgCore::LiteralChanged(bool Literal) {
    LiteralCaract = Literal;
    if (Mask.isEmpty())
        return;
    if (const QString mask = MaskSetLiteralFlag(Mask, SpaceCaract, Literal); mask != Mask)
        MaskChanged(mask);
}

void TCustomizedDlgCore::InitFieldSpec(TField_Gen& Field) {
    auto& f = fieldAs<TFieldInputCustom>(Field);
    MaskChanged(f.Mask);
    SpaceCaract = f.SpaceCaract;
    LiteralCaract = f.LiteralCaract;
    ApplyOptions();
    DefaultMasked = f.DefaultValue;
    auto* counter = dynamic_cast<TFolioField*>(field()->GetDecorator(dkCounter));
    CurrentMasked = counter != nullptr ? counter->CurrentValue : DefaultMasked;
    // The entry the field was made from stays chosen while its mask is unchanged.
    NumMask = -1;
    if (f.NumMask >= 0 && f.NumMask < PredefinedMasks().size() &&
        maskChars(PredefinedMasks().at(f.NumMask).Mask) == maskChars(Mask))
        NumMask = f.NumMask;
}

void TCustomizedDlgCore::StoreFieldData(TField_Gen& Field) {
    auto& f = fieldAs<TFieldInputCustom>(Field);
    ApplyOptions();
    f.Mask = Mask;
    f.SpaceCaract = SpaceCaract;
    f.LiteralCaract = LiteralCaract;
    f.NumMask = NumMask;
    f.DefaultValue = DefaultMasked;
    // The decorators stored after it carry the same default.
    V.DefaultValue = f.DefaultValue;
}

void TCustomizedDlgCore::StoreCounter(TFolioField& Decorator) {
    TDefautDlgCore::StoreCounter(Decorator);
    Decorator.CurrentValue = CurrentMasked;
}

} // namespace vantu::data
