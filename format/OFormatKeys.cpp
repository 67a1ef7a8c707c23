/*
 * Ties each stored format value to a key, so code can loop over keys instead of naming fields.
 * KindKeys gives the keys of a kind and their order, KeyName the text of a key, and the
 * GetKeyValue and SetKeyValue pairs move the value to or from a TFormatGen or a TFormatData. Both
 * pairs use the same int32_t form, so a value read from one can be set on the other. A new key
 * needs a case in KeyName and in the four accessors, plus a place in the array of each kind that
 * stores it.
 */
#include "format/OFormatKeys.h"

#include "common/zFormatData.h"

#include <array>

namespace vantu::format {

namespace {

using K = TFormatKey;

// The array order is the order KindKeys hands out, so moving an entry changes the order in which a
// library section is written.
constexpr std::array SimpleKeys{K::XOffset, K::YOffset, K::SupWidth, K::VGap};
constexpr std::array MultipleKeys{K::XOffset,  K::YOffset,     K::HGap,    K::LabAccross,
                                  K::SupWidth, K::VGap,        K::LastEnd, K::StartLast,
                                  K::QStart,   K::StartCorner, K::SensImp};
// The two offsets are absent, so a loop over these keys leaves a page's XOffset and YOffset
// untouched.
constexpr std::array PageKeys{K::SupHeight, K::LeftMargin,  K::TopMargin, K::HGap,    K::LabAccross,
                              K::LabDown,   K::SupWidth,    K::VGap,      K::LastEnd, K::StartLast,
                              K::QStart,    K::StartCorner, K::SensImp};

} // namespace

// The spans point at constexpr arrays of static lifetime, so a caller may keep one. For a card the
// loop simply runs zero times, as its size is in LabelShape.
std::span<const TFormatKey> KindKeys(uint8_t Kind) {
    switch (Kind) {
    case fkSimple:
        return SimpleKeys;
    case fkMultiple:
        return MultipleKeys;
    case fkPage:
        return PageKeys;
    default:
        return {};
    }
}

// These texts are the library's keys, so changing a letter, even in "Lab Accross", would stop them
// matching sections written earlier.
QString KeyName(TFormatKey Key) {
    switch (Key) {
    case K::XOffset:
        return QStringLiteral("X Offset");
    case K::YOffset:
        return QStringLiteral("Y Offset");
    case K::SupWidth:
        return QStringLiteral("Sup Width");
    case K::SupHeight:
        return QStringLiteral("Sup Height");
    case K::LeftMargin:
        return QStringLiteral("Left Margin");
    case K::TopMargin:
        return QStringLiteral("Top Margin");
    case K::HGap:
        return QStringLiteral("H Gap");
    case K::VGap:
        return QStringLiteral("V Gap");
    case K::LabAccross:
        return QStringLiteral("Lab Accross");
    case K::LabDown:
        return QStringLiteral("Lab Down");
    case K::LastEnd:
        return QStringLiteral("Last End");
    case K::StartLast:
        return QStringLiteral("Start Last");
    case K::QStart:
        return QStringLiteral("Q Start");
    case K::StartCorner:
        return QStringLiteral("Start Corner");
    case K::SensImp:
        return QStringLiteral("Sens Imp");
    }
    return QString();
}

bool IsBooleanKey(TFormatKey Key) {
    return Key == K::StartLast || Key == K::QStart;
}

// The virtual getters answer for the kind, so a key it does not store still gives a value: LabDown
// of a multiple format is 1, SupWidth of a card is its label width.
int32_t GetKeyValue(const TFormatGen& F, TFormatKey Key) {
    switch (Key) {
    case K::XOffset:
        return F.GetXOffset();
    case K::YOffset:
        return F.GetYOffset();
    case K::SupWidth:
        return F.GetSupWidth();
    case K::SupHeight:
        return F.GetSupHeight();
    case K::LeftMargin:
        return F.GetLeftMargin();
    case K::TopMargin:
        return F.GetTopMargin();
    case K::HGap:
        return F.GetHGap();
    case K::VGap:
        return F.GetVGap();
    case K::LabAccross:
        return F.GetLabAccross();
    case K::LabDown:
        return F.GetLabDown();
    case K::LastEnd:
        return F.GetLastEnd();
    case K::StartLast:
        return F.GetStartLast() ? 1 : 0;
    case K::QStart:
        return F.GetQStart() ? 1 : 0;
    case K::StartCorner:
        return F.GetStartCorner();
    case K::SensImp:
        return F.GetSensImp();
    }
    return 0;
}

void SetKeyValue(TFormatGen& F, TFormatKey Key, int32_t V) {
    switch (Key) {
    case K::XOffset:
        return F.SetXOffset(V);
    case K::YOffset:
        return F.SetYOffset(V);
    case K::SupWidth:
        return F.SetSupWidth(V);
    case K::SupHeight:
        return F.SetSupHeight(V);
    case K::LeftMargin:
        return F.SetLeftMargin(V);
    case K::TopMargin:
        return F.SetTopMargin(V);
    case K::HGap:
        return F.SetHGap(V);
    case K::VGap:
        return F.SetVGap(V);
    case K::LabAccross:
        return F.SetLabAccross(V);
    case K::LabDown:
        return F.SetLabDown(V);
    case K::LastEnd:
        return F.SetLastEnd(V);
    case K::StartLast:
        // Every non-zero number becomes true, so a 5 set here is read back as 1.
        return F.SetStartLast(V != 0);
    case K::QStart:
        return F.SetQStart(V != 0);
    case K::StartCorner:
        // The cast keeps the low 8 bits: 3 stays 3, but 259 also becomes 3, so the range has to be
        // checked before the call.
        return F.SetStartCorner(static_cast<TStartCorner>(V));
    case K::SensImp:
        return F.SetSensImp(static_cast<TSensImp>(V));
    }
}

// Reads the record's field directly, with no default per kind: LabDown returns what the record
// holds, where a multiple TFormatGen would answer 1.
int32_t GetKeyValue(const TFormatData& D, TFormatKey Key) {
    switch (Key) {
    case K::XOffset:
        return D.XOffset;
    case K::YOffset:
        return D.YOffset;
    case K::SupWidth:
        return D.SupWidth;
    case K::SupHeight:
        return D.SupHeight;
    case K::LeftMargin:
        return D.LeftMargin;
    case K::TopMargin:
        return D.TopMargin;
    case K::HGap:
        return D.HGap;
    case K::VGap:
        return D.VGap;
    case K::LabAccross:
        return D.LabAccross;
    case K::LabDown:
        return D.LabDown;
    case K::LastEnd:
        return D.LastEnd;
    case K::StartLast:
        return D.StartLast ? 1 : 0;
    case K::QStart:
        return D.QStart ? 1 : 0;
    case K::StartCorner:
        return D.StartCorner;
    case K::SensImp:
        return D.SensImp;
    }
    return 0;
}

// Writes the field the key names without looking at any kind; looping over KindKeys is what limits
// a copy to the values of its kind.
void SetKeyValue(TFormatData& D, TFormatKey Key, int32_t V) {
    switch (Key) {
    case K::XOffset:
        D.XOffset = V;
        break;
    case K::YOffset:
        D.YOffset = V;
        break;
    case K::SupWidth:
        D.SupWidth = V;
        break;
    case K::SupHeight:
        D.SupHeight = V;
        break;
    case K::LeftMargin:
        D.LeftMargin = V;
        break;
    case K::TopMargin:
        D.TopMargin = V;
        break;
    case K::HGap:
        D.HGap = V;
        break;
    case K::VGap:
        D.VGap = V;
        break;
    case K::LabAccross:
        D.LabAccross = V;
        break;
    case K::LabDown:
        D.LabDown = V;
        break;
    case K::LastEnd:
        D.LastEnd = V;
        break;
    case K::StartLast:
        D.StartLast = V != 0;
        break;
    case K::QStart:
        D.QStart = V != 0;
        break;
    case K::StartCorner:
        D.StartCorner = static_cast<uint8_t>(V);
        break;
    case K::SensImp:
        D.SensImp = static_cast<uint8_t>(V);
        break;
    }
}

} // namespace vantu::format
