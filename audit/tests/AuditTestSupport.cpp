/*
 * Sets up and takes down the state an audit test runs in, and gives it helpers to make and read
 * its data. SetUp fixes the date format and the clock, routes messages to the recorder and
 * registers the report and document classes; TearDown drops the three scoped guards in reverse
 * order. A test that wants rows calls makeWorkTables first, since rows reads the same database
 * file through the sqlite3 program.
 */
#include "AuditTestSupport.h"

#include "audit/UDocReport.h"
#include "common/zFormatData.h"
#include "common/zInit.h"
#include "common/zWorkDatabase.h"
#include "platform/datetime/DateTime.h"
#include "platform/path/Path.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gzCalqueList.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"

namespace vantu::audit::testing {

TFormatSettings dayMonthYear() {
    TFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    settings.DateSeparator = u'/';
    return settings;
}

void AuditTest::SetUp() {
    GeneralInit();
    m_dates = std::make_unique<ScopedFormatSettings>(dayMonthYear());
    // The half is half a day, so the clock stands at noon on 16 December 2026.
    m_clock = std::make_unique<ScopedClock>(EncodeDate(2026, 12, 16) + 0.5);
    m_scope = std::make_unique<ScopedMessageService>(m_messages);
    RegisterReportClasses();
    document::RegisterDocumentClasses();
}

void AuditTest::TearDown() {
    m_scope.reset();
    m_clock.reset();
    m_dates.reset();
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
}

QString AuditTest::reportFolder() const {
    return auditReportFolder();
}

void AuditTest::makeWorkTables() {
    CreateIASDatabase();
}

QStringList AuditTest::rows(const QString& Table, const QString& Columns) const {
    QStringList lines;
    // An empty list means either an empty table or no sqlite3 to ask, so a caller must tell the
    // two apart.
    if (!vantu::testing::peerReady("sqlite3"))
        return lines;
    // Columns serves as the sort key too, so "a,b" sorts by a, then b.
    const auto run = vantu::testing::runProgram(
        "sqlite3", {"-batch", WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)),
                    QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %1;").arg(Columns, Table)});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts))
        lines << line;
    return lines;
}

void saveDocument(const QString& Path, const QString& Format, const QString& Printer,
                  const QStringList& Variables, const QStringList& Pictures) {
    document::TZCalqueList layers;
    document::TCalque* layer = layers.GetItem(layers.Add(std::make_unique<document::TCalque>()));
    // Raised before each use and shared by both loops: two variables land at 30 and 50, and the
    // first picture at 70.
    double y = 10;
    for (const QString& name : Variables) {
        auto text = document::TTextData::CreateAt(10, y += 20);
        text->DynamicsFieldName = name;
        layer->AddGlyphData(std::move(text));
    }
    for (const QString& picture : Pictures) {
        auto bitmap = document::TBitmapData::CreateAt(100, y += 20);
        bitmap->SetLinkedFile(true);
        bitmap->AssignPathFileName(picture);
        layer->AddGlyphData(std::move(bitmap));
    }
    document::TDocDataProperties properties;
    TFormatData format;
    format.FormatName = Format;
    document::TDocumentNtt(Path).Save(layers, properties, Printer, format);
}

} // namespace vantu::audit::testing
