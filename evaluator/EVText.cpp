#include "evaluator/EVText.h"

#include "platform/text/Cp1252.h"
#include "platform/text/DelphiFormat.h"

namespace vantu::evaluator {

std::string ToAnsi(const QString& Text) {
    std::string bytes;
    toCp1252(Text, bytes);
    return bytes;
}

QString FromAnsi(const std::string& Text) {
    return fromCp1252(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::string RealText(double Value) {
    return ToAnsi(FloatToStr(Value));
}

std::string UpperAscii(std::string Text) {
    for (char& c : Text)
        c = UpperAscii(c);
    return Text;
}

std::string LowerAscii(std::string Text) {
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

} // namespace vantu::evaluator
