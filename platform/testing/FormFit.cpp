#include "platform/testing/FormFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace vantu::testing {

ScopedFontScale::ScopedFontScale(double factor) : m_previous(QApplication::font()) {
    QFont larger = m_previous;
    if (larger.pointSizeF() > 0)
        larger.setPointSizeF(larger.pointSizeF() * factor);
    else
        larger.setPixelSize(qRound(larger.pixelSize() * factor));
    QApplication::setFont(larger);
}

ScopedFontScale::~ScopedFontScale() {
    QApplication::setFont(m_previous);
}

namespace {

bool fits(const QSize& hint, const QWidget* w) {
    return hint.width() <= w->width() && hint.height() <= w->height();
}

// The text a widget shows and whether it has the room it asks for; false for widgets
// without text or of other kinds.
bool isCut(const QWidget* w, QString& text) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text();
        if (text.isEmpty())
            return false;
        if (label->wordWrap())
            return label->heightForWidth(label->width()) > label->height();
        return !fits(label->sizeHint(), label);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text();
        return !text.isEmpty() && !fits(button->sizeHint(), button);
    }
    if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
        QStringList tabs;
        for (int i = 0; i < bar->count(); ++i)
            tabs << bar->tabText(i);
        text = tabs.join(QLatin1Char('|'));
        return !fits(bar->sizeHint(), bar);
    }
    return false;
}

void collect(QWidget& form, QStringList& out) {
    if (form.layout())
        form.layout()->activate();
    QCoreApplication::sendPostedEvents();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form))
            continue;
        QString text;
        if (!isCut(w, text))
            continue;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        const QString line = QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                                 .arg(name, text)
                                 .arg(w->sizeHint().width())
                                 .arg(w->sizeHint().height())
                                 .arg(w->width())
                                 .arg(w->height());
        if (!out.contains(line))
            out << line;
    }
}

void shoot(QWidget& form, int page) {
    const QString folder = qEnvironmentVariable("VANTU_FORM_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString name = form.objectName().isEmpty()
                             ? QString::fromLatin1(form.metaObject()->className())
                             : form.objectName();
    form.grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(page)));
}

} // namespace

QStringList cutTexts(QWidget& form) {
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    QStringList out;
    int page = 0;
    collect(form, out);
    shoot(form, page++);
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown)
                continue;
            tabs->setCurrentIndex(i);
            collect(form, out);
            shoot(form, page++);
        }
        tabs->setCurrentIndex(shown);
    }
    return out;
}

} // namespace vantu::testing
