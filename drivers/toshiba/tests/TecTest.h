#pragma once

// Surroundings of the TEC driver tests: a data root of the test's own (fresh settings files),
// a recorder of the boxes, the driver's interface object, jobs through the engine's job fixture
// whose command files the TEC reader must accept, and model objects for field-level cases.
#include "TecReader.h"
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/toshiba/TecModel.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vantu::toshiba::testing {

using TToshibaDriver = drvengine::TDrv_Imp<IToshibaDriver_It, 1>;
using drvengine::testing::TTestLabel;
using drvengine::testing::TTestObject;

struct TTecJob {
    QByteArray Commands;
    TTecStream Stream;
    drvengine::testing::TDriverJobResult Answers;
};

class TecTest : public ::testing::Test {
protected:
    ComPtr<TToshibaDriver> newDriver();
    // A value of "PRINTER #1" of the model's settings file, as the settings dialog stores it.
    void setSetting(const QString& File, const QString& Key, const QString& Value);
    QString setting(const QString& File, const QString& Key);

    // The job through the driver's interface, Copies of each label; the command file is read
    // back, and every complaint of the reader fails the test unless Checked is false.
    // Width and Height: the label format in tenths of a millimetre; 0 for the fixture's
    // 100 x 50 mm format.
    TTecJob runJob(const QString& Model, const std::vector<TTestLabel>& Labels, int32_t Copies = 1,
                   bool Checked = true, int32_t Width = 0, int32_t Height = 0);

    vantu::testing::TempHome m_home;
    RecordingMessageService m_messages;
    ScopedMessageService m_scoped{m_messages};
};

inline std::string errorsOf(const TTecStream& Stream) {
    return Stream.Errors.join(QLatin1Char('\n')).toStdString();
}

// The bytes as text with the control bytes named, for failure messages.
std::string shown(const QByteArray& Bytes);

// The names of the commands, in order.
QList<QByteArray> namesOf(const QList<TTecCommand>& Commands);

} // namespace vantu::toshiba::testing
