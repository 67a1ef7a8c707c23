#pragma once

#include "platform/com/ComPtr.h"

#include <QMap>
#include <QString>

// The input values and the card sides of the data-entry form.
namespace vantu {
class IData_IT;
class IGDI_It;
class IInfoP_It;
class TInfoFieldValues;
} // namespace vantu

namespace vantu::formulary {

class TFormularyView;

// The input fields of the job's document: the view shows one control each, the variable data
// object checks what the operator entered, and the values go into the job's field records.
class TDynamicFieldCtrl {
public:
    TDynamicFieldCtrl(IInfoP_It* Info, TFormularyView& View, IData_IT* Data);

    void ShowFields();
    // Checks each entered value in the order of the controls; the first refused one gets the
    // focus (the variable data object has told why) and the answer is false.
    bool Validate();
    // After a successful Validate: each record's Value becomes what was entered for its name.
    void Commit();

private:
    ComPtr<IData_IT> m_data;
    ComPtr<IInfoP_It> m_info;
    TInfoFieldValues* m_fields = nullptr;
    TFormularyView& m_view;
    QMap<QString, QString> m_entered;
};

// Front, back, both sides of a card, and the magnetic tracks: the choices the settings keep,
// and what a one-sided printer allows.
class TCardCtrl {
public:
    TCardCtrl(IInfoP_It* Info, TFormularyView& View, IGDI_It* Drawing);

    void Setup();
    void SetPrintFront(bool Value);
    void SetPrintBack(bool Value);
    void SetEncodeTracks(bool Value) { m_encode = Value; }
    // Hands the sides and the encoding to the job and keeps them in the settings.
    void Commit();

    bool Front() const { return m_front; }
    bool Back() const { return m_back; }
    bool Encode() const { return m_encode; }
    bool Duplex() const { return m_duplex; }

private:
    void applyDuplex();

    ComPtr<IInfoP_It> m_info;
    ComPtr<IGDI_It> m_drawing;
    TFormularyView& m_view;
    bool m_duplex = false;
    bool m_front = false;
    bool m_back = false;
    bool m_encode = false;
};

} // namespace vantu::formulary
