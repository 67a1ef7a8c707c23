#include "vantu/document/gZMetafile.h"

#include "platform/filer/Filer.h"

#include <QtEndian>

#include <algorithm>

namespace vantu::document {

const filer::TClassInfo& TZMetaFile::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TZMetaFile, filer::TPersistent>("TZMetaFile", {});
    return info;
}

void TZMetaFile::DefineProperties(filer::TFiler& Filer) {
    Filer.DefineBinaryProperty(
        "Data", [this](const QByteArray& bytes) { Data = bytes; }, [this] { return Data; },
        StoreImage && !Data.isEmpty());
}

namespace {

// Little-endian records of an enhanced metafile.
class TEmfWriter {
public:
    void u32(uint32_t V) { put<uint32_t>(V); }
    void i32(int32_t V) { put<int32_t>(V); }
    void i16(int16_t V) { put<int16_t>(V); }
    void record(uint32_t Type, uint32_t Size) {
        u32(Type);
        u32(Size);
        ++Records;
    }
    void patch32(qsizetype At, uint32_t V) { qToLittleEndian<uint32_t>(V, Bytes.data() + At); }

    QByteArray Bytes;
    uint32_t Records = 0;

private:
    template <class T> void put(T V) {
        char B[sizeof(T)];
        qToLittleEndian<T>(V, B);
        Bytes.append(B, sizeof(T));
    }
};

constexpr uint32_t EmrHeader = 1, EmrEof = 14, EmrSelectObject = 37, EmrCreatePen = 38,
                   EmrDeleteObject = 40, EmrPolyline16 = 87;
// The reference device: 960 pixels on 254 millimetres, 96 per inch.
constexpr int32_t DevicePixels = 960, DeviceMillimetres = 254;

} // namespace

QByteArray RecordLineMetafile(int32_t Width, int32_t Height,
                              const std::vector<TMetafileLine>& Lines) {
    Width = std::max(Width, 1);
    Height = std::max(Height, 1);
    TEmfWriter W;
    W.record(EmrHeader, 108);
    for (int32_t V : {0, 0, Width - 1, Height - 1})
        W.i32(V); // bounds, device pixels, both ends inside
    // The frame in hundredths of a millimetre.
    for (int32_t V : {0, 0, (Width * 2540 + 48) / 96, (Height * 2540 + 48) / 96})
        W.i32(V);
    W.u32(0x464D4520); // " EMF"
    W.u32(0x10000);
    const qsizetype SizeAt = W.Bytes.size();
    W.u32(0); // bytes, patched below
    W.u32(0); // records, patched below
    W.u32(2); // handles: the table's own slot and one pen; no reserved word
    W.u32(0); // description
    W.u32(0);
    W.u32(0); // palette entries
    W.i32(DevicePixels);
    W.i32(DevicePixels);
    W.i32(DeviceMillimetres);
    W.i32(DeviceMillimetres);
    W.u32(0); // pixel format
    W.u32(0);
    W.u32(0); // no OpenGL
    W.i32(DeviceMillimetres * 1000);
    W.i32(DeviceMillimetres * 1000);
    for (const TMetafileLine& L : Lines) {
        W.record(EmrCreatePen, 28);
        W.u32(1); // slot
        W.u32(0); // solid
        W.i32(1); // width
        W.i32(0);
        W.u32(L.Color);
        W.record(EmrSelectObject, 12);
        W.u32(1);
        // A pen stops before its end point: the line runs to the point before it.
        const int32_t DX = (L.X2 > L.X1) - (L.X2 < L.X1), DY = (L.Y2 > L.Y1) - (L.Y2 < L.Y1);
        const int32_t EX = L.X2 - DX, EY = L.Y2 - DY;
        W.record(EmrPolyline16, 36);
        W.i32(std::min(L.X1, EX));
        W.i32(std::min(L.Y1, EY));
        W.i32(std::max(L.X1, EX));
        W.i32(std::max(L.Y1, EY));
        W.u32(2);
        W.i16(static_cast<int16_t>(L.X1));
        W.i16(static_cast<int16_t>(L.Y1));
        W.i16(static_cast<int16_t>(EX));
        W.i16(static_cast<int16_t>(EY));
        W.record(EmrSelectObject, 12);
        W.u32(0x80000007); // the stock black pen
        W.record(EmrDeleteObject, 12);
        W.u32(1);
    }
    W.record(EmrEof, 20);
    W.u32(0);  // palette entries
    W.u32(16); // where they would be
    W.u32(20); // this record's size, read backwards
    W.patch32(SizeAt, static_cast<uint32_t>(W.Bytes.size()));
    W.patch32(SizeAt + 4, W.Records);
    return W.Bytes;
}

} // namespace vantu::document
