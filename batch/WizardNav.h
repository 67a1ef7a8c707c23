#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;

// The walk of a wizard along a page script, one entry per line:
//   a page line        any line not starting with "$" or ":", the name of a page;
//   ":Label"           a label, passed over;
//   "$Test,Name,:L"    continue at label :L when the test Name answers true;
//   "$Goto,:L"         continue at label :L;
//   "$End"             ends a branch: the page before it is a last page.
// Empty lines are skipped by every move. The state is the shown line and the stack of the
// lines Next was pressed on; a refused change leaves both as they were.
namespace vantu::batch {

class TWizardNav {
public:
    using TNavTestEvent = std::function<bool(const QString& TestName)>;
    using TChangePageEvent = std::function<void(const QString& CurPage, const QString& PageNext,
                                                bool Next, bool& Change)>;

    // Copies the script and shows its first line with an empty back stack.
    void SetPageScript(const QStringList& Script);
    const QStringList& PageScript() const { return FPageScript; }

    TNavTestEvent OnNavTest;
    TChangePageEvent OnChangePage;
    // The page to show now (the notebook's and the state view's part).
    std::function<void(const QString& Page)> OnShowPage;
    // Back or Next changed its enabled state.
    std::function<void()> OnButtonsChanged;

    int CurrentLine = 0;
    std::vector<int> BackStack;

    void NextClick();
    void BackClick();
    // The first line starting with Text goes onto the back stack / becomes the shown line; a
    // text that starts no line changes nothing and answers false.
    bool PushPage(const QString& Text);
    bool SetCurrentPage(const QString& Text);
    void ShowCurrentPage();
    void EnableBack(bool Value);
    void EnableNext(bool Value);
    bool BackEnabled() const { return FBackEnabled; }
    bool NextEnabled() const { return FNextEnabled; }
    bool QueryChange(bool Forward);

    // The text of a line; empty outside the script.
    QString Line(int Index) const;
    QString CurrentPage() const { return Line(CurrentLine); }

private:
    void SkipToNextLine();
    int LabelIndex(const QString& Label) const;
    int StartingWith(const QString& Text) const;
    static bool IsPageLine(const QString& Text);

    QStringList FPageScript;
    bool FBackEnabled = false;
    bool FNextEnabled = true;
};

// The bottom panel over a TWizardNav: Back, Next and Cancel, and room for the wizard's own
// buttons. The pages are the children of NoteBook named after the script's page lines.
class TWizardNavPanel : public QWidget {
    Q_OBJECT
public:
    explicit TWizardNavPanel(QWidget* Parent = nullptr);

    TWizardNav Nav;
    QStackedWidget* NoteBook = nullptr;
    class TStateView* StateView = nullptr;
    QPushButton* btBack;
    QPushButton* btNext;
    QPushButton* btAbort;

    // The first line of the script is shown once the notebook is set.
    void SetNoteBook(QStackedWidget* Book);
    void SetPageScript(const QStringList& Script);
    void SetCaptions(const QString& Back, const QString& Next, const QString& Abort);
    // The wizard's own buttons: before Back (Left) or after Cancel's neighbour (Right).
    void AddLeftButton(QPushButton* Button);
    void AddRightButton(QPushButton* Button);

signals:
    void EndClick();

private:
    void showPage(const QString& Page);
    void syncButtons();

    QHBoxLayout* m_left;
    QHBoxLayout* m_right;
};

} // namespace vantu::batch
