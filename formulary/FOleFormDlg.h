#pragma once

#include "platform/com/ComPtr.h"

#include <QDialog>
#include <QList>
#include <QStringList>

// The input dialog of a print an automation client started with an input form: one row per
// input field, and only values the variable data object approves go on to the print.
namespace vantu {
class IData_IT;
class TInfoField_Gen;
class TInfoFieldValues;
} // namespace vantu

namespace vantu::formulary {

class TFOleFormDlg : public QDialog {
    Q_OBJECT

public:
    // Mode 0: the fields whose value is empty, to fill; 1: every field, read-only; any other:
    // every field, to change.
    TFOleFormDlg(TInfoFieldValues* Fields, int Mode, IData_IT* Data, QWidget* Parent = nullptr);
    ~TFOleFormDlg() override;

    // Ok: every shown value passes the variable data object's check (the first refused one
    // gets the focus, the dialog stays), then goes into its field record.
    void Button1Click();
    bool Validate();
    void Commit();

    const QStringList& Names() const { return m_names; }
    const QList<QWidget*>& Controls() const { return m_controls; }
    bool ShowAll() const { return m_showAll; }
    bool Editable() const { return m_editable; }

    // The dialog's work without the dialog, for a print no one watches: the shown fields'
    // values (their first value where empty) checked as Ok checks them and kept. False, after
    // logging the refused value, when one is refused.
    static bool CheckUnattended(TInfoFieldValues* Fields, int Mode, IData_IT* Data);

private:
    TInfoField_Gen* recordOf(const QString& Name) const;
    void stayOnTop(bool OnTop);

    QStringList m_names;
    QList<QWidget*> m_controls;
    TInfoFieldValues* m_fields = nullptr;
    ComPtr<IData_IT> m_data;
    bool m_showAll = false;
    bool m_editable = false;
};

// The fields the dialog shows for Mode: every one, or those with an empty value for mode 0.
QList<TInfoField_Gen*> ShownInputFields(TInfoFieldValues* Fields, int Mode);

} // namespace vantu::formulary
