// The commands of the three extraction pages: the whole table, the table through a filter
// whose criteria get their values here, or a query of the data source; each shows the
// records with their count and, when left, stores the batch's extraction setup.
#include "batch/BBatchCmd.h"
#include "batch/BBatchDt.h"
#include "batch/BCommons.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"
#include "common/zErrorMg.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace vantu::batch {

namespace {

// Gives the text after the first "=" of the first line whose key matches, whatever its case. Later
// "=" signs stay in the value: "SQL=select * from T where A=1" gives "select * from T where A=1".
// A key that is absent and a key with nothing after it both give an empty string.
QString lineValue(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines)
        if (line.section(u'=', 0, 0).compare(Key, Qt::CaseInsensitive) == 0)
            return line.section(u'=', 1);
    return {};
}

// "\\Stock\Tables\Items.db": the source Stock and the table Items.db.
struct TTableRef {
    QString Source;
    QString Table;
};
// The 2 drops the leading backslashes and the 7 is the length of "Tables\", which is skipped
// without being checked. With "\\Stock\Tables\Items.db", rest is "Stock\Tables\Items.db", slash is
// 5, and the table starts at 5 + 1 + 7 = 13, "Items.db". Without a backslash in rest, all of it is
// the source and the table is empty.
TTableRef splitReference(const QString& DBName) {
    const QString rest = DBName.mid(2);
    const qsizetype slash = rest.indexOf(u'\\');
    if (slash < 0)
        return {rest, QString()};
    return {rest.left(slash), rest.mid(slash + 1 + 7)};
}

// The setup of the kind the mode wants, made when missing or of another kind.
template <class Setup> Setup* extractSetup(TBatchBDDt& Kind) {
    // The cast gives null for a missing setup and for one of another kind, so both are replaced by
    // the same call.
    if (dynamic_cast<Setup*>(Kind.ExtractSetup.get()) == nullptr)
        Kind.CreateConfig();
    // Cast again, since CreateConfig may have made a setup of another kind than the one asked for;
    // the callers that use the result test it for null.
    return dynamic_cast<Setup*>(Kind.ExtractSetup.get());
}

// A page opened without events, or with fewer handlers than buttons, leaves the button
// unconnected. Events->Context is the receiver, so Qt drops the connection when that object is
// destroyed.
void connectHandler(QPushButton* Button, const TPageEvents* Events, size_t Index) {
    if (Events != nullptr && Index < Events->Handlers.size())
        QObject::connect(Button, &QPushButton::clicked, Events->Context, Events->Handlers[Index]);
}

// The pointer form of any_cast gives null instead of throwing when the first argument holds
// another type. The result points into Args and must not be kept after the command ends.
const TPageEvents* eventsOf(const TCmdArgs& Args) {
    return Args.empty() ? nullptr : std::any_cast<TPageEvents>(&Args[0]);
}

void showAnswer(QTableView* Grid, TAnswerSet& Answer, QLabel* Count) {
    Grid->setUpdatesEnabled(false);
    // The same answer object is shown again at each refresh, and QTableView ignores a model it
    // already has; passing null first makes it take the reopened answer afresh. The grid does not
    // own the model.
    Grid->setModel(nullptr);
    Grid->setModel(&Answer);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid->setUpdatesEnabled(true);
    Count->setText(QString::number(Answer.RecordCount()));
}

// Without a batch kind both names are empty, but the two lines are still there.
QStringList tableRequest() {
    const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
    const TTableRef ref = splitReference(kind != nullptr ? kind->DBName : QString());
    return {QStringLiteral("SourceName=") + ref.Source, QStringLiteral("LTableName=") + ref.Table};
}

// Opens the table of the batch through the layer and the data module.
void openTable() {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    const QStringList request = tableRequest();
    // The layer is optional, and its status is not looked at here: the data module opens the
    // answer in either case. OpenReferenceTable is the variant that stops on a bad status.
    if (dlg->Tablestore)
        dlg->Tablestore->InitAnswer(1, request, 0);
    dlg->CommonsDM->OpenAnswer(request, 1);
}

// A value typed in the criteria grid reaches the layer when its edit loses the focus; the
// button or the page change that reads the values may come first.
void storeTypedValues() {
    if (modules::datasource::TzFilterComboGrid* grid = TBatchCmd::Dlg()->FilterGrid)
        for (modules::datasource::TFieldEdit* edit : grid->Edits)
            grid->StoreValue(*edit);
}

class TInitAllConfigPgCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        connectHandler(dlg->btRefreshBatchAll, eventsOf(Args), 0);
        openTable();
        showAnswer(dlg->dxAllTable, dlg->CommonsDM->TableAnswer, dlg->lbAllCount);
    }
};

class TRefreshDtAllConfigPgCmd : public TBatchCmd {
public:
    void Execute() override {
        // Called for its effect alone: this page has no criteria or query to store, so a setup of
        // the right kind is the whole result.
        if (TBatchBDDt* kind = TBatchCmd::DatabaseKind())
            extractSetup<TBatchAllConfigDt>(*kind);
    }
};

// The order matters: the table is opened and shown whole, the saved values go back into the
// criteria grid, and then the filter runs with them.
class TInitFilConfigPgCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        const TPageEvents* events = eventsOf(Args);
        connectHandler(dlg->btActiveFilter, events, 0);
        connectHandler(dlg->btRefreshBatchFilter, events, 1);
        openTable();
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        if (kind == nullptr)
            return;
        if (dlg->FilterGrid != nullptr) {
            dlg->FilterGrid->Load(
                {QStringLiteral("SourceName=") + splitReference(kind->DBName).Source,
                 QStringLiteral("FilterName=") + kind->ParamsName});
            dlg->FilterGrid->SetSize(dlg->FilterGrid->width(), dlg->FilterGrid->height());
        }
        // The grid gets its model here, because the filter command run below rewrites the count
        // and does not touch the grid.
        showAnswer(dlg->dxFilterTable, dlg->CommonsDM->TableAnswer, dlg->lbFillCount);
        // Read as it is, without extractSetup: a setup that is missing or of another kind has no
        // criteria to restore.
        if (const auto* setup = dynamic_cast<const TBatchFilConfigDt*>(kind->ExtractSetup.get()))
            RestoreCriteria(setup->Criters);
        // Number 48 is TActiveFilterCmd. It reads the criteria's values, so it has to come after
        // RestoreCriteria.
        CreateBatchCmd(48)->ExecuteWith({});
    }

    // Saved "field=value" lines go back as the criteria's values only when the filter still
    // has the same criteria, by number and by field.
    static void RestoreCriteria(const QStringList& Saved) {
        TWizBatchDlg* dlg = Dlg();
        if (!dlg->Tablestore || dlg->FilterGrid == nullptr)
            return;
        QStringList criteria;
        dlg->Tablestore->GetCriterList(criteria);
        if (criteria.size() != Saved.size())
            return;
        // All the fields are compared before a value is written, so a mismatch restores nothing.
        // With "Code=12" and "City=Rome" saved and a filter now on Code and Town, the second line
        // stops it and Code stays unset too.
        for (int i = 0; i < Saved.size(); ++i) {
            QStringList infos;
            dlg->Tablestore->GetCriterInfos(i, infos);
            if (lineValue(infos, QStringLiteral("FieldName")) != Saved[i].section(u'=', 0, 0))
                return;
        }
        for (int i = 0; i < Saved.size(); ++i)
            dlg->FilterGrid->SetValue(i, Saved[i].section(u'=', 1));
    }
};

// The layer filters the table with the criteria's values bound; the records shown are what
// it then holds. A filter refused leaves every record, and is written to the log.
class TActiveFilterCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs&) override {
        TWizBatchDlg* dlg = Dlg();
        storeTypedValues();
        // The filter starts from the whole table, not from the records an earlier filter left.
        dlg->CommonsDM->UnfilterTable();
        // A missing layer takes the same path as a refused filter: whole table, log entry, and the
        // full count below.
        if (!dlg->Tablestore || !dlg->CommonsDM->FilterTable(*dlg->Tablestore)) {
            dlg->CommonsDM->UnfilterTable();
            const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
            LogError(QStringLiteral("BExtractCmds"), QStringLiteral("TActiveFilterCmd"),
                     QStringLiteral("ExecuteWith"),
                     QStringLiteral("The filter %1 was not applied")
                         .arg(kind != nullptr ? kind->ParamsName : QString()),
                     nullptr, Continuable);
        }
        dlg->lbFillCount->setText(QString::number(dlg->CommonsDM->TableAnswer.RecordCount()));
    }
};

class TRefreshDtFilConfigPgCmd : public TBatchCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        if (kind == nullptr)
            return;
        auto* setup = extractSetup<TBatchFilConfigDt>(*kind);
        if (setup == nullptr)
            return;
        // Cleared before the layer is tested, so without a layer the setup ends with no criteria.
        setup->Criters.clear();
        if (!dlg->Tablestore)
            return;
        storeTypedValues();
        QStringList criteria;
        dlg->Tablestore->GetCriterList(criteria);
        for (int i = 0; i < criteria.size(); ++i) {
            QStringList infos;
            dlg->Tablestore->GetCriterInfos(i, infos);
            // The form RestoreCriteria reads back: a criterion on City with the value Rome gives
            // "City=Rome", and one without a value "City=". The lines keep the order of the
            // criteria, since they are matched by number.
            setup->Criters << lineValue(infos, QStringLiteral("FieldName")) + u'=' +
                                  lineValue(infos, QStringLiteral("Value"));
        }
        // The expression is kept for people to read; the records never go through it.
        QString expression;
        // On a status other than 0 the setup keeps the expression it had.
        if (dlg->Tablestore->ApplyFilter(expression) == 0)
            setup->Filter = expression;
    }
};

// Registered for both the filter page and the query page; it accepts whatever they hold.
class TValidConfigPgCmd : public TBatchCmd {
public:
    bool IsValid() override { return true; }
};

class TInitRqConfigPgCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        const TPageEvents* events = eventsOf(Args);
        connectHandler(dlg->btRefreshPreviewQuery, events, 0);
        connectHandler(dlg->btRefreshBatchQuery, events, 1);
        // Number 52 is TRefreshQueryCmd, so the page opens with the query already run and
        // QueryText filled.
        CreateBatchCmd(52)->ExecuteWith({false});
    }
};

// The query run is always the data source's own, read by name through the layer: a query
// text stored in a batch file is never run, whoever wrote the file.
class TRefreshQueryCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs&) override {
        TWizBatchDlg* dlg = Dlg();
        TWizBatchCtrl* controller = Controller();
        const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        if (kind == nullptr)
            return;
        const QStringList request{QStringLiteral("QueryName=") + kind->ParamsName,
                                  QStringLiteral("SourceName=") +
                                      splitReference(kind->DBName).Source};
        // Stays empty without a layer; the query text is then empty as well, and the data module
        // is given an empty request.
        QStringList answer;
        if (dlg->Tablestore)
            dlg->Tablestore->ReadAnswer(3, request, answer, 0);
        controller->QueryText = lineValue(answer, QStringLiteral("SQL"));
        // The whole answer is kept, its SQL line included.
        controller->QueryParams = answer;
        dlg->CommonsDM->OpenAnswer(answer, 3);
        showAnswer(dlg->dxRqTable, dlg->CommonsDM->QueryAnswer, dlg->lbRqEnrCount);
        dlg->lblSQLQuery->setText(controller->QueryText);
    }
};

// Stores what TRefreshQueryCmd last left in the controller and reads nothing from the layer
// itself, so that command must have run for this batch before.
class TRefreshDtRqConfigPgCmd : public TBatchCmd {
public:
    void Execute() override {
        TBatchBDDt* kind = TBatchCmd::DatabaseKind();
        if (kind == nullptr)
            return;
        if (auto* setup = extractSetup<TBatchRQConfigDt>(*kind)) {
            setup->Query = Controller()->QueryText;
            setup->QueryParam = Controller()->QueryParams;
        }
    }
};

} // namespace

// Names a field by its source and its container. The query is the container in extRequest mode;
// the other modes, the filter included, work on the table itself. No batch kind gives an empty
// list.
QStringList ExtractionFieldContext(const QString& Field) {
    const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
    if (kind == nullptr)
        return {};
    const TTableRef ref = splitReference(kind->DBName);
    return {QStringLiteral("SourceName=") + ref.Source,
            kind->ExtractMode == extRequest ? QStringLiteral("QueryName=") + kind->ParamsName
                                            : QStringLiteral("LTableName=") + ref.Table,
            QStringLiteral("FieldName=") + Field};
}

void OpenReferenceTable() {
    TWizBatchDlg* dlg = TBatchCmd::Dlg();
    if (TBatchCmd::DatabaseKind() == nullptr || !dlg->Tablestore || !dlg->CommonsDM)
        return;
    const QStringList request = tableRequest();
    const uint8_t status = dlg->Tablestore->InitAnswer(1, request, 0);
    // With another status the data module is not called, and its answer stays as it was.
    if (status == 0 || status == 8)
        dlg->CommonsDM->OpenAnswer(request, 1);
}

// True when the catalogue has the batch's table and, for a filter or a query, its name too. A
// catalogue that fails to load is logged and counts as a no.
bool CheckCatalogue() {
    const TBatchBDDt* kind = TBatchCmd::DatabaseKind();
    if (kind == nullptr)
        return false;
    try {
        TBatchCmd::LoadCatalogue();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("BExtractCmds"), QStringLiteral("TBatchCmd"),
                 QStringLiteral("CheckCatalogue"), QString(), &e, Continuable);
        return false;
    }
    bool table = false;
    // The whole table needs no filter or query name, so this half is met from the start.
    bool param = kind->ExtractMode == extAll;
    // A catalogue still null after the load skips the loop, which leaves table false.
    for (int i = 0; kind->Catalogue && i < kind->Catalogue->Count(); ++i) {
        const TDataBaseInf* entry = kind->Catalogue->Items(i);
        // Rebuilds the form of DBName, such as "\\Stock\Tables\" followed by "Items.db"; the
        // comparison is exact, case included.
        const QString prefix = QStringLiteral("\\\\") + entry->Name + QStringLiteral("\\Tables\\");
        for (const QString& name : entry->Tables)
            table = table || prefix + name == kind->DBName;
        if (kind->ExtractMode == extFilter)
            param = param || entry->Filters.contains(kind->ParamsName);
        if (kind->ExtractMode == extRequest)
            param = param || entry->Queries.contains(kind->ParamsName);
    }
    return table && param;
}

// Numbers 45 and 46 serve the whole table, 47 to 50 the filter, 51 to 54 the query. The commands
// above create 48 and 52 by number, so a change here must be made there too.
void RegisterExtractCmds() {
    RegisterBatchCmd(45, makeBatchCmd<TInitAllConfigPgCmd>);
    RegisterBatchCmd(46, makeBatchCmd<TRefreshDtAllConfigPgCmd>);
    RegisterBatchCmd(47, makeBatchCmd<TInitFilConfigPgCmd>);
    RegisterBatchCmd(48, makeBatchCmd<TActiveFilterCmd>);
    RegisterBatchCmd(49, makeBatchCmd<TRefreshDtFilConfigPgCmd>);
    RegisterBatchCmd(50, makeBatchCmd<TValidConfigPgCmd>);
    RegisterBatchCmd(51, makeBatchCmd<TInitRqConfigPgCmd>);
    RegisterBatchCmd(52, makeBatchCmd<TRefreshQueryCmd>);
    RegisterBatchCmd(53, makeBatchCmd<TRefreshDtRqConfigPgCmd>);
    RegisterBatchCmd(54, makeBatchCmd<TValidConfigPgCmd>);
}

} // namespace vantu::batch
