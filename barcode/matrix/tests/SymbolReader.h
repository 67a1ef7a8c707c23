#pragma once
// Test helpers: patterns written as PNG images for the independent readers.

#include "barcode/MonoBitmap.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Peer.h"

#include <optional>
#include <string>

namespace vantu::matrixcode::testing {

using vantu::testing::peerReady;
using vantu::testing::readWithDmtx;
using vantu::testing::readWithZXing;

// Writes the pattern with a white quiet zone of `quiet` pixels of the pattern, each pattern
// pixel scaled to scaleX × scaleY image pixels.
bool WritePng(const TMonoBitmap* bitmap, const std::string& path, int scaleX, int scaleY,
              int quiet);

// Folder for the images of one test run.
std::string ImageFolder();

} // namespace vantu::matrixcode::testing
