#include "common/zVntIniFile.h"

#include "common/IniFileInterface.h"
#include "common/KeptSettings.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zColorText.h"
#include "common/zSettingsLog.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace vantu {

namespace {

const QString Unknown = QStringLiteral("Unknown");

const QString Directories = QStringLiteral("Directories");
const QString GeneralTips = QStringLiteral("General Tips");
const QString Grid = QStringLiteral("Grid");
const QString Rule = QStringLiteral("Rule");
const QString PrintZone = QStringLiteral("PrintZone");
const QString Printer = QStringLiteral("Printer");
const QString FormularyOption = QStringLiteral("Formulary Option");
const QString Formulary = QStringLiteral("Formulary");
const QString BatchOption = QStringLiteral("Batch Option");
const QString VariableFields = QStringLiteral("Variable Fields");
const QString IHM = QStringLiteral("IHM");
const QString ModuleDg = QStringLiteral("Module Dg");
const QString PhrasebookColumns = QStringLiteral("Phrasebook column width");
const QString TagSection = QStringLiteral("Tag Section");
const QString LabelDefault = QStringLiteral("Label default");
const QString LabelsLibrary = QStringLiteral("Labels Library");
const QString Metrics = QStringLiteral("Metrics");
const QString MacroPrinter = QStringLiteral("Macro Printer");

// Every accessor acts on the program settings file, and on nothing while it has no name.
bool useProgramFile() {
    TProgramState& state = programState();
    if (state.ApplicationIniFile.isEmpty())
        return false;
    state.CurrentIniFileName = state.ApplicationIniFile;
    return true;
}

bool readBool(const QString& s, const QString& k, bool def) {
    return useProgramFile() ? ReadIniBool(s, k, def) : def;
}
void writeBool(const QString& s, const QString& k, bool v) {
    if (useProgramFile())
        WriteIniBool(s, k, v);
}
int32_t readInt(const QString& s, const QString& k, int32_t def) {
    return useProgramFile() ? ReadIniInteger(s, k, def) : def;
}
void writeInt(const QString& s, const QString& k, int32_t v) {
    if (useProgramFile())
        WriteIniInteger(s, k, v);
}
QString readString(const QString& s, const QString& k, const QString& def) {
    return useProgramFile() ? ReadIniString(s, k, def) : def;
}
void writeString(const QString& s, const QString& k, const QString& v) {
    if (useProgramFile())
        WriteIniString(s, k, v);
}
// A blank entry in an options dialog keeps what the file holds.
void writeGuarded(const QString& s, const QString& k, const QString& v) {
    if (v.isEmpty() || v == QLatin1String(" "))
        return;
    writeString(s, k, v);
}
double readFloat(const QString& s, const QString& k, double def, double whenMalformed) {
    return useProgramFile() ? ReadIniFloat(s, k, def, whenMalformed) : def;
}
void writeFloat(const QString& s, const QString& k, double v) {
    if (useProgramFile())
        WriteIniFloat(s, k, v);
}

QString readFolder(const QString& key, const QString& folder) {
    if (!useProgramFile())
        return Unknown;
    const QString value = ReadIniString(Directories, key, Unknown);
    return value == Unknown ? programState().SamplesDir + folder : value;
}
void writeFolder(const QString& key, const QString& value) {
    writeGuarded(Directories, key, value);
}

uint32_t readColor(const QString& s, const QString& k, uint32_t def) {
    if (!useProgramFile())
        return def;
    const QString text = ReadIniString(s, k, Unknown);
    if (text == Unknown)
        return def;
    uint32_t color = def;
    if (!TryTextToColor(text, color)) {
        LogMalformedIniValue(QStringLiteral("ReadColor"), s, k, text);
        return def;
    }
    return color;
}
void writeColor(const QString& s, const QString& k, uint32_t v) {
    writeString(s, k, ColorToText(v));
}

// "Unknown" stands for nothing chosen.
QString readOptional(const QString& s, const QString& k) {
    if (!useProgramFile())
        return Unknown;
    const QString value = ReadIniString(s, k, Unknown);
    return value == Unknown ? QString() : value;
}

QString trackKey(const char* key, int32_t track) {
    return QLatin1String(key) + QString::number(track);
}

QString defaultBeginTag(int32_t track) {
    if (track == 1)
        return QStringLiteral("~1%");
    if (track == 2 || track == 3)
        return QStringLiteral("~%1;").arg(track);
    return QString();
}

const char* metricsText(TMetricsUnit unit) {
    switch (unit) {
    case muInches:
        return "Inches";
    case muCentimeters:
        return "Centimeters";
    case muMillimeters:
        return "Millimeters";
    case muDots:
        return "Dots";
    }
    return "";
}

} // namespace

bool EnsureProgramIniFile() {
    TProgramState& state = programState();
    if (state.ApplicationIniFile.isEmpty() || QFile::exists(state.ApplicationIniFile))
        return false;
    LogSettingsError(QStringLiteral("zVntIniFile"), QString(),
                     QStringLiteral("EnsureProgramIniFile"),
                     QStringLiteral("Vantu.ini not found : Vantu.ini generated with the default "
                                    "values"));
    // The folders are left out: missing, they follow the data root wherever it is.
    struct Entry {
        const QString& section;
        const char* key;
        QString value;
    };
    const Entry entries[] = {
        {GeneralTips, "VisibleLastOpened", "4"},
        {GeneralTips, "Fine Shift", "1"},
        {GeneralTips, "Quick Shift", "1"},
        {GeneralTips, "Keep zoom at saving", "0"},
        {GeneralTips, "Zoom", Unknown},
        {GeneralTips, "OpenLastDoc", "0"},
        {GeneralTips, "OpenLastModule", "0"},
        {GeneralTips, "Label Color", ColorToText(0)},
        {GeneralTips, "Background Color", ColorToText(0)},
        {GeneralTips, "Default Printer", Unknown},
        {GeneralTips, "Ean Warning", "0"},
        {GeneralTips, "Use Printer", "0"},
        {GeneralTips, "Allowed Drivers", Unknown},
        {GeneralTips, "DesignerColor", ColorToText(clBtnFace)},
        {GeneralTips, "DisplayGrid", "1"},
        {GeneralTips, "GridSnap", "1"},
        {GeneralTips, "ShowHint", "1"},
        {GeneralTips, "GrabSize", "5"},
        {GeneralTips, "GridColor", ColorToText(0)},
        {GeneralTips, "GridStep", "8"},
        {GeneralTips, "GrabLB", ColorToText(0)},
        {GeneralTips, "GrabLF", ColorToText(0xFFFF)},
        {GeneralTips, "GrabMB", ColorToText(0)},
        {GeneralTips, "GrabMF", ColorToText(clBtnFace)},
        {GeneralTips, "GrabNB", ColorToText(0)},
        {GeneralTips, "GrabNF", ColorToText(0)},
        {GeneralTips, "DefaultForm", "<None>"},
        {Grid, "Grid Activate", "0"},
        {Grid, "Grid Show", "0"},
        {Grid, "Grid Spacing Index", "0"},
        {Grid, "Grid Spacing Value", "0.5"},
        {Rule, "RuleShow", "0"},
        {PrintZone, "PrintZoneShow", "0"},
        {Printer, "Printing Windows", "1"},
        {Printer, "Open Standard Formulary", "0"},
        {FormularyOption, "IsQteInMemory", "0"},
        {BatchOption, "Batch Add DCT", "0"},
        {BatchOption, "Batch Add Path", "0"},
        {BatchOption, "Batch Dir", ""},
        {BatchOption, "Batch Limit Record", "0"},
        {BatchOption, "Batch Limit Value", "50"},
        {VariableFields, "Crash tolerance handling", "0"},
        {VariableFields, "Failure File", Unknown},
        {VariableFields, "Trigger", Unknown},
        {IHM, "ViewBarModul", "1"},
        {IHM, "ViewBarStatus", "1"},
        {IHM, "IdStartModul", "0"},
        {ModuleDg, "Dlg", ColorToText(0xFF0000)},
        {ModuleDg, "Rect", ColorToText(clBtnFace)},
        {PhrasebookColumns, "Index column", "50"},
        {PhrasebookColumns, "Numbering Column", "50"},
        {PhrasebookColumns, "Text column", "50"},
        {TagSection, "TagHeight", "20"},
        {TagSection, "TagWidth", "65"},
        {TagSection, "TagRadius", "8"},
        {TagSection, "TagFontColor", QString::number(0xFF0000)},
        {TagSection, "TagBrushColor", QString::number(0xFFFF)},
        {TagSection, "TagPenColor", "0"},
        {TagSection, "TagFontHeight", "12"},
        {TagSection, "TagFontName", "Tahoma"},
        {LabelDefault, "Default format name", Unknown},
        {LabelsLibrary, "Labels Library Name", Unknown},
        {Metrics, "Metrics Units", "Millimeters"},
        {MacroPrinter, "Begin Tag Track1", defaultBeginTag(1)},
        {MacroPrinter, "Begin Tag Track2", defaultBeginTag(2)},
        {MacroPrinter, "Begin Tag Track3", defaultBeginTag(3)},
        {MacroPrinter, "End Tag Track1", "?"},
        {MacroPrinter, "End Tag Track2", "?"},
        {MacroPrinter, "End Tag Track3", "?"},
        {MacroPrinter, "Font Track1", "Arial"},
        {MacroPrinter, "Font Track2", "Arial"},
        {MacroPrinter, "Font Track3", "Arial"},
        {MacroPrinter, "Use Same", "0"},
    };
    state.CurrentIniFileName = state.ApplicationIniFile;
    for (const Entry& e : entries)
        WriteIniString(e.section, QLatin1String(e.key), e.value);
    UpdateIniFile();
    return true;
}

bool UpdateProgramIniFile(QString* Failure) {
    if (!useProgramFile())
        return false;
    const QString failure = WriteIniFileNow(programState().ApplicationIniFile);
    if (failure.isEmpty())
        return true;
    LogSettingsError(QStringLiteral("zVntIniFile"), QString(),
                     QStringLiteral("UpdateProgramIniFile"), failure);
    if (Failure)
        *Failure = failure;
    return false;
}

bool SaveProgramIniFile() {
    if (programState().ApplicationIniFile.isEmpty())
        return true;
    QString failure;
    if (UpdateProgramIniFile(&failure))
        return true;
    messages().messageBox(failure, TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
    return false;
}

bool SaveProgramSettings(const std::function<void()>& Write) {
    std::optional<TKeptSettings> kept;
    if (useProgramFile())
        kept.emplace(programState().ApplicationIniFile);
    Write();
    if (SaveProgramIniFile())
        return true;
    if (kept)
        kept->restore();
    return false;
}

QString GetDocumentsDirectory() {
    return readFolder("Documents", "Document");
}
void SetDocumentsDirectory(const QString& Value) {
    writeFolder("Documents", Value);
}
QString GetDatabaseDirectory() {
    return readFolder("Database", "Database");
}
void SetDatabaseDirectory(const QString& Value) {
    writeFolder("Database", Value);
}
QString GetVariableFieldsDirectory() {
    return readFolder("Variable Fields", "Data");
}
void SetVariableFieldsDirectory(const QString& Value) {
    writeFolder("Variable Fields", Value);
}
QString GetFormatsDirectory() {
    return readFolder("Formats", "Format");
}
void SetFormatsDirectory(const QString& Value) {
    writeFolder("Formats", Value);
}
QString GetFormsDirectory() {
    return readFolder("Forms", "Form");
}
void SetFormsDirectory(const QString& Value) {
    writeFolder("Forms", Value);
}
QString GetImagesDirectory() {
    return readFolder("Images", "Image");
}
void SetImagesDirectory(const QString& Value) {
    writeFolder("Images", Value);
}
QString GetImagesDirectoryOnDisk() {
    const QString folder = fromStoredPath(GetImagesDirectory());
    if (folder.isEmpty() || folder == Unknown)
        return dataPath(QStringLiteral("Image"));
    if (QDir::isRelativePath(folder))
        return dataPath(folder);
    return folder;
}
QString GetNewImageFileName() {
    return GetNewImageFileNameIn(GetImagesDirectoryOnDisk());
}
QString GetAuditReportDirectory() {
    return readFolder("AuditReport", "AuditReport");
}
void SetAuditReportDirectory(const QString& Value) {
    writeFolder("AuditReport", Value);
}
QString GetBackupDirectory() {
    return readFolder("Backup", "Backup");
}
void SetBackupDirectory(const QString& Value) {
    writeFolder("Backup", Value);
}
QString GetTextCatalogDirectory() {
    return readFolder("TextCatalog", "Phrasebook");
}
void SetTextCatalogDirectory(const QString& Value) {
    writeFolder("TextCatalog", Value);
}
QString GetBatchDirectory() {
    return readFolder("Batch", "Batch");
}
void SetBatchDirectory(const QString& Value) {
    writeFolder("Batch", Value);
}

int32_t GetVisibleLastOpened() {
    return readInt(GeneralTips, "VisibleLastOpened", 4);
}
void SetVisibleLastOpened(int32_t Value) {
    writeInt(GeneralTips, "VisibleLastOpened", Value);
}
double GetFineShift() {
    return readFloat(GeneralTips, "Fine Shift", 1.0, 0.45);
}
void SetFineShift(double Value) {
    writeFloat(GeneralTips, "Fine Shift", Value);
}
double GetQuickShift() {
    return readFloat(GeneralTips, "Quick Shift", 1.0, 4.5);
}
void SetQuickShift(double Value) {
    writeFloat(GeneralTips, "Quick Shift", Value);
}
bool GetKeepZoomAtSaving() {
    return readBool(GeneralTips, "Keep zoom at saving", false);
}
void SetKeepZoomAtSaving(bool Value) {
    writeBool(GeneralTips, "Keep zoom at saving", Value);
}
QString GetZoom() {
    return readString(GeneralTips, "Zoom", Unknown);
}
void SetZoom(const QString& Value) {
    writeString(GeneralTips, "Zoom", Value);
}
bool GetOpenLastDoc() {
    return readBool(GeneralTips, "OpenLastDoc", false);
}
void SetOpenLastDoc(bool Value) {
    writeBool(GeneralTips, "OpenLastDoc", Value);
}
bool GetOpenLastModule() {
    return readBool(GeneralTips, "OpenLastModule", false);
}
void SetOpenLastModule(bool Value) {
    writeBool(GeneralTips, "OpenLastModule", Value);
}
uint32_t GetLabelColor() {
    return readColor(GeneralTips, "Label Color", 0);
}
void SetLabelColor(uint32_t Value) {
    writeColor(GeneralTips, "Label Color", Value);
}
uint32_t GetBackgroundColor() {
    return readColor(GeneralTips, "Background Color", 0);
}
void SetBackgroundColor(uint32_t Value) {
    writeColor(GeneralTips, "Background Color", Value);
}
QString GetDefaultPrinter() {
    return readOptional(GeneralTips, "Default Printer");
}
void SetDefaultPrinter(const QString& Value) {
    writeGuarded(GeneralTips, "Default Printer", Value);
}
bool SaveDefaultPrinter(const QString& Value) {
    return SaveProgramSettings([&] { SetDefaultPrinter(Value); });
}
bool GetEanWarning() {
    return readBool(GeneralTips, "Ean Warning", false);
}
void SetEanWarning(bool Value) {
    writeBool(GeneralTips, "Ean Warning", Value);
}
bool GetUsePrinter() {
    return readBool(GeneralTips, "Use Printer", false);
}
QString GetAllowedDrivers() {
    return readOptional(GeneralTips, "Allowed Drivers");
}
uint32_t GetDesignerColor() {
    return readColor(GeneralTips, "DesignerColor", clBtnFace);
}
void SetDesignerColor(uint32_t Value) {
    writeColor(GeneralTips, "DesignerColor", Value);
}
bool GetDisplayGrid() {
    return readBool(GeneralTips, "DisplayGrid", true);
}
void SetDisplayGrid(bool Value) {
    writeBool(GeneralTips, "DisplayGrid", Value);
}
bool GetGridSnap() {
    return readBool(GeneralTips, "GridSnap", true);
}
void SetGridSnap(bool Value) {
    writeBool(GeneralTips, "GridSnap", Value);
}
bool GetShowHint() {
    return readBool(GeneralTips, "ShowHint", true);
}
void SetShowHint(bool Value) {
    writeBool(GeneralTips, "ShowHint", Value);
}
int32_t GetGrabSize() {
    return readInt(GeneralTips, "GrabSize", 5);
}
void SetGrabSize(int32_t Value) {
    writeInt(GeneralTips, "GrabSize", Value);
}
uint32_t GetGridColor() {
    return readColor(GeneralTips, "GridColor", 0);
}
void SetGridColor(uint32_t Value) {
    writeColor(GeneralTips, "GridColor", Value);
}
int32_t GetGridStep() {
    return readInt(GeneralTips, "GridStep", 8);
}
void SetGridStep(int32_t Value) {
    writeInt(GeneralTips, "GridStep", Value);
}
uint32_t GetGrabLB() {
    return readColor(GeneralTips, "GrabLB", 0);
}
void SetGrabLB(uint32_t Value) {
    writeColor(GeneralTips, "GrabLB", Value);
}
uint32_t GetGrabLF() {
    return readColor(GeneralTips, "GrabLF", 0xFFFF);
}
void SetGrabLF(uint32_t Value) {
    writeColor(GeneralTips, "GrabLF", Value);
}
uint32_t GetGrabMB() {
    return readColor(GeneralTips, "GrabMB", 0);
}
void SetGrabMB(uint32_t Value) {
    writeColor(GeneralTips, "GrabMB", Value);
}
uint32_t GetGrabMF() {
    return readColor(GeneralTips, "GrabMF", clBtnFace);
}
void SetGrabMF(uint32_t Value) {
    writeColor(GeneralTips, "GrabMF", Value);
}
uint32_t GetGrabNB() {
    return readColor(GeneralTips, "GrabNB", 0);
}
void SetGrabNB(uint32_t Value) {
    writeColor(GeneralTips, "GrabNB", Value);
}
uint32_t GetGrabNF() {
    return readColor(GeneralTips, "GrabNF", 0);
}
void SetGrabNF(uint32_t Value) {
    writeColor(GeneralTips, "GrabNF", Value);
}
QString GetDefaultForm() {
    return readString(GeneralTips, "DefaultForm", "<None>");
}
void SetDefaultForm(const QString& Value) {
    writeGuarded(GeneralTips, "DefaultForm", Value);
}

bool GetGridActivate() {
    return readBool(Grid, "Grid Activate", false);
}
void SetGridActivate(bool Value) {
    writeBool(Grid, "Grid Activate", Value);
}
bool GetGridShow() {
    return readBool(Grid, "Grid Show", false);
}
void SetGridShow(bool Value) {
    writeBool(Grid, "Grid Show", Value);
}
int32_t GetGridSpacingIndex() {
    return readInt(Grid, "Grid Spacing Index", 0);
}
void SetGridSpacingIndex(int32_t Value) {
    writeInt(Grid, "Grid Spacing Index", Value);
}
double GetGridSpacingValue() {
    return readFloat(Grid, "Grid Spacing Value", 0.5, 0.5);
}
void SetGridSpacingValue(double Value) {
    writeFloat(Grid, "Grid Spacing Value", Value);
}
bool GetRuleShow() {
    return readBool(Rule, "RuleShow", false);
}
void SetRuleShow(bool Value) {
    writeBool(Rule, "RuleShow", Value);
}
bool GetPrintZoneShow() {
    return readBool(PrintZone, "PrintZoneShow", false);
}
void SetPrintZoneShow(bool Value) {
    writeBool(PrintZone, "PrintZoneShow", Value);
}

bool GetPrintingWindows() {
    return readBool(Printer, "Printing Windows", true);
}
void SetPrintingWindows(bool Value) {
    writeBool(Printer, "Printing Windows", Value);
}
bool GetOpenStandardFormulary() {
    return readBool(Printer, "Open Standard Formulary", false);
}
void SetOpenStandardFormulary(bool Value) {
    writeBool(Printer, "Open Standard Formulary", Value);
}
bool GetIsQteInMemory() {
    return readBool(FormularyOption, "IsQteInMemory", false);
}
void SetIsQteInMemory(bool Value) {
    writeBool(FormularyOption, "IsQteInMemory", Value);
}
bool GetQtyCheck() {
    return readBool(FormularyOption, "QtyCheck", false);
}
void SetQtyCheck(bool Value) {
    writeBool(FormularyOption, "QtyCheck", Value);
}
bool GetLimitedCheck() {
    return readBool(FormularyOption, "LimitedCheck", false);
}
void SetLimitedCheck(bool Value) {
    writeBool(FormularyOption, "LimitedCheck", Value);
}
int32_t GetInitQuantity() {
    return readInt(FormularyOption, "InitQuantity", 1);
}
void SetInitQuantity(int32_t Value) {
    writeInt(FormularyOption, "InitQuantity", Value);
}
bool GetIndexCheck() {
    return readBool(FormularyOption, "IndexCheck", true);
}
void SetIndexCheck(bool Value) {
    writeBool(FormularyOption, "IndexCheck", Value);
}
bool GetFilterCheck() {
    return readBool(FormularyOption, "FilterCheck", false);
}
void SetFilterCheck(bool Value) {
    writeBool(FormularyOption, "FilterCheck", Value);
}
bool GetFormularyPrintRecto() {
    return readBool(Formulary, "Print Recto", true);
}
void SetFormularyPrintRecto(bool Value) {
    writeBool(Formulary, "Print Recto", Value);
}
bool GetFormularyPrintVerso() {
    return readBool(Formulary, "Print Verso", false);
}
void SetFormularyPrintVerso(bool Value) {
    writeBool(Formulary, "Print Verso", Value);
}
bool GetFormularyEncodeStripe() {
    return readBool(Formulary, "Encode Stripe", false);
}
void SetFormularyEncodeStripe(bool Value) {
    writeBool(Formulary, "Encode Stripe", Value);
}
bool GetBatchAddDct() {
    return readBool(BatchOption, "Batch Add DCT", false);
}
void SetBatchAddDct(bool Value) {
    writeBool(BatchOption, "Batch Add DCT", Value);
}
bool GetBatchAddPath() {
    return readBool(BatchOption, "Batch Add Path", false);
}
void SetBatchAddPath(bool Value) {
    writeBool(BatchOption, "Batch Add Path", Value);
}
QString GetBatchOptionDir() {
    return readString(BatchOption, "Batch Dir", QString());
}
void SetBatchOptionDir(const QString& Value) {
    writeString(BatchOption, "Batch Dir", Value);
}
bool GetBatchLimitRecord() {
    return readBool(BatchOption, "Batch Limit Record", false);
}
void SetBatchLimitRecord(bool Value) {
    writeBool(BatchOption, "Batch Limit Record", Value);
}
int32_t GetBatchLimitValue() {
    return readInt(BatchOption, "Batch Limit Value", 50);
}
void SetBatchLimitValue(int32_t Value) {
    writeInt(BatchOption, "Batch Limit Value", Value);
}

bool GetCrashToleranceHandling() {
    return readBool(VariableFields, "Crash tolerance handling", false);
}
void SetCrashToleranceHandling(bool Value) {
    writeBool(VariableFields, "Crash tolerance handling", Value);
}
QString GetFailureFile() {
    return readString(VariableFields, "Failure File", Unknown);
}
void SetFailureFile(const QString& Value) {
    writeString(VariableFields, "Failure File", Value);
}
QString GetTrigger() {
    return readString(VariableFields, "Trigger", Unknown);
}
void SetTrigger(const QString& Value) {
    writeString(VariableFields, "Trigger", Value);
}

bool GetViewBarModul() {
    return useProgramFile() && ReadIniBool(IHM, "ViewBarModul", true);
}
void SetViewBarModul(bool Value) {
    writeBool(IHM, "ViewBarModul", Value);
}
bool GetViewBarStatus() {
    return useProgramFile() && ReadIniBool(IHM, "ViewBarStatus", true);
}
void SetViewBarStatus(bool Value) {
    writeBool(IHM, "ViewBarStatus", Value);
}
int32_t GetIdStartModul() {
    return readInt(IHM, "IdStartModul", 0);
}
void SetIdStartModul(int32_t Value) {
    writeInt(IHM, "IdStartModul", Value);
}
uint32_t GetModuleDgDlgColor() {
    return readColor(ModuleDg, "Dlg", 0xFF0000);
}
uint32_t GetModuleDgRectColor() {
    return readColor(ModuleDg, "Rect", clBtnFace);
}
int32_t GetIndexColumn() {
    return readInt(PhrasebookColumns, "Index column", 50);
}
void SetIndexColumn(int32_t Value) {
    writeInt(PhrasebookColumns, "Index column", Value);
}
int32_t GetNumberingColumn() {
    return readInt(PhrasebookColumns, "Numbering Column", 50);
}
void SetNumberingColumn(int32_t Value) {
    writeInt(PhrasebookColumns, "Numbering Column", Value);
}
int32_t GetTextColumn() {
    return readInt(PhrasebookColumns, "Text column", 50);
}
void SetTextColumn(int32_t Value) {
    writeInt(PhrasebookColumns, "Text column", Value);
}

void GetTagInfos(RTagInfos& Infos) {
    if (!useProgramFile())
        return;
    Infos.TagHeight = ReadIniInteger(TagSection, "TagHeight", 20);
    Infos.TagWidth = ReadIniInteger(TagSection, "TagWidth", 65);
    Infos.Radius = ReadIniInteger(TagSection, "TagRadius", 8);
    Infos.FontColor = ReadIniInteger(TagSection, "TagFontColor", 0xFF0000);
    Infos.BrushColor = ReadIniInteger(TagSection, "TagBrushColor", 0xFFFF);
    Infos.PenColor = ReadIniInteger(TagSection, "TagPenColor", 0);
    Infos.FontHeight = ReadIniInteger(TagSection, "TagFontHeight", 12);
    Infos.FontName = ReadIniString(TagSection, "TagFontName", "Tahoma");
}

QString GetDefaultFormatName() {
    return useProgramFile() ? ReadIniString(LabelDefault, "Default format name", Unknown)
                            : QString();
}
QString GetLabelsLibraryName() {
    return useProgramFile() ? ReadIniString(LabelsLibrary, "Labels Library Name", Unknown)
                            : QString();
}

TMetricsUnit GetMetricsUnits() {
    const QString text = readString(Metrics, "Metrics Units", Unknown);
    for (TMetricsUnit unit : {muInches, muCentimeters, muMillimeters, muDots})
        if (text == QLatin1String(metricsText(unit)))
            return unit;
    return muMillimeters;
}
void SetMetricsUnits(TMetricsUnit Value) {
    writeString(Metrics, "Metrics Units", QLatin1String(metricsText(Value)));
}

QString GetBeginTagTrack(int32_t Track) {
    const QString value = readString(MacroPrinter, trackKey("Begin Tag Track", Track), QString());
    return value.isEmpty() ? defaultBeginTag(Track) : value;
}
void SetBeginTagTrack(int32_t Track, const QString& Value) {
    writeString(MacroPrinter, trackKey("Begin Tag Track", Track), Value);
}
QString GetEndTagTrack(int32_t Track) {
    return readString(MacroPrinter, trackKey("End Tag Track", Track), "?");
}
void SetEndTagTrack(int32_t Track, const QString& Value) {
    writeString(MacroPrinter, trackKey("End Tag Track", Track), Value);
}
QString GetFontTrack(int32_t Track) {
    return readString(MacroPrinter, trackKey("Font Track", Track), "Arial");
}
void SetFontTrack(int32_t Track, const QString& Value) {
    writeString(MacroPrinter, trackKey("Font Track", Track), Value);
}
bool GetMacroUseSame() {
    return readBool(MacroPrinter, "Use Same", false);
}
void SetMacroUseSame(bool Value) {
    writeBool(MacroPrinter, "Use Same", Value);
}

} // namespace vantu
