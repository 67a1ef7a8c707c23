// An arriving text file decoded after a job's layout. The first bytes choose the layout, the
// terminator, the separator and delimiter and the field map; the rest is the file. Every
// record names a document, a printer and a quantity, and no decoder reads past its line.

#include "fuzz/FuzzSupport.h"
#include "importservice/TFSDecodeFile.h"
#include "importservice/TFSReaderTextFile.h"

#include <cstdlib>

using namespace vantu;
using namespace vantu::importservice;
using namespace vantu::importsetup;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first eight bytes are settings, and the indexes below reach up to data[7]; an input of
    // exactly eight bytes decodes an empty file.
    if (size < 8)
        return 0;
    TTextFileJobs job;
    job.JobType = TJobType(data[0] % 3);
    const char separators[] = {';', ',', '|', '\t'};
    // Bit 2 puts the two-character separator in place of the table's, and bit 3 adds the quote: 9
    // gives "," with quotes, 5 gives "||" without.
    job.Separator = data[1] & 4 ? QStringLiteral("||") : QString(QChar(separators[data[1] % 4]));
    job.Delimiter = data[1] & 8 ? QStringLiteral("\"") : QString();
    // The doubled backslashes keep these as escape texts for SetTerminator, not as control bytes.
    const char* endings[] = {"\\0D+\\0A", "\\0A", "\\0D\\0A\\0D", "\\58\\59\\5A"};
    job.Document->ElType = !(data[2] & 1);
    // F0, F1 and F2 are the names the loop below gives its first three fields. With fewer fields
    // the job refers to a field it lacks: data[3] = 7 makes one field, so F1 and F2 are missing.
    job.Document->DataFieldInfo.Value = QStringLiteral("F0");
    job.Document->NameInfo.Value = QStringLiteral("Fixed.dct");
    job.Document->UseIfBlank = data[2] & 2;
    job.Document->UseRefCode = data[2] & 4;
    job.Document->RefCodes.AddCode(QStringLiteral("A")).Info = {QStringLiteral("A.dct"), true};
    job.Document->DirectoryInfo = {QStringLiteral("C:\\Labels"), bool(data[2] & 8)};
    job.Printer->ElType = !(data[2] & 16);
    job.Printer->DataFieldInfo.Value = QStringLiteral("F1");
    job.Printer->NameInfo.Value = QStringLiteral("P");
    job.Quantity->QtType = !(data[2] & 32);
    job.Quantity->DataFieldInfo.Value = QStringLiteral("F2");
    job.Quantity->ValueInfo.Value = QStringLiteral("1");
    for (int i = 0, n = data[3] % 6; i < n; ++i) {
        TTextFileDataField& field = job.VariableFields->Fields.AddField();
        field.Name = QStringLiteral("F%1").arg(i);
        field.VarLink = field.Name;
        // Type and decimals share a byte: 0x31 gives type 1 and 3 decimals. Length and start are
        // signed, so negative and overlapping fields come up too.
        field.DtType = TDataFieldType(data[4 + i % 4] % 8);
        field.Lenght = int8_t(data[5 + i % 3]);
        field.Dec = data[4 + i % 4] >> 4;
        field.Start = int8_t(data[6]) + i;
        field.Use = true;
    }
    TReaderTextFile reader;
    reader.SetTerminator(QString::fromLatin1(endings[data[7] % 4]));
    reader.Split(fuzz::inputBytes(data + 8, size - 8));
    const auto definition = decodeDataOf(job);
    TFileInfo file{0, QStringLiteral("fuzz.txt"), reader.Lines};
    auto decoder = CreateDecoder(file, *definition);
    decoder->Decode();
    // A record may hold fewer values than the job has fields, but not more; a job without fields
    // allows none.
    for (const TPrintInfo& record : decoder->PrintInfos)
        if (record.Document.isEmpty() || record.Printer.isEmpty() ||
            record.Values.size() > job.VariableFields->Fields.Count())
            std::abort();
    return 0;
}
