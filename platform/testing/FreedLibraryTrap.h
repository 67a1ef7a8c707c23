#pragma once

// Where a loaded library lies, made unreadable once it is gone from there: a pointer the
// process kept into it (Qt's caches keep texts and tables of the libraries that used them)
// then faults at its first use, as it does when another mapping has taken the place, instead
// of finding the library loaded at the same place again by chance.
#include <QString>

#include <cstddef>
#include <vector>

namespace vantu::testing {

class TFreedLibraryTrap {
public:
    TFreedLibraryTrap() = default;
    TFreedLibraryTrap(const TFreedLibraryTrap&) = delete;
    TFreedLibraryTrap& operator=(const TFreedLibraryTrap&) = delete;
    ~TFreedLibraryTrap();

    // Notes the address ranges of the loaded library whose file is named FileName ("Batch.so");
    // false when no library of that name is loaded.
    bool note(const QString& FileName);
    // Reserves, inaccessible, every noted range that nothing maps any more; a range the
    // library still holds is left alone. How many ranges it reserved.
    int arm();

private:
    struct TRange {
        std::byte* start;
        std::size_t length;
        bool reserved;
    };
    std::vector<TRange> m_ranges;
};

} // namespace vantu::testing
