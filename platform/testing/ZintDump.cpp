#include "platform/testing/ZintDump.h"

#include "platform/testing/Command.h"

#include <algorithm>
#include <cctype>

namespace vantu::testing {

namespace {

std::string unescapeXml(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const size_t end = s.find(';', i);
            const std::string entity = s.substr(i + 1, end - i - 1);
            out += entity == "amp" ? "&" : entity == "lt" ? "<" : entity == "gt" ? ">" : "\"";
            i = end;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

std::vector<std::string> zintDumpRows(const std::string& arguments) {
    const std::string out = runCommand("zint --dump " + arguments + " 2>/dev/null");
    std::vector<std::string> rows;
    std::string row;
    for (char c : out) {
        if (c == '\n') {
            if (!row.empty())
                rows.push_back(row);
            row.clear();
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            const int v = std::stoi(std::string(1, c), nullptr, 16);
            for (int bit = 3; bit >= 0; --bit)
                row += (v >> bit) & 1 ? '1' : '0';
        }
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

std::vector<std::string> zintRows(const std::string& symbology, const std::string& data,
                                  const std::string& options) {
    return zintDumpRows("-b " + symbology + " " + options + " -d " + shellQuoted(data));
}

std::string zintText(const std::string& symbology, const std::string& data,
                     const std::string& options) {
    const std::string svg = runCommand("zint --filetype=svg --direct -b " + symbology + " " +
                                       options + " -d " + shellQuoted(data) + " 2>/dev/null");
    std::string result;
    size_t p = 0;
    while ((p = svg.find("<text", p)) != std::string::npos) {
        const size_t open = svg.find('>', p);
        const size_t close = svg.find("</text>", open);
        std::string t = svg.substr(open + 1, close - open - 1);
        const size_t first = t.find_first_not_of(" \r\n\t");
        const size_t last = t.find_last_not_of(" \r\n\t");
        result += first == std::string::npos ? "" : unescapeXml(t.substr(first, last - first + 1));
        p = close;
    }
    return result;
}

int rowWidth(const std::string& row) {
    const size_t last = row.find_last_of('1');
    return last == std::string::npos ? 0 : static_cast<int>(last + 1);
}

std::string narrowWide(const std::string& row) {
    const size_t first = row.find('1');
    const size_t last = row.find_last_of('1');
    if (first == std::string::npos)
        return {};
    std::vector<int> runs;
    char current = row[first];
    int count = 0;
    for (size_t i = first; i <= last; ++i) {
        if (row[i] == current) {
            ++count;
        } else {
            runs.push_back(count);
            current = row[i];
            count = 1;
        }
    }
    runs.push_back(count);
    const int narrow = *std::min_element(runs.begin(), runs.end());
    std::string out;
    for (int r : runs)
        out += r > narrow ? 'W' : 'N';
    return out;
}

} // namespace vantu::testing
