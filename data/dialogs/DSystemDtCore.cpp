/*
 * Keeps the state behind the system date and time dialogs: the model names, the selected one, and
 * the unit and value of the increment. Changes of model or value are rendered against Clock, and
 * the text becomes both the preview and the default value. The constructor reads the models and
 * previews one; InitFieldSpec() later takes over the field's own settings and StoreFieldData()
 * writes them back. Only names are held here, so the format text is read from its section each
 * time it is needed.
 */
#include "data/dialogs/DSystemDtCore.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DDataIniFile.h"
#include "data/DFieldSystem.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

namespace {

QString tr(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

} // namespace

TSystemFieldCore::TSystemFieldCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload,
                                   TFormatKind Kind)
    : TDefautDlgCore(Server, Mode, Reload, Kind == TFormatKind::Date ? ctDate : ctTime),
      Clock(&Now), m_format(Kind) {
    EnsureDefaultModel(Kind);
    ReadFormatNames(FormatSection(Kind), Models);
    // The field's own model, or the first when the section has none of its name. The creation's
    // preview comes before the field's values are loaded: a stored default value survives a
    // dialog that previews nothing new.
    int own = 0;
    // A missing field or one of another type leaves own at 0, the first model.
    if (const auto* system =
            field() ? dynamic_cast<TFieldSystem*>(field()->GetBaseField()) : nullptr)
        for (int i = 0; i < Models.size(); ++i)
            if (Models[i] == system->FormatName)
                own = i;
    // Increment is still false at this point, so this preview shows the plain clock moment.
    if (!Models.isEmpty())
        PreviewModel(own);
}

// The position in this list is the value of Unit, so the order must agree with the mappings in
// InitFieldSpec() and StoreFieldData(): for a date 0 is day, 1 month and 2 year.
QStringList TSystemFieldCore::UnitNames() const {
    if (m_format == TFormatKind::Date)
        return {tr("Day"), tr("Month"), tr("Year")};
    return {tr("Hour"), tr("Minute")};
}

void TSystemFieldCore::showPreview(const QString& Text) {
    Preview = Text;
    V.DefaultValue = Text;
}

void TSystemFieldCore::PreviewModel(int I) {
    // A list without a current row reports -1; the selection and the preview then stay as they
    // were.
    if (I < 0 || I >= Models.size())
        return;
    Selected = I;
    QString text;
    const QString stored = ReadFormat(Models[I], FormatSection(m_format));
    // The qualified name is needed because the member function hides the free one. Unit -1 stands
    // for no increment. If the call returns false, the earlier preview stays although Selected has
    // already moved.
    if (vantu::data::PreviewModel(m_format, stored, Clock(), Increment ? Unit : -1, Value, text))
        showPreview(text);
}

void TSystemFieldCore::SetIncrement(bool On) {
    Increment = On;
    Unit = 0;
    Value = 0;
    PreviewModel(Selected);
}

void TSystemFieldCore::SetUnit(int NewUnit) {
    Unit = NewUnit;
    Value = 0;
}

bool TSystemFieldCore::SetValue(int32_t NewValue) {
    Value = NewValue;
    // Without a unit or a model there is nothing to compute, and true keeps the caller from
    // treating the value as invalid.
    if (Unit < 0 || Selected < 0)
        return true;
    try {
        QString text;
        const QString stored = ReadFormat(Models[Selected], FormatSection(m_format));
        if (!vantu::data::PreviewModel(m_format, stored, Clock(), Unit, Value, text))
            return false;
        // Reached only for a valid moment, so an invalid one leaves the last good text in the
        // preview and in the default value. An exception is logged and still ends in true.
        showPreview(text);
    } catch (const std::exception& E) {
        const bool date = m_format == TFormatKind::Date;
        LogError(date ? QStringLiteral("DSystemDt_Dg") : QStringLiteral("DSystemHr_Dg"),
                 ClassName(),
                 date ? QStringLiteral("spIncrementValueChange")
                      : QStringLiteral("spIncrementTimeChange"),
                 QStringLiteral("Decrypt Error"), &E, Continuable);
    }
    return true;
}

void TSystemFieldCore::ModelAdded(const QString& Name, const QString& PreviewText) {
    Models.append(Name);
    // The new model is the last one: with three models before, it gets index 3.
    Selected = static_cast<int>(Models.size()) - 1;
    showPreview(PreviewText);
}

void TSystemFieldCore::ModelModified(const QString& Name, const QString& PreviewText) {
    if (Selected < 0)
        return;
    Models[Selected] = Name;
    showPreview(PreviewText);
    // The designer's text knows nothing of the increment, so unit and value start again to agree
    // with it.
    Unit = 0;
    Value = 0;
}

bool TSystemFieldCore::DeleteSelected() {
    if (Selected < 0)
        return false;
    // At least one model must remain, so that there is still one to select after a deletion.
    if (Models.size() < 2) {
        messages().messageBox(tr("You can't delete the last format."), tr("Information"),
                              mtInformation, mbOK);
        return false;
    }
    const QString name = Models[Selected];
    if (messages().messageBox(tr("Delete format :") + u' ' + name, tr("Confirmation"),
                              mtConfirmation, mbYesNo) != mrYes)
        return false;
    try {
        // An exception from either call skips the rest of the block, and Models is changed only
        // after Commit() has returned. The list therefore keeps the name when the change fails.
        TDataIniChange change({FormatSection(m_format)});
        DeleteFormat(name, FormatSection(m_format));
        change.Commit();
    } catch (const EVantuError& Error) {
        // not written: the model stays
        messages().messageBox(TranslateText(QString::fromUtf8(Error.what())), tr("Error"), mtError,
                              mbOK);
        return false;
    }
    Models.removeAt(Selected);
    // Selected must be set anew: after deleting index 2 of three models it would point past the
    // two that are left.
    PreviewModel(0);
    return true;
}

void TSystemFieldCore::InitFieldSpec(TField_Gen& Field) {
    auto* system = dynamic_cast<TFieldSystem*>(&Field);
    if (system == nullptr)
        return;
    Increment = system->IncrementSys;
    // Types other than month and year fall back to 0, the day; for a time, types other than minute
    // become 0, the hour.
    if (m_format == TFormatKind::Date)
        Unit = system->IncrementType == TIncrementSystem::MonthInc  ? 1
               : system->IncrementType == TIncrementSystem::YearInc ? 2
                                                                    : 0;
    else
        Unit = system->IncrementType == TIncrementSystem::MinutInc ? 1 : 0;
    Value = system->IncrementValue;
    // Selected changes only if the field's model is still in the list; otherwise the constructor's
    // choice stands. No preview is made here, so the default value is left alone.
    for (int i = 0; i < Models.size(); ++i)
        if (Models[i] == system->FormatName)
            Selected = i;
}

void TSystemFieldCore::StoreFieldData(TField_Gen& Field) {
    auto* system = dynamic_cast<TFieldSystem*>(&Field);
    if (system == nullptr)
        return;
    if (m_format == TFormatKind::Date) {
        system->Name = V.Name;
        // Unit -1, no row chosen, is stored as a day increment for a date but as Unknown for a
        // time.
        system->IncrementType = Unit == 1   ? TIncrementSystem::MonthInc
                                : Unit == 2 ? TIncrementSystem::YearInc
                                            : TIncrementSystem::DayInc;
    } else {
        system->IncrementType = Unit == 0   ? TIncrementSystem::HourInc
                                : Unit == 1 ? TIncrementSystem::MinutInc
                                            : TIncrementSystem::Unknown;
    }
    system->IncrementValue = Value;
    if (Selected >= 0 && Selected < Models.size()) {
        system->FormatName = Models[Selected];
        // The field keeps the format text next to the model's name, read afresh so that it matches
        // what the section holds now.
        system->DataSelection = ReadFormat(Models[Selected], FormatSection(m_format));
    }
    system->IncrementSys = Increment;
}

} // namespace vantu::data
