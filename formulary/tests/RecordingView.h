/*
 * Plays the form's window for the controller, with a map from control names to their state in
 * place of widgets. Open hands over the controller; from then on a change of a box, a combo or the
 * quantity updates the map first and calls the controller second, so a handler that asks the view
 * back finds the new state. ShowModal runs the test's Operator function in place of a user and
 * returns when it is done. Layout requests go to Calls in the order they come, and messages to
 * Messages.
 */
#pragma once

// A view that keeps the state of the standard dialog's controls by name, runs the dialog's
// handlers as the dialog does (a check box that changes runs its click, a selected method runs
// the method change), and records the layouts and messages the controllers ask for.
#include "common/zUtils.h"
#include "data/zInfoFields.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FFormularyView.h"

#include <QMap>
#include <QStringList>

#include <functional>

namespace vantu::formulary::testing {

// The defaults describe a plain usable control; the view's constructor changes those that start
// otherwise.
struct TControlState {
    bool Shown = true;
    bool Enabled = true;
    bool Checked = false;
    QString Caption;
    QStringList Items;
    QString Text;
};

class TRecordingView : public TFormularyView {
public:
    // Only the names listed here are known: the methods that show, enable, check or caption a
    // control ignore any other name.
    TRecordingView() {
        for (const char* name :
             {"cbFile", "btnSelFile", "spQuantity", "lblPrinting", "cbPrinterName", "edPicking",
              "btnPrint", "btnPreview", "btnCancel", "btnSelectTwain", "cbSelMethod", "cbIndex",
              "chkRecto", "chkVerso", "chkEncodeTracks", "chkLimitQty", "chkaQTY"})
            Controls[QString::fromLatin1(name)] = TControlState();
        // These stay hidden until the controller shows them, and a click on a hidden box does
        // nothing.
        for (const char* hidden : {"chkRecto", "chkVerso", "chkEncodeTracks", "chkLimitQty",
                                   "chkaQTY", "btnSelectTwain"})
            Controls[QString::fromLatin1(hidden)].Shown = false;
        // This box and the next start disabled as well as hidden, so the controller must both show
        // and enable them before a click counts.
        Controls["chkLimitQty"].Enabled = false;
        Controls["chkaQTY"].Enabled = false;
        Controls["lblPrinting"].Caption = QStringLiteral("Printing of :");
        Controls["btnPrint"].Caption = QStringLiteral("Print");
        Controls["spQuantity"].Text = QStringLiteral("1");
        refillMethods();
    }

    // The operator's actions while the form is open.
    std::function<void(TFormulCtrl&)> Operator;
    QMap<QString, TControlState> Controls;
    QStringList Calls;
    QStringList Messages;
    QStringList InputValues; // what the operator typed, "name=value"
    QStringList IndexValues;
    QString Focused;
    QStringList Documents;
    QStringList Printers;

    // Without this call the state still changes but no handler runs. The controller is not owned
    // and must live as long as the view is used.
    void Open(const QString& Name, TFormulCtrl& Controller) override {
        m_controller = &Controller;
        Calls << "Open " + Name;
    }
    void Reset() override {
        Calls << "Reset";
        // Brings back the methods that RemoveComboItem took out for the previous document.
        refillMethods();
        // Must come before the box is hidden: check() ignores a hidden box, so in the other order
        // the tick would stay and the controller would not hear of the change.
        UncheckControl("chkLimitQty");
        Controls["chkLimitQty"].Shown = false;
        Controls["chkaQTY"].Shown = false;
        for (const char* name : {"spQuantity", "btnPrint", "btnPreview"})
            Controls[QString::fromLatin1(name)].Enabled = true;
        m_source = nullptr;
    }
    int ShowModal() override {
        Calls << "ShowModal";
        // The operator's actions happen inside this call, so what they changed is in place when
        // the controller goes on after it.
        if (Operator && m_controller)
            Operator(*m_controller);
        return 1;
    }
    void Close() override { Calls << "Close"; }
    void SelectDocument(const QString& Name) override {
        // A name already listed is not added twice, but it still becomes the selected text.
        if (!Documents.contains(Name))
            Documents << Name;
        Controls["cbFile"].Text = Name;
    }
    void SetDocumentChoice(bool Enabled) override {
        Controls["cbFile"].Enabled = Enabled;
        Controls["btnSelFile"].Shown = Enabled;
    }
    void SetDocuments(const QStringList& Names) override { Documents = Names; }
    void GetDocuments(QStringList& Names) override {
        Names = Documents;
        // The current text goes last even when the list already has it: after selecting A in an
        // empty list, the names are A, A.
        Names << Controls["cbFile"].Text;
    }
    void SetPrinters(const QStringList& Names) override { Printers = Names; }
    void SelectPrinter(const QString& Name) override {
        // A printer that is not listed leaves the earlier choice standing, so SetPrinters has to
        // come first.
        if (Printers.contains(Name))
            Controls["cbPrinterName"].Text = Name;
    }
    void ShowInputFields(const QList<TInfoField_Gen*>& Fields) override {
        QStringList names;
        for (TInfoField_Gen* f : Fields)
            names << f->Name;
        Calls << "ShowInputFields " + names.join(',');
        // Each field starts with its default, as if the operator had typed nothing; a test edits
        // these entries to play the typing.
        for (TInfoField_Gen* f : Fields)
            InputValues << f->Name + "=" + f->DefaultValue;
    }
    void GetInputValues(QStringList& Strings) override { Strings = InputValues; }
    void FocusInputField(const QString& Name) override { Focused = "input " + Name; }
    void SetIndexFields(const QStringList& Names) override {
        Calls << "SetIndexFields " + Names.join(',');
        // One empty value per field, which also sets the range that FocusIndexValue accepts.
        IndexValues = QStringList(Names.size(), QString());
    }
    void GetIndexValues(QStringList& Values) override { Values = IndexValues; }
    // Answers the index when that value exists and takes the focus. Otherwise it answers the
    // number of values and leaves the focus alone: with two values, index 2 gives 2.
    int FocusIndexValue(int Index) override {
        if (Index >= IndexValues.size())
            return int(IndexValues.size());
        Focused = "index " + QString::number(Index);
        return Index;
    }
    void FillIndexValuesFromGrid() override { Calls << "FillIndexValuesFromGrid"; }
    void Search(const QString& Text, TCommonsDM&) override { Calls << "Search " + Text; }
    void SetReprint(bool Reprint) override {
        Controls["btnPrint"].Caption =
            Reprint ? QStringLiteral("RePrint") : QStringLiteral("Print");
    }
    void SetDataSource(TCommonsDM* Source) override {
        m_source = Source;
        Calls << (Source ? "SetDataSource" : "SetDataSource none");
    }
    void ShowMessage(const QString& Text) override { Messages << Text; }
    void HideSheets() override { Calls << "HideSheets"; }
    void ShowInputSheet() override { Calls << "ShowInputSheet"; }
    void ShowDatabaseSheet() override { Calls << "ShowDatabaseSheet"; }
    void HideInputSheet() override { Calls << "HideInputSheet"; }
    void HideDatabaseSheet() override { Calls << "HideDatabaseSheet"; }
    void LayoutFullTable() override { Calls << "LayoutFullTable"; }
    void LayoutFilter(const QStringList& Filters, const QString& Default) override {
        Calls << "LayoutFilter " + Filters.join(',') + " / " + Default;
    }
    void LayoutIndex(const QStringList& Indexes) override {
        Calls << "LayoutIndex " + Indexes.join(',');
        Controls["cbIndex"].Items = Indexes;
    }
    void LayoutQuery() override { Calls << "LayoutQuery"; }
    void RefreshGrid(int Mode) override { Calls << "RefreshGrid " + QString::number(Mode); }
    void CreateCriteriaGrid(TCommonsDM&, IData_IT*, TFormTablestore&) override {
        Calls << "CreateCriteriaGrid";
    }
    void SetQuantity(int Value) override {
        // The text is written before the controller is told, so a GetQuantity made from its
        // handler reads the new number.
        Controls["spQuantity"].Text = QString::number(Value);
        // The box's change event stores it.
        if (m_controller)
            m_controller->SetQuantity(Value);
    }
    // A text that is no number reads as 0.
    int GetQuantity() override { return Controls["spQuantity"].Text.toInt(); }
    void ApplyPicking(const QString& Text) override {
        Controls["edPicking"].Text = Text;
        Calls << "ApplyPicking " + Text;
    }
    QString GetDefaultMethod() override { return DefaultMethod; }
    QString GetDefaultIndex() override { return DefaultIndex; }
    // A FixedQuantity of 0 means that none is set.
    bool UsesFixedQuantity() override { return FixedQuantity > 0; }
    int GetFixedQuantity() override { return FixedQuantity; }
    void ShowControl(const QString& Name) override {
        state(Name, [](auto& C) { C.Shown = true; });
    }
    void HideControl(const QString& Name) override {
        state(Name, [](auto& C) { C.Shown = false; });
    }
    void EnableControl(const QString& Name) override {
        state(Name, [](auto& C) { C.Enabled = true; });
    }
    void DisableControl(const QString& Name) override {
        state(Name, [](auto& C) { C.Enabled = false; });
    }
    void CheckControl(const QString& Name) override { check(Name, true); }
    void UncheckControl(const QString& Name) override { check(Name, false); }
    void SetControlCaption(const QString& Name, const QString& Text) override {
        state(Name, [&](auto& C) { C.Caption = Text; });
    }
    void SelectComboItem(const QString& Name, const QString& Item) override {
        // An item the combo does not offer changes nothing and runs no handler, for instance a
        // method removed earlier.
        if (!Controls.contains(Name) || !Controls[Name].Items.contains(Item))
            return;
        Controls[Name].Text = Item;
        if (!m_controller)
            return;
        // The item's text decides which handler runs. Choosing the item that is already selected
        // runs it again, unlike a box set to the state it has.
        if (Name == "cbSelMethod") {
            if (Item == "Full table")
                m_controller->SelectFullTable();
            else if (Item == "From filter")
                m_controller->SelectFromFilter();
            else if (Item == "From index")
                m_controller->SelectFromIndex();
        } else {
            // A combo other than the method list is taken for the index list.
            m_controller->SelectIndex(Item);
        }
    }
    void RemoveComboItem(const QString& Name, const QString& Item) override {
        // Only the offered item goes; a text already selected stays. The check keeps operator[]
        // from adding an unknown name to the map.
        if (Controls.contains(Name))
            Controls[Name].Items.removeAll(Item);
    }
    QString GetEditText(const QString& Name) override {
        return Controls.contains(Name) ? Controls[Name].Text : QString();
    }

    // The operator clicks a box.
    void click(const QString& Name) { check(Name, !Controls[Name].Checked); }
    // The name must be one the constructor lists: operator[] would add a misspelled one with the
    // default state, for which this answers true.
    bool shown(const char* Name) { return Controls[QString::fromLatin1(Name)].Shown; }
    bool enabled(const char* Name) { return Controls[QString::fromLatin1(Name)].Enabled; }
    bool checked(const char* Name) { return Controls[QString::fromLatin1(Name)].Checked; }

    QString DefaultMethod = QStringLiteral("Full table");
    QString DefaultIndex;
    int FixedQuantity = 0;

private:
    template <class F> void state(const QString& Name, F f) {
        if (Controls.contains(Name))
            f(Controls[Name]);
    }
    void refillMethods() {
        Controls["cbSelMethod"].Items = QStringList{"Full table", "From filter", "From index"};
    }
    void check(const QString& Name, bool Checked) {
        if (!Controls.contains(Name))
            return;
        TControlState& c = Controls[Name];
        // A box that is hidden, disabled or already in the wanted state runs no handler. The last
        // condition also ends the loop when a handler sets its own box to the same state again.
        if (!c.Shown || !c.Enabled || c.Checked == Checked)
            return;
        // The new state is stored before the handler below runs, since that handler may query the
        // box or set it again.
        c.Checked = Checked;
        if (!m_controller)
            return;
        if (Name == "chkRecto")
            m_controller->SetPrintFront(Checked);
        else if (Name == "chkVerso")
            m_controller->SetPrintBack(Checked);
        else if (Name == "chkEncodeTracks")
            m_controller->SetEncodeTracks(Checked);
        else if (Name == "chkLimitQty")
            m_controller->SetLimitQuantity(Checked);
        else if (Name == "chkaQTY")
            m_controller->SetUseQtyField(Checked);
    }

    // Null until Open, so each use checks it first.
    TFormulCtrl* m_controller = nullptr;
    TCommonsDM* m_source = nullptr;
};

} // namespace vantu::formulary::testing
