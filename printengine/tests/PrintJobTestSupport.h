#pragma once

// What the print job tests share: the fake collaborators registered for the current user, and
// a page format of 2 × 5 labels.
#include "common/zFormatData.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "printengine/tests/PrintJobFakes.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace vantu::testing {

// Registers the library of fake collaborators (beside this program or one folder up) for the
// current user and gives its state, emptied.
inline TPrintJobFakeState* registerPrintJobFakes() {
    for (const QString& dir : {programDir(), programDir() + QStringLiteral("/..")}) {
        const QFileInfo info(dir + QStringLiteral("/PrintJobFakes.so"));
        if (!info.exists())
            continue;
        const QString path = info.canonicalFilePath();
        if (Failed(RegisterComServer(path)))
            return nullptr;
        void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
        auto state =
            library
                ? reinterpret_cast<TPrintJobFakeStateProc>(dlsym(library, PrintJobFakeStateExport))
                : nullptr;
        if (state == nullptr)
            return nullptr;
        state()->reset();
        return state();
    }
    return nullptr;
}

// 2 across and 5 down on a sheet of 100 × 150 mm: labels of 43 × 26 mm, 5 mm margins, 4 mm
// and 2 mm apart.
inline TFormatData pageOfTen(uint8_t Corner = 0, uint8_t Direction = 0) {
    TFormatData f;
    f.FormatType = 3;
    f.FormatName = QStringLiteral("Ten");
    f.SupWidth = 1000;
    f.SupHeight = 1500;
    f.LeftMargin = 50;
    f.TopMargin = 50;
    f.LabAccross = 2;
    f.LabDown = 5;
    f.LabWidth = 430;
    f.LabHeight = 260;
    f.HGap = 40;
    f.VGap = 20;
    f.StartCorner = Corner;
    f.SensImp = Direction;
    return f;
}

// Where the scenario of the corner and direction prints the label Index (0-based) of a sheet
// of Rows × Cols: its row and column from the top left.
inline QPoint cellOf(int Index, int Rows, int Cols, int Corner, int Direction) {
    int row = Direction == 0 ? Index / Cols : Index % Rows;
    int col = Direction == 0 ? Index % Cols : Index / Rows;
    if (Corner == 2 || Corner == 3)
        row = Rows - 1 - row;
    if (Corner == 1 || Corner == 3)
        col = Cols - 1 - col;
    return QPoint(col, row);
}

// Label texts "N01" ... of a counter.
inline QString counter(int N) {
    return QStringLiteral("N%1").arg(N, 2, 10, QChar(u'0'));
}

} // namespace vantu::testing
