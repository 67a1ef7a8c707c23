#include "platform/testing/BarcodeReaders.h"

#include "platform/testing/Command.h"

#include <cctype>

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

} // namespace

std::optional<std::string> readWithZXing(const std::string& imagePath, const std::string& format,
                                         bool pure) {
    const std::string out =
        runCommand("ZXingReader" + (format.empty() ? "" : " -format " + shellQuoted(format)) +
                   (pure ? " -ispure " : " ") + shellQuoted(imagePath) + " 2>/dev/null");
    // The decoded bytes stand in hexadecimal on the line "Bytes: ..." of the first result.
    size_t at = out.rfind("Bytes:", 0) == 0 ? 0 : out.find("\nBytes:");
    if (at == std::string::npos)
        return std::nullopt;
    if (at != 0)
        ++at;
    const size_t end = out.find('\n', at);
    return unhex(out.substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6));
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
