#include "tablestore/STNTT.h"

#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniFile.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STModelObject.h"

namespace vantu::tablestore {

QString StoredSectionName(const QString& Section) {
    // "%" goes by its code too, so that no name reads like the stored form of another.
    QString stored = QString(Section)
                         .replace(QLatin1Char('%'), QLatin1String("%25"))
                         .replace(QLatin1Char(']'), QLatin1String("%5D"));
    // The readers trim a section's name: a blank at its start is written by its code ("%20").
    if (!stored.isEmpty() && stored.front().isSpace())
        stored.replace(0, 1,
                       QLatin1Char('%') + QString::number(stored.front().unicode(), 16)
                                              .toUpper()
                                              .rightJustified(2, QLatin1Char('0')));
    return stored;
}

QString StoredValue(const QString& Value) {
    const bool quoted = Value.size() >= 2 &&
                        (Value.front() == QLatin1Char('"') || Value.front() == QLatin1Char('\'')) &&
                        Value.back() == Value.front();
    if (!quoted && Value.trimmed().size() == Value.size())
        return Value;
    return QLatin1Char('"') + Value + QLatin1Char('"');
}

bool TNTT::WriteSection(IniFile& File, TModelObject& Definition, const QString& Section) {
    TListVariant list(1);
    Definition.WriteDescription(list);
    try {
        QString section = Section;
        if (section.isEmpty()) {
            QString name;
            QString type;
            list.Get(QStringLiteral("Name"), name);
            list.Get(QStringLiteral("Type"), type);
            section = name + QLatin1Char('_') + type;
        }
        section = StoredSectionName(section);
        for (std::int32_t i = 1; i <= list.Count(); ++i)
            File.WriteString(section, list.Names(i), StoredValue(list.Values(i)));
        return true;
    } catch (const EVantuError&) {
        return false;
    }
}

std::unique_ptr<TListVariant> TNTT::ReadSection(IniFile& File, TModelObject& Definition,
                                                const QString& Section) {
    try {
        // files written before the names were stored so hold the plain one
        QString section = StoredSectionName(Section);
        QStringList keys = File.ReadSection(section);
        if (keys.isEmpty() && section != Section) {
            section = Section;
            keys = File.ReadSection(section);
        }
        if (keys.isEmpty())
            return nullptr;
        auto list = std::make_unique<TListVariant>(static_cast<std::int32_t>(keys.size()));
        for (const QString& key : keys)
            list->Put(key, File.ReadString(section, key, QString()));
        Definition.ReadDescription(*list);
        return list;
    } catch (const EVantuError&) {
        try {
            BeepMessageDlg(
                Format(TranslateText(QStringLiteral("File of database model not found : %s")),
                       File.FileName()),
                mtWarning);
        } catch (const EVantuError&) {
        }
        return nullptr;
    }
}

} // namespace vantu::tablestore
