// The library as the program binds it: loaded by file name, functions taken by ordinal.

#include "barcode/matrix/Matrixcode.h"

#include "SymbolReader.h"
#include "platform/testing/Command.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <set>
#include <sstream>

using namespace vantu::matrixcode::testing;

namespace {

// Ordinal order: entry i is the export behind ordinal i + 1, so "IsValidPDF417" at index 2 is
// ordinal 3. Reordering the list breaks the ordinal test, though not the visibility test, which
// uses it as a set.
const char* const kExports[] = {
    "GetPDF417Pattern", "GetPDF417Size",      "IsValidPDF417",     "GetMATRIXPattern",
    "GetMATRIXSize",    "IsValidMATRIX",      "GetCODE16KPattern", "GetCODE16KSize",
    "IsValidCODE16K",   "GetMaxicodePattern", "GetMaxicodeSize",   "IsValidMaxicode",
};

// Looks beside the running test executable, so the working directory doesn't matter. readlink
// writes no terminating zero, so the string is built from the returned length. If it fails, exe
// stays empty and the result is "/Matrixcode.so".
std::string LibraryPath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string exe(buffer, n > 0 ? size_t(n) : 0);
    return exe.substr(0, exe.rfind('/')) + "/Matrixcode.so";
}

class MatrixcodeAbiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves every function reference at load, so a missing one fails here rather
        // than in the middle of a test. RTLD_LOCAL keeps the library's names out of later global
        // lookups.
        handle = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        byOrdinal =
            reinterpret_cast<TMatrixcodeProcByOrdinal>(dlsym(handle, "MatrixcodeProcByOrdinal"));
        // Taken by name because ordinals 1 to 12 don't cover it.
        freeBitmap = reinterpret_cast<TFreeMonoBitmap>(dlsym(handle, "FreeMonoBitmap"));
        ASSERT_NE(byOrdinal, nullptr);
        ASSERT_NE(freeBitmap, nullptr);
    }
    // GoogleTest also runs this after a failed assertion in SetUp, when the handle may still be
    // null.
    void TearDown() override {
        if (handle)
            dlclose(handle);
    }
    // The cast is unchecked: F has to be the signature belonging to that ordinal. Neighbouring
    // exports differ in argument order; the PDF417 pattern call takes 1.0 before 2, 6, the size
    // call after them.
    template <typename F> F proc(int ordinal) { return reinterpret_cast<F>(byOrdinal(ordinal)); }

    void* handle = nullptr;
    TMatrixcodeProcByOrdinal byOrdinal = nullptr;
    TFreeMonoBitmap freeBitmap = nullptr;
};

} // namespace

TEST_F(MatrixcodeAbiTest, OrdinalsMatchTheNamedExports) {
    for (int ordinal = 1; ordinal <= 12; ++ordinal) {
        void* named = dlsym(handle, kExports[ordinal - 1]);
        ASSERT_NE(named, nullptr) << kExports[ordinal - 1];
        EXPECT_EQ(byOrdinal(ordinal), named) << "ordinal " << ordinal;
    }
    // Numbers just outside 1 to 12, and negative ones, give null instead of reading past the
    // table.
    EXPECT_EQ(byOrdinal(0), nullptr);
    EXPECT_EQ(byOrdinal(13), nullptr);
    EXPECT_EQ(byOrdinal(-1), nullptr);
}

TEST_F(MatrixcodeAbiTest, OnlyTheExportsAreVisible) {
    REQUIRE_PEER("nm");
    std::istringstream lines(vantu::testing::runCommand(
        "nm -D --defined-only " + vantu::testing::shellQuoted(LibraryPath())));
    std::set<std::string> visible;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, kind, name;
        // nm prints address, kind and name. T is a global function and W a weak symbol, which
        // inline or template code can leak into the export table; other kinds aren't compared.
        if (fields >> address >> kind >> name && (kind == "T" || kind == "W"))
            visible.insert(name);
    }
    std::set<std::string> expected(std::begin(kExports), std::end(kExports));
    expected.insert("FreeMonoBitmap");
    expected.insert("MatrixcodeProcByOrdinal");
    EXPECT_EQ(visible, expected);
}

TEST_F(MatrixcodeAbiTest, Pdf417ThroughOrdinals) {
    const char* text = "Through the ordinal table";
    ASSERT_TRUE(proc<TIsValidPDF417>(3)(text, 1, 0, 2, 6, 1.0, 0));
    TMatrixPoint size{0, 0};
    proc<TGetPDF417Size>(2)(text, 1, 4, 2, 6, 1.0, 12, 0, &size);
    // Four data columns of 17 modules plus 69 for start, stop and row indicators make 137; the
    // reported size adds 4, giving 141. The bitmap itself is 137 wide.
    EXPECT_EQ(size.X, 17 * 4 + 69 + 4);
    EXPECT_EQ(size.Y, 16);
    TMonoBitmap* bitmap = proc<TGetPDF417Pattern>(1)(text, 1, 4, 1.0, 2, 6, 12, 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width, size.X - 4);
    EXPECT_EQ(bitmap->Height, size.Y - 4);
    // Rows are padded to whole bytes: (137 + 7) / 8 = 18.
    EXPECT_EQ(bitmap->Stride, (bitmap->Width + 7) / 8);
    // Start pattern: eight dark modules, then a light one.
    EXPECT_EQ(bitmap->Bits[0], 0xFF);
    // The highest bit is the leftmost pixel, so this is pixel 8, the ninth module.
    EXPECT_EQ(bitmap->Bits[1] & 0x80, 0);
    freeBitmap(bitmap);
    freeBitmap(nullptr);
    // A null text is an empty text, a null size is ignored.
    EXPECT_TRUE(proc<TIsValidPDF417>(3)(nullptr, 0, 0, 2, 6, 1.0, 0));
    // Nothing to compare: the call passes by returning.
    proc<TGetPDF417Size>(2)(text, 1, 4, 2, 6, 1.0, 12, 0, nullptr);
}

TEST_F(MatrixcodeAbiTest, EverySymbologyThroughOrdinals) {
    const char* text = "ABC 123";
    TMatrixPoint size{0, 0};

    ASSERT_TRUE(proc<TIsValidMATRIX>(6)(text, 200));
    proc<TGetMATRIXSize>(5)(text, 200, &size);
    TMonoBitmap* matrix = proc<TGetMATRIXPattern>(4)(text, 200);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->Width, size.X);
    freeBitmap(matrix);

    ASSERT_TRUE(proc<TIsValidCODE16K>(9)(text));
    proc<TGetCODE16KSize>(8)(text, 2, 10, &size);
    TMonoBitmap* code16k = proc<TGetCODE16KPattern>(7)(text, 2, 10);
    ASSERT_NE(code16k, nullptr);
    // 10 light modules, the 70 of the row, and 1 more.
    EXPECT_EQ(code16k->Width, 81);
    EXPECT_EQ(code16k->Height, size.Y);
    freeBitmap(code16k);

    const char *c = "001", *z = "066600", *n = "033";
    ASSERT_TRUE(proc<TIsValidMaxicode>(12)(text, c, z, n, {8, 8}, 2));
    // The size depends on the resolution alone, so no text is passed.
    proc<TGetMaxicodeSize>(11)({300, 300}, &size);
    EXPECT_EQ(size.X, 300);
    TMonoBitmap* maxi = proc<TGetMaxicodePattern>(10)(text, c, z, n, {300, 300}, 2);
    ASSERT_NE(maxi, nullptr);
    EXPECT_EQ(maxi->Height, size.Y);
    freeBitmap(maxi);
}

// The standard's worked example, from the data to the bitmap: "AB12-X" in Base 41 at ECC 050
// is a 13 × 13 symbol (an 11 × 11 region), drawn with two white modules around it.
TEST_F(MatrixcodeAbiTest, DataMatrixEcc050WorkedExample) {
    // Dark modules are 1, without the white border. The solid left column and bottom row and the
    // alternating top row and right column are the finder pattern.
    const char* const symbol[] = {
        "1010101010101", "1110100110010", "1100101011011", "1101110010100", "1110111010101",
        "1011000011000", "1111010011011", "1001001111100", "1101011110011", "1011111010100",
        "1100100111101", "1001101101110", "1111111111111",
    };
    ASSERT_TRUE(proc<TIsValidMATRIX>(6)("AB12-X", 50));
    TMatrixPoint size{0, 0};
    proc<TGetMATRIXSize>(5)("AB12-X", 50, &size);
    EXPECT_EQ(size.X, 13 + 4);
    EXPECT_EQ(size.Y, 13 + 4);
    TMonoBitmap* bitmap = proc<TGetMATRIXPattern>(4)("AB12-X", 50);
    ASSERT_NE(bitmap, nullptr);
    // Fatal checks, since the loops below index the bitmap by 17.
    ASSERT_EQ(bitmap->Width, 17);
    ASSERT_EQ(bitmap->Height, 17);
    for (int y = 0; y < 17; ++y) {
        std::string row;
        // Pixel x = 9 is byte 1, mask 0x80 >> 1 = 0x40.
        for (int x = 0; x < 17; ++x)
            row += bitmap->Bits[y * bitmap->Stride + x / 8] & (0x80 >> (x % 8)) ? '1' : '0';
        const bool inside = y >= 2 && y < 15;
        // Rows 2 to 14 map to symbol[0] to symbol[12]. Only the chosen branch is evaluated, so
        // border rows never index the table.
        EXPECT_EQ(row, inside ? "00" + std::string(symbol[y - 2]) + "00" : std::string(17, '0'))
            << "row " << y;
    }
    freeBitmap(bitmap);
}
