/*
 * Builds a date or time model from an ordered list of parts, previews it at the moment Clock
 * returns and stores it under a name in the ini section of its kind. The caller sets the name,
 * language and parts, then calls Activate; Append, Back and SetLanguage change the model and go
 * through Refresh, which updates the preview or drops the last part when the text gets too long.
 * Ok checks the preview and the name before it writes. The free functions hold the part tables,
 * limits and default model, which also serve code that has no designer object.
 */
#include "data/dialogs/DFormatDesignCore.h"

#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zUtils.h"
#include "data/DChecking.h"
#include "data/DDataIniFile.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

namespace {

QString tr(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

} // namespace

// The dialog finds an entry by list index and row, both when inserting and when dropping, so its
// lists must be filled in exactly this order. The tables are built on first use and live until the
// program ends, which keeps the returned reference valid.
const std::vector<TFormatList>& FormatLists(TFormatKind Kind) {
    static const std::vector<TFormatList> date = {
        {"lbxDayOfWeek", "Day of week:", {{"1-7", "w"}, {"Mon", "ddd"}, {"Monday", "dddd"}}},
        {"lbxDayOfMonth", "Day of month:", {{"1-31", "dm"}, {"01-31", "ldm"}}},
        {"lbxDayOfYear", "Day of year:", {{"1-365", "dy"}, {"01-365", "ldy"}}},
        {"lbxWeek", "Week:", {{"1-52", "s"}, {"01-52", "ss"}}},
        {"lbxMonth",
         "Month:",
         {{"1-12", "m"}, {"01-12", "mm"}, {"Jan", "mmm"}, {"January", "mmmm"}}},
        {"lbxYear", "Year:", {{"1995", "yyyy"}, {"95", "yy"}, {"5", "y"}}},
    };
    static const std::vector<TFormatList> time = {
        {"lbxHour",
         "Hour:",
         {{"0-23", "h"},
          {"00-23", "hh"},
          {"0-12 am/pm", "h am/pm"},
          {"00-12 am/pm", "hh am/pm"},
          {"0-12 a/p", "ha/p"},
          {"00-12 a/p", "hha/p"}}},
        {"lbxMinute", "Minute:", {{"0-59", "n"}, {"00-59", "nn"}}},
    };
    return Kind == TFormatKind::Date ? date : time;
}

// The position in this list is the language code: SetLanguage checks against its size and Ok
// stores the name found at ModelLanguage. Reordering it would save models under another language.
const QStringList& FormatLanguageNames() {
    static const QStringList names = {QStringLiteral("English"), QStringLiteral("French"),
                                      QStringLiteral("German"),  QStringLiteral("Italian"),
                                      QStringLiteral("Spanish"), QStringLiteral("Dutch")};
    return names;
}

QString FormatSection(TFormatKind Kind) {
    return Kind == TFormatKind::Date ? DateFormatsSection : TimeFormatsSection;
}

// The limit counts characters of the formatted text, not of the stored model: a date preview of 40
// characters passes, one of 41 does not.
int MaxPreviewLength(TFormatKind Kind) {
    return Kind == TFormatKind::Date ? 40 : 28;
}

QString DefaultModelName(TFormatKind Kind) {
    return Kind == TFormatKind::Date ? QStringLiteral("Date model 1")
                                     : QStringLiteral("Time model 1");
}

QString DefaultModelText(TFormatKind Kind) {
    return Kind == TFormatKind::Date ? QStringLiteral("[ldm][\"/\"][mm][\"/\"][yyyy];English")
                                     : QStringLiteral("[hh][\":\"][nn]");
}

void FlushDataIni() {
    try {
        programState().CurrentIniFileName = dataIniFileName();
        UpdateIniFile();
    } catch (...) {
        // Only the default model is flushed here, which every start makes again when it is
        // missing: it stays in the shared settings object until a later write takes it along.
    }
}

// One model of whatever name is enough to leave the section alone, so a deleted default does not
// come back while others exist.
void EnsureDefaultModel(TFormatKind Kind) {
    QStringList names;
    ReadFormatNames(FormatSection(Kind), names);
    if (!names.isEmpty())
        return;
    SaveFormat(DefaultModelName(Kind), DefaultModelText(Kind), FormatSection(Kind));
    FlushDataIni();
}

// Moment is a copy, so the caller's value does not move. A negative Unit skips the move; Unit 1
// with Count 3 means three months for a date but three minutes for a time. Text is left untouched
// when the result is false.
bool PreviewModel(TFormatKind Kind, const QString& Stored, TDateTime Moment, int Unit,
                  int32_t Count, QString& Text) {
    QStringList parts;
    SplitFormatParts(Stored, parts);
    if (Kind == TFormatKind::Date) {
        if (Unit >= 0 && IncrementDate(Moment, Unit, Count) != 0)
            return false;
        Text = DecryptDate(parts, LanguageOfFormat(Stored), Moment);
    } else {
        if (Unit >= 0 && IncrementTime(Moment, Unit, Count) != 0)
            return false;
        Text = FormatTimeParts(parts, Moment);
    }
    return true;
}

TFormatDesignCore::TFormatDesignCore(TFormatKind Kind) : Clock(&Now), m_kind(Kind) {}

QString TFormatDesignCore::Format() const {
    const TDateTime moment = Clock();
    return m_kind == TFormatKind::Date ? DecryptDate(ModelParts, ModelLanguage, moment)
                                       : FormatTimeParts(ModelParts, moment);
}

QString TFormatDesignCore::DefaultName() const {
    const QString base = m_kind == TFormatKind::Date ? tr("Date model ") : tr("Time model ");
    // Takes the lowest free number: with models 1 and 3 stored, the proposal ends in 2.
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!ConstantExists(name, FormatSection(m_kind)))
            return name;
    }
}

void TFormatDesignCore::Activate() {
    PreviewLabel.clear();
    PreviewEmpty = true;
    Separator = QStringLiteral("/");
    // Ok needs the name the model had at the start to recognise a rename; it is empty for a new
    // model.
    m_previousName = ModelName;
    Name = ModelName.isEmpty() ? DefaultName() : ModelName;
    Refresh();
}

void TFormatDesignCore::Refresh() {
    if (ModelParts.isEmpty())
        return;
    const QString text = Format();
    // Returning before the assignments keeps the last accepted preview on screen. If a
    // 39-character date text would grow to 43, the new part goes and the 39 characters stay.
    if (text.size() > MaxPreviewLength(m_kind)) {
        ModelParts.removeLast();
        return;
    }
    PreviewLabel = text;
    PreviewEmpty = text.isEmpty();
    PreviewText = text;
}

bool TFormatDesignCore::Append(const QString& Part) {
    if (Part.isEmpty())
        return false;
    const qsizetype before = ModelParts.size();
    ModelParts.append(Part);
    Refresh();
    // Refresh may have removed the part again, so the size tells the outcome: 3 parts become 4
    // when accepted and are 3 again when refused.
    return ModelParts.size() > before;
}

bool TFormatDesignCore::AppendSeparator() {
    if (Separator.isEmpty())
        return false;
    return Append(u'"' + Separator + u'"');
}

bool TFormatDesignCore::AppendSpace() {
    return Append(QStringLiteral("\" \""));
}

void TFormatDesignCore::Back() {
    if (ModelParts.isEmpty())
        return;
    ModelParts.removeLast();
    // Refresh returns at once for an empty model, so the old preview has to be cleared here.
    if (ModelParts.isEmpty()) {
        PreviewLabel.clear();
        PreviewEmpty = true;
        PreviewText.clear();
        return;
    }
    Refresh();
}

void TFormatDesignCore::SetLanguage(int Language) {
    // The check must come before the cast, which would turn -1 into 255.
    if (Language < 0 || Language >= FormatLanguageNames().size())
        return;
    ModelLanguage = static_cast<uint8_t>(Language);
    Refresh();
}

bool TFormatDesignCore::Ok() {
    FocusName = false;
    const bool date = m_kind == TFormatKind::Date;
    QStringList lines;
    if (PreviewLabel.isEmpty())
        lines << tr("Model is empty");
    if (HasInvalidNameChar(Name)) {
        lines << tr("Invalid character");
        FocusName = true;
    }
    if (Name.isEmpty()) {
        if (date)
            lines << tr("Name can't be empty");
        else
            messages().messageBox(tr("Name can't be empty"), tr("Warning"), mtWarning, mbOK);
        FocusName = true;
    } else if (Name[0] == u'$' || Name[0] == u' ' || Name[0].isDigit()) {
        lines << tr("First character of field name is not correct. Field name can't begin with "
                    "$ or ' ' character or with a number.");
        FocusName = true;
    }
    if (!lines.isEmpty()) {
        QString text;
        for (int i = 0; i < lines.size(); ++i)
            text += QString::number(i + 1) + QStringLiteral(") ") + lines[i] + u'\n';
        text.chop(1);
        messages().messageBox(text, tr("Warning"), mtWarning, mbOK);
        return false;
    }
    // An empty name of a time model was told in its own message and added no line, so it passes
    // the check above and has to be stopped here.
    if (Name.isEmpty())
        return false;
    const QString section = FormatSection(m_kind);
    if (FormatNameExists(Name, section, m_previousName)) {
        messages().messageBox(tr("Format Already exist"), date ? tr("Information") : tr("Warning"),
                              date ? mtInformation : mtWarning, mbOK);
        FocusName = true;
        return false;
    }
    QString value = JoinFormatParts(ModelParts);
    if (date)
        value += u';' + FormatLanguageNames().value(ModelLanguage);
    try {
        // a renamed model and its new name reach the file together, or neither does
        TDataIniChange change({section});
        // A change of case alone, such as "abc" to "ABC", does not count as a rename and deletes
        // nothing.
        if (!m_previousName.isEmpty() && m_previousName.compare(Name, Qt::CaseInsensitive) != 0)
            DeleteFormat(m_previousName, section);
        SaveFormat(Name, value, section);
        change.Commit();
    } catch (const EVantuError& Error) {
        messages().messageBox(TranslateText(QString::fromUtf8(Error.what())), tr("Error"), mtError,
                              mbOK);
        return false;
    }
    // Taken over after the commit, so a retry after a failed write still knows the old name to
    // replace.
    ModelName = Name;
    m_previousName = Name;
    return true;
}

} // namespace vantu::data
