#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantu::testing {

// Independent barcode readers run on an image file. Each gives the bytes it decodes from the
// first symbol it finds, or nothing when it finds none (or is missing: check with peerReady).

// ZXingReader; `format` limits the search to one symbology ("DataMatrix", "PDF417", ...),
// `pure` tells it the image holds only the symbol.
std::optional<std::string> readWithZXing(const std::string& imagePath,
                                         const std::string& format = {}, bool pure = false);
// ZXingReader's first symbol in the image (of `format` when given): its text, and how many
// pixels across its outline spans, from its leftmost corner to its rightmost one (for a linear
// symbol, its bars, quiet zones left out).
struct TZXingSymbol {
    std::string Text;
    int Width = 0;
};
std::optional<TZXingSymbol> findWithZXing(const std::string& imagePath,
                                          const std::string& format = {});
// ZXingReader on many images in one run: for each image, in order, the text of the first symbol
// found (printable ASCII texts only), or nothing.
std::vector<std::optional<std::string>>
readEachWithZXing(const std::vector<std::string>& imagePaths, const std::string& format = {});
// zbarimg, for linear symbols (its text without the closing line break); `options` go to it
// as they are (such as "-Sean5.enable" for the EAN add-ons it leaves out by default).
std::optional<std::string> readWithZBar(const std::string& imagePath,
                                        const std::string& options = {});
// ZXing through its Python binding, made to find an EAN/UPC add-on: the main symbol's digits,
// a space and the add-on's digits; nothing without an add-on.
std::optional<std::string> readWithZXingAddOn(const std::string& imagePath);
// Whether that binding is installed (python3-zxing-cpp, with python3-pil).
bool zxingAddOnReaderAvailable();
// dmtxread, for Data Matrix.
std::optional<std::string> readWithDmtx(const std::string& imagePath);

} // namespace vantu::testing
