/*
 * Carries out the drawing-independent part of a print job: it builds the glyphs of a face, feeds
 * them values read from the job's storage and writes print-history records. Prepare opens the two
 * stream readers over one storage and splits the glyphs into those given a fixed value once and
 * those registered as varying. For each page the offsets are read first, because their count
 * decides how many label value lists are read; each label's values are then merged into the
 * varying glyphs before PrintPage records them. The free functions at the end work out printer
 * resolutions and build or free glyph lists, temporarily changing the program-wide printer
 * resolution that glyphs take when they are made.
 */
#include "vantu/designer/gPrintView_Ge.h"

#include "common/ProgramState.h"

#include "accesscontrol/IRights_IT.h"
#include "common/DynamicIntFactory.h"
#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "format/IFormat_It.h"
#include "printengine/IPrinter_It.h"
#include "vantu/designer/gDocument.h"
#include "vantu/document/gPrinterFonts.h"
#include "vantu/objects/gBitmapFacade.h"
#include "vantu/objects/gGraphicObjectFactory.h"
#include "vantu/objects/gText.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace vantu::designer {

using namespace document;

// The returned pointer shares ownership, so the storage stays alive after the interface reference
// held here is released.
std::shared_ptr<storage::Storage> StorageOf(IInterface* Storage) {
    if (!Storage)
        return nullptr;
    ComPtr<IStorage> S;
    if (!Supports<IStorage>(Storage, S))
        return nullptr;
    return S->GetStorage();
}

// The name is checked before OpenRead, so a missing stream is an ordinary false and no open is
// tried. StreamNames and Streams run in parallel: the index found in one selects the entry of the
// other, and a null entry counts as not opened.
bool OpenExistingStream(TStructuredFile& File, const QString& Name) {
    if (!File.Storage || !File.Storage->contains(Name))
        return false;
    File.OpenRead(Name);
    const qsizetype I = File.StreamNames.indexOf(Name);
    return I >= 0 && File.Streams[static_cast<size_t>(I)] != nullptr;
}

// ---- TEtiqInfo ----

TEtiqInfo::TEtiqInfo(const QStringList& Names, const QStringList& Values)
    : FNames(Names), FValues(Values) {}

// Names and values are matched by position, and the first matching name wins. A value list shorter
// than the names gives an empty string: with names A, B and the single value 1, asking for "b"
// returns empty.
QString TEtiqInfo::GetValue(const QString& Name) const {
    for (qsizetype I = 0; I < FNames.size(); ++I)
        if (FNames.at(I).compare(Name, Qt::CaseInsensitive) == 0)
            return FValues.value(I);
    return {};
}

// ---- Readers ----

TPrintValueNtt::TPrintValueNtt(std::shared_ptr<storage::Storage> Storage)
    : TStructuredFile(std::move(Storage)) {}

TPrintValueNtt::TPrintValueNtt(const QString& FileName, bool& Opened)
    : TStructuredFile(FileName, Opened) {}

// Each ReadValue leaves its result in a member of the reader, so it is copied out before the next
// read. FixedPairs is appended to, so the caller clears it first; VariableNames keeps its content
// when its stream cannot be read.
void TPrintValueNtt::ReadFixedValues(QStringList& FixedPairs, QStringList& VariableNames) {
    if (OpenExistingStream(*this, QStringLiteral("FixedNames")) &&
        ReadValue(QStringLiteral("FixedNames"), vkStringList)) {
        FFixedNames = StringListValue;
        if (OpenExistingStream(*this, QStringLiteral("FixeddValues")) &&
            ReadValue(QStringLiteral("FixeddValues"), vkWideStringList))
            FFixedValues = WideStringListValue;
    }
    BuildFixedPairs(FixedPairs);
    if (OpenExistingStream(*this, QStringLiteral("VariableNames")) &&
        ReadValue(QStringLiteral("VariableNames"), vkStringList))
        VariableNames = StringListValue;
    CloseStreams();
}

// A name without a value at its position still gives a pair, "name=", so a glyph bound to it
// counts as fixed and receives an empty value.
void TPrintValueNtt::BuildFixedPairs(QStringList& FixedPairs) {
    for (qsizetype i = 0; i < FFixedNames.size(); ++i)
        FixedPairs << FFixedNames.at(i) + u'=' + FFixedValues.value(i);
}

void TPrintValueNtt::ReadLabels(std::vector<std::unique_ptr<TEtiqInfo>>& List, int32_t Count) {
    CloseStreams();
    QStringList Names;
    if (OpenExistingStream(*this, QStringLiteral("VariableNames")) &&
        ReadValue(QStringLiteral("VariableNames"), vkStringList))
        Names = StringListValue;
    CloseStream(QStringLiteral("VariableNames"));
    // Streams are numbered from 1 while List counts from 0: Lbl1 becomes the first entry added. An
    // entry is added even for a label without values, which keeps the later labels in line with
    // their offsets.
    for (int32_t N = 1; N <= Count; ++N) {
        const QStringList Values = ReadLabel(N);
        if (Values.isEmpty() && !Names.isEmpty())
            LogError(QStringLiteral("gPrintView_Ge"), QStringLiteral("TPrintValueNtt"),
                     QStringLiteral("ReadLabels"),
                     QStringLiteral("The label %1 has no values; its variable objects are printed "
                                    "empty")
                         .arg(N),
                     nullptr, Continuable);
        List.push_back(std::make_unique<TEtiqInfo>(Names, Values));
    }
}

QStringList TPrintValueNtt::ReadLabel(int32_t N) {
    const QString Stream = QStringLiteral("Lbl") + QString::number(N);
    QStringList Values;
    if (OpenExistingStream(*this, Stream) && ReadValue(Stream, vkWideStringList))
        Values = WideStringListValue;
    CloseStream(Stream);
    return Values;
}

int32_t TPrintValueNtt::LabelCount() const {
    return CountElements(QStringLiteral("Lbl"), 3);
}

TPrintOffsetNtt::TPrintOffsetNtt(std::shared_ptr<storage::Storage> Storage)
    : TStructuredFile(std::move(Storage)) {}

// Adds to List without clearing it. A pair enters the list once both integers are read, so a
// failure on the second one drops the X already read and ends the loop.
void TPrintOffsetNtt::ReadOffsets(TOffsetList& List) {
    const QString Name = QStringLiteral("Offsets");
    if (OpenExistingStream(*this, Name) && ReadValue(Name, vkReadListBegin)) {
        while (!EndOfList(Name)) {
            if (!ReadValue(Name, vkInteger))
                break;
            // Saved now because the next read overwrites IntegerValue with the Y.
            const int32_t X = IntegerValue;
            if (!ReadValue(Name, vkInteger))
                break;
            List.AddOffset(X, IntegerValue);
        }
        ReadValue(Name, vkReadListEnd);
    }
    CloseStream(Name);
    CloseStreams();
}

// ---- TPrintView_Ge ----

TPrintView_Ge::TPrintView_Ge(IInfoP_It* JobInfo) {
    FJobInfo = JobInfo;
    if (TPrinterVar* Var = FJobInfo ? FJobInfo->GetPrinterVar() : nullptr)
        FPrinterFonts = std::make_unique<TPrinterVarFonts>(*Var);
    FTextFactory = std::make_unique<TTextFactory>(nullptr, FPrinterFonts.get());
    // Named with its class because virtual calls in a constructor do not reach a derived override;
    // the base list is the one created here.
    TPrintView_Ge::CreateGlyphList();
    GetChronicleIntf(FChronicle);
    if (!FChronicle || FChronicle->IsActive() == WordFalse) {
        ReleaseChronicleIntf(FChronicle);
        return;
    }
    const QString DocPath = FJobInfo ? FJobInfo->GetDocumentFile() : QString();
    const bool Local = FChronicle->IsLocalMode();
    // The definition is looked up in local mode alone. There, a document without its own
    // definition gets no history; outside local mode the session opens regardless.
    const bool Found = Local && FChronicle->HasOwnDefinition(DocPath) != WordFalse;
    if (!Found && Local) {
        ReleaseChronicleIntf(FChronicle);
        return;
    }
    // For a document /jobs/card.v2.lab the session is named "card.v2" and the label name becomes
    // /jobs/card.v2.dct, since just the last suffix is removed.
    const QFileInfo Doc(DocPath);
    FChronicle->OpenSession(Doc.completeBaseName());
    FChronicle->SetAutoCommit(WordTrue);
    QString User;
    ComPtr<IRightsReadOnly_IT> Rights;
    if (programState().RightsIntf &&
        Supports<IRightsReadOnly_IT>(programState().RightsIntf, Rights) && Rights->IsActivate())
        Rights->GetConnectUser(User);
    FChronicle->SetOperator(User);
    FChronicle->SetLabelName(Doc.path() + u'/' + Doc.completeBaseName() + QStringLiteral(".dct"));
    if (TPrinterVar* P = FJobInfo->GetPrinterVar(); P && P->PrinterIntf) {
        FChronicle->SetPort(P->PrinterIntf->GetPortName());
        FChronicle->SetPrintername(P->PrinterIntf->GetPrinterName());
    }
    FChronicle->SetQuantity(QString::number(FJobInfo->GetQuantity()));
    // Set last, once the session is fully described. SetFormat, PrintPage and the destructor test
    // this flag before they use the session.
    FChronicleActive = true;
}

// The glyphs are deleted explicitly before their list goes, and the history session is closed
// before its interface is released.
TPrintView_Ge::~TPrintView_Ge() {
    if (m_glyphs)
        freeGlyphs(*m_glyphs);
    FLabels.clear();
    FOffsets.Clear();
    if (FChronicleActive && FChronicle)
        FChronicle->CloseSession();
    if (FChronicle)
        ReleaseChronicleIntf(FChronicle);
    FJobInfo = nullptr;
}

void TPrintView_Ge::logError(const QString& Method, const QString& Info) const {
    LogError(QStringLiteral("gPrintView_Ge"), QStringLiteral("TPrintView_Ge"), Method, Info,
             nullptr, Continuable);
}

void TPrintView_Ge::CreateGlyphList() {
    m_glyphs = std::make_unique<TZGlyphList>();
    FGlyphs = m_glyphs.get();
}

void TPrintView_Ge::freeGlyphs(TZGlyphList& Glyphs) {
    FreeFaceGlyphs(Glyphs);
}

// The public pointer is nulled together with its owner, so AssignFixedValues finds no list and
// returns.
void TPrintView_Ge::FreeGlyphList() {
    if (m_glyphs)
        freeGlyphs(*m_glyphs);
    m_glyphs.reset();
    FGlyphs = nullptr;
}

void TPrintView_Ge::CreateVaryingList() {
    m_varyingGlyphs = std::make_unique<TZGlyphList>();
    FVaryingGlyphs = m_varyingGlyphs.get();
}

// Drops the list without deleting glyphs, because its entries are also held by the face's glyph
// list, which frees them.
void TPrintView_Ge::FreeVaryingList() {
    m_varyingGlyphs.reset();
    FVaryingGlyphs = nullptr;
}

// Without a job printer there is nothing to rescale to, so the label's dots are passed as unknown
// and the glyphs are built as they stand.
void TPrintView_Ge::buildGlyphs(const std::vector<TGlyphData_Ge*>& Face, TZGlyphList& Glyphs) {
    TPrinterVar* Printer = FJobInfo ? FJobInfo->GetPrinterVar() : nullptr;
    BuildFaceGlyphs(Face, FTextFactory.get(), Glyphs, JobDocumentFolder(FJobInfo.get()),
                    Printer ? FLabelDots : std::nullopt,
                    Printer ? PrinterDotsOf(*Printer) : QPoint());
}

void TPrintView_Ge::SetGraphicObjectList(TGlyphDataGroups& Layers) {
    if (Layers.empty()) {
        logError(QStringLiteral("SetGraphicObjectList"),
                 QStringLiteral("The document has no face"));
        return;
    }
    buildGlyphs(Layers[0], *FGlyphs);
}

// Order matters: the pairs are cleared because the reader appends to them, and the varying list
// must exist before AssignFixedValues, which registers in it the glyphs that have no fixed value.
void TPrintView_Ge::Prepare(IInterface* Storage) {
    FFixedValues.clear();
    FVariableNames.clear();
    CreateVaryingList();
    PrepareOutput();
    const std::shared_ptr<storage::Storage> S = StorageOf(Storage);
    FOffsetsFile = std::make_unique<TPrintOffsetNtt>(S);
    FValuesFile = std::make_unique<TPrintValueNtt>(S);
    FValuesFile->ReadFixedValues(FFixedValues, FVariableNames);
    AssignFixedValues();
}

void TPrintView_Ge::AssignFixedValues() {
    if (!FGlyphs)
        return;
    for (TGlyph_Ge* G : *FGlyphs) {
        QString Name;
        GetGlyphVariableName(Name, G);
        AssignFixedValue(Name, G);
    }
}

// The '=' is part of the compared prefix so that one name cannot match a longer one: for "Qty",
// the pair "QTY=5" gives 5 while "QtyMax=9" is passed over. The first match wins, and a value may
// itself contain '='. A named glyph without a pair is left for the per-label values.
void TPrintView_Ge::AssignFixedValue(const QString& Name, TGlyph_Ge* Glyph) {
    if (Name.isEmpty())
        return;
    const QString Prefix = Name + u'=';
    for (const QString& Pair : FFixedValues)
        if (Pair.startsWith(Prefix, Qt::CaseInsensitive)) {
            mergeValue(Glyph, Pair.mid(Prefix.size()));
            return;
        }
    RegisterVaryingGlyph(Name, Glyph);
}

// The name is returned through the parameter; the callers here ignore the result and test the name
// for emptiness.
bool TPrintView_Ge::GetGlyphVariableName(QString& Name, TGlyph_Ge* Glyph) {
    Name = Glyph->GetVariableName();
    return false;
}

// The arguments are unused: the size recorded in the history comes from the job's format library.
// FreeFormat is called after a successful load alone.
void TPrintView_Ge::SetFormat(int32_t, int32_t, int32_t, int32_t, const QString&) {
    if (!FChronicleActive)
        return;
    ComPtr<IFormat_It> Format;
    GetFormatIntf(Format);
    const QString Name = FJobInfo->GetFormatName();
    if (Format && Format->LoadFormat(FJobInfo->GetFormatLibrary(), Name) != WordFalse) {
        FChronicle->SetFormatName(Name);
        FChronicle->SetFormatSize(QString::number(Format->GetLabWidth()) + u'*' +
                                  QString::number(Format->GetLabHeight()));
        Format->FreeFormat();
    } else {
        FChronicle->SetFormatSize(TranslateText(QStringLiteral("Format not available")));
    }
    ReleaseFormatIntf(Format);
}

// Reads from the file Prepare opened, not from the argument. Clearing first keeps the previous
// page's offsets out of this page.
void TPrintView_Ge::ReadOffsets(IInterface*) {
    FOffsets.Clear();
    if (FOffsetsFile)
        FOffsetsFile->ReadOffsets(FOffsets);
}

// Objects are measured in screen pixels and formats in tenths of a millimetre, 254 to the inch. At
// 300 dots per inch the format scale is about 1.181, so a width of 1000 (100 mm) becomes about
// 1181 dots.
void TPrintView_Ge::SetResolution(const QPoint& Resolution) {
    const double P = ScreenPixelsPerInch();
    FObjectScale = {Resolution.x() / P, Resolution.y() / P};
    FFormatScale = {Resolution.x() / 254.0, Resolution.y() / 254.0};
}

void TPrintView_Ge::mergeValue(TGlyph_Ge* Glyph, const QString& Value) {
    Glyph->MergeVariableValue(Value);
    m_refused.Collect(*Glyph);
}

// Refusals are told before they are reset. The glyphs stay built, but with the readers gone
// ReadOffsets yields an empty list until Prepare runs again.
void TPrintView_Ge::ReleasePrintData() {
    m_refused.Tell(FJobInfo && FJobInfo->GetUnattended());
    // A view kept for the next job (the automation's document keeps it) tells that job's anew.
    m_refused = TRefusedValues();
    FFixedValues.clear();
    FVariableNames.clear();
    FreeVaryingList();
    FValuesFile.reset();
    FOffsetsFile.reset();
}

// Starts the label's value list afresh. PrintPage appends to the same list, so this must run
// before it for each label, or a record would also carry the values of earlier labels.
void TPrintView_Ge::ApplyLabelValues(TEtiqInfo& Label) {
    FLabelValues.clear();
    if (!FVaryingGlyphs)
        return;
    for (TGlyph_Ge* G : *FVaryingGlyphs) {
        QString Name;
        GetGlyphVariableName(Name, G);
        ApplyLabelValue(Name, G, Label);
    }
}

// A glyph without a name is given an empty value and adds nothing to the history values.
void TPrintView_Ge::ApplyLabelValue(const QString& Name, TGlyph_Ge* Glyph, TEtiqInfo& Label) {
    QString Value;
    if (!Name.isEmpty()) {
        Value = Label.GetValue(Name);
        FLabelValues << Name + u'=' + Value;
    }
    mergeValue(Glyph, Value);
}

// The record lists the label's own values first, then the fixed ones.
void TPrintView_Ge::PrintPage(IInterface*, TPrinterVar&) {
    if (!FChronicleActive)
        return;
    FLabelValues << FFixedValues;
    FChronicle->SetValues(FLabelValues);
    FChronicle->WriteRecord();
}

QPoint TPrintView_Ge::takePrinterResolution(TPrinterVar& PrinterVar) {
    const QPoint R = PrinterDotsOf(PrinterVar);
    programState().PrinterResolution = R;
    FViewData.Resolution = R;
    return R;
}

// The offsets of the page must already be read: three offsets load Lbl1 to Lbl3, and none loads
// nothing.
void TPrintView_Ge::readPageLabels() {
    FLabels.clear();
    if (FValuesFile)
        FValuesFile->ReadLabels(FLabels, FOffsets.Count());
}

QString JobDocumentFolder(IInfoP_It* JobInfo) {
    const QString Document = JobInfo ? JobInfo->GetDocumentFile() : QString();
    return Document.isEmpty() ? QString() : QFileInfo(Document).absolutePath();
}

QPoint PrinterDotsOf(const TPrinterVar& Printer) {
    if (!Printer.PrinterIntf)
        return {};
    return QPoint(Printer.PrinterIntf->GetLogPixelsX(), Printer.PrinterIntf->GetLogPixelsY());
}

// Three results are kept apart: a null point for screen dots, real dots for a printer that was
// found, and no value when the dots are unknown, which prevents rescaling.
std::optional<QPoint> LabelDotsOf(const TDocument& Document, TPrinterVar* Printers) {
    if (Document.InScreenDots())
        return QPoint();
    if (!Printers || !Printers->PrinterIntf)
        return std::nullopt;
    const QString& Name = Document.PrinterName();
    IPrinter_ItGe& Current = *Printers->PrinterIntf;
    QPoint Dots;
    if (Current.GetPrinterName().compare(Name, Qt::CaseInsensitive) == 0) {
        Dots = PrinterDotsOf(*Printers);
    } else if (Current.GetPrinters().contains(Name, Qt::CaseInsensitive)) {
        // The saved printer is selected in a holder of its own, as the designer selects it;
        // the job's printer and the program's printer state stay as they were.
        TProgramState& State = programState();
        // The old values are copied here, before SelectPrinter can change them. Being declared
        // before Saved, the guard runs after Saved is destroyed, and it also runs if an exception
        // leaves the block.
        const auto Restore =
            qScopeGuard([&State, Was = State.PrinterResolution, Stale = State.PrinterFontsStale] {
                State.PrinterResolution = Was;
                State.PrinterFontsStale = Stale;
            });
        TPrinterVar Saved;
        SelectPrinter(Name, Saved, true);
        Dots = PrinterDotsOf(Saved);
    }
    // The dots of a printer that is not installed here (or tells none) are unknown: such a
    // label is drawn in the job printer's dots as its modules stand, as the designer opens it.
    if (Dots.x() <= 0 || Dots.y() <= 0)
        return std::nullopt;
    return Dots;
}

// Label dots of 203 by 203 against a printer of 300 by 300 give true; equal or unknown dots give
// false. A null point is a known value, so a label in screen dots is rescaled for a real printer.
bool TakesPrinterDots(const std::optional<QPoint>& LabelDots, const QPoint& PrinterDots) {
    return LabelDots && *LabelDots != PrinterDots;
}

void BuildFaceGlyphs(const std::vector<TGlyphData_Ge*>& Face, TTextFactory* TextFactory,
                     TZGlyphList& Glyphs, const QString& DocumentFolder,
                     const std::optional<QPoint>& LabelDots, const QPoint& PrinterDots) {
    FreeFaceGlyphs(Glyphs);
    // A glyph takes the dots of the program's printer when it is made; none stand for the
    // screen's.
    const bool Rescale = TakesPrinterDots(LabelDots, PrinterDots);
    QPoint& ProgramDots = programState().PrinterResolution;
    // Puts the program's resolution back on every way out, after the notification below has used
    // the printer's.
    const auto Restore = qScopeGuard([&ProgramDots, Saved = ProgramDots] { ProgramDots = Saved; });
    if (Rescale)
        ProgramDots = *LabelDots;
    objects::TGraphicObjectFactory Factory(TextFactory);
    for (TGlyphData_Ge* D : Face) {
        TGlyph_Ge* G = Factory.CreateGlyph(D);
        if (!G)
            continue; // a kind no glyph stands for
        // The folder is set while G is still the glyph the factory made; once G is replaced by its
        // decorator, these casts would test the wrapper instead.
        if (auto* Text = dynamic_cast<objects::TText*>(G))
            Text->DocumentFolder = DocumentFolder;
        else if (auto* Picture = dynamic_cast<objects::TBitmapFacade*>(G))
            Picture->DocumentFolder = DocumentFolder;
        if (TGlyph_Ge* Outer = G->GetDecorator())
            G = Outer;
        Glyphs.Add(G);
    }
    // The printer's dots must be in place before the glyphs are notified. For a 203 label on a 300
    // printer, the glyphs are made under 203, told of the change under 300, and then the former
    // program value returns.
    if (Rescale) {
        ProgramDots = PrinterDots;
        objects::NotifyGlyphs(Glyphs, 28);
    }
}

// The list holds outermost decorators, so each deletion goes through the real glyph inside. The
// list is emptied straight after, since its pointers no longer refer to live objects.
void FreeFaceGlyphs(TZGlyphList& Glyphs) {
    for (TGlyph_Ge* G : Glyphs)
        delete G->GetRealGlyph(); // its decorators go with it
    Glyphs.Clear();
}

} // namespace vantu::designer
