#include "platform/filer/Filer.h"

#include "platform/filer/Extended.h"
#include "platform/filer/IdentTables.h"
#include "platform/text/Cp1252.h"

#include <cstring>
#include <utility>

namespace vantu::filer {

namespace {

[[noreturn]] void readError(const QString& message) {
    throw EReadError(message.toStdString());
}

template <class T> T fromLittleEndian(const uint8_t* p) {
    std::make_unsigned_t<T> v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= std::make_unsigned_t<T>(p[i]) << (8 * i);
    return static_cast<T>(v);
}

template <class T> void toLittleEndian(T value, uint8_t* p) {
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Nesting of lists a reader follows when it skips values of unknown content.
constexpr int kMaxDepth = 64;
// Nesting of component records inside defined properties: deeper than any tree the system
// writes (a backup job's folders among them), shallow enough for a thread's stack.
constexpr int kMaxComponentDepth = 256;

} // namespace

void TByteArraySource::Read(void* dest, size_t count) {
    std::memcpy(dest, m_data.constData() + m_position, count);
    m_position += qsizetype(count);
}

// ---- TWriter ----

void TWriter::WriteInteger(int64_t value) {
    if (value >= -128 && value <= 127) {
        WriteValue(tagInt8);
        m_data.append(char(int8_t(value)));
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(tagInt16);
        uint8_t b[2];
        toLittleEndian(int16_t(value), b);
        append(b, 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(tagInt32);
        uint8_t b[4];
        toLittleEndian(int32_t(value), b);
        append(b, 4);
    } else {
        WriteValue(tagInt64);
        uint8_t b[8];
        toLittleEndian(value, b);
        append(b, 8);
    }
}

void TWriter::WriteFloat(double value) {
    WriteValue(tagExtended);
    const TExtended80 e = encodeExtended(value);
    append(e.data(), e.size());
}

void TWriter::WriteSingle(float value) {
    WriteValue(tagSingle);
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    uint8_t b[4];
    toLittleEndian(bits, b);
    append(b, 4);
}

void TWriter::WriteCurrency(int64_t scaled) {
    WriteValue(tagCurrency);
    uint8_t b[8];
    toLittleEndian(scaled, b);
    append(b, 8);
}

void TWriter::WriteDate(double value) {
    WriteValue(tagDate);
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    uint8_t b[8];
    toLittleEndian(bits, b);
    append(b, 8);
}

void TWriter::WriteString(const QString& value) {
    // Text the code page cannot hold goes as a wide string, which every reader takes for a
    // string too.
    if (!fitsCp1252(value)) {
        WriteWideString(value);
        return;
    }
    const QByteArray bytes = toCp1252(value);
    if (bytes.size() <= 255) {
        WriteValue(tagString);
        m_data.append(char(uint8_t(bytes.size())));
    } else {
        WriteValue(tagLString);
        uint8_t b[4];
        toLittleEndian(uint32_t(bytes.size()), b);
        append(b, 4);
    }
    m_data.append(bytes);
}

void TWriter::WriteWideString(const QString& value) {
    WriteValue(tagWString);
    uint8_t b[4];
    toLittleEndian(uint32_t(value.size()), b);
    append(b, 4);
    for (QChar c : value) {
        uint8_t u[2];
        toLittleEndian(c.unicode(), u);
        append(u, 2);
    }
}

void TWriter::WriteIdent(const QString& ident) {
    if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        WriteValue(tagFalse);
    else if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        WriteValue(tagTrue);
    else if (ident.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        WriteValue(tagNil);
    else {
        WriteValue(tagIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteSet(const QStringList& members) {
    WriteValue(tagSet);
    for (const QString& m : members)
        WriteStr(m);
    WriteStr(QString());
}

void TWriter::WriteBinary(const QByteArray& data) {
    WriteValue(tagBinary);
    uint8_t b[4];
    toLittleEndian(uint32_t(data.size()), b);
    append(b, 4);
    m_data.append(data);
}

void TWriter::WriteStr(const QString& value) {
    // Names of classes, components and properties: identifiers, which the code page holds.
    if (!fitsCp1252(value))
        throw EFilerError(
            QStringLiteral("The name \"%1\" cannot be written").arg(value).toStdString(),
            "EWriteError");
    const QByteArray bytes = toCp1252(value).left(255);
    m_data.append(char(uint8_t(bytes.size())));
    m_data.append(bytes);
}

void TWriter::WriteSignature() {
    m_data.append("TPF0", 4);
}

void TWriter::WriteRootComponent(TComponent& component) {
    WriteSignature();
    WriteComponent(component);
}

void TWriter::WriteComponent(TComponent& component) {
    // A nested record starts its property names afresh.
    const QString outerPath = std::exchange(m_propPath, QString());
    WriteStr(component.ClassName());
    WriteStr(component.Name());
    WriteProperties(component);
    WriteListEnd();
    WriteListEnd(); // no child components
    m_propPath = outerPath;
}

void TWriter::WriteProperties(TPersistent& instance) {
    for (const TPropInfo* prop : instance.ClassInfo().Properties())
        if (!prop->IsStored || prop->IsStored(instance))
            WriteProperty(instance, *prop);
    instance.DefineProperties(*this);
}

void TWriter::WriteProperty(TPersistent& instance, const TPropInfo& prop) {
    const QString name = m_propPath + prop.Name;
    switch (prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Int64:
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
    case TPropKind::Set:
    case TPropKind::Color:
    case TPropKind::Charset: {
        int64_t value = prop.GetOrd(instance);
        int64_t def = prop.DefaultValue.value_or(0);
        if (prop.Kind == TPropKind::Integer || prop.Kind == TPropKind::Color ||
            prop.Kind == TPropKind::Charset) {
            // Colours may live in unsigned fields and be declared as unsigned literals.
            value = int32_t(value);
            def = int32_t(def);
        }
        if (prop.DefaultValue && value == def)
            return;
        WriteStr(name);
        QString ident;
        if (prop.Kind == TPropKind::Boolean) {
            WriteBoolean(value != 0);
        } else if (prop.Kind == TPropKind::Enumeration) {
            if (prop.Names && value >= 0 && value < prop.Names->size())
                WriteIdent(prop.Names->at(value));
            else
                WriteInteger(value);
        } else if (prop.Kind == TPropKind::Set) {
            QStringList members;
            for (qsizetype i = 0; prop.Names && i < prop.Names->size() && i < 64; ++i)
                if (uint64_t(value) & (uint64_t(1) << i))
                    members << prop.Names->at(i);
            WriteSet(members);
        } else if (prop.Kind == TPropKind::Color && ColorToIdent(int32_t(value), ident)) {
            WriteIdent(ident);
        } else if (prop.Kind == TPropKind::Charset && CharsetToIdent(int32_t(value), ident)) {
            WriteIdent(ident);
        } else {
            WriteInteger(value);
        }
        return;
    }
    case TPropKind::Float:
    case TPropKind::DateTime: {
        const double value = prop.GetFloat(instance);
        if (value == 0)
            return;
        WriteStr(name);
        if (prop.Kind == TPropKind::DateTime)
            WriteDate(value);
        else
            WriteFloat(value);
        return;
    }
    case TPropKind::String:
    case TPropKind::WideString: {
        const QString value = prop.GetString(instance);
        if (value.isEmpty())
            return;
        WriteStr(name);
        if (prop.Kind == TPropKind::WideString)
            WriteWideString(value);
        else
            WriteString(value);
        return;
    }
    case TPropKind::Strings: {
        const QStringList value = prop.GetStrings(instance);
        if (value.isEmpty())
            return;
        WriteStr(name + QLatin1String(".Strings"));
        WriteListBegin();
        for (const QString& s : value)
            WriteString(s);
        WriteListEnd();
        return;
    }
    case TPropKind::Object: {
        TPersistent* child = prop.GetObject(instance);
        if (!child)
            return;
        const QString saved = m_propPath;
        m_propPath = name + QLatin1Char('.');
        WriteProperties(*child);
        m_propPath = saved;
        return;
    }
    }
}

void TWriter::DefineProperty(const QString& name, ReaderProc, WriterProc write, bool hasData) {
    if (!hasData || !write)
        return;
    WriteStr(m_propPath + name);
    write(*this);
}

void TWriter::DefineBinaryProperty(const QString& name, std::function<void(const QByteArray&)>,
                                   std::function<QByteArray()> write, bool hasData) {
    if (!hasData || !write)
        return;
    WriteStr(m_propPath + name);
    WriteBinary(write());
}

// ---- TReader ----

void TReader::read(void* dest, size_t count) {
    if (m_source.Remaining() < count)
        readError(QStringLiteral("Stream read error"));
    m_source.Read(dest, count);
}

QByteArray TReader::readBytes(uint64_t count) {
    // The length comes from the stream: check it before allocating anything.
    if (m_source.Remaining() < count)
        readError(QStringLiteral("Stream read error"));
    QByteArray out(qsizetype(count), Qt::Uninitialized);
    m_source.Read(out.data(), size_t(count));
    return out;
}

TValueTag TReader::ReadValue() {
    uint8_t tag;
    read(&tag, 1);
    return TValueTag(tag);
}

TValueTag TReader::NextValue() {
    const TValueTag tag = ReadValue();
    m_source.Unread(1);
    return tag;
}

void TReader::CheckValue(TValueTag expected) {
    if (ReadValue() != expected)
        readError(QStringLiteral("Invalid property value"));
}

int64_t TReader::readIntegerBody(TValueTag tag) {
    uint8_t b[8];
    switch (tag) {
    case tagInt8:
        read(b, 1);
        return int8_t(b[0]);
    case tagInt16:
        read(b, 2);
        return fromLittleEndian<int16_t>(b);
    case tagInt32:
        read(b, 4);
        return fromLittleEndian<int32_t>(b);
    case tagInt64:
        read(b, 8);
        return fromLittleEndian<int64_t>(b);
    default:
        readError(QStringLiteral("Invalid property value"));
    }
}

int32_t TReader::ReadInteger() {
    const TValueTag tag = ReadValue();
    if (tag == tagInt64)
        readError(QStringLiteral("Invalid property value"));
    return int32_t(readIntegerBody(tag));
}

int64_t TReader::ReadInt64() {
    return readIntegerBody(ReadValue());
}

bool TReader::ReadBoolean() {
    const TValueTag tag = ReadValue();
    if (tag != tagFalse && tag != tagTrue)
        readError(QStringLiteral("Invalid property value"));
    return tag == tagTrue;
}

double TReader::ReadFloat() {
    const TValueTag tag = ReadValue();
    if (tag == tagExtended) {
        TExtended80 e;
        read(e.data(), e.size());
        return decodeExtended(e);
    }
    return double(readIntegerBody(tag));
}

float TReader::ReadSingle() {
    CheckValue(tagSingle);
    uint8_t b[4];
    read(b, 4);
    const uint32_t bits = fromLittleEndian<uint32_t>(b);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

int64_t TReader::ReadCurrency() {
    CheckValue(tagCurrency);
    uint8_t b[8];
    read(b, 8);
    return fromLittleEndian<int64_t>(b);
}

double TReader::ReadDate() {
    if (NextValue() != tagDate)
        return ReadFloat();
    ReadValue();
    uint8_t b[8];
    read(b, 8);
    const uint64_t bits = fromLittleEndian<uint64_t>(b);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

QString TReader::ReadString() {
    uint8_t b[4];
    switch (ReadValue()) {
    case tagString:
        read(b, 1);
        return fromCp1252(readBytes(b[0]));
    case tagLString:
        read(b, 4);
        return fromCp1252(readBytes(fromLittleEndian<uint32_t>(b)));
    case tagWString:
        m_source.Unread(1);
        return ReadWideString();
    default:
        readError(QStringLiteral("Invalid property value"));
    }
}

QString TReader::ReadWideString() {
    if (NextValue() != tagWString)
        return ReadString();
    ReadValue();
    uint8_t b[4];
    read(b, 4);
    const QByteArray raw = readBytes(uint64_t(fromLittleEndian<uint32_t>(b)) * 2);
    QString out(raw.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(char16_t(uint8_t(raw[2 * i]) | (uint8_t(raw[2 * i + 1]) << 8)));
    return out;
}

QString TReader::ReadIdent() {
    switch (ReadValue()) {
    case tagIdent:
        return ReadStr();
    case tagFalse:
        return QStringLiteral("False");
    case tagTrue:
        return QStringLiteral("True");
    case tagNil:
        return QStringLiteral("nil");
    default:
        readError(QStringLiteral("Invalid property value"));
    }
}

QStringList TReader::ReadSet() {
    CheckValue(tagSet);
    QStringList members;
    for (;;) {
        const QString m = ReadStr();
        if (m.isEmpty())
            return members;
        members << m;
    }
}

QByteArray TReader::ReadBinary() {
    CheckValue(tagBinary);
    uint8_t b[4];
    read(b, 4);
    return readBytes(fromLittleEndian<uint32_t>(b));
}

QString TReader::ReadStr() {
    uint8_t n;
    read(&n, 1);
    return fromCp1252(readBytes(n));
}

void TReader::ReadSignature() {
    char sig[4];
    if (m_source.Remaining() < 4)
        readError(QStringLiteral("Invalid stream format"));
    read(sig, 4);
    if (std::memcmp(sig, "TPF0", 4) != 0)
        readError(QStringLiteral("Invalid stream format"));
}

void TReader::SkipValue() {
    skip(0);
}

void TReader::skip(int depth) {
    if (depth > kMaxDepth)
        readError(QStringLiteral("Invalid stream format"));
    uint8_t b[10];
    switch (const TValueTag tag = ReadValue()) {
    case tagEnd:
    case tagFalse:
    case tagTrue:
    case tagNil:
        return;
    case tagList:
        while (!EndOfList())
            skip(depth + 1);
        ReadValue();
        return;
    case tagInt8:
    case tagInt16:
    case tagInt32:
    case tagInt64:
        readIntegerBody(tag);
        return;
    case tagExtended:
        read(b, 10);
        return;
    case tagSingle:
        read(b, 4);
        return;
    case tagCurrency:
    case tagDate:
        read(b, 8);
        return;
    case tagString:
    case tagLString:
    case tagWString:
        m_source.Unread(1);
        ReadWideString();
        return;
    case tagIdent:
        ReadStr();
        return;
    case tagBinary:
        m_source.Unread(1);
        ReadBinary();
        return;
    case tagSet:
        m_source.Unread(1);
        ReadSet();
        return;
    case tagCollection:
        // Items: an optional integer index, then a property list each; all ended by tagEnd.
        while (!EndOfList()) {
            const TValueTag next = NextValue();
            if (next == tagInt8 || next == tagInt16 || next == tagInt32)
                ReadInteger();
            CheckValue(tagList);
            while (!EndOfList()) {
                ReadStr();
                skip(depth + 1);
            }
            ReadValue();
        }
        ReadValue();
        return;
    default:
        readError(QStringLiteral("Invalid stream format"));
    }
}

std::unique_ptr<TComponent> TReader::ReadRootComponent() {
    ReadSignature();
    return ReadComponent();
}

std::unique_ptr<TComponent> TReader::ReadComponent() {
    return readComponent(nullptr);
}

std::unique_ptr<TComponent> TReader::ReadComponent(const TClassInfo& Expected) {
    return readComponent(&Expected);
}

std::unique_ptr<TComponent> TReader::readComponent(const TClassInfo* Expected) {
    if (m_componentDepth >= kMaxComponentDepth)
        readError(QStringLiteral("Components nested too deep"));
    struct Level {
        int& depth;
        explicit Level(int& Depth) : depth(Depth) { ++depth; }
        ~Level() { --depth; }
    } level{m_componentDepth};
    // A nested record is read while its owner's defined property is being handled: that
    // state comes back once the record is read, whatever happens in it.
    struct DefinedState {
        TReader& reader;
        QString name = std::exchange(reader.m_definedName, QString());
        bool handled = std::exchange(reader.m_definedHandled, false);
        ~DefinedState() {
            reader.m_definedName = name;
            reader.m_definedHandled = handled;
        }
    } outer{*this};
    // Records of inherited or inline components carry a flag byte; this system never writes
    // one, but tolerates it.
    uint8_t prefix;
    read(&prefix, 1);
    m_source.Unread(1);
    if ((prefix & 0xF0) == 0xF0) {
        read(&prefix, 1);
        if (prefix & 0x02) // child position follows
            ReadInteger();
    }
    const QString className = ReadStr();
    const TClassInfo* info = FindClass(className);
    if (!info || !info->CanCreate())
        throw EClassNotFound(className.toStdString());
    // Refused before its record is read: a wrong class could hold records of its own.
    if (Expected && !info->InheritsFrom(*Expected))
        readError(
            QStringLiteral("A %1 stands where a %2 belongs").arg(className, Expected->ClassName()));
    std::unique_ptr<TComponent> component = info->Create();
    component->SetName(ReadStr());
    while (!EndOfList())
        ReadProperty(*component);
    ReadValue();
    if (!EndOfList())
        readError(QStringLiteral("Unexpected child component in %1").arg(className));
    ReadValue();
    component->Loaded();
    return component;
}

void TReader::ReadProperty(TPersistent& root) {
    const QString path = ReadStr();
    const QStringList parts = path.split(QLatin1Char('.'));
    TPersistent* instance = &root;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const TPropInfo* prop = instance->ClassInfo().FindProperty(parts[i]);
        if (prop && prop->Kind == TPropKind::Strings && i + 2 == parts.size() &&
            parts.last().compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0) {
            QStringList list;
            ReadListBegin();
            while (!EndOfList())
                list << ReadString();
            ReadListEnd();
            prop->SetStrings(*instance, list);
            return;
        }
        if (!prop || prop->Kind != TPropKind::Object || !(instance = prop->GetObject(*instance)))
            readError(QStringLiteral("Property %1 does not exist").arg(path));
    }
    const QString& name = parts.last();
    const TPropInfo* prop = instance->ClassInfo().FindProperty(name);
    if (prop && prop->Kind != TPropKind::Object && prop->Kind != TPropKind::Strings) {
        ReadPropValue(*instance, *prop);
        return;
    }
    m_definedName = name;
    m_definedHandled = false;
    instance->DefineProperties(*this);
    const bool handled = m_definedHandled;
    m_definedName.clear();
    m_definedHandled = false;
    if (!handled)
        readError(QStringLiteral("Property %1 does not exist").arg(path));
}

void TReader::ReadPropValue(TPersistent& instance, const TPropInfo& prop) {
    const auto indexOf = [&](const QString& ident) -> int64_t {
        for (qsizetype i = 0; prop.Names && i < prop.Names->size(); ++i)
            if (prop.Names->at(i).compare(ident, Qt::CaseInsensitive) == 0)
                return i;
        readError(QStringLiteral("Invalid property value %1 for %2").arg(ident, prop.Name));
    };
    switch (prop.Kind) {
    case TPropKind::Integer:
        prop.SetOrd(instance, ReadInteger());
        return;
    case TPropKind::Int64:
        prop.SetOrd(instance, ReadInt64());
        return;
    case TPropKind::Color:
    case TPropKind::Charset: {
        if (NextValue() != tagIdent) {
            prop.SetOrd(instance, ReadInteger());
            return;
        }
        const QString ident = ReadIdent();
        int32_t value = 0;
        const bool known = prop.Kind == TPropKind::Color ? IdentToColor(ident, value)
                                                         : IdentToCharset(ident, value);
        if (!known)
            readError(QStringLiteral("Invalid property value %1 for %2").arg(ident, prop.Name));
        prop.SetOrd(instance, value);
        return;
    }
    case TPropKind::Boolean: {
        const QString ident = ReadIdent();
        if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            prop.SetOrd(instance, 1);
        else if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            prop.SetOrd(instance, 0);
        else
            readError(QStringLiteral("Invalid property value %1 for %2").arg(ident, prop.Name));
        return;
    }
    case TPropKind::Enumeration:
        prop.SetOrd(instance, indexOf(ReadIdent()));
        return;
    case TPropKind::Set: {
        uint64_t bits = 0;
        for (const QString& m : ReadSet()) {
            const int64_t i = indexOf(m);
            if (i < 64)
                bits |= uint64_t(1) << i;
        }
        prop.SetOrd(instance, int64_t(bits));
        return;
    }
    case TPropKind::Float:
        prop.SetFloat(instance, ReadFloat());
        return;
    case TPropKind::DateTime:
        prop.SetFloat(instance, ReadDate());
        return;
    case TPropKind::String:
        prop.SetString(instance, ReadString());
        return;
    case TPropKind::WideString:
        prop.SetString(instance, ReadWideString());
        return;
    case TPropKind::Strings:
    case TPropKind::Object:
        break;
    }
    readError(QStringLiteral("Invalid property value for %1").arg(prop.Name));
}

void TReader::DefineProperty(const QString& name, ReaderProc read, WriterProc, bool) {
    if (m_definedHandled || !read || name.compare(m_definedName, Qt::CaseInsensitive) != 0)
        return;
    m_definedHandled = true;
    read(*this);
}

void TReader::DefineBinaryProperty(const QString& name, std::function<void(const QByteArray&)> read,
                                   std::function<QByteArray()>, bool) {
    if (m_definedHandled || !read || name.compare(m_definedName, Qt::CaseInsensitive) != 0)
        return;
    m_definedHandled = true;
    read(ReadBinary());
}

} // namespace vantu::filer
