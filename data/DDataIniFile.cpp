#include "data/DDataIniFile.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "data/DIniFileAccess.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"

namespace vantu::data {

namespace {

void useDataIni() {
    programState().CurrentIniFileName = dataIniFileName();
}

} // namespace

QString dataIniFileName() {
    return dataPath(QStringLiteral("Data.ini"));
}

void ReadConstants(const QString& Section, QStringList& Names, QStringList* Values) {
    useDataIni();
    QStringList keys;
    ReadIniSection(Section, keys);
    Names.append(keys);
    if (Values == nullptr)
        return;
    for (const QString& key : keys) {
        const QString text = ReadIniString(Section, key, QString());
        if (Section != NumericConstantSection) {
            Values->append(text);
            continue;
        }
        double number = 0;
        Values->append(TryIniStrToFloat(text, number) ? FloatToStr(number) : QString());
    }
}

QString ReadTextConstant(const QString& Name) {
    useDataIni();
    return ReadIniString(TextConstantSection, Name, QStringLiteral(" "));
}

double ReadNumericConstant(const QString& Name) {
    useDataIni();
    return ReadIniFloat(NumericConstantSection, Name, 0.0);
}

bool ConstantExists(const QString& Name, const QString& Section) {
    useDataIni();
    QStringList keys;
    ReadIniSection(Section, keys);
    return !keys.isEmpty() && !ReadIniString(Section, Name, QString()).isEmpty();
}

void WriteNumericConstant(const QString& Name, double Value) {
    useDataIni();
    WriteIniFloat(NumericConstantSection, Name, Value);
    UpdateIniFile();
}

void WriteTextConstant(const QString& Name, const QString& Text) {
    useDataIni();
    WriteIniString(TextConstantSection, Name, Text);
    UpdateIniFile();
}

void DeleteConstant(const QString& Name, const QString& Section) {
    useDataIni();
    const ComPtr<IIniFile_It> ini = GetIniFile(dataIniFileName());
    if (!ini)
        return;
    ini->DeleteKey(Section, Name);
    ini->UpdateFile();
}

} // namespace vantu::data
