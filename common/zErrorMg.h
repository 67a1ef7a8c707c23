#pragma once

#include <QString>

#include <cstdint>
#include <exception>

// The system's error log: "Error.Log" in the data root, one block of lines per call, rolling
// over to "Error01.Log", "Error02.Log" ... once a file has grown past 512000 bytes. A log is
// Windows-1252 text until an entry holds a character the code page cannot; from then on the
// whole file is UTF-8 behind its byte-order mark. Logging never raises, so every exception
// handler can call it.
namespace vantu {

// The severity written at the end of a block.
enum TErrorLevel : std::uint8_t {
    NonContinuable, // the operation was abandoned
    Continuable
};

// A file larger than this receives no more entries.
inline constexpr std::int64_t ErrorLogSizeLimit = 512000;

// Appends one block. E, when given, adds its class name and message. Write failures are
// swallowed: the entry is lost and the caller goes on.
void LogError(const QString& Unit, const QString& ClassName, const QString& MethodName,
              const QString& Info, const std::exception* E = nullptr,
              TErrorLevel Level = NonContinuable) noexcept;

// The file that receives the next entry, starting from Name with Counter 0: Name itself when
// it is missing (then created empty) or not larger than the limit, otherwise the first file
// of the series "Error" + "%.2d" + ".Log" in the data root that is.
QString GetErrorLogFileName(const QString& Name, std::int32_t Counter);

// The full path of "Error.Log".
QString ErrorLogFileName();

// The text of one block, lines ended by CR LF, without the closing empty line the writer adds.
QString ErrorLogBlock(const QString& Unit, const QString& ClassName, const QString& MethodName,
                      const QString& Info, const std::exception* E, TErrorLevel Level);

// Makes the unattended message service write what it would have shown into this log. Done
// once when the program starts; tests that replaced the sink call it again.
void InstallErrorLogSink();

} // namespace vantu
