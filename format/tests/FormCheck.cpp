/*
 * Compares the room that labels and buttons got with the room their text asks for, after enlarging
 * the application's font, and saves pictures of widgets and images on request. The font must be
 * changed before the form exists, so the caller hands over a function that builds the form. Hidden
 * widgets are skipped, which is why the pages of tab and stacked widgets are made current one
 * after another, with a new check after each change.
 */
#include "FormCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace vantu::format::testing {

namespace {

void checkVisible(QWidget& Form, QStringList& Cut) {
    QApplication::processEvents();
    const auto fits = [](QWidget* w, QSize hint) {
        return hint.width() <= w->width() && hint.height() <= w->height();
    };
    for (QLabel* label : Form.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&Form) || label->text().isEmpty() || !label->isVisible())
            continue;
        QSize hint = label->sizeHint();
        // A wrapping label may need more lines than its hint allows for, so its height is asked at
        // the width it really has. Capping the width leaves the height to decide.
        if (label->wordWrap())
            hint = QSize(std::min(hint.width(), label->width()),
                         label->heightForWidth(label->width()));
        if (!fits(label, hint))
            Cut << label->text();
    }
    for (QAbstractButton* button : Form.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        if (!fits(button, button->sizeHint()))
            Cut << button->text();
    }
}

} // namespace

QStringList CutTextsWithLargerFont(const std::function<std::unique_ptr<QWidget>()>& MakeForm) {
    const QFont normal = QApplication::font();
    QFont larger = normal;
    // A font set in pixels reports a point size of -1 and is enlarged in whole pixels instead: 13
    // x 5 / 4 gives 16.
    if (larger.pointSizeF() > 0)
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
    else
        larger.setPixelSize(larger.pixelSize() * 5 / 4);
    QApplication::setFont(larger);
    QStringList cut;
    {
        std::unique_ptr<QWidget> form = MakeForm();
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        checkVisible(*form, cut);
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) {
                    tabs->setCurrentIndex(i);
                    checkVisible(*form, cut);
                }
        for (QStackedWidget* book : form->findChildren<QStackedWidget*>())
            for (int i = 0; i < book->count(); ++i) {
                book->setCurrentIndex(i);
                checkVisible(*form, cut);
            }
    }
    QApplication::setFont(normal);
    // A text outside the books is checked again for each page, so a cut one was added several
    // times.
    cut.removeDuplicates();
    return cut;
}

void KeepPicture(const QImage& Image, const QString& Name) {
    const QString folder = qEnvironmentVariable("VANTU_KEEP_PICTURES");
    if (!folder.isEmpty())
        Image.save(folder + QLatin1Char('/') + Name + QStringLiteral(".png"));
}

void KeepPicture(QWidget& Form, const QString& Name) {
    QApplication::processEvents();
    KeepPicture(Form.grab().toImage(), Name);
}

} // namespace vantu::format::testing
