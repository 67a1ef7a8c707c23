/*
 * Gives drawing tests their application object, views, canvases and pixel checks, and compares
 * pictures with stored ones. Process-wide setup is held in function statics, so repeated calls
 * from many tests cost nothing and change nothing.
 */
#include "ShapeFixtures.h"

#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace vantu::objects::testing {

void EnsureGuiApp() {
    // Qt allows one application object per process, so an existing one is kept.
    if (QGuiApplication::instance())
        return;
    // QGuiApplication holds on to argc and argv by reference, so they must live as long as it
    // does.
    static int Argc = 1;
    static char Name[] = "vantu_objects_tests";
    static char* Argv[] = {Name, nullptr};
    static QGuiApplication* App = new QGuiApplication(Argc, Argv);
    (void)App;
}

void WithoutScanners() {
    // Static, so the empty folder exists until the program ends.
    static QTemporaryDir Empty;
    static const bool Set = qputenv("SANE_CONFIG_DIR", QFile::encodeName(Empty.path()));
    (void)Set;
}

document::TViewData MakeView(double Zoom, int16_t Angle, double OX, double OY, int32_t Dpi) {
    document::TViewData V;
    V.SetTransform({0, 0}, {Zoom, Zoom}, Angle);
    V.SetOrigin({OX, OY});
    V.Resolution = QPoint(Dpi, Dpi);
    return V;
}

QImage Canvas(int W, int H) {
    QImage I(W, H, QImage::Format_RGB32);
    I.fill(Qt::white);
    return I;
}

QByteArray Fixture(const QString& Name) {
    QFile F(vantu::testing::sourceDir() + QStringLiteral("/vantu/objects/tests/fixtures/") + Name);
    // A file that cannot be opened gives an empty array, just as an empty file does.
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

bool IsInk(QRgb Pixel) {
    // Alpha is masked off, so 0x00FFFFFF and 0xFFFFFFFF are both white, while 0xFFFEFFFF is
    // already ink.
    return (Pixel & 0xFFFFFF) != 0xFFFFFF;
}

int InkCount(const QImage& Picture) {
    int N = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            N += IsInk(Picture.pixel(x, y));
    return N;
}

::testing::AssertionResult MatchesGolden(const QImage& Picture, const QString& Name) {
    const QString Folder =
        vantu::testing::sourceDir() + QStringLiteral("/vantu/objects/tests/golden");
    const QString File = Folder + u'/' + Name + QStringLiteral(".png");
    // Both pictures are brought to one format, so that only their pixels decide the comparison.
    const QImage Actual = Picture.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("VANTU_UPDATE_GOLDEN")) {
        QDir().mkpath(Folder);
        Actual.save(File);
        return ::testing::AssertionSuccess();
    }
    QImage Expected(File);
    // A missing golden picture fails the test; it is written only in update mode.
    if (Expected.isNull())
        return ::testing::AssertionFailure() << "no golden picture " << File.toStdString();
    Expected = Expected.convertToFormat(QImage::Format_RGB32);
    if (Expected.size() != Actual.size() || Expected != Actual) {
        const QString Saved = QDir::tempPath() + u'/' + Name + QStringLiteral("-actual.png");
        Actual.save(Saved);
        return ::testing::AssertionFailure()
               << Name.toStdString() << " differs from its golden picture; see "
               << Saved.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace vantu::objects::testing
