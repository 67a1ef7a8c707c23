#pragma once

#include "common/zConvert.h"
#include "common/zEnumDefs.h"
#include "platform/ui/MessageService.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <span>

class QImage;
class QPainter;

// General routines shared by the modules of the main program: folders and names, message
// boxes, translation and help, header and row drawing, small number and rectangle helpers,
// the display names of the symbologies and the picture-import filter files.
//
// Rectangles are QRect; a rectangle the system gives as left, top, right, bottom (right and
// bottom outside it) is QRect(left, top, right - left, bottom - top).
namespace vantu {

// 0x00BBGGRR.
using TColor = std::uint32_t;

// ---- Folders, names and files ----

// The folder of the program's executable, without a trailing separator.
QString GetApplicationDir();

// Path followed by a separator unless it already ends with one ("/", or "\" in stored form);
// an empty path stays empty.
QString AddBackslash(const QString& Path);

// Creates every missing folder of Path from the top down; true when all exist afterwards,
// false as soon as one level cannot be created (the levels created before it stay). Stored
// paths ("\" separators, drive letters) are converted first.
bool CreatePath(const QString& Path);
// CreatePath for a folder the program writes into by itself: empty when Folder is a folder
// afterwards, else the message that says so, naming the folder and the system's reason:
// The folder "<Folder>" cannot be made: <reason>
// A relative Folder (a setting that names none, such as "Unknown" without a settings file) is
// left alone: it would be made wherever the process happens to run.
QString MakeFolder(const QString& Folder);
// MakeFolder, its failure shown as a warning; true when Folder is a folder afterwards.
bool MakeFolderOrWarn(const QString& Folder);

// The size of the first file (or folder, whose size counts as 0) that matches Name, which may
// hold the wildcards * and ? in its last component; 0 when nothing matches. Sizes beyond the
// 32-bit range are reported as its top.
std::int32_t FileSizeByName(const QString& Name);

// True when Text is not empty and holds only blanks, "-", ".", digits, ASCII letters, "_" and
// "~": the names the tree editors accept for new nodes.
bool IsValidName(const QString& Text);

// The part of S before its first "."; empty when S holds no ".".
QString CopyBeforeFirstDot(const QString& S);
// The part of S before the first SubStr, or S when SubStr does not occur.
QString CopyBefore(const QString& SubStr, const QString& S);
// The 1-based position of the first character of S found in Delimiters; Length(S) + 1 when
// there is none.
std::int32_t FirstDelimiter(const QString& Delimiters, const QString& S);

// Appends Item to a list of recent entries unless the list holds it already (compared without
// regard to case); keeps at most 10 entries by dropping the oldest (the first).
void AddRecentItem(QStringList& Items, const QString& Item);

// A free name "$image<n>.bmp" in Folder, the first n for which neither "$image<n>.bmp" nor
// "image<n>.bmp" exists there; a picture of another kind asks with its own Extension
// ("emf", ...), so its name is free for that kind. Creates Folder when missing; raises
// EVantuError with the message of MakeFolder when it cannot.
QString GetNewImageFileNameIn(const QString& Folder,
                              const QString& Extension = QStringLiteral("bmp"));

// ---- Messages, translation and help ----

// Beeps, then shows Text in a box of the kind with one OK button, through the message service;
// the caption names the kind ("Warning", "Error", "Information", "Confirm").
void BeepMessageDlg(const QString& Text, MsgType Kind);

// The translation of a text built in code into the user's language. Every user-visible text
// the program builds passes through here.
QString TranslateText(const QString& Text);

// Help comes as local HTML pages: the compiled help file "<stem>_<language>.chm" of the
// system is the folder "<stem>_<language>" beside the program, and its topic "::/html/hsN.htm"
// is the page html/hsN.htm inside it.
//
// The page of one topic: Family 0 "Vantu", 1 "Tec", 2 "Zebra", 3 "Eltron", 4 "Dpl", 5 "Drivers"
// (the help shared by the other printer families);
// Language 1 French, 3 Spanish, 4 German, 5 Italian, others English (a missing Spanish, German
// or Italian help falls back to the family's English one, a missing family help to Vantu's
// English one). Topic 1 is page 100.
QString HelpTopicFile(std::int32_t Topic, std::int32_t Family, std::int32_t Language,
                      const QString& HelpFolder);

// Opens the page of a "<file>::/<page>" topic reference; false when it was not opened.
bool ShowHtmlHelp(const QString& FileAndTopic);
// Why the page of such a reference did not open, in words for the user: the help is not
// installed (its folder is missing), the page is missing, or no program of the desktop opens it.
QString HtmlHelpFailure(const QString& FileAndTopic);

// ShowHelpTopic (common/zVntRegistry.h) opens one topic in the user's language.

// How help pages and web addresses are opened: the desktop's handler of the URL by default.
// Tests install their own opener; returns the one installed before (an empty opener restores
// the default).
using THelpOpener = std::function<bool(const QUrl&)>;
THelpOpener setHelpOpener(THelpOpener Opener);

// Opens a web or mail address with the desktop's handler. Only http, https and mailto
// addresses open: an address from a settings or branding file must never start a program or
// open a local file. False when refused or not opened.
bool openWebAddress(const QString& Address);
// Whether openWebAddress would hand the address on: a valid http, https or mailto address.
bool IsWebAddress(const QString& Address);

// ---- Drawing ----

// The colour Step/Steps of the way from FromColor to ToColor, per channel, rounded to the
// nearest integer (halves away from zero). Steps of 0 or less give FromColor.
TColor BlendColor(TColor FromColor, TColor ToColor, std::int32_t Steps, std::int32_t Step);

// The sort mark of a column header: a raised triangle 8 pixels wide and 7 high, centred in
// Rect; with Down its apex points up, otherwise down. The painter's pen is left as it was.
void DrawSortArrow(QPainter& Painter, const QRect& Rect, bool Down);

enum TColumnSort { csNotSorted, csAscending, csDescending };

// A column header: rows blending from white to $DFA493, the caption in black at (3, 2) from
// the top left, a grey frame, and the sort mark in the rightmost 16 pixels of a sorted column.
void DrawGradientColumnHeader(QPainter& Painter, const QRect& Rect, TColumnSort Sort,
                              const QString& Caption);

// The background of a grid row: unchanged for a selected row, otherwise $F4F5F7 for an odd
// absolute index and $F1EEE2 for an even one.
void GetStripedRowColor(std::int32_t AbsoluteIndex, bool Selected, TColor& Color);

// Draws Bitmap stretched into (X, Y, Width, Height) through a 24-bit device-independent copy,
// so that it prints the same on every device.
void StretchPrintBitmap(QPainter& Painter, std::int32_t X, std::int32_t Y, std::int32_t Width,
                        std::int32_t Height, const QImage& Bitmap);

// ---- Numbers and rectangles ----

// Value rounded to the nearest integer, an exact half to the even neighbour; 0 when the result
// lies outside -2147483647 .. 2147483647 or Value is not a number.
std::int32_t RoundToInt(double Value);

// The integer rectangle of four rounded edges.
QRect RoundDoubleRect(double Left, double Top, double Right, double Bottom);
QRect OffsetRectByPoint(const QRect& Rect, const QPoint& Point);
QRegion CreateRectRegion(const QRect& Rect);
TDoublePoint DoublePoint(double X, double Y);

// Which edges of the designer's view bounds changed, and by how much.
struct TBoundsDelta {
    bool LeftChanged = false;
    bool TopChanged = false;
    bool RightChanged = false;
    bool BottomChanged = false;
    long double LeftDelta = 0;
    long double TopDelta = 0;
    long double RightDelta = 0;
    long double BottomDelta = 0;
};
TBoundsDelta MakeBoundsDelta(bool LeftChanged, bool TopChanged, bool RightChanged,
                             bool BottomChanged);

// Sorts Values[0 .. High] in place, ascending or descending, by passes that swap neighbours
// out of order until one swaps nothing. High beyond the end stops at the last value.
void SortIntegers(std::span<std::int32_t> Values, std::int32_t High, bool Ascending);

// ---- Symbology names ----

// Clears Items and adds the 29 linear symbology names in the order the user interface lists
// them.
void FillBarcodeNames(QStringList& Items);
// The symbology whose display name is exactly Name; bc_EAN13 for any other text.
TBarcodeEnum BarcodeTypeFromName(const QString& Name);
// Clears Items and adds the two-dimensional symbology names; a position is not an ordinal.
void FillBarcode2DNames(QStringList& Items);

// ---- Picture-import filter files ----

// The picture kind of a file extension (with its dot, any letter case); 0 when unknown.
std::int32_t ImageKindFromExtension(const QString& Ext);
// The filter files one picture kind needs; empty for an unknown kind.
QStringList ImageFilterFiles(std::int32_t Kind);
// Copies the kind's filters from "System/ImgMan" under the program folder into the program
// folder, leaving existing files alone; failures are ignored.
void InstallImageFilters(std::int32_t Kind);
// Deletes the kind's filters from the program folder; failures are ignored.
void RemoveImageFilters(std::int32_t Kind);
// The same between given folders.
void InstallImageFiltersIn(std::int32_t Kind, const QString& SourceFolder,
                           const QString& TargetFolder);
void RemoveImageFiltersIn(std::int32_t Kind, const QString& Folder);

} // namespace vantu
