#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The launcher of the variable property dialogs and of the variable wizard: it opens the dialog
// of a field kind modally and tells whether it ended with OK. On OK the holder carries the head
// of the field's chain, which owns what the dialog was given (or the dialog freed a head it
// took off).
namespace vantu::data {

class TField_Gen;
class TSvrMngField;

// Passes one field into a dialog and receives the edited field back.
class TReloadField {
public:
    explicit TReloadField(TField_Gen* Field) : m_field(Field) {}
    TField_Gen* GetField() const { return m_field; }
    // A dialog that replaces the field it edits stores the new one here.
    void SetField(TField_Gen* Field) { m_field = Field; }

private:
    TField_Gen* m_field;
};

// Dialog modes.
enum : uint8_t { dmCreate = 1, dmUpdate = 2, dmCopy = 3, dmConsult = 5, dmConsultFormula = 6 };

class TIntDLG {
public:
    explicit TIntDLG(uint8_t Mode) : m_mode(Mode) {}
    virtual ~TIntDLG() = default;
    // The property dialog of Kind on the holder's field, modal; true when closed with OK.
    virtual bool CallDlg(uint8_t Kind, TReloadField& Holder, TSvrMngField& Service);
    // The variable wizard; true when completed, with the new field in the holder.
    virtual bool WizardField(TSvrMngField& Service, TReloadField& Holder);
    uint8_t mode() const { return m_mode; }

private:
    uint8_t m_mode;
};

// Makes the launcher of a dialog operation for its mode.
using TDialogLauncherFactory = std::function<std::unique_ptr<TIntDLG>(uint8_t Mode)>;

} // namespace vantu::data
