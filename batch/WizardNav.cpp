/*
 * Interprets the page script and ties it to the wizard's widgets. NextClick walks from the shown
 * line over tests, jumps and labels to a page line, asks QueryChange and then shows the page;
 * BackClick asks first and then pops its line from BackStack. TWizardNav reaches the widgets only
 * through callbacks: the panel answers OnShowPage by choosing the notebook page and telling the
 * state view, and OnButtonsChanged by copying the enabled flags to its buttons.
 */
#include "batch/WizardNav.h"

#include "batch/StateView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace vantu::batch {

namespace {

const QLatin1String TestLine("$Test");
const QLatin1String GotoLine("$Goto");
const QLatin1String EndLine("$End");

} // namespace

void TWizardNav::SetPageScript(const QStringList& Script) {
    FPageScript = Script;
    CurrentLine = 0;
    BackStack.clear();
    FNextEnabled = true;
    ShowCurrentPage();
}

QString TWizardNav::Line(int Index) const {
    return Index >= 0 && Index < FPageScript.size() ? FPageScript[Index] : QString();
}

bool TWizardNav::IsPageLine(const QString& Text) {
    return !Text.isEmpty() && !Text.startsWith(u'$') && !Text.startsWith(u':');
}

void TWizardNav::SkipToNextLine() {
    // Bounded by the script: past its end the line is empty and no page.
    do
        ++CurrentLine;
    while (CurrentLine < FPageScript.size() && FPageScript[CurrentLine].isEmpty());
}

// Label comes with its colon, as the jumps write it, and must equal a whole line; -1 when none
// does.
int TWizardNav::LabelIndex(const QString& Label) const {
    return FPageScript.indexOf(Label);
}

// A prefix match: "Page1" also finds "Page10" when that line comes first.
int TWizardNav::StartingWith(const QString& Text) const {
    for (int i = 0; i < FPageScript.size(); ++i)
        if (FPageScript[i].startsWith(Text))
            return i;
    return -1;
}

void TWizardNav::NextClick() {
    const bool backWas = FBackEnabled;
    EnableBack(true);
    // Pushed before the walk because QueryChange(true) reads the top as the page being left, and a
    // refusal takes the line back from here.
    BackStack.push_back(CurrentLine);
    SkipToNextLine();
    bool moved = true;
    if (Line(CurrentLine).startsWith(TestLine)) {
        QString label;
        bool passed = false;
        while (Line(CurrentLine).startsWith(u'$') && !passed) {
            const QStringList parts = Line(CurrentLine).split(u',');
            const QString test = parts.value(1);
            label = parts.value(2);
            SkipToNextLine();
            // Tests in a row are tried in order until one passes; without a handler the first one
            // does.
            passed = OnNavTest ? OnNavTest(test) : true;
        }
        if (passed) {
            CurrentLine = LabelIndex(label);
            if (CurrentLine >= 0)
                SkipToNextLine();
            else
                moved = false;
        }
    }
    if (moved && Line(CurrentLine).startsWith(u':'))
        SkipToNextLine();
    if (moved && Line(CurrentLine).startsWith(GotoLine)) {
        // No further test or jump is followed after this one, so a page line must come next after
        // the label.
        CurrentLine = LabelIndex(Line(CurrentLine).section(u',', 1, 1));
        if (CurrentLine >= 0)
            SkipToNextLine();
        else
            moved = false;
    }
    // A script that leads nowhere (an unknown label, its end) keeps the page shown.
    if (moved && IsPageLine(Line(CurrentLine)) && QueryChange(true)) {
        ShowCurrentPage();
        return;
    }
    CurrentLine = BackStack.back();
    BackStack.pop_back();
    if (!moved)
        EnableBack(backWas);
}

void TWizardNav::BackClick() {
    // Asked before the pop, as QueryChange(false) reads the target page from the top of the stack.
    if (BackStack.empty() || !QueryChange(false))
        return;
    CurrentLine = BackStack.back();
    BackStack.pop_back();
    // The page being left may have had Next off; ShowCurrentPage turns it off again if the page
    // shown is a last one too.
    EnableNext(true);
    ShowCurrentPage();
}

bool TWizardNav::QueryChange(bool Forward) {
    bool change = true;
    const QString top = BackStack.empty() ? QString() : Line(BackStack.back());
    const QString current = Line(CurrentLine);
    if (OnChangePage) {
        if (Forward)
            OnChangePage(top, current, true, change);
        else
            OnChangePage(current, CurrentLine == 0 ? QString() : top, false, change);
    }
    return change;
}

void TWizardNav::ShowCurrentPage() {
    // Buttons are only disabled here; NextClick turns Back on and BackClick turns Next on.
    if (CurrentLine == 0)
        EnableBack(false);
    int next = CurrentLine + 1;
    while (next < FPageScript.size() && FPageScript[next].isEmpty())
        ++next;
    if (Line(next).startsWith(EndLine))
        EnableNext(false);
    if (OnShowPage)
        OnShowPage(Line(CurrentLine));
}

bool TWizardNav::PushPage(const QString& Text) {
    const int line = StartingWith(Text);
    if (line < 0)
        return false;
    BackStack.push_back(line);
    return true;
}

bool TWizardNav::SetCurrentPage(const QString& Text) {
    const int line = StartingWith(Text);
    if (line < 0)
        return false;
    // Only the line moves; the page appears at the next ShowCurrentPage.
    CurrentLine = line;
    return true;
}

void TWizardNav::EnableBack(bool Value) {
    if (FBackEnabled == Value)
        return;
    FBackEnabled = Value;
    if (OnButtonsChanged)
        OnButtonsChanged();
}

void TWizardNav::EnableNext(bool Value) {
    if (FNextEnabled == Value)
        return;
    FNextEnabled = Value;
    if (OnButtonsChanged)
        OnButtonsChanged();
}

TWizardNavPanel::TWizardNavPanel(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("BatchNavig"));
    btBack = new QPushButton(QStringLiteral("< Back"), this);
    btBack->setObjectName(QStringLiteral("btBack"));
    btNext = new QPushButton(QStringLiteral("Next >"), this);
    btNext->setObjectName(QStringLiteral("btNext"));
    btAbort = new QPushButton(QStringLiteral("Cancel"), this);
    btAbort->setObjectName(QStringLiteral("btAbort"));
    auto* layout = new QHBoxLayout(this);
    m_left = new QHBoxLayout;
    m_right = new QHBoxLayout;
    layout->addLayout(m_left);
    layout->addStretch(1);
    layout->addWidget(btBack);
    layout->addWidget(btNext);
    layout->addSpacing(24);
    layout->addLayout(m_right);
    layout->addWidget(btAbort);
    setMinimumHeight(44);
    connect(btBack, &QPushButton::clicked, this, [this] { Nav.BackClick(); });
    connect(btNext, &QPushButton::clicked, this, [this] { Nav.NextClick(); });
    connect(btAbort, &QPushButton::clicked, this, &TWizardNavPanel::EndClick);
    Nav.OnShowPage = [this](const QString& Page) { showPage(Page); };
    Nav.OnButtonsChanged = [this] { syncButtons(); };
    // The callback runs only on a change and new buttons start enabled, so the initial state of
    // Back has to be copied here.
    syncButtons();
}

void TWizardNavPanel::SetCaptions(const QString& Back, const QString& Next, const QString& Abort) {
    btBack->setText(Back);
    btNext->setText(Next);
    btAbort->setText(Abort);
}

void TWizardNavPanel::AddLeftButton(QPushButton* Button) {
    m_left->addWidget(Button);
}

void TWizardNavPanel::AddRightButton(QPushButton* Button) {
    m_right->addWidget(Button);
}

void TWizardNavPanel::SetNoteBook(QStackedWidget* Book) {
    NoteBook = Book;
    if (!Nav.PageScript().isEmpty())
        Nav.ShowCurrentPage();
}

void TWizardNavPanel::SetPageScript(const QStringList& Script) {
    Nav.SetPageScript(Script);
}

void TWizardNavPanel::showPage(const QString& Page) {
    // Direct children only, since setCurrentWidget needs a page of the stack. A name without a
    // page leaves the notebook as it is, while the state view is still told.
    if (NoteBook != nullptr)
        if (auto* page = NoteBook->findChild<QWidget*>(Page, Qt::FindDirectChildrenOnly))
            NoteBook->setCurrentWidget(page);
    if (StateView != nullptr)
        StateView->ShowPage(Page);
}

void TWizardNavPanel::syncButtons() {
    btBack->setEnabled(Nav.BackEnabled());
    btNext->setEnabled(Nav.NextEnabled());
}

} // namespace vantu::batch
