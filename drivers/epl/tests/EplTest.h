#pragma once

// Surroundings of the EPL2 driver tests: a data root of the test's own (fresh settings files),
// a recorder of the boxes, the driver's interface object, jobs through the engine's job
// fixture whose command files the EPL2 reader must accept, and model objects for field-level
// cases.
#include "EplReader.h"
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/engine/testing/PrinterSettingsAccess.h"
#include "drivers/epl/EplModel.h"
#include "drivers/epl/EplObjDriver.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vantu::epl::testing {

using TEplDriver = drvengine::TDrv_Imp<IEplDriver_It, 5>;
using drvengine::testing::TTestLabel;
using drvengine::testing::TTestObject;

struct TEplJob {
    QByteArray Commands;
    TEplStream Stream;
    drvengine::testing::TDriverJobResult Answers;
};

class EplTest : public ::testing::Test, protected drvengine::testing::TPrinterSettingsAccess {
protected:
    ComPtr<TEplDriver> newDriver();

    // The job through the driver's interface; the command file is read back, and every
    // complaint of the reader fails the test unless Checked is false.
    TEplJob runJob(const QString& Model, const std::vector<TTestLabel>& Labels, int32_t Printer = 1,
                   bool Checked = true);

    // A model working in a work folder of its own for the first label of a job (a format of
    // Width x Height millimetres, settings loaded); for fields written through AddField and
    // the framing written through BeginLabel.
    std::unique_ptr<TEplModel> jobModel(const QString& Model, double Width = 100,
                                        double Height = 50);
    // The bytes the sequence file of the model last made by jobModel holds.
    QByteArray sequence(char Letter) const;

    vantu::testing::TempHome m_home;
    std::unique_ptr<QTemporaryDir> m_work;
    TEplModel* m_lastModel = nullptr;
    RecordingMessageService m_messages;
    ScopedMessageService m_scoped{m_messages};
    drvengine::TDriverJobRecord m_jobRecord;
    drvengine::TDriverFormatRecord m_formatRecord;
};

inline std::string errorsOf(const TEplStream& Stream) {
    return Stream.Errors.join(QLatin1Char('\n')).toStdString();
}

using drvengine::testing::fieldRecord;
using drvengine::testing::testPicture;

} // namespace vantu::epl::testing
