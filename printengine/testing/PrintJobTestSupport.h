#pragma once

// What the print job tests share: the fake collaborators registered for the current user, the
// program settings and format library of a job, a page format of 2 × 5 labels, and a job of
// counter labels through the job entry and the page loop.
#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zFormatData.h"
#include "drivers/engine/SpoolFiles.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/TestFakes.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IVexo_It.h"
#include "printengine/testing/PrintJobFakes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <dlfcn.h>

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantu::testing {

// The library of fake collaborators, in the folder of the test fakes (never the program folder).
inline QFileInfo printJobFakesLibrary() {
    return testFakeLibrary(QStringLiteral("PrintJobFakes.so"));
}

// Registers the library of fake collaborators for the current user and gives its state, emptied.
inline TPrintJobFakeState* registerPrintJobFakes() {
    const QFileInfo info = printJobFakesLibrary();
    if (!info.exists())
        return nullptr;
    const QString path = info.canonicalFilePath();
    if (Failed(RegisterComServer(path)))
        return nullptr;
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    auto state =
        library ? reinterpret_cast<TPrintJobFakeStateProc>(dlsym(library, PrintJobFakeStateExport))
                : nullptr;
    if (state == nullptr)
        return nullptr;
    state()->reset();
    return state();
}

// Registers the library of fake collaborators again, its state kept: after a program's start-up
// registered its own libraries over some of them.
inline bool reregisterPrintJobFakes() {
    const QFileInfo info = printJobFakesLibrary();
    return info.exists() && RegisterComServer(info.canonicalFilePath()) == S_OK;
}

// Registers the real Formulary library of the program folder for the current user, in place of
// the fake forms until the next registerPrintJobFakes; false when it is missing or refused.
inline bool registerRealForms() {
    const QFileInfo library(programDir() + QStringLiteral("/Formulary.so"));
    return library.exists() && RegisterComServer(library.canonicalFilePath()) == S_OK;
}

// The copy the settings server keeps of a file it read before, read again.
inline void rereadSettings(const QString& File) {
    if (const ComPtr<IIniFile_It> shared = GetIniFile(File))
        shared->Reload();
}

// The program settings "Vantu.ini" of the data root Home: the format library Library, and
// whether the progress window stays away.
inline void writeJobSettings(const QString& Home, const QString& Library, bool Unwatched = true) {
    const QString file = Home + QStringLiteral("/Vantu.ini");
    writeFile(file, QStringLiteral("[Labels Library]\r\nLabels Library Name=%1\r\n"
                                   "[Printer]\r\nPrinting Windows=%2\r\n")
                        .arg(Library, Unwatched ? "0" : "1")
                        .toLatin1());
    rereadSettings(file);
}

// A format library holding the format F with its "Last End", in its second section, under a
// section name that is not its position; a roll "Roll" comes first.
inline void writeFormatLibrary(const QString& Library, const TFormatData& F, int32_t LastEnd = 0) {
    QStringList lines{"[FORMAT0]",      "Type=1",        "Name=Roll",  "Lab Width=500",
                      "Lab Height=300", "Sup Width=600", "Last End=4", "[FORMAT5]"};
    lines << QStringLiteral("Sup Height=%1").arg(F.SupHeight)
          << QStringLiteral("Left Margin=%1").arg(F.LeftMargin)
          << QStringLiteral("Top Margin=%1").arg(F.TopMargin)
          << QStringLiteral("H Gap=%1").arg(F.HGap)
          << QStringLiteral("Lab Accross=%1").arg(F.LabAccross)
          << QStringLiteral("Lab Down=%1").arg(F.LabDown)
          << QStringLiteral("Sup Width=%1").arg(F.SupWidth)
          << QStringLiteral("V Gap=%1").arg(F.VGap) << QStringLiteral("Last End=%1").arg(LastEnd)
          << QStringLiteral("Start Last=0") << QStringLiteral("Q Start=%1").arg(F.QStart ? 1 : 0)
          << QStringLiteral("Start Corner=%1").arg(F.StartCorner)
          << QStringLiteral("Sens Imp=%1").arg(F.SensImp)
          << QStringLiteral("Type=%1").arg(F.FormatType)
          << QStringLiteral("Name=%1").arg(F.FormatName)
          << QStringLiteral("Lab Height=%1").arg(F.LabHeight)
          << QStringLiteral("Lab Width=%1").arg(F.LabWidth) << QStringLiteral("X Radius=0")
          << QStringLiteral("Y Radius=0") << QStringLiteral("Circular=0");
    writeFile(Library, (lines.join("\r\n") + "\r\n").toLatin1());
    rereadSettings(Library);
}

// A job of Count labels of the counter ("0001" ...) in the data root Home, on the printer that
// Holder holds, through the job entry and the page loop: its format the roll "Test format" of
// the driver job fixture (100 × 50 mm), stored in a library of the data root; the drawing
// object hands each label's value to the printer as a text and a Code 128. The command file
// the printer-language driver left in the job's work folder, read once the print is done;
// empty when the print failed.
inline QByteArray printCounterJob(TPrintJobFakeState& State, TPrinterVar& Holder,
                                  const QString& Home, int32_t Count) {
    const TFormatData format =
        drvengine::testing::rowFormat(QStringLiteral("Test format"), 1000, 500);
    const QString library = Home + QStringLiteral("/Labels.fmt");
    writeJobSettings(Home, library);
    writeFormatLibrary(library, format);
    State.FormatName = format.FormatName;
    State.VariableNames = QStringList{QStringLiteral("Counter")};
    State.Labels.clear();
    for (int32_t n = 1; n <= Count; ++n)
        State.Labels.append(QStringList{drvengine::testing::counterText(n)});
    QByteArray commands;
    State.Script = [&](TFormCall& Form) {
        Form.Info->SetQuantity(Count);
        Form.Info->SetHasVariables(true);
        if (Form.Dispatch->Print())
            commands = fileBytes(Form.Info->GetWorkFolder() + QLatin1Char('/') +
                                 QLatin1String(drvengine::CommandFileName));
        Form.Dispatch->EndJob();
    };
    const ComPtr<IVexoNof_It> job = InterfaceCast<IVexoNof_It>(CreateComObject(CLASS_VexoNof));
    if (job)
        job->PrintDocument(Home + QStringLiteral("/Label.~dct"), &Holder,
                           Home + QStringLiteral("/Public.dat"), 0);
    State.Script = nullptr;
    return commands;
}

// 2 across and 5 down on a sheet of 100 × 150 mm: labels of 43 × 26 mm, 5 mm margins, 4 mm
// and 2 mm apart.
inline TFormatData pageOfTen(uint8_t Corner = 0, uint8_t Direction = 0) {
    TFormatData f;
    f.FormatType = 3;
    f.FormatName = QStringLiteral("Ten");
    f.SupWidth = 1000;
    f.SupHeight = 1500;
    f.LeftMargin = 50;
    f.TopMargin = 50;
    f.LabAccross = 2;
    f.LabDown = 5;
    f.LabWidth = 430;
    f.LabHeight = 260;
    f.HGap = 40;
    f.VGap = 20;
    f.StartCorner = Corner;
    f.SensImp = Direction;
    return f;
}

// The Code 128 each label position of page Page of the PDF Pdf holds, row by row from the top
// left, the page drawn by pdftoppm at 300 dpi into the folder Work and read by ZXingReader; an
// empty text where there is none. From and To, fractions of the label's height, read a band of
// each label: a label of two symbols one below the other is read band by band.
inline QStringList readSheet(const QString& Pdf, int Page, const TFormatData& F,
                             const QString& Work, double From = 0, double To = 1) {
    const QString raster = Work + QStringLiteral("/page%1").arg(Page);
    runCommand("pdftoppm -r 300 -png -singlefile -f " + std::to_string(Page) + " -l " +
               std::to_string(Page) + " " + shellQuoted(Pdf.toStdString()) + " " +
               shellQuoted(raster.toStdString()));
    const QImage page(raster + ".png");
    EXPECT_FALSE(page.isNull());
    const auto dots = [](double Tenths) { return int(std::lround(Tenths * 300 / 254)); };
    std::vector<std::string> cells;
    for (int row = 0; row < F.LabDown; ++row)
        for (int col = 0; col < F.LabAccross; ++col) {
            const QRect label(dots(F.LeftMargin + (F.LabWidth + F.HGap) * col),
                              dots(F.TopMargin + (F.LabHeight + F.VGap) * row + F.LabHeight * From),
                              dots(F.LabWidth), dots(F.LabHeight * (To - From)));
            const QString file = raster + QStringLiteral("-%1-%2.png").arg(row).arg(col);
            page.copy(label).save(file);
            cells.push_back(file.toStdString());
        }
    QStringList texts;
    for (const auto& text : readEachWithZXing(cells, "Code128"))
        texts << (text ? QString::fromStdString(*text) : QString());
    return texts;
}

// Where the scenario of the corner and direction prints the label Index (0-based) of a sheet
// of Rows × Cols: its row and column from the top left.
inline QPoint cellOf(int Index, int Rows, int Cols, int Corner, int Direction) {
    int row = Direction == 0 ? Index / Cols : Index % Rows;
    int col = Direction == 0 ? Index % Cols : Index / Rows;
    if (Corner == 2 || Corner == 3)
        row = Rows - 1 - row;
    if (Corner == 1 || Corner == 3)
        col = Cols - 1 - col;
    return QPoint(col, row);
}

// Label texts "N01" ... of a counter.
inline QString counter(int N) {
    return QStringLiteral("N%1").arg(N, 2, 10, QChar(u'0'));
}

} // namespace vantu::testing
