#pragma once

#include "platform/filer/FilerError.h"
#include "platform/filer/Persistent.h"
#include "platform/filer/ValueTag.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

// The binary component-stream encoding: typed values, each behind a one-byte tag, and "TPF0"
// root component records. Multi-byte numbers are little-endian; 8-bit text is Windows-1252,
// wide text UTF-16LE.
namespace vantu::filer {

class TReader;
class TWriter;

// Where a reader takes its bytes from.
class TByteSource {
public:
    virtual ~TByteSource() = default;
    virtual uint64_t Remaining() const = 0;
    // Reads exactly `count` bytes; the caller has checked Remaining().
    virtual void Read(void* dest, size_t count) = 0;
    // Steps back over the last `count` bytes read.
    virtual void Unread(size_t count) = 0;
};

class TByteArraySource : public TByteSource {
public:
    explicit TByteArraySource(QByteArray data, qsizetype position = 0)
        : m_data(std::move(data)), m_position(position) {}
    uint64_t Remaining() const override { return uint64_t(m_data.size() - m_position); }
    void Read(void* dest, size_t count) override;
    void Unread(size_t count) override { m_position -= qsizetype(count); }
    qsizetype Position() const { return m_position; }

private:
    QByteArray m_data;
    qsizetype m_position;
};

// What a class's DefineProperties sees: the writer asks for the data of each property, the
// reader hands over the one it met in the stream.
class TFiler {
public:
    using ReaderProc = std::function<void(TReader&)>;
    using WriterProc = std::function<void(TWriter&)>;
    virtual ~TFiler() = default;
    // `hasData` false: nothing is written for the property.
    virtual void DefineProperty(const QString& name, ReaderProc read, WriterProc write,
                                bool hasData) = 0;
    // The body is one tagBinary value.
    virtual void DefineBinaryProperty(const QString& name,
                                      std::function<void(const QByteArray&)> read,
                                      std::function<QByteArray()> write, bool hasData) = 0;
};

class TWriter : public TFiler {
public:
    const QByteArray& Data() const { return m_data; }

    void WriteValue(TValueTag tag) { m_data.append(char(tag)); }
    // The smallest of tagInt8, tagInt16, tagInt32 (and tagInt64 beyond 32 bits).
    void WriteInteger(int64_t value);
    void WriteBoolean(bool value) { WriteValue(value ? tagTrue : tagFalse); }
    void WriteFloat(double value);
    void WriteSingle(float value);
    // Currency: the value times 10000 as a 64-bit integer.
    void WriteCurrency(int64_t scaled);
    void WriteDate(double value);
    // 8-bit text: tagString up to 255 bytes, tagLString beyond; text the code page cannot hold
    // as a wide string (tagWString), so that nothing of it is lost.
    void WriteString(const QString& value);
    void WriteWideString(const QString& value);
    // "False", "True" and "nil" take their own tags, as the original writer does.
    void WriteIdent(const QString& ident);
    void WriteSet(const QStringList& members);
    void WriteBinary(const QByteArray& data);
    void WriteListBegin() { WriteValue(tagList); }
    void WriteListEnd() { WriteValue(tagEnd); }
    // A short string without a tag: length byte and at most 255 bytes. A text the code page
    // cannot hold raises EFilerError ("EWriteError"): these are the names of classes,
    // components and properties, never text of the user's.
    void WriteStr(const QString& value);
    void WriteSignature();

    // "TPF0" and the component's record.
    void WriteRootComponent(TComponent& component);
    // The record of a component inside a defined property: class name, component name, its
    // properties and an empty list of children, without the signature.
    void WriteComponent(TComponent& component);
    // Published properties that differ from their defaults, then the defined ones.
    void WriteProperties(TPersistent& instance);

    void DefineProperty(const QString& name, ReaderProc read, WriterProc write,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, std::function<void(const QByteArray&)> read,
                              std::function<QByteArray()> write, bool hasData) override;

private:
    void WriteProperty(TPersistent& instance, const TPropInfo& prop);
    void append(const void* data, size_t size) {
        m_data.append(static_cast<const char*>(data), qsizetype(size));
    }

    QByteArray m_data;
    QString m_propPath; // "Ratio." while the properties of a nested object are written
};

class TReader : public TFiler {
public:
    explicit TReader(TByteSource& source) : m_source(source) {}

    TValueTag ReadValue();
    TValueTag NextValue();
    // True when the next value is tagEnd; nothing is consumed.
    bool EndOfList() { return NextValue() == tagEnd; }
    void ReadListBegin() { CheckValue(tagList); }
    void ReadListEnd() { CheckValue(tagEnd); }

    // tagInt8, tagInt16 or tagInt32.
    int32_t ReadInteger();
    // Any integer tag.
    int64_t ReadInt64();
    bool ReadBoolean();
    // tagExtended, or an integer.
    double ReadFloat();
    float ReadSingle();
    int64_t ReadCurrency();
    // tagDate, or what ReadFloat takes.
    double ReadDate();
    // tagString, tagLString or tagWString, each whole.
    QString ReadString();
    // tagWString, tagString or tagLString.
    QString ReadWideString();
    // tagIdent; tagFalse, tagTrue and tagNil read as "False", "True" and "nil".
    QString ReadIdent();
    QStringList ReadSet();
    QByteArray ReadBinary();
    QString ReadStr();
    void ReadSignature();
    // Skips one value of any kind.
    void SkipValue();

    // Creates the component by its registered class name and applies its properties.
    // EClassNotFound for an unknown class, EReadError for anything else that does not fit.
    std::unique_ptr<TComponent> ReadRootComponent();
    // A component record inside a defined property (see TWriter::WriteComponent). Records
    // nested deeper than the reader follows fail with EReadError.
    std::unique_ptr<TComponent> ReadComponent();
    // The same, where only a component of Expected's class or a class derived from it belongs:
    // any other class fails with EReadError before its record is read.
    std::unique_ptr<TComponent> ReadComponent(const TClassInfo& Expected);

    void DefineProperty(const QString& name, ReaderProc read, WriterProc write,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, std::function<void(const QByteArray&)> read,
                              std::function<QByteArray()> write, bool hasData) override;

private:
    void CheckValue(TValueTag expected);
    void read(void* dest, size_t count);
    int64_t readIntegerBody(TValueTag tag);
    QByteArray readBytes(uint64_t count);
    void ReadProperty(TPersistent& root);
    void ReadPropValue(TPersistent& instance, const TPropInfo& prop);
    void skip(int depth);
    std::unique_ptr<TComponent> readComponent(const TClassInfo* Expected);

    TByteSource& m_source;
    int m_componentDepth = 0;
    QString m_definedName; // the property DefineProperties is asked to read
    bool m_definedHandled = false;
};

} // namespace vantu::filer
