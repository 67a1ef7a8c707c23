// The in-place barcode editors: GS1-128 shown in brackets and handed back coded, the one-line
// panel fitting its text about its middle, the editing keys, the multi-line editor's Enter and
// the dotted frame.
#include "DesignerFixtures.h"

#include "vantu/designer/gBCEdit.h"
#include "vantu/designer/gBCMemo.h"
#include "vantu/designer/gShiftState.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::designer;
using vantu::designer::testing::EnsureApp;

namespace {

// The function character as the data of GS1-128 barcodes holds it.
const QString FNC1 = QStringLiteral("^F1");

} // namespace

TEST(BarcodeEditors, GS1DataShowsInBrackets) {
    EnsureApp();
    QWidget Window;
    TBCEdit Edit(&Window);
    Edit.BCType = bc_EAN128;
    const QString Coded = FNC1 + QStringLiteral("0103012345678902") + QStringLiteral("10ABC");
    Edit.SetText(Coded);
    EXPECT_EQ(Edit.Edit()->text(), "(01)03012345678902(10)ABC");
    EXPECT_EQ(Edit.Text(), Coded);
    Edit.Edit()->setText("(01)03012345678902(10)XYZ");
    EXPECT_EQ(Edit.Text(), FNC1 + QStringLiteral("0103012345678902") + QStringLiteral("10XYZ"));
    // What does not parse, and other symbologies, go through as typed.
    Edit.Edit()->setText("(99x)12");
    EXPECT_EQ(Edit.Text(), "(99x)12");
    Edit.BCType = bc_CODE39;
    Edit.SetText(Coded);
    EXPECT_EQ(Edit.Edit()->text(), Coded);
}

TEST(BarcodeEditors, OneLinePanelFitsItsText) {
    EnsureApp();
    QWidget Window;
    Window.resize(500, 200);
    TBCEdit Edit(&Window);
    Window.show();
    Edit.setGeometry(200, 50, 1, 25);
    Edit.Edit()->setText("12345");
    Edit.FitToText();
    const QFontMetrics M(Edit.Edit()->font());
    const int Short = M.horizontalAdvance("12345");
    EXPECT_EQ(Edit.Edit()->width(), Short + 2);
    EXPECT_EQ(Edit.width(), Short + 2 + 10);
    const int LeftBefore = Edit.x();
    Edit.Edit()->setText("1234567890123");
    Edit.FitToText();
    const int Long = M.horizontalAdvance("1234567890123");
    EXPECT_EQ(Edit.Edit()->width(), Long + 2);
    EXPECT_EQ(Edit.x(), LeftBefore - (Long - Short) / 2) << "grows about its middle";
    EXPECT_EQ(Edit.Edit()->geometry(), QRect(5, 5, Long + 2, 15));
}

TEST(BarcodeEditors, EditingKeys) {
    EnsureApp();
    QWidget Window;
    TBCEdit Edit(&Window);
    Edit.Edit()->setText("ABCDEF");
    Edit.SetSelStart(2);
    uint16_t Key = 46;
    Edit.ProcessKey(Key, 0);
    EXPECT_EQ(Edit.Edit()->text(), "ABDEF") << "the character after the caret";
    Edit.Edit()->setSelection(0, 2);
    Edit.ProcessKey(Key, 0);
    EXPECT_EQ(Edit.Edit()->text(), "DEF");
    Edit.Edit()->selectAll();
    Key = 'C';
    Edit.ProcessKey(Key, ssCtrl);
    EXPECT_EQ(QApplication::clipboard()->text(), "DEF");
    Key = 'X';
    Edit.ProcessKey(Key, ssCtrl);
    EXPECT_EQ(Edit.Edit()->text(), "");
    Key = 'v';
    Edit.ProcessKey(Key, ssCtrl);
    EXPECT_EQ(Edit.Edit()->text(), "DEF");
    Key = 'V';
    Edit.ProcessKey(Key, 0);
    EXPECT_EQ(Edit.Edit()->text(), "DEF") << "without Ctrl nothing happens";

    TBCMemo Memo(&Window);
    Memo.SetText("one\ntwo");
    QTextCursor C = Memo.Memo()->textCursor();
    C.setPosition(1);
    Memo.Memo()->setTextCursor(C);
    Key = 46;
    Memo.ProcessKey(Key, 0);
    EXPECT_EQ(Memo.Text(), "oe\ntwo");
}

TEST(BarcodeEditors, MemoEnterAndAltEnter) {
    EnsureApp();
    QWidget Window;
    TBCMemo Memo(&Window);
    std::vector<int> Keys;
    Memo.OnKeyDown = [&](int& Key, Qt::KeyboardModifiers) { Keys.push_back(Key); };
    Memo.SetText("first\nlast");
    // The caret on the first line: the new line comes before it.
    QTextCursor C = Memo.Memo()->textCursor();
    C.setPosition(2);
    Memo.Memo()->setTextCursor(C);
    QTest::keyClick(Memo.Memo(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(Memo.Text(), "\nfirst\nlast");
    // On the last line it is appended.
    C.movePosition(QTextCursor::End);
    Memo.Memo()->setTextCursor(C);
    QTest::keyClick(Memo.Memo(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(Memo.Text(), "\nfirst\nlast\n");
    EXPECT_TRUE(Keys.empty());
    QTest::keyClick(Memo.Memo(), Qt::Key_Return);
    EXPECT_EQ(Keys, std::vector<int>{Qt::Key_Return});
    EXPECT_EQ(Memo.Text(), "\nfirst\nlast\n") << "Enter alone ends the editing, adds nothing";
}

// The multi-line editor gives the data back with their own line breaks: as given while
// nothing was typed, and a line added or a character typed keeps the data's kind of break.
TEST(BarcodeEditors, MemoKeepsTheLineBreaksOfItsData) {
    EnsureApp();
    QWidget Window;
    TBCMemo Memo(&Window);
    const struct {
        const char* Name;
        QString Given;
        QString Typed; // the memo's text after typing "x" at the end and a line after it
    } Cases[] = {
        {"CR LF", "Line1\r\nLine2", "Line1\r\nLine2x\r\n"},
        {"CR", "Line1\rLine2", "Line1\rLine2x\r"},
        {"LF", "Line1\nLine2", "Line1\nLine2x\n"},
        {"mixed, the first break rules", "a\r\nb\nc", "a\r\nb\r\ncx\r\n"},
        {"one line", "Line1", "Line1x\n"},
        {"a break at the end", "Line1\r\n", "Line1\r\nx\r\n"},
        {"a no-break space", QString("a\u00a0b\r\nc"), QString("a\u00a0b\r\ncx\r\n")},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Memo.SetText(C.Given);
        EXPECT_EQ(Memo.Text().toStdString(), C.Given.toStdString());
        // Typed and taken back: still the data as given.
        QTextCursor End = Memo.Memo()->textCursor();
        End.movePosition(QTextCursor::End);
        Memo.Memo()->setTextCursor(End);
        QTest::keyClick(Memo.Memo(), Qt::Key_Y);
        QTest::keyClick(Memo.Memo(), Qt::Key_Backspace);
        EXPECT_EQ(Memo.Text().toStdString(), C.Given.toStdString());
        QTest::keyClick(Memo.Memo(), Qt::Key_X);
        QTest::keyClick(Memo.Memo(), Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(Memo.Text().toStdString(), C.Typed.toStdString());
    }
}

TEST(BarcodeEditors, DottedNavyFrame) {
    EnsureApp();
    QWidget Window;
    TBCMemo Memo(&Window);
    Window.show();
    Memo.resize(100, 100);
    EXPECT_EQ(Memo.Memo()->geometry(), QRect(5, 5, 90, 90));
    const QImage Shot = Memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb Navy = qRgb(0, 0, 0x80);
    // Corner squares of 3 x 3.
    for (const QPoint& P :
         {QPoint(0, 0), QPoint(2, 2), QPoint(97, 0), QPoint(99, 2), QPoint(0, 97), QPoint(99, 99)})
        EXPECT_EQ(Shot.pixel(P), Navy) << P.x() << "," << P.y();
    EXPECT_EQ(Shot.pixel(3, 3), qRgb(255, 255, 255));
    // Dots one pixel inside on the left and top, two inside on the right and bottom.
    auto dots = [&](int X0, int Y0, int DX, int DY) {
        int Count = 0;
        for (int i = 10; i < 80; ++i)
            Count += Shot.pixel(X0 + i * DX, Y0 + i * DY) == Navy;
        return Count;
    };
    EXPECT_NEAR(dots(0, 1, 1, 0), 35, 2) << "top";
    EXPECT_NEAR(dots(1, 0, 0, 1), 35, 2) << "left";
    EXPECT_NEAR(dots(0, 98, 1, 0), 35, 2) << "bottom";
    EXPECT_NEAR(dots(98, 0, 0, 1), 35, 2) << "right";
    EXPECT_EQ(dots(0, 99, 1, 0), 0);
    EXPECT_EQ(dots(99, 0, 0, 1), 0);
}
