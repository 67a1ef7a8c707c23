#pragma once

#include "platform/com/ComPtr.h"

#include <QString>
#include <cstdint>
#include <string>

namespace vantu {

class IVexoOle_It;
class TPrinterVar;

// The automation object "Vantu.PrintServer" of one client: its own document printing session of
// the print engine, to which almost every member goes, and the program's shared printer holder
// for the printer members. Failures raise EVantuError with the message the client receives.
class TPrintServer {
public:
    // Creates the session and connects it to Printers; raises when the print engine does not
    // serve it.
    explicit TPrintServer(TPrinterVar& Printers);
    ~TPrintServer();
    TPrintServer(const TPrintServer&) = delete;
    TPrintServer& operator=(const TPrintServer&) = delete;

    // The session; raises, naming them, when classes it needs cannot be created, and once
    // OpenForm has released it.
    IVexoOle_It& Session();
    TPrinterVar& Printers() { return m_printers; }

    // Name + "," + its port (the device URI of a system printer, the port of a native one);
    // empty for a name that is not in the printer list.
    QString GetPrinterPortDetail(const QString& DeviceName);
    // Makes Dest current when it is a known printer, sets quantity and output file, prints.
    bool Print(const QString& Dest, int32_t Quantity, const QString& OutputFile);
    // Runs a custom data-entry form through a print job; the session is released first, so
    // that every session member fails from then on. Raises when the job could not run.
    void OpenForm(const QString& FileName);
    QString DefaultDocumentDir();
    // The data root, with its final "/".
    QString WorkDir();
    // Major × 10000 + minor × 100.
    static int32_t GetVersion();
    QString PrinterPorts(int32_t Index);
    int32_t PrinterPortsCount();
    QString CurrentPrinter();
    bool SendFileToPrinter(const QString& FileName);
    void StartBufferFile(const QString& FileName);
    void StopBufferFile();
    // The session answers no preview mode: the getter gives the last one put (0 at first).
    int32_t PreviewMode() const { return m_previewMode; }
    void SetPreviewMode(int32_t Mode);

private:
    ComPtr<IVexoOle_It> m_session;
    std::string m_sessionError; // why the session could not start
    TPrinterVar& m_printers;
    int32_t m_previewMode = 0;
};

} // namespace vantu
