/*
 * Reads and changes settings files with programs other than ours, so that tests can compare the
 * results. configparserLines goes through a shell and has to quote its arguments; the crudini
 * functions pass theirs as a list.
 */
#include "platform/testing/IniPeer.h"

#include "platform/testing/Command.h"
#include "platform/testing/Program.h"

namespace vantu::testing {

// Python's error output is joined in, so a failed read comes back as the lines of its traceback
// and not as an empty list. Keys of a DEFAULT section appear under each other section.
QStringList configparserLines(const QString& Path) {
    const std::string program =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
        "c.optionxform=str\n"
        "utf8=open(sys.argv[1],'rb').read(3)==b'\\xef\\xbb\\xbf'\n"
        "c.read(sys.argv[1],encoding='utf-8-sig' if utf8 else 'cp1252')\n"
        "for s in c.sections():\n"
        "  for k,v in c[s].items():\n"
        "    sys.stdout.buffer.write((s+'|'+k+'='+v+'\\n').encode('utf-8'))\n";
    return QString::fromStdString(runCommand("/usr/bin/python3 -c " + shellQuoted(program) + " " +
                                             shellQuoted(Path.toStdString()) + " 2>&1"))
        .split('\n', Qt::SkipEmptyParts);
}

QString crudiniGet(const QString& Path, const QString& Section, const QString& Key) {
    const ProgramRun run = runProgram(QStringLiteral("crudini"), {"--get", Path, Section, Key});
    // Trimming takes off the newline crudini prints, and with it spaces around the value.
    return run.exitCode == 0 ? QString::fromLocal8Bit(run.out).trimmed() : QString();
}

bool crudiniSet(const QString& Path, const QString& Section, const QString& Key,
                const QString& Value) {
    return runProgram(QStringLiteral("crudini"),
                      {"--set", "--ini-options=nospace", Path, Section, Key, Value})
               .exitCode == 0;
}

} // namespace vantu::testing
