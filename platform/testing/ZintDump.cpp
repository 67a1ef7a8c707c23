#include "platform/testing/ZintDump.h"

#include "platform/testing/Command.h"

#include <cctype>

namespace vantu::testing {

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

} // namespace vantu::testing
