#pragma once

// Drives the GS1-128 wizard dialog offscreen through its buttons and controls, as a person
// would: shared by the dialog's tests and the tests that compute its formulas.
#include "vantu/designer/gStepWizard.h"
#include "vantu/dialogs/gWizEAN128_dg.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vantu::dialogs::testing {

inline void next(TWizardEAN128Dlg& D) {
    QTest::mouseClick(D.Wizard().NextButton(), Qt::LeftButton);
}

inline void back(TWizardEAN128Dlg& D) {
    QTest::mouseClick(D.Wizard().BackButton(), Qt::LeftButton);
}

inline void finish(TWizardEAN128Dlg& D) {
    QTest::mouseClick(D.Wizard().EndButton(), Qt::LeftButton);
}

// A click on a check box's caption, where a person clicks.
inline void tick(QAbstractButton* Box) {
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(4, Box->height() / 2));
}

// A control of the page shown (names repeat from page to page).
template <typename T> T* onPage(TWizardEAN128Dlg& D, const char* Name) {
    QWidget* page = D.Page(D.PageName());
    T* c = page ? page->findChild<T*>(QString::fromLatin1(Name)) : nullptr;
    EXPECT_NE(c, nullptr) << D.PageName().toStdString() << ": " << Name;
    return c;
}

// The control of a page by its name, anywhere in the dialog.
template <typename T> T* control(TWizardEAN128Dlg& D, const char* Name) {
    T* c = D.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
}

// From the welcome page to the AI list.
inline void toFreeMode(TWizardEAN128Dlg& D) {
    next(D);
    onPage<QRadioButton>(D, "rgMethod2")->click();
    next(D);
}

// Clicks the AI's row of the AI list.
inline void pickAI(TWizardEAN128Dlg& D, const QString& AI) {
    auto* grid = control<QTableWidget>(D, "dxDBGrid");
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == AI) {
            grid->scrollToItem(grid->item(r, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualItemRect(grid->item(r, 1)).center());
            ASSERT_EQ(grid->currentRow(), r);
            return;
        }
    FAIL() << "no row for AI " << AI.toStdString();
}

// Picks the choice with Caption on the choice page shown and goes on.
inline void choose(TWizardEAN128Dlg& D, const QString& Caption) {
    QWidget* page = D.Page(D.PageName());
    for (QRadioButton* rb : page->findChildren<QRadioButton*>())
        if (rb->text() == Caption) {
            rb->click();
            next(D);
            return;
        }
    ADD_FAILURE() << D.PageName().toStdString() << " offers no " << Caption.toStdString();
}

} // namespace vantu::dialogs::testing
