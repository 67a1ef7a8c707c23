#pragma once

#include "platform/error/EVantuError.h"
#include "platform/filer/Persistent.h"
#include "platform/storage/Storage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantu::filer {
class TReader;
}

namespace vantu::document {

// The value kinds callers pass by number.
enum TStructuredValueKind {
    vkInteger = 0,
    vkString = 1,
    vkStringList = 2,
    vkWideStringList = 3,
    vkComponent = 4,
    vkComponentList = 5,
    vkListBegin = 6,
    vkReadListBegin = 7,
    vkListEnd = 8,
    vkReadListEnd = 9,
    vkEndOfList = 10,
    vkDate = 11
};

// A write the file cannot take: a stream that is not open, nothing to write.
class EStructuredFileError : public EVantuError {
public:
    explicit EStructuredFileError(const std::string& message)
        : EVantuError("EStructuredFileError", message) {}
};

// Structured data on disk: a compound file whose streams hold sequences of values in the
// component-stream encoding. Each file of the system is a subclass that only adds the order
// in which it reads and writes values; values travel through the value slots below.
//
// Reading never changes the file. Written values stay in memory until Commit(), or until the
// object is destroyed; the whole file is then written beside the old one and renamed over it.
// The destructor cannot raise, so it reports a failed write through the message service:
// callers that save call Commit() themselves to get the error.
class TStructuredFile {
public:
    // Create: opens the file read-write, held alone, or else, when it cannot be written,
    // read-only, beside other readers. When neither works
    // because the file is missing or is not a compound file, the object starts a new, empty
    // compound file that replaces it only when something is written. Raises EStorageError
    // when the file is held by someone else or cannot be created.
    explicit TStructuredFile(const QString& FileName);
    // CreateOpen: the same two attempts; never creates. Opened tells whether one worked.
    TStructuredFile(const QString& FileName, bool& Opened);
    // CreateOnStorage: wraps a storage already open (shared with its other users).
    explicit TStructuredFile(std::shared_ptr<storage::Storage> Storage);
    virtual ~TStructuredFile();
    TStructuredFile(const TStructuredFile&) = delete;
    TStructuredFile& operator=(const TStructuredFile&) = delete;

    void OpenWrite(const QString& Name);
    // True when the stream was not open for reading before.
    bool OpenRead(const QString& Name);
    void CloseStream(const QString& Name);
    void CloseStreams();

    // Writes the value of `Kind` from its slot at the stream's position; the stream ends
    // after it. Kinds 7, 9 and 10 write nothing. Failures raise.
    void WriteValue(const QString& Name, int Kind);
    // Reads one value of `Kind` into its slot; false when the stream holds no such value
    // (the position then stays before it). A class the program does not know is reported
    // through the message service.
    bool ReadValue(const QString& Name, int Kind);
    // True when `Name` is open for reading and its next value is a list end.
    bool EndOfList(const QString& Name);
    // Elements of the root storage whose names match Prefix in their first N characters,
    // without regard to case.
    int CountElements(const QString& Prefix, int N) const;

    // Writes what changed to disk; raises on failure.
    void Commit();

    // The open file, or the storage handed in; null only when opening failed (CreateOpen).
    std::shared_ptr<storage::Storage> Storage;
    QString FileName;
    QStringList StreamNames;
    // Index-parallel to StreamNames. A null stream is one still to be created by its first
    // write (reading it finds no value).
    std::vector<std::unique_ptr<storage::Stream>> Streams;
    QStringList WriteNames;
    QStringList ReadNames;

    int32_t IntegerValue = 0;
    QString StringValue;
    QStringList StringListValue;
    QStringList WideStringListValue;
    // What kinds 4 and 5 write: the caller's components.
    filer::TComponent* ComponentValue = nullptr;
    QList<filer::TComponent*> ComponentListValue;
    // What kinds 4 and 5 read: new components, the caller's to take (the next read of the kind
    // or the file object frees what was left).
    std::unique_ptr<filer::TComponent> ReadComponent;
    std::vector<std::unique_ptr<filer::TComponent>> ReadComponents;
    double DateValue = 0;
    bool EndOfListFlag = false;
    // A quiet file shows nothing through the message service: a class it does not know only
    // makes the value unreadable, for checks that must ask nobody.
    bool Quiet = false;

protected:
    // Opens `Name` for this object; true when no existing stream was opened (it is to be
    // created, or could not be, in which case the name is not held at all).
    bool OpenStream(const QString& Name);

private:
    bool tryOpen(const QString& FileName);
    storage::Stream* streamFor(const QString& Name, int& index);
    void readKind(filer::TReader& reader, int Kind);
};

} // namespace vantu::document
