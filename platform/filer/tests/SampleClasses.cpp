/*
 * Describes sample component classes to the streaming framework and wraps writing and reading a
 * root component for the tests. Each sample class hands out a static table of its published
 * properties, and two of them stream further values through DefineProperties, which pairs a
 * reading function with a writing one. Registration makes the component classes known while it
 * lives; the reader creates objects from class names in the stream, so a Registration has to exist
 * before readRoot is called.
 */
#include "SampleClasses.h"

namespace sample {

// The table is built on the first call and kept, so the returned reference stays valid. The
// defaults repeat the members' initial values, 2 and 5: a value equal to its default is not
// written, and the object read back keeps what it was constructed with. If the two differed, a
// round trip would change the value.
const TClassInfo& TSampleRatio::StaticClassInfo() {
    using namespace published;
    static const TClassInfo info = TClassInfo::Of<TSampleRatio, TPersistent>(
        "TSampleRatio", {
                            Integer("NarrowBar", &TSampleRatio::NarrowBar).Default(2),
                            Integer("WideBar", &TSampleRatio::WideBar).Default(5),
                        });
    return info;
}

const TClassInfo& TSmall::StaticClassInfo() {
    using namespace published;
    static const TClassInfo info =
        TClassInfo::Of<TSmall, TComponent>("TSmall", {Integer("Count", &TSmall::Count).Default(0),
                                                      String("Caption", &TSmall::Caption)});
    return info;
}

const TClassInfo& TSampleData::StaticClassInfo() {
    using namespace published;
    // SetCaption also sets Count, so stream order matters: Count = 7 followed by Caption = 'abc'
    // leaves Count at 3. Enumeration names go by value, with pmBlack as 0, and set names by bit,
    // so a Style of 5 is fsBold and fsUnderline. Charset is qualified because the member of that
    // name hides the function here.
    static const TClassInfo info = TClassInfo::Of<TSampleData, TComponent>(
        "TSampleData",
        {
            Integer("Count", &TSampleData::Count).Default(0),
            Integer("Width", &TSampleData::Width, &TSampleData::SetWidth),
            Float("Angle", &TSampleData::Angle),
            String("Caption", &TSampleData::Caption, &TSampleData::SetCaption),
            WideString("WideText", &TSampleData::WideText),
            Boolean("Visible", &TSampleData::Visible).Default(true),
            Enumeration("Mode", &TSampleData::Mode,
                        {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy"})
                .Default(pmCopy),
            Set("Style", &TSampleData::Style, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
                .Default(0),
            Color("PenColor", &TSampleData::PenColor).Default(0),
            Color("BrushColor", &TSampleData::BrushColor).Default(0xFFFFFF),
            published::Charset("Charset", &TSampleData::Charset).Default(1),
            Int64("Big", &TSampleData::Big).Default(0),
            DateTime("Stamp", &TSampleData::Stamp),
            Object("Ratio", &TSampleData::Ratio),
            Strings("Lines", &TSampleData::Lines),
        });
    return info;
}

void TSampleData::DefineProperties(TFiler& filer) {
    // The last argument tells whether there is anything to write, so an empty list or blob leaves
    // no entry in the stream.
    filer.DefineProperty(
        "Extra",
        [this](TReader& r) {
            // Old values are dropped first, so reading replaces the list instead of adding to it.
            Extra.clear();
            r.ReadListBegin();
            while (!r.EndOfList())
                Extra.push_back(r.ReadInteger());
            r.ReadListEnd();
        },
        [this](TWriter& w) {
            w.WriteListBegin();
            for (int32_t v : Extra)
                w.WriteInteger(v);
            w.WriteListEnd();
        },
        !Extra.empty());
    filer.DefineBinaryProperty(
        "Blob", [this](const QByteArray& b) { Blob = b; }, [this] { return Blob; },
        !Blob.isEmpty());
}

const TClassInfo& TBaseShape::StaticClassInfo() {
    using namespace published;
    static const TClassInfo info = TClassInfo::Of<TBaseShape, TComponent>(
        "TBaseShape", {Integer("Left", &TBaseShape::Left).Default(0)});
    return info;
}

const TClassInfo& TDerivedShape::StaticClassInfo() {
    using namespace published;
    // Just Radius is listed; Left comes in through TBaseShape, given as the parent.
    static const TClassInfo info = TClassInfo::Of<TDerivedShape, TBaseShape>(
        "TDerivedShape", {Integer("Radius", &TDerivedShape::Radius).Default(0)});
    return info;
}

const TClassInfo& TSampleHolder::StaticClassInfo() {
    using namespace published;
    static const TClassInfo info = TClassInfo::Of<TSampleHolder, TComponent>(
        "TSampleHolder", {Integer("Level", &TSampleHolder::Level).Default(0)});
    return info;
}

void TSampleHolder::DefineProperties(TFiler& filer) {
    // The writing function dereferences Inner and relies on the flag at the end to keep it from
    // being used with a null pointer. When reading, a list of several components would leave the
    // last one, and an empty list leaves Inner as it was.
    filer.DefineProperty(
        "Inner",
        [this](TReader& r) {
            r.ReadListBegin();
            while (!r.EndOfList())
                Inner = r.ReadComponent();
            r.ReadListEnd();
        },
        [this](TWriter& w) {
            w.WriteListBegin();
            w.WriteComponent(*Inner);
            w.WriteListEnd();
        },
        Inner != nullptr);
    // A zero is left out of the stream, which is harmless because a new holder starts with zero.
    filer.DefineProperty(
        "After", [this](TReader& r) { After = r.ReadInteger(); },
        [this](TWriter& w) { w.WriteInteger(After); }, After != 0);
}

Registration::Registration() {
    // TSampleRatio is not registered: it is a plain member of TSampleData and is not created by
    // class name.
    RegisterClass<TSampleHolder>();
    RegisterClass<TSmall>();
    RegisterClass<TSampleData>();
    RegisterClass<TBaseShape>();
    RegisterClass<TDerivedShape>();
}

Registration::~Registration() {
    // This list has to match the constructor's, or a class would stay registered after the test.
    UnRegisterClass(TSampleHolder::StaticClassInfo());
    UnRegisterClass(TSmall::StaticClassInfo());
    UnRegisterClass(TSampleData::StaticClassInfo());
    UnRegisterClass(TBaseShape::StaticClassInfo());
    UnRegisterClass(TDerivedShape::StaticClassInfo());
}

QByteArray writeRoot(TComponent& c) {
    TWriter w;
    w.WriteRootComponent(c);
    return w.Data();
}

std::unique_ptr<TComponent> readRoot(const QByteArray& data) {
    // The source is declared before the reader that uses it, so it is destroyed after it. The
    // component returned belongs to the caller.
    TByteArraySource source(data);
    TReader r(source);
    return r.ReadRootComponent();
}

} // namespace sample
