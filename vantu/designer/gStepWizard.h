#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace vantu {

// The button bar of a wizard dialog: back, next, cancel-or-finish and help, bound to a page
// book with one page per step. It moves the book one page at a time, lets the dialog veto or
// redirect each move, switches the third button between its cancel and finish captions, and
// reports the clicks. It validates nothing itself.
class TStepWizard : public QWidget {
public:
    using TNotifyEvent = std::function<void(TStepWizard& Sender)>;
    // Direction 0 for next, 1 for back; the handler may change the page to show.
    using TPageChangingEvent = std::function<void(int Direction, int& NewPage)>;

    explicit TStepWizard(QWidget* Parent = nullptr);

    bool EnableHelp() const { return m_enableHelp; }
    void setEnableHelp(bool Value);
    QStackedWidget* NoteBook() const { return m_noteBook; }
    // Shows the book's first page and makes its last page the end page.
    void setNoteBook(QStackedWidget* Value);
    QString BackCaption() const { return m_backCaption; }
    void setBackCaption(const QString& Value);
    QString NextCaption() const { return m_nextCaption; }
    void setNextCaption(const QString& Value);
    QString AbortCaption() const { return m_abortCaption; }
    void setAbortCaption(const QString& Value);
    // Only stored: shown once the end page is reached.
    QString ReadyCaption() const { return m_readyCaption; }
    void setReadyCaption(const QString& Value) { m_readyCaption = Value; }
    QString HelpCaption() const { return m_helpCaption; }
    void setHelpCaption(const QString& Value);
    // The page on which the bar offers finishing.
    int EndPage() const { return m_endPage; }
    void setEndPage(int Value) { m_endPage = Value; }

    TNotifyEvent OnBackClick, OnNextClick, OnEndClick, OnHelpClick, OnPageChange;
    TPageChangingEvent OnPageChanging;

    bool IsLastPage() const { return m_isLastPage; }
    QString ActivePageName() const { return m_activePageName; }

    // Shows a page and updates the buttons; no event.
    void SetPage(int Index);
    void UpdateButtons();

    void BackClick();
    void NextClick();
    void EndClick();
    void HelpClick();

    QPushButton* BackButton() const { return m_back; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* EndButton() const { return m_end; }
    QPushButton* HelpButton() const { return m_help; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void move(int Direction);
    // Without a page book only the third button and help have a use.
    void showUnbound();

    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_end;
    QPushButton* m_help;
    QPointer<QStackedWidget> m_noteBook;
    QMetaObject::Connection m_noteBookGone;
    bool m_enableHelp = true;
    QString m_backCaption = QStringLiteral("< Back");
    QString m_nextCaption = QStringLiteral("Next >");
    QString m_abortCaption = QStringLiteral("Cancel");
    QString m_readyCaption = QStringLiteral("Finish");
    QString m_helpCaption = QStringLiteral("Help");
    int m_endPage = 0;
    bool m_isLastPage = false;
    QString m_activePageName;
};

} // namespace vantu
