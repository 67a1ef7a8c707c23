#pragma once

#include "platform/error/EVantuError.h"

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace vantu {

// A registry value that is missing or of another type than asked for.
class ERegistryException : public EVantuError {
public:
    explicit ERegistryException(const std::string& message)
        : EVantuError("ERegistryException", message) {}
};

enum class TRegistryRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// The per-user registry of the system, kept in QSettings (organisation "Morvi Systems",
// application "Vantu"). Key paths are written the way the system always wrote them, with
// backslashes; "\Software\Morvi Systems\Vantu" is the root of the QSettings store and the
// keys below it are its groups. Key and value names are matched without regard to case, as
// the registry does. A key exists while it holds a value or a subkey.
// Used for one task, then closed and freed.
class TZRegistry {
public:
    TZRegistry();
    ~TZRegistry();
    TZRegistry(const TZRegistry&) = delete;
    TZRegistry& operator=(const TZRegistry&) = delete;

    TRegistryRoot RootKey = TRegistryRoot::HKEY_CURRENT_USER;

    // A path starting with "\" is taken from the root, any other from the open key.
    // False when the key does not exist and CanCreate is false.
    bool OpenKey(const QString& Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString& Key);
    bool KeyExists(const QString& Key);
    void CloseKey();
    QString CurrentPath() const;

    bool ValueExists(const QString& Name);
    // Both raise ERegistryException when the value is missing or is not of the type asked.
    int32_t ReadInteger(const QString& Name);
    QString ReadString(const QString& Name);
    bool ReadBool(const QString& Name) { return ReadInteger(Name) != 0; }
    void WriteInteger(const QString& Name, int32_t Value);
    void WriteString(const QString& Name, const QString& Value);
    void WriteBool(const QString& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
    bool DeleteValue(const QString& Name);
    bool DeleteKey(const QString& Key);
    QStringList GetValueNames();
    QStringList GetKeyNames();

private:
    QSettings& store() const;
    // The QSettings group of a key path, spelled as stored where the key exists already.
    QString resolve(const QString& Key) const;
    QString valueKey(const QString& Name);
    bool groupExists(const QString& group);

    // Opened on first use, for the root asked for then.
    mutable std::unique_ptr<QSettings> m_store;
    mutable TRegistryRoot m_storeRoot = TRegistryRoot::HKEY_CURRENT_USER;
    QString m_current; // the open key as a QSettings group; empty = the root
    bool m_open = false;
};

} // namespace vantu
