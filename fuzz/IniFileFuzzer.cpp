// Settings files in both syntaxes: any file reads, every value of it can be asked for, and the
// text the object writes reads back as the same text, in Windows-1252 or in UTF-8.

#include "fuzz/FuzzSupport.h"
#include "platform/inifile/IniFile.h"

#include <cstdlib>

using vantu::IniFile;
using vantu::IniFlush;
using vantu::IniSyntax;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const IniSyntax syntax = data[0] & 1 ? IniSyntax::Verbatim : IniSyntax::Profile;
    const QString path =
        vantu::fuzz::writeScratch("input.ini", vantu::fuzz::inputBytes(data + 1, size - 1));
    IniFile ini(path, IniFlush::OnUpdateFile, syntax);
    for (const QString& section : ini.ReadSections()) {
        ini.ReadSectionValues(section);
        ini.SectionExists(section);
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, {});
            ini.ReadInteger(section, key, 0);
            ini.ReadFloat(section, key, 0);
            ini.ValueExists(section, key);
        }
    }
    // Now and then a value the code page cannot hold: the file is then written in UTF-8.
    ini.WriteString("Fuzz", "Key",
                    data[0] & 2 ? QString::fromUtf8("Warto\u015b\u0107 \u8ca9\u58f2") : "Value");
    const QString written = ini.text();
    ini.UpdateFile();
    IniFile again(path, IniFlush::OnUpdateFile, syntax);
    if (again.text() != written)
        std::abort(); // the file written does not read back as what was written
    return 0;
}
