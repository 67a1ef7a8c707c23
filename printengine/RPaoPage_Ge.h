#pragma once

#include "platform/com/ComPtr.h"
#include "printengine/RScenario.h"
#include "printengine/RSpool.h"
#include "vantu/automation/RFormatRecord.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vantu {
class IGDI_ItGe;
class IInfoP_It;
class IPrinter_ItGe;
} // namespace vantu

// The page loop: turns a job's label values into printed sheets. It loads the label format,
// works out the label positions of a sheet in printer dots, orders them by the format's start
// corner and direction, and walks the labels of the job: for each sheet it writes the values of
// every position into the job's work file and has the dispatcher start a page and the document
// drawing object draw the sheet from that file. At the end it writes the last used position
// back into the format library ("Last End").
namespace vantu::printengine {

class TDispatchStd;
class TPaoDataSource;
class TPaoGdiFile;
class TPaoPage_Ge;

// Progress of the job without a window: never cancelled.
class TVoidPaoDg {
public:
    virtual ~TVoidPaoDg() = default;
    // Count more labels went to the printer; true when the operator cancelled.
    virtual bool Advance(int32_t Count) { return false; }
};

// Places labels on sheets and prints a sheet when it is full.
class TPageMg {
public:
    TPageMg(TPaoPage_Ge& Page, int32_t PerSheet) : m_page(Page), m_perSheet(PerSheet) {}

    // Count copies of one label; empty Values leave a position blank.
    void AddLabels(const QStringList& Values, int32_t Count);
    // Prints the last, partly filled sheet; answers the position to keep as "Last End".
    int32_t Flush();
    // "Last End" := N in the library section of the job's format, flushed at once.
    void WriteLastEnd(int32_t N);

    int32_t Pending() const { return m_pending; }

private:
    void writeLabels(const QStringList& Values, int32_t From, int32_t To);

    TPaoPage_Ge& m_page;
    int32_t m_perSheet;
    int32_t m_pending = 0; // positions already taken on the sheet being built
};

class TPaoPage_Ge {
public:
    TPaoPage_Ge(TDispatchStd* Dispatcher, TSpool* Spool, IInfoP_It* Info, IGDI_ItGe* Gdi);
    virtual ~TPaoPage_Ge();
    TPaoPage_Ge(const TPaoPage_Ge&) = delete;
    TPaoPage_Ge& operator=(const TPaoPage_Ge&) = delete;

    // The format of the job from the format library; Kind 0 when the library or the plug-in
    // has none. Sets the paper size of the job's printer.
    static void LoadFormatFromLibrary(IInfoP_It* Info, TPaoFormatInfo& Format);

    virtual void Abort();
    virtual void LoadFormatFromDocument(TPaoFormatInfo& Format);
    virtual bool Prepare();
    virtual void BeginJob();
    virtual void Init() = 0;
    // The whole job; false when it could not print (no format, no grid, no start label).
    virtual bool Run();
    virtual void PrintSheet();
    virtual void FillFromData() = 0;
    virtual void EndJob();
    virtual void CloseFiles();
    virtual void Clear();
    virtual void ComputeGrid();
    virtual void ComputeOffsets();
    virtual int32_t SheetCount();
    virtual bool HasRemainderOf();
    virtual void EmitSheet();
    virtual void FillWithoutData();
    virtual void PrintCurrentSheet();

    // The state the sheet building and the tests read.
    bool Continue = true;
    bool HasData = false;
    bool HasRemainder = false;
    int32_t Remaining = 0;
    int32_t Rows = 0;
    int32_t Cols = 0;
    TPaoFormatInfo Format;
    QList<TOffset> Positions;      // a full sheet, in print order
    QList<TOffset> FirstPositions; // the grid, then the positions of the first sheet
    std::vector<int32_t> LabelIndexes;
    QStringList FixedNames;
    QStringList FixedValues;
    QStringList VariableNames;
    bool Cancelled = false;
    bool FirstSheet = true;

protected:
    friend class TPageMg;
    // The sheet image as it stands is printed Copies times: a page printer gets it that many
    // times, a printer-language printer once with that copy count and repeats it itself.
    void emitCopies(int32_t Copies);
    void writeOffsets(const QList<TOffset>& List);
    void trimPositions(int32_t Count);
    void closeWorkStreams();
    IPrinter_ItGe& printer() const;
    // The page printer takes each copy of a sheet as a page of its own.
    bool printerDrawsPages() const;

    TDispatchStd* m_dispatcher;
    TSpool* m_spool;
    ComPtr<IInfoP_It> m_info;
    ComPtr<IGDI_ItGe> m_gdi;
    std::unique_ptr<TScenario> m_scenario;
    std::unique_ptr<TPaoGdiFile> m_workFile;
    std::unique_ptr<TPaoDataSource> m_dataFile;
    std::unique_ptr<TPageMg> m_pageMg;
    std::unique_ptr<TVoidPaoDg> m_progress;

private:
    void openFiles();
    void freeFiles();
    void abortDocument();

    bool m_gdiBegun = false;
    int32_t m_sheetLabels = 0; // positions of the "Offsets" now written
    std::optional<int32_t> m_lastEnd;
};

} // namespace vantu::printengine
