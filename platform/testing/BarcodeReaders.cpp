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
