#pragma once

#include "data/zDatTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The date and time format designers without widgets: the lists of parts a model is built
// from, the preview that refuses a part making it too long, and the checks OK runs before the
// model is written to "Data.ini". The system date and time dialogs and the field wizard share it.
namespace vantu::data {

enum class TFormatKind : uint8_t { Date, Time };

// One entry of a designer list: what the list shows and the part it inserts.
struct TFormatEntry {
    const char* Caption;
    const char* Part;
};
struct TFormatList {
    const char* Name;  // the list control
    const char* Label; // its label
    std::vector<TFormatEntry> Entries;
};

// The designer's lists in screen order.
const std::vector<TFormatList>& FormatLists(TFormatKind Kind);
// The six language names as models store them, by language code.
const QStringList& FormatLanguageNames();
// The section of Kind in "Data.ini" and the longest preview it allows.
QString FormatSection(TFormatKind Kind);
int MaxPreviewLength(TFormatKind Kind);
// The stored default model of a section: "Date model 1" or "Time model 1".
QString DefaultModelName(TFormatKind Kind);
QString DefaultModelText(TFormatKind Kind);
// A section without any model gets the default one, so that a model can always be selected.
void EnsureDefaultModel(TFormatKind Kind);
// The parts and language of a stored model, formatted at Moment (moved first when Unit >= 0:
// date 0 day, 1 month, 2 year; time 0 hour, 1 minute). False when the move fails.
bool PreviewModel(TFormatKind Kind, const QString& Stored, TDateTime Moment, int Unit,
                  int32_t Count, QString& Text);
// Writes what the settings object holds for "Data.ini" to the file, for the default model: a
// failure leaves it in memory.
void FlushDataIni();

class TFormatDesignCore {
public:
    explicit TFormatDesignCore(TFormatKind Kind);

    TFormatKind kind() const { return m_kind; }
    // Given by the caller before Activate: the model name (empty for a new model), the
    // language (dates) and, for a modification, the parts.
    QString ModelName;
    uint8_t ModelLanguage = flEnglish;
    void SetParts(const QStringList& Parts) { ModelParts = Parts; }
    QStringList ModelParts;
    // The last preview text accepted; read by the caller after OK.
    QString PreviewText;

    // The controls' values.
    QString Name;
    QString Separator;
    QString PreviewLabel;
    bool PreviewEmpty = true;

    // The moment previews are made at.
    std::function<TDateTime()> Clock;

    // The form became active: the name box, "/" as separator, the preview of the given parts.
    void Activate();
    // Appends Part; false when the preview would pass its limit (the part is dropped again).
    bool Append(const QString& Part);
    // The separator in double quotes; nothing when the separator is empty.
    bool AppendSeparator();
    bool AppendSpace();
    // Removes the last part.
    void Back();
    void SetLanguage(int Language);
    // The checks, then the model written under the name; false keeps the designer open, and
    // FocusName tells that the name box is concerned. A "Data.ini" that cannot be written is
    // told and refuses too, the models as they were.
    bool Ok();
    bool FocusName = false;

    // The first free "Date model n" / "Time model n".
    QString DefaultName() const;

private:
    void Refresh();
    QString Format() const;

    TFormatKind m_kind;
    QString m_previousName;
};

} // namespace vantu::data
