#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

// The model's barcode list: one item per symbology the printer draws itself, with the
// family's command name and its table of module ratios.
namespace vantu::drvengine {

struct TBarCode {
    int32_t RatioCount = 0;
    uint16_t TypeCode = 0; // symbology number of the linear barcode library
    QByteArray CommandName;
    int32_t DefaultRatioIndex = 0;
    // Six bytes per entry; the first two are the narrow and the wide module.
    std::vector<std::array<uint8_t, 6>> RatioTable;
};

class TListBarCode {
public:
    // Settings 1 to 9: item count, ratio count, then the family's own values; settings 8 and 9
    // together give the number of items Initialise creates.
    std::array<int32_t, 9> Settings{10, 10, 0, 1000, 10, 30, 20, 20, 20};
    std::vector<TBarCode> Items;

    int32_t Setting(int32_t Number) const { return Settings.at(Number - 1); }
    void SetSetting(int32_t Number, int32_t Value) { Settings.at(Number - 1) = Value; }
    // Creates setting 8 + setting 9 items, each with a ratio table of setting 2 entries. False,
    // after a message, when memory runs out.
    bool Initialise();
    // The first item of the type, in list order; null when none.
    const TBarCode* Find(uint16_t TypeCode) const;
};

} // namespace vantu::drvengine
