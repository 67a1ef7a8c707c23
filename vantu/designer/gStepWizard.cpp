/*
 * Runs the button bar of a wizard and keeps it in step with the bound page book. Back and next
 * clicks go through move, which lets OnPageChanging adjust the target, shows the page and calls
 * UpdateButtons; the click event and OnPageChange follow. UpdateButtons derives the enabled
 * buttons, the third caption and the active page name from the book's current page and m_endPage.
 * The book is not owned: unbinding or destroying it ends in showUnbound, and the page methods
 * return early without one.
 */
#include "vantu/designer/gStepWizard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace vantu {

namespace {

// A button is at least 75 x 23, and as large as its caption asks.
void setCaption(QPushButton* Button, const QString& Caption) {
    Button->setText(Caption);
    // Follows the new text because the size hint is computed from it.
    Button->setMinimumSize(Button->sizeHint().expandedTo(QSize(75, 23)));
}

} // namespace

TStepWizard::TStepWizard(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("StepWizard"));
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 13, 8, 8);
    row->setSpacing(0);
    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        setCaption(b, caption);
        // In a dialog, push buttons are auto-default unless told otherwise, and pressing Enter
        // could then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    m_back = button(m_backCaption, "BackButton");
    m_next = button(m_nextCaption, "NextButton");
    m_end = button(m_abortCaption, "EndButton");
    m_help = button(m_helpCaption, "HelpButton");
    m_back->setEnabled(false);
    row->addStretch(1);
    row->addWidget(m_help);
    row->addSpacing(9);
    row->addWidget(m_back);
    row->addWidget(m_next);
    row->addSpacing(10);
    row->addWidget(m_end);
    connect(m_back, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(m_next, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(m_end, &QPushButton::clicked, this, [this] { EndClick(); });
    connect(m_help, &QPushButton::clicked, this, [this] { HelpClick(); });
}

void TStepWizard::setEnableHelp(bool Value) {
    m_enableHelp = Value;
    m_help->setVisible(Value);
}

void TStepWizard::setNoteBook(QStackedWidget* Value) {
    // Cuts the link to the previous book, whose later destruction would otherwise disable the
    // buttons of the new one. On the first call there is no connection yet and this does nothing.
    disconnect(m_noteBookGone);
    m_noteBook = Value;
    if (Value == nullptr) {
        showUnbound();
        return;
    }
    // A page book freed while bound leaves the bar without one.
    m_noteBookGone = connect(Value, &QObject::destroyed, this, [this] { showUnbound(); });
    Value->setCurrentIndex(0);
    m_back->setEnabled(false);
    m_next->setEnabled(Value->count() > 1);
    m_end->setEnabled(true);
    // Pages count from zero, so a book of three pages ends at 2; setEndPage may choose an earlier
    // page afterwards.
    m_endPage = Value->count() - 1;
}

void TStepWizard::setBackCaption(const QString& Value) {
    m_backCaption = Value;
    setCaption(m_back, Value);
    update();
}

void TStepWizard::setNextCaption(const QString& Value) {
    m_nextCaption = Value;
    setCaption(m_next, Value);
    update();
}

void TStepWizard::setAbortCaption(const QString& Value) {
    m_abortCaption = Value;
    setCaption(m_end, Value);
    update();
}

void TStepWizard::setHelpCaption(const QString& Value) {
    m_helpCaption = Value;
    setCaption(m_help, Value);
    update();
}

void TStepWizard::SetPage(int Index) {
    if (!m_noteBook)
        return;
    // QStackedWidget ignores an index it has no page for, and the buttons then describe the page
    // still shown.
    m_noteBook->setCurrentIndex(Index);
    UpdateButtons();
}

void TStepWizard::UpdateButtons() {
    if (!m_noteBook)
        return;
    const int index = m_noteBook->currentIndex();
    m_back->setEnabled(index > 0);
    // The limit is the end page, not the page count. With three pages and m_endPage 1, page 1
    // turns Next off and shows the ready caption; page 2, reached through SetPage, shows the abort
    // caption again because the test below is for equality.
    m_next->setEnabled(index < m_endPage);
    m_isLastPage = index == m_endPage;
    setCaption(m_end, m_isLastPage ? m_readyCaption : m_abortCaption);
    // An empty book has no current widget, which leaves the name empty.
    QWidget* page = m_noteBook->currentWidget();
    m_activePageName = page != nullptr ? page->objectName() : QString();
}

// Proposes the neighbouring page, or the current one at either end of the book, and asks the
// handler in both cases. On page 1 of three, Direction 0 proposes 2; a handler that writes 1 back
// keeps the page where it is.
void TStepWizard::move(int Direction) {
    if (!m_noteBook)
        return;
    const int index = m_noteBook->currentIndex();
    int newPage = index;
    if (Direction == 1 && index > 0)
        newPage = index - 1;
    if (Direction == 0 && index < m_noteBook->count() - 1)
        newPage = index + 1;
    if (OnPageChanging)
        OnPageChanging(Direction, newPage);
    // The handler may have unbound the book.
    if (!m_noteBook)
        return;
    m_noteBook->setCurrentIndex(newPage);
    UpdateButtons();
}

void TStepWizard::BackClick() {
    move(1);
    // Both events come after the move, and they fire even if the handler held the page or no book
    // is bound.
    if (OnBackClick)
        OnBackClick(*this);
    if (OnPageChange)
        OnPageChange(*this);
}

void TStepWizard::NextClick() {
    move(0);
    if (OnNextClick)
        OnNextClick(*this);
    if (OnPageChange)
        OnPageChange(*this);
}

void TStepWizard::EndClick() {
    if (OnEndClick)
        OnEndClick(*this);
}

void TStepWizard::HelpClick() {
    if (OnHelpClick)
        OnHelpClick(*this);
}

void TStepWizard::showUnbound() {
    m_back->setEnabled(false);
    m_next->setEnabled(false);
    setCaption(m_end, m_readyCaption);
}

void TStepWizard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // An etched separator above the buttons.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(9, 1, width() - 9, 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(9, 2, width() - 9, 2);
    // Brings a bar that has no book into its unbound state, including one just constructed and one
    // whose ready caption was changed since. The test is needed because showUnbound alters the
    // buttons and so asks for more painting; once the state matches, it stops.
    if (!m_noteBook &&
        (m_back->isEnabled() || m_next->isEnabled() || m_end->text() != m_readyCaption))
        showUnbound();
}

} // namespace vantu
