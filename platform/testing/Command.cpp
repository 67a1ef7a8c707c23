#include "platform/testing/Command.h"

#include <cstdio>

namespace vantu::testing {

std::string runCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool programAvailable(const std::string& program) {
    return !runCommand("command -v " + shellQuoted(program) + " 2>/dev/null").empty();
}

} // namespace vantu::testing
