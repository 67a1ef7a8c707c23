#pragma once

#include "common/zEnumDefs.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace vantu::document {
class TStripeData;
}

// The stripe-encoding dialog without its widgets: the three tracks of a card's magnetic stripe
// (encoded or not, fixed data or a variable), the encoding that limits what each track holds,
// and the tags and fonts the magnetic encoder's macro wraps each track in.
namespace vantu::dialogs {

inline constexpr int32_t kTrackCount = 3;

struct TStripeTrack {
    bool Encode = false;
    QString Data;
    // Empty for no variable.
    QString Variable;
};

struct TStripeEncoding {
    std::array<TStripeTrack, kTrackCount> Tracks;
    TEncodingMode Encoding = emISO;

    static TStripeEncoding Of(const document::TStripeData& Data);
    void StoreIn(document::TStripeData& Data) const;
};

// Tracks are numbered 1 to 3. The longest data a track takes under an encoding; 0 for no
// limit. A track the encoding does not use is disabled.
int32_t TrackMaxLength(TEncodingMode Encoding, int32_t Track);
bool TrackEnabled(TEncodingMode Encoding, int32_t Track);
// Whether a character typed into a track's data is taken: track 1 the upper-case alphabet,
// digits, the space and "#$%()-./=?^"; tracks 2 and 3 "0" to "?"; Backspace always; the user
// encoding everything.
bool TrackAccepts(TEncodingMode Encoding, int32_t Track, QChar Key);

// The variable combo's entry for a name: "<None>" for none or a name not listed.
QString VariableChoice(const QString& Name, const QStringList& Names);
// The name an entry stands for: empty for "<None>".
QString VariableOfChoice(const QString& Choice);
// "<None>" and then the names.
QStringList VariableChoices(const QStringList& Names);

// The encoder's macro of each track, kept in the program settings.
struct TStripeMacro {
    std::array<QString, kTrackCount> BeginTags, EndTags, Fonts;
    bool UseSame = false;

    static TStripeMacro Load();
    // The tags every encoder starts with, each track in FirstFont.
    static TStripeMacro Defaults(const QString& FirstFont);
    // Into the settings, and the settings file written.
    void Store() const;
};

} // namespace vantu::dialogs
