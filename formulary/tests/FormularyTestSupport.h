#pragma once

// What the form's tests share: a fresh data root per test with the program settings read
// through the Data library, the form's collaborators, and label documents saved by the
// document model.
#include "formulary/tests/FormularyFakes.h"

#include "common/VantuInterface.h"
#include "common/zVntIniFile.h"
#include "platform/testing/Files.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/designer/gDocument.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::formulary::testing {

using vantu::testing::fileBytes;
using vantu::testing::TempHome;
using vantu::testing::writeFile;

// A label document saved by the document model at Path.
inline QString saveDocument(const QString& Path) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    designer::TDocument doc;
    doc.SetPrinterName(QStringLiteral("Page"));
    doc.SaveToFile(Path);
    return Path;
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_home = std::make_unique<TempHome>();
        InitApplicationPaths();
        m_scope = std::make_unique<ScopedMessageService>(m_messages);
        m_printer = new TFakePrinter;
        m_holder.PrinterIntf = ComPtr<IPrinter_ItGe>(m_printer);
        m_info = ComPtr<TFakeInfo>(new TFakeInfo);
        m_info->DataFile = path("Label.~dat");
        m_info->WorkFile = path("Label.~gdi");
        m_data = ComPtr<TFakeData>(new TFakeData);
        m_layer = ComPtr<TFakeLayer>(new TFakeLayer);
        m_gdi = ComPtr<TFakeGdi>(new TFakeGdi);
        m_dispatch = ComPtr<TFakeDispatch>(new TFakeDispatch);
    }
    void TearDown() override {
        m_scope.reset();
        m_home.reset();
    }
    QString path(const QString& Name) const { return m_home->filePath(Name); }
    // A document with record fields bound to the table Articles of Stock, the layer's rows
    // with Code and Size, and an index on both.
    void withRecords(int Rows = 5) {
        m_gdi->Names = QStringList{QStringLiteral("Code")};
        m_data->HasRecords = true;
        m_data->Binding =
            QStringList{"SourceName=Stock", "LTableName=Articles", "QueryName=", "FieldName=Code"};
        m_layer->Indexes.insert(QStringLiteral("ByCode"), {"Code", "Size"});
        for (int n = 1; n <= Rows; ++n)
            m_layer->Rows << QVariantMap{
                {"Code", QStringLiteral("C%1").arg(n)},
                {"Size", n % 2 ? QStringLiteral("S") : QStringLiteral("M")}};
    }
    // The program settings file as it stands on disk.
    QString setting(const QString& Section, const QString& Key) {
        UpdateProgramIniFile();
        return iniValue(programState().ApplicationIniFile, Section, Key);
    }
    static QString iniValue(const QString& File, const QString& Section, const QString& Key);

    std::unique_ptr<TempHome> m_home;
    RecordingMessageService m_messages;
    std::unique_ptr<ScopedMessageService> m_scope;
    TFakePrinter* m_printer = nullptr;
    TPrinterVar m_holder;
    ComPtr<TFakeInfo> m_info;
    ComPtr<TFakeData> m_data;
    ComPtr<TFakeLayer> m_layer;
    ComPtr<TFakeGdi> m_gdi;
    ComPtr<TFakeDispatch> m_dispatch;
};

} // namespace vantu::formulary::testing
