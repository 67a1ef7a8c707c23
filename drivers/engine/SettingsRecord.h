#pragma once

#include "common/zErrorMg.h"
#include "data/IIniFile_It.h"
#include "platform/text/Cp1252.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

// The printer data of a family as a table of stored values: each row names its key in the
// printer's section "PRINTER #<n>" of the model's settings file, its kind and default, and the
// member of the family's record that holds it. The families load, save and reset their records
// through this table instead of writing one call per key.
namespace vantu::drvengine {

template <class R> struct TSettingKey {
    // A character is stored as a text; its first character is the value.
    using TMember = std::variant<int32_t R::*, bool R::*, QString R::*, char R::*>;
    using TDefault = std::variant<int32_t, bool, const char*, char>;

    const char* Key;
    TMember Member;
    TDefault Default;

    constexpr TSettingKey(const char* K, int32_t R::*M, int32_t D)
        : Key(K), Member(M), Default(D) {}
    constexpr TSettingKey(const char* K, bool R::*M, bool D) : Key(K), Member(M), Default(D) {}
    constexpr TSettingKey(const char* K, QString R::*M, const char* D)
        : Key(K), Member(M), Default(D) {}
    constexpr TSettingKey(const char* K, char R::*M, char D) : Key(K), Member(M), Default(D) {}
};

// The log entry of a stored value that gave way to its default.
inline void logSettingDefault(IIniFile_It& Ini, const QString& Section, const QString& Name,
                              const QString& What, const QString& Used) {
    LogError(QStringLiteral("SettingsRecord"), QStringLiteral("TSettingKey"),
             QStringLiteral("LoadSettingKeys"),
             QStringLiteral("\"%1\" of [%2] in %3 %4; \"%5\" is used.")
                 .arg(Name, Section, Ini.GetFileName(), What, Used),
             nullptr, Continuable);
}

// Every member of the table takes its default.
template <class R>
void ResetSettingKeys(std::type_identity_t<std::span<const TSettingKey<R>>> Keys, R& Record) {
    for (const TSettingKey<R>& key : Keys) {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(Record.*member)>;
                if constexpr (std::is_same_v<T, QString>)
                    Record.*member = QString::fromLatin1(std::get<const char*>(key.Default));
                else
                    Record.*member = std::get<T>(key.Default);
            },
            key.Member);
    }
}

// Reads every key of the section; a missing key gives its default. A character whose stored
// text is empty, and a text or character the printer's code page cannot hold (the commands are
// made of them), keep their default, which is logged.
template <class R>
void LoadSettingKeys(IIniFile_It& Ini, const QString& Section,
                     std::type_identity_t<std::span<const TSettingKey<R>>> Keys, R& Record) {
    for (const TSettingKey<R>& key : Keys) {
        const QString name = QString::fromLatin1(key.Key);
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(Record.*member)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    Record.*member = Ini.ReadInteger(Section, name, std::get<int32_t>(key.Default));
                } else if constexpr (std::is_same_v<T, bool>) {
                    Record.*member = Ini.ReadBool(Section, name, std::get<bool>(key.Default));
                } else if constexpr (std::is_same_v<T, QString>) {
                    const QString fallback =
                        QString::fromLatin1(std::get<const char*>(key.Default));
                    const QString text = Ini.ReadString(Section, name, fallback);
                    Record.*member = fitsCp1252(text) ? text : fallback;
                    if (!fitsCp1252(text))
                        logSettingDefault(Ini, Section, name,
                                          QStringLiteral("holds \"%1\", which the printer's code "
                                                         "page cannot hold")
                                              .arg(text),
                                          fallback);
                } else {
                    const char fallback = std::get<char>(key.Default);
                    const QString text =
                        Ini.ReadString(Section, name, QString(QChar::fromLatin1(fallback)));
                    const QString first = text.left(1);
                    if (text.isEmpty() || !fitsCp1252(first)) {
                        Record.*member = fallback;
                        logSettingDefault(Ini, Section, name,
                                          text.isEmpty()
                                              ? QStringLiteral("is empty")
                                              : QStringLiteral("holds \"%1\", which the printer's "
                                                               "code page cannot hold")
                                                    .arg(text),
                                          QString(QChar::fromLatin1(fallback)));
                    } else {
                        Record.*member = toCp1252(first).at(0);
                    }
                }
            },
            key.Member);
    }
}

// Writes every key of the table, then the file. False when the file could not be written (the
// values stay in the shared settings object; its LastError says why).
template <class R>
bool SaveSettingKeys(IIniFile_It& Ini, const QString& Section,
                     std::type_identity_t<std::span<const TSettingKey<R>>> Keys, const R& Record) {
    for (const TSettingKey<R>& key : Keys) {
        const QString name = QString::fromLatin1(key.Key);
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(Record.*member)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    Ini.WriteInteger(Section, name, Record.*member);
                else if constexpr (std::is_same_v<T, bool>)
                    Ini.WriteBool(Section, name, Record.*member);
                else if constexpr (std::is_same_v<T, QString>)
                    Ini.WriteString(Section, name, Record.*member);
                else
                    Ini.WriteString(Section, name, fromCp1252(QByteArray(1, Record.*member)));
            },
            key.Member);
    }
    return Ini.UpdateFile();
}

} // namespace vantu::drvengine
