#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <memory>
#include <vector>

// The wizard's commands: each made by number from the registry, run once and freed. Page
// objects never touch controls or the batch themselves; they run commands, and the commands
// read and write the wizard's controls and the batch under edit.
namespace vantu::batch {

class TBatchBDDt;
class TBatchDt;
class TDataBaseInf;
class TSeriesTable;
class TWizBatchCtrl;
class TWizBatchDlg;

using TCmdArgs = std::vector<std::any>;

// Handlers a page hands its init command, which ties them to controls for as long as Context
// (owned by the page object) lives.
struct TPageEvents {
    QObject* Context = nullptr;
    std::vector<std::function<void()>> Handlers;
};

class TBatchCmd {
public:
    virtual ~TBatchCmd() = default;
    virtual void Perform(const TCmdArgs&) {}
    virtual bool IsValid() { return false; }
    virtual bool Test(const QString&) { return false; }
    virtual bool Check(const TCmdArgs&) { return false; }
    virtual void Execute() {}
    virtual void ExecuteWith(const TCmdArgs&) {}

    static TBatchDt* Batch();
    static TWizBatchCtrl* Controller();
    static TWizBatchDlg* Dlg();
    // The database part of the batch under edit; null for a batch of typed-in rows.
    static TBatchBDDt* DatabaseKind();
    // Sets or clears the print mark of every row of Table, posted.
    static void MarkAllRows(TSeriesTable& Table, bool Checked);

    // Rebuilds the data-source catalogue of the database batch under edit from Sid.
    static void LoadCatalogue();
    // Fill one catalogue entry with the sorted names of its source's tables, filters, queries.
    static void LoadTableNames(TDataBaseInf& Entry);
    static void LoadFilterNames(TDataBaseInf& Entry);
    static void LoadQueryNames(TDataBaseInf& Entry);
    // From the table's current row on (included), the first row whose field begins with Text
    // (Partial) or equals it, any case; the table then stands on it. Without one the table
    // stands past its last row and the answer is false.
    static bool SeekValue(TSeriesTable& Table, const QString& FieldName, bool Partial,
                          const QString& Text);
};

inline constexpr int BatchCmdCount = 73;

using TBatchCmdFactory = std::unique_ptr<TBatchCmd> (*)();
template <class C> std::unique_ptr<TBatchCmd> makeBatchCmd() {
    return std::make_unique<C>();
}

// Enters a class at Index (0 to 72).
void RegisterBatchCmd(int Index, TBatchCmdFactory Factory);
// A command of the class at Index; a base command for an empty slot or an index outside.
std::unique_ptr<TBatchCmd> CreateBatchCmd(int Index);
// Whether a unit entered a class at Index.
bool IsBatchCmdRegistered(int Index);

// Each unit's registration of its commands; the registry calls them once.
void RegisterStartCmds();
void RegisterJobCmds();
void RegisterGeneralPageCmds();
void RegisterDocSeriesCmds();
void RegisterSelectBDCmds();
void RegisterExtractCmds();
void RegisterBDLinkCmds();
void RegisterBDSeriesCmds();

// Opens the batch's reference table through the layer into the wizard's data module.
void OpenReferenceTable();
// The context of a field of the batch's extracted records, as a label's record field names
// it: the source, the table (or the query of a query batch), and the field.
QStringList ExtractionFieldContext(const QString& Field);
// Rebuilds the catalogue: true when it still holds the batch's table and, by its mode, its
// filter or query. A catalogue that cannot be read is logged and answers false.
bool CheckCatalogue();

// Runs Work for a control's signal, where nothing else would catch what it raises (a table the
// full disk cannot take, a printer object that cannot be made): the failure is logged under
// Method and said, and the answer is false.
bool RunGuarded(const char* Method, const std::function<void()>& Work);

// Shows message Index (0 to 19) of the wizard; any other index shows nothing and answers
// false. Warnings answer false, questions true for Yes, information true.
bool ShowBatchMessage(int Index);

// The published objects of the wizard that runs now.
extern TBatchDt* CurrentBatch;
extern TWizBatchCtrl* CurrentController;
extern TWizBatchDlg* WizBatchDlg;

} // namespace vantu::batch
