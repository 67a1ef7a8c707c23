#pragma once

#include "common/zPrinterFonts.h"
#include "platform/com/ComPtr.h"

#include <QPoint>
#include <QString>
#include <QtGui/qwindowdefs.h>

#include <map>
#include <memory>
#include <typeindex>

// The program-wide settings of the main program and its libraries, gathered in one object so
// that a test, a preview, a print job or an automation call can each work on a state of its
// own (its own printer resolution, settings file, guide lines) without trampling another's.
//
// programState() is the state in use: the process's own, unless a TScopedProgramState has put
// another one in its place on this thread. The members keep the names the system gives these
// values. Layers above the common foundation keep their own values in a part of the state
// (part<T>()), so one object carries them all while this folder knows none of their types.
namespace vantu {

class TPrinterVar;
class IData_IT;
class ITablestore_It;
class IRights_IT;
class IFormularyDesign;
class ITextFileJobs;

class TProgramState {
public:
    TProgramState();
    // A copy carries every part along, so a job can start from the state it was called in.
    TProgramState(const TProgramState& Other);
    TProgramState& operator=(const TProgramState& Other);
    TProgramState(TProgramState&& Other);
    TProgramState& operator=(TProgramState&& Other);
    ~TProgramState();

    // The settings file the typed settings accessors act on (zAppIniFile_Ge); empty at start.
    QString CurrentIniFileName;

    // Horizontal and vertical resolution of the current printer in dots per inch; (0, 0) until
    // a printer has been selected. Set whenever a printer becomes current.
    QPoint PrinterResolution;
    // The current printer's fonts, rebuilt on the first request after a printer selection.
    TFontTypeList PrinterFontList;
    bool PrinterFontsStale = true;

    // Set once by the general initialisation (InitApplicationPaths). ApplicationDir is the
    // data root with a trailing "/": settings, help, samples and placements live there.
    QString ApplicationDir;
    QString ApplicationIniFile; // ApplicationDir + "Vantu.ini"
    QString HelpFileName;       // ApplicationDir + "Vantu.hlp"
    QString DlgDesktopIniFile;  // ApplicationDir + "DlgDesktop.Ini"
    QString SamplesDir;         // ApplicationDir + "Samples/"
    QString ProductTitle = QStringLiteral("Vantu");
    QString ProductWebAddress = QStringLiteral("https://www.morvi-systems.example");
    QString PrintServicesHost;

    // The main window's handle, handed to the libraries that adopt it as their parent window.
    WId ApplicationHandle = 0;

    // The printer holder (VantuInterface.h) and the core objects created once at start-up,
    // which owns and releases them (CreateCoreIntfs, ReleaseCoreIntfs).
    TPrinterVar* PrinterVar = nullptr;
    ComPtr<IData_IT> DataIntf;
    ComPtr<ITablestore_It> TablestoreIntf;
    ComPtr<IRights_IT> RightsIntf;
    ComPtr<IFormularyDesign> FormularyDesignIntf;
    ComPtr<ITextFileJobs> ImportSetupIntf;

    // The values a higher layer keeps in the state, made with their defaults on first use.
    template <class TPart> TPart& part() {
        std::unique_ptr<TPartSlot>& slot = m_parts.Slots[std::type_index(typeid(TPart))];
        if (!slot)
            slot = std::make_unique<TPartOf<TPart>>();
        return static_cast<TPartOf<TPart>&>(*slot).Value;
    }

private:
    struct TPartSlot {
        virtual ~TPartSlot() = default;
        virtual std::unique_ptr<TPartSlot> copy() const = 0;
    };
    template <class TPart> struct TPartOf final : TPartSlot {
        TPart Value{};
        std::unique_ptr<TPartSlot> copy() const override {
            return std::make_unique<TPartOf>(*this);
        }
    };
    // The parts by type; copied part by part.
    struct TParts {
        TParts() = default;
        TParts(const TParts& Other);
        TParts& operator=(const TParts& Other);
        TParts(TParts&&) = default;
        TParts& operator=(TParts&&) = default;
        std::map<std::type_index, std::unique_ptr<TPartSlot>> Slots;
    };
    TParts m_parts;
};

// The state in use on this thread.
TProgramState& programState();
// Puts State in use on this thread (nullptr: the process's own); returns the one it replaces
// (nullptr for the process's own). The caller keeps State alive while it is in use.
TProgramState* setProgramState(TProgramState* State);

// Puts a state in use for the lifetime of the guard: a fresh one with every value at its
// start-up default, or one the caller keeps. Guards nest; each puts back what it replaced.
class TScopedProgramState {
public:
    TScopedProgramState();
    explicit TScopedProgramState(TProgramState& State);
    ~TScopedProgramState();
    TScopedProgramState(const TScopedProgramState&) = delete;
    TScopedProgramState& operator=(const TScopedProgramState&) = delete;

    TProgramState& state() const { return *m_state; }

private:
    std::unique_ptr<TProgramState> m_owned;
    TProgramState* m_state;
    TProgramState* m_previous;
};

} // namespace vantu
