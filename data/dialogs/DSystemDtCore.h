#pragma once

#include "data/dialogs/DFieldGenCore.h"
#include "data/dialogs/DFormatDesignCore.h"

#include <functional>

// The system date and time field dialogs without widgets: the models of the section, the
// selected one and its preview, the increment, and what the field keeps.
namespace vantu::data {

class TSystemFieldCore : public TDefautDlgCore {
public:
    TSystemFieldCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload, TFormatKind Kind);
    QString ClassName() const override {
        return m_format == TFormatKind::Date ? QStringLiteral("TSystemFieldDtDlg")
                                             : QStringLiteral("TSystemFieldHrDlg");
    }
    TFormatKind format() const { return m_format; }

    // The unit entries: "Day", "Month", "Year" or "Hour", "Minute".
    QStringList UnitNames() const;

    // The models of the section in file order, and the selected one (-1 none).
    QStringList Models;
    int Selected = -1;
    QString Preview;
    bool Increment = false;
    int Unit = 0; // -1 none
    int32_t Value = 0;
    std::function<TDateTime()> Clock;

    // Selects model I and previews it; the preview becomes the default value.
    void PreviewModel(int I);
    // The increment box: unit and value back to their first values, the model previewed again.
    void SetIncrement(bool On);
    // A click in the unit list: the value goes back to 0.
    void SetUnit(int Unit);
    // The spin edit changed: false when the moved moment is no valid date or time.
    bool SetValue(int32_t Value);
    // After a designer saved a new model: appended, selected, Preview its text.
    void ModelAdded(const QString& Name, const QString& PreviewText);
    // After a designer saved the selected model under Name: the increment starts again.
    void ModelModified(const QString& Name, const QString& PreviewText);
    // "Delete" on the selected model, asking first; the last model stays. False when nothing was
    // deleted, also when "Data.ini" could not be written (told).
    bool DeleteSelected();

protected:
    void InitFieldSpec(TField_Gen& Field) override;
    void StoreFieldData(TField_Gen& Field) override;

private:
    void showPreview(const QString& Text);

    TFormatKind m_format;
};

} // namespace vantu::data
