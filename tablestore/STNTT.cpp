/*
 * Carries a definition to and from one section of an ini file, with a TListVariant between the
 * two. On writing, the definition fills the list and each entry becomes a coded key; on reading,
 * the keys are decoded into a list from which the definition takes its fields.
 */
#include "tablestore/STNTT.h"

#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniFile.h"
#include "platform/text/DelphiFormat.h"
#include "platform/text/PercentCode.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STModelObject.h"

namespace vantu::tablestore {

// A "]" would close the section header early and a line break would split it, so Rate]1 is stored
// as Rate%5D1.
QString StoredSectionName(const QString& Section) {
    // "%" goes by its code too, so that no name reads like the stored form of another.
    QString stored = PercentCoded(Section, u"]\r\n");
    // The readers trim a section's name: a blank at its start is written by its code ("%20").
    if (!stored.isEmpty() && stored.front().isSpace())
        stored.replace(0, 1, PercentCoded(stored.left(1), stored.left(1)));
    return stored;
}

QString StoredValue(const QString& Value) {
    const QString text = IniCodedValue(Value);
    // Text with quotes of its own at both ends, or blanks at an end, gets an outer pair that keeps
    // them inside: "a" becomes ""a"". A lone quote mark is too short to count as a pair.
    const bool quoted = text.size() >= 2 &&
                        (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\'')) &&
                        text.back() == text.front();
    if (!quoted && text.trimmed().size() == text.size())
        return text;
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool TNTT::WriteSection(IniFile& File, TModelObject& Definition, const QString& Section) {
    TListVariant list(1);
    Definition.WriteDescription(list);
    try {
        QString section = Section;
        // Without a given section the name comes from the definition's own entries: Name City and
        // Type X make City_X.
        if (section.isEmpty()) {
            QString name;
            QString type;
            list.Get(QStringLiteral("Name"), name);
            list.Get(QStringLiteral("Type"), type);
            section = name + QLatin1Char('_') + type;
        }
        section = StoredSectionName(section);
        // List entries count from 1. Keys written before a failure are not taken back here.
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
        // The second look is worth making only when coding changed the name. section is switched
        // too, as the values below must come from the section that had the keys.
        if (keys.isEmpty() && section != Section) {
            section = Section;
            keys = File.ReadSection(section);
        }
        if (keys.isEmpty())
            return nullptr;
        auto list = std::make_unique<TListVariant>(static_cast<std::int32_t>(keys.size()));
        for (const QString& key : keys)
            list->Put(key, IniValueOfCoded(File.ReadString(section, key, QString())));
        // The definition is filled only now, so a missing or empty section leaves it untouched.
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
