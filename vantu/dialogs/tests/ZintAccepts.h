#pragma once

// zint as the judge of composed barcode texts: its own parsers accept the text without an
// error or a warning.
#include "platform/testing/Command.h"

#include <QString>

#include <string>

namespace vantu::dialogs::testing {

inline bool zintAccepts(const std::string& Options, const QString& Text) {
    const std::string out =
        vantu::testing::runCommand("zint --dump " + Options + " -d " +
                                   vantu::testing::shellQuoted(Text.toStdString()) + " 2>&1");
    return !out.empty() && out.find("Error") == std::string::npos &&
           out.find("Warning") == std::string::npos;
}

// A bracketed GS1 text as GS1-128; with NoCheck zint checks the AI structure only (AIs GS1 has
// since withdrawn, like 23n).
inline bool zintAcceptsGS1(const QString& Text, bool NoCheck = false) {
    return zintAccepts(std::string("-b 16 --gs1 --gs1parens ") + (NoCheck ? "--gs1nocheck" : ""),
                       Text);
}

} // namespace vantu::dialogs::testing
