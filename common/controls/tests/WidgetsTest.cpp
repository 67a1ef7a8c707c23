#include "TestEnvironment.h"
#include "common/controls/ChronicleCombo.h"
#include "common/controls/FormOptionsGettingDirectory.h"
#include "common/controls/IniParams.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/controls/MemoryControlSettings.h"
#include "common/controls/MorviColor.h"
#include "common/controls/Scrollings.h"
#include "common/controls/SpinPub.h"
#include "common/controls/zUtilsGrid.h"
#include "common/zRegistry.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/RecordingMessageService.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vantu;

namespace {

// A shown, active form to put controls on.
struct Form {
    QWidget w;
    explicit Form(const char* name = "Form1") {
        w.setObjectName(name);
        w.resize(400, 300);
    }
    void show() {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowExposed(&w);
    }
};

} // namespace

TEST(SpinPubWidget, KeyboardAndMouseOnAForm) {
    Form f;
    auto* spin = new TSpinPub(&f.w);
    auto* other = new QLineEdit(&f.w);
    other->move(0, 100);
    SpinPubCore& c = spin->core();
    c.setDecimalSeparator('.');
    c.setValueType(vtFloat);
    c.setSpinMode(smMetric);
    c.setUnitEdit(suMM);
    c.setMinValue(0);
    c.setMaxValue(50);
    std::vector<std::string> log;
    c.OnChange = [&](SpinPubCore&, double& v, int32_t&) {
        log.push_back("Change " + std::to_string(int(v)));
    };
    c.OnEdChange = [&](SpinPubCore&, double& v, int32_t&) {
        log.push_back("Ed " + std::to_string(int(v)));
    };
    f.show();
    EXPECT_EQ(spin->size(), QSize(85, spin->editBox()->height()));

    QTest::mouseClick(spin->editBox(), Qt::LeftButton);
    spin->editBox()->setFocus();
    spin->editBox()->setCursorPosition(1);
    QTest::keyClick(spin->editBox(), Qt::Key_Backspace); // empties the number: shows 0 again
    spin->editBox()->setCursorPosition(0);
    QTest::keyClicks(spin->editBox(), "12");
    EXPECT_DOUBLE_EQ(spin->FloatValue(), 12);
    EXPECT_EQ(spin->editBox()->text(), spin->EditValue());
    QTest::keyClick(spin->editBox(), 'x'); // refused
    EXPECT_EQ(spin->editBox()->text(), spin->EditValue());
    const double typed = spin->FloatValue();
    QTest::keyClick(spin->editBox(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(spin->FloatValue(), std::min(typed + 1, 50.0));
    log.clear();
    QTest::keyClick(spin->editBox(), Qt::Key_Return);
    EXPECT_EQ(log.size(), 1u);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(spin->FloatValue(), std::min(typed + 1, 50.0) - 1);
    EXPECT_EQ(spin->editBox()->text(), spin->EditValue());
    // Leaving the box commits.
    log.clear();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(log.size(), 1u);
    // Disabled: the box and the buttons go with it, the box in the button face.
    spin->setColor(QColor(1, 2, 3));
    EXPECT_EQ(spin->editBox()->palette().color(QPalette::Base), QColor(1, 2, 3));
    spin->setEnabled(false);
    EXPECT_EQ(spin->editBox()->palette().color(QPalette::Base),
              spin->palette().color(QPalette::Button));
    EXPECT_FALSE(spin->editBox()->isEnabled());
    EXPECT_FALSE(spin->upButton()->isEnabled());
    EXPECT_FALSE(c.Enabled());
}

TEST(SpinPubWidget, TypingDecimalsInAnotherUnit) {
    Form f;
    auto* spin = new TSpinPub(&f.w);
    SpinPubCore& c = spin->core();
    c.setDecimalSeparator('.');
    c.setValueType(vtFloat);
    c.setSpinMode(smMetric);
    c.setUnitEdit(suCM); // value in mm, shown in cm
    f.show();
    spin->SetFocus();
    spin->editBox()->selectAll();
    QTest::keyClicks(spin->editBox(), "2.5");
    EXPECT_DOUBLE_EQ(spin->FloatValue(), 25);
    EXPECT_EQ(spin->editBox()->text(), "2.50 cm");
    EXPECT_EQ(spin->editBox()->cursorPosition(), 3);
    // Digits are refused inside the unit text.
    spin->editBox()->setCursorPosition(6);
    QTest::keyClick(spin->editBox(), '7');
    EXPECT_EQ(spin->editBox()->text(), "2.50 cm");
    QTest::keyClick(spin->editBox(), Qt::Key_Up); // 0.1 cm
    EXPECT_DOUBLE_EQ(spin->FloatValue(), 26);
    EXPECT_EQ(spin->editBox()->text(), "2.60 cm");
}

TEST(SpinPubWidget, LayoutFollowsTheButtonPosition) {
    Form f;
    auto* spin = new TSpinPub(&f.w);
    f.show();
    spin->setAutoSize(false);
    spin->setEditHeight(21);
    spin->setBtnPosition(bpTop);
    EXPECT_EQ(spin->size(), QSize(70, 36));
    EXPECT_EQ(spin->editBox()->geometry(), QRect(0, 15, 70, 21));
    spin->setBtnPosition(bpLeft);
    EXPECT_EQ(spin->size(), QSize(85, 21));
    EXPECT_EQ(spin->editBox()->geometry(), QRect(15, 0, 70, 21));
    // A resize of the control resizes the box.
    spin->resize(120, 30);
    EXPECT_EQ(spin->editBox()->geometry(), QRect(15, 0, 105, 30));
}

TEST(SpinPubWidget, ButtonOrientationBorderAndFont) {
    Form f;
    auto* spin = new TSpinPub(&f.w);
    f.show();
    EXPECT_EQ(spin->BtnOrientation(), udVertical);
    // Side by side: the lower value at the left; the pair keeps BtnSize across, and the
    // control is not laid out again.
    spin->setBtnSize(20);
    const QSize sized = spin->size();
    spin->downButton()->parentWidget()->resize(30, sized.height());
    spin->setBtnOrientation(udHorizontal);
    QApplication::processEvents();
    EXPECT_EQ(spin->size(), sized);
    EXPECT_EQ(spin->downButton()->parentWidget()->width(), 20);
    EXPECT_EQ(spin->downButton()->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(spin->upButton()->arrowType(), Qt::RightArrow);
    EXPECT_LT(spin->downButton()->x(), spin->upButton()->x());
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    EXPECT_EQ(spin->IntValue(), 1);
    spin->setBtnPosition(bpTop);
    spin->setBtnOrientation(udVertical);
    QApplication::processEvents();
    EXPECT_EQ(spin->downButton()->parentWidget()->height(), 20);
    EXPECT_EQ(spin->upButton()->arrowType(), Qt::UpArrow);
    EXPECT_LT(spin->upButton()->y(), spin->downButton()->y());
    spin->setBtnPosition(bpRight);

    EXPECT_EQ(spin->BorderStyle(), bsSingle);
    spin->setBorderStyle(bsNone);
    EXPECT_FALSE(spin->editBox()->hasFrame());
    EXPECT_EQ(spin->BorderStyle(), bsNone);

    // A new font of the control reaches the box; the auto-sized control takes its height.
    QFont larger = spin->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    spin->setFont(larger);
    EXPECT_EQ(spin->editBox()->font(), larger);
    EXPECT_EQ(spin->height(), spin->editBox()->sizeHint().height());
    EXPECT_GT(spin->height(), sized.height());
}

TEST(SpinPubWidget, TypedNumberOnPlainBox) {
    Form f;
    auto* spin = new TSpinPub(&f.w);
    f.show();
    spin->SetFocus();
    spin->editBox()->selectAll();
    QTest::keyClicks(spin->editBox(), "42");
    EXPECT_EQ(spin->IntValue(), 42);
    EXPECT_EQ(spin->editBox()->text(), "42");
    QTest::keyClick(spin->editBox(), Qt::Key_Down);
    EXPECT_EQ(spin->IntValue(), 41);
    // The box takes the unit text and eight characters, no more.
    spin->editBox()->selectAll();
    QTest::keyClicks(spin->editBox(), "1234567890");
    EXPECT_EQ(spin->editBox()->text(), "12345678");
    EXPECT_EQ(spin->IntValue(), 12345678);
}

TEST(MorviColorWidget, ChooseByKeyboardAndMouse) {
    Form f;
    auto* b = new TMorviColor(&f.w);
    b->core().setTexts("Automatic", "More colors...");
    b->core().setIniFileName("VantuKeys");
    int clicks = 0, dropChanged = 0;
    QObject::connect(b, &TMorviColor::OnClick, [&] { ++clicks; });
    b->core().OnDropChanged = [&] { ++dropChanged; };
    f.show();
    EXPECT_EQ(b->size(), QSize(45, 22));

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10)); // the main part
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->core().droppedDown());

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10)); // the drop-down part
    ASSERT_TRUE(b->core().droppedDown());
    TColorPopup* popup = b->popupWindow();
    EXPECT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(b->SelectionColor(), rgbColor(153, 51, 0));
    EXPECT_EQ(b->core().ChoiceState, 1);
    EXPECT_EQ(dropChanged, 1);

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    ASSERT_TRUE(popup->isVisible());
    const QPoint cell = b->core().popup.CellRect(16).center(); // "Red"
    QTest::mouseMove(popup, cell);
    QTest::mousePress(popup, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(popup, Qt::LeftButton, {}, cell);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(b->SelectionColor(), rgbColor(255, 0, 0));

    // Escape closes without a change and without the closing notice.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(b->core().droppedDown());
    EXPECT_EQ(b->SelectionColor(), rgbColor(255, 0, 0));
    EXPECT_EQ(dropChanged, 2);
    // A click outside the drop-down closes it cancelled.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    ASSERT_TRUE(popup->isVisible());
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(b->core().droppedDown());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dropChanged, 2);
    // The indicator shows the chosen colour; the transparent brush shows the button face.
    const QImage face = b->grab().toImage();
    EXPECT_EQ(face.pixelColor(15, 11), QColor(255, 0, 0));
    b->core().SetSelectionColorQuiet(clTransparentBrush);
    EXPECT_EQ(b->grab().toImage().pixelColor(15, 11), b->palette().color(QPalette::Button));
    // A system colour other than the button face shows the palette's matching colour.
    EXPECT_NE(QApplication::palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Button));
    b->core().SetSelectionColorQuiet(0x80000005); // clWindow
    EXPECT_EQ(b->grab().toImage().pixelColor(15, 11),
              QApplication::palette().color(QPalette::Base));
    QPixmap glyph(8, 8);
    glyph.fill(Qt::blue);
    b->Glyph = glyph;
    b->setCaption("&A");
    b->grab();
    // The custom colours went to the per-user registry on every closing.
    EXPECT_TRUE(defaultControlRegistry().keyExists(
        "Software\\Morvi Systems\\VantuKeys\\Params\\CustomColor"));
}

TEST(MorviColorWidget, ColourFromTheCombSurvivesANewButton) {
    TColor chosen = 0;
    {
        Form f;
        auto* b = new TMorviColor(&f.w);
        b->core().setTexts("", "More colors...");
        b->core().setShowSystemColors(true);
        b->core().setIniFileName("VantuComb");
        f.show();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
        TColorPopup* popup = b->popupWindow();
        const int closedHeight = popup->height();
        const QPoint custom = b->core().popup.customRect().center();
        QTest::mouseClick(popup, Qt::LeftButton, {}, custom);
        ASSERT_TRUE(b->core().droppedDown());
        EXPECT_TRUE(b->core().popup.combOpen());
        EXPECT_GT(popup->height(), closedHeight); // the comb page unfolded
        const int cell = 40;                      // somewhere in the colour comb
        const QPoint at = b->core().popup.combCellCentre(cell);
        QTest::mousePress(popup, Qt::LeftButton, {}, at);
        QTest::mouseRelease(popup, Qt::LeftButton, {}, at);
        EXPECT_FALSE(b->core().droppedDown());
        chosen = b->core().popup.combColor(cell);
        EXPECT_EQ(b->SelectionColor(), chosen);
        EXPECT_EQ(b->core().popup.customColors[0], chosen);
        EXPECT_EQ(b->core().popup.CurrentIndex, 41);
    }
    // Where the system keeps them: the per-user registry under the product key.
    TZRegistry registry;
    ASSERT_TRUE(
        registry.OpenKeyReadOnly("\\Software\\Morvi Systems\\VantuComb\\Params\\CustomColor"));
    EXPECT_EQ(TColor(registry.ReadInteger("Color0")), chosen);
    EXPECT_EQ(registry.ReadInteger("CurrentIndex"), 41);
    // A button made later with the same product key has them from the start.
    Form g;
    auto* again = new TMorviColor(&g.w);
    again->core().setShowSystemColors(true);
    again->core().setIniFileName("VantuComb");
    EXPECT_EQ(again->core().popup.customColors[0], chosen);
    EXPECT_EQ(again->core().popup.customColors[1], rgbColor(17, 17, 17)); // still the grey ramp
    EXPECT_EQ(again->core().popup.CurrentIndex, 41);
}

TEST(MorviColorWidget, IndicatorBorders) {
    Form f;
    auto* b = new TMorviColor(&f.w);
    b->core().SetSelectionColorQuiet(rgbColor(255, 0, 0));
    f.show();
    const QRect ind = b->core().IndicatorRect(b->size(), {}, {}, false);
    const QString red = "#ff0000", dark = b->palette().color(QPalette::Dark).name(),
                  light = b->palette().color(QPalette::Light).name();
    ASSERT_NE(dark, light);
    struct Case {
        TIndicatorBorder border;
        QString topLeft, bottomRight;
    } cases[] = {
        {ibNone, red, red}, {ibFlat, dark, dark}, {ibSunken, dark, light}, {ibRaised, light, dark}};
    for (const Case& c : cases) {
        b->core().IndicatorBorder = c.border;
        const QImage img = b->grab().toImage();
        EXPECT_EQ(img.pixelColor(ind.topLeft()).name(), c.topLeft) << c.border;
        EXPECT_EQ(img.pixelColor(ind.bottomRight()).name(), c.bottomRight) << c.border;
        EXPECT_EQ(img.pixelColor(ind.topLeft() + QPoint(1, 1)).name(), red) << c.border;
    }
}

TEST(MorviColorWidget, GroupsOfButtons) {
    Form f;
    TMorviColor* group[3];
    for (auto*& b : group) {
        b = new TMorviColor(&f.w);
        b->setGroupIndex(1);
    }
    auto* other = new TMorviColor(&f.w);
    other->setGroupIndex(2);
    auto* alone = new TMorviColor(&f.w);
    for (int i = 0; i < 5; ++i)
        f.w.findChildren<TMorviColor*>()[i]->move(0, 30 * i);
    f.show();
    // AllowAllUp written on one button goes to its whole group, and no further.
    group[0]->setAllowAllUp(true);
    EXPECT_TRUE(group[1]->AllowAllUp());
    EXPECT_TRUE(group[2]->AllowAllUp());
    EXPECT_FALSE(other->AllowAllUp());
    group[0]->setDown(true);
    other->setDown(true);
    group[1]->setDown(true);
    EXPECT_FALSE(group[0]->Down());
    EXPECT_TRUE(group[1]->Down());
    EXPECT_TRUE(other->Down()); // another group
    group[1]->setDown(false);   // all may be up
    EXPECT_FALSE(group[1]->Down());
    // Without AllowAllUp the down button stays down, by code and by the mouse.
    group[2]->setAllowAllUp(false);
    EXPECT_FALSE(group[0]->AllowAllUp());
    QTest::mouseClick(group[2], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(group[2]->Down());
    group[2]->setDown(false);
    QTest::mouseClick(group[2], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(group[2]->Down());
    QTest::mouseClick(group[0], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(group[0]->Down());
    EXPECT_FALSE(group[2]->Down());
    // A button outside any group never stays down.
    alone->setDown(true);
    EXPECT_FALSE(alone->Down());

    // The down button's face is a checker of button face and highlight (seen beside the
    // indicator, in the drop-down part); the pointer is not over it.
    const QImage down = group[0]->grab().toImage();
    const QString face = group[0]->palette().color(QPalette::Button).name(),
                  light = group[0]->palette().color(QPalette::Light).name();
    const QString a = down.pixelColor(36, 5).name(), b = down.pixelColor(37, 5).name();
    EXPECT_TRUE((a == face && b == light) || (a == light && b == face))
        << a.toStdString() << " " << b.toStdString();
    EXPECT_EQ(down.pixelColor(37, 6).name(), a);
    EXPECT_EQ(group[1]->grab().toImage().pixelColor(36, 5).name(),
              group[1]->grab().toImage().pixelColor(37, 5).name()); // up: no checker
}

TEST(MorviColorWidget, DropDownClosesWhenItLosesTheFocus) {
    Form f;
    auto* b = new TMorviColor(&f.w);
    b->core().setTexts("Automatic", "");
    auto* edit = new QLineEdit(&f.w);
    edit->move(0, 100);
    int dropChanged = 0;
    b->core().OnDropChanged = [&] { ++dropChanged; };
    b->core().SetSelectionColorQuiet(rgbColor(0, 0, 255));
    f.show();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    TColorPopup* popup = b->popupWindow();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Right); // a colour highlighted, not chosen
    popup->clearFocus();
    QApplication::processEvents();
    // Closed, not cancelled: the closing is told, the colour stays.
    EXPECT_FALSE(b->core().droppedDown());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dropChanged, 1);
    EXPECT_EQ(b->SelectionColor(), rgbColor(0, 0, 255));
    // The program deactivated: closed cancelled, without the closing notice.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    ASSERT_TRUE(b->core().droppedDown());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(b->core().droppedDown());
    EXPECT_EQ(dropChanged, 1);
}

// Alt with the caption's accelerator clicks the button, as long as the button is enabled and
// shown; a new caption brings its own accelerator.
TEST(MorviColorWidget, CaptionAcceleratorClicks) {
    Form f;
    auto* b = new TMorviColor(&f.w);
    b->resize(60, 30);
    b->setCaption("&Fill");
    int clicks = 0;
    QObject::connect(b, &TMorviColor::OnClick, [&] { ++clicks; });
    f.show();
    QTest::keyClick(&f.w, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->core().droppedDown());
    QTest::keyClick(&f.w, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(&f.w, Qt::Key_F); // without Alt
    EXPECT_EQ(clicks, 1);
    b->setEnabled(false);
    QTest::keyClick(&f.w, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    b->setEnabled(true);
    b->hide();
    QTest::keyClick(&f.w, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    b->show();
    QTest::keyClick(&f.w, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(clicks, 2);
    b->setCaption("&Colour");
    QTest::keyClick(&f.w, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(&f.w, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicks, 3);
    b->setCaption("Colour");
    QTest::keyClick(&f.w, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicks, 3);
}

// An etched line (shadow over highlight) runs across the grid in the gap above the custom
// cells; without them the gap and the line are not there.
TEST(MorviColorWidget, LineBetweenTheGridAndTheCustomCells) {
    Form f;
    auto* b = new TMorviColor(&f.w);
    b->core().setShowSystemColors(true);
    f.show();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    TColorPopup* popup = b->popupWindow();
    ASSERT_TRUE(popup->isVisible());
    const ColorPopupCore& p = b->core().popup;
    const QImage shown = popup->grab().toImage();
    shown.save(testDataRoot() + "/colour-dropdown.png");
    const int y = p.SeparatorTop();
    ASSERT_GT(y, p.CellRect(39).bottom());
    ASSERT_LT(y + 1, p.CellRect(40).top());
    const QRgb dark = popup->palette().color(QPalette::Dark).rgb(),
               light = popup->palette().color(QPalette::Light).rgb(),
               face = popup->palette().color(QPalette::Button).rgb();
    ASSERT_NE(dark, light);
    for (int x = p.CellRect(0).left(); x <= p.CellRect(7).right(); ++x) {
        ASSERT_EQ(shown.pixel(x, y), dark) << x;
        ASSERT_EQ(shown.pixel(x, y + 1), light) << x;
    }
    for (int row = p.CellRect(39).bottom() + 1; row < p.CellRect(40).top(); ++row)
        if (row != y && row != y + 1)
            EXPECT_EQ(shown.pixel(p.CellRect(3).center().x(), row), face) << row;
    QTest::keyClick(popup, Qt::Key_Escape);

    b->core().setShowSystemColors(false);
    EXPECT_EQ(b->core().popup.SeparatorTop(), -1);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    const QImage plain = popup->grab().toImage();
    for (int row = p.CellRect(39).bottom() + 1; row < plain.height() - 2 * p.margin; ++row)
        EXPECT_EQ(plain.pixel(p.CellRect(3).center().x(), row), face) << row;
    QTest::keyClick(popup, Qt::Key_Escape);
}

// New entry texts or custom cells while the drop-down is open: it takes its new size at once,
// placed again under the button, or above it when the screen's bottom is near.
TEST(MorviColorWidget, NewTextsPlaceTheOpenDropDownAgain) {
    Form f;
    auto* b = new TMorviColor(&f.w);
    b->move(20, 20);
    b->core().setTexts("Automatic", "More colors...");
    f.show();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    TColorPopup* popup = b->popupWindow();
    ASSERT_TRUE(popup->isVisible());
    const ColorPopupCore& p = b->core().popup;
    const QSize before = popup->size();
    EXPECT_EQ(before, p.windowSize());
    const QPoint under = b->mapToGlobal(QPoint(-1, b->height()));
    EXPECT_EQ(popup->pos(), under);

    b->core().setTexts("Automatic, the colour the printer takes by itself", "");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_GT(p.windowSize().width(), before.width());
    EXPECT_LT(p.windowSize().height(), before.height());
    EXPECT_EQ(popup->size(), p.windowSize());
    EXPECT_EQ(popup->pos(), under);
    // The whole text shows: its ink is as wide as the text.
    const QImage wide = popup->grab().toImage();
    EXPECT_EQ(wide.size(), p.windowSize());
    int inkLeft = wide.width(), inkRight = -1;
    for (int y = p.defaultRect().top(); y <= p.defaultRect().bottom(); ++y)
        for (int x = 0; x < wide.width(); ++x)
            if (qGray(wide.pixel(x, y)) < 64) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    EXPECT_GE(inkRight - inkLeft + 3,
              p.measureText("Automatic, the colour the printer takes by itself").width());
    wide.save(testDataRoot() + "/colour-dropdown-wide.png");

    const int withoutCustomCells = popup->height();
    b->core().setShowSystemColors(true);
    EXPECT_EQ(popup->size(), p.windowSize());
    EXPECT_EQ(popup->height(), withoutCustomCells + 2 * p.cellSize + 2 * p.margin);
    QTest::keyClick(popup, Qt::Key_Escape);

    // Near the screen's bottom the taller drop-down goes above the button.
    const QRect screen = b->screen()->geometry();
    b->core().setShowSystemColors(false);
    f.w.move(0, screen.bottom() + 1 - f.w.height());
    b->move(20, f.w.height() - b->height() - 10);
    QApplication::processEvents();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    ASSERT_TRUE(popup->isVisible());
    const QRect button(b->mapToGlobal(QPoint(0, 0)), b->size());
    ASSERT_LT(popup->geometry().bottom(), button.top());
    b->core().setShowSystemColors(true);
    EXPECT_EQ(
        popup->geometry(),
        QRect(QPoint(button.left() - 1, button.top() - p.windowSize().height()), p.windowSize()));
    QTest::keyClick(popup, Qt::Key_Escape);
}

namespace {

// The hint showing now, and the time it stays up: the interval of its expiry timer.
struct ShownHint {
    QString text;
    QList<int> timers;
};

ShownHint shownHint() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) {
            ShownHint hint{QToolTip::text(), {}};
            for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(w))
                hint.timers << t.interval;
            return hint;
        }
    return {};
}

} // namespace

// Over the intensity slider and the comb's cells the hint says the intensity or the cell's
// colour and stays up 5 seconds; over a colour cell it names the colour for the platform's
// time.
TEST(MorviColorWidget, HintsOfTheComb) {
    Form f;
    auto* b = new TMorviColor(&f.w);
    b->ShowHint = true;
    b->core().setTexts("", "More colors...");
    f.show();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, 10));
    TColorPopup* popup = b->popupWindow();
    const ColorPopupCore& p = b->core().popup;
    QTest::mouseClick(popup, Qt::LeftButton, {}, p.customRect().center());
    ASSERT_TRUE(p.combOpen());

    QTest::mouseMove(popup, p.sliderRect().center());
    ShownHint hint = shownHint();
    EXPECT_EQ(hint.text, "Intensity: 100%");
    EXPECT_EQ(hint.timers, QList<int>{5000});

    const QPoint cell = p.combCellCentre(0);
    QTest::mouseMove(popup, cell);
    const TColor c = p.combColor(0);
    hint = shownHint();
    EXPECT_EQ(hint.text, QString("red: %1, green: %2, blue: %3")
                             .arg(c & 0xFF)
                             .arg((c >> 8) & 0xFF)
                             .arg((c >> 16) & 0xFF));
    EXPECT_EQ(hint.timers, QList<int>{5000});

    QTest::mouseMove(popup, p.CellRect(16).center());
    hint = shownHint();
    EXPECT_EQ(hint.text, "Red");
    EXPECT_FALSE(hint.timers.contains(5000));
    QToolTip::hideText();
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST(MorviColorWidget, PopupStaysOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    const QSize size(170, 120);
    struct Case {
        QRect button;
        QPoint at;
    } cases[] = {
        {QRect(100, 100, 45, 22), QPoint(99, 122)},
        {QRect(100, 560, 45, 22), QPoint(99, 440)},  // above the button
        {QRect(100, 500, 45, 22), QPoint(99, 380)},  // up to the bottom would cover it: above
        {QRect(100, 300, 45, 250), QPoint(99, 480)}, // a tall button: moved up to the bottom
        {QRect(700, 100, 45, 22), QPoint(630, 122)}, // moved left
        {QRect(0, 100, 45, 22), QPoint(0, 122)},     // never at a negative x
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacePopup(c.button, size, screen), c.at) << c.button.y();
}

TEST(ScrollingsWidget, ArrowsMoveTheItems) {
    Form f;
    auto* s = new TScrollings(&f.w);
    QList<QWidget*> items;
    for (int i = 0; i < 7; ++i)
        items << new QLabel(QString::number(i));
    s->AddItems(items);
    f.show();
    EXPECT_EQ(s->VisibleCount(), 5);
    EXPECT_TRUE(s->forwardButton()->isEnabled());
    EXPECT_FALSE(s->backButton()->isEnabled());
    QTest::mouseClick(s->forwardButton(), Qt::LeftButton);
    QTest::mouseClick(s->forwardButton(), Qt::LeftButton);
    EXPECT_EQ(s->FirstIndex(), 2);
    EXPECT_FALSE(s->forwardButton()->isEnabled());
    EXPECT_TRUE(s->backButton()->isEnabled());
    EXPECT_FALSE(items[1]->isVisible());
    EXPECT_TRUE(items[6]->isVisible());
    EXPECT_EQ(items[2]->geometry(), QRect(14, 0, 28, s->height()));
    QTest::mouseClick(s->backButton(), Qt::LeftButton);
    EXPECT_EQ(s->FirstIndex(), 1);
    // The keyboard: a focused arrow answers the space bar.
    s->forwardButton()->setFocus();
    QTest::keyClick(s->forwardButton(), Qt::Key_Space);
    EXPECT_EQ(s->FirstIndex(), 2);
    s->resize(200, 28);
    EXPECT_EQ(s->VisibleCount(), 6);
    s->grab();
    EXPECT_EQ(s->width(), 192);
}

TEST(ScrollingsWidget, QuarterTurnAndGlyphs) {
    Form f;
    auto* s = new TScrollings(&f.w);
    for (int i = 0; i < 3; ++i)
        s->AddItem(new QLabel(QString::number(i)));
    f.show();
    const QSize before = s->size();
    s->setOrientation(oVertical);
    EXPECT_EQ(s->size(), before.transposed());
    EXPECT_EQ(s->backButton()->geometry(), QRect(0, 0, s->width(), 15));
    EXPECT_EQ(s->forwardButton()->geometry().top(), 15 + 27 * s->VisibleCount());
    EXPECT_EQ(s->backButton()->arrowType(), Qt::UpArrow);
    QPixmap down(8, 8);
    down.fill(Qt::black);
    s->setDownGlyph(down);
    EXPECT_EQ(s->forwardButton()->arrowType(), Qt::NoArrow);
    EXPECT_FALSE(s->forwardButton()->icon().isNull());
    s->setOrientation(oHorizontal); // the down image belongs to the vertical strip
    EXPECT_EQ(s->forwardButton()->arrowType(), Qt::RightArrow);
}

TEST(PaintPanelWidget, RowsOfTheGradient) {
    Form f;
    auto* p = new TPaintPanel(&f.w);
    p->BevelOuter = TPaintPanel::bvNone;
    p->resize(50, 30);
    f.show();
    const QImage img = p->grab().toImage();
    EXPECT_EQ(img.pixelColor(10, 0), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(10, 29), QColor(151, 166, 224));
}

TEST(ChronicleComboWidget, BrowseButtonFillsTheCombo) {
    MemoryControlSettings mem;
    QTemporaryDir dir;
    Form f("MainDlg");
    auto* combo = new TChronicleCombo(&f.w, &mem);
    combo->setObjectName("cbPath");
    auto* button = new TFichierButton(&f.w);
    button->TypeOpenDialog = ddOpenDir;
    button->setDirChronicleCombo(combo);
    std::pair<bool, QString> answer{true, dir.path()};
    button->chooseFolder = [&](const QString&, const QString&) { return answer; };
    int chosen = 0;
    QObject::connect(combo, &TChronicleCombo::OnChoosePath, [&](TFichierButton* sender) {
        EXPECT_EQ(sender, button);
        ++chosen;
    });
    f.show();
    EXPECT_EQ(button->text(), "...");

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(combo->currentText(), dir.path());
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(chosen, 1);
    // Cancelled: nothing changes.
    answer = {false, QString()};
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(chosen, 1);
    // A folder that does not exist is not remembered.
    answer = {true, dir.filePath("missing")};
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(combo->count(), 1);

    // Typed text, then saved and loaded under the section MainDlg.cbPath.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), dir.path());
    combo->SaveEntries();
    EXPECT_EQ(mem.readString(combo->core().GetIniPath(), "MainDlg.cbPath", "Item0", ""),
              dir.path());
    EXPECT_EQ(mem.readString(combo->core().GetIniPath(), "MainDlg.cbPath", "Position", ""), "0");
    auto* again = new TChronicleCombo(&f.w, &mem);
    again->setObjectName("cbPath");
    again->LoadEntries();
    EXPECT_EQ(again->currentText(), dir.path());

    // Binding the button to another combo unbinds the first.
    button->setDirChronicleCombo(again);
    EXPECT_EQ(combo->boundButton(), nullptr);
    EXPECT_EQ(again->boundButton(), button);
}

TEST(ChronicleComboWidget, HintOverTheHighlightedEntryOfAnOwnerDrawnList) {
    MemoryControlSettings mem;
    Form f;
    auto* combo = new TChronicleCombo(&f.w, &mem);
    combo->resize(80, 23);
    const QString longest = "/srv/labels/customers/northern region/2024";
    combo->AddEntry("/srv/short");
    combo->AddEntry(longest);
    f.show();
    // Drawn as usual: no hint.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(view->model()->index(0, 0));
    view->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(combo->entryHint(), nullptr);
    combo->hidePopup();

    combo->setOwnerDrawn(true);
    int drawn = 0;
    QObject::connect(combo, &TChronicleCombo::OnDrawItem,
                     [&](QPainter* painter, int index, const QRect& rect, bool) {
                         painter->drawText(rect, combo->itemText(index));
                         ++drawn;
                     });
    combo->showPopup();
    view->setCurrentIndex(view->model()->index(0, 0));
    view->viewport()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->entryHint() != nullptr; }, 5000));
    EXPECT_GT(drawn, 0);
    QLabel* hint = combo->entryHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), longest);
    EXPECT_EQ(hint->palette().color(QPalette::Window), QColor(248, 249, 202));
    const QRect entry = view->visualRect(view->model()->index(0, 0));
    EXPECT_EQ(hint->geometry(),
              QRect(view->viewport()->mapToGlobal(entry.topLeft()),
                    QSize(hint->fontMetrics().horizontalAdvance(longest) + 10, entry.height())));
    // Another entry highlighted: a new window over it, the old one gone.
    view->setCurrentIndex(view->model()->index(1, 0));
    view->viewport()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->entryHint() != hint; }, 5000));
    ASSERT_NE(combo->entryHint(), nullptr);
    EXPECT_NE(combo->entryHint(), hint);
    EXPECT_EQ(combo->entryHint()->text(), "/srv/short");
    // The text changes: the hint goes.
    combo->setEditText("typed");
    EXPECT_EQ(combo->entryHint(), nullptr);
    combo->hidePopup();
    // Back to the combo's own drawing.
    QAbstractItemDelegate* owners = combo->itemDelegate();
    combo->setOwnerDrawn(false);
    EXPECT_NE(combo->itemDelegate(), owners);
    EXPECT_NE(combo->itemDelegate(), nullptr);
}

TEST(OpenFichierForm, PathBoxAndTree) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("a/b");
    TOpenFichier form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Select file path");
    form.pathBox()->setFocus();
    form.pathBox()->setText(dir.filePath("a/b"));
    QTest::keyClick(form.pathBox(), Qt::Key_Return);
    ASSERT_NE(form.tree()->currentItem(), nullptr);
    EXPECT_EQ(form.tree()->currentItem()->data(0, Qt::UserRole).toString(), dir.filePath("a/b"));
    form.pathBox()->setText(dir.filePath("nowhere")); // not a folder: nothing happens
    QTest::keyClick(form.pathBox(), Qt::Key_Return);
    EXPECT_EQ(form.tree()->currentItem()->data(0, Qt::UserRole).toString(), dir.filePath("a/b"));
    form.tree()->setCurrentItem(form.tree()->currentItem()->parent());
    EXPECT_EQ(form.pathBox()->text(), dir.filePath("a"));
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_TRUE(form.Accepted);
    EXPECT_EQ(form.ChosenPath, dir.filePath("a"));
}

TEST(LineStyleComboWidget, KeyboardChoosesAStyle) {
    Form f;
    auto* l = new TLineStyleComboBox(&f.w);
    int clicks = 0;
    QObject::connect(l, &TLineStyleComboBox::OnClick, [&] { ++clicks; });
    f.show();
    EXPECT_EQ(l->count(), 5);
    EXPECT_EQ(l->currentIndex(), 2);
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(l->LineStyle(), psDashDot);
    EXPECT_EQ(clicks, 1);
    // The mouse: open the list and pick the first line.
    l->showPopup();
    QAbstractItemView* view = l->view();
    const QRect first = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(l->LineStyle(), psSolid);
    EXPECT_EQ(clicks, 2);
    l->setMaxLineStyle(1);
    l->setLineStyle(2);
    l->setMaxLineStyle(4);
    EXPECT_EQ(l->currentIndex(), 0);
    l->setLineStyle(3);
    l->setMaxLineStyle(1);
    EXPECT_EQ(l->currentIndex(), -1);
    EXPECT_EQ(l->LineStyle(), psDashDot);
    l->grab(); // draws its items without failing
}

TEST(LabelPubWidget, RuleFollowsTheParent) {
    Form f;
    auto* l = new TLabelPub(&f.w);
    l->setText("General");
    l->setBvlPosition(bvMiddle);
    f.show();
    EXPECT_EQ(l->pos(), QPoint(4, 1));
    l->grab();
    l->grab();
    EXPECT_EQ(l->width(), 400 - 4 - 4);
    EXPECT_EQ(l->lastXE, 400 - 4 - 4 - 1);
    EXPECT_EQ(l->lastXS, QFontMetrics(l->font()).horizontalAdvance("General") + 6);
    l->move(30, 1);
    l->repaint();
    QApplication::processEvents();
    EXPECT_EQ(l->x(), 4);
    l->setTopMargin(9);
    EXPECT_EQ(l->y(), 9);
}

// ---- window placement keeper -------------------------------------------------------------

TEST(IniParamsKeeper, NamesFromTheOwner) {
    struct Case {
        const char* owner;
        QString file, position;
    } cases[] = {{"Print_DG", "Iniprint.ini", "ipprintpos.ini"},
                 {"Ab", "Iniab.ini", "ipabpos.ini"},
                 {"DynField_DG", "Inidynfi.ini", "ipdynfipos.ini"}};
    for (const auto& c : cases) {
        QWidget w;
        w.setObjectName(c.owner);
        TIniParams ip(&w);
        EXPECT_EQ(ip.Filename(), c.file);
        EXPECT_EQ(ip.PositionName(), c.position);
        EXPECT_EQ(ip.DefaultSection(), c.owner);
        ip.setFilename("");
        EXPECT_EQ(ip.Filename(), c.file);
    }
}

TEST(IniParamsKeeper, PlacementSavedAndRestored) {
    Form f("Print_DG");
    f.w.setGeometry(40, 50, 320, 200);
    f.show();
    TIniParams ip(&f.w);
    ip.FormStorePosition = true;
    ip.SaveParams();
    // The bare name lands in the data root.
    const QString file = QDir(testDataRoot()).filePath("ipprintpos.ini");
    ASSERT_TRUE(QFile::exists(file));
    IControlSettings& s = defaultControlSettings();
    EXPECT_EQ(s.readSection("ipprintpos.ini", "Print_DG"),
              QStringList({"FormFlags", "FormShowCmd", "FormMinPosX", "FormMinPosY", "FormMaxPosX",
                           "FormMaxPosY", "FormNormPosL", "FormNormPosT", "FormNormPosR",
                           "FormNormPosB"}));
    EXPECT_EQ(s.readString("ipprintpos.ini", "Print_DG", "FormNormPosR", ""),
              QString::number(f.w.geometry().right() + 1));

    Form g("Print_DG");
    g.w.setGeometry(5, 5, 100, 100);
    TIniParams other(&g.w);
    other.LoadPosition();
    EXPECT_EQ(g.w.geometry(), f.w.geometry());

    // A section whose left edge is not left of its right edge moves nothing.
    s.writeString("ipprintpos.ini", "Print_DG", "FormNormPosL", "900");
    g.w.setGeometry(5, 5, 100, 100);
    other.LoadPosition();
    EXPECT_EQ(g.w.geometry(), QRect(5, 5, 100, 100));
    // No section at all: nothing either.
    Form h("Unknown");
    h.w.setGeometry(7, 7, 90, 90);
    TIniParams none(&h.w);
    none.LoadPosition();
    EXPECT_EQ(h.w.geometry(), QRect(7, 7, 90, 90));
}

TEST(IniParamsKeeper, ControlValuesRoundTrip) {
    MemoryControlSettings mem;
    auto build = [](QWidget& w) {
        auto* check = new QCheckBox(&w);
        check->setObjectName("ckbLastOpenedFile");
        auto* edit = new QLineEdit(&w);
        edit->setObjectName("edName");
        auto* spin = new TSpinPub(&w);
        spin->setObjectName("spWidth");
        spin->core().setValueType(vtFloat);
        spin->core().setMinValue(1);
        spin->core().setMaxValue(100);
        auto* color = new TMorviColor(&w);
        color->setObjectName("cbColor");
        auto* line = new TLineStyleComboBox(&w);
        line->setObjectName("cbLine");
        auto* grid = new QTableWidget(2, 4, &w);
        grid->setObjectName("sgGrid");
        auto* list = new QListWidget(&w);
        list->setObjectName("lbList");
        list->addItems({"a", "b", "c"});
        auto* scroller = new TScrollings(&w);
        scroller->setObjectName("scItems");
        for (int i = 0; i < 7; ++i)
            scroller->AddItem(new QLabel);
    };
    const QStringList params = {"ckbLastOpenedFile;Options;ckbLastOpenedFile",
                                "edName;;",
                                "spWidth;Sizes;Width",
                                "cbColor;;",
                                "cbLine;;",
                                "sgGrid;;",
                                "lbList;;",
                                "scItems;;",
                                "missing;;"};
    QWidget a;
    a.setObjectName("OptionIcon_DG");
    build(a);
    a.findChild<QCheckBox*>("ckbLastOpenedFile")->setChecked(true);
    a.findChild<QLineEdit*>("edName")->setText("label one");
    a.findChild<TSpinPub*>("spWidth")->setFloatValue(12.25);
    a.findChild<TMorviColor*>("cbColor")->core().SetDroppedDown(true, false);
    a.findChild<TMorviColor*>("cbColor")->setSelectionColor(rgbColor(1, 2, 3));
    a.findChild<TMorviColor*>("cbColor")->core().SetDroppedDown(false, true);
    a.findChild<TLineStyleComboBox*>("cbLine")->setLineStyle(4);
    auto* grid = a.findChild<QTableWidget*>("sgGrid");
    grid->setColumnWidth(0, 20);
    grid->setColumnWidth(1, 64);
    grid->setColumnWidth(2, 50);
    grid->setColumnWidth(3, 80);
    a.findChild<QListWidget*>("lbList")->setCurrentRow(2);
    a.findChild<TScrollings*>("scItems")->SetFirstIndex(2);
    TIniParams ip(&a, &mem);
    ip.Params = params;
    ip.SaveParams();
    const QString file = "Inioptio.ini";
    EXPECT_EQ(mem.readString(file, "Options", "ckbLastOpenedFile", ""), "1");
    EXPECT_EQ(mem.readString(file, "OptionIcon_DG", "edName", ""), "label one");
    EXPECT_EQ(mem.readString(file, "Sizes", "Width", ""), "12.25");
    EXPECT_EQ(mem.readString(file, "OptionIcon_DG", "cbColor", ""), "$00030201");
    EXPECT_EQ(mem.readString(file, "OptionIcon_DG", "cbLine", ""), "Ancho 5");
    EXPECT_EQ(mem.readString(file, "OptionIcon_DG", "sgGrid", ""), "64;50;80");
    EXPECT_EQ(mem.readString(file, "OptionIcon_DG", "lbList", ""), "2");
    EXPECT_EQ(mem.readString(file, "OptionIcon_DG", "scItems", ""), "2");

    QWidget b;
    b.setObjectName("OptionIcon_DG");
    build(b);
    TIniParams back(&b, &mem);
    back.Params = params;
    back.LoadParams();
    EXPECT_TRUE(b.findChild<QCheckBox*>("ckbLastOpenedFile")->isChecked());
    EXPECT_EQ(b.findChild<QLineEdit*>("edName")->text(), "label one");
    EXPECT_DOUBLE_EQ(b.findChild<TSpinPub*>("spWidth")->FloatValue(), 12.25);
    EXPECT_EQ(b.findChild<TMorviColor*>("cbColor")->core().GetCurrentColor(), rgbColor(1, 2, 3));
    EXPECT_EQ(b.findChild<TLineStyleComboBox*>("cbLine")->LineStyle(), psDashDotDot);
    EXPECT_EQ(b.findChild<QTableWidget*>("sgGrid")->columnWidth(2), 50);
    EXPECT_EQ(b.findChild<QListWidget*>("lbList")->currentRow(), 2);
    EXPECT_EQ(b.findChild<TScrollings*>("scItems")->FirstIndex(), 2);

    // Unreadable values take their fallbacks.
    mem.writeString(file, "Sizes", "Width", "wide");
    mem.writeString(file, "OptionIcon_DG", "lbList", "9");
    mem.writeString(file, "OptionIcon_DG", "cbLine", "Ancho 9");
    mem.writeString(file, "OptionIcon_DG", "cbColor", "nonsense");
    mem.writeString(file, "Options", "ckbLastOpenedFile", "yes");
    mem.eraseSection(file, "OptionIcon_DG");
    mem.writeString(file, "OptionIcon_DG", "lbList", "9");
    mem.writeString(file, "OptionIcon_DG", "cbLine", "Ancho 9");
    mem.writeString(file, "OptionIcon_DG", "cbColor", "nonsense");
    back.LoadParams();
    EXPECT_DOUBLE_EQ(b.findChild<TSpinPub*>("spWidth")->FloatValue(), 1);
    EXPECT_EQ(b.findChild<QListWidget*>("lbList")->currentRow(), -1);
    EXPECT_EQ(b.findChild<TLineStyleComboBox*>("cbLine")->currentIndex(), -1);
    EXPECT_EQ(b.findChild<TMorviColor*>("cbColor")->core().GetCurrentColor(), 0u);
    EXPECT_FALSE(b.findChild<QCheckBox*>("ckbLastOpenedFile")->isChecked());

    // A scroller value that is not a number stops the loading with the conversion error.
    mem.writeString(file, "OptionIcon_DG", "scItems", "two");
    EXPECT_THROW(back.LoadParams(), EVantuError);
}

TEST(IniParamsKeeper, SameKeyInTwoSectionsTakesTheFirstValue) {
    MemoryControlSettings mem;
    QWidget w;
    w.setObjectName("Dlg");
    auto* e1 = new QLineEdit(&w);
    e1->setObjectName("edA");
    auto* e2 = new QLineEdit(&w);
    e2->setObjectName("edB");
    TIniParams ip(&w, &mem);
    ip.Params = {"edA;S1;Name", "edB;S2;Name"};
    mem.writeString(ip.Filename(), "S1", "Name", "first");
    mem.writeString(ip.Filename(), "S2", "Name", "second");
    ip.LoadParams();
    EXPECT_EQ(e1->text(), "first");
    EXPECT_EQ(e2->text(), "first");
}

TEST(IniParamsKeeper, SectionsAndStrings) {
    MemoryControlSettings mem;
    QWidget w;
    w.setObjectName("Dlg");
    TIniParams ip(&w, &mem);
    ip.Params = {"a;Old;k", "b;old;", "c;Other;x", "d"};
    ip.RenameSection("OLD", "New");
    EXPECT_EQ(ip.Params, QStringList({"a;New;k", "b;New;", "c;Other;x", "d"}));

    ip.SaveStrings("List", {"x", "y", "z"});
    EXPECT_EQ(mem.readSection(ip.Filename(), "List"), QStringList({"0", "1", "2"}));
    EXPECT_EQ(ip.LoadStrings("List"), QStringList({"x", "y", "z"}));
    ip.SaveStrings("List", {});
    EXPECT_TRUE(mem.readSection(ip.Filename(), "List").isEmpty());
    EXPECT_TRUE(ip.LoadStrings("Missing").isEmpty());
}

// ---- folder dialog ------------------------------------------------------------------------

TEST(GettingDirectoryDialog, CreatesFoldersAndReturnsThePath) {
    MemoryControlSettings mem;
    QTemporaryDir dir;
    TFormOptionsGettingDirectory dlg(nullptr, &mem);
    dlg.Path = dir.path();
    dlg.show();
    EXPECT_EQ(dlg.edPathName->text(), dir.path());
    EXPECT_EQ(dlg.DirectoryListBox->Directory(), dir.path());

    for (QString name : {QString("Data"), QString("\\Data"), QString("\\Sub\\Deep")}) {
        dlg.askFolderName = [&] { return std::pair<bool, QString>(true, name); };
        QTest::mouseClick(dlg.spbCreateDir, Qt::LeftButton);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("Data")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("Sub/Deep")).isDir());
    EXPECT_EQ(dlg.DirectoryListBox->Directory(), dir.path()); // the list stays where it was
    EXPECT_FALSE(dlg.DirectoryListBox->findItems("Data", Qt::MatchEndsWith).isEmpty());

    dlg.askFolderName = [] { return std::pair<bool, QString>(false, "Never"); };
    QTest::mouseClick(dlg.spbCreateDir, Qt::LeftButton);
    dlg.askFolderName = [] { return std::pair<bool, QString>(true, ""); };
    QTest::mouseClick(dlg.spbCreateDir, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo(dir.filePath("Never")).exists());

    // A typed folder and Enter: the list opens it and OK is clicked.
    dlg.edPathName->setFocus();
    dlg.edPathName->setText(dir.filePath("Sub"));
    QTest::keyClick(dlg.edPathName, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Path, dir.filePath("Sub"));
    // Closing saved the placement in DlgDesktop.Ini of the data root.
    const QString ini = QDir(testDataRoot()).filePath("DlgDesktop.Ini");
    EXPECT_EQ(mem.readString(ini, "FormOptionsGettingDirectory", "FormNormPosR", ""),
              QString::number(dlg.geometry().right() + 1));
}

TEST(GettingDirectoryDialog, FolderNameAskedThroughTheMessageService) {
    RecordingMessageService rec;
    ScopedMessageService scope(rec);
    MemoryControlSettings mem;
    QTemporaryDir dir;
    TFormOptionsGettingDirectory dlg(nullptr, &mem);
    dlg.Path = dir.path();
    dlg.show();
    rec.queueInput(true, "Asked");
    QTest::mouseClick(dlg.spbCreateDir, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(dir.filePath("Asked")).isDir());
    ASSERT_EQ(rec.records().size(), 1u);
    EXPECT_EQ(rec.records()[0].caption, "New directory name");
    EXPECT_EQ(rec.records()[0].text, "Name:");
    EXPECT_EQ(dlg.Path, dir.filePath("Asked"));
}

TEST(ChronicleComboWidget, FileButtonAsksTheMessageService) {
    RecordingMessageService rec;
    ScopedMessageService scope(rec);
    QTemporaryDir dir;
    QFile file(dir.filePath("doc.dct"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    MemoryControlSettings mem;
    Form f;
    auto* combo = new TChronicleCombo(&f.w, &mem);
    auto* button = new TFichierButton(&f.w);
    button->Filter = "Documents|*.dct";
    button->InitialDir = dir.path();
    button->setDirChronicleCombo(combo);
    f.show();
    rec.queueText(file.fileName());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(combo->currentText(), file.fileName());
    EXPECT_EQ(combo->count(), 1);
    ASSERT_EQ(rec.records().size(), 1u);
    EXPECT_EQ(rec.records()[0].path, dir.path());
}

TEST(GettingDirectoryDialog, UnknownTypedPathIsIgnored) {
    MemoryControlSettings mem;
    QTemporaryDir dir;
    TFormOptionsGettingDirectory dlg(nullptr, &mem);
    dlg.Path = dir.path();
    dlg.show();
    dlg.edPathName->setFocus();
    dlg.edPathName->setText(dir.filePath("nothing"));
    QTest::keyClick(dlg.edPathName, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.DirectoryListBox->Directory(), dir.path());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(FormsWithALargerFont, FolderDialogsStayWhole) {
    vantu::testing::ScopedFontScale larger(1.25);
    MemoryControlSettings mem;
    TFormOptionsGettingDirectory dlg(nullptr, &mem);
    EXPECT_EQ(vantu::testing::cutTexts(dlg), QStringList());
    // The form grew with its texts; with the usual font it has its usual size.
    EXPECT_GE(dlg.width(), 292);
    TOpenFichier chooser;
    chooser.setObjectName("OpenFichier");
    EXPECT_EQ(vantu::testing::cutTexts(chooser), QStringList());
}

// ---- grid scroll bars --------------------------------------------------------------------

TEST(GridScrollBars, OneBarByTheRowsThatFit) {
    Form f;
    QStandardItemModel model(0, 3);
    auto* grid = new QTableView(&f.w);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->resize(300, 200);
    f.show();
    // Without a model the grid is left alone.
    AdjustGridScrollBars(*grid);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    grid->setModel(&model);
    const int fitting = (200 - grid->horizontalHeader()->sizeHint().height()) / 20;
    auto fill = [&](int rows) {
        model.setRowCount(0);
        for (int r = 0; r < rows; ++r)
            model.appendRow({new QStandardItem("a"), new QStandardItem("b"),
                             new QStandardItem(r == 0 ? "a rather longer cell text" : "c")});
    };
    struct Case {
        int rows;
        Qt::ScrollBarPolicy vertical, horizontal;
    } cases[] = {{fitting + 1, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff},
                 {fitting, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn},
                 {1, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn}};
    for (const Case& c : cases) {
        fill(c.rows);
        AdjustGridScrollBars(*grid);
        EXPECT_EQ(grid->verticalScrollBarPolicy(), c.vertical) << c.rows;
        EXPECT_EQ(grid->horizontalScrollBarPolicy(), c.horizontal) << c.rows;
    }
    // Columns fitted to their content.
    EXPECT_GE(grid->columnWidth(2),
              grid->fontMetrics().horizontalAdvance("a rather longer cell text"));
    EXPECT_LT(grid->columnWidth(0), grid->columnWidth(2));
    // Visible columns exactly as wide as the grid less 5: both bars stay; a hidden column
    // does not count.
    grid->setColumnHidden(1, true);
    AdjustGridScrollBars(*grid);
    grid->resize(grid->columnWidth(0) + grid->columnWidth(2) + 5, 200);
    AdjustGridScrollBars(*grid);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}
