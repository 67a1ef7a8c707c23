#include "common/zAppIniFile_Ge.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zSettingsLog.h"
#include "platform/text/DelphiFormat.h"

namespace vantu {

void LogMalformedIniValue(const QString& MethodName, const QString& Section, const QString& Ident,
                          const QString& Text) {
    LogSettingsError(QStringLiteral("zAppIniFile_Ge"), QString(), MethodName,
                     QStringLiteral("Invalid value \"%1\" of [%2] %3 in %4: default used")
                         .arg(Text, Section, Ident, programState().CurrentIniFileName));
}

namespace {

// The server answers Default for a value it cannot read; reading again with Other tells that
// apart from a value that is the default, so a damaged file shows in the log.
template <class T>
T readLoggingMalformed(const QString& MethodName,
                       T (IIniFile_It::*Read)(const QString&, const QString&, T),
                       const QString& Section, const QString& Ident, T Default, T Other) {
    ComPtr<IIniFile_It> ini = currentIniFile();
    if (!ini)
        return Default;
    const T value = (ini.get()->*Read)(Section, Ident, Default);
    if (value == Default && (ini.get()->*Read)(Section, Ident, Other) != value) {
        const QString text = ini->ReadString(Section, Ident, QString());
        if (!text.trimmed().isEmpty())
            LogMalformedIniValue(MethodName, Section, Ident, text);
    }
    return value;
}

} // namespace

bool ReadIniBool(const QString& Section, const QString& Ident, bool Default) {
    return readLoggingMalformed(QStringLiteral("ReadIniBool"), &IIniFile_It::ReadBool, Section,
                                Ident, Default, !Default);
}

int32_t ReadIniInteger(const QString& Section, const QString& Ident, int32_t Default) {
    return readLoggingMalformed(QStringLiteral("ReadIniInteger"), &IIniFile_It::ReadInteger,
                                Section, Ident, Default, ~Default);
}

QString ReadIniString(const QString& Section, const QString& Ident, const QString& Default) {
    ComPtr<IIniFile_It> ini = currentIniFile();
    return ini ? ini->ReadString(Section, Ident, Default) : Default;
}

double ReadIniFloat(const QString& Section, const QString& Ident, double Default,
                    double WhenMalformed) {
    ComPtr<IIniFile_It> ini = currentIniFile();
    if (!ini)
        return Default;
    const QString text = ini->ReadString(Section, Ident, QString());
    if (text.trimmed().isEmpty())
        return Default;
    double value = 0;
    if (TryIniStrToFloat(text, value))
        return value;
    LogMalformedIniValue(QStringLiteral("ReadIniFloat"), Section, Ident, text);
    return WhenMalformed;
}

double ReadIniFloat(const QString& Section, const QString& Ident, double Default) {
    return ReadIniFloat(Section, Ident, Default, Default);
}

void ReadIniSectionValues(const QString& Section, QStringList& Strings) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->ReadSectionValues(Section, Strings);
}

void UpdateIniFile() {
    ComPtr<IIniFile_It> ini = currentIniFile();
    if (ini && !ini->UpdateFile())
        throw EIniFileError(
            SettingsWriteFailure(programState().CurrentIniFileName, ini->LastError()),
            EIniFileError::isWrite);
}

void WriteIniBool(const QString& Section, const QString& Ident, bool Value) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->WriteBool(Section, Ident, Value);
}

void WriteIniInteger(const QString& Section, const QString& Ident, int32_t Value) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->WriteInteger(Section, Ident, Value);
}

void WriteIniString(const QString& Section, const QString& Ident, const QString& Value) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->WriteString(Section, Ident, Value);
}

void WriteIniFloat(const QString& Section, const QString& Ident, double Value) {
    if (ComPtr<IIniFile_It> ini = currentIniFile())
        ini->WriteString(Section, Ident, FloatToIniStr(Value));
}

} // namespace vantu
