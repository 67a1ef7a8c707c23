// Form files and pasted form text through the form designer: any text either reads into a
// form or fails with a filer error. What the converter reads it writes back to the same
// record, and a form that loaded and saved loads again.

#include "design/FDMain.h"
#include "design/tests/TestControls.h"
#include "fuzz/FuzzSupport.h"
#include "platform/filer/ObjectText.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdlib>

using namespace vantu;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(true);
    static fdtest::TRegistration registration;
    return 0;
}

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The converter: each block read writes back to the very same record.
void roundTrip(const QByteArray& text) {
    qsizetype position = 0;
    QByteArray block;
    while (filer::ObjectTextToBinary(text, position, block)) {
        const QByteArray again = filer::ObjectTextToBinary(filer::ObjectBinaryToText(block));
        check(again == block);
        check(filer::ObjectResourceToBinary(filer::ObjectBinaryToResource(block)) == block);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = fuzz::inputBytes(data, size);
    try {
        roundTrip(text);
    } catch (const filer::EFilerError&) {
    }
    // The same bytes taken as a binary record.
    try {
        filer::ObjectBinaryToText(text);
    } catch (const filer::EFilerError&) {
    }
    // Loaded as a form file, then saved and loaded again; pasted as the clipboard's text.
    fdtest::TForm form;
    form.resize(200, 100);
    design::TFormDesigner designer(&form);
    const QString path = fuzz::writeScratch("form.frp", text);
    bool loaded = false;
    try {
        designer.LoadFromFile(path, true);
        loaded = true;
    } catch (const filer::EFilerError&) {
    }
    // A form that loaded may still be refused at Save (its text written back larger, or nested
    // deeper, than a file holds); what saved loads again.
    if (loaded) {
        const QString saved = fuzz::scratchPath("saved.frp");
        bool written = false;
        try {
            designer.SaveToFile(saved, true);
            written = true;
        } catch (const filer::EFilerError&) {
        }
        if (written)
            designer.LoadFromFile(saved, true);
    }
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
    try {
        designer.PasteFromClipboard();
    } catch (const filer::EFilerError&) {
    }
    return 0;
}
