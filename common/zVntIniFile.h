#pragma once

#include "common/zColorText.h"
#include "common/zConvert.h"
#include "common/zEnumDefs.h"

#include <QString>
#include <cstdint>
#include <functional>

// The program settings file "Vantu.ini" (ApplicationIniFile): the only module that knows its
// sections, keys and defaults. Every getter answers the table's default for a missing key;
// while ApplicationIniFile is empty getters answer their default without touching a file and
// setters do nothing. A value that cannot be read (a colour, a number) gives the default and
// is logged. Setters change the shared settings object; UpdateIniFile writes the file.
// Colours are 0x00BBGGRR values, system colours 0x80000000 | index.
namespace vantu {

// When ApplicationIniFile does not exist yet: logs it and writes the file with every
// default. False when the file was there already (or no path is set).
bool EnsureProgramIniFile();

// Writes the program settings file to disk now. False when no path is set or it cannot be
// written; the values stay in memory then and go with the next write. A failure is logged,
// and its words (the file and the reason) go to Failure when given.
bool UpdateProgramIniFile(QString* Failure = nullptr);
// The same for a command of the person's (an OK, "Set as Default"): a failure is also told,
// as a warning with the file and the reason. True as well when no path is set: there is no
// file to keep the values.
bool SaveProgramIniFile();
// OK of a dialog that writes program settings: Write sets them, then SaveProgramIniFile. When
// the file cannot be written the settings Write changed get their former values back in memory
// too (a Cancel after it changes nothing, no later write stores them), and the answer is false.
bool SaveProgramSettings(const std::function<void()>& Write);

// [Directories]: a missing key (or "Unknown") gives the folder of the same name under
// SamplesDir. Setters ignore an empty value and a single blank.
QString GetDocumentsDirectory();
void SetDocumentsDirectory(const QString& Value);
QString GetDatabaseDirectory();
void SetDatabaseDirectory(const QString& Value);
QString GetVariableFieldsDirectory();
void SetVariableFieldsDirectory(const QString& Value);
QString GetFormatsDirectory();
void SetFormatsDirectory(const QString& Value);
QString GetFormsDirectory();
void SetFormsDirectory(const QString& Value);
QString GetImagesDirectory();
void SetImagesDirectory(const QString& Value);
// The images folder as a path on disk. A folder the settings do not give ("Unknown", empty)
// or give relative to nothing lies in the data root, never beside the current folder.
QString GetImagesDirectoryOnDisk();
// A free name for a new picture there (see GetNewImageFileNameIn); raises EVantuError when the
// folder cannot be created.
QString GetNewImageFileName();
QString GetAuditReportDirectory();
void SetAuditReportDirectory(const QString& Value);
QString GetBackupDirectory();
void SetBackupDirectory(const QString& Value);
QString GetTextCatalogDirectory();
void SetTextCatalogDirectory(const QString& Value);
QString GetBatchDirectory();
void SetBatchDirectory(const QString& Value);

// [General Tips]
int32_t GetVisibleLastOpened();
void SetVisibleLastOpened(int32_t Value);
double GetFineShift(); // 0.45 when the stored text is not a number
void SetFineShift(double Value);
double GetQuickShift(); // 4.5 when the stored text is not a number
void SetQuickShift(double Value);
bool GetKeepZoomAtSaving();
void SetKeepZoomAtSaving(bool Value);
QString GetZoom();
void SetZoom(const QString& Value);
bool GetOpenLastDoc();
void SetOpenLastDoc(bool Value);
bool GetOpenLastModule();
void SetOpenLastModule(bool Value);
uint32_t GetLabelColor();
void SetLabelColor(uint32_t Value);
uint32_t GetBackgroundColor();
void SetBackgroundColor(uint32_t Value);
QString GetDefaultPrinter();
void SetDefaultPrinter(const QString& Value);
// "Set as Default": the setting and the file at once (SaveProgramIniFile). When the file
// cannot be written the setting keeps its former value, in memory as well, and the answer is
// false.
bool SaveDefaultPrinter(const QString& Value);
bool GetEanWarning();
void SetEanWarning(bool Value);
bool GetUsePrinter();
QString GetAllowedDrivers();
uint32_t GetDesignerColor();
void SetDesignerColor(uint32_t Value);
bool GetDisplayGrid();
void SetDisplayGrid(bool Value);
bool GetGridSnap();
void SetGridSnap(bool Value);
bool GetShowHint();
void SetShowHint(bool Value);
int32_t GetGrabSize();
void SetGrabSize(int32_t Value);
uint32_t GetGridColor();
void SetGridColor(uint32_t Value);
int32_t GetGridStep();
void SetGridStep(int32_t Value);
uint32_t GetGrabLB();
void SetGrabLB(uint32_t Value);
uint32_t GetGrabLF();
void SetGrabLF(uint32_t Value);
uint32_t GetGrabMB();
void SetGrabMB(uint32_t Value);
uint32_t GetGrabMF();
void SetGrabMF(uint32_t Value);
uint32_t GetGrabNB();
void SetGrabNB(uint32_t Value);
uint32_t GetGrabNF();
void SetGrabNF(uint32_t Value);
QString GetDefaultForm();
void SetDefaultForm(const QString& Value);

// [Grid], [Rule], [PrintZone]
bool GetGridActivate();
void SetGridActivate(bool Value);
bool GetGridShow();
void SetGridShow(bool Value);
int32_t GetGridSpacingIndex();
void SetGridSpacingIndex(int32_t Value);
double GetGridSpacingValue();
void SetGridSpacingValue(double Value);
bool GetRuleShow();
void SetRuleShow(bool Value);
bool GetPrintZoneShow();
void SetPrintZoneShow(bool Value);

// [Printer], [Formulary Option], [Batch Option]
bool GetPrintingWindows();
void SetPrintingWindows(bool Value);
bool GetOpenStandardFormulary();
void SetOpenStandardFormulary(bool Value);
bool GetIsQteInMemory();
void SetIsQteInMemory(bool Value);
// The data-entry form's options: "Use @QTY Variable Data", "Limit printings to input quantity",
// the quantity kept between forms, and the record selection it opens with.
bool GetQtyCheck();
void SetQtyCheck(bool Value);
bool GetLimitedCheck();
void SetLimitedCheck(bool Value);
int32_t GetInitQuantity();
void SetInitQuantity(int32_t Value);
bool GetIndexCheck();
void SetIndexCheck(bool Value);
bool GetFilterCheck();
void SetFilterCheck(bool Value);
// [Formulary]: the card sides and track encoding the form chose last.
bool GetFormularyPrintRecto();
void SetFormularyPrintRecto(bool Value);
bool GetFormularyPrintVerso();
void SetFormularyPrintVerso(bool Value);
bool GetFormularyEncodeStripe();
void SetFormularyEncodeStripe(bool Value);
bool GetBatchAddDct();
void SetBatchAddDct(bool Value);
bool GetBatchAddPath();
void SetBatchAddPath(bool Value);
QString GetBatchOptionDir();
void SetBatchOptionDir(const QString& Value); // an empty value is written too
bool GetBatchLimitRecord();
void SetBatchLimitRecord(bool Value);
int32_t GetBatchLimitValue();
void SetBatchLimitValue(int32_t Value);

// [Variable Fields]
bool GetCrashToleranceHandling();
void SetCrashToleranceHandling(bool Value);
QString GetFailureFile();
void SetFailureFile(const QString& Value);
QString GetTrigger();
void SetTrigger(const QString& Value);

// [IHM], [Module Dg], [Phrasebook column width]
bool GetViewBarModul();
void SetViewBarModul(bool Value);
bool GetViewBarStatus();
void SetViewBarStatus(bool Value);
int32_t GetIdStartModul();
void SetIdStartModul(int32_t Value);
uint32_t GetModuleDgDlgColor();
uint32_t GetModuleDgRectColor();
int32_t GetIndexColumn();
void SetIndexColumn(int32_t Value);
int32_t GetNumberingColumn();
void SetNumberingColumn(int32_t Value);
int32_t GetTextColumn();
void SetTextColumn(int32_t Value);

// [Tag Section]: fills Infos; left untouched while ApplicationIniFile is empty.
void GetTagInfos(RTagInfos& Infos);
// [Label default], [Labels Library]
QString GetDefaultFormatName();
QString GetLabelsLibraryName();

// [Metrics]: "Inches", "Centimeters", "Millimeters" or "Dots"; anything else reads as
// millimetres.
TMetricsUnit GetMetricsUnits();
void SetMetricsUnits(TMetricsUnit Value);

// [Macro Printer]: the magnetic-stripe tracks, Track 1 to 3.
QString GetBeginTagTrack(int32_t Track);
void SetBeginTagTrack(int32_t Track, const QString& Value);
QString GetEndTagTrack(int32_t Track);
void SetEndTagTrack(int32_t Track, const QString& Value);
QString GetFontTrack(int32_t Track);
void SetFontTrack(int32_t Track, const QString& Value);
bool GetMacroUseSame();
void SetMacroUseSame(bool Value);

} // namespace vantu
