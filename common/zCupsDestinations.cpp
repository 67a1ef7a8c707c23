#include "common/zCupsDestinations.h"

#include <cups/cups.h>

#include <memory>

namespace vantu {

namespace {

QString optionOf(const cups_dest_t& Dest, const char* Name) {
    return QString::fromUtf8(cupsGetOption(Name, Dest.num_options, Dest.options));
}

struct TDestsDeleter {
    int Count;
    void operator()(cups_dest_t* Dests) const { cupsFreeDests(Count, Dests); }
};

} // namespace

QList<TCupsDestination> cupsDestinations() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::unique_ptr<cups_dest_t, TDestsDeleter> owner(dests, TDestsDeleter{count});
    QList<TCupsDestination> result;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance != nullptr)
            continue;
        TCupsDestination dest;
        dest.Name = QString::fromUtf8(d.name);
        dest.MakeAndModel = optionOf(d, "printer-make-and-model");
        dest.DeviceUri = optionOf(d, "device-uri");
        dest.Info = optionOf(d, "printer-info");
        dest.Location = optionOf(d, "printer-location");
        dest.IsDefault = d.is_default != 0;
        dest.IsShared = optionOf(d, "printer-is-shared") == QLatin1String("true");
        result.append(dest);
    }
    return result;
}

} // namespace vantu
