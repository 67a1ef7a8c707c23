#include "BatchTestSupport.h"

#include "batch/BBatchPrint_Dg.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zErrorMg.h"
#include "printengine/IVexo_It.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace vantu::batch::testing {

namespace {

QString fileName(const QString& Path) {
    return QFileInfo(Path).fileName();
}

// The text the progress window shows now; empty when it is not shown.
QString progressText() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("BatchPrint_Dg") && window->isVisible())
            if (auto* label = window->findChild<QLabel*>(QStringLiteral("lbInfo")))
                return label->text();
    return QString();
}

const TComObjectFactory<TRecordingSession> sessionFactory(CLASS_VexoOle, "TRecordingSession",
                                                          "VexoOle_It");
const TComObjectFactory<TPrinterNamesGdi> gdiFactory(CLASS_GDI, "TPrinterNamesGdi", "GDI_It");

} // namespace

TCallLog& callLog() {
    static TCallLog log;
    return log;
}

void TRecordingSession::Connect(TPrinterVar*) {
    callLog().Calls << QStringLiteral("Connect");
    callLog().Progress << progressText();
}

bool TRecordingSession::OpenDocument(const QString& DocName) {
    const QString name = fileName(DocName);
    if (m_open.isEmpty())
        callLog().Progress << progressText();
    if (callLog().Refused.contains(name)) {
        callLog().Calls << QStringLiteral("OpenDocument %1 refused").arg(name);
        return false;
    }
    callLog().Calls << QStringLiteral("OpenDocument %1").arg(name);
    m_open << DocName;
    return true;
}

void TRecordingSession::SetActiveDocument(const QString& Name) {
    m_active = fileName(Name);
    callLog().Calls << QStringLiteral("SetActiveDocument %1").arg(m_active);
}

void TRecordingSession::BeginDataSession(int32_t Index) {
    callLog().Calls << QStringLiteral("BeginDataSession %1").arg(Index);
}

void TRecordingSession::EndDataSession() {
    callLog().Calls << QStringLiteral("EndDataSession %1").arg(m_active);
}

void TRecordingSession::SetPrinterPort(int32_t Index) {
    callLog().Calls << QStringLiteral("SetPrinterPort %1").arg(Index);
}

void TRecordingSession::SetPrintQuantity(int32_t Quantity) {
    m_quantity = Quantity;
}

bool TRecordingSession::SetDataValue(const QString& DataName, const QString& Value) {
    m_values << DataName + u'=' + Value;
    return true;
}

bool TRecordingSession::SmartPrint() {
    callLog().Calls << QStringLiteral("SmartPrint");
    callLog().Prints
        << QStringLiteral("%1 x%2 %3").arg(m_active).arg(m_quantity).arg(m_values.join(u','));
    callLog().Progress << progressText();
    m_values.clear();
    return true;
}

void TListPrinter::SetPrinterName(const QString& Name) {
    callLog().Calls << QStringLiteral("SetPrinterName %1").arg(Name);
    if (Names.contains(Name))
        Current = Name;
}

void TListPrinter::StartBufferFile(const QString& FileName) {
    callLog().Calls << QStringLiteral("StartBufferFile %1").arg(QDir::cleanPath(FileName));
}

void TListPrinter::StopBufferFile() {
    callLog().Calls << QStringLiteral("StopBufferFile");
}

QString TPrinterNamesGdi::GetFormatNameOf(const QString& DocFile) {
    return callLog().DocumentFormats.value(fileName(DocFile), QStringLiteral("Ten"));
}

QString TPrinterNamesGdi::GetPrinterNameOf(const QString& DocFile) {
    return callLog().DocumentPrinters.value(fileName(DocFile));
}

ScopedRecordingClasses::ScopedRecordingClasses(bool Documents) : m_documents(Documents) {
    callLog().reset();
    RegisterLocalClass(sessionFactory);
    if (m_documents)
        RegisterLocalClass(gdiFactory);
}

ScopedRecordingClasses::~ScopedRecordingClasses() {
    RevokeLocalClass(CLASS_VexoOle);
    if (m_documents)
        RevokeLocalClass(CLASS_GDI);
}

void BatchTest::SetUp() {
    QStringList settings{QStringLiteral("[Directories]"), QStringLiteral("Batch=") + batches()};
    settings << extraSettings();
    vantu::testing::writeFile(
        home(QStringLiteral("Vantu.ini")),
        (settings.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    QDir().mkpath(batches());
    InitApplicationPaths();
    RegisterBatchClasses();
    m_scope = std::make_unique<ScopedMessageService>(m_messages);
    m_printer = new TListPrinter;
    m_holder.PrinterIntf = m_printer;
}

void BatchTest::TearDown() {
    m_holder.PrinterIntf = nullptr;
    m_printer = nullptr;
    m_scope.reset();
}

std::unique_ptr<TBatchDt> BatchTest::documentBatch(const QString& Name, const QString& DocName,
                                                   const QString& Printer) {
    auto batch = std::make_unique<TBatchDt>();
    batch->SetName(Name);
    batch->SetBatchType(btyDoc, batches());
    static_cast<TBatchDocDt&>(*batch->TypeObject).DocName = DocName;
    batch->EnsurePrinterSetup();
    batch->PrinterSetup->PrinterName = Printer;
    return batch;
}

std::unique_ptr<TBatchDt> BatchTest::databaseBatch(const QString& Name, const QString& Printer) {
    auto batch = std::make_unique<TBatchDt>();
    batch->SetName(Name);
    batch->SetBatchType(btyBd, batches());
    auto& database = static_cast<TBatchBDDt&>(*batch->TypeObject);
    database.DBName = QStringLiteral("\\\\Stock\\Tables\\Items");
    database.ParamsName = QStringLiteral("North");
    database.ExtractMode = extFilter;
    batch->EnsurePrinterSetup();
    batch->PrinterSetup->PrinterName = Printer;
    return batch;
}

QString BatchTest::save(TBatchDt& Batch, const QStringList& Variables, const QList<TRow>& Rows,
                        QString Folder) {
    if (Folder.isEmpty())
        Folder = batches();
    const bool database = Batch.BatchType == btyBd;
    Batch.TypeObject->CreateTable();
    TBatchTabDt& description = *Batch.TypeObject->SeriesTable;
    description.TableName = Batch.Name() + QLatin1String(SeriesTableSuffix);
    TBatchTable table;
    table.Fields = database ? DatabaseSeriesFields(Variables) : DocumentSeriesFields(Variables);
    description.Columns = table.FieldNames();
    int number = 0;
    for (const TRow& row : Rows) {
        QVariantList cells{++number, QString::fromLatin1(row.Print ? CheckTrue : CheckFalse)};
        if (database)
            cells << (row.Document.isNull() ? QVariant() : QVariant(row.Document));
        cells << row.Quantity;
        for (const QString& value : row.Values)
            cells << (value.isNull() ? QVariant() : QVariant(value));
        table.Rows.append(cells);
    }
    WriteBatchTable(QDir(Folder).filePath(description.TableName), table);
    const QString path = QDir(Folder).filePath(Batch.Name() + QLatin1String(BatchExtension));
    WriteBatchFile(path, Batch);
    return path;
}

QStringList describe(const TBatchDt& Batch) {
    QStringList lines;
    const auto flag = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    lines << "Name " + Batch.Name() << "Comment " + Batch.Comment.join(u'|')
          << QStringLiteral("BatchType %1").arg(int(Batch.BatchType))
          << QStringLiteral("LastPrint %1").arg(Batch.LastPrint, 0, 'g', 17)
          << "GroupDoc " + flag(Batch.GroupDoc);
    if (const TBatchPrnDt* p = Batch.PrinterSetup.get())
        lines << QStringLiteral("Printer %1 %2 %3 %4 %5")
                     .arg(flag(p->DocPrinter), p->PrinterName)
                     .arg(p->SerieCount)
                     .arg(flag(p->DocExitMode), flag(p->DecExitMode));
    if (const TBatchTypeDt* kind = Batch.TypeObject.get()) {
        lines << "Kind " + kind->ClassName();
        if (kind->SeriesTable)
            lines << kind->SeriesTable->ClassName() + ' ' + kind->SeriesTable->TableName + ' ' +
                         kind->SeriesTable->Columns.join(u'|');
        if (const auto* doc = dynamic_cast<const TBatchDocDt*>(kind))
            lines << "DocName " + doc->DocName;
        if (const auto* db = dynamic_cast<const TBatchBDDt*>(kind)) {
            lines << QStringLiteral("Database %1 %2 %3 %4")
                         .arg(db->DBName)
                         .arg(int(db->ExtractMode))
                         .arg(db->ValueMode, db->ParamsName);
            if (db->Link)
                lines << "Link " + db->Link->BDLinkName + ' ' + flag(db->Link->DocNameInTb) + ' ' +
                             flag(db->Link->QteInTb);
            if (const auto* f = dynamic_cast<const TBatchFilConfigDt*>(db->ExtractSetup.get()))
                lines << "Filter " + f->Filter + ' ' + f->Criters.join(u'|');
            else if (const auto* q = dynamic_cast<const TBatchRQConfigDt*>(db->ExtractSetup.get()))
                lines << "Query " + q->Query + ' ' + q->QueryParam.join(u'|');
            else if (db->ExtractSetup)
                lines << "Setup " + db->ExtractSetup->ClassName();
            if (db->Catalogue)
                for (int i = 0; i < db->Catalogue->Count(); ++i) {
                    const TDataBaseInf& e = *db->Catalogue->Items(i);
                    lines << QStringLiteral("Source %1 %2 %3 %4 %5")
                                 .arg(e.Name)
                                 .arg(e.Key)
                                 .arg(e.Tables.join(u','), e.Filters.join(u','),
                                      e.Queries.join(u','));
                }
        }
    }
    for (int i = 0; i < Batch.Jobs.Count(); ++i) {
        const TBatchJobDt& job = *Batch.Jobs.Items(i);
        lines << "Job " + job.Name + ' ' + job.LastPrinted + ' ' + job.Created + ' ' +
                     job.Comment.join(u',') + ' ' + job.Printers.join(u',') + ' ' +
                     job.Files.join(u',');
    }
    return lines;
}

} // namespace vantu::batch::testing
