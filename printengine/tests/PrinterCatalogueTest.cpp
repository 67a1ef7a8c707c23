// The shipped printer catalogue against the shipped drivers: every model Add Printer offers opens
// in the driver a native printer of its family loads (its plug-in from the program folder, the
// model chosen by its name), at about the resolution the catalogue gives it.
#include "common/testing/DataLibraryEnvironment.h"

#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "platform/testing/Files.h"
#include "platform/testing/TempHome.h"
#include "printengine/DriverBinding.h"
#include "vantu/shell/printers/MPrinterCatalogue.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("printer_catalogue_tests"));

using namespace vantu;
using vantu::printengine::TDriverBinding;

// Device capability LOGPIXELSX: the dots per inch across.
constexpr int32_t LogPixelsX = 88;

TEST(PrinterCatalogue, EveryModelOpensInTheDriverOfItsFamily) {
    const vantu::testing::TempHome home;
    InitApplicationPaths();
    const QList<TPrinterObj> models = LoadPrinterCatalogue();
    ASSERT_FALSE(models.isEmpty());
    const QRegularExpression dpi(QStringLiteral("^(\\d+) dpi$"));
    for (const TPrinterObj& model : models) {
        const std::string name = (model.Factory + " " + model.Name).toStdString();
        const TDriverPlugin* plugin = printengine::driverPluginOfFamily(model.Factory);
        ASSERT_NE(nullptr, plugin) << name;
        EXPECT_EQ(QString::fromLatin1(plugin->Library), model.Library) << name;
        TDriverBinding binding;
        ASSERT_TRUE(binding.Load(*plugin)) << name << ": " << binding.LibraryFile().toStdString();
        binding.Driver()->SelectModel(model.Name, 1);
        const QRegularExpressionMatch type = dpi.match(model.Type);
        ASSERT_TRUE(type.hasMatch()) << name << ": " << model.Type.toStdString();
        // The catalogue names the class of the model ("200 dpi"), the driver its exact dots (203,
        // 8 to the millimetre); without a model the driver answers -1.
        const int32_t nominal = type.captured(1).toInt();
        EXPECT_NEAR(nominal, binding.Driver()->GetDeviceCaps(LogPixelsX), nominal * 0.05) << name;
    }
    // A model its driver does not know is told in a box, which nobody watches here: the log.
    EXPECT_FALSE(vantu::testing::fileBytes(ErrorLogFileName()).contains("Type error"))
        << vantu::testing::fileBytes(ErrorLogFileName()).toStdString();
}

} // namespace
