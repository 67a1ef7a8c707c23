// One fake plug-in per build of this file: FAKE_<NAME> picks the plug-in, FAKE_FACTORY whether
// it exports its factory. Each one counts its factory calls and live objects, which the tests
// read through the probe exports while the library is loaded.
#include "audit/IAudit_It.h"
#include "backup/IBackupRestore_it.h"
#include "batch/IBatch_It.h"
#include "chronicle/IChronicle_IT.h"
#include "common/DynamicIntFactory.h"
#include "format/IFormat_It.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/com/InterfacedObject.h"
#include "testing/BatchStub.h"
#include "testing/ChronicleStub.h"
#include "testing/FormatStub.h"

#include <QFile>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

// Builds one small shared library that a test's loader opens like a real plug-in: the loader looks
// up the exported factory, gets an object and calls it through its interface. The counters, the
// last window handle and the call list are file-level variables, shared by the objects of the
// library and handed out by plain C exports. Each factory goes through handOut, which counts the
// call and gives the caller one reference, while the TFake base counts objects as they come and
// go. Without FAKE_FACTORY the classes and probes are still built, but a loader finds no factory.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace vantu;

namespace {

// Only grows and is not reset here, so a test takes a reading before its own calls and checks the
// difference.
int FactoryCalls = 0;
int LiveObjects = 0;
// Written by the backup factory alone; in the other builds it stays 0.
WId LastHandle = 0;
// One list for all objects of the library, never cleared, so it keeps the order of calls even
// across objects and after their release.
QStringList Calls;

// The format, chronicle and batch fakes pass this class through a stub template, the others derive
// from it directly; either way its constructor and destructor do the counting.
template <ComInterface I> class TFake : public TInterfacedObject<I> {
public:
    TFake() { ++LiveObjects; }
    ~TFake() override { --LiveObjects; }
};

// Intf has to point to a writable place; its old content is overwritten without being released.
template <class T> void handOut(IInterface** Intf) {
    ++FactoryCalls;
    T* object = new T;
    // The raw pointer carries no count of its own. This reference is the one the caller takes over
    // and has to release.
    object->AddRef();
    *Intf = object;
}

} // namespace

// The C linkage keeps the probe names unmangled, because the tests find them with dlsym by string.
// A rename here has to be repeated in those strings.
FAKE_EXPORT int FakePluginFactoryCalls() {
    return FactoryCalls;
}
FAKE_EXPORT int FakePluginLiveObjects() {
    return LiveObjects;
}
FAKE_EXPORT WId FakePluginLastHandle() {
    return LastHandle;
}
// Points into the library's own data: valid while the library stays mapped, and later calls show
// up in it too.
FAKE_EXPORT const QStringList* FakePluginCalls() {
    return &Calls;
}

#if defined(FAKE_FORMAT)
namespace {
class TFakeFormat : public vantu::testing::TFormatStub<TFake<IFormat_It>> {
public:
    WordBool LoadFormat(const QString&, const QString& FormatName) override {
        // The file name plays no part: "labels.fmt" with "A4" gives WordTrue, the same file with
        // any other format name WordFalse.
        return FormatName == "A4" ? WordTrue : WordFalse;
    }
    // The loader test reads this 1050 through a second pointer after the first was released, to
    // show that the shared object still answers.
    int32_t GetLabWidth() override { return 1050; }
    int32_t GetLabHeight() override { return 372; }
    int32_t GetLabAccross() override { return 1; }
    int32_t GetLabDown() override { return 1; }
    // Gives an empty list, not null; it belongs to the object and must not be used after its
    // release.
    const QStringList* GetFormatNames(const QString&) override { return &m_names; }

private:
    QStringList m_names;
};
} // namespace
#if FAKE_FACTORY
// The condition tests the value of FAKE_FACTORY, so 0 or undefined leaves the export out and gives
// a library that loads but has no factory.
FAKE_EXPORT void GetIFormat(IInterface** Intf) {
    handOut<TFakeFormat>(Intf);
}
#endif
#endif

#if defined(FAKE_BACKUP)
namespace {
// The backup object's creation and the start's completion of a pending restore leave lines in
// the data root that outlive the library.
void trace(const QByteArray& Line) {
    // The variable is read at each call, because each test has a data root of its own.
    QFile file(QString::fromLocal8Bit(qgetenv("VANTU_HOME")) + "/backup-factory.txt");
    // Append keeps the earlier lines, so the file shows the order of events over several objects.
    if (file.open(QIODevice::Append))
        file.write(Line + "\n");
}
class TFakeBackup : public TFake<IBackupRestore_it> {
public:
    void ShowView(const QString&, int32_t, WId, int32_t, int32_t) override {}
    void AddJob(QString& JobFileName) override { JobFileName = "Job1.bkf"; }
    bool DeleteJob(const QString&) override { return false; }
    bool RenameJob(const QString&, const QString&) override { return false; }
    void BackupNow(const QString&) override {}
    void RestoreNow(const QString&) override {}
    void SetIdLanguage(int32_t) override {}
    void ApplyPendingConfiguration() override { trace("applied"); }
};
} // namespace
#if FAKE_FACTORY
FAKE_EXPORT void GetIBackup(WId WindowHandle, IInterface** Intf) {
    LastHandle = WindowHandle;
    trace(QByteArray::number(quint64(WindowHandle)));
    handOut<TFakeBackup>(Intf);
}
#endif
#endif

#if defined(FAKE_CHRONICLE)
namespace {
// Answers as $FAKE_CHRONICLE says ("A" active, "L" local mode, "O" the document has its own
// definition) and writes down the calls of a print session.
class TFakeChronicle : public vantu::testing::TChronicleStub<TFake<IChronicle_IT>> {
public:
    // Leaves no line in Calls, like IsLocalMode below; HasOwnDefinition does note its question.
    WordBool IsActive() override { return has('A') ? WordTrue : WordFalse; }
    bool IsLocalMode() override { return has('L'); }
    WordBool HasOwnDefinition(const QString& Path) override {
        Calls << "HasOwnDefinition " + Path;
        return has('O') ? WordTrue : WordFalse;
    }
    WordBool OpenSession(const QString& Name) override {
        Calls << "OpenSession " + Name;
        return WordTrue;
    }
    WordBool CloseSession() override {
        Calls << "CloseSession";
        return WordTrue;
    }
    void SetAutoCommit(WordBool Value) override {
        Calls << QStringLiteral("SetAutoCommit %1").arg(Value);
    }
    void SetOperator(const QString& V) override { Calls << "SetOperator " + V; }
    void SetLabelName(const QString& V) override { Calls << "SetLabelName " + V; }
    void SetPort(const QString& V) override { Calls << "SetPort " + V; }
    void SetPrintername(const QString& V) override { Calls << "SetPrintername " + V; }
    void SetQuantity(const QString& V) override { Calls << "SetQuantity " + V; }
    void SetFormatName(const QString& V) override { Calls << "SetFormatName " + V; }
    void SetFormatSize(const QString& V) override { Calls << "SetFormatSize " + V; }
    // The values a and b become the single line "SetValues a|b"; a bar inside a value is not
    // escaped.
    void SetValues(const QStringList& V) override { Calls << "SetValues " + V.join(u'|'); }
    void WriteRecord() override { Calls << "WriteRecord"; }

private:
    // Asks the environment each time, so a test can change the answers while the object lives.
    // "AL" means active and local; an unset variable answers no to all three questions.
    static bool has(char Flag) { return qgetenv("FAKE_CHRONICLE").contains(Flag); }
};
} // namespace
#if FAKE_FACTORY
FAKE_EXPORT void GetIChronicle_it(IInterface** Intf) {
    handOut<TFakeChronicle>(Intf);
}
#endif
#endif

#if defined(FAKE_AUDIT)
namespace {
// Notes each call; keeps no report.
class TFakeAudit : public TFake<IAudit_It> {
public:
    bool DeleteReport(const QString& ReportName) override {
        Calls << "DeleteReport " + ReportName;
        return true;
    }
    bool AnalyseFiles(TPrinterVar*, IData_IT*, const QStringList& Files, QString& ReportName,
                      QWidget*) override {
        Calls << "AnalyseFiles " + Files.join(u'|');
        // The name is fixed and the printer and data pointers are not touched, so a test may pass
        // null for them.
        ReportName = QStringLiteral("Fake report");
        return true;
    }
    void SearchFiles(const QString& Names, const QString& Folder, bool Recursive) override {
        // Recursive appears as 1 or 0: "*.lbl" in "/tmp" with subfolders gives "SearchFiles *.lbl
        // /tmp 1".
        Calls << QStringLiteral("SearchFiles %1 %2 %3").arg(Names, Folder).arg(Recursive);
    }
    void ReportProperties(const QString& ReportName, const QString& FileName, QWidget*) override {
        Calls << "ReportProperties " + ReportName + " " + FileName;
    }
    void UpdateReportIAS() override { Calls << "UpdateReportIAS"; }
    void SetIdLanguage(int32_t Language) override {
        Calls << QStringLiteral("SetIdLanguage %1").arg(Language);
    }
};
} // namespace
#if FAKE_FACTORY
FAKE_EXPORT void GetIAudit(IInterface** Intf) {
    handOut<TFakeAudit>(Intf);
}
#endif
#endif

#if defined(FAKE_BATCH)
namespace {
// Adds nothing to the stub, since the loader tests only take and release this object and read its
// counts.
class TFakeBatch : public vantu::testing::TBatchStub<TFake<IBatch_It>> {};
} // namespace
#if FAKE_FACTORY
FAKE_EXPORT void GetIBatch(IInterface** Intf) {
    handOut<TFakeBatch>(Intf);
}
#endif
#endif

#if defined(FAKE_PHRASEBOOK)
namespace {
class TFakePhrasebook : public TFake<IPhrasebook_It> {
public:
    QString ReturnTextInTopic(const QString& KeyPath) override { return KeyPath; }
    QString ReturnAPathOfText(const QString&, int32_t) override { return {}; }
    // Mode 0 gives the key itself as the text, so "A/B" comes back as "A/B"; every other mode
    // gives an empty string.
    QString ReturnTextFromPath(const QString& KeyPath, int32_t Mode, WId) override {
        return Mode == 0 ? ReturnTextInTopic(KeyPath) : QString();
    }
    void SetIdLanguage(int32_t) override {}
    bool IsPathValid(const QString&) override { return true; }
};
} // namespace
#if FAKE_FACTORY
FAKE_EXPORT void GetIPhrasebook(IInterface** Intf) {
    handOut<TFakePhrasebook>(Intf);
}
#endif
#endif

#if defined(FAKE_SCANBRIDGE)
namespace {
class TFakeTwain : public TFake<ITwain_It> {
public:
    void SetImagingLibrary(const QString& Path) override { Calls << "SetImagingLibrary " + Path; }
    void Open() override { Calls << "Open"; }
    void Close() override { Calls << "Close"; }
    void Shutdown() override { Calls << "Shutdown"; }
    int32_t IsSourceReady() override { return 0; }
    int32_t OpenSource(WId) override { return 0; }
    intptr_t AcquireImage(WId, int32_t) override { return 0; }
    // Passes the handle through, so the 0 from AcquireImage or LoadImage stays 0.
    intptr_t GetDib(intptr_t Image) override { return Image; }
    int32_t SaveImage(const QString&, const QString&, intptr_t, int32_t, WId, int32_t) override {
        return 0;
    }
    intptr_t LoadImage(const QString&, int32_t) override { return 0; }
    void FreeImage(intptr_t) override {}
    void AdjustBrightness(intptr_t, int32_t) override {}
    void AdjustContrast(intptr_t, int32_t, int32_t, int32_t) override {}
};
} // namespace
#if FAKE_FACTORY
FAKE_EXPORT void GetITwain(IInterface** Intf) {
    handOut<TFakeTwain>(Intf);
}
#endif
#endif
