// Every symbology Linearcode draws, beside libzint making the same symbol in the same run.
// Where the program asks for check characters before it asks for the bitmap (Code 11,
// Postnet, Plessey, ITF-14), ours times those calls too.

#include "barcode/benchmarks/ZintComparison.h"
#include "barcode/linear/Linearcode.h"

#include <cstring>

using namespace vantu::barcode::benchmarks;

namespace {

using Bitmap = TMonoBitmap* (*)(const uint8_t*);
using Check = void (*)(const uint8_t*, uint8_t*);

// One bitmap export on the data.
std::function<void(benchmark::State&)> line(Bitmap bitmap, const std::string& data) {
    return [bitmap, data](benchmark::State& state) {
        const std::vector<uint8_t> d = shortString(data);
        timeOurs(
            state, [&] { return bitmap(d.data()); }, FreeMonoBitmap);
    };
}

// Appends a short-string result to a short string.
void append(std::vector<uint8_t>& s, const uint8_t* result) {
    std::memcpy(s.data() + 1 + s[0], result + 1, result[0]);
    s[0] = static_cast<uint8_t>(s[0] + result[0]);
}

// The check exports' characters appended to the data, then the bitmap of the whole.
std::function<void(benchmark::State&)> lineWithChecks(Bitmap bitmap, std::vector<Check> checks,
                                                      const std::string& data) {
    return [bitmap, checks, data](benchmark::State& state) {
        const std::vector<uint8_t> d = shortString(data);
        std::vector<uint8_t> full(256 + 16), result(256);
        timeOurs(
            state,
            [&] {
                std::memcpy(full.data(), d.data(), 256);
                for (Check check : checks) {
                    check(d.data(), result.data());
                    append(full, result.data());
                }
                return bitmap(full.data());
            },
            FreeMonoBitmap);
    };
}

// The GS1 Code 11 double check: C of the data, then K of the data.
std::function<void(benchmark::State&)> code11(const std::string& data) {
    return lineWithChecks(&GetCode11hBitmapLine, {&GetCCheck, &GetKCheck}, data);
}

} // namespace

int main(int argc, char** argv) {
    Comparisons c;
    const std::string typical128 = "SN12345678/LOT-A993";
    c.add("Code128", line(&GetC128hBitmapLine, typical128), {BARCODE_CODE128, typical128});
    for (size_t n : {10, 40, 160}) {
        const std::string data = repeated(typical128 + " ", n);
        c.add("Code128/" + std::to_string(n), line(&GetC128hBitmapLine, data),
              {BARCODE_CODE128, data});
    }
    c.add("Code128WrittenSets", line(&__GetC128hBitmapLine, "^BSN^C12345678^B/LOT-A993"),
          {BARCODE_CODE128, typical128});
    c.add("EAN13", line(&GetEAN13hBitmapLine, "590123412345"), {BARCODE_EANX, "590123412345"});
    c.add("EAN8", line(&GetEAN8hBitmapLine, "9638507"), {BARCODE_EANX, "9638507"});
    c.add("UPCA", line(&GetUPCAhBitmapLine, "03600029145"), {BARCODE_UPCA, "03600029145"});
    c.add("UPCE", line(&GetUPCEhBitmapLine, "425261"), {BARCODE_UPCE, "0425261"});
    c.add("EANAddOn2", line(&GetEAN13_2dhBitmapLine, "12"), {BARCODE_EANX, "12"});
    c.add("EANAddOn5", line(&GetEAN13_5dhBitmapLine, "52495"), {BARCODE_EANX, "52495"});
    c.add("ITF", line(&GetITFhBitmapLine, "12345678901234"), {BARCODE_C25INTER, "12345678901234"});
    c.add("ITF14",
          [](benchmark::State& state) {
              const std::vector<uint8_t> d = shortString("1234567890123");
              std::vector<uint8_t> full(256 + 16), check(256);
              timeOurs(
                  state,
                  [&] {
                      std::memcpy(full.data(), d.data(), 256);
                      GetITF14Check(d.data(), check.data());
                      append(full, check.data());
                      return GetITF14hBitmapLine(full.data(), 300);
                  },
                  FreeMonoBitmap);
          },
          {BARCODE_ITF14, "1234567890123"});
    c.add("2of5", line(&Get2_of_5hBitmapLine, "9876543210"), {BARCODE_C25IND, "9876543210"});
    c.add("Code39", line(&GetC39hBitmapLine, "VANTU-39 LABEL"), {BARCODE_CODE39, "VANTU-39 LABEL"});
    c.add("Code39FullASCII", line(&GetC39_FAhBitmapLine, "Vantu label 39"),
          {BARCODE_EXCODE39, "Vantu label 39"});
    c.add("Code93", line(&GetC93hBitmapLine, "Vantu label 93"), {BARCODE_CODE93, "Vantu label 93"});
    c.add("Codabar", line(&GetNW7hBitmapLine, "A1234567890B"), {BARCODE_CODABAR, "A1234567890B"});
    c.add("MSI", line(&GetMSIhBitmapLine, "80523"), {BARCODE_MSI_PLESSEY, "80523"});
    c.add("Plessey", lineWithChecks(&GetPlesseyhBitmapLine, {&GetPlesseyCheck}, "1234567890"),
          {BARCODE_PLESSEY, "1234567890"});
    c.add("Postnet", lineWithChecks(&GetPostnethBitmapLine, {&GetPostnetCheck}, "555551237"),
          {BARCODE_POSTNET, "555551237"});
    c.add("Code11", code11("123-45"), {BARCODE_CODE11, "123-45"});
    c.add("RSS14", line(&GetCodeRSS14SingleLine, "123456789012"),
          {BARCODE_DBAR_OMN, "123456789012"});
    c.add("RSS14Stacked",
          [](benchmark::State& state) {
              const std::vector<uint8_t> d = shortString("123456789012");
              timeOurs(
                  state, [&] { return GetCodeRSS14StackedLines(d.data(), 1); }, FreeMonoBitmap);
          },
          {BARCODE_DBAR_STK, "123456789012"});
    return c.run(argc, argv);
}
