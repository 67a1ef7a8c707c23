// A save of the model cut off by the end of its process: traced call by call in a child, the
// model file and its backup are there at every moment, and a child killed before any of its
// file changes leaves what a new manager loads as the whole former or the whole new model.

#include "EnsureDef.h"
#include "ModelFilesTestEnv.h"

#include "platform/testing/Files.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STTableDef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

// The calls that change what a folder holds: the child stops at them, and only at them.
constexpr unsigned kChangingCalls[] = {SYS_rename, SYS_renameat, SYS_renameat2, SYS_link,
                                       SYS_linkat, SYS_unlink,   SYS_unlinkat,  SYS_open,
                                       SYS_openat, SYS_creat};

// Has the tracer stop this process at each call of kChangingCalls.
bool stopAtChangingCalls() {
    constexpr unsigned n = std::size(kChangingCalls);
    std::vector<sock_filter> program;
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, n + 2));
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (unsigned i = 0; i < n; ++i)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kChangingCalls[i], n - i, 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// An open that does not write changes nothing.
bool changesFiles(const __ptrace_syscall_info& Call) {
    constexpr unsigned long long kWrites = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;
    switch (Call.seccomp.nr) {
    case SYS_open:
        return (Call.seccomp.args[1] & kWrites) != 0;
    case SYS_openat:
        return (Call.seccomp.args[2] & kWrites) != 0;
    default:
        return true;
    }
}

// Runs Work in a child process stopped before each call that changes a file: Check runs then,
// on the files as the child left them. With KillAt, the child is killed (SIGKILL) instead of
// making that call, counting from 1. The number of such calls the child came to; -1 when it
// could not be traced.
int traceFileChanges(const std::function<void()>& Work, int KillAt,
                     const std::function<void(int)>& Check) {
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || !stopAtChangingCalls())
            _exit(3);
        raise(SIGSTOP);
        Work();
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL) != 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    int calls = 0;
    int pending = 0;
    while (ptrace(PTRACE_CONT, child, nullptr, pending) == 0) {
        pending = 0;
        if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
            break; // ended
        if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            pending = WSTOPSIG(status); // the child's own signal goes on to it
            continue;
        }
        __ptrace_syscall_info call{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0 ||
            call.op != PTRACE_SYSCALL_INFO_SECCOMP || !changesFiles(call))
            continue;
        ++calls;
        Check(calls);
        if (calls == KillAt) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return calls;
        }
    }
    waitpid(child, &status, WNOHANG);
    return calls;
}

class ModelSave : public ModelFilesTest {
protected:
    // The catalogue is not what is looked at: the one in use records in memory.
    TRecordingSidCatalogue catalogue;
    TScopedSidCatalogue inUse{&catalogue};

    // Sources Src01 to Src08, each with the database Main of two tables with their fields, the
    // first with a filter of one criterion.
    static void buildFormer(TModelManager& Manager) {
        for (int s = 1; s <= 8; ++s)
            addSource(Manager, QStringLiteral("Src%1").arg(s, 2, 10, QLatin1Char('0')));
    }
    static void addSource(TModelManager& Manager, const QString& Name) {
        TSrcCtxt source(Name);
        ensureDef(Manager, source);
        TDBCtxt database(Name, "Main");
        auto* db = static_cast<TDBDef*>(ensureDef(Manager, database));
        db->DBtype = dbtParadox;
        db->ConnectionString = "/srv/" + Name;
        for (const QString table : {"Orders", "Lines"}) {
            TTableCtxt tableContext(Name, "Main", table);
            static_cast<TTableDef*>(ensureDef(Manager, tableContext))->PhysTblName =
                table.toUpper() + ".DB";
            for (const QString field : {"Code", "Qty", "Town"}) {
                TFieldCtxt fieldContext(Name, "Main", table, field);
                static_cast<TFieldDef*>(ensureDef(Manager, fieldContext))->Taille = 10;
            }
        }
        TFilterCtxt filterContext(Name, "Main", "Orders", "Paris");
        auto filter = std::make_unique<TFilterDef>();
        filter->Name = "Paris";
        filterContext.CarriedFilter.Own(std::move(filter));
        Manager.AddDef(filterContext);
        TCriterCtxt criterionContext(Name, "Main", "Orders", "Paris", "Paris_1");
        auto criterion = std::make_unique<TCriterDef>();
        criterion->Name = "Paris_1";
        criterion->Operator = "AND";
        criterion->FieldName = "Town";
        criterion->Condition = "=";
        criterion->Value = "Paris";
        criterion->Sort = "NO";
        criterionContext.CarriedCriterion.Own(std::move(criterion));
        Manager.AddDef(criterionContext);
    }
    // The new model: a source renamed (its file goes), one deleted, one added, a field more in
    // every table Orders.
    static void change(TModelManager& Manager) {
        TSrcCtxt first("Src01");
        std::unique_ptr<TModelObject> taken = Manager.ExtractDef(first);
        ASSERT_NE(taken, nullptr);
        static_cast<TSourceDef*>(taken.get())->SetName("Moved");
        TSrcCtxt moved("Moved");
        moved.CarriedSource.Own(std::move(taken));
        Manager.AddDef(moved);
        TSrcCtxt second("Src02");
        Manager.DeleteDef(second);
        addSource(Manager, "Src09");
        for (const QString source : {"Moved", "Src05", "Src08", "Src09"}) {
            TFieldCtxt extra(source, "Main", "Orders", "Extra");
            ensureDef(Manager, extra);
        }
    }
    // The folder as it was in Files, nothing else.
    void restore(const std::map<QString, QByteArray>& Files) const {
        QDir dir(folder());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
            dir.remove(name);
        for (const auto& [name, bytes] : Files)
            vantu::testing::writeFile(path(name), bytes);
    }
    // A model file that lists sources; the empty model's lists none.
    bool holdsSources(const QString& Name) const {
        const QByteArray text = bytes(Name);
        return text.contains("SrcList=") && !text.contains("SrcList=\r\n");
    }
    QStringList leftovers() const {
        QStringList names;
        for (const auto& [name, bytes] : snapshot())
            if (name.endsWith('~'))
                names << name;
        return names;
    }
};

TEST_F(ModelSave, ASaveKilledAtAnyMomentLeavesTheWholeFormerOrNewModel) {
    QStringList former;
    {
        TModelManager manager;
        buildFormer(manager);
        ASSERT_TRUE(manager.SaveModel());
        ASSERT_TRUE(manager.SaveModel()); // and its backups
        former = dumpModel(*manager.Model);
    }
    const auto formerFiles = snapshot();
    TModelManager manager;
    ASSERT_EQ(dumpModel(*manager.Model), former);
    change(manager);
    const QStringList renewed = dumpModel(*manager.Model);
    ASSERT_NE(renewed, former);

    QStringList problems;
    const auto check = [&](int Call) {
        if (!QFileInfo(path("Tablestore.ini")).isFile())
            problems << QStringLiteral("no Tablestore.ini before call %1").arg(Call);
        if (!holdsSources("Tablestore.Old"))
            problems << QStringLiteral("Tablestore.Old without sources before call %1").arg(Call);
    };
    const auto save = [&] { manager.SaveModel(); };

    // Traced through: the model file and its backup are there at every moment.
    const int calls = traceFileChanges(save, 0, check);
    ASSERT_GT(calls, 100) << "the child could not be traced";
    EXPECT_EQ(problems, QStringList());
    {
        TModelManager loaded;
        EXPECT_EQ(dumpModel(*loaded.Model), renewed);
    }

    // Killed before one call after another, from the first to the last.
    std::vector<int> moments;
    for (int at = 1; at < calls; at += std::max(1, calls / 16))
        moments.push_back(at);
    moments.push_back(calls);
    QStringList outcomes;
    for (const int at : moments) {
        SCOPED_TRACE(at);
        restore(formerFiles);
        problems.clear();
        ASSERT_EQ(traceFileChanges(save, at, check), at);
        EXPECT_EQ(problems, QStringList());
        messages.clear();
        TModelManager loaded;
        const QStringList dump = dumpModel(*loaded.Model);
        EXPECT_TRUE(dump == former || dump == renewed) << dump.join('\n').toStdString();
        outcomes << (dump == former ? "former" : dump == renewed ? "new" : "other");
        EXPECT_EQ(leftovers(), QStringList());
        // a save cut off once its new files were whole is finished, with a warning
        for (const QString& text : shown())
            EXPECT_TRUE(text.startsWith("A save of the database model was cut off"))
                << text.toStdString();
        EXPECT_TRUE(holdsSources("Tablestore.Old"));
    }
    // The next save backs up a whole model.
    TModelManager last;
    ASSERT_TRUE(last.SaveModel());
    EXPECT_TRUE(holdsSources("Tablestore.Old"));
    EXPECT_TRUE(outcomes.contains("former")) << outcomes.join(' ').toStdString();
    EXPECT_TRUE(outcomes.contains("new")) << outcomes.join(' ').toStdString();
}

} // namespace
