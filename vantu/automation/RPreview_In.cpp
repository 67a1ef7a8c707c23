/*
 * Shows a print job sheet by sheet on a preview printer. Prepare loads the document, lays out the
 * first sheet and reads the label values; after that the handlers given to the preview window move
 * the page or change the zoom or side, and redraw the sheet. A redraw walks the positions of the
 * format page, turns each into a label number from m_first upwards, asks recordOf for its record
 * and lets drawObjects paint it. The range m_first to m_last and the label map are the state these
 * steps share.
 */
#include "vantu/automation/RPreview_In.h"

#include "common/DynamicIntFactory.h"
#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "format/IFormat_It.h"
#include "platform/com/ComObj.h"
#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"
#include "vantu/automation/RChooseLabel.h"
#include "vantu/automation/RPreviewObjects.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gPrintView_Ge.h"
#include "vantu/document/gGeometry.h"

#include <QFileInfo>

namespace vantu {

namespace {

const QString QuantityField = QStringLiteral("@QTY");

void logPreview(const char* Method, const QString& Info) {
    LogError(QStringLiteral("RPreview_In"), QStringLiteral("TPreview_In"),
             QString::fromLatin1(Method), Info, nullptr, Continuable);
}

TPaoFormatInfo chooserRecord(IFormat_It& F) {
    TPaoFormatInfo r;
    r.Kind = F.GetFormatType();
    r.SupWidth = F.GetSupWidth();
    r.SupHeight = F.GetSupHeight();
    r.LeftMargin = F.GetLeftMargin();
    r.TopMargin = F.GetTopMargin();
    r.LabAccross = F.GetLabAccross();
    r.LabDown = F.GetLabDown();
    r.LabWidth = F.GetLabWidth();
    r.LabHeight = F.GetLabHeight();
    r.XOffset = F.GetXOffset();
    r.YOffset = F.GetYOffset();
    r.HGap = F.GetHGap();
    r.VGap = F.GetVGap();
    r.XRadius = F.GetXRadius();
    r.YRadius = F.GetYRadius();
    r.LastEnd = F.GetLastEnd();
    r.StartLast = F.GetStartLast();
    r.QStart = F.GetQStart();
    r.StartCorner = uint8_t(F.GetStartCorner());
    r.SensImp = uint8_t(F.GetSensImp());
    return r;
}

} // namespace

TPreview_In::TPreview_In(TPrinterVar* ProgramPrinters) : m_programPrinters(ProgramPrinters) {
    m_printer = InterfaceCast<IPreviewPrn_It>(CreateComObject(CLASS_PreviewPrn));
    if (!m_printer)
        throw EVantuError("EPreview", "The print engine serves no preview printer.");
    m_holder.PrinterIntf = m_printer;
    if (m_programPrinters && m_programPrinters->PrinterIntf) {
        m_dpi = m_programPrinters->PrinterIntf->GetLogPixelsX();
        m_printer->SetPrinterVar(m_programPrinters);
    }
    // The dots of the design: the designer's printer's, or the document's own pixels without one.
    if (m_dpi <= 0)
        m_dpi = DotsResolution(programState().PrinterResolution).x();
    m_printer->SetPrinterResolution(m_dpi);
    // The handlers capture this object, so the copies handed out by GetHandlers must not be called
    // once it is destroyed.
    m_handlers.NextPage = [this](bool& End, int32_t& F, int32_t& L) { nextPage(End, F, L); };
    m_handlers.PreviousPage = [this](bool& Start, int32_t& F, int32_t& L) {
        previousPage(Start, F, L);
    };
    m_handlers.Zoom = [this](double Factor) {
        m_printer->SetZoomFactor(Factor);
        redraw();
    };
    m_handlers.Redraw = [this] { redraw(); };
    m_handlers.Close = [](QObject*, int32_t) {};
}

TPreview_In::~TPreview_In() {
    m_objects.reset();
    m_document.reset();
    m_format.reset();
    m_holder.PrinterIntf = nullptr;
}

int32_t TPreview_In::ShowPreview() {
    return m_printer->ShowPreview(m_handlers, m_total, m_perSheet);
}

// Belongs before Prepare: layout passes m_mode on to the format page it creates, and a later
// change does not lay that page out again.
void TPreview_In::SetPreviewMode(int32_t Mode) {
    m_mode = Mode;
    m_printer->SetPreviewMode(Mode);
}

void TPreview_In::SetOutputFileName(const QString& Name) {
    m_printer->SetOutputFileName(Name);
}

void TPreview_In::SetZoom(int32_t Percent) {
    m_printer->SetZoom(Percent);
    // Before Prepare there is no job to draw, so the printer just takes the zoom.
    if (m_info)
        redraw();
}

// The order of the steps matters. layout cuts the label range at m_total, and readData needs the
// objects made by loadDocument, the m_total that limits the label map, and m_quantityPerRecord.
int32_t TPreview_In::Prepare(IInfoP_It* Info) {
    m_info = Info;
    m_info->SetCurrentSide(0);
    m_total = m_info->GetQuantity();
    m_page = 1;
    loadDocument();
    m_quantityPerRecord = m_info->GetQuantityIsDataField() && m_info->GetHasQuantityField();
    m_unmappedLogged = false;
    layout();
    readData();
    // A format with zero labels across or down would otherwise make the next line divide by zero.
    if (m_perSheet <= 0)
        m_perSheet = 1;
    return m_total / m_perSheet + (m_total % m_perSheet != 0 ? 1 : 0);
}

void TPreview_In::layout() {
    m_format.reset();
    m_perSheet = 1;
    m_xRadius = m_yRadius = 0;
    // The start position counts from 1, and a false answer from the chooser sets it back to 1.
    int32_t start = 1;
    ComPtr<IFormat_It> format;
    GetFormatIntf(format);
    if (format && format->LoadFormat(m_info->GetFormatLibrary(), m_info->GetFormatName())) {
        m_values = TPrevFormatValues::Of(*format);
        m_xRadius = format->GetXRadius();
        m_yRadius = format->GetYRadius();
        // Only these two kinds put several labels on a sheet: a multiple roll shows one row, a
        // page its columns times its rows. The others keep the single label set above.
        if (m_values.Kind == 2 || m_values.Kind == 3) {
            m_perSheet =
                m_values.Kind == 2 ? m_values.LabAccross : m_values.LabAccross * m_values.LabDown;
            // Unattended previews take the first position, as unattended prints do.
            if (format->GetQStart() && !m_info->GetUnattended() &&
                !ChooseStartLabel(chooserRecord(*format), start))
                start = 1;
        }
        // An inch has 254 tenths of a millimetre, so 300 dots per inch give about 1.18 dots per
        // tenth.
        m_format = TPreviewFormat::Create(m_values.Kind, m_printer.get(), m_dpi / 254.0);
        if (m_format) {
            m_format->SetMode(m_mode);
            m_format->Load(m_values);
        }
        // The values and radii needed for drawing have been copied by now, so the format can be
        // freed before the first redraw.
        format->FreeFormat();
    }
    if (format)
        ReleaseFormatIntf(format);
    // Starting at position 3 of a sheet of 4 gives the offset -2, hence m_last 2 and m_first -1.
    // The first two positions then carry the numbers -1 and 0, which recordOf leaves blank, and
    // label 1 lands on the third.
    m_offset = 1 - start;
    m_last = m_page * m_perSheet + m_offset;
    m_first = m_last - m_perSheet + 1;
    // m_first is worked out before this cut, so it still belongs to the first position of a sheet
    // that is only partly filled.
    if (m_total < m_last)
        m_last = m_total;
}

void TPreview_In::loadDocument() {
    m_objects.reset();
    m_document.reset();
    const designer::TGdiFactory factory;
    const QString name = m_info->GetDocumentFile();
    m_document = factory.CreateDocumentForFile(name);
    if (!m_document || !m_document->LoadFromFile())
        throw EVantuError("EPreview", ("The document " + name + " cannot be read.").toStdString());
    auto sides = factory.CreateGlyphDataList();
    m_document->GetAllGlyphData(*sides);
    m_objects = std::make_unique<TPreviewObjects>();
    // The preview stands for the program's printer, of m_dpi dots.
    m_objects->Build(*sides, designer::JobDocumentFolder(m_info.get()),
                     designer::LabelDotsOf(*m_document, m_programPrinters), QPoint(m_dpi, m_dpi));
    factory.FreeGlyphDataList(std::move(sides));
    // Set here and not in the constructor: handlers copied before the first Prepare have no Side
    // handler.
    m_handlers.Side = [this](int32_t Side) {
        m_info->SetCurrentSide(Side);
        redraw();
    };
}

void TPreview_In::readData() {
    // The filler in entry 0 lets label numbers, which start at 1, index the map directly.
    m_labelMap.assign(1, -1);
    m_hasData = m_info->GetHasVariables();
    m_fixedNames.clear();
    m_fixedValues.clear();
    m_variableNames.clear();
    m_dataFile.reset();
    m_currentRecord = -1;
    if (!m_hasData)
        return;
    bool opened = false;
    m_dataFile = std::make_unique<designer::TPrintValueNtt>(m_info->GetDataFile(), opened);
    if (!opened) {
        m_dataFile.reset();
        throw EVantuError("EPreview", "The label values of the job cannot be read.");
    }
    designer::TPrintValueNtt& file = *m_dataFile;
    QStringList fixedPairs;
    file.ReadFixedValues(fixedPairs, m_variableNames);
    m_fixedNames = file.FFixedNames;
    m_fixedValues = file.FFixedValues;
    m_objects->SetValues(m_fixedNames, m_fixedValues, m_variableNames);
    if (!m_quantityPerRecord)
        return;
    // The map never grows past the labels of the job.
    const auto append = [&](int32_t Record, int32_t Times) {
        // The size includes entry 0, so the map stops at m_total + 1 entries. With 4 labels,
        // record 1 twice and record 2 three times give -1, 1, 1, 2, 2. A zero or negative quantity
        // adds nothing.
        for (int32_t k = 0; k < Times && int32_t(m_labelMap.size()) <= m_total; ++k)
            m_labelMap.push_back(Record);
    };
    const int32_t records = file.LabelCount();
    const qsizetype fixed = m_fixedNames.indexOf(QuantityField);
    if (fixed >= 0) {
        bool ok = false;
        const int32_t times = m_fixedValues.value(fixed).trimmed().toInt(&ok);
        // Without a usable quantity the map keeps only its filler, so recordOf finds no record for
        // any label and the sheets stay blank.
        if (!ok) {
            logPreview("SetDataFile", QStringLiteral("The quantity \"%1\" is not an integer.")
                                          .arg(m_fixedValues.value(fixed)));
            return;
        }
        // One fixed quantity applies to each record. Record 1 is mapped even when the file counts
        // no labels.
        for (int32_t n = 1; n <= qMax(records, 1); ++n)
            append(n, times);
        return;
    }
    const qsizetype column = m_variableNames.indexOf(QuantityField);
    if (column < 0) {
        logPreview("SetDataFile", QStringLiteral("The labels carry no quantity."));
        return;
    }
    for (int32_t n = 1; n <= records; ++n) {
        const QStringList values = file.ReadLabel(n);
        bool ok = false;
        const int32_t times = values.value(column).trimmed().toInt(&ok);
        // Only this record is left out and the next ones close up: the quantities "2", "x" and "1"
        // map labels 1 to 3 to the records 1, 1 and 3.
        if (!ok) {
            logPreview("SetDataFile",
                       QStringLiteral("The quantity \"%1\" of record %2 is not an integer.")
                           .arg(values.value(column))
                           .arg(n));
            continue;
        }
        append(n, times);
    }
}

int32_t TPreview_In::recordOf(int32_t N) {
    // Numbers below 1 are the positions in front of the chosen start label.
    if (N < 1)
        return -1;
    if (!m_hasData)
        return 0;
    if (!m_quantityPerRecord)
        return N;
    if (size_t(N) < m_labelMap.size())
        return m_labelMap[size_t(N)];
    // Logged once per Prepare, since each redraw would otherwise repeat it for every unmapped
    // label.
    if (!m_unmappedLogged) {
        m_unmappedLogged = true;
        logPreview("ShowLabels",
                   QStringLiteral("Label %1 and the labels after it have no record.").arg(N));
    }
    return -1;
}

void TPreview_In::redraw() {
    m_shown.clear();
    if (!m_info)
        return;
    const bool page = m_mode != 0;
    if (page)
        m_printer->BeginDoc(QString());
    if (m_format) {
        m_format->DrawSheet();
        for (qsizetype i = 0; i < m_format->Offsets.size(); ++i) {
            const int32_t n = m_first + int32_t(i);
            const int32_t record = n > m_last ? -1 : recordOf(n);
            // Blank positions are recorded too, so the entries of m_shown line up with those of
            // Offsets.
            m_shown << record;
            if (record < 0)
                continue;
            const QPoint at = m_format->Offsets[i];
            m_printer->SetLabelRegion(at.x(), at.y(), at.x() + m_values.LabWidth,
                                      at.y() + m_values.LabHeight, m_xRadius, m_yRadius);
            m_printer->PaintLabel();
            drawObjects(at, record);
        }
    }
    if (page)
        m_printer->EndDoc();
    // Refused values are noted while records are merged, so they are reported after the drawing.
    if (m_objects)
        m_objects->TellRefused(m_info->GetUnattended());
}

void TPreview_In::drawObjects(const QPoint& Position, int32_t Record) {
    if (!m_objects)
        return;
    // Objects count screen pixels of the designer; the preview printer counts dots of the
    // printer it stands for.
    const double dots = m_dpi / 254.0;
    // With 96 screen pixels per inch and a 300 dpi printer, one designer pixel becomes 3.125 dots.
    const double scale = double(m_dpi) / ScreenPixelsPerInch();
    document::TViewData view;
    view.Resolution = QPoint(m_dpi, m_dpi);
    view.SetTransform({Position.x() * dots, Position.y() * dots}, {scale, scale}, 0);
    // This setting is shared by the whole program and stays changed after the call; a preview
    // constructed later without a printer takes its resolution from it.
    programState().PrinterResolution = view.Resolution;
    // The objects keep the values merged last, so a run of labels with the same record reads it
    // once. Record 0, a label without data, loads nothing.
    if (Record > 0 && Record != m_currentRecord && m_dataFile) {
        m_objects->LoadRecord(m_dataFile->ReadLabel(Record));
        m_currentRecord = Record;
    }
    m_objects->Draw(*m_printer, view, m_info->GetCurrentSide() & 0x7F, m_info->GetEncodeTracks());
}

// Gives the range of a full sheet; cutting it at the last label is left to the caller.
void TPreview_In::movedTo(int32_t Page) {
    m_page = Page;
    m_last = m_page * m_perSheet + m_offset;
    m_first = m_last - m_perSheet + 1;
}

void TPreview_In::nextPage(bool& AtEnd, int32_t& FirstOut, int32_t& LastOut) {
    if (m_last >= m_total) {
        AtEnd = true;
        return;
    }
    movedTo(m_page + 1);
    AtEnd = m_last >= m_total;
    // With 10 labels at 4 a sheet, page 3 would run from 9 to 12; it is the end, and m_last is cut
    // to 10.
    if (AtEnd)
        m_last = m_total;
    redraw();
    FirstOut = m_first;
    LastOut = m_last;
}

// Needs no cut at m_total, because nextPage leaves a sheet only when labels remain after it. On
// the first page the two output numbers stay untouched.
void TPreview_In::previousPage(bool& AtStart, int32_t& FirstOut, int32_t& LastOut) {
    if (m_page < 2) {
        AtStart = true;
        return;
    }
    movedTo(m_page - 1);
    AtStart = m_page == 1;
    redraw();
    FirstOut = m_first;
    LastOut = m_last;
}

} // namespace vantu
