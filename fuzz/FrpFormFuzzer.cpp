// Form files through the form designer and the custom form runner, with the classes the
// program ships: each input is opened by the designer's container, saved, opened again and read
// by the runner's custom dialog; pasted too. Any text either opens or is refused with a filer
// error; a form the designer opened saves, or is refused with a filer error, to a file it opens
// to the same form, and the runner reads every file the designer writes.

#include "design/DMContainer.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FFormulDg.h"
#include "formulary/FWinFormularyView.h"
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QClipboard>

#include <cstdlib>
#include <memory>

using namespace vantu;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// One container for the whole run, as the program keeps one: every open replaces its form.
design::TfrmContainer& container() {
    static design::TfrmContainer* shared = [] {
        auto* c = new design::TfrmContainer(nullptr);
        c->Events.IsItemEnabled = [](uint16_t) { return true; };
        c->CreateWindows();
        c->ReloadSettings();
        return c;
    }();
    return *shared;
}

bool opened(design::TfrmContainer& c, const QString& Path) {
    c.SetFileState(design::dfsSaved);
    c.OpenFile(Path);
    return !c.IsNewForm();
}

// The designer's Save: the file written, or refused with a filer error.
bool saved(design::TfrmContainer& c, const QString& Path) {
    try {
        c.Design()->Engine()->SaveToFile(Path, true);
        return true;
    } catch (const filer::EFilerError&) {
        return false;
    }
}

// The runner's dialog over the file: it reads or refuses it with a filer error.
bool runnerReads(const QString& Path) {
    formulary::TFormulCtrl controller(&formulary::CreateFormularyView);
    try {
        formulary::TFormulPersoDg dialog(Path, controller, nullptr);
        return true;
    } catch (const filer::EFilerError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(true);
    container();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const QString input = fuzz::writeScratch("form.frp", bytes);
    design::TfrmContainer& c = container();
    if (opened(c, input)) {
        check(c.Design()->Info() != nullptr);
        // A form that opens may still be refused at Save, as the program shows: past the
        // objects a file holds once opening added the information component, a packed text
        // written back larger, or lists a control writes nested past the bound. What saved
        // opens again.
        const QString first = fuzz::scratchPath("saved.frp");
        if (saved(c, first)) {
            const QByteArray text = fuzz::readFile(first);
            check(opened(c, first));
            const QString again = fuzz::scratchPath("again.frp");
            check(saved(c, again));
            check(fuzz::readFile(again) == text);
            check(runnerReads(first));
        }
    }
    runnerReads(input);
    // Pasted onto a fresh form: a refused block ends the paste, nothing leaves it.
    c.NewEmptyForm();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(bytes));
    try {
        c.Paste();
    } catch (const filer::EFilerError&) {
    }
    return 0;
}
