#include "vantu/document/ZStructuredFile.h"

#include "platform/filer/Filer.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

namespace vantu::document {

using storage::Access;
using storage::EStorageError;

namespace {

// Reads a storage stream from its position; Unread steps back, so the position always ends
// right after the last byte a value used.
class StreamSource : public filer::TByteSource {
public:
    explicit StreamSource(storage::Stream& stream) : m_stream(stream) {}
    uint64_t Remaining() const override {
        return m_stream.size() > m_stream.position() ? m_stream.size() - m_stream.position() : 0;
    }
    void Read(void* dest, size_t count) override { m_stream.read(dest, count); }
    void Unread(size_t count) override { m_stream.seek(m_stream.position() - count); }

private:
    storage::Stream& m_stream;
};

void report(const QString& text) {
    messages().messageBox(text, QString(), mtError, mbOK);
}

} // namespace

TStructuredFile::TStructuredFile(const QString& FileName) : FileName(FileName) {
    if (tryOpen(FileName))
        return;
    // A file that is missing or is not a compound file gives way to a new one; it is only
    // replaced when something is written. A file held by someone else raises.
    Storage = storage::Storage::create(resolveCaseInsensitive(FileName));
}

TStructuredFile::TStructuredFile(const QString& FileName, bool& Opened) : FileName(FileName) {
    Opened = tryOpen(FileName);
}

TStructuredFile::TStructuredFile(std::shared_ptr<storage::Storage> Storage)
    : Storage(std::move(Storage)) {}

TStructuredFile::~TStructuredFile() {
    CloseStreams();
    if (!Storage || Storage->readOnly() || !Storage->modified())
        return;
    try {
        Storage->commit();
    } catch (const EVantuError& e) {
        if (!Quiet)
            report(QString::fromStdString(e.what()));
    }
}

bool TStructuredFile::tryOpen(const QString& FileName) {
    // Names kept in documents and settings may differ in case from the file on disk.
    const QString path = resolveCaseInsensitive(FileName);
    for (Access access : {Access::ReadWrite, Access::ReadOnly}) {
        try {
            Storage = storage::Storage::open(path, access);
            return true;
        } catch (const EStorageError& e) {
            // Read-only is for a file that cannot be written, not for one someone else holds:
            // beside another reader it would open, and the writes would fail as read-only.
            if (e.kind() == EStorageError::Kind::InUse)
                return false;
        }
    }
    return false;
}

void TStructuredFile::Commit() {
    if (Storage && !(Storage->readOnly() && !Storage->modified()))
        Storage->commit();
}

bool TStructuredFile::OpenStream(const QString& Name) {
    Streams.emplace_back();
    StreamNames.append(Name);
    if (Storage) {
        // A stream still to be written (a print job's, a label's) is not tried first: a
        // failed open costs an exception, twice a label.
        if (Storage->contains(Name)) {
            for (Access access : {Access::ReadWrite, Access::ReadOnly}) {
                if (access == Access::ReadWrite && Storage->readOnly())
                    continue;
                try {
                    Streams.back() = Storage->openStream(Name, access);
                    return false;
                } catch (const EStorageError&) {
                }
            }
        }
        // Creating waits for the first write, so that reading never changes the file. It
        // cannot work in a read-only file, nor where the name is taken by a stream someone
        // holds or by a storage.
        if (!Storage->readOnly() && !Storage->contains(Name))
            return true;
    }
    Streams.pop_back();
    StreamNames.removeLast();
    WriteNames.removeAll(Name);
    ReadNames.removeAll(Name);
    return true;
}

void TStructuredFile::OpenWrite(const QString& Name) {
    if (ReadNames.contains(Name))
        CloseStream(Name);
    if (!WriteNames.contains(Name)) {
        WriteNames.append(Name);
        OpenStream(Name);
    }
}

bool TStructuredFile::OpenRead(const QString& Name) {
    if (WriteNames.contains(Name))
        CloseStream(Name);
    if (ReadNames.contains(Name))
        return false;
    ReadNames.append(Name);
    OpenStream(Name);
    return true;
}

void TStructuredFile::CloseStream(const QString& Name) {
    if (!WriteNames.removeOne(Name))
        ReadNames.removeOne(Name);
    const qsizetype i = StreamNames.indexOf(Name);
    if (i < 0)
        return;
    StreamNames.removeAt(i);
    Streams.erase(Streams.begin() + i);
}

void TStructuredFile::CloseStreams() {
    Streams.clear();
    StreamNames.clear();
    WriteNames.clear();
    ReadNames.clear();
}

storage::Stream* TStructuredFile::streamFor(const QString& Name, int& index) {
    index = int(StreamNames.indexOf(Name));
    return index < 0 ? nullptr : Streams[size_t(index)].get();
}

void TStructuredFile::WriteValue(const QString& Name, int Kind) {
    int index;
    storage::Stream* stream = streamFor(Name, index);
    if (index < 0)
        throw EStructuredFileError("The stream " + Name.toStdString() + " is not open");

    filer::TWriter writer;
    switch (Kind) {
    case vkInteger:
        writer.WriteInteger(IntegerValue);
        break;
    case vkString:
        writer.WriteString(StringValue);
        break;
    case vkStringList:
        writer.WriteListBegin();
        for (const QString& s : StringListValue)
            writer.WriteString(s);
        writer.WriteListEnd();
        break;
    case vkWideStringList:
        writer.WriteListBegin();
        for (const QString& s : WideStringListValue)
            writer.WriteWideString(s);
        writer.WriteListEnd();
        break;
    case vkComponent:
        if (!ComponentValue)
            throw EStructuredFileError("No component to write to " + Name.toStdString());
        writer.WriteRootComponent(*ComponentValue);
        break;
    case vkComponentList:
        writer.WriteListBegin();
        for (filer::TComponent* c : ComponentListValue) {
            if (!c)
                throw EStructuredFileError("No component to write to " + Name.toStdString());
            writer.WriteRootComponent(*c);
        }
        writer.WriteListEnd();
        break;
    case vkListBegin:
        writer.WriteListBegin();
        break;
    case vkListEnd:
        writer.WriteListEnd();
        break;
    case vkDate:
        writer.WriteDate(DateValue);
        break;
    default:
        return;
    }

    if (!stream) {
        Streams[size_t(index)] = Storage->createStream(Name);
        stream = Streams[size_t(index)].get();
    }
    stream->write(writer.Data().constData(), size_t(writer.Data().size()));
    // The stream ends after the last value written: a rewrite shorter than the old content
    // leaves none of it behind.
    stream->setSize(stream->position());
}

void TStructuredFile::readKind(filer::TReader& reader, int Kind) {
    switch (Kind) {
    case vkInteger:
        IntegerValue = reader.ReadInteger();
        return;
    case vkString:
        StringValue.clear();
        StringValue = reader.ReadString();
        return;
    case vkStringList:
        StringListValue.clear();
        reader.ReadListBegin();
        while (!reader.EndOfList())
            StringListValue.append(reader.ReadString());
        reader.ReadListEnd();
        return;
    case vkWideStringList:
        WideStringListValue.clear();
        reader.ReadListBegin();
        while (!reader.EndOfList())
            WideStringListValue.append(reader.ReadWideString());
        reader.ReadListEnd();
        return;
    case vkComponent:
        ReadComponent.reset();
        ReadComponent = reader.ReadRootComponent();
        return;
    case vkComponentList: {
        ReadComponents.clear();
        // The list is read whole or not at all: a list that fails part way frees what it made.
        std::vector<std::unique_ptr<filer::TComponent>> read;
        reader.ReadListBegin();
        while (!reader.EndOfList())
            read.push_back(reader.ReadRootComponent());
        reader.ReadListEnd();
        ReadComponents = std::move(read);
        return;
    }
    case vkReadListBegin:
        reader.ReadListBegin();
        return;
    case vkReadListEnd:
        reader.ReadListEnd();
        return;
    case vkEndOfList:
        EndOfListFlag = reader.EndOfList();
        return;
    case vkDate:
        DateValue = reader.ReadDate();
        return;
    default:
        return;
    }
}

bool TStructuredFile::ReadValue(const QString& Name, int Kind) {
    int index;
    storage::Stream* stream = streamFor(Name, index);
    if (!stream)
        return false;
    const uint64_t start = stream->position();
    StreamSource source(*stream);
    filer::TReader reader(source);
    try {
        readKind(reader, Kind);
        return true;
    } catch (const filer::EClassNotFound& e) {
        stream->seek(start);
        if (!Quiet)
            report(QString::fromStdString(e.what()));
        return false;
    } catch (const filer::EFilerError&) {
        stream->seek(start);
        return false;
    } catch (const EVantuError&) {
        // What an object raises while reading its own data (a stored picture that is no
        // image) makes the value unreadable like a broken stream.
        stream->seek(start);
        return false;
    }
}

bool TStructuredFile::EndOfList(const QString& Name) {
    return ReadNames.contains(Name) && ReadValue(Name, vkEndOfList) && EndOfListFlag;
}

int TStructuredFile::CountElements(const QString& Prefix, int N) const {
    if (!Storage)
        return 0;
    // Compared as C strings: at most N characters, and a shorter name stops at its end.
    const auto matches = [&](const QString& name) {
        for (int i = 0; i < N; ++i) {
            const QChar a = i < name.size() ? name[i].toUpper() : QChar();
            const QChar b = i < Prefix.size() ? Prefix[i].toUpper() : QChar();
            if (a != b)
                return false;
            if (a.isNull())
                return true;
        }
        return true;
    };
    int count = 0;
    for (const auto& e : Storage->elements())
        if (matches(e.name))
            ++count;
    return count;
}

} // namespace vantu::document
