#include "data/dialogs/DConstantCore.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zUtils.h"
#include "data/DDataIniFile.h"
#include "data/DIniFileAccess.h"
#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"

#include <QStringList>

namespace vantu::data {

namespace {

QString tr(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

void warn(const char* Text) {
    messages().messageBox(tr(Text), tr("Warning"), mtWarning, mbOK);
}

bool validNameChar(QChar Ch) {
    return (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z') || (Ch >= u'0' && Ch <= u'9');
}

} // namespace

TConstantCore::TConstantCore(uint8_t Kind, const QString& Value, const QString& Name,
                             const QString& OwnName)
    : Value(Value), m_kind(Kind), m_ownName(OwnName) {
    this->Name = ExistName(Name) ? DefaultName() : Name;
}

QString TConstantCore::Caption() const {
    return m_kind == ckNumeric ? tr("Numeric Constant") : tr("Text Constant");
}

bool TConstantCore::ExistName(const QString& Name) const {
    if (Name.isEmpty())
        return true;
    if (!m_ownName.isEmpty() && Name.compare(m_ownName, Qt::CaseInsensitive) == 0)
        return false;
    QStringList names;
    ReadConstants(TextConstantSection, names);
    ReadConstants(NumericConstantSection, names);
    return names.contains(Name, Qt::CaseInsensitive);
}

QString TConstantCore::DefaultName() const {
    const QString base = m_kind == ckNumeric ? QStringLiteral("$Numeric") : QStringLiteral("$Text");
    for (int n = 1;; ++n) {
        const QString name = base + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
        if (!ExistName(name))
            return name;
    }
}

bool TConstantCore::Ok() {
    bool ok = true;
    Focus.clear();
    double number = 0;
    if (m_kind == ckNumeric && !TryStrToFloat(Value, number)) {
        warn("The value must be a real");
        Focus = QStringLiteral("edValue");
        ok = false;
    }
    if (!Name.startsWith(u'$'))
        Name.prepend(u'$');
    for (qsizetype i = 1; i < Name.size(); ++i) {
        if (validNameChar(Name[i]))
            continue;
        warn("Name is not Valid. Valid characters are : A..Z, a..z, 0..9");
        Focus = QStringLiteral("edName");
        ok = false;
        break;
    }
    if (ExistName(Name)) {
        warn("Name already exists !");
        Focus = QStringLiteral("edName");
        ok = false;
    }
    return ok;
}

bool StoreConstant(uint8_t Kind, const QString& OldName, const QString& Name,
                   const QString& Value) {
    const QString section = Kind == ckNumeric ? NumericConstantSection : TextConstantSection;
    try {
        programState().CurrentIniFileName = dataIniFileName();
        TDataIniChange change({section});
        if (Kind == ckNumeric) {
            double number = 0;
            if (!TryStrToFloat(Value, number))
                number = 0;
            WriteIniFloat(section, Name, number);
        } else {
            WriteIniString(section, Name, Value);
        }
        if (!OldName.isEmpty() && OldName.compare(Name, Qt::CaseInsensitive) != 0)
            DeleteIniKey(section, OldName);
        change.Commit();
        return true;
    } catch (const EVantuError& Error) {
        messages().messageBox(TranslateText(QString::fromUtf8(Error.what())), tr("Error"), mtError,
                              mbOK);
        return false;
    }
}

} // namespace vantu::data
