#include "common/zUtils.h"

#include "common/zDictionary.h"
#include "platform/error/EVantuError.h"
#include "platform/numeric/Rounding.h"
#include "platform/path/Path.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace vantu {

// ---- Folders, names and files ----

QString GetApplicationDir() {
    return programDir();
}

QString AddBackslash(const QString& Path) {
    if (Path.isEmpty() || Path.endsWith('/') || Path.endsWith('\\'))
        return Path;
    return Path + '/';
}

namespace {

// Makes each missing level of Path from the top down; 0 when all are folders afterwards, else
// the error of the first level that could not be made (the levels made before it stay).
int createLevels(const QString& Path) {
    const QString path = fromStoredPath(Path);
    const QStringList names = path.split('/');
    QString level = path.startsWith('/') ? QStringLiteral("/") : QString();
    for (const QString& name : names) {
        if (name.isEmpty())
            continue; // the root, doubled or trailing separators create nothing
        level += name;
        if (!QFileInfo(level).isDir() && ::mkdir(QFile::encodeName(level).constData(), 0777) != 0 &&
            errno != EEXIST)
            return errno;
        if (!QFileInfo(level).isDir())
            return ENOTDIR; // a file of that name is in the way
        level += '/';
    }
    return 0;
}

} // namespace

bool CreatePath(const QString& Path) {
    return createLevels(Path) == 0;
}

QString MakeFolder(const QString& Folder) {
    if (QDir::isRelativePath(fromStoredPath(Folder)))
        return QString();
    const int error = createLevels(Folder);
    if (error == 0)
        return QString();
    return TranslateText(QStringLiteral("The folder \"%1\" cannot be made: %2"))
        .arg(fromStoredPath(Folder), QString::fromLocal8Bit(std::strerror(error)));
}

bool MakeFolderOrWarn(const QString& Folder) {
    const QString failure = MakeFolder(Folder);
    if (!failure.isEmpty())
        messages().messageBox(failure, QString(), mtWarning, mbOK);
    return failure.isEmpty();
}

std::int32_t FileSizeByName(const QString& Name) {
    const QFileInfo named(Name);
    QFileInfo found;
    if (Name.contains('*') || Name.contains('?')) {
        const QFileInfoList matches = QDir(named.path())
                                          .entryInfoList(QStringList{named.fileName()},
                                                         QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot,
                                                         QDir::Name);
        if (matches.isEmpty())
            return 0;
        found = matches.first();
    } else {
        if (!named.exists())
            return 0;
        found = named;
    }
    if (found.isDir())
        return 0;
    return static_cast<std::int32_t>(
        std::min<qint64>(found.size(), std::numeric_limits<std::int32_t>::max()));
}

bool IsValidName(const QString& Text) {
    if (Text.isEmpty())
        return false;
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        const bool ok = u == ' ' || u == '-' || u == '.' || u == '_' || u == '~' ||
                        (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!ok)
            return false;
    }
    return true;
}

QString CopyBeforeFirstDot(const QString& S) {
    const qsizetype dot = S.indexOf('.');
    return dot < 0 ? QString() : S.left(dot);
}

QString CopyBefore(const QString& SubStr, const QString& S) {
    const qsizetype at = SubStr.isEmpty() ? -1 : S.indexOf(SubStr);
    return at < 0 ? S : S.left(at);
}

std::int32_t FirstDelimiter(const QString& Delimiters, const QString& S) {
    for (qsizetype i = 0; i < S.size(); ++i)
        if (Delimiters.contains(S[i]))
            return static_cast<std::int32_t>(i + 1);
    return static_cast<std::int32_t>(S.size() + 1);
}

void AddRecentItem(QStringList& Items, const QString& Item) {
    if (Items.contains(Item, Qt::CaseInsensitive))
        return;
    if (Items.size() > 9)
        Items.removeFirst();
    Items.append(Item);
}

QString GetNewImageFileNameIn(const QString& Folder, const QString& Extension) {
    const QString folder = AddBackslash(Folder);
    if (const QString failure = MakeFolder(folder); !failure.isEmpty())
        throw EVantuError("Exception", failure.toStdString());
    for (std::int64_t n = 0;; ++n) {
        const QString plain = QStringLiteral("image%1.%2").arg(n).arg(Extension);
        if (!QFileInfo::exists(folder + '$' + plain) && !QFileInfo::exists(folder + plain))
            return folder + '$' + plain;
    }
}

// ---- Messages, translation and help ----

void BeepMessageDlg(const QString& Text, MsgType Kind) {
    messages().beep();
    // The caption names the kind, as the system's message dialogs always did.
    QString caption;
    switch (Kind) {
    case mtWarning:
        caption = QStringLiteral("Warning");
        break;
    case mtError:
        caption = QStringLiteral("Error");
        break;
    case mtInformation:
        caption = QStringLiteral("Information");
        break;
    case mtConfirmation:
        caption = QStringLiteral("Confirm");
        break;
    case mtCustom:
        break;
    }
    messages().messageBox(Text, TranslateText(caption), Kind, mbOK);
}

QString TranslateText(const QString& Text) {
    const TDictionary* dictionary = firstDictionary();
    return dictionary != nullptr ? dictionary->translate(Text) : Text;
}

namespace {

std::mutex g_helpMutex;

bool openWithDesktop(const QUrl& url) {
    // A page that is not there is not handed to the desktop: its viewer would open empty or
    // not at all, and the caller could not tell why.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

THelpOpener& helpOpener() {
    static THelpOpener opener = openWithDesktop;
    return opener;
}

// A copy, so that an opener runs without the lock.
THelpOpener currentOpener() {
    std::lock_guard lock(g_helpMutex);
    return helpOpener();
}

QString familyStem(std::int32_t Family) {
    static const char* const stems[] = {"Vantu", "Tec", "Zebra", "Eltron", "Dpl", "Drivers"};
    return Family >= 0 && Family < 6 ? QString::fromLatin1(stems[Family]) : QString();
}

// The help "file" of the system is a folder of pages here.
QString helpFolderOf(const QString& chmFile) {
    QString folder = chmFile;
    if (folder.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
        folder.chop(4);
    return folder;
}

bool helpExists(const QString& chmFile) {
    return QFileInfo(helpFolderOf(chmFile)).isDir();
}

} // namespace

THelpOpener setHelpOpener(THelpOpener Opener) {
    std::lock_guard lock(g_helpMutex);
    THelpOpener previous = std::move(helpOpener());
    helpOpener() = Opener ? std::move(Opener) : THelpOpener(openWithDesktop);
    return previous;
}

QString HelpTopicFile(std::int32_t Topic, std::int32_t Family, std::int32_t Language,
                      const QString& HelpFolder) {
    const QString base = AddBackslash(HelpFolder) + familyStem(Family);
    const QString english = base + QStringLiteral("_UK.chm");
    auto orEnglish = [&](const QString& file) { return helpExists(file) ? file : english; };
    QString file;
    switch (Language) {
    case 1:
        file = base + QStringLiteral("_FR.chm");
        break;
    case 3:
        file = orEnglish(base + QStringLiteral("_ES.chm"));
        break;
    case 4:
        file = orEnglish(base + QStringLiteral("_GR.chm"));
        break;
    case 5:
        file = orEnglish(base + QStringLiteral("_IT.chm"));
        break;
    default:
        file = english;
        break;
    }
    if (!helpExists(file))
        file = AddBackslash(HelpFolder) + QStringLiteral("Vantu_UK.chm");
    const std::int32_t page = Topic == 1 ? 100 : Topic;
    return file + QStringLiteral("::/html/hs") + QString::number(page) + QStringLiteral(".htm");
}

namespace {

struct THelpPlace {
    QString Folder;
    QString Page;
};

THelpPlace helpPlaceOf(const QString& FileAndTopic) {
    const qsizetype split = FileAndTopic.indexOf(QLatin1String("::/"));
    const QString file = split < 0 ? FileAndTopic : FileAndTopic.left(split);
    const QString page = split < 0 ? QString() : FileAndTopic.mid(split + 3);
    const QString folder = helpFolderOf(file);
    return {folder, page.isEmpty() ? folder + QStringLiteral("/index.htm") : folder + '/' + page};
}

} // namespace

bool ShowHtmlHelp(const QString& FileAndTopic) {
    return currentOpener()(QUrl::fromLocalFile(helpPlaceOf(FileAndTopic).Page));
}

QString HtmlHelpFailure(const QString& FileAndTopic) {
    const THelpPlace place = helpPlaceOf(FileAndTopic);
    if (!QFileInfo(place.Folder).isDir())
        return TranslateText(QStringLiteral("The help is not installed: %1"))
            .arg(QDir::toNativeSeparators(place.Folder));
    if (!QFileInfo(place.Page).isFile())
        return TranslateText(QStringLiteral("The help has no page \"%1\": %2"))
            .arg(QFileInfo(place.Page).fileName(), QDir::toNativeSeparators(place.Folder));
    return TranslateText(QStringLiteral("The help page \"%1\" cannot be opened: no program of "
                                        "the desktop opens it."))
        .arg(QDir::toNativeSeparators(place.Page));
}

bool IsWebAddress(const QString& Address) {
    const QUrl url(Address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

bool openWebAddress(const QString& Address) {
    if (!IsWebAddress(Address))
        return false;
    return currentOpener()(QUrl(Address.trimmed(), QUrl::StrictMode));
}

// ---- Numbers and rectangles ----

std::int32_t RoundToInt(double Value) {
    // Anything this far out rounds outside the range anyway; it also keeps NaN and infinities
    // away from the rounding, which refuses them.
    if (!(std::fabs(Value) < 4294967296.0))
        return 0;
    const std::int64_t rounded = RoundHalfEven(Value);
    if (rounded < -2147483647 || rounded > 2147483647)
        return 0;
    return static_cast<std::int32_t>(rounded);
}

QRect RoundDoubleRect(double Left, double Top, double Right, double Bottom) {
    const std::int32_t left = RoundToInt(Left);
    const std::int32_t top = RoundToInt(Top);
    return QRect(left, top, RoundToInt(Right) - left, RoundToInt(Bottom) - top);
}

QRect OffsetRectByPoint(const QRect& Rect, const QPoint& Point) {
    return Rect.translated(Point);
}

QRegion CreateRectRegion(const QRect& Rect) {
    return QRegion(Rect);
}

TDoublePoint DoublePoint(double X, double Y) {
    return TDoublePoint{X, Y};
}

TBoundsDelta MakeBoundsDelta(bool LeftChanged, bool TopChanged, bool RightChanged,
                             bool BottomChanged) {
    TBoundsDelta delta;
    delta.LeftChanged = LeftChanged;
    delta.TopChanged = TopChanged;
    delta.RightChanged = RightChanged;
    delta.BottomChanged = BottomChanged;
    return delta;
}

void SortIntegers(std::span<std::int32_t> Values, std::int32_t High, bool Ascending) {
    const std::int64_t last =
        std::min<std::int64_t>(High, static_cast<std::int64_t>(Values.size()) - 1);
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::int64_t i = 0; i < last; ++i) {
            const bool outOfOrder =
                Ascending ? Values[i] > Values[i + 1] : Values[i] < Values[i + 1];
            if (outOfOrder) {
                std::swap(Values[i], Values[i + 1]);
                swapped = true;
            }
        }
    }
}

// ---- Symbology names ----

namespace {

constexpr TBarcodeEnum kBarcodeListOrder[29] = {
    bc_EAN8,         bc_EAN13,        bc_UPCE,          bc_EAN13_2d, bc_EAN13_5d, bc_CODE128_Man,
    bc_CODE128_Auto, bc_CODE93,       bc_UPCE_2d,       bc_UPCE_5d,  bc_EAN8_2d,  bc_EAN8_5d,
    bc_UPCA,         bc_UPCA_2d,      bc_UPCA_5d,       bc_MSI,      bc_ITF,      bc_CODE39,
    bc_Code39_FA,    bc_Code11,       bc_NW7,           bc_Codabar,  bc_Postnet,  bc_PLESSEY,
    bc_STF,          bc_RSS14_Single, bc_RSS14_Stacked, bc_EAN128,   bc_ITF14};

constexpr TBarcode2DEnum kBarcode2DListOrder[5] = {
    bc2d_DATAMATRIX, bc2d_PDF417, bc2d_PDF417truncated, bc2d_MAXICODE, bc2d_CODE16K};

} // namespace

void FillBarcodeNames(QStringList& Items) {
    Items.clear();
    for (const TBarcodeEnum value : kBarcodeListOrder)
        Items.append(BarcodeDisplayName(value));
}

TBarcodeEnum BarcodeTypeFromName(const QString& Name) {
    for (std::size_t i = 0; i < EnumCount<TBarcodeEnum>(); ++i) {
        const auto value = static_cast<TBarcodeEnum>(i);
        if (BarcodeDisplayName(value) == Name)
            return value;
    }
    return bc_EAN13;
}

void FillBarcode2DNames(QStringList& Items) {
    Items.clear();
    for (const TBarcode2DEnum value : kBarcode2DListOrder)
        Items.append(Barcode2DDisplayName(value));
}

// ---- Picture-import filter files ----

std::int32_t ImageKindFromExtension(const QString& Ext) {
    static const struct {
        const char* ext;
        std::int32_t kind;
    } table[] = {{".jpeg", 1}, {".jpg", 1},  {".jif", 1}, {".jfif", 1}, {".dxf", 2},
                 {".eps", 3},  {".fpx", 4},  {".img", 5}, {".pcd", 6},  {".pcx", 7},
                 {".dcx", 7},  {".png", 8},  {".tga", 9}, {".tif", 10}, {".tiff", 10},
                 {".xif", 10}, {".wmf", 11}, {".wpg", 12}};
    for (const auto& row : table)
        if (Ext.compare(QLatin1String(row.ext), Qt::CaseInsensitive) == 0)
            return row.kind;
    return 0;
}

QStringList ImageFilterFiles(std::int32_t Kind) {
    switch (Kind) {
    case 1:
        return {"IM31jpg.dil", "IM31xjpg.del"};
    case 2:
        return {"IM31dxf.dil"};
    case 3:
        return {"IM31eps.dil", "IM31xeps.del"};
    case 4:
        return {"IM31fpx.dil"};
    case 5:
        return {"IM31img.dil"};
    case 6:
        return {"IM31pcd.dil"};
    case 7:
        return {"IM31pcx.dil", "IM31xpcx.del"};
    case 8:
        return {"IM31png.dil", "IM31xpng.del"};
    case 9:
        return {"IM31tga.dil"};
    case 10:
        return {"IM31tif.dil", "IM31xtif.del"};
    case 11:
        return {"IM31wmf.dil"};
    case 12:
        return {"IM31wpg.dil"};
    default:
        return {};
    }
}

void InstallImageFiltersIn(std::int32_t Kind, const QString& SourceFolder,
                           const QString& TargetFolder) {
    for (const QString& file : ImageFilterFiles(Kind)) {
        const QString target = AddBackslash(TargetFolder) + file;
        if (!QFileInfo::exists(target))
            QFile::copy(resolveCaseInsensitive(AddBackslash(SourceFolder) + file), target);
    }
}

void RemoveImageFiltersIn(std::int32_t Kind, const QString& Folder) {
    for (const QString& file : ImageFilterFiles(Kind))
        QFile::remove(AddBackslash(Folder) + file);
}

void InstallImageFilters(std::int32_t Kind) {
    InstallImageFiltersIn(Kind,
                          resolveCaseInsensitive(programDir() + QStringLiteral("/System/ImgMan")),
                          programDir());
}

void RemoveImageFilters(std::int32_t Kind) {
    RemoveImageFiltersIn(Kind, programDir());
}

} // namespace vantu
