/*
 * Loads a label's background picture, compares two formats and maps kind numbers to format objects
 * and names. The comparison reads values through the virtual getters, so it needs no casts to the
 * concrete classes.
 */
#include "format/OFormatGen.h"

#include "platform/path/Path.h"

#include <QFileInfo>

namespace vantu::format {

void TLabelFormat::SetBackground(const QString& FileName) {
    // A name that does not load (missing, not a picture) leaves no picture; the name is
    // kept all the same, as the library stores it.
    QImage loaded;
    if (!FileName.isEmpty()) {
        const QString path = resolveCaseInsensitive(fromStoredPath(FileName));
        if (QFileInfo(path).isFile())
            loaded.load(path);
    }
    // Assigned in every case, so the previous picture never outlives its name.
    Picture = loaded;
    Background = FileName;
}

// Stops at the first difference. Picture is left out: two formats with the same Background name
// match there even if the file changed between their loads.
bool TFormatGen::Differs(const TFormatGen& Other) const {
    const TLabelFormat& a = LabelShape;
    const TLabelFormat& b = Other.LabelShape;
    if (a.LabHeight != b.LabHeight || a.LabWidth != b.LabWidth || a.XRadius != b.XRadius ||
        a.YRadius != b.YRadius || a.Circular != b.Circular || a.Background != b.Background ||
        a.PrintBackground != b.PrintBackground)
        return true;
    if (Kind() != Other.Kind() || Name != Other.Name || Description != Other.Description)
        return true;
    // A value the kind does not store compares equal, since both sides give the base default: two
    // simple formats both answer 1 for GetLabAccross.
    return GetSupWidth() != Other.GetSupWidth() || GetSupHeight() != Other.GetSupHeight() ||
           GetXOffset() != Other.GetXOffset() || GetYOffset() != Other.GetYOffset() ||
           GetLeftMargin() != Other.GetLeftMargin() || GetTopMargin() != Other.GetTopMargin() ||
           GetVGap() != Other.GetVGap() || GetHGap() != Other.GetHGap() ||
           GetLabAccross() != Other.GetLabAccross() || GetLabDown() != Other.GetLabDown() ||
           GetLastEnd() != Other.GetLastEnd() || GetStartLast() != Other.GetStartLast() ||
           GetQStart() != Other.GetQStart() || GetStartCorner() != Other.GetStartCorner() ||
           GetSensImp() != Other.GetSensImp();
}

// The numeric fields of a new format start at zero, so a multiple format answers 0 for
// GetLabAccross, not the base's 1, until SetLabAccross is called.
std::unique_ptr<TFormatGen> CreateFormat(uint8_t Kind) {
    switch (Kind) {
    case fkSimple:
        return std::make_unique<TSimpleFormat>();
    case fkMultiple:
        return std::make_unique<TMultipleFormat>();
    case fkPage:
        return std::make_unique<TPageFormat>();
    case fkCard:
        return std::make_unique<TCardFormat>();
    default:
        return nullptr;
    }
}

QString FormatKindName(uint8_t Kind) {
    switch (Kind) {
    case fkSimple:
        return QStringLiteral("Simple");
    case fkMultiple:
        return QStringLiteral("Multiple");
    case fkPage:
        return QStringLiteral("Page");
    case fkCard:
        return QStringLiteral("Card");
    default:
        return QString();
    }
}

} // namespace vantu::format
