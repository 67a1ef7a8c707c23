#pragma once

#include "platform/datetime/DateTime.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// A print-history definition: the fields of a record, the layout of the report file, its place
// and its limit; kept as a "THistoric" component stream in a ".str" file of the "Historic"
// folder, and writing the records of a print session into its report file.
namespace vantu::chronicle {

enum TLimitType : uint8_t { BySize, ByDays, ByMaxSize, ByDatetime };
enum TLimitOption : uint8_t { loNewFileOnLimit, loStopWriteOnLimit };
enum TStorage : uint8_t { Init, Cumul };
enum TSeparator : uint8_t { No, Tabulation, Other };
enum TDisplayType : uint8_t { Tabulary, Formulary, Fixed };

struct TLimit {
    TLimitType LimitType = BySize;
    int32_t LimitSize = 1000;
    int32_t LimitDate = 1;
    TDateTime LimitDatetime = 0;
    TLimitOption LimitOption = loNewFileOnLimit;
};

struct TDisplayFormat {
    TDisplayType DisplayType = Tabulary;
    TSeparator SeparatorType = Other;
    QString Separator = QStringLiteral(";");
    bool Delimited = true;
    QString Delimitator = QStringLiteral("\"");
};

struct TLabelFormat {
    QString Name;
    QString Size;
};

// The report file's text encoding as found on disk.
enum class TReportEncoding : uint8_t { Utf16LE, Ansi };

class THistoric {
public:
    using TClock = std::function<TDateTime()>;
    explicit THistoric(TClock Clock = {});

    QString DocumentPath;
    QString Filename;
    QString LabelName;
    TStorage Storage = Init;
    TLimit Limit;
    QString Port;
    QString Printer;
    QString Printername;
    int32_t Quantity = 0;
    QString Operator;
    TLabelFormat LabelFormat;
    QString Transmission;
    TDisplayFormat DisplayFormat;
    QString DateFormat = QStringLiteral("[dd][\"/\"][mm][\"/\"][yyyy]");
    QString TimeFormat = QStringLiteral("[hh][\":\"][n]");
    bool StoreHeader = false;
    QStringList Header;
    QStringList Fields;
    QStringList Lengths;
    bool FirstPrint = false;
    TDateTime StartDate = 0;
    bool AutoCommit = true;

    // Session flags, never stored.
    bool Loaded = false;
    bool NewSession = false;

    void SetHeader(const QStringList& Names);
    void FillFields(const QStringList& Values);
    // Appends the record (and the session's header when it is the first) to the report file.
    // Throws EVantuError when the report file cannot be written.
    void WriteRecord(bool FirstOfSession);

    // Throws EVantuError for a missing file or a stream that is not a definition.
    void LoadDefinition(const QString& FileName);
    void SaveDefinition(const QString& FileName) const;
    QByteArray toStream() const;
    void fromStream(const QByteArray& Data);

    static QString InternalToDisplay(const QString& Name);
    static QString DisplayToInternal(const QString& Name);
    static bool IsVariable(const QString& Name);

    TDateTime now() const { return m_clock(); }

private:
    QString fieldValue(const QString& Name, const QStringList& Values) const;
    QStringList composeHeader() const;
    QStringList composeRecord(bool FirstOfSession) const;
    QString composeLine(const QStringList& Values) const;
    bool limitReached(int64_t NewSize) const;
    // Writes the texts, cut into lines, unless the limit holds them back.
    void append(const QStringList& Texts);
    void write(const QStringList& Lines);
    void startFile();
    // An 8-bit report that is to receive lines the code page cannot hold becomes UTF-16 first,
    // as the reports this system begins are, so that no character of them is lost.
    bool mustWiden(const QStringList& Lines) const;
    void widenFor(const QStringList& Lines);
    // The report file's size once the lines are written, widened first when they make it so.
    int64_t sizeWith(const QStringList& Lines) const;
    static QByteArray encoded(const QStringList& Lines, TReportEncoding Encoding);

    TClock m_clock;
    bool m_guard = false;
    // A rotation failed and was logged; the log says it once.
    bool m_rotationFailed = false;
    TReportEncoding m_encoding = TReportEncoding::Utf16LE;
};

} // namespace vantu::chronicle
