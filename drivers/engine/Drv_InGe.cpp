/*
 * Turns the print engine's calls into plain records and hands them to the current model.
 * SelectModel creates a model for queries; BeginJob replaces it with a job model, and the end of
 * the job brings the query model back. Within a job the order is BeginLabel, the fields, EndLabel
 * for each label, then EndJob or AbortJob. Each field method copies its element into a
 * TDriverFieldRecord and finishes in addField, which settles the field's number. The queries at
 * the end go to whichever model exists and have a fixed answer when there is none.
 */
#include "drivers/engine/Drv_InGe.h"

#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/GraphicField.h"
#include "drivers/engine/PictureRows.h"
#include "format/IFormat_It.h"
#include "platform/text/Cp1252.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "vantu/automation/IPrintElements.h"

namespace vantu::drvengine {

namespace {

constexpr qsizetype MaxModelName = 80;
constexpr qsizetype MaxFormatName = 35;

TDriverFieldHeader headerOf(IFieldHeader_It* Header) {
    TDriverFieldHeader h;
    h.ObjectCode = Header->GetObjectCode();
    h.Name = Header->GetName();
    const QPoint origin = Header->GetOrigin();
    h.X = origin.x();
    h.Y = origin.y();
    const QRect bounds = Header->GetBounds();
    h.Left = bounds.x();
    h.Top = bounds.y();
    // Right and bottom lie outside the rectangle: x 10 and width 50 give 60, where QRect::right()
    // would give 59.
    h.Right = bounds.x() + bounds.width();
    h.Bottom = bounds.y() + bounds.height();
    h.Color = Header->GetColor();
    // The element gives whole degrees and the record holds tenths: 90 becomes 900.
    h.Rotation = Header->GetAngle() * 10;
    // The header's data values are carried, not followed: the kinds with data replace them.
    h.DataLength = Header->GetDataLength();
    // Only provisional: addField overwrites it with the number the model finds.
    h.FieldNumber = Header->GetFieldNumber();
    h.Marker = Header->GetMarker();
    return h;
}

// Stores a pointer, not a copy. The byte array has to stay alive and unchanged until addField
// returns, which is why the callers keep it in a local variable.
void attachData(TDriverFieldHeader& Header, const QByteArray& Data) {
    Header.Data = Data.constData();
    Header.DataLength = static_cast<int32_t>(Data.size());
}

TDriverCounters countersOf(uint16_t C1, int32_t C2, int32_t C3) {
    TDriverCounters counters;
    counters.Counter1 = C1;
    counters.Counter2 = C2;
    counters.Counter3 = C3;
    return counters;
}

} // namespace

TDrv_InGe::TDrv_InGe(std::unique_ptr<TObjDriver> Factory) : m_factory(std::move(Factory)) {}

TDrv_InGe::~TDrv_InGe() = default;

// The name and number are remembered because endJob needs them to create the query model again.
void TDrv_InGe::SelectModel(const QString& ModelName, int32_t PrinterNumber) {
    m_factory->Free();
    m_modelName = ModelName;
    m_printerNumber = PrinterNumber;
    m_factory->CreateForQuery(ModelName, PrinterNumber);
}

// Gives a record of zeros when the format cannot be loaded. The format's lengths are in tenths of
// a millimetre, so 1000 becomes 100.0.
TDriverFormatRecord TDrv_InGe::FormatRecordOf(IFormat_It& Format, IInfoP_It* Info) {
    TDriverFormatRecord record;
    if (!Format.LoadFormat(Info->GetFormatLibrary(), Info->GetFormatName()))
        return record;
    record.LabelWidth = Format.GetLabWidth() / 10.0;
    record.LabelsAcross = Format.GetLabAccross();
    record.AcrossGap = Format.GetHGap() / 10.0;
    record.LabelHeight = Format.GetLabHeight() / 10.0;
    record.LabelsDown = Format.GetLabDown();
    // Several labels across print as one wide label.
    if (record.LabelsAcross > 1) {
        // Three labels of 30 mm with gaps of 2 mm give 3 * 30 + 2 * 2 = 94 mm. The width must be
        // worked out before the count and the gap are reset below, as it uses both.
        record.LabelWidth =
            record.LabelsAcross * record.LabelWidth + (record.LabelsAcross - 1) * record.AcrossGap;
        record.LabelsAcross = 1;
        record.AcrossGap = 0;
    }
    record.VerticalGap = Format.GetVGap() / 10.0;
    record.VerticalGap2 = Format.GetVGap() / 10.0;
    record.XOffset = Format.GetXOffset() / 10.0;
    record.YOffset = Format.GetYOffset() / 10.0;
    record.FormatName = Info->GetFormatName().left(MaxFormatName);
    // Pairs with the successful LoadFormat above; the early return has nothing loaded to free.
    Format.FreeFormat();
    return record;
}

TDriverFormatRecord TDrv_InGe::ReadFormat(IInfoP_It* Info) {
    ComPtr<IFormat_It> format;
    GetFormatIntf(format);
    if (!format)
        return {};
    // The record holds its own copies, so it stays valid after the format interface is released.
    const TDriverFormatRecord record = FormatRecordOf(*format, Info);
    ReleaseFormatIntf(format);
    return record;
}

// Whatever model and job existed before go first, so a BeginJob that fails halfway does not leave
// the previous job's model in place.
void TDrv_InGe::BeginJob(IInfoP_It* Info, int32_t CopyCount) {
    m_factory->Free();
    m_job.reset();
    m_firstLabel = true;
    TDriverJobRecord job;
    job.JobName = Info->GetDocumentFile();
    // The print engine may supply no printer, or one without the native interface. The model name
    // then stays empty and the number 0, and the name is filled in below.
    if (TPrinterVar* holder = Info->GetPrinterVar(); holder && holder->PrinterIntf) {
        if (auto native = holder->PrinterIntf.query<IPrinterNative_It>()) {
            job.ModelName = native->GetDriverModelName().left(MaxModelName);
            job.PrinterNumber = native->GetPrinterNumber();
        }
    }
    // A job run on the driver alone names the selected model.
    if (job.ModelName.isEmpty())
        job.ModelName = m_modelName.left(MaxModelName);
    job.Quantity = CopyCount;
    // Kept in a member because models are given its address: it has to outlast the model created
    // below.
    m_job = job;
    const TDriverFormatRecord format = ReadFormat(Info);
    m_jobStrings.emplace();
    // Checked before the job model is created, which is given this folder to work in.
    const QString workFolder = Info->GetWorkFolder();
    if (workFolder.isEmpty())
        throw EDriverError(QStringLiteral("The print job has no work folder."));
    // The model gets the number passed to SelectModel, while the job record carries the number
    // reported by the printer itself.
    m_factory->CreateForJob(*m_job, m_printerNumber, format, workFolder);
    // The job's command file is written in blocks; the printer gets it once the job ended.
    if (TVirtualDrv* model = Model())
        model->Files().SetBlockWrites(true);
}

// Flushing has to come before endJob, which frees the model and its files with it. A failed write
// is shown to the user, and the clean-up runs all the same.
void TDrv_InGe::EndJob() {
    // The last block: a command file that cannot be completed is not left to be sent.
    if (TVirtualDrv* model = Model(); model && !model->Files().FlushCommands())
        showDriverError(SSequenceWriteError);
    endJob();
}

void TDrv_InGe::AbortJob() {
    // Nothing of an aborted job is sent: what it copied still reaches the disk, quietly.
    if (TVirtualDrv* model = Model())
        model->Files().FlushCommands();
    endJob();
}

// Common end of finished and aborted jobs. The model is freed before m_job because it was given
// that record's address.
void TDrv_InGe::endJob() {
    m_jobStrings.reset();
    m_factory->Free();
    m_job.reset();
    // The name is empty if SelectModel was never called; no model is created then.
    if (!m_modelName.isEmpty())
        m_factory->CreateForQuery(m_modelName, m_printerNumber);
}

void TDrv_InGe::ShowSettingsDialog() {
    if (TVirtualDrv* model = Model())
        model->ShowSettingsDialog(0, true);
}

void TDrv_InGe::ShowSettingsDialogFor(WId) {
    // The caller's window parents the dialog through the message layer; a failing dialog must
    // not reach the caller.
    try {
        ShowSettingsDialog();
    } catch (...) {
    }
}

// A query model alone is not enough: without a BeginJob there is no job record and the answer is
// -1.
int32_t TDrv_InGe::BeginLabel(IInfoP_It* Info) {
    TVirtualDrv* model = Model();
    if (model == nullptr || !m_job)
        return -1;
    // The first label of a job gets 1 and the later ones 2. m_firstLabel changes in EndLabel, so
    // the value holds for the whole label.
    m_job->JobFlags = m_firstLabel ? 1 : 2;
    m_job->Quantity = Info->GetCopyCount();
    model->SetJob(&*m_job);
    return model->BeginLabel();
}

// Looks up the field's number by name, kind and origin, lets the model write the field, then
// registers the number. Registration comes last, so a field that threw leaves no number behind.
int32_t TDrv_InGe::addField(TDriverFieldRecord& Record, IFieldHeader_It* Header) {
    TVirtualDrv* model = Model();
    if (model == nullptr)
        return -1;
    QByteArray key = Record.Header.Name.toUtf8();
    Record.Header.FieldNumber =
        model->FindFieldId(key, Record.Header.ObjectCode, QPoint(Record.Header.X, Record.Header.Y));
    // Outside a job there is no record to refresh, and the model keeps what it has.
    if (m_job)
        model->SetJob(&*m_job);
    try {
        model->AddField(Record);
    } catch (...) {
        // A field that could not be written leaves its label unprintable.
        model->FailLabel();
        // Passed on so that the interface object logs it and answers -1.
        throw;
    }
    // The number is read from the record again, after AddField has worked on it.
    model->RegisterFieldId(key, Record.Header.FieldNumber);
    return 0;
}

// Stops at the first character that Windows-1252 lacks, so a field shows one box at most, and
// marks the label as failed. It uses Model() unchecked: callers must have made sure that a model
// exists.
bool TDrv_InGe::printable(const TDriverFieldHeader& Header, const QStringList& Texts) {
    for (const QString& text : Texts) {
        const QString character = firstOutsideCp1252(text);
        if (character.isEmpty())
            continue;
        showDriverErrorText(
            TranslateText(QString::fromUtf8(SUnprintableCharacter))
                .arg(FieldTitle(Header.ObjectCode, Header.Name, Header.X, Header.Y), character));
        Model()->FailLabel();
        return false;
    }
    return true;
}

int32_t TDrv_InGe::AddTextField(IPrintText_It* Element, IFieldHeader_It* Header) {
    if (Model() == nullptr)
        return -1;
    TDriverFieldRecord record;
    record.Header = headerOf(Header);
    const QString given = Element->GetText();
    const QString fontName = Element->GetFontName();
    // The font name is checked too, because it is converted to Windows-1252 bytes like the text.
    if (!printable(record.Header, {given, fontName}))
        return -1;
    // The element's lines each come as a leading character, the line and CR LF.
    QByteArray text = toCp1252(given);
    // Two lines arrive as CR AB CR LF CR CD CR LF. Removing the first byte and turning each CR LF
    // CR into CR LF leaves AB CR LF CD CR LF.
    text.remove(0, 1);
    if (text.contains("\r\n\r"))
        text.replace("\r\n\r", "\r\n");
    // Attached only after the edits above, which can change both the length and the address of the
    // bytes.
    attachData(record.Header, text);
    record.Text.Counters =
        countersOf(Element->GetCounter1(), Element->GetCounter2(), Element->GetCounter3());
    Element->GetFontSize(record.Text.FontSizeA, record.Text.FontSizeB);
    record.Text.FontName = toCp1252(fontName);
    record.Text.CharSpacing = Element->GetCharSpacing();
    return addField(record, Header);
}

int32_t TDrv_InGe::AddBarCodeField(IPrintBarCode_It* Element, IFieldHeader_It* Header) {
    if (Model() == nullptr)
        return -1;
    TDriverFieldRecord record;
    record.Header = headerOf(Header);
    const QString given = Element->GetData();
    // Checked before the conversion, so a character that cannot be encoded refuses the barcode
    // instead of altering its data.
    if (!printable(record.Header, {given}))
        return -1;
    const QByteArray data = toCp1252(given);
    attachData(record.Header, data);
    TDriverBarcodePart& part = record.Barcode;
    part.Counters =
        countersOf(Element->GetCounter1(), Element->GetCounter2(), Element->GetCounter3());
    part.BarcodeType = static_cast<uint16_t>(Element->GetBarcodeType());
    part.RatioIndex = static_cast<int16_t>(Element->GetOption());
    part.WideRatio = Element->GetWideRatio();
    part.NarrowBar = static_cast<uint16_t>(Element->GetNarrowBar());
    part.WideBar = static_cast<uint16_t>(Element->GetWideBar());
    part.BarHeight = Element->GetBarHeight();
    part.GuardHeight = Element->GetGuardHeight();
    // The records write a true flag as -1, not 1; the box flags below follow the same rule.
    part.ShowReadable = Element->GetShowReadable() ? -1 : 0;
    return addField(record, Header);
}

int32_t TDrv_InGe::AddLineField(IPrintLine_It* Element, IFieldHeader_It* Header) {
    if (Model() == nullptr)
        return -1;
    TDriverFieldRecord record;
    record.Header = headerOf(Header);
    const QPoint end = Element->GetEndPoint();
    // The values are assigned by position, in the order of TDriverLinePart: end point, kind,
    // thickness.
    record.Line =
        TDriverLinePart{end.x(), end.y(), Element->GetDirection(), Element->GetLineWidth()};
    return addField(record, Header);
}

int32_t TDrv_InGe::AddBoxField(IPrintBox_It* Element, IFieldHeader_It* Header) {
    if (Model() == nullptr)
        return -1;
    TDriverFieldRecord record;
    record.Header = headerOf(Header);
    const QPoint corner = Element->GetCorner();
    const QPoint radii = Element->GetRadii();
    // Every member is an int32_t, so two values in the wrong order would still compile. The order
    // must follow TDriverBoxPart.
    record.Box = TDriverBoxPart{corner.x(),
                                corner.y(),
                                radii.x(),
                                radii.y(),
                                Element->GetFlag1() ? -1 : 0,
                                Element->GetFilled() ? -1 : 0,
                                Element->GetLineWidth()};
    return addField(record, Header);
}

int32_t TDrv_InGe::AddPictureField(IPrintBitmap_It* Element, IFieldHeader_It* Header,
                                   bool Inverted) {
    if (Model() == nullptr)
        return -1;
    TDriverFieldRecord record;
    record.Header = headerOf(Header);
    record.Picture.Width = Element->GetWidth();
    record.Picture.Height = Element->GetHeight();
    // The local variable keeps the rows alive while the model reads them through the header's
    // pointer.
    const QByteArray rows =
        pictureRows(Element->GetBitmap(), record.Picture.Width, record.Picture.Height, Inverted);
    attachData(record.Header, rows);
    return addField(record, Header);
}

// Twelve indexes pass unchanged, eight are renumbered, and the rest give -1. Translate an index
// once only, as the two numberings overlap: 28 becomes 22, and a second pass would make that 12.
int32_t TDrv_InGe::TranslateDeviceCapsIndex(int32_t Index) {
    switch (Index) {
    case 0:
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case 88:
    case 90:
    case 110:
    case 111:
    case 112:
    case 113:
        return Index;
    case 22:
        return 12;
    case 24:
        return 14;
    case 26:
        return 18;
    case 28:
        return 22;
    case 30:
        return 24;
    case 32:
        return 26;
    case 34:
        return 28;
    case 38:
        return 20;
    default:
        return -1;
    }
}

int32_t TDrv_InGe::GetDeviceCaps(int32_t Index) {
    TVirtualDrv* model = Model();
    const int32_t index = TranslateDeviceCapsIndex(Index);
    if (model == nullptr || index < 0)
        return -1;
    // Set at each query, because CharCapability may have left another printer's number on the
    // model.
    model->SetPrinterNumber(m_printerNumber);
    return model->GetDeviceCaps(index);
}

int32_t TDrv_InGe::EndLabel() {
    TVirtualDrv* model = Model();
    if (model == nullptr)
        return -1;
    const int32_t result = model->EndLabel();
    // Cleared whatever the model answered. If its EndLabel throws, this line is not reached and
    // the next label still counts as the first.
    m_firstLabel = false;
    return result;
}

// Without a model the caller's list stays as it was; it is not cleared. The same holds for the
// sizes and styles below.
void TDrv_InGe::GetPrinterFonts(QStringList& Strings) {
    if (TVirtualDrv* model = Model())
        model->ListPrinterFonts(Strings);
}

void TDrv_InGe::GetFontSizes(const QString& Font, QStringList& Strings) {
    if (TVirtualDrv* model = Model())
        model->ListFontSizes(Font, Strings);
}

void TDrv_InGe::GetFontStyles(const QString& Font, QStringList& Strings) {
    if (TVirtualDrv* model = Model())
        model->ListFontStyles(Font, Strings);
}

// Without a model none of the references is written, so the caller's own values remain.
void TDrv_InGe::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                               int32_t& Resolution, double& Scale, int32_t& Weight) {
    if (TVirtualDrv* model = Model())
        model->GetFontMetrics(FontName, Width, Size, Resolution, Scale, Weight);
}

void TDrv_InGe::GetFontCharCode(const QByteArray& FontName, uint8_t& Code) {
    if (TVirtualDrv* model = Model())
        model->GetFontCharCode(FontName, Code);
}

int32_t TDrv_InGe::GetTextOffsetX(int32_t Size, const QString& FontName) {
    TVirtualDrv* model = Model();
    return model ? model->GetTextOffsetX(Size, FontName) : 0;
}

int32_t TDrv_InGe::GetTextOffsetY(int32_t Size, const QString& FontName) {
    TVirtualDrv* model = Model();
    return model ? model->GetTextOffsetY(Size, FontName) : 0;
}

uint8_t TDrv_InGe::GetModelOption(int32_t A, int32_t B) {
    TVirtualDrv* model = Model();
    return model ? model->GetModelOption(A, B) : 0;
}

bool TDrv_InGe::IsBarCodeTypeSupported(int32_t Type) {
    TVirtualDrv* model = Model();
    // The pointer is tested first, so a missing model answers false and is never dereferenced.
    return model && model->IsBarcodeTypeSupported(Type);
}

bool TDrv_InGe::IsBarCodeTypeNative(int32_t Type) {
    TVirtualDrv* model = Model();
    return model && model->IsBarCodeTypeNative(Type);
}

int32_t TDrv_InGe::GetModelValue(int32_t A, int32_t B) {
    TVirtualDrv* model = Model();
    return model ? model->GetModelValue(A, B) : -1;
}

int32_t TDrv_InGe::CheckFormat() {
    TVirtualDrv* model = Model();
    return model ? model->CheckFormat() : -1;
}

int32_t TDrv_InGe::CharCapability(int32_t Char, int32_t PrinterNumber) {
    TVirtualDrv* model = Model();
    if (model == nullptr)
        return -1;
    // The number stays on the model after the call; GetDeviceCaps puts the selected one back
    // before it asks.
    model->SetPrinterNumber(PrinterNumber);
    return model->GetCharCapability(static_cast<char>(Char));
}

int32_t TDrv_InGe::GetMediaInfo(int32_t Index, TMediaInfo& Info) {
    TVirtualDrv* model = Model();
    return model ? model->GetMediaInfo(Index, Info) : -1;
}

int32_t TDrv_InGe::GetModelValue2(int32_t A, int32_t B) {
    TVirtualDrv* model = Model();
    return model ? model->GetModelValue2(A, B) : -1;
}

int32_t TDrv_InGe::GetFontFileName(QString& Name) {
    TVirtualDrv* model = Model();
    if (model == nullptr)
        return -1;
    // Name is written only when a model exists; on -1 it keeps the caller's value.
    Name = model->GetFontFileName();
    return 0;
}

int32_t TDrv_InGe::GetMaxQuantity() {
    TVirtualDrv* model = Model();
    // Without a model the limit is 9999, a usable quantity and not an error value, so callers
    // cannot detect a missing model here.
    return model ? model->GetMaxQuantity() : 9999;
}

int32_t TDrv_InGe::GetMaxValue44() {
    TVirtualDrv* model = Model();
    return model ? model->GetMaxValue44() : 8;
}

int32_t TDrv_InGe::GetMaxValue45() {
    TVirtualDrv* model = Model();
    return model ? model->GetMaxValue45() : 0;
}

bool TDrv_InGe::IsBarCodeTypeAllowed(int32_t Type) {
    TVirtualDrv* model = Model();
    return model && model->IsBarCodeTypeAllowed(Type);
}

} // namespace vantu::drvengine
