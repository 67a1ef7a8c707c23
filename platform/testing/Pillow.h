#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Pillow (python3-pil) as the peer that decodes picture files our code writes (BMP, PCX ...).
namespace vantu::testing {

struct PillowImage {
    bool read = false; // false: Pillow refused the file; Error says why
    QString format;    // "BMP", "PCX" ...
    int width = 0;
    int height = 0;
    int dpiX = 0; // the file's resolution, rounded; 0 when it has none
    int dpiY = 0;
    QStringList rows; // one string per row, '1' for a dark pixel, '0' for a light one
    QString error;
};

// True when /usr/bin/python3 can import Pillow.
bool pillowPresent();

// The picture file as Pillow reads it.
PillowImage readWithPillow(const QByteArray& file);

} // namespace vantu::testing
