// The commands of the database selection page: the reference table among every table of the
// data sources, the way its records are chosen (all, a filter, a query) and the filter or
// query; a changed choice, once confirmed, drops the batch's database setup.
#include "batch/BBatchCmd.h"
#include "batch/BBatchDt.h"
#include "batch/BCommons.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"

#include <QListWidget>
#include <QRadioButton>

namespace vantu::batch {

namespace {

// Reads the selection, not the current row, which can differ; a null string when nothing is
// selected.
QString selectedText(const QListWidget* List) {
    const QList<QListWidgetItem*> items = List->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

bool hasSelection(const QListWidget* List) {
    return !List->selectedItems().isEmpty();
}

// The row of Text in List, without regard to case; -1 when none.
int findItem(const QListWidget* List, const QString& Text) {
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->text().compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Signals are blocked so that a row set by code does not run the handlers meant for the person's
// choice. Row -1, as findItem returns it for no match, leaves neither a selected nor a current
// row.
void selectRow(QListWidget* List, int Row) {
    const QSignalBlocker blocker(List);
    List->clearSelection();
    if (Row >= 0) {
        List->setCurrentRow(Row);
        List->item(Row)->setSelected(true);
    } else {
        List->setCurrentRow(-1);
    }
}

void setModesEnabled(bool Enabled) {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    for (QRadioButton* r : {dlg->rbBDAll, dlg->rbBDFil, dlg->rbBDRq})
        r->setEnabled(Enabled);
}

// An auto-exclusive group does not let its checked button be unchecked, so exclusivity is lifted
// for the moment of the change.
void uncheckModes() {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    for (QRadioButton* r : {dlg->rbBDAll, dlg->rbBDFil, dlg->rbBDRq}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// With no button checked the answer is extRequest too.
TExtractMode checkedMode() {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    if (dlg->rbBDAll->isChecked())
        return extAll;
    if (dlg->rbBDFil->isChecked())
        return extFilter;
    return extRequest;
}

// Source "Sales" and table "Clients" give \\Sales\Tables\Clients. This text is both the row shown
// and the DBName stored, and TSelectTableRefCmd cuts the source out of it again, so the two must
// change together.
QString tableReference(const QString& Source, const QString& Table) {
    return QStringLiteral("\\\\") + Source + QStringLiteral("\\Tables\\") + Table;
}

// Compares the page's widgets with the stored setup. While there is no database setup, or its
// DBName is empty, nothing counts as changed, so a first choice needs no confirmation.
class TSelectBdPgCmd : public TBatchCmd {
public:
    static bool IsTableChanged() {
        const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        return kind != nullptr && !kind->DBName.isEmpty() &&
               kind->DBName != selectedText(Dlg()->lbTableRef);
    }
    static bool IsModeChanged() {
        const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        return kind != nullptr && !kind->DBName.isEmpty() && kind->ExtractMode != checkedMode();
    }
    // A list without a selection is no change: in the mode for all records the list is empty, and
    // only the mode is compared.
    static bool IsParamChanged() {
        const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        return kind != nullptr && !kind->DBName.isEmpty() && hasSelection(Dlg()->lbFilRqBD) &&
               kind->ParamsName != selectedText(Dlg()->lbFilRqBD);
    }
    static bool IsConfigChanged() {
        return IsTableChanged() || IsModeChanged() || IsParamChanged();
    }
};

class TInitSelectBdPgCmd : public TSelectBdPgCmd {
public:
    // The page is first brought to a state without any choice and the stored one is laid over it.
    // A setup with an empty DBName therefore leaves the modes disabled and unchecked.
    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        LoadCatalogue();
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        {
            const QSignalBlocker blocker(dlg->lbTableRef);
            dlg->lbTableRef->clear();
            if (kind != nullptr && kind->Catalogue)
                for (int i = 0; i < kind->Catalogue->Count(); ++i) {
                    const TDataBaseInf* entry = kind->Catalogue->Items(i);
                    for (const QString& table : entry->Tables)
                        dlg->lbTableRef->addItem(tableReference(entry->Name, table));
                }
        }
        setModesEnabled(false);
        uncheckModes();
        dlg->lbFilRqBD->clear();
        dlg->lbFilRqBD->setEnabled(false);
        restoreChoice(kind);
        // The handlers follow the person's choices only, not the page's own filling.
        const auto* events = Args.empty() ? nullptr : std::any_cast<TPageEvents>(&Args[0]);
        // TSelectBDPg passes command 41 as the first handler, for a new table, and command 42 as
        // the second, for a new mode. With fewer than two, none is connected.
        if (events == nullptr || events->Handlers.size() < 2)
            return;
        // The page's own context object is the receiver, so the connections end with it and a
        // later visit does not run the handlers twice.
        QObject::connect(dlg->lbTableRef, &QListWidget::itemSelectionChanged, events->Context,
                         events->Handlers[0]);
        // The signal is clicked and not toggled, because setChecked from code does not emit
        // clicked.
        for (QRadioButton* r : {dlg->rbBDAll, dlg->rbBDFil, dlg->rbBDRq})
            QObject::connect(r, &QRadioButton::clicked, events->Context, events->Handlers[1]);
    }

private:
    void restoreChoice(TBatchBDDt* Kind) {
        TWizBatchDlg* dlg = Dlg();
        if (Kind == nullptr || Kind->DBName.isEmpty())
            return;
        const int row = findItem(dlg->lbTableRef, Kind->DBName);
        // The stored table is no longer among the sources. With DBName cleared, IsConfigChanged
        // stays false and the next choice counts as a first one.
        if (row < 0) {
            ShowBatchMessage(19);
            Kind->DBName.clear();
            Kind->ParamsName.clear();
            Kind->DropLink(Controller()->Folder);
            Kind->DropTable(Controller()->Folder);
            return;
        }
        selectRow(dlg->lbTableRef, row);
        setModesEnabled(true);
        QRadioButton* mode = Kind->ExtractMode == extAll      ? dlg->rbBDAll
                             : Kind->ExtractMode == extFilter ? dlg->rbBDFil
                                                              : dlg->rbBDRq;
        mode->setChecked(true);
        // Needs the mode checked and the table selected beforehand: command 42 enables the list by
        // the mode and has command 41 fill it for the table's source. Only then can ParamsName be
        // looked up in it.
        CreateBatchCmd(42)->Execute();
        const int param = findItem(dlg->lbFilRqBD, Kind->ParamsName);
        selectRow(dlg->lbFilRqBD, param);
        // In the mode for all records the list is empty and -1 is expected, so only the other two
        // modes report a missing filter or query.
        if (param < 0 && Kind->ExtractMode != extAll)
            ShowBatchMessage(19);
    }
};

// Overrides nothing, so command 40 does what TBatchCmd does by default.
class TReleaseSelectBdPgCmd : public TSelectBdPgCmd {};

class TSelectTableRefCmd : public TSelectBdPgCmd {
public:
    // Runs when the table changes and also from command 42, since the names offered depend on both
    // the source and the mode.
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        setModesEnabled(true);
        const QString selected = selectedText(dlg->lbTableRef);
        if (selected.isEmpty())
            return;
        // For \\Sales\Tables\Clients, mid(2) leaves Sales\Tables\Clients and the first section is
        // "Sales".
        const QString source = selected.mid(2).section(u'\\', 0, 0);
        const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        const TDataBaseInf* entry =
            kind != nullptr && kind->Catalogue ? kind->Catalogue->FindByName(source) : nullptr;
        if (dlg->rbBDAll->isChecked() || (!dlg->rbBDFil->isChecked() && !dlg->rbBDRq->isChecked()))
            return;
        const QSignalBlocker blocker(dlg->lbFilRqBD);
        dlg->lbFilRqBD->clear();
        if (entry != nullptr)
            dlg->lbFilRqBD->addItems(dlg->rbBDFil->isChecked() ? entry->Filters : entry->Queries);
    }
};

class TChangeExtractModeCmd : public TSelectBdPgCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        if (dlg->rbBDAll->isChecked()) {
            dlg->lbFilRqBD->clear();
            dlg->lbFilRqBD->setEnabled(false);
            return;
        }
        dlg->lbFilRqBD->setEnabled(true);
        CreateBatchCmd(41)->Execute();
    }
};

class TRefreshSelectBdPgCmd : public TSelectBdPgCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        // The comparison must come before the fields below are written, as writing them makes
        // setup and page equal and the change would go unnoticed.
        if (IsConfigChanged())
            Batch()->ReplaceType(btyBd, Controller()->Folder);
        // Fetched after ReplaceType, so the choice is written to the setup the batch holds now.
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        if (kind == nullptr)
            return;
        if (hasSelection(dlg->lbTableRef))
            kind->DBName = selectedText(dlg->lbTableRef);
        if (hasSelection(dlg->lbFilRqBD))
            kind->ParamsName = selectedText(dlg->lbFilRqBD);
        kind->ExtractMode = checkedMode();
    }
};

class TValidSelectBdPgCmd : public TSelectBdPgCmd {
public:
    // Checks the table first, then the filter or query, and asks for confirmation last, so the
    // user is not asked about a choice that is still incomplete. Nothing is dropped here; that is
    // left to command 43.
    bool IsValid() override {
        TWizBatchDlg* dlg = Dlg();
        if (!hasSelection(dlg->lbTableRef)) {
            ShowBatchMessage(4);
            return false;
        }
        if (dlg->rbBDAll->isChecked()) {
            // A filter left by the filter page no longer applies.
            if (dlg->CommonsDM)
                dlg->CommonsDM->UnfilterTable();
        } else if (!hasSelection(dlg->lbFilRqBD)) {
            ShowBatchMessage(dlg->rbBDFil->isChecked() ? 5 : 6);
            return false;
        }
        return !IsConfigChanged() || ShowBatchMessage(12);
    }
    // Asked before moving back: leaving the page commits it either way, so a changed choice
    // drops the database setup only once the user confirmed it, as forward.
    bool Check(const TCmdArgs&) override { return !IsConfigChanged() || ShowBatchMessage(12); }
};

} // namespace

// The numbers must match those in TSelectBDPg: 39 on entering, 43 to refresh, 44 to validate both
// ways, 41 and 42 as handlers.
void RegisterSelectBDCmds() {
    RegisterBatchCmd(39, makeBatchCmd<TInitSelectBdPgCmd>);
    RegisterBatchCmd(40, makeBatchCmd<TReleaseSelectBdPgCmd>);
    RegisterBatchCmd(41, makeBatchCmd<TSelectTableRefCmd>);
    RegisterBatchCmd(42, makeBatchCmd<TChangeExtractModeCmd>);
    RegisterBatchCmd(43, makeBatchCmd<TRefreshSelectBdPgCmd>);
    RegisterBatchCmd(44, makeBatchCmd<TValidSelectBdPgCmd>);
}

} // namespace vantu::batch
