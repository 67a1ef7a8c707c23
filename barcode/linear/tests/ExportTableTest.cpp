// The binary interface: the ordinal table, the names, the bitmap record and the guard that
// keeps any argument from crashing the caller.

#include "barcode/linear/Linearcode.h"
#include "barcode/linear/tests/LinearcodeLib.h"
#include "platform/testing/Command.h"

#include <gtest/gtest.h>

#include <climits>
#include <dlfcn.h>
#include <set>
#include <sstream>

using namespace lctest;

namespace {

enum class Kind { Valid, Text, Integer, Bitmap, Ratio, Special };

Kind kindOf(const std::string& name) {
    static const std::set<std::string> special = {
        "GetEAN13TypeInfos",   "GetEAN2dTypeInfos",        "GetEAN5dTypeInfos",
        "GetITF14hBitmapLine", "GetITF14LineWidth",        "GetITF14RatioWidth",
        "Modulo79RSS14",       "GetCodeRSS14StackedLines", "GetRSS14StackedLinesSep"};
    if (special.count(name))
        return Kind::Special;
    if (name.rfind("Is", 0) == 0 || name.rfind("__Is", 0) == 0)
        return Kind::Valid;
    if (name.find("RatioWidth") != std::string::npos)
        return Kind::Ratio;
    if (name.find("hBitmapLine") != std::string::npos || name == "GetCodeRSS14SingleLine" ||
        name == "GetRSS14StackedLinesTop" || name == "GetRSS14StackedLinesBottom")
        return Kind::Bitmap;
    if (name.find("LineWidth") != std::string::npos || name.find("StrLen") != std::string::npos ||
        name == "GetModulo4" || name == "GetDigit5Check")
        return Kind::Integer;
    return Kind::Text;
}

} // namespace

TEST(ExportTable, EveryOrdinalHoldsTheExportOfItsName) {
    Lib& lib = Lib::get();
    std::set<int> assigned;
    for (const auto& [ordinal, name] : exportTable()) {
        assigned.insert(ordinal);
        void* byName = dlsym(lib.handle(), name.c_str());
        ASSERT_NE(byName, nullptr) << name;
        EXPECT_EQ(lib.procByOrdinal(ordinal), byName) << ordinal << " " << name;
    }
    EXPECT_EQ(assigned.size(), 127u);
    for (int ordinal = 1; ordinal <= 199; ++ordinal) {
        if (!assigned.count(ordinal)) {
            EXPECT_EQ(lib.procByOrdinal(ordinal), nullptr) << ordinal;
        }
    }
    for (int ordinal : {0, -1, 200, INT_MAX, INT_MIN})
        EXPECT_EQ(lib.procByOrdinal(ordinal), nullptr) << ordinal;
}

TEST(ExportTable, OnlyTheExportsAreVisible) {
    const std::string out = vantu::testing::runCommand(
        "nm -D --defined-only " + vantu::testing::shellQuoted(programFolder() + "/Linearcode.so"));
    ASSERT_FALSE(out.empty());
    std::istringstream lines(out);
    // Every defined symbol, of any kind: template code of the standard library (unique and
    // weak symbols) stays inside too.
    std::set<std::string> symbols;
    std::string address, symbol;
    char type = 0;
    while (lines >> address >> type >> symbol)
        symbols.insert(symbol);
    std::set<std::string> expected = {"LinearcodeProcByOrdinal", "FreeMonoBitmap"};
    for (const auto& entry : exportTable())
        expected.insert(entry.second);
    EXPECT_EQ(symbols, expected);
}

TEST(ExportTable, CallsByNameReachTheSameLibrary) {
    // Linked at build time, as the main program binds this one export by name.
    TBarcodeTypeInfos infos{9, 0, 0, 0, 0, 0};
    GetEAN2dTypeInfos(&infos);
    EXPECT_EQ(infos.DigitWidth, 9);
    EXPECT_EQ(infos.LeftMargin, 1);
    EXPECT_EQ(infos.RightMargin, 13);
    GetEAN5dTypeInfos(&infos);
    EXPECT_EQ(infos.DigitWidth, 9);
    GetEAN13TypeInfos(&infos);
    EXPECT_EQ(infos.DigitWidth, 7);
    EXPECT_EQ(infos.LeftMargin, 11);
    EXPECT_EQ(infos.RightMargin, 7);
    EXPECT_EQ(infos.StartGuardWidth, 3);
    EXPECT_EQ(infos.CenterGuardWidth, 5);
    EXPECT_EQ(infos.EndGuardWidth, 3);
    GetEAN13TypeInfos(nullptr);

    const auto data = shortString("12345");
    EXPECT_EQ(GetITFLineWidth(data.data()), Lib::get().integer("GetITFLineWidth", "12345"));
}

TEST(ExportTable, BitmapRecordIsPackedRowsMostSignificantBitFirst) {
    const Line line = Lib::get().bitmap("GetEAN13hBitmapLine", "590123412345");
    ASSERT_FALSE(line.null);
    EXPECT_EQ(line.width, 113);
    EXPECT_EQ(line.height, 2);
    EXPECT_EQ(line.stride, 15);
    // Normal guard at 11: bars at 11 and 13 in both rows.
    EXPECT_EQ(line.rows[0].substr(11, 3), "101");
    EXPECT_EQ(line.rows[1].substr(11, 3), "101");

    // The pad bits after the last pixel of a row stay white.
    const auto data = shortString("590123412345");
    TMonoBitmap* raw = GetEAN13hBitmapLine(data.data());
    ASSERT_NE(raw, nullptr);
    for (int32_t y = 0; y < raw->Height; ++y)
        EXPECT_EQ(raw->Bits[y * raw->Stride + raw->Stride - 1] & 0x7F, 0);
    FreeMonoBitmap(raw);
    FreeMonoBitmap(nullptr);
}

// Every bitmap line is exactly as wide as its family's width export says for the same data.
TEST(ExportTable, LinesAreAsWideAsTheirWidthExports) {
    Lib& lib = Lib::get();
    const std::vector<std::tuple<const char*, const char*, std::vector<std::string>>> families = {
        {"GetC128hBitmapLine", "GetC128LineWidth", {"", "AB12345", "x^Sy", std::string(255, '7')}},
        {"__GetC128hBitmapLine", "__GetC128LineWidth", {"", "^B12^C3456^AAB", "^Aab", "^A"}},
        {"GetEAN13hBitmapLine", "GetEAN13LineWidth", {"", "590123412345", ""}},
        {"GetEAN8hBitmapLine", "GetEAN8LineWidth", {"", "9638507"}},
        {"GetUPCAhBitmapLine", "GetUPCALineWidth", {"", "03600029145"}},
        {"GetUPCEhBitmapLine", "GetUPCELineWidth", {"", "425261"}},
        {"GetEAN13_2dhBitmapLine", "GetEAN13_2dLineWidth", {"", "12"}},
        {"GetEAN13_5dhBitmapLine", "GetEAN13_5dLineWidth", {"", "52495"}},
        {"GetITFhBitmapLine", "GetITFLineWidth", {"", "1", "1234", "12345", std::string(255, '3')}},
        {"Get2_of_5hBitmapLine", "Get2_of_5LineWidth", {"", "1", "123", std::string(255, '3')}},
        {"GetC39hBitmapLine", "GetC39LineWidth", {"", "A", "CODE39", std::string(255, 'Z')}},
        {"GetC39_FAhBitmapLine", "GetC39_FALineWidth", {"", "a", "Hello!", std::string(255, 'a')}},
        {"GetC93hBitmapLine", "GetC93LineWidth", {"", "TEST93", std::string(255, 'a')}},
        {"GetNW7hBitmapLine", "GetNW7LineWidth", {"", "A123B", "C-$:/.+0D"}},
        {"GetMSIhBitmapLine", "GetMSILineWidth", {"", "1", "12345678"}},
        {"GetPlesseyhBitmapLine", "GetPlesseyLineWidth", {"", "1", "12345678"}},
        {"GetPostnethBitmapLine", "GetPostnetLineWidth", {"", "1", "123455"}},
        {"GetCode11hBitmapLine", "GetCode11LineWidth", {"", "1", "1-0", "0-9", "123-4552"}},
    };
    for (const auto& [bitmap, width, samples] : families)
        for (const std::string& data : samples) {
            const Line line = lib.bitmap(bitmap, data);
            EXPECT_EQ(line.width, lib.integer(width, data)) << bitmap << " " << data;
            EXPECT_EQ(line.stride, (line.width + 7) / 8) << bitmap;
        }
}

// Every export takes null pointers, empty data, all byte values and full-length data without
// crashing or touching memory outside its arguments (the sanitizers watch the run).
TEST(ExportTable, NoArgumentCrashesAnExport) {
    Lib& lib = Lib::get();
    std::vector<std::string> samples = {"", "0", "^", "^F", "^1", "^S", "^C1", "\n", "A\tB"};
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    samples.push_back(all);
    samples.push_back(std::string(255, '9'));
    samples.push_back(std::string(255, 'a'));
    samples.push_back(std::string(255, '^'));
    samples.push_back(std::string(120, '\xA4'));
    std::string zeros(10, '\0');
    samples.push_back(zeros);

    for (const auto& [ordinal, name] : exportTable()) {
        void* p = lib.procByOrdinal(ordinal);
        switch (kindOf(name)) {
        case Kind::Valid: {
            auto f = reinterpret_cast<uint8_t (*)(const uint8_t*)>(p);
            EXPECT_EQ(f(nullptr), lib.valid(name, "") ? 1 : 0) << name;
            for (const auto& s : samples)
                lib.valid(name, s); // throws on a Boolean other than 0 or 1
            break;
        }
        case Kind::Text: {
            auto f = reinterpret_cast<void (*)(const uint8_t*, uint8_t*)>(p);
            f(nullptr, nullptr);
            for (const auto& s : samples)
                lib.text(name, s);
            break;
        }
        case Kind::Integer:
            for (const auto& s : samples)
                lib.integer(name, s);
            reinterpret_cast<int32_t (*)(const uint8_t*)>(p)(nullptr);
            break;
        case Kind::Bitmap:
            for (const auto& s : samples) {
                const Line line = lib.bitmap(name, s);
                EXPECT_FALSE(line.null) << name;
            }
            lib.take(reinterpret_cast<TMonoBitmap* (*)(const uint8_t*)>(p)(nullptr));
            break;
        case Kind::Ratio:
            for (const auto& s : samples) {
                lib.ratio(name, s, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
                lib.ratio(name, s, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
            }
            break;
        case Kind::Special:
            break;
        }
    }

    for (const auto& s : samples) {
        const auto data = shortString(s);
        for (int32_t r : {-1, 0, 96, 300, INT_MAX, INT_MIN}) {
            GetITF14LineWidth(data.data(), r);
            GetITF14RatioWidth(data.data(), INT_MAX, INT_MAX, INT_MAX, INT_MAX, r);
            FreeMonoBitmap(GetITF14hBitmapLine(data.data(), r));
        }
        for (int32_t h : {-5, 0, 1, 40})
            FreeMonoBitmap(GetCodeRSS14StackedLines(data.data(), h));
        EXPECT_EQ(GetCodeRSS14StackedLines(data.data(), INT_MAX), nullptr);
    }
    TMonoBitmap tiny{3, 1, 1, nullptr};
    uint8_t byte = 0xFF;
    TMonoBitmap small{8, 1, 1, &byte};
    const auto data = shortString("1");
    FreeMonoBitmap(GetRSS14StackedLinesSep(nullptr, nullptr, data.data(), 1));
    FreeMonoBitmap(GetRSS14StackedLinesSep(&tiny, &small, data.data(), 2));
    EXPECT_EQ(GetRSS14StackedLinesSep(&small, &small, data.data(), -1), nullptr);
    EXPECT_EQ(Modulo79RSS14(nullptr), 0);
}
