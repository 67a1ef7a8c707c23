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

// Eight hexadecimal digits that stay the same from run to run for the same text (FNV-1a over its
// UTF-8 bytes, so names the printer's character set cannot tell apart still differ).
QByteArray nameHash(const QString& Text) {
    uint32_t hash = 2166136261u;
    for (const char c : Text.toUtf8()) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return QByteArray::number(hash, 16).toUpper().rightJustified(8, '0');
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
    const QByteArray part = name.mid(start);
    QByteArray kept;
    for (const char c : part)
        if (isNameCharacter(c))
            kept += c;
    const qsizetype dot = kept.lastIndexOf('.');
    const QByteArray stem = dot < 0 ? kept : kept.left(dot);
    if (kept == part && !stem.isEmpty())
        return kept;
    // "Stock 1" and "Stock1" would share one stored format, and a name of other letters would
    // leave none: the job name's hash keeps them apart.
    return (stem.isEmpty() ? stem : stem + '_') + nameHash(JobName) +
           (dot < 0 ? QByteArray() : kept.mid(dot));
}

QByteArray withExtension(const QByteArray& Name, const char* Extension) {
    const qsizetype dot = Name.lastIndexOf('.');
    return (dot < 0 ? Name : Name.left(dot)) + Extension;
}

} // namespace vantu::zebra
