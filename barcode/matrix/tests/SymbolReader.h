#pragma once
// Test helpers: patterns written as PNG images and read back by independent readers.

#include "barcode/MonoBitmap.h"
#include "platform/testing/Command.h"

#include <cstdlib>
#include <optional>
#include <string>

// Skips the test when the peer program is missing; in CI (VANTU_CI set) that fails it.
#define REQUIRE_PEER(program)                                                                      \
    do {                                                                                           \
        if (!vantu::testing::programAvailable(program)) {                                          \
            if (std::getenv("VANTU_CI") != nullptr)                                                \
                FAIL() << program << " is not installed";                                          \
            GTEST_SKIP() << program << " is not installed";                                        \
        }                                                                                          \
    } while (0)

namespace vantu::matrixcode::testing {

using vantu::testing::programAvailable;

// Writes the pattern with a white quiet zone of `quiet` pixels of the pattern, each pattern
// pixel scaled to scaleX × scaleY image pixels.
bool WritePng(const TMonoBitmap* bitmap, const std::string& path, int scaleX, int scaleY,
              int quiet);

// The bytes a reader decodes from the image, or nothing when it finds no symbol.
std::optional<std::string> ReadWithZXing(const std::string& path, const std::string& format,
                                         bool pure = false);
std::optional<std::string> ReadWithDmtx(const std::string& path);

// Folder for the images of one test run.
std::string ImageFolder();

} // namespace vantu::matrixcode::testing
