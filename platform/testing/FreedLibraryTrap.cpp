/*
 * Keeps the addresses of an unloaded library from being used again. note() must run while the
 * library is still loaded, since it reads the segments from the dynamic linker's list; arm() comes
 * after the unloading and puts inaccessible mappings over them. Both work on m_ranges, whose
 * reserved flag tells which mappings belong to the trap.
 */
#include "platform/testing/FreedLibraryTrap.h"

#include <QFileInfo>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace vantu::testing {

namespace {

struct TSearch {
    QString fileName;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
};

// Compares the file name without its folder. Returning 0 goes on to the next library, 1 ends the
// walk at the first match.
int collect(dl_phdr_info* Info, std::size_t, void* Data) {
    auto* search = static_cast<TSearch*>(Data);
    if (Info->dlpi_name == nullptr ||
        QFileInfo(QString::fromLocal8Bit(Info->dlpi_name)).fileName() != search->fileName)
        return 0;
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    for (int i = 0; i < Info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = Info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || segment.p_memsz == 0)
            continue;
        // Mappings cover whole pages, so the start is rounded down and the end up: with pages of
        // 0x1000, a segment from 0x1234 to 0x2100 gives 0x1000 to 0x3000.
        const std::uintptr_t begin = (Info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
        const std::uintptr_t end =
            (Info->dlpi_addr + segment.p_vaddr + segment.p_memsz + page - 1) & ~(page - 1);
        search->ranges.emplace_back(begin, end);
    }
    return 1;
}

} // namespace

TFreedLibraryTrap::~TFreedLibraryTrap() {
    for (const TRange& range : m_ranges)
        if (range.reserved)
            ::munmap(range.start, range.length);
}

bool TFreedLibraryTrap::note(const QString& FileName) {
    TSearch search{FileName, {}};
    dl_iterate_phdr(collect, &search);
    for (const auto& [begin, end] : search.ranges)
        m_ranges.push_back({reinterpret_cast<std::byte*>(begin), end - begin, false});
    return !search.ranges.empty();
}

int TFreedLibraryTrap::arm() {
    int reserved = 0;
    for (TRange& range : m_ranges) {
        // Lets arm() be called again: ranges already held are passed over and not counted a second
        // time.
        if (range.reserved)
            continue;
        // Refused (EEXIST) where anything is mapped still, the library above all.
        void* at = ::mmap(range.start, range.length, PROT_NONE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (at == MAP_FAILED)
            continue;
        if (at != range.start) { // a kernel that does not know the flag put it elsewhere
            ::munmap(at, range.length);
            continue;
        }
        range.reserved = true;
        ++reserved;
    }
    return reserved;
}

} // namespace vantu::testing
