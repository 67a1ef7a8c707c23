#include "platform/testing/BarcodeReaders.h"

#include "platform/testing/Command.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace vantu::testing {

namespace {

// "41 42 31" as the bytes "AB1".
std::string unhex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size();) {
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// What ZXingReader writes of an image; options are its own ("-ispure").
std::string zxingOutput(const std::string& imagePath, const std::string& format,
                        const std::string& options) {
    return runCommand("ZXingReader" + (format.empty() ? "" : " -format " + shellQuoted(format)) +
                      " " + options + " " + shellQuoted(imagePath) + " 2>/dev/null");
}

// The rest of the first result's line that starts with key ("Bytes:"); nothing without one.
std::optional<std::string> firstLine(const std::string& out, const std::string& key) {
    size_t at = out.rfind(key, 0) == 0 ? 0 : out.find("\n" + key);
    if (at == std::string::npos)
        return std::nullopt;
    if (at != 0)
        ++at;
    const size_t end = out.find('\n', at);
    return out.substr(at + key.size(),
                      end == std::string::npos ? std::string::npos : end - at - key.size());
}

} // namespace

std::optional<std::string> readWithZXing(const std::string& imagePath, const std::string& format,
                                         bool pure) {
    // The decoded bytes stand in hexadecimal on the line "Bytes: ..." of the first result.
    const std::optional<std::string> bytes =
        firstLine(zxingOutput(imagePath, format, pure ? "-ispure" : ""), "Bytes:");
    if (!bytes)
        return std::nullopt;
    return unhex(*bytes);
}

std::optional<TZXingSymbol> findWithZXing(const std::string& imagePath, const std::string& format) {
    // Searched at the picture's own scale: the corners are its pixels. (Where it also searches
    // a smaller copy, ZXingReader 1.4 stops on an assertion for some pictures of one symbol.)
    const std::string out = zxingOutput(imagePath, format, "-noscale");
    const std::optional<std::string> bytes = firstLine(out, "Bytes:");
    // "Position:   83x63 272x63 272x218 83x218": the corners of the outline.
    const std::optional<std::string> position = firstLine(out, "Position:");
    if (!bytes || !position)
        return std::nullopt;
    std::istringstream corners(*position);
    int left = 0, right = 0;
    bool first = true;
    for (std::string corner; corners >> corner;) {
        const int x = std::atoi(corner.c_str());
        left = first ? x : std::min(left, x);
        right = first ? x : std::max(right, x);
        first = false;
    }
    if (first)
        return std::nullopt;
    // The corners stand on the first and the last pixel the outline holds.
    return TZXingSymbol{unhex(*bytes), right - left + 1};
}

std::vector<std::optional<std::string>>
readEachWithZXing(const std::vector<std::string>& imagePaths, const std::string& format) {
    std::string command =
        "ZXingReader -1" + (format.empty() ? "" : " -format " + shellQuoted(format));
    for (const std::string& path : imagePaths)
        command += " " + shellQuoted(path);
    const std::string out = runCommand(command + " 2>/dev/null");
    // One line per symbol: the file, the symbology and the quoted text, or "None".
    std::vector<std::optional<std::string>> texts(imagePaths.size());
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos)
            end = out.size();
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        for (size_t i = 0; i < imagePaths.size(); ++i) {
            const std::string& path = imagePaths[i];
            if (texts[i] || line.compare(0, path.size() + 1, path + " ") != 0)
                continue;
            const size_t open = line.find('"', path.size());
            const size_t close = line.rfind('"');
            if (open != std::string::npos && close > open)
                texts[i] = line.substr(open + 1, close - open - 1);
            break;
        }
    }
    return texts;
}

std::optional<std::string> readWithZBar(const std::string& imagePath, const std::string& options) {
    std::string out =
        runCommand("zbarimg -q --raw " + options + " " + shellQuoted(imagePath) + " 2>/dev/null");
    if (out.empty())
        return std::nullopt;
    if (out.back() == '\n')
        out.pop_back();
    return out;
}

std::optional<std::string> readWithZXingAddOn(const std::string& imagePath) {
    static const std::string script =
        "import sys, zxingcpp\n"
        "from PIL import Image\n"
        "found = zxingcpp.read_barcodes(Image.open(sys.argv[1]),\n"
        "                               ean_add_on_symbol=zxingcpp.EanAddOnSymbol.Require)\n"
        "print(found[0].text if found else '', end='')\n";
    const std::string out = runCommand("/usr/bin/python3 -c " + shellQuoted(script) + " " +
                                       shellQuoted(imagePath) + " 2>/dev/null");
    if (out.empty())
        return std::nullopt;
    return out;
}

bool zxingAddOnReaderAvailable() {
    return runCommand("/usr/bin/python3 -c 'import zxingcpp, PIL; print(1)' 2>/dev/null") == "1\n";
}

std::optional<std::string> readWithDmtx(const std::string& imagePath) {
    const std::string out =
        runCommand("dmtxread -N1 -m 2000 " + shellQuoted(imagePath) + " 2>/dev/null");
    if (out.empty())
        return std::nullopt;
    return out;
}

} // namespace vantu::testing
