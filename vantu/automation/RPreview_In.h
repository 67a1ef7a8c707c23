#pragma once

#include "common/VantuInterface.h"
#include "platform/com/ComPtr.h"
#include "printengine/IPreviewPrn_It.h"
#include "vantu/automation/RPreviewFormat.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantu {

class IInfoP_It;
class TPrinterVar;
class TPreviewObjects;

namespace designer {
class TDocument;
class TPrintValueNtt;
} // namespace designer

// The preview of a print job: its labels sheet by sheet on the print engine's preview printer,
// each label with the record its number maps to (quantities per record with "@QTY"), the
// first sheet from the chosen start position, the card side the window shows. In the bitmap and
// clipboard modes every drawing of a sheet is one page written out.
class TPreview_In {
public:
    // ProgramPrinters: the program's shared printer holder, for the resolution of the printer
    // the preview stands for; may be null.
    explicit TPreview_In(TPrinterVar* ProgramPrinters);
    ~TPreview_In();
    TPreview_In(const TPreview_In&) = delete;
    TPreview_In& operator=(const TPreview_In&) = delete;

    int32_t ShowPreview();
    void GetHandlers(TPreviewHandlers& Dest) const { Dest = m_handlers; }
    // The number of sheets of the job. The job's document, format and print-values file are
    // read here; a failure is raised.
    int32_t Prepare(IInfoP_It* Info);
    void SetPreviewMode(int32_t Mode);
    void SetOutputFileName(const QString& Name);
    void SetZoom(int32_t Percent);

    int32_t Total() const { return m_total; }
    int32_t PerSheet() const { return m_perSheet; }
    int32_t First() const { return m_first; }
    int32_t Last() const { return m_last; }
    // The page of the job's format; null when the library does not hold it.
    const TPreviewFormat* Format() const { return m_format.get(); }
    // What each position of the sheet drawn last showed: the record, 0 a label without data,
    // -1 nothing (before the start label, after the last label, or without a record).
    const QList<int32_t>& ShownRecords() const { return m_shown; }

private:
    void layout();
    void readData();
    void redraw();
    // The record of label N: its entry of the label map, N itself without quantities per
    // record, 0 without data, -1 when it has none.
    int32_t recordOf(int32_t N);
    void nextPage(bool& AtEnd, int32_t& FirstOut, int32_t& LastOut);
    void previousPage(bool& AtStart, int32_t& FirstOut, int32_t& LastOut);
    void movedTo(int32_t Page);
    void loadDocument();
    // Draws label N's objects at Position (tenths of a millimetre) with the values of Record.
    void drawObjects(const QPoint& Position, int32_t Record);

    TPrinterVar* m_programPrinters;
    TPrinterVar m_holder;
    ComPtr<IPreviewPrn_It> m_printer;
    TPreviewHandlers m_handlers;
    ComPtr<IInfoP_It> m_info;
    // The objects hold the document's glyph data: they go first.
    std::unique_ptr<designer::TDocument> m_document;
    std::unique_ptr<TPreviewObjects> m_objects;
    std::unique_ptr<designer::TPrintValueNtt> m_dataFile;
    int32_t m_currentRecord = -1;
    std::unique_ptr<TPreviewFormat> m_format;
    TPrevFormatValues m_values;
    int32_t m_mode = 0;
    int32_t m_dpi = 300;
    int32_t m_total = 0;
    int32_t m_perSheet = 1;
    int32_t m_page = 1;
    int32_t m_first = 1;
    int32_t m_last = 1;
    int32_t m_offset = 0;
    int32_t m_xRadius = 0;
    int32_t m_yRadius = 0;
    QStringList m_fixedNames;
    QStringList m_fixedValues;
    QStringList m_variableNames;
    bool m_hasData = false;
    bool m_quantityPerRecord = false;
    // Entry 0 unused; entry N the record of label N.
    std::vector<int32_t> m_labelMap;
    bool m_unmappedLogged = false;
    QList<int32_t> m_shown;
};

} // namespace vantu
