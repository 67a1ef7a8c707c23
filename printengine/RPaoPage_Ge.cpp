/*
 * Runs a print job sheet by sheet: Prepare reads the format, works out the label positions and
 * opens the files, Run fills sheets until Continue drops, and EndJob prints the part-filled last
 * one. A sheet travels through the work file: offsets and values are written, the streams are
 * closed, and the dispatcher then prints it. TPageMg collects labels that vary, while
 * FillWithoutData counts out a job of equal labels. These steps share Remaining, Positions,
 * FirstPositions and Cancelled, so their order matters.
 */
#include "printengine/RPaoPage_Ge.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zFormatData.h"
#include "common/zVntIniFile.h"
#include "format/IFormat_It.h"
#include "platform/error/EVantuError.h"
#include "platform/numeric/Rounding.h"
#include "printengine/DynamicIntFactory.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "printengine/RDispatchStd.h"
#include "printengine/RPaoDataReader.h"
#include "printengine/RPaoDlg.h"
#include "printengine/RPaoGdiFile.h"
#include "vantu/automation/IGDI_It.h"

#include <cmath>
#include <limits>

namespace vantu::printengine {

namespace {

// The values of a format read by kind; VGap is 0 unless the kind gives one.
template <class Source> void copyByKind(TPaoFormatInfo& F, const Source& S) {
    F.VGap = 0;
    switch (F.Kind) {
    case 1:
        F.SupWidth = S.SupWidth();
        F.XOffset = S.XOffset();
        F.YOffset = S.YOffset();
        F.VGap = S.VGap();
        break;
    case 2:
        F.SupWidth = S.SupWidth();
        F.LabAccross = S.LabAccross();
        F.XOffset = S.XOffset();
        F.YOffset = S.YOffset();
        F.HGap = S.HGap();
        F.VGap = S.VGap();
        F.LabDown = S.LabDown();
        break;
    case 3:
        F.SupWidth = S.SupWidth();
        F.SupHeight = S.SupHeight();
        F.LeftMargin = S.LeftMargin();
        F.TopMargin = S.TopMargin();
        F.LabAccross = S.LabAccross();
        F.LabDown = S.LabDown();
        F.HGap = S.HGap();
        F.VGap = S.VGap();
        break;
    }
}

// The format plug-in's loaded format, read through its getters.
struct TPluginValues {
    IFormat_It& P;
    int32_t SupWidth() const { return P.GetSupWidth(); }
    int32_t SupHeight() const { return P.GetSupHeight(); }
    int32_t LeftMargin() const { return P.GetLeftMargin(); }
    int32_t TopMargin() const { return P.GetTopMargin(); }
    int32_t LabAccross() const { return P.GetLabAccross(); }
    int32_t LabDown() const { return P.GetLabDown(); }
    int32_t XOffset() const { return P.GetXOffset(); }
    int32_t YOffset() const { return P.GetYOffset(); }
    int32_t HGap() const { return P.GetHGap(); }
    int32_t VGap() const { return P.GetVGap(); }
};

// The document's own format record.
struct TRecordValues {
    const TFormatData& D;
    int32_t SupWidth() const { return D.SupWidth; }
    int32_t SupHeight() const { return D.SupHeight; }
    int32_t LeftMargin() const { return D.LeftMargin; }
    int32_t TopMargin() const { return D.TopMargin; }
    int32_t LabAccross() const { return D.LabAccross; }
    int32_t LabDown() const { return D.LabDown; }
    int32_t XOffset() const { return D.XOffset; }
    int32_t YOffset() const { return D.YOffset; }
    int32_t HGap() const { return D.HGap; }
    int32_t VGap() const { return D.VGap; }
};

// The paper of a roll is one label long; a page format has its own height.
void setPaperSize(IInfoP_It& Info, const TPaoFormatInfo& Format) {
    JobPrinter(Info.GetPrinterVar())
        .SetPaperSize(Format.SupWidth, Format.Kind == 3 ? Format.SupHeight : Format.LabHeight);
}

// The most labels a format may place across or down a sheet.
constexpr int32_t MaxLabelsPerDirection = 1000;

// A position in dots; a format that puts a label beyond what a coordinate holds fails the job.
int32_t rounded(double Value) {
    const double r = RoundHalfEven(Value);
    // Written as a negated comparison so that a NaN, which compares false, fails too. The bound is
    // half the int32 range, which leaves ComputeOffsets room to subtract the physical offset.
    if (!(std::fabs(r) <= double(std::numeric_limits<int32_t>::max() / 2)))
        throw EVantuError("EPrintJob", "The format places its labels beyond the reach of the "
                                       "printer: check its sizes, margins and gaps");
    return static_cast<int32_t>(r);
}

// The "@QTY" field that carries a quantity.
const QString QuantityField = QStringLiteral("@QTY");

} // namespace

// ---- TPageMg --------------------------------------------------------------------------------

void TPageMg::writeLabels(const QStringList& Values, int32_t From, int32_t To) {
    for (int32_t n = From; n <= To; ++n)
        m_page.m_workFile->WriteLabel(Values, n);
}

// Puts Count copies of one label after the m_pending positions already filled: it completes the
// open sheet, prints whole sheets of the label as copies of one sheet, and starts a new sheet with
// the rest. With 10 per sheet, 7 pending and 25 to add, positions 8 to 10 finish the open sheet,
// 22 remain, two copies of a full sheet go out and positions 1 and 2 are filled, so m_pending
// becomes 2. Empty Values only move m_pending on: nothing is written or printed.
void TPageMg::AddLabels(const QStringList& Values, int32_t Count) {
    const bool labels = !Values.isEmpty();
    int32_t b = 0;
    if (m_pending > 0) {
        if (m_perSheet - m_pending < Count) {
            b = m_perSheet;
            Count -= m_perSheet - m_pending;
        } else {
            b = m_pending + Count;
            Count = 0;
        }
        if (labels) {
            writeLabels(Values, m_pending + 1, b);
            m_page.closeWorkStreams();
            if (b == m_perSheet)
                m_page.emitCopies(1);
        }
    }
    m_pending = Count % m_perSheet;
    if (labels) {
        const int32_t full = Count / m_perSheet;
        if (full > 0) {
            writeLabels(Values, 1, m_perSheet);
            m_page.closeWorkStreams();
            m_page.emitCopies(full);
        }
        writeLabels(Values, 1, m_pending);
    }
    // When the label ended inside the open sheet, Count is 0 and the modulo above has lost the
    // position: 3 pending plus 4 of 10 must give 7, not 0.
    if (b > 0 && b != m_perSheet)
        m_pending = b;
    m_page.closeWorkStreams();
}

// Prints the sheet still being filled and returns the last position used on it, or 0 when none is
// waiting. The offsets are cut first, so that the sheet holds no more positions than there are
// labels pending.
int32_t TPageMg::Flush() {
    if (m_pending == 0)
        return 0;
    int32_t lastEnd;
    if (m_page.FirstSheet) {
        const int32_t start = m_page.m_scenario->StartLabel();
        // m_pending also counts the skipped positions before the start label, FirstPositions does
        // not: start 4 with 6 pending keeps 3 positions, and lastEnd is 4 + 3 - 1 = 6.
        const int32_t kept = std::max(0, m_pending - (start - 1));
        while (m_page.FirstPositions.size() > kept)
            m_page.FirstPositions.removeLast();
        m_page.writeOffsets(m_page.FirstPositions);
        lastEnd = start + kept - 1;
    } else {
        m_page.trimPositions(m_pending);
        lastEnd = m_pending;
    }
    m_page.emitCopies(1);
    return lastEnd;
}

void TPageMg::WriteLastEnd(int32_t N) {
    const QString library = m_page.m_info->GetFormatLibrary();
    const QString name = m_page.m_info->GetFormatName();
    try {
        // Into the library as the disk holds it now, under its lock: another program (a second
        // workstation, the automation program) may have written it since this process read it.
        ChangeIniFile(library, [&](IIniFile_It& file) {
            QStringList sections;
            file.ReadSections(sections);
            // Found by name, as every reader of the library finds a format; the section's own
            // name and position do not matter.
            for (const QString& section : sections)
                if (file.ReadString(section, QStringLiteral("Name"), QString())
                        .compare(name, Qt::CaseInsensitive) == 0) {
                    file.WriteInteger(section, QStringLiteral("Last End"), N);
                    return true;
                }
            return false;
        });
    } catch (const EVantuError& e) {
        // The labels are printed: the job has succeeded, only its next start is not kept.
        LogError(QStringLiteral("RPaoPage_Ge"), QStringLiteral("TPageMg"),
                 QStringLiteral("WriteLastEnd"), QString(), &e, Continuable);
    }
}

// ---- TPaoPage_Ge ----------------------------------------------------------------------------

TPaoPage_Ge::TPaoPage_Ge(TDispatchStd* Dispatcher, TSpool* Spool, IInfoP_It* Info, IGDI_ItGe* Gdi)
    : m_dispatcher(Dispatcher), m_spool(Spool), m_info(Info), m_gdi(Gdi) {}

TPaoPage_Ge::~TPaoPage_Ge() = default;

// Leaves Format at its defaults when there is no plug-in or it cannot load the format; Prepare
// recognises that by Kind 0 and asks the document instead. The local guard gives the plug-in back,
// also on the early return or an exception.
void TPaoPage_Ge::LoadFormatFromLibrary(IInfoP_It* Info, TPaoFormatInfo& Format) {
    Format = TPaoFormatInfo();
    ComPtr<IFormat_It> plugin;
    GetFormatIntf(plugin);
    struct TRelease {
        ComPtr<IFormat_It>& Plugin;
        ~TRelease() { ReleaseFormatIntf(Plugin); }
    } release{plugin};
    if (!plugin || !plugin->LoadFormat(Info->GetFormatLibrary(), Info->GetFormatName()))
        return;
    IFormat_It& p = *plugin;
    Format.Kind = p.GetFormatType();
    Format.LabWidth = p.GetLabWidth();
    Format.LabHeight = p.GetLabHeight();
    Format.XRadius = p.GetXRadius();
    Format.YRadius = p.GetYRadius();
    Format.LastEnd = p.GetLastEnd();
    Format.StartLast = p.GetStartLast() != 0;
    Format.QStart = p.GetQStart() != 0;
    Format.StartCorner = static_cast<uint8_t>(p.GetStartCorner());
    Format.SensImp = static_cast<uint8_t>(p.GetSensImp());
    // Must come before FreeFormat, since TPluginValues reads the loaded format through the plug-in
    // rather than from a copy.
    copyByKind(Format, TPluginValues{p});
    p.FreeFormat();
    setPaperSize(*Info, Format);
}

void TPaoPage_Ge::LoadFormatFromDocument(TPaoFormatInfo& F) {
    TFormatData data;
    m_gdi->LoadFormatData(m_info.get(), &data);
    F = TPaoFormatInfo();
    F.Kind = data.FormatType;
    F.LabWidth = data.LabWidth;
    F.LabHeight = data.LabHeight;
    F.XRadius = data.XRadius;
    F.YRadius = data.YRadius;
    F.LastEnd = data.LastEnd;
    F.StartLast = data.StartLast;
    F.QStart = data.QStart;
    F.StartCorner = data.StartCorner;
    F.SensImp = data.SensImp;
    copyByKind(F, TRecordValues{data});
    setPaperSize(*m_info, F);
}

IPrinter_ItGe& TPaoPage_Ge::printer() const {
    return JobPrinter(m_info->GetPrinterVar());
}

bool TPaoPage_Ge::printerDrawsPages() const {
    return printer().CanPrint();
}

void TPaoPage_Ge::Abort() {
    m_spool->Abort();
}

void TPaoPage_Ge::ComputeGrid() {
    // A kind outside 1 to 4 leaves Rows and Cols untouched; Prepare gives up when either is not
    // above 0.
    switch (Format.Kind) {
    case 1:
    case 4:
        Rows = 1;
        Cols = 1;
        break;
    case 2:
        Rows = 1;
        Cols = Format.LabAccross;
        break;
    case 3:
        Rows = Format.LabDown;
        Cols = Format.LabAccross;
        break;
    }
    // 65536 across and down would make no position at all (the product overflows) and the
    // page loop would never end: such a format is refused before the job starts.
    if ((Format.Kind == 2 || Format.Kind == 3) &&
        (Rows < 1 || Rows > MaxLabelsPerDirection || Cols < 1 || Cols > MaxLabelsPerDirection))
        throw EVantuError("EPrintJob",
                          QStringLiteral("The format \"%1\" places %2 labels across and %3 down: "
                                         "each must be 1 to %4")
                              .arg(m_info->GetFormatName())
                              .arg(Format.LabAccross)
                              .arg(Format.Kind == 3 ? Format.LabDown : 1)
                              .arg(MaxLabelsPerDirection)
                              .toStdString());
}

// Fills FirstPositions row by row, in dots. For kind 3 with a left margin of 100, labels 500 wide
// and a gap of 20, the third column starts at 100 + 520 * 2 = 1140 units; at 0.5 dots per unit and
// a physical offset of 30 that gives 570 - 30 = 540. The sums are made in double, so large sizes
// reach the check in rounded instead of overflowing an integer.
void TPaoPage_Ge::ComputeOffsets() {
    TSpoolMetrics m;
    m_spool->GetMetrics(m);
    const TPaoFormatInfo& f = Format;
    FirstPositions.clear();
    for (int32_t i = 0; i < Rows; ++i)
        for (int32_t j = 0; j < Cols; ++j) {
            double x = 0;
            double y = 0;
            switch (f.Kind) {
            case 1:
                x = f.XOffset;
                y = f.YOffset;
                break;
            case 2:
                x = f.XOffset + (double(f.LabWidth) + f.HGap) * j;
                y = f.YOffset;
                break;
            case 3:
                x = f.LeftMargin + (double(f.LabWidth) + f.HGap) * j;
                y = f.TopMargin + (double(f.LabHeight) + f.VGap) * i;
                break;
            default: // a card prints at the origin
                FirstPositions.append(TOffset(0, 0));
                continue;
            }
            FirstPositions.append(TOffset(rounded(m.DotsPerUnitX * x) - m.PhysicalOffsetX,
                                          rounded(m.DotsPerUnitY * y) - m.PhysicalOffsetY));
        }
}

// Returns false when the grid is empty or no scenario was made; no file is open at that point.
// After openFiles the steps depend on each other: Init uses both files, closing the streams brings
// what it wrote into the shared storage, and only then does the drawing object get that storage
// and begin.
bool TPaoPage_Ge::Prepare() {
    LoadFormatFromLibrary(m_info.get(), Format);
    if (Format.Kind == 0)
        LoadFormatFromDocument(Format);
    TSpoolMetrics metrics;
    m_spool->GetMetrics(metrics);
    m_info->SetResolutionX(metrics.LogPixelsX);
    m_info->SetResolutionY(metrics.LogPixelsY);
    ComputeGrid();
    if (Rows <= 0 || Cols <= 0)
        return false;
    // Before the operator is asked for a start label: a format whose positions do not fit
    // fails here.
    ComputeOffsets();
    m_scenario = CreateScenario(Format, Rows, Cols, m_info->GetUnattended());
    if (!m_scenario)
        return false;
    Positions.clear();
    m_scenario->OrderPositions(FirstPositions, Positions);
    LabelIndexes.assign(static_cast<size_t>(Rows * Cols), 0);
    try {
        openFiles();
        FirstSheet = true;
        m_scenario->ApplyStart(Positions, FirstPositions);
        writeOffsets(FirstPositions);
        Init();
        m_pageMg = std::make_unique<TPageMg>(*this, Rows * Cols);
        closeWorkStreams();
        m_info->SetWorkStorage(m_workFile->SharedStorage().get());
        // Set before the call, so that a BeginPrint that fails half way is still followed by
        // EndPrint.
        m_gdiBegun = true;
        m_gdi->BeginPrint(m_info.get());
        if (m_info->GetUnattended() || !GetPrintingWindows())
            m_progress = std::make_unique<TVoidPaoDg>();
        else
            m_progress = std::make_unique<TPaoDg>(m_info->GetQuantity(), m_info->GetDocumentFile());
    } catch (...) {
        if (m_gdiBegun) {
            m_gdiBegun = false;
            m_gdi->EndPrint();
        }
        freeFiles();
        m_info->SetWorkStorage(nullptr);
        throw;
    }
    return true;
}

void TPaoPage_Ge::openFiles() {
    m_dataFile = OpenPaoDataFile(m_info->GetDataFile());
    m_workFile = std::make_unique<TPaoGdiFile>(m_info->GetWorkFile());
}

void TPaoPage_Ge::freeFiles() {
    m_workFile.reset();
    m_dataFile.reset();
}

// SheetCount and HasRemainderOf work from the Remaining and HasData that Init set, so this must
// follow Prepare.
void TPaoPage_Ge::BeginJob() {
    IPrinter_ItGe& device = printer();
    if (m_info->GetUnattended())
        device.SetJobInfo(m_info.get());
    // A page printer prints each copy of a sheet as a page of its own; a printer-language
    // printer repeats the sheets itself.
    device.SetCopies(printerDrawsPages() ? 1 : SheetCount());
    HasRemainder = HasRemainderOf();
    m_dispatcher->BeginJob();
}

// Returns false whether the job printed, was cancelled or could not be prepared; a failure leaves
// as an exception. The last end is written after the files are closed, and only if EndJob has set
// m_lastEnd.
bool TPaoPage_Ge::Run() {
    bool prepared;
    try {
        prepared = Prepare();
    } catch (...) {
        Clear();
        throw;
    }
    if (!prepared) {
        m_info->SetWorkStorage(nullptr);
        return false;
    }
    try {
        BeginJob();
        while (Continue)
            PrintSheet();
        EndJob();
    } catch (...) {
        // A failed print leaves nothing at the printer and the library as it was.
        abortDocument();
        CloseFiles();
        Clear();
        throw;
    }
    CloseFiles();
    Clear();
    if (m_lastEnd)
        m_pageMg->WriteLastEnd(*m_lastEnd);
    return false;
}

// An error of the abort itself is logged and dropped, so that Run can go on to close the files and
// rethrow the error that stopped the job.
void TPaoPage_Ge::abortDocument() {
    try {
        m_dispatcher->Abort();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("RPaoPage_Ge"), QStringLiteral("TPaoPage_Ge"),
                 QStringLiteral("Abort"), QString(), &e, Continuable);
    }
}

// Handles one set of label indexes when labels vary; without data a single call prints the whole
// job, since FillWithoutData clears Continue at its end.
void TPaoPage_Ge::PrintSheet() {
    m_scenario->NextSheet(LabelIndexes);
    if (HasData)
        FillFromData();
    else
        FillWithoutData();
    closeWorkStreams();
}

void TPaoPage_Ge::EndJob() {
    if (Cancelled) {
        // Nothing of a cancelled job reaches the printer.
        m_dispatcher->Abort();
        // m_lastEnd stays unset, so Run writes no new start into the library.
        return;
    }
    const int32_t lastEnd = m_pageMg->Flush();
    m_dispatcher->EndJob();
    // Only a document the printer took moves the next start.
    m_lastEnd = lastEnd;
}

void TPaoPage_Ge::CloseFiles() {
    if (m_workFile)
        m_workFile->CloseStreams();
    if (m_dataFile)
        m_dataFile->CloseStreams();
    freeFiles();
    if (m_gdiBegun) {
        // Cleared first, so that an EndPrint that throws is not called a second time.
        m_gdiBegun = false;
        m_gdi->EndPrint();
    }
}

void TPaoPage_Ge::Clear() {
    m_info->SetWorkStorage(nullptr);
    Positions.clear();
}

// Counts the sheets of a job of equal labels, rounded up: 25 labels at 10 per sheet give (25 + 9)
// / 10 = 3. Varying labels make the sheets differ, so the printer must not repeat them and the
// count is 1.
int32_t TPaoPage_Ge::SheetCount() {
    if (HasData)
        return 1;
    const int32_t perSheet = static_cast<int32_t>(Positions.size());
    return perSheet > 0 ? std::max(1, (Remaining + perSheet - 1) / perSheet) : 1;
}

// True when a job of equal labels ends in a part-filled sheet after at least one full one: 25 at
// 10 per sheet, but neither 20 nor 5.
bool TPaoPage_Ge::HasRemainderOf() {
    const int32_t perSheet = static_cast<int32_t>(Positions.size());
    return !HasData && perSheet > 0 && Remaining % perSheet != 0 && Remaining > perSheet;
}

// Counts the sheet in the progress before printing it, so a cancel seen here already keeps this
// sheet from the dispatcher. A page printer gets one call per copy and counts one; otherwise 10
// labels in 3 copies count as 30.
void TPaoPage_Ge::EmitSheet() {
    const int32_t copies = printerDrawsPages() ? 1 : std::max(1, m_info->GetCopyCount());
    Cancelled = m_progress->Advance(m_sheetLabels * copies) || Cancelled;
    if ((!HasData && !HasRemainder) || Cancelled)
        Continue = false;
    if (Cancelled)
        return;
    closeWorkStreams(); // the drawing object opens them
    m_dispatcher->PrintSheet();
    if (FirstSheet) {
        FirstSheet = false;
        // The first sheet may have held fewer positions; from the second on the full list applies.
        writeOffsets(Positions);
        closeWorkStreams();
    }
}

// Three copies mean three EmitSheet calls on a page printer but one call with a copy count of 3
// elsewhere; a cancel ends the series between copies.
void TPaoPage_Ge::emitCopies(int32_t Copies) {
    m_info->SetCopyCount(Copies);
    const int32_t emissions = printerDrawsPages() ? Copies : 1;
    for (int32_t i = 0; i < emissions && !Cancelled; ++i)
        EmitSheet();
}

// Prints the whole job in one call. With 10 positions, a first sheet that has 7 of them and 25
// labels, the first sheet leaves 18; one full sheet follows, leaving 8, and Positions is trimmed
// to 8 for the last. A job that fits on its first sheet, such as 5 labels, trims FirstPositions
// instead.
void TPaoPage_Ge::FillWithoutData() {
    const int32_t perSheet = static_cast<int32_t>(Positions.size());
    // A first sheet that starts after its first position holds fewer labels than the others:
    // it goes alone, so that the whole sheets after it are counted right.
    if (FirstSheet && FirstPositions.size() < perSheet && Remaining > FirstPositions.size()) {
        Remaining -= static_cast<int32_t>(FirstPositions.size());
        emitCopies(1);
    }
    // Looked up after the sheet above, because EmitSheet clears FirstSheet once it has printed.
    const qsizetype available = FirstSheet ? FirstPositions.size() : perSheet;
    if (Cancelled) {
    } else if (available < Remaining) {
        const int32_t full = perSheet > 0 ? Remaining / perSheet : 0;
        if (full > 0) {
            emitCopies(full);
            Remaining -= full * perSheet;
        }
        if (Remaining > 0 && !Cancelled) {
            trimPositions(Remaining);
            emitCopies(1);
        }
    } else if (FirstSheet) {
        while (FirstPositions.size() > std::max(Remaining, 0))
            FirstPositions.removeLast();
        writeOffsets(FirstPositions);
        closeWorkStreams();
        emitCopies(1);
    } else {
        trimPositions(Remaining);
        emitCopies(1);
    }
    Continue = false;
}

// Bypasses the progress count, the cancel test and the switch to the full positions that EmitSheet
// makes.
void TPaoPage_Ge::PrintCurrentSheet() {
    m_dispatcher->PrintSheet();
}

// Keeps m_sheetLabels equal to the number of offsets in the work file, the figure EmitSheet
// reports as progress.
void TPaoPage_Ge::writeOffsets(const QList<TOffset>& List) {
    m_workFile->WriteOffsets(List);
    m_sheetLabels = static_cast<int32_t>(List.size());
}

// Shortens Positions for good, so it suits only the last sheet; a count below 0 empties the list.
void TPaoPage_Ge::trimPositions(int32_t Count) {
    while (Positions.size() > std::max(Count, 0))
        Positions.removeLast();
    writeOffsets(Positions);
    closeWorkStreams();
}

// Needs an open work file, so it may be called only between openFiles and freeFiles.
void TPaoPage_Ge::closeWorkStreams() {
    m_workFile->CloseStreams();
}

} // namespace vantu::printengine
