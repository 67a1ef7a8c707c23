#pragma once

// Surroundings of the audit tests: a fresh data root and per-user registry per test with the
// program paths in it, a fixed date format, the IAS tables made as the program makes them,
// label documents saved by the document model, and recording stand-ins of the format library,
// the printer and the variable data object an analysis is given.
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/testing/SettingsTestEnv.h"
#include "platform/datetime/DateTime.h"
#include "platform/error/EVantuError.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/DataStub.h"
#include "testing/FormatStub.h"
#include "testing/PrinterStubs.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::audit::testing {

// Day, month, year with "/": today's report is "Report 16_12_2026".
TFormatSettings dayMonthYear();

class AuditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return m_home.filePath(name); }
    // The audit report folder of this data root.
    QString reportFolder() const;
    // The IAS tables, empty, as the program makes them at its start.
    void makeWorkTables();
    // Rows of an IAS table as sqlite3 prints them ("a|b|1"), in key order.
    QStringList rows(const QString& Table, const QString& Columns) const;

    vantu::testing::TIsolatedUser m_home;
    TScopedProgramState m_programState;
    std::unique_ptr<ScopedFormatSettings> m_dates;
    std::unique_ptr<ScopedClock> m_clock;
    RecordingMessageService m_messages;
    std::unique_ptr<ScopedMessageService> m_scope;
};

// A label document saved by the document model at Path: its format and printer names, one
// variable text per name, one linked picture per entry.
void saveDocument(const QString& Path, const QString& Format, const QString& Printer,
                  const QStringList& Variables, const QStringList& Pictures = {});

// The format library: knows only the formats it is given, and notes each load.
class TRecordingFormat : public vantu::testing::TFormatStub<TInterfacedObject<IFormat_It>> {
public:
    explicit TRecordingFormat(QStringList Known) : m_known(std::move(Known)) {}
    WordBool LoadFormat(const QString& Library, const QString& Name) override {
        Loads << Library + "|" + Name;
        return m_known.contains(Name) ? WordTrue : WordFalse;
    }
    void FreeFormat() override { ++Frees; }
    QStringList Loads;
    int Frees = 0;

private:
    QStringList m_known;
};

// The printers of the system.
class TListedPrinter : public vantu::testing::TPrinterGeStub<IPrinter_ItGe> {
public:
    explicit TListedPrinter(QStringList Printers) : m_printers(std::move(Printers)) {}
    QStringList GetPrinters() override { return m_printers; }

private:
    QStringList m_printers;
};

// The variable data engine: notes the documents set and answers each check with the error
// lines it is given; fails on the document FailOn.
class TRecordingData : public vantu::testing::TDataStub {
public:
    void SetParam(const QString& PublicFile, const QString& DocumentFile) override {
        Params << PublicFile + "|" + DocumentFile;
        if (!FailOn.isEmpty() && DocumentFile == FailOn)
            throw EVantuError("EDataError", "The variables cannot be read");
    }
    void GetFieldError(const QStringList& Names, QStringList& Errors,
                       QStringList& Details) override {
        Checked << Names.join(u',');
        Errors << VariableErrors;
        Details << DatabaseErrors;
    }
    // The connection lines of the document's database variables.
    void GetContextFromDyn(QStringList& Names, const QString&, const QString&, uint8_t,
                           QStringList& Values) override {
        if (!Names.isEmpty())
            Values << Context;
    }
    QStringList Params;
    QStringList Checked;
    QStringList Context;
    QStringList VariableErrors;
    QStringList DatabaseErrors;
    QString FailOn;
};

} // namespace vantu::audit::testing
