#pragma once

// The section "Historic parameters" of a settings file as Python's configparser reads it.
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"

#include <QString>

namespace vantu::chronicle::testing {

// "key=value" pairs in file order, joined by ";"; "-" without the section; empty without
// python3.
inline QString historicSection(const QString& Ini) {
    if (!vantu::testing::peerReady("/usr/bin/python3"))
        return {};
    const auto run = vantu::testing::runProgram(
        "/usr/bin/python3",
        {"-c",
         "import configparser,sys\nc=configparser.ConfigParser()\nc.optionxform=str\n"
         "c.read(sys.argv[1])\ns='Historic parameters'\n"
         "print(';'.join(k+'='+v for k,v in c[s].items()) if c.has_section(s) else '-')",
         Ini});
    return QString::fromUtf8(run.out).trimmed();
}

} // namespace vantu::chronicle::testing
