/*
 * Moves the stripe settings between the document's flat fields and a record of three tracks, and
 * answers what each track may hold under an encoding. Of and StoreIn mirror each other through one
 * table of member pointers, while Load and Store do the same for the macro through the settings
 * functions. Arrays count tracks from 0, the public functions and the settings from 1, so the
 * loops add 1 when they cross over.
 */
#include "vantu/dialogs/gStripeEncodingModel.h"

#include "common/zAppIniFile_Ge.h"
#include "common/zVntIniFile.h"
#include "vantu/dialogs/gComp.h"
#include "vantu/document/gStripeData.h"

namespace vantu::dialogs {

namespace {

struct TTrackFields {
    bool document::TStripeData::*Encode;
    QString document::TStripeData::*Data;
    QString document::TStripeData::*Variable;
};

// Entry i belongs to track i + 1. Of and StoreIn walk the same table, so a field paired wrongly
// here would be both read and written wrongly.
constexpr std::array<TTrackFields, kTrackCount> kTrackFields{{
    {&document::TStripeData::EncodeT1, &document::TStripeData::DataTrackT1,
     &document::TStripeData::DynamicFieldT1},
    {&document::TStripeData::EncodeT2, &document::TStripeData::DataTrackT2,
     &document::TStripeData::DynamicFieldT2},
    {&document::TStripeData::EncodeT3, &document::TStripeData::DataTrackT3,
     &document::TStripeData::DynamicFieldT3},
}};

bool validTrack(int32_t Track) {
    return Track >= 1 && Track <= kTrackCount;
}

} // namespace

TStripeEncoding TStripeEncoding::Of(const document::TStripeData& Data) {
    TStripeEncoding E;
    for (int32_t i = 0; i < kTrackCount; ++i) {
        E.Tracks[i].Encode = Data.*kTrackFields[i].Encode;
        E.Tracks[i].Data = Data.*kTrackFields[i].Data;
        E.Tracks[i].Variable = Data.*kTrackFields[i].Variable;
    }
    E.Encoding = Data.EncodingMode;
    return E;
}

void TStripeEncoding::StoreIn(document::TStripeData& Data) const {
    for (int32_t i = 0; i < kTrackCount; ++i) {
        Data.*kTrackFields[i].Encode = Tracks[i].Encode;
        Data.*kTrackFields[i].Data = Tracks[i].Data;
        Data.*kTrackFields[i].Variable = Tracks[i].Variable;
    }
    Data.EncodingMode = Encoding;
}

int32_t TrackMaxLength(TEncodingMode Encoding, int32_t Track) {
    if (!validTrack(Track))
        return 0;
    switch (Encoding) {
    case emISO:
        // Indexed from 0, so track 2 reads entry 1 and gets 40; the range check above keeps the
        // index inside the array.
        return std::array<int32_t, kTrackCount>{79, 40, 107}[Track - 1];
    case emJIS2:
        // Tracks 2 and 3 answer 0, which reads as no limit; TrackEnabled is what rules them out
        // under this encoding.
        return Track == 1 ? 69 : 0;
    default:
        return 0;
    }
}

bool TrackEnabled(TEncodingMode Encoding, int32_t Track) {
    return validTrack(Track) && (Encoding != emJIS2 || Track == 1);
}

bool TrackAccepts(TEncodingMode Encoding, int32_t Track, QChar Key) {
    if (Encoding != emISO && Encoding != emJIS2)
        return true;
    const char16_t c = Key.unicode();
    if (c == 8)
        return true;
    if (Track == 1)
        return c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
               QStringLiteral("#$%()-./=?^").contains(Key);
    // The range runs through the code points 0x30 to 0x3F: the ten digits, then the colon,
    // semicolon, less-than, equals, greater-than and question mark.
    return c >= u'0' && c <= u'?';
}

// A stored name missing from the list shows as no variable, and VariableOfChoice then turns that
// entry into an empty name.
QString VariableChoice(const QString& Name, const QStringList& Names) {
    return !Name.isEmpty() && Names.contains(Name) ? Name : NoneChoiceText();
}

QString VariableOfChoice(const QString& Choice) {
    return Choice == NoneChoiceText() ? QString() : Choice;
}

QStringList VariableChoices(const QStringList& Names) {
    return QStringList{NoneChoiceText()} + Names;
}

TStripeMacro TStripeMacro::Load() {
    TStripeMacro M;
    for (int32_t i = 0; i < kTrackCount; ++i) {
        M.BeginTags[i] = GetBeginTagTrack(i + 1);
        M.EndTags[i] = GetEndTagTrack(i + 1);
        M.Fonts[i] = GetFontTrack(i + 1);
    }
    M.UseSame = GetMacroUseSame();
    return M;
}

TStripeMacro TStripeMacro::Defaults(const QString& FirstFont) {
    TStripeMacro M;
    M.BeginTags = {QStringLiteral("~1%"), QStringLiteral("~2;"), QStringLiteral("~3;")};
    M.EndTags.fill(QStringLiteral("?"));
    M.Fonts.fill(FirstFont);
    return M;
}

void TStripeMacro::Store() const {
    for (int32_t i = 0; i < kTrackCount; ++i) {
        SetBeginTagTrack(i + 1, BeginTags[i]);
        SetEndTagTrack(i + 1, EndTags[i]);
        SetFontTrack(i + 1, Fonts[i]);
    }
    SetMacroUseSame(UseSame);
    // Comes after all the setters, so that one write covers every value.
    UpdateIniFile();
}

} // namespace vantu::dialogs
