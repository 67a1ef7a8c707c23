#pragma once
// What the designer's tests share: a widget application, a plain window that hosts a view, and
// a stand-in glyph for barcodes (a box whose lower fifth is the zone edited in place) until
// the barcode objects draw themselves.

#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gRotateViewButton.h"
#include "vantu/designer/gScreenViewHost.h"
#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gTextFactory.h"

#include <QApplication>
#include <QMdiArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vantu::designer {
class TMDIChild;
class TRectoVersoMDIChild;
class TScreenListMg;
} // namespace vantu::designer

namespace vantu::designer::testing {

inline void EnsureApp() {
    if (QApplication::instance())
        return;
    static int Argc = 1;
    static char Name[] = "vantu_designer_tests";
    static char* Argv[] = {Name, nullptr};
    static QApplication* App = new QApplication(Argc, Argv);
    (void)App;
}

// A designer window reduced to what its view reads.
class TTestHost : public QWidget, public TScreenViewHost {
public:
    explicit TTestHost(QSize Size = QSize(600, 400)) {
        resize(Size);
        H = new QScrollBar(Qt::Horizontal, this);
        V = new QScrollBar(Qt::Vertical, this);
        H->hide();
        V->hide();
        Button = new TRotateViewButton(
            this, [this](int32_t Angle) { Rotations.push_back(Angle); }, 23, 23);
    }

    QWidget* DrawingControl() override { return this; }
    QScrollBar* HorzScrollBar() override { return H; }
    QScrollBar* VertScrollBar() override { return V; }
    TRotateViewButton* RotateButton() override { return Button; }
    QSize ClientSize() override { return size(); }
    void ShowDesignStatus(const QStringList& Texts) override { Status = Texts; }
    bool IsActive() override { return Active; }
    void SetBarcodeEditing(bool On) override { BarcodeEditing = On; }
    void BarcodeEditorKeyDown(int& Key, Qt::KeyboardModifiers) override {
        EditorKeys.push_back(Key);
    }
    int32_t TabsWidth() override { return Tabs; }
    void SetSideSplitterVisible(bool Visible) override { SplitterVisible = Visible; }
    void RestoreSideTabsWidth() override { ++TabsRestored; }
    void PlaceSidePanel(int32_t Left, int32_t Width, int32_t ClientHeight) override {
        SidePanel = QRect(Left, ClientHeight - 20, Width, 20);
    }

    QScrollBar* H;
    QScrollBar* V;
    TRotateViewButton* Button;
    QStringList Status;
    bool Active = true;
    bool BarcodeEditing = false;
    std::vector<int> EditorKeys;
    std::vector<int32_t> Rotations;
    int32_t Tabs = 0;
    bool SplitterVisible = false;
    int TabsRestored = 0;
    QRect SidePanel;
};

// A barcode drawn as a grey box; its lower fifth, on the view, is where its data is edited.
class TTestBarcodeGlyph : public document::TGeometricGlyph {
public:
    explicit TTestBarcodeGlyph(document::TGlyphData_Ge* Data) : TGeometricGlyph(Data, true) {
        ShapePoints.assign(4, {});
        TransformedPoints.assign(4, {});
        Init();
    }
    ~TTestBarcodeGlyph() override {
        while (Decorator)
            delete Decorator;
    }

    void Draw(QPainter& Canvas, document::TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override {
        return X >= XOrigin && X <= XOrigin + Width && Y >= YOrigin && Y <= YOrigin + Height;
    }
    bool IntersectsRect(const document::TDoubleRect& R) override {
        return !(R.Right < XOrigin || R.Left > XOrigin + Width || R.Bottom < YOrigin ||
                 R.Top > YOrigin + Height);
    }
    bool IsInEditArea(int32_t X, int32_t Y) override;
    void BuildShape() override {
        ShapePoints = {{XOrigin, YOrigin},
                       {XOrigin + Width, YOrigin},
                       {XOrigin + Width, YOrigin + Height},
                       {XOrigin, YOrigin + Height}};
    }

    document::TViewData LastView;
    bool Drawn = false;
};

// Designer windows in an MDI area, with a data root and a program state of their own: the
// window open at the start (Child) shows a 100 mm x 50 mm label.
class TWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Another window on the same label size.
    TMDIChild* OpenWindow();
    // The entries of the undo list of the first layer of Child's document.
    int32_t undoEntries() const;

    vantu::testing::TempHome home;
    TScopedProgramState state;
    document::TTextFactory Factory;
    std::unique_ptr<QMdiArea> Area;
    TMDIChild* Child = nullptr;
};

// Registers the stand-in for linear and two-dimensional barcodes.
void RegisterTestBarcodes(TScreenListMg& List);

// A two-sided card's window in Area, 720 x 520, on a card of 85.6 mm x 54 mm, the front shown.
TRectoVersoMDIChild* OpenCardWindow(QMdiArea& Area);

} // namespace vantu::designer::testing
