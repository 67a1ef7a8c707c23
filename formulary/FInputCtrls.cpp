#include "formulary/FInputCtrls.h"

#include "common/VantuInterface.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "data/zInfoFieldValues.h"
#include "formulary/FFormularyView.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "vantu/automation/IGDI_It.h"

#include <QStringList>

namespace vantu::formulary {

namespace {

const QString kRecto = QStringLiteral("chkRecto");
const QString kVerso = QStringLiteral("chkVerso");
const QString kEncode = QStringLiteral("chkEncodeTracks");

QList<TInfoField_Gen*> fieldsOf(TInfoFieldValues* Fields) {
    QList<TInfoField_Gen*> list;
    if (Fields)
        for (int32_t i = 0; i < Fields->Count(); ++i)
            list << Fields->Items(i);
    return list;
}

} // namespace

// ---- TDynamicFieldCtrl ----

TDynamicFieldCtrl::TDynamicFieldCtrl(IInfoP_It* Info, TFormularyView& View, IData_IT* Data)
    : m_data(Data), m_info(Info), m_view(View) {
    // The list the job owns is the one the variable data object filled: its values records.
    if (Info)
        m_fields = dynamic_cast<TInfoFieldValues*>(Info->GetFieldList());
}

void TDynamicFieldCtrl::ShowFields() {
    m_view.ShowInputFields(fieldsOf(m_fields));
}

bool TDynamicFieldCtrl::Validate() {
    QStringList lines;
    m_view.GetInputValues(lines);
    m_entered.clear();
    QStringList names;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? line : line.left(equals);
        m_entered.insert(name, equals < 0 ? QString() : line.mid(equals + 1));
        names << name;
    }
    for (const QString& name : names) {
        bool ok = true;
        if (m_data)
            m_data->VerifieValueFieldInput(name, m_entered.value(name), ok);
        if (!ok) {
            m_view.FocusInputField(name);
            return false;
        }
    }
    return true;
}

void TDynamicFieldCtrl::Commit() {
    for (TInfoField_Gen* field : fieldsOf(m_fields))
        field->Value = m_entered.value(field->Name);
}

// ---- TCardCtrl ----

TCardCtrl::TCardCtrl(IInfoP_It* Info, TFormularyView& View, IGDI_It* Drawing)
    : m_info(Info), m_drawing(Drawing), m_view(View) {}

void TCardCtrl::Setup() {
    m_view.ShowControl(kRecto);
    m_view.ShowControl(kVerso);
    m_view.ShowControl(kEncode);
    m_front = GetFormularyPrintRecto();
    m_back = GetFormularyPrintVerso();
    // A box whose state changes runs its handler, which sets the choice it shows.
    m_front ? m_view.CheckControl(kRecto) : m_view.UncheckControl(kRecto);
    m_back ? m_view.CheckControl(kVerso) : m_view.UncheckControl(kVerso);
    applyDuplex();
    bool stripe = false;
    if (m_drawing && m_info)
        stripe = m_drawing->HasStripeDataOf(m_info->GetDocumentFile());
    // The box may still show the previous document's choice. It is cleared while it can
    // change, so that its handler runs for this controller; then only a document with stripe
    // data takes the setting. Encode is what the box shows, and a form without the box
    // never encodes.
    m_encode = false;
    m_view.EnableControl(kEncode);
    m_view.UncheckControl(kEncode);
    if (stripe) {
        if (GetFormularyEncodeStripe())
            m_view.CheckControl(kEncode);
    } else {
        m_view.DisableControl(kEncode);
    }
}

void TCardCtrl::applyDuplex() {
    m_duplex = false;
    if (m_info)
        if (TPrinterVar* holder = m_info->GetPrinterVar(); holder && holder->PrinterIntf)
            m_duplex = holder->PrinterIntf->IsDuplex();
    if (m_duplex)
        return;
    if (m_front)
        m_view.UncheckControl(kVerso);
    else if (m_back)
        m_view.UncheckControl(kRecto);
}

void TCardCtrl::SetPrintFront(bool Value) {
    m_front = Value;
    if (m_duplex)
        return;
    // A one-sided printer always keeps exactly one side.
    if (Value)
        m_view.UncheckControl(kVerso);
    else if (!m_back)
        m_view.CheckControl(kRecto);
}

void TCardCtrl::SetPrintBack(bool Value) {
    m_back = Value;
    if (m_duplex)
        return;
    if (Value)
        m_view.UncheckControl(kRecto);
    else if (!m_front)
        m_view.CheckControl(kVerso);
}

void TCardCtrl::Commit() {
    if (!m_info)
        return;
    m_info->SetSideMode(0);
    m_info->SetSideMode(m_front && !m_back ? 1 : (m_back && !m_front ? 2 : 3));
    m_info->SetEncodeTracks(m_encode);
    SetFormularyPrintRecto(m_front);
    SetFormularyPrintVerso(m_back);
    SetFormularyEncodeStripe(m_encode);
}

} // namespace vantu::formulary
