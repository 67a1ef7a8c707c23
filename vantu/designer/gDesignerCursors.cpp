/*
 * Turns a cursor number into one of Qt's own shapes or a picture with its hot spot, and shows it
 * over the whole application. The screen cursor keeps at most one entry of its own on Qt's
 * override stack, and m_set tells whether that entry is there.
 */
#include "vantu/designer/gDesignerCursors.h"

#include <QGuiApplication>
#include <QPixmap>

#include <array>

namespace vantu::designer {

namespace {

struct TCursorPicture {
    const char* File;
    int HotX;
    int HotY;
};

// 500 to 508, with the point of each picture that the mouse position is.
const std::array<TCursorPicture, 9> Pictures{{
    {"hbeam", 15, 15},
    {"harrowmove", 0, 0},
    {"hmove", 15, 15},
    {"htext", 11, 12},
    {"hdragtext", 0, 0},
    {"hdragtextplus", 0, 0},
    {"htruncate", 15, 15},
    {"hcross", 15, 15},
    {"vbeam", 15, 15},
}};

} // namespace

QCursor DesignerCursor(int32_t Id) {
    switch (Id) {
    case crDefault:
    case crArrow:
        return QCursor(Qt::ArrowCursor);
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    default:
        break;
    }
    // The range test keeps the index inside the table; an unknown number or a picture that fails
    // to load gives the arrow.
    if (Id < crHBeam || Id > crVBeam)
        return QCursor(Qt::ArrowCursor);
    const TCursorPicture& P = Pictures[static_cast<size_t>(Id - crHBeam)];
    const QPixmap Picture(QStringLiteral(":/vantu/designer/cursors/%1.png").arg(P.File));
    if (Picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(Picture, P.HotX, P.HotY);
}

void TScreenCursor::Set(int32_t Id) {
    if (Id == crDefault) {
        Restore();
        return;
    }
    // Replacing the top entry instead of pushing another lets a single Restore end any number of
    // Set calls.
    if (m_set)
        QGuiApplication::changeOverrideCursor(DesignerCursor(Id));
    else
        QGuiApplication::setOverrideCursor(DesignerCursor(Id));
    m_set = true;
    m_id = Id;
}

void TScreenCursor::Restore() {
    if (!m_set)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_set = false;
    m_id = crDefault;
}

} // namespace vantu::designer
