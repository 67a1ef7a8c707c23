#pragma once

#include "common/VantuInterface.h"
#include "common/zGenericTextPrinter.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/shell/printers/MPrinterAdminHost.h"
#include "vantu/shell/printers/MSpooler.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::testing {

// The spooler's rule tables without CUPS: its printers, ports and network printers are what
// the test puts there; every call that changes something is written down.
class FakeSpooler : public ISpooler {
public:
    QList<TSpoolPrinter> printers;
    QStringList ports{"usb://Maker/Model?serial=1", "parallel:/dev/lp0", "FILE:"};
    QList<TNetworkPrinter> network;
    QStringList calls;
    // The text CUPS would refuse an installation with; empty: it accepts.
    QString refusal;

    QList<TSpoolPrinter> Printers() override { return printers; }
    QStringList Ports() override { return ports; }
    QList<TNetworkPrinter> NetworkPrinters() override { return network; }
    bool PassThroughExists(const QString& Port) override {
        for (const TSpoolPrinter& p : printers)
            if (p.Name == genericTextPrinterName(Port) && p.Port == Port)
                return true;
        return false;
    }
    bool InstallPassThrough(const QString& Port) override {
        calls.append("install " + Port);
        if (!refusal.isEmpty()) {
            messages().messageBox(refusal, "Error", mtError, mbOK);
            return false;
        }
        printers.append({genericTextPrinterName(Port), Port, false});
        return true;
    }
    void OpenPrinterTool() override { calls.append("tool"); }
};

class FakeHost : public IPrinterAdminHost {
public:
    QStringList calls;
    void RebuildPrinterList() override { calls.append("rebuild"); }
    void ShowProperties(const QString& Name, QWidget*) override {
        calls.append("properties " + Name);
    }
};

// A fresh data root with the program's paths in it, and a message recorder.
class PrinterTest : public ::testing::Test {
protected:
    PrinterTest() { InitApplicationPaths(); }

    TempHome home;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
    FakeSpooler spooler;
};

} // namespace vantu::testing
