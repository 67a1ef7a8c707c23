#pragma once

#include "common/IniFileInterface.h"
#include "common/zSettingsLog.h"
#include "platform/text/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <vector>

// A family's printer settings record as a table of keys: each key with how it is read (and its
// default) and written, through the shared settings object of the model's settings file. The
// keys load in table order and save in the order the family gives. Texts are kept as the
// Windows-1252 bytes the commands are made of: a stored text the code page cannot hold gives
// the default and is logged, as the printer could not be sent it.
namespace vantu::drvengine {

template <class R> class TSettingsKeys {
public:
    using TRead = std::function<void(R&, IIniFile_It&, const QString& Section, const QString& Key)>;
    using TWrite =
        std::function<void(const R&, IIniFile_It&, const QString& Section, const QString& Key)>;

    TSettingsKeys& integer(const char* Key, int32_t R::*Field, int32_t Default) {
        return value(Key, Field, Default);
    }
    // An integer that a command writes in a field of fixed width: a stored value outside
    // Low..High would break the command, so it gives Default and is logged.
    TSettingsKeys& integer(const char* Key, int32_t R::*Field, int32_t Default, int32_t Low,
                           int32_t High) {
        return custom(
            Key,
            [Field, Default, Low, High](R& r, IIniFile_It& ini, const QString& s,
                                        const QString& k) {
                const int32_t value = ini.ReadInteger(s, k, Default);
                r.*Field = value >= Low && value <= High ? value : Default;
                if (r.*Field != value)
                    logDefault(ini, s, k, QString::number(value));
            },
            [Field](const R& r, IIniFile_It& ini, const QString& s, const QString& k) {
                ini.WriteInteger(s, k, r.*Field);
            });
    }
    TSettingsKeys& boolean(const char* Key, bool R::*Field, bool Default) {
        return value(Key, Field, Default);
    }
    TSettingsKeys& text(const char* Key, QByteArray R::*Field, const char* Default) {
        return custom(
            Key,
            [Field, Default](R& r, IIniFile_It& ini, const QString& s, const QString& k) {
                const QString value = ini.ReadString(s, k, QString::fromLatin1(Default));
                r.*Field = fitsCp1252(value) ? toCp1252(value) : QByteArray(Default);
                if (!fitsCp1252(value))
                    logDefault(ini, s, k, value);
            },
            writeText(Field));
    }
    // A text of exactly one character, such as a command prefix: any other length gives Default
    // and is logged.
    TSettingsKeys& character(const char* Key, QByteArray R::*Field, const char* Default) {
        return custom(
            Key,
            [Field, Default](R& r, IIniFile_It& ini, const QString& s, const QString& k) {
                const QString value = ini.ReadString(s, k, QString::fromLatin1(Default));
                const bool taken = value.size() == 1 && fitsCp1252(value);
                r.*Field = taken ? toCp1252(value) : QByteArray(Default);
                if (!taken)
                    logDefault(ini, s, k, value);
            },
            writeText(Field));
    }
    TSettingsKeys& custom(const char* Key, TRead Read, TWrite Write) {
        m_keys.push_back({QString::fromLatin1(Key), std::move(Read), std::move(Write)});
        return *this;
    }

    // Reads every key, in table order, from Section of the settings file. Without the settings
    // server (logged by GetIniFile) the record keeps its values.
    void Load(R& Record, const QString& File, const QString& Section) const {
        const ComPtr<IIniFile_It> ini = GetIniFile(File);
        if (!ini)
            return;
        for (const TKey& key : m_keys)
            key.Read(Record, *ini, Section, key.Name);
    }
    // Writes the keys named in Order, in that order (every key in table order when Order is
    // empty), into the shared settings object; it writes the file itself later.
    void Save(const R& Record, const QString& File, const QString& Section,
              const QStringList& Order = {}) const {
        const ComPtr<IIniFile_It> ini = GetIniFile(File);
        if (!ini)
            return;
        if (Order.isEmpty()) {
            for (const TKey& key : m_keys)
                key.Write(Record, *ini, Section, key.Name);
            return;
        }
        for (const QString& name : Order)
            for (const TKey& key : m_keys)
                if (key.Name == name)
                    key.Write(Record, *ini, Section, key.Name);
    }

    // Notes a stored value the record could not take.
    static void logDefault(IIniFile_It& Ini, const QString& Section, const QString& Key,
                           const QString& Value) {
        LogSettingsError(QStringLiteral("SettingsKeys"), QString(), QStringLiteral("Load"),
                         QStringLiteral("Invalid value \"%1\" of [%2] %3 in %4: default used")
                             .arg(Value, Section, Key, Ini.GetFileName()));
    }

private:
    // An integer or a Boolean of the settings file.
    template <class T> TSettingsKeys& value(const char* Key, T R::*Field, T Default) {
        return custom(
            Key,
            [Field, Default](R& r, IIniFile_It& ini, const QString& s, const QString& k) {
                if constexpr (std::is_same_v<T, bool>)
                    r.*Field = ini.ReadBool(s, k, Default);
                else
                    r.*Field = ini.ReadInteger(s, k, Default);
            },
            [Field](const R& r, IIniFile_It& ini, const QString& s, const QString& k) {
                if constexpr (std::is_same_v<T, bool>)
                    ini.WriteBool(s, k, r.*Field);
                else
                    ini.WriteInteger(s, k, r.*Field);
            });
    }

    struct TKey {
        QString Name;
        TRead Read;
        TWrite Write;
    };
    static TWrite writeText(QByteArray R::*Field) {
        return [Field](const R& r, IIniFile_It& ini, const QString& s, const QString& k) {
            ini.WriteString(s, k, fromCp1252(r.*Field));
        };
    }

    std::vector<TKey> m_keys;
};

} // namespace vantu::drvengine
