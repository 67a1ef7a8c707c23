/*
 * Scans through SANE and keeps the resulting pictures in a map under number handles. Open has to
 * succeed before a scanner can be found; AcquireImage then opens the source itself if need be,
 * gathers the frames and has ImageFromFrames build the picture. Scanned and loaded pictures share
 * one map, so saving, adjusting and freeing treat them alike. Shutdown, which the destructor also
 * runs, closes the device, drops the pictures and leaves SANE.
 */
#include "scanbridge/ScanBridge.h"

#include "common/zErrorMg.h"
#include "scanbridge/SaneFrames.h"
#include "vantu/objects/gPictureBuffer.h"

#include <sane/sane.h>

#include <QImageWriter>

#include <dlfcn.h>

#include <string>

namespace vantu::scanbridge {

namespace {

// Acquisition answers: nothing scanned, or the device failed.
constexpr intptr_t NothingScanned = 0;
// Neither answer can be mistaken for a picture, as the handles from keep start at 1.
constexpr intptr_t DeviceFailed = -1;

void logFailure(const QString& Method, const QString& What, SANE_Status Status) {
    LogError(QStringLiteral("ScanBridge"), QStringLiteral("TScanBridge"), Method,
             QStringLiteral("%1: %2").arg(What, QString::fromUtf8(sane_strstatus(Status))), nullptr,
             Continuable);
}

// Any frame kind other than the four colour ones is read as gray.
TSaneFrame::TFormat formatOf(SANE_Frame Frame) {
    switch (Frame) {
    case SANE_FRAME_RGB:
        return TSaneFrame::Rgb;
    case SANE_FRAME_RED:
        return TSaneFrame::Red;
    case SANE_FRAME_GREEN:
        return TSaneFrame::Green;
    case SANE_FRAME_BLUE:
        return TSaneFrame::Blue;
    default:
        return TSaneFrame::Gray;
    }
}

} // namespace

TScanBridge::~TScanBridge() {
    Shutdown();
}

void TScanBridge::Open() {
    // A repeated Open does nothing, so one sane_init is matched by the one sane_exit in Shutdown.
    if (m_initialised)
        return;
    // SANE keeps state for the whole process (it reads its configuration folders once): its
    // library stays loaded when this plug-in is unloaded after each use.
    static void* const Pinned = dlopen(("libsane.so." + std::to_string(SANE_CURRENT_MAJOR)).c_str(),
                                       RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    (void)Pinned;
    SANE_Int Version = 0;
    const SANE_Status S = sane_init(&Version, nullptr);
    m_initialised = S == SANE_STATUS_GOOD;
    if (!m_initialised)
        logFailure(QStringLiteral("Open"), QStringLiteral("The scanner access does not start"), S);
}

void TScanBridge::Close() {
    if (m_device) {
        sane_close(static_cast<SANE_Handle>(m_device));
        // Cleared so that a second Close, or Shutdown after Close, does not close the handle
        // twice.
        m_device = nullptr;
    }
}

void TScanBridge::Shutdown() {
    // The device must be closed before sane_exit, after which its handle is no longer valid.
    // m_next is not reset, so old picture handles are not given out again after a new Open.
    Close();
    m_pictures.clear();
    if (m_initialised) {
        sane_exit();
        m_initialised = false;
    }
}

QString TScanBridge::firstDevice() {
    if (!m_initialised)
        return QString();
    const SANE_Device** Devices = nullptr;
    // The list ends with a null pointer, so a null first entry means no scanner. SANE_FALSE
    // includes devices reached over the network.
    if (sane_get_devices(&Devices, SANE_FALSE) != SANE_STATUS_GOOD || !Devices || !Devices[0])
        return QString();
    // The name is copied because SANE owns the list and may replace it at the next search.
    return QString::fromUtf8(Devices[0]->name);
}

int32_t TScanBridge::IsSourceReady() {
    // An open device answers at once, without a new device search.
    return m_device || !firstDevice().isEmpty() ? 1 : 0;
}

int32_t TScanBridge::OpenSource(WId) {
    if (m_device)
        return 1;
    const QString Name = firstDevice();
    // No scanner, or SANE not started, is answered with 0 and no log entry.
    if (Name.isEmpty())
        return 0;
    SANE_Handle Handle = nullptr;
    const SANE_Status S = sane_open(Name.toUtf8().constData(), &Handle);
    if (S != SANE_STATUS_GOOD) {
        logFailure(QStringLiteral("OpenSource"),
                   QStringLiteral("The scanner %1 does not open").arg(Name), S);
        return 0;
    }
    m_device = Handle;
    return 1;
}

intptr_t TScanBridge::AcquireImage(WId Parent, int32_t) {
    if (!m_device && OpenSource(Parent) != 1)
        return DeviceFailed;
    const auto Handle = static_cast<SANE_Handle>(m_device);
    std::vector<TSaneFrame> Frames;
    SANE_Status S = SANE_STATUS_GOOD;
    // One round per frame. A scanner that sends colours separately takes three: last_frame is
    // false after the first two and true after the third.
    for (;;) {
        S = sane_start(Handle);
        if (S != SANE_STATUS_GOOD)
            break;
        SANE_Parameters P;
        // Asked after sane_start, since the values are only guaranteed to be exact once the frame
        // has begun.
        S = sane_get_parameters(Handle, &P);
        if (S != SANE_STATUS_GOOD)
            break;
        TSaneFrame F;
        F.Format = formatOf(P.format);
        F.Depth = P.depth;
        F.BytesPerLine = P.bytes_per_line;
        F.PixelsPerLine = P.pixels_per_line;
        F.Lines = P.lines;
        SANE_Byte Buffer[32768];
        SANE_Int Length = 0;
        while ((S = sane_read(Handle, Buffer, sizeof Buffer, &Length)) == SANE_STATUS_GOOD)
            F.Data.append(reinterpret_cast<const char*>(Buffer), Length);
        if (S != SANE_STATUS_EOF)
            break;
        // End of data is how a frame normally finishes, so it must not reach the failure check
        // below the loop.
        S = SANE_STATUS_GOOD;
        Frames.push_back(std::move(F));
        if (P.last_frame)
            break;
    }
    // Ends the scan on success and failure alike; SANE needs this before the device can start
    // another one.
    sane_cancel(Handle);
    // An empty feeder or a cancelled scan is no failure and is not logged; frames already read are
    // dropped.
    if (S == SANE_STATUS_NO_DOCS || S == SANE_STATUS_CANCELLED)
        return NothingScanned;
    if (S != SANE_STATUS_GOOD) {
        logFailure(QStringLiteral("AcquireImage"), QStringLiteral("The scan failed"), S);
        return DeviceFailed;
    }
    const QImage Picture = ImageFromFrames(Frames);
    if (Picture.isNull()) {
        logFailure(QStringLiteral("AcquireImage"),
                   QStringLiteral("The scanner sent a picture that cannot be read"),
                   SANE_STATUS_UNSUPPORTED);
        return DeviceFailed;
    }
    return keep(Picture);
}

intptr_t TScanBridge::keep(const QImage& Picture) {
    // Handles count up and are not reused after FreeImage, so a stale one finds nothing instead of
    // another picture.
    const intptr_t Handle = m_next++;
    m_pictures[Handle] = Picture;
    return Handle;
}

QImage TScanBridge::Picture(intptr_t Image) const {
    const auto It = m_pictures.find(Image);
    return It == m_pictures.end() ? QImage() : It->second;
}

intptr_t TScanBridge::GetDib(intptr_t Image) {
    // The handle itself serves as the answer; 0 tells that it is unknown.
    return m_pictures.count(Image) ? Image : 0;
}

int32_t TScanBridge::SaveImage(const QString& FileName, const QString& Format, intptr_t Image,
                               int32_t, WId, int32_t) {
    const QImage P = Picture(Image);
    if (P.isNull())
        return 0;
    // The format name is lowered before use, so "PNG" becomes "png". The quality argument has no
    // effect.
    QImageWriter Writer(FileName, Format.toLatin1().toLower());
    return Writer.write(P) ? 1 : 0;
}

intptr_t TScanBridge::LoadImage(const QString& FileName, int32_t) {
    const QImage P(FileName);
    return P.isNull() ? 0 : keep(objects::Picture32(P));
}

void TScanBridge::FreeImage(intptr_t Image) {
    // An unknown handle is ignored.
    m_pictures.erase(Image);
}

void TScanBridge::AdjustBrightness(intptr_t Image, int32_t Value) {
    // The stored picture is changed in place and keeps its handle, so repeated calls add up.
    const auto It = m_pictures.find(Image);
    if (It != m_pictures.end())
        objects::AdjustBrightness(It->second, Value);
}

void TScanBridge::AdjustContrast(intptr_t Image, int32_t Percent, int32_t, int32_t) {
    const auto It = m_pictures.find(Image);
    if (It != m_pictures.end())
        objects::AdjustContrast(It->second, Percent);
}

} // namespace vantu::scanbridge
