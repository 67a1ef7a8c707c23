#include "drivers/zebra/ZplFieldData.h"

#include "platform/text/Cp1252.h"

namespace vantu::zebra {

namespace {

constexpr char HexIndicator = '_';

bool acts(char C, char FormatPrefix, char ControlPrefix) {
    return C == '^' || C == '~' || C == FormatPrefix || C == ControlPrefix;
}

bool isNameCharacter(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' ||
           C == '.';
}

} // namespace

TZplData zplData(const QByteArray& Data, char FormatPrefix, char ControlPrefix) {
    bool hex = false;
    for (char c : Data)
        if (acts(c, FormatPrefix, ControlPrefix)) {
            hex = true;
            break;
        }
    if (!hex)
        return {false, Data};
    static constexpr char Digits[] = "0123456789ABCDEF";
    QByteArray text;
    text.reserve(Data.size() * 3);
    for (char c : Data) {
        if (c == HexIndicator || acts(c, FormatPrefix, ControlPrefix)) {
            const auto byte = static_cast<uint8_t>(c);
            text += HexIndicator;
            text += Digits[byte >> 4];
            text += Digits[byte & 0x0F];
        } else {
            text += c;
        }
    }
    return {true, text};
}

QByteArray dataCommand(const QByteArray& Prefix, const char* Command, const TZplData& Data) {
    QByteArray out;
    if (Data.Hex)
        out += Prefix + "FH";
    return out + Prefix + Command + Data.Text;
}

QByteArray storedName(const QString& JobName) {
    const QByteArray name = toCp1252(JobName);
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == '/' || name[i] == '\\' || name[i] == ':')
            start = i + 1;
    QByteArray kept;
    for (qsizetype i = start; i < name.size(); ++i)
        if (isNameCharacter(name[i]))
            kept += name[i];
    return kept;
}

QByteArray withExtension(const QByteArray& Name, const char* Extension) {
    const qsizetype dot = Name.lastIndexOf('.');
    return (dot < 0 ? Name : Name.left(dot)) + Extension;
}

} // namespace vantu::zebra
