#pragma once

// The streams of a print-values file as python3-olefile lists them, decoded by a reader written
// from the component-stream encoding (list begin 01, list end 00, 8-bit text 06 with a length
// byte or 0C with a 32-bit length, wide text 12 with a 32-bit count of UTF-16LE units).
#include "platform/testing/CompoundFilePeers.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vantu::datatest {

inline constexpr char PaoDecoderScript[] = R"(import json, struct, sys, olefile
def values(data):
    assert data[0] == 1, 'no list begin'
    pos, out = 1, []
    while data[pos] != 0:
        tag = data[pos]; pos += 1
        if tag == 6:
            n = data[pos]; pos += 1
            out.append(data[pos:pos + n].decode('cp1252')); pos += n
        elif tag == 0x0C:
            n = struct.unpack_from('<i', data, pos)[0]; pos += 4
            out.append(data[pos:pos + n].decode('cp1252')); pos += n
        elif tag == 0x12:
            n = struct.unpack_from('<i', data, pos)[0]; pos += 4
            out.append(data[pos:pos + 2 * n].decode('utf-16-le')); pos += 2 * n
        else:
            raise ValueError('tag %d' % tag)
    assert pos + 1 == len(data), 'bytes after the list'
    return [tag_kind(data), out]
def tag_kind(data):
    return 'wide' if b'\x12' in data[1:2] else 'narrow'
ole = olefile.OleFileIO(sys.argv[1])
print(json.dumps({'/'.join(e): values(ole.openstream(e).read()) for e in ole.listdir()}))
)";

// Each stream's name with ["wide" or "narrow", [values]].
inline QJsonObject decodePaoFile(const QString& File) {
    const auto run = vantu::testing::runOlefile(PaoDecoderScript, {File});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

} // namespace vantu::datatest
