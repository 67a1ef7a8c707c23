#include "barcode/linear/tests/LinearcodeLib.h"

#include <algorithm>
#include <dlfcn.h>
#include <limits.h>
#include <stdexcept>
#include <unistd.h>

namespace lctest {

const std::vector<std::pair<int, std::string>>& exportTable() {
    static const std::vector<std::pair<int, std::string>> table = {
        {1, "GetEAN13TypeInfos"},
        {10, "GetC128Mask"},
        {11, "GetC128Check"},
        {12, "GetC128Str"},
        {13, "GetC128StrLen"},
        {14, "GetC128ReadableStr"},
        {15, "GetC128hBitmapLine"},
        {16, "IsC128Valid"},
        {17, "GetC128LineWidth"},
        {21, "__GetC128Check"},
        {22, "__GetC128Str"},
        {23, "__GetC128StrLen"},
        {24, "__GetC128ReadableStr"},
        {25, "__GetC128hBitmapLine"},
        {26, "__IsC128Valid"},
        {27, "__GetC128LineWidth"},
        {31, "GetEANCheck"},
        {32, "GetEANStr"},
        {34, "GetEANReadable"},
        {36, "IsEANValid"},
        {38, "GetDigit2Sep"},
        {39, "GetDigit5Check"},
        {40, "GetModulo4"},
        {41, "GetDigit5Str"},
        {45, "GetEAN13hBitmapLine"},
        {46, "IsEAN13Valid"},
        {47, "GetEAN13LineWidth"},
        {49, "IsEAN13_2dValid"},
        {50, "GetEAN13_2dhBitmapLine"},
        {51, "GetEAN13_2dLineWidth"},
        {52, "IsEAN13_5dValid"},
        {53, "GetEAN13_5dhBitmapLine"},
        {54, "GetEAN13_5dLineWidth"},
        {55, "GetEAN8hBitmapLine"},
        {56, "IsEAN8Valid"},
        {57, "GetEAN8LineWidth"},
        {61, "GetUPCACheck"},
        {62, "GetUPCAStr"},
        {64, "GetUPCAReadable"},
        {65, "GetUPCAhBitmapLine"},
        {66, "IsUPCAValid"},
        {67, "GetUPCALineWidth"},
        {71, "GetUPCECheck"},
        {72, "GetUPCEStr"},
        {74, "GetUPCEReadable"},
        {75, "GetUPCEhBitmapLine"},
        {76, "IsUPCEValid"},
        {77, "GetUPCELineWidth"},
        {81, "GetITFCheck"},
        {85, "GetITFhBitmapLine"},
        {86, "IsITFValid"},
        {87, "GetITFLineWidth"},
        {88, "GetITFRatioWidth"},
        {91, "GetC39Check"},
        {92, "GetC39Str"},
        {94, "GetC39ReadableStr"},
        {95, "GetC39hBitmapLine"},
        {96, "IsC39Valid"},
        {97, "GetC39LineWidth"},
        {98, "GetC39RatioWidth"},
        {99, "GetC39_FACheck"},
        {100, "GetC39_FAReadableStr"},
        {101, "GetC39_FAStr"},
        {102, "IsC39_FAValid"},
        {103, "GetC39_FAhBitmapLine"},
        {104, "GetC39_FALineWidth"},
        {105, "GetC39_FARatioWidth"},
        {111, "GetC93Check"},
        {112, "GetC93Str"},
        {114, "GetC93ReadableStr"},
        {115, "GetC93hBitmapLine"},
        {116, "IsC93Valid"},
        {117, "GetC93LineWidth"},
        {118, "GetC93RatioWidth"},
        {121, "GetNW7Check"},
        {122, "GetNW7Str"},
        {124, "GetNW7ReadableStr"},
        {125, "GetNW7hBitmapLine"},
        {126, "IsNW7Valid"},
        {127, "GetNW7LineWidth"},
        {128, "GetNW7RatioWidth"},
        {136, "IsCodabarValid"},
        {141, "GetMSICheck"},
        {142, "GetMSIStr"},
        {144, "GetMSIReadableStr"},
        {145, "GetMSIhBitmapLine"},
        {146, "IsMSIValid"},
        {147, "GetMSILineWidth"},
        {148, "GetMSIRatioWidth"},
        {150, "GetPostnetCheck"},
        {151, "GetPostnetStr"},
        {152, "GetPostnetReadable"},
        {153, "IsPostnetValid"},
        {154, "GetPostnethBitmapLine"},
        {155, "GetPostnetLineWidth"},
        {160, "GetCCheck"},
        {161, "GetKCheck"},
        {163, "GetCode11hBitmapLine"},
        {164, "GetCode11LineWidth"},
        {165, "IsCode11Valid"},
        {170, "GetPlesseyCheck"},
        {171, "GetPlesseyReadableStr"},
        {172, "GetPlesseyStr"},
        {173, "IsPlesseyValid"},
        {174, "GetPlesseyhBitmapLine"},
        {175, "GetPlesseyLineWidth"},
        {177, "Get2_of_5Check"},
        {178, "Get2_of_5Str"},
        {179, "Get2_of_5Readable"},
        {180, "Is2_of_5Valid"},
        {181, "Get2_of_5hBitmapLine"},
        {182, "Get2_of_5LineWidth"},
        {183, "GetEAN2dTypeInfos"},
        {184, "GetEAN5dTypeInfos"},
        {186, "GetCodeRSS14StackedLines"},
        {188, "Modulo79RSS14"},
        {189, "GetCodeRSS14SingleLine"},
        {190, "GetRSS14StackedLinesTop"},
        {191, "GetRSS14StackedLinesBottom"},
        {192, "GetRSS14StackedLinesSep"},
        {193, "IsRSS14Valid"},
        {194, "GetRSS14Check"},
        {195, "GetITF14Check"},
        {196, "IsITF14Valid"},
        {197, "GetITF14hBitmapLine"},
        {198, "GetITF14LineWidth"},
        {199, "GetITF14RatioWidth"}};
    return table;
}

std::vector<uint8_t> shortString(std::string_view text) {
    std::vector<uint8_t> buffer(256, 0);
    const size_t n = std::min<size_t>(text.size(), 255);
    buffer[0] = static_cast<uint8_t>(n);
    std::copy_n(text.begin(), n, buffer.begin() + 1);
    return buffer;
}

std::string programFolder() {
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe(path, n > 0 ? static_cast<size_t>(n) : 0);
    return exe.substr(0, exe.find_last_of('/'));
}

Lib& Lib::get() {
    static Lib lib;
    return lib;
}

Lib::Lib() {
    const std::string path = programFolder() + "/Linearcode.so";
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr)
        throw std::runtime_error("cannot load " + path);
    m_byOrdinal = reinterpret_cast<void* (*)(int32_t)>(dlsym(m_handle, "LinearcodeProcByOrdinal"));
    m_free = reinterpret_cast<void (*)(TMonoBitmap*)>(dlsym(m_handle, "FreeMonoBitmap"));
    if (m_byOrdinal == nullptr || m_free == nullptr)
        throw std::runtime_error("Linearcode.so lacks its table exports");
}

void* Lib::procByOrdinal(int32_t ordinal) const {
    return m_byOrdinal(ordinal);
}

void* Lib::proc(std::string_view name) const {
    for (const auto& [ordinal, exportName] : exportTable())
        if (exportName == name) {
            void* p = m_byOrdinal(ordinal);
            if (p == nullptr)
                throw std::runtime_error("no export at the ordinal of " + std::string(name));
            return p;
        }
    throw std::runtime_error("no such export in the table: " + std::string(name));
}

bool Lib::valid(std::string_view name, std::string_view data) const {
    const auto f = reinterpret_cast<uint8_t (*)(const uint8_t*)>(proc(name));
    const uint8_t r = f(shortString(data).data());
    if (r > 1)
        throw std::runtime_error("Boolean result other than 0 or 1");
    return r == 1;
}

std::string Lib::text(std::string_view name, std::string_view data) const {
    const auto f = reinterpret_cast<void (*)(const uint8_t*, uint8_t*)>(proc(name));
    std::vector<uint8_t> result(256, 0xEE);
    f(shortString(data).data(), result.data());
    return std::string(reinterpret_cast<const char*>(result.data() + 1), result[0]);
}

int32_t Lib::integer(std::string_view name, std::string_view data) const {
    const auto f = reinterpret_cast<int32_t (*)(const uint8_t*)>(proc(name));
    return f(shortString(data).data());
}

Line Lib::bitmap(std::string_view name, std::string_view data) const {
    const auto f = reinterpret_cast<TMonoBitmap* (*)(const uint8_t*)>(proc(name));
    return take(f(shortString(data).data()));
}

int32_t Lib::ratio(std::string_view name, std::string_view data, int32_t nb, int32_t ns, int32_t wb,
                   int32_t ws) const {
    const auto f =
        reinterpret_cast<int32_t (*)(const uint8_t*, int32_t, int32_t, int32_t, int32_t)>(
            proc(name));
    return f(shortString(data).data(), nb, ns, wb, ws);
}

Line Lib::take(TMonoBitmap* bitmap) const {
    Line line;
    if (bitmap == nullptr)
        return line;
    line.null = false;
    line.width = bitmap->Width;
    line.height = bitmap->Height;
    line.stride = bitmap->Stride;
    for (int32_t y = 0; y < bitmap->Height; ++y) {
        std::string row;
        for (int32_t x = 0; x < bitmap->Width; ++x)
            row += (bitmap->Bits[y * bitmap->Stride + x / 8] & (0x80 >> (x % 8))) ? '1' : '0';
        line.rows.push_back(row);
    }
    m_free(bitmap);
    return line;
}

} // namespace lctest
