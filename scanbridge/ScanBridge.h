#pragma once

#include "common/ITwain_It.h"
#include "platform/com/InterfacedObject.h"

#include <QImage>
#include <QString>

#include <map>

// Picture acquisition over SANE, the scanner access of this platform: the first scanner SANE
// lists is the source, scans become pictures held by handle until freed, and pictures are
// loaded, saved, lightened and contrasted in process.
namespace vantu::scanbridge {

class TScanBridge : public TInterfacedObject<ITwain_It> {
public:
    TScanBridge() = default;
    ~TScanBridge() override;

    // No imaging library is needed: the path is only kept.
    void SetImagingLibrary(const QString& Path) override { m_imagingLibrary = Path; }
    void Open() override;
    // Closes the source.
    void Close() override;
    // Leaves SANE.
    void Shutdown() override;
    int32_t IsSourceReady() override;
    int32_t OpenSource(WId Parent) override;
    intptr_t AcquireImage(WId Parent, int32_t Flags) override;
    intptr_t GetDib(intptr_t Image) override;
    int32_t SaveImage(const QString& FileName, const QString& Format, intptr_t Image,
                      int32_t Quality, WId Parent, int32_t Flags) override;
    intptr_t LoadImage(const QString& FileName, int32_t Flags) override;
    void FreeImage(intptr_t Image) override;
    void AdjustBrightness(intptr_t Image, int32_t Value) override;
    void AdjustContrast(intptr_t Image, int32_t Percent, int32_t Reserved, int32_t Mode) override;

    // The picture of a handle; null for an unknown one.
    QImage Picture(intptr_t Image) const;

private:
    intptr_t keep(const QImage& Picture);
    QString firstDevice();

    QString m_imagingLibrary;
    bool m_initialised = false;
    void* m_device = nullptr; // SANE_Handle
    std::map<intptr_t, QImage> m_pictures;
    intptr_t m_next = 1;
};

} // namespace vantu::scanbridge
