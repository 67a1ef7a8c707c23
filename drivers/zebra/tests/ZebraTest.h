#pragma once

// Surroundings of the ZPL driver's tests: the driver interface over the ZPL models, jobs of
// the shared job fixture, the printer settings of a model, and a recorder of the boxes shown.
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/zebra/FL_2.h"
#include "platform/ui/RecordingMessageService.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace vantu::zebra::testing {

using drvengine::testing::TTestJob;
using drvengine::testing::TTestLabel;
using drvengine::testing::TTestObject;
using TZebraDriver = drvengine::TDrv_Imp<IZebraDriver_It, 2>;

inline constexpr const char* Z4000 = "Z-4000 (200 dpi)";

class ZebraTest : public ::testing::Test {
protected:
    // Every model starts from its defaults: the printer sections of the shared settings are
    // emptied.
    void SetUp() override;

    ComPtr<TZebraDriver> newDriver();
    // The settings file of a model's printer number 1.
    static QString settingsFile(const QString& Model);
    // Stores a value in the model's printer section, as the settings dialog would.
    static void setSetting(const QString& Model, const QString& Key, const QVariant& Value);
    static QString storedSetting(const QString& Model, const QString& Key);
    // The job's command file after the labels went through the driver (printer number 1).
    QByteArray runJob(const QString& Model, const std::vector<TTestLabel>& Labels);
    // A model of the family working in the job's folder, its job and the test format read.
    std::unique_ptr<TFL_2> jobModel(const QString& Model);
    // What the objects of one label write into the downloads ('S'), the stored format ('O')
    // and the label's data ('P'), from the command file of a one-label job in work mode 0 with
    // the ASCII download.
    struct TLabelFiles {
        QByteArray S;
        QByteArray O;
        QByteArray P;
    };
    TLabelFiles labelFiles(const QString& Model, const TTestLabel& Label);

    TTestJob m_job;
    RecordingMessageService m_messages;
    ScopedMessageService m_scoped{m_messages};
};

// A fixed or changing text in a font, a barcode of a kind, a picture.
TTestObject textObject(const QString& Name, QPoint Origin, const QStringList& Lines,
                       const QString& Font = QStringLiteral("Zebra Font A"), int Size = 4);
TTestObject barcodeObject(const QString& Name, QPoint Origin, const QString& Data, int Type = 7);

} // namespace vantu::zebra::testing
