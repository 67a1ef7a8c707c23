// A document's format stored in a label format library, as a print does when the library lacks
// it: any library, any name. The name is refused, or the library read again finds it; no other
// section of the library changes.
//
// Input: one byte whose low two bits choose the format kind, one byte of name length, the name
// in UTF-8 (line breaks and characters outside Windows-1252 included), then the library file.

#include "common/IniFileInterface.h"
#include "common/zFormatData.h"
#include "format/OFileFormat.h"
#include "fuzz/FuzzSupport.h"

#include <QList>
#include <QPair>

#include <cstdlib>

using namespace vantu;
using namespace vantu::format;

namespace {

using TSnapshot = QList<QPair<QString, QStringList>>;

// Every section with its lines, as the shared in-memory copy holds them.
TSnapshot snapshot(IIniFile_It& Ini) {
    QStringList sections;
    Ini.ReadSections(sections);
    TSnapshot all;
    for (const QString& section : sections) {
        QStringList lines;
        Ini.ReadSectionValues(section, lines);
        all.append({section, lines});
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    // The settings-file server the library is read through lives in the Data library.
    vantu::fuzz::loadProgramLibrary("Data.so");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 64 * 1024)
        return 0;
    const uint8_t kind = static_cast<uint8_t>(1 + (data[0] & 3));
    const size_t length = std::min<size_t>(data[1], size - 2);
    const QString name =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(length));
    const QString path = vantu::fuzz::writeScratch(
        "Labels.fmt", vantu::fuzz::inputBytes(data + 2 + length, size - 2 - length));
    const ComPtr<IIniFile_It> ini = GetIniFile(path);
    if (!ini)
        std::abort();
    ini->Reload(); // the server keeps its copy of the file from the run before
    TFileFormat library(path, false);
    const TSnapshot before = snapshot(*ini);

    TFormatData record;
    record.FormatType = kind;
    record.FormatName = name;
    record.LabWidth = 500;
    bool refused = false;
    try {
        library.AddFormatData(record);
    } catch (const EFormatError&) {
        refused = true;
    }
    const TSnapshot after = snapshot(*ini);
    if (refused) {
        // Only a name the file cannot keep is refused, and then nothing changes.
        if (FormatNameFits(name) || after != before)
            std::abort();
        return 0;
    }
    if (after == before) {
        // Nothing added: no name, or a format of that name was there already.
        if (!name.isEmpty() && library.GetFormatType(name) == 0)
            std::abort();
        return 0;
    }
    // One new section after the others, which are as they were; read again from the file,
    // the library is what was written and finds the name.
    if (after.size() != before.size() + 1 || after.mid(0, before.size()) != before)
        std::abort();
    ini->Reload();
    if (snapshot(*ini) != after || library.GetFormatType(name) != kind)
        std::abort();
    return 0;
}
