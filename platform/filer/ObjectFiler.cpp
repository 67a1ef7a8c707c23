#include "platform/filer/ObjectFiler.h"

#include "platform/filer/IdentTables.h"
#include "platform/text/Cp1252.h"

#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>

namespace vantu::filer {

namespace {

struct TObjectClass {
    const QMetaObject* Meta;
    TObjectFactory Factory;
};

struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

// The registered Qt classes (user-interface thread only).
std::map<QString, TObjectClass, CaseInsensitiveLess>& objectClasses() {
    static std::map<QString, TObjectClass, CaseInsensitiveLess> classes;
    return classes;
}

const TObjectClass* findObjectClass(const QString& name) {
    auto it = objectClasses().find(name);
    return it == objectClasses().end() ? nullptr : &it->second;
}

[[noreturn]] void readError(const QString& message) {
    throw EReadError(message.toStdString());
}

bool isPublished(const QMetaProperty& prop) {
    const char* name = prop.name();
    return name[0] >= 'A' && name[0] <= 'Z' && prop.isReadable();
}

// Listed under kNoDefault by the class or one of its bases; an empty text or list stays out.
bool hasNoDefault(const QMetaObject& meta, const QMetaProperty& prop, const QVariant& value) {
    const int type = prop.metaType().id();
    if ((type == QMetaType::QString && value.toString().isEmpty()) ||
        (type == QMetaType::QStringList && value.toStringList().isEmpty()))
        return false;
    const QLatin1String name(prop.name());
    for (int i = 0; i < meta.classInfoCount(); ++i) {
        const QMetaClassInfo info = meta.classInfo(i);
        if (qstrcmp(info.name(), kNoDefault) != 0)
            continue;
        for (const QByteArray& listed : QByteArray(info.value()).split(','))
            if (QLatin1String(listed.trimmed()) == name)
                return true;
    }
    return false;
}

bool isObjectPointer(const QMetaProperty& prop) {
    return prop.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

QObject* objectOf(const QVariant& value) {
    return value.metaType().flags().testFlag(QMetaType::PointerToQObject)
               ? *static_cast<QObject* const*>(value.constData())
               : nullptr;
}

// Published properties are matched without regard to case, as form files name them.
int findProperty(const QMetaObject& meta, const QString& name) {
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty prop = meta.property(i);
        if (isPublished(prop) && name.compare(QLatin1String(prop.name()), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool isWidgetClass(const QMetaObject* meta) {
    for (; meta; meta = meta->superClass())
        if (qstrcmp(meta->className(), "QWidget") == 0)
            return true;
    return false;
}

// The objects a holder owns behind its published pointers: written as nested names, never as
// children.
QList<const QObject*> subObjects(QObject& object) {
    QList<const QObject*> out;
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty prop = meta->property(i);
        if (isPublished(prop) && isObjectPointer(prop))
            if (QObject* sub = objectOf(prop.read(&object)); sub && sub->parent() == &object)
                out << sub;
    }
    return out;
}

} // namespace

bool IsLoading(const QObject* object) {
    return object != nullptr && object->property(kLoading).toBool();
}

QString StreamClassName(const QMetaObject& meta) {
    const QString name = QString::fromLatin1(meta.className());
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? name : name.mid(colon + 2);
}

void RegisterObjectClass(const QMetaObject& meta, TObjectFactory factory) {
    objectClasses()[StreamClassName(meta)] = TObjectClass{&meta, std::move(factory)};
}

void UnRegisterObjectClass(const QMetaObject& meta) {
    auto it = objectClasses().find(StreamClassName(meta));
    if (it != objectClasses().end() && it->second.Meta == &meta)
        objectClasses().erase(it);
}

bool IsObjectClassRegistered(const QMetaObject& meta) {
    const TObjectClass* c = findObjectClass(StreamClassName(meta));
    return c && c->Meta == &meta;
}

// ---- TObjectWriter ----

TObjectWriter::TObjectWriter() = default;
TObjectWriter::~TObjectWriter() = default;

QByteArray TObjectWriter::WriteRoot(QObject& root) {
    m_root = ReferenceRoot ? ReferenceRoot : &root;
    TWriter w;
    w.WriteSignature();
    writeObject(w, root, 0);
    return w.Data();
}

bool TObjectWriter::isChild(const QObject* object) const {
    return IsObjectClassRegistered(*object->metaObject()) && !(Skip && Skip(object));
}

const QObject* TObjectWriter::defaultsOf(const QMetaObject& meta) {
    auto it = m_defaults.find(&meta);
    if (it != m_defaults.end())
        return it->second.get();
    const TObjectClass* c = findObjectClass(StreamClassName(meta));
    std::unique_ptr<QObject> instance;
    if (c && c->Meta == &meta)
        instance.reset(c->Factory(nullptr));
    return m_defaults.emplace(&meta, std::move(instance)).first->second.get();
}

void TObjectWriter::writeObject(TWriter& w, QObject& object, int depth) {
    w.WriteStr(StreamClassName(*object.metaObject()));
    w.WriteStr(object.objectName());
    writeProperties(w, object, defaultsOf(*object.metaObject()), QString(), depth);
    if (!object.isWidgetType()) {
        // A non-visual object's place on the design surface.
        const uint32_t info = object.property(kDesignInfo).toUInt();
        const QMetaObject* meta = object.metaObject();
        if ((info & 0xFFFF) && findProperty(*meta, QStringLiteral("Left")) < 0) {
            w.WriteStr(QStringLiteral("Left"));
            w.WriteInteger(int16_t(info & 0xFFFF));
        }
        if ((info >> 16) && findProperty(*meta, QStringLiteral("Top")) < 0) {
            w.WriteStr(QStringLiteral("Top"));
            w.WriteInteger(int16_t(info >> 16));
        }
    }
    w.WriteListEnd();
    const QList<const QObject*> owned = subObjects(object);
    for (QObject* child : object.children())
        if (!owned.contains(child) && isChild(child))
            writeObject(w, *child, depth + 1);
    w.WriteListEnd();
}

void TObjectWriter::writeProperties(TWriter& w, QObject& object, const QObject* defaults,
                                    const QString& prefix, int depth) {
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty prop = meta->property(i);
        if (!isPublished(prop) || !prop.isStored())
            continue;
        const QString name = prefix + QLatin1String(prop.name());
        const QVariant value = prop.read(&object);
        const QVariant def = defaults ? prop.read(defaults) : QVariant();
        if (isObjectPointer(prop)) {
            QObject* target = objectOf(value);
            if (!target)
                continue;
            if (target->parent() == &object) {
                if (depth < 16)
                    writeProperties(w, *target, objectOf(def), name + QLatin1Char('.'), depth + 1);
                continue;
            }
            if (target->objectName().isEmpty() || target == objectOf(def))
                continue;
            w.WriteStr(name);
            w.WriteIdent(referenceName(*target));
            continue;
        }
        if (defaults && value == def && !hasNoDefault(*meta, prop, value))
            continue;
        writeValue(w, name, prop, value);
    }
}

// A component of another owner is named after it: the owner's name, a point, its own.
QString TObjectWriter::referenceName(const QObject& target) const {
    bool inside = false;
    for (const QObject* o = &target; o && !inside; o = o->parent())
        inside = o == m_root;
    const QObject* owner = target.parent();
    if (inside || !owner || owner->objectName().isEmpty())
        return target.objectName();
    return owner->objectName() + QLatin1Char('.') + target.objectName();
}

bool TObjectWriter::writeValue(TWriter& w, const QString& name, const QMetaProperty& prop,
                               const QVariant& value) {
    const int type = prop.metaType().id();
    if (prop.isEnumType()) {
        const QMetaEnum e = prop.enumerator();
        const int v = value.toInt();
        if (e.isFlag()) {
            QStringList members;
            for (int k = 0; k < e.keyCount(); ++k) {
                const int bit = e.value(k);
                if (bit && (bit & (bit - 1)) == 0 && (v & bit) == bit)
                    members << QLatin1String(e.key(k));
            }
            w.WriteStr(name);
            w.WriteSet(members);
        } else {
            w.WriteStr(name);
            if (const char* key = e.valueToKey(v))
                w.WriteIdent(QLatin1String(key));
            else
                w.WriteInteger(v);
        }
        return true;
    }
    if (type == qMetaTypeId<TMethodName>()) {
        const QString method = value.value<TMethodName>().Name;
        if (method.isEmpty())
            return false;
        w.WriteStr(name);
        w.WriteIdent(method);
        return true;
    }
    if (type == qMetaTypeId<TColorValue>()) {
        const int32_t color = value.value<TColorValue>().Value;
        QString ident;
        w.WriteStr(name);
        if (ColorToIdent(color, ident))
            w.WriteIdent(ident);
        else
            w.WriteInteger(color);
        return true;
    }
    if (type == qMetaTypeId<TCharsetValue>()) {
        const int32_t charset = value.value<TCharsetValue>().Value;
        QString ident;
        w.WriteStr(name);
        if (CharsetToIdent(charset, ident))
            w.WriteIdent(ident);
        else
            w.WriteInteger(charset);
        return true;
    }
    switch (type) {
    case QMetaType::Bool:
        w.WriteStr(name);
        w.WriteBoolean(value.toBool());
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        w.WriteStr(name);
        w.WriteInteger(value.toLongLong());
        return true;
    case QMetaType::Double:
        w.WriteStr(name);
        w.WriteFloat(value.toDouble());
        return true;
    case QMetaType::Float:
        w.WriteStr(name);
        w.WriteSingle(value.toFloat());
        return true;
    case QMetaType::QString: {
        const QString s = value.toString();
        w.WriteStr(name);
        w.WriteString(s);
        return true;
    }
    case QMetaType::QStringList:
        w.WriteStr(name + QLatin1String(".Strings"));
        w.WriteListBegin();
        for (const QString& s : value.toStringList())
            w.WriteString(s);
        w.WriteListEnd();
        return true;
    case QMetaType::QByteArray:
        w.WriteStr(name);
        w.WriteBinary(value.toByteArray());
        return true;
    default:
        return false;
    }
}

// ---- TObjectReader ----

TObjectReader::TObjectReader(QByteArray binary) : m_source(std::move(binary)), m_reader(m_source) {}

TObjectReader::~TObjectReader() = default;

void TObjectReader::ReadRootInto(QObject& root) {
    m_root = &root;
    m_reader.ReadSignature();
    readObject(root.parent(), &root, 0);
    fixUp();
}

QObject* TObjectReader::ReadComponent(QObject* parent, QObject& root) {
    m_root = &root;
    m_reader.ReadSignature();
    QObject* component = nullptr;
    try {
        component = readObject(parent, nullptr, 0);
    } catch (...) {
        // What the refused record had created goes with it.
        if (!m_created.empty() && m_created.front())
            delete m_created.front().data();
        m_created.clear();
        m_fixups.clear();
        throw;
    }
    m_created.clear();
    fixUp();
    return component;
}

QObject* TObjectReader::readObject(QObject* parent, QObject* into, int depth) {
    if (depth > MaxDepth)
        readError(QStringLiteral("Invalid stream format"));
    const uint8_t prefix = uint8_t(m_reader.NextValue());
    if ((prefix & 0xF0) == 0xF0) {
        m_reader.ReadValue();
        if (prefix & 0x02)
            m_reader.ReadInt64();
    }
    const QString className = m_reader.ReadStr();
    QString name = m_reader.ReadStr();
    QObject* object = into;
    if (!object) {
        const TObjectClass* c = findObjectClass(className);
        if (!c)
            throw EClassNotFound(className.toStdString());
        if (isWidgetClass(c->Meta) && !(parent && parent->isWidgetType()))
            readError(QStringLiteral("Control %1 has no parent window").arg(className));
        object = c->Factory(parent);
        if (!object)
            throw EClassNotFound(className.toStdString());
        m_created.emplace_back(object);
    }
    object->setProperty(kLoading, true);
    SetName(object, name);
    object->setObjectName(name);
    while (!m_reader.EndOfList())
        readProperty(*object);
    m_reader.ReadValue();
    while (!m_reader.EndOfList())
        readObject(object, nullptr, depth + 1);
    m_reader.ReadValue();
    object->setProperty(kLoading, QVariant());
    loadedHook(*object);
    Loaded(object);
    return object;
}

void TObjectReader::loadedHook(QObject& object) {
    const QMetaObject* meta = object.metaObject();
    auto known = m_loadedMethods.find(meta);
    if (known == m_loadedMethods.end())
        known = m_loadedMethods.insert(meta, meta->indexOfMethod("Loaded()"));
    if (known.value() >= 0)
        meta->method(known.value()).invoke(&object, Qt::DirectConnection);
}

void TObjectReader::readProperty(QObject& object) {
    const QString path = m_reader.ReadStr();
    const qsizetype valueStart = m_source.Position();
    try {
        const QStringList parts = path.split(QLatin1Char('.'));
        QObject* target = &object;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const int index = findProperty(*target->metaObject(), parts[i]);
            const QMetaProperty prop =
                index < 0 ? QMetaProperty() : target->metaObject()->property(index);
            if (index >= 0 && prop.metaType().id() == QMetaType::QStringList &&
                i + 2 == parts.size() &&
                parts.last().compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0) {
                QStringList list;
                m_reader.ReadListBegin();
                while (!m_reader.EndOfList())
                    list << m_reader.ReadWideString();
                m_reader.ReadListEnd();
                if (!prop.write(target, list))
                    readError(QStringLiteral("Invalid property value for %1").arg(path));
                return;
            }
            QObject* sub =
                index >= 0 && isObjectPointer(prop) ? objectOf(prop.read(target)) : nullptr;
            if (!sub)
                readError(QStringLiteral("Property %1 does not exist").arg(path));
            target = sub;
        }
        const int index = findProperty(*target->metaObject(), parts.last());
        if (index < 0) {
            const bool left = parts.last().compare(QLatin1String("Left"), Qt::CaseInsensitive) == 0;
            const bool top = parts.last().compare(QLatin1String("Top"), Qt::CaseInsensitive) == 0;
            if (parts.size() == 1 && !target->isWidgetType() && (left || top)) {
                const uint32_t info = target->property(kDesignInfo).toUInt();
                const uint32_t v = uint16_t(m_reader.ReadInteger());
                target->setProperty(kDesignInfo,
                                    left ? (info & 0xFFFF0000u) | v : (info & 0xFFFFu) | (v << 16));
                return;
            }
            readError(QStringLiteral("Property %1 does not exist").arg(path));
        }
        readValue(*target, target->metaObject()->property(index), path);
    } catch (const EClassNotFound&) {
        throw;
    } catch (const EFilerError& e) {
        if (!Error(QString::fromStdString(e.what())))
            throw;
        m_source.Unread(size_t(m_source.Position() - valueStart));
        m_reader.SkipValue();
    }
}

void TObjectReader::readValue(QObject& object, const QMetaProperty& prop, const QString& path) {
    const auto invalid = [&](const QString& what) {
        readError(QStringLiteral("Invalid property value %1 for %2").arg(what, path));
    };
    const int type = prop.metaType().id();
    QVariant value;
    if (prop.isEnumType()) {
        const QMetaEnum e = prop.enumerator();
        if (e.isFlag()) {
            int bits = 0;
            for (const QString& m : m_reader.ReadSet()) {
                bool ok = false;
                const int v = e.keyToValue(m.toLatin1().constData(), &ok);
                if (!ok)
                    invalid(m);
                bits |= v;
            }
            value = bits;
        } else if (m_reader.NextValue() == tagIdent) {
            const QString key = m_reader.ReadIdent();
            bool ok = false;
            value = e.keyToValue(key.toLatin1().constData(), &ok);
            if (!ok)
                invalid(key);
        } else {
            value = m_reader.ReadInteger();
        }
        // An enumeration takes its value as the enumeration's own type.
        if (!value.convert(prop.metaType()))
            invalid(value.toString());
    } else if (type == qMetaTypeId<TMethodName>()) {
        const QString method = m_reader.ReadIdent();
        value =
            QVariant::fromValue(TMethodName{method == QLatin1String("nil") ? QString() : method});
    } else if (type == qMetaTypeId<TColorValue>()) {
        int32_t color = 0;
        if (m_reader.NextValue() == tagIdent) {
            const QString ident = m_reader.ReadIdent();
            if (!IdentToColor(ident, color))
                invalid(ident);
        } else {
            color = m_reader.ReadInteger();
        }
        value = QVariant::fromValue(TColorValue{color});
    } else if (type == qMetaTypeId<TCharsetValue>()) {
        int32_t charset = 1;
        if (m_reader.NextValue() == tagIdent) {
            const QString ident = m_reader.ReadIdent();
            if (!IdentToCharset(ident, charset))
                invalid(ident);
        } else {
            charset = m_reader.ReadInteger();
        }
        value = QVariant::fromValue(TCharsetValue{charset});
    } else if (isObjectPointer(prop)) {
        const QString name = m_reader.ReadIdent();
        if (name == QLatin1String("nil")) {
            value = QVariant(prop.metaType(), nullptr);
        } else {
            m_fixups.push_back({&object, QByteArray(prop.name()), name});
            return;
        }
    } else {
        switch (type) {
        case QMetaType::Bool:
            value = m_reader.ReadBoolean();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::SChar:
        case QMetaType::UChar: {
            const qlonglong v = m_reader.ReadInt64();
            value = v;
            if (!value.convert(prop.metaType()) || value.toLongLong() != v)
                invalid(QString::number(v));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            switch (m_reader.NextValue()) {
            case tagSingle:
                value = double(m_reader.ReadSingle());
                break;
            case tagCurrency:
                value = double(m_reader.ReadCurrency()) / 10000;
                break;
            case tagDate:
                value = m_reader.ReadDate();
                break;
            default:
                value = m_reader.ReadFloat();
                break;
            }
            value.convert(prop.metaType());
            break;
        case QMetaType::QString:
            value = m_reader.ReadWideString();
            break;
        case QMetaType::QByteArray:
            value = m_reader.ReadBinary();
            break;
        default:
            readError(QStringLiteral("Invalid property type for %1").arg(path));
        }
    }
    if (!prop.write(&object, value))
        invalid(value.toString());
}

void TObjectReader::fixUp() {
    std::vector<TFixup> fixups;
    fixups.swap(m_fixups);
    if (fixups.empty() || !m_root)
        return;
    // The names of the record's tree, looked at once for all references.
    QHash<QString, QObject*> names;
    for (QObject* o : m_root->findChildren<QObject*>()) {
        const QString key = o->objectName().toLower();
        if (!key.isEmpty() && !names.contains(key))
            names.insert(key, o);
    }
    for (const TFixup& f : fixups) {
        if (!f.Object)
            continue;
        // "Form1.PopupMenu1" names the root first; a component of another owner is not here.
        QString name = f.Name;
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) {
            if (name.left(dot).compare(m_root->objectName(), Qt::CaseInsensitive) != 0)
                continue;
            name = name.mid(dot + 1);
        }
        QObject* target = m_root->objectName().compare(name, Qt::CaseInsensitive) == 0
                              ? m_root
                              : names.value(name.toLower());
        // An object nowhere to be found leaves the reference empty, as a missing one would.
        if (!target)
            continue;
        const int index = f.Object->metaObject()->indexOfProperty(f.Property.constData());
        const QMetaProperty prop = f.Object->metaObject()->property(index);
        QVariant value = QVariant::fromValue(target);
        if (value.convert(prop.metaType()))
            prop.write(f.Object, value);
    }
}

} // namespace vantu::filer
