#include "common/zRegistry.h"

#include <QSettings>

namespace vantu {

namespace {

const QStringList& productKey() {
    static const QStringList key{QStringLiteral("Software"), QStringLiteral("Morvi Systems"),
                                 QStringLiteral("Vantu")};
    return key;
}

QStringList splitKey(const QString& key) {
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString matchIgnoringCase(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

} // namespace

TZRegistry::TZRegistry() = default;

TZRegistry::~TZRegistry() {
    if (m_store)
        m_store->sync();
}

QSettings& TZRegistry::store() const {
    if (!m_store || m_storeRoot != RootKey) {
        if (m_store)
            m_store->sync();
        m_storeRoot = RootKey;
        m_store = std::make_unique<QSettings>(
            RootKey == TRegistryRoot::HKEY_CURRENT_USER ? QSettings::UserScope
                                                        : QSettings::SystemScope,
            QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
    }
    return *m_store;
}

QString TZRegistry::resolve(const QString& Key) const {
    QStringList parts = splitKey(Key);
    QStringList path;
    if (Key.startsWith(QLatin1Char('\\'))) {
        // The product's own key is the root of the store.
        const QStringList& product = productKey();
        bool underProduct = parts.size() >= product.size();
        for (int i = 0; underProduct && i < product.size(); ++i)
            underProduct = parts[i].compare(product[i], Qt::CaseInsensitive) == 0;
        if (underProduct)
            parts = parts.mid(product.size());
    } else if (!m_current.isEmpty()) {
        path = m_current.split(QLatin1Char('/'));
    }
    QSettings& s = store();
    for (const QString& part : parts) {
        s.beginGroup(path.join(QLatin1Char('/')));
        const QStringList children = s.childGroups();
        s.endGroup();
        path << matchIgnoringCase(children, part);
    }
    return path.join(QLatin1Char('/'));
}

bool TZRegistry::groupExists(const QString& group) {
    if (group.isEmpty())
        return true;
    QSettings& s = store();
    s.beginGroup(group);
    const bool exists = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    s.endGroup();
    return exists;
}

bool TZRegistry::OpenKey(const QString& Key, bool CanCreate) {
    const QString group = resolve(Key);
    // A created key is kept as soon as a value is written into it.
    if (!CanCreate && !groupExists(group))
        return false;
    m_current = group;
    m_open = true;
    return true;
}

bool TZRegistry::OpenKeyReadOnly(const QString& Key) {
    return OpenKey(Key, false);
}

bool TZRegistry::KeyExists(const QString& Key) {
    return groupExists(resolve(Key));
}

void TZRegistry::CloseKey() {
    if (m_store)
        m_store->sync();
    m_current.clear();
    m_open = false;
}

QString TZRegistry::CurrentPath() const {
    QString path = m_current;
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString TZRegistry::valueKey(const QString& Name) {
    QSettings& s = store();
    s.beginGroup(m_current);
    const QString name = matchIgnoringCase(s.childKeys(), Name);
    s.endGroup();
    return m_current.isEmpty() ? name : m_current + QLatin1Char('/') + name;
}

bool TZRegistry::ValueExists(const QString& Name) {
    return store().contains(valueKey(Name));
}

int32_t TZRegistry::ReadInteger(const QString& Name) {
    const QString key = valueKey(Name);
    if (!store().contains(key))
        throw ERegistryException("Invalid data type for '" + Name.toStdString() + "'");
    bool ok = false;
    const int32_t value = store().value(key).toString().trimmed().toInt(&ok);
    if (!ok)
        throw ERegistryException("Invalid data type for '" + Name.toStdString() + "'");
    return value;
}

QString TZRegistry::ReadString(const QString& Name) {
    const QString key = valueKey(Name);
    if (!store().contains(key))
        throw ERegistryException("Invalid data type for '" + Name.toStdString() + "'");
    return store().value(key).toString();
}

void TZRegistry::WriteInteger(const QString& Name, int32_t Value) {
    store().setValue(valueKey(Name), Value);
}

void TZRegistry::WriteString(const QString& Name, const QString& Value) {
    store().setValue(valueKey(Name), Value);
}

bool TZRegistry::DeleteValue(const QString& Name) {
    const QString key = valueKey(Name);
    if (!store().contains(key))
        return false;
    store().remove(key);
    return true;
}

bool TZRegistry::DeleteKey(const QString& Key) {
    const QString group = resolve(Key);
    if (group.isEmpty() || !groupExists(group))
        return false;
    store().remove(group);
    return true;
}

QStringList TZRegistry::GetValueNames() {
    QSettings& s = store();
    s.beginGroup(m_current);
    QStringList names = s.childKeys();
    s.endGroup();
    return names;
}

QStringList TZRegistry::GetKeyNames() {
    QSettings& s = store();
    s.beginGroup(m_current);
    QStringList names = s.childGroups();
    s.endGroup();
    return names;
}

} // namespace vantu
