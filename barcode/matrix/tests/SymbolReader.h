#pragma once
// Test helpers: patterns written as PNG images and read back by independent readers.

#include "barcode/MonoBitmap.h"
#include "platform/testing/Command.h"

#include <optional>
#include <string>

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

// A short string (length byte, then the bytes) for the exports.
std::string ShortString(const std::string& text);

// Folder for the images of one test run.
std::string ImageFolder();

} // namespace vantu::matrixcode::testing
