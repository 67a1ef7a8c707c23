#pragma once

#include "platform/filer/Filer.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// Streamable classes of the kinds the document model declares, for the tests.
namespace sample {

using namespace vantu::filer;

enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy };
enum TFontStyle : uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A nested object (not a component): written as "Ratio.NarrowBar".
class TSampleRatio : public TPersistent {
    VANTU_PERSISTENT(TSampleRatio)
public:
    int32_t NarrowBar = 2;
    int32_t WideBar = 5;
};

class TSmall : public TComponent {
    VANTU_PERSISTENT(TSmall)
public:
    using TComponent::TComponent;
    int32_t Count = 0;
    QString Caption;
};

class TSampleData : public TComponent {
    VANTU_PERSISTENT(TSampleData)
public:
    using TComponent::TComponent;

    // Setters with side effects, applied in stream order when reading.
    void SetWidth(int32_t w) { Width = w < 1 ? 1 : w; }
    void SetCaption(const QString& c) {
        Caption = c;
        Count = int32_t(c.size());
    }
    void DefineProperties(TFiler& filer) override;
    void Loaded() override { LoadedCalls++; }

    int32_t Count = 0;
    int32_t Width = 1; // declared without default: always written
    double Angle = 0;
    QString Caption;
    QString WideText;
    bool Visible = true;
    TPenMode Mode = pmCopy;
    uint32_t Style = 0;
    int32_t PenColor = 0;
    uint32_t BrushColor = 0xFFFFFF;
    int32_t Charset = 1;
    int64_t Big = 0;
    double Stamp = 0;
    TSampleRatio Ratio;
    QStringList Lines;
    std::vector<int32_t> Extra; // defined property: a list of integers
    QByteArray Blob;            // defined binary property
    int LoadedCalls = 0;
};

// A base class with a derived one: inherited properties come first.
class TBaseShape : public TComponent {
    VANTU_PERSISTENT(TBaseShape)
public:
    using TComponent::TComponent;
    int32_t Left = 0;
};
class TDerivedShape : public TBaseShape {
    VANTU_PERSISTENT(TDerivedShape)
public:
    using TBaseShape::TBaseShape;
    int32_t Radius = 0;
};

// A component that keeps another one inside a defined property ("Inner": a list holding the
// nested record, as wrapping components store what they wrap), followed by a second defined
// property ("After") that must still be found once the nested record is read.
class TSampleHolder : public TComponent {
    VANTU_PERSISTENT(TSampleHolder)
public:
    using TComponent::TComponent;
    void DefineProperties(TFiler& filer) override;

    int32_t Level = 0;
    std::unique_ptr<TComponent> Inner;
    int32_t After = 0;
    int LoadedCalls = 0;
    void Loaded() override { LoadedCalls++; }
};

// Registers the classes above for the lifetime of a test.
class Registration {
public:
    Registration();
    ~Registration();
};

QByteArray writeRoot(TComponent& c);
std::unique_ptr<TComponent> readRoot(const QByteArray& data);
template <class T> std::unique_ptr<T> readAs(const QByteArray& data) {
    auto c = readRoot(data);
    auto* t = dynamic_cast<T*>(c.get());
    if (t)
        c.release();
    return std::unique_ptr<T>(t);
}

} // namespace sample
