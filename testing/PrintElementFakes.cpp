/*
 * Puts factories for the fake elements into the process-local class table when a
 * TFakePrintElementClasses is made and takes them out when it is destroyed. The factories outlive
 * that object, so tests one after another register the same ones again.
 */
#include "testing/PrintElementFakes.h"

#include "platform/com/ComServer.h"

namespace vantu::testing {

namespace {

struct TFakeClasses {
    TComObjectFactory<TFakeFieldHeader> Header{CLASS_FieldHeader, "FieldHeader_It", "test"};
    TComObjectFactory<TFakePrintText> Text{CLASS_PrintText, "PrintText_It", "test"};
    TComObjectFactory<TFakePrintBarCode> BarCode{CLASS_PrintBarCode, "PrintBarCode_It", "test"};
    TComObjectFactory<TFakePrintLine> Line{CLASS_PrintLine, "PrintLine_It", "test"};
    TComObjectFactory<TFakePrintBox> Box{CLASS_PrintBox, "PrintBox_It", "test"};
    TComObjectFactory<TFakePrintBitmap> Bitmap{CLASS_PrintBitmap, "PrintBitmap_It", "test"};
};

// Built at the first call and kept until the program ends, so the entries registered by address do
// not dangle.
const TFakeClasses& fakeClasses() {
    static const TFakeClasses classes;
    return classes;
}

} // namespace

TFakePrintElementClasses::TFakePrintElementClasses() {
    const TFakeClasses& c = fakeClasses();
    // Each factory is a different template type; the casts give the list one common element type.
    for (const TComFactoryEntry* e : {static_cast<const TComFactoryEntry*>(&c.Header),
                                      static_cast<const TComFactoryEntry*>(&c.Text),
                                      static_cast<const TComFactoryEntry*>(&c.BarCode),
                                      static_cast<const TComFactoryEntry*>(&c.Line),
                                      static_cast<const TComFactoryEntry*>(&c.Box),
                                      static_cast<const TComFactoryEntry*>(&c.Bitmap)})
        RegisterLocalClass(*e);
}

// Keep these identifiers in step with the constructor's list, or a fake stays registered after its
// test.
TFakePrintElementClasses::~TFakePrintElementClasses() {
    for (const TGUID& id : {CLASS_FieldHeader, CLASS_PrintText, CLASS_PrintBarCode, CLASS_PrintLine,
                            CLASS_PrintBox, CLASS_PrintBitmap})
        RevokeLocalClass(id);
}

} // namespace vantu::testing
