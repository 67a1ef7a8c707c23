#pragma once

// The print job fixture: a job on the CUPS queue "Page" through the print engine and the fakes
// of PrintJobFakes, the format in the library, and the readers of the PDF the queue keeps.
#include "printengine/testing/PrintJobTestSupport.h"
#include "printengine/tests/PrintTestEnv.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "data/IIniFile_It.h"
#include "platform/com/ComObj.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "platform/testing/TempHome.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "printengine/IVexo_It.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <cmath>
#include <functional>

namespace vantu::testing {

// Loads the Data library (kept in Data), registers the print engine and the fake
// collaborators for the current user; the fakes' state, emptied, or null on a failure.
inline TPrintJobFakeState* loadPrintEngine(void*& Data) {
    Data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
    const QString engine = programDir() + QStringLiteral("/PrintEngine.so");
    if (Data == nullptr || dlopen(QFile::encodeName(engine).constData(), RTLD_NOW) == nullptr ||
        RegisterComServer(engine) != S_OK)
        return nullptr;
    return registerPrintJobFakes();
}

// One application for every test, the class registry in a temporary folder with the print
// engine and the fake collaborators registered, the Data library loaded.
class PrintJobEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_home = std::make_unique<TempHome>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home->filePath(QStringLiteral("config")));
        static int argc = 1;
        static char name[] = "printjobs_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        ASSERT_NE(nullptr, loadPrintEngine(m_data));
    }
    void TearDown() override {
        FinalizeIniFileInterface();
        if (m_data)
            dlclose(m_data);
        m_app.reset();
        m_home.reset();
    }

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<QApplication> m_app;
    void* m_data = nullptr;
};

inline std::string quoted(const QString& Path) {
    return shellQuoted(Path.toStdString());
}

// A job on the CUPS queue "Page", its format "Ten" stored in the library (second of its
// sections, under a section name that is not its position) and in the document.
class PrintJob : public CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        m_state = registerPrintJobFakes();
        ASSERT_TRUE(m_state);
        m_output = addPageQueue("Page");
        m_holder.PrinterIntf = InterfaceCast<IPrinter_ItGe>(CreateComObject(CLASS_Printer));
        ASSERT_TRUE(m_holder.PrinterIntf);
        m_holder.PrinterIntf->SetPrinterName("Page");
        m_library = m_home.filePath("Labels.fmt");
        writeSettings(true);
        setFormat(pageOfTen());
        m_document = m_home.filePath("Label.~dct");
        m_job = InterfaceCast<IVexoNof_It>(CreateComObject(CLASS_VexoNof));
    }
    void TearDown() override {
        m_job = nullptr;
        m_holder.PrinterIntf = nullptr;
    }
    // The program settings: the library, and whether the progress window shows.
    void writeSettings(bool Unwatched) { writeJobSettings(m_home.path(), m_library, Unwatched); }
    // The format of the library; the document keeps a record of no use, so that the job
    // prints only what the format plug-in reads from the library.
    void setFormat(const TFormatData& F, int32_t LastEnd = 0) {
        m_state->DocumentFormat = TFormatData();
        m_state->FormatName = F.FormatName.toLower(); // names match without regard to case
        writeFormatLibrary(m_library, F, LastEnd);
    }
    // "Last End" of a section of the library as it stands on disk.
    QString lastEnd(const QString& Section) {
        const QStringList lines = QString::fromLatin1(fileBytes(m_library)).split("\r\n");
        const qsizetype at = lines.indexOf("[" + Section + "]");
        for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith('['); ++i)
            if (lines[i].startsWith("Last End="))
                return lines[i].mid(9);
        return QString();
    }
    void countedLabels(int Count) {
        m_state->VariableNames = QStringList{"Counter"};
        for (int n = 1; n <= Count; ++n)
            m_state->Labels.append(QStringList{counter(n)});
    }
    // The form's choices, then print and end the job.
    void printJob(int32_t Quantity, bool Data,
                  const std::function<void(TFormCall&)>& BeforeEnd = {}) {
        m_state->Script = [=](TFormCall& Form) {
            Form.Info->SetQuantity(Quantity);
            Form.Info->SetHasVariables(Data);
            m_printed = Form.Dispatch->Print();
            if (BeforeEnd)
                BeforeEnd(Form);
            Form.Dispatch->EndJob();
        };
        EXPECT_EQ(0, m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0));
    }
    int pdfPages() {
        const std::string info = runCommand("pdfinfo " + quoted(m_output));
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    // The symbol each label position of a page of the format holds (readSheet).
    QStringList readPage(int Page, const TFormatData& F, double From = 0, double To = 1) {
        return readSheet(m_output, Page, F, m_home.path(), From, To);
    }

    TPrintJobFakeState* m_state = nullptr;
    TPrinterVar m_holder;
    QString m_output;
    QString m_library;
    QString m_document;
    ComPtr<IVexoNof_It> m_job;
    bool m_printed = false;
};

} // namespace vantu::testing
