#pragma once

// Surroundings of the DPL driver tests: a data root of the test's own (so every test starts
// from fresh settings files), a recorder of the boxes, the driver's interface object, jobs
// through the engine's job fixture whose command files the DPL reader must accept, and model
// objects for field-level cases.
#include "DplReader.h"
#include "drivers/datamax/DatamaxObjDriver.h"
#include "drivers/datamax/DplModel.h"
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/engine/testing/PrinterSettingsAccess.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vantu::datamax::testing {

using TDatamaxDriver = drvengine::TDrv_Imp<IDatamaxDriver_It, 3>;
using drvengine::testing::TTestLabel;
using drvengine::testing::TTestObject;

struct TDplJob {
    QByteArray Commands;
    TDplStream Stream;
    drvengine::testing::TDriverJobResult Answers;
};

class DplTest : public ::testing::Test, protected drvengine::testing::TPrinterSettingsAccess {
protected:
    ComPtr<TDatamaxDriver> newDriver();

    // The job through the driver's interface; the command file is read back, and every
    // complaint of the reader fails the test unless Checked is false.
    TDplJob runJob(const QString& Model, const std::vector<TTestLabel>& Labels, int32_t Printer = 1,
                   char Soh = 0x01, char Stx = 0x02, bool Checked = true);

    // A model working in the test's work folder for the first label of a job (the job and a
    // format of Width x Height millimetres copied, settings loaded); for fields written
    // straight through AddField.
    std::unique_ptr<TDplModel> jobModel(const QString& Model, double Width = 100,
                                        double Height = 50);
    // The bytes the sequence file of the model last made by jobModel holds.
    QByteArray sequence(char Letter) const;
    // The records of a sequence file framed as one label and read back.
    TDplLabel readRecords(char Letter, char Soh = 0x01, char Stx = 0x02);

    vantu::testing::TempHome m_home;
    // The work folder of the model last made by jobModel.
    std::unique_ptr<QTemporaryDir> m_work;
    TDplModel* m_lastModel = nullptr;
    RecordingMessageService m_messages;
    ScopedMessageService m_scoped{m_messages};
    drvengine::TDriverJobRecord m_jobRecord;
    drvengine::TDriverFormatRecord m_formatRecord;
};

// The reader's complaints, one a line: empty when it accepted the stream.
inline std::string errorsOf(const TDplStream& Stream) {
    return Stream.Errors.join(QLatin1Char('\n')).toStdString();
}

using drvengine::testing::fieldRecord;
using drvengine::testing::testPicture;

} // namespace vantu::datamax::testing
