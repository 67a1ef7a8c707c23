#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vantu {

// The print history.
class IChronicle_IT : public IInterface {
public:
    VANTU_INTERFACE(IChronicle_IT, IInterface, "{0D348F79-C624-4D6C-9AE1-93B80D448948}");

    // The printing report, on or off.
    virtual void SetReportActive(bool Active) = 0;
    virtual bool IsReportActive() = 0;
    // 1: one report per document; 0: one global report.
    virtual void SetReportKind(int32_t Kind) = 0;
    virtual int32_t GetReportKind() = 0;
    // The global report in use, by name.
    virtual void SetGlobalReport(const QString& Name) = 0;
    virtual void GetGlobalReport(QString& Name) = 0;
    // Adds the names of the defined global reports to Strings.
    virtual void GetGlobalReports(QStringList& Strings) = 0;
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIChronicle_itProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIChronicle_itExportName = "GetIChronicle_it";

} // namespace vantu
