#pragma once

// What the batch tests share: a data root with its batch folder per test, batches and their
// series tables written as the wizard leaves them, a document printing session and a printer
// that write down what they are asked, and a document service that answers the printer stored
// in each document. The fakes are served from the test program's class table, which the
// loaded plug-in asks too.
#include "batch/BBatchDt.h"
#include "batch/BBatchTable.h"
#include "batch/zBatchFileAccess.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "platform/com/ComServer.h"
#include "platform/testing/Files.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "printengine/IPrinter_It.h"
#include "testing/GdiStub.h"
#include "testing/PrinterStubs.h"
#include "testing/VexoOleStub.h"
#include "vantu/automation/IGDI_It.h"

#include <QDir>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantu::batch::testing {

// What the fakes were asked, in order.
struct TCallLog {
    QStringList Calls;
    // Per SmartPrint: "<document> x<quantity> <values joined by ,>", the document by file name.
    QStringList Prints;
    // The text of the progress window at each SmartPrint, and at Connect and at the first
    // OpenDocument.
    QStringList Progress;
    // Documents the session refuses to open (by file name).
    QStringList Refused;
    // The printer each document stores (by file name), for the document service.
    QMap<QString, QString> DocumentPrinters;
    // The format each document uses (by file name), "Ten" when not named here.
    QMap<QString, QString> DocumentFormats;

    void reset() { *this = TCallLog(); }
};
TCallLog& callLog();

// The document printing session: opens every document but the refused ones.
class TRecordingSession : public vantu::testing::TVexoOleStub<> {
public:
    void Connect(TPrinterVar* PrinterVar) override;
    bool OpenDocument(const QString& DocName) override;
    int32_t GetOpenDocumentsCount() override { return int32_t(m_open.size()); }
    void SetActiveDocument(const QString& Name) override;
    void BeginDataSession(int32_t Index) override;
    void EndDataSession() override;
    void SetPrinterPort(int32_t Index) override;
    void SetPrintQuantity(int32_t Quantity) override;
    bool SetDataValue(const QString& DataName, const QString& Value) override;
    bool SmartPrint() override;

private:
    QStringList m_open;
    QString m_active;
    int32_t m_quantity = 0;
    QStringList m_values;
};

// A printer holder's printer: the printers Alpha, Beta and Gamma; buffer files noted in the
// call log.
class TListPrinter : public vantu::testing::TPrinterGeStub<IPrinter_ItGe> {
public:
    QStringList Names{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    QString Current;
    QStringList GetPrinters() override { return Names; }
    QString GetPrinterName() override { return Current; }
    void SetPrinterName(const QString& Name) override;
    void StartBufferFile(const QString& FileName) override;
    void StopBufferFile() override;
};

// The program's document service, answering the printers of callLog().DocumentPrinters.
class TPrinterNamesGdi : public vantu::testing::TGdiStub {
public:
    QString GetFormatNameOf(const QString& DocFile) override;
    QString GetPrinterNameOf(const QString& DocFile) override;
};

// Serves the recording session (and, with Documents, the document service) for its lifetime.
class ScopedRecordingClasses {
public:
    explicit ScopedRecordingClasses(bool Documents = true);
    ~ScopedRecordingClasses();

private:
    bool m_documents;
};

// One print row of a series table: its check, quantity, values and, in a database batch, its
// document.
struct TRow {
    bool Print = true;
    int Quantity = 1;
    QStringList Values;
    QString Document = QString();
};

// A data root of its own with "Vantu.ini" naming its batch folder "Batches" (made), the program
// paths pointing there, the message service recording.
class BatchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lines added to "Vantu.ini" before anything reads it.
    virtual QStringList extraSettings() const { return {}; }

    QString batches() const { return m_home.filePath(QStringLiteral("Batches")); }
    QString inBatches(const QString& Name) const { return QDir(batches()).filePath(Name); }
    QString home(const QString& Name) const { return m_home.filePath(Name); }

    // A document batch of DocName printing on Printer, its series table "<name>TS.db" of the
    // variables Variables beside it in Folder (the batch folder when empty).
    std::unique_ptr<TBatchDt> documentBatch(const QString& Name, const QString& DocName,
                                            const QString& Printer = QStringLiteral("Alpha"));
    std::unique_ptr<TBatchDt> databaseBatch(const QString& Name,
                                            const QString& Printer = QStringLiteral("Alpha"));
    // Writes the batch as "<Folder>/<name>.bth" and its series table with Rows; the path of
    // the batch file.
    QString save(TBatchDt& Batch, const QStringList& Variables, const QList<TRow>& Rows,
                 QString Folder = QString());

    vantu::testing::TempHome m_home;
    TScopedProgramState m_programState;
    RecordingMessageService m_messages;
    std::unique_ptr<ScopedMessageService> m_scope;
    TPrinterVar m_holder;
    ComPtr<TListPrinter> m_printer;
};

using vantu::testing::onModal;

// The values of a batch as text, one line per value, for comparing two batches.
QStringList describe(const TBatchDt& Batch);

} // namespace vantu::batch::testing
